/*
 * Turns a time of day into a place of the strip: a ladder is built from the draw plan, scrollvalue
 * steps along it, and striptop scales the step to a top of 0 or below. wholerowtop can then bring
 * that top back to a row, given a pitch in the same unit.
 */
#include "resultstrip.h"

#include <algorithm>
#include <cmath>

namespace strip {

namespace {

// An invalid time counts as midnight, and milliseconds are dropped, so 03:00:00.900 still equals a
// base of 03:00:00.
int secs(const QTime& t) {
    return t.isValid() ? t.msecsSinceStartOfDay() / 1000 : 0;
}

} // namespace

int scrollvalue(const Ladder& ladder, const QTime& t) {
    const int late = secs(t) - secs(ladder.base);
    if (late <= 0) return 0;
    const int band = ladder.bandminutes * 60;
    // The division rounds up: with 30-minute bands, 1800 seconds late gives k = 1 and 1801 gives
    // 2. A band length of 0 goes straight to the end value.
    const qsizetype k = band > 0 ? (late + band - 1) / band : ladder.values.size() + 1;
    return k <= ladder.values.size() ? ladder.values[k - 1] : ladder.end;
}

// The 41 values cover 20 hours 30 minutes, so from a base of 03:00:00 the end value applies after
// 23:30:00.
Ladder halfhourladder(const draws::drawplan& plan) {
    return {draws::drawtime(plan, 18),
            30,
            {750,   1500,  2250,  3050,  3800,  4550,  5300,  6100,  6850,  7600,  8400,  9150,  9900,  10700,
             11450, 12250, 13000, 13750, 14550, 15300, 16050, 16800, 17550, 18350, 19050, 19800, 20600, 21350,
             22100, 22850, 23600, 24350, 25150, 25900, 26650, 27400, 28150, 28900, 29700, 30450, 31200},
            scrollmax};
}

Ladder fortyminuteladder(const draws::drawplan& plan) {
    return {draws::drawtime(plan, 20),
            40,
            {740,   1535,  2330,  3100,  3890,  4670,  5450,  6240,  6970,  7777,
             8577,  9377,  10177, 10957, 11743, 12529, 13308, 14108, 14887, 15687,
             16437, 17237, 18037, 18780, 19587, 20387, 21180, 21940, 22737, 23537},
            card52scrollmax};
}

Ladder seventyminuteladder(const draws::drawplan& plan) {
    return {draws::drawtime(plan, 14),
            70,
            {1150, 2350, 3600, 4800, 6000, 7200, 8450, 9600, 10800, 12000, 13250, 14450, 15650, 16800, 18000,
             19200, 20350, 21550},
            22731};
}

float striptop(int value, double length, float scale, int maximum) {
    // The inner max keeps the clamp's bounds in order when maximum is negative.
    const int v = std::clamp(value, 0, std::max(0, maximum));
    return float(-(length / 32767.0 * v)) * scale;
}

float wholerowtop(float top, double pitch) {
    if (!(pitch > 0) || !(top < 0)) return top;
    // A hair's tolerance: a top on a row's own top, held at single precision, stays there.
    const double rows = std::floor(-double(top) / pitch + 1e-4);
    // Rounds towards the strip's top: a pitch of 100 and a top of -250 give -200.
    return float(-rows * pitch);
}

QString slotlabel(const draws::drawplan& plan, int n) {
    const QTime t = draws::drawtime(plan, n);
    const int h = t.hour() > 12 ? t.hour() - 12 : t.hour();
    return QString("%1:%2").arg(h, 2, 10, QChar('0')).arg(t.minute(), 2, 10, QChar('0'));
}

} // namespace strip
