/*
 * Moves a game's current draw along its plan by the clock, one draw step at a time, with number
 * and time changed together.
 */
#include "drawstate.h"

#include "formats.h"

namespace draws {

DrawState DrawState::at(const drawplan& plan, const QTime& now) {
    DrawState s;
    s.current_ = currentdraw(plan, now);
    return s;
}

int DrawState::secondsLeft(const QTime& now) const {
    return int(fmt::wholeSeconds(now).secsTo(current_.time));
}

int DrawState::rollover(const drawplan& plan, const QTime& now) {
    const QString t = fmt::time24(now);
    int moved = 0;
    // Compared as "HH:MM:SS" texts; the draw after the day's last lies past midnight and ends the walk.
    while (current_.time.isValid() && current_.number <= plan.drawcount && t > fmt::time24(current_.time)) {
        // The number grows with each pass, so the walk ends at drawcount + 1 even if drawstep is
        // 0.
        current_.time = current_.time.addSecs(qint64(plan.drawstep) * 60);
        ++current_.number;
        ++moved;
    }
    return moved;
}

int DrawState::rollover(const drawplan& plan, const QTime& now, std::set<int>& passed) {
    const int from = current_.number;
    const int moved = rollover(plan, now);
    // From draw 5 with 2 moved, this adds 5 and 6; draw 7 is now current.
    for (int n = from; n < from + moved; ++n)
        passed.insert(n);
    return moved;
}

QString DrawState::backTimeBound() const {
    return lastResult_ ? fmt::time24(*lastResult_) : QStringLiteral("00:00:00");
}

} // namespace draws
