// The TC screen's part of its draw clock: what the link opens and closes, the sales and claims in doubt once
// the link is back, the jackpot movies' end and the day's end in the status line.
#include "app/session.h"
#include "tcscreen.h"
#include "transactions/indoubtsales.h"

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

bool TcScreen::linkOpen() {
    // A sale, claim or cancel that lost its answer: the server's word on it, once the link is open.
    return sale().linkOpen();
}

void TcScreen::endMovies() {
    if (dbljac.IsPlaying()) return;
    frmdbljac.setVisible(false);
    frmtpljac.setVisible(false);
    dbljac.Stop();
    tpljac.Stop();
}

void TcScreen::closeDay() {
    gameCaption.setCaption("No More Draw");
}

} // namespace tc
