// The daily draw plan of every game the catalogue sells, one table row a game: its first and last
// draw, their count and spacing, a draw in the middle of the day and the edges of the day; then the
// plan's rules that hold for every game (the clock's text walk, the advance-draw list, the chosen
// draw's number).
#include "shared/catalogue.h"
#include "shared/drawplan.h"
#include "shared/formats.h"

#include "support/planlookup.h"
#include "support/testmain.h"

#include <QtTest>
#include <iterator>

using games::GameId;

Q_DECLARE_METATYPE(GameId)

using testsupport::at;
using testsupport::plan;

namespace {

// A game's plan as the tests expect it; times are "HH:MM:SS", `shown` as a board shows a draw time,
// the `listed` ones as the advance-draw list writes them.
struct PlanRow {
    GameId id;
    const char* gtype;
    int mrp;
    const char* first; // draw 1
    int step;          // minutes
    int count;         // draws a day
    const char* last;  // the day's last draw, when sales close
    const char* firstListed;
    const char* lastListed;
    // A time in the middle of the day, and its current draw.
    const char* now;
    int number;
    const char* shown;
    const char* listed;
};

const PlanRow kPlans[] = {
    {GameId::Card12m2, "CARD12", 2, "00:10:00", 10, 143, "23:50:00", "12:10:00 AM", "11:50:00 PM", "12:00:00",
     72, "12:00:00 PM", "12:00:00 PM"},
    {GameId::Card12m5, "CARD12", 5, "00:06:00", 10, 144, "23:56:00", "12:06:00 AM", "11:56:00 PM", "12:00:00",
     73, "12:06:00 PM", "12:06:00 PM"},
    {GameId::Card16m2, "CARD16", 1, "00:01:00", 2, 720, "23:59:00", "12:01:00 AM", "11:59:00 PM", "12:00:00",
     361, "12:01:00 PM", "12:01:00 PM"},
    {GameId::Card20m5, "CARD20", 5, "00:02:00", 10, 144, "23:52:00", "12:02:00 AM", "11:52:00 PM", "14:35:10",
     89, "2:42:00 PM", "02:42:00 PM"},
    {GameId::Card52m2, "CARD52", 2, "00:04:00", 10, 144, "23:54:00", "12:04:00 AM", "11:54:00 PM", "13:09:30",
     80, "1:14:00 PM", "01:14:00 PM"},
    {GameId::Card52m5, "CARD52", 5, "00:07:00", 10, 144, "23:57:00", "12:07:00 AM", "11:57:00 PM", "13:09:30",
     80, "1:17:00 PM", "01:17:00 PM"},
    {GameId::Card120m2, "CARD120", 2, "00:09:00", 10, 144, "23:59:00", "12:09:00 AM", "11:59:00 PM",
     "09:35:10", 58, "9:39:00 AM", "09:39:00 AM"},
    {GameId::Digitm2, "DIGIT", 1, "00:08:00", 10, 144, "23:58:00", "12:08:00 AM", "11:58:00 PM", "14:25:10",
     87, "2:28:00 PM", "02:28:00 PM"},
    {GameId::TC, "TC", 1, "00:02:00", 2, 719, "23:58:00", "12:02:00 AM", "11:58:00 PM", "12:00:30", 361,
     "12:02:00 PM", "12:02:00 PM"},
    {GameId::RASI, "RASI", 1, "00:01:00", 2, 720, "23:59:00", "12:01:00 AM", "11:59:00 PM", "12:00:00", 361,
     "12:01:00 PM", "12:01:00 PM"},
};

// The current draw found as the draw clock describes it, independently of the library: the draw
// time walked forward as an "HH:MM:SS" text, one step at a time, while now sorts after it.
draws::Draw walkedDraw(const draws::drawplan& p, const QTime& now) {
    const QString nowText = fmt::time24(now);
    QString t = fmt::time24(p.firstdraw);
    int n = 1;
    if (nowText <= t) return {1, p.firstdraw};
    while (n < p.drawcount + 1 && nowText > t) {
        t = fmt::time24(fmt::parseTime(t).addSecs(p.drawstep * 60));
        ++n;
    }
    return {n, fmt::parseTime(t)};
}

} // namespace

class TestDrawPlans : public QObject {
    Q_OBJECT

private slots:
    // Every game of the catalogue has its row in the table below, and the table names no other.
    void everyGameHasItsRow() {
        for (const games::Game& g : games::catalogue()) {
            int rows = 0;
            for (const PlanRow& r : kPlans)
                rows += r.id == g.id;
            QVERIFY2(rows == 1, qPrintable(g.window));
        }
        for (const PlanRow& r : kPlans) {
            const games::Game& g = games::game(r.id);
            QCOMPARE(g.gtype, QString(r.gtype));
            QCOMPARE(g.mrp, r.mrp);
        }
    }

    void catalogueRow_data() {
        QTest::addColumn<GameId>("id");
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kPlans)); ++i)
            QTest::newRow(qPrintable(QString("%1 %2").arg(kPlans[i].gtype).arg(kPlans[i].mrp)))
                << kPlans[i].id << i;
    }
    // A game's plan, found by its code and price, and the draws it gives over the day: the first
    // (also before it and at midnight), the one after it, the middle of the day, the last, and the
    // draw past the last that closes the day.
    void catalogueRow() {
        QFETCH(GameId, id);
        QFETCH(int, row);
        const PlanRow& r = kPlans[row];
        const games::Game& g = games::game(id);
        const draws::drawplan* p = draws::findplan(g.gtype, g.mrp);
        QVERIFY(p);
        QCOMPARE(p->gtype, g.gtype);
        QCOMPARE(p->mrp, g.mrp);
        QCOMPARE(fmt::time24(p->firstdraw), QString(r.first));
        QCOMPARE(p->drawstep, r.step);
        QCOMPARE(p->drawcount, r.count);
        QCOMPARE(fmt::time24(p->closetime), QString(r.last));
        const QTime first = at(r.first);
        const QTime last = at(r.last);
        // Sales close at the day's last draw.
        QCOMPARE(draws::drawtime(*p, p->drawcount), last);

        // Draw 1 from midnight up to its own second; the whole day's list from it.
        for (const QTime& t : {QTime(0, 0), first.addSecs(-1), first}) {
            const draws::Draw d = draws::currentdraw(*p, t);
            QCOMPARE(d, (draws::Draw{1, first}));
            QCOMPARE(draws::drawname(*p, 1), QString(r.gtype) + "_1");
            const QStringList list = draws::advancedraws(*p, d);
            QCOMPARE(int(list.size()), r.count);
            QCOMPARE(list.first(), QString(r.firstListed));
            QCOMPARE(list.last(), QString(r.lastListed));
        }
        // A second later the next draw, one step on.
        QCOMPARE(draws::currentdraw(*p, first.addSecs(1)), (draws::Draw{2, first.addSecs(r.step * 60)}));

        // The middle of the day.
        const draws::Draw mid = draws::currentdraw(*p, at(r.now));
        QCOMPARE(mid.number, r.number);
        QCOMPARE(fmt::time12(mid.time), QString(r.shown));
        QCOMPARE(draws::drawname(*p, mid.number), QString(r.gtype) + "_" + QString::number(r.number));
        const QStringList midList = draws::advancedraws(*p, mid);
        QCOMPARE(int(midList.size()), r.count - r.number + 1);
        QCOMPARE(midList.first(), QString(r.listed));
        QCOMPARE(fmt::parseTime(midList.first()), mid.time);
        QCOMPARE(midList.last(), QString(r.lastListed));
        // On a draw's own second that draw is still current.
        QCOMPARE(draws::currentdraw(*p, mid.time), mid);

        // The day's last draw, to its own second, offers only itself.
        for (const QTime& t : {last.addSecs(-1), last}) {
            const draws::Draw d = draws::currentdraw(*p, t);
            QCOMPARE(d, (draws::Draw{r.count, last}));
            QCOMPARE(draws::advancedraws(*p, d), QStringList{r.lastListed});
        }
        // Past it, the draw after the last, on the next day: nothing is offered.
        const draws::Draw past = draws::currentdraw(*p, last.addSecs(1));
        QCOMPARE(past, (draws::Draw{r.count + 1, last.addSecs(r.step * 60)}));
        QCOMPARE(draws::drawname(*p, past.number), QString(r.gtype) + "_" + QString::number(r.count + 1));
        QVERIFY(draws::advancedraws(*p, past).isEmpty());
        QCOMPARE(draws::currentdraw(*p, QTime(23, 59, 59)).number, r.count + 1);
    }

    void findplan_unknown_data() {
        QTest::addColumn<QString>("gtype");
        QTest::addColumn<int>("mrp");
        QTest::newRow("price not sold") << "CARD12" << 1;
        QTest::newRow("lower case") << "card12" << 2;
        QTest::newRow("unknown game") << "CARD13" << 2;
        QTest::newRow("empty") << "" << 0;
    }
    void findplan_unknown() {
        QFETCH(QString, gtype);
        QFETCH(int, mrp);
        QVERIFY(!draws::findplan(gtype, mrp));
    }

    // The clock's readings that are no whole second, and a time between two prices' plans.
    void currentdraw_edges_data() {
        QTest::addColumn<QString>("gtype");
        QTest::addColumn<int>("mrp");
        QTest::addColumn<QString>("now");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("label"); // the draw-time label, "H:MM:SS AM/PM"
        QTest::newRow("milliseconds dropped") << "CARD12" << 2 << "00:10:00.999" << 1 << "12:10:00 AM";
        QTest::newRow("a second and a half past the first")
            << "CARD12" << 2 << "00:10:01.500" << 2 << "12:20:00 AM";
        QTest::newRow("52 5 at the price-2 last draw") << "CARD52" << 5 << "23:54:00" << 144 << "11:57:00 PM";
        QTest::newRow("52 2 at the price-5 last draw") << "CARD52" << 2 << "23:57:00" << 145 << "12:04:00 AM";
    }
    void currentdraw_edges() {
        QFETCH(QString, gtype);
        QFETCH(int, mrp);
        QFETCH(QString, now);
        const draws::Draw d = draws::currentdraw(plan(gtype, mrp), at(now));
        QTEST(d.number, "number");
        QTEST(fmt::time12(d.time), "label");
    }

    // The current draw agrees with the draw clock's text walk on draw times, a second on either
    // side of them (the first and last draws and every seventh between) and at times spread over
    // the whole day, for every plan.
    void currentdraw_agreesWithTextWalk() {
        for (const draws::drawplan& p : draws::drawplans()) {
            QList<QTime> times;
            QList<int> numbers = {1, 2, 3, p.drawcount - 2, p.drawcount - 1, p.drawcount};
            for (int n = 10; n < p.drawcount; n += 7)
                numbers << n;
            for (int n : numbers) {
                const QTime t = p.firstdraw.addSecs((n - 1) * p.drawstep * 60);
                times << t.addSecs(-1) << t << t.addSecs(1);
            }
            for (int s = 0; s < 86400; s += 293)
                times << QTime(0, 0).addSecs(s);
            times << QTime(23, 59, 59) << QTime(0, 0);
            for (const QTime& t : times) {
                const draws::Draw d = draws::currentdraw(p, t);
                const draws::Draw w = walkedDraw(p, t);
                if (d != w)
                    QFAIL(qPrintable(QString("%1 %2 at %3: draw %4 at %5, the walk gives %6 at %7")
                                         .arg(p.gtype)
                                         .arg(p.mrp)
                                         .arg(fmt::time24(t))
                                         .arg(d.number)
                                         .arg(fmt::time24(d.time))
                                         .arg(w.number)
                                         .arg(fmt::time24(w.time))));
            }
        }
    }

    // Every item of every advance-draw list is one drawstep after the one before, the first the
    // current draw's time, and its draw number is the current number plus its place in the list.
    void advancedraws_numbersFollowTheList() {
        for (const draws::drawplan& p : draws::drawplans())
            for (const QTime& now : {QTime(0, 0), QTime(5, 33, 17), QTime(17, 0), QTime(23, 45)}) {
                const draws::Draw d = draws::currentdraw(p, now);
                const QStringList list = draws::advancedraws(p, d);
                QCOMPARE(list.size(), p.drawcount - d.number + 1);
                QTime expected = d.time;
                for (int i = 0; i < list.size(); ++i) {
                    const QTime t = fmt::parseTime(list[i]);
                    QCOMPARE(t, expected);
                    QCOMPARE(draws::getdno(p, d, t), d.number + i);
                    expected = expected.addSecs(p.drawstep * 60);
                }
            }
    }

    void getdno_data() {
        QTest::addColumn<QString>("gtype");
        QTest::addColumn<int>("mrp");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("number");
        QTest::newRow("the current draw") << "CARD12" << 2 << "00:45:00"
                                          << "00:50:00" << 5;
        QTest::newRow("three draws later") << "CARD12" << 2 << "00:45:00"
                                           << "01:20:00" << 8;
        QTest::newRow("between two draws: the later") << "CARD12" << 2 << "00:45:00"
                                                      << "00:55:00" << 6;
        QTest::newRow("earlier than the current") << "CARD12" << 2 << "00:45:00"
                                                  << "00:20:00" << 5;
        QTest::newRow("the day's last draw") << "CARD12" << 2 << "00:45:00"
                                             << "23:50:00" << 143;
        QTest::newRow("20m5 afternoon to the last") << "CARD20" << 5 << "14:35:10"
                                                    << "23:52:00" << 144;
        QTest::newRow("2-minute step") << "RASI" << 1 << "12:00:00"
                                       << "12:07:00" << 364;
    }
    void getdno() {
        QFETCH(QString, gtype);
        QFETCH(int, mrp);
        QFETCH(QString, now);
        QFETCH(QString, chosen);
        const draws::drawplan& p = plan(gtype, mrp);
        QTEST(draws::getdno(p, draws::currentdraw(p, at(now)), at(chosen)), "number");
    }
};

VX_TEST_MAIN(TestDrawPlans)
#include "tst_drawplans.moc"
