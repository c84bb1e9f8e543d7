#pragma once

// The kit's own look: flat colours and clear fonts, drawn by the kit rather than by the platform
// style, so every terminal looks the same. Windows override colours per control.

#include <QColor>
#include <QString>

class QPainter;
class QRect;

namespace ui::look {

inline const QString fontName() {
    return QStringLiteral("Arial");
}
constexpr double fontSize = 8.25;

inline QColor formBack() {
    return QColor(0xE4, 0xE9, 0xF0);
}
inline QColor text() {
    return QColor(0x16, 0x1F, 0x2B);
}
inline QColor boxBack() {
    return QColor(0xFF, 0xFF, 0xFF);
}
inline QColor boxBorder() {
    return QColor(0x8A, 0x97, 0xA7);
}
inline QColor accent() {
    return QColor(0x1F, 0x6F, 0xD0);
}
inline QColor buttonFace() {
    return QColor(0x24, 0x4F, 0x7D);
}
inline QColor buttonText() {
    return QColor(0xFF, 0xFF, 0xFF);
}
inline QColor skinFace() {
    return QColor(0x0E, 0x7C, 0x66);
}
inline QColor tabFace() {
    return QColor(0x3B, 0x4B, 0x5E);
}
inline QColor disabledFace() {
    return QColor(0xB3, 0xBC, 0xC7);
}
inline QColor disabledText() {
    return QColor(0x70, 0x7B, 0x88);
}
inline QColor headerBack() {
    return QColor(0xD2, 0xD9, 0xE2);
}
inline QColor gridLine() {
    return QColor(0xB5, 0xC0, 0xCC);
}
inline QColor selectionBack() {
    return QColor(0x1F, 0x6F, 0xD0);
}
inline QColor selectionText() {
    return QColor(0xFF, 0xFF, 0xFF);
}
inline QColor barFill() {
    return QColor(0x1C, 0x9C, 0x5B);
}

// c made lighter (percent > 0) or darker (percent < 0).
QColor shade(const QColor& c, int percent);
// Text that reads on the colour c: near-black on light colours, white on dark ones.
QColor textOn(const QColor& c);
// A flat button face: fill, a one-pixel edge a shade darker, and a focus ring inside.
void drawFace(QPainter& p, const QRect& r, const QColor& face, bool down, bool hover, bool focus,
              bool enabled, int radius);

} // namespace ui::look
