/*
 * Keeps the stakes of one RASI ticket under its quantity limits and moves the focus between its
 * boxes. A changed stake goes through stakeChanged, which counts it in the tally and stores its
 * text; a changed line box goes through lineChanged, which only tests the fill and hands back the
 * cell writes. The stored texts are the last accepted ones, so an undo can put them back. The move
 * tables are separate from the ticket and are built once, on first use.
 */
#include "rasirules.h"

#include "formats.h"

#include <array>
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

QList<lines::CellWrite> linefill(const LineBox& line, const QStringList& rows, const QStringList& columns) {
    if (!rasicells::valid(line)) return {};
    const int s = line.index / 10, k = line.index % 10;
    switch (line.line) {
    case Line::DoubleRow:
        return lines::rowfill(rasicells::doubleGrid, line.index, rows, columns);
    case Line::DoubleColumn:
        return lines::columnfill(rasicells::doubleGrid, line.index, rows, columns);
    case Line::TripleRow:
        // The series' own ten boxes are cut out of both lists, so k counts from 0 in them: for
        // series 3 the texts 30 to 39.
        return lines::rowfill(rasicells::tripleGrid(s), k, rows.mid(10 * s, 10), columns.mid(10 * s, 10));
    case Line::TripleColumn:
        break;
    }
    return lines::columnfill(rasicells::tripleGrid(s), k, rows.mid(10 * s, 10), columns.mid(10 * s, 10));
}

// Each list gets its full length of empty texts at once, because the methods below write and read
// by index without growing them.
Ticket::Ticket()
    : tally_(stakerules::rasiLayout()), stakes_(rasicells::kBoxes), doubleRows_(rasicells::kSeries),
      doubleColumns_(rasicells::kDigits), tripleRows_(rasicells::kTripleLines),
      tripleColumns_(rasicells::kTripleLines) {}

QStringList& Ticket::lines(Line kind) {
    // The const overload picks the list; the cast only takes back the const added here, as this
    // object is not const itself.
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
    // A negative stake is neither counted nor stored: "-5" is answered with a rewrite to "5", and
    // the earlier accepted text stays.
    if (const std::optional<QString> magnitude = lines::absolutetext(text)) return {Act::Rewrite, *magnitude};
    // The text is stored only after the tally took its value, so on a refusal stakes_ still holds
    // the last accepted text for the undo.
    if (!tally_.set(*flat, fmt::val(text))) return {Act::Undo, stakes_[*flat]};
    stakes_[*flat] = text;
    return {};
}

LineReply Ticket::lineChanged(const LineBox& line, const QString& text) {
    if (!rasicells::valid(line)) return {};
    if (const std::optional<QString> magnitude = lines::absolutetext(text))
        return {Act::Rewrite, *magnitude, {}};
    QStringList& texts = lines(line.line);
    // The text the line was last filled with (an undo puts it back): its boxes stand as it left
    // them.
    if (texts[line.index] == text) return {};
    const QString was = texts[line.index];
    // Stored before the fill is worked out, since linefill reads the changed box's text from these
    // lists and would otherwise spread the old one.
    texts[line.index] = text;
    const bool doubles = rasicells::partOf(line.line) == Part::Double;
    const QList<lines::CellWrite> writes =
        doubles ? linefill(line, doubleRows_, doubleColumns_) : linefill(line, tripleRows_, tripleColumns_);
    QList<stakerules::Tally::Value> values;
    // Each cell number, which counts within its part, is turned into the flat number the tally
    // uses. The line was checked above, and flat's result is used here without another test.
    for (const lines::CellWrite& w : writes)
        values.append({*rasicells::flat({rasicells::partOf(line.line), w.cell}), fmt::val(w.text)});
    // The whole line is judged together before a single cell is written, so a refused fill leaves
    // no half-filled line. The box's old text goes back into the list as well, or the next change
    // would be compared with a text that never filled the line.
    if (!tally_.wouldFit(values)) {
        texts[line.index] = was;
        return {Act::Undo, was, {}};
    }
    // The tally and stakes_ are still as before: the new cell texts count only when they come in
    // through stakeChanged.
    return {Act::Count, {}, writes};
}

qint64 Ticket::singles() const {
    return tally_.group(0);
}

qint64 Ticket::doubles() const {
    return tally_.group(1);
}

qint64 Ticket::series(int s) const {
    // Groups 0 and 1 are the singles and the doubles, so series 3 is group 5. A series out of
    // range counts as 0, which also makes seriesStaked false for it.
    return s >= 0 && s < rasicells::kSeries ? tally_.group(2 + s) : 0;
}

qint64 Ticket::quantity() const {
    return tally_.total();
}

QString Ticket::tq() const {
    return fmt::plain(quantity());
}

QString Ticket::ta() const {
    // The amount is the quantity itself with two decimals: a quantity of 25 gives "25" in tq and
    // "25.00" here.
    return fmt::amount(double(quantity()));
}

bool Ticket::seriesStaked(int s) const {
    return series(s) >= 1;
}

QString Ticket::text(const Box& box) const {
    const std::optional<int> flat = rasicells::flat(box);
    return flat ? stakes_[*flat] : QString();
}

QString Ticket::lineText(const LineBox& line) const {
    return rasicells::valid(line) ? lines(line.line)[line.index] : QString();
}

std::optional<qint64> recount(const QStringList& texts) {
    stakerules::Tally tally(stakerules::rasiLayout());
    // Counts from an empty tally, independent of any Ticket. A list that is too short reads as
    // empty texts, which count 0; the first value the tally refuses ends the count with no result.
    for (int i = 0; i < rasicells::kBoxes; ++i)
        if (!tally.set(i, fmt::val(texts.value(i)))) return std::nullopt;
    return tally.total();
}

stakerules::PasteKeys pasteKeys(Field f) {
    // The triple line boxes lock on Ctrl+V alone; the other boxes also on Ctrl with code 118.
    return f == Field::TripleRow || f == Field::TripleColumn ? stakerules::PasteKeys::CtrlV
                                                             : stakerules::PasteKeys::CtrlVAnd118;
}

namespace {

QList<int> upTo(int n) {
    QList<int> out;
    for (int i = 0; i < n; ++i)
        out << i;
    return out;
}

nav::MoveTable tripleTable(int series) {
    const int first = 10 * series;
    const nav::Screen screen = nav::linescreen(rasicells::tripleGrid(series), upTo(10), upTo(10), first);
    // Right from the last column box goes round to the series' first one (the arrangement would
    // stop there).
    return nav::MoveTable(screen, {{nav::columnbox(first + 9), nav::KeyRight, nav::columnbox(first)}},
                          nav::Ends::Stop);
}

} // namespace

const nav::MoveTable& singleMoves() {
    static const nav::MoveTable t = [] {
        QList<std::optional<nav::Box>> line;
        // All singles form one line on one screen, and Ends::Wrap is set instead of the Stop the
        // other tables use.
        for (int s = 0; s < rasicells::kSingles; ++s)
            line << nav::cell(s);
        return nav::MoveTable(QList<nav::Screen>{nav::Screen{line}}, nav::Ends::Wrap);
    }();
    return t;
}

const nav::MoveTable& doubleMoves() {
    static const nav::MoveTable t(
        nav::linescreen(rasicells::doubleGrid, upTo(rasicells::kSeries), upTo(rasicells::kDigits)),
        {
            // The last series' row box leads nowhere on the right (the arrangement would go on to
            // the column boxes), and the last column box goes on to column box 1, not 0.
            {nav::rowbox(rasicells::kSeries - 1), nav::KeyRight, std::nullopt},
            {nav::columnbox(rasicells::kDigits - 1), nav::KeyRight, nav::columnbox(1)},
        },
        nav::Ends::Stop);
    return t;
}

const nav::MoveTable& tripleMoves(int series) {
    // One table per series, in series order, since the series number is the index. They are static
    // because callers get a reference; a series out of range gets the table without screens.
    static const std::array<nav::MoveTable, rasicells::kSeries> tables = {
        tripleTable(0), tripleTable(1), tripleTable(2), tripleTable(3), tripleTable(4),  tripleTable(5),
        tripleTable(6), tripleTable(7), tripleTable(8), tripleTable(9), tripleTable(10), tripleTable(11)};
    static const nav::MoveTable none(QList<nav::Screen>{}, nav::Ends::Stop);
    return series >= 0 && series < rasicells::kSeries ? tables[std::size_t(series)] : none;
}

std::optional<Focus> move(const Focus& from, int key, int) {
    const nav::MoveTable* table = nullptr;
    nav::Box box;
    // The triple fields are the default, and the single and double cases replace what they need.
    // These three names turn the table's answer back into a field of the same part.
    Field cells = Field::Triple, rows = Field::TripleRow, columns = Field::TripleColumn;
    switch (from.field) {
    case Field::Single:
        table = &singleMoves();
        box = nav::cell(from.index);
        cells = Field::Single;
        break;
    case Field::Double:
    case Field::DoubleRow:
    case Field::DoubleColumn:
        table = &doubleMoves();
        box = from.field == Field::Double      ? nav::cell(from.index)
              : from.field == Field::DoubleRow ? nav::rowbox(from.index)
                                               : nav::columnbox(from.index);
        cells = Field::Double;
        rows = Field::DoubleRow;
        columns = Field::DoubleColumn;
        break;
    case Field::Triple:
        // Tested before the division, which rounds towards zero: -5 / 100 is 0 and would pick the
        // table of series 0.
        if (from.index < 0) return std::nullopt;
        table = &tripleMoves(from.index / 100);
        box = nav::cell(from.index);
        break;
    case Field::TripleRow:
    case Field::TripleColumn:
        if (from.index < 0) return std::nullopt;
        // Line boxes count ten to a series and cells a hundred, so row box 34 and cell 345 both
        // use the table of series 3.
        table = &tripleMoves(from.index / 10);
        box = from.field == Field::TripleRow ? nav::rowbox(from.index) : nav::columnbox(from.index);
        break;
    }
    const std::optional<nav::Box> to = table->target(box, key);
    if (!to) return std::nullopt;
    switch (to->kind) {
    case nav::BoxKind::Cell:
        return Focus{cells, to->index};
    case nav::BoxKind::RowBox:
        return Focus{rows, to->index};
    case nav::BoxKind::ColumnBox:
        break;
    }
    return Focus{columns, to->index};
}

} // namespace rasirules
