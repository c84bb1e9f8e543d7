// The line boxes of the TC screen: the cells a line box names, and what typing, the mouse and a line
// button's chip write into them.
#include "games/tc/tclines.h"
#include "support/testmain.h"

#include <QtTest>

using cells::Part;
using lineboxes::CellWrite;
using stakechips::Button;
using tclines::Line;
using tclines::Mode;
using tclines::Side;

// Checks how a box or button that stands for ten cells turns into writes to those cells. A box
// number is first resolved to a line and the line to its cells; typed text, mouse input and chips
// then produce writes for them. The writes are flattened to "cell=text" strings and compared as
// lists, so order counts and a missing entry means that the cell is not written. Keeping texts as
// strings tells 05 from 5, and an emptied cell from an untouched one.
Q_DECLARE_METATYPE(Part)
Q_DECLARE_METATYPE(Side)
Q_DECLARE_METATYPE(Mode)
Q_DECLARE_METATYPE(Button)
Q_DECLARE_METATYPE(tclines::Line)
Q_DECLARE_METATYPE(std::optional<tclines::Line>)

namespace {

using Texts = QList<std::pair<int, QString>>;
QStringList boxes(const Texts& set) {
    // Starts from ten empty boxes, so a key must be 0 to 9 and a box not named counts as empty.
    QStringList t(10);
    for (const auto& [k, text] : set)
        t[k] = text;
    return t;
}

// The texts a fill leaves in the line's cells, cell by cell, as "cell=text".
QStringList written(const QList<CellWrite>& writes) {
    QStringList out;
    for (const CellWrite& w : writes)
        out << QStringLiteral("%1=%2").arg(w.cell).arg(w.text);
    return out;
}

// The same ten cells, each with its text.
QStringList filled(const QList<int>& cells, const QStringList& texts) {
    // Cells and texts are paired by position, so there must be at least as many texts as cells.
    QStringList out;
    for (int k = 0; k < cells.size(); ++k)
        out << QStringLiteral("%1=%2").arg(cells[k]).arg(texts[k]);
    return out;
}

// Gives the expected cells as plain arithmetic, independent of tclines: run(30, 1) is 30 to 39,
// run(407, 10) is 407, 417 and so on to 497.
QList<int> run(int first, int step) {
    QList<int> out;
    for (int k = 0; k < 10; ++k)
        out << first + step * k;
    return out;
}

} // namespace

// The slots typed and mouse build their expected cells with tclines::cellsof, which lines checks
// against plain numbers. When several fail together, the cell mapping is the first place to look.
class TestTcLineRules : public QObject {
    Q_OBJECT

private slots:
    // A line box names its line; the line's cells run along its row or down its column.
    void lines_data() {
        QTest::addColumn<Part>("part");
        QTest::addColumn<Side>("side");
        QTest::addColumn<int>("box");
        // An optional lets a row say that its box names no line.
        QTest::addColumn<std::optional<Line>>("line");
        QTest::addColumn<QList<int>>("cells");
        const std::optional<Line> none;
        // Doubles have a single room, so the third value is 0 and the box number goes into the
        // fourth. A row's cells go up by 1 from 30, a column's by 10 from 3.
        QTest::newRow("double row 3")
            << Part::Double << Side::Row << 3 << std::optional<Line>(Line{Part::Double, Side::Row, 0, 3})
            << run(30, 1);
        QTest::newRow("double column 3")
            << Part::Double << Side::Column << 3
            << std::optional<Line>(Line{Part::Double, Side::Column, 0, 3}) << run(3, 10);
        QTest::newRow("triple row box 0")
            << Part::Triple << Side::Row << 0 << std::optional<Line>(Line{Part::Triple, Side::Row, 0, 0})
            << run(0, 1);
        // A triple box number is the room times ten plus the place in it: 37 is room 3, place 7,
        // and the row starts at 3 * 100 + 7 * 10 = 370.
        QTest::newRow("triple row box 37")
            << Part::Triple << Side::Row << 37 << std::optional<Line>(Line{Part::Triple, Side::Row, 3, 7})
            << run(370, 1);
        QTest::newRow("triple row box 99")
            << Part::Triple << Side::Row << 99 << std::optional<Line>(Line{Part::Triple, Side::Row, 9, 9})
            << run(990, 1);
        QTest::newRow("triple column box 10")
            << Part::Triple << Side::Column << 10
            << std::optional<Line>(Line{Part::Triple, Side::Column, 1, 0}) << run(100, 10);
        // A column starts at the room's hundred plus the place: box 47 gives 407, and steps of 10
        // up to 497 stay within room 4.
        QTest::newRow("triple column box 47")
            << Part::Triple << Side::Column << 47
            << std::optional<Line>(Line{Part::Triple, Side::Column, 4, 7}) << run(407, 10);
        QTest::newRow("triple column box 99")
            << Part::Triple << Side::Column << 99
            << std::optional<Line>(Line{Part::Triple, Side::Column, 9, 9}) << run(909, 10);
        // Double boxes end at 9 and triple ones at 99, and a number beyond gives no line instead
        // of wrapping to another. The empty cell lists in these rows are fillers, as lines returns
        // before it reads them.
        QTest::newRow("double box 10") << Part::Double << Side::Row << 10 << none << QList<int>{};
        QTest::newRow("triple box 100") << Part::Triple << Side::Column << 100 << none << QList<int>{};
        QTest::newRow("triple box -1") << Part::Triple << Side::Row << -1 << none << QList<int>{};
        QTest::newRow("singles have no lines") << Part::Single << Side::Row << 1 << none << QList<int>{};
    }
    void lines() {
        QFETCH(Part, part);
        QFETCH(Side, side);
        QFETCH(int, box);
        QFETCH(std::optional<Line>, line);
        QCOMPARE(tclines::ofbox(part, side, box), line);
        // An empty optional must not be dereferenced, so a row without a line ends once ofbox has
        // been checked.
        if (!line) return;
        // boxof has to undo ofbox: room 3 and place 7 go back to 37.
        QCOMPARE(tclines::boxof(*line), box);
        QTEST(tclines::cellsof(*line), "cells");
    }

    // A typed line box: its text where the crossing box is empty, else both values' sum.
    void typed_data() {
        QTest::addColumn<Line>("line");
        QTest::addColumn<QStringList>("rowboxes");
        QTest::addColumn<QStringList>("columnboxes");
        QTest::addColumn<QStringList>("cells"); // only the cells that differ from the line box's text
        QTest::addColumn<QString>("rest");      // what every other cell of the line gets
        const Line drow3{Part::Double, Side::Row, 0, 3}, dcol3{Part::Double, Side::Column, 0, 3};
        // The box lists cover one room. The text of trow47 is therefore rowboxes[7], and column
        // box k crosses it at cell 470 + k.
        const Line trow47{Part::Triple, Side::Row, 4, 7}, tcol12{Part::Triple, Side::Column, 1, 2};
        QTest::newRow("double row, columns empty")
            << drow3 << boxes({{3, "5"}}) << boxes({}) << QStringList{} << "5";
        // Column 2 crosses row 3 at cell 32, which gets 5 + 4 = 9, while the other nine cells get
        // 5.
        QTest::newRow("double row, column 2 holds 4")
            << drow3 << boxes({{3, "5"}}) << boxes({{2, "4"}}) << QStringList{"32=9"} << "5";
        QTest::newRow("double row, column 2 holds 0")
            << drow3 << boxes({{3, "5"}}) << boxes({{2, "0"}}) << QStringList{"32=5"} << "5";
        QTest::newRow("double row 05 stays 05")
            << drow3 << boxes({{3, "05"}}) << boxes({}) << QStringList{} << "05";
        // A sum is written as a plain number, so 05 and 3 give 8 and not 08. Cells with an empty
        // crossing box keep the typed 05.
        QTest::newRow("double row 05 with 3 sums")
            << drow3 << boxes({{3, "05"}}) << boxes({{2, "3"}}) << QStringList{"32=8"} << "05";
        // An emptied box adds nothing, so the crossing 4 remains in cell 32. The other cells are
        // still written, with an empty text that clears them.
        QTest::newRow("double row emptied, column 2 holds 4")
            << drow3 << boxes({}) << boxes({{2, "4"}}) << QStringList{"32=4"} << "";
        QTest::newRow("double row 0") << drow3 << boxes({{3, "0"}}) << boxes({}) << QStringList{} << "0";
        // For a column the roles swap: its own text is columnboxes[3], and row box 2 crosses it at
        // cell 23.
        QTest::newRow("double column, row 2 holds 4")
            << dcol3 << boxes({{2, "4"}}) << boxes({{3, "5"}}) << QStringList{"23=9"} << "5";
        QTest::newRow("double column emptied, row 2 holds 4")
            << dcol3 << boxes({{2, "4"}}) << boxes({}) << QStringList{"23=4"} << "";
        QTest::newRow("triple row of room 4, column 1 holds 7")
            << trow47 << boxes({{7, "20"}}) << boxes({{1, "7"}}) << QStringList{"471=27"} << "20";
        // Two three-digit values may sum to four digits, and 1998 is written uncut.
        QTest::newRow("triple column of room 1, 999 and 999")
            << tcol12 << boxes({{5, "999"}}) << boxes({{2, "999"}}) << QStringList{"152=1998"} << "999";
        // A crossing 0 is a value, not an empty box. It forces a sum, so cell 102 gets 7 while the
        // others keep 007.
        QTest::newRow("triple column 007 and 0")
            << tcol12 << boxes({{0, "0"}}) << boxes({{2, "007"}}) << QStringList{"102=7"} << "007";
    }
    void typed() {
        QFETCH(Line, line);
        QFETCH(QStringList, rowboxes);
        QFETCH(QStringList, columnboxes);
        QFETCH(QStringList, cells);
        QFETCH(QString, rest);
        const QList<int> ten = tclines::cellsof(line);
        // All ten cells start with rest, then entries with the same cell number as one in cells
        // are replaced in place, which keeps the line's order. An entry for a cell outside the
        // line would match nothing and change nothing.
        QStringList want = filled(ten, QStringList(10, rest));
        for (const QString& c : cells)
            for (QString& w : want)
                if (w.section('=', 0, 0) == c.section('=', 0, 0)) w = c;
        QCOMPARE(written(tclines::boxfill(line, Mode::Keyboard, rowboxes, columnboxes)), want);
    }

    // With the mouse a row box writes nothing; a column box hands its text on unchanged, the
    // crossing boxes unread.
    void mouse_data() {
        QTest::addColumn<Line>("line");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("writes");
        for (const Part part : {Part::Double, Part::Triple}) {
            const char* p = part == Part::Double ? "double" : "triple";
            for (const char* text : {"6", "05", "", "0"}) {
                // newRow copies the name, so the temporary string behind qPrintable need not
                // outlive the call.
                QTest::newRow(qPrintable(QStringLiteral("%1 row '%2'").arg(p, text)))
                    << Line{part, Side::Row, 4, 2} << QString(text) << false;
                QTest::newRow(qPrintable(QStringLiteral("%1 column '%2'").arg(p, text)))
                    << Line{part, Side::Column, 4, 2} << QString(text) << true;
            }
        }
    }
    void mouse() {
        QFETCH(Line, line);
        QFETCH(QString, text);
        QFETCH(bool, writes);
        QStringList crossing = boxes({});
        // The 3 makes a read of a crossing box visible: a column text of 6 would come out as 9.
        // The line's other own boxes hold 3 too, so taking the wrong one also shows.
        crossing.fill("3");
        QStringList own = crossing;
        // Index 2 is the place given to the lines in mouse_data, and the two must change together.
        own[2] = text;
        // boxfill takes the row boxes first and the column boxes second whatever the line's side,
        // so own and crossing trade places.
        const QList<CellWrite> got = line.side == Side::Row
                                         ? tclines::boxfill(line, Mode::Mouse, own, crossing)
                                         : tclines::boxfill(line, Mode::Mouse, crossing, own);
        QCOMPARE(written(got),
                 writes ? filled(tclines::cellsof(line), QStringList(10, text)) : QStringList{});
    }

    // A line button's chip on every cell of the line: added, taken off, or nothing.
    void chipped_data() {
        QTest::addColumn<Line>("line");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("worth");
        QTest::addColumn<Button>("button");
        QTest::addColumn<QStringList>("writes");
        const Line drow2{Part::Double, Side::Row, 0, 2}, tcol53{Part::Triple, Side::Column, 5, 3};
        const QStringList mixed = {"", "5", "05", "20", "0", "12", "3", "10", "abc", "4"};
        // Left adds to the number in the cell, so 05 becomes 10. An empty text and abc count as 0
        // and become 5, which means that all ten cells are written.
        QTest::newRow("double row, left 5")
            << drow2 << mixed << 5 << Button::Left << QStringList{"20=5",  "21=10", "22=10", "23=25", "24=5",
                                                                  "25=17", "26=8",  "27=15", "28=5",  "29=9"};
        // Right takes off, so 12 becomes 7, and a result of zero or less empties the cell: 3 gives
        // an empty text, not -2. Cells 20, 24 and 28 hold nothing, 0 and abc, so they have no
        // stake to reduce and are not written.
        QTest::newRow("double row, right 5")
            << drow2 << mixed << 5 << Button::Right
            << QStringList{"21=", "22=", "23=15", "25=7", "26=", "27=5", "29="};
        // Text k belongs to cell 503 + 10 * k: the 20 at position 3 is in cell 533 and becomes 30.
        QTest::newRow("triple column of room 5, left 10")
            << tcol53 << mixed << 10 << Button::Left
            << QStringList{"503=10", "513=15", "523=15", "533=30", "543=10",
                           "553=22", "563=13", "573=20", "583=10", "593=14"};
        QTest::newRow("triple column of room 5, right 10")
            << tcol53 << mixed << 10 << Button::Right
            << QStringList{"513=", "523=", "533=10", "553=2", "563=", "573=", "593="};
        QTest::newRow("middle button") << tcol53 << mixed << 10 << Button::Middle << QStringList{};
        // Both 1 and 99 would fall below zero with a chip of 100 and are emptied. The eight empty
        // cells get no write.
        QTest::newRow("a chip above every stake empties them all")
            << drow2 << QStringList{"1", "99", "", "", "", "", "", "", "", ""} << 100 << Button::Right
            << QStringList{"20=", "21="};
    }
    void chipped() {
        QFETCH(Line, line);
        QFETCH(QStringList, texts);
        QFETCH(int, worth);
        QFETCH(Button, button);
        // Unwritten cells are absent from the expected list, so a needless write fails a row just
        // as a wrong text does.
        QTEST(written(tclines::chipfill(line, texts, worth, button)), "writes");
    }
};

VX_TEST_MAIN(TestTcLineRules)
#include "tst_tclinerules.moc"
