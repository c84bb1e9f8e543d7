#pragma once

#include "card52board.h"
#include "rowboard.h"

namespace boards {

// "CARD52" at price 5: the board made from its game's row, Tab order included.
using Card52m5Board = RowBoard<Card52Board, games::GameId::Card52m5>;

} // namespace boards
