/*
 * Converts between cell indexes and board positions, turns line boxes, groups and lucky picks into
 * cells, and counts the ticket from the cell texts. The position functions half, row, column and
 * cellAt carry the layout, and the line and group code is built on them. When a line box changes,
 * linefill asks linecells for its cells, looks up the boxes crossing each one and lets meet decide
 * the text to write. The totals and betlist functions take the cells alone, so a fill must reach
 * the cells before it counts.
 */
#include "card120rules.h"

#include "cellcodes.h"
#include "formats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace card120 {

Half half(int cell) {
    return cell < cellCount / 2 ? Half::A : Half::B;
}

// Cell 75 is number 15 within half B, and 15 / 12 + 1 gives row 2.
int row(int cell) {
    return (cell % (cellCount / 2)) / columnCount + 1;
}

// The half need not be taken off first because 60 is a multiple of 12: cell 75 gives 75 % 12 + 1 =
// 4.
int column(int cell) {
    return cell % columnCount + 1;
}

// The inverse of half, row and column: B, 2, 4 gives 60 + 12 + 3 = 75. The arguments must be in
// range, since column 13 would land on the first cell of the next row.
int cellAt(Half h, int r, int c) {
    return (h == Half::B ? cellCount / 2 : 0) + columnCount * (r - 1) + (c - 1);
}

namespace {

// The ten cells of a column, half A's five rows then half B's.
QList<int> columncells(int c) {
    QList<int> cells;
    for (Half h : {Half::A, Half::B})
        for (int r = 1; r <= rowsPerHalf; ++r)
            cells << cellAt(h, r, c);
    return cells;
}

// The suits repeat within each rank, so a suit is every fourth column and a colour every second.
// The halves are not made of whole columns; groupcells deals with them before it calls this.
QList<int> columnsOf(Group g) {
    switch (g) {
    case Group::Black:
        return {1, 3, 5, 7, 9, 11};
    case Group::Red:
        return {2, 4, 6, 8, 10, 12};
    case Group::Jacks:
        return {1, 2, 3, 4};
    case Group::Queens:
        return {5, 6, 7, 8};
    case Group::Kings:
        return {9, 10, 11, 12};
    case Group::Clubs:
        return {1, 5, 9};
    case Group::Diamonds:
        return {2, 6, 10};
    case Group::Spades:
        return {3, 7, 11};
    case Group::Hearts:
        return {4, 8, 12};
    case Group::HalfA:
    case Group::HalfB:
        break;
    }
    return {};
}

// The array of a line, for reading and for writing.
template <class Boxes> auto* arrayOf(Boxes& b, Line line) {
    switch (line) {
    case Line::RowA:
        return &b.rowA;
    case Line::RowB:
        return &b.rowB;
    case Line::ColumnA:
        return &b.columnA;
    case Line::ColumnB:
        return &b.columnB;
    case Line::Column:
        return &b.column;
    }
    // Reached only by a value outside the enum; callers dereference the result, so it must not be
    // null.
    return &b.rowA;
}

// A cell of the changed box's line: the box's text where nothing crossing it is set, else the sum.
QString meet(const QString& changed, const QStringList& crossing) {
    // This looks at the texts and not at their sum, so a crossing "0" counts as set and "007" is
    // then written as "7".
    bool any = false;
    double sum = fmt::val(changed);
    for (const QString& t : crossing) {
        any = any || !t.isEmpty();
        sum += fmt::val(t);
    }
    return any ? fmt::stakenumber(sum) : changed;
}

} // namespace

QList<int> groupcells(Group g) {
    QList<int> cells(cellCount / 2);
    if (g == Group::HalfA || g == Group::HalfB) {
        std::iota(cells.begin(), cells.end(), g == Group::HalfA ? 0 : cellCount / 2);
        return cells;
    }
    // The list was sized for the halves; without this the column cells would follow 60 zeros.
    cells.clear();
    for (int c : columnsOf(g))
        cells << columncells(c);
    return cells;
}

int lineLength(Line line) {
    return line == Line::RowA || line == Line::RowB ? rowsPerHalf : columnCount;
}

QString LineBoxes::text(Line line, int k) const {
    return arrayOf(*this, line)->value(k - 1);
}

void LineBoxes::setText(Line line, int k, const QString& text) {
    QStringList& a = *arrayOf(*this, line);
    // Checked against the list itself, because the arrays are public and their length can be
    // changed from outside.
    if (k >= 1 && k <= a.size()) a[k - 1] = text;
}

QList<int> linecells(Line line, int k) {
    QList<int> cells;
    // An index off the array has no cells, so linefill then writes nothing.
    if (k < 1 || k > lineLength(line)) return cells;
    switch (line) {
    case Line::RowA:
    case Line::RowB:
        for (int c = 1; c <= columnCount; ++c)
            cells << cellAt(line == Line::RowA ? Half::A : Half::B, k, c);
        break;
    case Line::ColumnA:
    case Line::ColumnB:
        for (int r = 1; r <= rowsPerHalf; ++r)
            cells << cellAt(line == Line::ColumnA ? Half::A : Half::B, r, k);
        break;
    case Line::Column:
        cells = columncells(k);
        break;
    }
    return cells;
}

QList<lineboxes::CellWrite> linefill(Line line, int k, const LineBoxes& boxes) {
    QList<lineboxes::CellWrite> writes;
    // With "5" in row 2 of half A and "3" in the box of column 4 as the only crossing text, cell
    // 15 gets "8" and the other eleven cells get "5". An emptied box writes the empty text where
    // nothing crosses it.
    const QString own = boxes.text(line, k);
    for (int cell : linecells(line, k)) {
        const Half h = half(cell);
        QStringList crossing;
        if (line == Line::RowA || line == Line::RowB)
            crossing << boxes.text(Line::Column, column(cell))
                     << boxes.text(h == Half::A ? Line::ColumnA : Line::ColumnB, column(cell));
        else
            crossing << boxes.text(h == Half::A ? Line::RowA : Line::RowB, row(cell));
        writes.append({cell, meet(own, crossing)});
    }
    return writes;
}

namespace {

// The totals of a quantity of one draw.
Totals totalsOf(double qty, int selectedDraws) {
    // The amount is rounded to its text first and read back for ta, so ta is a multiple of the
    // amount shown. A quantity of 3 over 4 draws gives "6.00", 12 and 24.
    const QString amt = fmt::amount(price * qty);
    return {fmt::stakenumber(qty), amt, fmt::stakenumber(qty * selectedDraws),
            fmt::stakenumber(fmt::val(amt) * selectedDraws)};
}

} // namespace

Totals totals(const QStringList& cellTexts, int selectedDraws) {
    // Every write recounts: the texts are read and added in cell order as they stand, with no list
    // of their numbers in between.
    double qty = 0;
    const int n = std::min(cellCount, int(cellTexts.size()));
    for (int i = 0; i < n; ++i)
        qty += fmt::digitsval(cellTexts[i]); // the fraction kept: stakeval's Kept reading
    return totalsOf(qty, selectedDraws);
}

Totals totals(const QList<double>& cellValues, int selectedDraws) {
    double qty = 0;
    for (int i = 0; i < cellCount && i < cellValues.size(); ++i)
        qty += cellValues[i];
    return totalsOf(qty, selectedDraws);
}

QString betlist(const QStringList& cellTexts) {
    QStringList items;
    for (int i = 0; i < cellCount && i < cellTexts.size(); ++i) {
        const double q = fmt::stakeval(cellTexts[i], fmt::Fraction::Kept);
        // Leaves out empty and zero cells, so a board without stakes gives an empty text.
        if (q > 0) items << cells::card120().code(i) + " * " + fmt::stakenumber(q);
    }
    return items.join(',');
}

KeyVerdict keyfilter(int keyAscii, bool boardLocked) {
    // The lock is tested first, so it cancels Backspace and Tab too.
    if (boardLocked) return {0, false};
    if (keyAscii == 8 || keyAscii == 9) return {keyAscii, false};
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    // The limit is set even by a refused character: 'a' gives {0, true}.
    return {digit ? keyAscii : 0, true};
}

std::optional<int> pickcount(const QString& text) {
    const double n = std::fabs(fmt::val(text));
    // Written as a negated comparison so that a NaN is refused as well. The fraction still counts
    // here: 120.5 is refused, while "-12.7" gives 12.
    if (!(n <= cellCount)) return std::nullopt;
    return int(n);
}

QList<int> luckypick(int count, QRandomGenerator& gen) {
    // A partial shuffle: each slot takes one of the cells not yet drawn, so no draw repeats.
    QList<int> cells(cellCount);
    std::iota(cells.begin(), cells.end(), 0);
    const int n = std::clamp(count, 0, cellCount);
    for (int k = 0; k < n; ++k) {
        // The bound is exclusive, so j runs from k to 119; k itself is included, or a cell could
        // never stay in its own slot.
        const int j = k + int(gen.bounded(cellCount - k));
        std::swap(cells[k], cells[j]);
    }
    return cells.mid(0, n);
}

} // namespace card120
