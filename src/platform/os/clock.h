#pragma once

#include <QDateTime>

namespace os {

// The terminal's clock. Every date and time read of the program goes through Clock::now().
// Setting "the PC clock from the server" sets this clock (an offset from the machine's clock, which
// NTP keeps); tests may freeze it at any instant.
class Clock {
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    static QTime time() { return now().time(); }

    // The two system calls of a clock set: the date first, then the time of day.
    static void setDate(const QDate& date);
    static void setTime(const QTime& time);

    // Tests: stop the clock at an instant (it stays there until moved), move it on, or let it run.
    static void freeze(const QDateTime& at);
    static void advance(qint64 seconds);
    static void run();
};

} // namespace os
