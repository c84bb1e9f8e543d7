#pragma once

// The figures the TC and the RASI screen share, each against its floor from the same run: the
// screen's opening on an empty and on a real day, the quiet tick of its clock, and the bulk stake
// writes (a copy or a double-up) against the same writes on plain line edits (barestakes.h).
#include "barestakes.h"
#include "barewaitbox.h"
#include "benchutil.h"
#include "screenopen.h"

#include "app/screens.h"
#include "platform/os/clock.h"
#include "shared/formats.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace bench {

// The screen of `group` opened on an empty day, then on a real day: 1,000 and 10,000 of the
// outlet's tickets today, 2,000 results. `what` names the screen in the figure's line.
template <class Screen>
void screenOpenings(testsupport::TerminalFixture& t, const QString& group, const QDate& day,
                    const char* what) {
    DayCopyFloor copy(testsupport::RefServer::get().gameInfo(), t.install().pdevPath());
    for (const int n : {0, 1000, 10000}) {
        seedDay(day, n, n == 0 ? 0 : 2000);
        const ScreenOpening m = screenOpening(
            group, [] { return ui::forms().loaded<Screen>() != nullptr; }, copy, day, 3, 5,
            Opening::DrawScreen);
        char line[120];
        std::snprintf(line, sizeof line, "%s opened and painted, %d tickets today", what, n);
        reportAgainstFloor(line, m.whole, "its widgets, clock and day's copy bare", 2.0, 100000);
        std::printf("  %-56s %10d\n", "widgets on view", m.widgets);
    }
}

// The screen's quiet tick: a second passes and nothing closes, `pairs` times over the `seconds`
// after `start`. Its floor is the least such a tick shows: the time of day and the countdown
// written into the screen's own labels, the news ticker moved on by its step (as the tick moves
// it, back to the right edge once it has run off), and painted.
template <class Screen>
void quietTick(Screen& screen, const QDateTime& start, int seconds, int pairs, ui::Label& minutes,
               ui::Label& secs, ui::Label& ticker, double tickerStep, const char* what) {
    screen.timeleft.setEnabled(false);
    if (ticker.Caption().isEmpty()) {
        std::fprintf(stderr, "the ticker has no text: the tick would not move it\n");
        std::abort();
    }
    const double home = (ui::screenSize().width() - 20) * ui::TwipsPerPixel;
    int second = 0;
    const auto bareTick = [&] {
        screen.line.time.setCaption(fmt::time12(os::Clock::time().addSecs(1)));
        secs.setCaption(fmt::twoDigits(second % 60));
        minutes.setCaption(fmt::twoDigits(second / 60));
        const double left = ticker.Left();
        ticker.setLeft(left + ticker.Width() > 0 ? left - tickerStep : home);
        ui::doevents();
    };
    const auto [tick, tickFloor] = medianPairMicros(
        pairs,
        // The clock set before each pair, untimed: a local time worked out reads the time zone.
        [&] {
            second = (second + 1) % seconds;
            os::Clock::freeze(start.addSecs(second));
        },
        [&] {
            screen.timeleft_Timer();
            ui::doevents();
        },
        bareTick);
    if (!screen.pending().empty() || screen.betlock) std::fprintf(stderr, "a quiet tick found a draw due\n");
    // A tick must fit in a frame of the screen (60 a second).
    reportAgainstFloor(what, tick, "the time, countdown and ticker moved, painted, bare", tickFloor, 2.0,
                       16700);
}

// The operator's typing into a stake box: two digits, a refused character and two Backspaces, each
// key clicked to the box holding the focus (the screen's key preview, the box's filter and its
// recount of the ticket), against the same keys clicked to a plain line edit with the same filter
// (BareTypedStake).
inline void typedStake(ui::TextBox& box, const char* what) {
    BareTypedStake bare;
    box.setVisible(true);
    if (QWidget* w = box.form().widget()) w->activateWindow();
    box.SetFocus();
    QApplication::processEvents();
    if (!box.hasWidget() || !box.hasFocus()) {
        std::fprintf(stderr, "the stake box did not take the focus\n");
        std::abort();
    }
    const auto type = [](QWidget* to) {
        for (const Qt::Key k : {Qt::Key_4, Qt::Key_2, Qt::Key_Minus, Qt::Key_Backspace, Qt::Key_Backspace})
            QTest::keyClick(to, k);
    };
    // Both take the digits and refuse the rest alike.
    for (QWidget* to : {box.widget(), static_cast<QWidget*>(&bare.box())}) {
        for (const Qt::Key k : {Qt::Key_4, Qt::Key_2, Qt::Key_Minus, Qt::Key_7, Qt::Key_1})
            QTest::keyClick(to, k);
        const QString typed = to == box.widget() ? box.Text() : bare.box().text();
        if (typed != "427") {
            std::fprintf(stderr, "the keys wrote \"%s\", not \"427\"\n", qPrintable(typed));
            std::abort();
        }
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(to, Qt::Key_Backspace);
    }
    const auto [m, floor] = medianPairMicros(
        400, [&] { type(box.widget()); }, [&] { type(&bare.box()); });
    if (!box.Text().isEmpty() || !bare.box().text().isEmpty()) {
        std::fprintf(stderr, "the keys left \"%s\" and \"%s\"\n", qPrintable(box.Text()),
                     qPrintable(bare.box().text()));
        std::abort();
    }
    reportAgainstFloor(what, m, "the same keys to a line edit with the same filter, bare", floor, 2.0, 1000);
}

// A bulk stake write (`act`) after `prepare` has set the screen's boxes and the bare ones alike,
// against `bare` (the same writes on the plain line edits, counted once). The operator's click
// comes to a screen at rest: what the preparation or the run before left to paint is painted
// before each timed run, untimed, so that neither pays for the other's paint.
inline void bulkWrite(const char* what, const char* floorWhat, const std::function<void()>& prepare,
                      const std::function<void()>& act, const std::function<void()>& bare) {
    std::vector<double> a, b;
    QElapsedTimer clock;
    const auto time = [&clock](const std::function<void()>& run, std::vector<double>* into) {
        QApplication::processEvents();
        clock.start();
        run();
        if (into) into->push_back(double(clock.nsecsElapsed()) / 1000.0);
    };
    // A few warm-up pairs, then 9 in alternating order (as pairMicros takes them).
    for (int i = -5; i < 9; ++i) {
        prepare();
        const bool kept = i >= 0;
        if (i % 2 == 0) {
            time(act, kept ? &a : nullptr);
            time(bare, kept ? &b : nullptr);
        } else {
            time(bare, kept ? &b : nullptr);
            time(act, kept ? &a : nullptr);
        }
    }
    reportAgainstFloor(what, median(a), floorWhat, median(b), 2.0, 50000);
}

// The double-up over every box of the screen, each staked 1 by `stakeAll`, against the same on
// the plain line edits.
template <class Screen>
void doubleUp(Screen& screen, BareStakes& bare, const std::function<void()>& stakeAll, const char* what,
              const char* floorWhat) {
    bulkWrite(
        what, floorWhat,
        [&] {
            stakeAll();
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
}

} // namespace bench
