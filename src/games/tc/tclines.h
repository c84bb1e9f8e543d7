#pragma once

#include "shared/cellcodes.h"
#include "shared/lineboxes.h"
#include "tcstakes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The line bets of the "TC" screen: one stake put on the ten cells of a row or a column, of the
// doubles or of a room of triples. The doubles and every room are a grid of ten rows (the tens
// digit) by ten columns (the units digit), each row with its row box and each column with its
// column box; a triple room's boxes are numbered 10h + r and 10h + c.
namespace tclines {

using Part = cells::Part;

enum class Side { Row, Column };
enum class Mode { Keyboard, Mouse };

// One line: a row or column 0 to 9 of the doubles, or of triple room 0 to 9.
struct Line {
    Part part = Part::Double;
    Side side = Side::Row;
    int room = 0; // triples only
    int index = 0;
    bool operator==(const Line&) const = default;
};

// The line of a line box: the doubles' box 0 to 9, or triple box 10h + i. Nothing for another box.
std::optional<Line> ofbox(Part part, Side side, int box);
// The line box of a line, and the first of its grid's row (column) boxes.
int boxof(const Line& line);
int firstbox(const Line& line);
// The cells of a line, in the order they are written (left to right, top to bottom).
QList<int> cellsof(const Line& line);

// What a change of a line box writes into its cells. With the keyboard, each cell gets the box's
// text unchanged where the crossing box of the other side is empty, else both boxes' sum as a plain
// number (a crossing box holding "0" is not empty). With the mouse a column box's text is copied
// unchanged into its cells, and a row box writes nothing. rowboxes and columnboxes are the ten
// texts of the line's grid, the changed box's included.
QList<lineboxes::CellWrite> boxfill(const Line& line, Mode mode, const QStringList& rowboxes,
                                    const QStringList& columnboxes);

// A press of a line button with the chip `worth`: the left button adds it to every cell of the
// line; the right one takes it from each cell above 0, emptying one it brings to 0 or below; cells
// it leaves alone and the middle button write nothing. celltexts are the line's cells in order.
QList<lineboxes::CellWrite> chipfill(const Line& line, const QStringList& celltexts, int worth,
                                     stakechips::Button button);

} // namespace tclines
