/*
 * Builds the arrow-key tables of the singles, the doubles and the ten triple rooms, and answers a
 * key press from them. keydown is the entry for a press: it tests for a paste key, then looks up
 * the target in the table of the box's part. For a triple box, roomof first finds the room, which
 * picks the table. The tables are built on first use, stay unchanged and are shared by later
 * calls, so the references handed out remain valid.
 */
#include "tcmoves.h"

#include <array>

namespace tcmoves {

namespace {

using boardmoves::Box;
using boardmoves::MoveChange;
using boardmoves::Screen;
using Slot = std::optional<Box>;

constexpr int kSide = 10;

// A grid's three screens: the cells line by line, the row boxes one under another, the column
// boxes side by side. The stacked row boxes take no Left or Right: in reading order they would
// step from one row's box to the next.
boardmoves::MoveTable gridmoves(const lineboxes::LineGrid& grid, int boxfirst) {
    // The column boxes form a single line, made here so that columns[0] exists in the loop; the
    // row boxes add one line of one box each.
    Screen cells, rows, columns(1);
    QList<MoveChange> stacked;
    for (int r = 0; r < kSide; ++r) {
        QList<Slot> line;
        for (int c = 0; c < kSide; ++c)
            line << boardmoves::cell(grid.cell(r, c));
        cells << line;
        rows << QList<Slot>{boardmoves::rowbox(boxfirst + r)};
        columns[0] << boardmoves::columnbox(boxfirst + r);
        // A change with no target takes the key away from that box, overriding what the screen's
        // layout would give.
        stacked << MoveChange{boardmoves::rowbox(boxfirst + r), boardmoves::KeyLeft, std::nullopt}
                << MoveChange{boardmoves::rowbox(boxfirst + r), boardmoves::KeyRight, std::nullopt};
    }
    return boardmoves::MoveTable(QList<Screen>{cells, rows, columns}, boardmoves::Ends::Stop, stacked);
}

} // namespace

const boardmoves::MoveTable& singlemoves() {
    static const boardmoves::MoveTable t = [] {
        QList<Slot> row;
        for (int s = 0; s < kSide; ++s)
            row << boardmoves::cell(s);
        return boardmoves::MoveTable(Screen{row}, {}, boardmoves::Ends::Wrap);
    }();
    return t;
}

const boardmoves::MoveTable& doublemoves() {
    static const boardmoves::MoveTable t = gridmoves(lineboxes::LineGrid{kSide, kSide, 0}, 0);
    return t;
}

const boardmoves::MoveTable& roommoves(int room) {
    static const std::array<boardmoves::MoveTable, kRooms> rooms = [] {
        auto make = [](int h) { return gridmoves(lineboxes::LineGrid{kSide, kSide, 100 * h}, kSide * h); };
        return std::array<boardmoves::MoveTable, kRooms>{make(0), make(1), make(2), make(3), make(4),
                                                         make(5), make(6), make(7), make(8), make(9)};
    }();
    // The empty table lets a lookup for a room off the board, such as the -1 of roomof, end in no
    // move instead of an index outside the array.
    static const boardmoves::MoveTable none(QList<Screen>{}, boardmoves::Ends::Stop);
    return room >= 0 && room < kRooms ? rooms[size_t(room)] : none;
}

// Cells come 100 to a room and line boxes 10, so cell 742 and row box 74 both belong to room 7.
int roomof(const boardmoves::Box& box) {
    const int perRoom = box.kind == boardmoves::BoxKind::Cell ? 100 : kSide;
    if (box.index < 0 || box.index >= perRoom * kRooms) return -1;
    return box.index / perRoom;
}

std::optional<boardmoves::Box> tripletarget(const boardmoves::Box& from, int key) {
    return roommoves(roomof(from)).target(from, key);
}

// The move must also exist: Left in column box 31 goes to 30 and whitens, while 30 is the left end
// of room 3 and changes nothing.
bool whitensdoubles(const boardmoves::Box& from, int key) {
    return key == boardmoves::KeyLeft && from.kind == boardmoves::BoxKind::ColumnBox && roomof(from) >= 1 &&
           tripletarget(from, key).has_value();
}

bool pastekey(int key, int shift) {
    return boardmoves::pastelock(key, shift) || (key == KeyCodeSmallV && shift == boardmoves::CtrlKey);
}

// The lock depends on the key and shift alone, whatever the part. A key without a move leaves `to`
// empty, and whitens can become true only for triples.
KeyDown keydown(cells::Part part, const boardmoves::Box& from, int key, int shift) {
    KeyDown out;
    out.locked = pastekey(key, shift);
    if (part == cells::Part::Single) out.to = singlemoves().target(from, key);
    if (part == cells::Part::Double) out.to = doublemoves().target(from, key);
    if (part == cells::Part::Triple) {
        out.to = tripletarget(from, key);
        out.whitens = whitensdoubles(from, key);
    }
    return out;
}

} // namespace tcmoves
