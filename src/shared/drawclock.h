#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

// The steps every draw clock takes on each tick, in one order: the time, the change of date, the
// nightly restart notice, the link, the balance; then for each game on the clock: the clock set
// behind the last result, the day's end, the close of sales in the last seconds (with the
// roll-over to the next draw), the countdown, the fetch and settlement of the closed draws and the
// display of their result. What a step shows or sells is the clock's own (the lobby's automatic
// buying, CARD16's lock window, the screens' wheels); the order and the rules are kept here.
namespace draws {

class DrawClock {
public:
    // The window a clock runs in: the head of its tick.
    class Window {
    public:
        virtual ~Window() = default;
        virtual void showTime(const QDateTime& now) = 0;
        // The date has changed since the window opened: it closes.
        virtual void dayChanged() = 0;
        // From the restart time on: the notice shows. True when the tick does nothing more.
        virtual bool restartNotice() = 0;
        // The link as the tick finds it. False ends the tick.
        virtual bool link() = 0;
        // The outlet's balance and its label, which blinks at 500 or below.
        virtual double balance() const = 0;
        virtual bool balanceVisible() const = 0;
        virtual void setBalanceVisible(bool visible) = 0;
        // After the balance: work that waited for the link. False ends the tick.
        virtual bool linked() { return true; }
    };

    // One game's draws on the clock.
    class Game {
    public:
        virtual ~Game() = default;
        // The terminal clock reads earlier than the last result shown (a clock without that bound
        // never does).
        virtual bool behind(const QTime&) const { return false; }
        // ... so the operator logs in again: the window closes.
        virtual void backToLogin() {}
        // The day's sales are over.
        virtual bool dayOver(const QTime& now) const = 0;
        // The day's end as the tick finds it, before the draws' steps ...
        virtual void closeDay() = 0;
        // ... and after them.
        virtual void dayClosed() { closeDay(); }
        // Steps of the game's own between the day's end and the close of sales.
        virtual void ownSteps() {}
        // The countdown the last tick showed is in the last seconds before the draw.
        virtual bool closing() const = 0;
        // Closes the sales and rolls over to the next draw. False when the window has closed.
        virtual bool closeSales(const QTime& now) = 0;
        virtual void countdown(const QTime& now) = 0;
        // Asks for the results of the closed draws and settles those that are in.
        virtual void fetchResults() = 0;
        // A turn of the result display. False when the window has closed.
        virtual bool showResult() { return true; }
    };

    // What the head of a tick finds.
    enum class Start {
        NewDay,        // the date is not the day the window opened on
        RestartNotice, // the nightly restart is near (from `restart` on, in whole seconds)
        Running,
    };
    static Start start(const QDateTime& now, const QDate& opened, const QTime& restart);
    // Whether the balance shows this tick: always above 500, else every other tick.
    static bool balanceShown(double balance, bool shownNow) { return balance > 500 || !shownNow; }
    // The ticker's next left edge: `step` further left, and back to `home` once it has run off.
    static double tickerLeft(double left, double width, double step, double home) {
        return left + width > 0 ? left - step : home;
    }

    // The head of a tick, up to the balance. False when the tick ends there.
    static bool head(Window& window, const QDateTime& now, const QDate& opened, const QTime& restart);
    // A game's draws moved on by one tick. False when the window has closed.
    static bool step(Game& game, const QTime& now);
};

} // namespace draws
