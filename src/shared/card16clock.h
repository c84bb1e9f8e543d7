#pragma once

#include "drawplan.h"

#include <QString>
#include <QTime>

#include <optional>

// The edges of the CARD16 lobby's day, worked out from the game's plan: the countdown labels, the
// lock window before each draw, the day's last draw and the end of the day, the nightly restart
// notice and the clock-behind check. The lobby's clock only applies them.
namespace card16clock {

class Card16Clock {
public:
    explicit Card16Clock(const draws::drawplan& plan) : plan_(plan) {}

    // Seconds before a draw during which the board takes no stakes.
    static constexpr int lockSeconds = 10;

    // The two countdown labels for the seconds left to the draw. Under a minute (and once the draw
    // has passed, "-05") or from an hour on, the minutes read "00" and the seconds the whole count;
    // otherwise minutes and seconds, two digits each.
    struct Countdown {
        QString minutes, seconds;
        bool operator==(const Countdown&) const = default;
    };
    static Countdown countdown(int secondsLeft);

    // True when the countdown the previous tick left on the labels puts the board in the lock
    // window: minutes "00" and seconds at most 10 (a passed draw time included). Nothing shown yet
    // locks nothing.
    static bool locks(const std::optional<int>& shown);
    // The first second of a draw's lock window.
    QTime lockStart(const draws::Draw& d) const { return d.time.addSecs(-lockSeconds); }

    // Time of the day's last draw: sales end there.
    QTime close() const { return draws::drawtime(plan_, plan_.drawcount); }
    // The day is over once the clock has rolled past the day's last draw: no draw time, no draw
    // number, no sale.
    bool dayOver(const draws::Draw& current) const { return current.number > plan_.drawcount; }
    // The draw whose result the clock waits for: the one before the current draw; nothing while
    // draw 1 is current.
    static std::optional<int> awaitedDraw(const draws::Draw& current);

    // From this time on the lobby shows the nightly server-restart notice.
    static QTime restartNotice() { return QTime(23, 59, 15); }

    // The terminal clock reads earlier than today's last result, so the operator must log in
    // again. With no result yet today there is nothing to be behind.
    static bool loginAgain(const QTime& now, const std::optional<QTime>& lastResult);

private:
    draws::drawplan plan_;
};

} // namespace card16clock
