// The card lobby's draw clock on the reference server, ticked at the times a test sets: the
// countdown and the ten-second lock, the rollover, the settlement of every draw (late, retried,
// refused, the day's last, after midnight), the result display and its win frame, the lucky
// retailer, and the blinking balance and game buttons.
#include "app/screens.h"
#include "app/session.h"
#include "boards/card120board.h"
#include "lobby/cardlobby.h"
#include "lobby/lobby.h"
#include "platform/media/printer.h"
#include "platform/os/clock.h"
#include "platform/os/internet.h"
#include "platform/os/settings.h"
#include "support/hotkeys.h"
#include "support/lobbyfixture.h"

using lobby::CardLobby;
#include "support/screens.h"
#include "support/scripteddialogs.h"
#include "support/terminalfixture.h"
#include "support/testmain.h"
#include "support/ticketevents.h"
#include "support/typing.h"
#include "transactions/pendingdraws.h"

#include <QScopeGuard>
#include <QtTest>

using testsupport::RefServer;

class TestClock : public QObject {
    Q_OBJECT

    testsupport::LobbyFixture f;
    testsupport::ScriptedDialogs& boxes = f.boxes;

    CardLobby* lobbyAt(const QTime& time, int autobuy = 0) { return f.open(time, autobuy); }
    void at(const QTime& time) { f.at(time); }
    GridBoard& board12() { return boards::board<GridBoard>(games::GameId::Card12m2); }
    QStringList countdown(boards::LobbyBoard& b) {
        return {b.hoursLabel().Caption(), b.minutesLabel().Caption(), b.secondsLabel().Caption()};
    }
    // A tick at a time of day.
    void tickAt(const QTime& time) { f.tickAt(time); }
    int queryMarks() {
        return RefServer::get()
            .admin("SELECT count(*) FROM client_info WHERE last_qtime IS NOT NULL")
            .field(0)
            .toInt();
    }

private slots:
    void init() { f.reset(); }
    void cleanup() {
        f.done();
        QCOMPARE(boxes.pending(), 0);
    }

    void countdownAndTheTenSecondWindow_data() {
        QTest::addColumn<int>("autobuy");
        QTest::newRow("normal") << 0;
        QTest::newRow("automatic") << 1;
    }
    void countdownAndTheTenSecondWindow() {
        QFETCH(int, autobuy);
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5), autobuy));
        GridBoard& b = board12();
        tickAt(QTime(10, 0, 5));
        QCOMPARE(countdown(b), QStringList({"00", "09", "55"}));
        b.totwin.setCaption("Total Win:40.00");
        tickAt(QTime(10, 9, 49));
        QCOMPARE(countdown(b), QStringList({"00", "00", "11"}));
        tickAt(QTime(10, 9, 50)); // reads the 11 the last tick left
        QCOMPARE(b.totwin.Caption(), QString("Total Win:40.00"));
        QCOMPARE(countdown(b), QStringList({"00", "00", "10"}));
        tickAt(QTime(10, 9, 51));
        QCOMPARE(b.totwin.Caption(), QString("Total Win:0.00"));
        QCOMPARE(m.state(games::GameId::Card12m2).entryLock, autobuy == 1);
        QCOMPARE(b.S.ForeColor(), autobuy ? QColor(255, 0, 0) : QColor(0, 0, 0));
        // A 20-card board counts down to its own draw (10:12:00).
        QCOMPARE(countdown(boards::board<GridBoard>(games::GameId::Card20m5)),
                 QStringList({"00", "02", "09"}));
    }

    void twoSecondWindowRollsOverAndClears() {
        VX_LOBBY(m, lobbyAt(QTime(10, 9, 57)));
        GridBoard& b = board12();
        b.cells[0].setText("5");
        b.adraw.setSelected(3, true);
        tickAt(QTime(10, 9, 57)); // 3 seconds
        QCOMPARE(b.cells[0].Text(), QString("5"));
        tickAt(QTime(10, 9, 58)); // reads 3
        tickAt(QTime(10, 10, 0)); // reads 2: window; the draw time itself rolls nothing over
        QCOMPARE(b.cells[0].Text(), QString());
        QCOMPARE(b.cdrawno.Caption(), QString("61"));
        QCOMPARE(b.S.ForeColor(), QColor(0, 0, 0)); // the countdown reached 0: black again
        b.cells[0].setText("4");
        tickAt(QTime(10, 10, 1));
        QCOMPARE(b.cdrawno.Caption(), QString("62"));
        QCOMPARE(b.game_name.Caption(), QString("CARD12_62"));
        QCOMPARE(b.CDRAW_TIME.Caption(), QString("10:20:00 AM"));
        QCOMPARE(b.adraw.ListCount(), 82);
        QCOMPARE(b.adraw.SelCount(), 1);
        QVERIFY(b.adraw.Selected(0));
        QCOMPARE(b.cells[0].Text(), QString());
        QVERIFY(!m.fetched(b));
        QCOMPARE(queryMarks(), 1); // the closed draw is asked for at once
        QCOMPARE(countdown(b), QStringList({"00", "09", "59"}));
    }

    // A tick that comes after two draw times moves the board on by two draws and settles both, in
    // order, each once its result is there and the display of the one before has ended.
    void lateTickSettlesEverySkippedDraw() {
        RefServer& s = RefServer::get();
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        GridBoard& b = board12();
        b.cells[0].setText("2"); // KS
        testsupport::press(Qt::Key_F12);
        s.admin("SELECT ref_set_result('2026-12-17', 'CARD12', 2, 61, 'KS')");
        tickAt(QTime(10, 25, 1)); // writes a negative countdown
        QCOMPARE(b.cdrawno.Caption(), QString("61"));
        QVERIFY(b.S.Caption().startsWith("-"));
        tickAt(QTime(10, 25, 2));
        QCOMPARE(b.cdrawno.Caption(), QString("63"));
        QCOMPARE(b.CDRAW_TIME.Caption(), QString("10:30:00 AM"));
        QCOMPARE(m.lastresslot, QString("61")); // the earlier draw is settled first
        QCOMPARE(f.terminal().local().scalar("select WINAMT from lastten").toDouble(), 40.0);
        QVERIFY(!m.fetched(b)); // 62 has no result yet and stays pending
        QCOMPARE(m.state(games::GameId::Card12m2).pending, std::set<int>{62});
        s.admin("SELECT ref_set_result('2026-12-17', 'CARD12', 2, 62, 'QH')");
        tickAt(QTime(10, 25, 3));
        // Each draw's result is shown in its turn: the next waits for the display on the board.
        QCOMPARE(m.state(games::GameId::Card12m2).pending, std::set<int>{62});
        b.c1.finishForTest();
        m.card_Timer();
        b.smoke.finishForTest();
        m.card_Timer();
        tickAt(QTime(10, 25, 4));
        QVERIFY(m.fetched(b));
        QCOMPARE(m.lastresslot, QString("62"));
        QCOMPARE(f.terminal()
                     .local()
                     .scalar("select count(*) from result_details where DRAW_NO in (61, 62)")
                     .toInt(),
                 2);
    }

    void settlementWaitsForTheResultThenSettles() {
        RefServer& s = RefServer::get();
        // The server's clock runs on from here while the lobby opens and sells: the sales leave
        // it ten seconds before the draw closes, however slowly a loaded machine makes them.
        VX_LOBBY(m, lobbyAt(QTime(10, 9, 50)));
        GridBoard& b = board12();
        b.cells[0].setText("2"); // KS
        b.cells[5].setText("1"); // QH
        testsupport::press(Qt::Key_F12);
        b.cells[5].setText("3");
        testsupport::press(Qt::Key_F12);
        QCOMPARE(s.admin("SELECT count(*) FROM trans_details").field(0).toInt(), 2);
        tickAt(QTime(10, 9, 59));
        tickAt(QTime(10, 10, 0));
        tickAt(QTime(10, 10, 1)); // roll-over: draw 61 pending
        for (int i = 0; i < 5; ++i)
            tickAt(QTime(10, 10, 2 + i));
        QCOMPARE(queryMarks(), 1);
        QVERIFY(!m.fetched(b));
        QCOMPARE(
            f.terminal().local().scalar("select count(*) from result_details where DRAW_NO = 61").toInt(), 0);
        s.admin("SELECT ref_set_result('2026-12-17', 'CARD12', 2, 61, 'ks', 'y3')");
        tickAt(QTime(10, 10, 8));
        QVERIFY(m.fetched(b));
        QCOMPARE(m.lastresgame, QString("CARD12"));
        QCOMPARE(m.lastresslot, QString("61"));
        QCOMPARE(m.lastresmrp, QString("2"));
        QCOMPARE(m.lastrescode, QString("ks"));
        QCOMPARE(m.state(games::GameId::Card12m2).totalWin, 2 * 20.0 * 3); // 2 on KS, 20 a unit, jackpot 3X
        db::Recordset local = f.terminal().local().execute("select * from lastten order by sl");
        QCOMPARE(local["WINAMT"].toDouble(), 120.0);
        QCOMPARE(local["WIN"].toString(), QString("Y"));
        QCOMPARE(local["RESULT"].toString(), QString("ks"));
        QCOMPARE(local["JACKPOT"].toString(), QString("y3"));
        local.moveNext();
        QCOMPARE(local["WINAMT"].toDouble(), 0.0);
        QCOMPARE(local["STATUS"].toString(), QString("NO WIN"));
        QCOMPARE(f.terminal()
                     .local()
                     .scalar("select count(*) from result_details where DRAW_NO = 61 and RESULT = 'ks'")
                     .toInt(),
                 1);
        tickAt(QTime(10, 10, 9));
        QCOMPARE(
            f.terminal().local().scalar("select count(*) from result_details where DRAW_NO = 61").toInt(), 1);
    }

    // A draw settled a second time records its result once: when the settlement is asked again,
    // and when it failed after recording the result (the lucky notice of draw 67 cannot be read)
    // and the next tick retries it.
    void settlementRetriedRecordsTheResultOnce_data() {
        QTest::addColumn<QString>("retry");
        QTest::addColumn<int>("draw");
        QTest::newRow("asked again") << "asked again" << 61;
        QTest::newRow("failed after recording") << "failed after recording" << 67;
    }
    void settlementRetriedRecordsTheResultOnce() {
        QFETCH(QString, retry);
        QFETCH(int, draw);
        RefServer& s = RefServer::get();
        const QTime drawTime = QTime(0, 0).addSecs(draw * 600);
        s.admin("SELECT ref_set_result('2026-12-17', 'CARD12', 2, ?, 'QD')", {draw});
        VX_LOBBY(m, lobbyAt(drawTime.addSecs(-2)));
        GridBoard& b = board12();
        const auto restore = qScopeGuard([&] {
            if (retry == "failed after recording")
                s.admin("ALTER TABLE IF EXISTS luckytab_away RENAME TO luckytab");
        });
        if (retry == "failed after recording") s.admin("ALTER TABLE luckytab RENAME TO luckytab_away");
        auto recorded = [&] {
            return f.terminal()
                .local()
                .scalar("select count(*) from result_details where DRAW_NO = ? and GAME_TYPE = 'CARD12' and "
                        "GMAE_MRP = '2'",
                        {draw})
                .toInt();
        };
        tickAt(drawTime.addSecs(-1));
        tickAt(drawTime);
        tickAt(drawTime.addSecs(1)); // roll-over and settlement
        QCOMPARE(recorded(), 1);
        if (retry == "asked again") {
            QVERIFY(m.fetched(b));
            tx::PendingDraws("CARD12", 2).settleDraw(draw, app::session().loginid, os::Clock::today());
        } else {
            QVERIFY(!m.fetched(b)); // the settlement failed: the clock asks again
            s.admin("ALTER TABLE luckytab_away RENAME TO luckytab");
            tickAt(drawTime.addSecs(2));
            QVERIFY(m.fetched(b));
        }
        QCOMPARE(m.lastresslot, QString::number(draw));
        QCOMPARE(recorded(), 1);
    }

    // From a settled result to the end of its display: the movie stops on the card, the win frame
    // stands over the winning cell with its quantity, the total win and the strip picture follow,
    // the board is unlocked, the effect plays, and when it has ended the board is cleared.
    void resultDisplay() {
        const QString pictures = f.terminal().install().programDir() + "/card image";
        QDir().mkpath(pictures);
        QVERIFY(QImage(8, 8, QImage::Format_RGB32).save(pictures + "/KS.jpg"));
        VX_LOBBY(m, lobbyAt(QTime(10, 9, 58), 1));
        m.card.setInterval(3600000); // the test runs the display's ticks itself
        GridBoard& b = board12();
        b.cells[0].setText("2");
        b.cells[5].setText("1");
        m.state(games::GameId::Card12m2).entryLock = true;
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD12', 2, 61, 'ks')");
        tickAt(QTime(10, 9, 59));
        tickAt(QTime(10, 10, 0));
        tickAt(QTime(10, 10, 1)); // roll-over and settlement
        QVERIFY(m.card.Enabled());
        QCOMPARE(b.c1.GetVariable("_root.rmt"), QString("KS"));
        m.card_Timer(); // the reel still turns
        QVERIFY(!m.state(games::GameId::Card12m2).winShown);
        const QString shots = QString::fromLocal8Bit(qgetenv("VX_SCREENSHOTS"));
        b.c1.advanceForTest(10);
        if (!shots.isEmpty()) b.widget()->grab().save(shots + "/result-movie.png");
        QVERIFY(m.state(games::GameId::Card12m2).entryLock);
        b.c1.finishForTest();
        QCOMPARE(b.c1.GetVariable("_root.rcard.allstopc12"), QString("y"));
        m.card_Timer();
        QVERIFY(m.state(games::GameId::Card12m2).winShown);
        QVERIFY(b.frmfire.Visible());
        QCOMPARE(b.frmres.Caption(), QString("KS"));
        QCOMPARE(b.winqty.Caption(), QString("2"));
        QCOMPARE(b.frmfire.Left(), b.btncard[0].Left());
        QCOMPARE(b.frmfire.Top(), b.btncard[0].Top());
        QCOMPARE(b.totwin.Caption(), QString("Total Win:0")); // no ticket sold for this draw
        QVERIFY(!b.resultcard[61].Picture().isNull());
        QVERIFY(!m.state(games::GameId::Card12m2).entryLock);
        QVERIFY(b.smoke.IsPlaying());
        // The frame stands over the winning cell on screen.
        const QImage shot = b.widget()->grab().toImage();
        const QRect cell = b.btncard[0].widget()->geometry();
        QCOMPARE(QColor(shot.pixel(cell.left() + 3, cell.top() + 3)), b.frmfire.BackColor());
        if (!shots.isEmpty()) shot.save(shots + "/win-frame.png");
        QCOMPARE(b.cells[0].Text(), QString("2")); // cleared only when the effect has ended
        b.smoke.finishForTest();
        m.card_Timer();
        QVERIFY(!m.card.Enabled());
        QVERIFY(!b.frmfire.Visible());
        QVERIFY(!m.state(games::GameId::Card12m2).winShown);
        QCOMPARE(b.cells[0].Text(), QString());
        QCOMPARE(m.moviestop, QString("N"));
    }

    // While the win frame stands over the winning cell's button and the line button below it, the
    // board takes stakes again: a click on either, where the frame covers it, reaches the button and
    // puts the chip on its box.
    void resultDisplay_clicksGoThroughTheWinFrame() {
        app::session().mouseplay = 1;
        VX_LOBBY(m, lobbyAt(QTime(10, 9, 58)));
        m.card.setInterval(3600000); // the test runs the display's ticks itself
        GridBoard& b = board12();
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD12', 2, 61, 'ks')");
        tickAt(QTime(10, 9, 59));
        tickAt(QTime(10, 10, 0));
        tickAt(QTime(10, 10, 1));
        b.c1.finishForTest();
        m.card_Timer();
        QVERIFY(b.frmfire.Visible());
        QVERIFY(!m.state(games::GameId::Card12m2).entryLock);
        const QRect frame = testsupport::rectIn(b.frmfire.widget(), b.widget());
        // KS, the kings' row at the bottom, spades on the right: its button and the spades' column
        // button under it.
        const std::pair<ui::CommandButton*, ui::TextBox*> under[] = {{&b.btncard[0], &b.cells[0]},
                                                                     {&b.verall[0], &b.allv[0]}};
        for (const auto& [button, box] : under) {
            const QRect covered = testsupport::rectIn(button->widget(), b.widget()) & frame;
            QVERIFY2(!covered.isEmpty(),
                     qPrintable("the win frame leaves " + testsupport::controlName(*button)));
            const QString before = box->Text();
            QCOMPARE(testsupport::clickAt(b.widget(), covered.center()), button->widget());
            QVERIFY2(box->Text() != before, qPrintable(testsupport::controlName(*box) + " took no chip"));
        }
        QVERIFY(b.frmfire.Visible());
        b.smoke.finishForTest();
        m.card_Timer();
        QVERIFY(!b.frmfire.Visible());
    }

    // A settlement answer other than "OK" changes no ticket and wins nothing; the result is still
    // recorded and shown.
    void settlementRefusedStillRecordsTheResult() {
        RefServer& s = RefServer::get();
        VX_LOBBY(m, lobbyAt(QTime(10, 9, 58)));
        m.card.setInterval(3600000);
        board12().cells[0].setText("2");
        testsupport::press(Qt::Key_F12);
        s.admin(R"(ALTER FUNCTION "TER_BARCODE_UPDATE"(varchar, varchar, integer, integer, varchar)
                   RENAME TO ter_barcode_update_saved)");
        s.admin(R"(CREATE FUNCTION "TER_BARCODE_UPDATE"(p_tdate varchar, p_rid varchar, p_dno integer,
                   p_dmrp integer, p_gtype varchar, OUT emsg varchar, OUT rs refcursor) LANGUAGE plpgsql AS $$
                   BEGIN emsg := 'ok'; OPEN rs FOR SELECT 'x'::varchar AS barcode, 99 AS winamt,
                   'KS'::varchar AS result, 'n'::varchar AS "JACKPOT", 'Y'::varchar AS "WIN",
                   'WIN'::varchar AS status1, 99 AS "T_WIN"; END $$)");
        s.admin("SELECT ref_set_result('2026-12-17', 'CARD12', 2, 61, 'KS')");
        tickAt(QTime(10, 9, 59));
        tickAt(QTime(10, 10, 0));
        tickAt(QTime(10, 10, 1));
        s.admin(R"(DROP FUNCTION "TER_BARCODE_UPDATE"(varchar, varchar, integer, integer, varchar))");
        s.admin(R"(ALTER FUNCTION ter_barcode_update_saved(varchar, varchar, integer, integer, varchar)
                   RENAME TO "TER_BARCODE_UPDATE")");
        QVERIFY(m.fetched(board12()));
        QCOMPARE(m.state(games::GameId::Card12m2).totalWin, 0.0);
        QVERIFY(f.terminal().local().scalar("select WINAMT from lastten").isNull());
        QCOMPARE(
            f.terminal().local().scalar("select count(*) from result_details where DRAW_NO = 61").toInt(), 1);
        QVERIFY(m.card.Enabled());
    }

    // The lucky retailer of the day is read after draw 67 of CARD12 at price 2.
    void luckyRetailerAfterDraw67_data() {
        QTest::addColumn<QString>("lon");
        QTest::addColumn<bool>("noticed");
        QTest::newRow("y with blanks") << " y " << true;
        QTest::newRow("capital Y") << "Y" << false;
    }
    void luckyRetailerAfterDraw67() {
        QFETCH(QString, lon);
        QFETCH(bool, noticed);
        RefServer::get().admin("INSERT INTO luckytab VALUES ('2026-12-17', ?, '1001 ', 500)", {lon});
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD12', 2, 67, 'QD')");
        VX_LOBBY(m, lobbyAt(QTime(11, 9, 58)));
        tickAt(QTime(11, 9, 59));
        tickAt(QTime(11, 10, 0));
        tickAt(QTime(11, 10, 1));
        QVERIFY(m.fetched(board12()));
        QCOMPARE(app::session().luckyflag, noticed);
        if (noticed) {
            QCOMPARE(app::session().luckyid, QString("1001"));
            QCOMPARE(app::session().luckydate, QString("2026/12/17"));
        }
    }

    // A lobby opening waits only on the unsettled draws of each board's own price: a CARD12 ticket
    // at 5 whose draw closed while no lobby ran is the 5 board's to settle, never the 2 board's,
    // whose draw of the same number has no ticket.
    void openingWaitsOnItsOwnPricesDraws() {
        {
            VX_LOBBY(m, lobbyAt(QTime(10, 5, 30)));
            QTest::keyClick(board12().cells[0].widget(), Qt::Key_F2);
            GridBoard& b5 = boards::board<GridBoard>(games::GameId::Card12m5);
            QVERIFY(b5.Visible());
            testsupport::type(b5.cells[0], "2"); // KS for draw 61 at 10:06
            QTest::keyClick(b5.cells[0].widget(), Qt::Key_F12);
            QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(" / ")));
            const db::Recordset sold = RefServer::get().admin("SELECT dr_no, draw_mrp FROM trans_details");
            QCOMPARE(sold.recordCount(), 1);
            QCOMPARE(sold.field(0).toInt(), 61);
            QCOMPARE(sold.field(1).toString(), QString("5.00"));
            ui::forms().unload<CardLobby>();
        }
        // Both prices' boards are past their draw 61 now.
        VX_LOBBY(m, lobbyAt(QTime(10, 10, 30)));
        QCOMPARE(m.state(games::GameId::Card12m5).pending, std::set<int>{61});
        QCOMPARE(m.state(games::GameId::Card12m2).pending, std::set<int>{});
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD12', 5, 61, 'KS')");
        tickAt(QTime(10, 10, 31));
        QVERIFY(m.fetched(boards::board<GridBoard>(games::GameId::Card12m5)));
        QCOMPARE(f.terminal().local().scalar("select WINAMT from lastten").toDouble(), 2 * 50.0);
        QCOMPARE(m.lastresmrp, QString("5"));
        QCOMPARE(boxes.texts(), QStringList());
    }

    void closeOfTheDay() {
        VX_LOBBY(m, lobbyAt(QTime(23, 49, 58)));
        GridBoard& b = board12();
        tickAt(QTime(23, 50, 0));
        QCOMPARE(b.game_name.Caption(), QString("Draw Closed"));
        QCOMPARE(countdown(b), QStringList({"X", "X", "X"}));
        QCOMPARE(b.CDRAW_TIME.Caption(), QString("X:X:X"));
        QCOMPARE(b.adraw.ListCount(), 0);
        QCOMPARE(m.lblbtncard12m2.Caption(), QString("F1->12 CARD-2"));
        QCOMPARE(queryMarks(), 1); // the last draw is asked for
        // Its result comes late: it is asked for again until it is settled, then never again.
        RefServer::get().admin("UPDATE client_info SET last_qtime = NULL");
        tickAt(QTime(23, 50, 1));
        QCOMPARE(queryMarks(), 1);
        QVERIFY(!m.fetched(b));
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD12', 2, 143, 'JD')");
        tickAt(QTime(23, 50, 6));
        QVERIFY(m.fetched(b));
        QCOMPARE(m.lastresslot, QString("143"));
        RefServer::get().admin("UPDATE client_info SET last_qtime = NULL");
        tickAt(QTime(23, 50, 7));
        QCOMPARE(queryMarks(), 0);
        // The 20-card game closes later.
        QVERIFY(boards::board<GridBoard>(games::GameId::Card20m5).game_name.Caption() != "Draw Closed");
    }

    void serverRestartDateChangeAndOffline() {
        VX_LOBBY(m, lobbyAt(QTime(23, 59, 10)));
        tickAt(QTime(23, 59, 15));
        QVERIFY(m.frmsrv.Visible());
        at(QTime(0, 0, 1));
        os::Clock::freeze(QDateTime(QDate(2026, 12, 18), QTime(0, 0, 1)));
        m.timeleft_Timer();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!ui::forms().loaded<CardLobby>());

        VX_LOBBY(again, lobbyAt(QTime(10, 0, 5)));
        os::Internet::setStateForTest(0);
        tickAt(QTime(10, 0, 6));
        QCOMPARE(again.onoff.Caption(), QString("Offline"));
        QCOMPARE(again.onoff.ForeColor(), QColor(255, 0, 0));
        QVERIFY(!again.timeleft.Enabled());
        QVERIFY(!again.buy.Enabled());
        QVERIFY(again.BTNEXIT.Enabled());
    }

    // The day's last draw (CARD120, draw 144 at 23:59:00) is settled once, whenever its result
    // comes: under the restart notice (with nothing shown), after midnight, or while no lobby runs;
    // a start on the next day settles what is still unsettled before its first sale, and keeps the
    // ticket while the server has no result for it.
    void lastDrawOfTheDay_data() {
        QTest::addColumn<QString>("resultComes"); // "restart", "midnight" or "second start"
        QTest::addColumn<bool>("lobbyStays");     // the lobby runs through the draw and midnight
        QTest::addColumn<QStringList>("events");  // Y: the day's last ticket, T: the next day's first
        const QStringList inTurn{"sold Y", "settled Y", "sold T"};
        QTest::newRow("under the restart notice") << "restart" << true << inTurn;
        QTest::newRow("after midnight") << "midnight" << true << inTurn;
        QTest::newRow("the terminal off over the draw") << "midnight" << false << inTurn;
        QTest::newRow("not yet at the next day's first start")
            << "second start" << true << QStringList{"sold Y", "sold T", "settled Y"};
    }
    void lastDrawOfTheDay() {
        QFETCH(QString, resultComes);
        QFETCH(bool, lobbyStays);
        QFETCH(QStringList, events);
        RefServer& server = RefServer::get();
        // The result exists only once the test sets it.
        const bool autoResultsWere = server.admin("SELECT auto_results FROM server_clock").field(0).toBool();
        server.admin("UPDATE server_clock SET auto_results = false");
        const auto autoResults =
            qScopeGuard([&] { server.admin("UPDATE server_clock SET auto_results = ?", {autoResultsWere}); });
        testsupport::TicketEvents::start();
        const QDate next = testsupport::LobbyFixture::kDay.addDays(1);
        const auto setResult = [&] {
            server.admin("SELECT ref_set_result('2026-12-17', 'CARD120', 2, 144, 'JCA1')");
        };
        // 2 on JCA1, sold as the operator sells it; the new ticket's barcode.
        const auto sell = [&] {
            boards::Card120Board& b = ui::forms().get<boards::Card120Board>();
            testsupport::type(b.card122[0], "2");
            QTest::keyClick(b.card122[0].widget(), Qt::Key_F12);
            return server.admin("SELECT barcode FROM trans_details ORDER BY sold_clock DESC")
                .field(0)
                .toString();
        };
        const auto local = [&](const QString& barcode) {
            return f.terminal().local().execute("select * from lastten where BARCODE = ?", {barcode});
        };
        // The ticket's copy holds its draw's result and its win.
        const auto settledLocally = [&](const QString& barcode) {
            db::Recordset r = local(barcode);
            QCOMPARE(r.recordCount(), 1);
            QCOMPARE(r["RESULT"].toString(), QString("JCA1"));
            QCOMPARE(r["WINAMT"].toDouble(), 400.0); // 2 units at 200
        };

        VX_LOBBY(m, f.openBoard(games::GameId::Card120m2, QTime(23, 58, 50), 0, 0));
        const QString last = sell();
        QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(" / ")));
        QCOMPARE(local(last)["DRAWNO"].toInt(), 144);
        if (lobbyStays) {
            boards::Card120Board& b = ui::forms().get<boards::Card120Board>();
            for (const QTime& t : {QTime(23, 58, 55), QTime(23, 59, 1), QTime(23, 59, 10)})
                tickAt(t);
            QVERIFY(!m.fetched(b));
            if (resultComes == "restart") setResult();
            tickAt(QTime(23, 59, 20));
            // The notice is all the operator sees.
            QVERIFY(m.frmsrv.Visible());
            QCOMPARE(b.game_name.Caption(), QString("Draw Closed"));
            QVERIFY(!m.card.Enabled());
            QCOMPARE(m.fetched(b), resultComes == "restart");
            if (resultComes == "restart")
                settledLocally(last);
            else
                QCOMPARE(local(last)["RESULT"].toString(), QString());
            f.tickAt(QTime(0, 0, 1), next);
        } else {
            ui::forms().unload<CardLobby>(); // switched off before the draw
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!ui::forms().loaded<CardLobby>());
        if (resultComes == "midnight") setResult();

        // The next day's first start, and its first sale.
        VX_LOBBY(again, f.openBoard(games::GameId::Card120m2, QTime(0, 0, 30), 0, 0, next));
        if (resultComes == "second start") {
            // Kept until its draw is settled, yesterday's ticket is no last ticket to cancel today.
            boxes.answer(ui::vbOK);
            QTest::keyClick(ui::forms().get<boards::Card120Board>().card122[0].widget(), Qt::Key_M);
            QCOMPARE(boxes.texts(), QStringList{"There is No any Last Ticket!!!"});
            boxes.clear();
        }
        const QString first = sell();
        QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(" / ")));
        QVERIFY(first != last);
        if (resultComes == "second start") {
            // Nothing to settle it with yet: the ticket stays until a start can.
            QCOMPARE(local(last).recordCount(), 1);
            QCOMPARE(local(last)["RESULT"].toString(), QString());
            ui::forms().unload<CardLobby>();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            setResult();
            VX_LOBBY(third, f.openBoard(games::GameId::Card120m2, QTime(0, 1, 0), 0, 0, next));
        }
        if (resultComes == "restart")
            QCOMPARE(local(last).recordCount(), 0); // settled the day before, its copy went with that day
        else
            settledLocally(last);
        QStringList seen = testsupport::TicketEvents::seen();
        seen.replaceInStrings(last, "Y").replaceInStrings(first, "T");
        QCOMPARE(seen, events);
        QCOMPARE(
            server.admin("SELECT winamt FROM trans_details WHERE barcode = ?", {last}).field(0).toDouble(),
            400.0);
    }

    void balanceBlinksAtOrBelow500AndTheTickerMoves() {
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        app::session().outletbal = 500;
        tickAt(QTime(10, 0, 6));
        const bool first = m.BALANCE.Visible();
        tickAt(QTime(10, 0, 7));
        QCOMPARE(m.BALANCE.Visible(), !first);
        app::session().outletbal = 500.01;
        tickAt(QTime(10, 0, 8));
        tickAt(QTime(10, 0, 9));
        QVERIFY(m.BALANCE.Visible());
        // A balance in the millions never reads as a small number.
        app::session().outletbal = 1234567;
        tickAt(QTime(10, 0, 8));
        tickAt(QTime(10, 0, 9));
        QVERIFY(m.BALANCE.Visible());
        QCOMPARE(m.BALANCE.Caption(), QString("1234567"));
        m.msgbar.setCaption("News");
        const double left = m.msgbar.Left();
        tickAt(QTime(10, 0, 10));
        QCOMPARE(m.msgbar.Left(), left - 100);
    }

    void gameButtonBlinksInTheLastMinute() {
        VX_LOBBY(m, lobbyAt(QTime(10, 9, 30)));
        tickAt(QTime(10, 9, 30));
        const QString first = m.lblbtncard12m2.Caption();
        tickAt(QTime(10, 9, 31));
        const QString second = m.lblbtncard12m2.Caption();
        QVERIFY(first != second);
        QVERIFY(first == "F1->12 CARD-2" || second == "F1->12 CARD-2");
        QVERIFY(first.isEmpty() || second.isEmpty());
    }
};

VX_TEST_MAIN(TestClock)
#include "tst_clock.moc"
