#pragma once

#include "shared/boardmoves.h"
#include "shared/cellcodes.h"

// Arrow-key moves of the "TC" screen, on the one move rule of the boards. The doubles and each
// room of triples are a grid of ten rows of ten cells (the tens digit the row, the units digit the
// column) with a row box beside each row and a column box at each column. The cells, the row boxes
// and the column boxes are each moved in on their own, stopping at their ends: Left and Right walk
// the cells in reading order, Up and Down a column; the row boxes, stacked one under another, step
// only up and down, and the column boxes, side by side, only left and right. No move leaves its
// grid, so none leads from one room into another. The single boxes stand in one row, which Left
// and Right go round.
namespace tcmoves {

constexpr int kRooms = 10;

// The single boxes 0 to 9 in their row: Left from 0 reaches 9 and Right from 9 reaches 0; Up and
// Down stay.
const boardmoves::MoveTable& singlemoves();

// The doubles 00 to 99: cell i, row box r (the double row boxes), column box c.
const boardmoves::MoveTable& doublemoves();
// Room h of the triples: cells 100h to 100h + 99, row boxes 10h + r, column boxes 10h + c. No move
// for a room outside 0 to 9.
const boardmoves::MoveTable& roommoves(int room);
// The room a triple box belongs to: a cell's hundreds digit, a line box's tens digit; -1 when the
// box is not on the triple grid.
int roomof(const boardmoves::Box& box);
// The moves of any triple box, each looked up in the table of its own room.
std::optional<boardmoves::Box> tripletarget(const boardmoves::Box& from, int key);

// Left in a column box of rooms 1 to 9 first gives every double box back its white.
bool whitensdoubles(const boardmoves::Box& from, int key);

// Key code 118 is F7, whose character is "v": with Ctrl alone it pastes as Ctrl+V does.
enum PasteKey { KeyCodeSmallV = 118 };
// Whether a key down is a paste: Ctrl alone (no Shift, no Alt) with V or with key code 118.
bool pastekey(int key, int shift);

// A key going down in a stake or line box of the screen: whether it leaves the box read-only (a
// paste key; every other key makes it editable again), the box it moves to (the shift state plays
// no part), and whether the double boxes turn white first.
struct KeyDown {
    bool locked = false;
    std::optional<boardmoves::Box> to;
    bool whitens = false;
};
KeyDown keydown(cells::Part part, const boardmoves::Box& from, int key, int shift);

} // namespace tcmoves
