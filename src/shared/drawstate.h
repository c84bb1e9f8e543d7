#pragma once

#include "drawplan.h"

#include <QStringList>
#include <QTime>
#include <optional>
#include <set>

// The state of one game's draws as a screen's clock moves it: the current draw, whether the day's
// sales are closed, the countdown the last tick showed and the time of today's last result. It is
// computed from the game's plan and the terminal clock; labels only show it.
namespace draws {

class DrawState {
public:
    DrawState() = default;
    // The state at a time of day, as a board finds it when it loads: no countdown shown yet.
    static DrawState at(const drawplan& plan, const QTime& now);

    const Draw& current() const { return current_; }
    // The day's sales are over: the clock has passed the close and settled the last draw.
    bool closed() const { return closed_; }
    void close() { closed_ = true; }

    // Seconds from now (whole seconds) to the current draw; negative once it has passed.
    int secondsLeft(const QTime& now) const;
    // Shows a countdown: remembers the seconds left that the labels now show.
    void show(int secondsLeft) { shown_ = secondsLeft; }
    // True when the countdown shown by the last tick was at most `seconds` (and under a minute);
    // false before any tick.
    bool within(int seconds) const { return shown_ && *shown_ < 60 && *shown_ <= seconds; }
    std::optional<int> shown() const { return shown_; }

    // Moves on over every draw whose time lies before now (whole seconds); returns how many.
    int rollover(const drawplan& plan, const QTime& now);
    // ... and adds the number of each draw passed to `passed`: each is settled in its turn, not only
    // the last one.
    int rollover(const drawplan& plan, const QTime& now, std::set<int>& passed);
    // The draw list from the current draw to the day's last.
    QStringList advanceList(const drawplan& plan) const { return advancedraws(plan, current_); }
    // The number of the draw at a time chosen from the list.
    int numberAt(const drawplan& plan, const QTime& chosen) const { return getdno(plan, current_, chosen); }

    // Today's last result: its draw time, nothing before the day's first result.
    const std::optional<QTime>& lastResult() const { return lastResult_; }
    void setLastResult(const QTime& t) { lastResult_ = t; }
    // "HH:MM:SS" bound below which a sale is back time: the last result's time, or "00:00:00"
    // when there is none today, so that a board without a result sets no bound.
    QString backTimeBound() const;

private:
    Draw current_;
    bool closed_ = false;
    std::optional<int> shown_;
    std::optional<QTime> lastResult_;
};

} // namespace draws
