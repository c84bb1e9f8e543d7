// The "TC" screen against the reference server: loading it with all its controls (the server
// clock, today's results and tickets, the last-results panel included), and one half-second tick
// of its clock when nothing is due; and its stake entry against the same on 1,110 plain line edits
// (barestakes.h): a write counted by its change, and the many writes of a double-up or a copy counted
// once.
#include "app/screens.h"
#include "app/session.h"
#include "barestakes.h"
#include "benchutil.h"
#include "platform/os/clock.h"
#include "screenopen.h"
#include "shared/formats.h"
#include "tc/tc.h"
#include "tc/tcscreen.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    // 10:00:05 to 10:01:35: the countdown runs to draw 301 at 10:02:00 and nothing closes.
    const QDateTime start(QDate(2026, 12, 17), QTime(10, 0, 5));
    return bench::onTerminal(
        argc, argv, start, tc::registerScreens,
        [&](testsupport::TerminalFixture& t, testsupport::ScriptedDialogs& boxes) {
            // Opened on an empty day, then on a real day: 1,000 and 10,000 of the outlet's tickets today,
            // 2,000 results.
            bench::DayCopyFloor day(testsupport::RefServer::get().gameInfo(), t.install().pdevPath());
            for (const int n : {0, 1000, 10000}) {
                bench::seedDay(start.date(), n, n == 0 ? 0 : 2000);
                const bench::ScreenOpening m = bench::screenOpening(
                    "tc", [] { return ui::forms().loaded<tc::TcScreen>() != nullptr; }, day, start.date(), 3,
                    5);
                char what[120];
                std::snprintf(what, sizeof what,
                              "TC screen with all its controls opened and painted, %d tickets today", n);
                bench::reportAgainstFloor(what, m.whole, "its widgets bare and painted + the day's copy bare",
                                          2.0, 100000);
                std::printf("  %-56s %10d\n", "widgets on view", m.widgets);
            }

            app::openGroupScreen("tc");
            tc::TcScreen& screen = *ui::forms().loaded<tc::TcScreen>();
            screen.timeleft.setEnabled(false);
            int second = 0;
            // The least a quiet tick shows: the time of day and the countdown written, painted.
            const auto bareTick = [&] {
                screen.SYSTIME.setCaption(fmt::time12(os::Clock::time().addSecs(1)));
                screen.Sec.setCaption(fmt::twoDigits(second % 60));
                screen.min.setCaption(fmt::twoDigits(second / 60));
                ui::doevents();
            };
            const auto [tick, tickFloor] = bench::medianPairMicros(
                180,
                [&] {
                    second = (second + 1) % 90;
                    os::Clock::freeze(start.addSecs(second));
                    screen.timeleft_Timer();
                    ui::doevents();
                },
                bareTick);
            if (!screen.pending().empty() || screen.betlock)
                std::fprintf(stderr, "a quiet tick found a draw due\n");
            // A tick must fit in a frame of the screen (60 a second).
            bench::reportAgainstFloor("one tick of the TC clock with nothing due, painted (median)", tick,
                                      "the time and countdown labels written and painted, bare", tickFloor,
                                      2.0, 16700);

            // The stake entry: one stake write with its recount, the double-up over all 1,110
            // boxes, and the copy of a full room to all rooms.
            bench::BareStakes bare(1110);
            int stake = 0;
            const auto [write, writeFloor] = bench::medianPairMicros(
                2000,
                [&] {
                    stake = stake % 9 + 1;
                    screen.teqty[345].setText(QString::number(stake));
                },
                [&] { bare[345].setText(QString::number(stake)); });
            bench::reportAgainstFloor("one stake write with its recount (median)", write,
                                      "a line edit written and counted, bare", writeFloor, 2.0, 100);
            const auto [doubleUp, doubleUpFloor] = bench::medianPairMicros(
                9,
                [&] {
                    for (int p = 0; p < 3; ++p)
                        for (int c = 0; c < (p == 0 ? 10 : p == 1 ? 100 : 1000); ++c)
                            screen.stakeBox(tcbets::Part(p), c).setText("1");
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
            bench::reportAgainstFloor("double-up over all 1,110 staked boxes (median)", doubleUp,
                                      "1,110 line edits doubled, counted once, bare", doubleUpFloor, 2.0,
                                      50000);
            const auto [copy, copyFloor] = bench::medianPairMicros(
                9,
                [&] {
                    screen.btnclear_Click();
                    for (int c = 300; c < 400; ++c)
                        screen.teqty[c].setText("2");
                    bare.bulk([&] {
                        for (int i = 0; i < bare.size(); ++i)
                            bare[i].setText(i >= 300 && i < 400 ? "2" : "");
                    });
                },
                [&] { screen.sall.setValue(1); },
                [&] {
                    bare.bulk([&] {
                        for (int i = 0; i < 1000; ++i)
                            if (i / 100 != 3) bare[i].setText(bare[300 + i % 100].text());
                    });
                });
            bench::reportAgainstFloor("copy of a full room to all rooms (median)", copy,
                                      "900 line edits written, counted once, bare", copyFloor, 2.0, 50000);
            screen.btnclear_Click();
            if (!boxes.texts().isEmpty()) std::fprintf(stderr, "the stake entry asked something\n");
            ui::forms().unloadAll();
            return 0;
        });
}
