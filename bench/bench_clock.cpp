// One half-second tick of the card lobby with its boards: with nothing pending, and with every board
// waiting for a result the server does not have yet. The floor of the quiet tick is the least a
// tick shows (the same labels written and painted, bare); the floor of the pending tick is the same
// server statements made bare (the query mark and one result query a board). The automatic mode's
// tick with stakes on every board and nothing due is measured against the quiet tick's floor.
#include "app/screens.h"
#include "app/session.h"
#include "benchutil.h"
#include "boards/boardentry.h"
#include "lobby/cardlobby.h"
#include "lobby/lobby.h"
#include "platform/os/clock.h"
#include "platform/os/settings.h"
#include "shared/formats.h"

using lobby::CardLobby;

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    // 10:12:05 to 10:12:55 crosses no draw time of the lobby's games (their next draws are at
    // 10:16, 10:20 and 10:22), so a draw becomes pending only where the bench says so.
    const QDateTime start(QDate(2026, 12, 17), QTime(10, 12, 5));
    return bench::onTerminal(
        argc, argv, start, lobby::registerScreens,
        [&](testsupport::TerminalFixture&, testsupport::ScriptedDialogs&) {
            testsupport::RefServer& server = testsupport::RefServer::get();
            app::openGroupScreen("card");
            class CardLobby& lobby = *ui::forms().loaded<class CardLobby>();
            lobby.timeleft.setEnabled(false);
            std::vector<boards::LobbyBoard*> boardList;
            for (const boards::BoardEntry& b : boards::lobbyBoards())
                if (boards::LobbyBoard* board = b.loaded(); board && !b.card16()) boardList.push_back(board);
            int second = 0;
            // The next second of the window, over and over: every tick writes a new countdown. The
            // clock is set before each pair, untimed: a local time worked out reads the time zone,
            // which is the benchmark's, not the tick's.
            auto nextSecond = [&] {
                second = (second + 1) % 50;
                os::Clock::freeze(start.addSecs(second));
            };
            lobby.timeleft_Timer(); // the first tick writes every countdown
            auto marks = [&] {
                return server.admin("SELECT count(*) FROM client_info WHERE last_qtime IS NOT NULL")
                    .field(0)
                    .toInt();
            };
            auto pendingBoards = [&] {
                int n = 0;
                for (boards::LobbyBoard* b : boardList)
                    n += !lobby.fetched(*b);
                return n;
            };

            // The least a tick shows: the clock, every board's seconds and the ticker, painted.
            auto bareScreen = [&] {
                // Texts the tick does not write, so that the tick and its floor both change the labels.
                lobby.ctime.setCaption(fmt::time12(os::Clock::time().addSecs(1)));
                for (boards::LobbyBoard* b : boardList)
                    b->secondsLabel().setCaption(fmt::twoDigits(second) + " ");
                lobby.msgbar.setLeft(lobby.msgbar.Left() - 100);
                ui::doevents();
            };
            server.admin("UPDATE client_info SET last_qtime = NULL");
            const auto [quiet, quietFloor] = bench::medianPairMicros(
                300, nextSecond, [&] { lobby.timeleft_Timer(); }, bareScreen);
            if (pendingBoards() != 0 || marks() != 0) {
                std::fprintf(stderr, "a quiet tick polled the server\n");
                return 1;
            }
            // Ratios to the floors; the ceiling of a tick is a frame of the screen (60 a second).
            bench::reportAgainstFloor("one tick, nothing pending (median)", quiet,
                                      "the tick's label writes and paint, bare", quietFloor, 2.0, 16700);

            // Every board waits for the result of its last draw, which the server does not have.
            for (boards::LobbyBoard* b : boardList)
                lobby.state(b->game().id).pending.insert(b->drawState().current().number - 1);
            db::Connection& c = app::session().serverdb();
            auto bareStatements = [&] {
                c.execute(
                    "update client_info set last_qtime = ? where clientid = ?",
                    {fmt::serverDate(os::Clock::today()) + " " + fmt::time12pad(os::Clock::time()), "1001"});
                for (boards::LobbyBoard* b : boardList)
                    c.execute(
                        "select * from result_details where rdate = ? and game_type = ? and gmae_mrp = ? and "
                        "draw_no = ?",
                        {os::Clock::today(), b->gtype(), QString::number(b->mrp()),
                         b->drawState().current().number - 1});
            };
            const auto [pending, pendingFloor] = bench::medianPairMicros(
                300, nextSecond, [&] { lobby.timeleft_Timer(); }, bareStatements);
            server.admin("UPDATE client_info SET last_qtime = NULL");
            nextSecond();
            lobby.timeleft_Timer();
            if (pendingBoards() != int(boardList.size()) || marks() != 1 || lobby.linkLost()) {
                std::fprintf(stderr, "the pending boards were not polled\n");
                return 1;
            }
            char what[80];
            std::snprintf(what, sizeof what, "one tick, all %zu boards pending (median)", boardList.size());
            bench::reportAgainstFloor(what, pending, "the query mark and a result query a board, bare",
                                      pendingFloor, 2.0, 16700);

            // The automatic mode with stakes on every board, no draw within its last seconds: the tick
            // only counts down.
            for (boards::LobbyBoard* b : boardList) {
                lobby.state(b->game().id).pending.clear();
                b->stakeCell(b->startCell()).setText("1");
            }
            app::session().autobuyclaim = 1;
            server.admin("UPDATE client_info SET last_qtime = NULL");
            const auto [automatic, automaticFloor] = bench::medianPairMicros(
                300, nextSecond, [&] { lobby.timeleft_Timer(); }, bareScreen);
            if (marks() != 0 || server.admin("SELECT count(*) FROM trans_details").field(0).toInt() != 0) {
                std::fprintf(stderr, "a tick of the automatic mode with nothing due called the server\n");
                return 1;
            }
            std::snprintf(what, sizeof what,
                          "one tick in the automatic mode, %zu boards staked, nothing due (median)",
                          boardList.size());
            bench::reportAgainstFloor(what, automatic, "the tick's label writes and paint, bare",
                                      automaticFloor, 2.0, 16700);
            return 0;
        });
}
