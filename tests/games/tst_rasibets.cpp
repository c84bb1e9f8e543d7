// The lettered game's ticket texts: the bet list of each part, the tagged details and their reading
// back (the bare text of an automatic sale and codes of no cell too), the printed bet lines and the
// cells a result code names.
#include "games/rasi/rasibets.h"
#include "support/testmain.h"

#include <QtTest>

using rasibets::Part;

// Checks the conversions between stakes held by cell number and the ticket's text forms. Each test
// slot takes its rows from the _data slot of the same name. Stakes become a bet list, the three
// lists become tagged or bare details, and reading those back must give the same cells. Separate
// tables cover the printed lines and result codes. The metatype declaration stands at global scope
// ahead of the class because Part is used as a data column.
Q_DECLARE_METATYPE(rasibets::Part)

namespace {
using Cells = QList<std::pair<int, qint64>>;
// A part's stakes from cell-quantity pairs.
QList<qint64> stakes(Part part, const Cells& cells) {
    // Starts with a zero for each cell of the part, so a row names just the cells it stakes and
    // the position in the list is the cell number.
    QList<qint64> q(rasibets::cellsOf(part), 0);
    // Cells must lie inside the part, since they index the list directly. A cell given twice keeps
    // its last quantity here and is not summed.
    for (const auto& [cell, quantity] : cells)
        q[cell] = quantity;
    return q;
}
// Turns stakes into plain pairs that can be compared with a data column. Order and repeated cells
// are kept, so a test also notices reordered or merged stakes.
Cells cellsOf(const QList<bets::Stake>& stakes) {
    Cells out;
    for (const bets::Stake& s : stakes)
        out.append({s.cell, s.quantity});
    return out;
}
} // namespace

// Qt Test runs each private slot as a test, except the _data ones, which supply rows. Q_OBJECT in
// a source file needs the moc include at the end.
class TestRasiBets : public QObject {
    Q_OBJECT

private slots:
    void betlist_data() {
        QTest::addColumn<Part>("part");
        QTest::addColumn<Cells>("cells");
        QTest::addColumn<QString>("list");
        QTest::newRow("none") << Part::Triple << Cells{} << "";
        // The cells are entered as 11 then 0, yet A comes before L, because the list follows the
        // cell number.
        QTest::newRow("singles in index order, not entry order")
            << Part::Single << Cells{{11, 12}, {0, 5}} << "A * 5,L * 12";
        QTest::newRow("a zero stake is no bet") << Part::Single << Cells{{1, 0}, {2, 2}} << "C * 2";
        // A double's number is series times ten plus digit: 37 is series 3, digit 7, so D7, and
        // 119 is L9.
        QTest::newRow("doubles: first of a series and the last")
            << Part::Double << Cells{{10, 1}, {37, 4}, {119, 3}} << "B0 * 1,D7 * 4,L9 * 3";
        // A triple's number is series times a hundred plus two digits. Cell 5 must give A05, not
        // A5, which would read as a double; 1042 is series 10 and 42, so K42.
        QTest::newRow("triples keep two digits")
            << Part::Triple << Cells{{5, 2}, {100, 1}, {1042, 7}, {1199, 25}}
            << "A05 * 2,B00 * 1,K42 * 7,L99 * 25";
        QTest::newRow("a chip stake beyond three digits") << Part::Triple << Cells{{0, 1500}} << "A00 * 1500";
    }
    void betlist() {
        QFETCH(Part, part);
        QFETCH(Cells, cells);
        QTEST(rasibets::betlist(part, stakes(part, cells)), "list");
    }

    void fullTriplesFitTheirField() {
        // Every triple at 999 is the longest list typed entry can make.
        const QString list = rasibets::betlist(Part::Triple, QList<qint64>(1200, 999));
        // Each of the 1200 items, such as "A00 * 999", has 9 characters, which makes 10800; the
        // 1199 commas between them bring it to 11999.
        QCOMPARE(list.size(), 11999);
        QVERIFY(list.size() <= rasibets::fieldOf(Part::Triple));
        // The full list must be too long for the doubles' field, which shows that the two parts
        // have limits of different size.
        QVERIFY(list.size() > rasibets::fieldOf(Part::Double));
    }

    void details_data() {
        QTest::addColumn<QString>("singles");
        QTest::addColumn<QString>("doubles");
        QTest::addColumn<QString>("triples");
        QTest::addColumn<QString>("tagged");
        QTest::addColumn<QString>("bare");
        QTest::newRow("nothing") << ""
                                 << ""
                                 << ""
                                 << ""
                                 << "";
        // In the tagged form singles and doubles bring their " | " along even when nothing
        // follows. In the bare form each part that has bets ends in a semicolon.
        QTest::newRow("singles only end in the separator") << "A * 5,C * 2"
                                                           << ""
                                                           << ""
                                                           << "SCR:A * 5,C * 2 | "
                                                           << "A * 5,C * 2;";
        QTest::newRow("doubles only") << ""
                                      << "B3 * 10"
                                      << ""
                                      << "DCR:B3 * 10 | "
                                      << "B3 * 10;";
        // Triples come last and close the tagged text without a separator, but the bare form still
        // ends in its semicolon.
        QTest::newRow("triples only have no separator") << ""
                                                        << ""
                                                        << "B05 * 2,L99 * 1"
                                                        << "TCR:B05 * 2,L99 * 1"
                                                        << "B05 * 2,L99 * 1;";
        QTest::newRow("all three") << "A * 1"
                                   << "A0 * 1"
                                   << "A00 * 1"
                                   << "SCR:A * 1 | DCR:A0 * 1 | TCR:A00 * 1"
                                   << "A * 1;A0 * 1;A00 * 1;";
        QTest::newRow("doubles and triples") << ""
                                             << "K4 * 3"
                                             << "C17 * 6"
                                             << "DCR:K4 * 3 | TCR:C17 * 6"
                                             << "K4 * 3;C17 * 6;";
    }
    void details() {
        QFETCH(QString, singles);
        QFETCH(QString, doubles);
        QFETCH(QString, triples);
        QTEST(rasibets::playdetails(singles, doubles, triples), "tagged");
        QTEST(rasibets::autodetails(singles, doubles, triples), "bare");
    }

    void readdetails_data() {
        QTest::addColumn<QString>("details");
        QTest::addColumn<Cells>("singles");
        QTest::addColumn<Cells>("doubles");
        QTest::addColumn<Cells>("triples");
        QTest::addColumn<QStringList>("skipped");
        QTest::newRow("empty") << "" << Cells{} << Cells{} << Cells{} << QStringList{};
        QTest::newRow("singles with their separator")
            << "SCR:A * 5,C * 2 | " << Cells{{0, 5}, {2, 2}} << Cells{} << Cells{} << QStringList{};
        QTest::newRow("all three") << "SCR:A * 1 | DCR:A0 * 1 | TCR:A00 * 1" << Cells{{0, 1}} << Cells{{0, 1}}
                                   << Cells{{0, 1}} << QStringList{};
        // K4 is 10 * 10 + 4 = 104 and C17 is 2 * 100 + 17 = 217. The missing singles tag leaves
        // that part empty.
        QTest::newRow("doubles and triples")
            << "DCR:K4 * 3 | TCR:C17 * 6" << Cells{} << Cells{{104, 3}} << Cells{{217, 6}} << QStringList{};
        QTest::newRow("singles and triples, no doubles")
            << "SCR:A * 5 | TCR:B05 * 2" << Cells{{0, 5}} << Cells{} << Cells{{105, 2}} << QStringList{};
        QTest::newRow("lower-case tags")
            << "scr:A * 2 | tcr:L99 * 1" << Cells{{0, 2}} << Cells{} << Cells{{1199, 1}} << QStringList{};
        // Repeated cells stay two separate stakes in the order read; adding them up is left to the
        // caller.
        QTest::newRow("the same cell twice adds twice")
            << "TCR:B05 * 2,B05 * 3" << Cells{} << Cells{} << Cells{{105, 2}, {105, 3}} << QStringList{};
        QTest::newRow("big quantities whole")
            << "TCR:A00 * 1003" << Cells{} << Cells{} << Cells{{0, 1003}} << QStringList{};
        // Codes that are not cells of their part are left out and named, never staked on series A.
        QTest::newRow("foreign codes are skipped")
            << "SCR:a * 2,M * 1 | DCR:B55 * 1 | TCR:B5 * 4,X10 * 1,C10 * 1" << Cells{} << Cells{}
            << Cells{{210, 1}} << QStringList{"a", "M", "B55", "B5", "X10"};
        // Without tags the code itself tells the part: a letter alone is a single, one digit after
        // it makes a double, two make a triple.
        QTest::newRow("the bare text of an automatic sale")
            << "A * 5,C * 2;B3 * 10;B05 * 2,L99 * 1;" << Cells{{0, 5}, {2, 2}} << Cells{{13, 10}}
            << Cells{{105, 2}, {1199, 1}} << QStringList{};
        // The first section here holds triples, so a section's position cannot be used to tell its
        // part.
        QTest::newRow("a bare text of triples only")
            << "K42 * 7;" << Cells{} << Cells{} << Cells{{1042, 7}} << QStringList{};
        QTest::newRow("a bare item with a code of no part")
            << "ABCD * 1;A * 1;" << Cells{{0, 1}} << Cells{} << Cells{} << QStringList{"ABCD"};
        // A zero quantity on a good code is dropped without being listed as skipped, because that
        // list is for codes that name no cell.
        QTest::newRow("an item staking nothing adds nothing")
            << "TCR:A01 * 0,A02 * 1" << Cells{} << Cells{} << Cells{{2, 1}} << QStringList{};
    }
    void readdetails() {
        QFETCH(QString, details);
        const rasibets::Ticket t = rasibets::readdetails(details);
        QTEST(cellsOf(t.singles), "singles");
        QTEST(cellsOf(t.doubles), "doubles");
        QTEST(cellsOf(t.triples), "triples");
        QTEST(t.skipped, "skipped");
    }

    void readsWhatItWrites() {
        QList<qint64> s(12, 0), d(120, 0), t(1200, 0);
        s[3] = 4;
        d[119] = 9;
        t[0] = 1;
        // Cell 650 is series 6 and digits 50, so G50. Together with the first triple and the last
        // double it covers ends and middle.
        t[650] = 12;
        const QString lists[] = {rasibets::betlist(Part::Single, s), rasibets::betlist(Part::Double, d),
                                 rasibets::betlist(Part::Triple, t)};
        // Both forms are built from the same three lists and must read back to the same stakes,
        // zeros left out.
        for (const QString& text : {rasibets::playdetails(lists[0], lists[1], lists[2]),
                                    rasibets::autodetails(lists[0], lists[1], lists[2])}) {
            const rasibets::Ticket back = rasibets::readdetails(text);
            QCOMPARE(cellsOf(back.singles), (Cells{{3, 4}}));
            QCOMPARE(cellsOf(back.doubles), (Cells{{119, 9}}));
            QCOMPARE(cellsOf(back.triples), (Cells{{0, 1}, {650, 12}}));
        }
    }

    void betlines_data() {
        QTest::addColumn<Part>("part");
        QTest::addColumn<QList<int>>("cells");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("nothing") << Part::Single << QList<int>{} << QStringList{} << QStringList{};
        // The box text decides: "0" prints as 00, while an empty text gives no item. Quantities
        // are padded to two digits.
        QTest::newRow("a zero box prints, an empty one does not")
            << Part::Single << QList<int>{0, 1, 2} << QStringList{"5", "0", ""}
            << QStringList{"  A  * 05    B  * 00  "};
        // A line takes four items, so the fifth starts a new one. Each item carries two blanks at
        // both ends, which makes four between neighbours.
        QTest::newRow("five singles: four and one")
            << Part::Single << QList<int>{0, 1, 2, 3, 4} << QStringList{"1", "2", "3", "4", "5"}
            << QStringList{"  A  * 01    B  * 02    C  * 03    D  * 04  ", "  E  * 05  "};
        QTest::newRow("double with two blanks behind the star")
            << Part::Double << QList<int>{13} << QStringList{"10"} << QStringList{"  B3  *  10  "};
        // Two digits are a minimum width: 6 becomes 06, but 123 is printed whole.
        QTest::newRow("triple in full beyond two digits")
            << Part::Triple << QList<int>{217, 1199} << QStringList{"6", "123"}
            << QStringList{"  C17  *  06    L99  *  123  "};
    }
    void betlines() {
        QFETCH(Part, part);
        QFETCH(QList<int>, cells);
        QFETCH(QStringList, texts);
        QList<rasibets::BoxText> boxes;
        // Cells and texts are matched by position, so a row needs one text for each cell.
        for (qsizetype i = 0; i < cells.size(); ++i)
            boxes.append({cells[i], texts[i]});
        QTEST(rasibets::betlines(part, boxes), "lines");
    }

    void resultcells_data() {
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("single");
        QTest::addColumn<int>("dbl");
        QTest::addColumn<int>("triple");
        // One code names a cell in each part: B is series 1, B0 is 1 * 10 + 0 = 10, and B05 is 100
        // + 5 = 105.
        QTest::newRow("B05") << "B05" << true << 1 << 10 << 105;
        QTest::newRow("A00") << "A00" << true << 0 << 0 << 0;
        // Blanks around the code are ignored, whereas the lower-case row below shows that the
        // letter's case is not.
        QTest::newRow("L99 with blanks") << " L99 " << true << 11 << 119 << 1199;
        QTest::newRow("no series M") << "M05" << false << 0 << 0 << 0;
        QTest::newRow("lower case") << "b05" << false << 0 << 0 << 0;
        QTest::newRow("too short") << "B5" << false << 0 << 0 << 0;
        QTest::newRow("empty") << "" << false << 0 << 0 << 0;
    }
    void resultcells() {
        QFETCH(QString, result);
        QFETCH(bool, valid);
        const std::optional<rasibets::ResultCells> c = rasibets::resultcells(result);
        QCOMPARE(c.has_value(), valid);
        // A refused code has no cells to compare, so the zeros in those rows are just fillers.
        if (!c) return;
        QTEST(c->single, "single");
        QTEST(c->dbl, "dbl");
        QTEST(c->triple, "triple");
    }
};

VX_TEST_MAIN(TestRasiBets)
#include "tst_rasibets.moc"
