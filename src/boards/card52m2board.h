#pragma once

#include "card52board.h"
#include "rowboard.h"

namespace boards {

// "CARD52" at price 2: the board made from its game's row, Tab order included.
using Card52m2Board = RowBoard<Card52Board, games::GameId::Card52m2>;

} // namespace boards
