#pragma once

#include "shared/cellcodes.h"
#include "shared/lineboxes.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

// The stake boxes of the "RASI" screen: twelve series A to L, each with one single (the letter),
// ten doubles (the letter and a digit) and a hundred triples (the letter and two digits), 1332
// boxes in all. A box is named by its part and its index within the part, as the screen's three
// box arrays count them (single = series, double = 10 x series + digit, triple = 100 x series +
// number); the flat number 0 to 1331 runs through the singles, the doubles and the triples in
// that order. Line boxes: one double row box per series and one double column box per digit
// (across the series); in each series ten triple row boxes and ten triple column boxes.
namespace rasicells {

using Part = cells::Part;

constexpr int kSeries = 12;
constexpr int kSingles = kSeries;
constexpr int kDoubles = 10 * kSeries;
constexpr int kTriples = 100 * kSeries;
constexpr int kBoxes = kSingles + kDoubles + kTriples;
constexpr int kDigits = 10;       // the double column boxes, one per digit
constexpr int kTripleLines = 120; // triple row boxes (and as many column boxes): 10 x series + line

// How many boxes a part has: 12, 120 or 1200.
constexpr int partSize(Part part) {
    return part == Part::Single ? kSingles : part == Part::Double ? kDoubles : kTriples;
}

struct Box {
    Part part = Part::Single;
    int index = 0;
    bool operator==(const Box&) const = default;
};

// Whether the box is on the screen.
constexpr bool valid(const Box& b) {
    return b.index >= 0 && b.index < partSize(b.part);
}

// The flat number of a box, and the box of a flat number; nothing off the screen. (The first is
// worked out in place: every stake write asks it.)
constexpr std::optional<int> flat(const Box& b) {
    if (!valid(b)) return std::nullopt;
    return b.part == Part::Single   ? b.index
           : b.part == Part::Double ? kSingles + b.index
                                    : kSingles + kDoubles + b.index;
}
std::optional<Box> box(int flat);

// The series (0 = A to 11 = L) a box belongs to; nothing off the screen.
std::optional<int> series(const Box& b);
// The letter of a series, "A" to "L"; "" for another number.
QString letter(int series);
// The series tab's caption and the series label: "A", "Series(A)".
QString seriesLabel(int series);

// The code of a box, which the bet texts and the server use and the cell buttons and name labels
// show: "A" .. "L", "A0" .. "L9", "A00" .. "L99"; "" off the screen.
QString code(const Box& b);
// The box of a code, its part told by its length; compared whole and with regard to case; nothing
// for a code that is not on the screen.
std::optional<Box> find(const QString& code);
// The name of triple box i ("A00" for 0, "K00" for 1000, "L99" for 1199); "" off the screen.
QString tplname(int i);

// The triple boxes of one triple number: the number of box i in all twelve series, series L
// first, series A last (1100 + n, 1000 + n, ..., n); nothing for a box off the screen.
std::optional<std::array<int, kSeries>> selectroom(int i);

// The double grid: one line per series (its row box), one column per digit (its column box);
// double box = 10 x series + digit.
constexpr lineboxes::LineGrid doubleGrid{kSeries, kDigits, 0};
// The triple grid of one series: ten rows of ten; row box and column box 10 x series + line.
constexpr lineboxes::LineGrid tripleGrid(int series) {
    return {10, 10, 100 * series};
}

// The line boxes: `d_txt_hori` (0..11), `d_txt_ver` (0..9), `t_txt_hori` and `t_txt_ver`
// (0..119).
enum class Line { DoubleRow, DoubleColumn, TripleRow, TripleColumn };
struct LineBox {
    Line line = Line::DoubleRow;
    int index = 0;
    bool operator==(const LineBox&) const = default;
};
constexpr int lineCount(Line line) {
    return line == Line::DoubleRow ? kSeries : line == Line::DoubleColumn ? kDigits : kTripleLines;
}
constexpr bool valid(const LineBox& l) {
    return l.index >= 0 && l.index < lineCount(l.line);
}
// The part whose boxes a line box fills.
constexpr Part partOf(Line line) {
    return line == Line::DoubleRow || line == Line::DoubleColumn ? Part::Double : Part::Triple;
}

// The boxes a line box fills, in the order it fills them (along the row, down the column); empty
// for a line box off the screen.
QList<int> boxesOf(const LineBox& l);
// The row and the column line box through a double or triple box; nothing for a single or a box
// off the screen.
std::optional<LineBox> rowOf(const Box& b);
std::optional<LineBox> columnOf(const Box& b);

} // namespace rasicells
