#pragma once

#include "shared/catalogue.h"

#include <QList>
#include <QString>

namespace boards {

// The shape of a card board with one row of cells per rank and one column per suit: its game,
// its cells' ranks (rank index = cell index div 4; suits S, H, C, D) and how they stand on screen.
struct GridSpec {
    games::GameId game;
    QString ranks;           // rank letters by rank index: "KQJ", "AKQJ", "AKQJT"
    QList<int> rowsOnScreen; // rank indexes from the top line down
    int startCell = 0;
    int strip = 0; // slots of the results strip (the draws of a day)
    QString winText;
};

} // namespace boards
