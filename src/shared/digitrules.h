#pragma once

#include "lineboxes.h"

#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The two-digit board: 500 stake cells, the numbers 00 to 99 of the five series A to E. Series s
// lays its numbers out as ten rows (the tens digit) of ten columns (the units digit); row r has
// its row box s x 10 + r at its right end and column c its column box s x 10 + c below it.
namespace digit {

constexpr int seriesCount = 5;
constexpr int numbersPerSeries = 100;
constexpr int cellCount = seriesCount * numbersPerSeries;
constexpr int boxesPerSeries = 10;
constexpr int boxCount = seriesCount * boxesPerSeries;
// The largest series sum and ticket quantity the board's fields hold.
constexpr qint64 maxQuantity = 32767;
// The largest lucky-pick count.
constexpr int maxPick = 99;

constexpr int seriesOf(int cell) {
    return cell / numbersPerSeries;
}
// The grid of one series: cell = 100 x series + 10 x row + column.
constexpr lineboxes::LineGrid grid(int series) {
    return {boxesPerSeries, boxesPerSeries, series * numbersPerSeries};
}

using Ticks = std::array<bool, seriesCount>; // the series copy boxes, A to E

// The cells a change of `cell` is copied to: the same number in every other series whose copy box
// is ticked, A to E. The cell's own series box plays no part.
QList<int> copyTargets(int cell, const Ticks& ticked);

// The board's texts after `text` is put into `cell` with its copies: a negative value is first
// written as its magnitude, then every ticked series gets the same text at the same number.
// `cells` holds the texts of the 500 cells; an index off the board changes nothing.
QStringList written(QStringList cells, int cell, const QString& text, const Ticks& ticked);

struct Totals {
    std::array<qint64, seriesCount> sums{}; // each series' stakes, rounded half to even
    qint64 quantity = 0;                    // the five sums together
    // Whether the board's 16-bit fields hold them: every sum and the quantity at most 32767.
    bool fits() const;
};
// The totals of the 500 cell texts (missing ones count empty). A cell counts the number its text
// begins with; the sums are counted wide, so an overfull board is seen, never wrapped.
Totals totals(const QStringList& cells);
// The same from the cells' values as numbers, cell 0 first.
Totals totals(const std::array<double, cellCount>& values);

// The cell writes of a changed row box or column box (0 to 49), read from the 50 row box texts
// and the 50 column box texts of the board. The fill stays inside the box's series; a box off the
// board fills nothing.
QList<lineboxes::CellWrite> rowFill(int box, const QStringList& rowboxes, const QStringList& columnboxes);
QList<lineboxes::CellWrite> columnFill(int box, const QStringList& rowboxes, const QStringList& columnboxes);

// The drawn numbers of series A to E in a result code ("A05-B17-C23-D40-E99"): characters 2-3,
// 6-7, 10-11, 14-15 and 18-19 of the code trimmed of blanks; a code cut short gives shorter or
// empty numbers.
QStringList resultNumbers(const QString& result);

// The count a lucky-pick text asks for: the number its leading digits form (0 for none, leading
// zeros ignored); nothing when it is above 99, however long the text.
std::optional<int> pickCount(const QString& text);
// `count` distinct cells of `series`, in drawing order, each number equally likely; nothing for a
// count outside 0 to 99 or a series off the board.
QList<int> luckyPick(int series, int count, QRandomGenerator& random);

} // namespace digit
