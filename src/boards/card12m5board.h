#pragma once

#include "gridboard.h"
#include "rowboard.h"

namespace boards {

// "CARD12" at price 5: the board made from its game's row, Tab order included.
using Card12m5Board = RowBoard<GridBoard, games::GameId::Card12m5>;

} // namespace boards
