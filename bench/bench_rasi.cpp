// The "RASI" screen against the reference server: loading it with its 1,332 stake boxes and their
// buttons (the server clock, today's results and tickets, the last-results panel included), one
// tick of its clock when nothing is due, and the copy to all series of a full series (1,200 writes,
// each counted into the ticket) (drawscreenbench.h). The copy and the double-up are measured
// against the same writes on 1,332 plain line edits, counted once (barestakes.h), the copy under a
// wait box as the screen's (barewaitbox.h); keys typed into a stake box against the same keys to a
// plain line edit with the same filter.
#include "app/screens.h"
#include "app/session.h"
#include "app/waitbox.h"
#include "drawscreenbench.h"
#include "rasi/rasi.h"
#include "rasi/rasiscreen.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    // 10:00:05 to 10:00:35: the countdown runs to draw 301 at 10:01:00 and nothing closes.
    const QDateTime start(QDate(2026, 12, 17), QTime(10, 0, 5));
    return bench::onTerminal(
        argc, argv, start, rasi::registerScreens,
        [&](testsupport::TerminalFixture& t, testsupport::ScriptedDialogs& boxes) {
            bench::screenOpenings<rasi::RasiScreen>(t, "rasi", start.date(),
                                                    "RASI screen with its 1,332 boxes");

            app::openGroupScreen("rasi");
            rasi::RasiScreen& screen = *ui::forms().loaded<rasi::RasiScreen>();
            bench::quietTick(screen, start, 30, 120, screen.digitm, screen.digits, screen.msgbar, 100,
                             "one tick of the RASI clock with nothing due, painted (median)");

            bench::BareStakes bare(1332);
            bench::bulkWrite(
                "copy of a full series to all series, 1,200 writes (median)",
                "1,100 line edits written, counted once, under a wait box, bare",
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
                    // The copy runs under the wait box, the floor under an equal one.
                    const bench::BareWaitBox wait(bare.window());
                    bare.bulk([&] {
                        for (int i = 100; i < 1200; ++i)
                            bare[i].setText(bare[i % 100].text());
                    });
                });
            if (screen.quantity() != 2400)
                std::fprintf(stderr, "the copy left %lld, not 2400\n", screen.quantity());
            bench::doubleUp(
                screen, bare,
                [&] {
                    for (const rasibets::Part p :
                         {rasibets::Part::Single, rasibets::Part::Double, rasibets::Part::Triple})
                        for (int c = 0; c < rasibets::cellsOf(p); ++c)
                            screen.stakeBox(p, c).setText("1");
                },
                "double-up over all 1,332 staked boxes (median)",
                "1,332 line edits doubled, counted once, bare");
            screen.btnclear_Click();
            bench::typedStake(screen.teqty[45],
                              "keys typed into a stake box, each change recounted (median)");
            screen.btnclear_Click();
            if (!boxes.texts().isEmpty()) std::fprintf(stderr, "the screen asked something\n");
            ui::forms().unloadAll();
            return 0;
        });
}
