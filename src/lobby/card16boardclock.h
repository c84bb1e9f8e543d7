#pragma once

#include "shared/drawclock.h"

namespace boards {
class Card16Board;
}

namespace lobby {

class CardLobby;

// The CARD16 board's draws on the CARD16 lobby's clock: back to the start window when the terminal
// clock is set behind the last result, the day-over labels, the lock window of the last ten seconds
// (with the automatic sale and the roll-over), the countdown that opens the ticket commands, the
// settlement of the closed draws and the turn of the wheels and the jackpot.
class Card16BoardClock : public draws::DrawClock::Game {
public:
    Card16BoardClock(CardLobby& lobby, boards::Card16Board& board) : lobby_(lobby), board_(board) {}

    bool behind(const QTime& now) const override;
    void backToLogin() override;
    bool dayOver(const QTime& now) const override;
    void closeDay() override;
    bool closing() const override;
    bool closeSales(const QTime& now) override;
    void countdown(const QTime& now) override;
    void fetchResults() override;
    bool showResult() override;

private:
    CardLobby& lobby_;
    boards::Card16Board& board_;
};

} // namespace lobby
