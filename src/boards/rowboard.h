#pragma once

#include "shared/catalogue.h"

namespace boards {

// A board that is its game's row alone (boardrows.h): `Board` built from the row of game `Id`. One
// type a game, as the window registry holds one window of each type; the window's name is its game's.
template <class Board, games::GameId Id> class RowBoard final : public Board {
public:
    RowBoard() : Board(Id) {}
};

} // namespace boards
