#pragma once

#include <QString>
#include <set>
#include <vector>

namespace lobby {

// What the lobby keeps of one game from tick to tick.
struct GameState {
    // Closed draws whose result is not settled yet, oldest first: each is settled once, none is
    // skipped, however late a tick comes or however long the link was down.
    std::set<int> pending;
    bool entryLock = false;   // the board ignores stake input (from a draw's last seconds to its result)
    double totalWin = 0;      // the outlet's total win in the game's last settled draw
    QString lastBarcode;      // the last ticket sold on the board
    bool blinkHidden = false; // the game button's caption is off in its last-minute blink
    // The automatic mode: the draw whose last seconds have had their sale (or found the board
    // empty), so that no draw is bought twice; and the winning tickets of the settled draws, claimed
    // when the game's result display reaches its result (or at once when the draw gets no display,
    // and at the latest when the lobby closes).
    int autoBoughtDraw = 0;
    std::vector<QString> toClaim;
    // The board's own result display, from its draw's settlement to the end of its win effect:
    // the draw's place in the results strip, its result code and whether the win frame is up.
    // Another board's result never stops it.
    bool displaying = false;
    bool winShown = false;
    int resultSlot = 0;
    QString resultCode;
};

} // namespace lobby
