#pragma once

#include <QColor>
#include <QString>

// The terminal's colours and type, named by what they are for. Every window takes its colours
// from here, so that one change restyles the whole terminal.
namespace theme {

inline const QString font = QStringLiteral("DejaVu Sans");

// Windows and panels.
inline const QColor windowBack(0x06, 0x10, 0x24);
inline const QColor band(0x0B, 0x1E, 0x3F); // the ticker band and the start window's art
inline const QColor panel(0x0E, 0x2A, 0x52);
inline const QColor dialogBack(0x1A, 0x1F, 0x2B);
inline const QColor luckyBack(0x5B, 0x12, 0x2E);
inline const QColor restartBack(0x8E, 0x24, 0x2E);
inline const QColor felt(0x0F, 0x4D, 0x2A); // the boards

// Texts.
inline const QColor gold(0xF2, 0xB9, 0x3B); // captions, labels and the draw on a board
inline const QColor fieldLabel(0xB8, 0xD4, 0xF0);
inline const QColor online(0x3C, 0xD0, 0x70);
inline const QColor alert(0xFF, 0x6B, 0x6B);
inline const QColor warning(0xFF, 0x8A, 0x80);
inline const QColor luckyClose(0xFF, 0xD0, 0xD0);

// Controls.
inline const QColor field(0xF4, 0xF7, 0xFB);
inline const QColor passwordField(0xFF, 0xF3, 0xD6);
inline const QColor gameButton(0xF2, 0xD4, 0x7A);
inline const QColor lineBox(192, 192, 255);
inline const QColor totals(224, 224, 224);

// The "TC" screen: its number buttons in two alternating shades, the rooms' stake colours, the
// marked room tab, the countdown while sales are open, the last-results panel.
inline const QColor cellLight(0xE8, 0xF0, 0xFA);
inline const QColor cellDark(0xC4, 0xD6, 0xEC);
inline const QColor roomEmpty(255, 128, 0);
inline const QColor roomStaked(255, 0, 0);
inline const QColor roomMarked(0, 0, 255);
inline const QColor countdownOpen(255, 255, 0);
inline const QColor resultSlot(255, 224, 192);
inline const QColor chipMark(0xFF, 0xE0, 0x40);

// Signals: the focused stake box, a countdown in its last seconds, the game on view.
inline const QColor focus(0, 255, 0);
inline const QColor red(255, 0, 0);
inline const QColor black(0, 0, 0);
inline const QColor white(255, 255, 255);

} // namespace theme
