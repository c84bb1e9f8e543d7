/*
 * Works out what a changed row or column box writes into the cells of its line. Both fills take
 * the changed box's text once, walk the line cell by cell and let celltext join it with each
 * crossing box's text. Nothing is stored here; the result is only a list of writes.
 */
#include "lineboxes.h"

#include "formats.h"

#include <cmath>

namespace lineboxes {

namespace {

// A number as the boxes hold it: no blank, no sign for positives, no trailing zeros.
QString plainnumber(double v) {
    if (v == std::trunc(v) && std::fabs(v) < 9.0e18) return fmt::plain(qint64(v));
    return QString::number(v, 'g', 15);
}

// Returns a reference, so the empty text for a missing index is static and outlives the call.
const QString& textAt(const QStringList& texts, int i) {
    static const QString none;
    return i >= 0 && i < texts.size() ? texts[i] : none;
}

} // namespace

QString celltext(const QString& changed, const QString& crossing) {
    // The text is tested, not its value: a crossing "0" still makes a sum, so "05" becomes "5".
    if (crossing.isEmpty()) return changed;
    return plainnumber(fmt::val(changed) + fmt::val(crossing));
}

std::optional<QString> absolutetext(const QString& boxtext) {
    return fmt::unsignedtext(boxtext, fmt::Fraction::Kept);
}

QList<CellWrite> rowfill(const LineGrid& grid, int row, const QStringList& rowboxes,
                         const QStringList& columnboxes, int boxfirst) {
    QList<CellWrite> writes;
    if (row < 0 || row >= grid.rows) return writes;
    writes.reserve(grid.columns);
    const QString& box = textAt(rowboxes, boxfirst + row);
    for (int c = 0; c < grid.columns; ++c)
        writes.append({grid.cell(row, c), celltext(box, textAt(columnboxes, boxfirst + c))});
    return writes;
}

QList<CellWrite> columnfill(const LineGrid& grid, int column, const QStringList& rowboxes,
                            const QStringList& columnboxes, int boxfirst) {
    QList<CellWrite> writes;
    if (column < 0 || column >= grid.columns) return writes;
    writes.reserve(grid.rows);
    const QString& box = textAt(columnboxes, boxfirst + column);
    for (int r = 0; r < grid.rows; ++r)
        writes.append({grid.cell(r, column), celltext(box, textAt(rowboxes, boxfirst + r))});
    return writes;
}

} // namespace lineboxes
