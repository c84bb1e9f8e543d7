#pragma once

#include "shared/drawclock.h"

#include <functional>

namespace ui {
class Timer;
}

namespace lobby {

class CardLobby;

// The head of both lobby clocks' ticks: the time, the close at a change of date, the restart notice,
// the offline stop, the link's retry and the balance.
class LobbyClockWindow : public draws::DrawClock::Window {
public:
    // `restartEnds` says, under the restart notice, whether the tick ends there.
    LobbyClockWindow(CardLobby& lobby, ui::Timer& timer, std::function<bool()> restartEnds)
        : lobby_(lobby), timer_(timer), restartEnds_(std::move(restartEnds)) {}

    void showTime(const QDateTime& now) override;
    void dayChanged() override;
    bool restartNotice() override;
    bool link() override;
    double balance() const override;
    bool balanceVisible() const override;
    void setBalanceVisible(bool visible) override;

private:
    CardLobby& lobby_;
    ui::Timer& timer_;
    std::function<bool()> restartEnds_;
};

} // namespace lobby
