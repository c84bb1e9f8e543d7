#pragma once

#include "gridboard.h"
#include "rowboard.h"

namespace boards {

// "CARD20" at price 5: the board made from its game's row, Tab order included.
using Card20m5Board = RowBoard<GridBoard, games::GameId::Card20m5>;

} // namespace boards
