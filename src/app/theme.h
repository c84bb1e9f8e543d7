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
// The 52-card boards, told apart by price: the board and the panel under its cells and strip.
inline const QColor card52Back2(0x00, 0x80, 0x00);
inline const QColor card52Panel2(0x00, 0xC0, 0x00);
inline const QColor card52Back5(0x00, 0x40, 0x40);
inline const QColor card52Panel5(0x80, 0x80, 0x80);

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
inline const QColor screenLineBox(255, 192, 255); // the line boxes of the TC and RASI screens at rest
inline const QColor totals(224, 224, 224);
inline const QColor cellButton(255, 255, 0);   // a 52-card board's card buttons and its win frame
inline const QColor lineButton(128, 128, 255); // a 52-card board's rank, suit and lucky-pick buttons
// The 120-cell board: its line, group and pick boxes at rest, the box an arrow or a pick marks,
// the buttons over its boxes, and its results panel.
inline const QColor card120Box(255, 192, 255);
inline const QColor card120Mark(255, 255, 0);
inline const QColor card120Button(255, 128, 128);
inline const QColor card120Results(0x06, 0x2A, 0x16);
inline const QColor command(0x7A, 0xD7, 0xE0);  // the status window's command buttons
inline const QColor hintText(0x8A, 0x93, 0xA3); // a box's hint before it is used

// Ticket lists: the heads, the selected row, a jackpot and the WIN cell of a winner or loser.
inline const QColor listHead(0xD9, 0xDE, 0xE8);
inline const QColor selectedText(255, 255, 0);
inline const QColor jackpot(255, 0, 0);
inline const QColor winner(0, 255, 0);
inline const QColor loser(255, 0, 0);

// The "TC" screen: its number buttons' checkerboard (light magenta where the cell's last two digits
// add up to an odd number, light green where they add up to an even one), the rooms' stake
// colours, the marked room tab, the countdown while sales are open, the last-results panel.
inline const QColor cellOdd(255, 128, 255);  // the classic BGR value 0xFF80FF
inline const QColor cellEven(128, 255, 128); // BGR 0x80FF80
inline const QColor roomEmpty(255, 128, 0);
inline const QColor roomStaked(255, 0, 0);
inline const QColor roomMarked(0, 0, 255);
inline const QColor countdownOpen(255, 255, 0);
inline const QColor resultSlot(255, 224, 192);
inline const QColor chipMark(0xFF, 0xE0, 0x40);
inline const QColor jackpotLine(0, 255, 255); // the CARD16 board's jackpot caption
inline const QColor card16Board(0, 128, 0);   // the CARD16 board, under its backdrop

// The "RASI" screen: a cell button showing its name, a line button.
inline const QColor cellName(128, 255, 128);
inline const QColor lineCyan(0, 255, 255);

// Signals: the focused stake box, a countdown in its last seconds, the game on view.
inline const QColor focus(0, 255, 0);
inline const QColor stakeFocus(255, 255, 0); // the focused box of a 52-card board
inline const QColor red(255, 0, 0);
inline const QColor black(0, 0, 0);
inline const QColor white(255, 255, 255);

// Report windows: the result grid (yellow on red, its heading blue on green) and the wait frame.
inline const QString reportFont = QStringLiteral("DejaVu Serif Condensed");
inline const QColor resultCell(255, 0, 0);
inline const QColor resultText(255, 255, 0);
inline const QColor resultHead(0, 128, 0);
inline const QColor resultHeadText(0, 0, 255);
inline const QColor gridLine(192, 192, 192);
inline const QColor waitBack(0, 0, 160);
inline const QColor waitText(255, 255, 0);

} // namespace theme
