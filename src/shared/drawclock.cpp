/*
 * Turns a tick into a fixed order of calls, head on the Window and step on a Game, that stops at
 * the first one to end it; nothing is kept here between ticks.
 */
#include "drawclock.h"

#include "formats.h"

namespace draws {

DrawClock::Start DrawClock::start(const QDateTime& now, const QDate& opened, const QTime& restart) {
    if (now.date() != opened) return Start::NewDay;
    if (fmt::wholeSeconds(now.time()) >= restart) return Start::RestartNotice;
    return Start::Running;
}

bool DrawClock::head(Window& window, const QDateTime& now, const QDate& opened, const QTime& restart) {
    window.showTime(now);
    switch (start(now, opened, restart)) {
    case Start::NewDay:
        window.dayChanged();
        return false;
    case Start::RestartNotice:
        if (window.restartNotice()) return false;
        break;
    case Start::Running:
        break;
    }
    if (!window.link()) return false;
    window.setBalanceVisible(balanceShown(window.balance(), window.balanceVisible()));
    return window.linked();
}

bool DrawClock::step(Game& game, const QTime& now) {
    if (game.behind(now)) {
        game.backToLogin();
        return false;
    }
    // No return here: a day that is over still fetches and shows its results below.
    if (game.dayOver(now)) game.closeDay();
    game.ownSteps();
    // A roll-over in the close may end the day: no countdown after the day's last draw.
    if (!game.dayOver(now) && game.closing() && !game.closeSales(now)) return false;
    if (!game.dayOver(now)) game.countdown(now);
    game.fetchResults();
    if (!game.showResult()) return false;
    // dayClosed falls back on closeDay unless overridden, so closeDay can run twice in one tick.
    if (game.dayOver(now)) game.dayClosed();
    return true;
}

} // namespace draws
