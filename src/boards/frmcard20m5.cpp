#include "frmcard20m5.h"

namespace boards {

frmcard20m5::frmcard20m5()
    : GridBoard({games::GameId::Card20m5, "AKQJT", {3, 2, 1, 0, 4}, 14, 144, "WIN:-85.00"}) {
    // Tab: each rank line from the jacks to the aces, its cells then its row box; the tens' row box,
    // the tens' cells 19 to 16; the column boxes.
    int t = 0;
    for (const int rank : {3, 2, 1, 0}) {
        for (int suit = 0; suit < 4; ++suit)
            cells[rank * 4 + suit].setTabIndex(t++);
        allh[rank].setTabIndex(t++);
    }
    allh[4].setTabIndex(t++);
    for (int i = 19; i >= 16; --i)
        cells[i].setTabIndex(t++);
    for (int c = 0; c < 4; ++c)
        allv[c].setTabIndex(t++);
}

} // namespace boards
