#include "frmcard12m5.h"

namespace boards {

namespace {
// Suits in the Tab order: diamonds, clubs, hearts, spades.
const int kTabSuits[4] = {3, 2, 1, 0};
} // namespace

frmcard12m5::frmcard12m5() : GridBoard({games::GameId::Card12m5, "KQJ", {2, 1, 0}, 10, 144, "WIN:-50.00"}) {
    // Tab: the list, the lucky pick, the column boxes, the row boxes from the jacks, the cells 11 to 0.
    int t = 0;
    adraw.setTabIndex(t++);
    lp.setTabIndex(t++);
    for (const int suit : kTabSuits)
        allv[suit].setTabIndex(t++);
    for (const int rank : {2, 1, 0})
        allh[rank].setTabIndex(t++);
    for (int i = 11; i >= 0; --i)
        cells[i].setTabIndex(t++);
}

} // namespace boards
