// The two-digit board in the real card lobby on the reference server: its series pages and copy
// boxes, typing and line boxes at the edge of what the fields hold, chips and buttons, the lucky
// pick, the keyboard moves, Double with copying on, a sale with its print and the bet text sent, a
// settled result rolling on its labels, a repeat from the lobby and from the status window, and an
// automatic buy.
#include "app/screens.h"
#include "app/session.h"
#include "boards/digitboard.h"
#include "lobby/cardlobby.h"
#include "platform/os/clock.h"
#include "platform/ui/scaler.h"
#include "support/barcodes.h"
#include "support/boardkeys.h"
#include "support/hotkeys.h"
#include "support/lobbyfixture.h"
#include "support/testmain.h"
#include "support/typing.h"
#include "tickets/ticketstatuswindow.h"

#include <QAbstractScrollArea>
#include <QtTest>

using boards::DigitBoard;
using lobby::CardLobby;
using testsupport::press;
using testsupport::RefServer;
using testsupport::staked;
using testsupport::totals;
using testsupport::type;

namespace {

const QColor kGreen(0, 255, 0), kRed(255, 0, 0), kWhite(255, 255, 255), kYellow(255, 255, 0);
const QColor kLineBox(255, 192, 255);

QList<int> copyValues(DigitBoard& b) {
    return {b.sa.Value(), b.sb.Value(), b.sc.Value(), b.sd.Value(), b.se.Value(), b.SALL.Value()};
}

bool copyBoxesEnabled(DigitBoard& b) {
    const bool on = b.sa.Enabled();
    for (ui::CheckBox* c : {&b.sb, &b.sc, &b.sd, &b.se, &b.SALL})
        if (c->Enabled() != on) qFatal("the copy boxes disagree");
    return on;
}

} // namespace

class TestDigit : public QObject {
    Q_OBJECT

    // The DIGIT board, in the Keyboard mode unless a test says otherwise.
    testsupport::BoardFixture<DigitBoard> f{games::GameId::Digitm2, 0};
    testsupport::ScriptedDialogs& boxes = f.boxes;
    media::RecordingPrinter& paper = f.paper;

    // Runs the result display's ticks until the board's roll has come to rest.
    void rollToRest(CardLobby& m) {
        for (int n = 0; n < 100000 && f.board().rolling(); ++n)
            m.card_Timer();
        QVERIFY(!f.board().rolling());
    }

private slots:
    void init() { f.reset(); }
    void cleanup() {
        f.done();
        QCOMPARE(boxes.pending(), 0);
    }

    // ---- the board in the lobby -----------------------------------------------------------------

    void switchAndLoad_data() {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QString>("drawTime");
        QTest::addColumn<QString>("gameName");
        QTest::addColumn<int>("items");
        QTest::newRow("mid-afternoon") << QTime(14, 25, 10) << "2:28:00 PM"
                                       << "DIGIT_87" << 58;
        QTest::newRow("on a draw") << QTime(14, 28) << "2:28:00 PM"
                                   << "DIGIT_87" << 58;
        QTest::newRow("a second later") << QTime(0, 8, 1) << "12:18:00 AM"
                                        << "DIGIT_2" << 143;
        QTest::newRow("the last draw") << QTime(23, 50) << "11:58:00 PM"
                                       << "DIGIT_144" << 1;
    }
    void switchAndLoad() {
        QFETCH(QTime, now);
        app::session().mouseplay = 0;
        VX_LOBBY(m, f.open(now));
        QTest::keyClick(f.board12().cells[10].widget(), Qt::Key_F8);
        DigitBoard& b = f.board();
        QVERIFY(b.Visible());
        QVERIFY(!f.board12().Visible());
        QCOMPARE(m.boardOnView(), &b);
        QCOMPARE(app::session().curgame, QString("DIGIT"));
        QCOMPARE(app::session().curmrp, 1);
        QCOMPARE(m.lblbtna1b1m1.ForeColor(), QColor(255, 0, 0));
        QCOMPARE(m.lblbtna1b1m1.Caption(), QString("F8->DIGIT-1"));
        QTEST(b.digit_cdrawtime.Caption(), "drawTime");
        QTEST(b.digit_gamename.Caption(), "gameName");
        QTEST(b.adraw_digcm2.ListCount(), "items");
        QCOMPARE(b.adraw_digcm2.SelCount(), 1);
        QVERIFY(b.adraw_digcm2.Selected(0));
        QCOMPARE(b.card1210_mrp.Caption(), QString("1.00"));
        QCOMPARE(totals(b), QStringList({"0", "0.00", "0", "0.00"}));
        // Series A on view; in the Keyboard mode no button covers a cell or line box.
        for (int s = 0; s < 5; ++s)
            QCOMPARE(b.Frame6[s].Visible(), s == 0);
        for (int i = 0; i < 500; i += 37)
            QVERIFY(!b.btncard[i].Visible());
        QVERIFY(!b.allhori[49].Visible());
        QVERIFY(!b.allver[0].Visible());
        // Back to the first board by its key, from a cell of this board.
        QTest::keyClick(b.card122[0].widget(), Qt::Key_F1);
        QVERIFY(f.board12().Visible());
        QVERIFY(!b.Visible());
    }

    // Today's last result of the game, from the local copy at the board's load.
    void load_todaysResult() {
        RefServer& s = RefServer::get();
        s.admin("SELECT ref_set_result('2026-12-17', 'DIGIT', 1, 9, 'A05-B17-C23-D40-E99')");
        s.admin("SELECT ref_set_result('2026-12-17', 'DIGIT', 1, 10, 'A11-B22-C33-D44-E55')");
        s.admin("SELECT ref_set_result('2026-12-17', 'DIGIT', 1, 11, 'A01-B02')");
        s.admin("SELECT ref_set_result('2026-12-17', 'CARD52', 2, 12, 'KS')");
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        DigitBoard& b = f.board();
        QCOMPARE(b.rtime.Caption(), QString("01:48:00 AM"));
        QCOMPARE(b.last_result.Caption(), QString("01:48:00"));
        QCOMPARE(
            QStringList({b.ra.Caption(), b.rb.Caption(), b.rc.Caption(), b.rd.Caption(), b.re.Caption()}),
            QStringList({"01", "02", "", "", ""}));
    }

    // ---- series pages and copy boxes --------------------------------------------------------------

    void seriesPages() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        DigitBoard& b = f.board();
        b.card122[5].setText("4");
        QTest::mouseClick(b.btnc.widget(), Qt::LeftButton);
        for (int s = 0; s < 5; ++s)
            QCOMPARE(b.Frame6[s].Visible(), s == 2);
        QCOMPARE(b.digitseries, 2);
        QVERIFY(b.card122[200].hasFocus());
        QCOMPARE(b.card122[200].BackColor(), kGreen);
        QCOMPARE(b.card122[5].Text(), QString("4")); // series A keeps its stakes
        // The lobby's Clear focuses the first cell of the series on view.
        QVERIFY(b.card122[257].SetFocus());
        press(Qt::Key_X);
        QVERIFY(b.card122[200].hasFocus());
        QCOMPARE(staked(b), QStringList());
        QTest::mouseClick(b.btna.widget(), Qt::LeftButton);
        QVERIFY(b.Frame6[0].Visible());
        QVERIFY(b.card122[0].hasFocus());
    }

    // A change of a cell goes to the same number of every other ticked series, never to an
    // unticked one; the boxes lock while the ticket over the selected draws holds stakes.
    void copyBoxes_data() {
        QTest::addColumn<QList<int>>("ticked"); // series whose box is ticked
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("quantity");
        QTest::newRow("A to B") << QList<int>{1} << 5 << "5" << QStringList{"5:5", "105:5"} << "10";
        QTest::newRow("B, only B ticked") << QList<int>{1} << 107 << "5" << QStringList{"107:5"} << "5";
        QTest::newRow("C to all") << QList<int>{0, 1, 2, 3, 4} << 242 << "3"
                                  << QStringList{"42:3", "142:3", "242:3", "342:3", "442:3"} << "15";
        QTest::newRow("none ticked") << QList<int>{} << 499 << "12" << QStringList{"499:12"} << "12";
    }
    void copyBoxes() {
        QFETCH(QList<int>, ticked);
        QFETCH(int, cell);
        QFETCH(QString, keys);
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        DigitBoard& b = f.board();
        for (int s : ticked)
            QTest::mouseClick(b.copyBox(s).widget(), Qt::LeftButton);
        QVERIFY(copyBoxesEnabled(b));
        f.click(b.seriesButton(cell / 100));
        type(b.card122[cell], keys);
        QTEST(staked(b), "after");
        QTEST(b.qty.Text(), "quantity");
        QVERIFY(!copyBoxesEnabled(b));
        // Emptying the cell empties its copies too, and the boxes open again.
        b.card122[cell].setText(QString());
        QCOMPARE(staked(b), QStringList());
        QVERIFY(copyBoxesEnabled(b));
    }

    void allSeries() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        DigitBoard& b = f.board();
        QTest::mouseClick(b.SALL.widget(), Qt::LeftButton);
        QCOMPARE(copyValues(b), QList<int>({1, 1, 1, 1, 1, 1}));
        f.click(b.SALL);
        QCOMPARE(copyValues(b), QList<int>({0, 0, 0, 0, 0, 0}));
        // The lobby's Clear unticks every box.
        f.click(b.SALL);
        QCOMPARE(copyValues(b), QList<int>({1, 1, 1, 1, 1, 1}));
        b.card122[0].setText("2");
        f.click(m.lblclear);
        QCOMPARE(copyValues(b), QList<int>({0, 0, 0, 0, 0, 0}));
        QCOMPARE(staked(b), QStringList());
    }

    // ---- typing and totals ------------------------------------------------------------------------

    void typing() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        DigitBoard& b = f.board();
        type(b.card122[5], "1a-.0");
        QCOMPARE(b.card122[5].Text(), QString("10"));
        b.card122[499].setText("3");
        QCOMPARE(totals(b), QStringList({"13", "13.00", "13", "13.00"}));
        b.adraw_digcm2.setSelected(1, true);
        QCOMPARE(totals(b), QStringList({"13", "13.00", "26", "26.00"}));
        b.adraw_digcm2.setSelected(0, false);
        b.adraw_digcm2.setSelected(1, false);
        QCOMPARE(totals(b), QStringList({"13", "13.00", "0", "0.00"}));
        QVERIFY(copyBoxesEnabled(b));
        // Three typed digits at most; a negative written by code turns positive.
        type(b.card122[7], "1234");
        QCOMPARE(b.card122[7].Text(), QString("123"));
        b.card122[8].setText("-7");
        QCOMPARE(b.card122[8].Text(), QString("7"));
        QCOMPARE(b.qty.Text(), QString("143"));
        QCOMPARE(b.betText(), QString("A05 * 10,A07 * 123,A08 * 7,E99 * 3"));
    }

    // An entry that would take a series or the ticket past 32767 is refused with one message and
    // its box keeps the text it had; nothing wraps.
    void limit_data() {
        QTest::addColumn<QString>("box"); // c: cell, h: row box, v: column box, p: lucky pick
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("kept"); // the box's text afterwards
        QTest::addColumn<bool>("copyAll");
        // 32 cells of series A at 999 make 31968.
        QTest::newRow("a cell at the top") << "c" << 40 << "799"
                                           << "799" << false;
        QTest::newRow("a cell past it") << "c" << 40 << "800"
                                        << "80" << false;
        QTest::newRow("a row box past it") << "h" << 4 << "80"
                                           << "8" << false;
        QTest::newRow("a column box of B past it") << "v" << 15 << "99"
                                                   << "9" << false;
        QTest::newRow("the ticket past it through copies") << "c" << 40 << "999"
                                                           << "99" << true;
    }
    void limit() {
        QFETCH(QString, box);
        QFETCH(int, index);
        QFETCH(QString, keys);
        QFETCH(bool, copyAll);
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        DigitBoard& b = f.board();
        for (int i = 0; i < 32; ++i)
            b.card122[i].setText("999");
        if (copyAll) {
            // Each series holds 6000: the ticket 30000; one more number copied to all five passes it.
            f.click(m.lblclear);
            for (int s = 0; s < 5; ++s)
                for (int i = 0; i < 6; ++i)
                    b.card122[s * 100 + 50 + i].setText("999");
            for (int s = 0; s < 5; ++s)
                b.card122[s * 100 + 60].setText("6");
            QCOMPARE(b.qty.Text(), QString("30000"));
            b.SALL.setValue(1);
        }
        const QString first = b.card122[copyAll ? 50 : 0].Text();
        f.click(b.seriesButton(box == "c" ? index / 100 : index / 10));
        ui::TextBox& target = box == "c"   ? b.card122[index]
                              : box == "h" ? b.carda_2allh[index]
                              : box == "v" ? b.carda_2allv[index]
                                           : b.nopick;
        QFETCH(QString, kept);
        const bool refused = kept != keys;
        if (refused) boxes.answer(ui::vbOK);
        type(target, keys);
        QCOMPARE(target.Text(), kept);
        QCOMPARE(boxes.texts(), refused ? QStringList{DigitBoard::limitText()} : QStringList());
        QVERIFY(b.quantity() <= 32767);
        QCOMPARE(b.qty.Text(), QString::number(b.quantity()));
        if (copyAll) QCOMPARE(b.card122[140].Text(), QString("99"));
        boxes.clear();
        // Double that would pass it is refused whole, with one message.
        boxes.answer(ui::vbOK);
        f.click(m.lbldbl);
        QCOMPARE(boxes.texts(), QStringList{DigitBoard::limitText()});
        QCOMPARE(b.card122[copyAll ? 50 : 0].Text(), first);
    }

    // ---- line boxes --------------------------------------------------------------------------------

    void lineBoxes() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        DigitBoard& b = f.board();
        type(b.carda_2allh[0], "5");
        QCOMPARE(staked(b),
                 QStringList({"0:5", "1:5", "2:5", "3:5", "4:5", "5:5", "6:5", "7:5", "8:5", "9:5"}));
        type(b.carda_2allv[3], "2");
        QCOMPARE(b.card122[3].Text(), QString("7"));
        for (int r = 1; r < 10; ++r)
            QCOMPARE(b.card122[r * 10 + 3].Text(), QString("2"));
        QCOMPARE(b.qty.Text(), QString("70")); // 9 x 5 + 7 + 9 x 2
        b.carda_2allh[0].setText("");
        QStringList left = staked(b);
        QCOMPARE(left.size(), 10);
        QCOMPARE(left.first(), QString("3:2"));
        // A row box of another series stays in it; a line box left turns back to its colour.
        f.click(b.seriesButton(2));
        type(b.carda_2allh[23], "4");
        for (int c = 0; c < 10; ++c)
            QCOMPARE(b.card122[230 + c].Text(), QString("4"));
        QCOMPARE(b.carda_2allh[23].BackColor(), kGreen);
        QVERIFY(b.card122[200].SetFocus());
        QCOMPARE(b.carda_2allh[23].BackColor(), kLineBox);
        // Clear empties every cell and line box, whatever they held.
        press(Qt::Key_X);
        QCOMPARE(staked(b), QStringList());
        for (const ui::TextBox& box : b.carda_2allv)
            QCOMPARE(box.Text(), QString());
        QCOMPARE(b.card122[200].BackColor(), kYellow); // it had the focus already
        QCOMPARE(totals(b), QStringList({"", "", "0", "0.00"}));
    }

    // The board's own clearing (after each result, and around each draw in the Normal mode): every
    // text box empty, the totals those of an empty board, the copy boxes kept ticked and open.
    void cleartext() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        DigitBoard& b = f.board();
        b.carda_2allh[12].setText("7");
        b.carda_2allv[3].setText("5");
        b.carda_2allv[45].setText("2");
        b.card122[13].setText("9");
        type(b.nopick, "12");
        b.sb.setValue(1);
        b.card122[490].setText("4");
        QVERIFY(b.quantity() > 0);
        b.cleartext();
        QCOMPARE(staked(b), QStringList());
        for (ui::ControlArray<ui::TextBox>* a : {&b.carda_2allh, &b.carda_2allv})
            for (const ui::TextBox& box : *a)
                QCOMPARE(box.Text(), QString());
        QCOMPARE(totals(b), QStringList({"", "", "0", "0.00"}));
        QCOMPARE(b.nopick.Text(), QString());
        QCOMPARE(b.quantity(), qint64(0));
        QCOMPARE(copyValues(b), QList<int>({0, 1, 0, 0, 0, 0}));
        QVERIFY(copyBoxesEnabled(b));
        // A line box filled afterwards fills from nothing left behind.
        b.carda_2allh[0].setText("3");
        QCOMPARE(b.qty.Text(), QString("60")); // cells 0 to 9, copied to B
    }

    // ---- pointer entry -----------------------------------------------------------------------------

    void chipsAndButtons() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5), 0, 1));
        DigitBoard& b = f.board();
        QVERIFY(b.btncard[0].Visible());
        QCOMPARE(b.btncard[142].Caption(), QString("42"));
        f.click(m.lblclear);
        // Before any chip, a left press adds 1.
        QTest::mouseClick(b.btncard[5].widget(), Qt::LeftButton);
        QCOMPARE(b.card122[5].Text(), QString("1"));
        QCOMPARE(b.btncard[5].Caption(), QString("1"));
        QCOMPARE(b.btncard[5].BackColor(), kRed);
        QTest::mouseClick(b.chips[3].widget(), Qt::LeftButton);
        QCOMPARE(b.selchip.Caption(), QString("10"));
        QCOMPARE(b.chips[3].BorderStyle(), ui::vbFixedSingle);
        QCOMPARE(b.chips[0].BorderStyle(), ui::vbBSNone);
        QTest::mouseClick(b.btncard[5].widget(), Qt::LeftButton);
        QCOMPARE(b.card122[5].Text(), QString("11"));
        QTest::mouseClick(b.btncard[5].widget(), Qt::RightButton);
        QCOMPARE(b.card122[5].Text(), QString("1"));
        QTest::mouseClick(b.btncard[5].widget(), Qt::RightButton);
        QCOMPARE(b.card122[5].Text(), QString());
        QCOMPARE(b.btncard[5].Caption(), QString("05"));
        QCOMPARE(b.btncard[5].BackColor(), kGreen);
        // A line button fills its line.
        QTest::mouseClick(b.chips[4].widget(), Qt::LeftButton);
        QTest::mouseClick(b.allhori[1].widget(), Qt::LeftButton);
        QCOMPARE(b.carda_2allh[1].Text(), QString("20"));
        for (int c = 0; c < 10; ++c)
            QCOMPARE(b.btncard[10 + c].Caption(), QString("20"));
        QCOMPARE(b.qty.Text(), QString("200"));
        QTest::mouseClick(b.allver[0].widget(), Qt::RightButton); // an empty box stays empty
        QCOMPARE(b.carda_2allv[0].Text(), QString());
    }

    // ---- lucky pick --------------------------------------------------------------------------------

    void luckyPick() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        DigitBoard& b = f.board();
        b.card122[5].setText("9");
        f.click(b.seriesButton(2));
        b.card122[210].setText("4");
        type(b.nopick, "7");
        QStringList c = staked(b);
        QCOMPARE(c.size(), 8); // 7 picks in C and A05
        QCOMPARE(c.first(), QString("5:9"));
        for (const QString& item : c.mid(1)) {
            const int i = item.section(':', 0, 0).toInt();
            QVERIFY2(i >= 200 && i < 300, qPrintable(item));
            QCOMPARE(item.section(':', 1), QString("1"));
            QCOMPARE(b.card122[i].BackColor(), kGreen);
        }
        QVERIFY(b.nopick.hasFocus());
        // 70 picks, then a count past 99 is refused and changes nothing.
        QTest::keyClick(b.nopick.widget(), Qt::Key_0);
        QCOMPARE(b.qty.Text(), QString("79"));
        boxes.answer(ui::vbOK);
        QTest::keyClick(b.nopick.widget(), Qt::Key_0);
        QCOMPARE(boxes.texts(), QStringList{"Enter Number Between 1-100"});
        QCOMPARE(boxes.last().caption, QString("Vexomar"));
        QCOMPARE(b.nopick.Text(), QString("700"));
        QCOMPARE(b.qty.Text(), QString("79"));
        // The lobby's Clear empties the box and the series.
        QVERIFY(b.nopick.hasFocus());
        press(Qt::Key_X);
        QCOMPARE(staked(b), QStringList());
        for (int i = 200; i < 300; ++i)
            QVERIFY(b.card122[i].BackColor() == kWhite || i == 200);
        QCOMPARE(b.card122[200].BackColor(), kGreen);
    }

    // ---- keyboard moves ----------------------------------------------------------------------------

    // The arrow keys walk a series in reading order (each row's ten cells, then its row box; the
    // column boxes after row 9) and down its columns into the column boxes, and never leave it.
    // The box reached has its whole stake selected, so the digit typed next replaces it; a
    // shifted arrow moves as the bare one; the ends take no step, and Home and End move nothing.
    // Boxes: "c" cell, "h" row box, "v" column box, with the index; a row whose target is its
    // source moves nothing.
    void moves_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("to");
        const auto row = [](const char* name, const QString& from, Qt::Key key, const QString& to,
                            Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::newRow(name) << from << int(key) << int(modifiers) << to;
        };
        // Cells.
        row("A00 right", "c0", Qt::Key_Right, "c1");
        row("A00 down", "c0", Qt::Key_Down, "c10");
        row("A09 right to its row box", "c9", Qt::Key_Right, "h0");
        row("A10 left to the row box above", "c10", Qt::Key_Left, "h0");
        row("A10 up", "c10", Qt::Key_Up, "c0");
        row("A90 left", "c90", Qt::Key_Left, "h8");
        row("A90 down to its column box", "c90", Qt::Key_Down, "v0");
        row("A99 right", "c99", Qt::Key_Right, "h9");
        row("A99 down", "c99", Qt::Key_Down, "v9");
        row("B50 left", "c150", Qt::Key_Left, "h14");
        row("B50 up", "c150", Qt::Key_Up, "c140");
        row("B50 down", "c150", Qt::Key_Down, "c160");
        row("C99 right", "c299", Qt::Key_Right, "h29");
        row("D45 left", "c345", Qt::Key_Left, "c344");
        row("E99 right", "c499", Qt::Key_Right, "h49");
        row("E99 down", "c499", Qt::Key_Down, "v49");
        // Row boxes.
        row("A row 0 left", "h0", Qt::Key_Left, "c9");
        row("A row 0 right", "h0", Qt::Key_Right, "c10");
        row("A row 0 down", "h0", Qt::Key_Down, "h1");
        row("C row 3 left", "h23", Qt::Key_Left, "c239");
        row("C row 3 up", "h23", Qt::Key_Up, "h22");
        row("C row 3 right", "h23", Qt::Key_Right, "c240");
        row("C row 3 down", "h23", Qt::Key_Down, "h24");
        row("E row 9 left", "h49", Qt::Key_Left, "c499");
        row("E row 9 up", "h49", Qt::Key_Up, "h48");
        row("E row 9 right to column box 0", "h49", Qt::Key_Right, "v40");
        // Column boxes.
        row("A column 0 left to row box 9", "v0", Qt::Key_Left, "h9");
        row("E column 0 left to row box 9", "v40", Qt::Key_Left, "h49");
        row("A column 0 up", "v0", Qt::Key_Up, "c90");
        row("E column 9 up", "v49", Qt::Key_Up, "c499");
        row("C column 3 left", "v23", Qt::Key_Left, "v22");
        row("C column 3 right", "v23", Qt::Key_Right, "v24");
        row("C column 3 up", "v23", Qt::Key_Up, "c293");
        // Modifiers play no part.
        row("shifted", "h3", Qt::Key_Down, "h4", Qt::ShiftModifier);
        row("with Ctrl", "c215", Qt::Key_Left, "c214", Qt::ControlModifier);
        row("with Alt", "c412", Qt::Key_Up, "c402", Qt::AltModifier);
        // No move.
        row("A00 left stays", "c0", Qt::Key_Left, "c0");
        row("A05 up stays", "c5", Qt::Key_Up, "c5");
        row("B00 left stays", "c100", Qt::Key_Left, "c100");
        row("B00 up stays", "c100", Qt::Key_Up, "c100");
        row("B row 0 up stays", "h10", Qt::Key_Up, "h10");
        row("C row 9 down stays", "h29", Qt::Key_Down, "h29");
        row("D column 9 right stays", "v39", Qt::Key_Right, "v39");
        row("C column 3 down stays", "v23", Qt::Key_Down, "v23");
        row("Home in a cell", "c55", Qt::Key_Home, "c55");
        row("End in a cell", "c255", Qt::Key_End, "c255");
        row("Home in a row box", "h31", Qt::Key_Home, "h31");
        row("Page Up in a column box", "v44", Qt::Key_PageUp, "v44");
    }
    void moves() {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, to);
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        DigitBoard& b = f.board();
        auto boxOf = [&b](const QString& name) -> ui::TextBox& {
            const int i = name.mid(1).toInt();
            return name[0] == 'c' ? b.card122[i] : name[0] == 'h' ? b.carda_2allh[i] : b.carda_2allv[i];
        };
        const int series = from[0] == 'c' ? from.mid(1).toInt() / 100 : from.mid(1).toInt() / 10;
        f.click(b.seriesButton(series));
        ui::TextBox& start = boxOf(from);
        if (from == to) {
            testsupport::keyMovesNothing(start, key, Qt::KeyboardModifiers(modifiers), b.textBoxes());
            return;
        }
        testsupport::keyThenDigit(start, key, Qt::KeyboardModifiers(modifiers), boxOf(to));
        if (QTest::currentTestFailed()) return;
        QCOMPARE(boxOf(to).BackColor(), kGreen);
        QCOMPARE(start.BackColor(), from[0] == 'c' ? kWhite : kLineBox);
    }

    // Ctrl+V pastes nothing into any stake box: the box locks itself, and the next key unlocks it.
    void pasteLock() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        DigitBoard& b = f.board();
        for (ui::TextBox* box : {&b.card122[7], &b.carda_2allh[3], &b.carda_2allv[4], &b.nopick}) {
            QVERIFY(box->SetFocus());
            QTest::keyClick(box->widget(), Qt::Key_V, Qt::ControlModifier);
            QVERIFY(box->Locked());
            QTest::keyClick(box->widget(), Qt::Key_2);
            QVERIFY(!box->Locked());
            QCOMPARE(box->Text(), QString("2"));
        }
    }

    // ---- Double ------------------------------------------------------------------------------------

    // Double writes each cell with twice its stake and copies nothing, copy boxes ticked or not.
    void doubleWithCopying() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        DigitBoard& b = f.board();
        b.card122[5].setText("3");
        b.card122[105].setText("5");
        b.card122[499].setText("0");
        b.sb.setValue(1);
        b.sc.setValue(1);
        f.click(m.lbldbl);
        QCOMPARE(staked(b), QStringList({"5:6", "105:10", "499:0"}));
        QCOMPARE(b.qty.Text(), QString("16"));
        QCOMPARE(boxes.texts(), QStringList());
        // The boxes still copy what is typed afterwards.
        type(b.card122[7], "2");
        QCOMPARE(b.card122[107].Text(), QString("2"));
        QCOMPARE(b.card122[207].Text(), QString("2"));
    }

    // ---- sale, print and repeat ------------------------------------------------------------------

    void saleWithPrint() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        DigitBoard& b = f.board();
        b.card122[5].setText("2");
        b.card122[217].setText("10");
        b.adraw_digcm2.setSelected(1, true);
        QTest::keyClick(b.card122[5].widget(), Qt::Key_F12);
        QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.boxes().value(0).text));
        db::Recordset rs = RefServer::get().admin(
            "SELECT played, pur_dbl, pur_sin IS NULL AND pur_tpl IS NULL AS nulls, tq, tamt, dr_no, dtime, "
            "gametype, draw_mrp, barcode FROM trans_details ORDER BY dr_no");
        QCOMPARE(rs.recordCount(), 2);
        QMap<QString, int> drawOf;
        for (int n = 61; n <= 62; ++n, rs.moveNext()) {
            QCOMPARE(rs["played"].toString(), QString("A05 * 2,C17 * 10"));
            QCOMPARE(rs["pur_dbl"].toString(), QString("A05 * 2,C17 * 10"));
            QVERIFY(rs["nulls"].toBool());
            QCOMPARE(rs["tq"].toInt(), 12);
            QCOMPARE(rs["tamt"].toDouble(), 12.0);
            QCOMPARE(rs["dr_no"].toInt(), n);
            QCOMPARE(rs["dtime"].toString(), n == 61 ? QString("10:08:00") : QString("10:18:00"));
            QCOMPARE(rs["gametype"].toString(), QString("DIGIT"));
            QCOMPARE(rs["draw_mrp"].toString(), QString("1.00"));
            drawOf[rs["barcode"].toString()] = n;
        }
        db::Recordset local = f.terminal().local().execute("select * from lastten order by DRAWNO");
        QCOMPARE(local.recordCount(), 2);
        QCOMPARE(local["PLAYDETAILS"].toString(), QString("A05 * 2,C17 * 10"));
        QCOMPARE(local["GTYPE"].toString(), QString("DIGIT"));
        QCOMPARE(app::session().outletbal, 10000.0 - 24);
        QCOMPARE(paper.jobs().size(), 2);
        for (int j = 0; j < 2; ++j) {
            const QStringList lines = f.jobLines(j);
            const QString barcode = lines.value(1).section("Barcode: ", 1);
            QVERIFY2(drawOf.contains(barcode), qPrintable(lines.value(1)));
            QCOMPARE(lines.value(3),
                     QString("GAME: DIGIT   MRP: 1.00     DNO: %1").arg(drawOf.value(barcode)));
            QVERIFY2(lines.value(2).contains(drawOf.value(barcode) == 61 ? "   DTIME: 10:08:00 AM"
                                                                         : "   DTIME: 10:18:00 AM"),
                     qPrintable(lines.value(2)));
            QVERIFY2(lines.value(4).startsWith("Double:---"), qPrintable(lines.value(4)));
            // Each item ends with two blanks: neighbours stand four blanks apart.
            QCOMPARE(lines.value(5), QString("  A05  *  02    C17  *  10  "));
            QVERIFY2(lines.join('\n').contains("Qty.:12 "), qPrintable(lines.join('\n')));
            QCOMPARE(testsupport::decodeCode39(paper.render(j)), QStringList{barcode});
        }
        QCOMPARE(staked(b), QStringList());
        QVERIFY(b.card122[0].hasFocus());

        // Repeat from the lobby: the stakes of the last ticket come back as sold, with the copy
        // boxes left unticked.
        b.SALL.setValue(1);
        f.click(m.lblrepeat);
        QCOMPARE(staked(b), QStringList({"5:2", "217:10"}));
        QCOMPARE(copyValues(b), QList<int>({0, 0, 0, 0, 0, 0}));
        QCOMPARE(b.qty.Text(), QString("12"));
    }

    // The status window's repeat puts a ticket's stakes back, tagged or bare, as it was sold.
    void statusRepeat_data() {
        QTest::addColumn<QString>("play");
        QTest::newRow("bare, as sales store it") << "A05 * 2,B07 * 3";
        QTest::newRow("tagged") << "DIGIT:A05 * 2,B07 * 3";
    }
    void statusRepeat() {
        QFETCH(QString, play);
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        DigitBoard& b = f.board();
        f.terminal().local().execute("insert into lastten (TDATE, BARCODE, DRAWNO, DTIME, GTYPE, MRP, "
                                     "PLAYDETAILS, TQ, TAMT) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                     {"2026-12-17", "4444", 60, "09:58:00 AM", "DIGIT", "1.00", play, 5, 5});
        QVERIFY(b.card122[0].SetFocus());
        press(Qt::Key_W);
        tickets::TicketStatusWindow* shown = ui::forms().loaded<tickets::TicketStatusWindow>();
        QVERIFY2(shown, "W opens the status window");
        tickets::TicketStatusWindow& w = *shown;
        int row = -1;
        for (int r = 1; r < w.LASTTEN.Rows(); ++r)
            if (w.LASTTEN.TextMatrix(r, 0).trimmed() == "4444") row = r;
        QVERIFY(row > 0);
        // The operator picks the ticket's row on its barcode.
        int y = 0;
        for (int r = 0; r < row; ++r)
            y += int(w.LASTTEN.RowHeight(r) / 15 + 0.5);
        QWidget* grid = static_cast<QAbstractScrollArea*>(w.LASTTEN.widget())->viewport();
        QTest::mouseClick(grid, Qt::LeftButton, {}, {3, y + int(w.LASTTEN.RowHeight(row) / 15 / 2)});
        QCOMPARE(w.LASTTEN.RowSel(), row);
        QCOMPARE(w.barcode.Text().trimmed(), QString("4444"));
        b.sa.setValue(1); // ticked before: a repeat leaves none ticked
        f.click(w.repeat);
        QCOMPARE(staked(b), QStringList({"5:2", "107:3"}));
        QCOMPARE(copyValues(b), QList<int>({0, 0, 0, 0, 0, 0}));
        QCOMPARE(b.qty.Text(), QString("5"));
        f.click(w.repeat);
        QCOMPARE(staked(b), QStringList({"5:4", "107:6"}));
        QCOMPARE(boxes.texts(), QStringList());
        ui::forms().unload<tickets::TicketStatusWindow>();
    }

    // ---- result display ------------------------------------------------------------------------

    // The closed draw's result rolls on the five labels, comes to rest from A to E, then shows
    // the win and clears the board.
    void resultRolls() {
        VX_LOBBY(m, f.openBoard(QTime(10, 6), 0, 1));
        m.card.setInterval(3600000); // the test runs the display's ticks itself
        DigitBoard& b = f.board();
        b.card122[5].setText("2");   // A05 wins
        b.card122[117].setText("1"); // B17 wins
        b.card122[140].setText("3"); // B40 does not
        f.click(m.lblbuy);
        QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.boxes().value(0).text));
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'DIGIT', 1, 61, 'A05-B17-C23-D40-E99')");
        f.tickAt(QTime(10, 7, 59));
        f.tickAt(QTime(10, 8));
        f.tickAt(QTime(10, 8, 1)); // roll-over and settlement
        QVERIFY(m.fetched(b));
        QVERIFY(m.card.Enabled());
        QVERIFY(b.rolling());
        QCOMPARE(b.rtime.Caption(), QString("10:08:00 AM"));
        QCOMPARE(b.digit_gamename.Caption(), QString("DIGIT_62"));
        b.card122[300].setText("7"); // stakes for the next draw
        m.card_Timer();
        for (ui::Label* l : {&b.ra, &b.rb, &b.rc, &b.rd, &b.re})
            QVERIFY2(l->Caption() != "xx", "every label rolls");
        f.screenshotLobby(m, "digit-rolling");
        rollToRest(m);
        QCOMPARE(
            QStringList({b.ra.Caption(), b.rb.Caption(), b.rc.Caption(), b.rd.Caption(), b.re.Caption()}),
            QStringList({"05", "17", "23", "40", "99"}));
        QCOMPARE(b.totwin.Caption(), QString("Total Win:270"));
        QVERIFY(!m.card.Enabled());
        QCOMPARE(staked(b), QStringList());
        f.screenshotLobby(m, "digit-result");
        db::Recordset local = f.terminal().local().execute("select * from lastten");
        QCOMPARE(local["WINAMT"].toDouble(), 270.0);
        // Ten seconds before the next draw the win label is reset.
        f.tickAt(QTime(10, 17, 50));
        f.tickAt(QTime(10, 17, 51));
        QCOMPARE(b.totwin.Caption(), QString("Total Win:0.00"));
    }

    // ---- the automatic mode ----------------------------------------------------------------------

    // The stakes are bought once in the draw's last seconds; the board then refuses typing (the
    // arrows still move), and once the result has rolled to rest the win is claimed and the
    // board unlocked and cleared.
    void autoBuy() {
        VX_LOBBY(m, f.openBoard(QTime(10, 7, 40), 1, 0));
        m.card.setInterval(3600000);
        DigitBoard& b = f.board();
        QVERIFY(!b.adraw_digcm2.Enabled());
        b.card122[5].setText("2");
        b.card122[300].setText("1");
        f.tickAt(QTime(10, 7, 50));
        f.tickAt(QTime(10, 7, 51));
        QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.boxes().value(0).text));
        QCOMPARE(f.serverTickets(), 1);
        db::Recordset rs = RefServer::get().admin("SELECT played, dr_no, barcode FROM trans_details");
        QCOMPARE(rs["played"].toString(), QString("A05 * 2,D00 * 1"));
        QCOMPARE(rs["dr_no"].toInt(), 61);
        const QString barcode = rs["barcode"].toString();
        QVERIFY(m.state(games::GameId::Digitm2).entryLock);
        type(b.card122[9], "4");
        QCOMPARE(b.card122[9].Text(), QString());
        QTest::keyClick(b.card122[9].widget(), Qt::Key_Right);
        QVERIFY(b.carda_2allh[0].hasFocus());
        f.tickAt(QTime(10, 7, 55)); // bought once only
        QCOMPARE(f.serverTickets(), 1);
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'DIGIT', 1, 61, 'A05-B17-C23-D40-E99')");
        f.tickAt(QTime(10, 7, 59));
        f.tickAt(QTime(10, 8));
        f.tickAt(QTime(10, 8, 1)); // roll-over and settlement
        QVERIFY(b.rolling());
        QVERIFY(m.state(games::GameId::Digitm2).entryLock);
        rollToRest(m);
        QVERIFY(!m.state(games::GameId::Digitm2).entryLock);
        QCOMPARE(b.totwin.Caption(), QString("Total Win:180"));
        QVERIFY(RefServer::get()
                    .admin("SELECT claimed_at IS NOT NULL FROM trans_details WHERE barcode = ?", {barcode})
                    .field(0)
                    .toBool());
        QCOMPARE(staked(b), QStringList());
        type(b.card122[9], "4");
        QCOMPARE(b.card122[9].Text(), QString("4"));
    }

    // ---- the look ------------------------------------------------------------------------------

    void screenshots() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5), 0, 0));
        DigitBoard& b = f.board();
        type(b.carda_2allh[2], "5");
        type(b.carda_2allv[7], "10");
        b.card122[45].setText("999");
        f.screenshotLobby(m, "digit-series-a");
        f.click(b.seriesButton(3));
        type(b.nopick, "12");
        f.screenshotLobby(m, "digit-series-d");
        QCOMPARE(b.qty.Text(), QString("1161"));
    }
};

VX_TEST_MAIN(TestDigit)
#include "tst_digit.moc"
