#pragma once

#include "rasicells.h"
#include "shared/boardmoves.h"
#include "shared/lineboxes.h"
#include "shared/stakerules.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include <optional>

// The stake rules of the "RASI" screen: the ticket's count over its 1332 stake boxes with the
// limits of the sale's 16-bit fields, what a stake box or a line box does when its text changes,
// the line fills, and the arrow-key moves of every box. The screen keeps the texts on view and
// applies what these rules answer.
namespace rasirules {

using rasicells::Box;
using rasicells::LineBox;

// The most a group (the singles, the doubles, one series' triples) or the whole ticket may count.
constexpr qint64 kLimit = 32767;
// The one message a refused write (or a run of them) gives.
QString limitMessage();

// The line fill of a row or column box: the writes, in order, into the double or triple boxes of
// its line. `rows` and `columns` are the texts of all line boxes of its kind (doubles: 12 row and
// 10 column boxes; triples: 120 of each), the changed one included; a missing text counts as
// empty. Where the crossing line box holds text a box gets the sum of both amounts as a plain
// number, else the changed box's text unchanged (an emptied line box empties its boxes). Triple
// lines stay inside their series. Nothing for a line box off the screen.
QList<lineboxes::CellWrite> linefill(const LineBox& line, const QStringList& rows,
                                     const QStringList& columns);

// What the screen does after a box's text changed.
enum class Act {
    Count,   // the text stands: mirror it and show the totals (and the line fill's writes)
    Rewrite, // write `text` (a negative amount's magnitude) back into the box; that write counts
    Undo,    // write `text` (what the box held) back and tell the operator limitMessage()
};

struct StakeReply {
    Act act = Act::Count;
    QString text;
};

struct LineReply {
    Act act = Act::Count;
    QString text;
    // Count: the boxes of the line (of its part), in order, each to be written with the text the
    // ticket now holds for it (Ticket::text).
    QVarLengthArray<int, rasicells::kSeries> cells;
};

// The ticket as the screen's boxes hold it: the text of every stake and line box as last counted,
// and the count. Start empty, as the screen opens.
class Ticket {
public:
    Ticket();

    // A stake box's text changed to `text`. A negative amount is to be rewritten as its
    // magnitude; a value that would take its group or the ticket past kLimit is undone; any other
    // text is counted (also one that is no number: it counts 0). Nothing for a box off the screen
    // is counted (Count, and nothing changes), nor for a box whose text is the one it was last
    // counted with (a line fill's write, counted by the fill).
    StakeReply stakeChanged(const Box& box, const QString& text);

    // A line box's text changed to `text`. A negative amount is to be rewritten; a fill whose
    // writes, made in turn, would take a group or the ticket past kLimit is undone before any box
    // is written; else the writes are counted at once, each box taking its text, and the boxes
    // come back for the screen to write. The text that an undo puts back fills nothing again.
    LineReply lineChanged(const LineBox& line, const QString& text);

    // The count: the sum of each group and the ticket's quantity; "tq" and "ta" as the screen
    // shows them ("0" and "0.00" for an empty ticket).
    qint64 singles() const;
    qint64 doubles() const;
    qint64 series(int s) const; // the triples of series s, 0 for a series off the screen
    qint64 quantity() const;
    QString tq() const;
    QString ta() const;
    // Whether the series holds a triple stake (its tab is marked): its triples sum to 1 or more.
    bool seriesStaked(int s) const;

    // The text a stake box was last counted with; empty off the screen.
    const QString& text(const Box& box) const;
    QString lineText(const LineBox& line) const;

private:
    stakerules::Tally tally_;
    QStringList stakes_; // by flat box number
    QStringList doubleRows_, doubleColumns_, tripleRows_, tripleColumns_;
    QStringList& lines(rasicells::Line kind);
    const QStringList& lines(rasicells::Line kind) const;
};

// The quantity of stake texts counted afresh (the 1332 texts by flat box number, missing ones
// empty), or nothing when a group or the whole passes kLimit: what a sale re-checks before it
// sends the ticket.
std::optional<qint64> recount(const QStringList& texts);

// The boxes the arrow keys move among: the stake boxes and the line boxes.
enum class Field { Single, Double, Triple, DoubleRow, DoubleColumn, TripleRow, TripleColumn };
struct Focus {
    Field field = Field::Single;
    int index = 0;
    bool operator==(const Focus&) const = default;
};

// Line boxes rest pale, stake boxes white.
constexpr bool isLine(Field f) {
    return f != Field::Single && f != Field::Double && f != Field::Triple;
}
// Whether a key down makes the box read-only against pasting: Ctrl+V, as on every board, and on
// the stake boxes and the double line boxes Ctrl with key code 118 too. Any other key down makes
// it writable again.
bool pastelock(Field f, int key, int shift);

// The box an arrow key sends the focus to from `from`, or nothing (the focus stays). The shift
// state plays no part. The single boxes are a ring; the double grid with its line boxes is one
// table, and each series' triple grid with its line boxes another: no move leaves a series.
std::optional<Focus> move(const Focus& from, int key, int shift = 0);

// The move tables themselves, worked out from the boxes as they stand on screen: the singles in
// one line that wraps; the doubles (cells = double boxes, row boxes = series, column boxes =
// digits); the triples of one series (row and column boxes numbered 10 x series + line).
const boardmoves::MoveTable& singleMoves();
const boardmoves::MoveTable& doubleMoves();
const boardmoves::MoveTable& tripleMoves(int series);

} // namespace rasirules
