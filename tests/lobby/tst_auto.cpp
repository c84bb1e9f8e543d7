// The automatic mode of the card lobby on the reference server: a stretch of the day ticked second
// by second, with stakes on boards whose draws fall close together.
#include "app/connectionlostdialog.h"
#include "app/session.h"
#include "boards/card120board.h"
#include "boards/card52board.h"
#include "lobby/cardlobby.h"
#include "platform/os/clock.h"
#include "support/hotkeys.h"
#include "support/lobbyfixture.h"
#include "support/receivedbuys.h"
#include "support/terminalfixture.h"
#include "support/testmain.h"
#include "support/typing.h"
#include "support/waitboxwatch.h"

#include <QFileInfo>
#include <QtTest>
#include <functional>
#include <optional>

using lobby::CardLobby;
using testsupport::RefServer;

namespace {

struct Sold {
    int count = 0;
    QDateTime first;
};

// The server's tickets of one game, price and draw, and when the first was sold.
Sold soldFor(const QString& gtype, int mrp, int dno) {
    const db::Recordset r = RefServer::get().admin(QString("SELECT count(*), min(sold_at) FROM trans_details "
                                                           "WHERE gametype = '%1' AND draw_mrp::numeric = %2 "
                                                           "AND dr_no = %3")
                                                       .arg(gtype)
                                                       .arg(mrp)
                                                       .arg(dno));
    return {r.field(0).toInt(), r.field(1).toDateTime()};
}

int claimedOnServer() {
    return RefServer::get()
        .admin("SELECT count(*) FROM trans_details WHERE claimed_at IS NOT NULL")
        .field(0)
        .toInt();
}

// Runs a look at the screen whenever a window or control comes into view, in the midst of the step
// that shows it.
class OnEachShow : public QObject {
public:
    explicit OnEachShow(std::function<void()> look) : look_(std::move(look)) {
        qApp->installEventFilter(this);
    }
    ~OnEachShow() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) look_();
        return false;
    }

private:
    std::function<void()> look_;
};

} // namespace

class TestAuto : public QObject {
    Q_OBJECT

    testsupport::LobbyFixture f;
    testsupport::ScriptedDialogs& boxes = f.boxes;

    // Ticks the lobby's clock every second from one time of day to another (both included), and
    // runs the result display's ticks unless told to leave it.
    void run(CardLobby& m, const QTime& from, const QTime& to, bool display = true) {
        for (QTime t = from; t <= to; t = t.addSecs(1)) {
            f.at(t);
            m.timeleft_Timer();
            if (display && m.card.Enabled()) m.card_Timer();
        }
    }
    QStringList notices() const {
        QStringList out;
        for (const testsupport::ScriptedDialogs::Box& b : boxes.boxes())
            if (b.notice) out << b.text;
        return out;
    }
    // KS on CARD12 at 5 (its draw 61 at 10:06:00, 4 on it) and on CARD12 at 2 (its draw 61 at
    // 10:10:00, 2 on it), staked as the operator stakes them, sold by hand or by the automatic
    // mode. The earlier result comes late (the test server draws only the results a test sets):
    // both are found on the tick after 10:10:00.
    void twoBoardsSettledOnOneTick(CardLobby& m, int autobuy) {
        auto& b5 = boards::board<GridBoard>(games::GameId::Card12m5);
        auto& b2 = f.board12();
        const int ks = *m.card12index("KS");
        testsupport::press(Qt::Key_F2);
        QVERIFY(b5.Visible());
        testsupport::type(b5.cells[ks], "4");
        if (autobuy == 0) testsupport::press(Qt::Key_F12);
        testsupport::press(Qt::Key_F1);
        QVERIFY(b2.Visible());
        testsupport::type(b2.cells[ks], "2");
        if (autobuy == 0) testsupport::press(Qt::Key_F12);
        run(m, QTime(10, 5, 30), QTime(10, 10, 0));
        QCOMPARE(soldFor("CARD12", 5, 61).count, 1);
        QCOMPARE(soldFor("CARD12", 2, 61).count, 1);
        QVERIFY(!m.fetched(b5));
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD12', 5, 61, 'KS')");
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD12', 2, 61, 'KS')");
        run(m, QTime(10, 10, 1), QTime(10, 10, 1), false);
        QVERIFY(m.fetched(b5) && m.fetched(b2));
        QVERIFY(m.card.Enabled());
    }

private slots:
    void init() { f.reset(); }
    void cleanup() {
        f.done();
        QCOMPARE(boxes.pending(), 0);
    }

    // Two boards whose draws are four minutes apart, the first one's result display still running
    // when the second one's last seconds come: each is bought once, in its own last ten seconds,
    // and locked from then until its own display ends.
    void eachBoardIsBoughtOncePerDrawWhateverTheOtherDisplays() {
        VX_LOBBY(m, f.open(QTime(10, 5, 30), 1));
        m.card.setInterval(3600000); // the test runs the display's ticks itself
        auto& b5 = boards::board<GridBoard>(games::GameId::Card12m5);
        auto& b2 = f.board12();
        QVERIFY(!m.buy.Enabled());
        b5.cells[3].setText("4");
        b2.cells[0].setText("2");
        b2.cells[7].setText("1");
        const double before = app::session().outletbal;

        // CARD12 at 5: its draw 61 is at 10:06:00. Its display is left running (the reel turns).
        run(m, QTime(10, 5, 30), QTime(10, 5, 49), false);
        QCOMPARE(soldFor("CARD12", 5, 61).count, 0);
        QVERIFY(!m.state(games::GameId::Card12m5).entryLock);
        run(m, QTime(10, 5, 50), QTime(10, 5, 59), false);
        const Sold first = soldFor("CARD12", 5, 61);
        QCOMPARE(first.count, 1);
        QVERIFY(first.first >= QDateTime(QDate(2026, 12, 17), QTime(10, 5, 50)));
        QVERIFY(m.state(games::GameId::Card12m5).entryLock);
        QCOMPARE(b5.cells[3].Text(), QString("4")); // the stakes stay until the display ends
        QCOMPARE(m.state(games::GameId::Card12m5).lastBarcode.size(), 16);
        QCOMPARE(app::session().outletbal, before - 4 * 5);
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD12', 5, 61, 'KS')");
        run(m, QTime(10, 6, 0), QTime(10, 9, 59), false);
        QVERIFY(m.card.Enabled()); // the display of CARD12 at 5 has not ended
        QVERIFY(m.state(games::GameId::Card12m5).entryLock);

        // CARD12 at 2: its draw 61 is at 10:10:00, bought while the other display still runs.
        run(m, QTime(10, 9, 50), QTime(10, 9, 59), false);
        QCOMPARE(soldFor("CARD12", 2, 61).count, 1);
        QCOMPARE(soldFor("CARD12", 5, 61).count, 1);
        QCOMPARE(soldFor("CARD12", 5, 62).count, 0); // the next draw's last seconds are yet to come
        QVERIFY(m.state(games::GameId::Card12m2).entryLock);
        QCOMPARE(app::session().outletbal, before - 4 * 5 - 3 * 2);
        QCOMPARE(notices(), QStringList());
    }

    // The automatic sale sends and keeps the draw-time label's text, on the 12-hour clock.
    void theDrawTimeGoesAsTheLabelShowsIt() {
        testsupport::ReceivedBuys received;
        VX_LOBBY(m, f.open(QTime(10, 9, 30), 1));
        f.board12().cells[0].setText("2");
        run(m, QTime(10, 9, 45), QTime(10, 9, 52), false);
        QCOMPARE(soldFor("CARD12", 2, 61).count, 1);
        const std::vector<QVariantMap> calls = received.calls();
        QCOMPARE(int(calls.size()), 1);
        QCOMPARE(calls[0]["dtime"].toString(), QString("10:10:00 AM"));
        QCOMPARE(f.terminal().local().scalar("select DTIME from lastten").toString(), QString("10:10:00 AM"));
    }

    // An empty board is neither sold nor asked about; its draw is spent, and stakes put on later in
    // the same last seconds wait for the next draw.
    void anEmptyBoardSellsNothingAndSaysNothing() {
        VX_LOBBY(m, f.open(QTime(10, 9, 40), 1));
        m.card.setInterval(3600000);
        run(m, QTime(10, 9, 40), QTime(10, 9, 52));
        QVERIFY(m.state(games::GameId::Card12m2).entryLock);
        f.board12().cells[2].setText("1"); // typed from code: the lock stops the operator only
        run(m, QTime(10, 9, 53), QTime(10, 9, 59));
        QCOMPARE(f.serverTickets(), 0);
        QCOMPARE(boxes.boxes().size(), 0);
    }

    // A refusal of the server is told without stopping the clock: the next draw is bought.
    void aRefusalIsToldAndTheClockGoesOn() {
        VX_LOBBY(m, f.open(QTime(10, 9, 40), 1));
        m.card.setInterval(3600000);
        f.board12().cells[0].setText("3");
        RefServer::get().admin("UPDATE client_info SET status = 'BLOCKED' WHERE clientid = '1001'");
        std::optional<testsupport::WaitBoxWatch> watch(std::in_place, boxes);
        run(m, QTime(10, 9, 40), QTime(10, 9, 59));
        QCOMPARE(f.serverTickets(), 0);
        QCOMPARE(notices(), QStringList{"Retailer Blocked,Contact Camp Office"});
        // The automatic sale closes its wait box before it tells the refusal.
        QCOMPARE(watch->seen, QStringList{watch->alone("Retailer Blocked,Contact Camp Office")});
        watch.reset();
        QCOMPARE(boxes.last().style, int(ui::vbOKOnly));
        RefServer::get().admin("UPDATE client_info SET status = 'ACTIVE' WHERE clientid = '1001'");
        // The display of draw 61 ends (no result yet: nothing shown) and the clock goes on.
        run(m, QTime(10, 10, 0), QTime(10, 19, 59));
        QCOMPARE(f.board12().drawNoLabel().Caption(), QString("62"));
        QCOMPARE(soldFor("CARD12", 2, 62).count, 1);
        QCOMPARE(soldFor("CARD12", 2, 61).count, 0);
    }

    // The day's last draw is bought; a board whose last result is not earlier than the time of day
    // is refused as a back-time purchase, told without stopping the clock.
    void lastDrawOfTheDayAndBackTime() {
        VX_LOBBY(m, f.open(QTime(23, 49, 45), 1));
        m.card.setInterval(3600000);
        f.board12().cells[0].setText("1");
        auto& b20 = boards::board<GridBoard>(games::GameId::Card20m5);
        b20.cells[0].setText("1");
        b20.drawState().setLastResult(QTime(23, 59));
        // CARD12 at 2: its last draw (143) is at 23:50:00; CARD20 at 5: its last (144) at 23:52:00.
        run(m, QTime(23, 49, 45), QTime(23, 52, 0));
        QCOMPARE(soldFor("CARD12", 2, 143).count, 1);
        QCOMPARE(soldFor("CARD20", 5, 144).count, 0);
        QCOMPARE(notices(), QStringList{"Back Time Purchase Not Allowed!!!"});
        QCOMPARE(boxes.last().caption, QString("Vavoruv Edirizuzodu"));
    }

    // A 52-card board sells the quantity of the draws selected on it: with none selected it is
    // refused, and bought again once the roll-over selects the next draw.
    void card52SellsTheSelectedDrawsQuantity() {
        VX_LOBBY(m, f.open(QTime(10, 3, 40), 1));
        m.card.setInterval(3600000);
        auto& b = boards::board<boards::Card52Board>(games::GameId::Card52m2);
        b.cells[b.firstCell()].setText("2");
        for (int i = 0; i < b.adraw.ListCount(); ++i)
            b.adraw.setSelected(i, false);
        // CARD52 at 2: draws 61 and 62 at 10:04:00 and 10:14:00.
        run(m, QTime(10, 3, 40), QTime(10, 3, 59));
        QCOMPARE(notices(), QStringList{"Buy atleast one ticket"});
        QCOMPARE(f.serverTickets(), 0);
        b.cells[b.firstCell()].setText(
            "2"); // put on anew after the display of draw 61 (no result: nothing shown)
        run(m, QTime(10, 4, 0), QTime(10, 13, 59));
        QCOMPARE(soldFor("CARD52", 2, 62).count, 1);
        QCOMPARE(f.serverTickets(), 1);
    }

    // When the result display reaches the result, the draw's winning tickets are claimed, each
    // once: the one the automatic mode bought and one sold by hand before, never the loser of the
    // same draw; no word is said, and the board is unlocked after the claims.
    void theDrawsWinnersAreClaimedOnce() {
        RefServer& server = RefServer::get();
        VX_LOBBY(m, f.open(QTime(10, 5, 0)));
        m.card.setInterval(3600000);
        GridBoard& b = f.board12();
        b.cells[0].setText("1"); // KS
        testsupport::press(Qt::Key_F12);
        b.cells[5].setText("1");
        testsupport::press(Qt::Key_F12);
        QCOMPARE(f.serverTickets(), 2);
        app::session().autobuyclaim = 1; // from here on the terminal runs by itself
        b.cells[0].setText("2");
        run(m, QTime(10, 9, 45), QTime(10, 9, 59));
        QCOMPARE(f.serverTickets(), 3);
        const double before = app::session().outletbal;
        server.admin("SELECT ref_set_result('2026-12-17', 'CARD12', 2, 61, 'KS')");
        run(m, QTime(10, 10, 0), QTime(10, 10, 2), false);
        QVERIFY(m.card.Enabled());
        QCOMPARE(
            server.admin("SELECT count(*) FROM trans_details WHERE claimed_at IS NOT NULL").field(0).toInt(),
            0);
        QVERIFY(m.state(games::GameId::Card12m2).entryLock);
        b.c1.finishForTest();
        m.card_Timer();
        const db::Recordset claimed = server.admin("SELECT count(*), sum(tq) FROM trans_details WHERE "
                                                   "claimed_at IS NOT NULL AND played LIKE '%KS%'");
        QCOMPARE(claimed.field(0).toInt(), 2);
        QCOMPARE(claimed.field(1).toInt(), 3); // the winners staked 1 and 2
        QCOMPARE(
            server.admin("SELECT count(*) FROM trans_details WHERE claimed_at IS NOT NULL").field(0).toInt(),
            2);
        QCOMPARE(app::session().outletbal, before + 3 * 20);
        QVERIFY(!m.state(games::GameId::Card12m2).entryLock);
        QCOMPARE(boxes.boxes().size(), 0);
        b.smoke.finishForTest();
        m.card_Timer();
        QCOMPARE(b.cells[0].Text(), QString());
        // The next draws' displays claim nothing again.
        run(m, QTime(10, 10, 3), QTime(10, 20, 5));
        QCOMPARE(
            server.admin("SELECT count(*) FROM trans_details WHERE claimed_at IS NOT NULL").field(0).toInt(),
            2);
        QCOMPARE(boxes.boxes().size(), 0);
    }

    // The results of two boards found on one tick: each board's display runs on its own, so each
    // shows its win over its cell, is unlocked and cleared, and in the automatic mode each draw's
    // winner is claimed once; by hand nothing is claimed.
    void twoBoardsResultsOnOneTickEachShownAndClaimed_data() {
        QTest::addColumn<int>("autobuy");
        QTest::newRow("automatic") << 1;
        QTest::newRow("by hand") << 0;
    }
    void twoBoardsResultsOnOneTickEachShownAndClaimed() {
        QFETCH(int, autobuy);
        VX_LOBBY(m, f.open(QTime(10, 5, 30), autobuy));
        m.card.setInterval(3600000); // the test runs the display's ticks itself
        auto& b5 = boards::board<GridBoard>(games::GameId::Card12m5);
        auto& b2 = f.board12();
        twoBoardsSettledOnOneTick(m, autobuy);
        if (QTest::currentTestFailed()) return;
        const double before = f.serverBalance();
        QCOMPARE(b5.c1.GetVariable("_root.rmt"), QString("KS"));
        QCOMPARE(b2.c1.GetVariable("_root.rmt"), QString("KS"));
        // Both reels stop on their card: both win frames come up.
        b5.c1.finishForTest();
        b2.c1.finishForTest();
        m.card_Timer();
        const int ks = *m.card12index("KS");
        for (boards::LobbyBoard* b : std::initializer_list<boards::LobbyBoard*>{&b5, &b2}) {
            QVERIFY2(b->winFrame()->Visible(), qPrintable(b->game().window));
            QCOMPARE(b->winFrame()->Left(), b->winAnchor(ks)->Left());
            QVERIFY(b->winEffect()->IsPlaying());
            QVERIFY(!m.state(b->game().id).entryLock);
        }
        QCOMPARE(b5.totwin.Caption(), QString("Total Win:200")); // 4 at 50 a unit
        QCOMPARE(b2.totwin.Caption(), QString("Total Win:40"));  // 2 at 20 a unit
        // The automatic mode kept the stakes until the display's end; by hand they went before the draw.
        QCOMPARE(b5.winqty.Caption(), QString(autobuy == 1 ? "4" : "0"));
        QCOMPARE(b2.winqty.Caption(), QString(autobuy == 1 ? "2" : "0"));
        QCOMPARE(claimedOnServer(), autobuy == 1 ? 2 : 0);
        QCOMPARE(f.serverBalance(), before + (autobuy == 1 ? 240 : 0));
        b5.smoke.finishForTest();
        b2.smoke.finishForTest();
        m.card_Timer();
        QVERIFY(!b5.frmfire.Visible() && !b2.frmfire.Visible());
        QCOMPARE(b5.cells[ks].Text(), QString());
        QCOMPARE(b2.cells[ks].Text(), QString());
        QVERIFY(!m.card.Enabled());
        // The next draws' displays claim nothing again.
        run(m, QTime(10, 10, 2), QTime(10, 16, 5));
        QCOMPARE(claimedOnServer(), autobuy == 1 ? 2 : 0);
        QCOMPARE(notices(), QStringList());
    }

    // Two wins settled on one tick in the automatic mode, and the lobby closed by the operator
    // before a board's display came to its result: the win is claimed all the same, once.
    void aWinSettledIsClaimedWhenTheLobbyClosesFirst_data() {
        QTest::addColumn<bool>("firstShown"); // CARD12 at 2 showed its result before the close
        QTest::newRow("before the second display") << true;
        QTest::newRow("before either display") << false;
    }
    void aWinSettledIsClaimedWhenTheLobbyClosesFirst() {
        QFETCH(bool, firstShown);
        VX_LOBBY(m, f.open(QTime(10, 5, 30), 1));
        m.card.setInterval(3600000);
        auto& b2 = f.board12();
        twoBoardsSettledOnOneTick(m, 1);
        if (QTest::currentTestFailed()) return;
        const double before = f.serverBalance();
        if (firstShown) {
            b2.c1.finishForTest();
            m.card_Timer();
            QVERIFY(b2.frmfire.Visible());
            QCOMPARE(claimedOnServer(), 1);
            QCOMPARE(f.serverBalance(), before + 40);
        }
        boxes.answer(ui::vbYes);
        testsupport::press(Qt::Key_Q);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!ui::forms().loaded<CardLobby>());
        QCOMPARE(claimedOnServer(), 2);
        QCOMPARE(f.serverBalance(), before + 240);
        QCOMPARE(notices(), QStringList());
        QVERIFY(!ui::forms().loaded<app::ConnectionLostDialog>());
    }

    // A result that comes late, in the last seconds of the board's next draw: the reel of those
    // seconds does not load over it, so the display comes to its win, claims it and unlocks.
    void aLateResultInTheNextDrawsLastSecondsIsShown() {
        VX_LOBBY(m, f.open(QTime(10, 9, 40), 1));
        m.card.setInterval(3600000);
        GridBoard& b = f.board12();
        testsupport::type(b.cells[*m.card12index("KS")], "2");
        run(m, QTime(10, 9, 40), QTime(10, 10, 1));
        QCOMPARE(soldFor("CARD12", 2, 61).count, 1);
        run(m, QTime(10, 19, 54), QTime(10, 19, 54));
        QVERIFY(!m.fetched(b));
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD12', 2, 61, 'KS')");
        run(m, QTime(10, 19, 55), QTime(10, 19, 57), false);
        QVERIFY(m.fetched(b));
        QCOMPARE(b.c1.GetVariable("_root.rmt"), QString("KS"));
        b.c1.finishForTest();
        m.card_Timer();
        QVERIFY(b.frmfire.Visible());
        QCOMPARE(claimedOnServer(), 1);
        QCOMPARE(b.totwin.Caption(), QString("Total Win:40"));
    }

    // A win settled under the nightly restart notice gets no display: the automatic mode claims it
    // at once, without a word.
    void aWinSettledUnderTheRestartNoticeIsClaimed() {
        VX_LOBBY(m, f.openBoard(games::GameId::Card120m2, QTime(23, 58, 45), 1, 0));
        m.card.setInterval(3600000);
        boards::Card120Board& b = ui::forms().get<boards::Card120Board>();
        testsupport::type(b.card122[0], "2"); // JCA1
        run(m, QTime(23, 58, 45), QTime(23, 59, 10), false);
        QCOMPARE(soldFor("CARD120", 2, 144).count, 1);
        QVERIFY(!m.fetched(b));
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD120', 2, 144, 'JCA1')");
        const double before = f.serverBalance();
        run(m, QTime(23, 59, 20), QTime(23, 59, 20), false);
        QVERIFY(m.frmsrv.Visible());
        QVERIFY(m.fetched(b));
        QVERIFY(!m.card.Enabled());
        QCOMPARE(claimedOnServer(), 1);
        QCOMPARE(f.serverBalance(), before + 400);
        QCOMPARE(notices(), QStringList());
    }

    // The server refuses the claim of a winner: its word is told over the claim's wait box, without
    // waiting for an answer, and the display goes on.
    void aRefusedClaimIsToldOverItsWaitBox() {
        RefServer& server = RefServer::get();
        VX_LOBBY(m, f.open(QTime(10, 9, 40), 1));
        m.card.setInterval(3600000);
        GridBoard& b = f.board12();
        b.cells[0].setText("2"); // KS
        run(m, QTime(10, 9, 40), QTime(10, 9, 59));
        QCOMPARE(soldFor("CARD12", 2, 61).count, 1);
        server.admin("SELECT ref_set_result('2026-12-17', 'CARD12', 2, 61, 'KS')");
        run(m, QTime(10, 10, 0), QTime(10, 10, 2), false);
        // Paid meanwhile at another counter.
        server.admin("UPDATE trans_details SET claimed_at = '2026-12-17 10:10:02'");
        testsupport::WaitBoxWatch watch(boxes);
        b.c1.finishForTest();
        m.card_Timer();
        QCOMPARE(watch.seen.size(), 1);
        QVERIFY2(watch.seen[0].startsWith(watch.over("Ticket Already Claimed")), qPrintable(watch.seen[0]));
        QVERIFY(boxes.last().notice);
        QVERIFY(!testsupport::waitBoxShown());
        QVERIFY(b.frmfire.Visible());
        QVERIFY(b.smoke.IsPlaying());
    }

    // The show step of a result in the automatic mode, in the order it comes into view: the total
    // win is written and the winner claimed (under the claim's wait box) while the win frame is
    // still hidden; the frame comes up with the total and the claim done, before the effect plays;
    // then the board's effect plays.
    void theWinFrameComesAfterTheTotalAndTheClaim_data() {
        QTest::addColumn<games::GameId>("game");
        QTest::addColumn<QTime>("opens");
        QTest::addColumn<QTime>("drawAt"); // the time of draw 61
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("effect");
        QTest::newRow("CARD12 at 2") << games::GameId::Card12m2 << QTime(10, 9, 40) << QTime(10, 10) << 0
                                     << "KS"
                                     << "fire.swf";
        QTest::newRow("CARD120") << games::GameId::Card120m2 << QTime(10, 8, 40) << QTime(10, 9) << 89
                                 << "QDB3"
                                 << "smoke.swf";
    }
    void theWinFrameComesAfterTheTotalAndTheClaim() {
        QFETCH(games::GameId, game);
        QFETCH(QTime, opens);
        QFETCH(QTime, drawAt);
        QFETCH(int, cell);
        QFETCH(QString, code);
        QFETCH(QString, effect);
        VX_LOBBY(m, f.openBoard(game, opens, 1, 0));
        m.card.setInterval(3600000);
        boards::LobbyBoard* b = m.boardOnView();
        QVERIFY(b && b->game().id == game);
        b->stakeCell(cell).setText("2");
        run(m, opens, drawAt.addSecs(-1));
        QCOMPARE(soldFor(b->gtype(), b->mrp(), 61).count, 1);
        RefServer::get().admin(QString("SELECT ref_set_result('2026-12-17', '%1', %2, 61, '%3')")
                                   .arg(b->gtype())
                                   .arg(b->mrp())
                                   .arg(code));
        run(m, drawAt, drawAt.addSecs(2), false);
        QVERIFY(m.card.Enabled());
        const double total = m.state(b->game().id).totalWin;
        QVERIFY(total > 0);
        ui::Frame& frame = *b->winFrame();
        ui::MoviePlayer& smoke = *b->winEffect();
        QVERIFY(!frame.Visible());
        b->resultMovie()->finishForTest();

        QStringList seen;
        bool waitSeen = false, frameSeen = false;
        const auto effectNow = [&] {
            return smoke.IsPlaying()
                       ? "playing " + QFileInfo(QString(smoke.Movie()).replace('\\', '/')).fileName()
                       : QString("still");
        };
        {
            OnEachShow look([&] {
                if (!waitSeen && testsupport::waitBoxShown()) {
                    waitSeen = true;
                    seen << QString("wait box: frame %1, %2, claimed %3")
                                .arg(frame.Visible() ? "shown" : "hidden", b->winLabel().Caption())
                                .arg(claimedOnServer());
                }
                if (!frameSeen && frame.Visible()) {
                    frameSeen = true;
                    seen << QString("win frame: %1, claimed %2, effect %3")
                                .arg(b->winLabel().Caption())
                                .arg(claimedOnServer())
                                .arg(effectNow());
                }
            });
            m.card_Timer();
        }
        seen << "effect " + effectNow();
        const QString totwin = b->winText(total);
        QCOMPARE(seen, (QStringList{"wait box: frame hidden, " + totwin + ", claimed 0",
                                    "win frame: " + totwin + ", claimed 1, effect still",
                                    "effect playing " + effect}));
        QVERIFY(!m.state(b->game().id).entryLock);
        QCOMPARE(boxes.boxes().size(), 0);
        smoke.finishForTest();
        m.card_Timer();
        QVERIFY(!frame.Visible());
    }
};

VX_TEST_MAIN(TestAuto)
#include "tst_auto.moc"
