// The typed stake box rules that the TC and RASI screens share: the key filter and its typing
// limit, and the tally of a ticket's groups at the edge of their limits.
#include "games/tc/tcstakes.h"
#include "shared/stakerules.h"

#include "support/testmain.h"

#include <QtTest>

#include <cmath>
#include <limits>

using stakerules::Tally;
using stakerules::Typed;
// Stake writes in turn: box, value.
using Writes = QList<QPair<int, double>>;

Q_DECLARE_METATYPE(stakerules::Typed)

class TestStakeRules : public QObject {
    Q_OBJECT

private slots:
    void keyfilter_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<Typed>("expected");
        QTest::newRow("digit 7") << int('7') << false << Typed{'7', true};
        QTest::newRow("digit 0") << int('0') << false << Typed{'0', true};
        QTest::newRow("digit 9") << int('9') << false << Typed{'9', true};
        QTest::newRow("backspace passes, no limit") << 8 << false << Typed{8, false};
        QTest::newRow("tab passes, no limit") << 9 << false << Typed{9, false};
        // Dropped characters set the limit all the same.
        QTest::newRow("letter a") << int('a') << false << Typed{0, true};
        QTest::newRow("letter A") << int('A') << false << Typed{0, true};
        QTest::newRow("space") << int(' ') << false << Typed{0, true};
        QTest::newRow("minus") << int('-') << false << Typed{0, true};
        QTest::newRow("point") << int('.') << false << Typed{0, true};
        QTest::newRow("slash, just below 0") << int('/') << false << Typed{0, true};
        QTest::newRow("colon, just above 9") << int(':') << false << Typed{0, true};
        QTest::newRow("enter") << 13 << false << Typed{0, true};
        QTest::newRow("ctrl+v character") << 22 << false << Typed{0, true};
        QTest::newRow("accented letter") << 0xE9 << false << Typed{0, true};
        QTest::newRow("arabic-indic digit") << 0x0663 << false << Typed{0, true};
        // Locked: everything dropped and the limit left as it was.
        QTest::newRow("locked digit") << int('5') << true << Typed{0, false};
        QTest::newRow("locked backspace") << 8 << true << Typed{0, false};
        QTest::newRow("locked tab") << 9 << true << Typed{0, false};
        QTest::newRow("locked letter") << int('x') << true << Typed{0, false};
    }
    void keyfilter() {
        QFETCH(int, key);
        QFETCH(bool, locked);
        QTEST(stakerules::keyfilter(key, locked), "expected");
    }

    void layouts() {
        QCOMPARE(stakerules::rasiLayout().boxes(), 1332);
        QCOMPARE(stakerules::rasiLayout().groups.size(), 14);
        QCOMPARE(stakerules::tcLayout().boxes(), 1110);
        QCOMPARE(stakerules::tcLayout().totalLimit, tcstakes::kMaxTotal);
    }

    void groups() {
        const Tally t(stakerules::rasiLayout());
        QCOMPARE(t.groupOf(0), 0);
        QCOMPARE(t.groupOf(11), 0);
        QCOMPARE(t.groupOf(12), 1);
        QCOMPARE(t.groupOf(131), 1);
        QCOMPARE(t.groupOf(132), 2);
        QCOMPARE(t.groupOf(231), 2);
        QCOMPARE(t.groupOf(232), 3);
        QCOMPARE(t.groupOf(1331), 13);
        QCOMPARE(t.groupOf(1332), -1);
        QCOMPARE(t.groupOf(-1), -1);
    }

    // A group at its limit takes no more; the refused value leaves every sum as it was.
    void groupLimit() {
        Tally t(stakerules::rasiLayout());
        const int seriesK = 132 + 1000;
        for (int k = 0; k < 32; ++k)
            QVERIFY(t.set(seriesK + k, 999));
        QCOMPARE(t.group(12), 31968);
        QVERIFY(t.set(seriesK + 32, 799));
        QCOMPARE(t.group(12), 32767);
        QCOMPARE(t.total(), 32767);
        QVERIFY(!t.set(seriesK + 32, 800));
        QVERIFY(!t.set(seriesK + 33, 1));
        QCOMPARE(t.value(seriesK + 32), 799.0);
        QCOMPARE(t.value(seriesK + 33), 0.0);
        QCOMPARE(t.group(12), 32767);
        QCOMPARE(t.total(), 32767);
        // Lowering a box inside a full group is always taken.
        QVERIFY(t.set(seriesK, 0));
        QCOMPARE(t.group(12), 31768);
        QCOMPARE(t.total(), 31768);
    }

    // Every group may fit while their sum does not.
    void totalLimit() {
        Tally t(stakerules::rasiLayout());
        for (int s = 0; s < 12; ++s)
            QVERIFY(t.set(s, 999));
        for (int d = 0; d < 20; ++d)
            QVERIFY(t.set(12 + d, 999));
        QCOMPARE(t.total(), 31968);
        QVERIFY(!t.set(132 + 500, 800));
        QCOMPARE(t.total(), 31968);
        QCOMPARE(t.group(7), 0);
        QVERIFY(t.set(132 + 500, 799));
        QCOMPARE(t.total(), 32767);
    }

    void oddValues_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("fits");
        QTest::newRow("negative") << -1.0 << false;
        QTest::newRow("beyond 64 bits") << 1e30 << false;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << false;
        QTest::newRow("undefined") << std::numeric_limits<double>::quiet_NaN() << false;
        QTest::newRow("zero") << 0.0 << true;
        QTest::newRow("up to the limit") << 32764.0 << true;
        QTest::newRow("one past the limit") << 32765.0 << false;
    }
    void oddValues() {
        QFETCH(double, value);
        QFETCH(bool, fits);
        Tally t(stakerules::rasiLayout());
        QVERIFY(t.set(0, 3));
        QCOMPARE(t.set(1, value), fits);
        QCOMPARE(t.total(), fits ? 3 + qint64(value) : 3);
    }

    // A group is rounded once, a half to the even neighbour, never box by box.
    void rounding_data() {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<qint64>("sum");
        QTest::newRow("two halves") << QList<double>{0.5, 0.5} << qint64(1);
        QTest::newRow("one half to even 0") << QList<double>{0.5} << qint64(0);
        QTest::newRow("one and a half to even 2") << QList<double>{1.5} << qint64(2);
        QTest::newRow("two and a half to even 2") << QList<double>{2.5} << qint64(2);
        QTest::newRow("three tenths, three times") << QList<double>{0.3, 0.3, 0.3} << qint64(1);
    }
    void rounding() {
        QFETCH(QList<double>, values);
        QFETCH(qint64, sum);
        Tally t(stakerules::rasiLayout());
        for (int k = 0; k < values.size(); ++k)
            QVERIFY(t.set(12 + k, values[k]));
        QCOMPARE(t.group(1), sum);
        QCOMPARE(t.total(), sum);
    }

    // Rewrites of the same boxes, fractions coming and going: the group shows the sum of what its
    // boxes hold now, added in box order and rounded once, whatever values they held before.
    void rewrites_data() {
        QTest::addColumn<Writes>("writes");
        QTest::addColumn<qint64>("sum");
        QTest::newRow("one box rewritten") << Writes{{12, 5}, {12, 7}, {12, 0}, {13, 9}} << qint64(9);
        QTest::newRow("a fraction replaced by a whole") << Writes{{12, 2.5}, {12, 3}} << qint64(3);
        QTest::newRow("fractions replaced by wholes")
            << Writes{{12, 0.5}, {13, 0.5}, {12, 3}, {13, 4}} << qint64(7);
        QTest::newRow("a fraction joins wholes") << Writes{{12, 3}, {13, 4}, {14, 0.5}} << qint64(8);
        QTest::newRow("the fraction emptied again")
            << Writes{{12, 3}, {14, 1.5}, {13, 4}, {14, 0}} << qint64(7);
        QTest::newRow("tenths, then a whole")
            << Writes{{12, 0.3}, {13, 0.3}, {14, 0.3}, {14, 1}} << qint64(2);
        QTest::newRow("halves across the group") << Writes{{12, 0.5}, {131, 0.5}, {70, 0.5}} << qint64(2);
    }
    void rewrites() {
        QFETCH(Writes, writes);
        QFETCH(qint64, sum);
        Tally t(stakerules::rasiLayout());
        QVERIFY(t.set(0, 10)); // another group, untouched
        for (const auto& [box, value] : writes)
            QVERIFY(t.set(box, value));
        QCOMPARE(t.group(1), sum);
        QCOMPARE(t.total(), 10 + sum);
        // The same writes tried together answer as they did one by one.
        Tally fresh(stakerules::rasiLayout());
        QList<Tally::Value> values;
        for (const auto& [box, value] : writes)
            values.append(Tally::Value{box, value});
        QVERIFY(fresh.wouldFit(values));
    }

    // Many writes tried at once (a copy to every room, a double-up): each step must fit, a box
    // named twice counts its last value, and the tally is left as it was.
    void wouldFitManyWrites_data() {
        QTest::addColumn<int>("boxes");
        QTest::addColumn<double>("each");
        QTest::addColumn<double>("lastAgain");
        QTest::addColumn<bool>("fits");
        // Series A's triples (group 2, boxes 132 to 231) over 32,000 already in series B.
        QTest::newRow("forty of 19: 760") << 40 << 19.0 << -1.0 << true;
        QTest::newRow("a hundred of 7: 700") << 100 << 7.0 << -1.0 << true;
        QTest::newRow("a hundred of 8: 800") << 100 << 8.0 << -1.0 << false;
        QTest::newRow("over on the way, back under after") << 100 << 8.0 << 0.0 << false;
        QTest::newRow("halves: 50 of 100") << 100 << 0.5 << -1.0 << true;
        QTest::newRow("95 of 8, the last lowered again") << 95 << 8.0 << 0.0 << true;
    }
    void wouldFitManyWrites() {
        QFETCH(int, boxes);
        QFETCH(double, each);
        QFETCH(double, lastAgain);
        QFETCH(bool, fits);
        Tally t(stakerules::rasiLayout());
        QVERIFY(t.set(232, 32000));
        QList<Tally::Value> values;
        for (int k = 0; k < boxes; ++k)
            values.append({132 + k, each});
        if (lastAgain >= 0) values.append({132 + boxes - 1, lastAgain});
        QCOMPARE(t.wouldFit(values), fits);
        QCOMPARE(t.total(), 32000);
        QCOMPARE(t.value(132), 0.0);
        // Set one by one, the writes stop at the same place.
        bool all = true;
        for (const Tally::Value& v : values)
            all = all && t.set(v.box, v.value);
        QCOMPARE(all, fits);
    }

    void wouldFitLeavesTheTally() {
        Tally t(stakerules::rasiLayout());
        QVERIFY(t.set(132, 32000));
        QVERIFY(t.wouldFit({{133, 700}, {134, 67}}));
        QVERIFY(!t.wouldFit({{133, 700}, {134, 68}}));
        // In turn: a box named twice counts its last value, and each step must fit.
        QVERIFY(t.wouldFit({{133, 767}, {133, 0}}));
        QVERIFY(!t.wouldFit({{133, 768}, {133, 0}}));
        QVERIFY(!t.wouldFit({{5000, 1}}));
        QCOMPARE(t.total(), 32000);
        QCOMPARE(t.value(133), 0.0);
    }

    // Several values set at once end where set() one by one ends when every step fits, and leave
    // the tally as it was when one does not: its sums, its values and what later writes count.
    void setAll_data() {
        QTest::addColumn<Writes>("before");
        QTest::addColumn<Writes>("values");
        QTest::addColumn<bool>("fits");
        // Groups: 0 the singles (boxes 0-11), 1 the doubles (12-131), 2 series A (132-231), 3
        // series B (232-331).
        QTest::newRow("nothing") << Writes{{140, 3}} << Writes{} << true;
        QTest::newRow("a line of wholes") << Writes{{140, 3}} << Writes{{132, 5}, {133, 5}, {140, 5}} << true;
        QTest::newRow("the group's limit on the last")
            << Writes{{232, 100}, {140, 32000}} << Writes{{132, 300}, {133, 300}, {134, 168}} << false;
        QTest::newRow("up to the group's limit")
            << Writes{{140, 32000}} << Writes{{132, 300}, {133, 300}, {134, 167}} << true;
        QTest::newRow("over on the way, back under after")
            << Writes{{132, 500}, {140, 32000}} << Writes{{133, 400}, {132, 0}} << false;
        QTest::newRow("the ticket's limit, not the group's")
            << Writes{{232, 32000}} << Writes{{132, 700}, {133, 60}, {134, 8}} << false;
        QTest::newRow("a fraction after wholes")
            << Writes{{232, 9}} << Writes{{132, 5}, {133, 5}, {134, 1.5}} << true;
        QTest::newRow("a fraction rounded past the ticket's limit")
            << Writes{{232, 32000}} << Writes{{132, 700}, {133, 60}, {134, 7.5}} << false;
        QTest::newRow("into a group holding a fraction")
            << Writes{{150, 0.5}, {151, 0.5}} << Writes{{132, 4}, {151, 2}} << true;
        QTest::newRow("past the limit of a group holding a fraction")
            << Writes{{150, 0.5}, {151, 32000}} << Writes{{132, 4}, {133, 800}} << false;
        QTest::newRow("a box named twice") << Writes{{232, 32000}} << Writes{{133, 767}, {133, 0}} << true;
        QTest::newRow("a box named twice, over on the way")
            << Writes{{232, 32000}} << Writes{{133, 768}, {133, 0}} << false;
        QTest::newRow("across groups")
            << Writes{{5, 1}} << Writes{{132, 5}, {5, 7}, {12, 9}, {232, 2}} << true;
        QTest::newRow("across groups, the last past the ticket's limit")
            << Writes{{232, 32000}} << Writes{{132, 5}, {5, 7}, {12, 756}} << false;
        QTest::newRow("a box off the ticket") << Writes{} << Writes{{132, 5}, {1332, 1}} << false;
        QTest::newRow("a value below 0") << Writes{} << Writes{{132, 5}, {133, -1}} << false;
        QTest::newRow("not a number") << Writes{} << Writes{{132, 5}, {133, std::nan("")}} << false;
    }
    void setAll() {
        QFETCH(Writes, before);
        QFETCH(Writes, values);
        QFETCH(bool, fits);
        Tally t(stakerules::rasiLayout());
        for (const auto& [box, value] : before)
            QVERIFY(t.set(box, value));
        const Tally start = t;
        // What set() one by one makes of it, or the tally as it stood when a step does not fit.
        Tally expected = t;
        bool all = true;
        for (const auto& [box, value] : values)
            all = all && expected.set(box, value);
        QCOMPARE(all, fits);
        if (!fits) expected = start;
        QList<Tally::Value> list;
        for (const auto& [box, value] : values)
            list.append({box, value});
        QCOMPARE(t.setAll(list), fits);
        // Later writes, whole and not, count from what each tally holds (box 140 making room).
        for (Tally* x : {&t, &expected}) {
            QVERIFY(x->set(140, 100));
            QVERIFY(x->set(135, 2));
            QVERIFY(x->set(136, 0.5));
            QVERIFY(x->set(136, 0));
        }
        for (int g = 0; g < t.layout().groups.size(); ++g)
            QCOMPARE(t.group(g), expected.group(g));
        QCOMPARE(t.total(), expected.total());
        for (int box = 0; box < t.layout().boxes(); ++box)
            if (t.value(box) != expected.value(box))
                QFAIL(qPrintable(QStringLiteral("box %1: %2, expected %3")
                                     .arg(box)
                                     .arg(t.value(box))
                                     .arg(expected.value(box))));
    }

    void clear() {
        Tally t(stakerules::rasiLayout());
        QVERIFY(t.set(0, 5));
        QVERIFY(t.set(1331, 7));
        t.clear();
        QCOMPARE(t.total(), 0);
        QCOMPARE(t.group(13), 0);
        QCOMPARE(t.value(1331), 0.0);
    }

    // TC counts the same way with its own data: no 16-bit edge, the 32-bit one instead.
    void tcLayout() {
        Tally t(stakerules::tcLayout());
        QVERIFY(t.set(0, 32767));
        QVERIFY(t.set(1, 1));
        QCOMPARE(t.total(), 32768);
        QVERIFY(t.set(110, 2147483647.0 - 32768));
        QCOMPARE(t.total(), tcstakes::kMaxTotal);
        QVERIFY(!t.set(1109, 1));
        QCOMPARE(t.groupOf(1109), 11);
    }

    void fits() {
        QVERIFY(stakerules::fits(0, 10));
        QVERIFY(stakerules::fits(10, 10));
        QVERIFY(!stakerules::fits(10.5, 10));
        QVERIFY(!stakerules::fits(-0.5, 10));
        QVERIFY(!stakerules::fits(std::nan(""), 10));
    }
};

VX_TEST_MAIN(TestStakeRules)
#include "tst_stakerules.moc"
