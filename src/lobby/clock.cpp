// The card lobby's half-second clock: the countdown of every game, the close of sales before a
// draw, the roll-over to the next draw, the result polls, the close of the day and the ticker.
#include "platform/os/clock.h"
#include "app/services.h"
#include "app/session.h"
#include "app/theme.h"
#include "boardclock.h"
#include "cardlobby.h"
#include "lobbyclockwindow.h"
#include "platform/os/internet.h"
#include "shared/card16clock.h"
#include "shared/drawclock.h"
#include "shared/drawplan.h"
#include "shared/formats.h"
#include "transactions/linkfailure.h"
#include "transactions/pendingdraws.h"
#include "transactions/results.h"

namespace lobby {

bool CardLobby::fetched(const boards::LobbyBoard& board) const {
    return state(board.game().id).pending.empty();
}

void CardLobby::setEntryLock(const boards::LobbyBoard& board, bool on) {
    state(board.game().id).entryLock = on;
}

void CardLobby::showBalance() {
    BALANCE.setCaption(fmt::number(app::session().outletbal));
}

void CardLobby::timeleft_Timer() {
    // From the nightly restart notice on, the card lobby's tick shows nothing more; a draw still
    // waiting for its result is settled all the same, without a display.
    if (!clockHead(timeleft, [this] {
            settleUnseen();
            return true;
        }))
        return;
    for (const GameButton& g : gameButtons_)
        if (const boards::BoardEntry* b = boards::entryOf(g.game->id); b && !b->card16())
            if (boards::LobbyBoard* board = b->loaded()) {
                BoardClock clock(*this, *board, *g.label, g.game->caption);
                draws::DrawClock::step(clock, fmt::wholeSeconds(os::Clock::time()));
            }
    clockTail();
}

bool CardLobby::clockHead(ui::Timer& timer, const std::function<bool()>& restartEnds) {
    LobbyClockWindow window(*this, timer, restartEnds);
    return draws::DrawClock::head(window, os::Clock::now(), day_, card16clock::Card16Clock::restartNotice());
}

void CardLobby::clockTail() {
    if (!msgbar.Caption().isEmpty())
        msgbar.setLeft(draws::DrawClock::tickerLeft(msgbar.Left(), msgbar.Width(), 100, screenw_ - 20));
    ui::doevents();
}

// Moves the board on over every draw time that has passed, refilling its draw list each time.
void CardLobby::rollover(boards::LobbyBoard& board) {
    const draws::drawplan& plan = board.game().plan;
    draws::DrawState& draw = board.drawState();
    if (draw.rollover(plan, os::Clock::time(), state(board.game().id).pending) == 0) return;
    board.showDraw();
    board.fillDrawList();
}

void CardLobby::settlePending(boards::LobbyBoard& board) {
    if (state(board.game().id).pending.empty() || linkLost_) return;
    if (markQuery()) {
        // One draw a tick, and none while the board still shows an earlier one: each draw's
        // result and win are shown in turn. A draw whose result is not in yet holds up no later one.
        if (!showing(board))
            if (const std::optional<tx::PendingDraws::Settled> settled = settleNext(board))
                showSettled(board, *settled);
        if (!linkLost_) retrySeconds_ = 1;
    }
    board.stripToTime();
}

bool CardLobby::markQuery() {
    if (queryMarked_) return true;
    try {
        // The mark makes the server draw the results that are due; one a tick serves every board.
        tx::markQuery(client_id, os::Clock::now());
    } catch (const std::exception& e) {
        if (tx::isLinkFailure(e)) markLinkLost();
        return false;
    }
    queryMarked_ = true;
    return true;
}

std::optional<tx::PendingDraws::Settled> CardLobby::settleNext(boards::LobbyBoard& board) {
    app::Session& s = app::session();
    GameState& g = state(board.game().id);
    const tx::PendingDraws::Pass pass =
        tx::PendingDraws(board.gtype(), board.mrp())
            .settle(g.pending, client_id, s.loginid, os::Clock::now(), tx::PendingDraws::Mark::Written);
    if (pass.linkLost()) {
        // The draw stays pending; the clock shows the terminal offline and tries the link again.
        markLinkLost();
        return std::nullopt;
    }
    // The automatic mode claims the draw's winners (when its result has been shown, or at once
    // when it gets no display): the tickets the settlement answered as winning, each once, never a
    // loser or a blank.
    if (pass.settled && s.autobuyclaim == 1) queueClaims(g, pass.settled->winners);
    return pass.settled;
}

bool CardLobby::showing(boards::LobbyBoard& board) {
    if (board.rolling()) return true;
    if (board.game().group == games::Group::Card16) {
        ui::MoviePlayer* effect = board.winEffect();
        return c16m2spin || (effect && effect->IsPlaying());
    }
    return board.resultMovie() && state(board.game().id).displaying;
}

void CardLobby::settleUnseen() {
    if (os::Internet::connectedState() != 1) return;
    if (linkLost_) retryLink();
    if (linkLost_) return;
    // The ticks under the restart notice end before the link's step: each writes its own mark.
    queryMarked_ = false;
    for (const boards::BoardEntry& b : boards::lobbyBoards()) {
        boards::LobbyBoard* board = b.loaded();
        if (!board || b.card16()) continue;
        // Nothing is on display any more: every draw whose result is in is settled. A draw whose
        // calls fail stays pending: a later tick, or the next day's start, settles it.
        const std::set<int>& pending = state(board->game().id).pending;
        while (!pending.empty() && markQuery() && settleNext(*board)) {
        }
        if (linkLost_) break;
    }
    if (!linkLost_) retrySeconds_ = 1;
    // The wins of draws settled without a display are claimed now, unless a display of the same
    // board still comes to its result or a transaction is under way (a later tick, or the lobby's
    // close, claims them then).
    for (const boards::BoardEntry& b : boards::lobbyBoards()) {
        boards::LobbyBoard* board = b.loaded();
        if (!board || b.card16() || busy_ || showing(*board) || state(board->game().id).toClaim.empty())
            continue;
        claimWinners(*board);
        if (!isLoaded()) return;
    }
}

void CardLobby::markLinkLost() {
    if (!linkLost_) {
        linkLost_ = true;
        nextRetry_ = os::Clock::now().addSecs(retrySeconds_);
        retrySeconds_ = std::min(retrySeconds_ * 2, kMaxRetrySeconds);
    }
    onoff.setCaption("Offline");
    onoff.setForeColor(theme::red);
    showRetry();
}

void CardLobby::retryLink() {
    const QDateTime now = os::Clock::now();
    if (now < nextRetry_) {
        showRetry();
        return;
    }
    try {
        app::reopenserver();
    } catch (const db::DbError&) {
        retrySeconds_ = std::min(retrySeconds_ * 2, kMaxRetrySeconds);
        nextRetry_ = now.addSecs(retrySeconds_);
        showRetry();
        return;
    }
    linkRestored();
}

void CardLobby::showRetry() {
    const qint64 wait = std::max<qint64>(0, os::Clock::now().secsTo(nextRetry_));
    retrynote.setCaption(linkLost_ ? QString("Retry in %1 s").arg(wait) : QString());
}

void CardLobby::linkRestored() {
    linkLost_ = false;
    onoff.setCaption("Online");
    onoff.setForeColor(theme::online);
    showRetry();
    // The ticks that follow settle every draw that closed meanwhile.
    settleInDoubt();
}

} // namespace lobby
