// The duplicate print's bet parts of each game (columns, headings, capacities) and their lines of
// four items, up to a part's capacity.
#include "shared/reprint.h"
#include "support/testmain.h"

#include <QtTest>

namespace {
// A bet text of n items "C1 * 1", "C2 * 1", ... joined by ",".
QString items(int n) {
    // Numbering the items makes a lost or swapped one show up in the compared lines. Commas stand
    // only between items, so n is exactly the number of items in the text.
    QStringList list;
    for (int i = 1; i <= n; ++i)
        list << QString("C%1 * 1").arg(i);
    return list.join(',');
}
} // namespace

// betParts names the columns of a game's bets with their capacities, and betLines sets the text of
// one such column in lines, given its capacity. The slots test each alone, and
// betLines_tripleCapacity joins them by using a capacity that betParts returned.
class TestReprint : public QObject {
    Q_OBJECT

private slots:
    void betLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<QStringList>("lines");
        // Four blanks follow each item but the last of the whole text, so a line that is not the
        // last ends in blanks too.
        const QString gap(4, ' ');
        QTest::newRow("five items: a full line and one more")
            << "KS * 2,QH * 5,JC * 1,KD * 3,JS * 4" << 120
            << QStringList{"KS * 2" + gap + "QH * 5" + gap + "JC * 1" + gap + "KD * 3" + gap, "JS * 4"};
        QTest::newRow("four items: one line, the last without blanks")
            << "KS * 2,QH * 5,JC * 1,KD * 3" << 120
            << QStringList{"KS * 2" + gap + "QH * 5" + gap + "JC * 1" + gap + "KD * 3"};
        QTest::newRow("eight items: two lines, no third")
            << items(8) << 120
            << QStringList{"C1 * 1" + gap + "C2 * 1" + gap + "C3 * 1" + gap + "C4 * 1" + gap,
                           "C5 * 1" + gap + "C6 * 1" + gap + "C7 * 1" + gap + "C8 * 1"};
        // 35 characters. As the only item it is kept whole; as the last of several it is cut to
        // "KS * 123456789012345".
        const QString longItem = "KS * 123456789012345678901234567890";
        QTest::newRow("one item is never cut") << longItem << 120 << QStringList{longItem};
        QTest::newRow("a long last item is cut to 20")
            << "QH * 5," + longItem << 120 << QStringList{"QH * 5" + gap + longItem.left(20)};
        // The text after the comma counts as an item, so QH * 5 is not the last and keeps its four
        // blanks.
        QTest::newRow("a closing comma leaves an empty last item")
            << "KS * 2,QH * 5," << 120 << QStringList{"KS * 2" + gap + "QH * 5" + gap};
        QTest::newRow("as many items as cells")
            << items(10) << 10
            << QStringList{"C1 * 1" + gap + "C2 * 1" + gap + "C3 * 1" + gap + "C4 * 1" + gap,
                           "C5 * 1" + gap + "C6 * 1" + gap + "C7 * 1" + gap + "C8 * 1" + gap,
                           "C9 * 1" + gap + "C10 * 1"};
        QTest::newRow("one item more than cells") << items(11) << 10 << QStringList{"<none>"};
    }
    void betLines() {
        QFETCH(QString, text);
        QFETCH(int, capacity);
        QFETCH(QStringList, lines);
        const std::optional<QStringList> got = reprint::betLines(text, capacity);
        // The mark has to be handled before *got is read, since the optional is empty here.
        if (lines == QStringList{"<none>"}) {
            QVERIFY(!got);
            return;
        }
        QVERIFY(got);
        QCOMPARE(*got, lines);
    }

    // A 1000-item triple part prints 250 lines; one item more prints none.
    void betLines_tripleCapacity() {
        const QList<reprint::BetPart> tc = reprint::betParts("TC");
        // Guards the index 2 below: a shorter list ends the slot here. The third part holds the
        // triples.
        QCOMPARE(tc.size(), 3);
        QCOMPARE(reprint::betLines(items(1000), tc[2].capacity)->size(), 250);
        QVERIFY(!reprint::betLines(items(1001), tc[2].capacity));
    }

    void betParts_data() {
        QTest::addColumn<QString>("gtype");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QList<int>>("capacities");
        // A three-letter label and 53 dashes are as wide as the plain rule of 56. The RASI labels
        // have four letters, so those headings are 57 wide.
        const QString rule(56, '-'), dashes(53, '-');
        QTest::newRow("TC") << "TC" << QStringList{"pur_sin", "pur_dbl", "pur_tpl"}
                            << QStringList{"Sin" + dashes, "Dbl" + dashes, "Tpl" + dashes}
                            << QList<int>{10, 100, 1000};
        QTest::newRow("RASI") << "RASI" << QStringList{"pur_sin", "pur_dbl", "pur_tpl"}
                              << QStringList{"SinR" + dashes, "DblR" + dashes, "TplR" + dashes}
                              << QList<int>{12, 120, 1200};
        QTest::newRow("DIGIT") << "DIGIT" << QStringList{"pur_dbl"} << QStringList{rule} << QList<int>{500};
        // The card games share one layout: a single column under a heading without a label.
        for (const char* card : {"CARD12", "CARD16", "CARD20", "CARD52", "CARD120"})
            QTest::newRow(card) << card << QStringList{"played"} << QStringList{rule} << QList<int>{120};
        QTest::newRow("blanks around")
            << "  TC  " << QStringList{"pur_sin", "pur_dbl", "pur_tpl"}
            << QStringList{"Sin" + dashes, "Dbl" + dashes, "Tpl" + dashes} << QList<int>{10, 100, 1000};
        // The name is trimmed but its case counts. A name that is not known gives an empty list,
        // so nothing is printed for it.
        QTest::newRow("other case") << "tc" << QStringList{} << QStringList{} << QList<int>{};
        QTest::newRow("Card12") << "Card12" << QStringList{} << QStringList{} << QList<int>{};
        QTest::newRow("unknown") << "LOTTO" << QStringList{} << QStringList{} << QList<int>{};
    }
    void betParts() {
        QFETCH(QString, gtype);
        // The parts are spread over three lists so that a row can state them column by column;
        // their order counts in each.
        QStringList columns, headings;
        QList<int> capacities;
        for (const reprint::BetPart& p : reprint::betParts(gtype)) {
            columns << p.column;
            headings << p.heading;
            capacities << p.capacity;
        }
        QTEST(columns, "columns");
        QTEST(headings, "headings");
        QTEST(capacities, "capacities");
        // Each part's field is its sale's: 8000 characters, 12000 for the RASI triples.
        for (const reprint::BetPart& p : reprint::betParts(gtype))
            QCOMPARE(p.field, gtype == "RASI" && p.column == "pur_tpl" ? 12000 : 8000);
    }
};

VX_TEST_MAIN(TestReprint)
#include "tst_reprint.moc"
