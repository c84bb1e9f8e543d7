#include "frmcard52m2.h"

#include "app/theme.h"

namespace boards {

frmcard52m2::frmcard52m2()
    : Card52Board(games::GameId::Card52m2, "WIN:-90.00",
                  {theme::card52Back2, theme::card52Panel2, 10215, 1230, 50, 100}) {
    // Tab: the list, the cells in index order, the rank boxes, the suit boxes, the lucky pick, the
    // totals; then the buttons of the Mouse mode.
    int t = 0;
    adraw.setTabIndex(t++);
    for (int i = 1; i <= 52; ++i)
        cells[i].setTabIndex(t++);
    for (ui::TextBox& box : allv)
        box.setTabIndex(t++);
    for (ui::TextBox& box : allh)
        box.setTabIndex(t++);
    lp.setTabIndex(t++);
    total[0].setTabIndex(t++);
    total[1].setTabIndex(t++);
    for (int i = 1; i <= 52; ++i)
        btncard[i].setTabIndex(t++);
    for (ui::CommandButton& b : horiall)
        b.setTabIndex(t++);
    for (ui::CommandButton& b : verall)
        b.setTabIndex(t++);
}

} // namespace boards
