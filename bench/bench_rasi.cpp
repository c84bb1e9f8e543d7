// The "RASI" screen against the reference server: loading it with its 1,332 stake boxes and their
// buttons (the server clock, today's results and tickets, the last-results panel included), one
// half-second tick of its clock when nothing is due, and the copy to all series of a full series
// (1,200 writes, each counted into the ticket). The copy and the double-up are measured against the
// same writes on 1,332 plain line edits, counted once (barestakes.h).
#include "app/screens.h"
#include "app/session.h"
#include "app/waitbox.h"
#include "barestakes.h"
#include "benchutil.h"
#include "platform/os/clock.h"
#include "rasi/rasi.h"
#include "rasi/rasiscreen.h"
#include "screenopen.h"
#include "shared/formats.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    // 10:00:05 to 10:00:35: the countdown runs to draw 301 at 10:01:00 and nothing closes.
    const QDateTime start(QDate(2026, 12, 17), QTime(10, 0, 5));
    return bench::onTerminal(
        argc, argv, start, rasi::registerScreens,
        [&](testsupport::TerminalFixture& t, testsupport::ScriptedDialogs& boxes) {
            // Opened on an empty day, then on a real day: 1,000 and 10,000 of the outlet's tickets today,
            // 2,000 results.
            bench::DayCopyFloor day(testsupport::RefServer::get().gameInfo(), t.install().pdevPath());
            for (const int n : {0, 1000, 10000}) {
                bench::seedDay(start.date(), n, n == 0 ? 0 : 2000);
                const bench::ScreenOpening m = bench::screenOpening(
                    "rasi", [] { return ui::forms().loaded<rasi::RasiScreen>() != nullptr; }, day,
                    start.date(), 3, 5);
                char what[120];
                std::snprintf(what, sizeof what,
                              "RASI screen with its 1,332 boxes opened and painted, %d tickets today", n);
                bench::reportAgainstFloor(what, m.whole, "its widgets bare and painted + the day's copy bare",
                                          2.0, 100000);
                std::printf("  %-56s %10d\n", "widgets on view", m.widgets);
            }

            app::openGroupScreen("rasi");
            rasi::RasiScreen& screen = *ui::forms().loaded<rasi::RasiScreen>();
            screen.timeleft.setEnabled(false);
            int second = 0;
            // The least a quiet tick shows: the time of day and the countdown written, painted.
            const auto bareTick = [&] {
                screen.SYSTIME.setCaption(fmt::time12(os::Clock::time().addSecs(1)));
                screen.digits.setCaption(fmt::twoDigits(second % 60));
                screen.digitm.setCaption(fmt::twoDigits(second / 60));
                ui::doevents();
            };
            const auto [tick, tickFloor] = bench::medianPairMicros(
                120,
                [&] {
                    second = (second + 1) % 30;
                    os::Clock::freeze(start.addSecs(second));
                    screen.timeleft_Timer();
                    ui::doevents();
                },
                bareTick);
            if (!screen.pending().empty() || screen.betlock)
                std::fprintf(stderr, "a quiet tick found a draw due\n");
            // A tick must fit in a frame of the screen (60 a second).
            bench::reportAgainstFloor("one tick of the RASI clock with nothing due, painted (median)", tick,
                                      "the time and countdown labels written and painted, bare", tickFloor,
                                      2.0, 16700);

            bench::BareStakes bare(1332);
            const auto [copy, copyFloor] = bench::medianPairMicros(
                9,
                [&] {
                    screen.btnclear_Click();
                    for (int c = 0; c < 100; ++c)
                        screen.teqty[c].setText("2");
                    bare.bulk([&] {
                        for (int i = 0; i < bare.size(); ++i)
                            bare[i].setText(i < 100 ? "2" : "");
                    });
                },
                [&] { screen.seriesall.setValue(1); },
                [&] {
                    bare.bulk([&] {
                        for (int i = 100; i < 1200; ++i)
                            bare[i].setText(bare[i % 100].text());
                    });
                });
            if (screen.quantity() != 2400)
                std::fprintf(stderr, "the copy left %lld, not 2400\n", screen.quantity());
            bench::reportAgainstFloor("copy of a full series to all series, 1,200 writes (median)", copy,
                                      "1,100 line edits written, counted once, bare", copyFloor, 2.0, 50000);
            const auto [doubleUp, doubleUpFloor] = bench::medianPairMicros(
                9,
                [&] {
                    for (const rasibets::Part p :
                         {rasibets::Part::Single, rasibets::Part::Double, rasibets::Part::Triple})
                        for (int c = 0; c < rasibets::cellsOf(p); ++c)
                            screen.stakeBox(p, c).setText("1");
                    bare.bulk([&] {
                        for (int i = 0; i < bare.size(); ++i)
                            bare[i].setText("1");
                    });
                },
                [&] { screen.dblup_Click(); },
                [&] {
                    bare.bulk([&] {
                        for (int i = 0; i < bare.size(); ++i)
                            bare[i].setText(QString::number(bare[i].text().toInt() * 2));
                    });
                });
            bench::reportAgainstFloor("double-up over all 1,332 staked boxes (median)", doubleUp,
                                      "1,332 line edits doubled, counted once, bare", doubleUpFloor, 2.0,
                                      50000);
            screen.btnclear_Click();
            if (!boxes.texts().isEmpty()) std::fprintf(stderr, "the screen asked something\n");
            ui::forms().unloadAll();
            return 0;
        });
}
