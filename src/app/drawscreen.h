#pragma once

#include "platform/media/movieplayer.h"
#include "platform/ui/ui.h"
#include "shared/catalogue.h"
#include "shared/drawstate.h"

#include <QDate>
#include <QTime>
#include <set>
#include <vector>

namespace app {

// The half-second draw clock of a screen that sells one game's draws by itself (the TC and RASI
// screens): the time and balance, the link, the countdown, the close of sales ten seconds before
// each draw, the roll-over, the draws awaiting their result, the turn of the result display, the
// automatic buy and claim, the close of the day, the login-time bound and the ticker. The game's
// catalogue row gives the plan; the screen names its controls and runs its own steps through the
// hooks below.
class DrawScreen {
public:
    // The controls the clock shows its state in; they belong to the screen.
    struct ClockControls {
        ui::Label* time = nullptr;    // the time of day
        ui::Label* balance = nullptr; // blinks at 500 or below
        ui::Label* link = nullptr;    // "Online" / "Offline"
        ui::Frame* restart = nullptr; // the server's restart notice at the day's end
        ui::Label* drawNo = nullptr;
        ui::Label* drawTime = nullptr;
        ui::Label* minutes = nullptr;
        ui::Label* colon = nullptr;
        ui::Label* seconds = nullptr;
        ui::SkinButton* buy = nullptr;
        ui::SkinButton* status = nullptr;
        std::vector<ui::SkinButton*> drawButtons; // open while the draw on sale is open
        ui::TextBox* claim = nullptr;             // the barcode box, closed with the sales
        ui::MoviePlayer* closedMovie = nullptr;   // plays "nomore" at the close
        ui::MoviePlayer* wheels = nullptr;        // its "allstop" ends the spin
        ui::MoviePlayer* coin = nullptr;
        ui::MoviePlayer* marker = nullptr; // the result marker whose end ends the display
        ui::Label* ticker = nullptr;
        double tickerStep = 0; // twips a tick
    };

    explicit DrawScreen(games::GameId game);
    virtual ~DrawScreen();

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

protected:
    const games::Game& game() const { return game_; }
    void bindClock(ClockControls controls) { ui_ = std::move(controls); }
    // Sets the draw state for now and `today`, and the draws of today still to settle.
    void startDay(const QDate& today, const std::set<int>& unsettled);
    void showDraw();
    void showBalance();
    // The link as the last tick found it; offline nothing is staked or sold.
    void setLinkState(bool online);
    // A settlement failed (shown once in the status line) or worked again.
    void showSettleFailure(const QString& why);
    void showSettled();

    // The screen the clock runs in.
    virtual ui::Form& screen() = 0;
    // Unloads the wait boxes and the windows opened from the screen.
    virtual void funload() = 0;
    // The windows opened from the screen that close with the sales: status, reports.
    virtual void closeWindows() = 0;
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
    void noMoreDraw();
    void closeSales(const QTime& now);
    void showCountdown(const QTime& now);
    void backToLogin();

    const games::Game& game_;
    QTime restart_; // from here on the server restarts for the next day
    ClockControls ui_;
};

} // namespace app
