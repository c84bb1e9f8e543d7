#include "frmcard52m5.h"

#include "app/theme.h"

namespace boards {

frmcard52m5::frmcard52m5()
    : Card52Board(games::GameId::Card52m5, "WIN:-225.00",
                  {theme::card52Back5, theme::card52Panel5, 10200, 1350, 100, 200}) {
    // Tab: the list, the totals, the lucky pick, the suit boxes 4 to 1, the rank boxes 13 to 1, the
    // cells 52 to 1; then the buttons of the Mouse mode.
    int t = 0;
    adraw.setTabIndex(t++);
    total[1].setTabIndex(t++);
    total[0].setTabIndex(t++);
    lp.setTabIndex(t++);
    for (int s = 4; s >= 1; --s)
        allh[s].setTabIndex(t++);
    for (int r = 13; r >= 1; --r)
        allv[r].setTabIndex(t++);
    for (int i = 52; i >= 1; --i)
        cells[i].setTabIndex(t++);
    for (int i = 1; i <= 52; ++i)
        btncard[i].setTabIndex(t++);
    for (ui::CommandButton& b : horiall)
        b.setTabIndex(t++);
    for (ui::CommandButton& b : verall)
        b.setTabIndex(t++);
}

} // namespace boards
