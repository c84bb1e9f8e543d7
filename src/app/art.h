#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// The terminal's own pictures, painted at run time: backgrounds, the game-group tiles and icons.
namespace art {

// The start window's background at a size in pixels.
QPixmap startBackground(QSize size);
// The chooser's background.
QPixmap chooserBackground(QSize size);
// A game-group tile of the chooser: "card", "card16", "rasi", "tc".
QPixmap groupTile(const QString& group, QSize size);
// The chooser's exit picture.
QPixmap exitTile(QSize size);
// The connection-lost warning picture.
QPixmap warningIcon(QSize size);

} // namespace art
