// The arrow-key moves of the TC screen's boxes, checked for every box of the doubles and the rooms
// against moves worked out from the grid; the ring of the single boxes, the keys that move nothing,
// the paste lock and the whitening of the doubles.
#include "games/tc/tcmoves.h"
#include "support/testmain.h"

#include <QtTest>

using boardmoves::Box;
using boardmoves::BoxKind;
using cells::Part;

// Drives tcmoves::keydown with a part, a starting box, a key code and a shift state, and reads
// from its answer the box to go to, the lock and the whitening. A slot ending in _data fills a
// table, and Qt Test runs the slot of the same name once for each row. everyBox walks whole grids
// from gridboxes and takes its answers from expected, while landmarks holds answers written by
// hand that do not pass through that helper. The slots share no state, so their order does not
// matter. The metatypes let parts, boxes and optional boxes travel through the tables.
Q_DECLARE_METATYPE(Part)
Q_DECLARE_METATYPE(boardmoves::Box)
Q_DECLARE_METATYPE(std::optional<boardmoves::Box>)

namespace {

// Held as plain ints because the table columns for keys are of type int, and Qt Test wants the
// streamed type to match the column's type exactly.
constexpr int kLeft = boardmoves::KeyLeft, kUp = boardmoves::KeyUp, kRight = boardmoves::KeyRight,
              kDown = boardmoves::KeyDown;
// Every shift state an arrow may come with: none, Shift, Ctrl, Alt and their mixes.
constexpr int kShifts[] = {0, 1, 2, 3, 4, 5, 6, 7};

// Used in failure messages: cell(45) becomes "cell 45". Whatever is neither a cell nor a row box
// is named a column box.
QString name(const Box& b) {
    const char* kind = b.kind == BoxKind::Cell ? "cell" : b.kind == BoxKind::RowBox ? "rowbox" : "columnbox";
    return QStringLiteral("%1 %2").arg(kind).arg(b.index);
}

// Where an arrow leads from a box of a ten-by-ten grid, worked out from the grid's numbers: the
// cells run in reading order for Left and Right and along their column for Up and Down; the row
// boxes step up and down, the column boxes left and right; nothing passes an end of the grid.
std::optional<Box> expected(const Box& from, int key, int firstcell, int firstbox) {
    if (from.kind == BoxKind::Cell) {
        // The number within the grid and its row: cell 385 with firstcell 300 gives l = 85 and r =
        // 8, so Down leads to 395, and from there r = 9 stops it.
        const int l = from.index - firstcell, r = l / 10;
        // Left and Right look at l and not at the column, so a row's end is no stop: l = 9 goes on
        // to 10, and the first and last cells of the grid are the ends.
        if (key == kLeft && l > 0) return boardmoves::cell(from.index - 1);
        if (key == kRight && l < 99) return boardmoves::cell(from.index + 1);
        // A step of 10 keeps the column, so the row alone decides whether there is a cell to go
        // to.
        if (key == kUp && r > 0) return boardmoves::cell(from.index - 10);
        if (key == kDown && r < 9) return boardmoves::cell(from.index + 10);
        return std::nullopt;
    }
    // Row and column boxes are numbered on through the rooms, ten of each to a room: box 23 with
    // firstbox 20 is k = 3.
    const int k = from.index - firstbox;
    if (from.kind == BoxKind::RowBox) {
        if (key == kUp && k > 0) return boardmoves::rowbox(from.index - 1);
        if (key == kDown && k < 9) return boardmoves::rowbox(from.index + 1);
        return std::nullopt;
    }
    // What is left here is a column box, the third kind.
    if (key == kLeft && k > 0) return boardmoves::columnbox(from.index - 1);
    if (key == kRight && k < 9) return boardmoves::columnbox(from.index + 1);
    return std::nullopt;
}

// Gives 120 boxes: the grid's 100 cells, then a row box and a column box for each k. The two kinds
// share their index numbers, so the kind must stay part of a box's identity.
QList<Box> gridboxes(int firstcell, int firstbox) {
    QList<Box> out;
    for (int i = 0; i < 100; ++i)
        out << boardmoves::cell(firstcell + i);
    for (int k = 0; k < 10; ++k)
        out << boardmoves::rowbox(firstbox + k) << boardmoves::columnbox(firstbox + k);
    return out;
}

} // namespace

class TestTcMoves : public QObject {
    Q_OBJECT

private slots:
    // Every box of the doubles and of every room, the four arrows, bare and with every modifier.
    void everyBox_data() {
        QTest::addColumn<Part>("part");
        QTest::addColumn<int>("firstcell");
        QTest::addColumn<int>("firstbox");
        // The doubles are one grid that starts at 0. Room h of the triples starts at cell 100 * h
        // and box 10 * h, so room 3 has cells 300 to 399 and boxes 30 to 39.
        QTest::newRow("doubles") << Part::Double << 0 << 0;
        for (int h = 0; h < tcmoves::kRooms; ++h)
            QTest::newRow(qPrintable(QStringLiteral("room %1").arg(h))) << Part::Triple << 100 * h << 10 * h;
    }
    void everyBox() {
        QFETCH(Part, part);
        QFETCH(int, firstcell);
        QFETCH(int, firstbox);
        for (const Box& from : gridboxes(firstcell, firstbox))
            for (const int key : {kLeft, kRight, kUp, kDown}) {
                // Worked out once, outside the shift loop, because a modifier must not change
                // where an arrow leads.
                const std::optional<Box> want = expected(from, key, firstcell, firstbox);
                for (const int shift : kShifts) {
                    const tcmoves::KeyDown got = tcmoves::keydown(part, from, key, shift);
                    // Two empty optionals compare equal, so a wanted standstill passes through the
                    // same check as a move. The message reads the box in got.to after testing that
                    // there is one.
                    QVERIFY2(got.to == want, qPrintable(QStringLiteral("%1 key %2 shift %3 went to %4")
                                                            .arg(name(from))
                                                            .arg(key)
                                                            .arg(shift)
                                                            .arg(got.to ? name(*got.to) : "nowhere")));
                    // Ctrl with an arrow must not lock the box either.
                    QVERIFY(!got.locked);
                }
            }
    }

    // The ends named for the screen, box by box.
    void landmarks_data() {
        QTest::addColumn<Part>("part");
        QTest::addColumn<Box>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<std::optional<Box>>("to");
        // A typed empty optional, since the column "to" holds std::optional<Box>.
        const std::optional<Box> none;
        // The parameter t turns a plain Box into the optional that the column asks for; streamed
        // directly, a Box would be the wrong type for it.
        const auto row = [](const char* n, Part p, Box f, int k, std::optional<Box> t) {
            QTest::newRow(n) << p << f << k << t;
        };
        row("double 0 left", Part::Double, boardmoves::cell(0), kLeft, none);
        row("double 0 up", Part::Double, boardmoves::cell(0), kUp, none);
        row("double 9 right: next row", Part::Double, boardmoves::cell(9), kRight, boardmoves::cell(10));
        row("double 90 left: row above", Part::Double, boardmoves::cell(90), kLeft, boardmoves::cell(89));
        row("double 99 right", Part::Double, boardmoves::cell(99), kRight, none);
        row("double 45 up", Part::Double, boardmoves::cell(45), kUp, boardmoves::cell(35));
        // Cell 39 ends row 3, next to where row box 3 might be expected; Right goes on to the
        // first cell of row 4.
        row("double cell never reaches a row box", Part::Double, boardmoves::cell(39), kRight,
            boardmoves::cell(40));
        row("double row box 4 down", Part::Double, boardmoves::rowbox(4), kDown, boardmoves::rowbox(5));
        row("double row box 0 up", Part::Double, boardmoves::rowbox(0), kUp, none);
        row("double row box 9 down", Part::Double, boardmoves::rowbox(9), kDown, none);
        row("double row box 4 right", Part::Double, boardmoves::rowbox(4), kRight, none);
        row("double column box 4 right", Part::Double, boardmoves::columnbox(4), kRight,
            boardmoves::columnbox(5));
        row("double column box 9 right", Part::Double, boardmoves::columnbox(9), kRight, none);
        row("double column box 3 down", Part::Double, boardmoves::columnbox(3), kDown, none);
        // Cells 99 and 100 are neighbours by number but lie in different rooms, so this row and
        // the next hold both sides of that border.
        row("triple 099 right stays in room 0", Part::Triple, boardmoves::cell(99), kRight, none);
        row("triple 100 left stays in room 1", Part::Triple, boardmoves::cell(100), kLeft, none);
        row("triple 109 right", Part::Triple, boardmoves::cell(109), kRight, boardmoves::cell(110));
        row("triple 190 up", Part::Triple, boardmoves::cell(190), kUp, boardmoves::cell(180));
        row("triple 299 down", Part::Triple, boardmoves::cell(299), kDown, none);
        row("triple 385 down", Part::Triple, boardmoves::cell(385), kDown, boardmoves::cell(395));
        row("triple 509 right", Part::Triple, boardmoves::cell(509), kRight, boardmoves::cell(510));
        row("triple 600 up", Part::Triple, boardmoves::cell(600), kUp, none);
        row("triple 780 left", Part::Triple, boardmoves::cell(780), kLeft, boardmoves::cell(779));
        row("triple 855 down", Part::Triple, boardmoves::cell(855), kDown, boardmoves::cell(865));
        row("triple 900 left", Part::Triple, boardmoves::cell(900), kLeft, none);
        row("triple 999 right", Part::Triple, boardmoves::cell(999), kRight, none);
        // The same border for row boxes: 9 is the last of room 0 and 10 the first of room 1.
        row("row box 9 down stays in room 0", Part::Triple, boardmoves::rowbox(9), kDown, none);
        row("row box 10 up stays in room 1", Part::Triple, boardmoves::rowbox(10), kUp, none);
        row("row box 23 down", Part::Triple, boardmoves::rowbox(23), kDown, boardmoves::rowbox(24));
        row("row box 53 left", Part::Triple, boardmoves::rowbox(53), kLeft, none);
        row("column box 9 right stays in room 0", Part::Triple, boardmoves::columnbox(9), kRight, none);
        row("column box 11 left", Part::Triple, boardmoves::columnbox(11), kLeft, boardmoves::columnbox(10));
        row("column box 40 up", Part::Triple, boardmoves::columnbox(40), kUp, none);
        row("single 3 right", Part::Single, boardmoves::cell(3), kRight, boardmoves::cell(4));
        row("single 3 left", Part::Single, boardmoves::cell(3), kLeft, boardmoves::cell(2));
        row("single 0 left goes round to 9", Part::Single, boardmoves::cell(0), kLeft, boardmoves::cell(9));
        row("single 9 right goes round to 0", Part::Single, boardmoves::cell(9), kRight, boardmoves::cell(0));
        row("single 5 up", Part::Single, boardmoves::cell(5), kUp, none);
        row("single 5 down", Part::Single, boardmoves::cell(5), kDown, none);
        // The singles are 0 to 9, so 10 has no move, not even back to 9.
        row("no single 10", Part::Single, boardmoves::cell(10), kLeft, none);
    }
    void landmarks() {
        QFETCH(Part, part);
        QFETCH(Box, from);
        QFETCH(int, key);
        // Bare arrows are enough here, as everyBox and singlesRing go through the modifiers. QTEST
        // compares with the current row's "to".
        QTEST(tcmoves::keydown(part, from, key, 0).to, "to");
    }

    // The single boxes: every box, both ways round the row, with every modifier.
    void singlesRing() {
        for (int i = 0; i < 10; ++i)
            for (const int shift : kShifts) {
                // Adding 9 steps back by one without a negative operand: box 0 gives 9, whereas (0
                // - 1) % 10 is -1 in C++.
                QCOMPARE(tcmoves::keydown(Part::Single, boardmoves::cell(i), kLeft, shift).to,
                         boardmoves::cell((i + 9) % 10));
                QCOMPARE(tcmoves::keydown(Part::Single, boardmoves::cell(i), kRight, shift).to,
                         boardmoves::cell((i + 1) % 10));
                QVERIFY(!tcmoves::keydown(Part::Single, boardmoves::cell(i), kUp, shift).to);
                QVERIFY(!tcmoves::keydown(Part::Single, boardmoves::cell(i), kDown, shift).to);
            }
    }

    // Keys that are not arrows move nothing anywhere; boxes off the grid have no moves.
    void otherKeys() {
        // The list includes 'V' and 118, which lock the box when Ctrl is held; sent here without a
        // modifier, they are checked for moving nothing.
        const int keys[] = {13, 8, 9, 27, 33, 34, 35, 36, 45, 46, '0', '5', 'A', 'V', 112, 118, 123};
        for (int i = 0; i < 10; ++i)
            for (const int key : keys)
                QVERIFY(!tcmoves::keydown(Part::Single, boardmoves::cell(i), key, 0).to);
        // Room 4 stands for the triples, with cells 400 to 499 and boxes 40 to 49; the doubles
        // start at 0.
        for (const Part part : {Part::Double, Part::Triple})
            for (const Box& from : gridboxes(part == Part::Double ? 0 : 400, part == Part::Double ? 0 : 40))
                for (const int key : keys)
                    QVERIFY(!tcmoves::keydown(part, from, key, 0).to);
        // Each of these four boxes lies just outside its range, and the arrow points back towards
        // it: Left from 100 aims at the real cell 99, and Right from -1 at cell 0. Checking the
        // target alone would let them through, so the starting box has to be checked too.
        QVERIFY(!tcmoves::keydown(Part::Double, boardmoves::cell(100), kLeft, 0).to);
        QVERIFY(!tcmoves::keydown(Part::Triple, boardmoves::cell(1000), kLeft, 0).to);
        QVERIFY(!tcmoves::keydown(Part::Triple, boardmoves::rowbox(100), kUp, 0).to);
        QVERIFY(!tcmoves::keydown(Part::Triple, boardmoves::cell(-1), kRight, 0).to);
    }

    // Ctrl+V alone, and Ctrl alone with key code 118 (F7, the character "v"), make the box
    // read-only; with more modifiers, alone and every other key they make it editable.
    void pasteLock_data() {
        QTest::addColumn<int>("key");
        // A sum of 1 for Shift, 2 for Ctrl and 4 for Alt, so 3 is Ctrl with Shift and 6 is Ctrl
        // with Alt.
        QTest::addColumn<int>("shift");
        QTest::addColumn<bool>("locked");
        // The lock needs a shift state of exactly 2. A test for the Ctrl bit alone would also lock
        // at 3 and 6, which the rows below rule out.
        QTest::newRow("ctrl v") << 86 << 2 << true;
        QTest::newRow("v") << 86 << 0 << false;
        QTest::newRow("ctrl shift v") << 86 << 3 << false;
        QTest::newRow("ctrl alt v") << 86 << 6 << false;
        QTest::newRow("ctrl 118") << 118 << 2 << true;
        QTest::newRow("118") << 118 << 0 << false;
        QTest::newRow("ctrl shift 118") << 118 << 3 << false;
        QTest::newRow("ctrl alt 118") << 118 << 6 << false;
        // The code next to 118 shows that Ctrl does not lock with just any key.
        QTest::newRow("ctrl 117") << 117 << 2 << false;
        // Pressing Ctrl itself arrives as a key before the V does, and must leave the box
        // editable.
        QTest::newRow("ctrl") << 17 << 2 << false;
        QTest::newRow("ctrl down") << kDown << 2 << false;
        // The cast is needed because a char would not match the int column.
        QTest::newRow("digit") << int('5') << 0 << false;
    }
    void pasteLock() {
        QFETCH(int, key);
        QFETCH(int, shift);
        // The lock depends on the key and modifiers and not on the box, so the same answer is
        // wanted for cells of the three parts and for row and column boxes.
        for (const Part part : {Part::Single, Part::Double, Part::Triple})
            QTEST(tcmoves::keydown(part, boardmoves::cell(7), key, shift).locked, "locked");
        QTEST(tcmoves::keydown(Part::Triple, boardmoves::rowbox(57), key, shift).locked, "locked");
        QTEST(tcmoves::keydown(Part::Triple, boardmoves::columnbox(3), key, shift).locked, "locked");
        QTEST(tcmoves::keydown(Part::Double, boardmoves::rowbox(4), key, shift).locked, "locked");
        QTEST(tcmoves::keydown(Part::Double, boardmoves::columnbox(8), key, shift).locked, "locked");
    }

    // Left in a column box of rooms 1 to 9 whitens the doubles first; in room 0, at column 0 or
    // with another key it does not.
    void whitensDoubles() {
        for (int k = 0; k < 100; ++k)
            for (const int key : {kLeft, kRight, kUp, kDown}) {
                // k / 10 is the room and k % 10 the column. Box 23 is column 3 of room 2 and
                // whitens on Left; box 30 is column 0 of room 3 and does not, nor does box 5 in
                // room 0.
                const bool want = key == kLeft && k >= 10 && k % 10 > 0;
                QCOMPARE(tcmoves::keydown(Part::Triple, boardmoves::columnbox(k), key, 0).whitens, want);
                QVERIFY(!tcmoves::keydown(Part::Triple, boardmoves::rowbox(k), key, 0).whitens);
            }
        // Left moves from this cell and from the doubles' column box too, yet a move alone must
        // not whiten.
        QVERIFY(!tcmoves::keydown(Part::Triple, boardmoves::cell(150), kLeft, 0).whitens);
        QVERIFY(!tcmoves::keydown(Part::Double, boardmoves::columnbox(5), kLeft, 0).whitens);
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output is included below it, where
// the full class is known.
VX_TEST_MAIN(TestTcMoves)
#include "tst_tcmoves.moc"
