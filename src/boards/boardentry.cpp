#include "boardentry.h"

#include "card120board.h"
#include "card12m2board.h"
#include "card12m5board.h"
#include "card16board.h"
#include "card20m5board.h"
#include "card52m2board.h"
#include "card52m5board.h"
#include "digitboard.h"

#include <stdexcept>

namespace boards {

// The lobby's boards, in the order the lobby looks for the board on view. A new board is added here.
const std::vector<BoardEntry>& lobbyBoards() {
    static const std::vector<BoardEntry> list = {
        entryOf<Card12m2Board>(games::GameId::Card12m2), entryOf<Card12m5Board>(games::GameId::Card12m5),
        entryOf<Card20m5Board>(games::GameId::Card20m5), entryOf<DigitBoard>(games::GameId::Digitm2),
        entryOf<Card52m2Board>(games::GameId::Card52m2), entryOf<Card52m5Board>(games::GameId::Card52m5),
        entryOf<Card120Board>(games::GameId::Card120m2), entryOf<Card16Board>(games::GameId::Card16m2),
    };
    return list;
}

const BoardEntry* entryOf(const QString& form) {
    for (const BoardEntry& b : lobbyBoards())
        if (b.form() == form) return &b;
    return nullptr;
}

void checkRow(const games::Game& g) {
    const QStringList missing = games::missingFacts(g);
    if (!missing.isEmpty())
        throw std::logic_error(
            QString("The game row of %1 lacks: %2").arg(g.window, missing.join(", ")).toStdString());
}

} // namespace boards
