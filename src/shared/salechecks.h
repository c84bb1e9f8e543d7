#pragma once

#include <QTime>
#include <optional>

// The checks every screen makes before a sale goes to the server: one rule each, with the
// comparison each screen makes given as data.
namespace salechecks {

// When a game's sales close at its closing time: the lobby's Buy from that moment on; its
// automatic buy and the two-minute screens only once that whole second has passed.
enum class Close { AtTheTime, AfterTheTime };

bool closed(const QTime& now, const QTime& closeTime, Close rule);
// A sale must come after the time of the day's last result shown; before the day's first result
// there is no bound.
bool backTime(const std::optional<QTime>& lastResult, const QTime& now);
// A ticket holds at least one unit.
bool empty(qint64 staked);

} // namespace salechecks
