// The stake rules every stake screen shares: the chips, a press of the left or right button on a
// box, the double-up and the lucky pick.
#include "shared/stakechips.h"
#include "support/testmain.h"

#include <QtTest>
#include <set>

using stakechips::Button;

// Checks the chip table, the stake text after a button press or a double-up, and the random picks,
// mostly from data rows. These declarations let Button and the optional text travel through Qt
// Test's columns, which store values by metatype. In the optional results, no value is a different
// answer from an empty text, and the tests keep the two apart. The picks use seeded generators, so
// a failure can be repeated.
Q_DECLARE_METATYPE(stakechips::Button)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestStakeChips : public QObject {
    Q_OBJECT

private slots:
    void chips_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("worth");
        QTest::addColumn<QString>("info");
        // The position in this array is the chip index, so the order matters as much as the
        // values, and the loop bound below must match its length.
        const int worths[] = {1, 2, 5, 10, 20, 30, 40, 50, 100};
        for (int i = 0; i < 9; ++i)
            QTest::addRow("chip %d", i) << i << worths[i] << QString("Chips %1 Selected").arg(worths[i]);
    }
    void chips() {
        QFETCH(int, index);
        const std::optional<stakechips::Chip> c = stakechips::chip(index);
        // QVERIFY leaves the slot on failure, so the optional is not dereferenced when it is
        // empty.
        QVERIFY(c);
        QTEST(c->worth, "worth");
        QTEST(c->info, "info");
    }
    void chipsOutside() {
        // -1 and 9 are the first indexes beyond either end of the nine chips.
        QVERIFY(!stakechips::chip(-1));
        QVERIFY(!stakechips::chip(9));
    }

    void pressed_data() {
        QTest::addColumn<QString>("stake");
        QTest::addColumn<int>("worth");
        QTest::addColumn<Button>("button");
        QTest::addColumn<std::optional<QString>>("expected");
        using S = std::optional<QString>;
        QTest::newRow("left on empty") << "" << 5 << Button::Left << S("5");
        QTest::newRow("left adds") << "5" << 5 << Button::Left << S("10");
        // Text without a leading number counts as 0, so the press gives 0 + 2 = 2.
        QTest::newRow("left on text") << "abc" << 2 << Button::Left << S("2");
        QTest::newRow("left on leading zero") << "007" << 10 << Button::Left << S("17");
        QTest::newRow("left past three digits") << "995" << 100 << Button::Left << S("1095");
        QTest::newRow("right takes away") << "10" << 5 << Button::Right << S("5");
        // 5 - 5 is 0, which must come back as an empty text, not as "0". The optional still holds
        // a value here.
        QTest::newRow("right to zero empties") << "5" << 5 << Button::Right << S(QString());
        QTest::newRow("right below zero empties") << "3" << 5 << Button::Right << S(QString());
        // With nothing to take away there is no result at all, written S(), unlike the
        // S(QString()) of the rows above.
        QTest::newRow("right on empty") << "" << 5 << Button::Right << S();
        QTest::newRow("right on zero") << "0" << 5 << Button::Right << S();
        QTest::newRow("middle") << "10" << 5 << Button::Middle << S();
    }
    void pressed() {
        QFETCH(QString, stake);
        QFETCH(int, worth);
        QFETCH(Button, button);
        const std::optional<QString> got = stakechips::pressed(stake, worth, button);
        QFETCH(std::optional<QString>, expected);
        // Presence is compared first: once it agrees, a value in got means expected can be
        // dereferenced too.
        QCOMPARE(got.has_value(), expected.has_value());
        if (got) {
            QCOMPARE(*got, *expected);
            QCOMPARE(got->isEmpty(), expected->isEmpty());
        }
    }

    void doubled_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QString>>("expected");
        using S = std::optional<QString>;
        QTest::newRow("5") << "5" << S("10");
        QTest::newRow("600 grows a digit") << "600" << S("1200");
        QTest::newRow("leading zeros") << "007" << S("14");
        QTest::newRow("trailing letters") << "12ab" << S("24");
        // From here down the number read is zero or negative, so doubling yields no value, not
        // even "0" or "-6".
        QTest::newRow("empty") << "" << S();
        QTest::newRow("zero") << "0" << S();
        QTest::newRow("letters") << "abc" << S();
        QTest::newRow("negative") << "-3" << S();
    }
    void doubled() {
        QFETCH(QString, text);
        QTEST(stakechips::doubled(text), "expected");
    }
    void doubledTwice() {
        // The first result goes back in as text, 3 to 6 to 12; the inner dereference needs that
        // first call to return a value.
        QCOMPARE(stakechips::doubled(*stakechips::doubled("3")), std::optional<QString>("12"));
    }
    void luckypick_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("span");
        QTest::addColumn<int>("count");
        for (int i = 0; i < 7; ++i) {
            // A first of 300 and a span of 100 mean cells 300 to 399. The third row uses a
            // different start and span, so neither can be hard-coded.
            QTest::addRow("image %d, room 3", i) << 300 << 100 << stakechips::kLuckyPicks[i];
            QTest::addRow("image %d, room 9", i) << 900 << 100 << stakechips::kLuckyPicks[i];
            QTest::addRow("image %d, among 120 doubles", i) << 0 << 120 << stakechips::kLuckyPicks[i];
        }
    }
    void luckypick() {
        QFETCH(int, first);
        QFETCH(int, span);
        QFETCH(int, count);
        // The seed comes from the row's own numbers, so a row draws the same picks on each run.
        QRandomGenerator random(quint32(first * 1000 + count));
        for (int round = 0; round < 50; ++round) {
            const QList<int> picks = stakechips::luckypick(random, first, span, count);
            QCOMPARE(picks.size(), count);
            // The set removes duplicates and sorts, so an equal size proves the picks distinct,
            // and its two ends are the lowest and highest pick.
            const std::set<int> distinct(picks.begin(), picks.end());
            QCOMPARE(int(distinct.size()), count);
            QVERIFY(*distinct.begin() >= first);
            QVERIFY(*distinct.rbegin() < first + span);
            // When the whole range is picked the list must be in ascending order; with the checks
            // above, that makes it exactly first to first + span - 1.
            if (count == span) QVERIFY(std::is_sorted(picks.begin(), picks.end()));
        }
    }
    void luckypickReachesEveryCell() {
        // Over many draws of five, both ends of the room and every cell between come up.
        QRandomGenerator random(7);
        std::set<int> seen;
        // With even draws, a given cell is missed by all 400 rounds with a chance of 0.95 to the
        // power 400, about one in a billion. Far fewer rounds could leave cells unseen.
        for (int round = 0; round < 400; ++round)
            for (const int c : stakechips::luckypick(random, 200, 100, 5))
                seen.insert(c);
        // A hundred distinct numbers with 200 as the lowest and 299 as the highest leave no gap
        // between them.
        QCOMPARE(int(seen.size()), 100);
        QCOMPARE(*seen.begin(), 200);
        QCOMPARE(*seen.rbegin(), 299);
    }
};

VX_TEST_MAIN(TestStakeChips)
#include "tst_stakechips.moc"
