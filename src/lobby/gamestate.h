#pragma once

#include <QString>

namespace lobby {

// What the lobby keeps of one game from tick to tick.
struct GameState {
    bool fetched = true;    // the result of the last closed draw is in, or none is pending
    bool entryLock = false; // the board ignores stake input (from a draw's last seconds to its result)
    double totalWin = 0;    // the outlet's total win in the game's last settled draw
    QString lastBarcode;    // the last ticket sold on the board
};

} // namespace lobby
