#pragma once

#include "shared/drawclock.h"

#include <QString>

namespace boards {
class LobbyBoard;
}
namespace ui {
class Label;
}

namespace lobby {

class CardLobby;

// One card board's draws on the lobby's clock: the result movie loaded and the automatic sale in
// the last ten seconds, the roll-over in the last two, the three-label countdown and the game
// button's blink in the last minute, the settlement of the closed draws, and "Draw Closed" once the
// day's sales are over.
class BoardClock : public draws::DrawClock::Game {
public:
    BoardClock(CardLobby& lobby, boards::LobbyBoard& board, ui::Label& button, const QString& caption)
        : lobby_(lobby), board_(board), button_(button), caption_(caption) {}

    bool dayOver(const QTime& now) const override;
    void closeDay() override;
    void dayClosed() override;
    bool closing() const override;
    bool closeSales(const QTime& now) override;
    void countdown(const QTime& now) override;
    void fetchResults() override;

private:
    CardLobby& lobby_;
    boards::LobbyBoard& board_;
    ui::Label& button_;
    const QString& caption_;
};

} // namespace lobby
