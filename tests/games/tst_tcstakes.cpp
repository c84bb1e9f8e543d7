// The stake rules of the TC screen: the cells' shades, copy to all rooms and the possible win.
#include "games/tc/tcstakes.h"
#include "support/testmain.h"

#include <QtTest>

using tcstakes::Part;
using tcstakes::Shade;

// Feeds plain values to the three rules tcstakes::shade, copyToAllRooms and possibleWin and
// compares what they return. Most cases are table rows, filled by a _data slot and read by the
// slot of the same name. For the copy, a short list of cells and texts is spread over 1000 cells
// by triples, passed through the rule and compared cell by cell. Two further slots go through
// whole rooms in loops, and no slot leaves state for another.
Q_DECLARE_METATYPE(tcstakes::Part)
Q_DECLARE_METATYPE(std::optional<Shade>)

namespace {
using Texts = QList<std::pair<int, QString>>;
// Cells not named in the set stay empty, and a cell named twice keeps the later text. Cell numbers
// must be 0 to 999, as they index the list directly.
QStringList triples(const Texts& set) {
    QStringList t(1000);
    for (const auto& [cell, text] : set)
        t[cell] = text;
    return t;
}
} // namespace

class TestTcStakes : public QObject {
    Q_OBJECT

private slots:
    void shade_data() {
        QTest::addColumn<Part>("part");
        QTest::addColumn<int>("cell");
        QTest::addColumn<std::optional<Shade>>("expected");
        // Typed as optionals to match the column; an empty one means that the part has no such
        // cell.
        const auto even = std::optional<Shade>(Shade::Even), odd = std::optional<Shade>(Shade::Odd);
        QTest::newRow("single 0") << Part::Single << 0 << even;
        QTest::newRow("single 9") << Part::Single << 9 << odd;
        QTest::newRow("single 10") << Part::Single << 10 << std::optional<Shade>();
        QTest::newRow("single -1") << Part::Single << -1 << std::optional<Shade>();
        QTest::newRow("double 00") << Part::Double << 0 << even;
        // The digits' sum decides, not the number itself: 10 is an even number, but 1 + 0 is odd.
        // Likewise 34 gives 7, odd, and 35 gives 8, even.
        QTest::newRow("double 10") << Part::Double << 10 << odd;
        QTest::newRow("double 34") << Part::Double << 34 << odd;
        QTest::newRow("double 35") << Part::Double << 35 << even;
        QTest::newRow("double 99") << Part::Double << 99 << even;
        QTest::newRow("double 100") << Part::Double << 100 << std::optional<Shade>();
        QTest::newRow("triple 100") << Part::Triple << 100 << even;
        QTest::newRow("triple 110") << Part::Triple << 110 << odd;
        QTest::newRow("triple 123") << Part::Triple << 123 << odd;
        QTest::newRow("triple 124") << Part::Triple << 124 << even;
        // The room digit does not count: 1 + 1 is even, while 9 + 1 + 1 would be odd.
        QTest::newRow("triple 911") << Part::Triple << 911 << even;
        QTest::newRow("triple 987") << Part::Triple << 987 << odd;
        QTest::newRow("triple 999") << Part::Triple << 999 << even;
        QTest::newRow("triple 1000") << Part::Triple << 1000 << std::optional<Shade>();
    }
    void shade() {
        QFETCH(Part, part);
        QFETCH(int, cell);
        QTEST(tcstakes::shade(part, cell), "expected");
    }

    void checkerboardHalf() {
        // Half the endings of a room are odd, and every room repeats room 0.
        int odd = 0;
        for (int c = 0; c < 1000; ++c) {
            // For a triple, c % 100 drops the room: cell 987 must have the shade of double 87,
            // where 8 + 7 = 15 is odd.
            QCOMPARE(tcstakes::shade(Part::Triple, c), tcstakes::shade(Part::Double, c % 100));
            // Counts room 0 alone; the comparison above carries the result over to the other
            // rooms.
            if (c < 100 && tcstakes::shade(Part::Triple, c) == Shade::Odd) ++odd;
        }
        QCOMPARE(odd, 50);
    }

    void copyToAllRooms_data() {
        QTest::addColumn<Texts>("before");
        QTest::addColumn<Texts>("after"); // the cells the copy must hold; all others keep theirs
        QTest::addColumn<QList<int>>("replaced");
        QTest::addColumn<bool>("any");
        // The ten cells of an ending, all holding one text.
        auto ending = [](int e, const QString& text) {
            // ending(27, "5") puts "5" into cells 27, 127, 227 and so on up to 927.
            Texts t;
            for (int r = 0; r < 10; ++r)
                t.append({r * 100 + e, text});
            return t;
        };
        const Texts all27 = ending(27, "5"), three = ending(27, "3");
        QTest::newRow("one stake") << Texts{{327, "5"}} << all27 << QList<int>{} << true;
        // Room 0 comes before room 5, so "3" goes everywhere and the overwritten "7" is reported
        // by its cell, 527.
        QTest::newRow("lowest room wins, the other is told")
            << Texts{{27, "3"}, {527, "7"}} << three << QList<int>{527} << true;
        // "03" is overwritten by "3", but both are worth 3, so nothing is reported.
        QTest::newRow("same stake is no loss")
            << Texts{{27, "3"}, {527, "03"}} << three << QList<int>{} << true;
        // Cell 44 is missing from the "after" list, so its "0" must stay where it is and not
        // spread to the other rooms.
        QTest::newRow("zero is no source")
            << Texts{{44, "0"}, {345, "2"}} << ending(45, "2") << QList<int>{} << true;
        QTest::newRow("nothing staked")
            << Texts{{44, "0"}} << Texts{{44, "0"}, {944, ""}} << QList<int>{} << false;
        // The empty cell 99 of room 0 is passed over and room 9 becomes the source; its four
        // digits must not be cut.
        QTest::newRow("long texts copied as they are")
            << Texts{{999, "1200"}, {99, ""}} << ending(99, "1200") << QList<int>{} << true;
    }
    void copyToAllRooms() {
        QFETCH(Texts, before);
        QFETCH(Texts, after);
        const tcstakes::RoomCopy copy = tcstakes::copyToAllRooms(triples(before));
        // Checked before the loop below indexes the texts up to 999.
        QCOMPARE(copy.texts.size(), 1000);
        // Starts from the texts before the copy, so a cell changed without being listed in "after"
        // fails as well.
        QStringList expected = triples(before);
        for (const auto& [cell, text] : after)
            expected[cell] = text;
        for (int c = 0; c < 1000; ++c)
            if (copy.texts[c] != expected[c])
                QFAIL(qPrintable(QString("cell %1: %2").arg(c).arg(copy.texts[c])));
        QTEST(copy.replaced, "replaced");
        QTEST(copy.any, "any");
    }
    void copyCountsTenfold() {
        // A full room copied to all rooms: every cell holds its ending's stake.
        QStringList t(1000);
        // c % 7 + 1 runs from 1 to 7 and is never 0, so each cell of room 4 is a real stake to
        // copy.
        for (int c = 400; c < 500; ++c)
            t[c] = QString::number(c % 7 + 1);
        const tcstakes::RoomCopy copy = tcstakes::copyToAllRooms(t);
        // Cell 27 and its fellows in the other rooms take the text of cell 427, which is "1" since
        // 427 % 7 is 0.
        for (int c = 0; c < 1000; ++c)
            QCOMPARE(copy.texts[c], t[400 + c % 100]);
        // The other rooms were empty and room 4 gets its own texts back, so no stake is lost.
        QVERIFY(copy.replaced.isEmpty());
    }

    // The popup's possible win: the stake's value at the part's payout.
    void possibleWin_data() {
        QTest::addColumn<Part>("part");
        QTest::addColumn<QString>("stake");
        QTest::addColumn<QString>("win");
        // The rows fix the payouts at 9 for a single, 90 for a double and 900 for a triple: 5 * 9
        // = 45, 12 * 90 = 1080 and 7 * 900 = 6300.
        QTest::newRow("single") << Part::Single << "5"
                                << "45";
        QTest::newRow("double") << Part::Double << "12"
                                << "1080";
        QTest::newRow("triple, leading zeros") << Part::Triple << "007"
                                               << "6300";
        QTest::newRow("a written 0") << Part::Double << "0"
                                     << "0";
        // Text that is no number counts as 0 and still gives a written result.
        QTest::newRow("letters") << Part::Triple << "abc"
                                 << "0";
        // The stake is the largest signed 32-bit number; times 900 it needs a wider type, or the
        // product would overflow.
        QTest::newRow("the largest ticket") << Part::Triple << "2147483647"
                                            << "1932735282300";
        QTest::newRow("a double-up beyond three digits") << Part::Single << "1200"
                                                         << "10800";
    }
    void possibleWin() {
        QFETCH(Part, part);
        QFETCH(QString, stake);
        QTEST(tcstakes::possibleWin(part, stake), "win");
    }
};

// The moc output for the class above is included last, as it needs the complete definition.
VX_TEST_MAIN(TestTcStakes)
#include "tst_tcstakes.moc"
