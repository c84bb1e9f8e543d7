/*
 * Works out which cells a line bet covers and what text each is to receive, as a list of writes
 * for the caller to apply. ofbox turns a line box number into a Line and boxof turns it back. The
 * mouse copy and the chip presses walk the cells of cellsof, while the keyboard fill uses the
 * shared row and column fills on the same grid. A line outside the board yields no cells and no
 * writes.
 */
#include "tclines.h"

namespace tclines {

namespace {

constexpr int kSide = 10;

// The third value is the grid's first cell: room 3 of the triples starts at cell 300, the doubles
// at 0.
lineboxes::LineGrid gridof(const Line& line) {
    return {kSide, kSide, line.part == Part::Triple ? 100 * line.room : 0};
}

// The room counts only for triples; a double line passes whatever its room holds.
bool valid(const Line& line) {
    if (line.part == Part::Single) return false;
    if (line.index < 0 || line.index >= kSide) return false;
    return line.part == Part::Double || (line.room >= 0 && line.room < kSide);
}

} // namespace

std::optional<Line> ofbox(Part part, Side side, int box) {
    if (part == Part::Double && box >= 0 && box < kSide) return Line{part, side, 0, box};
    if (part == Part::Triple && box >= 0 && box < kSide * kSide)
        return Line{part, side, box / kSide, box % kSide};
    return std::nullopt;
}

int firstbox(const Line& line) {
    return line.part == Part::Triple ? kSide * line.room : 0;
}

int boxof(const Line& line) {
    return firstbox(line) + line.index;
}

QList<int> cellsof(const Line& line) {
    QList<int> out;
    if (!valid(line)) return out;
    const lineboxes::LineGrid g = gridof(line);
    for (int k = 0; k < kSide; ++k)
        out << (line.side == Side::Row ? g.cell(line.index, k) : g.cell(k, line.index));
    return out;
}

QList<lineboxes::CellWrite> boxfill(const Line& line, Mode mode, const QStringList& rowboxes,
                                    const QStringList& columnboxes) {
    if (!valid(line)) return {};
    if (mode == Mode::Mouse) {
        // Only the column boxes hand their text on, unchanged.
        if (line.side == Side::Row) return {};
        QList<lineboxes::CellWrite> writes;
        // A missing text reads as empty, so a list that is too short empties the line's cells.
        const QString text = columnboxes.value(line.index);
        for (const int c : cellsof(line))
            writes.append({c, text});
        return writes;
    }
    const lineboxes::LineGrid g = gridof(line);
    return line.side == Side::Row ? lineboxes::rowfill(g, line.index, rowboxes, columnboxes)
                                  : lineboxes::columnfill(g, line.index, rowboxes, columnboxes);
}

QList<lineboxes::CellWrite> chipfill(const Line& line, const QStringList& celltexts, int worth,
                                     stakechips::Button button) {
    QList<lineboxes::CellWrite> writes;
    const QList<int> cells = cellsof(line);
    // Texts and cells are paired by their place in the line, not by cell number: celltexts[k] must
    // be the text of cells[k].
    for (int k = 0; k < cells.size(); ++k)
        if (const std::optional<QString> text = stakechips::pressed(celltexts.value(k), worth, button))
            writes.append({cells[k], *text});
    return writes;
}

} // namespace tclines
