// The one order of every draw clock's tick, on recording windows and games, and the rules it applies:
// what the head of a tick finds, the balance blink, the ticker and the draws a roll-over passes.
#include "shared/catalogue.h"
#include "shared/drawclock.h"
#include "shared/drawstate.h"

#include "support/testmain.h"

#include <QtTest>

using draws::DrawClock;
using games::GameId;

Q_DECLARE_METATYPE(DrawClock::Start)

namespace {

// A window that writes each step it is asked for into a log and answers as the row says.
class RecordingWindow : public DrawClock::Window {
public:
    QStringList log;
    // The defaults describe an undisturbed tick: the link is up, the window stays, and the balance
    // of 1000 is above the blink limit of 500.
    bool restartEnds = false, linkUp = true, linkedOk = true;
    double bal = 1000;
    bool visible = true;

    void showTime(const QDateTime&) override { log << "time"; }
    void dayChanged() override { log << "close"; }
    bool restartNotice() override {
        log << "notice";
        return restartEnds;
    }
    bool link() override {
        log << "link";
        return linkUp;
    }
    double balance() const override { return bal; }
    bool balanceVisible() const override { return visible; }
    // Storing the value matters as much as logging it: the blink is worked out from
    // balanceVisible(), so a fake that only logged could not show the balance going off and on
    // again.
    void setBalanceVisible(bool v) override {
        visible = v;
        log << (v ? "balance on" : "balance off");
    }
    bool linked() override {
        log << "linked";
        return linkedOk;
    }
};

// A game that logs its steps; its close of sales may roll past the day's last draw.
class RecordingGame : public DrawClock::Game {
public:
    QStringList log;
    bool isBehind = false, over = false, closesDay = false, isClosing = false, stays = true, shows = true;

    bool behind(const QTime&) const override { return isBehind; }
    void backToLogin() override { log << "login"; }
    bool dayOver(const QTime&) const override { return over; }
    void closeDay() override { log << "day over"; }
    void dayClosed() override { log << "day closed"; }
    void ownSteps() override { log << "own"; }
    bool closing() const override { return isClosing; }
    // Setting `over` here makes dayOver() change its answer in the middle of a step, so the step
    // has to ask again after the close instead of keeping its earlier answer.
    bool closeSales(const QTime&) override {
        log << "close sales";
        if (closesDay) over = true;
        return stays;
    }
    void countdown(const QTime&) override { log << "countdown"; }
    void fetchResults() override { log << "fetch"; }
    bool showResult() override {
        log << "show";
        return shows;
    }
};

const QDate kDay(2026, 3, 4);
const QTime kRestart(23, 59, 15);

} // namespace

class TestDrawClock : public QObject {
    Q_OBJECT
private slots:
    // The head compares whole seconds with the restart time, and a new date comes before it.
    void start_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<DrawClock::Start>("start");
        QTest::newRow("a day's tick") << QDateTime(kDay, QTime(10, 0)) << DrawClock::Start::Running;
        // 23:59:14.999 still counts as 23:59:14, one second short of the restart; rounding it up
        // would give the notice too early.
        QTest::newRow("the second before, late in it")
            << QDateTime(kDay, QTime(23, 59, 14, 999)) << DrawClock::Start::Running;
        QTest::newRow("at the restart second")
            << QDateTime(kDay, kRestart) << DrawClock::Start::RestartNotice;
        QTest::newRow("the next day, early")
            << QDateTime(kDay.addDays(1), QTime(0, 0, 1)) << DrawClock::Start::NewDay;
        // 23:59:30 is past the restart time as well, so this row fails if the time is compared
        // before the date.
        QTest::newRow("the next day, late")
            << QDateTime(kDay.addDays(1), QTime(23, 59, 30)) << DrawClock::Start::NewDay;
    }
    void start() {
        QFETCH(QDateTime, now);
        QTEST(DrawClock::start(now, kDay, kRestart), "start");
    }

    void head_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("restartEnds");
        QTest::addColumn<bool>("linkUp");
        QTest::addColumn<bool>("linkedOk");
        QTest::addColumn<double>("balance");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<QString>("steps");
        const QDateTime day(kDay, QTime(10, 0)), late(kDay, QTime(23, 59, 20)),
            next(kDay.addDays(1), QTime(0, 0));
        // The balance is already visible, yet "balance on" is expected: the head sets the
        // visibility on each tick that gets this far, not only when it changes.
        QTest::newRow("a day's tick")
            << day << false << true << true << 1000.0 << true << "time,link,balance on,linked";
        QTest::newRow("new day: nothing after the close")
            << next << false << true << true << 1000.0 << false << "time,close";
        // This row and the next share the same time, 23:59:20; only the window's answer to the
        // notice decides whether the tick stops there or goes on to the link.
        QTest::newRow("restart notice that ends the tick")
            << late << true << true << true << 1000.0 << false << "time,notice";
        QTest::newRow("restart notice with draws to finish")
            << late << false << true << true << 1000.0 << true << "time,notice,link,balance on,linked";
        QTest::newRow("offline: no balance")
            << day << false << false << true << 1000.0 << false << "time,link";
        // 500 is the limit itself and already blinks; the window starts visible, so the first tick
        // turns the balance off.
        QTest::newRow("low balance blinks off")
            << day << false << true << true << 500.0 << true << "time,link,balance off,linked";
        // The steps equal those of an ordinary tick, so only the returned false tells the caller
        // to stop.
        QTest::newRow("the waited work closed the window")
            << day << false << true << false << 1000.0 << false << "time,link,balance on,linked";
    }
    void head() {
        QFETCH(QDateTime, now);
        RecordingWindow w;
        QFETCH(bool, restartEnds);
        QFETCH(bool, linkUp);
        QFETCH(bool, linkedOk);
        QFETCH(double, balance);
        w.restartEnds = restartEnds;
        w.linkUp = linkUp;
        w.linkedOk = linkedOk;
        w.bal = balance;
        QTEST(DrawClock::head(w, now, kDay, kRestart), "goesOn");
        QTEST(w.log.join(','), "steps");
    }

    // At 500 or below the balance blinks: a second tick shows it again.
    void balanceBlinks() {
        // One window serves both ticks because the blink's state lives in it: with 12 the first
        // tick turns visible from true to false, the second back to true.
        RecordingWindow w;
        w.bal = 12;
        const QDateTime now(kDay, QTime(10, 0));
        DrawClock::head(w, now, kDay, kRestart);
        QVERIFY(!w.visible);
        DrawClock::head(w, now, kDay, kRestart);
        QVERIFY(w.visible);
    }

    void step_data() {
        QTest::addColumn<bool>("behind");
        QTest::addColumn<bool>("over");
        QTest::addColumn<bool>("closing");
        QTest::addColumn<bool>("closesDay");
        QTest::addColumn<bool>("stays");
        QTest::addColumn<bool>("shows");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<QString>("steps");
        QTest::newRow("an open draw")
            << false << false << false << false << true << true << true << "own,countdown,fetch,show";
        QTest::newRow("the last seconds") << false << false << true << false << true << true << true
                                          << "own,close sales,countdown,fetch,show";
        // The day is not over at the start, so "day over" is missing; the close then sets it,
        // which drops the countdown and adds "day closed" after the result is shown.
        QTest::newRow("the close rolls past the day's last draw")
            << false << false << true << true << true << true << true
            << "own,close sales,fetch,show,day closed";
        // A false from closeSales ends the step at once: nothing may touch the game after its
        // window has gone.
        QTest::newRow("the close closed the window")
            << false << false << true << false << false << true << false << "own,close sales";
        QTest::newRow("day over: no close, no countdown")
            << false << true << true << false << true << true << true << "day over,own,fetch,show,day closed";
        // Day over and closing are set too, to show that a clock behind wins over both and that
        // not even the game's own steps run.
        QTest::newRow("clock behind: only back to login")
            << true << true << true << false << true << true << false << "login";
        // The day is over, but "day closed" must not follow once showResult has answered false.
        QTest::newRow("the display closed the window")
            << false << true << false << false << true << false << false << "day over,own,fetch,show";
    }
    void step() {
        RecordingGame g;
        QFETCH(bool, behind);
        QFETCH(bool, over);
        QFETCH(bool, closing);
        QFETCH(bool, closesDay);
        QFETCH(bool, stays);
        QFETCH(bool, shows);
        g.isBehind = behind;
        g.over = over;
        g.isClosing = closing;
        g.closesDay = closesDay;
        g.stays = stays;
        g.shows = shows;
        QTEST(DrawClock::step(g, QTime(10, 0)), "goesOn");
        QTEST(g.log.join(','), "steps");
    }

    void tickerLeft_data() {
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("next");
        QTest::newRow("on screen") << 500.0 << 2000.0 << 400.0;
        // The right end is at -1999 + 2000 = 1, still on screen, so the text moves on by 100; at
        // -2000 the end reaches 0 and the next row expects the home position.
        QTest::newRow("its end still on screen") << -1999.0 << 2000.0 << -2099.0;
        QTest::newRow("run off: back home") << -2000.0 << 2000.0 << 9000.0;
    }
    void tickerLeft() {
        QFETCH(double, left);
        QFETCH(double, width);
        // 100 is the distance moved in a tick and 9000 the position the text returns to.
        QTEST(DrawClock::tickerLeft(left, width, 100, 9000), "next");
    }

    // Every draw a roll-over passes waits for its settlement, those already waiting too.
    void rolloverPasses_data() {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QList<int>>("pending");
        QTest::newRow("before the draw") << QTime(10, 9, 59) << QList<int>{58};
        QTest::newRow("one draw passed") << QTime(10, 10, 1) << QList<int>{58, 61};
        // Draws 61, 62 and 63 fall at 10:10, 10:20 and 10:30, and one second after the last all
        // three have passed; a roll-over moving a single draw would lose two settlements.
        QTest::newRow("a late tick over three") << QTime(10, 30, 1) << QList<int>{58, 61, 62, 63};
    }
    void rolloverPasses() {
        QFETCH(QTime, now);
        const draws::drawplan& plan = games::game(GameId::Card12m2).plan;
        // The plan starts at 00:10 with a draw every 10 minutes, so at 10:00:05 the current draw
        // is 61, due at 10:10.
        draws::DrawState s = draws::DrawState::at(plan, QTime(10, 0, 5));
        std::set<int> pending{58};
        const int moved = s.rollover(plan, now, pending);
        QTEST(QList<int>(pending.begin(), pending.end()), "pending");
        // Draw 58 was waiting before and is not among those passed, so the set grows by exactly
        // the number of draws moved.
        QCOMPARE(int(pending.size()), 1 + moved);
    }
};

VX_TEST_MAIN(TestDrawClock)
#include "tst_drawclock.moc"
