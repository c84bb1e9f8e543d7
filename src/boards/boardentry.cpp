#include "boardentry.h"

#include "frma1b1m2.h"
#include "frmcard12m2.h"
#include "frmcard12m5.h"
#include "frmcard16m2.h"
#include "frmcard20m5.h"
#include "frmcard52m2.h"
#include "frmcard52m5.h"
#include "frmdigitm2.h"

#include <stdexcept>

namespace boards {

// The lobby's boards, in the order the lobby looks for the board on view. A new board is added here.
const std::vector<BoardEntry>& lobbyBoards() {
    static const std::vector<BoardEntry> list = {
        entryOf<frmcard12m2>(games::GameId::Card12m2), entryOf<frmcard12m5>(games::GameId::Card12m5),
        entryOf<frmcard20m5>(games::GameId::Card20m5), entryOf<frmdigitm2>(games::GameId::Digitm2),
        entryOf<frmcard52m2>(games::GameId::Card52m2), entryOf<frmcard52m5>(games::GameId::Card52m5),
        entryOf<frma1b1m2>(games::GameId::Card120m2),  entryOf<frmcard16m2>(games::GameId::Card16m2),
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
