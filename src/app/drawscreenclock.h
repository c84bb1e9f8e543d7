#pragma once

#include "shared/drawclock.h"

namespace app {

class DrawScreen;

// The two-minute draw clock of a screen that sells one game's draws by itself, in the draw clock's
// order: the head of the tick (time, restart notice, link, balance, the work the link waited for),
// then the game's draws (the login-time bound, the day's end, the close of sales ten seconds before
// each draw with the automatic buy and the roll-over, the countdown, the result asked for, the
// wheels and the marker's end).
class DrawScreenClock : public draws::DrawClock::Window, public draws::DrawClock::Game {
public:
    explicit DrawScreenClock(DrawScreen& screen) : screen_(screen) {}

    void showTime(const QDateTime& now) override;
    void dayChanged() override;
    bool restartNotice() override;
    bool link() override;
    double balance() const override;
    bool balanceVisible() const override;
    void setBalanceVisible(bool visible) override;
    bool linked() override;

    bool behind(const QTime& now) const override;
    void backToLogin() override;
    bool dayOver(const QTime& now) const override;
    void closeDay() override;
    void ownSteps() override;
    bool closing() const override;
    bool closeSales(const QTime& now) override;
    void countdown(const QTime& now) override;
    void fetchResults() override;
    bool showResult() override;

private:
    // The wheels have stopped: the result and win on display, the automatic claim.
    bool wheelsStopped();
    // The marker's movie has ended: the display ends and the stakes open again.
    bool markerEnded();

    DrawScreen& screen_;
};

} // namespace app
