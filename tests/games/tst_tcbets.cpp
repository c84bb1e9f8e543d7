// The triple-chance game's ticket texts: the bet lists and tagged details of its three parts and
// their reading back, the printed bet lines, a result's jackpot multiplier and the draw on display
// when the screen opens.
#include "games/tc/tcbets.h"
#include "shared/catalogue.h"
#include "shared/drawplan.h"
#include "shared/formats.h"
#include "support/testmain.h"

#include <QtTest>

using tcbets::Part;

// Checks, row by row, the texts made from a three-part bet and the stakes read back from them. Qt
// Test runs a slot ending in _data first, then the slot of the bare name once per row, so the
// column names in QFETCH and QTEST must agree with addColumn. Stakes pass through betlist to one
// part's list, playdetails joins three lists under tags, splitdetails cuts them apart and readpart
// turns a list back into stakes. Printed lines, jackpot codes and the draw for a given time are
// checked on their own.
Q_DECLARE_METATYPE(tcbets::Part)

namespace {
using Cells = QList<std::pair<int, qint64>>;
// A part's stakes from cell-quantity pairs.
QList<qint64> stakes(Part part, const Cells& cells) {
    // The index is the cell, so there is one place per possible code: 0 to 9, 0 to 99 or 0 to 999.
    // Cells not named in the pairs stay at zero, which betlist leaves out.
    QList<qint64> q(part == Part::Single ? 10 : part == Part::Double ? 100 : 1000, 0);
    // A cell must lie within the part's size, and one given twice keeps its last quantity.
    for (const auto& [cell, quantity] : cells)
        q[cell] = quantity;
    return q;
}
} // namespace

class TestTcBets : public QObject {
    Q_OBJECT

private slots:
    void betlist_data() {
        QTest::addColumn<Part>("part");
        QTest::addColumn<Cells>("cells");
        QTest::addColumn<QString>("list");
        QTest::newRow("none") << Part::Single << Cells{} << "";
        // The pairs come as 7 then 3 but land at their indexes, so the list follows the cells and
        // not the order of entry.
        QTest::newRow("singles in index order") << Part::Single << Cells{{7, 1}, {3, 2}} << "3 * 2,7 * 1";
        QTest::newRow("a zero stake is no bet") << Part::Single << Cells{{0, 0}, {9, 4}} << "9 * 4";
        // The code is padded to the part's width: cell 5 is 05 among doubles, cell 7 is 007 among
        // triples. The quantity is not padded.
        QTest::newRow("double keeps its two digits")
            << Part::Double << Cells{{5, 1}, {99, 12}} << "05 * 1,99 * 12";
        QTest::newRow("triple keeps its three digits")
            << Part::Triple << Cells{{7, 3}, {123, 1}} << "007 * 3,123 * 1";
    }
    void betlist() {
        QFETCH(Part, part);
        QFETCH(Cells, cells);
        QTEST(tcbets::betlist(part, stakes(part, cells)), "list");
    }

    void playdetails_data() {
        QTest::addColumn<QString>("singles");
        QTest::addColumn<QString>("doubles");
        QTest::addColumn<QString>("triples");
        QTest::addColumn<QString>("details");
        QTest::newRow("all three") << "3 * 2"
                                   << "05 * 1"
                                   << "123 * 1,456 * 2"
                                   << "SC:3 * 2 | DC:05 * 1 | TC:123 * 1,456 * 2";
        // The bar belongs to the doubles text itself, not to a gap between two parts: it is there
        // even when no triples follow. Triples end without one.
        QTest::newRow("doubles only end in the separator") << ""
                                                           << "05 * 1"
                                                           << ""
                                                           << "DC:05 * 1 | ";
        QTest::newRow("triples only") << ""
                                      << ""
                                      << "123 * 1"
                                      << "TC:123 * 1";
        QTest::newRow("singles and triples") << "3 * 2"
                                             << ""
                                             << "123 * 1"
                                             << "SC:3 * 2 | TC:123 * 1";
        QTest::newRow("nothing") << ""
                                 << ""
                                 << ""
                                 << "";
    }
    void playdetails() {
        QFETCH(QString, singles);
        QFETCH(QString, doubles);
        QFETCH(QString, triples);
        QFETCH(QString, details);
        // A failed QCOMPARE leaves the slot, so the reading back is tried only on details that
        // came out as expected.
        QCOMPARE(tcbets::playdetails(singles, doubles, triples), details);
        // What is stored reads back to the same stakes.
        const tcbets::PartTexts back = tcbets::splitdetails(details);
        // Both arrays keep the parts in the same order, since index i pairs a sent text with the
        // one that came back.
        const std::pair<Part, QString> sent[] = {
            {Part::Single, singles}, {Part::Double, doubles}, {Part::Triple, triples}};
        const QString got[] = {back.singles, back.doubles, back.triples};
        // Stakes are compared, not texts, because the cut keeps the blank before the bar: "3 * 2"
        // comes back with a blank at its end, yet both read as cell 3 with 2.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(tcbets::readpart(sent[i].first, got[i]).stakes,
                     tcbets::readpart(sent[i].first, sent[i].second).stakes);
    }

    void readpart_data() {
        QTest::addColumn<Part>("part");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<tcbets::Stake>>("stakes");
        QTest::addColumn<QStringList>("skipped");
        using L = QList<tcbets::Stake>;
        const QStringList none;
        // The blank at the end is what splitdetails leaves before a bar, so reading has to ignore
        // it.
        QTest::newRow("items with blanks") << Part::Single << "3 * 2,7 * 1 " << L{{3, 2}, {7, 1}} << none;
        QTest::newRow("leading zeros of a code") << Part::Double << "05 * 1" << L{{5, 1}} << none;
        // The empty piece after the last comma is neither a stake nor a skipped item.
        QTest::newRow("comma at the end") << Part::Triple << "123 * 5," << L{{123, 5}} << none;
        // An item that cannot be read is reported and does not stop the reading: the 4 * 1 after
        // it still counts.
        QTest::newRow("item without a star") << Part::Single << "3,4 * 1" << L{{4, 1}} << QStringList{"3"};
        // Singles run from 0 to 9, so 12 is reported by its cell text, without the quantity, and 5
        // * 2 is still read.
        QTest::newRow("cell outside the part is not staked elsewhere")
            << Part::Single << "12 * 1,5 * 2" << L{{5, 2}} << QStringList{"12"};
        QTest::newRow("empty") << Part::Triple << "" << L{} << none;
    }
    void readpart() {
        QFETCH(Part, part);
        QFETCH(QString, text);
        const tcbets::ReadBack r = tcbets::readpart(part, text);
        QTEST(r.stakes, "stakes");
        QTEST(r.skipped, "skipped");
    }

    void splitdetails_data() {
        QTest::addColumn<QString>("details");
        QTest::addColumn<QString>("singles");
        QTest::addColumn<QString>("doubles");
        QTest::addColumn<QString>("triples");
        // A part's text runs from its tag to the bar and keeps the blank before it. The last part
        // has no bar and so no such blank.
        QTest::newRow("tagged") << "SC:3 * 2,7 * 1 | TC:123 * 5"
                                << "3 * 2,7 * 1 "
                                << ""
                                << "123 * 5";
        QTest::newRow("lower-case tags") << "sc:1 * 1 | dc:22 * 2 | tc:333 * 3"
                                         << "1 * 1 "
                                         << "22 * 2 "
                                         << "333 * 3";
        QTest::newRow("no tags") << "KS * 2"
                                 << ""
                                 << ""
                                 << "";
        QTest::newRow("singles without a bar run to the end") << "SC:4 * 1"
                                                              << "4 * 1"
                                                              << ""
                                                              << "";
    }
    void splitdetails() {
        QFETCH(QString, details);
        const tcbets::PartTexts p = tcbets::splitdetails(details);
        QTEST(p.singles, "singles");
        QTEST(p.doubles, "doubles");
        QTEST(p.triples, "triples");
    }

    void betlines_data() {
        QTest::addColumn<Part>("part");
        QTest::addColumn<int>("items");
        QTest::addColumn<QStringList>("lines");
        // A singles item has one blank between star and quantity, the wider parts have two. The
        // quantity 2 is printed as 02.
        const QString s = "  3  * 02  ";
        const QString t = "  123  *  02  ";
        QTest::newRow("one single") << Part::Single << 1 << QStringList{s};
        QTest::newRow("four make one line") << Part::Triple << 4 << QStringList{t + t + t + t};
        // Four items fill a line and the rest start a new one: five give 4 + 1, nine give 4 + 4 +
        // 1. A count of exactly four adds no empty line.
        QTest::newRow("five make a line of four and one")
            << Part::Triple << 5 << QStringList{t + t + t + t, t};
        QTest::newRow("nine make two lines and one")
            << Part::Single << 9 << QStringList{s + s + s + s, s + s + s + s, s};
    }
    void betlines() {
        QFETCH(Part, part);
        QFETCH(int, items);
        QList<tcbets::BoxText> boxes;
        // The same box is repeated so that a row varies only in where its lines break. The codes 3
        // and 123 match the texts s and t in the rows.
        for (int i = 0; i < items; ++i)
            boxes.append({part == Part::Single ? 3 : 123, "2"});
        QTEST(tcbets::betlines(part, boxes), "lines");
    }
    void betlines_quantities() {
        // The quantity is printed as a number of at least two digits: 123 stays, 007 becomes 07.
        // The empty box of cell 6 is left out, and the four blanks between the items are two from
        // the end of one and two from the start of the next.
        const QList<tcbets::BoxText> boxes{{5, "123"}, {6, ""}, {7, "007"}};
        QCOMPARE(tcbets::betlines(Part::Double, boxes), QStringList{"  05  *  123    07  *  07  "});
    }

    void jackpot_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("mark");
        QTest::newRow("y2") << "y2"
                            << "JACK=2X"
                            << "2X";
        // Blanks around the code are dropped, but case counts: " y8 " is read while Y5 is not.
        QTest::newRow("y8 with blanks") << " y8 "
                                        << "JACK=8X"
                                        << "8X";
        QTest::newRow("upper-case Y") << "Y5"
                                      << ""
                                      << "N";
        // y9 and y1 lie just outside the accepted y8 and y2.
        QTest::newRow("y9") << "y9"
                            << ""
                            << "N";
        QTest::newRow("y1") << "y1"
                            << ""
                            << "N";
        QTest::newRow("N") << "N"
                           << ""
                           << "N";
        QTest::newRow("empty") << ""
                               << ""
                               << "N";
    }
    void jackpot() {
        QFETCH(QString, code);
        // Both functions get the same raw code and must agree on whether it holds a multiplier.
        // Without one the text is empty, while the mark is N.
        QTEST(tcbets::jackpottext(code), "text");
        QTEST(tcbets::jackpotmark(code), "mark");
    }

    // The draw on display when the screen opens: the first whose time is not before the second.
    void currentDraw_data() {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("time");
        // Draw n falls at minute 2n of the day: 13:06 is minute 786, which gives draw 393.
        QTest::newRow("before the first") << QTime(0, 0, 30) << 1 << "12:02:00 AM";
        // A draw stays on display through its own second and gives way one second later: 0:02:00
        // shows draw 1, 0:02:01 shows draw 2.
        QTest::newRow("the first's second") << QTime(0, 2, 0) << 1 << "12:02:00 AM";
        QTest::newRow("one after") << QTime(0, 2, 1) << 2 << "12:04:00 AM";
        QTest::newRow("afternoon") << QTime(13, 4, 59) << 393 << "1:06:00 PM";
        QTest::newRow("afternoon draw second") << QTime(13, 6, 0) << 393 << "1:06:00 PM";
        QTest::newRow("afternoon after") << QTime(13, 6, 1) << 394 << "1:08:00 PM";
        QTest::newRow("last draw") << QTime(23, 58, 0) << 719 << "11:58:00 PM";
        // Draw 720 falls at minute 1440, which is midnight, so its clock time is earlier than the
        // time it is chosen for. A plain comparison of clock times would not find it.
        QTest::newRow("after the last") << QTime(23, 58, 1) << 720 << "12:00:00 AM";
    }
    void currentDraw() {
        QFETCH(QTime, now);
        // The plan comes from the catalogue, so a change to the TC draw times there also changes
        // what these rows must expect.
        const draws::Draw d = draws::currentdraw(games::game(games::GameId::TC).plan, now);
        QTEST(d.number, "number");
        QTEST(fmt::time12(d.time), "time");
    }
};

VX_TEST_MAIN(TestTcBets)
#include "tst_tcbets.moc"
