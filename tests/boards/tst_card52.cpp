// The two 52-card boards in the real card lobby on the reference server: the switch to them,
// stake entry by keys, line boxes and pointer, the lock, the keyboard moves, a sale with its
// tickets, a settled result with its win frame, and the results strip.
#include "app/screens.h"
#include "app/session.h"
#include "boards/card52board.h"
#include "boards/cardart.h"
#include "lobby/cardlobby.h"
#include "platform/os/clock.h"
#include "platform/ui/scaler.h"
#include "support/barcodes.h"
#include "support/boardkeys.h"
#include "support/hotkeys.h"
#include "support/lobbyfixture.h"
#include "support/screens.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QScopeGuard>
#include <QtTest>

#include <cmath>

using boards::Card52Board;
using lobby::CardLobby;
using testsupport::press;
using testsupport::RefServer;
using testsupport::screenshot;
using testsupport::staked;
using testsupport::totals;
using testsupport::type;

namespace {

const QColor kYellow(255, 255, 0), kGreen(0, 255, 0), kLineBox(192, 192, 255);

games::GameId idOf(int mrp) {
    return mrp == 2 ? games::GameId::Card52m2 : games::GameId::Card52m5;
}

// The first draw after 10:00 of each price: draw 61.
QTime draw61(int mrp) {
    return mrp == 2 ? QTime(10, 4) : QTime(10, 7);
}

} // namespace

class TestCard52 : public QObject {
    Q_OBJECT

    // The price-2 board, the price-5 one where a test names it; in the Mouse mode unless a test says
    // otherwise.
    testsupport::BoardFixture<Card52Board> f{games::GameId::Card52m2, 1};
    testsupport::ScriptedDialogs& boxes = f.boxes;
    media::RecordingPrinter& paper = f.paper;

private slots:
    void init() { f.reset(); }
    void cleanup() {
        f.done();
        QCOMPARE(boxes.pending(), 0);
    }

    // ---- switching ------------------------------------------------------------------------------

    void switch_byKeyAndButton_data() {
        QTest::addColumn<int>("mrp");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<QString>("drawTime");
        QTest::newRow("F5") << 2 << true << "10:04:00 AM";
        QTest::newRow("price-2 button") << 2 << false << "10:04:00 AM";
        QTest::newRow("F6") << 5 << true << "10:07:00 AM";
        QTest::newRow("price-5 button") << 5 << false << "10:07:00 AM";
    }
    void switch_byKeyAndButton() {
        QFETCH(int, mrp);
        QFETCH(bool, byKey);
        app::session().mouseplay = 0;
        VX_LOBBY(m, f.open(QTime(10, 0, 5)));
        f.board12().cells[0].setText("4");
        if (byKey)
            QTest::keyClick(f.board12().cells[10].widget(), mrp == 2 ? Qt::Key_F5 : Qt::Key_F6);
        else
            QTest::mouseClick((mrp == 2 ? m.lblbtncard52m2 : m.lblbtncard52m5).widget(), Qt::LeftButton);
        Card52Board& b = f.board(idOf(mrp));
        QVERIFY(b.Visible());
        QVERIFY(!f.board12().Visible());
        QVERIFY(!f.board(idOf(mrp == 2 ? 5 : 2)).Visible());
        QCOMPARE(m.boardOnView(), &b);
        QVERIFY(b.cells[27].hasFocus());
        QCOMPARE(b.cells[27].BackColor(), kYellow);
        QCOMPARE(app::session().curgame, QString("CARD52"));
        QCOMPARE(app::session().curmrp, mrp);
        QCOMPARE((mrp == 2 ? m.lblbtncard52m2 : m.lblbtncard52m5).ForeColor(), QColor(255, 0, 0));
        QCOMPARE(m.lblbtncard12m2.ForeColor(), QColor(0, 0, 0));
        QCOMPARE(f.board12().cells[0].Text(), QString()); // the board left was cleared
        // The board's own draw and price.
        QTEST(b.CDRAW_TIME.Caption(), "drawTime");
        QCOMPARE(b.game_name.Caption(), QString("CARD52_61"));
        QCOMPARE(b.cdrawno.Caption(), QString("61"));
        QCOMPARE(b.adraw.ListCount(), 84);
        QCOMPARE(b.adraw.List(0), b.CDRAW_TIME.Caption());
        QCOMPARE(b.adraw.SelCount(), 1);
        QCOMPARE(b.MRP.Caption(), mrp == 2 ? QString("2.00") : QString("5.00"));
        QCOMPARE(b.lblwin.Caption(), mrp == 2 ? QString("WIN:-90.00") : QString("WIN:-225.00"));
        QCOMPARE(totals(b), QStringList({"0", "0.00", "0", "0"}));
        // The Keyboard mode hides the pointer buttons, not the lucky pick.
        for (int i = 1; i <= 52; ++i)
            QVERIFY(!b.btncard[i].Visible());
        for (const ui::CommandButton& h : b.horiall)
            QVERIFY(!h.Visible());
        QVERIFY(b.lp.Visible());
        // Back to the first board by its key.
        QTest::keyClick(b.cells[27].widget(), Qt::Key_F1);
        QVERIFY(f.board12().Visible());
        QVERIFY(!b.Visible());
    }

    // The draw each board finds at its load, at the edges of the day.
    void load_data() {
        QTest::addColumn<int>("mrp");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QString>("drawTime");
        QTest::addColumn<QString>("gameName");
        QTest::addColumn<int>("items");
        QTest::newRow("2 before the first draw") << 2 << QTime(0, 2, 10) << "12:04:00 AM"
                                                 << "CARD52_1" << 144;
        QTest::newRow("2 on a draw") << 2 << QTime(0, 14) << "12:14:00 AM"
                                     << "CARD52_2" << 143;
        QTest::newRow("2 a second later") << 2 << QTime(0, 14, 1) << "12:24:00 AM"
                                          << "CARD52_3" << 142;
        QTest::newRow("2 last draw") << 2 << QTime(23, 54) << "11:54:00 PM"
                                     << "CARD52_144" << 1;
        QTest::newRow("2 after the last") << 2 << QTime(23, 56) << "12:04:00 AM"
                                          << "CARD52_145" << 0;
        QTest::newRow("5 at the first draw") << 5 << QTime(0, 7) << "12:07:00 AM"
                                             << "CARD52_1" << 144;
        QTest::newRow("5 a second later") << 5 << QTime(0, 7, 1) << "12:17:00 AM"
                                          << "CARD52_2" << 143;
        QTest::newRow("5 at the price-2 close") << 5 << QTime(23, 56) << "11:57:00 PM"
                                                << "CARD52_144" << 1;
    }
    void load() {
        QFETCH(int, mrp);
        QFETCH(QTime, now);
        VX_LOBBY(m, f.openBoard(idOf(mrp), now));
        Card52Board& b = f.board(idOf(mrp));
        QTEST(b.CDRAW_TIME.Caption(), "drawTime");
        QTEST(b.game_name.Caption(), "gameName");
        QCOMPARE(b.cdrawno.Caption(), b.game_name.Caption().mid(7));
        QTEST(b.adraw.ListCount(), "items");
        if (b.adraw.ListCount() > 0) {
            QCOMPARE(b.adraw.SelCount(), 1);
            QVERIFY(b.adraw.Selected(0));
            QCOMPARE(b.adraw.List(b.adraw.ListCount() - 1),
                     mrp == 2 ? QString("11:54:00 PM") : QString("11:57:00 PM"));
            QCOMPARE(totals(b), QStringList({"0", "0.00", "0", "0"}));
        } else {
            QCOMPARE(b.adraw.SelCount(), 0);
            QCOMPARE(b.total[0].Text(), QString()); // no recount has run
        }
        QCOMPARE(b.VScroll.Value(), now.hour() == 23 ? 24320 : 0);
    }

    // ---- typing and totals ----------------------------------------------------------------------

    void typing_data() {
        QTest::addColumn<int>("mrp");
        QTest::newRow("price 2") << 2;
        QTest::newRow("price 5") << 5;
    }
    void typing() {
        QFETCH(int, mrp);
        VX_LOBBY(m, f.openBoard(idOf(mrp), QTime(10, 0, 5)));
        Card52Board& b = f.board(idOf(mrp));
        type(b.cells[27], "5");
        QCOMPARE(b.cells[27].Text(), QString("5"));
        QCOMPARE(totals(b), QStringList({"5", mrp == 2 ? "10.00" : "25.00", "5", mrp == 2 ? "10" : "25"}));
        b.adraw.setSelected(1, true);
        b.adraw.setSelected(2, true);
        QCOMPARE(totals(b), QStringList({"5", mrp == 2 ? "10.00" : "25.00", "15", mrp == 2 ? "30" : "75"}));
        // Digits only, three at most; Backspace still works.
        type(b.cells[3], "a1b234");
        QCOMPARE(b.cells[3].Text(), QString("123"));
        QTest::keyClick(b.cells[3].widget(), Qt::Key_Backspace);
        QCOMPARE(b.cells[3].Text(), QString("12"));
        // Writes by code: a negative value turns positive, "007" stays and counts 7, the spare cell
        // never counts.
        b.cells[7].setText("-4");
        QCOMPARE(b.cells[7].Text(), QString("4"));
        b.cells[1].setText("007");
        b.cells[0].setText("9");
        QCOMPARE(b.total[0].Text(), QString("28"));
        QCOMPARE(b.btncard[1].Caption(), QString("007"));
        QCOMPARE(b.betText(), QString("AS * 7,3S * 12,7S * 4,AC * 5"));
        b.cells[27].setText("");
        QCOMPARE(b.btncard[27].Caption(), QString("AC"));
        // No draw selected: the draws' totals are 0, one draw's stay.
        for (int i = 0; i < b.adraw.ListCount(); ++i)
            b.adraw.setSelected(i, false);
        QCOMPARE(totals(b), QStringList({"23", mrp == 2 ? "46.00" : "115.00", "0", "0"}));
        // The sale's price and the totals' price are the row's.
        QCOMPARE(b.amount(), 23.0 * b.game().mrp);
        QCOMPARE(b.MRP.Caption(), b.game().priceText());
    }

    // ---- line boxes ---------------------------------------------------------------------------

    void lineBoxes_data() {
        QTest::addColumn<int>("mrp");
        QTest::newRow("price 2") << 2;
        QTest::newRow("price 5") << 5;
    }
    void lineBoxes() {
        QFETCH(int, mrp);
        VX_LOBBY(m, f.openBoard(idOf(mrp), QTime(10, 0, 5)));
        Card52Board& b = f.board(idOf(mrp));
        type(b.allh[1], "5"); // spades
        QStringList spades;
        for (int i = 1; i <= 13; ++i)
            spades << QString("%1:5").arg(i);
        QCOMPARE(staked(b), spades);
        QCOMPARE(b.total[0].Text(), QString("65"));
        QCOMPARE(b.total[1].Text(), mrp == 2 ? QString("130.00") : QString("325.00"));
        QCOMPARE(b.allh[1].BackColor(), kYellow);
        type(b.allv[1], "2"); // aces
        QCOMPARE(b.allh[1].BackColor(), kLineBox);
        QCOMPARE(b.cells[1].Text(), QString("7"));
        QCOMPARE(b.cells[14].Text(), QString("2"));
        QCOMPARE(b.cells[40].Text(), QString("2"));
        QCOMPARE(b.total[0].Text(), QString("73"));
        b.allh[1].setText("");
        QCOMPARE(staked(b), QStringList({"1:2", "14:2", "27:2", "40:2"}));
        // Clubs typed as 007 keep the zeros where the rank box is empty.
        b.allv[1].setText("0");
        type(b.allh[3], "007");
        QCOMPARE(b.cells[27].Text(), QString("7"));
        QCOMPARE(b.cells[28].Text(), QString("007"));
        QCOMPARE(b.cells[1].Text(), QString("0"));
        // The board's own clearing empties the cells and keeps the line boxes.
        b.cells[20].SetFocus();
        b.cleartext();
        QCOMPARE(staked(b), QStringList());
        QCOMPARE(b.allh[3].Text(), QString("007"));
        QCOMPARE(b.allv[1].Text(), QString("0"));
        QCOMPARE(b.cells[27].BackColor(), kGreen);
        QVERIFY(b.cells[20].hasFocus());
        QCOMPARE(totals(b), QStringList({"0", "0.00", "0", "0"}));
        // The lobby's Clear empties every box and gives the ace of clubs the focus.
        b.allv[13].setText("4");
        QTest::keyClick(b.cells[20].widget(), Qt::Key_X);
        for (ui::TextBox* box : b.textBoxes())
            QCOMPARE(box->Text(), QString());
        QVERIFY(b.cells[27].hasFocus());
        // Double writes cells, not line boxes.
        b.allv[13].setText("3");
        f.click(m.lbldbl);
        QCOMPARE(b.cells[13].Text(), QString("6"));
        QCOMPARE(b.allv[13].Text(), QString("3"));
    }

    // ---- pointer entry ------------------------------------------------------------------------

    void chipsButtonsAndLuckyPick_data() {
        QTest::addColumn<int>("mrp");
        QTest::newRow("price 2") << 2;
        QTest::newRow("price 5") << 5;
    }
    void chipsButtonsAndLuckyPick() {
        QFETCH(int, mrp);
        VX_LOBBY(m, f.openBoard(idOf(mrp), QTime(10, 0, 5)));
        Card52Board& b = f.board(idOf(mrp));
        QVERIFY(b.btncard[5].Visible());
        QVERIFY(!b.btncard[0].Visible());
        QCOMPARE(b.selchip.Caption(), QString("1"));
        QTest::mouseClick(b.chips[3].widget(), Qt::LeftButton);
        QCOMPARE(b.selchip.Caption(), QString("10"));
        QCOMPARE(b.chips[3].BorderStyle(), 1);
        QCOMPARE(b.chips[0].BorderStyle(), 0);
        QTest::mouseClick(b.btncard[5].widget(), Qt::LeftButton);
        QCOMPARE(b.cells[5].Text(), QString("10"));
        QCOMPARE(b.btncard[5].Caption(), QString("10"));
        QTest::mouseClick(b.btncard[5].widget(), Qt::RightButton);
        QCOMPARE(b.cells[5].Text(), QString());
        QCOMPARE(b.btncard[5].Caption(), QString("5S"));
        QTest::mouseClick(b.btncard[5].widget(), Qt::RightButton); // nothing to take off
        QCOMPARE(b.cells[5].Text(), QString());
        // A rank button fills its rank box and the box its four cells; a suit button its suit.
        QTest::mouseClick(b.chips[2].widget(), Qt::LeftButton);
        QTest::mouseClick(b.horiall[13].widget(), Qt::LeftButton);
        QCOMPARE(b.allv[13].Text(), QString("5"));
        QCOMPARE(staked(b), QStringList({"13:5", "26:5", "39:5", "52:5"}));
        QTest::mouseClick(b.verall[2].widget(), Qt::LeftButton);
        QCOMPARE(b.allh[2].Text(), QString("5"));
        QCOMPARE(b.cells[14].Text(), QString("5"));
        QCOMPARE(b.cells[26].Text(), QString("10"));
        QCOMPARE(b.btncard[26].Caption(), QString("10"));
        // Chip 20 takes a stake of 15 off whole, one of 25 down to 5.
        QTest::mouseClick(b.chips[4].widget(), Qt::LeftButton);
        b.cells[30].setText("15");
        b.cells[31].setText("25");
        QTest::mouseClick(b.btncard[30].widget(), Qt::RightButton);
        QTest::mouseClick(b.btncard[31].widget(), Qt::RightButton);
        QCOMPARE(b.cells[30].Text(), QString());
        QCOMPARE(b.cells[31].Text(), QString("5"));
        // The lucky pick: every box emptied, one cell at 1, in green with the focus.
        QTest::mouseClick(b.lp.widget(), Qt::LeftButton);
        const QStringList picked = staked(b);
        QCOMPARE(picked.size(), 1);
        const int cell = picked[0].section(':', 0, 0).toInt();
        QCOMPARE(b.cells[cell].Text(), QString("1"));
        QVERIFY(b.cells[cell].hasFocus());
        QCOMPARE(b.cells[cell].BackColor(), kGreen);
        for (const ui::TextBox& box : b.allh)
            QCOMPARE(box.Text(), QString());
        for (const ui::TextBox& box : b.allv)
            QCOMPARE(box.Text(), QString());
        QCOMPARE(totals(b), QStringList({"1", mrp == 2 ? "2.00" : "5.00", "1", mrp == 2 ? "2" : "5"}));
        QCOMPARE(b.selchip.Caption(), QString("20")); // the chip stays chosen
        // Picks fall on the 52 cards only, all of them in time.
        QSet<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int k = b.lprnd();
            QVERIFY2(k >= 1 && k <= 52, qPrintable(QString::number(k)));
            seen << k;
        }
        QCOMPARE(seen.size(), 52);
    }

    // ---- the lock -----------------------------------------------------------------------------

    // In the automatic mode the lobby's flag locks stake entry, not the moves, the chips or the
    // lobby's own writes; in the Normal mode the flag locks nothing. Delete in a line box still
    // rewrites its line while locked: Delete types no character.
    void lock_data() {
        QTest::addColumn<int>("mrp");
        QTest::addColumn<int>("autobuy");
        QTest::newRow("2 automatic") << 2 << 1;
        QTest::newRow("5 automatic") << 5 << 1;
        QTest::newRow("2 normal") << 2 << 0;
    }
    void lock() {
        QFETCH(int, mrp);
        QFETCH(int, autobuy);
        VX_LOBBY(m, f.openBoard(idOf(mrp), QTime(10, 0, 5), autobuy));
        if (autobuy) m.switchTo(idOf(mrp)); // the automatic mode switches without clearing
        Card52Board& b = f.board(idOf(mrp));
        QCOMPARE(b.adraw.Enabled(), autobuy == 0);
        b.cells[3].setText("3");
        b.allv[2].setText("4");
        m.state(idOf(mrp)).entryLock = true;
        const bool locked = autobuy == 1;
        type(b.cells[27], "5");
        QCOMPARE(b.cells[27].Text(), locked ? QString() : QString("5"));
        type(b.cells[3], "");
        QTest::keyClick(b.cells[3].widget(), Qt::Key_End);
        QTest::keyClick(b.cells[3].widget(), Qt::Key_Backspace);
        QCOMPARE(b.cells[3].Text(), locked ? QString("3") : QString());
        type(b.allh[4], "6");
        QCOMPARE(b.allh[4].Text(), locked ? QString() : QString("6"));
        QTest::mouseClick(b.btncard[10].widget(), Qt::LeftButton);
        QCOMPARE(b.cells[10].Text(), locked ? QString() : QString("1"));
        QTest::mouseClick(b.horiall[9].widget(), Qt::LeftButton);
        QCOMPARE(b.allv[9].Text(), locked ? QString() : QString("1"));
        QTest::mouseClick(b.chips[1].widget(), Qt::LeftButton);
        QCOMPARE(b.selchip.Caption(), QString("2"));
        const QStringList before = staked(b);
        QTest::mouseClick(b.lp.widget(), Qt::LeftButton);
        if (locked)
            QCOMPARE(staked(b), before);
        else
            QCOMPARE(staked(b).size(), 1);
        // The moves go on.
        QVERIFY(b.cells[27].SetFocus());
        QTest::keyClick(b.cells[27].widget(), Qt::Key_Right);
        QVERIFY(b.cells[40].hasFocus());
        // Delete in a line box rewrites its line, locked or not.
        b.allv[2].setText("4");
        QCOMPARE(b.cells[15].Text(), QString("4"));
        QVERIFY(b.allv[2].SetFocus());
        QTest::keyClick(b.allv[2].widget(), Qt::Key_Delete);
        QCOMPARE(b.allv[2].Text(), QString());
        QCOMPARE(b.cells[15].Text(), QString());
        // The lobby's own writes are recounted.
        b.cells[52].setText("2");
        f.click(m.lbldbl);
        QCOMPARE(b.cells[52].Text(), QString("4"));
        f.click(m.lblclear);
        for (ui::TextBox* box : b.textBoxes())
            QCOMPARE(box->Text(), QString());
    }

    // ---- keyboard moves -----------------------------------------------------------------------

    // The arrow keys walk the board as it stands on screen: rank lines A to K from the top, each
    // with its clubs, diamonds, hearts and spades cells and its rank box, the suit boxes under the
    // columns. The box reached has its whole stake selected, so the digit typed next replaces it;
    // a shifted arrow moves as the bare one; the ends that take no step, Home and End move nothing.
    // Boxes: "c" cell, "h" suit box (1 S, 2 H, 3 C, 4 D), "v" rank box (1 A to 13 K); a row whose
    // target is its source moves nothing.
    void moves_data() {
        QTest::addColumn<int>("mrp");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("to");
        const auto row = [](const char* name, int mrp, const QString& from, Qt::Key key, const QString& to,
                            Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::newRow(name) << mrp << from << int(key) << int(modifiers) << to;
        };
        // Cells.
        row("AS up to the hearts box", 2, "c1", Qt::Key_Up, "h2");
        row("AH up to the diamonds box", 2, "c14", Qt::Key_Up, "h4");
        row("AD up to the clubs box", 5, "c40", Qt::Key_Up, "h3");
        row("AC up to its own box", 2, "c27", Qt::Key_Up, "h3");
        row("5C up", 2, "c31", Qt::Key_Up, "c30");
        row("KS down to its box", 2, "c13", Qt::Key_Down, "h1");
        row("KD down to its box", 2, "c52", Qt::Key_Down, "h4");
        row("QH down", 5, "c25", Qt::Key_Down, "c26");
        row("2C left to the aces' rank box", 5, "c28", Qt::Key_Left, "v1");
        row("KC left to the queens' rank box", 2, "c39", Qt::Key_Left, "v12");
        row("7H left", 2, "c20", Qt::Key_Left, "c46");
        row("AC right", 2, "c27", Qt::Key_Right, "c40");
        row("AD right", 2, "c40", Qt::Key_Right, "c14");
        row("AH right", 5, "c14", Qt::Key_Right, "c1");
        row("KS right to its rank box", 2, "c13", Qt::Key_Right, "v13");
        // Rank boxes.
        row("rank 1 right to 2C", 2, "v1", Qt::Key_Right, "c28");
        row("rank 12 right to KC", 2, "v12", Qt::Key_Right, "c39");
        row("rank 13 right to the clubs box", 2, "v13", Qt::Key_Right, "h3");
        row("rank 9 left to 9S", 5, "v9", Qt::Key_Left, "c9");
        row("rank 13 down round to rank 1", 5, "v13", Qt::Key_Down, "v1");
        row("rank 2 up", 2, "v2", Qt::Key_Up, "v1");
        row("rank 6 down", 2, "v6", Qt::Key_Down, "v7");
        // Suit boxes.
        row("clubs box left to rank 13", 2, "h3", Qt::Key_Left, "v13");
        row("clubs box right", 5, "h3", Qt::Key_Right, "h4");
        row("diamonds box right", 2, "h4", Qt::Key_Right, "h2");
        row("hearts box left", 2, "h2", Qt::Key_Left, "h4");
        row("spades box left", 2, "h1", Qt::Key_Left, "h2");
        row("diamonds box up to KD", 2, "h4", Qt::Key_Up, "c52");
        row("hearts box up to KH", 5, "h2", Qt::Key_Up, "c26");
        // Modifiers play no part.
        row("shifted", 2, "c2", Qt::Key_Down, "c3", Qt::ShiftModifier);
        row("with Ctrl", 5, "c8", Qt::Key_Right, "v8", Qt::ControlModifier);
        row("with Alt", 2, "v4", Qt::Key_Up, "v3", Qt::AltModifier);
        // No move.
        row("AC left stays", 2, "c27", Qt::Key_Left, "c27");
        row("rank 1 up stays", 5, "v1", Qt::Key_Up, "v1");
        row("spades box right stays", 5, "h1", Qt::Key_Right, "h1");
        row("suit box down stays", 2, "h2", Qt::Key_Down, "h2");
        row("Home", 2, "c30", Qt::Key_Home, "c30");
        row("End", 5, "v5", Qt::Key_End, "v5");
        row("Page Down", 2, "h3", Qt::Key_PageDown, "h3");
    }
    void moves() {
        QFETCH(int, mrp);
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, to);
        VX_LOBBY(m, f.openBoard(idOf(mrp), QTime(10, 0, 5), 0, 0));
        Card52Board& b = f.board(idOf(mrp));
        auto box = [&b](const QString& name) -> ui::TextBox& {
            const int i = name.mid(1).toInt();
            return name[0] == 'h' ? b.allh[i] : name[0] == 'v' ? b.allv[i] : b.cells[i];
        };
        if (from == to) {
            testsupport::keyMovesNothing(box(from), key, Qt::KeyboardModifiers(modifiers), b.textBoxes());
            return;
        }
        testsupport::keyThenDigit(box(from), key, Qt::KeyboardModifiers(modifiers), box(to));
        if (QTest::currentTestFailed()) return;
        QCOMPARE(box(to).BackColor(), kYellow);
        QCOMPARE(box(from).BackColor(), from[0] == 'c' ? QColor(255, 255, 255) : kLineBox);
    }

    // Tab walks the price-2 board in index order and the price-5 board backwards.
    void tabOrder_data() {
        QTest::addColumn<int>("mrp");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("2: cell to cell") << 2 << "c1"
                                         << "c2";
        QTest::newRow("2: spades to hearts") << 2 << "c13"
                                             << "c14";
        QTest::newRow("2: last cell to rank boxes") << 2 << "c52"
                                                    << "v1";
        QTest::newRow("2: rank boxes to suit boxes") << 2 << "v13"
                                                     << "h1";
        QTest::newRow("2: suit boxes to the lucky pick") << 2 << "h4"
                                                         << "lp";
        QTest::newRow("5: cell to cell") << 5 << "c2"
                                         << "c1";
        QTest::newRow("5: lucky pick to suit boxes") << 5 << "lp"
                                                     << "h4";
        QTest::newRow("5: suit boxes to rank boxes") << 5 << "h1"
                                                     << "v13";
        QTest::newRow("5: rank boxes to cells") << 5 << "v1"
                                                << "c52";
        // The totals boxes are stops too: after the lucky pick at price 2, quantity then amount;
        // after the draw list at price 5, amount then quantity, then the lucky pick.
        QTest::newRow("2: lucky pick to the quantity") << 2 << "lp"
                                                       << "t0";
        QTest::newRow("2: quantity to the amount") << 2 << "t0"
                                                   << "t1";
        QTest::newRow("5: amount to the quantity") << 5 << "t1"
                                                   << "t0";
        QTest::newRow("5: quantity to the lucky pick") << 5 << "t0"
                                                       << "lp";
    }
    void tabOrder() {
        QFETCH(int, mrp);
        QFETCH(QString, from);
        QFETCH(QString, to);
        VX_LOBBY(m, f.openBoard(idOf(mrp), QTime(10, 0, 5), 0, 0));
        Card52Board& b = f.board(idOf(mrp));
        auto control = [&b](const QString& name) -> ui::Control& {
            if (name == "lp") return b.lp;
            const int i = name.mid(1).toInt();
            if (name[0] == 't') return b.total[i];
            return name[0] == 'h' ? b.allh[i] : name[0] == 'v' ? b.allv[i] : b.cells[i];
        };
        QVERIFY(control(from).SetFocus());
        QTest::keyClick(control(from).widget(), Qt::Key_Tab);
        QVERIFY(control(to).hasFocus());
    }

    // Ctrl+V makes a box read-only; the next other key makes it writable before it types.
    void pasteGuard_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("cell") << "c20";
        QTest::newRow("suit box") << "h2";
        QTest::newRow("rank box") << "v7";
    }
    void pasteGuard() {
        QFETCH(QString, name);
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5), 0, 0));
        Card52Board& b = f.board();
        const int i = name.mid(1).toInt();
        ui::TextBox& box = name[0] == 'h' ? b.allh[i] : name[0] == 'v' ? b.allv[i] : b.cells[i];
        QVERIFY(box.SetFocus());
        QTest::keyClick(box.widget(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(box.Locked());
        QCOMPARE(box.Text(), QString());
        QTest::keyClick(box.widget(), Qt::Key_4);
        QVERIFY(!box.Locked());
        QCOMPARE(box.Text(), QString("4"));
    }

    // A rank box locks while the pointer moves over it with the right button alone; a suit box
    // on a right-button press.
    void pointerLocks() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5), 0, 0));
        Card52Board& b = f.board();
        QTest::mousePress(b.allv[3].widget(), Qt::RightButton);
        QVERIFY(!b.allv[3].Locked());
        QTest::mouseRelease(b.allv[3].widget(), Qt::RightButton);
        b.allv[3].MouseMove(ui::vbRightButton, 0, 10, 10);
        QVERIFY(b.allv[3].Locked());
        b.allv[3].MouseMove(ui::vbRightButton | ui::vbLeftButton, 0, 10, 10);
        QVERIFY(!b.allv[3].Locked());
        QTest::mousePress(b.allh[3].widget(), Qt::RightButton);
        QVERIFY(b.allh[3].Locked());
        QTest::mousePress(b.allh[3].widget(), Qt::LeftButton);
        QVERIFY(!b.allh[3].Locked());
    }

    // ---- sale ---------------------------------------------------------------------------------

    void sale_severalDraws_data() {
        QTest::addColumn<int>("mrp");
        QTest::addColumn<QStringList>("times");
        QTest::newRow("price 2") << 2 << QStringList({"10:04:00", "10:14:00", "10:24:00"});
        QTest::newRow("price 5") << 5 << QStringList({"10:07:00", "10:17:00", "10:27:00"});
    }
    void sale_severalDraws() {
        QFETCH(int, mrp);
        QFETCH(QStringList, times);
        VX_LOBBY(m, f.openBoard(idOf(mrp), QTime(10, 0, 5)));
        Card52Board& b = f.board(idOf(mrp));
        b.cells[1].setText("5");
        b.cells[23].setText("10");
        b.cells[52].setText("1");
        b.adraw.setSelected(1, true);
        b.adraw.setSelected(2, true);
        QTest::keyClick(b.cells[27].widget(), Qt::Key_F12);
        QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.boxes().value(0).text));
        const double amount = 16.0 * mrp;
        db::Recordset rs = RefServer::get().admin("SELECT * FROM trans_details ORDER BY dr_no");
        QCOMPARE(rs.recordCount(), 3);
        QMap<QString, int> drawOf; // barcode -> draw
        for (int n = 61; n <= 63; ++n, rs.moveNext()) {
            QCOMPARE(rs["played"].toString(), QString("AS * 5,TH * 10,KD * 1"));
            QCOMPARE(rs["gametype"].toString(), QString("CARD52"));
            QCOMPARE(rs["draw_mrp"].toString(), b.game().priceText());
            QCOMPARE(rs["tq"].toInt(), 16);
            QCOMPARE(rs["tamt"].toDouble(), amount);
            QCOMPARE(rs["dr_no"].toInt(), n);
            QCOMPARE(rs["dtime"].toString(), times[n - 61]);
            drawOf[rs["barcode"].toString()] = n;
        }
        QCOMPARE(drawOf.size(), 3);
        db::Recordset local = f.terminal().local().execute("select * from lastten order by DRAWNO");
        QCOMPARE(local.recordCount(), 3);
        for (int n = 61; n <= 63; ++n, local.moveNext()) {
            QCOMPARE(local["GTYPE"].toString(), QString("CARD52"));
            QCOMPARE(local["MRP"].toString(), b.game().priceText());
            QCOMPARE(local["DRAWNO"].toInt(), n);
            QCOMPARE(local["PLAYDETAILS"].toString(), QString("AS * 5,TH * 10,KD * 1"));
            QCOMPARE(local["TAMT"].toDouble(), amount);
            QCOMPARE(drawOf.value(local["BARCODE"].toString()), n);
        }
        QCOMPARE(app::session().outletbal, 10000 - 3 * amount);
        // One ticket a draw: its game line, its stakes, and a barcode that reads back.
        QCOMPARE(paper.jobs().size(), 3);
        for (int j = 0; j < 3; ++j) {
            const QStringList lines = f.jobLines(j);
            const QString barcode = lines.value(1).section("Barcode: ", 1);
            QVERIFY2(drawOf.contains(barcode), qPrintable(lines.value(1)));
            QCOMPARE(lines.value(3), QString("GAME: CARD52   MRP: %1     DNO: %2")
                                         .arg(b.game().priceText())
                                         .arg(drawOf.value(barcode)));
            const QString stakes = lines.mid(4, 3).join('\n');
            for (const char* item : {"AS  * 05", "TH  * 10", "KD  * 01"})
                QVERIFY2(stakes.contains(item), qPrintable(stakes));
            QVERIFY2(lines.join('\n').contains(QString("Qty.:16 ")), qPrintable(lines.join('\n')));
            QCOMPARE(testsupport::decodeCode39(paper.render(j)), QStringList{barcode});
        }
        // Cleared, with the current draw selected again.
        QCOMPARE(staked(b), QStringList());
        QCOMPARE(b.adraw.SelCount(), 1);
        QVERIFY(b.adraw.Selected(0));
        QVERIFY(b.cells[27].hasFocus());
    }

    // ---- result display -----------------------------------------------------------------------

    void resultDisplay_data() {
        QTest::addColumn<int>("mrp");
        QTest::addColumn<QString>("won");
        QTest::newRow("price 2") << 2 << "180";
        QTest::newRow("price 5") << 5 << "450";
    }
    void resultDisplay() {
        QFETCH(int, mrp);
        QFETCH(QString, won);
        QVERIFY(f.saveCardPictures("card image", {"7H"}, QSize(48, 66)));
        const QTime drawTime = draw61(mrp);
        VX_LOBBY(m, f.openBoard(idOf(mrp), drawTime.addSecs(-120)));
        m.card.setInterval(3600000); // the test runs the display's ticks itself
        Card52Board& b = f.board(idOf(mrp));
        b.cells[20].setText("2"); // 7H
        b.allh[4].setText("1");   // the diamonds
        f.buy();
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD52', ?, 61, '7h')", {mrp});
        f.tickAt(drawTime.addSecs(-1));
        f.tickAt(drawTime);
        f.tickAt(drawTime.addSecs(1)); // roll-over and settlement
        QVERIFY(m.fetched(b));
        QVERIFY(m.card.Enabled());
        QCOMPARE(b.c1.GetVariable("_root.rmt"), QString("7H"));
        QCOMPARE(b.game_name.Caption(), QString("CARD52_62"));
        // Stakes for the next draw, on the winning card too, and a rank box.
        b.cells[20].setText("3");
        b.allv[9].setText("4");
        m.card_Timer(); // the reel still turns
        QVERIFY(!b.frmfire.Visible());
        b.c1.finishForTest();
        QCOMPARE(b.c1.GetVariable("_root.rcard.allstopc52"), QString("y"));
        m.card_Timer();
        QVERIFY(b.frmfire.Visible());
        QCOMPARE(b.frmres.Caption(), QString("7H"));
        QCOMPARE(b.winqty.Caption(), QString("3"));
        QCOMPARE(b.frmfire.Left(), b.btncard[20].Left());
        QCOMPARE(b.frmfire.Top(), b.btncard[20].Top());
        QCOMPARE(b.totwin.Caption(), won);
        QCOMPARE(b.lbltotwin.Caption(), QString("Total Win"));
        QVERIFY(!b.resultcard[61].Picture().isNull());
        QVERIFY(b.resultcard[62].Picture().isNull());
        QVERIFY(!m.state(idOf(mrp)).entryLock);
        // The frame stands over the winning cell on screen.
        const QImage shot = b.widget()->grab().toImage();
        const QRect cell = b.cells[20].widget()->geometry();
        QCOMPARE(QColor(shot.pixel(cell.left() + 3, cell.top() + 3)), b.frmfire.BackColor());
        screenshot(b, QString("card52m%1-result").arg(mrp));
        QCOMPARE(b.cells[20].Text(), QString("3")); // cleared when the effect has ended
        b.smoke.finishForTest();
        m.card_Timer();
        QVERIFY(!b.frmfire.Visible());
        QVERIFY(!m.card.Enabled());
        QCOMPARE(staked(b), QStringList());
        QCOMPARE(b.allv[9].Text(), QString("4"));
        QCOMPARE(b.cells[27].BackColor(), kGreen);
        // From ten seconds before the next draw the win label is reset.
        f.tickAt(drawTime.addSecs(589));
        QCOMPARE(b.totwin.Caption(), won);
        f.tickAt(drawTime.addSecs(590)); // shows ten seconds left
        f.tickAt(drawTime.addSecs(591));
        QCOMPARE(b.totwin.Caption(), QString("0.00"));
    }

    // ---- results strip ------------------------------------------------------------------------

    void strip_data() {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1024 x 768") << QSize(1024, 768);
        QTest::newRow("1280 x 1024") << QSize(1280, 1024);
    }
    void strip() {
        QFETCH(QSize, screen);
        ui::setScreenSizeForTest(screen.width(), screen.height());
        QVERIFY(f.saveCardPictures("card image", {"3S", "KD", "AH"}, QSize(48, 66)));
        RefServer& s = RefServer::get();
        s.admin("SELECT ref_set_result('2026-12-17', 'CARD52', 2, 3, '3s')");
        s.admin("SELECT ref_set_result('2026-12-17', 'CARD52', 2, 7, 'kd')");
        s.admin("SELECT ref_set_result('2026-12-17', 'CARD52', 5, 5, 'AH')");
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        Card52Board& b = f.board();
        Card52Board& five = f.board(idOf(5));
        for (int n = 1; n <= 144; ++n)
            QCOMPARE(b.resultcard[n].Picture().isNull(), n != 3 && n != 7);
        QVERIFY(!five.resultcard[5].Picture().isNull());
        QVERIFY(five.resultcard[3].Picture().isNull());
        QCOMPARE(b.last_result.Caption(), QString("01:04:00"));
        QCOMPARE(b.resulttime[141].Caption(), QString("11:24"));
        QCOMPARE(b.resulttime[144].Caption(), QString("11:54"));
        QCOMPARE(five.resulttime[144].Caption(), QString("11:57"));
        // 10:00:05 lies in the step after 09:54:00 at price 2 and after 09:57:00 at price 5.
        const float scale = ui::scaley;
        QCOMPARE(scale, float(screen.height()) / 768.0f);
        auto top = [scale](int value) { return -(60000.0 / 32767.0 * value) * scale; };
        QCOMPARE(b.VScroll.Value(), 8577);
        QCOMPARE(five.VScroll.Value(), 8577);
        QVERIFY(std::fabs(b.strip.Top() - top(8577)) < 1);
        // The operator scrolls; the member puts the strip back.
        b.VScroll.setValue(0);
        QCOMPARE(b.strip.Top(), 0.0);
        b.ladder();
        QVERIFY(std::fabs(b.strip.Top() - top(8577)) < 1);
        // No further than the last row.
        b.VScroll.setValue(30000);
        QVERIFY(b.VScroll.Value() <= 24320);
        QVERIFY(std::fabs(b.strip.Top() - top(24320)) < 1);
        // The clock moves it on while a draw awaits its result.
        f.tickAt(QTime(10, 33, 59));
        f.tickAt(QTime(10, 34, 0));
        f.tickAt(QTime(10, 34, 1));
        QCOMPARE(b.VScroll.Value(), 9377);
        QVERIFY(std::fabs(b.strip.Top() - top(9377)) < 1);
        QCOMPARE(five.VScroll.Value(), 8577);
        // Draw 7's card is in view at the start of the day's ladder.
        b.VScroll.setValue(0);
        const QRect view = b.stripWindow.widget()->rect();
        const QRect slot(b.resultcard[7].widget()->mapTo(b.stripWindow.widget(), QPoint(0, 0)),
                         b.resultcard[7].widget()->size());
        QVERIFY(view.contains(slot));
    }

    // ---- the look -----------------------------------------------------------------------------

    // At 1024 x 768 every stake box, button and total stands apart from the others and inside the
    // window; the reel and the strip stand clear of the grid.
    void layout_data() {
        QTest::addColumn<int>("mrp");
        QTest::newRow("price 2") << 2;
        QTest::newRow("price 5") << 5;
    }
    void layout() {
        QFETCH(int, mrp);
        VX_LOBBY(m, f.openBoard(idOf(mrp), QTime(10, 0, 5), 0, 0));
        Card52Board& b = f.board(idOf(mrp));
        b.cells[27].setText("5");
        b.cells[20].setText("12");
        b.allv[13].setText("2");
        b.allh[2].setText("1");
        b.adraw.setSelected(1, true);
        QList<std::pair<QString, QRect>> boxes;
        for (int i = 1; i <= 52; ++i)
            boxes.append({b.cells[i].Name() + QString::number(i), b.cells[i].widget()->geometry()});
        for (ui::TextBox& x : b.allh)
            boxes.append({"allh" + QString::number(x.Index()), x.widget()->geometry()});
        for (ui::TextBox& x : b.allv)
            boxes.append({"allv" + QString::number(x.Index()), x.widget()->geometry()});
        for (ui::Control* c : std::initializer_list<ui::Control*>{
                 &b.lp, &b.total[0], &b.total[1], &b.c1, &b.adraw, &b.stripWindow, &b.tq, &b.ta, &b.totwin,
                 &b.lblwin, &b.chips[0], &b.chips[8], &b.H, &b.S, &b.game_name, &b.CDRAW_TIME})
            boxes.append({c->Name(), c->widget()->geometry()});
        const QRect window(QPoint(0, 0), b.widget()->size());
        for (int i = 0; i < boxes.size(); ++i) {
            QVERIFY2(window.contains(boxes[i].second), qPrintable(boxes[i].first));
            for (int j = i + 1; j < boxes.size(); ++j)
                QVERIFY2(!boxes[i].second.intersects(boxes[j].second),
                         qPrintable(boxes[i].first + " / " + boxes[j].first));
        }
        QCOMPARE(b.widget()->size(), QSize(1024, 602));
        screenshot(b, QString("card52m%1-stakes").arg(mrp));
    }
};

VX_TEST_MAIN(TestCard52)
#include "tst_card52.moc"
