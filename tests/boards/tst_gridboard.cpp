// The twelve- and twenty-card boards (the board template) in the real card lobby on the reference
// server: each board's draw, list and totals at load and with its local results unreadable, stakes
// by keys and the key filter, the lock of the automatic mode, the focus colours and the right-button
// lock, the bet text, codes and clearing, the results strip, line boxes, the arrow moves and the
// paste guard, chips and the lucky pick, the Tab order and the Keyboard mode's buttons.
#include "app/session.h"
#include "boards/boardentry.h"
#include "boards/gridboard.h"
#include "lobby/cardlobby.h"
#include "platform/media/printer.h"
#include "platform/ui/scaler.h"
#include "shared/drawplan.h"
#include "support/boardkeys.h"
#include "support/hotkeys.h"
#include "support/lobbyfixture.h"
#include "support/screens.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QScopeGuard>
#include <QtTest>

#include <cmath>

using lobby::CardLobby;
using testsupport::press;
using testsupport::RefServer;
using testsupport::type;

class TestGridBoard : public QObject {
    Q_OBJECT

    // The price-2 twelve-card board, the other boards of the template where a test names them; in
    // the Mouse mode unless a test says otherwise.
    testsupport::BoardFixture<GridBoard> f{games::GameId::Card12m2, 1};
    testsupport::ScriptedDialogs& boxes = f.boxes;

private slots:
    void init() {
        f.reset();
        // The pictures of the cards that the results strip shows.
        QVERIFY(f.saveCardPictures("card image", {"KS", "JC", "AH"}, QSize(48, 66)));
    }
    void cleanup() {
        f.done();
        QCOMPARE(boxes.pending(), 0);
    }

    // ---- the board's own draw, list and totals ----

    void board_currentDrawAtLoad_data() {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QString>("drawTime");
        QTest::addColumn<QString>("gameName");
        QTest::addColumn<int>("items");
        QTest::newRow("00:05:00") << QTime(0, 5, 0) << "12:10:00 AM"
                                  << "CARD12_1" << 143;
        QTest::newRow("00:10:00") << QTime(0, 10, 0) << "12:10:00 AM"
                                  << "CARD12_1" << 143;
        QTest::newRow("00:10:01") << QTime(0, 10, 1) << "12:20:00 AM"
                                  << "CARD12_2" << 142;
        QTest::newRow("23:50:00") << QTime(23, 50, 0) << "11:50:00 PM"
                                  << "CARD12_143" << 1;
        QTest::newRow("23:50:01") << QTime(23, 50, 1) << "12:00:00 AM"
                                  << "CARD12_144" << 0;
    }
    void board_currentDrawAtLoad() {
        QFETCH(QTime, now);
        VX_LOBBY(m, f.openBoard(now));
        GridBoard& b = f.board();
        QTEST(b.CDRAW_TIME.Caption(), "drawTime");
        QTEST(b.game_name.Caption(), "gameName");
        QTEST(b.adraw.ListCount(), "items");
        QCOMPARE(b.adraw.SelCount(), b.adraw.ListCount() > 0 ? 1 : 0);
        if (b.adraw.ListCount() > 0) {
            QCOMPARE(b.total[0].Text(), QString("0"));
            QCOMPARE(b.total[1].Text(), QString("0.00"));
        } else {
            QCOMPARE(b.total[0].Text(), QString());
        }
        QCOMPARE(b.tq.Caption(), QString("0"));
    }

    // A board whose load cannot read today's results from the local file says so and opens as on
    // a day without results, never on its design captions: its own draw, its list, stakes that
    // recount, and a Buy that sells.
    void board_localResultsUnreadable_data() {
        QTest::addColumn<games::GameId>("game");
        QTest::addColumn<QString>("results"); // what the message says could not be read
        QTest::addColumn<QString>("drawTime");
        QTest::addColumn<QString>("gameName");
        QTest::addColumn<int>("items");
        const auto row = [](const char* name, games::GameId game, const char* results, const char* drawTime,
                            const char* gameName, int items) {
            QTest::newRow(name) << game << QString(results) << QString(drawTime) << QString(gameName)
                                << items;
        };
        using G = games::GameId;
        row("CARD12 price 2", G::Card12m2, "CARD12 results at 2.00", "10:10:00 AM", "CARD12_61", 83);
        row("CARD12 price 5", G::Card12m5, "CARD12 results at 5.00", "10:06:00 AM", "CARD12_61", 84);
        row("CARD20", G::Card20m5, "CARD20 results at 5.00", "10:02:00 AM", "CARD20_61", 84);
        row("CARD52 price 2", G::Card52m2, "CARD52 results at 2.00", "10:04:00 AM", "CARD52_61", 84);
        row("CARD52 price 5", G::Card52m5, "CARD52 results at 5.00", "10:07:00 AM", "CARD52_61", 84);
        row("CARD120", G::Card120m2, "CARD120 results at 2.00", "10:09:00 AM", "CARD120_61", 84);
        row("DIGIT", G::Digitm2, "DIGIT results at 1.00", "10:08:00 AM", "DIGIT_61", 84);
    }
    void board_localResultsUnreadable() {
        QFETCH(games::GameId, game);
        QFETCH(QString, results);
        media::RecordingPrinter& paper = f.paper;
        const int soldBefore = f.serverTickets();
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5), 0, 0));
        QCOMPARE(boxes.texts(), QStringList());
        // The board loads again as the lobby loads it, with the local result table gone.
        const boards::BoardEntry* entry = boards::entryOf(game);
        QVERIFY(entry);
        entry->unload();
        f.terminal().local().execute("alter table result_details rename to result_gone");
        boxes.answer(ui::vbOK);
        boards::LobbyBoard& b = entry->get();
        QCOMPARE(
            boxes.texts(),
            QStringList{"Today's " + results +
                        " could not be read from the local file: Database Error 1,Contact Camp Office!!!"});
        QCOMPARE(boxes.last().style, int(ui::vbExclamation));
        QCOMPARE(boxes.last().caption, QString("Vexomar"));
        QTEST(b.drawTimeLabel().Caption(), "drawTime");
        QTEST(b.gameNameLabel().Caption(), "gameName");
        QCOMPARE(b.drawNoLabel().Caption(), QString("61"));
        QTEST(b.drawList()->ListCount(), "items");
        QCOMPARE(b.drawList()->SelCount(), 1);
        QVERIFY(!b.drawState().lastResult()); // no back-time bound from a result never read

        m.switchTo(game);
        QCOMPARE(m.boardOnView(), &b);
        ui::TextBox& cell = b.stakeCell(b.startCell());
        QVERIFY(cell.hasFocus());
        QTest::keyClick(cell.widget(), Qt::Key_3);
        QCOMPARE(b.quantity(), qint64(3));
        QTest::keyClick(cell.widget(), Qt::Key_F12);
        QCOMPARE(boxes.texts().size(), 1);
        QCOMPARE(f.serverTickets(), soldBefore + 1);
        QCOMPARE(paper.jobs().size(), 1);
    }

    void board_totalsFollowTheSelectedDraws() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 0)));
        GridBoard& b = f.board();
        b.adraw.setSelected(1, true);
        type(b.cells[0], "5");
        QCOMPARE(b.total[0].Text(), QString("5"));
        QCOMPARE(b.total[1].Text(), QString("10.00"));
        QCOMPARE(b.tq.Caption(), QString("10"));
        QCOMPARE(b.ta.Caption(), QString("20"));
        b.adraw.setSelected(2, true);
        QCOMPARE(b.tq.Caption(), QString("15"));
        QCOMPARE(b.ta.Caption(), QString("30"));
        for (int i = 0; i < b.adraw.ListCount(); ++i)
            b.adraw.setSelected(i, false);
        QCOMPARE(b.tq.Caption(), QString("0"));
        QCOMPARE(b.ta.Caption(), QString("0"));
        GridBoard& five = f.board(games::GameId::Card12m5);
        five.adraw.setSelected(1, true);
        five.cells[0].setText("5");
        QCOMPARE(five.total[1].Text(), QString("25.00"));
        QCOMPARE(five.ta.Caption(), QString("50"));
    }

    // One key typed into an empty stake cell: a digit is taken, anything else leaves it empty.
    void board_keyIntoAnEmptyCell_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        for (int d = 0; d <= 9; ++d)
            QTest::addRow("%d", d) << int(Qt::Key_0) + d << QString::number(d);
        QTest::newRow("letter") << int(Qt::Key_A) << "";
        QTest::newRow("minus") << int(Qt::Key_Minus) << "";
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << "";
        QTest::newRow("Tab") << int(Qt::Key_Tab) << "";
    }
    void board_keyIntoAnEmptyCell() {
        QFETCH(int, key);
        QFETCH(QString, text);
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 0)));
        GridBoard& b = f.board();
        QVERIFY(b.cells[3].SetFocus());
        QTest::keyClick(b.cells[3].widget(), Qt::Key(key));
        QCOMPARE(b.cells[3].Text(), text);
        QCOMPARE(b.total[0].Text(), text.isEmpty() ? QString("0") : text);
    }

    void board_keyFilter() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 0)));
        GridBoard& b = f.board();
        type(b.cells[3], "0a7 -7");
        QCOMPARE(b.cells[3].Text(), QString("077"));
        QCOMPARE(b.total[0].Text(), QString("77"));
        QTest::keyClick(b.cells[3].widget(), Qt::Key_9);
        QCOMPARE(b.cells[3].Text(), QString("077")); // three digits at most
        QTest::keyClick(b.cells[3].widget(), Qt::Key_Backspace);
        QCOMPARE(b.cells[3].Text(), QString("07"));
        QVERIFY(b.cells[3].NoPaste());
        // Code can write anything; the cell keeps the text and counts its leading number.
        b.cells[4].setText("007");
        QCOMPARE(b.total[0].Text(), QString("14"));
    }

    void board_lockedInTheAutomaticModeSwallowsKeys() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 0), 1));
        GridBoard& b = f.board();
        m.state(games::GameId::Card12m2).entryLock = true;
        type(b.cells[0], "12");
        QCOMPARE(b.cells[0].Text(), QString());
        b.cells[0].setText("4"); // the lobby's writes still land
        QCOMPARE(b.total[0].Text(), QString("4"));
        m.state(games::GameId::Card12m2).entryLock = false;
        type(b.cells[1], "2");
        QCOMPARE(b.cells[1].Text(), QString("2"));
        QVERIFY(!b.adraw.Enabled());
    }

    void board_focusColoursAndRightButtonLock() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 0)));
        GridBoard& b = f.board();
        b.cells[2].setText("12");
        QVERIFY(b.cells[2].SetFocus());
        QCOMPARE(b.cells[2].BackColor(), QColor(0, 255, 0));
        QCOMPARE(b.cells[2].SelLength(), 2);
        QVERIFY(b.cells[5].SetFocus());
        QCOMPARE(b.cells[2].BackColor(), QColor(255, 255, 255));
        QTest::mousePress(b.cells[5].widget(), Qt::RightButton);
        QVERIFY(b.cells[5].Locked());
        QTest::mouseRelease(b.cells[5].widget(), Qt::RightButton);
        QTest::mousePress(b.cells[5].widget(), Qt::LeftButton);
        QVERIFY(!b.cells[5].Locked());
        QTest::mouseRelease(b.cells[5].widget(), Qt::LeftButton);
    }

    void board_membersBetTextCodesAndClearing() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 0)));
        GridBoard& b = f.board();
        QCOMPARE(b.betText(), QString());
        b.cells[5].setText("2");
        b.cells[0].setText("1");
        b.cells[7].setText("0");
        QCOMPARE(b.betText(), QString("KS * 1,QH * 2"));
        QCOMPARE(b.card_name(10), QString("JC"));
        QCOMPARE(b.card_name(12), QString());
        QCOMPARE(b.card_name(-1), QString());
        b.allh[0].setText("3");
        b.cells[2].SetFocus();
        b.cleartext();
        for (int i = 0; i < 12; ++i)
            QCOMPARE(b.cells[i].Text(), QString());
        QCOMPARE(b.allh[0].Text(), QString("3"));
        QCOMPARE(b.cells[10].BackColor(), QColor(0, 255, 0));
        QVERIFY(b.cells[2].hasFocus());
        GridBoard& twenty = f.board(games::GameId::Card20m5);
        twenty.cells[16].setText("2");
        twenty.cells[0].setText("1");
        QCOMPARE(twenty.betText(), QString("AS * 1,TS * 2"));
        QCOMPARE(twenty.total[1].Text(), QString("15.00"));
    }

    // Today's results of the game in the strip; a text that is not a card never becomes a file name.
    void board_resultsStrip() {
        f.terminal().local().execute(
            "insert into result_details (RDATE, DRAW_NO, DRAW_TIME, RESULT, GAME_TYPE, GMAE_MRP) values "
            "('2026-12-17', 1, '00:10:00', 'KS', 'CARD12', '2'),"
            "('2026-12-17', 2, '00:20:00', '../../etc/x', 'CARD12', '2'),"
            "('2026-12-17', 3, '00:30:00', 'JC', 'CARD12', '2'),"
            "('2026-12-17', 1, '00:06:00', 'AH', 'CARD12', '5'),"
            "('2026-12-16', 4, '00:40:00', 'KS', 'CARD12', '2')");
        RefServer::get().admin(
            "INSERT INTO result_details VALUES ('2026-12-17', 1, '00:10:00', 'KS', 'CARD12', '2', 'n'),"
            "('2026-12-17', 2, '00:20:00', '../../etc/x', 'CARD12', '2', 'n'),"
            "('2026-12-17', 3, '00:30:00', 'JC', 'CARD12', '2', 'n'),"
            "('2026-12-17', 1, '00:06:00', 'AH', 'CARD12', '5', 'n')");
        VX_LOBBY(m, f.openBoard(QTime(12, 10, 0)));
        GridBoard& b = f.board();
        QVERIFY(!b.resultcard[1].Picture().isNull());
        QVERIFY(b.resultcard[2].Picture().isNull());
        QVERIFY(!b.resultcard[3].Picture().isNull());
        QVERIFY(b.resultcard[4].Picture().isNull());
        QCOMPARE(b.last_result.Caption(), QString("00:30:00"));
        QCOMPARE(b.resulttime[72].Caption(), QString("12:00"));
        QCOMPARE(b.VScroll.Value(), 14550);
        // The ladder's place, 73000 / 32767 x 14550 twips into the strip, falls inside a row: the
        // strip stops at that row's top (rows stand 1500 twips apart, scaled), so the row shows whole.
        const double place = 73000.0 / 32767 * 14550 * ui::scaley, pitch = 1500 * ui::scaley,
                     shownFrom = -b.strip.Top();
        QVERIFY2(shownFrom <= place && place - shownFrom < pitch, qPrintable(QString::number(shownFrom)));
        QVERIFY2(qAbs(shownFrom / pitch - std::round(shownFrom / pitch)) < 1e-3,
                 qPrintable(QString::number(shownFrom)));
        QCOMPARE(f.board(games::GameId::Card12m5).last_result.Caption(), QString("00:06:00"));
        QCOMPARE(f.board(games::GameId::Card20m5).last_result.Caption(), QString("8:50:00 AM"));
    }

    // On every screen the strip opens on the latest results: the slot of the day's last draw that
    // has a result, with its time under it, lies wholly in the strip's window, left of its bar.
    void board_stripShowsTheLatestResults_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QTime>("now");
        for (const QSize screen : {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)})
            for (const QTime now : {QTime(3, 40, 0), QTime(11, 8, 0), QTime(18, 45, 0), QTime(23, 45, 0)})
                QTest::newRow(qPrintable(
                    QString("%1x%2 %3").arg(screen.width()).arg(screen.height()).arg(now.toString("HH:mm"))))
                    << screen << now;
    }
    void board_stripShowsTheLatestResults() {
        QFETCH(QSize, screen);
        QFETCH(QTime, now);
        ui::setScreenSizeForTest(screen.width(), screen.height());
        const auto unscaled = qScopeGuard([] { ui::setScreenSizeForTest(0, 0); });
        VX_LOBBY(m, f.openBoard(now));
        for (const games::GameId game :
             {games::GameId::Card12m2, games::GameId::Card12m5, games::GameId::Card20m5}) {
            const QString form = games::game(game).window;
            m.switchTo(game);
            auto* board = dynamic_cast<boards::GridBoard*>(m.boardOnView());
            QVERIFY(board);
            QCOMPARE(board->widget()->width(), screen.width());
            const draws::drawplan& plan = board->game().plan;
            const int latest = draws::currentdraw(plan, now).number - 1;
            QRect view = testsupport::rectIn(board->stripWindow.widget(), board->widget());
            view.setRight(testsupport::rectIn(board->VScroll.widget(), board->widget()).left() - 1);
            const QRect slot = testsupport::rectIn(board->resultcard[latest].widget(), board->widget());
            const QRect time = testsupport::rectIn(board->resulttime[latest].widget(), board->widget());
            QVERIFY2(view.contains(slot) && view.contains(time),
                     qPrintable(QString("%1: the slot of draw %2 (%3) stands at %4 to %5, the view shows "
                                        "%6 to %7")
                                    .arg(form)
                                    .arg(latest)
                                    .arg(board->resulttime[latest].Caption())
                                    .arg(slot.top())
                                    .arg(time.bottom())
                                    .arg(view.top())
                                    .arg(view.bottom())));
        }
    }

    // Row and column boxes fill their lines; crossing boxes add up.
    void board_lineBoxes() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 0)));
        GridBoard& b = f.board();
        type(b.allh[0], "3");
        for (int c = 0; c < 4; ++c)
            QCOMPARE(b.cells[c].Text(), QString("3"));
        type(b.allv[1], "05");
        QCOMPARE(b.cells[1].Text(), QString("8"));  // KH: row 3 + column 5
        QCOMPARE(b.cells[5].Text(), QString("05")); // QH: the column's text as typed
        QCOMPARE(b.total[0].Text(), QString("27")); // 3 + 8 + 3 + 3 and 5 + 5 below
        b.allh[0].setText(QString());
        QCOMPARE(b.cells[0].Text(), QString());
        QCOMPARE(b.cells[1].Text(), QString("5")); // the column's value
        b.allh[2].setText("-4");
        QCOMPARE(b.allh[2].Text(), QString("4"));
        QCOMPARE(b.cells[9].Text(), QString("9"));
        // The lobby's Clear leaves every box empty whatever the order.
        QVERIFY(b.cells[0].SetFocus());
        press(Qt::Key_X);
        for (ui::TextBox* box : b.textBoxes())
            QCOMPARE(box->Text(), QString());
    }

    void board_arrowKeysAndPasteGuard() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 0)));
        GridBoard& b = f.board();
        QVERIFY(b.cells[10].SetFocus()); // JC, top left
        QTest::keyClick(b.cells[10].widget(), Qt::Key_Right);
        QVERIFY(b.cells[11].hasFocus()); // JD
        QTest::keyClick(b.cells[11].widget(), Qt::Key_Down);
        QVERIFY(b.cells[7].hasFocus()); // QD
        QCOMPARE(b.cells[11].BackColor(), QColor(255, 255, 255));
        QCOMPARE(b.cells[7].BackColor(), QColor(0, 255, 0));
        QTest::keyClick(b.cells[7].widget(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(b.cells[7].Locked());
        QTest::keyClick(b.cells[7].widget(), Qt::Key_1);
        QVERIFY(!b.cells[7].Locked());
        QCOMPARE(b.cells[7].Text(), QString("1"));
        GridBoard& twenty = f.board(games::GameId::Card20m5);
        m.switchTo(games::GameId::Card20m5);
        QVERIFY(twenty.cells[14].hasFocus());
        QTest::keyClick(twenty.cells[14].widget(), Qt::Key_Down);
        QVERIFY(twenty.cells[10].hasFocus()); // QC under JC
    }

    // The arrow that moved the focus goes no further: the box it lands in keeps its whole stake
    // selected, so the digit typed next replaces the stake. The moves at the edges wrap as the
    // board stands on screen; a shifted arrow moves as the bare one; Home, End and the arrows
    // without a move leave the focus where it is. Boxes: "c" cell, "h" row box, "v" column box,
    // with the index; a row whose target is its source moves nothing.
    void board_arrowKeyLeavesTheTargetSelected_data() {
        QTest::addColumn<games::GameId>("board");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("to");
        const auto row = [](const char* name, games::GameId board, const QString& from, Qt::Key key,
                            const QString& to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::newRow(name) << board << from << int(key) << int(modifiers) << to;
        };
        const games::GameId c12m2 = games::GameId::Card12m2, c12m5 = games::GameId::Card12m5,
                            c20 = games::GameId::Card20m5;
        row("12 right", c12m2, "c10", Qt::Key_Right, "c11");
        row("12 left", c12m2, "c11", Qt::Key_Left, "c10");
        row("12 up", c12m2, "c7", Qt::Key_Up, "c11");
        row("12 JS right into its row box", c12m2, "c8", Qt::Key_Right, "h2");
        // Twelve cards: Right along the kings into the row box and on to the column boxes.
        row("12 KC right", c12m2, "c2", Qt::Key_Right, "c3");
        row("12 KD right", c12m2, "c3", Qt::Key_Right, "c1");
        row("12 KH right", c12m2, "c1", Qt::Key_Right, "c0");
        row("12 KS right to its row box", c12m2, "c0", Qt::Key_Right, "h0");
        row("12 row box 0 right to the column boxes", c12m2, "h0", Qt::Key_Right, "v2");
        row("12 JC left to its own row box", c12m2, "c10", Qt::Key_Left, "h2");
        row("12 KC left to the queens' row box", c12m2, "c2", Qt::Key_Left, "h1");
        row("12 QD left", c12m2, "c7", Qt::Key_Left, "c6");
        row("12 JH up to its column box", c12m2, "c9", Qt::Key_Up, "v1");
        row("12 column box 1 down to JH", c12m2, "v1", Qt::Key_Down, "c9");
        row("12 KS down to its column box", c12m2, "c0", Qt::Key_Down, "v0");
        row("12 JD down", c12m2, "c11", Qt::Key_Down, "c7");
        row("12 row box 0 down round to row box 2", c12m2, "h0", Qt::Key_Down, "h2");
        row("12 row box 2 up round to row box 0", c12m2, "h2", Qt::Key_Up, "h0");
        row("12 row box 1 left", c12m2, "h1", Qt::Key_Left, "c4");
        row("12 row box 1 right", c12m2, "h1", Qt::Key_Right, "c2");
        row("12 spades box right round to clubs", c12m2, "v0", Qt::Key_Right, "v2");
        row("12 clubs box left to row box 0", c12m2, "v2", Qt::Key_Left, "h0");
        row("12 column box 3 left", c12m2, "v3", Qt::Key_Left, "v2");
        row("12 column box 3 up", c12m2, "v3", Qt::Key_Up, "c3");
        row("12 shifted", c12m2, "c5", Qt::Key_Left, "c7", Qt::ShiftModifier);
        row("12 with Ctrl", c12m2, "c5", Qt::Key_Up, "c9", Qt::ControlModifier);
        row("12 Home", c12m2, "c10", Qt::Key_Home, "c10");
        row("12 End", c12m2, "h1", Qt::Key_End, "h1");
        row("12 Page Down", c12m2, "v1", Qt::Key_PageDown, "v1");
        // The price-5 board moves as the price-2 board.
        row("12/5 JC left", c12m5, "c10", Qt::Key_Left, "h2");
        row("12/5 JS up", c12m5, "c8", Qt::Key_Up, "v0");
        row("12/5 row box 2 up", c12m5, "h2", Qt::Key_Up, "h0");
        row("12/5 row box 0 right", c12m5, "h0", Qt::Key_Right, "v2");
        row("12/5 spades box right", c12m5, "v0", Qt::Key_Right, "v2");
        row("12/5 KH down", c12m5, "c1", Qt::Key_Down, "v1");
        row("12/5 Home", c12m5, "c0", Qt::Key_Home, "c0");
        // Twenty cards: the ten line below the aces, the row boxes J, Q, K, A, T from the top.
        row("20 JC left to its own row box", c20, "c14", Qt::Key_Left, "h3");
        row("20 TC left to the aces' row box", c20, "c18", Qt::Key_Left, "h0");
        row("20 clubs box left to the tens' row box", c20, "v2", Qt::Key_Left, "h4");
        row("20 row box 0 right to TC", c20, "h0", Qt::Key_Right, "c18");
        row("20 row box 4 right to the column boxes", c20, "h4", Qt::Key_Right, "v2");
        row("20 spades box right round to clubs", c20, "v0", Qt::Key_Right, "v2");
        row("20 JS up to its column box", c20, "c12", Qt::Key_Up, "v0");
        row("20 row box 4 down round to row box 3", c20, "h4", Qt::Key_Down, "h3");
        row("20 row box 0 down to row box 4", c20, "h0", Qt::Key_Down, "h4");
        row("20 AC down to TC", c20, "c2", Qt::Key_Down, "c18");
        row("20 JC down", c20, "c14", Qt::Key_Down, "c10");
        row("20 AS down shifted", c20, "c0", Qt::Key_Down, "c16", Qt::ShiftModifier);
        row("20 AH left shifted", c20, "c1", Qt::Key_Left, "c3", Qt::ShiftModifier);
        row("20 TS up with Ctrl", c20, "c16", Qt::Key_Up, "c0", Qt::ControlModifier);
        row("20 column box 3 up", c20, "v3", Qt::Key_Up, "c19");
        // The moves left to the builder wrap like their neighbours.
        row("20 row box 3 up round to row box 4", c20, "h3", Qt::Key_Up, "h4");
        row("20 column box 1 down round to JH", c20, "v1", Qt::Key_Down, "c13");
        row("20 Home", c20, "c14", Qt::Key_Home, "c14");
        row("20 End", c20, "v2", Qt::Key_End, "v2");
        row("20 Enter", c20, "h0", Qt::Key_Return, "h0");
    }
    void board_arrowKeyLeavesTheTargetSelected() {
        QFETCH(games::GameId, board);
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, to);
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 0)));
        m.switchTo(board);
        boards::GridBoard& b = f.board(board);
        auto box = [&b](const QString& name) -> ui::TextBox& {
            const int i = name.mid(1).toInt();
            return name[0] == 'h' ? b.allh[i] : name[0] == 'v' ? b.allv[i] : b.cells[i];
        };
        if (from == to) {
            testsupport::keyMovesNothing(box(from), key, Qt::KeyboardModifiers(modifiers), b.textBoxes());
            return;
        }
        ui::TextBox& target = box(to);
        testsupport::keyThenDigit(box(from), key, Qt::KeyboardModifiers(modifiers), target);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(target.BackColor(), QColor(0, 255, 0));
        QCOMPARE(box(from).BackColor(), from[0] == 'c' ? QColor(255, 255, 255) : QColor(192, 192, 255));
    }

    void board_chipsButtonsAndLuckyPick() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 0)));
        GridBoard& b = f.board();
        QCOMPARE(b.selchip.Caption(), QString("1"));
        QTest::mouseClick(b.chips[3].widget(), Qt::LeftButton);
        QCOMPARE(b.selchip.Caption(), QString("10"));
        QCOMPARE(b.chips[3].BorderStyle(), 1);
        QCOMPARE(b.chips[0].BorderStyle(), 0);
        QTest::mouseClick(b.btncard[4].widget(), Qt::LeftButton);
        QTest::mouseClick(b.btncard[4].widget(), Qt::LeftButton);
        QCOMPARE(b.cells[4].Text(), QString("20"));
        QCOMPARE(b.btncard[4].Caption(), QString("20"));
        QTest::mouseClick(b.btncard[4].widget(), Qt::RightButton);
        QCOMPARE(b.cells[4].Text(), QString("10"));
        QTest::mouseClick(b.btncard[4].widget(), Qt::RightButton);
        QCOMPARE(b.cells[4].Text(), QString());
        QCOMPARE(b.btncard[4].Caption(), QString("QS"));
        QTest::mouseClick(b.horiall[2].widget(), Qt::LeftButton);
        QCOMPARE(b.allh[2].Text(), QString("10"));
        QCOMPARE(b.cells[8].Text(), QString("10"));
        // Locked in the automatic mode: the buttons and the lucky pick do nothing, the chips still choose.
        app::session().autobuyclaim = 1;
        m.state(games::GameId::Card12m2).entryLock = true;
        QTest::mouseClick(b.btncard[0].widget(), Qt::LeftButton);
        QCOMPARE(b.cells[0].Text(), QString());
        f.click(b.lp);
        QCOMPARE(b.allh[2].Text(), QString("10"));
        QTest::mouseClick(b.chips[0].widget(), Qt::LeftButton);
        QCOMPARE(b.selchip.Caption(), QString("1"));
        m.state(games::GameId::Card12m2).entryLock = false;
        f.click(b.lp);
        int staked = 0;
        for (int i = 0; i < 12; ++i)
            if (!b.cells[i].Text().isEmpty()) {
                ++staked;
                QCOMPARE(b.cells[i].Text(), QString("1"));
                QVERIFY(b.cells[i].hasFocus());
            }
        QCOMPARE(staked, 1);
        QCOMPARE(b.allh[2].Text(), QString());
        QCOMPARE(b.total[0].Text(), QString("1"));
    }

    // Tab walks each board's own order from a start control; each step is named "name" + index.
    void board_tabOrder_data() {
        QTest::addColumn<games::GameId>("board");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("CARD12 at 2") << games::GameId::Card12m2 << "adraw"
                                     << QStringList(
                                            {"allh2", "cells11", "cells10", "cells9", "cells8", "allh1"});
        QTest::newRow("CARD20") << games::GameId::Card20m5 << "cells12"
                                << QStringList({"cells13", "cells14", "cells15", "allh3",   "cells8",
                                                "cells9",  "cells10", "cells11", "allh2",   "cells4",
                                                "cells5",  "cells6",  "cells7",  "allh1",   "cells0",
                                                "cells1",  "cells2",  "cells3",  "allh0",   "allh4",
                                                "cells19", "cells18", "cells17", "cells16", "allv0",
                                                "allv1",   "allv2",   "allv3"});
    }
    void board_tabOrder() {
        QFETCH(games::GameId, board);
        QFETCH(QString, start);
        QFETCH(QStringList, order);
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 0), 0, 0));
        m.switchTo(board);
        boards::GridBoard& b = f.board(board);
        QVERIFY(start == "adraw" ? b.adraw.SetFocus() : b.cells[start.mid(5).toInt()].SetFocus());
        QStringList seen;
        for (qsizetype i = 0; i < order.size(); ++i) {
            QTest::keyClick(b.ActiveControl()->widget(), Qt::Key_Tab);
            ui::Control* c = b.ActiveControl();
            seen << c->Name() + QString::number(c->Index());
        }
        QCOMPARE(seen, order);
    }

    void board_keyboardModeHidesTheButtons() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 0), 0, 0));
        GridBoard& b = f.board();
        QVERIFY(!b.btncard[0].Visible());
        QVERIFY(!b.horiall[0].Visible());
        QVERIFY(!b.verall[0].Visible());
        QVERIFY(b.lp.Visible());
        QVERIFY(b.chips[0].Visible());
    }
};

VX_TEST_MAIN(TestGridBoard)
#include "tst_gridboard.moc"
