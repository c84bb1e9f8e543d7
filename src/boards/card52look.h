#pragma once

#include "gridspec.h"

#include <QColor>
#include <QList>
#include <QString>

namespace boards {

// What the two 52-card boards look like apart from each other: all the registry row of a 52-card
// board holds.
struct Card52Look {
    QString winText;  // the win label's text before a result
    QColor back;      // the board
    QColor panel;     // under the cells and the results strip
    double stripLeft; // the results view
    double stripTop;
    int smallChange; // the strip's scroll bar
    int largeChange;
    QList<TabRun> tabOrder; // the board's Tab order (GridSpec::tabOrder)
};

} // namespace boards
