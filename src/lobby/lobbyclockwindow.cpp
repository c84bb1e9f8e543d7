/*
 * Puts the clock's tick onto the lobby's own controls and reads the session's balance. A false
 * from link() means offline, with this window's timer already stopped.
 */
#include "lobbyclockwindow.h"

#include "app/session.h"
#include "app/theme.h"
#include "cardlobby.h"
#include "platform/os/internet.h"
#include "shared/formats.h"

namespace lobby {

void LobbyClockWindow::showTime(const QDateTime& now) {
    lobby_.ctime.setCaption(fmt::time12(now.time()));
}

void LobbyClockWindow::dayChanged() {
    lobby_.Unload();
}

bool LobbyClockWindow::restartNotice() {
    lobby_.frmsrv.setVisible(true);
    lobby_.showBalance();
    return restartEnds_();
}

bool LobbyClockWindow::link() {
    if (os::Internet::connectedState() != 1) {
        lobby_.onoff.setCaption("Offline");
        lobby_.onoff.setForeColor(theme::red);
        timer_.setEnabled(false);
        lobby_.disablelist();
        // Comes after disablelist(), so that the exit stays usable whatever that call turned off.
        lobby_.BTNEXIT.setEnabled(true);
        return false;
    }
    // Reached only with the network up: a link marked lost is retried before the balance is shown.
    if (lobby_.linkLost_) lobby_.retryLink();
    lobby_.queryMarked_ = false;
    lobby_.showBalance();
    return true;
}

double LobbyClockWindow::balance() const {
    return app::session().outletbal;
}

bool LobbyClockWindow::balanceVisible() const {
    return lobby_.BALANCE.Visible();
}

void LobbyClockWindow::setBalanceVisible(bool visible) {
    lobby_.BALANCE.setVisible(visible);
}

} // namespace lobby
