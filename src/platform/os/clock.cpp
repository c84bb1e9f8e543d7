/*
 * Answers the time from one state shared by the process: a frozen instant, or the machine clock
 * plus an offset. Setting or advancing the clock keeps the current mode; freeze and run change it.
 */
#include "clock.h"

namespace os {

namespace {

struct State {
    qint64 offsetMs = 0; // running: machine clock + offset
    bool frozen = false;
    QDateTime frozenAt;
};

State& state() {
    static State s;
    return s;
}

// Running at 10:00:00 and set to 10:05:00, the offset becomes 300000 ms and time goes on from
// there.
void setNow(const QDateTime& at) {
    State& s = state();
    if (s.frozen)
        s.frozenAt = at;
    else
        s.offsetMs = QDateTime::currentDateTime().msecsTo(at);
}

} // namespace

QDateTime Clock::now() {
    const State& s = state();
    if (s.frozen) return s.frozenAt;
    return QDateTime::currentDateTime().addMSecs(s.offsetMs);
}

void Clock::setDate(const QDate& date) {
    if (!date.isValid()) return;
    setNow(QDateTime(date, now().time()));
}

void Clock::setTime(const QTime& time) {
    if (!time.isValid()) return;
    setNow(QDateTime(now().date(), time));
}

void Clock::freeze(const QDateTime& at) {
    state().frozen = true;
    state().frozenAt = at;
}

void Clock::advance(qint64 seconds) {
    if (state().frozen)
        state().frozenAt = state().frozenAt.addSecs(seconds);
    else
        state().offsetMs += seconds * 1000;
}

void Clock::run() {
    // Read before the flag is cleared: afterwards now() would use the old offset and lose the
    // frozen instant.
    const QDateTime at = now();
    state().frozen = false;
    state().offsetMs = QDateTime::currentDateTime().msecsTo(at);
}

} // namespace os
