#pragma once

#include <QPixmap>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

// The terminal's own pictures, painted at run time: backgrounds, the game-group tiles and icons.
namespace art {

// Where the start window's background puts its parts at a size in pixels: each fan of cards and
// the subtitle as the rectangles their paint covers, the panel behind the login fields, and the
// line over the band of the commands.
struct StartLayout {
    QRectF leftFan, rightFan;
    QRect subtitle;
    QRectF panel;
    double divider = 0;
};
StartLayout startLayout(QSize size);
// The subtitle under the brand.
inline const QString startSubtitle = QStringLiteral("ONLINE DRAW GAMES  \u2022  RETAIL TERMINAL");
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
