/*
 * Answers which box an arrow key leads to from a stake box, through move tables built once on
 * first use and shared by later calls: one wrapping row for the singles, one ten by ten grid for
 * the doubles and one grid per room for the triples. The key handler picks the table by part; for
 * triples the box's index first gives its room, whose table then gives the target.
 */
#include "tcmoves.h"

#include <array>

namespace tcmoves {

namespace {

using nav::Box;
using nav::MoveChange;
using nav::Screen;
using Slot = std::optional<Box>;

constexpr int kSide = 10;

// A grid's three screens: the cells line by line, the row boxes one under another, the column
// boxes side by side. The stacked row boxes take no Left or Right: in reading order they would
// step from one row's box to the next.
nav::MoveTable gridmoves(const lines::LineGrid& grid, int boxfirst) {
    // columns starts with one empty line, since the loop appends the ten column boxes to
    // columns[0]; rows gains a line per box instead.
    Screen cells, rows, columns(1);
    QList<MoveChange> stacked;
    for (int r = 0; r < kSide; ++r) {
        QList<Slot> line;
        for (int c = 0; c < kSide; ++c)
            line << nav::cell(grid.cell(r, c));
        cells << line;
        rows << QList<Slot>{nav::rowbox(boxfirst + r)};
        columns[0] << nav::columnbox(boxfirst + r);
        stacked << MoveChange{nav::rowbox(boxfirst + r), nav::KeyLeft, std::nullopt}
                << MoveChange{nav::rowbox(boxfirst + r), nav::KeyRight, std::nullopt};
    }
    return nav::MoveTable(QList<Screen>{cells, rows, columns}, nav::Ends::Stop, stacked);
}

} // namespace

const nav::MoveTable& singlemoves() {
    static const nav::MoveTable t = [] {
        QList<Slot> row;
        for (int s = 0; s < kSide; ++s)
            row << nav::cell(s);
        return nav::MoveTable(Screen{row}, {}, nav::Ends::Wrap);
    }();
    return t;
}

const nav::MoveTable& doublemoves() {
    static const nav::MoveTable t = gridmoves(lines::LineGrid{kSide, kSide, 0}, 0);
    return t;
}

const nav::MoveTable& roommoves(int room) {
    static const std::array<nav::MoveTable, kRooms> rooms = [] {
        // Room h owns cells 100h to 100h + 99 and line boxes 10h to 10h + 9, so room 3 takes cells
        // 300 to 399 and boxes 30 to 39.
        auto make = [](int h) { return gridmoves(lines::LineGrid{kSide, kSide, 100 * h}, kSide * h); };
        return std::array<nav::MoveTable, kRooms>{make(0), make(1), make(2), make(3), make(4),
                                                  make(5), make(6), make(7), make(8), make(9)};
    }();
    // A box outside the rooms gives room -1; a table without screens answers for it instead of an
    // array read out of bounds.
    static const nav::MoveTable none(QList<Screen>{}, nav::Ends::Stop);
    return room >= 0 && room < kRooms ? rooms[size_t(room)] : none;
}

int roomof(const nav::Box& box) {
    const int perRoom = box.kind == nav::BoxKind::Cell ? 100 : kSide;
    // Negatives must go before the division, which would turn -5 / 100 into room 0. Cell 345 and
    // row box 34 both give room 3.
    if (box.index < 0 || box.index >= perRoom * kRooms) return -1;
    return box.index / perRoom;
}

std::optional<nav::Box> tripletarget(const nav::Box& from, int key) {
    return roommoves(roomof(from)).target(from, key);
}

bool whitensdoubles(const nav::Box& from, int key) {
    return key == nav::KeyLeft && from.kind == nav::BoxKind::ColumnBox && roomof(from) >= 1 &&
           tripletarget(from, key).has_value();
}

bool pastekey(int key, int shift) {
    return nav::pastelock(key, shift) || (key == KeyCodeSmallV && shift == nav::CtrlKey);
}

KeyDown keydown(cells::Part part, const nav::Box& from, int key, int shift) {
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
