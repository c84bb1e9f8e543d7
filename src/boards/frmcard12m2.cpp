#include "frmcard12m2.h"

namespace boards {

namespace {
// Suits in the Tab order: diamonds, clubs, hearts, spades.
const int kTabSuits[4] = {3, 2, 1, 0};
} // namespace

frmcard12m2::frmcard12m2() : GridBoard({games::GameId::Card12m2, "KQJ", {2, 1, 0}, 10, 143, "WIN:-20.00"}) {
    // Tab: the list; each rank line from the jacks down, its row box then its cells; the column boxes.
    int t = 0;
    adraw.setTabIndex(t++);
    for (const int rank : {2, 1, 0}) {
        allh[rank].setTabIndex(t++);
        for (const int suit : kTabSuits)
            cells[rank * 4 + suit].setTabIndex(t++);
    }
    for (const int suit : kTabSuits)
        allv[suit].setTabIndex(t++);
}

} // namespace boards
