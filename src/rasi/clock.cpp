// The RASI screen's part of its draw clock: what the link opens and closes, and the one repaint after an
// opening.
#include "app/session.h"
#include "rasiscreen.h"

namespace rasi {

void RasiScreen::enableStaking(bool on) {
    for (ui::ControlArray<ui::CommandButton>* a :
         {&btnsin, &btndbl, &btntpl, &horidbl, &verdbl, &horitpl, &vertpl})
        for (ui::CommandButton& b : *a)
            b.setEnabled(on);
    for (ui::CommandButton& b : lptpl)
        b.setEnabled(on);
    lpdbl.setEnabled(on);
    exit1.setEnabled(true);
}

void RasiScreen::tickEnd() {
    app::Session& ss = app::session();
    if (ss.framesshown) return;
    // One repaint of the tabs and totals after an opening.
    Frame7.setVisible(false);
    Frame7.setVisible(true);
    Frame2.setVisible(false);
    Frame2.setVisible(true);
    ss.framesshown = true;
}

} // namespace rasi
