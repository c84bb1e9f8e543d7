/*
 * Converts between the names of a stake box: flat number, part and index, code, and the line boxes
 * that cross it. It keeps no state; the series sits in the high digits of an index, so division
 * yields the series and the remainder the digits. Numbers off the screen give an empty answer.
 */
#include "rasicells.h"

namespace rasicells {

namespace {

// How many boxes come before a part in the flat numbering.
constexpr int offset(Part part) {
    // Gives 0, 12 and 132; the order must match flat(), which box() reverses.
    return part == Part::Single ? 0 : part == Part::Double ? kSingles : kSingles + kDoubles;
}

// The number of boxes of a part that one series holds.
constexpr int perSeries(Part part) {
    return partSize(part) / kSeries;
}

} // namespace

// Flat 137 lies in the triples, which start at 132, so it is triple 5 ("A05").
std::optional<Box> box(int flat) {
    for (Part part : {Part::Triple, Part::Double, Part::Single})
        if (flat >= offset(part) && flat < offset(part) + partSize(part))
            return Box{part, flat - offset(part)};
    return std::nullopt;
}

std::optional<int> series(const Box& b) {
    if (!valid(b)) return std::nullopt;
    return b.index / perSeries(b.part);
}

QString letter(int series) {
    if (series < 0 || series >= kSeries) return {};
    return QString(QChar(u'A' + series));
}

QString seriesLabel(int series) {
    const QString l = letter(series);
    return l.isEmpty() ? QString() : QStringLiteral("Series(%1)").arg(l);
}

QString code(const Box& b) {
    return cells::rasicodes(b.part).code(b.index);
}

std::optional<Box> find(const QString& code) {
    for (Part part : {Part::Single, Part::Double, Part::Triple})
        if (const auto i = cells::rasicodes(part).index(code)) return Box{part, *i};
    return std::nullopt;
}

QString tplname(int i) {
    return code({Part::Triple, i});
}

std::optional<std::array<int, kSeries>> selectroom(int i) {
    if (i < 0 || i >= kTriples) return std::nullopt;
    std::array<int, kSeries> room{};
    // Only the number of box i counts, not its series: 205 gives 1105, 1005 and so on down to 5.
    for (int j = 0; j < kSeries; ++j)
        room[std::size_t(j)] = 100 * (kSeries - 1 - j) + i % 100;
    return room;
}

QList<int> boxesOf(const LineBox& l) {
    QList<int> out;
    if (!valid(l)) return out;
    const bool row = l.line == Line::DoubleRow || l.line == Line::TripleRow;
    const lineboxes::LineGrid grid = partOf(l.line) == Part::Double ? doubleGrid : tripleGrid(l.index / 10);
    const int line = partOf(l.line) == Part::Double ? l.index : l.index % 10;
    const int across = row ? grid.columns : grid.rows;
    for (int k = 0; k < across; ++k)
        out << (row ? grid.cell(line, k) : grid.cell(k, line));
    return out;
}

std::optional<LineBox> rowOf(const Box& b) {
    if (!valid(b) || b.part == Part::Single) return std::nullopt;
    if (b.part == Part::Double) return LineBox{Line::DoubleRow, b.index / 10};
    return LineBox{Line::TripleRow, b.index / 10};
}

std::optional<LineBox> columnOf(const Box& b) {
    if (!valid(b) || b.part == Part::Single) return std::nullopt;
    if (b.part == Part::Double) return LineBox{Line::DoubleColumn, b.index % 10};
    // Dividing first drops the number within the series: triple 375 gives 3 x 10 + 5, column box
    // 35, while its row box is 37.
    return LineBox{Line::TripleColumn, b.index / 100 * 10 + b.index % 10};
}

} // namespace rasicells
