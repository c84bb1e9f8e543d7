// The showing of a settled draw on its board, the claims of its winners and the result displays'
// ticks.
#include "app/luckynotice.h"
#include "app/services.h"
#include "app/session.h"
#include "cardlobby.h"
#include "shared/cellcodes.h"
#include "shared/formats.h"
#include "shared/wheelpanel.h"
#include "transactions/results.h"

#include <algorithm>

namespace lobby {

QString CardLobby::movieFile(const QString& name) {
    return app::sysfolder() + "\\fmp\\" + name;
}

void CardLobby::showSettled(boards::LobbyBoard& board, const tx::PendingDraws::Settled& settled) {
    const tx::DrawResult& result = settled.result;
    state(board.game().id).totalWin = settled.win;
    lastresgame = board.gtype();
    lastresslot = QString::number(result.drawNo);
    lastresmrp = QString::number(board.mrp());
    lastrescode = result.code;
    // The CARD16 wheels show the last result: a draw the opening found waiting, older than the
    // last result, is settled unseen (its winners wait for the next wheels' stop, or the lobby's
    // close).
    if (board.game().group == games::Group::Card16 && settled.unseen(board.drawState().lastResult())) return;
    if (ui::MoviePlayer* movie = board.resultMovie()) {
        loadResultMovie(board);
        movie->SetVariable("_root.rmt", result.code.toUpper());
        for (const QString& target : board.resultTargets())
            movie->TPlay(target);
        if (board.game().group == games::Group::Card16) {
            // The CARD16 clock follows the wheels; the jackpot blinks until they stop.
            jackpottext = wheelpanel::jackpottext(result.jackpot.toString());
            lastresulttime = result.drawTime;
            jackblink = true;
            c16m2spin = true;
        } else {
            GameState& g = state(board.game().id);
            // A display of the board's earlier draw that has not ended gives way.
            if (g.winShown) board.winFrame()->setVisible(false);
            g.displaying = true;
            g.winShown = false;
            g.resultSlot = result.drawNo;
            g.resultCode = result.code;
            card.setEnabled(true);
        }
    } else if (board.game().rollsResult) {
        board.startRoll(result.code, result.drawTime);
        card.setEnabled(true);
    }
}

void CardLobby::queueClaims(GameState& g, const QStringList& winners) {
    for (const QString& barcode : winners)
        if (std::find(g.toClaim.begin(), g.toClaim.end(), barcode) == g.toClaim.end())
            g.toClaim.push_back(barcode);
}

void CardLobby::loadResultMovie(boards::LobbyBoard& board) {
    if (ui::MoviePlayer* movie = board.resultMovie()) {
        movie->LoadMovie(0, movieFile(board.game().movie));
    }
}

// One tick of the result displays, each board's on its own: when a board's movie has stopped on
// its result, the total win, the claims of the automatic mode, the strip picture, the win frame
// over the winning cell, the effect and the unlock; when the effect has ended, the board is
// cleared and its display ends. The timer runs while any display does.
void CardLobby::card_Timer() {
    if (!rollResults()) return;
    for (const boards::BoardEntry& b : boards::lobbyBoards()) {
        boards::LobbyBoard* board = b.loaded();
        if (!board || !board->resultMovie() || !state(board->game().id).displaying) continue;
        if (!resultStep(*board)) return;
    }
    bool runs = false;
    for (const boards::BoardEntry& b : boards::lobbyBoards())
        if (boards::LobbyBoard* board = b.loaded())
            runs = runs || board->rolling() || (board->resultMovie() && state(board->game().id).displaying);
    card.setEnabled(runs);
}

bool CardLobby::resultStep(boards::LobbyBoard& shown) {
    boards::LobbyBoard* board = &shown;
    const games::Game& game = board->game();
    GameState& g = state(game.id);
    const QString stop = board->resultMovie()->GetVariable(game.stopVariable);
    moviestop = stop;
    const QString code = g.resultCode.toUpper();
    if (stop == "y" && !g.winShown) {
        // The claims wait for a transaction under way (its wait box lets this timer tick).
        if (busy_ && !g.toClaim.empty()) return true;
        const std::optional<int> cell = game.codes().index(code);
        // A result that is not a cell of the board has no cell to frame.
        if (cell) {
            wincell = *cell;
            if (ui::Control* anchor = board->winAnchor(wincell))
                board->winFrame()->Move(anchor->Left(), anchor->Top());
            board->winQty()->setCaption(fmt::plain(qint64(fmt::val(board->stakeCell(wincell).Text()))));
            board->winCode()->setCaption(code);
        }
        board->winLabel().setCaption(board->winText(g.totalWin));
        // Shown once: a tick that comes while the claims' wait box paints finds the frame up.
        g.winShown = true;
        // The win is claimed before the frame comes up and the effect plays, and the board is
        // unlocked only after the claims.
        if (app::session().autobuyclaim == 1) {
            claimWinners(*board);
            // The claim's wait box lets events run: the lobby or its board may have closed.
            const boards::BoardEntry* entry = boards::entryOf(game.id);
            board = entry ? entry->loaded() : nullptr;
            if (!isLoaded()) return false;
            if (!board) return true;
        }
        board->showResultPicture(g.resultSlot, code);
        if (cell) board->winFrame()->setVisible(true);
        board->winEffect()->LoadMovie(0, movieFile(game.winEffect));
        board->winEffect()->Play();
        setEntryLock(*board, false);
    }
    if (g.winShown && !board->winEffect()->IsPlaying() && stop == "y") {
        board->winFrame()->setVisible(false);
        g.winShown = false;
        g.displaying = false;
        board->cleartext();
        app::Session& s = app::session();
        if (board->gtype() == "CARD12" && board->mrp() == 2 && s.luckyflag) {
            ui::forms().get<app::LuckyNotice>().Show();
            s.luckyflag = false;
        }
        moviestop = "N";
    }
    return true;
}

// The boards that roll their result move it on, tick by tick, whatever a movie display does. A
// result that stands shows the total win, has the winners claimed in the automatic mode, unlocks
// the board and clears it. True while a roll goes on.
bool CardLobby::rollResults() {
    for (const boards::BoardEntry& b : boards::lobbyBoards()) {
        boards::LobbyBoard* board = b.loaded();
        if (!board || !board->rolling()) continue;
        GameState& g = state(board->game().id);
        // The claims wait for a transaction under way (its wait box lets this timer tick).
        if ((busy_ && !g.toClaim.empty()) || !board->rollTick()) continue;
        board->winLabel().setCaption(board->winText(g.totalWin));
        if (app::session().autobuyclaim == 1) {
            claimWinners(*board);
            // The claim's wait box lets events run: the lobby or its board may have closed.
            if (!isLoaded()) return false;
            board = b.loaded();
            if (!board) continue;
        }
        setEntryLock(*board, false);
        board->cleartext();
    }
    return true;
}

} // namespace lobby
