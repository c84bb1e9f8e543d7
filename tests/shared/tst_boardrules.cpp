// The rules of the card boards: cell codes and their tables, bet items and lists and their reading
// back, stakes and their placement, the results strip's scroll values and ladders, the line boxes'
// fills, and the arrow-key moves of CARD12 and CARD20 checked against their arrangement.
#include "shared/bettext.h"
#include "shared/boardmoves.h"
#include "shared/cellcodes.h"
#include "shared/drawplan.h"
#include "shared/formats.h"
#include "shared/lineboxes.h"
#include "shared/resultstrip.h"

#include "support/fixtureerror.h"
#include "support/planlookup.h"
#include "support/testmain.h"

#include <QtTest>

#include <cmath>

using testsupport::at;
using testsupport::plan;

namespace {

// Checks the rules of the card boards by calling their functions directly on rows of short texts
// and numbers. The helpers turn those texts into the objects under test: table finds a code table,
// box and name translate a box to and from its notation, and LineBoard replays edits in the order
// a row lists them. A test with rows is a pair, where the data function declares the columns and
// the test fetches them by the same names, so a renamed column must change in both. The later
// groups lean on the earlier ones: bet lists need the code tables, and the whole-row check needs
// the ladder.
const cells::CodeTable& table(const QString& name) {
    // A game played in three parts has a table for each part, so the numbered names belong to this
    // test alone: TC2 is the doubles of TC. The plain name TC gives null from boardcodes.
    if (name == "TC1") return cells::tccodes(cells::Part::Single);
    if (name == "TC2") return cells::tccodes(cells::Part::Double);
    if (name == "TC3") return cells::tccodes(cells::Part::Triple);
    if (name == "RASI1") return cells::rasicodes(cells::Part::Single);
    if (name == "RASI2") return cells::rasicodes(cells::Part::Double);
    if (name == "RASI3") return cells::rasicodes(cells::Part::Triple);
    const cells::CodeTable* t = cells::boardcodes(name);
    // A misspelt board in a row ends here. The return below dereferences the pointer, so it relies
    // on raise not coming back.
    if (!t) testsupport::FixtureError::raise("no code table " + name);
    return *t;
}

// The lobby's named lookup of a card board.
std::optional<int> namedLookup(const QString& board, const QString& code) {
    // These functions are asked beside the tables' own index, so that the two ways of finding a
    // code cannot drift apart. DIGIT and the part tables have no branch here and would end in the
    // raise, which is why the callers test for the CARD prefix first.
    if (board == "CARD12") return cells::card12index(code);
    if (board == "CARD16") return cells::card16index(code);
    if (board == "CARD20") return cells::card20index(code);
    if (board == "CARD52") return cells::card52index(code);
    if (board == "CARD120") return cells::card120index(code);
    testsupport::FixtureError::raise("no named lookup for " + board);
}

// Box notation of the tests: "c5" cell 5, "h2" row box 2, "v3" column box 3, "-" no move.
std::optional<boardmoves::Box> box(const QString& s) {
    // The dash gives an empty optional. It may stand for an expected move but not for a start:
    // noMove and checkMoves dereference the start box without asking.
    if (s == "-") return std::nullopt;
    const int i = s.mid(1).toInt();
    if (s.startsWith('c')) return boardmoves::cell(i);
    if (s.startsWith('h')) return boardmoves::rowbox(i);
    if (s.startsWith('v')) return boardmoves::columnbox(i);
    testsupport::FixtureError::raise("bad box " + s);
}

// The reverse of box. Moves are compared as texts, so a failure prints c5 rather than a struct,
// and a missing move can stand in the same column as a real one.
QString name(const std::optional<boardmoves::Box>& b) {
    if (!b) return "-";
    const char* kind = b->kind == boardmoves::BoxKind::Cell     ? "c"
                       : b->kind == boardmoves::BoxKind::RowBox ? "h"
                                                                : "v";
    return kind + QString::number(b->index);
}

// Any count but 20 gives the 12-card grid, so a further board size needs a case of its own here.
const lineboxes::LineGrid& grid(int cells) {
    return cells == 20 ? lineboxes::card20grid : lineboxes::card12grid;
}

// A board with line boxes as its windows hold it: cells and boxes as texts. A write to a line box
// first makes a negative value positive, then fills its line from the boxes, as the change
// handling of the box does.
struct LineBoard {
    // Held by value, and the measure of the three lists below: 3 rows of 4 columns need 12 cells,
    // 3 row boxes and 4 column boxes. Changing its shape later would leave the lists at the wrong
    // length.
    lineboxes::LineGrid grid;
    QStringList cells, rows, columns;

    // The lists get their full length of empty texts at once, because step and apply assign by
    // index and do not append.
    explicit LineBoard(const lineboxes::LineGrid& g)
        : grid(g), cells(g.rows * g.columns), rows(g.rows), columns(g.columns) {}

    // A write names the cell by its board number while the list counts from 0, so the grid's first
    // number is taken off: with a first cell of 100, cell 130 is entry 30. Cells without a write
    // keep their text.
    void apply(const QList<lineboxes::CellWrite>& writes) {
        for (const lineboxes::CellWrite& w : writes)
            cells[w.cell - grid.first] = w.text;
    }
    // "r1=5" row box 1, "c2=3" column box 2, "x6=9" typed straight into cell 6.
    void step(const QString& s) {
        // In x10=7 the equals sign is at 3, so the two characters before it give 10 and the rest
        // gives the text 7. Nothing after the sign is an empty text, which clears the cell or box.
        const int eq = int(s.indexOf('='));
        const int i = s.mid(1, eq - 1).toInt();
        QString text = s.mid(eq + 1);
        // A typed stake changes neither line box and starts no fill. It therefore lasts only until
        // its row box or column box is next written.
        if (s[0] == 'x') {
            cells[i] = text;
            return;
        }
        // The sign must go before the text is stored, because the fill reads the box: -5 in a row
        // box has to put 5 in the cells. With nothing to rewrite, the text stays as typed, so 05
        // keeps its zero.
        if (const auto positive = lineboxes::absolutetext(text)) text = *positive;
        if (s[0] == 'r') {
            // Stored before the fill, which works from both lists of boxes; in the other order the
            // line would be filled from the old text.
            rows[i] = text;
            apply(lineboxes::rowfill(grid, i, rows, columns));
        } else {
            // Every letter other than x and r ends up here as a column.
            columns[i] = text;
            apply(lineboxes::columnfill(grid, i, rows, columns));
        }
    }
};

} // namespace

// The class keeps no data members, so each test builds what it needs and none depends on another
// having run.
class TestBoardRules : public QObject {
    Q_OBJECT

private slots:
    // ---- Cell codes ---------------------------------------------------------------------------

    void codetable_data() {
        QTest::addColumn<QString>("board");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        // Of these tables only CARD52 counts from 1. The lettered ones multiply out: DIGIT has 5
        // letters of 100 numbers, the RASI doubles 12 letters of 10, and the RASI triples 12
        // letters of 100, which makes 1199 the last index.
        QTest::newRow("CARD12") << "CARD12" << 0 << 11;
        QTest::newRow("CARD16") << "CARD16" << 0 << 15;
        QTest::newRow("CARD20") << "CARD20" << 0 << 19;
        QTest::newRow("CARD52") << "CARD52" << 1 << 52;
        QTest::newRow("CARD120") << "CARD120" << 0 << 119;
        QTest::newRow("DIGIT") << "DIGIT" << 0 << 499;
        QTest::newRow("TC singles") << "TC1" << 0 << 9;
        QTest::newRow("TC doubles") << "TC2" << 0 << 99;
        QTest::newRow("TC triples") << "TC3" << 0 << 999;
        QTest::newRow("RASI singles") << "RASI1" << 0 << 11;
        QTest::newRow("RASI doubles") << "RASI2" << 0 << 119;
        QTest::newRow("RASI triples") << "RASI3" << 0 << 1199;
    }
    // Both ways for every cell: the code of each index leads back to it, codes are distinct and
    // there is no code just outside the board.
    void codetable() {
        QFETCH(QString, board);
        QFETCH(int, first);
        QFETCH(int, last);
        const cells::CodeTable& t = table(board);
        QCOMPARE(t.first(), first);
        QCOMPARE(t.last(), last);
        QCOMPARE(t.size(), last - first + 1);
        // The set reports a code shared by two cells by its name; the way back alone would show
        // only a wrong index.
        QSet<QString> seen;
        for (int i = first; i <= last; ++i) {
            const QString code = t.code(i);
            QVERIFY2(!code.isEmpty(), qPrintable(QString::number(i)));
            QVERIFY2(!seen.contains(code), qPrintable(code));
            seen.insert(code);
            QCOMPARE(t.index(code), std::optional<int>(i));
        }
        // Outside the board the answer is an empty text, not a neighbour's code. On CARD52 this
        // line asks for cell 0 and the last one for -1; on boards that start at 0 the two are the
        // same question.
        QCOMPARE(t.code(first - 1), QString());
        QCOMPARE(t.code(last + 1), QString());
        QCOMPARE(t.code(-1), QString());
    }

    void landmarks_data() {
        QTest::addColumn<QString>("board");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("index");
        // The order is by rank, then by suit in the order S, H, C, D, so the index is 4 * rank +
        // suit. QC is rank 1, suit 2, which gives 6.
        const char* twelve[] = {"KS", "KH", "KC", "KD", "QS", "QH", "QC", "QD", "JS", "JH", "JC", "JD"};
        for (int i = 0; i < 12; ++i)
            QTest::addRow("CARD12 %s", twelve[i]) << "CARD12" << twelve[i] << i;
        QTest::newRow("CARD16 AS") << "CARD16"
                                   << "AS" << 0;
        // The four aces come first on this board and on CARD20, which moves KS from 0 to 4. A
        // code's index therefore means nothing without its board.
        QTest::newRow("CARD16 KS") << "CARD16"
                                   << "KS" << 4;
        QTest::newRow("CARD16 JD") << "CARD16"
                                   << "JD" << 15;
        QTest::newRow("CARD20 AS") << "CARD20"
                                   << "AS" << 0;
        QTest::newRow("CARD20 KH") << "CARD20"
                                   << "KH" << 5;
        QTest::newRow("CARD20 QC") << "CARD20"
                                   << "QC" << 10;
        QTest::newRow("CARD20 JC") << "CARD20"
                                   << "JC" << 14;
        QTest::newRow("CARD20 JD") << "CARD20"
                                   << "JD" << 15;
        // The tens follow the jacks at the end, at 16 to 19. On the screen they stand elsewhere,
        // as the moves of CARD20 show.
        QTest::newRow("CARD20 TS") << "CARD20"
                                   << "TS" << 16;
        QTest::newRow("CARD20 TD") << "CARD20"
                                   << "TD" << 19;
        // Here the suits are the outer order, 13 cards each and counted from 1: hearts start at 1
        // + 13 = 14, clubs at 27 and diamonds at 40.
        QTest::newRow("CARD52 AS") << "CARD52"
                                   << "AS" << 1;
        QTest::newRow("CARD52 TS") << "CARD52"
                                   << "TS" << 10;
        QTest::newRow("CARD52 KS") << "CARD52"
                                   << "KS" << 13;
        QTest::newRow("CARD52 AH") << "CARD52"
                                   << "AH" << 14;
        QTest::newRow("CARD52 AC") << "CARD52"
                                   << "AC" << 27;
        QTest::newRow("CARD52 AD") << "CARD52"
                                   << "AD" << 40;
        QTest::newRow("CARD52 KD") << "CARD52"
                                   << "KD" << 52;
        // The suits run C, D, S, H here, unlike the other card boards. A code is a card, a half
        // and a row: 60 cells a half and 12 a row, so QSB3 is 60 + 2 * 12 + 6 = 90.
        QTest::newRow("CARD120 JCA1") << "CARD120"
                                      << "JCA1" << 0;
        QTest::newRow("CARD120 JDA1") << "CARD120"
                                      << "JDA1" << 1;
        QTest::newRow("CARD120 QCA1") << "CARD120"
                                      << "QCA1" << 4;
        QTest::newRow("CARD120 KHA1") << "CARD120"
                                      << "KHA1" << 11;
        QTest::newRow("CARD120 JCA2") << "CARD120"
                                      << "JCA2" << 12;
        QTest::newRow("CARD120 KHA5") << "CARD120"
                                      << "KHA5" << 59;
        QTest::newRow("CARD120 JCB1") << "CARD120"
                                      << "JCB1" << 60;
        QTest::newRow("CARD120 QSB3") << "CARD120"
                                      << "QSB3" << 90;
        QTest::newRow("CARD120 KHB5") << "CARD120"
                                      << "KHB5" << 119;
        QTest::newRow("DIGIT A00") << "DIGIT"
                                   << "A00" << 0;
        QTest::newRow("DIGIT A05") << "DIGIT"
                                   << "A05" << 5;
        // Each letter is worth 100 and the two digits are added: B is 1, so B05 is 105.
        QTest::newRow("DIGIT B05") << "DIGIT"
                                   << "B05" << 105;
        QTest::newRow("DIGIT E99") << "DIGIT"
                                   << "E99" << 499;
        QTest::newRow("TC single") << "TC1"
                                   << "7" << 7;
        // The same index 7 as the single above, told apart by its leading zero. The number of
        // digits belongs to the code.
        QTest::newRow("TC double") << "TC2"
                                   << "07" << 7;
        QTest::newRow("TC triple") << "TC3"
                                   << "930" << 930;
        QTest::newRow("RASI single") << "RASI1"
                                     << "K" << 10;
        // With one digit a letter is worth 10 rather than 100, so B5 is 15, while in the triples
        // L99 is 1100 + 99.
        QTest::newRow("RASI double") << "RASI2"
                                     << "B5" << 15;
        QTest::newRow("RASI triple") << "RASI3"
                                     << "L99" << 1199;
    }
    void landmarks() {
        QFETCH(QString, board);
        QFETCH(QString, code);
        QFETCH(int, index);
        const cells::CodeTable& t = table(board);
        QCOMPARE(t.code(index), code);
        QCOMPARE(t.index(code), std::optional<int>(index));
        // Only the card boards have a named lookup; for the others namedLookup would raise.
        if (board.startsWith("CARD")) QCOMPARE(namedLookup(board, code), std::optional<int>(index));
    }

    // A code that is not on the board is not found; it never stands for cell 0 (a real cell on
    // most boards).
    void notOnTheBoard_data() {
        QTest::addColumn<QString>("board");
        QTest::addColumn<QString>("code");
        QTest::newRow("lower case") << "CARD12"
                                    << "ks";
        // The table itself does not trim. Blanks around a code are taken off by the reader of bet
        // texts, which the stakes test covers with a leading blank before TD.
        QTest::newRow("trailing blank") << "CARD12"
                                        << "KS ";
        QTest::newRow("leading blank") << "CARD12"
                                       << " KS";
        QTest::newRow("empty") << "CARD12"
                               << "";
        // AS is a real code on CARD16 and CARD20, so this row shows that a code is judged by the
        // board asked and not by whether it is a card.
        QTest::newRow("ace on the 12-card board") << "CARD12"
                                                  << "AS";
        QTest::newRow("ten on the 16-card board") << "CARD16"
                                                  << "TS";
        QTest::newRow("nine on the 20-card board") << "CARD20"
                                                   << "9S";
        QTest::newRow("no card") << "CARD52"
                                 << "XX";
        QTest::newRow("suit first") << "CARD52"
                                    << "SA";
        QTest::newRow("row 6") << "CARD120"
                               << "JCA6";
        QTest::newRow("half C") << "CARD120"
                                << "JCC1";
        QTest::newRow("ace on CARD120") << "CARD120"
                                        << "ACA1";
        QTest::newRow("series F") << "DIGIT"
                                  << "F00";
        // A1 would be a good RASI double, but DIGIT codes have two digits. Reading it as A01 would
        // put a stake on a cell nobody named.
        QTest::newRow("one digit") << "DIGIT"
                                   << "A1";
        QTest::newRow("three digits") << "DIGIT"
                                      << "A100";
        // Accepting 7 here would make it a second name for 07.
        QTest::newRow("single as a double") << "TC2"
                                            << "7";
        QTest::newRow("series M") << "RASI3"
                                  << "M00";
    }
    void notOnTheBoard() {
        QFETCH(QString, board);
        QFETCH(QString, code);
        const cells::CodeTable& t = table(board);
        // Not found has to be an empty optional, since an index of 0 would be taken for a stake on
        // the first cell. contains must agree with index.
        QCOMPARE(t.index(code), std::nullopt);
        QVERIFY(!t.contains(code));
        if (board.startsWith("CARD")) QCOMPARE(namedLookup(board, code), std::nullopt);
    }

    void boardcodes() {
        // The addresses are compared, not the contents: the name must lead to the very table the
        // named function returns.
        QCOMPARE(cells::boardcodes("CARD12"), &cells::card12());
        QCOMPARE(cells::boardcodes("CARD20"), &cells::card20());
        QCOMPARE(cells::boardcodes("CARD52"), &cells::card52());
        QCOMPARE(cells::boardcodes("DIGIT"), &cells::digit());
        // One name cannot choose between three part tables, so the answer is null. The match is
        // also exact in case, and a caller has to check for null either way.
        QCOMPARE(cells::boardcodes("TC"), nullptr);
        QCOMPARE(cells::boardcodes("card12"), nullptr);
    }

    void sinindex_data() {
        QTest::addColumn<QString>("ind");
        QTest::addColumn<QString>("number");
        // The answer is a text, the letter's place from 0 to 11. Whatever is not one capital
        // letter from A to L gives an empty text, so it cannot be mistaken for the 0 of A.
        QTest::newRow("A") << "A"
                           << "0";
        QTest::newRow("B") << "B"
                           << "1";
        QTest::newRow("J") << "J"
                           << "9";
        QTest::newRow("K") << "K"
                           << "10";
        QTest::newRow("L") << "L"
                           << "11";
        QTest::newRow("M") << "M"
                           << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("lower case") << "a"
                                    << "";
        QTest::newRow("two letters") << "AB"
                                     << "";
    }
    void sinindex() {
        QFETCH(QString, ind);
        QTEST(cells::sinindex(ind), "number");
    }

    void letterindex_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("index"); // -1: not found
        // The digits after the letter decide what the letter is worth: 100 with two, 10 with one
        // and 1 with none. B05 is 105, K9 is 109 and K alone is 10.
        QTest::newRow("B05") << "B05" << 105;
        QTest::newRow("A05") << "A05" << 5;
        QTest::newRow("L99") << "L99" << 1199;
        QTest::newRow("K9") << "K9" << 109;
        QTest::newRow("letter alone") << "K" << 10;
        QTest::newRow("series M") << "M05" << -1;
        QTest::newRow("lower case") << "b05" << -1;
        QTest::newRow("letters after") << "B5x" << -1;
        // Three digits would run into the next letters' range: B123 would come out as 223, which
        // is C23.
        QTest::newRow("three digits") << "B123" << -1;
        // A plain number conversion would accept the sign and give 100 - 5 = 95, the index of A95.
        QTest::newRow("sign") << "B-5" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void letterindex() {
        QFETCH(QString, code);
        QFETCH(int, index);
        QCOMPARE(cells::letterindex(code), index < 0 ? std::nullopt : std::optional<int>(index));
    }

    // The lettered reading agrees with the tables of every lettered board.
    void letterindex_readsEveryLetteredTable() {
        // Between them these tables use codes with no digit, one digit and two digits, so each
        // weight of the letter is checked over its whole range.
        for (const cells::CodeTable* t :
             {&cells::digit(), &cells::rasicodes(cells::Part::Single), &cells::rasicodes(cells::Part::Double),
              &cells::rasicodes(cells::Part::Triple)})
            for (int i = t->first(); i <= t->last(); ++i)
                QCOMPARE(cells::letterindex(t->code(i)), std::optional<int>(i));
    }

    // ---- Bet text -----------------------------------------------------------------------------

    void quantity_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("quantity");
        QTest::newRow("empty") << "" << qint64(0);
        // Leading zeros do not change the value. Where the written form matters, as in the line
        // boxes, the text is kept instead of the number.
        QTest::newRow("leading zeros") << "007" << qint64(7);
        QTest::newRow("zero") << "00" << qint64(0);
        QTest::newRow("beyond 32 bits") << "5000000000" << qint64(5000000000);
        // A negative number is read as it stands; leaving it out is up to those who use it, as
        // betlist and placement do.
        QTest::newRow("negative") << "-5" << qint64(-5);
        QTest::newRow("letters after") << "12abc" << qint64(12);
        // A number too large for 64 bits stops at the largest value instead of wrapping round to a
        // small or negative stake.
        QTest::newRow("beyond 64 bits") << "99999999999999999999999" << std::numeric_limits<qint64>::max();
    }
    void quantity() {
        QFETCH(QString, text);
        QTEST(bets::quantity(text), "quantity");
    }

    void betitem() {
        // One blank stands on each side of the star. The reader also takes the item without
        // blanks, but what is written always has this form.
        QCOMPARE(bets::betitem("KS", 2), QString("KS * 2"));
        QCOMPARE(bets::betitem("B05", 7), QString("B05 * 7"));
        QCOMPARE(bets::betitem("JCA1", 5000000000), QString("JCA1 * 5000000000"));
    }

    void betlist_data() {
        QTest::addColumn<QString>("board");
        QTest::addColumn<QList<qint64>>("quantities"); // from the board's first cell on
        QTest::addColumn<QString>("text");
        QTest::newRow("no stakes") << "CARD12" << QList<qint64>(12, 0) << "";
        QTest::newRow("no cells") << "CARD12" << QList<qint64>() << "";
        // The list may be shorter than the board: six numbers fill cells 0 to 5, and the rest
        // count as not staked. Position 5 is QH.
        QTest::newRow("index order") << "CARD12" << QList<qint64>{1, 0, 0, 0, 0, 2} << "KS * 1,QH * 2";
        QTest::newRow("twelve cells")
            << "CARD12" << QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}
            << "KS * 1,KH * 2,KC * 3,KD * 4,QS * 5,QH * 6,QC * 7,QD * 8,JS * 9,JH * 10,JC * 11,JD * 12";
        // A cell with no positive stake leaves no item and no comma behind, so the text begins
        // with the first real bet.
        QTest::newRow("zero and negative left out") << "CARD12" << QList<qint64>{0, -3, 4} << "KC * 4";
        // The thirteenth number has no cell on a board of 12 and is passed over, so the text ends
        // with JD, the last cell.
        QTest::newRow("beyond the board not read")
            << "CARD12" << QList<qint64>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 9} << "JD * 1";
        QTest::newRow("20-card") << "CARD20"
                                 << QList<qint64>{5, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}
                                 << "AS * 5,KD * 12,TD * 1";
        // The list counts from 0 even though the board's cells count from 1: position 26 is cell
        // 27, which is AC.
        QList<qint64> fifty(52, 0);
        fifty[0] = 5;
        fifty[26] = 3;
        fifty[51] = 1;
        QTest::newRow("52-card counts from cell 1") << "CARD52" << fifty << "AS * 5,AC * 3,KD * 1";
        QList<qint64> digit(500, 0);
        digit[105] = 3;
        digit[499] = 5000000000;
        QTest::newRow("DIGIT, 64-bit") << "DIGIT" << digit << "B05 * 3,E99 * 5000000000";
    }
    void betlist() {
        QFETCH(QString, board);
        QFETCH(QList<qint64>, quantities);
        // QTEST compares with the column of the given name in the current row, so the expected
        // value needs no fetch of its own.
        QTEST(bets::betlist(table(board), quantities), "text");
    }

    void readbets_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QList<qint64>>("quantities");
        QTest::newRow("empty") << "" << QStringList() << QList<qint64>();
        QTest::newRow("two items") << "KS * 2,QH * 5" << QStringList{"KS", "QH"} << QList<qint64>{2, 5};
        // Blanks are dropped on both sides of the code and the number, and 007 counts as 7.
        QTest::newRow("blanks and zeros")
            << " KS * 007 ,QH*5" << QStringList{"KS", "QH"} << QList<qint64>{7, 5};
        QTest::newRow("empty item skipped")
            << "KS * 2,,QH * 1" << QStringList{"KS", "QH"} << QList<qint64>{2, 1};
        // Without a star there is no telling code from stake, so the item goes and the reading
        // carries on with the next.
        QTest::newRow("item without star skipped") << "KS 2,QH * 1" << QStringList{"QH"} << QList<qint64>{1};
        QTest::newRow("64-bit") << "B05 * 10000000000" << QStringList{"B05"} << QList<qint64>{10000000000};
        // The item stays in the list with a stake of 0. Dropping such items is left to placement,
        // whose rows include one like it.
        QTest::newRow("no number") << "KS * x" << QStringList{"KS"} << QList<qint64>{0};
    }
    void readbets() {
        QFETCH(QString, text);
        QFETCH(QStringList, codes);
        QFETCH(QList<qint64>, quantities);
        const QList<bets::Bet> read = bets::readbets(text);
        // The lengths are compared first because a failed QCOMPARE leaves the test, so the loop
        // cannot run past the expected lists.
        QCOMPARE(read.size(), codes.size());
        for (int i = 0; i < read.size(); ++i) {
            QCOMPARE(read[i].code, codes[i]);
            QCOMPARE(read[i].quantity, quantities[i]);
        }
    }

    // What a board writes, the reader gives back, cell for cell.
    void betlist_readsBack() {
        for (const QString& board : QStringList{"CARD12", "CARD20", "CARD52", "CARD120", "DIGIT"}) {
            const cells::CodeTable& t = table(board);
            QList<qint64> q(t.size(), 0);
            // Every third cell gets a stake of its own, so two swapped cells would show. The + 1
            // keeps the first cell from being 0, which would leave it out of the text and
            // untested.
            for (int k = 0; k < q.size(); k += 3)
                q[k] = qint64(k) * 1000003 + 1;
            // Starts at zero throughout, so a stake that lands on a cell left empty fails the
            // comparison as surely as a lost one.
            QList<qint64> back(t.size(), 0);
            // A stake names the cell by its board number, and taking off the first number brings
            // it back to a list position: cell 1 of CARD52 is position 0.
            for (const bets::Stake& s : bets::stakes(t, bets::betlist(t, q)))
                back[s.cell - t.first()] = s.quantity;
            QCOMPARE(back, q);
        }
    }

    void stakes_data() {
        QTest::addColumn<QString>("board");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("cells");
        QTest::addColumn<QList<qint64>>("quantities");
        // Of the five items only KS and JD are on this board. The other three vanish without a
        // word here; placement is the reader that names them.
        QTest::newRow("unknown codes never land on cell 0")
            << "CARD12"
            << "XX * 3,KS * 2,ks * 1,AS * 4,JD * 5" << QList<int>{0, 11} << QList<qint64>{2, 5};
        QTest::newRow("52-card") << "CARD52"
                                 << "AS * 1,KD * 2" << QList<int>{1, 52} << QList<qint64>{1, 2};
        QTest::newRow("blanks trimmed") << "CARD20"
                                        << " TD * 3" << QList<int>{19} << QList<qint64>{3};
        // A list with no code of this board is not an error, only an empty result.
        QTest::newRow("other board's code") << "CARD16"
                                            << "TS * 3" << QList<int>() << QList<qint64>();
    }
    void stakes() {
        QFETCH(QString, board);
        QFETCH(QString, text);
        QFETCH(QList<int>, cells);
        QFETCH(QList<qint64>, quantities);
        const QList<bets::Stake> found = bets::stakes(table(board), text);
        QCOMPARE(found.size(), cells.size());
        for (int i = 0; i < found.size(); ++i) {
            QCOMPARE(found[i].cell, cells[i]);
            QCOMPARE(found[i].quantity, quantities[i]);
        }
    }

    // A stored ticket read back for a board: its list behind the game's tag or the bare list, the
    // codes not on the board named, items staking nothing dropped.
    void placement_data() {
        QTest::addColumn<QString>("board");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("cells");
        QTest::addColumn<QList<qint64>>("quantities");
        QTest::addColumn<QStringList>("skipped");
        QTest::newRow("bare list") << "CARD12"
                                   << "KS * 2,QH * 5" << QList<int>{0, 5} << QList<qint64>{2, 5}
                                   << QStringList();
        // The unknown codes are handed back in the order of the text, while the good ones are
        // still placed, so one foreign code does not cost the whole ticket.
        QTest::newRow("codes of another board named")
            << "CARD12"
            << "AS * 1,KS * 2,XX * 3" << QList<int>{0} << QList<qint64>{2} << QStringList{"AS", "XX"};
        // The tag is matched whatever its case and need not come first. Reading stops at the next
        // bar, so the TC part is neither placed nor listed as skipped.
        QTest::newRow("behind the tag, up to a bar")
            << "DIGIT"
            << "x | digit:A07 * 1,E99 * 4 | TC:5 * 1" << QList<int>{7, 499} << QList<qint64>{1, 4}
            << QStringList();
        QTest::newRow("tag to the end")
            << "DIGIT"
            << "DIGIT:B05 * 2" << QList<int>{105} << QList<qint64>{2} << QStringList();
        // Without its own tag the whole text is read as a bare list, so the foreign tag sticks to
        // the first code, which is then reported whole.
        QTest::newRow("another game's tag is no tag")
            << "CARD12"
            << "DIGIT:A07 * 1" << QList<int>() << QList<qint64>() << QStringList{"DIGIT:A07"};
        // TS is on the board, and its x reads as 0. Stakes of 0 or less are dropped without being
        // listed, because skipped is for codes the board lacks.
        QTest::newRow("nothing staked")
            << "CARD20"
            << "AS * 0,TD * -2,TS * x,KD * 1" << QList<int>{7} << QList<qint64>{1} << QStringList();
        QTest::newRow("empty text") << "CARD52"
                                    << "" << QList<int>() << QList<qint64>() << QStringList();
    }
    void placement() {
        QFETCH(QString, board);
        QFETCH(QString, text);
        QFETCH(QList<int>, cells);
        QFETCH(QList<qint64>, quantities);
        QFETCH(QStringList, skipped);
        // The board's name serves twice, once to find the table and once as the tag to look for in
        // the text.
        const bets::Placement p = bets::placement(table(board), board, text);
        QCOMPARE(p.stakes.size(), cells.size());
        for (int i = 0; i < p.stakes.size(); ++i) {
            QCOMPARE(p.stakes[i].cell, cells[i]);
            QCOMPARE(p.stakes[i].quantity, quantities[i]);
        }
        QCOMPARE(p.skipped, skipped);
    }

    // ---- Results strip ------------------------------------------------------------------------

    void scrollvalue_data() {
        QTest::addColumn<QString>("gtype");
        QTest::addColumn<int>("mrp");
        QTest::addColumn<QString>("now");
        QTest::addColumn<int>("value");
        // Until the base time the strip stays at its top, so the first hours of the day share the
        // value 0.
        QTest::newRow("12m2 midnight") << "CARD12" << 2 << "00:00:00" << 0;
        QTest::newRow("12m2 before the base") << "CARD12" << 2 << "02:59:59" << 0;
        QTest::newRow("12m2 on the base") << "CARD12" << 2 << "03:00:00" << 0;
        // Parts of a second do not count: the first band starts with the next full second.
        QTest::newRow("12m2 within the base second") << "CARD12" << 2 << "03:00:00.900" << 0;
        QTest::newRow("12m2 past the base") << "CARD12" << 2 << "03:00:01" << 750;
        QTest::newRow("12m2 end of band 1") << "CARD12" << 2 << "03:30:00" << 750;
        QTest::newRow("12m2 band 2") << "CARD12" << 2 << "03:30:01" << 1500;
        // A band excludes its start and includes its end. At 04:30:01 three half hours have passed
        // since 03:00, so the fourth value applies; one second earlier it would be the third.
        QTest::newRow("12m2 band 4") << "CARD12" << 2 << "04:30:01" << 3050;
        QTest::newRow("12m2 after noon") << "CARD12" << 2 << "12:00:01" << 14550;
        QTest::newRow("12m2 end of noon band") << "CARD12" << 2 << "12:30:00" << 14550;
        QTest::newRow("12m2 700 step") << "CARD12" << 2 << "15:00:01" << 19050;
        QTest::newRow("12m2 last band") << "CARD12" << 2 << "23:00:01" << 31200;
        QTest::newRow("12m2 end of last band") << "CARD12" << 2 << "23:30:00" << 31200;
        // 41 bands of half an hour from 03:00 end at 23:30, and after that the end value holds
        // until midnight.
        QTest::newRow("12m2 after the ladder") << "CARD12" << 2 << "23:30:01" << 31900;
        QTest::newRow("12m2 last second") << "CARD12" << 2 << "23:59:59" << 31900;
        // The base moves with the plan: 02:56 here and 02:52 for CARD20, against 03:00 for CARD12
        // at 2. In all three it is the time of slot 18, and the ladder ends earlier by the same
        // minutes.
        QTest::newRow("12m5 on the base") << "CARD12" << 5 << "02:56:00" << 0;
        QTest::newRow("12m5 past the base") << "CARD12" << 5 << "02:56:01" << 750;
        QTest::newRow("12m5 end of last band") << "CARD12" << 5 << "23:26:00" << 31200;
        QTest::newRow("12m5 after the ladder") << "CARD12" << 5 << "23:26:01" << 31900;
        QTest::newRow("20m5 on the base") << "CARD20" << 5 << "02:52:00" << 0;
        QTest::newRow("20m5 past the base") << "CARD20" << 5 << "02:52:01" << 750;
        QTest::newRow("20m5 end of band 1") << "CARD20" << 5 << "03:22:00" << 750;
        QTest::newRow("20m5 band 2") << "CARD20" << 5 << "03:22:01" << 1500;
        QTest::newRow("20m5 noon band") << "CARD20" << 5 << "11:52:01" << 14550;
        QTest::newRow("20m5 end of noon band") << "CARD20" << 5 << "12:22:00" << 14550;
        // From 02:52 to 14:35:10 is 11 hours, 43 minutes and 10 seconds, which is 23 full bands
        // and a part, so the 24th value applies.
        QTest::newRow("20m5 afternoon") << "CARD20" << 5 << "14:35:10" << 18350;
        QTest::newRow("20m5 end of last band") << "CARD20" << 5 << "23:22:00" << 31200;
        QTest::newRow("20m5 after the ladder") << "CARD20" << 5 << "23:22:01" << 31900;
        QTest::newRow("20m5 after the close") << "CARD20" << 5 << "23:55:00" << 31900;
    }
    void scrollvalue() {
        QFETCH(QString, gtype);
        QFETCH(int, mrp);
        QFETCH(QString, now);
        QTEST(strip::scrollvalue(strip::halfhourladder(plan(gtype, mrp)), at(now)), "value");
    }

    // The half-hour ladder climbs by 700 to 800 a band and ends at the strip's maximum.
    void halfhourladder_shape() {
        const strip::Ladder l = strip::halfhourladder(plan("CARD12", 2));
        QCOMPARE(l.values.size(), 41);
        QCOMPARE(l.end, strip::scrollmax);
        // Counting from 0 puts the first value under the same limit as the later steps.
        int before = 0;
        for (int v : l.values) {
            QVERIFY2(v - before >= 700 && v - before <= 800, qPrintable(QString::number(v)));
            before = v;
        }
        // The last value is 700 below the end, so the change after the final band is a step like
        // the others and not a jump.
        QVERIFY(l.end - before == 700);
    }

    // Ladders of other boards: other bases, bands and ends.
    void scrollvalue_otherLadders_data() {
        QTest::addColumn<QString>("now");
        QTest::addColumn<int>("value");
        QTest::newRow("on the base") << "03:14:00" << 0;
        QTest::newRow("past the base") << "03:14:01" << 740;
        QTest::newRow("end of band 1") << "03:54:00" << 740;
        QTest::newRow("band 3") << "04:34:01" << 2330;
        QTest::newRow("end of band 3") << "05:14:00" << 2330;
        QTest::newRow("after the ladder") << "05:14:01" << 24320;
    }
    void scrollvalue_otherLadders() {
        QFETCH(QString, now);
        // The base, the minutes in a band, the values and the end all come from the ladder. Three
        // bands of 40 minutes from 03:14 end at 05:14, and 04:34:01 is already in the third.
        const strip::Ladder forty{QTime(3, 14), 40, {740, 1535, 2330}, 24320};
        QTEST(strip::scrollvalue(forty, at(now)), "value");
    }

    void striptop_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("top");
        QTest::newRow("top") << 0 << strip::striplength << 0.0;
        // The top is negative because the strip moves up behind its view as the value grows.
        QTest::newRow("band 1") << 750 << strip::striplength << -1670.89;
        QTest::newRow("maximum") << strip::scrollmax << strip::striplength << -71068.45;
        // The move grows with the length as well as the value. The rows agree with value * length
        // / 32767: 740 * 60000 / 32767 is 1355.02.
        QTest::newRow("shorter strip") << 740 << 60000.0 << -1355.02;
    }
    void striptop() {
        QFETCH(int, value);
        QFETCH(double, length);
        QFETCH(double, top);
        const float got = strip::striptop(value, length);
        // The result is a float, whose steps near 71068 are about 0.008 wide, and the expected
        // tops are rounded to two places, so an exact comparison would fail.
        QVERIFY2(std::fabs(got - top) < 0.01, qPrintable(QString::number(got, 'f', 3)));
    }

    void wholerowtop_data() {
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("pitch");
        QTest::addColumn<double>("shown");
        QTest::newRow("at its top") << 0.0 << 1500.0 << 0.0;
        // The top is moved back to the nearest row start at or above it: 1670.89 holds one whole
        // pitch of 1500, so the strip stands at -1500 and row 1 is not cut.
        QTest::newRow("band 1: inside row 1") << -1670.89 << 1500.0 << -1500.0;
        QTest::newRow("on a row's top") << -3000.0 << 1500.0 << -3000.0;
        // One unit short of the second row start still shows row 1; a rounding to the nearest row
        // would jump ahead to -3000.
        QTest::newRow("just above a row's top") << -2999.0 << 1500.0 << -1500.0;
        QTest::newRow("the maximum") << -71068.45 << 1500.0 << -70500.0;
        QTest::newRow("scaled rows") << -1670.89 << 2000.0 << 0.0;
        // With a pitch of 0 there is nothing to divide by, so the top comes back unchanged.
        QTest::newRow("no rows") << -1670.89 << 0.0 << -1670.89;
    }
    void wholerowtop() {
        QFETCH(double, top);
        QFETCH(double, pitch);
        QFETCH(double, shown);
        const float got = strip::wholerowtop(float(top), pitch);
        QVERIFY2(std::fabs(got - shown) < 0.01, qPrintable(QString::number(got, 'f', 3)));
    }

    // Every step of the half-hour ladder, on the 12- and 20-card strips (rows of 1350 twips, 1500
    // apart from 45 down, in a view 9045 high): the top row of the view shows whole, and so does
    // the row that the step's draws fill.
    void halfhourladder_showsWholeRows() {
        const strip::Ladder l = strip::halfhourladder(plan("CARD12", 2));
        // The end value is checked as well, which makes 42 steps from the 41 values.
        QList<int> steps = l.values;
        steps << l.end;
        for (int k = 1; k <= steps.size(); ++k) {
            // Turning the sign gives the place on the strip where the view begins, so rows and
            // view can be compared on one scale.
            const double view = -strip::wholerowtop(strip::striptop(steps[k - 1]), 1500);
            const QByteArray which = "step " + QByteArray::number(k);
            for (int row = 0; row < 48; ++row) {
                // A row takes 1350 of its 1500, which leaves a gap of 150 between rows. A view
                // that begins at a multiple of 1500 starts in that gap, 45 above the next row.
                const double top = 45 + 1500.0 * row, bottom = top + 1350;
                // Cut means that an edge of the view runs through the row. Touching does not
                // count: with the view at 1500 its lower edge is 10545, exactly where row 7
                // begins, so rows 1 to 6 show whole.
                const bool cut = (top < view && bottom > view) || (top < view + 9045 && bottom > view + 9045);
                QVERIFY2(!cut, which + ": row " + QByteArray::number(row) + " cut");
            }
            // Step k fills row 5 + k (draws 16 + 3k to 18 + 3k); the last rows after the ladder.
            const int filling = std::min(5 + k, 47);
            // Showing whole rows is not enough, as the view could still be on the wrong ones. In
            // step 1 row 6 runs from 9045 to 10395 and fits a view from 1500 to 10545; step 42
            // reaches row 47, the last of the 48.
            const double top = 45 + 1500.0 * filling;
            QVERIFY2(top >= view && top + 1350 <= view + 9045, which + ": the filling row is out of view");
        }
    }

    void slotlabel_data() {
        QTest::addColumn<QString>("gtype");
        QTest::addColumn<int>("mrp");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("label");
        // Slots are 10 minutes apart, and in this plan slot n falls n * 10 minutes after midnight.
        QTest::newRow("12m2 first") << "CARD12" << 2 << 1 << "00:10";
        QTest::newRow("12m2 one o'clock") << "CARD12" << 2 << 6 << "01:00";
        QTest::newRow("12m2 noon") << "CARD12" << 2 << 72 << "12:00";
        // Slot 78 is 13:00 and shows as 01:00, the same label as slot 6. A label alone therefore
        // does not tell morning from afternoon.
        QTest::newRow("12m2 after noon") << "CARD12" << 2 << 78 << "01:00";
        QTest::newRow("12m2 last") << "CARD12" << 2 << 143 << "11:50";
        // This plan runs 4 minutes ahead of the full tens, so slot 1 is at 00:06 and slot 144 at
        // 23:56, still within the day.
        QTest::newRow("12m5 first") << "CARD12" << 5 << 1 << "00:06";
        QTest::newRow("12m5 last") << "CARD12" << 5 << 144 << "11:56";
        // Eight minutes ahead here: 60 - 8 gives 00:52. The hour after midnight is written 00,
        // while the hour after noon keeps 12.
        QTest::newRow("20m5 sixth") << "CARD20" << 5 << 6 << "00:52";
        QTest::newRow("20m5 seventh") << "CARD20" << 5 << 7 << "01:02";
        QTest::newRow("20m5 noon hour") << "CARD20" << 5 << 73 << "12:02";
        QTest::newRow("20m5 end of noon hour") << "CARD20" << 5 << 78 << "12:52";
        QTest::newRow("20m5 after noon") << "CARD20" << 5 << 79 << "01:02";
        QTest::newRow("20m5 last") << "CARD20" << 5 << 144 << "11:52";
    }
    void slotlabel() {
        QFETCH(QString, gtype);
        QFETCH(int, mrp);
        QFETCH(int, slot);
        QTEST(strip::slotlabel(plan(gtype, mrp), slot), "label");
    }

    // ---- Line boxes ---------------------------------------------------------------------------

    void absolutetext_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("rewritten"); // "-" when the box keeps its text
        QTest::newRow("negative") << "-5"
                                  << "5";
        // The new text is made from the number, so the zeros go with the sign. A positive 007
        // would be left alone.
        QTest::newRow("negative with zeros") << "-007"
                                             << "7";
        // No answer means that the box keeps its own text, which is more than an equal value: 05
        // must not turn into 5.
        QTest::newRow("positive") << "5"
                                  << "-";
        QTest::newRow("zero") << "0"
                              << "-";
        QTest::newRow("empty") << ""
                               << "-";
        QTest::newRow("no number") << "abc"
                                   << "-";
    }
    void absolutetext() {
        QFETCH(QString, text);
        QFETCH(QString, rewritten);
        const std::optional<QString> got = lineboxes::absolutetext(text);
        QCOMPARE(got.value_or("-"), rewritten);
    }

    void fills_data() {
        QTest::addColumn<int>("board"); // 12 or 20 cells
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("cells"); // every cell's text, joined by ","
        QTest::newRow("row alone") << 12 << QStringList{"r0=5"} << "5,5,5,5,,,,,,,,";
        // Cell 1 lies in both lines and shows the sum, 5 + 3 = 8. The other cells of the two lines
        // show the one box that is filled.
        QTest::newRow("column meets the row") << 12 << QStringList{"r0=5", "c1=3"} << "5,8,5,5,,3,,,,3,,";
        // Emptying the row box works out its cells again from what is left: cell 1 falls back to
        // the column's 3, and cells 0, 2 and 3 become empty rather than 0.
        QTest::newRow("row emptied leaves the column")
            << 12 << QStringList{"r0=5", "c1=3", "r0="} << ",3,,,,3,,,,3,,";
        // With only one of the two boxes filled, its text is copied as typed and keeps the zero.
        QTest::newRow("leading zeros pass alone") << 12 << QStringList{"r2=05"} << ",,,,,,,,05,05,05,05";
        // A sum has to go through numbers, so cell 11 is 5 + 2 = 7 without a zero. Cells 8 to 10
        // are not in the column and keep 05.
        QTest::newRow("leading zeros summed") << 12 << QStringList{"r2=05", "c3=2"} << ",,,2,,,,2,05,05,05,7";
        QTest::newRow("typed twice") << 12 << QStringList{"r1=1", "r1=12"} << ",,,,12,12,12,12,,,,";
        // A fill looks at the two boxes and not at the cell, so the typed 9 is replaced and not
        // added to.
        QTest::newRow("row overwrites a typed stake")
            << 12 << QStringList{"x6=9", "r1=4"} << ",,,,4,4,4,4,,,,";
        QTest::newRow("column overwrites a typed stake")
            << 12 << QStringList{"x6=9", "c2=1"} << ",,1,,,,1,,,,1,";
        QTest::newRow("whichever changed last") << 12 << QStringList{"c0=2", "r0=3"} << "5,3,3,3,2,,,,2,,,";
        QTest::newRow("negative made positive") << 12 << QStringList{"r0=-5"} << "5,5,5,5,,,,,,,,";
        // The sum is not held to three digits, although both boxes have no more than that.
        QTest::newRow("sum beyond three digits")
            << 12 << QStringList{"r0=999", "c0=999"} << "1998,999,999,999,999,,,,999,,,";
        // This row and the next clear the boxes in either order. Both must end with empty cells,
        // with no remainder of the first sum.
        QTest::newRow("cleared row first")
            << 12 << QStringList{"r0=5", "c0=2", "r0=", "c0="} << ",,,,,,,,,,,";
        QTest::newRow("cleared column first")
            << 12 << QStringList{"r0=5", "c0=2", "c0=", "r0="} << ",,,,,,,,,,,";
        QTest::newRow("20 row alone") << 20 << QStringList{"r0=2"} << "2,2,2,2,,,,,,,,,,,,,,,,";
        QTest::newRow("20 column of five")
            << 20 << QStringList{"r0=2", "c0=3"} << "5,2,2,2,3,,,,3,,,,3,,,,3,,,";
        QTest::newRow("20 row emptied")
            << 20 << QStringList{"r0=2", "c0=3", "r0="} << "3,,,,3,,,,3,,,,3,,,,3,,,";
        QTest::newRow("20 row over a typed stake")
            << 20 << QStringList{"x5=7", "r1=1"} << ",,,,1,1,1,1,,,,,,,,,,,,";
        QTest::newRow("20 leading zeros") << 20 << QStringList{"r3=05"} << ",,,,,,,,,,,,05,05,05,05,,,,";
        QTest::newRow("20 leading zeros summed")
            << 20 << QStringList{"c0=1", "r3=05"} << "1,,,,1,,,,1,,,,6,05,05,05,1,,,";
        // Clearing the cells by hand leaves row box 1 at 4 and column box 2 at 1. When the column
        // becomes 3, cell 6 shows 4 + 3 = 7, while cells 4, 5 and 7 stay empty because the
        // column's fill does not reach them.
        QTest::newRow("20 cells cleared, boxes kept")
            << 20
            << QStringList{"r1=4", "c2=1", "x2=", "x6=", "x10=", "x14=", "x18=", "x4=", "x5=", "x7=", "c2=3"}
            << ",,3,,,,7,,,,3,,,,3,,,,3,";
    }
    void fills() {
        QFETCH(int, board);
        QFETCH(QStringList, steps);
        QFETCH(QString, cells);
        LineBoard b(grid(board));
        for (const QString& s : steps)
            b.step(s);
        // Joined texts keep empty cells visible as commas with nothing between them, so 12 cells
        // always make 11 commas.
        QCOMPARE(b.cells.join(','), cells);
    }

    // A fill writes each cell of its line once, in line order.
    void fillOrder_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("first");
        QTest::addColumn<bool>("isRow");
        QTest::addColumn<int>("line");
        QTest::addColumn<QList<int>>("cells");
        // A row's cells follow one another from line * columns, here 4; a column's cells lie one
        // row's length apart, as in 2, 6 and 10 below.
        QTest::newRow("12 queens") << 3 << 4 << 0 << true << 1 << QList<int>{4, 5, 6, 7};
        QTest::newRow("12 clubs") << 3 << 4 << 0 << false << 2 << QList<int>{2, 6, 10};
        QTest::newRow("20 tens") << 5 << 4 << 0 << true << 4 << QList<int>{16, 17, 18, 19};
        QTest::newRow("20 clubs") << 5 << 4 << 0 << false << 2 << QList<int>{2, 6, 10, 14, 18};
        // The first cell's number is added to each: row 3 of 10 columns starts at 100 + 3 * 10 =
        // 130.
        QTest::newRow("offset grid row")
            << 10 << 10 << 100 << true << 3 << QList<int>{130, 131, 132, 133, 134, 135, 136, 137, 138, 139};
        QTest::newRow("offset grid column")
            << 10 << 10 << 100 << false << 9 << QList<int>{109, 119, 129, 139, 149, 159, 169, 179, 189, 199};
        // Rows count from 0, so 3 is one past the end of a grid of three. A line off the grid
        // writes nothing, whether it lies past the end or below 0.
        QTest::newRow("row off the grid") << 3 << 4 << 0 << true << 3 << QList<int>{};
        QTest::newRow("column off the grid") << 3 << 4 << 0 << false << -1 << QList<int>{};
    }
    void fillOrder() {
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(int, first);
        QFETCH(bool, isRow);
        QFETCH(int, line);
        QFETCH(QList<int>, cells);
        const lineboxes::LineGrid g{rows, columns, first};
        const QStringList r(rows, "1"), c(columns, "");
        // Only the boxes across the line differ from the filled ones: one side is 1 and the other
        // empty, so each cell must get exactly the text 1, for rows and columns alike.
        const QList<lineboxes::CellWrite> writes =
            isRow ? lineboxes::rowfill(g, line, r, c)
                  : lineboxes::columnfill(g, line, QStringList(rows), QStringList(columns, "1"));
        QList<int> written;
        for (const lineboxes::CellWrite& w : writes) {
            written << w.cell;
            QCOMPARE(w.text, QString("1"));
        }
        // Comparing whole lists checks the order and also that no cell is written twice or left
        // out.
        QCOMPARE(written, cells);
    }

    // ---- Arrow-key moves ----------------------------------------------------------------------

    void card12moves_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("up");
        QTest::addColumn<QString>("down");
        // The moves follow the screen and not the indexes. From top to bottom it shows jacks,
        // queens, kings and the column boxes; from left to right clubs, diamonds, hearts, spades
        // and the row box. KS thus has KH on its left and its row box on its right.
        QTest::newRow("c0 KS") << "c0"
                               << "c1"
                               << "h0"
                               << "c4"
                               << "v0";
        QTest::newRow("c1 KH") << "c1"
                               << "c3"
                               << "c0"
                               << "c5"
                               << "v1";
        // At the left end of a line the move goes to the right end of the line above, here the
        // queens' row box.
        QTest::newRow("c2 KC") << "c2"
                               << "h1"
                               << "c3"
                               << "c6"
                               << "v2";
        QTest::newRow("c3 KD") << "c3"
                               << "c2"
                               << "c1"
                               << "c7"
                               << "v3";
        QTest::newRow("c4 QS") << "c4"
                               << "c5"
                               << "h1"
                               << "c8"
                               << "c0";
        QTest::newRow("c5 QH") << "c5"
                               << "c7"
                               << "c4"
                               << "c9"
                               << "c1";
        QTest::newRow("c6 QC") << "c6"
                               << "h2"
                               << "c7"
                               << "c10"
                               << "c2";
        QTest::newRow("c7 QD") << "c7"
                               << "c6"
                               << "c5"
                               << "c11"
                               << "c3";
        QTest::newRow("c8 JS") << "c8"
                               << "c9"
                               << "h2"
                               << "v0"
                               << "c4";
        QTest::newRow("c9 JH") << "c9"
                               << "c11"
                               << "c8"
                               << "v1"
                               << "c5";
        // JC is the top left box and has no line above it, so Left goes round to the right end of
        // its own line.
        QTest::newRow("c10 JC") << "c10"
                                << "h2"
                                << "c11"
                                << "v2"
                                << "c6";
        QTest::newRow("c11 JD") << "c11"
                                << "c10"
                                << "c9"
                                << "v3"
                                << "c7";
        // Right from the end of a line leads to the start of the next one down: from the kings'
        // row box to the clubs' column box. Up and Down stay among the three row boxes, as the
        // bottom line has no box below them.
        QTest::newRow("h0 kings") << "h0"
                                  << "c0"
                                  << "v2"
                                  << "h1"
                                  << "h2";
        QTest::newRow("h1 queens") << "h1"
                                   << "c4"
                                   << "c2"
                                   << "h2"
                                   << "h0";
        QTest::newRow("h2 jacks") << "h2"
                                  << "c8"
                                  << "c6"
                                  << "h0"
                                  << "h1";
        // The last box of the screen has no line after it, so Right goes back to the start of its
        // own line, v2. Down goes round to the jacks at the top.
        QTest::newRow("v0 spades") << "v0"
                                   << "v1"
                                   << "v2"
                                   << "c0"
                                   << "c8";
        QTest::newRow("v1 hearts") << "v1"
                                   << "v3"
                                   << "v0"
                                   << "c1"
                                   << "c9";
        QTest::newRow("v2 clubs") << "v2"
                                  << "h0"
                                  << "v3"
                                  << "c2"
                                  << "c10";
        QTest::newRow("v3 diamonds") << "v3"
                                     << "v2"
                                     << "v1"
                                     << "c3"
                                     << "c11";
    }
    void card12moves() { checkMoves(boardmoves::card12moves()); }

    void card20moves_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("up");
        QTest::addColumn<QString>("down");
        // From top to bottom the lines are jacks, queens, kings, aces, tens and the column boxes.
        // So Down from the aces leads to the tens, although their indexes are the last of the
        // board.
        QTest::newRow("c0 AS") << "c0"
                               << "c1"
                               << "h0"
                               << "c4"
                               << "c16";
        QTest::newRow("c1 AH") << "c1"
                               << "c3"
                               << "c0"
                               << "c5"
                               << "c17";
        QTest::newRow("c2 AC") << "c2"
                               << "h1"
                               << "c3"
                               << "c6"
                               << "c18";
        QTest::newRow("c3 AD") << "c3"
                               << "c2"
                               << "c1"
                               << "c7"
                               << "c19";
        QTest::newRow("c4 KS") << "c4"
                               << "c5"
                               << "h1"
                               << "c8"
                               << "c0";
        QTest::newRow("c5 KH") << "c5"
                               << "c7"
                               << "c4"
                               << "c9"
                               << "c1";
        QTest::newRow("c6 KC") << "c6"
                               << "h2"
                               << "c7"
                               << "c10"
                               << "c2";
        QTest::newRow("c7 KD") << "c7"
                               << "c6"
                               << "c5"
                               << "c11"
                               << "c3";
        QTest::newRow("c8 QS") << "c8"
                               << "c9"
                               << "h2"
                               << "c12"
                               << "c4";
        QTest::newRow("c9 QH") << "c9"
                               << "c11"
                               << "c8"
                               << "c13"
                               << "c5";
        QTest::newRow("c10 QC") << "c10"
                                << "h3"
                                << "c11"
                                << "c14"
                                << "c6";
        QTest::newRow("c11 QD") << "c11"
                                << "c10"
                                << "c9"
                                << "c15"
                                << "c7";
        QTest::newRow("c12 JS") << "c12"
                                << "c13"
                                << "h3"
                                << "v0"
                                << "c8";
        QTest::newRow("c13 JH") << "c13"
                                << "c15"
                                << "c12"
                                << "v1"
                                << "c9";
        // The top left box of this screen: Left stays in the line and goes to the jacks' row box.
        QTest::newRow("c14 JC") << "c14"
                                << "h3"
                                << "c15"
                                << "v2"
                                << "c10";
        QTest::newRow("c15 JD") << "c15"
                                << "c14"
                                << "c13"
                                << "v3"
                                << "c11";
        // The tens stand right above the column boxes, so Down leads to v0, where on the 12-card
        // board the kings do.
        QTest::newRow("c16 TS") << "c16"
                                << "c17"
                                << "h4"
                                << "c0"
                                << "v0";
        QTest::newRow("c17 TH") << "c17"
                                << "c19"
                                << "c16"
                                << "c1"
                                << "v1";
        QTest::newRow("c18 TC") << "c18"
                                << "h0"
                                << "c19"
                                << "c2"
                                << "v2";
        QTest::newRow("c19 TD") << "c19"
                                << "c18"
                                << "c17"
                                << "c3"
                                << "v3";
        QTest::newRow("h0 aces") << "h0"
                                 << "c0"
                                 << "c18"
                                 << "h1"
                                 << "h4";
        QTest::newRow("h1 kings") << "h1"
                                  << "c4"
                                  << "c2"
                                  << "h2"
                                  << "h0";
        QTest::newRow("h2 queens") << "h2"
                                   << "c8"
                                   << "c6"
                                   << "h3"
                                   << "h1";
        // Up from the top row box and Down from the column boxes wrap around their screen
        // column, as every other Up and Down at an edge does.
        QTest::newRow("h3 jacks") << "h3"
                                  << "c12"
                                  << "c10"
                                  << "h4"
                                  << "h2";
        // The lowest row box. Right enters the column boxes at the clubs, and Down goes round to
        // the jacks' row box, since the bottom line has none of its own.
        QTest::newRow("h4 tens") << "h4"
                                 << "c16"
                                 << "v2"
                                 << "h0"
                                 << "h3";
        QTest::newRow("v0 spades") << "v0"
                                   << "v1"
                                   << "v2"
                                   << "c16"
                                   << "c12";
        QTest::newRow("v1 hearts") << "v1"
                                   << "v3"
                                   << "v0"
                                   << "c17"
                                   << "c13";
        QTest::newRow("v2 clubs") << "v2"
                                  << "h4"
                                  << "v3"
                                  << "c18"
                                  << "c14";
        QTest::newRow("v3 diamonds") << "v3"
                                     << "v2"
                                     << "v1"
                                     << "c19"
                                     << "c15";
    }
    void card20moves() { checkMoves(boardmoves::card20moves()); }

    void walks_data() {
        QTest::addColumn<int>("board");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("path");
        // One walk passes from the end of one line into the next and then round the last line: v0
        // is followed by v2 and not by the first line of the board.
        QTest::newRow("12 Right along the kings into the column boxes")
            << 12 << "c2" << int(boardmoves::KeyRight)
            << QStringList{"c3", "c1", "c0", "h0", "v2", "v3", "v1", "v0", "v2"};
        QTest::newRow("12 Up a column and round")
            << 12 << "c1" << int(boardmoves::KeyUp) << QStringList{"c5", "c9", "v1", "c1"};
        QTest::newRow("12 Down the row boxes")
            << 12 << "h2" << int(boardmoves::KeyDown) << QStringList{"h1", "h0", "h2"};
        // At the top left Left does not leave the jacks' line, so after five moves the walk is
        // back at its start and begins again.
        QTest::newRow("20 Left from the top-left cell round the board")
            << 20 << "c14" << int(boardmoves::KeyLeft) << QStringList{"h3", "c12", "c13", "c15", "c14", "h3"};
        // Six lines mean six moves to come back, five cells and the column box between them.
        QTest::newRow("20 Down a suit")
            << 20 << "c14" << int(boardmoves::KeyDown) << QStringList{"c10", "c6", "c2", "c18", "v2", "c14"};
    }
    void walks() {
        QFETCH(int, board);
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QStringList, path);
        const boardmoves::MoveTable& t = board == 20 ? boardmoves::card20moves() : boardmoves::card12moves();
        // Inside this test the name hides the helper at that reads times.
        std::optional<boardmoves::Box> at = box(from);
        QStringList walked;
        // The expected path sets the number of moves. A move that leads nowhere is still written,
        // as a dash, and then ends the walk, so the failure shows where it broke off.
        for (int i = 0; i < path.size() && at; ++i) {
            at = t.target(*at, key);
            walked << name(at);
        }
        QCOMPARE(walked, path);
    }

    void noMove_data() {
        QTest::addColumn<int>("board");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        // Keys other than the four arrows must give no move, so that the caller can let them
        // through for typing or for leaving the box.
        QTest::newRow("Enter") << 12 << "c10" << 13;
        QTest::newRow("Tab") << 20 << "h0" << 9;
        QTest::newRow("digit") << 12 << "c0" << 48;
        QTest::newRow("V") << 20 << "c1" << 86;
        QTest::newRow("Home") << 12 << "c0" << 36;
        QTest::newRow("Page Down") << 12 << "c0" << 34;
        // This box exists on the 20-card board but not here. A start that the table does not know
        // gives no move and no fallback to some first box.
        QTest::newRow("cell not on the board") << 12 << "c12" << int(boardmoves::KeyLeft);
        QTest::newRow("row box not on the board") << 12 << "h3" << int(boardmoves::KeyUp);
        QTest::newRow("column box not on the board") << 20 << "v4" << int(boardmoves::KeyRight);
    }
    void noMove() {
        QFETCH(int, board);
        QFETCH(QString, from);
        QFETCH(int, key);
        const boardmoves::MoveTable& t = board == 20 ? boardmoves::card20moves() : boardmoves::card12moves();
        // The start may be dereferenced because the rows all name a box; none of them uses the
        // dash.
        QCOMPARE(t.target(*box(from), key), std::nullopt);
    }

    // A screen with a gap inside a line and a column of one box.
    void movesStepOverGaps() {
        using boardmoves::cell;
        // Cell 1 stands in the third screen column and cell 3 in the second, under the gap. A gap
        // keeps its place in the columns although no move can land on it.
        const boardmoves::Screen screen = {{cell(0), std::nullopt, cell(1)}, {cell(2), cell(3)}};
        const boardmoves::MoveTable t(screen);
        QCOMPARE(t.target(cell(0), boardmoves::KeyRight), cell(1));
        QCOMPARE(t.target(cell(1), boardmoves::KeyLeft), cell(0));
        // At the end of a line the move goes on to the next line, and Left from cell 2 takes the
        // same way back.
        QCOMPARE(t.target(cell(1), boardmoves::KeyRight), cell(2));
        // The last line has none below it, so Right returns to its own start at cell 2 and not to
        // cell 0.
        QCOMPARE(t.target(cell(3), boardmoves::KeyRight), cell(2));
        QCOMPARE(t.target(cell(2), boardmoves::KeyLeft), cell(1));
        QCOMPARE(t.target(cell(0), boardmoves::KeyDown), cell(2));
        // Alone in its screen column: Up and Down have nowhere to go.
        QCOMPARE(t.target(cell(1), boardmoves::KeyUp), std::nullopt);
        // Above cell 3 there is only the gap, which does not count as a box, so this column too
        // holds a single one.
        QCOMPARE(t.target(cell(3), boardmoves::KeyDown), std::nullopt);
    }

    void pastelock_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("shift");
        QTest::addColumn<bool>("locks");
        // The second number adds up the keys held: 1 for Shift, 2 for Ctrl and 4 for Alt, as the
        // rows' names show. Only V with exactly 2 locks; 3 and 6 contain Ctrl as well but are
        // other combinations.
        QTest::newRow("Ctrl+V") << 86 << 2 << true;
        QTest::newRow("V") << 86 << 0 << false;
        QTest::newRow("Shift+V") << 86 << 1 << false;
        QTest::newRow("Ctrl+Shift+V") << 86 << 3 << false;
        QTest::newRow("Ctrl+Alt+V") << 86 << 6 << false;
        QTest::newRow("Ctrl+C") << 67 << 2 << false;
        QTest::newRow("Ctrl+Left") << 37 << 2 << false;
        QTest::newRow("digit") << 49 << 0 << false;
    }
    void pastelock() {
        QFETCH(int, key);
        QFETCH(int, shift);
        QTEST(boardmoves::pastelock(key, shift), "locks");
    }

private:
    // Reads the row of whichever test is running, so both move tests can share it as long as their
    // columns have the same names. A failed QTEST leaves only this function, so a caller should do
    // nothing after it that counts on success.
    void checkMoves(const boardmoves::MoveTable& t) {
        QFETCH(QString, from);
        const std::optional<boardmoves::Box> b = box(from);
        QTEST(name(t.target(*b, boardmoves::KeyLeft)), "left");
        QTEST(name(t.target(*b, boardmoves::KeyRight)), "right");
        QTEST(name(t.target(*b, boardmoves::KeyUp)), "up");
        QTEST(name(t.target(*b, boardmoves::KeyDown)), "down");
    }
};

// The class is declared in a source file, so the code moc makes for its Q_OBJECT has to be
// included here, after the class.
VX_TEST_MAIN(TestBoardRules)
#include "tst_boardrules.moc"
