#pragma once

#include "gridboard.h"

namespace boards {

// "CARD16" at price 1, the board of the CARD16 lobby: the board template with ranks A, K, Q, J,
// sold for the current draw only, locked before each draw in every mode, cleared whole (line boxes
// and totals too), and with a panel of the day's last results, read from the game server, in
// place of the day's strip.
class frmcard16m2 : public GridBoard {
public:
    frmcard16m2();

    void Form_Load() override;
    void cleartext() override;
    // The panel stands still: it shows the newest results, whatever the time of day.
    void stripToTime() override {}

    // Fills the results panel from the game server: the newest results up to the current draw,
    // one slot each from the left, with their jackpot captions.
    void card16mrp2scroll();
};

} // namespace boards
