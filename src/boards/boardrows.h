#pragma once

#include "card52board.h"
#include "gridspec.h"
#include "shared/catalogue.h"

#include <QString>

namespace boards {

// The row of a 52-card board: its win text and its look.
struct Card52Row {
    QString winText;
    Card52Look look;
};

// The rows of the boards that are their row alone, Tab order included: the template boards
// (CARD12 at 2 and 5, CARD20) and the 52-card boards. Throws std::logic_error for a game without one.
const GridSpec& gridRow(games::GameId id);
const Card52Row& card52Row(games::GameId id);

} // namespace boards
