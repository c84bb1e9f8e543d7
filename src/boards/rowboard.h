#pragma once

#include "shared/catalogue.h"

namespace boards {

// A board that is its registry row alone (boardentry.cpp): `Board` built from the row of game `Id`.
// One type a game, as the window registry holds one window of each type; the window's name is its
// game's. Only the boards' registry names these types: everything else reaches the board by its game.
template <class Board, games::GameId Id> class RowBoard final : public Board {
public:
    RowBoard() : Board(Id) {}
};

} // namespace boards
