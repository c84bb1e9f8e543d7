// The tests the TC and RASI screens share (DrawScreenContract), and the facts each screen gives
// them.
#pragma once

#include "platform/ui/form.h"
#include "platform/ui/ui.h"
#include "shared/catalogue.h"
#include "support/faultproxy.h"
#include "support/screenfixture.h"
#include "support/screens.h"
#include "tickets/sellingscreen.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <memory>

namespace testsupport {

// What the two-minute screens say and win differently, one instance a screen.
struct ScreenFacts {
    games::GameId game;
    // A result that wins `win` on what stakeToWin() stakes, shown on the win label as `winShown`;
    // two results that win nothing of it.
    QString winCode;
    double win = 0;
    QString winShown;
    QString loseCode;
    QString otherCode;
    // A result that wins `singleWin` on what stakeSingle() stakes.
    QString singleCode;
    double singleWin = 0;
    // The claim box's paid box: its text in front of the amount.
    QString paidText;
    // A barcode longer than any: refused with this text before any call, or ("") sent and refused
    // as a failure told with `longBarcodeCaption`.
    QString longBarcodeText{};
    QString longBarcodeCaption{};
    // The repeat of a kept bet text: the stake it gives the box repeatProbe() names, read whole.
    double probeRead = 0;
    // A typed claim whose answer the link took is told once the wait box has gone, with the window
    // that connects again and the claim box emptied; else over the wait box.
    bool lostClaimReconnects = false;
    // The local copy takes the status the server gives a claim typed here.
    bool recordsTypedClaim = false;
    // Cancel-N before anything was sold here, and the captions of a cancel done and refused.
    QString nothingSoldHere;
    QString cancelledCaption;
    QString cancelRefusedCaption;
    QString nothingSoldHereCaption{}; // "" where the screen's test never read it
    // The Mouse mode shows the stake boxes too (else only the chips, and no box can take the focus).
    bool mouseModeStakeBoxes = false;
    // The claim box keeps a typed text while the focus is elsewhere (else it shows its hint).
    bool claimKeepsText = false;
    // The claim box's text (it held 12, with the focus) after a hot key opened a window, and after
    // N or Z (alternatives: the Clear may keep it until it follows its own rule).
    QString claimAfterWindow;
    QStringList claimAfterClear;
    // A cancel gives the local ticket the server's status; else it only marks it printed.
    bool cancelTakesStatus = false;
    // Where the session keeps the draw on sale for the other windows.
    int app::Session::*sessionDrawNo = nullptr;
    QString app::Session::*sessionDrawTime = nullptr;
    // Opened this long after the day's last sale, the screen shows this draw and its time.
    QTime afterLastSale;
    QString drawAfterLastSale;
    QString drawTimeAfterLastSale;
    // Texts written over what a label (or the quantity box) shows: a row's name, the control's
    // name, the text.
    struct Scribble {
        const char* row;
        QString control;
        QString text;
    };
    QList<Scribble> scribbles;
    // The sale that stakeAmongScribbles() stakes: the server's lists, its doubles as a pattern,
    // and its quantity.
    QString scribbledSingles;
    QString scribbledTriples;
    QString scribbledDoubles;
    int scribbledQuantity = 0;
    // The ticket: the first line of its body carries the barcode after the id; the line that
    // names the draw; the play line, %1 the amount.
    bool barcodeOnIdLine = false;
    QString drawLine;
    QString playLine;
    // A stake as the boxes hold it.
    struct Stake {
        cells::Part part;
        int cell;
        int quantity; // 0: a box holding "0", no bet
    };
    // The draws on sale when the screen opens: a row's name, the time it opens, the draw's number
    // and time shown.
    struct OnSale {
        const char* row;
        QTime now;
        QString number;
        QString time;
    };
    QList<OnSale> drawsAtOpen;
    QString noResultShown; // the last result's label before today's first result
    // A ticket sold: its stakes, the server's lists of its parts and the bet text it keeps, and
    // the width of the ticket's rule.
    QList<Stake> ticketStakes;
    QString ticketSingles;
    QString ticketDoubles;
    QString ticketTriples;
    QString ticketDetails;
    int ruleWidth = 0;
    // The repeat of the last ticket: the ticket's stakes and a stake already on the board when it
    // is repeated; what the repeat says of another game's ticket, and of a kept text with an item
    // naming no cell (`repeatSkipping`, whose other items stake `repeatKept`).
    QList<Stake> repeatSold;
    Stake repeatStanding{};
    QString otherGame; // another game's code
    QString repeatOtherGameText;
    QString repeatSkipping;
    QString repeatSkippedText;
    int repeatKept = 0;
    // The status window's repeat: a ticket's text and the stakes it gives; a text with items
    // naming no cell, the codes skipped and the quantity its other items stake.
    QString statusDetails;
    QList<Stake> statusStakes;
    QString statusSkipping;
    QStringList statusSkipped;
    int statusKept = 0;
};

// The flows the two-minute screens (TC and RASI) share, written once and run on each: the claim
// by barcode, the cancel of the last ticket, a claim or cancel or automatic claim whose answer the
// link took, the draw clock's results (late, two at once, odd settlement answers, the day's last
// draw), the login-time bound, the date change, the sale that the server makes but the printer
// fails, and the way back to the chooser. A screen's test gives its fixture, its facts and the hooks
// below: how it opens, what it stakes, and its own controls.
class DrawScreenContract : public QObject {
    Q_OBJECT

public:
    explicit DrawScreenContract(ScreenFacts facts);
    ~DrawScreenContract() override;

protected:
    // Opens the screen as the chooser does, at a time of a day. False when it did not load.
    virtual bool open(const QTime& time, int autobuy = 0, int mouse = 1,
                      const QDate& day = ScreenFixture::kDay) = 0;
    virtual bool loaded() const = 0;
    virtual void unload() = 0;
    virtual tickets::SellingScreen& screen() = 0;
    virtual ui::Form& form() = 0;
    virtual void setResult(int draw, const QString& code) = 0;
    // Stakes one unit that `winCode` wins, on the board on view.
    virtual void stakeToWin() = 0;
    // Stakes 2 on a single as the operator stakes it, and answers the box that holds it.
    virtual ui::TextBox& stakeSingle() = 0;
    // The screen's own controls beyond its status line, tool row and result show.
    // The rows of kept bet texts at and beyond the longest a ticket of the game holds: `details`,
    // and `most`, the length refused (0 where the text is read).
    virtual void addKeptTextRows() = 0;
    // The stake box that the kept texts of those rows fill.
    virtual ui::TextBox& repeatProbe() = 0;
    virtual ui::Control& exit() = 0;
    virtual ui::Label& newestResult() = 0; // the panel's first result
    virtual ui::Label& winLabel() = 0;
    virtual qint64 quantity() const = 0;
    // Controls that stake or sell, shut while the link is down.
    virtual QList<ui::Control*> selling() = 0;
    // The labels that show the draw, the clock, the stakes and the outlet (and the quantity box
    // where the screen has one), by their names in `facts.scribbles`.
    virtual QList<ui::Control*> shownTexts() = 0;
    // Stakes the sale `facts.scribbled...` as the operator stakes it, with the pointer and keys;
    // `scribble` is run once a chip is chosen, where the screen has chips to choose.
    virtual void stakeAmongScribbles(const std::function<void()>& scribble) = 0;
    // The sales the screen refuses: the rows of sale_refused (its columns there).
    virtual void addRefusedSaleRows() = 0;
    // The quantity the screen shows.
    virtual QString shownQuantity() = 0;
    // The running total of the stakes that the screen shows as they are typed.
    virtual QString shownTotal() = 0;
    // Stakes on the first triple box, as the operator stakes it in the mode on view, and checks
    // what the box holds.
    virtual void stakeFirstTriple(bool mouse) = 0;
    // A stake as the board shows it over its cell ("" where it shows none).
    virtual QString shownStake(cells::Part part, int cell) = 0;
    // The ticket's lines below its seven blank ones, for facts.ticketStakes.
    virtual QStringList ticketBody(const QString& barcode, const QString& rule, const QString& printedOn) = 0;
    // The screen's own controls that must neither overlap nor cut their captions at 1024 x 768 (the
    // status line's and the tool row's are the contract's).
    virtual QList<Placed> placed() = 0;

    // The screen's fixture, which the screen's test owns and binds in its constructor.
    void bind(ScreenFixture& fixture) { fixture_ = &fixture; }
    ScreenFixture& fx() { return *fixture_; }

    const ScreenFacts facts;

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void claim();
    void cancel_lastTicket();
    void linkCut_claimAndCancel_data();
    void linkCut_claimAndCancel();
    void linkCut_autoClaim();
    void autoClaim_failedNotByTheLink();
    void load_drawOnSale_data();
    void load_drawOnSale();
    void load_modes_data();
    void load_modes();
    void load_afterTheLastSale();
    void layout();
    void hotKeys();
    void hotKeys_byFocus_data();
    void hotKeys_byFocus();
    void keyboardMode_keysWorkFromTheOpening();
    void labels_onlyShow_data();
    void labels_onlyShow();
    void clock_closeAndRollOver();
    void clock_noDrawSkipped();
    void result_twoDrawsInOneTick_eachShownAndClaimed();
    void result_oddSettlementAnswers();
    void result_reopenedSettlesAnEarlierDrawUnseen_data();
    void result_reopenedSettlesAnEarlierDrawUnseen();
    void clock_lastDrawOfTheDay_data();
    void clock_lastDrawOfTheDay();
    void clock_loginTimeCheck();
    void clock_offlineKeepsTicking();
    void clock_dateChangeCloses();
    void sale_partsWithoutBetsGoEmpty();
    void sale_printFails();
    void sale_refused_data();
    void sale_refused();
    void sale_ticket();
    void repeat_lastTicket();
    void statusRepeat();
    void repeat_refusesATextLongerThanAnyTicket_data();
    void repeat_refusesATextLongerThanAnyTicket();
    void exitReturnsToTheChooser();

private:
    // The parts every two-minute screen is built of.
    app::StatusLine& line() { return screen().statusLine(); }
    app::ToolRow& tools() { return screen().toolRow(); }
    ui::MoviePlayer& wheels() { return *screen().resultShow().wheels; }
    ui::MoviePlayer& coin() { return *screen().resultShow().coin; }
    ui::MoviePlayer& marker() { return *screen().resultShow().marker; } // its end ends the display
    ui::Frame& restartNotice() { return *screen().resultShow().restart; }
    const draws::drawplan& plan() const;
    // The time of a draw of the day, moved by `secs`.
    QTime draw(int n, int secs = 0) const;
    void tick(const QTime& time, const QDate& day = ScreenFixture::kDay);
    // Ticks the clock over the close of a draw and its roll-over.
    void closeAndRollOver(int n);
    // The draw's result comes: the wheels turn, stop, and the result and win are on display.
    void showResult(int n, const QString& code, const QTime& at);
    // Ends the display: the marker's movie ends, and the tick after settles the next draw whose
    // result is in.
    void endDisplay(const QTime& at);
    // The automatic mode's buy of a draw: the ticks over its close.
    void autoBuy(int n);
    // Opened in the automatic mode before draw 301, the screen buys one unit that `winCode` wins;
    // the result comes and the wheels turn. The ticket's barcode ("" and a failure when a step
    // did not come).
    QString autoSoldWinnerSpinning();
    // A key typed into the control that has the focus, or into the screen.
    void press(Qt::Key key);
    // A barcode typed into the claim box, as the operator claims it: F2, the digits, Enter.
    void claimTyped(const QString& code);
    void clickBuy();
    // Sells one unit that `winCode` wins, as the operator sells it; the ticket's barcode.
    QString sellToWin();
    int storedResults();
    // Stakes set in their boxes.
    void stake(const QList<ScreenFacts::Stake>& stakes);
    void clickRepeat();

    ScreenFixture* fixture_ = nullptr;
    std::unique_ptr<FaultProxy> proxy_;
};

} // namespace testsupport
