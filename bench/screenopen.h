#pragma once

// A game screen's opening (its load with the server steps and the day's copy, and its first paint)
// against its floor from the same run: the same widgets made bare and painted (barewindow.h), and
// the day's copy made bare (dayfloor.h).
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

// Opens the group's screen and paints it, then closes it; `open` checks that it opened. The bare
// day's copy goes in the screen's own order: the results first (the lobby) or the tickets first
// (`ticketsFirst`: the TC and RASI screens).
inline ScreenOpening screenOpening(const QString& group, const std::function<bool()>& open, DayCopyFloor& day,
                                   const QDate& today, int rounds, int perRound, bool ticketsFirst = false) {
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
            ui::forms().unloadAll();
        },
        [&] {
            if (ticketsFirst)
                day.runTicketsFirst(today);
            else
                day.run(today);
            bare.open();
            bare.close();
        });
    return out;
}

} // namespace bench
