// The pure rules of the 52-card boards: cell codes, bet texts, suit and rank fills,
// the results strip's ladder and the arrow-key moves.
#include "shared/bettext.h"
#include "shared/boardmoves.h"
#include "shared/catalogue.h"
#include "shared/cellcodes.h"
#include "shared/drawplan.h"
#include "shared/formats.h"
#include "shared/lineboxes.h"
#include "shared/resultstrip.h"

#include "support/fixtureerror.h"
#include "support/testmain.h"

#include <QtTest>

#include <cmath>

namespace {

// Checks the shared rules behind the CARD52 boards at prices 2 and 5 by comparing what the
// catalogue, cell code, bet text, fill, strip and move functions return with tables of expected
// values. The helpers turn short texts such as "h3=007", "c27" or "03:14:01" into boxes, cells and
// times, and raise a fixture error when a text is malformed, so a typing slip in a table is not
// taken for a broken rule. Most slots read one table row, call one rule and compare. The fill
// tests instead replay steps on a small model of the board, and the last move tests walk the whole
// move table.
const games::Game& card52(int mrp) {
    const games::Game* g = games::find("CARD52", mrp);
    // The next line dereferences g, so this helper counts on raise not returning. A QVERIFY would
    // not compile here, because it leaves the function with a plain return and this one must
    // return a reference.
    if (!g) testsupport::FixtureError::raise(QString("no CARD52 row at %1").arg(mrp));
    return *g;
}

QTime at(const QString& text) {
    const QTime t = QTime::fromString(text, "HH:mm:ss");
    // An invalid QTime is stopped here, before it can reach the ladder and give a value that looks
    // like a wrong step.
    if (!t.isValid()) testsupport::FixtureError::raise("bad time " + text);
    return t;
}

// Cells as the tests write them: "1:5,23:10" is cell 1 holding "5" and cell 23 holding "10".
QMap<int, QString> cellTexts(const QString& spec) {
    QMap<int, QString> out;
    // Splitting an empty text yields one empty item, which would be refused below as a bad cell,
    // so the empty board is answered first.
    if (spec.isEmpty()) return out;
    for (const QString& item : spec.split(',')) {
        const qsizetype colon = item.indexOf(':');
        // Refuses both a missing colon (-1) and a missing cell number (0). An empty text after the
        // colon would pass.
        if (colon < 1) testsupport::FixtureError::raise("bad cell " + item);
        // For "23:10" the colon is at 2, so the key is 23 and the text "10". Texts are kept as
        // typed, so "007" and "7" stay different, and a cell given twice keeps the later text.
        out[item.left(colon).toInt()] = item.mid(colon + 1);
    }
    return out;
}

// The suit and rank boxes and the cells they write, as the board holds them: suit box s is row
// box s - 1 of the grid, rank box r its column box r - 1.
struct Lines {
    // Both lists have their full length from the start because apply assigns by index and does not
    // append.
    QStringList suits{4, QString()};
    QStringList ranks{13, QString()};
    // Holds filled cells only: an empty write removes its key, so the whole map can be compared
    // with what cellTexts builds.
    QMap<int, QString> cells;

    // One step of the tests: "h3=007" types 007 into suit box 3, "v1=" empties rank box 1.
    void apply(const QString& step) {
        const qsizetype eq = step.indexOf('=');
        // The equals sign must be at 2 or later to leave room for the letter and at least one
        // digit, so "h=5" is refused.
        if (eq < 2 || (step[0] != 'h' && step[0] != 'v'))
            testsupport::FixtureError::raise("bad step " + step);
        const int box = step.mid(1, eq - 1).toInt();
        // For "v13=12" the equals sign is at 3, which gives box 13 and text "12". With nothing
        // after the sign the text is empty, and that is how a step clears a box.
        const QString text = step.mid(eq + 1);
        const bool suit = step[0] == 'h';
        (suit ? suits : ranks)[box - 1] = text;
        // The new text is already stored in its list at this point, because the fill works from
        // the current texts of both lists. Box numbers count from 1 in the steps and from 0 in the
        // fill calls, hence box - 1.
        const QList<lineboxes::CellWrite> writes =
            suit ? lineboxes::rowfill(lineboxes::card52grid, box - 1, suits, ranks)
                 : lineboxes::columnfill(lineboxes::card52grid, box - 1, suits, ranks);
        for (const lineboxes::CellWrite& w : writes) {
            // Checked for each write, since a stray cell number would otherwise only show up as a
            // puzzling difference between two maps.
            if (w.cell < 1 || w.cell > 52) testsupport::FixtureError::raise("write outside the board");
            if (w.text.isEmpty())
                cells.remove(w.cell);
            else
                cells[w.cell] = w.text;
        }
    }
};

// Boxes as the tests name them: "c27" cell 27, "h3" suit box 3, "v13" rank box 13, "-" no move.
std::optional<boardmoves::Box> box(const QString& s) {
    if (s == "-") return std::nullopt;
    // The number is not checked against the board, and the move table rows "c0", "c53", "h0" and
    // "v14" depend on that to ask for moves from boxes that do not exist.
    const int i = s.mid(1).toInt();
    if (s.startsWith('c')) return boardmoves::cell(i);
    if (s.startsWith('h')) return boardmoves::rowbox(i);
    if (s.startsWith('v')) return boardmoves::columnbox(i);
    testsupport::FixtureError::raise("bad box " + s);
}

// The reverse of box(), so targets are compared as short texts and a failure prints "c40" or "-"
// and not an opaque struct.
QString name(const std::optional<boardmoves::Box>& b) {
    if (!b) return "-";
    const char* kind = b->kind == boardmoves::BoxKind::Cell     ? "c"
                       : b->kind == boardmoves::BoxKind::RowBox ? "h"
                                                                : "v";
    return kind + QString::number(b->index);
}

// Takes the four arrow letters only. Other keys are written as numbers in the table and are
// converted in moves() without passing through here.
int key(const QString& k) {
    if (k == "L") return boardmoves::KeyLeft;
    if (k == "R") return boardmoves::KeyRight;
    if (k == "U") return boardmoves::KeyUp;
    if (k == "D") return boardmoves::KeyDown;
    testsupport::FixtureError::raise("bad key " + k);
}

// Every stake control of the board: cells 1 to 52, suit boxes 1 to 4, rank boxes 1 to 13.
QList<boardmoves::Box> allControls() {
    // The list has 52 + 4 + 13 = 69 entries, the length that the reading chain test expects of its
    // walk.
    QList<boardmoves::Box> all;
    for (int i = 1; i <= 52; ++i)
        all << boardmoves::cell(i);
    for (int s = 1; s <= 4; ++s)
        all << boardmoves::rowbox(s);
    for (int r = 1; r <= 13; ++r)
        all << boardmoves::columnbox(r);
    return all;
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot named with _data first to fill the rows
// for its namesake. A column name and type must match between addColumn and the QFETCH or QTEST
// that reads it, or the test aborts at run time.
class TestCard52Rules : public QObject {
    Q_OBJECT

private slots:
    // ---- Cell codes ---------------------------------------------------------------------------

    // Every code read back to its cell, the cell worked out as 13 x suit + rank + 1.
    void codes_bothWays() {
        const cells::CodeTable& t = cells::card52();
        // The order of the letters fixes the numbering: suits run spades, hearts, clubs, diamonds,
        // and the ace is the lowest rank.
        const QString suits = "SHCD", ranks = "A23456789TJQK";
        QCOMPARE(t.first(), 1);
        QCOMPARE(t.last(), 52);
        for (int s = 0; s < 4; ++s)
            for (int r = 0; r < 13; ++r) {
                // The seven of hearts has s = 1 and r = 6, so its cell is 13 + 6 + 1 = 20.
                const int i = 13 * s + r + 1;
                const QString code = QString(ranks[r]) + suits[s];
                QCOMPARE(t.code(i), code);
                QCOMPARE(t.index(code), std::optional<int>(i));
                QCOMPARE(cells::card52index(code), std::optional<int>(i));
            }
        // Addresses are compared, so both prices must share this one table; an equal copy would
        // fail.
        for (int mrp : {2, 5})
            QCOMPARE(&card52(mrp).codes(), &t);
    }

    void codes_edges_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("code");
        // Cells count from 1, so 0 is no card. An index off either end gives an empty code.
        QTest::newRow("spare cell") << 0 << "";
        QTest::newRow("below") << -1 << "";
        QTest::newRow("above") << 53 << "";
        QTest::newRow("start cell") << 27 << "AC";
        QTest::newRow("diamonds") << 40 << "AD";
        QTest::newRow("seven of hearts") << 20 << "7H";
        QTest::newRow("last") << 52 << "KD";
    }
    void codes_edges() {
        QFETCH(int, index);
        QTEST(cells::card52().code(index), "code");
    }

    void codes_notOnTheBoard_data() {
        QTest::addColumn<QString>("code");
        // Near misses of real codes: the ace is A and not 1, the ten is T and not 10, the rank
        // comes before the suit, and a valid code with something after it is refused too.
        for (const char* c : {"XX", "", "1S", "10S", "ASX", "SA", "AX", "0H"})
            QTest::newRow(c) << QString(c);
    }
    void codes_notOnTheBoard() {
        QFETCH(QString, code);
        QVERIFY(!cells::card52index(code).has_value());
    }

    // ---- Bet texts ----------------------------------------------------------------------------

    void bettext_data() {
        QTest::addColumn<QString>("cells");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty board") << ""
                                     << "";
        QTest::newRow("three suits") << "1:5,23:10,52:1"
                                     << "AS * 5,TH * 10,KD * 1";
        // The same cells as the row above in another order must give the same text, so the list
        // follows cell numbers and not the order of entry.
        QTest::newRow("in cell order") << "52:1,1:5,23:10"
                                       << "AS * 5,TH * 10,KD * 1";
        QTest::newRow("start cell alone") << "27:3"
                                          << "AC * 3";
        // The stake passes through a number on its way to the text, which drops the zeros: "007"
        // is sold as 7.
        QTest::newRow("leading zeros") << "27:007"
                                       << "AC * 7";
        QTest::newRow("zero and 000 give nothing") << "2:0,3:000,4:2"
                                                   << "4S * 2";
        QTest::newRow("a long stake") << "13:1998"
                                      << "KS * 1998";
        QTest::newRow("every suit's king") << "13:1,26:2,39:3,52:4"
                                           << "KS * 1,KH * 2,KC * 3,KD * 4";
    }
    void bettext() {
        QFETCH(QString, cells);
        const QMap<int, QString> texts = cellTexts(cells);
        QList<qint64> q;
        // Position i - 1 of the list carries the stake of cell i, so all 52 entries are appended,
        // including those for cells with no text; leaving one out would shift every later stake to
        // the wrong card.
        for (int i = 1; i <= 52; ++i)
            q << bets::quantity(texts.value(i));
        QTEST(bets::betlist(cells::card52(), q), "text");
    }

    // A sold bet text read back (a repeat, a reprint) lands on the cells it came from.
    void bettext_readsBack() {
        const QString text = "AS * 5,TH * 10,AC * 7,KD * 1";
        const QList<bets::Stake> s = bets::stakes(cells::card52(), text);
        // TH is cell 13 + 9 + 1 = 23 and AC is 26 + 0 + 1 = 27.
        const QList<bets::Stake> want = {{1, 5}, {23, 10}, {27, 7}, {52, 1}};
        QCOMPARE(s, want);
        // An unknown code drops its own entry only; the stakes after it are still read.
        QVERIFY(bets::stakes(cells::card52(), "XX * 5,KD * 2") == QList<bets::Stake>({{52, 2}}));
    }

    // ---- Suit and rank fills ------------------------------------------------------------------

    void fills_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("cells"); // every other cell empty
        const QString spades5 = "1:5,2:5,3:5,4:5,5:5,6:5,7:5,8:5,9:5,10:5,11:5,12:5,13:5";
        QTest::newRow("a suit") << QStringList{"h1=5"} << spades5;
        // Where the two lines cross, the stakes add up: cell 1 holds 5 + 2 = 7. The mid(4) cuts
        // the leading "1:5," from the spades list so that the sum can take its place.
        QTest::newRow("a rank across a suit")
            << QStringList{"h1=5", "v1=2"} << "1:7," + spades5.mid(4) + ",14:2,27:2,40:2";
        // Clearing the suit leaves cell 1 with the rank's 2, while cells 2 to 13, with no rank
        // stake behind them, become empty.
        QTest::newRow("the suit emptied") << QStringList{"h1=5", "v1=2", "h1="} << "1:2,14:2,27:2,40:2";
        QTest::newRow("007 stays as typed")
            << QStringList{"h3=007"}
            << "27:007,28:007,29:007,30:007,31:007,32:007,33:007,34:007,35:007,36:007,37:007,38:007,39:007";
        // Only the crossing cell is added up as a number, 0 + 7 = 7. The other clubs have an empty
        // rank box and copy the typed 007.
        QTest::newRow("007 across a 0") << QStringList{"v1=0", "h3=007"}
                                        << "1:0,14:0,27:7,28:007,29:007,30:007,31:007,32:007,33:007,34:007,"
                                           "35:007,36:007,37:007,38:007,39:"
                                           "007,40:0";
        // A typed 0 is a text and not an empty box, so cell 18 goes back to "0" and is not
        // cleared.
        QTest::newRow("emptied across a 0") << QStringList{"v5=0", "h2=3", "h2="} << "5:0,18:0,31:0,44:0";
        // Cell 18 is worked out again as a number and comes back as 5, while cells 5, 31 and 44
        // were not touched by the suit and keep 05.
        QTest::newRow("emptied across 05") << QStringList{"v5=05", "h2=3", "h2="} << "5:05,18:5,31:05,44:05";
        // Each keystroke fills the line afresh from the box texts. Adding to what the cells
        // already held would give 1 + 12 = 13 here.
        QTest::newRow("the rank typed digit by digit")
            << QStringList{"v13=1", "v13=12"} << "13:12,26:12,39:12,52:12";
        QTest::newRow("the rank typed back to nothing")
            << QStringList{"v13=1", "v13=12", "v13=1", "v13="} << "";
        QTest::newRow("the rank emptied under a suit")
            << QStringList{"h4=2", "v13=12", "v13="}
            << "40:2,41:2,42:2,43:2,44:2,45:2,46:2,47:2,48:2,49:2,50:2,51:2,52:2";
        // King of diamonds, cell 52, is the crossing: 999 + 999 = 1998, one digit longer than
        // either box.
        QTest::newRow("no limit on the sum") << QStringList{"h4=999", "v13=999"}
                                             << "13:999,26:999,39:999,40:999,41:999,42:999,43:999,44:999,45:"
                                                "999,46:999,47:999,48:999,49:999,50:"
                                                "999,51:999,52:1998";
        QTest::newRow("emptied in any order")
            << QStringList{"h1=5", "v1=2", "h2=3", "v7=4", "v1=", "h1=", "v7=", "h2="} << "";
    }
    void fills() {
        QFETCH(QStringList, steps);
        QFETCH(QString, cells);
        Lines board;
        for (const QString& step : steps)
            board.apply(step);
        // Whole maps are compared, so a cell that should be empty but is still filled fails as
        // well as a wrong text.
        QCOMPARE(board.cells, cellTexts(cells));
    }

    // A box holding a negative value is written back as its magnitude before it fills its line.
    void fills_negative() {
        // A value comes back only when the box has to be rewritten; 4 and 0 are already magnitudes
        // and give nothing.
        QCOMPARE(lineboxes::absolutetext("-4"), std::optional<QString>("4"));
        QCOMPARE(lineboxes::absolutetext("4"), std::nullopt);
        QCOMPARE(lineboxes::absolutetext("0"), std::nullopt);
    }

    // ---- Results strip ------------------------------------------------------------------------

    void ladder_data() {
        QTest::addColumn<int>("mrp");
        QTest::addColumn<QString>("now");
        QTest::addColumn<int>("value");
        QTest::newRow("2 midnight") << 2 << "00:00:00" << 0;
        QTest::newRow("2 on the base") << 2 << "03:14:00" << 0;
        // A step begins one second after its boundary and includes its closing second: step 1 runs
        // from 03:14:01 to 03:54:00.
        QTest::newRow("2 past the base") << 2 << "03:14:01" << 740;
        QTest::newRow("2 end of step 1") << 2 << "03:54:00" << 740;
        QTest::newRow("2 step 2") << 2 << "03:54:01" << 1535;
        QTest::newRow("2 step 10") << 2 << "09:14:01" << 7777;
        // Noon is 526 minutes past the 03:14 base. Thirteen steps of 40 minutes end at 11:54, so
        // this is step 14.
        QTest::newRow("2 noon step") << 2 << "12:00:00" << 10957;
        QTest::newRow("2 step 24") << 2 << "18:34:01" << 18780;
        QTest::newRow("2 end of the last step") << 2 << "23:14:00" << 23537;
        QTest::newRow("2 after the ladder") << 2 << "23:14:01" << 24320;
        QTest::newRow("2 last second") << 2 << "23:59:59" << 24320;
        // The price-5 draws fall three minutes later, so a time that already starts step 1 at
        // price 2 is still before the base here.
        QTest::newRow("5 on the price-2 base") << 5 << "03:14:01" << 0;
        QTest::newRow("5 on the base") << 5 << "03:17:00" << 0;
        QTest::newRow("5 past the base") << 5 << "03:17:01" << 740;
        QTest::newRow("5 end of step 1") << 5 << "03:57:00" << 740;
        QTest::newRow("5 end of the last step") << 5 << "23:17:00" << 23537;
        QTest::newRow("5 after the ladder") << 5 << "23:17:01" << 24320;
    }
    void ladder() {
        QFETCH(int, mrp);
        QFETCH(QString, now);
        QTEST(strip::scrollvalue(strip::fortyminuteladder(card52(mrp).plan), at(now)), "value");
    }

    // Each step brings slot row k + 1 to the top of the view, its top 0 to 92 twips (rounded) under
    // the view's edge: the ladder's values checked against the strip's row tops.
    void ladder_bringsTheFillingRowIntoView() {
        // Zero-based, so rowTop[k] is the top of slot row k + 1. The loop starts at k = 1 and the
        // first entry is not read.
        const double rowTop[36] = {45,    1440,  2895,  4320,  5745,  7155,  8565,  10005, 11430,
                                   12855, 14295, 15750, 17205, 18645, 20085, 21510, 22965, 24420,
                                   25845, 27285, 28725, 30150, 31605, 33030, 34470, 35910, 37335,
                                   38790, 40245, 41670, 43110, 44550, 45990, 47430, 48870, 50340};
        const strip::Ladder l = strip::fortyminuteladder(card52(2).plan);
        QCOMPARE(l.values.size(), 30);
        QCOMPARE(l.bandminutes, 40);
        // Draw 20 comes 19 intervals of ten minutes after 00:04, which is 03:14.
        QCOMPARE(l.base, draws::drawtime(card52(2).plan, 20));
        QList<int> steps = l.values;
        // The value used after the last step must bring its row into view too, so it is checked as
        // a 31st step.
        steps << l.end;
        for (int k = 1; k <= steps.size(); ++k) {
            // striptop is zero or negative, so the sum is the row's distance below the view's
            // edge. For k = 1 that is 1440 - 1355.02 = 84.98.
            const double shown = rowTop[k] + strip::striptop(steps[k - 1], strip::card52striplength, 1,
                                                             strip::card52scrollmax);
            QVERIFY2(shown >= 0 && shown < 92.5, qPrintable(QString("step %1: %2").arg(k).arg(shown)));
        }
    }

    void striptop_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<float>("scale");
        QTest::addColumn<double>("top");
        QTest::newRow("top") << 0 << 1.0f << 0.0;
        // The top is proportional to the bar's value: 740 / 24320 of the full travel of 44532.61
        // is 1355.02, and the screen scale multiplies that, giving 2032.53 at 1.5.
        QTest::newRow("step 1") << 740 << 1.0f << -1355.02;
        QTest::newRow("maximum") << 24320 << 1.0f << -44532.61;
        QTest::newRow("scaled screen") << 740 << 1.5f << -2032.53;
        // Values outside the bar are held to its ends, so 30000 gives the same top as 24320, and
        // -20 the same as 0.
        QTest::newRow("beyond the bar") << 30000 << 1.0f << -44532.61;
        QTest::newRow("below the bar") << -20 << 1.0f << 0.0;
    }
    void striptop() {
        QFETCH(int, value);
        QFETCH(float, scale);
        QFETCH(double, top);
        const float got = strip::striptop(value, strip::card52striplength, scale, strip::card52scrollmax);
        // The expected tops are rounded to two decimals and the result is a float, so an exact
        // comparison would fail.
        QVERIFY2(std::fabs(got - top) < 0.01, qPrintable(QString::number(got, 'f', 3)));
    }

    void slotlabels_data() {
        QTest::addColumn<int>("mrp");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("label");
        QTest::newRow("2 first") << 2 << 1 << "00:04";
        QTest::newRow("2 second") << 2 << 2 << "00:14";
        QTest::newRow("2 before noon") << 2 << 72 << "11:54";
        QTest::newRow("2 noon hour") << 2 << 73 << "12:04";
        // Hours after the noon hour start again at 01 with no mark for the afternoon, though
        // midnight is 00 and noon 12. Slots 72 and 144 therefore share the label 11:54.
        QTest::newRow("2 one o'clock") << 2 << 79 << "01:04";
        // Slot 141 is 140 intervals after 00:04, which is 23:24 and shows as 11:24.
        QTest::newRow("2 row 36") << 2 << 141 << "11:24";
        QTest::newRow("2 last") << 2 << 144 << "11:54";
        QTest::newRow("5 first") << 5 << 1 << "00:07";
        QTest::newRow("5 last") << 5 << 144 << "11:57";
    }
    void slotlabels() {
        QFETCH(int, mrp);
        QFETCH(int, slot);
        QTEST(strip::slotlabel(card52(mrp).plan, slot), "label");
    }

    // ---- Arrow-key moves ----------------------------------------------------------------------

    void moves_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("to");
        // Cells.
        QTest::newRow("AC left") << "c27"
                                 << "L"
                                 << "-";
        // On screen the suits run clubs, diamonds, hearts, spades, unlike the cell numbers, so
        // moving right across the aces goes 27, 40, 14, 1 and then to the rank box.
        QTest::newRow("AC right") << "c27"
                                  << "R"
                                  << "c40";
        QTest::newRow("AD right") << "c40"
                                  << "R"
                                  << "c14";
        QTest::newRow("AH right") << "c14"
                                  << "R"
                                  << "c1";
        QTest::newRow("AS right") << "c1"
                                  << "R"
                                  << "v1";
        // Up from an ace leads to the suit box of the column on its left: spades to h2, hearts to
        // h4, diamonds to h3. Clubs has no column on its left and goes to its own box, h3.
        QTest::newRow("AS up") << "c1"
                               << "U"
                               << "h2";
        QTest::newRow("AH up") << "c14"
                               << "U"
                               << "h4";
        QTest::newRow("AD up") << "c40"
                               << "U"
                               << "h3";
        QTest::newRow("AC up") << "c27"
                               << "U"
                               << "h3";
        QTest::newRow("AS down") << "c1"
                                 << "D"
                                 << "c2";
        QTest::newRow("2S up") << "c2"
                               << "U"
                               << "c1";
        QTest::newRow("KS down") << "c13"
                                 << "D"
                                 << "h1";
        QTest::newRow("KH down") << "c26"
                                 << "D"
                                 << "h2";
        QTest::newRow("KC down") << "c39"
                                 << "D"
                                 << "h3";
        QTest::newRow("KD down") << "c52"
                                 << "D"
                                 << "h4";
        // Left from the first column goes back to the rank box that ends the line above.
        QTest::newRow("2C left") << "c28"
                                 << "L"
                                 << "v1";
        QTest::newRow("KC left") << "c39"
                                 << "L"
                                 << "v12";
        QTest::newRow("KS right") << "c13"
                                  << "R"
                                  << "v13";
        QTest::newRow("7H left") << "c20"
                                 << "L"
                                 << "c46";
        QTest::newRow("7D left") << "c46"
                                 << "L"
                                 << "c33";
        QTest::newRow("7S left") << "c7"
                                 << "L"
                                 << "c20";
        // Rank boxes.
        QTest::newRow("rank 1 up") << "v1"
                                   << "U"
                                   << "-";
        QTest::newRow("rank 1 down") << "v1"
                                     << "D"
                                     << "v2";
        QTest::newRow("rank 1 left") << "v1"
                                     << "L"
                                     << "c1";
        QTest::newRow("rank 1 right") << "v1"
                                      << "R"
                                      << "c28";
        QTest::newRow("rank 7 up") << "v7"
                                   << "U"
                                   << "v6";
        QTest::newRow("rank 12 right") << "v12"
                                       << "R"
                                       << "c39";
        // After the last rank box the chain goes on into the suit boxes, in the same screen order
        // as the columns: h3, h4, h2, h1.
        QTest::newRow("rank 13 right") << "v13"
                                       << "R"
                                       << "h3";
        // Down wraps from the last rank box to the first, but Up from the first does not wrap
        // back.
        QTest::newRow("rank 13 down") << "v13"
                                      << "D"
                                      << "v1";
        QTest::newRow("rank 13 left") << "v13"
                                      << "L"
                                      << "c13";
        // Suit boxes.
        QTest::newRow("clubs up") << "h3"
                                  << "U"
                                  << "c39";
        QTest::newRow("clubs left") << "h3"
                                    << "L"
                                    << "v13";
        QTest::newRow("clubs right") << "h3"
                                     << "R"
                                     << "h4";
        QTest::newRow("diamonds up") << "h4"
                                     << "U"
                                     << "c52";
        QTest::newRow("diamonds left") << "h4"
                                       << "L"
                                       << "h3";
        QTest::newRow("diamonds right") << "h4"
                                        << "R"
                                        << "h2";
        QTest::newRow("hearts up") << "h2"
                                   << "U"
                                   << "c26";
        QTest::newRow("hearts right") << "h2"
                                      << "R"
                                      << "h1";
        QTest::newRow("spades up") << "h1"
                                   << "U"
                                   << "c13";
        QTest::newRow("spades left") << "h1"
                                     << "L"
                                     << "h2";
        QTest::newRow("spades right") << "h1"
                                      << "R"
                                      << "-";
        for (int s = 1; s <= 4; ++s)
            QTest::newRow(qPrintable(QString("suit %1 down").arg(s))) << QString("h%1").arg(s) << "D"
                                                                      << "-";
        // Keys that are no arrows, and boxes that are not on the board.
        QTest::newRow("enter") << "c27"
                               << "13"
                               << "-";
        QTest::newRow("tab") << "c27"
                             << "9"
                             << "-";
        QTest::newRow("cell 0") << "c0"
                                << "R"
                                << "-";
        QTest::newRow("cell 53") << "c53"
                                 << "L"
                                 << "-";
        QTest::newRow("suit box 0") << "h0"
                                    << "U"
                                    << "-";
        QTest::newRow("rank box 14") << "v14"
                                     << "U"
                                     << "-";
    }
    void moves() {
        QFETCH(QString, from);
        QFETCH(QString, key);
        const std::optional<boardmoves::Box> f = box(from);
        // Guards the dereference below, since box() gives no value for "-".
        QVERIFY(f);
        // A single letter names an arrow and anything else is read as a key number, such as "13".
        // The leading :: is needed because the fetched variable key hides the helper of the same
        // name.
        const int k = key.size() == 1 && key[0].isLetter() ? ::key(key) : key.toInt();
        const boardmoves::MoveTable& t = card52(2).moves();
        QTEST(name(t.target(*f, k)), "to");
        // As with the codes, both prices must point to one and the same move table.
        QCOMPARE(&card52(5).moves(), &t);
    }

    // Every cell moves on all four arrows but the ace of clubs on Left; every target is a control
    // of the board.
    void moves_count() {
        const boardmoves::MoveTable& t = boardmoves::card52moves();
        const QList<boardmoves::Box> all = allControls();
        int cellMoves = 0;
        for (const boardmoves::Box& from : all)
            for (int k : {boardmoves::KeyLeft, boardmoves::KeyUp, boardmoves::KeyRight, boardmoves::KeyDown})
                if (const std::optional<boardmoves::Box> to = t.target(from, k)) {
                    QVERIFY2(all.contains(*to), qPrintable(name(from) + " -> " + name(to)));
                    // A move onto itself would leave the focus where it is and still count as a
                    // move, so it is refused for the rank and suit boxes as well as the cells.
                    QVERIFY(*to != from);
                    if (from.kind == boardmoves::BoxKind::Cell) ++cellMoves;
                }
        // 52 cells times 4 arrows is 208, less the one move that the ace of clubs lacks.
        QCOMPARE(cellMoves, 207);
    }

    // Right walks every control once in reading order, from the ace of clubs to the spades box, and
    // each step is undone by Left.
    void moves_readingChain() {
        const boardmoves::MoveTable& t = boardmoves::card52moves();
        QList<boardmoves::Box> walked{boardmoves::cell(27)};
        while (const std::optional<boardmoves::Box> next = t.target(walked.last(), boardmoves::KeyRight)) {
            QCOMPARE(t.target(*next, boardmoves::KeyLeft), std::optional<boardmoves::Box>(walked.last()));
            walked << *next;
            // Ends the test if the table ever loops, since the while would then never run out of
            // targets.
            QVERIFY(walked.size() <= 69);
        }
        QCOMPARE(walked.size(), 69);
        QCOMPARE(walked.last(), boardmoves::rowbox(1));
        // Together with the length of 69 this proves that no control is visited twice: 69 places
        // hold 69 different controls.
        for (const boardmoves::Box& b : allControls())
            QVERIFY2(walked.contains(b), qPrintable(name(b)));
        // The second line starts at the two of clubs, right after the aces' rank box.
        QCOMPARE(walked.indexOf(boardmoves::columnbox(1)) + 1, walked.indexOf(boardmoves::cell(28)));
    }

    // Holding Down on a rank box cycles through all thirteen.
    void moves_rankBoxesCycle() {
        const boardmoves::MoveTable& t = boardmoves::card52moves();
        boardmoves::Box b = boardmoves::columnbox(1);
        for (int i = 0; i < 13; ++i) {
            const std::optional<boardmoves::Box> next = t.target(b, boardmoves::KeyDown);
            // The check on next comes first because the same expression, and the line after it,
            // dereference it.
            QVERIFY(next && next->kind == boardmoves::BoxKind::ColumnBox);
            b = *next;
        }
        // Being back after 13 presses means a cycle whose length divides 13, so either 1 or 13,
        // and moves_count already rules out a box that leads to itself.
        QCOMPARE(b, boardmoves::columnbox(1));
    }

    // ---- The catalogue's rows -----------------------------------------------------------------

    void rows_data() {
        QTest::addColumn<int>("mrp");
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("fkey");
        QTest::addColumn<QString>("price");
        QTest::newRow("2") << 2 << "frmcard52m2" << 116 << "2.00";
        QTest::newRow("5") << 5 << "frmcard52m5" << 117 << "5.00";
    }
    void rows() {
        QFETCH(int, mrp);
        const games::Game& g = card52(mrp);
        QTEST(g.window, "window");
        QTEST(g.fkey, "fkey");
        QTEST(g.priceText(), "price");
        // An empty list means that the row lacks nothing; otherwise the failure shows the names of
        // the missing facts.
        QCOMPARE(games::missingFacts(g), QStringList());
        // The blanks in both labels are part of the comparison, so trimming or re-spacing one
        // fails here.
        QCOMPARE(g.ticket.gameLabel, QString("GAME: CARD52   "));
        QCOMPARE(g.ticket.dnoLabel, QString("     DNO: "));
    }
};

// The Q_OBJECT class is defined in this source file and not in a header, so moc's output has to be
// included after it for the slots to be found and linked.
VX_TEST_MAIN(TestCard52Rules)
#include "tst_card52rules.moc"
