// The stake rules of the lettered game's screen: the ticket recount at its 16-bit limits, what a
// stake box and a line box do when their text changes (rewrites, undos, fills typed, chipped and
// emptied), the copy to all series, and the arrow-key moves of every box.
#include "games/rasi/rasicells.h"
#include "games/rasi/rasirules.h"
#include "games/tc/tcstakes.h"
#include "shared/formats.h"

#include "support/fixtureerror.h"
#include "support/testmain.h"

#include <QRandomGenerator>
#include <QtTest>

using rasicells::Box;
using rasicells::Line;
using rasicells::LineBox;
using rasicells::Part;
using rasirules::Field;
using rasirules::Focus;

// The data tables below hold these types as columns, and QTest keeps a column's values by
// metatype. The macro has to stand at global scope, so the lines come before the unnamed
// namespace.
Q_DECLARE_METATYPE(rasicells::Box)
Q_DECLARE_METATYPE(rasicells::LineBox)
Q_DECLARE_METATYPE(rasirules::Field)
Q_DECLARE_METATYPE(std::optional<rasirules::Focus>)
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

// The screen's boxes as far as the rules go: every write of a text that differs runs the box's
// change handling at once (nested), which applies what the rules answer, as the screen does.
struct Board {
    // The ticket keeps its own text for each box and line box beside its sums. The tests compare
    // those texts with the two maps below, so a rule that changes one side alone is noticed.
    rasirules::Ticket ticket;
    // A box that was never written has no entry and reads as a null string, which compares equal
    // to "".
    QMap<int, QString> stakes; // by flat box number
    QMap<std::pair<int, int>, QString> lineTexts;
    // Counts the Undo replies only. A rewrite such as "-5" to "5" changes the text without adding
    // a message.
    int messages = 0;
    // Nested writes are listed too, so an undone stake shows up twice: once for the refused text
    // and once for the text put back. Tests clear the list before the step they look at.
    QList<int> written; // flat numbers of the stake writes, in order

    // The flat number is dereferenced unchecked, so the box has to exist.
    QString stake(const Box& b) const { return stakes.value(*rasicells::flat(b)); }
    QString line(const LineBox& l) const { return lineTexts.value({int(l.line), l.index}); }

    // Stores the text first and asks the ticket afterwards, because the answer may itself be a
    // text to write. With "-5" the box holds "-5", the reply carries "5", the nested write stores
    // "5", and the ticket's second answer is Count, which ends the recursion.
    void write(const Box& b, const QString& text) {
        const auto flat = rasicells::flat(b);
        // A test that names a box outside the screen stops here, before a text can be stored under
        // a number that belongs to nothing.
        if (!flat) testsupport::FixtureError::raise("no such box");
        // An equal text raises no change, which also means that writing "" to an untouched box
        // never reaches the ticket. Without this check a fill would list boxes in written whose
        // text did not change.
        if (stakes.value(*flat) == text) return;
        stakes[*flat] = text;
        written << *flat;
        const rasirules::StakeReply r = ticket.stakeChanged(b, text);
        if (r.act == rasirules::Act::Undo) ++messages;
        if (r.act != rasirules::Act::Count) write(b, r.text);
    }
    // Handles a line box's change the same way as write() handles a stake, then carries the fill
    // out to the boxes.
    void writeLine(const LineBox& l, const QString& text) {
        if (line(l) == text) return;
        lineTexts[{int(l.line), l.index}] = text;
        const rasirules::LineReply r = ticket.lineChanged(l, text);
        if (r.act == rasirules::Act::Undo) ++messages;
        // The nested call has already handled the replacing text together with its cells, so the
        // outer call must leave without filling from its own reply.
        if (r.act != rasirules::Act::Count) return writeLine(l, r.text);
        // The ticket knows the new cell texts by the time lineChanged() returns. They are read
        // from it one by one and go through write(), which skips the cells that show the right
        // text already.
        for (const int cell : r.cells) {
            const Box box{rasicells::partOf(l.line), cell};
            write(box, ticket.text(box));
        }
    }
    // Typing: one change per character, as a text box raises them.
    void type(const LineBox& l, const QString& chars) {
        // The typed text grows in this local copy, starting from what the box holds. It isn't read
        // back after each write, so a refused or rewritten text doesn't shorten what the next
        // character is added to.
        QString t = line(l);
        for (QChar c : chars) {
            t += c;
            writeLine(l, t);
        }
    }
    // The totals as the screen would count them afresh from what it shows.
    std::optional<qint64> recount() const {
        // One entry for each of the 1332 boxes, in flat order: 12 singles, 120 doubles, 1200
        // triples. Boxes without a stored stake stay empty strings.
        QStringList texts(rasicells::kBoxes);
        for (auto it = stakes.begin(); it != stakes.end(); ++it)
            texts[it.key()] = it.value();
        return rasirules::recount(texts);
    }
};

// Singles are numbered by series, 0 for A up to 11 for L.
Box single(int i) {
    return {Part::Single, i};
}
// A double's index is 10 * series + digit, so 46 is series E with digit 6. Its flat number is 12
// higher, after the singles.
Box dbl(int i) {
    return {Part::Double, i};
}
// A triple's index is 100 * series + 10 * row + column: 573 lies in series F, row 7, column 3. Its
// flat number is 132 higher.
Box triple(int i) {
    return {Part::Triple, i};
}
// Row s covers the ten doubles 10 * s to 10 * s + 9.
LineBox drow(int s) {
    return {Line::DoubleRow, s};
}
// Column d takes one double from each of the twelve series: d, 10 + d, up to 110 + d.
LineBox dcol(int d) {
    return {Line::DoubleColumn, d};
}
// Row k covers the triples 10 * k to 10 * k + 9, all in series k / 10. Row 57 is therefore 570 to
// 579.
LineBox trow(int k) {
    return {Line::TripleRow, k};
}
// Column k stays inside series k / 10 and takes every tenth triple from 100 * (k / 10) + k % 10.
// Column 53 is 503, 513, up to 593.
LineBox tcol(int k) {
    return {Line::TripleColumn, k};
}

// Stakes as the tests write them: "s11:2,d119:3,t0..3:1" (s single, d double, t triple; a range
// of indexes puts the text into each).
void stake(Board& b, const QString& spec) {
    // The items are written from left to right, and their order decides which stake meets a limit
    // first. An empty spec writes nothing, and an item with nothing after its colon, such as
    // "s0:", empties the box.
    for (const QString& item : spec.split(',', Qt::SkipEmptyParts)) {
        const qsizetype colon = item.indexOf(':');
        // The shortest place is a letter and one digit, which puts the colon at 2 or later. A
        // missing colon gives -1 and is caught by the same test.
        if (colon < 2) testsupport::FixtureError::raise("bad stake " + item);
        const QChar kind = item[0];
        const Part part = kind == 's' ? Part::Single : kind == 'd' ? Part::Double : Part::Triple;
        const QString where = item.mid(1, colon - 1);
        const qsizetype dots = where.indexOf("..");
        // left(-1) returns the whole string, so a single index needs no branch of its own. For
        // "0..3" dots is 1: the start is left(1), "0", and the end is mid(3), "3".
        const int from = where.left(dots < 0 ? -1 : dots).toInt();
        const int to = dots < 0 ? from : where.mid(dots + 2).toInt();
        // Both ends belong to the range, and each box gets a change of its own in rising order.
        // With "t1000..1032:999" the box refused is therefore the last one, 1032.
        for (int i = from; i <= to; ++i)
            b.write({part, i}, item.mid(colon + 1));
    }
}

} // namespace

// QTest runs the private slots as tests, and a slot whose name ends in _data fills the table for
// the slot it is named after. The helpers at the end are plain private functions, so they are not
// run as tests.
class TestRasiRules : public QObject {
    Q_OBJECT

private slots:
    // The rows give the stakes in the notation of stake(), the two totals as shown texts, and the
    // number of undos met on the way.
    void recount_data() {
        QTest::addColumn<QString>("stakes");
        QTest::addColumn<QString>("tq");
        QTest::addColumn<QString>("ta");
        QTest::addColumn<int>("messages");
        QTest::newRow("single A") << "s0:5"
                                  << "5"
                                  << "5.00" << 0;
        // The boxes at the borders between the groups and at those of series A, J, K and L: 2 + 3
        // + 1 + 1 + 1 + 1 = 9. An index shifted by one at a border would lose a stake or count it
        // in the wrong group.
        QTest::newRow("first and last of each group") << "s11:2,d119:3,t0:1,t999:1,t1000:1,t1199:1"
                                                      << "9"
                                                      << "9.00" << 0;
        // The text keeps its zeros in the box while 7 is counted.
        QTest::newRow("leading zeros") << "d3:007"
                                       << "7"
                                       << "7.00" << 0;
        // 12 + 120 + 1200 boxes of 1 make 1332, so a box left out or counted twice changes the
        // total.
        QTest::newRow("every box 1") << "s0..11:1,d0..119:1,t0..1199:1"
                                     << "1332"
                                     << "1332.00" << 0;
        // 32 boxes of 999 make 31968, and 799 more reach 32767, the highest total that is still
        // accepted.
        QTest::newRow("at the limit") << "s0..11:999,d0..19:999,t500:799"
                                      << "32767"
                                      << "32767.00" << 0;
        // One unit more than the row above, 32768, is refused. The triple goes back to empty and
        // the total to the 31968 of the other 32 boxes.
        QTest::newRow("one past the limit undone") << "s0..11:999,d0..19:999,t500:800"
                                                   << "31968"
                                                   << "31968.00" << 1;
        // The limit passed inside one series while the rest is empty: the 33rd box is undone.
        QTest::newRow("series K past the limit") << "t1000..1032:999"
                                                 << "31968"
                                                 << "31968.00" << 1;
        // The two triples lie in series A and B, so the total also joins two series sums. The text
        // is "1250" with no separator.
        QTest::newRow("no thousands separator") << "t5:1000,t105:250"
                                                << "1250"
                                                << "1250.00" << 0;
        // The text stays in the box and adds nothing, with no undo and no message.
        QTest::newRow("not a number counts 0") << "s3:abc,d4:2"
                                               << "2"
                                               << "2.00" << 0;
        // The totals of an emptied ticket read "0" and "0.00" and are not blank.
        QTest::newRow("emptied again") << "s0:5,s0:"
                                       << "0"
                                       << "0.00" << 0;
    }
    void recount() {
        QFETCH(QString, stakes);
        QFETCH(int, messages);
        Board b;
        stake(b, stakes);
        // QTEST compares with the column of that name directly, so tq and ta need no QFETCH.
        QTEST(b.ticket.tq(), "tq");
        QTEST(b.ticket.ta(), "ta");
        QCOMPARE(b.messages, messages);
        // The screen's boxes and the count agree, also after an undo.
        QCOMPARE(b.recount(), std::optional<qint64>(b.ticket.quantity()));
    }

    // A ticket that has seen no change already answers with complete totals, and no series counts
    // as staked.
    void emptyTicket() {
        const rasirules::Ticket t;
        QCOMPARE(t.tq(), QString("0"));
        QCOMPARE(t.ta(), QString("0.00"));
        for (int s = 0; s < 12; ++s)
            QVERIFY(!t.seriesStaked(s));
    }

    // 32 * 999 + 5 = 31973 stands. Replacing the 5 by 999 would make 32967, so the reply carries
    // the earlier "5", and the box, the ticket's text and the sums all have to return to it.
    void undoRestoresThePreviousText() {
        Board b;
        stake(b, "t1000..1031:999,t1032:5");
        QCOMPARE(b.ticket.series(10), 31973);
        b.write(triple(1032), "999");
        QCOMPARE(b.messages, 1);
        QCOMPARE(b.stake(triple(1032)), QString("5"));
        QCOMPARE(b.ticket.text(triple(1032)), QString("5"));
        QCOMPARE(b.ticket.series(10), 31973);
        QCOMPARE(b.ticket.tq(), QString("31973"));
    }

    void groupSums() {
        Board b;
        // Triples 99 and 100 sit on either side of the border between series A and B, so their
        // amounts must land in different sums.
        stake(b, "s0:1,s11:2,d0:3,d119:4,t99:5,t100:6,t1150:7");
        QCOMPARE(b.ticket.singles(), 3);
        QCOMPARE(b.ticket.doubles(), 7);
        QCOMPARE(b.ticket.series(0), 5);
        QCOMPARE(b.ticket.series(1), 6);
        QCOMPARE(b.ticket.series(11), 7);
        // Series 12 is one past the last and answers 0.
        QCOMPARE(b.ticket.series(12), 0);
        QCOMPARE(b.ticket.quantity(), 28);
        QVERIFY(b.ticket.seriesStaked(0));
        QVERIFY(!b.ticket.seriesStaked(2));
        // A series is staked by its amount: the box still holds a text, "0", and series L no
        // longer counts as staked.
        b.write(triple(1150), "0");
        QVERIFY(!b.ticket.seriesStaked(11));
    }

    // A negative stake is replaced by its size, which is a rewrite and no undo. "-0" keeps its
    // sign, because its value is 0 and not below it.
    void negativeStakes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stands");
        QTest::newRow("-5") << "-5"
                            << "5";
        QTest::newRow("-12") << "-12"
                             << "12";
        QTest::newRow("-0 is not negative") << "-0"
                                            << "-0";
        QTest::newRow("not a number stays") << "abc"
                                            << "abc";
        QTest::newRow("0 stays") << "0"
                                 << "0";
    }
    void negativeStakes() {
        QFETCH(QString, text);
        QFETCH(QString, stands);
        // One box from each of the three groups, each on a fresh board so that the quantity is
        // that box's stake alone.
        for (const Box& box : {single(11), dbl(37), triple(1199)}) {
            Board b;
            b.write(box, text);
            QCOMPARE(b.stake(box), stands);
            QCOMPARE(b.ticket.text(box), stands);
            QCOMPARE(b.ticket.quantity(), qint64(fmt::val(stands)));
        }
    }

    // The ticket is asked directly because Board::write() stops at a box that doesn't exist. The
    // indexes are one past the end, and the ticket answers them without counting or filling.
    void offTheScreen() {
        rasirules::Ticket t;
        QCOMPARE(t.stakeChanged(triple(1200), "5").act, rasirules::Act::Count);
        QVERIFY(t.lineChanged(trow(120), "5").cells.isEmpty());
        QCOMPARE(t.quantity(), 0);
    }

    // The double line bets, typed.
    void doubleLines() {
        Board b;
        b.type(drow(1), "5");
        for (int d = 0; d < 10; ++d)
            QCOMPARE(b.stake(dbl(10 + d)), QString("5"));
        // Row 1 is doubles 10 to 19, flat 22 to 31, filled from left to right. A single typed
        // character gives one write per box.
        QCOMPARE(b.written, (QList<int>{22, 23, 24, 25, 26, 27, 28, 29, 30, 31}));
        b.type(dcol(3), "2");
        // Double 13 lies on row 1 and column 3 and holds the sum of both line boxes, 5 + 2.
        QCOMPARE(b.stake(dbl(13)), QString("7"));
        for (int s = 0; s < 12; ++s)
            if (s != 1) QCOMPARE(b.stake(dbl(10 * s + 3)), QString("2"));
        QCOMPARE(b.stake(dbl(15)), QString("5"));
        // Nine boxes of the row alone at 5, the crossing at 7 and the other eleven of the column
        // at 2 make 74.
        QCOMPARE(b.ticket.doubles(), 9 * 5 + 7 + 11 * 2);

        // The other order ends with the same 120 boxes.
        Board other;
        // The crossing is worked out from both line boxes and not from the text already in it, so
        // the order of the fills must not matter.
        other.type(dcol(3), "2");
        other.type(drow(1), "5");
        for (int i = 0; i < 120; ++i)
            QCOMPARE(other.stake(dbl(i)), b.stake(dbl(i)));

        // Emptied: the crossing amount alone stays.
        b.writeLine(drow(1), "");
        // With the row box empty, the crossing falls from 7 back to the column's 2. Its neighbour
        // 14 has no amount from either line and becomes empty, not "0".
        QCOMPARE(b.stake(dbl(13)), QString("2"));
        QCOMPARE(b.stake(dbl(14)), QString());
        QCOMPARE(b.ticket.doubles(), 12 * 2);
        // Everything emptied, in any order, leaves nothing.
        b.writeLine(dcol(3), "");
        for (int i = 0; i < 120; ++i)
            QCOMPARE(b.stake(dbl(i)), QString());
        QCOMPARE(b.ticket.quantity(), 0);
    }

    // The cell depends on which line box was changed: the changed text is copied as it stands when
    // the crossing box is empty, and otherwise the cell is a number worked out from both.
    void lineTexts_data() {
        QTest::addColumn<QString>("changed");
        QTest::addColumn<QString>("crossing");
        QTest::addColumn<QString>("cell");
        QTest::newRow("both empty") << ""
                                    << ""
                                    << "";
        // The crossing amount passes through a number, so "007" comes out as "7".
        QTest::newRow("crossing only") << ""
                                       << "007"
                                       << "7";
        // The same text on the changed side, with nothing to add to it, is copied with its zeros.
        QTest::newRow("leading zeros kept") << "007"
                                            << ""
                                            << "007";
        QTest::newRow("sum") << "012"
                             << "5"
                             << "17";
        // A crossing "0" counts as an amount, so the cell reads "0". Two empty line boxes leave it
        // empty.
        QTest::newRow("crossing 0") << ""
                                    << "0"
                                    << "0";
        // The sum is written in full even when it has more digits than either amount.
        QTest::newRow("four digits") << "999"
                                     << "999"
                                     << "1998";
    }
    // One rule for the four kinds of line box: the cell where the changed line meets the crossing
    // one.
    void lineTexts() {
        QFETCH(QString, changed);
        QFETCH(QString, crossing);
        QFETCH(QString, cell);
        // A pair of crossing line boxes and the cell they share.
        struct Case {
            LineBox changedBox, crossingBox;
            Box meet;
        };
        // Each pair appears in both directions, since the rule treats the changed box and the
        // crossing box differently. Row 57 and column 53 belong to series F and meet in 500 + 70 +
        // 3 = 573.
        const Case cases[] = {
            {drow(4), dcol(6), dbl(46)},
            {dcol(6), drow(4), dbl(46)},
            {trow(57), tcol(53), triple(573)},
            {tcol(53), trow(57), triple(573)},
        };
        for (const Case& c : cases) {
            Board b;
            b.writeLine(c.crossingBox, crossing);
            // The "1" makes the next write a real change. An empty text written to a box that is
            // still empty would be skipped, and the cell would never be filled by the rule under
            // test.
            b.writeLine(c.changedBox, "1");
            b.writeLine(c.changedBox, changed);
            QCOMPARE(b.stake(c.meet), cell);
        }
    }

    void tripleRows() {
        Board b;
        b.writeLine(tcol(3), "9"); // series A: no part in series B's rows
        // Leaves only the row's own fill in the list; the column of series A has just written ten
        // boxes.
        b.written.clear();
        b.type(trow(13), "5");
        // Triples 130 to 139 are flat 262 to 271, since the triples start at 132.
        QCOMPARE(b.written, (QList<int>{262, 263, 264, 265, 266, 267, 268, 269, 270, 271}));
        for (int c = 0; c < 10; ++c)
            QCOMPARE(b.stake(triple(130 + c)), QString("5"));
        b.type(tcol(13), "2");
        QCOMPARE(b.stake(triple(133)), QString("7"));
        // Column 13 runs through all ten rows of series B, from 103 in the first to 193 in the
        // last.
        QCOMPARE(b.stake(triple(103)), QString("2"));
        QCOMPARE(b.stake(triple(193)), QString("2"));
        QCOMPARE(b.stake(triple(143)), QString("2"));
        b.writeLine(trow(13), "");
        QCOMPARE(b.stake(triple(133)), QString("2"));
        QCOMPARE(b.stake(triple(134)), QString());
        // With the row emptied, series B is left with the column's ten boxes of 2, and series A
        // still has its ten boxes of 9.
        QCOMPARE(b.ticket.series(1), 20);
        QCOMPARE(b.ticket.series(0), 90);
    }

    // Typing 12 fills the row for 1, then for 12; each cell write is counted as it comes.
    void typedTwice() {
        Board b;
        // Two characters give two fills of ten boxes, hence 20 writes. The second replaces the
        // first, so the series ends at 10 * 12 and not at 10 * (1 + 12).
        b.type(trow(0), "12");
        QCOMPARE(b.written.size(), 20);
        QCOMPARE(b.stake(triple(9)), QString("12"));
        QCOMPARE(b.ticket.series(0), 120);
    }

    // A line box written with a negative amount stands for its size and fills from it.
    void negativeLine() {
        Board b;
        b.writeLine(dcol(5), "1");
        // The box first takes "-5", and the reply then makes it "5". The nested write does the
        // filling, so the crossing with column 5 gets 5 + 1 = 6 and the other boxes of the row get
        // 5.
        b.writeLine(drow(2), "-5");
        QCOMPARE(b.line(drow(2)), QString("5"));
        QCOMPARE(b.stake(dbl(25)), QString("6"));
        QCOMPARE(b.stake(dbl(20)), QString("5"));
        QCOMPARE(b.ticket.lineText(drow(2)), QString("5"));
    }

    // A line box raised and lowered by its button with the chip in use, as the pointer does it.
    void chippedLine() {
        Board b;
        b.writeLine(tcol(25), "1");
        // One press of a line box's button. pressed() may answer no text, and then the line box is
        // not written at all.
        const auto press = [&b](const LineBox& l, int worth, stakechips::Button button) {
            if (const auto text = stakechips::pressed(b.line(l), worth, button)) b.writeLine(l, *text);
        };
        // Two presses of 50 raise the empty box to 100. Triple 215 shows 101, because column 25
        // adds its 1 there.
        press(trow(21), 50, stakechips::Button::Left);
        press(trow(21), 50, stakechips::Button::Left);
        QCOMPARE(b.stake(triple(210)), QString("100"));
        QCOMPARE(b.stake(triple(215)), QString("101"));
        press(trow(21), 30, stakechips::Button::Right);
        QCOMPARE(b.stake(triple(210)), QString("70"));
        // Taking 100 from 70 would go below zero, so the line box becomes empty. The row's boxes
        // empty with it, and only the 1 of column 25 remains in 215.
        press(trow(21), 100, stakechips::Button::Right);
        QCOMPARE(b.line(trow(21)), QString());
        QCOMPARE(b.stake(triple(210)), QString());
        QCOMPARE(b.stake(triple(215)), QString("1"));
        QCOMPARE(b.ticket.series(2), 10);
    }

    // A line fill that would pass a limit writes nothing and puts the line box back, with one
    // message for the whole line.
    void lineFillPastTheLimit() {
        Board b;
        // Three rows of ten boxes at 999 put 29970 into series A, which leaves room for 2797 more.
        b.writeLine(trow(0), "999");
        b.writeLine(trow(1), "999");
        b.writeLine(trow(2), "999");
        QCOMPARE(b.ticket.series(0), 29970);
        b.written.clear();
        b.type(trow(3), "999");
        // "9" and "99" fit; "999" would make 39960.
        QCOMPARE(b.messages, 1);
        // The refused third character takes the line back to "99", the last text that fitted, and
        // not to empty. The series then holds 29970 + 990 = 30960.
        QCOMPARE(b.line(trow(3)), QString("99"));
        QCOMPARE(b.stake(triple(35)), QString("99"));
        QCOMPARE(b.ticket.series(0), 30960);
        // Ten writes for "9" and ten for "99". The refused "999" adds none, not even a write
        // followed by an undo.
        QCOMPARE(b.written.size(), 20);
        QCOMPARE(b.recount(), std::optional<qint64>(30960));
        // The cells typed over after a fill keep their stake when the fill is refused.
        b.write(triple(39), "5");
        // Putting "99" back into the line box must not start a fill of its own, or the 5 typed
        // into triple 39 would turn into 99.
        b.writeLine(trow(3), "999");
        QCOMPARE(b.messages, 2);
        QCOMPARE(b.stake(triple(39)), QString("5"));
        QCOMPARE(b.line(trow(3)), QString("99"));
        // A double column passes the doubles' limit across the series.
        Board d;
        d.writeLine(dcol(0), "999");
        d.writeLine(dcol(1), "999");
        // Two columns of twelve boxes at 999 make 23976. A third would add 11988 and reach 35964,
        // so it is refused and its line box returns to empty.
        QCOMPARE(d.ticket.doubles(), 23976);
        d.writeLine(dcol(2), "999");
        QCOMPARE(d.messages, 1);
        QCOMPARE(d.line(dcol(2)), QString());
        QCOMPARE(d.stake(dbl(2)), QString());
        QCOMPARE(d.ticket.doubles(), 23976);
    }

    // Every line box of the four kinds fills the boxes linefill() answers for it, with what it
    // answers, the crossing line boxes holding amounts, a fraction, no number or nothing.
    void fillsWhatLinefillAnswers() {
        // The entries are handed out in turn to the crossing line boxes, so a line of ten boxes
        // meets each kind of text twice.
        const QStringList amounts = {"", "3", "07", "0.5", "abc"};
        for (const Line kind : {Line::DoubleRow, Line::DoubleColumn, Line::TripleRow, Line::TripleColumn}) {
            // linefill() takes the row texts first and the column texts second, whichever kind of
            // line is filled. This flag decides which list goes where.
            const bool row = kind == Line::DoubleRow || kind == Line::TripleRow;
            const Line crossed = kind == Line::DoubleRow      ? Line::DoubleColumn
                                 : kind == Line::DoubleColumn ? Line::DoubleRow
                                 : kind == Line::TripleRow    ? Line::TripleColumn
                                                              : Line::TripleRow;
            Board b;
            // The lists repeat what the board's line boxes hold, so linefill() can be asked
            // separately with the same input as the ticket.
            QStringList own(rasicells::lineCount(kind)), crossing(rasicells::lineCount(crossed));
            for (int i = 0; i < crossing.size(); ++i) {
                crossing[i] = amounts[i % amounts.size()];
                b.writeLine({crossed, i}, crossing[i]);
            }
            // The own texts are set one line at a time, in step with the board. A line not yet
            // reached is still empty on both sides.
            for (int i = 0; i < own.size(); ++i) {
                own[i] = "2";
                b.writeLine({kind, i}, own[i]);
                const QList<lineboxes::CellWrite> writes =
                    rasirules::linefill({kind, i}, row ? own : crossing, row ? crossing : own);
                // The answer covers the whole line, including cells where the crossing box adds
                // nothing.
                QCOMPARE(writes.size(), rasicells::boxesOf({kind, i}).size());
                for (const lineboxes::CellWrite& w : writes) {
                    const Box box{rasicells::partOf(kind), w.cell};
                    QCOMPARE(b.stake(box), w.text);
                    QCOMPARE(b.ticket.text(box), w.text);
                }
            }
            QCOMPARE(b.messages, 0);
            QCOMPARE(b.recount(), std::optional<qint64>(b.ticket.quantity()));
        }
    }

    // A fill counts the boxes of its line as it fills them; a box of the line typed over
    // afterwards counts from what the fill left there, and the next fill of the line replaces it.
    void fillThenHandEdit_data() {
        // Each row fills a line, optionally crossed by another, and then writes one box by hand.
        // In the crossed triple column, nine boxes of the row hold 2, nine of the column hold 4
        // and the edited crossing holds 1: 18 + 36 + 1 = 55.
        QTest::addColumn<LineBox>("line");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("crossing"); // the line box crossing the line at the edited box
        QTest::addColumn<Box>("edited");
        QTest::addColumn<QString>("hand");
        QTest::addColumn<qint64>("quantity"); // the line and its crossing, after the hand's write
        QTest::newRow("triple row") << trow(57) << "5"
                                    << "" << triple(573) << "9" << qint64(9 * 5 + 9);
        QTest::newRow("triple column, crossed") << tcol(53) << "4"
                                                << "2" << triple(573) << "1" << qint64(9 * 2 + 9 * 4 + 1);
        QTest::newRow("double row, to 0") << drow(4) << "7"
                                          << "" << dbl(46) << "0" << qint64(9 * 7);
        QTest::newRow("double column, crossed") << dcol(6) << "3"
                                                << "5" << dbl(46) << "12" << qint64(9 * 5 + 11 * 3 + 12);
        // Nine boxes at 5 and one at 2.5 make 47.5, which comes out as a quantity of 48.
        QTest::newRow("a fraction by hand") << trow(57) << "5"
                                            << "" << triple(575) << "2.5" << qint64(48);
        QTest::newRow("emptied by hand") << tcol(0) << "8"
                                         << "" << triple(0) << "" << qint64(9 * 8);
    }
    void fillThenHandEdit() {
        QFETCH(LineBox, line);
        QFETCH(QString, text);
        QFETCH(QString, crossing);
        QFETCH(Box, edited);
        QFETCH(QString, hand);
        QFETCH(qint64, quantity);
        const bool row = line.line == Line::DoubleRow || line.line == Line::TripleRow;
        // The other line through the edited box: its column when a row is filled, its row when a
        // column is. The result is dereferenced unchecked, so the table has to name boxes that lie
        // on both.
        const LineBox across = *(row ? rasicells::columnOf(edited) : rasicells::rowOf(edited));
        Board b;
        // These two stakes lie outside the lines in the table and must stay in the total
        // throughout.
        stake(b, "s3:2,t1150:4"); // other groups: 6
        // The order matters: the crossing amount has to stand before the line is filled, and the
        // hand's text has to come after the fill to replace what it left.
        b.writeLine(across, crossing);
        b.writeLine(line, text);
        b.write(edited, hand);
        QCOMPARE(b.messages, 0);
        QCOMPARE(b.stake(edited), hand);
        QCOMPARE(b.ticket.text(edited), hand);
        QCOMPARE(b.ticket.quantity(), 6 + quantity);
        QCOMPARE(b.recount(), std::optional<qint64>(6 + quantity));
        // The hand's write touches one box. The other boxes of the line keep what the fill gave
        // them, each worked out with the line box that crosses it there.
        for (const int cell : rasicells::boxesOf(line)) {
            const Box box{edited.part, cell};
            QCOMPARE(b.ticket.text(box), b.stake(box));
            if (box != edited)
                QCOMPARE(b.stake(box), lineboxes::celltext(text, b.line(*(row ? rasicells::columnOf(box)
                                                                              : rasicells::rowOf(box)))));
        }
        // The next fill of the line replaces the hand's text; typed over and emptied again, the
        // box still counts what it holds.
        b.writeLine(line, text + "1");
        // The longer line text, for example "51" after "5", takes the edited box back under the
        // fill's rule.
        QCOMPARE(b.stake(edited), lineboxes::celltext(text + "1", crossing));
        QCOMPARE(b.recount(), std::optional<qint64>(b.ticket.quantity()));
        // Filled, emptied and filled again by hand, the box has to give up exactly its former
        // amount each time. A stale amount would make the ticket's count drift from the recount.
        for (const QString& again : QStringList{"7", "", "30"}) {
            b.write(edited, again);
            QCOMPARE(b.ticket.text(edited), again);
            QCOMPARE(b.recount(), std::optional<qint64>(b.ticket.quantity()));
        }
    }

    // A fill refused at a limit leaves every box, every count and the line box as they were,
    // whichever of its writes would have passed the limit; each box of the line counts on from
    // what it holds.
    void refusedFillLeavesEverything_data() {
        // In the first row, nine boxes rise from 1 to 80 and bring 31977 to 32688, and the tenth
        // makes 32768, one too many. In the doubles row, 31469 first falls to 30572 as three boxes
        // go from 999 to 700, then climbs to 30772, 31472, 32172 and 32872. A refusal can
        // therefore come after writes that fitted, and after some that lowered the sum.
        QTest::addColumn<QString>("stakes");
        QTest::addColumn<LineBox>("crossingLine");
        QTest::addColumn<QString>("crossing");
        QTest::addColumn<QString>("after"); // stakes written after the crossing line's fill
        QTest::addColumn<LineBox>("line");
        QTest::addColumn<QString>("text");
        // Series B holds 31,977: the row's first nine writes fit, the tenth does not.
        QTest::newRow("a series' limit at the last box") << "t100..131:999,t140..148:1" << trow(0) << ""
                                                         << "" << trow(14) << "80";
        // 32,736 in series A: the eighth write into series B passes the ticket's limit.
        QTest::newRow("the ticket's limit, another series full") << "t0..31:999,t32:768" << trow(0) << ""
                                                                 << "" << trow(10) << "4";
        // Three boxes lowered from 999 and one from 500 before the doubles pass their limit.
        QTest::newRow("doubles lowered first, then past") << "d0..30:999,d35:500" << drow(0) << ""
                                                          << "" << dcol(5) << "700";
        // Series C starts at 0.5 + 32 * 999 = 31968.5. Nine writes of 80 reach 32688.5 and the
        // tenth makes 32768.5, so the fraction has to survive the return as well.
        QTest::newRow("a series holding a fraction") << "t200:0.5,t201..232:999" << trow(0) << ""
                                                     << "" << trow(25) << "80";
        // Whole stakes in series D; the crossing column's amount makes the row's fourth box a
        // fraction.
        QTest::newRow("a fraction from the crossing line")
            << "t310..341:999" << tcol(33) << "0.5"
            << "t303..303:,t313..313:,t323..323:,t333..333:,t343..343:,t353..353:,t363..363:,t373..373:,"
               "t383..383:,t393..393:"
            << trow(30) << "500";
    }
    void refusedFillLeavesEverything() {
        QFETCH(QString, stakes);
        QFETCH(LineBox, crossingLine);
        QFETCH(QString, crossing);
        QFETCH(QString, after);
        QFETCH(LineBox, line);
        QFETCH(QString, text);
        Board b;
        stake(b, stakes);
        b.writeLine(crossingLine, crossing);
        // For the last row this empties the ten boxes of column 33 while its line box keeps "0.5".
        // Series D is left with 29 * 999 = 28971 in whole stakes, and the fill of row 30 brings
        // the fraction back at its fourth box, 500.5, before the eighth passes the limit at
        // 32971.5.
        stake(b, after);
        QCOMPARE(b.messages, 0);
        // Copies the maps and the ticket together, to be compared after the refusal.
        const Board was = b;
        b.writeLine(line, text);
        QCOMPARE(b.messages, 1);
        // The maps are compared by their keys too. A box written and then undone would keep an
        // entry with an empty text, so equality also shows that the fill wrote to no untouched
        // box.
        QCOMPARE(b.stakes, was.stakes);
        for (const LineBox& l : {line, crossingLine}) {
            QCOMPARE(b.line(l), was.line(l));
            QCOMPARE(b.ticket.lineText(l), was.ticket.lineText(l));
        }
        // Walks all 1332 boxes on the ticket's side, since its texts could differ from the board's
        // even when the board is unchanged.
        for (int flat = 0; flat < rasicells::kBoxes; ++flat)
            QCOMPARE(b.ticket.text(*rasicells::box(flat)), was.ticket.text(*rasicells::box(flat)));
        QCOMPARE(b.ticket.singles(), was.ticket.singles());
        QCOMPARE(b.ticket.doubles(), was.ticket.doubles());
        for (int s = 0; s < rasicells::kSeries; ++s)
            QCOMPARE(b.ticket.series(s), was.ticket.series(s));
        QCOMPARE(b.ticket.tq(), was.ticket.tq());
        QCOMPARE(b.ticket.ta(), was.ticket.ta());
        // Equal sums don't show whether the ticket's amount for a single box is still right.
        // Writing each box of the line once more does, because the new total depends on the amount
        // that the box gives up.
        for (const int cell : rasicells::boxesOf(line)) {
            b.write({rasicells::partOf(line.line), cell}, "1");
            QCOMPARE(b.recount(), std::optional<qint64>(b.ticket.quantity()));
        }
        QCOMPARE(b.messages, 1);
    }

    // A cell typed over is replaced, not added to, by the next fill of its line.
    void fillReplaces() {
        Board b;
        // The 9 is replaced by the row's 3, not raised to 12. Typed again, it is replaced by the
        // two line boxes' sum, 3 + 1.
        b.write(dbl(15), "9");
        b.writeLine(drow(1), "3");
        QCOMPARE(b.stake(dbl(15)), QString("3"));
        b.write(dbl(15), "9");
        b.writeLine(dcol(5), "1");
        QCOMPARE(b.stake(dbl(15)), QString("4"));
    }

    void linefillDirect() {
        // linefill() works on two lists of texts alone, with no ticket and no limits involved.
        const QStringList rows(120), columns(120);
        QCOMPARE(rasirules::linefill(trow(120), rows, columns), QList<lineboxes::CellWrite>{});
        // There are ten double columns, so index 10 answers nothing although the list passed in
        // has 120 entries.
        QCOMPARE(rasirules::linefill(dcol(10), rows, columns), QList<lineboxes::CellWrite>{});
        QStringList r = rows;
        r[119] = "4";
        const QList<lineboxes::CellWrite> w = rasirules::linefill(trow(119), r, columns);
        QCOMPARE(w.size(), 10);
        QCOMPARE(w.first(), (lineboxes::CellWrite{1190, "4"}));
        QCOMPARE(w.last(), (lineboxes::CellWrite{1199, "4"}));
        QStringList c(120);
        c[117] = "2";
        // Column 117 belongs to series L, digit 7, and runs from 1107 to 1197. Only its last box
        // meets row 119, which holds 4, so that one reads 6 and the first reads 2.
        const QList<lineboxes::CellWrite> v = rasirules::linefill(tcol(117), r, c);
        QCOMPARE(v.first(), (lineboxes::CellWrite{1107, "2"}));
        QCOMPARE(v.last(), (lineboxes::CellWrite{1197, "6"}));
    }

    // Buy's re-check counts what the boxes hold, whatever the count said.
    void recountRefusesAnOverfullTicket() {
        // The texts are laid out by flat number; 132 + 1100 is the first triple of series L.
        // There, 33 boxes of 999 make 32967, and no count is returned.
        QStringList texts(1332);
        for (int i = 0; i < 33; ++i)
            texts[132 + 1100 + i] = "999";
        QCOMPARE(rasirules::recount(texts), std::optional<qint64>());
        texts[132 + 1100 + 32] = "799";
        QCOMPARE(rasirules::recount(texts), std::optional<qint64>(32767));
        // The single adds 1 to the 32767 of series L. Neither group passes the limit alone, but
        // the ticket as a whole does.
        texts[0] = "1";
        QCOMPARE(rasirules::recount(texts), std::optional<qint64>());
        // The sum, 31968 - 1, would be within the limit. A negative text still gives no count,
        // because recount() has no box to rewrite.
        texts[0] = "-1";
        texts[132 + 1100 + 32] = "";
        QCOMPARE(rasirules::recount(texts), std::optional<qint64>());
    }

    // Whatever the order of typed stakes, line amounts, emptied boxes and refused writes, the count
    // stays what the boxes on view add up to, and within the limits.
    void countFollowsTheBoxes() {
        // The seed is fixed, so each run takes the same steps and a failing step number can be
        // reached again.
        QRandomGenerator random(20261217);
        Board b;
        // 999 and 250 bring the board up to the limits. The empty text and the smaller amounts
        // lower it again, so refusals and accepted writes alternate.
        const QStringList amounts = {"", "0", "5", "07", "250", "999", "-3"};
        for (int step = 0; step < 3000; ++step) {
            const QString text = amounts[int(random.bounded(quint32(amounts.size())))];
            switch (random.bounded(4)) {
            case 0:
                // The index stays below 12 because the group is drawn separately and the singles
                // have only twelve boxes.
                b.write({Part(random.bounded(3)), int(random.bounded(12))}, text);
                break;
            case 1:
                b.write(triple(int(random.bounded(1200))), text);
                break;
            case 2:
                b.writeLine(trow(int(random.bounded(120))), text);
                break;
            default:
                b.writeLine(
                    random.bounded(2) ? dcol(int(random.bounded(10))) : tcol(int(random.bounded(120))), text);
                break;
            }
            // Counts from the board's texts alone and must succeed after each step, since a
            // refused text has been put back by then.
            const std::optional<qint64> afresh = b.recount();
            QVERIFY2(afresh, qPrintable(QStringLiteral("step %1: the boxes passed a limit").arg(step)));
            QCOMPARE(b.ticket.quantity(), *afresh);
            QVERIFY(b.ticket.quantity() <= rasirules::kLimit);
        }
        // The refusals were met on the way.
        QVERIFY(b.messages > 0);
    }

    // Texts the boxes may hold, counted afresh and step by step alike.
    void recountTexts_data() {
        // The doubles are written in order from the first one, and the quantity is what both ways
        // of counting must reach. No value means that recount() refuses the texts and that the
        // ticket answers at least one of them with something other than Count.
        QTest::addColumn<QStringList>("doubles");
        QTest::addColumn<std::optional<qint64>>("quantity");
        QTest::newRow("plain digits") << QStringList{"12", "007", "0"} << std::optional<qint64>(19);
        QTest::newRow("blanks in front") << QStringList{" 12", "  3"} << std::optional<qint64>(15);
        // The number is read from the front up to the first character that doesn't belong to it:
        // 12 from "12abc" and 4 from "4 5".
        QTest::newRow("trailing text") << QStringList{"12abc", "4 5"} << std::optional<qint64>(16);
        QTest::newRow("no number") << QStringList{"abc", "", "-"} << std::optional<qint64>(0);
        // The fractions are added first: 1.5 + 1.5 = 3. Rounding each box on its own would give 4.
        QTest::newRow("halves rounded once") << QStringList{"1.5", "1.5"} << std::optional<qint64>(3);
        // The length of the text is no reason to refuse it, only its value is.
        QTest::newRow("a long number") << QStringList{"0000000000000000000012"} << std::optional<qint64>(12);
        QTest::newRow("beyond every field") << QStringList{"99999999999999999999"} << std::optional<qint64>();
        // recount() refuses the -1, while the ticket answers it with a rewrite. The test counts
        // both as a refusal.
        QTest::newRow("negative") << QStringList{"5", "-1"} << std::optional<qint64>();
    }
    void recountTexts() {
        QFETCH(QStringList, doubles);
        QFETCH(std::optional<qint64>, quantity);
        QStringList texts(rasicells::kBoxes);
        rasirules::Ticket t;
        bool refused = false;
        for (int k = 0; k < doubles.size(); ++k) {
            // The doubles start at flat number 12, after the singles, so entry 12 + k and dbl(k)
            // are the same box.
            texts[12 + k] = doubles[k];
            const rasirules::StakeReply r = t.stakeChanged(dbl(k), doubles[k]);
            // The reply is only noted and its text is not written back, so the ticket's quantity
            // is compared only when nothing was refused.
            refused = refused || r.act != rasirules::Act::Count;
        }
        QCOMPARE(rasirules::recount(texts), quantity);
        QCOMPARE(refused, !quantity.has_value());
        if (quantity) QCOMPARE(t.quantity(), *quantity);
    }

    // The copy to all series: for each number the first series staked above 0 gives its text to
    // all twelve.
    void copyToAllSeries() {
        // Number 05 is staked in series A and C, and number 50 only in L. Number 99 has a "0" in
        // K, which is not a stake to copy.
        QStringList t(1200);
        t[5] = "3";
        t[205] = "7";
        t[1150] = "2";
        t[1099] = "0";
        const tcstakes::RoomCopy c = tcstakes::copyToAllRooms(t, rasicells::kSeries);
        QVERIFY(c.any);
        QCOMPARE(c.texts.size(), 1200);
        for (int s = 0; s < 12; ++s) {
            QCOMPARE(c.texts[100 * s + 5], QString("3"));
            QCOMPARE(c.texts[100 * s + 50], QString("2"));
        }
        // Without a series staked above 0, number 99 is left as it was: the "0" stays in K and the
        // other series stay empty.
        QCOMPARE(c.texts[1099], QString("0"));
        QCOMPARE(c.texts[99], QString());
        // Only the 7 in series C was a stake that gave way to another text. Boxes that were empty
        // before are not listed.
        QCOMPARE(c.replaced, QList<int>{205});
        QVERIFY(!tcstakes::copyToAllRooms(QStringList(1200), rasicells::kSeries).any);
    }

    void pastelock_data() {
        // The shift column is a sum of bits, as the row names show: 1 for shift, 2 for ctrl and 4
        // for alt. The lock needs exactly 2, so ctrl with shift (3) or with alt (6) doesn't set
        // it.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("shift");
        QTest::addColumn<bool>("stakeBoxes");
        QTest::addColumn<bool>("tripleLines");
        QTest::newRow("ctrl+v") << 86 << 2 << true << true;
        QTest::newRow("v") << 86 << 0 << false << false;
        QTest::newRow("shift+v") << 86 << 1 << false << false;
        QTest::newRow("ctrl+shift+v") << 86 << 3 << false << false;
        QTest::newRow("ctrl+alt+v") << 86 << 6 << false << false;
        // The one combination where the two groups differ: the stake boxes and double lines lock,
        // the triple lines do not.
        QTest::newRow("ctrl+118") << 118 << 2 << true << false;
        QTest::newRow("118") << 118 << 0 << false << false;
        QTest::newRow("ctrl+shift+118") << 118 << 3 << false << false;
        QTest::newRow("ctrl+left") << 37 << 2 << false << false;
        QTest::newRow("digit") << 53 << 0 << false << false;
    }
    void pastelock() {
        QFETCH(int, key);
        QFETCH(int, shift);
        QFETCH(bool, stakeBoxes);
        QFETCH(bool, tripleLines);
        for (Field f : {Field::Single, Field::Double, Field::Triple, Field::DoubleRow, Field::DoubleColumn})
            QCOMPARE(rasirules::pastelock(f, key, shift), stakeBoxes);
        for (Field f : {Field::TripleRow, Field::TripleColumn})
            QCOMPARE(rasirules::pastelock(f, key, shift), tripleLines);
        QVERIFY(!rasirules::isLine(Field::Triple));
        QVERIFY(rasirules::isLine(Field::DoubleColumn));
    }

    // The moves of every box, four arrows, against the rule written out cell by cell, with every
    // modifier; other keys move nothing.
    void everyMove() {
        // None of these is an arrow key; the arrows are 37 left, 38 up, 39 right and 40 down.
        const QList<int> others = {13, 9, 8, 33, 34, 35, 36, 46, 48, 53, 65, 112};
        int checked = 0;
        for (const auto& [from, key, to] : expectedMoves()) {
            // Runs through all combinations of the three modifier bits; an arrow has to move the
            // same way with each.
            for (int shift = 0; shift < 8; ++shift) {
                const auto got = rasirules::move(from, key, shift);
                if (got != to)
                    QFAIL(qPrintable(QStringLiteral("%1 key %2 shift %3: %4, expected %5")
                                         .arg(name(from))
                                         .arg(key)
                                         .arg(shift)
                                         .arg(name(got), name(to))));
            }
            ++checked;
        }
        // An empty list of expected moves would otherwise pass without checking anything.
        QVERIFY(checked > 0);
        for (const Focus& f : everyBox())
            for (int key : others)
                QCOMPARE(rasirules::move(f, key), std::optional<Focus>());
    }

    void movesOffTheScreen() {
        // Indexes just outside the seven arrays, below 0 or at the array's size. No arrow may lead
        // from there back onto the screen.
        for (const Focus& f :
             {Focus{Field::Single, 12}, Focus{Field::Double, -1}, Focus{Field::Triple, 1200},
              Focus{Field::Triple, -5}, Focus{Field::TripleRow, 120}, Focus{Field::TripleColumn, -1},
              Focus{Field::DoubleRow, 12}, Focus{Field::DoubleColumn, 10}})
            for (int key : {37, 38, 39, 40})
                QCOMPARE(rasirules::move(f, key), std::optional<Focus>());
    }

    // The moves that the arrangement alone would not give, and the walks that cross the borders.
    void movesNamed_data() {
        QTest::addColumn<Field>("field");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("key");
        QTest::addColumn<std::optional<Focus>>("to");
        const auto at = [](Field f, int i) { return std::optional<Focus>(Focus{f, i}); };
        const std::optional<Focus> none;
        QTest::newRow("single A left wraps to L") << Field::Single << 0 << 37 << at(Field::Single, 11);
        QTest::newRow("single L right wraps to A") << Field::Single << 11 << 39 << at(Field::Single, 0);
        QTest::newRow("single up") << Field::Single << 4 << 38 << none;
        QTest::newRow("A9 right") << Field::Double << 9 << 39 << at(Field::DoubleRow, 0);
        QTest::newRow("B0 left") << Field::Double << 10 << 37 << at(Field::DoubleRow, 0);
        QTest::newRow("L0 left") << Field::Double << 110 << 37 << at(Field::DoubleRow, 10);
        QTest::newRow("L5 down") << Field::Double << 115 << 40 << at(Field::DoubleColumn, 5);
        QTest::newRow("row D right to E0") << Field::DoubleRow << 3 << 39 << at(Field::Double, 40);
        QTest::newRow("row L right: none") << Field::DoubleRow << 11 << 39 << none;
        QTest::newRow("row L down: none") << Field::DoubleRow << 11 << 40 << none;
        // The double columns go round to 1 and not to 0. The triple columns of a series return to
        // their first, as in 59 to 50.
        QTest::newRow("column 9 right to 1") << Field::DoubleColumn << 9 << 39 << at(Field::DoubleColumn, 1);
        QTest::newRow("column 0 left to row L") << Field::DoubleColumn << 0 << 37 << at(Field::DoubleRow, 11);
        QTest::newRow("column 4 up to L4") << Field::DoubleColumn << 4 << 38 << at(Field::Double, 114);
        // The last triple of a series leads to its own row box and not to triple 100 in series B.
        QTest::newRow("A99 right stays in A") << Field::Triple << 99 << 39 << at(Field::TripleRow, 9);
        QTest::newRow("L00 left: none") << Field::Triple << 1100 << 37 << none;
        QTest::newRow("F first left: none") << Field::Triple << 500 << 37 << none;
        QTest::newRow("K10 left") << Field::Triple << 1010 << 37 << at(Field::TripleRow, 100);
        // Triple 1190 begins row 9 of series L, so Left goes to the box of the row above, 10 * 11
        // + 8 = 118.
        QTest::newRow("L90 left") << Field::Triple << 1190 << 37 << at(Field::TripleRow, 118);
        QTest::newRow("L90 down") << Field::Triple << 1190 << 40 << at(Field::TripleColumn, 110);
        QTest::newRow("row F9 right") << Field::TripleRow << 59 << 39 << at(Field::TripleColumn, 50);
        // Up and Down among the triple row boxes stop at the borders of a series, although the
        // indexes 9 and 10 are neighbours.
        QTest::newRow("row B0 up: none") << Field::TripleRow << 10 << 38 << none;
        QTest::newRow("row A9 down: none") << Field::TripleRow << 9 << 40 << none;
        QTest::newRow("column F9 right wraps")
            << Field::TripleColumn << 59 << 39 << at(Field::TripleColumn, 50);
        QTest::newRow("column B0 left") << Field::TripleColumn << 10 << 37 << at(Field::TripleRow, 19);
        QTest::newRow("column L9 up") << Field::TripleColumn << 119 << 38 << at(Field::Triple, 1199);
        QTest::newRow("column down: none") << Field::TripleColumn << 45 << 40 << none;
    }
    void movesNamed() {
        QFETCH(Field, field);
        QFETCH(int, index);
        QFETCH(int, key);
        QTEST(rasirules::move({field, index}, key), "to");
    }

    // Right from the first double walks the grid and the row boxes in reading order and stops
    // after the last row box; Down from a row box walks the row boxes only.
    void walks() {
        Focus at{Field::Double, 0};
        QList<Focus> seen{at};
        // Each step starts from the last answer, so the walk ends when move() has none.
        while (const auto next = rasirules::move(at, 39)) {
            at = *next;
            seen << at;
            // The full walk has 132 places. The bound above that turns a circular walk into a
            // failure instead of an endless loop.
            if (seen.size() > 200) QFAIL("the walk does not end");
        }
        // 120 doubles and 12 row boxes. After each ten doubles comes their row box, at positions
        // 10, 21 and so on up to 131.
        QCOMPARE(seen.size(), 132);
        QCOMPARE(seen[10], (Focus{Field::DoubleRow, 0}));
        QCOMPARE(seen[11], (Focus{Field::Double, 10}));
        QCOMPARE(seen.last(), (Focus{Field::DoubleRow, 11}));
        at = {Field::Triple, 700};
        seen = {at};
        // This walk never ends by itself, so the steps are counted. Series H has 100 triples and
        // 10 row boxes, which puts its first column box at position 110 and the return to that box
        // at 120.
        for (int step = 0; step < 120; ++step) {
            const auto next = rasirules::move(at, 39);
            QVERIFY(next);
            at = *next;
            seen << at;
        }
        // Through the hundred boxes and their row boxes to the column boxes, which go round.
        QCOMPARE(seen[110], (Focus{Field::TripleColumn, 70}));
        QCOMPARE(seen[119], (Focus{Field::TripleColumn, 79}));
        QCOMPARE(seen[120], (Focus{Field::TripleColumn, 70}));
    }

private:
    // One arrow from one box; an empty target means that the focus stays where it is.
    struct Expected {
        Focus from;
        int key;
        std::optional<Focus> to;
    };

    // The sizes are written out here instead of being taken from the code under test. Together
    // they give 1594 boxes.
    static QList<Focus> everyBox() {
        QList<Focus> all;
        const std::pair<Field, int> arrays[] = {{Field::Single, 12},       {Field::Double, 120},
                                                {Field::Triple, 1200},     {Field::DoubleRow, 12},
                                                {Field::DoubleColumn, 10}, {Field::TripleRow, 120},
                                                {Field::TripleColumn, 120}};
        for (const auto& [field, n] : arrays)
            for (int i = 0; i < n; ++i)
                all << Focus{field, i};
        return all;
    }

    // Each box's moves, written from the rule box by box (not from the screen's arrangement).
    static QList<Expected> expectedMoves() {
        QList<Expected> out;
        const auto to = [](Field f, int i) { return std::optional<Focus>(Focus{f, i}); };
        const std::optional<Focus> none;
        for (int i = 0; i < 12; ++i) {
            // Adding 11 steps one to the left without a negative remainder: 0 gives 11, and 5
            // gives 16 % 12 = 4.
            out << Expected{{Field::Single, i}, 37, to(Field::Single, (i + 11) % 12)};
            out << Expected{{Field::Single, i}, 39, to(Field::Single, (i + 1) % 12)};
            out << Expected{{Field::Single, i}, 38, none} << Expected{{Field::Single, i}, 40, none};
        }
        for (int i = 0; i < 120; ++i) {
            const int s = i / 10, d = i % 10;
            const Focus f{Field::Double, i};
            // From the first digit, Left goes to the row box of the series above, which stands at
            // the end of that row. Series A has none above it, so nothing happens there.
            out << Expected{f, 37,
                            d > 0   ? to(Field::Double, i - 1)
                            : s > 0 ? to(Field::DoubleRow, s - 1)
                                    : none};
            out << Expected{f, 39, d < 9 ? to(Field::Double, i + 1) : to(Field::DoubleRow, s)};
            out << Expected{f, 38, s > 0 ? to(Field::Double, i - 10) : none};
            out << Expected{f, 40, s < 11 ? to(Field::Double, i + 10) : to(Field::DoubleColumn, d)};
        }
        for (int s = 0; s < 12; ++s) {
            const Focus f{Field::DoubleRow, s};
            out << Expected{f, 37, to(Field::Double, 10 * s + 9)};
            // The next row starts at 10 * s + 10, so row D (3) leads to double 40. Row L is the
            // end of the walk.
            out << Expected{f, 39, s < 11 ? to(Field::Double, 10 * s + 10) : none};
            out << Expected{f, 38, s > 0 ? to(Field::DoubleRow, s - 1) : none};
            out << Expected{f, 40, s < 11 ? to(Field::DoubleRow, s + 1) : none};
        }
        for (int d = 0; d < 10; ++d) {
            const Focus f{Field::DoubleColumn, d};
            out << Expected{f, 37, d > 0 ? to(Field::DoubleColumn, d - 1) : to(Field::DoubleRow, 11)};
            out << Expected{f, 39, d < 9 ? to(Field::DoubleColumn, d + 1) : to(Field::DoubleColumn, 1)};
            out << Expected{f, 38, to(Field::Double, 110 + d)};
            out << Expected{f, 40, none};
        }
        for (int i = 0; i < 1200; ++i) {
            // The row is (i % 100) / 10, read from left to right: 573 gives series 5, row 7,
            // column 3.
            const int s = i / 100, r = i % 100 / 10, c = i % 10;
            const Focus f{Field::Triple, i};
            out << Expected{f, 37,
                            c > 0   ? to(Field::Triple, i - 1)
                            : r > 0 ? to(Field::TripleRow, 10 * s + r - 1)
                                    : none};
            out << Expected{f, 39, c < 9 ? to(Field::Triple, i + 1) : to(Field::TripleRow, 10 * s + r)};
            out << Expected{f, 38, r > 0 ? to(Field::Triple, i - 10) : none};
            // From row 9, Down leaves the grid for the column box of the same series and digit:
            // triple 1190 leads to column 110.
            out << Expected{f, 40, r < 9 ? to(Field::Triple, i + 10) : to(Field::TripleColumn, 10 * s + c)};
        }
        for (int k = 0; k < 120; ++k) {
            const int s = k / 10, r = k % 10;
            const Focus f{Field::TripleRow, k};
            out << Expected{f, 37, to(Field::Triple, 100 * s + 10 * r + 9)};
            // After the last row of a series comes that series' first column box and not the next
            // series, so row box 59 leads to column box 50.
            out << Expected{
                f, 39, r < 9 ? to(Field::Triple, 100 * s + 10 * r + 10) : to(Field::TripleColumn, 10 * s)};
            out << Expected{f, 38, r > 0 ? to(Field::TripleRow, k - 1) : none};
            out << Expected{f, 40, r < 9 ? to(Field::TripleRow, k + 1) : none};
        }
        for (int k = 0; k < 120; ++k) {
            const int s = k / 10, c = k % 10;
            const Focus f{Field::TripleColumn, k};
            out << Expected{f, 37, c > 0 ? to(Field::TripleColumn, k - 1) : to(Field::TripleRow, 10 * s + 9)};
            out << Expected{f, 39, c < 9 ? to(Field::TripleColumn, k + 1) : to(Field::TripleColumn, 10 * s)};
            // Up returns to the bottom row of the series' grid: column 119 gives 1100 + 90 + 9 =
            // 1199.
            out << Expected{f, 38, to(Field::Triple, 100 * s + 90 + c)};
            out << Expected{f, 40, none};
        }
        return out;
    }

    // Serves the failure messages of everyMove(). The names are picked by the number of the Field
    // value, so the array has to follow the order of that enumeration and grow with it.
    static QString name(const std::optional<Focus>& f) {
        if (!f) return "nowhere";
        static const char* names[] = {"seqty",     "deqty",      "teqty",    "d_txt_hori",
                                      "d_txt_ver", "t_txt_hori", "t_txt_ver"};
        return QStringLiteral("%1(%2)").arg(names[int(f->field)]).arg(f->index);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc file has to be included after the
// definition, as the next line does.
VX_TEST_MAIN(TestRasiRules)
#include "tst_rasirules.moc"
