// The game catalogue: every row consistent and complete, a missing fact named, the price text, and
// the draw state worked out from a row and the clock (countdown, rollover, the back-time bound).
#include "shared/catalogue.h"
#include "shared/drawstate.h"
#include "shared/formats.h"
#include "support/testmain.h"

#include <QSet>
#include <QtTest>

using games::GameId;

Q_DECLARE_METATYPE(GameId)

class TestCatalogue : public QObject {
    Q_OBJECT

private slots:
    // Every row names one game once, and its plan is the plan of that game: the day's last draw
    // falls at the close of sales.
    void rows_areConsistent() {
        QSet<QString> codes, windows;
        QSet<int> keys;
        for (const games::Game& g : games::catalogue()) {
            const QString code = g.gtype + "/" + QString::number(g.mrp);
            QVERIFY2(!codes.contains(code), qPrintable(code));
            QVERIFY2(!windows.contains(g.window), qPrintable(g.window));
            codes << code;
            windows << g.window;
            if (g.fkey) {
                QVERIFY2(!keys.contains(g.fkey), qPrintable(g.window));
                keys << g.fkey;
            }
            QCOMPARE(g.plan.gtype, g.gtype);
            QCOMPARE(g.plan.mrp, g.mrp);
            QCOMPARE(draws::drawtime(g.plan, g.plan.drawcount), g.plan.closetime);
            QVERIFY(g.codes && g.codes().size() > 0);
            QCOMPARE(&games::game(g.id), &g);
            QCOMPARE(games::find(g.gtype, g.mrp), &g);
            QCOMPARE(games::byWindow(g.window), &g);
            QCOMPARE(draws::findplan(g.gtype, g.mrp)->firstdraw, g.plan.firstdraw);
        }
        QCOMPARE(games::catalogue().size(), size_t(10));
        QVERIFY(!games::find("CARD12", 1));
        QVERIFY(!games::byWindow("main"));
    }

    // The boards built so far have every fact a sale, a ticket and a result display need.
    void builtRows_areComplete_data() {
        QTest::addColumn<GameId>("id");
        QTest::newRow("CARD12 at 2") << GameId::Card12m2;
        QTest::newRow("CARD12 at 5") << GameId::Card12m5;
        QTest::newRow("CARD20 at 5") << GameId::Card20m5;
        QTest::newRow("DIGIT at 1") << GameId::Digitm2;
    }
    void builtRows_areComplete() {
        QFETCH(GameId, id);
        QCOMPARE(games::missingFacts(games::game(id)), QStringList());
    }

    // A row that lacks a fact names it.
    void missingFacts_nameWhatIsMissing_data() {
        QTest::addColumn<int>("knockout");
        QTest::addColumn<QString>("fact");
        QTest::newRow("window") << 0 << "window";
        QTest::newRow("plan") << 1 << "draw plan";
        QTest::newRow("moves") << 2 << "move table";
        QTest::newRow("ticket") << 3 << "ticket layout";
        QTest::newRow("movie") << 4 << "result movie";
        QTest::newRow("stop variable") << 5 << "result movie";
        QTest::newRow("button") << 6 << "game button";
        QTest::newRow("codes") << 7 << "cell codes";
    }
    void missingFacts_nameWhatIsMissing() {
        QFETCH(int, knockout);
        games::Game g = games::game(GameId::Card12m5);
        switch (knockout) {
        case 0:
            g.window.clear();
            break;
        case 1:
            g.plan.mrp = 2;
            break;
        case 2:
            g.moves = nullptr;
            break;
        case 3:
            g.ticket.dnoLabel.clear();
            break;
        case 4:
            g.movie.clear();
            break;
        case 5:
            g.stopVariable.clear();
            break;
        case 6:
            g.caption.clear();
            break;
        case 7:
            g.codes = nullptr;
            break;
        }
        QTEST(games::missingFacts(g).join(","), "fact");
    }

    void priceText() {
        QCOMPARE(games::game(GameId::Card12m2).priceText(), QString("2.00"));
        QCOMPARE(games::game(GameId::Card20m5).priceText(), QString("5.00"));
    }

    // The draw state at load, its countdown and its roll-over, for the 10-minute CARD12 game.
    void drawState_countdown() {
        const draws::drawplan& plan = games::game(GameId::Card12m2).plan;
        draws::DrawState s = draws::DrawState::at(plan, QTime(10, 0, 5, 900));
        QCOMPARE(s.current(), (draws::Draw{61, QTime(10, 10)}));
        QCOMPARE(s.secondsLeft(QTime(10, 0, 5, 900)), 595); // whole seconds, milliseconds dropped
        QVERIFY(!s.within(10));                             // nothing shown yet
        QVERIFY(!s.closed());
        const struct {
            int shown;
            bool in10, in2;
        } cases[] = {{75, false, false}, {60, false, false}, {11, false, false}, {10, true, false},
                     {3, true, false},   {2, true, true},    {0, true, true},    {-4, true, true}};
        for (const auto& c : cases) {
            s.show(c.shown);
            QCOMPARE(s.within(10), c.in10);
            QCOMPARE(s.within(2), c.in2);
        }
    }

    void drawState_rollover_data() {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<int>("moved");
        QTest::addColumn<int>("number");
        QTest::addColumn<QTime>("time");
        QTest::newRow("at the draw second") << QTime(10, 10, 0) << 0 << 61 << QTime(10, 10);
        QTest::newRow("a second later") << QTime(10, 10, 1) << 1 << 62 << QTime(10, 20);
        QTest::newRow("a late tick over two draws") << QTime(10, 25, 0) << 2 << 63 << QTime(10, 30);
        QTest::newRow("after the last draw") << QTime(23, 59, 59) << 83 << 144 << QTime(0, 0);
    }
    void drawState_rollover() {
        QFETCH(QTime, now);
        const draws::drawplan& plan = games::game(GameId::Card12m2).plan;
        draws::DrawState s = draws::DrawState::at(plan, QTime(10, 0, 5));
        QTEST(s.rollover(plan, now), "moved");
        QTEST(s.current().number, "number");
        QTEST(s.current().time, "time");
        QCOMPARE(s.advanceList(plan).size(), qMax(0, plan.drawcount - s.current().number + 1));
    }

    // A board with no result today sets no back-time bound.
    void drawState_backTimeBound() {
        draws::DrawState s = draws::DrawState::at(games::game(GameId::Card20m5).plan, QTime(9, 0));
        QCOMPARE(s.backTimeBound(), QString("00:00:00"));
        s.setLastResult(QTime(8, 52, 0));
        QCOMPARE(s.backTimeBound(), QString("08:52:00"));
        QCOMPARE(s.numberAt(games::game(GameId::Card20m5).plan, QTime(9, 22, 0)), s.current().number + 2);
    }
};

VX_TEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
