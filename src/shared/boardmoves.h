#pragma once

#include "lineboxes.h"

#include <QList>

#include <array>
#include <compare>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// Arrow-key moves among a board's stake cells and line boxes. The moves follow the boxes as they
// stand on screen (which is not the order of their indexes): Left and Right walk a screen line and
// go on to the end of the line above or the start of the line below; Up and Down walk a screen
// column. At the ends of the screen the moves either wrap (the top line's Left and the bottom
// line's Right onto their own line, Up and Down around the column) or stop there.
namespace boardmoves {

// The 120-cell board has two halves, each with its own row boxes and column boxes, column boxes
// over both halves, group boxes (index: card120::Group), its lucky-pick count box and a spare box:
// there RowBox and ColumnBox are the half-A row boxes and the both-halves column boxes.
enum class BoxKind { Cell, RowBox, ColumnBox, RowBoxB, ColumnBoxA, ColumnBoxB, GroupBox, PickBox, SpareBox };

struct Box {
    BoxKind kind = BoxKind::Cell;
    int index = 0;
    auto operator<=>(const Box&) const = default;
};
constexpr Box cell(int i) {
    return {BoxKind::Cell, i};
}
constexpr Box rowbox(int r) {
    return {BoxKind::RowBox, r};
}
constexpr Box columnbox(int c) {
    return {BoxKind::ColumnBox, c};
}

// Key codes of the arrow keys, and of V with the Ctrl shift state.
enum Key { KeyLeft = 37, KeyUp = 38, KeyRight = 39, KeyDown = 40, KeyV = 86 };
enum Shift { ShiftKey = 1, CtrlKey = 2, AltKey = 4 };

// The boxes as they stand on screen: lines from top to bottom, slots from left to right; an empty
// slot is a gap that the moves step over.
using Screen = QList<QList<std::optional<Box>>>;

// The screen of a board with line boxes: one line per row of cells, rows and columns in the given
// screen orders, each line ending in its row box; below them the line of column boxes, with a gap
// under the row boxes. Row box r and column box c are numbered boxfirst + r and boxfirst + c.
Screen linescreen(const lineboxes::LineGrid& grid, const QList<int>& rowsdown,
                  const QList<int>& columnsacross, int boxfirst = 0);

// What the moves do at the ends of a screen.
enum class Ends { Wrap, Stop };

// A move that a board makes differently from the screen rule: from a box, on a key, to another
// box, or nowhere (the focus stays).
struct MoveChange {
    Box from;
    int key = 0;
    std::optional<Box> to;
};

class MoveTable {
public:
    explicit MoveTable(const Screen& screen, const QList<MoveChange>& changes = {}, Ends ends = Ends::Wrap);
    // Several screens on one board, each moved in on its own: no move leads from one to another.
    // The changes apply over all of them.
    MoveTable(const QList<Screen>& screens, Ends ends, const QList<MoveChange>& changes = {});
    // The box that gets the focus when `key` goes down in `from`; nothing for any other key, for
    // a box not on the board, or where the move would stay on the same box. The shift state
    // plays no part: a shifted arrow moves as the bare one.
    std::optional<Box> target(const Box& from, int key) const;

private:
    using Moves = std::map<std::pair<Box, int>, Box>;
    static void add(Moves& moves, const Screen& screen, Ends ends);
    static void change(Moves& moves, const QList<MoveChange>& changes);
    // The moves laid out for a lookup by index: for each kind of box, from its lowest index on,
    // the targets of the four arrow keys (Left, Up, Right, Down).
    void lay(const Moves& moves);
    struct Kind {
        int first = 0;
        std::vector<std::array<std::optional<Box>, 4>> targets;
    };
    std::array<Kind, std::size_t(BoxKind::SpareBox) + 1> kinds_;
};

// The moves of the 12-card boards (rows J, Q, K from the top; suits C, D, H, S from the left), of
// the 16-card board (rows J, Q, K, A; the same suits) and of the 20-card board (rows J, Q, K, A,
// T; the same suits).
const MoveTable& card12moves();
const MoveTable& card16moves();
const MoveTable& card20moves();
// The moves of the 52-card boards: rank lines A to K from the top, each with the clubs, diamonds,
// hearts and spades cells and then its rank box (column box r, cells r, r + 13, r + 26, r + 39);
// under them the suit boxes (row boxes 1 spades, 2 hearts, 3 clubs, 4 diamonds) under their
// columns. Up from the ace line lands on the suit box under the column to the left (the clubs
// column on its own), and the moves stop at the ends: nothing left of the ace of clubs, right of
// the spades box, below a suit box or above the aces' rank box.
const MoveTable& card52moves();
// The moves of the two-digit board within one series (0 to 4): each series is one screen of ten
// lines of ten cells and their row box, above its ten column boxes, and the moves stop at its
// ends. The whole board's table is the five series' tables together.
const MoveTable& digitmoves(int series);
const MoveTable& digitmoves();

// The moves of the 120-cell board, cells and boxes alike: Left and Right read the board line by
// line (the both-halves column boxes; each row of half A with its row box, its cells and the box
// at its right end; the half-A column boxes; half B the same; the half-B column boxes; the group
// boxes under the even columns and the spare box), Up and Down walk a screen column. Nothing
// wraps: the ends of a line or column take no step.
const MoveTable& card120moves();

// A key down that makes the box read-only: Ctrl+V alone, so that nothing can be pasted; every
// other key down makes it editable again.
constexpr bool pastelock(int key, int shift) {
    return key == KeyV && shift == CtrlKey;
}

} // namespace boardmoves
