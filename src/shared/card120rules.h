#pragma once

#include "lineboxes.h"

#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <optional>

// The rules of the 120-cell board ("CARD120"): cell i is a card (column 1 to 12: JC, JD, JS, JH,
// QC, QD, QS, QH, KC, KD, KS, KH) in half A (cells 0 to 59) or B (60 to 119) and row 1 to 5 of
// its half. Line boxes and group boxes stake whole lines and groups by writing cells; the cells
// alone are the ticket.
namespace card120 {

constexpr int cellCount = 120;
constexpr int rowsPerHalf = 5;
constexpr int columnCount = 12;

enum class Half { A, B };
Half half(int cell);
int row(int cell);    // 1 to 5 within the half
int column(int cell); // 1 to 12
// The cell of a half, row (1 to 5) and column (1 to 12).
int cellAt(Half h, int row, int column);

// The group boxes: a half, a colour, a rank or a suit. Each cell lies in exactly one group of each
// kind.
enum class Group { HalfA, HalfB, Black, Red, Jacks, Queens, Kings, Clubs, Diamonds, Spades, Hearts };
constexpr int groupCount = 11;
// The cells a group box writes, in the order it writes them: the halves by ascending cell, every
// other group column by column (ascending column, then the ten cells of the column top down).
QList<int> groupcells(Group g);

// The ticket as the cells stand, each cell read by its number with any fraction: the quantity of
// one draw, its amount at the board's price of 2 ("0.00"), and both over the selected draws.
struct Totals {
    QString qty;
    QString amt;
    QString tq;
    QString ta;
    bool operator==(const Totals&) const = default;
};
constexpr int price = 2;
Totals totals(const QStringList& cellTexts, int selectedDraws);
// The same from the cells' numbers, each read as above.
Totals totals(const QList<double>& cellValues, int selectedDraws);
// The bet text: "JCA1 * 5,QDB3 * 2", every cell whose number is above 0 in cell order, the
// quantity as a plain number ("007" gives 7).
QString betlist(const QStringList& cellTexts);

// The five arrays of line boxes; their elements count from 1.
enum class Line {
    RowA,    // a row of half A (12 cells), 1 to 5
    RowB,    // a row of half B, 1 to 5
    ColumnA, // a column of half A (5 cells), 1 to 12
    ColumnB, // a column of half B, 1 to 12
    Column,  // a column of both halves (10 cells), 1 to 12
};
int lineLength(Line line); // the number of elements: 5 or 12

// The texts of every line box of the board.
struct LineBoxes {
    QStringList rowA = QStringList(rowsPerHalf);
    QStringList rowB = QStringList(rowsPerHalf);
    QStringList columnA = QStringList(columnCount);
    QStringList columnB = QStringList(columnCount);
    QStringList column = QStringList(columnCount);
    // Element k (from 1) of an array; an index off the array reads as empty.
    QString text(Line line, int k) const;
    void setText(Line line, int k, const QString& text);
};

// The cells of line box k, in the order its fill writes them.
QList<int> linecells(Line line, int k);

// The writes after line box k changed. Each cell of its line gets the box's own text unchanged
// where every box crossing it there is empty, else the sum of the box and the crossing boxes as a
// plain number. A row box is crossed by both column boxes of the cell's column; a column box (of
// one half or of both) only by the row box of the cell, never by the other column box.
QList<lineboxes::CellWrite> linefill(Line line, int k, const LineBoxes& boxes);

// A key typed into a stake box, after the board's filter: nothing at all while the board is
// locked; Backspace and Tab pass; of the characters only the digits 0 to 9. The box takes its
// three-character limit from the first key that is not held back by the lock, Backspace or Tab.
struct KeyVerdict {
    int key = 0;            // the key code passed on; 0 cancels the key
    bool setsLimit = false; // the box's typing limit becomes 3 characters (not the pick box)
    bool operator==(const KeyVerdict&) const = default;
};
KeyVerdict keyfilter(int keyAscii, bool boardLocked);
constexpr int typedLimit = 3;

// The board ignores typing and pointer presses only in the automatic mode while the lobby holds
// its entry lock (the last seconds before a draw until its result is shown).
constexpr bool boardlocked(int autobuyclaim, bool entryLock) {
    return autobuyclaim == 1 && entryLock;
}

// The lucky pick's count from the pick box's text: its number without sign, whole part; nothing
// above 120 (the operator is told "Enter Number Between 1-120").
std::optional<int> pickcount(const QString& text);
// `count` different cells (0 to 119), in the order they were drawn, every cell equally likely.
// The draw is finished in one go: nothing can run on a half-built pick.
QList<int> luckypick(int count, QRandomGenerator& gen);

} // namespace card120
