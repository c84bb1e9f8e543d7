#pragma once

#include "boards/boardentry.h"
#include "boards/boardhost.h"
#include "gamestate.h"
#include "platform/ui/ui.h"
#include "shared/catalogue.h"
#include "shared/cellcodes.h"
#include "transactions/pendingdraws.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace boards {
class Card16Board;
}

namespace tx {
struct SaleRequest;
struct InDoubtSale;
struct TicketDraft;
struct SaleOrder;
} // namespace tx

namespace lobby {

// The card-games lobby: the status line, the game and command buttons, one board on view at a
// time, the news ticker. In its CARD16 variant it holds the CARD16 board only.
class CardLobby : public ui::Form, public boards::BoardHost {
public:
    CardLobby();
    ~CardLobby() override;

    // Status line.
    ui::Label lbldate{this, "lbldate"};
    ui::Label SYSTIME{this, "SYSTIME"};
    ui::Label ctime{this, "ctime"};
    ui::Label lblid{this, "lblid"};
    ui::Label ID{this, "ID"};
    ui::Label Label10{this, "Label10"};
    ui::Label BALANCE{this, "BALANCE"};
    ui::Label onoff{this, "onoff"};
    ui::Label retrynote{this, "retrynote"}; // offline: when the link is tried next
    // Game buttons and their caption labels, in their row from the left.
    ui::SkinButton btncard12m2{this, "btncard12m2"};
    ui::SkinButton btncard12m5{this, "btncard12m5"};
    ui::SkinButton btncard20m5{this, "btncard20m5"};
    ui::SkinButton btncard52m2{this, "btncard52m2"};
    ui::SkinButton btncard52m5{this, "btncard52m5"};
    ui::SkinButton btna1b1m2{this, "btna1b1m2"};
    ui::SkinButton btna1b1m1{this, "btna1b1m1"};
    ui::Label lblbtncard12m2{this, "lblbtncard12m2"};
    ui::Label lblbtncard12m5{this, "lblbtncard12m5"};
    ui::Label lblbtncard20m5{this, "lblbtncard20m5"};
    ui::Label lblbtncard52m2{this, "lblbtncard52m2"};
    ui::Label lblbtncard52m5{this, "lblbtncard52m5"};
    ui::Label lblbtna1b1m2{this, "lblbtna1b1m2"};
    ui::Label lblbtna1b1m1{this, "lblbtna1b1m1"};
    ui::Label Label13{this, "Label13"};
    ui::TextBox BARCODE{this, "BARCODE"};
    // Command buttons and their caption labels.
    ui::SkinButton buy{this, "buy"};
    ui::SkinButton btnrepeat{this, "btnrepeat"};
    ui::SkinButton dblup{this, "dblup"};
    ui::SkinButton BTNCLEAR{this, "BTNCLEAR"};
    ui::SkinButton BTNCANCEL{this, "BTNCANCEL"};
    ui::SkinButton btnsalerep{this, "btnsalerep"};
    ui::SkinButton BTNTSTATUS{this, "BTNTSTATUS"};
    ui::SkinButton BTNRESULT{this, "BTNRESULT"};
    ui::SkinButton Ledger{this, "Ledger"};
    ui::SkinButton BTNEXIT{this, "BTNEXIT"};
    ui::Label lblbuy{this, "lblbuy"};
    ui::Label lblrepeat{this, "lblrepeat"};
    ui::Label lbldbl{this, "lbldbl"};
    ui::Label lblclear{this, "lblclear"};
    ui::Label lblcancel{this, "lblcancel"};
    ui::Label lblsalerep{this, "lblsalerep"};
    ui::Label lblstatus{this, "lblstatus"};
    ui::Label lblresult{this, "lblresult"};
    ui::Label lblledger{this, "lblledger"};
    ui::Label lblexit{this, "lblexit"};
    ui::CheckBox tp{this, "tp"};
    // The ticker and the nightly restart notice.
    ui::Frame Frame1{this, "Frame1"};
    ui::Label msgbar{&Frame1, "msgbar"};
    ui::Frame frmsrv{this, "frmsrv"};
    ui::Label Label1{&frmsrv, "Label1"};
    ui::Label Label18{this, "Label18"}; // the product line printed on tickets
    ui::Timer timeleft{this, "timeleft"};
    ui::Timer Timer16{this, "Timer16"};
    ui::Timer card{this, "card"};

    // Public members other windows read.
    QString client_id, stockist_id, stockist_name;
    // Each game's record: its result fetched, its board's entry lock, its total win, its last barcode.
    GameState& state(games::GameId id) { return states_[size_t(id)]; }
    const GameState& state(games::GameId id) const { return states_[size_t(id)]; }

    // The card lobby's half-second clock.
    void timeleft_Timer();
    // The CARD16 lobby's half-second clock.
    void Timer16_Timer();
    // The CARD16 result: the wheels turn (`c16m2spin`) and the jackpot caption blinks
    // (`jackblink`) until the wheels stop; the day's last result has been shown (`c16m2dayend`).
    bool c16m2spin = false;
    bool jackblink = false;
    bool c16m2dayend = false;
    QString jackpottext;  // "JACKPOT=2X" .. "JACKPOT=No" of the last CARD16 result
    QTime lastresulttime; // draw time of the last CARD16 result
    // The result last found, of whichever game: game, strip slot (draw number), price, code. Each
    // board's display keeps its own result (its game's state).
    QString lastresgame, lastresslot, lastresmrp, lastrescode;
    // The result displays, one 30 ms tick of the timer `card` after another.
    void card_Timer();
    // The rolling result displays' tick. False when the lobby closed meanwhile (a claim's wait box
    // let events run).
    bool rollResults();
    QString moviestop; // the stop variable of the result movie last read; "N" once a display ended
    int wincell = 0;   // the cell of the win frame last placed
    // Every closed draw of the game has been settled (none is pending).
    bool fetched(const boards::LobbyBoard& board) const;
    void setEntryLock(const boards::LobbyBoard& board, bool on);

    // The link to the game server as the clock knows it: lost after a call failed, until the
    // clock's own retries (or Re-Connect) bring it back.
    bool linkLost() const { return linkLost_; }
    // Settles the sales, claims and cancels whose answer was lost (a lost link, or a program
    // stopped before it handled an answer): each sale is told as sold (its ticket printed once and
    // its stakes cleared) or as not made. False when the server cannot be asked yet; nothing may
    // be sold until it can.
    bool settleInDoubt();
    // A sale whose answer was lost was sold: its board forgets its stakes and draw.
    void soldInDoubt(const tx::InDoubtSale& sale, const QString& barcode);
    // The link is back (the connection-lost dialog reconnected): the sales in doubt are resolved,
    // and the clock settles the draws that closed meanwhile.
    void linkRestored();
    // The CARD16 lobby holds its board alone: the game buttons and their captions are hidden.
    void hideGameButtons();

    // Buy: the dispatcher, and the sale of the stakes on a board, one ticket per selected draw.
    void buy_Click();
    void sell(boards::LobbyBoard& board);
    // The automatic mode: sells the board's stakes for its current draw (no print, the stakes
    // stay), and claims a winning ticket without a word unless the server refuses.
    void autobuy(boards::LobbyBoard& board);
    void autoclaim(const QString& barcode);

    // The claim box: letters and digits only, no paste, and the key-up of Enter claims its barcode.
    void BARCODE_KeyPress(int& KeyAscii);
    void BARCODE_MouseDown(int Button, int Shift, float X, float Y);
    void BARCODE_KeyUp(int& KeyCode, int Shift);
    // Claims the ticket whose barcode the claim box holds, and empties the box.
    void claimBarcode();
    // Cancels the last ticket written at this terminal.
    void btncancel_Click();
    // Puts the stakes of the last ticket sold from the board on view back onto it.
    void btnrepeat_Click();

    // Code-to-index lookups of the boards' cells; a code not on the board is not found (never cell 0).
    std::optional<int> card12index(const QString& card) const { return cells::card12index(card); }
    std::optional<int> card16index(const QString& card) const { return cells::card16index(card); }
    std::optional<int> card20index(const QString& card) const { return cells::card20index(card); }
    std::optional<int> card52index(const QString& card) const { return cells::card52index(card); }
    std::optional<int> card120index(const QString& card) const { return cells::card120index(card); }
    QString sinindex(const QString& ind) const { return cells::sinindex(ind); }

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    bool entryLocked(const boards::LobbyBoard& board) const override;

    // Commands.
    void btnclear_Click();
    void dblup_Click();
    void BALANCE_Click();
    void BTNEXIT_Click();
    // Shows the ticket status window, modeless and without an owner.
    void BTNTSTATUS_Click();
    void tp_Click();
    void disablelist();
    void funload();
    // Shows a game's board of the lobby the way its game button does.
    void switchTo(games::GameId game);
    // The board on view, or nullptr.
    boards::LobbyBoard* boardOnView() const;

private:
    void layoutStatus();
    void layoutGameButtons();
    void layoutCommands();
    void layoutTicker();
    void bindEvents();
    // What both clocks do first: the time, the change of date, the restart notice (after which
    // the tick ends when `restartEnds` says so), the offline test and the balance. False when the
    // tick ends there. The ticker and one pump of the queue end both.
    bool clockHead(ui::Timer& timer, const std::function<bool()>& restartEnds);
    void clockTail();
    // Their steps, in the draw clock's order.
    friend class LobbyClockWindow;
    friend class BoardClock;
    friend class Card16BoardClock;
    // The CARD16 clock's steps: the last seconds before a draw, the countdown with the commands
    // it opens, and the wheel display with its win effect.
    void lockWindow16(boards::Card16Board& board);
    void countdown16(boards::Card16Board& board, const QTime& now);
    void wheelStep16(boards::Card16Board& board);
    // The day is over on the CARD16 board: no draw time, no number, no countdown, no Buy.
    void dayOver16(boards::Card16Board& board);
    int resetDraw16_ = 0; // the draw whose last seconds have reset the win line
    void rollover(boards::LobbyBoard& board);
    // A movie of the movie folder of the system folder.
    static QString movieFile(const QString& name);
    // Loads the board's result movie afresh from its first frame.
    void loadResultMovie(boards::LobbyBoard& board);
    void showBalance();
    // Settles the board's oldest pending draw whose result is in, and shows it.
    void settlePending(boards::LobbyBoard& board);
    // Under the restart notice: settles every board's pending draws with nothing shown, so that a
    // result that comes after the notice is not lost.
    void settleUnseen();
    // The tick's query mark, written once for every board. False when it failed: the draws stay
    // pending (a lost link is marked lost).
    bool markQuery();
    // One pass of the settlement shared with the TC and RASI screens over the board's pending
    // draws, after the tick's query mark: the draw settled, its winners queued for the automatic
    // mode's claim; nothing while no result is in or the calls failed (the draws stay pending, a
    // lost link is marked lost).
    std::optional<tx::PendingDraws::Settled> settleNext(boards::LobbyBoard& board);
    // A draw just settled shown on its board: the total win, the last result, and the board's
    // result movie or roll.
    void showSettled(boards::LobbyBoard& board, const tx::PendingDraws::Settled& settled);
    // The board still shows the result of a draw settled earlier.
    bool showing(boards::LobbyBoard& board);
    // The draws of today with local tickets still unsettled: pending when the lobby opens.
    void pendingAtLoad(boards::LobbyBoard& board);
    void markLinkLost();
    // One try to bring the link back, when the back-off allows; on success the sales in doubt and
    // every pending draw are settled.
    void retryLink();
    // The sale's request from the board's stakes, for one draw still to be set.
    tx::SaleRequest saleRequest(boards::LobbyBoard& board) const;
    // The draw's last seconds in the automatic mode: its one sale, unless done or not possible now.
    void autoBuyOnce(boards::LobbyBoard& board);
    // Claims the game's winning tickets of its settled draws, each once.
    void claimWinners(boards::LobbyBoard& board);
    // Adds a settled draw's winners to the game's claims still to make, each once.
    static void queueClaims(GameState& g, const QStringList& winners);
    // The lobby closes: the wins settled in the automatic mode whose display never came to its
    // result are claimed now.
    void claimLeftWinners();
    void claimAll(GameState& g);
    // One tick of a board's result movie display. False when the lobby closed meanwhile.
    bool resultStep(boards::LobbyBoard& board);
    // A message box, or in the automatic mode a notice that lets the clock go on.
    void tell(const QString& text, int style, const QString& caption);
    // Nothing is in doubt (an unreadable local file counts as something).
    bool inDoubtEmpty();
    // What the sale's ticket prints, known before the server sells it.
    tx::TicketDraft ticketDraft(const boards::LobbyBoard& board, const tx::SaleRequest& r,
                                const QString& entry, const QList<std::pair<QString, qint64>>& items) const;
    // The board's stakes as one ticket to sell, by hand or by the automatic mode.
    tx::SaleOrder saleOrder(boards::LobbyBoard& board, bool automatic) const;
    friend class LobbySaleView;
    // A Buy, claim, cancel or repeat is under way: another waits for its end (one click, one run).
    bool busy_ = false;
    // A command runs here or in the ticket status window: no other starts until it ends.
    bool running() const;
    bool closing_ = false; // the lobby's unload runs: no window is offered any more
    bool linkLost_ = false;
    bool queryMarked_ = false; // this tick has written the query mark
    QDateTime nextRetry_;
    // Doubles after each failed try, up to a few seconds: a link that is back is found soon.
    static constexpr int kMaxRetrySeconds = 5;
    int retrySeconds_ = 1;
    // Offline: the status line says when the link is tried next; online it says nothing.
    void showRetry();

    struct GameButton {
        ui::SkinButton* button;
        ui::Label* label;
        const games::Game* game; // the game whose board it shows
    };
    std::vector<GameButton> gameButtons_;
    std::array<GameState, 10> states_;
    QDate day_;                // the day the lobby was opened on: it closes when the date changes
    QString outletId_ = "xxx"; // the identity the status line shows and tickets print, once read
    int screenw_ = 0;
    bool switching_ = false;
};

} // namespace lobby
