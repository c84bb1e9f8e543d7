// The pure rules of the two-digit board: its cell codes and bet texts, the ticket totals
// at the edge of the 16-bit fields, the series copy, the row and column fills, the lucky pick and
// the arrow-key moves of every series.
#include "shared/bettext.h"
#include "shared/boardmoves.h"
#include "shared/catalogue.h"
#include "shared/cellcodes.h"
#include "shared/digitroll.h"
#include "shared/digitrules.h"
#include "shared/formats.h"

#include "support/fixtureerror.h"
#include "support/testmain.h"

#include <QtTest>

#include <set>

namespace {

// Checks the shared two-digit board code with Qt Test: a slot ending in _data fills a table, and
// the slot of the same name then runs once per row. The helpers ahead of the class turn short
// specs into full boards, ticks, boxes and keys, and turn results back into sparse maps or names,
// so that a row stays readable and a failure prints plainly. A spec the helpers reject goes to
// FixtureError::raise instead of passing as a test result. The slots share no changing state, and
// random draws come from fixed seeds, so a failure can be repeated.
const games::Game& digitGame() {
    const games::Game* g = games::find("DIGIT", 1);
    if (!g) testsupport::FixtureError::raise("no DIGIT row at 1");
    return *g;
}

// Cells as the tests write them: "5:10,499:3" is cell 5 holding "10" and cell 499 holding "3";
// "0..31:999" puts 999 into cells 0 to 31.
QMap<int, QString> cellTexts(const QString& spec) {
    // A sparse map: a cell that is missing here counts as empty. Expected and actual boards are
    // both brought to this form before they are compared.
    QMap<int, QString> out;
    if (spec.isEmpty()) return out;
    for (const QString& item : spec.split(',')) {
        const qsizetype colon = item.indexOf(':');
        // A position of -1 means no colon and 0 means no cell before it; both are refused. The
        // text after the colon may be empty.
        if (colon < 1) testsupport::FixtureError::raise("bad cell " + item);
        const QString where = item.left(colon);
        const qsizetype dots = where.indexOf("..");
        // QString::left with a negative length returns the whole string, so a spec without dots
        // reads its single number here. "0..31" has its dots at position 1 and gives from 0 and to
        // 31.
        const int from = where.left(dots < 0 ? -1 : dots).toInt();
        const int to = dots < 0 ? from : where.mid(dots + 2).toInt();
        // Checked before the loop, so out never holds a cell the board lacks. A reversed range is
        // refused too, as it would otherwise write nothing and go unnoticed.
        if (from < 0 || to >= digit::cellCount || to < from)
            testsupport::FixtureError::raise("bad cells " + where);
        // Both ends are included, so "0..31:999" fills 32 cells. A later item overwrites an
        // earlier one for the same cell.
        for (int i = from; i <= to; ++i)
            out[i] = item.mid(colon + 1);
    }
    return out;
}

// Expands the sparse map to one entry per cell, with the list position as the cell index.
// QMap::value gives an empty string for a missing cell, so the list has full length even for an
// empty map.
QStringList board(const QMap<int, QString>& texts) {
    QStringList cells;
    for (int i = 0; i < digit::cellCount; ++i)
        cells << texts.value(i);
    return cells;
}

// The reverse of board(). Empty texts are dropped, while a typed "0" stays, because the test is on
// the text and not on its value.
QMap<int, QString> staked(const QStringList& cells) {
    QMap<int, QString> out;
    for (int i = 0; i < cells.size(); ++i)
        if (!cells[i].isEmpty()) out[i] = cells[i];
    return out;
}

// The copy boxes as the tests write them: "BD" ticks series B and D.
digit::Ticks ticks(const QString& letters) {
    // The braces set every tick to false, so only the letters named in the spec are on.
    digit::Ticks t{};
    for (QChar c : letters) {
        // The subtraction is done in int, so a character below 'A' gives a negative number and is
        // caught by the check that follows. "D" gives 3.
        const int s = c.unicode() - 'A';
        if (s < 0 || s >= digit::seriesCount) testsupport::FixtureError::raise("bad series " + letters);
        t[std::size_t(s)] = true;
    }
    return t;
}

// The line boxes and the cells they write, as the board holds them.
struct Lines {
    // Both lists start with one empty text for each line box of the whole board, so a box number
    // such as 47 indexes them directly without an offset per series.
    QStringList rows{digit::boxCount, QString()};
    QStringList columns{digit::boxCount, QString()};
    QMap<int, QString> cells;

    // One step of the tests: "h23=007" types 007 into row box 23, "v3=" empties column box 3.
    void apply(const QString& step) {
        // An equals sign before position 2 leaves no room for a box number after the letter, so
        // "h=5" is refused. "v-1=5" passes on purpose, as the fills need a box off the board.
        const qsizetype eq = step.indexOf('=');
        if (eq < 2 || (step[0] != 'h' && step[0] != 'v'))
            testsupport::FixtureError::raise("bad step " + step);
        const int box = step.mid(1, eq - 1).toInt();
        const bool row = step[0] == 'h';
        // The new text is stored before the fill is asked for, because the fill reads both lists
        // to work out crossings. A box off the board changes neither list but is still passed on,
        // which lets a row check that the fill then writes nothing.
        if (box >= 0 && box < digit::boxCount) (row ? rows : columns)[box] = step.mid(eq + 1);
        const QList<lineboxes::CellWrite> writes =
            row ? digit::rowFill(box, rows, columns) : digit::columnFill(box, rows, columns);
        // An empty text removes the cell instead of storing an empty string. Without that, an
        // emptied cell would still be a key in the map and the comparison with cellTexts() would
        // fail.
        for (const lineboxes::CellWrite& w : writes) {
            if (w.cell < 0 || w.cell >= digit::cellCount)
                testsupport::FixtureError::raise("write off the board");
            if (w.text.isEmpty())
                cells.remove(w.cell);
            else
                cells[w.cell] = w.text;
        }
    }
};

// Boxes as the tests name them: "c237" cell 237, "h23" row box 23, "v23" column box 23, "-" none.
std::optional<boardmoves::Box> box(const QString& s) {
    if (s == "-") return std::nullopt;
    // The number counts over the whole board, not within a series: "h23" is row box 3 of series C.
    const int i = s.mid(1).toInt();
    if (s.startsWith('c')) return boardmoves::cell(i);
    if (s.startsWith('h')) return boardmoves::rowbox(i);
    if (s.startsWith('v')) return boardmoves::columnbox(i);
    testsupport::FixtureError::raise("bad box " + s);
}

// Writes a box in the form that box() reads, with "-" for no box. Comparing names instead of boxes
// lets one text column express both a target and the lack of one.
QString name(const std::optional<boardmoves::Box>& b) {
    if (!b) return "-";
    const char* kind = b->kind == boardmoves::BoxKind::Cell     ? "c"
                       : b->kind == boardmoves::BoxKind::RowBox ? "h"
                                                                : "v";
    return kind + QString::number(b->index);
}

// Takes the four letters for the arrows or a decimal key code. The codes let rows such as "13"
// check that other keys move nothing.
int key(const QString& k) {
    if (k == "L") return boardmoves::KeyLeft;
    if (k == "R") return boardmoves::KeyRight;
    if (k == "U") return boardmoves::KeyUp;
    if (k == "D") return boardmoves::KeyDown;
    bool ok = false;
    const int code = k.toInt(&ok);
    if (!ok) testsupport::FixtureError::raise("bad key " + k);
    return code;
}

// Every stake control of one series.
QList<boardmoves::Box> seriesControls(int s) {
    // Cells advance by a hundred per series and line boxes by ten. Series 2 therefore gives cells
    // from 200 and row and column boxes from 20.
    QList<boardmoves::Box> all;
    for (int n = 0; n < digit::numbersPerSeries; ++n)
        all << boardmoves::cell(s * 100 + n);
    for (int k = 0; k < digit::boxesPerSeries; ++k)
        all << boardmoves::rowbox(s * 10 + k) << boardmoves::columnbox(s * 10 + k);
    return all;
}

// The keys tried on every box of the board in moves_stayInTheirSeries.
const int arrows[] = {boardmoves::KeyLeft, boardmoves::KeyUp, boardmoves::KeyRight, boardmoves::KeyDown};

} // namespace

// Each pair of slots is independent of the others. QFETCH and QTEST look columns up by name, so a
// column renamed in a _data slot must be renamed in its test as well.
class TestDigitRules : public QObject {
    Q_OBJECT

private slots:
    // ---- Cell codes and bet texts -------------------------------------------------------------

    void codes_data() {
        // The index is the series times 100 plus the number, so B42 is 142. The rows -1 and 500
        // sit just outside the two ends and expect an empty code.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("code");
        QTest::newRow("first") << 0 << "A00";
        QTest::newRow("A05") << 5 << "A05";
        QTest::newRow("B42") << 142 << "B42";
        QTest::newRow("C17") << 217 << "C17";
        QTest::newRow("last") << 499 << "E99";
        QTest::newRow("below") << -1 << "";
        QTest::newRow("above") << 500 << "";
    }
    void codes() {
        QFETCH(int, index);
        QFETCH(QString, code);
        QCOMPARE(cells::digit().code(index), code);
        // The way back is checked only where a code exists, since an empty code belongs to no
        // single index. That the empty code finds no cell is checked in codes_notOnTheBoard.
        if (!code.isEmpty()) QCOMPARE(cells::digit().index(code), std::optional<int>(index));
        // The addresses are compared, so the game must hand out the very same code object and not
        // an equal copy.
        QCOMPARE(&digitGame().codes(), &cells::digit());
    }

    void codes_notOnTheBoard_data() {
        QTest::addColumn<QString>("code");
        // Each text misses in its own way: a letter past E, too few or too many digits, a small
        // letter, no letter, nothing at all, two letters, and a blank between the digits.
        for (const char* c : {"F00", "A5", "A100", "a05", "05", "", "AA0", "E9 9"})
            QTest::newRow(c) << QString(c);
    }
    void codes_notOnTheBoard() {
        QFETCH(QString, code);
        QVERIFY(!cells::digit().index(code).has_value());
    }

    void bettext_data() {
        QTest::addColumn<QString>("cells");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty board") << ""
                                     << "";
        // Zeros count as no stake however many digits they have, so a board of "0" and "000" gives
        // the same empty text as an untouched one.
        QTest::newRow("only zeros") << "0:0,250:000,499:0"
                                    << "";
        QTest::newRow("two series") << "5:2,217:10"
                                    << "A05 * 2,C17 * 10";
        QTest::newRow("E99 alone") << "499:1"
                                   << "E99 * 1";
        // The spec names cell 100 first, yet A00 leads the text: the order comes from the cell
        // index and not from the order of typing.
        QTest::newRow("series before number") << "100:3,0:3"
                                              << "A00 * 3,B00 * 3";
        QTest::newRow("by number within a series") << "17:1,5:4"
                                                   << "A05 * 4,A17 * 1";
        QTest::newRow("leading zeros") << "342:007"
                                       << "D42 * 7";
        QTest::newRow("three digits") << "99:999"
                                      << "A99 * 999";
        QTest::newRow("every series' last") << "99:1,199:2,299:3,399:4,499:5"
                                            << "A99 * 1,B99 * 2,C99 * 3,D99 * 4,E99 * 5";
    }
    void bettext() {
        QFETCH(QString, cells);
        const QMap<int, QString> texts = cellTexts(cells);
        QList<qint64> q;
        // The quantity list covers every cell, zeros included, because the position in the list is
        // what names the cell to betlist.
        for (int i = 0; i < digit::cellCount; ++i)
            q << bets::quantity(texts.value(i));
        // The local string named cells does not get in the way here: before a double colon, C++
        // looks only for namespaces and types, so cells::digit() still finds the namespace.
        QTEST(bets::betlist(cells::digit(), q), "text");
    }

    // The longest text a board can make fits the 8000 characters the sale sends.
    void bettext_fullBoardFits() {
        // 65 is the largest equal stake for all 500 cells that stays within 32767: 500 times 65 is
        // 32500, while 66 would make 33000.
        QList<qint64> q(digit::cellCount, 65);
        const QString text = bets::betlist(cells::digit(), q);
        // 499 commas mean 500 entries, so no cell was left out. An entry such as "A00 * 65" has 8
        // characters, which makes 4000 for the entries and 4499 with the commas.
        QCOMPARE(text.count(','), 499);
        QVERIFY(text.size() <= 8000);
    }

    // A stored ticket back onto the board, as the repeats read it: with or without its game tag.
    void placement_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("cells");
        QTest::addColumn<QStringList>("skipped");
        QTest::newRow("as sold") << "A05 * 2,C17 * 10"
                                 << "5:2,217:10" << QStringList();
        QTest::newRow("tagged") << "DIGIT:A05 * 2,C17 * 10"
                                << "5:2,217:10" << QStringList();
        QTest::newRow("tag in small letters") << "digit:E99 * 3"
                                              << "499:3" << QStringList();
        // Only the part with the asked tag is read. Codes of the other games, such as KS, are
        // neither placed nor listed as skipped.
        QTest::newRow("among other games") << "CARD12:KS * 1|DIGIT:B00 * 4|TC:1 * 2"
                                           << "100:4" << QStringList();
        // An unknown code does not stop the reading: A07 after it is still placed. Skipped codes
        // come back in stored order and without their quantities.
        QTest::newRow("codes off the board") << "F00 * 1,A5 * 2,A07 * 3"
                                             << "7:3" << QStringList{"F00", "A5"};
        // A zero quantity is neither a stake nor a skipped code. If it came back as a stake, the
        // map would hold "0" for cell 0 and the row would fail.
        QTest::newRow("nothing staked") << "A00 * 0,A01 * 1"
                                        << "1:1" << QStringList();
    }
    void placement() {
        QFETCH(QString, stored);
        QFETCH(QString, cells);
        const bets::Placement p = bets::placement(cells::digit(), "DIGIT", stored);
        QMap<int, QString> got;
        // Quantities become text so that they can be compared with the same cell specs the other
        // tests use.
        for (const bets::Stake& s : p.stakes)
            got[s.cell] = QString::number(s.quantity);
        QCOMPARE(got, cellTexts(cells));
        QTEST(p.skipped, "skipped");
    }

    // ---- Totals at the 16-bit edge ------------------------------------------------------------

    void totals_data() {
        QTest::addColumn<QString>("cells");
        QTest::addColumn<QList<qint64>>("sums");
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<bool>("fits");
        using S = QList<qint64>;
        QTest::newRow("empty") << "" << S{0, 0, 0, 0, 0} << qint64(0) << true;
        QTest::newRow("A05 and E99") << "5:10,499:3" << S{10, 0, 0, 0, 3} << qint64(13) << true;
        // Halves go to the even neighbour. 0.5 beside 2 gives 2, where rounding halves up would
        // give 3; 1.5 beside 2 gives 4.
        QTest::newRow("a half goes down to even") << "0:0.5,1:2" << S{2, 0, 0, 0, 0} << qint64(2) << true;
        QTest::newRow("a half goes up to even") << "100:1.5,101:2" << S{0, 4, 0, 0, 0} << qint64(4) << true;
        // Digits at the start of a text count up to the first other character, so "12x" is 12, and
        // a text with none counts as 0.
        QTest::newRow("texts that are no number") << "0:abc,1:12x" << S{12, 0, 0, 0, 0} << qint64(12) << true;
        // 32 cells at 999 make 31968, and 799 more reach 32767, the largest signed 16-bit value.
        // The next row adds one and must no longer fit.
        QTest::newRow("a series full") << "0..31:999,32:799" << S{32767, 0, 0, 0, 0} << qint64(32767) << true;
        QTest::newRow("a series one over")
            << "0..31:999,32:800" << S{32768, 0, 0, 0, 0} << qint64(32768) << false;
        QTest::newRow("33 typed cells at 999")
            << "200..232:999" << S{0, 0, 32967, 0, 0} << qint64(32967) << false;
        QTest::newRow("spread over five, full") << "0:8000,100:8000,200:8000,300:8000,499:767"
                                                << S{8000, 8000, 8000, 8000, 767} << qint64(32767) << true;
        // Each series stays far below the limit here, so fits() can be false only because the sum
        // over all five is checked too: 4 times 8000 plus 768 is 32768.
        QTest::newRow("spread over five, one over")
            << "0:8000,100:8000,200:8000,300:8000,499:768" << S{8000, 8000, 8000, 8000, 768} << qint64(32768)
            << false;
        // Every series sits exactly on the limit and the total is 163835. Held in 16 bits, that
        // total would wrap to 32763 and wrongly seem to fit.
        QTest::newRow("counted wide, never wrapped")
            << "0:32767,100:32767,200:32767,300:32767,400:32767" << S{32767, 32767, 32767, 32767, 32767}
            << qint64(163835) << false;
        // A single cell can exceed the range by itself. 70000 cut to 16 bits would be 4464, so the
        // sum must be taken wide before it is judged.
        QTest::newRow("a long text written by code")
            << "7:70000" << S{70000, 0, 0, 0, 0} << qint64(70000) << false;
    }
    void totals() {
        QFETCH(QString, cells);
        QFETCH(QList<qint64>, sums);
        const digit::Totals t = digit::totals(board(cellTexts(cells)));
        QCOMPARE(QList<qint64>(t.sums.begin(), t.sums.end()), sums);
        QTEST(t.quantity, "quantity");
        QTEST(t.fits(), "fits");
    }

    // ---- Series copy --------------------------------------------------------------------------

    void written_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        QTest::newRow("no box ticked") << ""
                                       << "" << 5 << "5"
                                       << "5:5";
        // A copy goes to the same number in each ticked series, a hundred cells apart: 5 in series
        // A becomes 105 in series B.
        QTest::newRow("A05 copied to B") << ""
                                         << "B" << 5 << "5"
                                         << "5:5,105:5";
        // The tick stands for a target, not a link in both directions. With only B ticked, typing
        // in B writes B alone.
        QTest::newRow("B07 not copied to an unticked A") << ""
                                                         << "B" << 107 << "5"
                                                         << "107:5";
        QTest::newRow("the own series' box plays no part") << ""
                                                           << "AC" << 7 << "4"
                                                           << "7:4,207:4";
        QTest::newRow("C42 to all") << ""
                                    << "ABCDE" << 242 << "3"
                                    << "42:3,142:3,242:3,342:3,442:3";
        QTest::newRow("a copy overwrites") << "105:9,405:1"
                                           << "BE" << 5 << "2"
                                           << "5:2,105:2,405:2";
        // Emptying follows the same path as typing: an empty text is copied to the ticked series
        // and clears 105 and 305 along with 5.
        QTest::newRow("emptied with its copies") << "5:2,105:2,305:2"
                                                 << "BD" << 5 << ""
                                                 << "";
        // The sign is dropped before copying, so cell 203 gets "7" as well and no copy keeps the
        // minus.
        QTest::newRow("negative written as its magnitude") << ""
                                                           << "C" << 3 << "-7"
                                                           << "3:7,203:7";
        // Only the sign goes. The fraction stays in the cell text, and rounding is left to the
        // totals.
        QTest::newRow("negative with a fraction") << ""
                                                  << "" << 3 << "-2.5"
                                                  << "3:2.5";
        // Nothing is written, not even to the ticked series, and the board comes back as it was.
        QTest::newRow("off the board") << "1:1"
                                       << "ABCDE" << 500 << "5"
                                       << "1:1";
    }
    void written() {
        QFETCH(QString, before);
        QFETCH(QString, ticked);
        QFETCH(int, cell);
        QFETCH(QString, text);
        QFETCH(QString, after);
        QCOMPARE(staked(digit::written(board(cellTexts(before)), cell, text, ticks(ticked))),
                 cellTexts(after));
    }

    // Three typed into C42 with every box ticked raises the quantity by 15.
    void written_countsEveryCopy() {
        // The 4 in cell 0 is there so that the difference is measured on a board that is not
        // empty. It cancels out, leaving 5 cells times 3.
        const QStringList before = board(cellTexts("0:4"));
        const QStringList after = digit::written(before, 242, "3", ticks("ABCDE"));
        QCOMPARE(digit::totals(after).quantity - digit::totals(before).quantity, qint64(15));
    }

    // ---- Row and column fills -----------------------------------------------------------------

    void fills_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("cells"); // every other cell empty
        QTest::newRow("a row") << QStringList{"h0=5"} << "0..9:5";
        // Row 0 and column 3 cross at cell 3, which shows the sum 5 + 2 = 7. The other cells of
        // both lines show their own box's text.
        QTest::newRow("a column across it")
            << QStringList{"h0=5", "v3=2"}
            << "0..2:5,3:7,4..9:5,13:2,23:2,33:2,43:2,53:2,63:2,73:2,83:2,93:2";
        // The crossing falls back to the column's 2 instead of going empty, because the cell is
        // worked out again from the box that is still filled.
        QTest::newRow("the row emptied")
            << QStringList{"h0=5", "v3=2", "h0="} << "3:2,13:2,23:2,33:2,43:2,53:2,63:2,73:2,83:2,93:2";
        QTest::newRow("series C, row 3") << QStringList{"h23=4"} << "230..239:4";
        // Row box 42 is row 2 of series E, cells 420 to 429, and column box 47 is column 7, cells
        // 407 to 497. They meet at 427 with 1 + 6 = 7.
        QTest::newRow("series E, column 7 across row 2")
            << QStringList{"h42=1", "v47=6"}
            << "407:6,417:6,420..426:1,427:7,428..429:1,437:6,447:6,457:6,467:6,477:6,487:6,497:6";
        // Column box 0 belongs to series A and row box 10 to series B. They share no cell, so 100
        // to 109 hold a plain 5 with nothing added.
        QTest::newRow("another series' box is not crossed")
            << QStringList{"v0=2", "h10=5"}
            << "0:2,10:2,20:2,30:2,40:2,50:2,60:2,70:2,80:2,90:2,"
               "100..109:5";
        QTest::newRow("007 stays as typed") << QStringList{"h31=007"} << "310..319:007";
        // A cell under one filled box keeps the text as typed, but a crossing is a sum written as
        // a plain number: 0 and 007 give "7" in cell 311. The column's 0 counts as filled, so it
        // is written and not treated as empty.
        QTest::newRow("007 across a 0") << QStringList{"v31=0", "h31=007"}
                                        << "301:0,310:007,311:7,312..319:007,321:0,331:0,341:0,351:0,361:0,"
                                           "371:0,381:0,391:0";
        // The second step replaces the first: cells are set from the box texts and not added to,
        // so 1 followed by 12 gives 12 and not 13.
        QTest::newRow("typed digit by digit")
            << QStringList{"v19=1", "v19=12"}
            << "109:12,119:12,129:12,139:12,149:12,159:12,169:12,179:12,189:12,"
               "199:12";
        QTest::newRow("typed back to nothing") << QStringList{"v19=1", "v19=12", "v19=1", "v19="} << "";
        // The clearing order differs from the filling order. Any value left at one of the
        // crossings, such as cells 0, 7, 10 or 17, would show as an extra key in the map.
        QTest::newRow("emptied in any order")
            << QStringList{"h0=5", "v0=2", "h1=3", "v7=4", "v0=", "h0=", "v7=", "h1="} << "";
        QTest::newRow("a box off the board") << QStringList{"h50=5", "v-1=5"} << "";
    }
    void fills() {
        QFETCH(QStringList, steps);
        QFETCH(QString, cells);
        // A new object for every row, so line boxes filled by one row cannot cross those of the
        // next.
        Lines lines;
        for (const QString& step : steps)
            lines.apply(step);
        QCOMPARE(lines.cells, cellTexts(cells));
    }

    // ---- Today's result -----------------------------------------------------------------------

    void resultNumbers_data() {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("a whole result") << "A05-B17-C23-D40-E99" << QStringList{"05", "17", "23", "40", "99"};
        QTest::newRow("blanks around it")
            << "  A00-B01-C02-D03-E04 " << QStringList{"00", "01", "02", "03", "04"};
        // The list keeps five entries when the result is short, with empty texts for the series it
        // does not reach. Callers can therefore index it by series.
        QTest::newRow("seven characters") << "A05-B17" << QStringList{"05", "17", "", "", ""};
        // A number cut in half gives the digit that is there, "2", and is not padded or dropped.
        QTest::newRow("cut inside a number") << "A05-B17-C2" << QStringList{"05", "17", "2", "", ""};
        QTest::newRow("empty") << "" << QStringList{"", "", "", "", ""};
    }
    void resultNumbers() {
        QFETCH(QString, result);
        QTEST(digit::resultNumbers(result), "numbers");
    }

    // ---- Rolling result -----------------------------------------------------------------------

    // Each series rolls within ten of its drawn number, held to 0 to 99.
    void roll_ranges_data() {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QList<int>>("lows");
        QTest::addColumn<QList<int>>("highs");
        // 5 less ten would be -5 and is held to 0, and 95 plus ten is held to 99. 10 and 89 land
        // exactly on the two ends.
        QTest::newRow("near both ends")
            << "A05-B10-C50-D89-E95" << QList<int>{0, 0, 40, 79, 85} << QList<int>{15, 20, 60, 99, 99};
        QTest::newRow("the ends") << "A00-B99-C11-D88-E01" << QList<int>{0, 89, 1, 78, 0}
                                  << QList<int>{10, 99, 21, 98, 11};
        // A series without a drawn number gets the range of 0, which is 0 to 10, so it still has
        // something to roll through.
        QTest::newRow("cut short") << "A05-B17" << QList<int>{0, 7, 0, 0, 0}
                                   << QList<int>{15, 27, 10, 10, 10};
    }
    void roll_ranges() {
        QFETCH(QString, result);
        QFETCH(QList<int>, lows);
        QFETCH(QList<int>, highs);
        const digit::Roll roll(result);
        QList<int> l, h;
        for (int s = 0; s < 5; ++s) {
            l << roll.low(s);
            h << roll.high(s);
        }
        QCOMPARE(l, lows);
        QCOMPARE(h, highs);
        // A new roll has not ended before its first step, even where a series has no drawn number.
        QVERIFY(!roll.done());
    }

    // The labels show plain numbers of their ranges while they roll and rest on the drawn number as
    // the code writes it; no series rests before the one before it, and the roll ends with E.
    void roll_restsFromAToE_data() {
        QTest::addColumn<QString>("result");
        QTest::newRow("ordinary") << "A05-B12-C99-D00-E50";
        QTest::newRow("all alike") << "A07-B07-C07-D07-E07";
        // The last three series have an empty drawn text, so they must roll like the others and
        // then come to rest on an empty label.
        QTest::newRow("cut short") << "A05-B17";
    }
    void roll_restsFromAToE() {
        QFETCH(QString, result);
        const QStringList drawn = digit::resultNumbers(result);
        // One seed could pass by luck, as the course of a roll depends on the random numbers.
        // Forty seeds try forty courses for each result.
        for (quint32 seed = 1; seed <= 40; ++seed) {
            QRandomGenerator random(seed);
            digit::Roll roll(result);
            QStringList shown(5);
            int steps = 0;
            while (!roll.done()) {
                // The step limit turns a roll that never rests into a failed test instead of a run
                // that hangs.
                QVERIFY2(++steps < 100000, "the roll never ends");
                for (const digit::Roll::Show& s : roll.step(random)) {
                    // The state is read after step() has returned, so all the labels of one step
                    // are judged by where that step left the roll.
                    const bool rests = roll.stopped(s.series);
                    QVERIFY2(s.series == 0 || roll.stopped(s.series - 1) || !rests,
                             qPrintable(QString("series %1 rested early").arg(s.series)));
                    if (rests) {
                        QCOMPARE(s.text, drawn[s.series]);
                    } else {
                        const int v = s.text.toInt();
                        // Turning the number back into text shows that there is no leading zero: a
                        // rolling label reads "5", while the same number at rest reads "05".
                        QCOMPARE(QString::number(v), s.text);
                        QVERIFY(v >= roll.low(s.series) && v <= roll.high(s.series));
                    }
                    shown[s.series] = s.text;
                }
            }
            // shown keeps the last text of each series, so this also fails if a series stopped
            // without its resting text ever being handed out.
            QCOMPARE(shown, drawn);
            // A rested roll shows nothing more.
            QCOMPARE(roll.step(random), QList<digit::Roll::Show>());
        }
    }

    // A later series may hit its number before the one before it rests; it rolls on then.
    void roll_laterSeriesWaits() {
        bool waited = false;
        for (quint32 seed = 1; seed <= 200 && !waited; ++seed) {
            QRandomGenerator random(seed);
            digit::Roll roll("A00-B05-C00-D00-E00");
            // The plain text "5" tells the two cases apart: series B at rest would show "05". The
            // case need not come up with every seed, so the search goes on until one shows it.
            while (!roll.done() && !waited)
                for (const digit::Roll::Show& s : roll.step(random))
                    if (s.series == 1 && s.text == "5" && !roll.stopped(1)) waited = true;
        }
        QVERIFY(waited);
    }

    // ---- Lucky pick ---------------------------------------------------------------------------

    void pickCount_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count"); // -1: refused
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("seven") << "7" << 7;
        QTest::newRow("leading zero") << "05" << 5;
        QTest::newRow("the largest") << "99" << 99;
        // The value decides and not the length: five characters are accepted when they come to 99,
        // while "100" is refused with three.
        QTest::newRow("zeros before the largest") << "00099" << 99;
        QTest::newRow("100") << "100" << -1;
        QTest::newRow("150") << "150" << -1;
        QTest::newRow("1000") << "1000" << -1;
        // The number is beyond any built-in integer type, so it must be refused as too large and
        // not wrap round to a small count.
        QTest::newRow("too long for any integer") << "99999999999999999999999" << -1;
        QTest::newRow("digits then others") << "12x" << 12;
        // Without a digit at the start the count is 0, which is an accepted count and differs from
        // the refusal of "100".
        QTest::newRow("no digit first") << "x12" << 0;
    }
    void pickCount() {
        QFETCH(QString, text);
        QFETCH(int, count);
        // A refusal is an empty optional, so a caller can tell it from a count of 0.
        QCOMPARE(digit::pickCount(text), count < 0 ? std::nullopt : std::optional<int>(count));
    }

    void luckyPick_data() {
        QTest::addColumn<int>("series");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("picked");
        QTest::newRow("none") << 0 << 0 << 0;
        QTest::newRow("one of A") << 0 << 1 << 1;
        QTest::newRow("seven of C") << 2 << 7 << 7;
        QTest::newRow("99 of E") << 4 << 99 << 99;
        // 99 is the most a pick may take, one less than the series holds. A larger count gives an
        // empty list and not a pick cut down to 99.
        QTest::newRow("100 refused") << 1 << 100 << 0;
        QTest::newRow("a series off the board") << 5 << 3 << 0;
        QTest::newRow("a negative count") << 3 << -1 << 0;
    }
    void luckyPick() {
        QFETCH(int, series);
        QFETCH(int, count);
        QFETCH(int, picked);
        // A count of -1 becomes the largest quint32, and adding 20 wraps to 19. Unsigned wrapping
        // is well defined in C++, so that row has a fixed seed too.
        QRandomGenerator random(20 + quint32(count));
        const QList<int> got = digit::luckyPick(series, count, random);
        QCOMPARE(int(got.size()), picked);
        // A set drops duplicates, so an equal size shows that no cell was picked twice.
        QCOMPARE(int(std::set<int>(got.begin(), got.end()).size()), picked);
        for (int cell : got)
            QVERIFY2(cell >= series * 100 && cell < series * 100 + 100, qPrintable(QString::number(cell)));
    }

    // Every number of the series can be drawn, and every one can be the one a pick of 99 leaves out;
    // over many picks each number comes up about as often as the others.
    void luckyPick_everyNumber() {
        QRandomGenerator random(7);
        // Both lists are counted by the number within series D, which is why 300 is taken off each
        // cell.
        QList<int> drawn(100, 0), leftOut(100, 0);
        const int rounds = 5000;
        for (int k = 0; k < rounds; ++k) {
            for (int cell : digit::luckyPick(3, 1, random))
                ++drawn[cell - 300];
            QList<int> all = digit::luckyPick(3, 99, random);
            // binary_search needs sorted input, and the order of a pick is not something to rely
            // on.
            std::sort(all.begin(), all.end());
            for (int n = 0; n < 100; ++n)
                if (!std::binary_search(all.begin(), all.end(), 300 + n)) ++leftOut[n];
        }
        for (int n = 0; n < 100; ++n) {
            // 5000 single picks over 100 numbers give about 50 each, and so do the 5000 left-out
            // numbers. The bounds are wide enough for ordinary spread but catch a number that is
            // never or far too often chosen.
            QVERIFY2(drawn[n] > 10 && drawn[n] < 100,
                     qPrintable(QString("%1 drawn %2").arg(n).arg(drawn[n])));
            QVERIFY2(leftOut[n] > 10 && leftOut[n] < 100,
                     qPrintable(QString("%1 left %2").arg(n).arg(leftOut[n])));
        }
    }

    // ---- Arrow-key moves ----------------------------------------------------------------------

    // The same rule in every series: the rows below are written for series s and run for all five,
    // s in a box name standing for the series' hundred (cells) or ten (line boxes).
    void moves_data() {
        QTest::addColumn<int>("series");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("to");
        // Holds a move as it looks in series A. The target number is ignored when tokind is '-',
        // so the zeros in those rows mean nothing.
        struct Row {
            const char* what;
            int from; // cell number, or line box within the series
            char kind;
            const char* key;
            int to;
            char tokind; // '-' for no move
        };
        // Right from the last cell of a row goes to its row box and from there to the next row, so
        // 09 leads to row box 0 and then to 10. Below row 9 come the column boxes, and at the
        // outer edges there is no move.
        const Row rows[] = {
            {"00 left", 0, 'c', "L", 0, '-'},
            {"00 up", 0, 'c', "U", 0, '-'},
            {"00 right", 0, 'c', "R", 1, 'c'},
            {"00 down", 0, 'c', "D", 10, 'c'},
            {"09 right", 9, 'c', "R", 0, 'h'},
            {"09 up", 9, 'c', "U", 0, '-'},
            {"09 down", 9, 'c', "D", 19, 'c'},
            {"10 left", 10, 'c', "L", 0, 'h'},
            {"10 up", 10, 'c', "U", 0, 'c'},
            {"50 left", 50, 'c', "L", 4, 'h'},
            {"59 right", 59, 'c', "R", 5, 'h'},
            {"37 left", 37, 'c', "L", 36, 'c'},
            {"37 up", 37, 'c', "U", 27, 'c'},
            {"90 left", 90, 'c', "L", 8, 'h'},
            {"90 down", 90, 'c', "D", 0, 'v'},
            {"99 right", 99, 'c', "R", 9, 'h'},
            {"99 down", 99, 'c', "D", 9, 'v'},
            {"99 left", 99, 'c', "L", 98, 'c'},
            {"99 up", 99, 'c', "U", 89, 'c'},
            {"row 0 left", 0, 'h', "L", 9, 'c'},
            {"row 0 up", 0, 'h', "U", 0, '-'},
            {"row 0 right", 0, 'h', "R", 10, 'c'},
            {"row 0 down", 0, 'h', "D", 1, 'h'},
            {"row 3 left", 3, 'h', "L", 39, 'c'},
            {"row 3 up", 3, 'h', "U", 2, 'h'},
            {"row 3 right", 3, 'h', "R", 40, 'c'},
            {"row 3 down", 3, 'h', "D", 4, 'h'},
            {"row 9 left", 9, 'h', "L", 99, 'c'},
            {"row 9 right", 9, 'h', "R", 0, 'v'},
            {"row 9 down", 9, 'h', "D", 0, '-'},
            {"column 0 left", 0, 'v', "L", 9, 'h'},
            {"column 0 up", 0, 'v', "U", 90, 'c'},
            {"column 3 left", 3, 'v', "L", 2, 'v'},
            {"column 3 right", 3, 'v', "R", 4, 'v'},
            {"column 3 up", 3, 'v', "U", 93, 'c'},
            {"column 3 down", 3, 'v', "D", 0, '-'},
            {"column 9 right", 9, 'v', "R", 0, '-'},
            {"column 9 up", 9, 'v', "U", 99, 'c'},
            {"column 9 down", 9, 'v', "D", 0, '-'},
            {"enter", 37, 'c', "13", 0, '-'},
            {"tab", 3, 'h', "9", 0, '-'},
            {"home", 3, 'v', "36", 0, '-'},
            {"V", 37, 'c', "86", 0, '-'},
        };
        // Adds the offset of the series: for series 2, cell 37 becomes "c237" and row box 3
        // becomes "h23".
        const auto named = [](char kind, int i, int s) {
            if (kind == '-') return QString("-");
            return QString(kind) + QString::number(kind == 'c' ? s * 100 + i : s * 10 + i);
        };
        // The letter in front keeps the row names unique, since the same descriptions are used
        // once per series.
        for (int s = 0; s < digit::seriesCount; ++s)
            for (const Row& r : rows)
                QTest::addRow("%c %s", char('A' + s), r.what)
                    << s << named(r.kind, r.from, s) << QString(r.key) << named(r.tokind, r.to, s);
    }
    void moves() {
        QFETCH(int, series);
        QFETCH(QString, from);
        QFETCH(QString, key);
        const std::optional<boardmoves::Box> f = box(from);
        QVERIFY(f);
        // The fetched string named key hides the helper function of the same name, so the leading
        // colons are needed to reach it.
        QTEST(name(boardmoves::digitmoves(series).target(*f, ::key(key))), "to");
        QTEST(name(boardmoves::digitmoves().target(*f, ::key(key))), "to");
    }

    // A series' table knows none of the other series' boxes, so no move leaves a series; and the
    // whole board's table moves each box as its series' table does.
    void moves_stayInTheirSeries() {
        for (int s = 0; s < digit::seriesCount; ++s) {
            const QList<boardmoves::Box> own = seriesControls(s);
            for (int other = 0; other < digit::seriesCount; ++other)
                for (const boardmoves::Box& b : seriesControls(other))
                    for (int k : arrows) {
                        // Boxes of other series are put to this table as well, and it must answer
                        // with no move instead of one belonging to their own series.
                        const std::optional<boardmoves::Box> to = boardmoves::digitmoves(s).target(b, k);
                        if (other != s) {
                            QVERIFY2(!to, qPrintable(QString("%1 in series %2").arg(name(b)).arg(s)));
                            // The comparison with the whole board's table holds only for the
                            // series' own boxes, as that table does move the boxes of the other
                            // series.
                            continue;
                        }
                        if (to) QVERIFY2(own.contains(*to), qPrintable(name(b) + " -> " + name(to)));
                        QCOMPARE(name(boardmoves::digitmoves().target(b, k)), name(to));
                    }
        }
        // A series number off the board still gives a table that can be asked, one without a move
        // for cell 0.
        QVERIFY(!boardmoves::digitmoves(5).target(boardmoves::cell(0), boardmoves::KeyRight));
        QVERIFY(!boardmoves::digitmoves(-1).target(boardmoves::cell(0), boardmoves::KeyRight));
    }

    // Right walks every box of a series once in reading order, from its first cell to its last
    // column box, and Left walks back the same way; Down walks each column onto its column box.
    void moves_chains() {
        for (int s = 0; s < digit::seriesCount; ++s) {
            const boardmoves::MoveTable& t = boardmoves::digitmoves(s);
            QList<boardmoves::Box> walked{boardmoves::cell(s * 100)};
            // The walk ends where Right has no target. A table that wrapped round would never stop
            // here, hence the size limit inside the loop.
            while (const std::optional<boardmoves::Box> next =
                       t.target(walked.last(), boardmoves::KeyRight)) {
                // Each step is undone at once, so checking Left needs no second walk and a failure
                // stops at the pair of boxes that disagree.
                QCOMPARE(t.target(*next, boardmoves::KeyLeft), std::optional<boardmoves::Box>(walked.last()));
                walked << *next;
                if (walked.size() > 120) QFAIL("the walk does not end");
            }
            // 100 cells, 10 row boxes and 10 column boxes make 120.
            QCOMPARE(walked.size(), 120);
            // Each row takes 11 places, its ten cells and then its row box. Row 1 therefore begins
            // at place 11, and the column boxes follow the ten rows at place 110.
            QCOMPARE(walked[10], boardmoves::rowbox(s * 10));
            QCOMPARE(walked[11], boardmoves::cell(s * 100 + 10));
            QCOMPARE(walked[110], boardmoves::columnbox(s * 10));
            QCOMPARE(walked.last(), boardmoves::columnbox(s * 10 + 9));
            for (int c = 0; c < 10; ++c) {
                boardmoves::Box at = boardmoves::cell(s * 100 + c);
                // Nine steps down lead from row 0 to row 9, each adding ten to the cell. The
                // tenth, checked after the loop, must reach the column box with the same number as
                // the column.
                for (int r = 1; r < 10; ++r) {
                    at = *t.target(at, boardmoves::KeyDown);
                    QCOMPARE(at, boardmoves::cell(s * 100 + r * 10 + c));
                }
                QCOMPARE(t.target(at, boardmoves::KeyDown),
                         std::optional<boardmoves::Box>(boardmoves::columnbox(s * 10 + c)));
            }
        }
    }

    // The other boards keep wrapping at their ends.
    void moves_otherBoardsStillWrap() {
        // Guards against the digit board's rule of stopping at the edges spreading to this table:
        // here Down and Right from column box 13 lead on to v1 and h3.
        const boardmoves::MoveTable& t = boardmoves::card52moves();
        QCOMPARE(name(t.target(boardmoves::columnbox(13), boardmoves::KeyDown)), QString("v1"));
        QCOMPARE(name(t.target(boardmoves::columnbox(13), boardmoves::KeyRight)), QString("h3"));
    }
};

// The moc file included after this holds the generated meta-object code. A Q_OBJECT class declared
// in a .cpp file needs it there, after the class, and Qt Test finds the slots through it.
VX_TEST_MAIN(TestDigitRules)
#include "tst_digitrules.moc"
