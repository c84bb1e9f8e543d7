// The TC screen's part of its draw clock: what the link opens and closes, the jackpot movies' end and the
// day's end in the status line.
#include "app/session.h"
#include "tcscreen.h"

namespace tc {

void TcScreen::enableStaking(bool on) {
    for (ui::CommandButton& b : ns)
        b.setEnabled(on);
    for (ui::CommandButton& b : n)
        b.setEnabled(on);
    for (ui::CommandButton& b : nt)
        b.setEnabled(on);
    exit1.setEnabled(true);
}

void TcScreen::endMovies() {
    if (dbljac.IsPlaying()) return;
    frmdbljac.setVisible(false);
    frmtpljac.setVisible(false);
    dbljac.Stop();
    tpljac.Stop();
}

void TcScreen::closeDay() {
    line.game.setCaption("No More Draw");
}

} // namespace tc
