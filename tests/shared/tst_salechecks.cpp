// The checks before a sale: the close, the back-time bound and the empty ticket.
#include "shared/salechecks.h"

#include <QtTest>

using salechecks::Close;

// Makes the two types known to Qt's meta-type system so that they can be columns of test data. It
// has to stand before the first addColumn that uses them.
Q_DECLARE_METATYPE(Close)
Q_DECLARE_METATYPE(std::optional<QTime>)

class TestSaleChecks : public QObject {
    Q_OBJECT

private slots:
    // The closing time is fixed at 23:59:00 in the test. AtTheTime closes from that second on;
    // AfterTheTime still sells throughout it, even at 23:59:00.900, and closes at 23:59:01.
    void closed_data() {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<Close>("rule");
        QTest::addColumn<bool>("closed");
        QTest::newRow("by hand, a second before") << QTime(23, 58, 59) << Close::AtTheTime << false;
        QTest::newRow("by hand, at the time") << QTime(23, 59, 0) << Close::AtTheTime << true;
        QTest::newRow("after, at the time") << QTime(23, 59, 0) << Close::AfterTheTime << false;
        QTest::newRow("after, within the second") << QTime(23, 59, 0, 900) << Close::AfterTheTime << false;
        QTest::newRow("after, the next second") << QTime(23, 59, 1) << Close::AfterTheTime << true;
    }
    void closed() {
        QFETCH(QTime, now);
        QFETCH(Close, rule);
        QFETCH(bool, closed);
        QCOMPARE(salechecks::closed(now, QTime(23, 59, 0), rule), closed);
    }

    void backTime_data() {
        QTest::addColumn<std::optional<QTime>>("last");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<bool>("refused");
        // Without a last result there is no bound, so even the earliest time of day passes.
        QTest::newRow("no result yet, at midnight") << std::optional<QTime>() << QTime(0, 0, 0) << false;
        QTest::newRow("after the last result") << std::optional(QTime(10, 0, 0)) << QTime(10, 0, 1) << false;
        // The half second does not help: a sale has to be in a later whole second than the last
        // result, so 10:00:00.500 is refused and 10:00:01 passes.
        QTest::newRow("at the last result") << std::optional(QTime(10, 0, 0)) << QTime(10, 0, 0, 500) << true;
        QTest::newRow("clock set back") << std::optional(QTime(10, 0, 0)) << QTime(9, 59, 59) << true;
    }
    void backTime() {
        QFETCH(std::optional<QTime>, last);
        QFETCH(QTime, now);
        QFETCH(bool, refused);
        QCOMPARE(salechecks::backTime(last, now), refused);
    }

    // A count below zero is as empty as zero; one is the least that makes a ticket.
    void empty() {
        QVERIFY(salechecks::empty(0));
        QVERIFY(salechecks::empty(-1));
        QVERIFY(!salechecks::empty(1));
    }
};

QTEST_GUILESS_MAIN(TestSaleChecks)
#include "tst_salechecks.moc"
