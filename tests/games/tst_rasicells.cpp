// The stake boxes of the lettered game's screen: box numbers, codes, series and line boxes, both
// ways, for every box.
#include "games/rasi/rasicells.h"

#include "support/testmain.h"

#include <QtTest>

#include <set>

using rasicells::Box;
using rasicells::Line;
using rasicells::LineBox;
using rasicells::Part;

// Checks the numbering that ties a stake box to its code, its series and the line boxes that fill
// it. A box is a part plus an index within that part, and a flat number runs through the three
// parts in turn. Tables pin chosen values and the edges, while two exhaustive tests go through the
// boxes in both directions, so that a change in one conversion shows against its inverse. The
// metatypes let Part and Line serve as data columns.
Q_DECLARE_METATYPE(rasicells::Part)
Q_DECLARE_METATYPE(rasicells::Line)

class TestRasiCells : public QObject {
    Q_OBJECT

private slots:
    // Flat numbers put the 12 singles at 0 to 11, the 120 doubles at 12 to 131 and the 1200
    // triples at 132 to 1331.
    void codes_data() {
        QTest::addColumn<Part>("part");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("flat");
        QTest::addColumn<int>("series");
        QTest::addColumn<QString>("code");
        QTest::newRow("first single") << Part::Single << 0 << 0 << 0 << "A";
        QTest::newRow("single E") << Part::Single << 4 << 4 << 4 << "E";
        QTest::newRow("last single") << Part::Single << 11 << 11 << 11 << "L";
        QTest::newRow("first double") << Part::Double << 0 << 12 << 0 << "A0";
        QTest::newRow("first of B") << Part::Double << 10 << 22 << 1 << "B0";
        // D7 is index 3 * 10 + 7 = 37 within the doubles, and 12 singles ahead of it make the flat
        // number 49.
        QTest::newRow("double D7") << Part::Double << 37 << 49 << 3 << "D7";
        QTest::newRow("last double") << Part::Double << 119 << 131 << 11 << "L9";
        QTest::newRow("first triple") << Part::Triple << 0 << 132 << 0 << "A00";
        QTest::newRow("A05") << Part::Triple << 5 << 137 << 0 << "A05";
        QTest::newRow("A07") << Part::Triple << 7 << 139 << 0 << "A07";
        QTest::newRow("B00") << Part::Triple << 100 << 232 << 1 << "B00";
        QTest::newRow("B05") << Part::Triple << 105 << 237 << 1 << "B05";
        // J99 and K00 are neighbours on both sides of index 1000, where the series number grows to
        // two digits: 999 / 100 is 9 and 1000 / 100 is 10.
        QTest::newRow("J99") << Part::Triple << 999 << 1131 << 9 << "J99";
        QTest::newRow("K00") << Part::Triple << 1000 << 1132 << 10 << "K00";
        QTest::newRow("K42") << Part::Triple << 1042 << 1174 << 10 << "K42";
        QTest::newRow("last triple") << Part::Triple << 1199 << 1331 << 11 << "L99";
    }
    // Checks both directions for a row: the box to its flat number and code, and each of these
    // back to the same box.
    void codes() {
        QFETCH(Part, part);
        QFETCH(int, index);
        QFETCH(int, flat);
        QFETCH(int, series);
        QFETCH(QString, code);
        const Box b{part, index};
        QCOMPARE(rasicells::flat(b), std::optional<int>(flat));
        QCOMPARE(rasicells::box(flat), std::optional<Box>(b));
        QCOMPARE(rasicells::series(b), std::optional<int>(series));
        QCOMPARE(rasicells::code(b), code);
        QCOMPARE(rasicells::find(code), std::optional<Box>(b));
        // tplname takes a bare triple index, so it can be compared with the code for triples only.
        if (part == Part::Triple) QCOMPARE(rasicells::tplname(index), code);
    }

    // Every box has its own number and its own code, and each leads back to the box; the code
    // starts with its series' letter.
    void everyBoxBothWays() {
        // Sets drop repeats, so their final sizes show whether two boxes shared a number or a
        // code.
        std::set<int> flats;
        std::set<QString> codes;
        for (Part part : {Part::Single, Part::Double, Part::Triple})
            for (int i = 0; i < rasicells::partSize(part); ++i) {
                const Box b{part, i};
                const auto f = rasicells::flat(b);
                // Stops the test before the number is dereferenced below if a valid box has none.
                QVERIFY(f);
                QCOMPARE(rasicells::box(*f), std::optional<Box>(b));
                const QString c = rasicells::code(b);
                QCOMPARE(rasicells::find(c), std::optional<Box>(b));
                QCOMPARE(c.left(1), rasicells::letter(*rasicells::series(b)));
                flats.insert(*f);
                codes.insert(c);
            }
        // With 12 + 120 + 1200 = 1332 different numbers, a smallest of 0 and a largest of 1331,
        // the numbering has no gaps.
        QCOMPARE(int(flats.size()), rasicells::kBoxes);
        QCOMPARE(*flats.begin(), 0);
        QCOMPARE(*flats.rbegin(), 1331);
        QCOMPARE(int(codes.size()), rasicells::kBoxes);
    }

    // The indexes lie just outside their part. Double 120 must be refused, not run on into the
    // triples that follow it in the flat numbering.
    void offTheScreen_data() {
        QTest::addColumn<Part>("part");
        QTest::addColumn<int>("index");
        QTest::newRow("single -1") << Part::Single << -1;
        QTest::newRow("single 12") << Part::Single << 12;
        QTest::newRow("double 120") << Part::Double << 120;
        QTest::newRow("triple -1") << Part::Triple << -1;
        QTest::newRow("triple 1200") << Part::Triple << 1200;
    }
    // A box off the screen gives empty optionals and an empty code, so callers have to test the
    // result before using it.
    void offTheScreen() {
        QFETCH(Part, part);
        QFETCH(int, index);
        const Box b{part, index};
        QVERIFY(!rasicells::flat(b));
        QVERIFY(!rasicells::series(b));
        QCOMPARE(rasicells::code(b), QString());
        QVERIFY(!rasicells::rowOf(b));
        QVERIFY(!rasicells::columnOf(b));
    }

    void notACode_data() {
        QTest::addColumn<QString>("code");
        // A code must match exactly: capital A to L, then at most two digits. Blanks are not
        // trimmed, and a sign, a second letter or a third digit is refused.
        for (const char* c :
             {"", "M", "a", "a05", "A5 ", " A5", "A100", "M00", "A-1", "0", "00", "A0A", "AB"})
            QTest::newRow(c) << QString(c);
    }
    void notACode() {
        QFETCH(QString, code);
        QVERIFY(!rasicells::find(code));
    }

    // 1332 is the first number after the last box, and 1200 the first index after the last triple.
    void flatOffTheScreen() {
        QVERIFY(!rasicells::box(-1));
        QVERIFY(!rasicells::box(1332));
        QCOMPARE(rasicells::tplname(1200), QString());
        QCOMPARE(rasicells::tplname(-1), QString());
    }

    void seriesNames() {
        QCOMPARE(rasicells::letter(0), QString("A"));
        QCOMPARE(rasicells::letter(11), QString("L"));
        // There are twelve series, 0 to 11, so 12 gives an empty name and not the letter M.
        QCOMPARE(rasicells::letter(12), QString());
        QCOMPARE(rasicells::letter(-1), QString());
        QCOMPARE(rasicells::seriesLabel(0), QString("Series(A)"));
        QCOMPARE(rasicells::seriesLabel(11), QString("Series(L)"));
        QCOMPARE(rasicells::seriesLabel(12), QString());
    }

    // The room of a triple is the cells with the same last two digits in all twelve series, from L
    // down to A.
    void selectroom_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QList<int>>("room");
        // Cell 0 ends in 00, so the list starts at L00, which is 1100, and falls by 100 to A00.
        QTest::newRow("0") << 0 << QList<int>{1100, 1000, 900, 800, 700, 600, 500, 400, 300, 200, 100, 0};
        // 550 keeps its 50 and gives 1150 down to 50; the cell asked for is itself in the list.
        QTest::newRow("550") << 550
                             << QList<int>{1150, 1050, 950, 850, 750, 650, 550, 450, 350, 250, 150, 50};
        QTest::newRow("1199") << 1199
                              << QList<int>{1199, 1099, 999, 899, 799, 699, 599, 499, 399, 299, 199, 99};
    }
    void selectroom() {
        QFETCH(int, cell);
        QFETCH(QList<int>, room);
        const auto got = rasicells::selectroom(cell);
        QVERIFY(got);
        // Copied into a QList so that it has the type of the data column; the order is compared
        // too.
        QCOMPARE(QList<int>(got->begin(), got->end()), room);
    }
    void selectroomOffTheScreen() {
        QVERIFY(!rasicells::selectroom(-1));
        QVERIFY(!rasicells::selectroom(1200));
    }

    void lineBoxes_data() {
        QTest::addColumn<Line>("line");
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<int>>("boxes");
        QTest::newRow("double row A") << Line::DoubleRow << 0 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        QTest::newRow("double row L")
            << Line::DoubleRow << 11 << QList<int>{110, 111, 112, 113, 114, 115, 116, 117, 118, 119};
        // A double column keeps the digit and steps through the series by ten, so it has 12 boxes
        // where a row has 10.
        QTest::newRow("double column 0")
            << Line::DoubleColumn << 0 << QList<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110};
        QTest::newRow("double column 9")
            << Line::DoubleColumn << 9 << QList<int>{9, 19, 29, 39, 49, 59, 69, 79, 89, 99, 109, 119};
        QTest::newRow("triple row A0") << Line::TripleRow << 0 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        // Triple rows count ten to a series: 27 is series 2, tens digit 7, and covers 270 to 279,
        // that is C70 to C79.
        QTest::newRow("triple row C7")
            << Line::TripleRow << 27 << QList<int>{270, 271, 272, 273, 274, 275, 276, 277, 278, 279};
        QTest::newRow("triple row L9") << Line::TripleRow << 119 << QList<int>{1190, 1191, 1192, 1193, 1194,
                                                                               1195, 1196, 1197, 1198, 1199};
        // A triple column stays inside one series and steps by ten over the tens digit.
        QTest::newRow("triple column A0")
            << Line::TripleColumn << 0 << QList<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90};
        // Column 103 is series 10, last digit 3: it starts at 1003 and ends at 1093, still in K.
        QTest::newRow("triple column K3")
            << Line::TripleColumn << 103
            << QList<int>{1003, 1013, 1023, 1033, 1043, 1053, 1063, 1073, 1083, 1093};
        // An index outside the kind's range gives an empty list, so a fill over it touches no box.
        QTest::newRow("double row 12") << Line::DoubleRow << 12 << QList<int>{};
        QTest::newRow("double column 10") << Line::DoubleColumn << 10 << QList<int>{};
        QTest::newRow("triple row 120") << Line::TripleRow << 120 << QList<int>{};
        QTest::newRow("triple column -1") << Line::TripleColumn << -1 << QList<int>{};
    }
    void lineBoxes() {
        QFETCH(Line, line);
        QFETCH(int, index);
        QFETCH(QList<int>, boxes);
        QCOMPARE(rasicells::boxesOf({line, index}), boxes);
    }

    // Each double and triple box lies on exactly the row box and the column box whose fill writes
    // it; singles have none.
    void everyBoxOnItsLines() {
        // Goes from box to lines. Triple 1043, for example, lies on row 1043 / 10 = 104 and on
        // column 10 * 10 + 3 = 103.
        for (Part part : {Part::Double, Part::Triple})
            for (int i = 0; i < rasicells::partSize(part); ++i) {
                const Box b{part, i};
                const auto row = rasicells::rowOf(b);
                const auto column = rasicells::columnOf(b);
                // Both must exist before they are dereferenced below.
                QVERIFY(row && column);
                QCOMPARE(rasicells::partOf(row->line), part);
                QVERIFY(rasicells::boxesOf(*row).contains(i));
                QVERIFY(rasicells::boxesOf(*column).contains(i));
                QCOMPARE(row->line, part == Part::Double ? Line::DoubleRow : Line::TripleRow);
                QCOMPARE(column->line, part == Part::Double ? Line::DoubleColumn : Line::TripleColumn);
            }
        // Goes the other way, from each line to its boxes, and asks each box for the line it was
        // reached by.
        for (Line line : {Line::DoubleRow, Line::DoubleColumn, Line::TripleRow, Line::TripleColumn}) {
            std::set<int> covered;
            for (int k = 0; k < rasicells::lineCount(line); ++k)
                for (int i : rasicells::boxesOf({line, k})) {
                    // The insert reports false for a box already seen, which would mean that two
                    // lines of the same kind both fill it.
                    QVERIFY2(covered.insert(i).second, "a box lies on two lines of one kind");
                    const Box b{rasicells::partOf(line), i};
                    const auto through = line == Line::DoubleRow || line == Line::TripleRow
                                             ? rasicells::rowOf(b)
                                             : rasicells::columnOf(b);
                    QCOMPARE(through, std::optional<LineBox>(LineBox{line, k}));
                }
            // No box came twice, so a count equal to the part's size means that the lines of this
            // kind leave none out.
            QCOMPARE(int(covered.size()), rasicells::partSize(rasicells::partOf(line)));
        }
        // Index 3 is a valid single, so the empty result comes from the part and not from the
        // range.
        QVERIFY(!rasicells::rowOf({Part::Single, 3}));
        QVERIFY(!rasicells::columnOf({Part::Single, 3}));
    }
};

VX_TEST_MAIN(TestRasiCells)
#include "tst_rasicells.moc"
