#include "salechecks.h"

#include "formats.h"

namespace salechecks {

bool closed(const QTime& now, const QTime& closeTime, Close rule) {
    if (rule == Close::AtTheTime) return now >= closeTime;
    return fmt::wholeSeconds(now) > closeTime;
}

bool backTime(const std::optional<QTime>& lastResult, const QTime& now) {
    // Compared as the screens show them, to the whole second.
    return lastResult && !(fmt::time24(*lastResult) < fmt::time24(now));
}

bool empty(qint64 staked) {
    return staked < 1;
}

} // namespace salechecks
