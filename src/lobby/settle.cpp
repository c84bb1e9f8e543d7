// The settlement of a closed draw: the result, the outlet's tickets of the draw
// and the local copies.
#include "app/luckynotice.h"
#include "app/services.h"
#include "app/session.h"
#include "cardlobby.h"
#include "platform/os/clock.h"
#include "shared/cellcodes.h"
#include "shared/formats.h"
#include "shared/wheelpanel.h"
#include "transactions/localstore.h"
#include "transactions/outlet.h"
#include "transactions/results.h"
#include "transactions/settlement.h"

#include <algorithm>

namespace lobby {

namespace {
// The settled draws after which the day's lucky-retailer notice is read.
struct LuckyDraw {
    const char* gtype;
    int mrp;
    int draw;
};
constexpr LuckyDraw kLuckyDraws[] = {{"CARD12", 2, 67}, {"CARD16", 1, 330}};
bool luckyDraw(const QString& gtype, int mrp, int dno) {
    for (const LuckyDraw& l : kLuckyDraws)
        if (gtype == QLatin1String(l.gtype) && mrp == l.mrp && dno == l.draw) return true;
    return false;
}
} // namespace

QString CardLobby::movieFile(const QString& name) {
    return app::sysfolder() + "\\fmp\\" + name;
}

bool CardLobby::card12m2result(int dno, const QString& gtype, int dmrp) {
    app::Session& s = app::session();
    const QDateTime now = os::Clock::now();
    const games::Game* game = games::find(gtype, dmrp);
    {
        const std::optional<tx::DrawResult> result = tx::drawResult(now.date(), gtype, dmrp, dno);
        // No result yet: the result on display (if any) stays as it is.
        if (!result) return false;
        const tx::Settlement settled = tx::settle(now.date(), s.loginid, dno, dmrp, gtype);
        // A retry after a call that failed half-way must not record the draw twice.
        tx::LocalStore::recordSettlement(now.date(), *result, settled.tickets);
        if (game) {
            GameState& g = state(game->id);
            g.totalWin = settled.totalWin;
            // The automatic mode claims the draw's winners when its result has been shown: the
            // tickets the settlement answered as winning, each once, never a loser or a blank.
            if (s.autobuyclaim == 1)
                for (const tx::TicketWin& w : settled.tickets)
                    if (w.winAmount.toDouble() > 0 && !w.barcode.isEmpty() &&
                        std::find(g.toClaim.begin(), g.toClaim.end(), w.barcode) == g.toClaim.end())
                        g.toClaim.push_back(w.barcode);
        }
        if (luckyDraw(gtype, dmrp, dno))
            if (const std::optional<tx::LuckyRetailer> lucky = tx::luckyRetailer(now.date())) {
                s.luckyflag = true;
                s.luckydate = lucky->date;
                s.luckyid = lucky->id;
                s.luckyamt = lucky->amount;
            }
        lastresgame = gtype;
        lastresslot = QString::number(result->drawNo);
        lastresmrp = QString::number(dmrp);
        lastrescode = result->code;
        // The game's result is in: its board shows it.
        for (const boards::BoardEntry& b : boards::lobbyBoards())
            if (boards::LobbyBoard* board = b.loaded();
                board && board->gtype() == gtype && board->mrp() == dmrp) {
                if (ui::MoviePlayer* movie = board->resultMovie()) {
                    loadResultMovie(*board);
                    movie->SetVariable("_root.rmt", result->code.toUpper());
                    for (const QString& target : board->resultTargets())
                        movie->TPlay(target);
                    if (board->game().group == games::Group::Card16) {
                        // The CARD16 clock follows the wheels; the jackpot blinks until they stop.
                        jackpottext = wheelpanel::jackpottext(result->jackpot.toString());
                        lastresulttime = result->drawTime;
                        jackblink = true;
                        c16m2spin = true;
                    } else {
                        movieShowing_ = true;
                        card.setEnabled(true);
                    }
                } else if (board->game().rollsResult) {
                    board->startRoll(result->code, result->drawTime);
                    card.setEnabled(true);
                }
            }
    }
    return true;
}

void CardLobby::loadResultMovie(boards::LobbyBoard& board) {
    if (ui::MoviePlayer* movie = board.resultMovie()) {
        movie->LoadMovie(0, movieFile(board.game().movie));
    }
}

// One tick of the result display: when the board's movie has stopped on the result, the total
// win, the claims of the automatic mode, the strip picture, the win frame over the winning cell,
// the effect and the unlock; when the effect has ended, the board is cleared and the display ends.
void CardLobby::card_Timer() {
    const bool rolls = rollResults();
    boards::LobbyBoard* board = nullptr;
    for (const boards::BoardEntry& b : boards::lobbyBoards())
        if (boards::LobbyBoard* candidate = b.loaded(); candidate && candidate->gtype() == lastresgame &&
                                                        QString::number(candidate->mrp()) == lastresmrp &&
                                                        candidate->resultMovie())
            board = candidate;
    if (!board) return;
    moviestop = board->resultMovie()->GetVariable(board->game().stopVariable);
    const QString code = lastrescode.toUpper();
    if (moviestop == "y" && !winshown) {
        // The claims wait for a transaction under way (its wait box lets this timer tick).
        if (busy_ && !state(board->game().id).toClaim.empty()) return;
        const games::Game& game = board->game();
        const std::optional<int> cell = game.codes().index(code);
        // A result that is not a cell of the board has no cell to frame.
        if (cell) {
            wincell = *cell;
            if (ui::Control* anchor = board->winAnchor(wincell))
                board->winFrame()->Move(anchor->Left(), anchor->Top());
            board->winQty()->setCaption(fmt::plain(qint64(fmt::val(board->stakeCell(wincell).Text()))));
            board->winCode()->setCaption(code);
        }
        board->winLabel().setCaption(board->winText(state(game.id).totalWin));
        // The win is claimed before the frame comes up and the effect plays, and the board is
        // unlocked only after the claims.
        if (app::session().autobuyclaim == 1) {
            claimWinners(*board);
            // The claim's wait box lets events run: the lobby or its board may have closed.
            const boards::BoardEntry* entry = boards::entryOf(game.window);
            board = entry ? entry->loaded() : nullptr;
            if (!isLoaded() || !board) return;
        }
        board->showResultPicture(lastresslot.toInt(), code);
        if (cell) board->winFrame()->setVisible(true);
        board->winEffect()->LoadMovie(0, movieFile(game.winEffect));
        board->winEffect()->Play();
        winshown = true;
        setEntryLock(*board, false);
    }
    if (!board->winEffect()->IsPlaying() && moviestop == "y") {
        board->winFrame()->setVisible(false);
        winshown = false;
        board->cleartext();
        movieShowing_ = false;
        card.setEnabled(rolls);
        app::Session& s = app::session();
        if (board->gtype() == "CARD12" && board->mrp() == 2 && s.luckyflag) {
            ui::forms().get<app::LuckyNotice>().Show();
            s.luckyflag = false;
        }
        moviestop = "N";
    }
}

// The boards that roll their result move it on, tick by tick, whatever a movie display does. A
// result that stands shows the total win, has the winners claimed in the automatic mode, unlocks
// the board and clears it. True while a roll goes on.
bool CardLobby::rollResults() {
    bool rolls = false;
    for (const boards::BoardEntry& b : boards::lobbyBoards()) {
        boards::LobbyBoard* board = b.loaded();
        if (!board || !board->rolling()) continue;
        GameState& g = state(board->game().id);
        // The claims wait for a transaction under way (its wait box lets this timer tick).
        if ((busy_ && !g.toClaim.empty()) || !board->rollTick()) {
            rolls = true;
            continue;
        }
        board->winLabel().setCaption(board->winText(g.totalWin));
        if (app::session().autobuyclaim == 1) claimWinners(*board);
        setEntryLock(*board, false);
        board->cleartext();
    }
    for (const boards::BoardEntry& b : boards::lobbyBoards())
        if (boards::LobbyBoard* board = b.loaded(); board && board->rolling()) rolls = true;
    if (!rolls && !movieShowing_) card.setEnabled(false);
    return rolls;
}

} // namespace lobby
