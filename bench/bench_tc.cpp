// The "TC" screen against the reference server: loading it with all its controls (the server clock,
// today's results and tickets, the last-results panel included), and one tick of its clock when
// nothing is due (drawscreenbench.h); and its stake entry against the same on 1,110 plain line
// edits (barestakes.h): a write counted by its change, and the many writes of a double-up or a copy
// counted once (the copy under a wait box, as the screen's runs: barewaitbox.h); and keys typed
// into a stake box against the same keys to a plain line edit with the same filter.
#include "app/screens.h"
#include "app/session.h"
#include "drawscreenbench.h"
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
            bench::screenOpenings<tc::TcScreen>(t, "tc", start.date(), "TC screen with all its controls");

            app::openGroupScreen("tc");
            tc::TcScreen& screen = *ui::forms().loaded<tc::TcScreen>();
            bench::quietTick(screen, start, 90, 180, screen.line.minutes, screen.line.seconds, screen.msgbar,
                             10 * ui::TwipsPerPixel,
                             "one tick of the TC clock with nothing due, painted (median)");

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
            bench::doubleUp(
                screen, bare,
                [&] {
                    for (int p = 0; p < 3; ++p)
                        for (int c = 0; c < (p == 0 ? 10 : p == 1 ? 100 : 1000); ++c)
                            screen.stakeBox(tcbets::Part(p), c).setText("1");
                },
                "double-up over all 1,110 staked boxes (median)",
                "1,110 line edits doubled, counted once, bare");
            bench::bulkWrite(
                "copy of a full room to all rooms (median)",
                "900 line edits written, counted once, under a wait box, bare",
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
                    // The copy runs under the wait box, the floor under an equal one.
                    const bench::BareWaitBox wait(bare.window());
                    bare.bulk([&] {
                        for (int i = 0; i < 1000; ++i)
                            if (i / 100 != 3) bare[i].setText(bare[300 + i % 100].text());
                    });
                });
            screen.btnclear_Click();
            bench::typedStake(screen.teqty[45],
                              "keys typed into a stake box, each change recounted (median)");
            screen.btnclear_Click();
            if (!boxes.texts().isEmpty()) std::fprintf(stderr, "the stake entry asked something\n");
            ui::forms().unloadAll();
            return 0;
        });
}
