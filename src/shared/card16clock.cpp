/*
 * Works out the countdown labels, the lock test, the awaited draw and the clock-behind check from
 * the arguments alone.
 */
#include "card16clock.h"

#include "formats.h"

namespace card16clock {

Card16Clock::Countdown Card16Clock::countdown(int secondsLeft) {
    // 75 seconds give "01" and "15"; 3600 stays whole beside "00".
    if (secondsLeft < 60 || secondsLeft >= 3600) return {QStringLiteral("00"), fmt::twoDigits(secondsLeft)};
    return {fmt::twoDigits(secondsLeft / 60), fmt::twoDigits(secondsLeft % 60)};
}

bool Card16Clock::locks(const std::optional<int>& shown) {
    return shown && *shown < 60 && *shown <= lockSeconds;
}

std::optional<int> Card16Clock::awaitedDraw(const draws::Draw& current) {
    if (current.number < 2) return std::nullopt;
    return current.number - 1;
}

bool Card16Clock::loginAgain(const QTime& now, const std::optional<QTime>& lastResult) {
    // Compared as "HH:MM:SS" texts: whole seconds, as the labels show them.
    return lastResult && fmt::time24(now) < fmt::time24(*lastResult);
}

} // namespace card16clock
