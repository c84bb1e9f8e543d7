// One half-second tick of the CARD16 lobby's clock when nothing is due: the countdown of its board
// written, no draw closing, no result pending; against the same labels written and painted bare.
#include "app/screens.h"
#include "app/session.h"
#include "benchutil.h"
#include "boards/card16board.h"
#include "lobby/cardlobby.h"
#include "lobby/lobby.h"
#include "platform/os/clock.h"
#include "shared/formats.h"

using lobby::CardLobby;

#include <cstdlib>

int main(int argc, char** argv) {
    // 10:11:05 to 10:11:55 lies well before the lock of the draw at 10:13:00.
    const QDateTime start(QDate(2026, 12, 17), QTime(10, 11, 5));
    return bench::onTerminal(argc, argv, start, lobby::registerScreens,
                             [&](testsupport::TerminalFixture&, testsupport::ScriptedDialogs& boxes) {
                                 app::session().card16mode = 1;
                                 app::openGroupScreen("card16");
                                 class CardLobby* lobby = ui::forms().loaded<class CardLobby>();
                                 if (!lobby) std::abort();
                                 lobby->Timer16.setEnabled(false);
                                 int second = 0;
                                 boards::Card16Board& board = *ui::forms().loaded<boards::Card16Board>();
                                 // The least a quiet tick shows: the time of day and the board's
                                 // countdown written, painted.
                                 const auto bareTick = [&] {
                                     lobby->ctime.setCaption(fmt::time12(os::Clock::time().addSecs(1)));
                                     board.M.setCaption(fmt::twoDigits(second / 60));
                                     board.S.setCaption(fmt::twoDigits(second % 60));
                                     ui::doevents();
                                 };
                                 const auto [tick, tickFloor] = bench::medianPairMicros(
                                     300,
                                     [&] {
                                         // The next second of the window, over and over: every tick
                                         // writes a new countdown. Set before each pair, untimed: a
                                         // local time worked out reads the time zone.
                                         second = (second + 1) % 50;
                                         os::Clock::freeze(start.addSecs(second));
                                     },
                                     [&] {
                                         lobby->Timer16_Timer();
                                         ui::doevents();
                                     },
                                     bareTick);
                                 if (!boxes.texts().isEmpty()) std::abort();
                                 // A tick must fit in a frame of the screen (60 a second).
                                 bench::reportAgainstFloor(
                                     "one CARD16 clock tick, nothing due, painted (median)", tick,
                                     "the time and countdown labels written and painted, bare", tickFloor,
                                     2.0, 16700);
                                 ui::forms().unloadAll();
                                 return 0;
                             });
}
