#include "card16boardclock.h"

#include "app/groupchooser.h"
#include "app/startwindow.h"
#include "boards/card16board.h"
#include "cardlobby.h"
#include "shared/card16clock.h"

namespace lobby {

bool Card16BoardClock::behind(const QTime& now) const {
    // With no result yet today there is nothing to be behind.
    return card16clock::Card16Clock::loginAgain(now, board_.drawState().lastResult());
}

void Card16BoardClock::backToLogin() {
    lobby_.Timer16.setEnabled(false);
    ui::msgbox("Login Time Greater Than Last Result,Login Again!!!", ui::vbInformation, "Vexomar");
    // Back to the start window: the chooser goes too, so no logged-in window stays behind it.
    ui::forms().unload<app::GroupChooser>();
    lobby_.Unload();
    ui::forms().get<app::StartWindow>().Show();
}

bool Card16BoardClock::dayOver(const QTime&) const {
    return card16clock::Card16Clock(board_.game().plan).dayOver(board_.drawState().current());
}

void Card16BoardClock::closeDay() {
    lobby_.dayOver16(board_);
}

bool Card16BoardClock::closing() const {
    return card16clock::Card16Clock::locks(board_.drawState().shown());
}

bool Card16BoardClock::closeSales(const QTime&) {
    lobby_.lockWindow16(board_);
    return true;
}

void Card16BoardClock::countdown(const QTime& now) {
    lobby_.countdown16(board_, now);
}

void Card16BoardClock::fetchResults() {
    // Every closed draw is settled in its turn; the settlement starts the wheels.
    lobby_.settlePending(board_);
}

bool Card16BoardClock::showResult() {
    if (lobby_.jackblink) board_.jackyn.setVisible(!board_.jackyn.Visible());
    lobby_.wheelStep16(board_);
    return true;
}

} // namespace lobby
