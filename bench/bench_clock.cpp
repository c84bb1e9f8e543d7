// One half-second tick of the card lobby with its boards when no result is pending.
#include "app/screens.h"
#include "app/session.h"
#include "benchutil.h"
#include "lobby/lobby.h"
#include "lobby/main.h"
#include "platform/os/clock.h"
#include "platform/os/settings.h"
#include "support/scripteddialogs.h"
#include "support/terminalfixture.h"

using lobby::main;

#include <QApplication>

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    testsupport::ScriptedDialogs boxes;
    testsupport::InstallDialogs use(boxes);
    {
        testsupport::TerminalFixture t;
        lobby::registerScreens();
        t.logIn();
        app::openGroupScreen("card");
        class main& lobby = *ui::forms().loaded<class main>();
        lobby.timeleft.setEnabled(false);
        lobby.timeleft_Timer(); // the first tick writes every countdown
        const double tick = bench::medianMicros(300, [&] {
            os::Clock::advance(1);
            lobby.timeleft_Timer();
        });
        bench::report("one clock tick, three boards, no result pending (median)", tick, 5000);
    }
    testsupport::RefServer::dropAll();
    return 0;
}
