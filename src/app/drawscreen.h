#pragma once

#include "app/screenlayout.h"
#include "app/screens.h"
#include "app/session.h"
#include "app/statusline.h"
#include "app/toolrow.h"
#include "platform/media/movieplayer.h"
#include "platform/os/clock.h"
#include "platform/ui/ui.h"
#include "shared/catalogue.h"
#include "shared/cellcodes.h"
#include "shared/drawstate.h"

#include <QColor>
#include <QDate>
#include <QTime>
#include <array>
#include <functional>
#include <set>
#include <vector>

namespace app {

// The half-second draw clock of a screen that sells one game's draws by itself (the TC and RASI
// screens): the time and balance, the link, the countdown, the close of sales ten seconds before
// each draw, the roll-over, the draws awaiting their result, the turn of the result display, the
// automatic buy and claim, the close of the day, the login-time bound and the ticker. Beside it the
// form-level steps the two screens share: the load's server and local-table steps, the unload, the
// tool row and its keys, and how the screen makes itself known. The game's catalogue row gives the
// plan; the screen binds its status line, tool row and result show and runs its own steps through
// the hooks below.
class DrawScreen : protected ScreenLayout {
public:
    // The result show's movies and notices beside the status line and the tool row; they belong to
    // the screen.
    struct ResultShow {
        ui::Frame* restart = nullptr;           // the server's restart notice at the day's end
        ui::MoviePlayer* closedMovie = nullptr; // plays "nomore" at the close
        ui::MoviePlayer* wheels = nullptr;      // its "allstop" ends the spin
        ui::MoviePlayer* coin = nullptr;
        ui::MoviePlayer* marker = nullptr; // the result marker whose end ends the display
        ui::Label* ticker = nullptr;
        double tickerStep = 0; // twips a tick
    };

    // The form-level controls of the shared steps beyond the tool row; they belong to the screen.
    struct FormControls {
        ui::Control* ledger = nullptr; // Ledger-L
        ui::Control* exit = nullptr;
        std::vector<ui::Timer*> timers; // the draw clock first; stopped in this order at the unload
        std::array<ui::ControlArray<ui::TextBox>*, 3> stakes{}; // the stake boxes of each part
    };

    explicit DrawScreen(games::GameId game);
    virtual ~DrawScreen();

    // Makes a screen known: the chooser opens its group with it (`shown` then sets what the group's
    // screen sets), the connection-lost dialog's Exit closes it in its order, and the ticket status
    // window's repeat and the Print switch reach it by its game's code while it is loaded.
    template <class Screen>
    static void registerScreen(games::GameId game, const QString& group, int order,
                               void (*shown)(Screen&) = nullptr);

    // The screen's state, shared by its clock, settlement and transactions.
    bool betlock = false;    // stakes refused: sales closed or a result on display
    bool spinning = false;   // the wheels turn towards a result
    bool winshow = false;    // the result and win are on display
    bool nomoredraw = false; // the day's last draw has closed
    bool dayover = false;    // ... and its result has been shown
    bool autobought = false; // the draw closing now had its automatic buy

    // The draw on display, the countdown last shown and today's last result; the labels show it.
    draws::DrawState& drawState() { return draw_; }
    const draws::DrawState& drawState() const { return draw_; }
    // The draws closed whose result is not settled yet, oldest first.
    const std::set<int>& pending() const { return pending_; }

    // The draw clock's half-second tick.
    void timeleft_Timer();

    // Unloads the wait boxes and the windows opened from the screen that close with it: the status
    // window and the sales and result reports (the ledger stays open).
    void funload();
    // Back to the chooser, unless a wait box is up.
    void exit1_Click();
    void tp_Click();
    // Whether the Print box is ticked.
    bool printTicked() const { return tools_->print.Value() == 1; }
    // The status line, the tool row and the result show the screen was bound to.
    StatusLine& statusLine() { return *line_; }
    ToolRow& toolRow() { return *tools_; }
    const ResultShow& resultShow() const { return show_; }
    // The stake box of a part and cell.
    ui::TextBox& stakeBox(cells::Part part, int cell);

    // The tool row's commands, run by its buttons and keys.
    virtual void buy_Click() = 0;
    virtual void btncancel_Click() = 0;
    virtual void repeat_Click() = 0;
    virtual void btnclear_Click() = 0;
    // Enter in the claim box claims the ticket of its barcode.
    virtual void barcode_KeyDown(int& KeyCode, int Shift) = 0;

protected:
    const games::Game& game() const { return game_; }
    // Binds the clock to the screen's status line, tool row and result show.
    void bindClock(StatusLine& line, ToolRow& tools, ResultShow show) {
        line_ = &line;
        tools_ = &tools;
        show_ = show;
    }
    // Binds the form-level controls and wires the tool row, the claim box and the draw clock. The
    // windows the tool row opens (each without being modal) and the local tables the load reads come
    // from folders above this one, so the screen names them.
    template <class Status, class Sales, class Results, class Ledger, class LocalTables>
    void bindForm(FormControls controls);
    // The settlement of earlier days' draws that the load runs comes from a folder above this one too.
    template <class EarlierDays> void bindEarlierDays();
    // The load's server steps: the connections, the server's clock, `linked` (the screen's own steps
    // once the link stands), the terminal's id, the local refreshes and the settlement of earlier
    // days' draws that local tickets still wait on. When one fails it is told, the screen goes back
    // to the chooser, and the answer is false.
    bool openLinks(const std::function<void()>& linked = {});
    // The screen's unload: the local file closed, the timers stopped, the windows opened from the
    // screen unloaded, and back to the chooser unless the screen goes back to the start window.
    void unloadForm();
    // A movie of the movie folder of the system folder.
    static QString movieFile(const QString& name);

    // The layout, in pixels of the 1024 x 768 design. The window: full screen, borderless, its keys
    // seen before the focused control's.
    void dressScreen();
    // The ticker band at the foot, its text starting at `tickerLeft`, and the server's restart notice.
    static void placeBand(ui::Frame& band, ui::Label& ticker, double tickerLeft);
    static void placeRestartNotice(ui::Frame& notice, ui::Label& text);
    // Of frames stacked at one place (the rooms or series of the triples), `shown` becomes the one on
    // view, noted in `onView` first, and the others are hidden; one beyond the stack changes nothing.
    static void showOnly(ui::ControlArray<ui::Frame>& stack, int shown, int& onView);
    bool claimFocused() const { return tools_->claim.hasFocus(); }
    // The tool row's keys: F12 Buy, F2 the claim box, N Cancel then Clear, Z Clear, R the sales
    // report, L the ledger, U the result report, T the status window. Other keys do nothing. The
    // letters act whatever the focus, the claim box included.
    void toolKey(int& KeyCode);
    // Whether a key is one of the tool row's letters.
    static bool toolLetter(int KeyCode);
    // A letter that ran its command is no text: it reaches no box, neither typed into the barcode
    // nor carried to the box the command left the focus in. In the claim box a hot-key letter is
    // never typed, also when its command is off: barcodes are digits, and the next Enter would
    // claim the letter.
    static void letterTaken(int& KeyCode, bool ran, bool inClaim) {
        if (ran || inClaim) KeyCode = 0;
    }
    // After Cancel-N the stakes are cleared, whatever the cancel's answer, unless the cancel's wait
    // closed the screen.
    void clearAfterCancel() {
        if (screen().isLoaded()) btnclear_Click();
    }
    // Sets the draw state for now and `today`, and the draws of today whose tickets are still to
    // settle (none when the local tables cannot tell, which is told).
    void startDay(const QDate& today);
    void showDraw();
    void showBalance();
    // The link as the last tick found it; offline nothing is staked or sold.
    void setLinkState(bool online);
    // A settlement failed (shown once in the status line) or worked again.
    // A draw whose settlement failed is asked for again on every tick; the status line names it.
    void showSettleWait(int draw);
    void showSettled();
    // The wheels turn towards `code` in the wheel movie `wheelMovie`.
    void spinTo(const QString& code, const QString& wheelMovie);
    // The win movie, and from `coinFall` on the coin fall.
    void playWin(double win, double coinFall);

    // The screen the clock runs in.
    virtual ui::Form& screen() = 0;
    // Exit is taken, before its wait box shows.
    virtual void exitTaken() {}
    // The stake entry's pointer controls, open or closed with the link.
    virtual void enableStaking(bool on) = 0;
    // The link is open: work that waited for it. False when the screen was closed meanwhile.
    virtual bool linkOpen() { return true; }
    // Movies of the screen's own that end by themselves.
    virtual void endMovies() {}
    // The screen's own part of the day's end.
    virtual void closeDay() {}
    virtual void autobuy() = 0;
    // Asks for the result of the oldest pending draw and starts the wheels once one is settled.
    virtual void SPIN_Click() = 0;
    // The wheels have stopped: the result's markers, the panel and the win.
    virtual void showResult() = 0;
    virtual void autoclaim() = 0;
    // The display has ended: the screen clears its stakes and markers.
    virtual void endResult() = 0;
    // The last step of every tick.
    virtual void tickEnd() {}
    // The ticket's amount, which the automatic buy sells.
    virtual qint64 amount() const = 0;

    QDate day_; // the day the screen was opened on
    draws::DrawState draw_;
    std::set<int> pending_;
    bool salesOpen_ = false; // the countdown is on and not in its last ten seconds
    bool online_ = true;     // as the last tick found the link
    bool settleFailed_ = false;
    bool selling_ = false; // a sale, claim, cancel or repeat runs
    bool toLogin_ = false; // closing back to the start window, not to the chooser
    int screenpx_ = 0;     // the screen's width in pixels, for the ticker

private:
    // The draw clock's steps, in its order.
    friend class DrawScreenClock;
    void noMoreDraw();
    void closeSales(const QTime& now);
    void showCountdown(const QTime& now);
    void backToLogin();

    // Unloads the windows opened from the screen that close with the sales: status, result report.
    void closeWindows();
    void wireForm();

    const games::Game& game_;
    QTime restart_; // from here on the server restarts for the next day
    StatusLine* line_ = nullptr;
    ToolRow* tools_ = nullptr;
    ResultShow show_;
    FormControls form_;
    // Unload the status window, the sales report and the result report.
    std::function<void()> unloadStatus_, unloadSales_, unloadResults_;
    // The local tables' reads: the terminal's scrambled id, the draws of a day with unsettled tickets.
    QString (*identity_)() = nullptr;
    std::set<int> (*unsettled_)(const QDate& day, const QString& gtype, const QString& price) = nullptr;
    // Settles the draws of earlier days with unsettled local tickets.
    std::function<void()> settleEarlier_;
};

template <class Screen>
void DrawScreen::registerScreen(games::GameId game, const QString& group, int order, void (*shown)(Screen&)) {
    registerGroupScreen(group, [shown] {
        Screen& screen = ui::forms().get<Screen>();
        if (!screen.isLoaded()) return; // its load reported a failure
        screen.Show();
        if (shown) shown(screen);
    });
    registerGameWindow(order, [] { ui::forms().unload<Screen>(); });
    const QString code = games::game(game).gtype;
    registerRepeatReader(code, [](const QString& details) -> std::optional<QStringList> {
        Screen* screen = ui::forms().loaded<Screen>();
        if (!screen) return std::nullopt;
        return screen->repeatTicket(details);
    });
    registerPrintSwitch(games::game(game).group, [] {
        const Screen* screen = ui::forms().loaded<Screen>();
        return screen && screen->printTicked();
    });
}

template <class Status, class Sales, class Results, class Ledger, class LocalTables>
void DrawScreen::bindForm(FormControls controls) {
    form_ = std::move(controls);
    identity_ = &LocalTables::identity;
    unsettled_ = &LocalTables::unsettledDraws;
    // The status window and the reports, each opened without being modal and without an owner, in
    // front of the screen: the screen's close unloads the sales and result reports itself, and a
    // ledger opened here outlives the screen.
    tools_->status.Click = [] { ui::forms().get<Status>().Show(); };
    tools_->report.Click = [] { ui::forms().get<Sales>().Show(); };
    tools_->result.Click = [] { ui::forms().get<Results>().Show(); };
    form_.ledger->Click = [] { ui::forms().get<Ledger>().Show(); };
    unloadStatus_ = [] { ui::forms().unload<Status>(); };
    unloadSales_ = [] { ui::forms().unload<Sales>(); };
    unloadResults_ = [] { ui::forms().unload<Results>(); };
    wireForm();
}

template <class EarlierDays> void DrawScreen::bindEarlierDays() {
    settleEarlier_ = [] {
        const Session& s = session();
        EarlierDays::settle(os::Clock::today(), s.clientid, s.loginid, os::Clock::now());
    };
}

} // namespace app
