#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace boards {

// Our own picture of a playing card ("KS", "TD", ...), used on the boards and, written to files,
// for the results strips.
QPixmap cardPicture(const QString& code, QSize size);
// The sign of a suit ('S', 'H', 'C', 'D'), in its colour on a light tile.
QPixmap suitPicture(QChar suit, QSize size);
// A betting chip showing its value.
QPixmap chipPicture(int value, QSize size);

// The sixteen-card board's pictures, drawn with alpha so that the board's colour shows through:
// its backdrop (light in the middle, darker to the edges, a faint lattice of suits), the pointer
// that stands over the wheel's top edge, and the jackpot star that decorates the board.
QPixmap boardBackdrop(QSize size);
QPixmap wheelPointer(QSize size);
QPixmap jackpotStar(QSize size);

} // namespace boards
