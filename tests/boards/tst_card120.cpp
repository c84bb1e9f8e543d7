// The 120-cell board in the real card lobby on the reference server: its load, typing and the
// line and group boxes, the lucky pick, the pointer, the lock and the keyboard moves, a sale of
// several draws with its tickets, a settled result with its win frame, a repeat and an auto-buy.
#include "app/screens.h"
#include "app/session.h"
#include "boards/card120board.h"
#include "boards/cardart.h"
#include "lobby/cardlobby.h"
#include "platform/os/clock.h"
#include "platform/os/settings.h"
#include "platform/ui/scaler.h"
#include "support/barcodes.h"
#include "support/boardkeys.h"
#include "support/hotkeys.h"
#include "support/lobbyfixture.h"
#include "support/screens.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using boards::Card120Board;
using lobby::CardLobby;
using testsupport::press;
using testsupport::RefServer;
using testsupport::screenshot;
using testsupport::staked;
using testsupport::totals;
using testsupport::type;

namespace {

const QColor kYellow(255, 255, 0), kGreen(0, 255, 0), kWhite(255, 255, 255), kPink(255, 192, 255);
const games::GameId kId = games::GameId::Card120m2;
// The cards of the board, one picture each in the results panel.
const QStringList kCourtCards = {"JC", "JD", "JS", "JH", "QC", "QD", "QS", "QH", "KC", "KD", "KS", "KH"};

// Every cell of a list holding the same text.
QStringList each(const QList<int>& cells, const QString& text) {
    QStringList out;
    for (int c : cells)
        out << QString("%1:%2").arg(c).arg(text);
    return out;
}

QList<int> range(int from, int to, int step = 1) {
    QList<int> out;
    for (int i = from; i <= to; i += step)
        out << i;
    return out;
}

} // namespace

class TestCard120 : public QObject {
    Q_OBJECT

    // The 120-cell board, in the Mouse mode unless a test says otherwise.
    testsupport::BoardFixture<Card120Board> f{kId, 1};
    testsupport::ScriptedDialogs& boxes = f.boxes;
    media::RecordingPrinter& paper = f.paper;

private slots:
    void init() { f.reset(); }
    void cleanup() {
        f.done();
        QCOMPARE(boxes.pending(), 0);
    }

    // ---- load -----------------------------------------------------------------------------------

    void load_data() {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QString>("drawTime");
        QTest::addColumn<int>("draw");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("scroll");
        QTest::newRow("before the first draw") << QTime(0, 5) << "12:09:00 AM" << 1 << 144 << 0;
        QTest::newRow("on the first draw") << QTime(0, 9) << "12:09:00 AM" << 1 << 144 << 0;
        QTest::newRow("morning") << QTime(9, 35, 10) << "9:39:00 AM" << 58 << 87 << 8450;
        QTest::newRow("a second after a draw") << QTime(9, 39, 1) << "9:49:00 AM" << 59 << 86 << 8450;
        // The ladder's last value shows the grid's last rows.
        QTest::newRow("last draw") << QTime(23, 59) << "11:59:00 PM" << 144 << 1 << 22731;
        QTest::newRow("after the last") << QTime(23, 59, 30) << "12:09:00 AM" << 145 << 0 << 22731;
    }
    void load() {
        QFETCH(QTime, now);
        QFETCH(int, draw);
        QFETCH(int, scroll);
        VX_LOBBY(m, f.openBoard(now));
        Card120Board& b = f.board();
        QVERIFY(b.Visible());
        QCOMPARE(m.boardOnView(), &b);
        QCOMPARE(app::session().curgame, QString("CARD120"));
        QCOMPARE(app::session().curmrp, 2);
        QTEST(b.CDRAW_TIME.Caption(), "drawTime");
        QCOMPARE(b.game_name.Caption(), QString("CARD120_%1").arg(draw));
        QCOMPARE(b.cdrawno.Caption(), QString::number(draw));
        QTEST(b.drawa1b1m2.ListCount(), "items");
        if (b.drawa1b1m2.ListCount() > 0) {
            QCOMPARE(b.drawa1b1m2.SelCount(), 1);
            QVERIFY(b.drawa1b1m2.Selected(0));
            QCOMPARE(b.drawa1b1m2.List(b.drawa1b1m2.ListCount() - 1), QString("11:59:00 PM"));
            QCOMPARE(totals(b), QStringList({"0", "0.00", "0", "0"}));
        }
        QCOMPARE(b.VScroll.Value(), scroll);
        QCOMPARE(b.strip.Top(), -double(scroll));
        QCOMPARE(b.MRP.Caption(), QString("2.00"));
        QVERIFY(b.card122[0].hasFocus());
    }

    // F7 and the lobby's button show the board, clearing the board left, with cell 0 focused.
    void switchByKeyAndButton_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("F7") << true;
        QTest::newRow("button") << false;
    }
    void switchByKeyAndButton() {
        QFETCH(bool, byKey);
        app::session().mouseplay = 0;
        VX_LOBBY(m, f.open(QTime(10, 0, 5)));
        f.board12().cells[0].setText("4");
        if (byKey)
            QTest::keyClick(f.board12().cells[10].widget(), Qt::Key_F7);
        else
            QTest::mouseClick(m.lblbtna1b1m2.widget(), Qt::LeftButton);
        Card120Board& b = f.board();
        QVERIFY(b.Visible());
        QVERIFY(!f.board12().Visible());
        QCOMPARE(m.boardOnView(), &b);
        QVERIFY(b.card122[0].hasFocus());
        QCOMPARE(m.lblbtna1b1m2.ForeColor(), QColor(255, 0, 0));
        QCOMPARE(f.board12().cells[0].Text(), QString());
        // A key typed on the board reaches the lobby's hot keys: F1 goes back.
        QTest::keyClick(b.card122[0].widget(), Qt::Key_F1);
        QVERIFY(f.board12().Visible());
        QVERIFY(!b.Visible());
    }

    // The Keyboard mode hides every pointer button and keeps the chips; the automatic mode
    // disables the draw list.
    void modes_data() {
        QTest::addColumn<int>("mouse");
        QTest::addColumn<int>("autobuy");
        QTest::newRow("mouse, normal") << 1 << 0;
        QTest::newRow("keyboard, automatic") << 0 << 1;
    }
    void modes() {
        QFETCH(int, mouse);
        QFETCH(int, autobuy);
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5), autobuy, mouse));
        Card120Board& b = f.board();
        QList<ui::CommandButton*> buttons;
        for (ui::CommandButton& x : b.btncard)
            buttons << &x;
        for (ui::ControlArray<ui::CommandButton>* a : {&b.allha, &b.allhb, &b.allva, &b.allvb, &b.allv})
            for (ui::CommandButton& x : *a)
                buttons << &x;
        for (ui::CommandButton* x : {&b.btnj, &b.btnq, &b.btnk, &b.btna, &b.btnb, &b.btnl, &b.btnx, &b.btnc,
                                     &b.btnd, &b.btns, &b.btnh, &b.btnbl, &b.btnr})
            buttons << x;
        QCOMPARE(buttons.size(), 179);
        for (ui::CommandButton* x : buttons)
            QCOMPARE(x->Visible(), mouse == 1);
        for (const ui::Image& chip : b.chips)
            QVERIFY(chip.Visible());
        QCOMPARE(b.drawa1b1m2.Enabled(), autobuy == 0);
        QCOMPARE(b.drawa1b1m2.SelCount(), 1);
    }

    // ---- captions ---------------------------------------------------------------------------------

    // The panel's captions as the board shows them: at load, at a result, where the total win
    // stands alone in its frame, and at the next draw's last seconds. The grid's caption is drawn
    // over its first row while the view stands at the top, and every caption fits its label.
    void captions_atLoadAndAtAResult() {
        QVERIFY(f.saveCardPictures("result", {"JC"}, QSize(42, 46)));
        VX_LOBBY(m, f.openBoard(QTime(0, 5)));
        m.card.setInterval(3600000); // the test runs the display's ticks itself
        Card120Board& b = f.board();
        const auto captions = [&b] {
            return QStringList{b.lblmrp.Caption(),   b.MRP.Caption(),    b.lblwin.Caption(),
                               b.wintotal.Caption(), b.totwin.Caption(), b.lblqty.Caption(),
                               b.lblamt.Caption(),   b.lbltq.Caption(),  b.lblta.Caption(),
                               b.strip.Caption()};
        };
        const QStringList atLoad{"MRP:", "2.00", "WIN:-200.00", "Total Win", "0.00",
                                 " QTY", " AMT", "T. QTY:",     "T. AMT:",   "RESULT"};
        QCOMPARE(captions(), atLoad);
        QCOMPARE(b.totwin.container(), static_cast<ui::Container*>(&b.wintotal));
        QVERIFY(b.wintotal.Visible());

        QWidget* w = b.widget();
        QList<testsupport::Placed> placed;
        for (ui::Label* l : {&b.lblmrp, &b.MRP, &b.lblwin, &b.lblqty, &b.lblamt, &b.lbltq, &b.lblta})
            placed << testsupport::Placed{l->Name(), l->widget(), l->Caption()};
        placed << testsupport::Placed{"totwin", b.totwin.widget(), "0.00", b.wintotal.widget()}
               << testsupport::Placed{"Frame2", b.wintotal.widget()}
               << testsupport::Placed{"tq", b.tq.widget(), "99999"}
               << testsupport::Placed{"ta", b.ta.widget(), "199998"}
               << testsupport::Placed{"qty", b.qty.widget()} << testsupport::Placed{"amt", b.amt.widget()}
               << testsupport::Placed{"c1", b.c1.widget()}
               << testsupport::Placed{"chips", b.chips[8].widget()}
               << testsupport::Placed{"view", b.stripWindow.widget()};
        const QString fault = testsupport::layoutFault(w, placed);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // The frame's caption is drawn whole: taking it away changes the top of the view.
        QCOMPARE(b.VScroll.Value(), 0);
        QWidget* view = b.stripWindow.widget();
        const QImage shown = view->grab().toImage();
        b.strip.setCaption("");
        const QImage without = view->grab().toImage();
        b.strip.setCaption("RESULT");
        const QFontMetrics fm(b.strip.widget()->font());
        int inBand = 0, below = 0;
        for (int y = 0; y < view->height(); ++y)
            for (int x = 0; x < view->width(); ++x)
                (y < fm.height() ? inBand : below) += shown.pixel(x, y) != without.pixel(x, y) ? 1 : 0;
        QVERIFY2(inBand > fm.horizontalAdvance("RESULT"), qPrintable(QString::number(inBand)));
        QCOMPARE(below, 0);
        screenshot(b, "card120-captions-load");

        // Two units on JCA1 win 400, shown alone under the frame's caption.
        type(b.card122[0], "2");
        QTest::keyClick(b.card122[0].widget(), Qt::Key_F12);
        QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join('|')));
        QCOMPARE(f.serverTickets(), 1);
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD120', 2, 1, 'JCA1')");
        f.tickAt(QTime(0, 8, 59));
        f.tickAt(QTime(0, 9));
        f.tickAt(QTime(0, 9, 1)); // roll-over and settlement
        m.card_Timer();
        b.c1.finishForTest();
        m.card_Timer();
        QVERIFY(b.frmfire.Visible());
        QStringList atResult = atLoad;
        atResult[4] = "400";
        QCOMPARE(captions(), atResult);
        QCOMPARE(b.resultgpm2[1].Caption(), QString(" A1"));
        screenshot(b, "card120-captions-result");
        b.smoke.finishForTest();
        m.card_Timer();
        QCOMPARE(b.totwin.Caption(), QString("400"));
        // The next draw's last ten seconds put the win label back to its reset text.
        f.ticks(QTime(0, 18, 49), QTime(0, 18, 51));
        QCOMPARE(captions(), atLoad);
        QVERIFY(boxes.boxes().isEmpty());
    }

    // ---- typing, totals and the boxes -------------------------------------------------------------

    void typingAndTotals() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        Card120Board& b = f.board();
        type(b.card122[0], "1a2-.");
        QCOMPARE(b.card122[0].Text(), QString("12"));
        QCOMPARE(totals(b), QStringList({"12", "24.00", "12", "24"}));
        QCOMPARE(b.btncard[0].Caption(), QString("12"));
        // Three typed characters at most; the program's writes are not cut.
        type(b.card122[1], "1234");
        QCOMPARE(b.card122[1].Text(), QString("123"));
        b.card122[1].setText("1500");
        QCOMPARE(b.card122[1].Text(), QString("1500"));
        b.card122[1].setText("");
        QCOMPARE(b.btncard[1].Caption(), QString("JDA1"));
        // Cells 0 holding 5 and 89 holding 2, two draws: the totals and the bet text.
        b.card122[0].setText("5");
        b.card122[89].setText("2");
        b.drawa1b1m2.setSelected(1, true);
        QCOMPARE(totals(b), QStringList({"7", "14.00", "14", "28"}));
        QCOMPARE(b.betText(), QString("JCA1 * 5,QDB3 * 2"));
        // A negative write turns positive; "007" counts 7; "0" counts nothing and is no item.
        b.card122[119].setText("-3");
        QCOMPARE(b.card122[119].Text(), QString("3"));
        b.card122[59].setText("007");
        b.card122[60].setText("0");
        QCOMPARE(b.btncard[60].Caption(), QString("0"));
        QCOMPARE(b.betText(), QString("JCA1 * 5,KHA5 * 7,QDB3 * 2,KHB5 * 3"));
        QCOMPARE(totals(b), QStringList({"17", "34.00", "34", "68"}));
        // A fraction is counted as it stands.
        b.card122[61].setText("2.5");
        QCOMPARE(totals(b), QStringList({"19.5", "39.00", "39", "78"}));
        QCOMPARE(b.betText(), QString("JCA1 * 5,KHA5 * 7,JDB1 * 2.5,QDB3 * 2,KHB5 * 3"));
        // No draw selected: the draws' totals are 0.
        b.drawa1b1m2.setSelected(0, false);
        b.drawa1b1m2.setSelected(1, false);
        QCOMPARE(totals(b), QStringList({"19.5", "39.00", "0", "0"}));
        // Totals beyond 16 bits stay whole.
        for (int i = 0; i < 120; ++i)
            b.card122[i].setText("999");
        QCOMPARE(totals(b), QStringList({"119880", "239760.00", "0", "0"}));
    }

    // The line boxes' worked sequence: a row box adds both column boxes of a cell, a column box only
    // the row box.
    void lineBoxes() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        Card120Board& b = f.board();
        auto cells = [&b] {
            return QStringList{b.card122[0].Text(), b.card122[12].Text(), b.card122[60].Text()};
        };
        type(b.carda_2allh[1], "5");
        QCOMPARE(cells(), QStringList({"5", "", ""}));
        QCOMPARE(staked(b), each(range(0, 11), "5"));
        type(b.card_2allv[1], "3");
        QCOMPARE(cells(), QStringList({"8", "3", "3"}));
        type(b.carda_2allv[1], "2");
        QCOMPARE(cells(), QStringList({"7", "2", "3"}));
        b.carda_2allh[1].SetFocus();
        b.carda_2allh[1].setText("4");
        QCOMPARE(cells(), QStringList({"9", "2", "3"}));
        b.carda_2allv[1].setText("");
        QCOMPARE(cells(), QStringList({"4", "", "3"}));
        b.card_2allv[1].setText("");
        QCOMPARE(cells(), QStringList({"4", "", ""}));
        // Half B's boxes write half B only; a row box typed 007 keeps its zeros where nothing crosses.
        b.cardb_2allv[12].setText("6");
        QCOMPARE(b.card122[71].Text(), QString("6"));
        QCOMPARE(b.card122[119].Text(), QString("6"));
        QCOMPARE(b.card122[11].Text(), QString("4"));
        b.cardb_2allh[5].setText("007");
        QCOMPARE(b.card122[108].Text(), QString("007"));
        QCOMPARE(b.card122[119].Text(), QString("13"));
        // Typing 1234 leaves 123 in the box and in its cells.
        type(b.cardb_2allh[2], "1234");
        QCOMPARE(b.cardb_2allh[2].Text(), QString("123"));
        QCOMPARE(b.card122[72].Text(), QString("123"));
        QCOMPARE(b.qty.Text(), QString::number(12 * 4 + 6 * 3 + 7 * 11 + 13 + 123 * 11 + 129));
    }

    // The group boxes' worked sequence: each cell holds what its last writer wrote.
    void groupBoxes() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        Card120Board& b = f.board();
        auto cells = [&b] {
            return QStringList{b.card122[0].Text(), b.card122[1].Text(), b.card122[60].Text()};
        };
        type(b.alla, "3");
        QCOMPARE(staked(b), each(range(0, 59), "3"));
        type(b.allc, "7");
        QCOMPARE(cells(), QStringList({"7", "3", "7"}));
        type(b.card122[1], "9");
        QCOMPARE(cells(), QStringList({"7", "9", "7"}));
        type(b.allj, "2");
        QCOMPARE(cells(), QStringList({"2", "2", "2"}));
        b.alla.setText("30");
        QCOMPARE(cells(), QStringList({"30", "30", "2"}));
        b.allc.setText("");
        QCOMPARE(cells(), QStringList({"", "30", ""}));
        QCOMPARE(b.alla.Text(), QString("30"));
        // Each group's own cells.
        const struct {
            ui::TextBox* box;
            QList<int> cells;
        } groups[] = {
            {&b.allb, range(60, 119)},
            {&b.allq, range(4, 119, 12) + range(5, 119, 12) + range(6, 119, 12) + range(7, 119, 12)},
            {&b.allh, range(3, 119, 4)},
            {&b.allred, range(1, 119, 2)}};
        for (const auto& g : groups) {
            b.cleartext();
            g.box->setText("-5");
            QCOMPARE(g.box->Text(), QString("5"));
            QList<int> sorted = g.cells;
            std::sort(sorted.begin(), sorted.end());
            QCOMPARE(staked(b), each(sorted, "5"));
        }
    }

    // The board's clear empties every box (cell 0 marked, the focus left alone); the lobby's
    // Clear empties them and gives cell 0 the focus.
    void clears() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        Card120Board& b = f.board();
        b.carda_2allh[2].setText("4");
        b.card_2allv[3].setText("2");
        b.cardb_2allv[3].setText("1");
        b.allk.setText("6");
        b.nopick.setText("3");
        b.box.setText("ab");
        b.card122[119].setText("9");
        QVERIFY(b.card122[40].SetFocus());
        b.cleartext();
        for (ui::TextBox* box : b.textBoxes())
            if (box != &b.qty && box != &b.amt) QVERIFY2(box->Text().isEmpty(), qPrintable(box->Name()));
        QCOMPARE(b.quantity(), qint64(0));
        QCOMPARE(b.card122[0].BackColor(), kYellow);
        QVERIFY(b.card122[40].hasFocus());
        b.alls.setText("2");
        QTest::keyClick(b.card122[40].widget(), Qt::Key_X);
        for (ui::TextBox* box : b.textBoxes())
            if (box != &b.qty && box != &b.amt) QVERIFY2(box->Text().isEmpty(), qPrintable(box->Name()));
        QVERIFY(b.card122[0].hasFocus());
        QCOMPARE(b.card122[0].BackColor(), kGreen);
        // Double writes cells, not the boxes that staked them.
        b.alld.setText("3");
        f.click(m.lbldbl);
        QCOMPARE(b.card122[1].Text(), QString("6"));
        QCOMPARE(b.alld.Text(), QString("3"));
    }

    // The lobby's Clear, as the operator gives it: every box emptied, cell 0 painted yellow and
    // given the focus. A cell that the focus reaches is painted green as it arrives, so cell 0 stays
    // yellow only when it held the focus already.
    void lobbyClear_startCell_data() {
        QTest::addColumn<int>("focused"); // the cell typed into before Clear
        QTest::addColumn<bool>("byKey");  // X typed in that cell, or Clear's caption clicked
        QTest::addColumn<QColor>("colour");
        QTest::newRow("X in cell 0") << 0 << true << kYellow;
        QTest::newRow("X in another cell") << 40 << true << kGreen;
        QTest::newRow("Clear clicked") << 0 << false << kGreen;
    }
    void lobbyClear_startCell() {
        QFETCH(int, focused);
        QFETCH(bool, byKey);
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5), 0, 0));
        Card120Board& b = f.board();
        type(b.allk, "4");
        type(b.card122[focused], "7");
        QVERIFY(!staked(b).isEmpty());
        if (byKey)
            QTest::keyClick(b.card122[focused].widget(), Qt::Key_X);
        else
            QTest::mouseClick(m.lblclear.widget(), Qt::LeftButton);
        QCOMPARE(staked(b), QStringList());
        QCOMPARE(b.allk.Text(), QString());
        QVERIFY(b.card122[0].hasFocus());
        QTEST(b.card122[0].BackColor(), "colour");
        if (focused != 0) QCOMPARE(b.card122[focused].BackColor(), kWhite);
        QVERIFY(boxes.boxes().isEmpty());
    }

    // ---- lucky pick ------------------------------------------------------------------------------

    void luckyPick_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("picked");
        QTest::newRow("nothing") << "0" << 0;
        QTest::newRow("one") << "1" << 1;
        QTest::newRow("a fraction") << "7.9" << 7;
        QTest::newRow("negative") << "-7" << 7;
        QTest::newRow("all but one") << "119" << 119;
        QTest::newRow("all") << "120" << 120;
    }
    void luckyPick() {
        QFETCH(QString, count);
        QFETCH(int, picked);
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        Card120Board& b = f.board();
        b.alla.setText("3");
        b.card122[100].setText("8");
        b.nopick.setText(count);
        QCOMPARE(b.nopick.Text(), count.startsWith('-') ? count.mid(1) : count);
        int ones = 0;
        for (int i = 0; i < 120; ++i) {
            const bool on = b.card122[i].Text() == "1";
            ones += on;
            QVERIFY2(on || b.card122[i].Text().isEmpty(), qPrintable(b.card122[i].Text()));
            QCOMPARE(b.card122[i].BackColor(), on ? kYellow : kWhite);
        }
        QCOMPARE(ones, picked);
        QCOMPARE(b.quantity(), qint64(picked));
        QCOMPARE(b.alla.Text(), QString("3"));
        QVERIFY(boxes.boxes().isEmpty());
    }

    // Above 120 the operator is told and nothing changes; every cell, the first and the last
    // included, comes up in time; the pick box has no length limit.
    void luckyPick_limits() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        Card120Board& b = f.board();
        b.nopick.setText("2");
        const QStringList before = staked(b);
        QCOMPARE(before.size(), 2);
        boxes.answer(ui::vbOK);
        b.nopick.setText("121");
        QCOMPARE(boxes.texts(), QStringList{"Enter Number Between 1-120"});
        QCOMPARE(boxes.box(0).caption, QString("Vavoruv Edirizuzodu"));
        QCOMPARE(staked(b), before);
        b.nopick.setText("");
        QCOMPARE(staked(b), QStringList());
        type(b.nopick, "50");
        QCOMPARE(staked(b).size(), 50);
        boxes.answer(ui::vbOK).answer(ui::vbOK);
        QTest::keyClicks(b.nopick.widget(), "34");
        QCOMPARE(b.nopick.Text(), QString("5034"));
        QSet<int> seen;
        for (int k = 0; k < 400 && seen.size() < 120; ++k) {
            b.nopick.setText(k % 2 ? "30" : "31");
            for (int i = 0; i < 120; ++i)
                if (b.card122[i].Text() == "1") seen << i;
        }
        QCOMPARE(seen.size(), 120);
    }

    // ---- pointer -----------------------------------------------------------------------------------

    void pointer() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        Card120Board& b = f.board();
        QCOMPARE(b.selchip.Caption(), QString("1"));
        QTest::mouseClick(b.chips[5].widget(), Qt::LeftButton);
        QCOMPARE(b.selchip.Caption(), QString("30"));
        QTest::mouseClick(b.chips[2].widget(), Qt::LeftButton);
        QCOMPARE(b.selchip.Caption(), QString("5"));
        QCOMPARE(b.chips[2].BorderStyle(), 1);
        QCOMPARE(b.chips[5].BorderStyle(), 0);
        for (const char* expected : {"5", "10", "15"}) {
            QTest::mouseClick(b.btncard[0].widget(), Qt::LeftButton);
            QCOMPARE(b.card122[0].Text(), QString(expected));
            QCOMPARE(b.btncard[0].Caption(), QString(expected));
        }
        QTest::mouseClick(b.btncard[0].widget(), Qt::RightButton);
        QCOMPARE(b.card122[0].Text(), QString("10"));
        QTest::mouseClick(b.chips[4].widget(), Qt::LeftButton); // 20
        QTest::mouseClick(b.btncard[0].widget(), Qt::RightButton);
        QCOMPARE(b.card122[0].Text(), QString());
        QCOMPARE(b.btncard[0].Caption(), QString("JCA1"));
        b.card122[3].setText("0");
        QTest::mouseClick(b.btncard[3].widget(), Qt::RightButton);
        QCOMPARE(b.card122[3].Text(), QString("0"));
        // A half's button adds the chip to the half's box, which writes its 60 cells.
        QTest::mouseClick(b.chips[3].widget(), Qt::LeftButton); // 10
        b.alla.setText("5");
        b.card122[7].setText("40");
        QTest::mouseClick(b.btna.widget(), Qt::LeftButton);
        QCOMPARE(b.alla.Text(), QString("15"));
        QCOMPARE(staked(b), each(range(0, 59), "15"));
        // Line buttons: a row of half A, a column of both halves; the pick button sets the count.
        QTest::mouseClick(b.chips[1].widget(), Qt::LeftButton); // 2
        QTest::mouseClick(b.allha[1].widget(), Qt::LeftButton);
        QCOMPARE(b.carda_2allh[1].Text(), QString("2"));
        QCOMPARE(b.card122[11].Text(), QString("2"));
        QTest::mouseClick(b.allv[12].widget(), Qt::LeftButton);
        QCOMPARE(b.card122[11].Text(), QString("4"));
        QCOMPARE(b.card122[119].Text(), QString("2"));
        QTest::mouseClick(b.btnbl.widget(), Qt::LeftButton);
        QCOMPARE(b.allblack.Text(), QString("2"));
        QCOMPARE(b.card122[60].Text(), QString("2"));
        QTest::mouseClick(b.chips[8].widget(), Qt::LeftButton); // 100
        QTest::mouseClick(b.btnl.widget(), Qt::LeftButton);
        QCOMPARE(b.nopick.Text(), QString("100"));
        QCOMPARE(staked(b).size(), 100);
        // The same count again picks again.
        b.card122[staked(b).first().section(':', 0, 0).toInt()].setText("");
        QTest::mouseClick(b.btnl.widget(), Qt::LeftButton);
        QCOMPARE(staked(b).size(), 100);
        QTest::mouseClick(b.btnl.widget(), Qt::RightButton);
        QCOMPARE(staked(b).size(), 100);
    }

    // In the automatic mode the lobby's flag locks typing and the pointer, not the moves, the
    // chips, the spare box or the lobby's own writes; in the Normal mode the flag locks nothing.
    void lock_data() {
        QTest::addColumn<int>("autobuy");
        QTest::newRow("automatic") << 1;
        QTest::newRow("normal") << 0;
    }
    void lock() {
        QFETCH(int, autobuy);
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5), autobuy));
        if (autobuy) m.switchTo(games::GameId::Card120m2);
        Card120Board& b = f.board();
        m.state(kId).entryLock = true;
        const bool locked = autobuy == 1;
        b.card122[3].setText("3");
        type(b.card122[5], "5");
        QCOMPARE(b.card122[5].Text(), locked ? QString() : QString("5"));
        type(b.card122[3], "");
        QTest::keyClick(b.card122[3].widget(), Qt::Key_End);
        QTest::keyClick(b.card122[3].widget(), Qt::Key_Backspace);
        QCOMPARE(b.card122[3].Text(), locked ? QString("3") : QString());
        for (ui::TextBox* box : {&b.carda_2allh[2], &b.cardb_2allv[4], &b.allq, &b.nopick}) {
            type(*box, "2");
            QCOMPARE(box->Text(), locked ? QString() : QString("2"));
        }
        QTest::mouseClick(b.btncard[10].widget(), Qt::LeftButton);
        QCOMPARE(b.card122[10].Text(), locked ? QString() : QString("1"));
        QTest::mouseClick(b.btnk.widget(), Qt::LeftButton);
        QCOMPARE(b.allk.Text(), locked ? QString() : QString("1"));
        QTest::mouseClick(b.chips[1].widget(), Qt::LeftButton);
        QCOMPARE(b.selchip.Caption(), QString("2"));
        type(b.box, "ab");
        QCOMPARE(b.box.Text(), QString("ab"));
        QVERIFY(b.card122[30].SetFocus());
        QTest::keyClick(b.card122[30].widget(), Qt::Key_Right);
        QVERIFY(b.card122[31].hasFocus());
        b.card122[52].setText("2");
        f.click(m.lbldbl);
        QCOMPARE(b.card122[52].Text(), QString("4"));
    }

    // ---- keyboard moves ----------------------------------------------------------------------------

    // The arrow keys walk the board line by line and column by column: the column boxes over both
    // halves, half A's rows (row box, twelve cells, the group box at the right end of rows 1, 3
    // and 5), half A's column boxes, half B the same ending in the pick box, half B's column
    // boxes, the group boxes under the even columns and the spare box. The box reached has its
    // whole stake selected, so the digit typed next replaces it; a shifted arrow moves as the bare
    // one; the ends take no step, and Home and End move nothing. Boxes: "c" cell, "v" column box
    // over both halves, "va"/"vb" column box of half A/B, "ra"/"rb" row box of half A/B, with the
    // index; "g" and a group; "pick", "spare". A row whose target is its source moves nothing.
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
        row("cell right", "c0", Qt::Key_Right, "c1");
        row("A1 first left to its row box", "c0", Qt::Key_Left, "ra1");
        row("A2 first left to its row box", "c12", Qt::Key_Left, "ra2");
        row("B1 first left to its row box", "c60", Qt::Key_Left, "rb1");
        row("A1 end to the jacks", "c11", Qt::Key_Right, "gJacks");
        row("A2 end to the next row box", "c23", Qt::Key_Right, "ra3");
        row("B4 end to the next row box", "c107", Qt::Key_Right, "rb5");
        row("B5 end to the pick box", "c119", Qt::Key_Right, "pick");
        row("A1 up to both halves", "c5", Qt::Key_Up, "v6");
        row("B1 up to half A's box", "c65", Qt::Key_Up, "va6");
        row("A5 down to half A's box", "c53", Qt::Key_Down, "va6");
        row("B5 down to half B's box", "c113", Qt::Key_Down, "vb6");
        row("A1 up to both halves, column 5", "c4", Qt::Key_Up, "v5");
        row("A5 down to half A's box, column 3", "c50", Qt::Key_Down, "va3");
        row("B1 up to half A's box, column 3", "c62", Qt::Key_Up, "va3");
        row("B5 down to half B's last box", "c119", Qt::Key_Down, "vb12");
        row("A3 down", "c30", Qt::Key_Down, "c42");
        row("B2 up", "c75", Qt::Key_Up, "c63");
        // Column boxes.
        row("top line right", "v1", Qt::Key_Right, "v2");
        row("top line's end right to row box A1", "v12", Qt::Key_Right, "ra1");
        row("top box down", "v3", Qt::Key_Down, "c2");
        row("half A's box up", "va3", Qt::Key_Up, "c50");
        row("half A's box down", "va3", Qt::Key_Down, "c62");
        row("half A's first box left to the kings", "va1", Qt::Key_Left, "gKings");
        row("half A's last box right to row box B1", "va12", Qt::Key_Right, "rb1");
        row("half B's first box left to the pick box", "vb1", Qt::Key_Left, "pick");
        row("half B's last box right to clubs", "vb12", Qt::Key_Right, "gClubs");
        row("half B's box down to clubs", "vb2", Qt::Key_Down, "gClubs");
        row("half B's box down to diamonds", "vb4", Qt::Key_Down, "gDiamonds");
        row("half B's box up", "vb7", Qt::Key_Up, "c114");
        // Row boxes.
        row("row box A1 left to the top line's end", "ra1", Qt::Key_Left, "v12");
        row("row box A2 left to the jacks", "ra2", Qt::Key_Left, "gJacks");
        row("row box A3 left to the end of A2", "ra3", Qt::Key_Left, "c23");
        row("row box A4 right", "ra4", Qt::Key_Right, "c36");
        row("row box A5 down to B1", "ra5", Qt::Key_Down, "rb1");
        row("row box B1 up to A5", "rb1", Qt::Key_Up, "ra5");
        row("row box B1 left to half A's last box", "rb1", Qt::Key_Left, "va12");
        row("row box B4 left to half B", "rb4", Qt::Key_Left, "gHalfB");
        row("row box B5 right", "rb5", Qt::Key_Right, "c108");
        // Group boxes and the pick box.
        row("jacks right to row box A2", "gJacks", Qt::Key_Right, "ra2");
        row("jacks down", "gJacks", Qt::Key_Down, "gQueens");
        row("kings right to half A's first box", "gKings", Qt::Key_Right, "va1");
        row("half A left", "gHalfA", Qt::Key_Left, "c71");
        row("half B down to the pick box", "gHalfB", Qt::Key_Down, "pick");
        row("pick box right to half B's first box", "pick", Qt::Key_Right, "vb1");
        row("pick box up", "pick", Qt::Key_Up, "gHalfB");
        row("pick box left", "pick", Qt::Key_Left, "c119");
        row("clubs left to half B's last box", "gClubs", Qt::Key_Left, "vb12");
        row("diamonds up", "gDiamonds", Qt::Key_Up, "vb4");
        row("spades right", "gSpades", Qt::Key_Right, "gHearts");
        row("black left", "gBlack", Qt::Key_Left, "gHearts");
        row("red up", "gRed", Qt::Key_Up, "vb12");
        row("spare box up to the pick box", "spare", Qt::Key_Up, "pick");
        row("spare box left to red", "spare", Qt::Key_Left, "gRed");
        // The spare box has no focus handling of its own: it shows the move's yellow.
        row("red right to the spare box", "gRed", Qt::Key_Right, "spare");
        row("pick box down to the spare box", "pick", Qt::Key_Down, "spare");
        // Modifiers play no part.
        row("shifted", "c0", Qt::Key_Right, "c1", Qt::ShiftModifier);
        row("kings down shifted", "gKings", Qt::Key_Down, "gHalfA", Qt::ShiftModifier);
        row("with Ctrl", "rb2", Qt::Key_Up, "rb1", Qt::ControlModifier);
        // No move.
        row("first box left stays", "v1", Qt::Key_Left, "v1");
        row("top box up stays", "v4", Qt::Key_Up, "v4");
        row("row box A1 up stays", "ra1", Qt::Key_Up, "ra1");
        row("row box B5 down stays", "rb5", Qt::Key_Down, "rb5");
        row("jacks up stays", "gJacks", Qt::Key_Up, "gJacks");
        row("half B's odd box down stays", "vb3", Qt::Key_Down, "vb3");
        row("bottom group down stays", "gHearts", Qt::Key_Down, "gHearts");
        row("spare box right stays", "spare", Qt::Key_Right, "spare");
        row("spare box down stays", "spare", Qt::Key_Down, "spare");
        row("Home in a cell", "c40", Qt::Key_Home, "c40");
        row("End in a row box", "ra2", Qt::Key_End, "ra2");
        row("Home in a group box", "gBlack", Qt::Key_Home, "gBlack");
        row("End in a column box", "va7", Qt::Key_End, "va7");
    }
    void moves() {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, to);
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5), 0, 0));
        Card120Board& b = f.board();
        auto box = [&b](const QString& name) -> ui::TextBox& {
            if (name == "pick") return b.nopick;
            if (name == "spare") return b.box;
            if (name.startsWith('g')) {
                static const QMap<QString, card120::Group> groups = {
                    {"HalfA", card120::Group::HalfA},       {"HalfB", card120::Group::HalfB},
                    {"Black", card120::Group::Black},       {"Red", card120::Group::Red},
                    {"Jacks", card120::Group::Jacks},       {"Queens", card120::Group::Queens},
                    {"Kings", card120::Group::Kings},       {"Clubs", card120::Group::Clubs},
                    {"Diamonds", card120::Group::Diamonds}, {"Spades", card120::Group::Spades},
                    {"Hearts", card120::Group::Hearts}};
                return b.groupBox(groups.value(name.mid(1)));
            }
            qsizetype k = 0;
            while (k < name.size() && !name[k].isDigit())
                ++k;
            const int i = name.mid(k).toInt();
            if (name.startsWith("ra")) return b.carda_2allh[i];
            if (name.startsWith("rb")) return b.cardb_2allh[i];
            if (name.startsWith("va")) return b.carda_2allv[i];
            if (name.startsWith("vb")) return b.cardb_2allv[i];
            if (name.startsWith('v')) return b.card_2allv[i];
            return b.card122[i];
        };
        ui::TextBox& source = box(from);
        ui::TextBox& target = box(to);
        const Qt::KeyboardModifiers mods(modifiers);
        b.card122[90].setBackColor(kYellow); // a mark left by an earlier move or pick
        if (&source == &target) {
            testsupport::keyMovesNothing(source, key, mods, b.textBoxes());
            QCOMPARE(b.card122[90].BackColor(), kYellow);
            return;
        }
        if (&target == &b.box) {
            b.box.setText("ab");
            b.box.setBackColor(kPink); // its change paints it yellow
            QVERIFY(source.SetFocus());
            QTest::keyClick(source.widget(), Qt::Key(key), mods);
            QVERIFY(target.hasFocus());
            QCOMPARE(target.BackColor(), kYellow);
            QCOMPARE(target.Text(), QString("ab"));
        } else {
            testsupport::keyThenDigit(source, key, mods, target);
            if (QTest::currentTestFailed()) return;
            QCOMPARE(target.BackColor(), kGreen);
        }
        // The 7 typed into the pick box marks seven random cells, which may take in the cell left.
        const bool picked = &target == &b.nopick && source.Text() == "1";
        QCOMPARE(source.BackColor(), picked ? kYellow : from.startsWith('c') ? kWhite : kPink);
        // A move out of a cell resets the marks of every cell; a move out of a box leaves them (the
        // pick box marks cells of its own).
        if (&target != &b.nopick)
            QCOMPARE(b.card122[90].BackColor(), from.startsWith('c') ? kWhite : kYellow);
    }

    // Ctrl+V makes a box read-only until its next other key; the spare box never locks.
    void pasteGuard() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5), 0, 0));
        Card120Board& b = f.board();
        for (ui::TextBox* box : {&b.card122[20], &b.cardb_2allh[1], &b.allblack, &b.nopick}) {
            QVERIFY(box->SetFocus());
            QTest::keyClick(box->widget(), Qt::Key_V, Qt::ControlModifier);
            QVERIFY2(box->Locked(), qPrintable(box->Name()));
            QTest::keyClick(box->widget(), Qt::Key_4);
            QVERIFY(!box->Locked());
            QCOMPARE(box->Text(), QString("4"));
            QTest::mousePress(box->widget(), Qt::RightButton);
            QVERIFY(box->Locked());
            QTest::mousePress(box->widget(), Qt::LeftButton);
            QVERIFY(!box->Locked());
        }
        QVERIFY(b.box.SetFocus());
        QTest::keyClick(b.box.widget(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(!b.box.Locked());
    }

    // ---- sale ------------------------------------------------------------------------------------

    void sale_severalDraws() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        Card120Board& b = f.board();
        b.card122[0].setText("5");
        b.card122[89].setText("2");
        b.card122[50].setText("0"); // JSA5: no stake, not sold and not printed
        b.drawa1b1m2.setSelected(1, true);
        b.drawa1b1m2.setSelected(2, true);
        QCOMPARE(totals(b), QStringList({"7", "14.00", "21", "42"}));
        QTest::keyClick(b.card122[40].widget(), Qt::Key_F12);
        QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.boxes().value(0).text));
        db::Recordset rs = RefServer::get().admin("SELECT * FROM trans_details ORDER BY dr_no");
        QCOMPARE(rs.recordCount(), 3);
        QMap<QString, int> drawOf;
        const QStringList times = {"10:09:00", "10:19:00", "10:29:00"};
        for (int n = 61; n <= 63; ++n, rs.moveNext()) {
            QCOMPARE(rs["played"].toString(), QString("JCA1 * 5,QDB3 * 2"));
            QCOMPARE(rs["gametype"].toString(), QString("CARD120"));
            QCOMPARE(rs["draw_mrp"].toString(), QString("2.00"));
            QCOMPARE(rs["tq"].toInt(), 7);
            QCOMPARE(rs["tamt"].toDouble(), 14.0);
            QCOMPARE(rs["dr_no"].toInt(), n);
            QCOMPARE(rs["dtime"].toString(), times[n - 61]);
            drawOf[rs["barcode"].toString()] = n;
        }
        QCOMPARE(drawOf.size(), 3);
        db::Recordset local = f.terminal().local().execute("select * from lastten order by DRAWNO");
        QCOMPARE(local.recordCount(), 3);
        for (int n = 61; n <= 63; ++n, local.moveNext()) {
            QCOMPARE(local["GTYPE"].toString(), QString("CARD120"));
            QCOMPARE(local["PLAYDETAILS"].toString(), QString("JCA1 * 5,QDB3 * 2"));
            QCOMPARE(drawOf.value(local["BARCODE"].toString()), n);
        }
        QCOMPARE(app::session().outletbal, 10000 - 3 * 14.0);
        QCOMPARE(paper.jobs().size(), 3);
        for (int j = 0; j < 3; ++j) {
            const QStringList lines = f.jobLines(j);
            const QString barcode = lines.value(1).section("Barcode: ", 1);
            QVERIFY2(drawOf.contains(barcode), qPrintable(lines.value(1)));
            QCOMPARE(lines.value(3),
                     QString("GAME: CARD120   MRP: 2.00    DNO: %1").arg(drawOf.value(barcode)));
            const QString all = lines.join('\n');
            // Each item ends with two blanks: neighbours stand four blanks apart.
            QVERIFY2(lines.contains("  JCA1  * 05    QDB3  * 02  "), qPrintable(all));
            QVERIFY2(all.contains("Qty.:7 "), qPrintable(all));
            QVERIFY2(!all.contains("JSA5"), qPrintable(all));
            QCOMPARE(testsupport::decodeCode39(paper.render(j)), QStringList{barcode});
        }
        QCOMPARE(staked(b), QStringList());
        QCOMPARE(b.drawa1b1m2.SelCount(), 1);
        QVERIFY(b.drawa1b1m2.Selected(0));
        QVERIFY(b.card122[0].hasFocus());
    }

    // The sale carries whole quantities (the server's quantity is a whole number): a ticket whose
    // stakes hold a fraction is refused before anything is sold, and keeps its stakes.
    void sale_fractionRefused() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        Card120Board& b = f.board();
        b.card122[0].setText("2.5");
        b.card122[1].setText("1");
        boxes.answer(ui::vbOK);
        press(Qt::Key_F12);
        QCOMPARE(boxes.texts().size(), 1);
        QVERIFY2(boxes.texts()[0].contains("whole"), qPrintable(boxes.texts()[0]));
        QCOMPARE(f.serverTickets(), 0);
        QCOMPARE(b.card122[0].Text(), QString("2.5"));
        // A whole total is not enough: every stake goes out as a whole number.
        b.card122[1].setText("1.5");
        boxes.answer(ui::vbOK);
        press(Qt::Key_F12);
        QCOMPARE(boxes.texts().size(), 2);
        QVERIFY2(boxes.texts()[1].contains("JCA1"), qPrintable(boxes.texts()[1]));
        QCOMPARE(f.serverTickets(), 0);
        // Made whole, it sells.
        b.card122[0].setText("3");
        b.card122[1].setText("1");
        press(Qt::Key_F12);
        QCOMPARE(boxes.texts().size(), 2);
        QCOMPARE(f.serverTickets(), 1);
        QCOMPARE(RefServer::get().admin("SELECT played FROM trans_details").field(0).toString(),
                 QString("JCA1 * 3,JDA1 * 1"));
    }

    // ---- result display --------------------------------------------------------------------------

    void resultDisplay() {
        QVERIFY(f.saveCardPictures("result", {"QD", "JC", "KH"}, QSize(42, 46)));
        RefServer& s = RefServer::get();
        // Results of the morning: their slots show the card and the half and row.
        s.admin("SELECT ref_set_result('2026-12-17', 'CARD120', 2, 1, 'JCA1')");
        s.admin("SELECT ref_set_result('2026-12-17', 'CARD120', 2, 2, 'khb5')");
        s.admin("SELECT ref_set_result('2026-12-17', 'CARD120', 2, 5, 'QDB3')");
        VX_LOBBY(m, f.openBoard(QTime(10, 7)));
        m.card.setInterval(3600000); // the test runs the display's ticks itself
        Card120Board& b = f.board();
        // The half and row stand in their own caption; the time under the slot keeps its text.
        QCOMPARE(b.resultgpm2[1].Caption(), QString(" A1"));
        QCOMPARE(b.resultgpm2[2].Caption(), QString(" B5"));
        QCOMPARE(b.resultgpm2[5].Caption(), QString(" B3"));
        QCOMPARE(b.resulttime[1].Caption(), QString("00:09"));
        QCOMPARE(b.resulttime[5].Caption(), QString("00:49"));
        QVERIFY(!b.resultcard[5].Picture().isNull());
        QCOMPARE(b.resultgpm2[61].Caption(), QString(" "));
        QCOMPARE(b.resulttime[61].Caption(), QString("10:09"));
        QVERIFY(b.resultcard[61].Picture().isNull());
        QCOMPARE(b.last_result.Caption(), QString("00:49:00"));
        b.card122[89].setText("2"); // QDB3
        b.card122[0].setText("1");  // JCA1
        f.buy();
        s.admin("SELECT ref_set_result('2026-12-17', 'CARD120', 2, 61, 'qdb3')");
        f.tickAt(QTime(10, 8, 59));
        f.tickAt(QTime(10, 9));
        f.tickAt(QTime(10, 9, 1)); // roll-over and settlement
        QVERIFY(m.fetched(b));
        QVERIFY(m.card.Enabled());
        QCOMPARE(b.c1.GetVariable("_root.rmt"), QString("QDB3"));
        QCOMPARE(b.game_name.Caption(), QString("CARD120_62"));
        b.card122[89].setText("3"); // a stake for the next draw on the winning cell
        m.card_Timer();
        QVERIFY(!b.frmfire.Visible());
        b.c1.finishForTest();
        QCOMPARE(b.c1.GetVariable("_root.resgp.allstopc120"), QString("y"));
        m.card_Timer();
        QVERIFY(b.frmfire.Visible());
        QCOMPARE(b.frmres.Caption(), QString("QDB3"));
        QCOMPARE(b.winqty.Caption(), QString("3"));
        QCOMPARE(b.frmfire.Left(), b.btncard[89].Left());
        QCOMPARE(b.frmfire.Top(), b.btncard[89].Top());
        QCOMPARE(b.totwin.Caption(), QString("400")); // 2 units at 200
        QCOMPARE(b.resultgpm2[61].Caption(), QString(" B3"));
        QCOMPARE(b.resulttime[61].Caption(), QString("10:09"));
        QVERIFY(!b.resultcard[61].Picture().isNull());
        QVERIFY(!m.state(kId).entryLock);
        const QImage shot = b.widget()->grab().toImage();
        const QRect cell = b.card122[89].widget()->geometry();
        QCOMPARE(QColor(shot.pixel(cell.left() + 3, cell.top() + 3)), b.frmfire.BackColor());
        screenshot(b, "card120-result");
        b.smoke.finishForTest();
        m.card_Timer();
        QVERIFY(!b.frmfire.Visible());
        QVERIFY(!m.card.Enabled());
        QCOMPARE(staked(b), QStringList());
    }

    // The results panel opens on the latest results: the slot of the latest result with its card
    // and its half and row, the row it stands in and the slot of the draw now open are in view, and
    // no row of draws still to come.
    void resultsPanel_opensOnTheLatestResults_data() {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<int>("latest");
        QTest::newRow("morning") << QTime(10, 7) << 60;
        QTest::newRow("a row just completed") << QTime(10, 35) << 63;
        QTest::newRow("afternoon") << QTime(16, 25) << 98;
        QTest::newRow("evening") << QTime(21, 0) << 126;
        QTest::newRow("the day's last row") << QTime(23, 30) << 141;
    }
    void resultsPanel_opensOnTheLatestResults() {
        QFETCH(QTime, now);
        QFETCH(int, latest);
        QVERIFY(f.saveCardPictures("result", kCourtCards, QSize(42, 58)));
        RefServer::get().admin(
            QString("SELECT ref_set_result('2026-12-17', 'CARD120', 2, %1, 'KSB4')").arg(latest));
        VX_LOBBY(m, f.openBoard(now));
        Card120Board& b = f.board();
        QCOMPARE(b.cdrawno.Caption(), QString::number(latest + 1));
        QWidget* view = b.stripWindow.widget();
        const QRect seen(0, 0, view->width() - b.VScroll.widget()->width(), view->height());
        const auto slot = [&](int n) {
            return testsupport::rectIn(b.resultcard[n].widget(), view) |
                   testsupport::rectIn(b.resultgpm2[n].widget(), view) |
                   testsupport::rectIn(b.resulttime[n].widget(), view);
        };
        const int row = (latest - 1) / 7, open = latest / 7; // the rows of the latest and the next draw
        for (int n = row * 7 + 1; n <= std::min(144, row * 7 + 7); ++n)
            QVERIFY2(seen.contains(slot(n)), qPrintable(QString("slot %1 is not in view").arg(n)));
        QVERIFY2(seen.contains(slot(latest + 1)), "the open draw's slot is not in view");
        for (int n = (open + 1) * 7 + 1; n <= 144; ++n)
            QVERIFY2(!seen.intersects(slot(n)),
                     qPrintable(QString("slot %1 of a draw to come is in view").arg(n)));
        // The latest result shows its card and its half and row.
        QCOMPARE(b.resultgpm2[latest].Caption(), QString(" B4"));
        QCOMPARE(b.resulttime[latest].Caption(), strip::slotlabel(b.game().plan, latest));
        const QImage shown = view->grab().toImage();
        const QRect card = testsupport::rectIn(b.resultcard[latest].widget(), view);
        int drawn = 0;
        for (int y = card.top(); y <= card.bottom(); ++y)
            for (int x = card.left(); x <= card.right(); ++x)
                drawn += QColor(shown.pixel(x, y)) != b.strip.BackColor() ? 1 : 0;
        QVERIFY(drawn > card.width() * card.height() / 2);
        screenshot(b, "card120-results");
    }

    // A demo terminal's installer makes the court cards' pictures the panel shows.
    void resultsPanel_picturesOfAnInstalledTerminal() {
        QTemporaryDir where;
        QProcess installer;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VX_BUILD", QStringLiteral(VX_BUILD_DIR));
        installer.setProcessEnvironment(env);
        installer.start(QStringLiteral(VX_SOURCE_DIR) + "/scripts/install-terminal", {where.path()});
        QVERIFY(installer.waitForFinished(120000));
        QVERIFY2(installer.exitCode() == 0, installer.readAllStandardError().constData());
        const QString program = where.path() + "/program";
        for (const QString& card : kCourtCards) {
            const QImage picture(program + "/result/" + card + ".jpg");
            QVERIFY2(!picture.isNull(), qPrintable(card));
            QVERIFY2(testsupport::pictureDifference(picture,
                                                    boards::cardPicture(card, picture.size()).toImage()) < 8,
                     qPrintable(card + " is not our picture of the card"));
        }
        os::settings().set("system/program_dir", program);
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD120', 2, 60, 'QDB3')");
        VX_LOBBY(m, f.openBoard(QTime(10, 7)));
        Card120Board& b = f.board();
        QVERIFY(!b.resultcard[60].Picture().isNull());
        QCOMPARE(testsupport::pictureDifference(b.resultcard[60].Picture().toImage(),
                                                QImage(program + "/result/QD.jpg")),
                 0.0);
    }

    // ---- repeat and auto-buy ---------------------------------------------------------------------

    // The lobby's Repeat puts the board's last ticket back, each stake added to what its cell holds.
    void repeat() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        Card120Board& b = f.board();
        b.card122[0].setText("1");
        b.card122[119].setText("3");
        f.buy();
        QCOMPARE(staked(b), QStringList());
        b.card122[0].setText("2");
        b.cardb_2allv[1].setText("4");
        f.click(m.btnrepeat);
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(b.card122[0].Text(), QString("3"));
        QCOMPARE(b.card122[119].Text(), QString("3"));
        QCOMPARE(b.card122[60].Text(), QString("4"));
        QCOMPARE(totals(b), QStringList({"26", "52.00", "26", "52"}));
        QCOMPARE(b.cardb_2allv[1].Text(), QString("4"));
    }

    // The automatic mode buys the board's stakes once in the draw's last ten seconds and locks it.
    void autoBuy() {
        VX_LOBBY(m, f.openBoard(QTime(10, 8, 40), 1));
        m.card.setInterval(3600000);
        Card120Board& b = f.board();
        b.card122[5].setText("4");   // QDA1
        b.card122[119].setText("1"); // KHB5
        f.ticks(QTime(10, 8, 40), QTime(10, 8, 58));
        QCOMPARE(f.serverTickets(), 1);
        db::Recordset rs = RefServer::get().admin("SELECT played, tq, tamt, dr_no FROM trans_details");
        QCOMPARE(rs["played"].toString(), QString("QDA1 * 4,KHB5 * 1"));
        QCOMPARE(rs["tq"].toInt(), 5);
        QCOMPARE(rs["tamt"].toDouble(), 10.0);
        QCOMPARE(rs["dr_no"].toInt(), 61);
        QVERIFY(m.state(kId).entryLock);
        type(b.card122[7], "9");
        QCOMPARE(b.card122[7].Text(), QString());
        QVERIFY(boxes.texts().isEmpty());
    }

    // ---- the look ----------------------------------------------------------------------------------

    // At 1024 x 768 every box and every button stands apart from the others and inside the window.
    void layout_data() {
        QTest::addColumn<int>("mouse");
        QTest::newRow("keyboard") << 0;
        QTest::newRow("mouse") << 1;
    }
    void layout() {
        QFETCH(int, mouse);
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5), 0, mouse));
        Card120Board& b = f.board();
        b.card122[0].setText("5");
        b.card122[89].setText("12");
        b.alla.setText("1");
        b.carda_2allh[3].setText("2");
        b.drawa1b1m2.setSelected(1, true);
        QList<std::pair<QString, QRect>> placed;
        auto add = [&placed](ui::Control& c) {
            if (c.Visible()) placed.append({c.Name() + QString::number(c.Index()), c.widget()->geometry()});
        };
        if (mouse) {
            for (ui::CommandButton& x : b.btncard)
                add(x);
            for (ui::ControlArray<ui::CommandButton>* a : {&b.allha, &b.allhb, &b.allva, &b.allvb, &b.allv})
                for (ui::CommandButton& x : *a)
                    add(x);
            for (ui::CommandButton* x : {&b.btnj, &b.btnq, &b.btnk, &b.btna, &b.btnb, &b.btnl, &b.btnx,
                                         &b.btnc, &b.btnd, &b.btns, &b.btnh, &b.btnbl, &b.btnr})
                add(*x);
        } else {
            for (ui::TextBox* x : b.textBoxes())
                if (x != &b.qty && x != &b.amt) add(*x);
        }
        for (ui::Label& l : b.lblcard)
            add(l);
        for (ui::Label& l : b.lblrow)
            add(l);
        for (ui::Label& l : b.lblgroup)
            add(l);
        for (ui::Control* c : std::initializer_list<ui::Control*>{
                 &b.qty,     &b.amt,   &b.c1,       &b.drawa1b1m2, &b.stripWindow, &b.tq,       &b.ta,
                 &b.lbltq,   &b.lblta, &b.wintotal, &b.lblwin,     &b.MRP,         &b.chips[0], &b.chips[8],
                 &b.selchip, &b.H,     &b.S,        &b.game_name,  &b.CDRAW_TIME,  &b.cdrawno})
            add(*c);
        const QRect window(QPoint(0, 0), b.widget()->size());
        for (int i = 0; i < placed.size(); ++i) {
            QVERIFY2(window.contains(placed[i].second), qPrintable(placed[i].first));
            for (int j = i + 1; j < placed.size(); ++j)
                QVERIFY2(!placed[i].second.intersects(placed[j].second),
                         qPrintable(placed[i].first + " / " + placed[j].first));
        }
        QCOMPARE(b.widget()->size(), QSize(1024, 602));
        screenshot(m, mouse ? "card120-lobby-mouse" : "card120-lobby-keyboard");
        screenshot(b, mouse ? "card120-mouse" : "card120-keyboard");
    }
};

VX_TEST_MAIN(TestCard120)
#include "tst_card120.moc"
