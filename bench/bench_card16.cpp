// One half-second tick of the CARD16 lobby's clock when nothing is due: the countdown of its board
// written, no draw closing, no result pending. Target: under 5 ms.
#include "app/screens.h"
#include "app/session.h"
#include "benchutil.h"
#include "lobby/lobby.h"
#include "lobby/main.h"
#include "platform/os/clock.h"

using lobby::main;

#include <cstdlib>

int main(int argc, char** argv) {
    // 10:11:05 to 10:11:55 lies well before the lock of the draw at 10:13:00.
    const QDateTime start(QDate(2026, 12, 17), QTime(10, 11, 5));
    return bench::onTerminal(argc, argv, start, lobby::registerScreens,
                             [&](testsupport::TerminalFixture&, testsupport::ScriptedDialogs& boxes) {
                                 app::session().card16mode = 1;
                                 app::openGroupScreen("card16");
                                 class main* lobby = ui::forms().loaded<class main>();
                                 if (!lobby) std::abort();
                                 lobby->Timer16.setEnabled(false);
                                 int second = 0;
                                 const double tick = bench::medianMicros(300, [&] {
                                     // The next second of the window, over and over: every tick writes a new
                                     // countdown.
                                     second = (second + 1) % 50;
                                     os::Clock::freeze(start.addSecs(second));
                                     lobby->Timer16_Timer();
                                 });
                                 if (!boxes.texts().isEmpty()) std::abort();
                                 bench::report("one CARD16 clock tick, nothing due (median)", tick, 5000);
                                 ui::forms().unloadAll();
                                 return 0;
                             });
}
