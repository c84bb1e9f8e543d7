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
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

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

        // The stake entry: one stake write with its recount, the double-up over all 1,110 boxes,
        // and the copy of a full room to all rooms.
        int stake = 0;
        const double write = bench::medianMicros(2000, [&] {
            stake = stake % 9 + 1;
            screen.teqty[345].setText(QString::number(stake));
        });
        bench::report("one stake write with its recount (median)", write, 100);
        // Median of the step alone, each run after its own preparation.
        auto stepMedian = [](int n, const std::function<void()>& prepare, const std::function<void()>& step) {
            std::vector<double> t;
            for (int i = 0; i < n; ++i) {
                prepare();
                QElapsedTimer clock;
                clock.start();
                step();
                t.push_back(clock.nsecsElapsed() / 1000.0);
            }
            std::sort(t.begin(), t.end());
            return t[t.size() / 2];
        };
        const double doubleUp = stepMedian(
            9,
            [&] {
                for (int p = 0; p < 3; ++p)
                    for (int c = 0; c < (p == 0 ? 10 : p == 1 ? 100 : 1000); ++c)
                        screen.stakeBox(tcbets::Part(p), c).setText("1");
            },
            [&] { screen.dblup_Click(); });
        bench::report("double-up over all 1,110 staked boxes (median)", doubleUp, 50000);
        const double copy = stepMedian(
            9,
            [&] {
                screen.btnclear_Click();
                for (int c = 300; c < 400; ++c)
                    screen.teqty[c].setText("2");
            },
            [&] { screen.sall.setValue(1); });
        bench::report("copy of a full room to all rooms (median)", copy, 50000);
        screen.btnclear_Click();
        if (!boxes.texts().isEmpty()) std::fprintf(stderr, "the stake entry asked something\n");
        ui::forms().unloadAll();
    }
    testsupport::RefServer::dropAll();
    return 0;
}
