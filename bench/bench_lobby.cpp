// Loading the card lobby with its boards, against the reference server (the server clock, today's
// results and tickets included).
#include "app/screens.h"
#include "app/session.h"
#include "benchutil.h"
#include "boards/boardentry.h"
#include "lobby/lobby.h"
#include "lobby/main.h"
#include "platform/os/settings.h"

using lobby::main;

int main(int argc, char** argv) {
    return bench::onTerminal(
        argc, argv, lobby::registerScreens, [](testsupport::TerminalFixture&, testsupport::ScriptedDialogs&) {
            const double load = bench::medianMicros(15, [] {
                app::openGroupScreen("card");
                if (!ui::forms().loaded<class main>()) std::abort();
                ui::forms().unloadAll();
            });
            const QByteArray what = QString("load of the card lobby with its %1 boards (median)")
                                        .arg(boards::lobbyBoards().size())
                                        .toUtf8();
            // The lobby with all its seven boards loads in under 400 ms.
            bench::report(what.constData(), load, 400000);
            return 0;
        });
}
