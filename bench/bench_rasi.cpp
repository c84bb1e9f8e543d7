// The "RASI" screen against the reference server: loading it with its 1,332 stake boxes and their
// buttons (the server clock, today's results and tickets, the last-results panel included), one
// tick of its clock when nothing is due, and the copy to all series of a full series (1,200 writes,
// each counted into the ticket) (drawscreenbench.h). The copy and the double-up are measured
// against the same writes on 1,332 plain line edits, counted once (barestakes.h), the copy under a
// wait box as the screen's (barewaitbox.h); keys typed into a stake box against the same keys to a
// plain line edit with the same filter; an arrow key's move between two triple boxes and a triple
// row's fill from its line box, each with the event pass that paints it, against the same done on
// plain line edits.
#include "app/screens.h"
#include "app/session.h"
#include "app/waitbox.h"
#include "drawscreenbench.h"
#include "rasi/rasi.h"
#include "rasi/rasiscreen.h"

#include <QLineEdit>
#include <QTest>
#include <cstdio>
#include <cstdlib>

namespace {

const auto settle = [] { QCoreApplication::processEvents(); };

// Right and Left in turn between triples 45 and 46, each key clicked to the box holding the focus
// and timed with the event pass that paints the move. The floor: a series' hundred plain line
// edits at the boxes' places, the same key clicked to the focused one, the box left given back its
// resting colour and the next one coloured, focused and painted.
void arrowMove(rasi::RasiScreen& screen) {
    QWidget* const window = screen.widget();
    QWidget series;
    series.setGeometry(screen.frma[0].widget()->geometry());
    std::vector<QLineEdit*> bare;
    for (int i = 0; i < 100; ++i) {
        auto* box = new QLineEdit(&series);
        box->setGeometry(screen.teqty[i].widget()->geometry());
        bare.push_back(box);
    }
    series.show();
    int at = 45, bareAt = 45;
    // Each key comes to a box that holds the focus in the active window, as the operator's does,
    // with the window at rest: the activation's own aftermath (the other window's repaint, the
    // boxes' answers to the change) is posted during the first pass and handled by the second, not
    // by the timed run after it.
    const auto focus = [](QWidget* window, QWidget* box) {
        window->activateWindow();
        box->setFocus();
        settle();
        settle();
        if (QApplication::focusWidget() != box) {
            std::fprintf(stderr, "the box to move from does not hold the focus\n");
            std::abort();
        }
    };
    const auto [move, moveFloor] = bench::medianPairMicros(
        2000, [&] { focus(window, screen.teqty[at].widget()); },
        [&] {
            QTest::keyClick(QApplication::focusWidget(), at == 45 ? Qt::Key_Right : Qt::Key_Left);
            at = at == 45 ? 46 : 45;
            settle();
        },
        [&] { focus(&series, bare[size_t(bareAt)]); },
        [&] {
            QLineEdit& left = *bare[size_t(bareAt)];
            QTest::keyClick(&left, bareAt == 45 ? Qt::Key_Right : Qt::Key_Left);
            bareAt = bareAt == 45 ? 46 : 45;
            QLineEdit& reached = *bare[size_t(bareAt)];
            left.setPalette(QPalette());
            QPalette marked = reached.palette();
            marked.setColor(QPalette::Base, Qt::yellow);
            reached.setPalette(marked);
            reached.setFocus();
            settle();
        });
    // The last key's move: the focus on the box it led to.
    if (QApplication::focusWidget() != screen.teqty[at].widget()) {
        std::fprintf(stderr, "the keys did not move the focus\n");
        std::abort();
    }
    bench::reportAgainstFloor("one arrow move between triple boxes, painted (median)", move,
                              "the key, the box left and the next marked and focused, bare", moveFloor, 2.0,
                              1000);
}

// A row of series F filled from its line box: ten boxes written, each counted, painted; against
// ten line edits written, each counted, painted.
void rowFill(rasi::RasiScreen& screen, bench::BareStakes& bare) {
    screen.cmdtab_Click(5);
    settle();
    int amount = 0;
    const auto [fill, fillFloor] = bench::medianPairMicros(
        500, settle,
        [&] {
            amount = amount % 9 + 1;
            screen.t_txt_hori[57].setText(QString::number(amount));
            settle();
        },
        settle,
        [&] {
            for (int c = 570; c < 580; ++c)
                bare[c].setText(QString::number(amount));
            settle();
        });
    if (screen.teqty[579].Text() != QString::number(amount))
        std::fprintf(stderr, "the row fill wrote nothing\n");
    bench::reportAgainstFloor("a triple row fill, ten boxes with their counts, painted (median)", fill,
                              "ten line edits written, each counted, painted, bare", fillFloor, 2.0, 5000);
}

} // namespace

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
            bench::quietTick(screen, start, 30, 120, screen.line.minutes, screen.line.seconds, screen.msgbar,
                             100, "one tick of the RASI clock with nothing due, painted (median)");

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
            arrowMove(screen);
            rowFill(screen, bare);
            screen.btnclear_Click();
            if (!boxes.texts().isEmpty()) std::fprintf(stderr, "the screen asked something\n");
            ui::forms().unloadAll();
            return 0;
        });
}
