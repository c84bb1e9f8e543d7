#include "rasirules.h"

#include "shared/formats.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace rasirules {

using rasicells::Line;
using rasicells::Part;

QString limitMessage() {
    return QStringLiteral(
               "Quantity Limit Exceeded: the singles, the doubles, each series and the whole ticket "
               "hold at most %1.")
        .arg(kLimit);
}

QList<lineboxes::CellWrite> linefill(const LineBox& line, const QStringList& rows,
                                     const QStringList& columns) {
    if (!rasicells::valid(line)) return {};
    const int s = line.index / 10, k = line.index % 10;
    switch (line.line) {
    case Line::DoubleRow:
        return lineboxes::rowfill(rasicells::doubleGrid, line.index, rows, columns);
    case Line::DoubleColumn:
        return lineboxes::columnfill(rasicells::doubleGrid, line.index, rows, columns);
    case Line::TripleRow:
        return lineboxes::rowfill(rasicells::tripleGrid(s), k, rows, columns, 10 * s);
    case Line::TripleColumn:
        break;
    }
    return lineboxes::columnfill(rasicells::tripleGrid(s), k, rows, columns, 10 * s);
}

Ticket::Ticket()
    : tally_(stakerules::rasiLayout()), stakes_(rasicells::kBoxes), doubleRows_(rasicells::kSeries),
      doubleColumns_(rasicells::kDigits), tripleRows_(rasicells::kTripleLines),
      tripleColumns_(rasicells::kTripleLines) {}

QStringList& Ticket::lines(Line kind) {
    return const_cast<QStringList&>(std::as_const(*this).lines(kind));
}

const QStringList& Ticket::lines(Line kind) const {
    switch (kind) {
    case Line::DoubleRow:
        return doubleRows_;
    case Line::DoubleColumn:
        return doubleColumns_;
    case Line::TripleRow:
        return tripleRows_;
    case Line::TripleColumn:
        break;
    }
    return tripleColumns_;
}

StakeReply Ticket::stakeChanged(const Box& box, const QString& text) {
    const std::optional<int> flat = rasicells::flat(box);
    if (!flat) return {};
    // A box that holds what it was counted with (a line fill counts its writes before the screen
    // makes them) stands as it is.
    const QString& held = std::as_const(stakes_)[*flat];
    if (held.isSharedWith(text) || held == text) return {};
    // A negative amount is written back as its magnitude (as lineboxes::absolutetext writes it),
    // the text read once for both.
    const double value = fmt::digitsval(text);
    if (value < 0) return {Act::Rewrite, fmt::stakenumber(-value)};
    if (!tally_.set(*flat, value)) return {Act::Undo, held};
    stakes_[*flat] = text;
    return {};
}

namespace {

// The boxes a valid line box fills: `count` boxes of its part, box k at first + step x k, crossed
// there by line box crossing + k of the kind `crossed` (a column box for a row box, and the
// reverse).
struct Reach {
    int first = 0;
    int step = 1;
    int count = 0;
    int crossing = 0;
    Line crossed = Line::DoubleColumn;
};

Reach reach(const LineBox& line) {
    const int s = line.index / 10, k = line.index % 10;
    switch (line.line) {
    case Line::DoubleRow:
        return {rasicells::doubleGrid.cell(line.index, 0), 1, rasicells::doubleGrid.columns, 0,
                Line::DoubleColumn};
    case Line::DoubleColumn:
        return {rasicells::doubleGrid.cell(0, line.index), rasicells::doubleGrid.columns,
                rasicells::doubleGrid.rows, 0, Line::DoubleRow};
    case Line::TripleRow:
        return {rasicells::tripleGrid(s).cell(k, 0), 1, rasicells::tripleGrid(s).columns, 10 * s,
                Line::TripleColumn};
    case Line::TripleColumn:
        break;
    }
    return {rasicells::tripleGrid(s).cell(0, k), rasicells::tripleGrid(s).columns,
            rasicells::tripleGrid(s).rows, 10 * s, Line::TripleRow};
}

} // namespace

LineReply Ticket::lineChanged(const LineBox& line, const QString& text) {
    if (!rasicells::valid(line)) return {};
    const double value = fmt::digitsval(text);
    if (value < 0) return {Act::Rewrite, fmt::stakenumber(-value), {}};
    QString& held = lines(line.line)[line.index];
    // The text the line was last filled with (an undo puts it back): its boxes stand as it left
    // them.
    if (held == text) return {};
    // The fill as linefill() answers it, checked and counted here, once, before the screen writes
    // any box: each box then holds the text it was counted with, and its change counts nothing
    // again. Mostly the line's own text; a sum only where a crossing line box holds text.
    const Reach r = reach(line);
    const QStringList& crossing = std::as_const(*this).lines(r.crossed);
    const int first = *rasicells::flat({rasicells::partOf(line.line), r.first});
    QVarLengthArray<QString, rasicells::kSeries> sums(r.count);
    QVarLengthArray<stakerules::Tally::Value, rasicells::kSeries> values(r.count);
    for (int k = 0; k < r.count; ++k) {
        const QString& other = crossing[r.crossing + k];
        values[k] = {first + r.step * k, value};
        if (other.isEmpty()) continue;
        sums[k] = lineboxes::celltext(text, other);
        values[k].value = fmt::digitsval(sums[k]);
    }
    if (!tally_.setAll(values)) return {Act::Undo, held, {}};
    held = text;
    LineReply reply;
    reply.cells.resize(r.count);
    QString* stakes = stakes_.data();
    for (int k = 0; k < r.count; ++k) {
        reply.cells[k] = r.first + r.step * k;
        if (crossing[r.crossing + k].isEmpty())
            stakes[values[k].box] = text;
        else
            stakes[values[k].box] = std::move(sums[k]);
    }
    return reply;
}

qint64 Ticket::singles() const {
    return tally_.group(0);
}

qint64 Ticket::doubles() const {
    return tally_.group(1);
}

qint64 Ticket::series(int s) const {
    return s >= 0 && s < rasicells::kSeries ? tally_.group(2 + s) : 0;
}

qint64 Ticket::quantity() const {
    return tally_.total();
}

QString Ticket::tq() const {
    return fmt::plain(quantity());
}

QString Ticket::ta() const {
    return fmt::amount(double(quantity()));
}

bool Ticket::seriesStaked(int s) const {
    return series(s) >= 1;
}

const QString& Ticket::text(const Box& box) const {
    static const QString none;
    const std::optional<int> flat = rasicells::flat(box);
    return flat ? stakes_[*flat] : none;
}

QString Ticket::lineText(const LineBox& line) const {
    return rasicells::valid(line) ? lines(line.line)[line.index] : QString();
}

std::optional<qint64> recount(const QStringList& texts) {
    // Each group added in box order and rounded once, as the tally counts it, in one pass. Texts of
    // plain digits add up as whole numbers, exactly as the doubles would while the sum stays
    // within a double's exact integers; a group holding any other text is added as doubles.
    constexpr qint64 kExact = qint64(1) << 53;
    const stakerules::Layout& layout = stakerules::rasiLayout();
    const int given = int(texts.size());
    double total = 0;
    const QString* text = texts.constData(); // boxes beyond the texts given count as empty
    int first = 0;
    for (const int size : layout.groups) {
        const int end = first + size;
        qint64 whole = 0;
        bool plain = true;
        for (int box = first, last = std::min(end, given); box < last; ++box) {
            qint64 v = 0;
            if (!fmt::plaindigits(text[box], v)) {
                plain = false;
                break;
            }
            whole += v;
        }
        double sum = double(whole);
        if (!plain || whole > kExact) {
            sum = 0;
            for (int box = first; box < end; ++box) {
                const double v = box < given ? fmt::digitsval(texts[box]) : 0.0;
                if (!(v >= 0)) return std::nullopt;
                sum += v;
            }
            sum = std::nearbyint(sum);
        }
        if (!stakerules::fits(sum, layout.groupLimit)) return std::nullopt;
        total += sum;
        first = end;
    }
    if (!stakerules::fits(total, layout.totalLimit)) return std::nullopt;
    return qint64(total);
}

bool pastelock(Field f, int key, int shift) {
    // Key code 118 is the character "v", which these boxes take for the V key.
    constexpr int code118 = 118;
    const bool also118 = f != Field::TripleRow && f != Field::TripleColumn;
    return boardmoves::pastelock(key, shift) || (also118 && key == code118 && shift == boardmoves::CtrlKey);
}

namespace {

QList<int> upTo(int n) {
    QList<int> out;
    for (int i = 0; i < n; ++i)
        out << i;
    return out;
}

boardmoves::MoveTable tripleTable(int series) {
    const int first = 10 * series;
    const boardmoves::Screen screen =
        boardmoves::linescreen(rasicells::tripleGrid(series), upTo(10), upTo(10), first);
    // Right from the last column box goes round to the series' first one (the arrangement would
    // stop there).
    return boardmoves::MoveTable(
        screen, {{boardmoves::columnbox(first + 9), boardmoves::KeyRight, boardmoves::columnbox(first)}},
        boardmoves::Ends::Stop);
}

} // namespace

const boardmoves::MoveTable& singleMoves() {
    static const boardmoves::MoveTable t = [] {
        QList<std::optional<boardmoves::Box>> line;
        for (int s = 0; s < rasicells::kSingles; ++s)
            line << boardmoves::cell(s);
        return boardmoves::MoveTable(QList<boardmoves::Screen>{boardmoves::Screen{line}},
                                     boardmoves::Ends::Wrap);
    }();
    return t;
}

const boardmoves::MoveTable& doubleMoves() {
    static const boardmoves::MoveTable t(
        boardmoves::linescreen(rasicells::doubleGrid, upTo(rasicells::kSeries), upTo(rasicells::kDigits)),
        {
            // The last series' row box leads nowhere on the right (the arrangement would go on to
            // the column boxes), and the last column box goes on to column box 1, not 0.
            {boardmoves::rowbox(rasicells::kSeries - 1), boardmoves::KeyRight, std::nullopt},
            {boardmoves::columnbox(rasicells::kDigits - 1), boardmoves::KeyRight, boardmoves::columnbox(1)},
        },
        boardmoves::Ends::Stop);
    return t;
}

const boardmoves::MoveTable& tripleMoves(int series) {
    static const std::array<boardmoves::MoveTable, rasicells::kSeries> tables = {
        tripleTable(0), tripleTable(1), tripleTable(2), tripleTable(3), tripleTable(4),  tripleTable(5),
        tripleTable(6), tripleTable(7), tripleTable(8), tripleTable(9), tripleTable(10), tripleTable(11)};
    static const boardmoves::MoveTable none(QList<boardmoves::Screen>{}, boardmoves::Ends::Stop);
    return series >= 0 && series < rasicells::kSeries ? tables[std::size_t(series)] : none;
}

std::optional<Focus> move(const Focus& from, int key, int) {
    const boardmoves::MoveTable* table = nullptr;
    boardmoves::Box box;
    Field cells = Field::Triple, rows = Field::TripleRow, columns = Field::TripleColumn;
    switch (from.field) {
    case Field::Single:
        table = &singleMoves();
        box = boardmoves::cell(from.index);
        cells = Field::Single;
        break;
    case Field::Double:
    case Field::DoubleRow:
    case Field::DoubleColumn:
        table = &doubleMoves();
        box = from.field == Field::Double      ? boardmoves::cell(from.index)
              : from.field == Field::DoubleRow ? boardmoves::rowbox(from.index)
                                               : boardmoves::columnbox(from.index);
        cells = Field::Double;
        rows = Field::DoubleRow;
        columns = Field::DoubleColumn;
        break;
    case Field::Triple:
        if (from.index < 0) return std::nullopt;
        table = &tripleMoves(from.index / 100);
        box = boardmoves::cell(from.index);
        break;
    case Field::TripleRow:
    case Field::TripleColumn:
        if (from.index < 0) return std::nullopt;
        table = &tripleMoves(from.index / 10);
        box = from.field == Field::TripleRow ? boardmoves::rowbox(from.index)
                                             : boardmoves::columnbox(from.index);
        break;
    }
    const std::optional<boardmoves::Box> to = table->target(box, key);
    if (!to) return std::nullopt;
    switch (to->kind) {
    case boardmoves::BoxKind::Cell:
        return Focus{cells, to->index};
    case boardmoves::BoxKind::RowBox:
        return Focus{rows, to->index};
    case boardmoves::BoxKind::ColumnBox:
        return Focus{columns, to->index};
    case boardmoves::BoxKind::RowBoxB:
    case boardmoves::BoxKind::ColumnBoxA:
    case boardmoves::BoxKind::ColumnBoxB:
    case boardmoves::BoxKind::GroupBox:
    case boardmoves::BoxKind::PickBox:
    case boardmoves::BoxKind::SpareBox:
        break; // the 120-card board's boxes; no RASI table leads there
    }
    return std::nullopt;
}

} // namespace rasirules
