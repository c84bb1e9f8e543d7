#pragma once

// A game screen's opening (its load with the server steps and the day's copy, and its first paint)
// against its floor from the same run: the same widgets made bare and painted (barewindow.h), the
// server's clock asked and the day's copy made bare (dayfloor.h), under a bare loading box where the
// screen loads under one (barewaitbox.h).
#include "barewaitbox.h"
#include "barewindow.h"
#include "benchutil.h"
#include "dayfloor.h"

#include "app/screens.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace bench {

struct ScreenOpening {
    PairedRounds whole; // the opening against the bare widgets and the bare day's copy
    int widgets = 0;    // the widgets on view once it is open
};

// How a screen opens, besides making its widgets: the lobby asks the server's clock, shows its
// loading box and copies the day's results, then its tickets; the TC and RASI screens ask the clock
// and copy the tickets, then the results, without a box.
enum class Opening { Lobby, DrawScreen };

// Opens the group's screen and paints it, then closes it; `open` checks that it opened. The floor
// does bare what that kind of opening does besides: the clock call, the day's copy in the screen's
// order, the loading box over it for the lobby.
inline ScreenOpening screenOpening(const QString& group, const std::function<bool()>& open, DayCopyFloor& day,
                                   const QDate& today, int rounds, int perRound, Opening kind) {
    const auto openAndPaint = [&] {
        app::openGroupScreen(group);
        QApplication::processEvents();
        if (!open()) {
            std::fprintf(stderr, "the %s screen did not open\n", qPrintable(group));
            std::abort();
        }
    };
    openAndPaint();
    BareWindows bare(ui::forms().list());
    ui::forms().unloadAll();
    ScreenOpening out;
    out.widgets = bare.widgets();
    out.whole = pairedRounds(
        rounds, perRound,
        [&] {
            openAndPaint();
            // Closed and deleted, as the floor's bare windows are and as the program's event loop
            // deletes a closed window.
            ui::forms().unloadAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        },
        [&] {
            day.serverClock();
            if (kind == Opening::DrawScreen) {
                day.runTicketsFirst(today);
            } else {
                QWidget owner;
                const BareWaitBox loading(owner);
                day.run(today);
            }
            bare.open();
            bare.close();
        });
    return out;
}

} // namespace bench
