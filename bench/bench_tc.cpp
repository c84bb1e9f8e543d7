// The "TC" screen against the reference server: loading it with all its controls (the server
// clock, today's results and tickets, the last-results panel included), and one half-second tick
// of its clock when nothing is due.
#include "app/screens.h"
#include "app/session.h"
#include "benchutil.h"
#include "platform/os/clock.h"
#include "support/scripteddialogs.h"
#include "support/terminalfixture.h"
#include "tc/main4d.h"
#include "tc/tc.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    testsupport::ScriptedDialogs boxes;
    testsupport::InstallDialogs use(boxes);
    {
        testsupport::TerminalFixture t;
        testsupport::RefServer& server = testsupport::RefServer::get();
        // 10:00:05 to 10:01:35: the countdown runs to draw 301 at 10:02:00 and nothing closes.
        const QDateTime start(QDate(2026, 12, 17), QTime(10, 0, 5));
        server.setClock(start);
        os::Clock::freeze(start);
        tc::registerScreens();
        t.logIn();
        const double load = bench::medianMicros(15, [] {
            app::openGroupScreen("tc");
            if (!ui::forms().loaded<tc::main4d>()) std::abort();
            ui::forms().unloadAll();
        });
        bench::report("load of the TC screen with all its controls (median)", load, 300000);

        app::openGroupScreen("tc");
        tc::main4d& screen = *ui::forms().loaded<tc::main4d>();
        screen.timeleft.setEnabled(false);
        int second = 0;
        const double tick = bench::medianMicros(180, [&] {
            second = (second + 1) % 90;
            os::Clock::freeze(start.addSecs(second));
            screen.timeleft_Timer();
        });
        if (!screen.pending().empty() || screen.betlock)
            std::fprintf(stderr, "a quiet tick found a draw due\n");
        bench::report("one tick of the TC clock with nothing due (median)", tick, 5000);
        ui::forms().unloadAll();
    }
    testsupport::RefServer::dropAll();
    return 0;
}
