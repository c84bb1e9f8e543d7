// Opening the card lobby with its boards and the CARD16 lobby on a real day (1,000 and 10,000 of
// the outlet's tickets today, 2,000 results), against the reference server: the server clock, the
// day's copy and the first paint included. The floor is the same widgets made bare and painted, and
// the day's copy made bare (screenopen.h).
#include "app/screens.h"
#include "app/session.h"
#include "benchutil.h"
#include "boards/boardentry.h"
#include "lobby/cardlobby.h"
#include "lobby/lobby.h"
#include "platform/os/clock.h"
#include "platform/os/settings.h"
#include "screenopen.h"

using lobby::CardLobby;

int main(int argc, char** argv) {
    const QDateTime start(QDate(2026, 12, 17), QTime(10, 12, 5));
    return bench::onTerminal(
        argc, argv, start, lobby::registerScreens,
        [&](testsupport::TerminalFixture& t, testsupport::ScriptedDialogs& boxes) {
            testsupport::RefServer& server = testsupport::RefServer::get();
            bench::DayCopyFloor day(server.gameInfo(), t.install().pdevPath());
            const auto lobbyOpen = [] { return ui::forms().loaded<class CardLobby>() != nullptr; };
            for (const int n : {0, 1000, 10000}) {
                bench::seedDay(start.date(), n, n == 0 ? 0 : 2000);
                for (const bool card16 : {false, true}) {
                    app::session().card16mode = card16 ? 1 : 0;
                    const bench::ScreenOpening m =
                        bench::screenOpening(card16 ? "card16" : "card", lobbyOpen, day, start.date(), 3, 5,
                                             bench::Opening::Lobby);
                    char what[120];
                    if (card16)
                        std::snprintf(what, sizeof what, "CARD16 lobby opened and painted, %d tickets today",
                                      n);
                    else
                        std::snprintf(what, sizeof what,
                                      "card lobby with its %zu boards opened and painted, %d tickets today",
                                      boards::lobbyBoards().size(), n);
                    bench::reportAgainstFloor(
                        what, m.whole, "its widgets, clock, loading box and day's copy bare", 2.0, 100000);
                    std::printf("  %-56s %10d\n", "widgets on view", m.widgets);
                }
            }
            app::session().card16mode = 0;
            if (!boxes.boxes().isEmpty()) {
                std::fprintf(stderr, "the lobby said: %s\n", qPrintable(boxes.last().text));
                return 1;
            }
            return 0;
        });
}
