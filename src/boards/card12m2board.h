#pragma once

#include "gridboard.h"
#include "rowboard.h"

namespace boards {

// "CARD12" at price 2: the board made from its game's row, Tab order included.
using Card12m2Board = RowBoard<GridBoard, games::GameId::Card12m2>;

} // namespace boards
