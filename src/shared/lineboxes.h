#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Row and column line boxes: a quantity put into a row box (or column box) is written into every
// cell of its row (column); where a cell's row box and column box both hold text it gets their sum.
// The boxes are an entry aid: only the cells they write are the ticket.
namespace lineboxes {

// A board's grid of stake cells: rows x columns, cell = first + columns x row + column.
struct LineGrid {
    int rows = 0;
    int columns = 0;
    int first = 0;
    int cell(int row, int column) const { return first + columns * row + column; }
};

constexpr LineGrid card12grid{3, 4, 0}; // rows K, Q, J; columns S, H, C, D
constexpr LineGrid card16grid{4, 4, 0}; // rows A, K, Q, J; columns S, H, C, D
constexpr LineGrid card20grid{5, 4, 0}; // rows A, K, Q, J, T; columns S, H, C, D
// The 52-card boards count suit by suit from 1: rows S, H, C, D (the suit boxes), columns A to K
// (the rank boxes).
constexpr LineGrid card52grid{4, 13, 1};

// A text the fill writes into a cell.
struct CellWrite {
    int cell = 0;
    QString text;
    bool operator==(const CellWrite&) const = default;
};

// The text of the cell where a changed line box meets a crossing one: the changed box's text
// unchanged while the crossing box is empty, else the sum of both values as a plain number.
QString celltext(const QString& changed, const QString& crossing);

// What a box whose value is below zero is rewritten to before it fills its line: the absolute
// value as a plain number. Nothing when the value is not negative.
std::optional<QString> absolutetext(const QString& boxtext);

// The writes, in order, after row box `row` changed: for each column c, where column box c holds
// text the sum of both boxes' values as a plain number, else the row box's text unchanged (an
// empty row box empties the cell, "05" stays "05"). rowboxes and columnboxes are the texts of all
// the grid's line boxes, the changed one included; a missing text counts as empty. Where they hold
// the line boxes of several grids, the grid's own start at boxfirst in both.
QList<CellWrite> rowfill(const LineGrid& grid, int row, const QStringList& rowboxes,
                         const QStringList& columnboxes, int boxfirst = 0);

// The same for column box `column`, the rows' boxes taking the other part.
QList<CellWrite> columnfill(const LineGrid& grid, int column, const QStringList& rowboxes,
                            const QStringList& columnboxes, int boxfirst = 0);

} // namespace lineboxes
