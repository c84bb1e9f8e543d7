// The RASI screen on the reference server: its load in each mode, the series tabs and copy to all
// series, stakes, line boxes, Clear and the limits of a series and a ticket, the arrow moves, the
// paste, chord and mouse locks, double-up, chips and lucky picks, the drawn cells marked, the day's
// end, sales over several series and of full triples, the automatic buy and claim (the link cut too)
// and its pictures.
#include "app/connectionlostdialog.h"
#include "app/groupchooser.h"
#include "app/screens.h"
#include "app/session.h"
#include "app/startwindow.h"
#include "app/theme.h"
#include "app/waitbox.h"
#include "platform/media/movieplayer.h"
#include "platform/os/internet.h"
#include "rasifixture.h"
#include "support/betlists.h"
#include "support/chords.h"
#include "support/clickat.h"
#include "support/faultproxy.h"
#include "support/hotkeys.h"
#include "support/receivedbuys.h"
#include "support/receivedclaims.h"
#include "support/screens.h"
#include "support/settlementanswer.h"
#include "support/testmain.h"
#include "support/ticketevents.h"
#include "support/typing.h"
#include "transactions/indoubtsales.h"
#include "transactions/localstore.h"

#include <QScopeGuard>
#include <QtTest>
#include <memory>

Q_DECLARE_METATYPE(rasirules::Field)
Q_DECLARE_METATYPE(testsupport::FaultProxy::Cut)

using rasibets::Part;
using testsupport::click;
using testsupport::FaultProxy;
using testsupport::RasiFixture;
using testsupport::RefServer;
using testsupport::SettlementAnswer;

class TestRasi : public QObject {
    Q_OBJECT

    RasiFixture f;
    testsupport::ScriptedDialogs& boxes = f.boxes;
    media::RecordingPrinter& paper = f.paper;
    std::unique_ptr<FaultProxy> proxy;

    QStringList jobLines(int job) { return f.jobLines(job); }
    db::Recordset localTickets() { return f.localTickets(); }
    // The stake or line boxes of a kind, as the arrow keys know them.
    static ui::ControlArray<ui::TextBox>& boxesOf(rasi::RasiScreen& m, rasirules::Field field) {
        using F = rasirules::Field;
        switch (field) {
        case F::Single:
            return m.seqty;
        case F::Double:
            return m.deqty;
        case F::Triple:
            return m.teqty;
        case F::DoubleRow:
            return m.d_txt_hori;
        case F::DoubleColumn:
            return m.d_txt_ver;
        case F::TripleRow:
            return m.t_txt_hori;
        case F::TripleColumn:
            break;
        }
        return m.t_txt_ver;
    }
    // The series a box belongs to, for the triple grid and its line boxes; -1 elsewhere.
    static int seriesOf(rasirules::Field field, int index) {
        using F = rasirules::Field;
        if (field == F::Triple) return index / 100;
        if (field == F::TripleRow || field == F::TripleColumn) return index / 10;
        return -1;
    }
    // "code * n" items joined as the server stores a bet list.
    static QString betList(const QList<std::pair<QString, int>>& items) {
        QStringList out;
        for (const auto& [code, n] : items)
            out << code + " * " + QString::number(n);
        return out.join(',');
    }
    // Ticks the clock over the close of draw 301 (10:01:00) and its roll-over.
    void closeAndRollOver(rasi::RasiScreen& m) {
        for (const QTime& t :
             {QTime(10, 0, 49), QTime(10, 0, 50), QTime(10, 0, 51), QTime(10, 1, 0), QTime(10, 1, 1)})
            f.tick(m, t);
    }
    // The game server reached through a proxy that a test tells where to cut the link; before the
    // screen opens.
    FaultProxy& linkThroughProxy() {
        proxy = f.terminal().throughProxy();
        return *proxy;
    }
    // Ends the result display on screen: the wheels stop, then the marker's movie; the tick after
    // settles the next draw whose result is in.
    void endDisplay(rasi::RasiScreen& m, const QTime& at) {
        m.wheels.finishForTest();
        f.tick(m, at);
        m.smoke3.finishForTest();
        f.tick(m, at.addSecs(1));
        f.tick(m, at.addSecs(2));
    }
    int storedResults() {
        return f.terminal()
            .local()
            .execute("select count(*) from result_details where GAME_TYPE = 'RASI'")
            .field(0)
            .toInt();
    }
    // Shows the awaited result and ends its display.
    void showResult(rasi::RasiScreen& m, int draw, const QString& code, const QTime& at) {
        f.setResult(draw, code);
        f.tick(m, at);
        QVERIFY(m.spinning);
        m.wheels.finishForTest();
        f.tick(m, at.addSecs(1));
        QVERIFY(m.winshow);
    }

private slots:
    void initTestCase() { ui::MoviePlayer::setInstantForTest(false); }
    void init() { f.reset(); }
    void cleanup() {
        f.done();
        proxy.reset();
        QCOMPARE(boxes.pending(), 0);
    }

    // The pointer buttons of each entry mode, the chip and the series on view. (What every mode
    // shows and does: the contract.)
    void load_modes() {
        {
            VX_RASI(m, f.open(QTime(10, 0, 5), 0, 0));
            // Keyboard: no pointer button shows, yet every triple button is named.
            QVERIFY(!m.btntpl[0].Visible() && !m.btntpl[1199].Visible() && !m.btnsin[11].Visible());
            QVERIFY(!m.btndbl[119].Visible() && !m.horitpl[119].Visible() && !m.verdbl[9].Visible());
            QCOMPARE(m.btntpl[0].Caption(), QString("A00"));
            QCOMPARE(m.btntpl[105].Caption(), QString("B05"));
            QCOMPARE(m.btntpl[1199].Caption(), QString("L99"));
            QCOMPARE(m.selchip.Caption(), QString("1"));
            QCOMPARE(m.selqty.Caption(), QString("1"));
            QCOMPARE(app::session().rasiseries, 0);
            click(m.exit1);
        }
        QTRY_VERIFY(!ui::forms().loaded<rasi::RasiScreen>());
        VX_RASI(k, f.open(QTime(10, 0, 5), 1, 1));
        QVERIFY(k.btntpl[1199].Visible() && k.btnsin[0].Visible());
    }

    // Twelve series, one on view; the tab mark and the tabs of series holding triples.
    void seriesTabs() {
        VX_RASI(m, f.open(QTime(10, 0, 5)));
        m.teqty[305].setText("2");
        QCOMPARE(m.cmdtab[3].BackColor1(), theme::roomStaked);
        QCOMPARE(m.cmdtab[4].BackColor1(), theme::roomEmpty);
        m.seqty[4].setText("1"); // singles and doubles mark no tab
        m.deqty[45].setText("1");
        QCOMPARE(m.cmdtab[4].BackColor1(), theme::roomEmpty);
        click(m.cmdtab[7]);
        for (int k = 0; k <= 11; ++k) {
            QCOMPARE(m.frma[k].Visible(), k == 7);
            QCOMPARE(m.cmdtab[k].TabForeColor(), k == 7 ? theme::roomMarked : theme::black);
        }
        QCOMPARE(app::session().rasiseries, 7);
        // A series outside the twelve changes nothing: the series switch's own rule, called itself,
        // as no tab leads there.
        for (int bad : {12, -1}) {
            m.showSeries(bad);
            QCOMPARE(app::session().rasiseries, 7);
            QVERIFY(m.frma[7].Visible());
        }
        m.teqty[305].setText("");
        QCOMPARE(m.cmdtab[3].BackColor1(), theme::roomEmpty);
        // The twelve cells of a number, series L first.
        QCOMPARE(rasi::RasiScreen::selectroom(550),
                 (std::array<int, 12>{1150, 1050, 950, 850, 750, 650, 550, 450, 350, 250, 150, 50}));
        QCOMPARE(rasi::RasiScreen::selectroom(1199)[11], 99);
    }

    // "All": the first series with a stake gives it to all twelve; unticked, every triple goes.
    void copyToAllSeries() {
        VX_RASI(m, f.open(QTime(10, 0, 5)));
        m.teqty[5].setText("3");    // A05
        m.teqty[205].setText("7");  // C05
        m.teqty[1142].setText("4"); // L42
        m.seqty[0].setText("1");
        click(m.seriesall);
        QCOMPARE(m.seriesall.Value(), 1);
        for (int s = 0; s <= 11; ++s) {
            QCOMPARE(m.teqty[s * 100 + 5].Text(), QString("3"));
            QCOMPARE(m.teqty[s * 100 + 42].Text(), QString("4"));
            QCOMPARE(m.cmdtab[s].BackColor1(), theme::roomStaked);
        }
        QCOMPARE(m.quantity(), 12 * 7 + 1);
        QVERIFY(!ui::forms().loaded<app::WaitBox>());
        // A key released in a triple box copies its text to the same number everywhere, an empty
        // one too; a "0" is not copied. The box taking the focus has its text selected, so the key
        // typed replaces it.
        click(m.cmdtab[5]);
        testsupport::type(m.teqty[512], "9");
        for (const int cell : rasi::RasiScreen::selectroom(512))
            QCOMPARE(m.teqty[cell].Text(), QString("9"));
        click(m.cmdtab[0]);
        QVERIFY(m.teqty[5].SetFocus());
        QTest::keyClick(m.teqty[5].widget(), Qt::Key_Backspace);
        for (const int cell : rasi::RasiScreen::selectroom(5))
            QCOMPARE(m.teqty[cell].Text(), QString());
        testsupport::type(m.teqty[42], "0");
        QCOMPARE(m.teqty[42].Text(), QString("0"));
        QCOMPARE(m.teqty[142].Text(), QString("4"));
        // Unticked by hand: every triple and triple line box is emptied; singles stay.
        m.t_txt_hori[33].setText("2");
        click(m.seriesall);
        QCOMPARE(m.seriesall.Value(), 0);
        for (int i = 0; i <= 1199; ++i)
            QVERIFY(m.teqty[i].Text().isEmpty());
        QVERIFY(m.t_txt_hori[33].Text().isEmpty());
        QCOMPARE(m.seqty[0].Text(), QString("1"));
        QCOMPARE(m.quantity(), 1);
        // Ticked with no triple: refused, unticked, triples empty.
        boxes.answer(ui::vbOK);
        click(m.seriesall);
        QCOMPARE(boxes.last().text, QString("Select at Least one room!!!"));
        QCOMPARE(m.seriesall.Value(), 0);
        QCOMPARE(m.seqty[0].Text(), QString("1"));
    }

    // The stake boxes and the line boxes keep the totals; Clear empties every box.
    void stakesLinesAndClear() {
        VX_RASI(m, f.open(QTime(10, 0, 5)));
        m.teqty[305].setText("-12");
        QCOMPARE(m.teqty[305].Text(), QString("12"));
        QCOMPARE(m.btntpl[305].Caption(), QString("12"));
        QCOMPARE(m.btntpl[305].BackColor(), theme::roomEmpty);
        QCOMPARE(m.tq.Caption(), QString("12"));
        QCOMPARE(m.ta.Caption(), QString("12.00"));
        m.teqty[1199].setText("0");
        QCOMPARE(m.btntpl[1199].Caption(), QString("0"));
        QCOMPARE(m.cmdtab[11].BackColor1(), theme::roomEmpty);
        m.teqty[1199].setText("");
        QCOMPARE(m.btntpl[1199].Caption(), QString("L99"));
        QCOMPARE(m.btntpl[1199].BackColor(), theme::cellName);
        // A row line of series A with one column set: the crossing cell takes both.
        m.t_txt_ver[3].setText("5");
        m.t_txt_hori[0].setText("20");
        QCOMPARE(m.teqty[3].Text(), QString("25"));
        QCOMPARE(m.teqty[0].Text(), QString("20"));
        QCOMPARE(m.teqty[13].Text(), QString("5"));
        m.d_txt_hori[2].setText("4"); // doubles C0..C9
        QCOMPARE(m.deqty[27].Text(), QString("4"));
        m.tools.claim.setText("123");
        m.betlock = true; // Clear does not look at the lock
        click(m.tools.clear);
        for (int i = 0; i <= 1199; ++i)
            QVERIFY(m.teqty[i].Text().isEmpty());
        for (int i = 0; i <= 119; ++i)
            QVERIFY(m.deqty[i].Text().isEmpty() && m.t_txt_hori[i].Text().isEmpty());
        QCOMPARE(m.tq.Caption(), QString("0"));
        QCOMPARE(m.ta.Caption(), QString("0.00"));
        QCOMPARE(m.tools.claim.Text(), QString());
    }

    // Clear, from its button, from Z or after a Buy, leaves every stake box, every line box of the
    // four kinds and the claim box empty and the totals at nought; a line amount typed afterwards
    // fills its cells alone, with no crossing amount left over from before.
    void clearEmptiesEveryBox_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Clear button") << "button";
        QTest::newRow("Z") << "Z";
        QTest::newRow("after a Buy") << "buy";
    }
    void clearEmptiesEveryBox() {
        QFETCH(QString, how);
        using testsupport::type;
        VX_RASI(m, f.open(QTime(10, 0, 5), 0, 0));
        type(m.tools.claim, "123");
        type(m.seqty[2], "5");
        type(m.deqty[37], "10");
        type(m.d_txt_ver[6], "3");
        type(m.d_txt_hori[1], "4");
        type(m.t_txt_ver[3], "2");  // series A, column 3
        type(m.t_txt_hori[0], "5"); // series A, row 0
        click(m.cmdtab[4]);
        type(m.t_txt_ver[47], "6"); // series E, column 7
        type(m.t_txt_hori[45], "1");
        type(m.teqty[412], "7");
        QCOMPARE(m.teqty[3].Text(), QString("7"));
        QCOMPARE(m.deqty[16].Text(), QString("7"));
        QCOMPARE(m.teqty[457].Text(), QString("7"));
        // The crossing cells hold the sum of both lines.
        QCOMPARE(m.quantity(), 5 + 10 + (12 * 3 + 10 * 4) + (10 * 2 + 10 * 5) + (10 * 6 + 10 * 1) + 7);
        if (how == "button") {
            click(m.tools.clear);
        } else if (how == "Z") {
            QTest::keyClick(m.teqty[412].widget(), Qt::Key_Z);
        } else {
            QTest::keyClick(m.teqty[412].widget(), Qt::Key_F12);
            QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(" / ")));
            QCOMPARE(f.serverTickets(), 1);
        }
        for (ui::ControlArray<ui::TextBox>* kind :
             {&m.seqty, &m.deqty, &m.teqty, &m.d_txt_hori, &m.d_txt_ver, &m.t_txt_hori, &m.t_txt_ver})
            for (ui::TextBox& box : *kind)
                QVERIFY2(
                    box.Text().isEmpty(),
                    qPrintable(QString("%1(%2) holds %3").arg(box.Name()).arg(box.Index()).arg(box.Text())));
        QCOMPARE(m.tools.claim.Text(), QString());
        QCOMPARE(m.tq.Caption(), QString("0"));
        QCOMPARE(m.ta.Caption(), QString("0.00"));
        // New line amounts fill their cells alone.
        click(m.cmdtab[0]);
        type(m.t_txt_hori[0], "5");
        QCOMPARE(m.teqty[3].Text(), QString("5"));
        type(m.d_txt_hori[1], "8");
        QCOMPARE(m.deqty[16].Text(), QString("8"));
        type(m.d_txt_ver[7], "2");
        QCOMPARE(m.deqty[17].Text(), QString("10"));
        QCOMPARE(m.deqty[27].Text(), QString("2"));
        click(m.cmdtab[4]);
        type(m.t_txt_hori[41], "9");
        QCOMPARE(m.teqty[417].Text(), QString("9"));
        QCOMPARE(m.quantity(), 10 * 5 + (10 * 8 + 12 * 2) + 10 * 9);
    }

    // Clear unticks "All" as a click on it does: its own handling runs, behind the wait box shown
    // once; with "All" not ticked no wait box shows. What waited before the Clear (a paint, a
    // tick) runs before the boxes are emptied.
    void clearUnticksAll_data() {
        QTest::addColumn<bool>("ticked");
        QTest::newRow("All ticked") << true;
        QTest::newRow("All not ticked") << false;
    }
    void clearUnticksAll() {
        QFETCH(bool, ticked);
        using testsupport::type;
        VX_RASI(m, f.open(QTime(10, 0, 5), 0, 0));
        type(m.teqty[5], "3");
        type(m.seqty[0], "2");
        if (ticked) {
            click(m.seriesall);
            QCOMPARE(m.seriesall.Value(), 1);
            QCOMPARE(m.teqty[1105].Text(), QString("3"));
        }
        // Counts the wait box coming on screen.
        struct WaitShown : QObject {
            int times = 0;
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::Show) {
                    app::WaitBox* w = ui::forms().loaded<app::WaitBox>();
                    if (w && w->Visible() && o == w->widget()) ++times;
                }
                return false;
            }
        } waits;
        qApp->installEventFilter(&waits);
        const auto removed = qScopeGuard([&] { qApp->removeEventFilter(&waits); });
        bool ran = false;
        QString seen;
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                ran = true;
                seen = m.seqty[0].Text();
            },
            Qt::QueuedConnection);
        click(m.tools.clear);
        QVERIFY(ran);
        QCOMPARE(seen, QString("2"));
        QCOMPARE(m.seriesall.Value(), 0);
        QCOMPARE(waits.times, ticked ? 1 : 0);
        QVERIFY(!ui::forms().loaded<app::WaitBox>());
        for (const int cell : rasi::RasiScreen::selectroom(5))
            QCOMPARE(m.teqty[cell].Text(), QString());
        QCOMPARE(m.quantity(), 0);
    }

    // The amount reads "0" until the first count, and from then on with two decimals.
    void totalsAtLoad() {
        VX_RASI(m, f.open(QTime(10, 0, 5), 0, 0));
        QCOMPARE(m.tq.Caption(), QString("0"));
        QCOMPARE(m.ta.Caption(), QString("0"));
        testsupport::type(m.seqty[0], "5");
        QCOMPARE(m.tq.Caption(), QString("5"));
        QCOMPARE(m.ta.Caption(), QString("5.00"));
        QTest::keyClick(m.seqty[0].widget(), Qt::Key_Backspace);
        QCOMPARE(m.seqty[0].Text(), QString());
        QCOMPARE(m.tq.Caption(), QString("0"));
        QCOMPARE(m.ta.Caption(), QString("0.00"));
    }

    // Every stake and line box opens with no typing limit. The first character the key filter
    // judges, a digit or one it drops, sets it to three; Backspace does not, nor a character typed
    // while the stakes are locked.
    void typingLimit_data() {
        using F = rasirules::Field;
        QTest::addColumn<F>("field");
        QTest::addColumn<int>("index");
        QTest::newRow("single") << F::Single << 4;
        QTest::newRow("double") << F::Double << 57;
        QTest::newRow("triple") << F::Triple << 42;
        QTest::newRow("double row") << F::DoubleRow << 3;
        QTest::newRow("double column") << F::DoubleColumn << 8;
        QTest::newRow("triple row") << F::TripleRow << 7;
        QTest::newRow("triple column") << F::TripleColumn << 2;
    }
    void typingLimit() {
        QFETCH(rasirules::Field, field);
        QFETCH(int, index);
        VX_RASI(m, f.open(QTime(10, 0, 5), 0, 0));
        for (const ui::TextBox& b : boxesOf(m, field))
            QCOMPARE(b.MaxLength(), 0);
        ui::TextBox& box = boxesOf(m, field)[index];
        m.betlock = true;
        testsupport::type(box, "5");
        QCOMPARE(box.Text(), QString());
        QCOMPARE(box.MaxLength(), 0);
        m.betlock = false;
        QTest::keyClick(box.widget(), Qt::Key_Backspace);
        QCOMPARE(box.MaxLength(), 0);
        QTest::keyClick(box.widget(), Qt::Key_Period);
        QCOMPARE(box.Text(), QString());
        QCOMPARE(box.MaxLength(), 3);
        QTest::keyClicks(box.widget(), "1234");
        QCOMPARE(box.Text(), QString("123"));
    }

    // The sale's fields carry at most 32767 per series, part and ticket: a write past it is undone
    // and said once, and the boxes, totals and tabs agree afterwards.
    void stakeLimits() {
        VX_RASI(m, f.open(QTime(10, 0, 5)));
        boxes.answer(ui::vbOK);
        for (int i = 0; i <= 32; ++i)
            m.teqty[i].setText("999");
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.last().text, rasirules::limitMessage());
        QCOMPARE(m.teqty[32].Text(), QString());
        QCOMPARE(m.seriesTotal(0), 32 * 999);
        QCOMPARE(m.tq.Caption(), QString::number(32 * 999));
        QCOMPARE(m.btntpl[32].Caption(), QString("A32"));
        m.teqty[100].setText("700"); // another series has room of its own, up to the ticket's
        QCOMPARE(m.quantity(), 32 * 999 + 700);
        QCOMPARE(m.cmdtab[1].BackColor1(), theme::roomStaked);
    }

    // A line typed in fills its boxes; a box of the line typed over afterwards shows and counts
    // what the operator typed, emptied it shows its name again, and the line typed on fills over
    // it.
    void lineFillThenHandEdit() {
        using testsupport::type;
        VX_RASI(m, f.open(QTime(10, 0, 5)));
        type(m.t_txt_ver[3], "2");  // series A, column 3: A03 to A93
        type(m.t_txt_hori[0], "5"); // series A, row 0: A00 to A09, A03 with both
        QCOMPARE(m.teqty[3].Text(), QString("7"));
        QCOMPARE(m.btntpl[3].Caption(), QString("7"));
        QCOMPARE(m.teqty[9].Text(), QString("5"));
        QCOMPARE(m.tq.Caption(), QString::number(9 * 2 + 9 * 5 + 7));
        type(m.teqty[3], "9");
        QCOMPARE(m.teqty[3].Text(), QString("9"));
        QCOMPARE(m.btntpl[3].Caption(), QString("9"));
        QCOMPARE(m.tq.Caption(), QString::number(9 * 2 + 9 * 5 + 9));
        QCOMPARE(m.ta.Caption(), QString::number(9 * 2 + 9 * 5 + 9) + ".00");
        QCOMPARE(m.seriesTotal(0), 9 * 2 + 9 * 5 + 9);
        QCOMPARE(m.cmdtab[0].BackColor1(), theme::roomStaked);
        QTest::keyClick(m.teqty[3].widget(), Qt::Key_End);
        QTest::keyClick(m.teqty[3].widget(), Qt::Key_Backspace);
        QCOMPARE(m.teqty[3].Text(), QString());
        QCOMPARE(m.btntpl[3].Caption(), QString("A03"));
        QCOMPARE(m.btntpl[3].BackColor(), theme::cellName);
        QCOMPARE(m.tq.Caption(), QString::number(9 * 2 + 9 * 5));
        // The row typed on: 51 in each of its boxes, 53 where the column crosses it.
        QVERIFY(m.t_txt_hori[0].SetFocus());
        QTest::keyClick(m.t_txt_hori[0].widget(), Qt::Key_End);
        QTest::keyClicks(m.t_txt_hori[0].widget(), "1");
        QCOMPARE(m.teqty[3].Text(), QString("53"));
        QCOMPARE(m.btntpl[3].Caption(), QString("53"));
        QCOMPARE(m.btntpl[3].BackColor(), theme::roomEmpty);
        QCOMPARE(m.teqty[0].Text(), QString("51"));
        QCOMPARE(m.tq.Caption(), QString::number(9 * 2 + 9 * 51 + 53));
        QCOMPARE(m.quantity(), 9 * 2 + 9 * 51 + 53);
        QVERIFY(m.t_txt_hori[0].hasFocus());
        QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(" / ")));
    }

    // A line typed past the series' limit is refused once, whichever of its boxes would pass it:
    // the line box gets back its amount and every box, caption and total stays as it was,
    // also a box of the line typed over before; the boxes count on from there.
    void lineFillRefusedAtTheLimit() {
        using testsupport::type;
        VX_RASI(m, f.open(QTime(10, 0, 5)));
        boxes.answer(ui::vbOK);
        for (int row = 0; row < 3; ++row)
            type(m.t_txt_hori[row], "999");
        type(m.t_txt_hori[3], "99");
        type(m.teqty[39], "5");
        const int before = 3 * 9990 + 9 * 99 + 5;
        QCOMPARE(m.tq.Caption(), QString::number(before));
        // 999 in row 3 passes 32767 at its third box.
        QVERIFY(m.t_txt_hori[3].SetFocus());
        QTest::keyClick(m.t_txt_hori[3].widget(), Qt::Key_End);
        QTest::keyClicks(m.t_txt_hori[3].widget(), "9");
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.last().text, rasirules::limitMessage());
        QCOMPARE(m.t_txt_hori[3].Text(), QString("99"));
        for (int cell = 30; cell < 39; ++cell) {
            QCOMPARE(m.teqty[cell].Text(), QString("99"));
            QCOMPARE(m.btntpl[cell].Caption(), QString("99"));
        }
        QCOMPARE(m.teqty[39].Text(), QString("5"));
        QCOMPARE(m.btntpl[39].Caption(), QString("5"));
        QCOMPARE(m.teqty[29].Text(), QString("999"));
        QCOMPARE(m.tq.Caption(), QString::number(before));
        QCOMPARE(m.ta.Caption(), QString::number(before) + ".00");
        QCOMPARE(m.seriesTotal(0), before);
        QCOMPARE(m.cmdtab[0].BackColor1(), theme::roomStaked);
        QVERIFY(m.t_txt_hori[3].hasFocus());
        type(m.teqty[30], "1");
        QCOMPARE(m.quantity(), before - 99 + 1);
        QCOMPARE(m.tq.Caption(), QString::number(before - 99 + 1));
        QCOMPARE(boxes.boxes().size(), 1);
    }

    // The arrow keys move the focus within a series' grid and its line boxes.
    void arrowMoves() {
        VX_RASI(m, f.open(QTime(10, 0, 5), 0, 0));
        QVERIFY(m.teqty[5].SetFocus());
        QCOMPARE(m.teqty[5].BackColor(), theme::stakeFocus);
        QTest::keyClick(m.teqty[5].widget(), Qt::Key_Right);
        QVERIFY(m.teqty[6].hasFocus());
        QCOMPARE(m.teqty[5].BackColor(), theme::white);
        QTest::keyClick(m.teqty[6].widget(), Qt::Key_Down);
        QVERIFY(m.teqty[16].hasFocus());
        // "All" ticked: the key released in the box moved to copies its text, an empty one too, to
        // its number in every series; the operator's risk of emptying a number everywhere by moving.
        m.teqty[116].setText("4");
        m.teqty[5].setText("3");
        click(m.seriesall);
        QCOMPARE(m.teqty[1116].Text(), QString("4"));
        m.teqty[16].setText("");
        QVERIFY(m.teqty[6].SetFocus());
        QTest::keyClick(m.teqty[6].widget(), Qt::Key_Down); // let go in 16, where the focus went
        QVERIFY(m.teqty[16].hasFocus());
        for (const int cell : rasi::RasiScreen::selectroom(16))
            QCOMPARE(m.teqty[cell].Text(), QString());
        QCOMPARE(m.teqty[105].Text(), QString("3"));
    }

    // Arrow keys from box to box, over the series' borders where the boxes allow it (the singles go
    // round, the doubles' rows are one grid with their line boxes) and into and out of the line
    // boxes, pressed as the operator presses them. The box reached is marked and has its whole text
    // selected, so "arrow, digit" leaves the digit alone in it; the box left gets its colour at rest
    // back. Where no move is set (an edge, Home, End) the focus and the text stay.
    void arrowMovesAcross_data() {
        using F = rasirules::Field;
        QTest::addColumn<F>("field");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<F>("toField");
        QTest::addColumn<int>("toIndex");
        const int left = Qt::Key_Left, right = Qt::Key_Right, up = Qt::Key_Up, down = Qt::Key_Down;
        const int home = Qt::Key_Home, end = Qt::Key_End;
        const int none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier,
                  alt = Qt::AltModifier;
        // Singles: a ring of twelve, Left and Right only.
        QTest::newRow("single L right to A") << F::Single << 11 << right << none << F::Single << 0;
        QTest::newRow("single A left to L") << F::Single << 0 << left << none << F::Single << 11;
        QTest::newRow("single F right to G") << F::Single << 5 << right << none << F::Single << 6;
        QTest::newRow("single D shift+left to C") << F::Single << 3 << left << shift << F::Single << 2;
        QTest::newRow("single C ctrl+right to D") << F::Single << 2 << right << ctrl << F::Single << 3;
        QTest::newRow("single up stays") << F::Single << 3 << up << none << F::Single << 3;
        QTest::newRow("single down stays") << F::Single << 3 << down << none << F::Single << 3;
        QTest::newRow("single home stays") << F::Single << 4 << home << none << F::Single << 4;
        // Doubles: the grid with its row boxes at the row ends and its column boxes below row L.
        QTest::newRow("A0 right to A1") << F::Double << 0 << right << none << F::Double << 1;
        QTest::newRow("A9 right to row A") << F::Double << 9 << right << none << F::DoubleRow << 0;
        QTest::newRow("B0 left to row A") << F::Double << 10 << left << none << F::DoubleRow << 0;
        QTest::newRow("L0 left to row K") << F::Double << 110 << left << none << F::DoubleRow << 10;
        QTest::newRow("L9 right to row L") << F::Double << 119 << right << none << F::DoubleRow << 11;
        QTest::newRow("D4 up to C4") << F::Double << 34 << up << none << F::Double << 24;
        QTest::newRow("C4 down to D4") << F::Double << 24 << down << none << F::Double << 34;
        QTest::newRow("C4 ctrl+down to D4") << F::Double << 24 << down << ctrl << F::Double << 34;
        QTest::newRow("E5 shift+right to E6") << F::Double << 45 << right << shift << F::Double << 46;
        QTest::newRow("L0 down to column 0") << F::Double << 110 << down << none << F::DoubleColumn << 0;
        QTest::newRow("L5 down to column 5") << F::Double << 115 << down << none << F::DoubleColumn << 5;
        QTest::newRow("A0 left stays") << F::Double << 0 << left << none << F::Double << 0;
        QTest::newRow("A0 up stays") << F::Double << 0 << up << none << F::Double << 0;
        QTest::newRow("B3 end stays") << F::Double << 13 << end << none << F::Double << 13;
        // Double row boxes.
        QTest::newRow("row A left to A9") << F::DoubleRow << 0 << left << none << F::Double << 9;
        QTest::newRow("row C left to C9") << F::DoubleRow << 2 << left << none << F::Double << 29;
        QTest::newRow("row A right to B0") << F::DoubleRow << 0 << right << none << F::Double << 10;
        QTest::newRow("row D right to E0") << F::DoubleRow << 3 << right << none << F::Double << 40;
        QTest::newRow("row E up to row D") << F::DoubleRow << 4 << up << none << F::DoubleRow << 3;
        QTest::newRow("row E down to row F") << F::DoubleRow << 4 << down << none << F::DoubleRow << 5;
        QTest::newRow("row G alt+left to G9") << F::DoubleRow << 6 << left << alt << F::Double << 69;
        QTest::newRow("row A up stays") << F::DoubleRow << 0 << up << none << F::DoubleRow << 0;
        QTest::newRow("row L right stays") << F::DoubleRow << 11 << right << none << F::DoubleRow << 11;
        QTest::newRow("row L down stays") << F::DoubleRow << 11 << down << none << F::DoubleRow << 11;
        // Double column boxes.
        QTest::newRow("column 0 left to row L") << F::DoubleColumn << 0 << left << none << F::DoubleRow << 11;
        QTest::newRow("column 4 left to column 3")
            << F::DoubleColumn << 4 << left << none << F::DoubleColumn << 3;
        QTest::newRow("column 4 right to column 5")
            << F::DoubleColumn << 4 << right << none << F::DoubleColumn << 5;
        QTest::newRow("column 9 right to column 1")
            << F::DoubleColumn << 9 << right << none << F::DoubleColumn << 1;
        QTest::newRow("column 5 up to L5") << F::DoubleColumn << 5 << up << none << F::Double << 115;
        QTest::newRow("column 4 down stays") << F::DoubleColumn << 4 << down << none << F::DoubleColumn << 4;
        // Triples: each series' grid with its line boxes; no move leaves the series.
        QTest::newRow("A05 right to A06") << F::Triple << 5 << right << none << F::Triple << 6;
        QTest::newRow("A99 right to row A9") << F::Triple << 99 << right << none << F::TripleRow << 9;
        QTest::newRow("K10 left to row K0") << F::Triple << 1010 << left << none << F::TripleRow << 100;
        QTest::newRow("G55 up to G45") << F::Triple << 655 << up << none << F::Triple << 645;
        QTest::newRow("G55 down to G65") << F::Triple << 655 << down << none << F::Triple << 665;
        QTest::newRow("D21 shift+left to D20") << F::Triple << 321 << left << shift << F::Triple << 320;
        QTest::newRow("L90 down to column L0") << F::Triple << 1190 << down << none << F::TripleColumn << 110;
        QTest::newRow("L00 left stays in L") << F::Triple << 1100 << left << none << F::Triple << 1100;
        QTest::newRow("G00 up stays in G") << F::Triple << 600 << up << none << F::Triple << 600;
        QTest::newRow("B37 home stays") << F::Triple << 137 << home << none << F::Triple << 137;
        // Triple row boxes.
        QTest::newRow("row F9 right to column F0")
            << F::TripleRow << 59 << right << none << F::TripleColumn << 50;
        QTest::newRow("row K0 left to K09") << F::TripleRow << 100 << left << none << F::Triple << 1009;
        QTest::newRow("row A0 right to A10") << F::TripleRow << 0 << right << none << F::Triple << 10;
        QTest::newRow("row E3 down to row E4") << F::TripleRow << 43 << down << none << F::TripleRow << 44;
        QTest::newRow("row E3 up to row E2") << F::TripleRow << 43 << up << none << F::TripleRow << 42;
        QTest::newRow("row H0 up stays in H") << F::TripleRow << 70 << up << none << F::TripleRow << 70;
        QTest::newRow("row A9 down stays in A") << F::TripleRow << 9 << down << none << F::TripleRow << 9;
        // Triple column boxes.
        QTest::newRow("column L9 up to L99") << F::TripleColumn << 119 << up << none << F::Triple << 1199;
        QTest::newRow("column B0 left to row B9")
            << F::TripleColumn << 10 << left << none << F::TripleRow << 19;
        QTest::newRow("column C9 right to column C0")
            << F::TripleColumn << 29 << right << none << F::TripleColumn << 20;
        QTest::newRow("column C4 left to column C3")
            << F::TripleColumn << 24 << left << none << F::TripleColumn << 23;
        QTest::newRow("column J6 down stays")
            << F::TripleColumn << 96 << down << none << F::TripleColumn << 96;
    }
    void arrowMovesAcross() {
        QFETCH(rasirules::Field, field);
        QFETCH(int, index);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(rasirules::Field, toField);
        QFETCH(int, toIndex);
        VX_RASI(m, f.open(QTime(10, 0, 5), 0, 0));
        // The operator is in a series' box only while that series is on view.
        if (const int series = seriesOf(field, index); series >= 0) click(m.cmdtab[series]);
        ui::TextBox& from = boxesOf(m, field)[index];
        ui::TextBox& to = boxesOf(m, toField)[toIndex];
        to.setText("45");
        QVERIFY(from.SetFocus());
        QTest::keyClick(from.widget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(to.hasFocus());
        QCOMPARE(to.BackColor(), theme::stakeFocus);
        QCOMPARE(to.Text(), QString("45"));
        if (&to == &from) return; // no move: the box's own keys are the text field's
        // The box left behind gets its colour at rest back.
        QCOMPARE(from.BackColor(), rasirules::isLine(field) ? theme::screenLineBox : theme::white);
        QCOMPARE(to.SelStart(), 0);
        QCOMPARE(to.SelLength(), 2);
        QTest::keyClick(to.widget(), Qt::Key_7);
        QCOMPARE(to.Text(), QString("7"));
    }

    // A move along the singles puts all twelve back to white before it marks the box it goes to,
    // and a move out of a double row box puts all twelve row boxes back to their pale rest: a mark
    // left over from earlier goes. The other boxes' moves, and a key that moves nothing, leave it.
    void arrowMovesResetTheMarks_data() {
        using F = rasirules::Field;
        QTest::addColumn<F>("field");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("key");
        QTest::addColumn<F>("markedField"); // a box of this kind marked yellow before the key
        QTest::addColumn<int>("marked");
        QTest::addColumn<bool>("reset");
        const int left = Qt::Key_Left, right = Qt::Key_Right, up = Qt::Key_Up, down = Qt::Key_Down;
        QTest::newRow("single right") << F::Single << 2 << right << F::Single << 7 << true;
        QTest::newRow("single A left round to L") << F::Single << 0 << left << F::Single << 5 << true;
        QTest::newRow("single up moves nothing") << F::Single << 2 << up << F::Single << 7 << false;
        QTest::newRow("single right leaves the row boxes")
            << F::Single << 2 << right << F::DoubleRow << 4 << false;
        QTest::newRow("row box down") << F::DoubleRow << 2 << down << F::DoubleRow << 5 << true;
        QTest::newRow("row box left into the grid") << F::DoubleRow << 4 << left << F::DoubleRow << 9 << true;
        QTest::newRow("row box right into the grid")
            << F::DoubleRow << 4 << right << F::DoubleRow << 0 << true;
        QTest::newRow("row box up from A moves nothing")
            << F::DoubleRow << 0 << up << F::DoubleRow << 5 << false;
        QTest::newRow("row box down leaves the singles")
            << F::DoubleRow << 2 << down << F::Single << 3 << false;
        QTest::newRow("column box into row L") << F::DoubleColumn << 0 << left << F::DoubleRow << 5 << false;
        QTest::newRow("A9 into row A") << F::Double << 9 << right << F::DoubleRow << 5 << false;
    }
    void arrowMovesResetTheMarks() {
        QFETCH(rasirules::Field, field);
        QFETCH(int, index);
        QFETCH(int, key);
        QFETCH(rasirules::Field, markedField);
        QFETCH(int, marked);
        QFETCH(bool, reset);
        VX_RASI(m, f.open(QTime(10, 0, 5), 0, 0));
        ui::TextBox& from = boxesOf(m, field)[index];
        QVERIFY(from.SetFocus());
        ui::TextBox& mark = boxesOf(m, markedField)[marked];
        mark.setBackColor(theme::stakeFocus);
        QTest::keyClick(from.widget(), Qt::Key(key));
        QVERIFY(!mark.hasFocus());
        const QColor rest = rasirules::isLine(markedField) ? theme::screenLineBox : theme::white;
        QCOMPARE(mark.BackColor(), reset ? rest : theme::stakeFocus);
        if (!reset) return;
        // Only the box moved to is marked among its kind.
        for (ui::TextBox& box : boxesOf(m, markedField))
            QCOMPARE(box.BackColor(), box.hasFocus() ? theme::stakeFocus : rest);
    }

    // Ctrl+V, and on the stake and double line boxes Ctrl with key code 118 (F7), make the box
    // read-only against a paste; the next key down makes it writable again.
    void pasteLock_data() {
        using F = rasirules::Field;
        QTest::addColumn<F>("field");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("locked");
        const int ctrl = Qt::ControlModifier, v = Qt::Key_V, f7 = Qt::Key_F7;
        QTest::newRow("single Ctrl+V") << F::Single << 4 << v << ctrl << true;
        QTest::newRow("single Ctrl 118") << F::Single << 4 << f7 << ctrl << true;
        QTest::newRow("double Ctrl+V") << F::Double << 57 << v << ctrl << true;
        QTest::newRow("triple Ctrl 118") << F::Triple << 42 << f7 << ctrl << true;
        QTest::newRow("double row Ctrl 118") << F::DoubleRow << 3 << f7 << ctrl << true;
        QTest::newRow("double column Ctrl+V") << F::DoubleColumn << 8 << v << ctrl << true;
        QTest::newRow("triple row Ctrl+V") << F::TripleRow << 7 << v << ctrl << true;
        QTest::newRow("triple row Ctrl 118") << F::TripleRow << 7 << f7 << ctrl << false;
        QTest::newRow("triple column Ctrl 118") << F::TripleColumn << 2 << f7 << ctrl << false;
        QTest::newRow("triple Shift+V") << F::Triple << 42 << v << int(Qt::ShiftModifier) << false;
        QTest::newRow("double plain V") << F::Double << 57 << v << 0 << false;
        QTest::newRow("single Ctrl+Alt+V")
            << F::Single << 4 << v << int(Qt::ControlModifier | Qt::AltModifier) << false;
    }
    void pasteLock() {
        QFETCH(rasirules::Field, field);
        QFETCH(int, index);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, locked);
        VX_RASI(m, f.open(QTime(10, 0, 5), 0, 0));
        if (const int series = seriesOf(field, index); series >= 0) click(m.cmdtab[series]);
        ui::TextBox& box = boxesOf(m, field)[index];
        QVERIFY(box.SetFocus());
        QTest::keyClick(box.widget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(box.Locked(), locked);
        QVERIFY(box.hasFocus());
        QTest::keyClick(box.widget(), Qt::Key_5);
        QVERIFY(!box.Locked());
        QCOMPARE(box.Text(), QString("5"));
    }

    // A chord with Alt, AltGr or Ctrl types nothing into a stake or line box, neither while the
    // stakes are open nor while they are locked before a draw, when a digit would land on the next
    // draw's ticket. The digit typed alone afterwards shows the box still takes what it should.
    void chordsTypeNothing_data() {
        using F = rasirules::Field;
        QTest::addColumn<F>("field");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("locked");
        const struct {
            const char* name;
            F field;
            int index;
        } boxes[] = {{"single", F::Single, 4},
                     {"double", F::Double, 57},
                     {"triple", F::Triple, 842},
                     {"double row", F::DoubleRow, 3},
                     {"double column", F::DoubleColumn, 8},
                     {"triple row", F::TripleRow, 87},
                     {"triple column", F::TripleColumn, 82}};
        for (const auto& b : boxes)
            for (const bool locked : {false, true})
                QTest::addRow("%s %d, %s", b.name, b.index, locked ? "locked" : "open")
                    << b.field << b.index << locked;
    }
    void chordsTypeNothing() {
        QFETCH(rasirules::Field, field);
        QFETCH(int, index);
        QFETCH(bool, locked);
        VX_RASI(m, f.open(QTime(10, 0, 5), 0, 0));
        if (const int series = seriesOf(field, index); series >= 0) click(m.cmdtab[series]);
        ui::TextBox& box = boxesOf(m, field)[index];
        box.setText("45");
        QVERIFY(box.SetFocus());
        m.betlock = locked;
        testsupport::strikeChords(box);
        if (QTest::currentTestFailed()) return;
        testsupport::press(Qt::Key_5);
        QCOMPARE(box.Text(), QString(locked ? "45" : "5"));
    }

    // A right press locks a stake or line box against its context menu's paste; a left press opens
    // it, and so does the next key down, so a digit typed right after still goes in.
    void mouseLock() {
        VX_RASI(m, f.open(QTime(10, 0, 5), 0, 0));
        click(m.cmdtab[2]);
        for (ui::TextBox* box : {&m.seqty[3], &m.deqty[40], &m.teqty[250], &m.d_txt_hori[2], &m.d_txt_ver[7],
                                 &m.t_txt_hori[24], &m.t_txt_ver[21]}) {
            QTest::mousePress(box->widget(), Qt::RightButton);
            QVERIFY(box->Locked());
            QTest::mouseRelease(box->widget(), Qt::RightButton);
            QTest::mousePress(box->widget(), Qt::LeftButton);
            QVERIFY(!box->Locked());
            QTest::mouseRelease(box->widget(), Qt::LeftButton);
            QTest::mousePress(box->widget(), Qt::RightButton);
            QTest::mouseRelease(box->widget(), Qt::RightButton);
            QVERIFY(box->hasFocus());
            QTest::keyClick(box->widget(), Qt::Key_4);
            QVERIFY(!box->Locked());
            QCOMPARE(box->Text(), QString("4"));
        }
    }

    // The tool row are pictures: in the Keyboard mode a click on one runs its command and leaves
    // the focus in the stake box, where the digit typed next goes. A window the click opens has the
    // focus while it stands; once it is closed the digits go to the box again.
    void toolRowClickLeavesTheFocus_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("after"); // the box's text after the click (it held 4)
        QTest::addColumn<QString>("told");  // the message the click shows, or the window it opens
        const struct {
            const char* row;
            const char* button;
            const char* after;
            const char* told;
        } rows[] = {
            {"Clear-Z", "btnclear", "", ""},
            {"Double", "dblup", "8", ""},
            {"Repeat", "timerx", "4", "box"},
            {"Cancel-N", "btncancel", "4", "box"},
            {"Buy-F12", "buy", "", ""},
            {"Status-T", "btnstatus", "4", "status"},
            {"Report-R", "btnreport", "4", "sales"},
            {"Result-U", "result", "4", "results"},
            {"Ledger-L", "ledger", "4", "ledger"},
        };
        for (const auto& r : rows)
            QTest::newRow(r.row) << QString(r.button) << QString(r.after) << QString(r.told);
    }
    void toolRowClickLeavesTheFocus() {
        QFETCH(QString, button);
        QFETCH(QString, after);
        QFETCH(QString, told);
        VX_RASI(m, f.open(QTime(10, 0, 5), 0, 0));
        ui::TextBox& box = m.teqty[0];
        QVERIFY(box.hasFocus());
        testsupport::press(Qt::Key_4);
        QCOMPARE(box.Text(), QString("4"));
        ui::SkinButton* tool = nullptr;
        for (ui::SkinButton* b : {&m.tools.buy, &m.tools.cancel, &m.tools.repeat, &m.tools.clear, &m.dblup,
                                  &m.tools.status, &m.tools.report, &m.tools.result, &m.ledger})
            if (b->Name() == button) tool = b;
        QVERIFY(tool);
        if (told == "box") boxes.answer(ui::vbOK);
        click(*tool);
        QCOMPARE(box.Text(), after);
        QCOMPARE(boxes.boxes().size(), told == "box" ? 1 : 0);
        QCOMPARE(testsupport::openWindows(),
                 told.isEmpty() || told == "box" ? QStringList{} : QStringList{told});
        // The window closed as its own Exit closes it.
        if (told == "status") ui::forms().unload<tickets::TicketStatusWindow>();
        if (told == "sales") ui::forms().unload<reports::SalesReportWindow>();
        if (told == "results") ui::forms().unload<reports::ResultReportWindow>();
        if (told == "ledger") ui::forms().unload<reports::PartyLedgerWindow>();
        QVERIFY2(box.hasFocus(), ui::activeControl() ? qPrintable(ui::activeControl()->Name()) : "no focus");
        // Whether beside what the box held or over it, where the focus coming back selected it.
        testsupport::press(Qt::Key_7);
        QVERIFY2(box.Text().contains('7'), qPrintable(box.Text()));
    }

    void doubleUp() {
        VX_RASI(m, f.open(QTime(10, 0, 5)));
        m.teqty[5].setText("7");
        m.deqty[119].setText("250");
        m.seqty[1].setText("0");
        m.teqty[6].setText("600");
        m.t_txt_hori[50].setText("");
        click(m.dblup);
        QCOMPARE(m.teqty[5].Text(), QString("14"));
        QCOMPARE(m.deqty[119].Text(), QString("500"));
        QCOMPARE(m.seqty[0].Text(), QString());
        QCOMPARE(m.seqty[1].Text(), QString("0"));
        QCOMPARE(m.teqty[6].Text(), QString("1200"));
        QCOMPARE(m.quantity(), 14 + 500 + 1200);
    }

    // Chips and pointer presses, and the typed entry's filter.
    void chipsAndTyping() {
        VX_RASI(m, f.open(QTime(10, 0, 5)));
        click(m.chips[3]);
        QCOMPARE(m.selchip.Caption(), QString("10"));
        QCOMPARE(m.chips[3].BorderStyle(), ui::vbFixedSingle);
        QCOMPARE(m.chips[0].BorderStyle(), ui::vbBSNone);
        click(m.btnsin[0]);
        QCOMPARE(m.seqty[0].Text(), QString("10"));
        QCOMPARE(m.btnsin[0].Caption(), QString("10"));
        click(m.chips[1]);
        click(m.cmdtab[2]);                    // series C, where C50 is
        click(m.btntpl[250], Qt::RightButton); // nothing on it: nothing happens
        QCOMPARE(m.teqty[250].Text(), QString());
        m.teqty[250].setText("7");
        click(m.btntpl[250], Qt::RightButton);
        QCOMPARE(m.teqty[250].Text(), QString("5"));
        click(m.btntpl[250], Qt::MiddleButton); // middle: nothing
        QCOMPARE(m.teqty[250].Text(), QString("5"));
        click(m.chips[3]);
        click(m.btntpl[250], Qt::RightButton);
        QCOMPARE(m.teqty[250].Text(), QString());
        QCOMPARE(m.btntpl[250].Caption(), QString("C50"));
        click(m.btntpl[250], Qt::MiddleButton);
        QCOMPARE(m.teqty[250].Text(), QString());
        m.betlock = true;
        click(m.btndbl[7]);
        QCOMPARE(m.deqty[7].Text(), QString());
        click(m.cmdtab[0]);
        testsupport::type(m.teqty[1], "5");
        QCOMPARE(m.teqty[1].Text(), QString());
        m.betlock = false;
        // The filter typed: digits and Backspace go in, letters, blanks, punctuation and Enter
        // leave the box as it stands.
        QTest::keyClicks(m.teqty[1].widget(), "7a-. ");
        QTest::keyClick(m.teqty[1].widget(), Qt::Key_Return);
        QCOMPARE(m.teqty[1].Text(), QString("7"));
        QTest::keyClick(m.teqty[1].widget(), Qt::Key_Backspace);
        QCOMPARE(m.teqty[1].Text(), QString());
        // Then the filter's own table.
        const struct {
            int ascii;
            bool passes;
        } keys[] = {{'7', true}, {8, true}, {'a', false}, {'-', false}, {'.', false}, {13, false}};
        for (const auto& key : keys) {
            int a = key.ascii;
            m.teqty[1].KeyPress(a);
            QCOMPARE(a != 0, key.passes);
        }
        QCOMPARE(m.teqty[1].MaxLength(), 3);
    }

    void luckyPicks() {
        VX_RASI(m, f.open(QTime(10, 0, 5)));
        m.seqty[2].setText("4");
        m.teqty[5].setText("9");
        click(m.chips[8]); // the picks stake 1 whatever the chip
        click(m.DLP[6]);
        int staked = 0;
        for (int i = 0; i <= 119; ++i) {
            QVERIFY(m.deqty[i].Text().isEmpty() || m.deqty[i].Text() == "1");
            staked += m.deqty[i].Text() == "1";
        }
        QCOMPARE(staked, 100);
        click(m.DLP[0], Qt::RightButton); // right: only empties
        for (int i = 0; i <= 119; ++i)
            QVERIFY(m.deqty[i].Text().isEmpty());
        click(m.cmdtab[4]);
        click(m.TLP[1]);
        QCOMPARE(m.seriesTotal(4), 10);
        QCOMPARE(m.teqty[5].Text(), QString("9")); // another series stays
        click(m.TLP[6]);
        for (int i = 400; i <= 499; ++i)
            QCOMPARE(m.teqty[i].Text(), QString("1"));
        QCOMPARE(m.seqty[2].Text(), QString("4"));
        click(m.cmdtab[7]);
        click(m.lptpl[7]);
        QCOMPARE(m.seriesTotal(7), 1);
        click(m.cmdtab[4]);
        m.betlock = true;
        click(m.TLP[0], Qt::RightButton);
        QCOMPARE(m.seriesTotal(4), 100);
    }

    // The result on display marks its drawn cells and shows their series, the panel shows its
    // triple, double, single and time, and the last result's time is shown at once; the end of the
    // display takes the marks off. (The clock's close,
    // roll-over and result: the contract.)
    void result_drawnCellsMarked() {
        VX_RASI(m, f.open(QTime(10, 0, 45)));
        closeAndRollOver(m);
        showResult(m, 301, "B05", QTime(10, 1, 3));
        QCOMPARE(m.wheels.GetVariable("_root.rmt"), QString("B05"));
        QVERIFY(m.fssin.Visible() && m.fsdbl.Visible() && m.fstpl.Visible());
        QCOMPARE(m.wintpl.Caption(), QString("B05"));
        QCOMPARE(m.windbl.Caption(), QString("B0"));
        QCOMPARE(m.winsin.Caption(), QString("B"));
        QCOMPARE(m.btntpl[105].BackColor(), theme::red);
        QCOMPARE(app::session().rasiseries, 1);
        QCOMPARE(m.t[1].Caption(), QString("B05"));
        QCOMPARE(m.d[1].Caption(), QString("B0"));
        QCOMPARE(m.s[1].Caption(), QString("B"));
        QCOMPARE(m.dt[1].Caption(), QString("10:01"));
        QCOMPARE(m.line.lastResult.Caption(), QString("10:01:00 AM")); // already while on display
        m.smoke3.finishForTest();
        f.tick(m, QTime(10, 1, 5));
        QVERIFY(!m.winshow && !m.fstpl.Visible());
        QCOMPARE(app::session().rasiseries, 0);
    }

    // The day's last draw: the roll past draw 720 ends the countdown, its result is still shown,
    // and the end of that display ends the day.
    void clock_daysEnd() {
        VX_RASI(m, f.open(QTime(23, 58, 45)));
        QCOMPARE(m.line.drawNo.Caption(), QString("720"));
        for (const QTime& t : {QTime(23, 58, 49), QTime(23, 58, 50), QTime(23, 58, 51), QTime(23, 59, 1)})
            f.tick(m, t);
        QCOMPARE(m.line.drawNo.Caption(), QString("721"));
        QVERIFY(m.nomoredraw);
        QCOMPARE(m.line.minutes.Caption() + m.line.seconds.Caption(), QString("XXXX"));
        QVERIFY(!m.tools.buy.Enabled() && !m.line.drawNo.Visible());
        QCOMPARE(m.pending(), std::set<int>{720});
        showResult(m, 720, "K09", QTime(23, 59, 2));
        QCOMPARE(m.t[1].Caption(), QString("K09"));
        m.smoke3.finishForTest();
        f.tick(m, QTime(23, 59, 16));
        QVERIFY(m.dayover);
        f.tick(m, QTime(23, 59, 17));
        QVERIFY(m.frmsrv.Visible());
        QVERIFY(m.tools.status.Enabled());
        QCOMPARE(m.line.minutes.Caption(), QString("XX"));
    }

    // Z clears also while the stakes are locked. The Print box writes the process-wide switch only
    // when clicked. (The keys that open windows: the contract; the keys with the focus in each kind
    // of box: tst_rasikeys.)
    void hotKeys() {
        VX_RASI(m, f.open(QTime(10, 0, 5)));
        m.teqty[3].setText("3");
        QVERIFY(m.teqty[0].SetFocus());
        m.betlock = true;
        testsupport::press(Qt::Key_Z);
        QCOMPARE(m.teqty[3].Text(), QString());
        m.betlock = false;
        app::session().printflag = true; // as the chooser leaves it
        click(m.tools.print);
        QCOMPARE(m.tools.print.Value(), 0);
        QVERIFY(!app::session().printflag);
        QVERIFY(!app::printSwitch(games::Group::RASI));
    }

    // The last results read back from the local file fail: the operator is told and offered to
    // connect again; the panel keeps what it showed.
    void result_lastResultsUnreadable() {
        VX_RASI(m, f.open(QTime(10, 0, 45)));
        closeAndRollOver(m);
        showResult(m, 301, "B05", QTime(10, 1, 2));
        m.smoke3.finishForTest();
        f.tick(m, QTime(10, 1, 4));
        for (const QTime& t : {QTime(10, 2, 49), QTime(10, 2, 51), QTime(10, 3, 1)})
            f.tick(m, t);
        f.setResult(302, "C22");
        f.tick(m, QTime(10, 3, 2));
        QVERIFY(m.spinning);
        db::Connection& local = f.terminal().local();
        local.execute("alter table result_details rename to result_details_kept");
        // Any read of it fails: an integer overflow raised by the engine.
        local.execute("create view result_details as select * from result_details_kept "
                      "where abs(-9223372036854775807 - 1) > 0");
        boxes.answer(ui::vbOK);
        m.wheels.finishForTest();
        f.tick(m, QTime(10, 3, 3));
        QCOMPARE(boxes.texts().size(), 1);
        QVERIFY(boxes.texts().first().startsWith("Your Network Error or Printer"));
        QCOMPARE(boxes.last().caption, QString("Vexomar"));
        QVERIFY(ui::forms().loaded<app::ConnectionLostDialog>());
        QCOMPARE(m.t[2].Caption(), QString());
        QCOMPARE(m.dt[1].Caption(), QString("10:01"));
        QCOMPARE(m.line.lastResult.Caption(), QString("10:01:00 AM"));
    }

    // A ticket sold here whose draw closed while the screen was shut is settled when it opens again.
    void load_awaitsDrawsClosedMeanwhile() {
        {
            VX_RASI(m, f.open(QTime(10, 0, 5)));
            m.seqty[0].setText("4");
            click(m.tools.buy);
            QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(" / ")));
            m.Unload();
        }
        VX_RASI(m, f.open(QTime(10, 4, 30)));
        QCOMPARE(m.pending(), std::set<int>{301});
        f.setResult(301, "A11");
        f.tick(m, QTime(10, 4, 31));
        QVERIFY(m.pending().empty());
        QVERIFY(m.spinning);
        QCOMPARE(m.wheels.GetVariable("_root.rmt"), QString("A11"));
    }

    // Stakes and line bets typed and chipped in several series, sold through Buy: the server holds
    // every single, double and triple the boxes show, crossing cells at the sum of both lines.
    void sale_linesInSeveralSeries() {
        VX_RASI(m, f.open(QTime(10, 0, 5), 0, 1));
        m.seqty[9].setText("1");
        m.seqty[4].setText("6");
        m.d_txt_hori[2].setText("4");  // C0..C9
        m.d_txt_ver[7].setText("3");   // A7..L7, C7 with the row's 4
        m.t_txt_hori[13].setText("2"); // B30..B39
        m.t_txt_ver[57].setText("5");  // F07..F97
        // Series L by the pointer: a 10 chip on row 5's and column 2's line buttons.
        click(m.chips[3]);
        click(m.cmdtab[11]);
        click(m.horitpl[115]);
        click(m.vertpl[112]);
        QCOMPARE(m.t_txt_hori[115].Text(), QString("10"));
        QCOMPARE(m.t_txt_ver[112].Text(), QString("10"));
        QCOMPARE(m.btntpl[1152].Caption(), QString("20"));

        QList<std::pair<QString, int>> doubles;
        for (int s = 0; s < 12; ++s) {
            const QString letter(QChar('A' + s));
            if (s == 2)
                for (int d = 0; d < 10; ++d)
                    doubles.append({letter + QString::number(d), d == 7 ? 7 : 4});
            else
                doubles.append({letter + "7", 3});
        }
        QList<std::pair<QString, int>> triples;
        for (int c = 0; c < 10; ++c)
            triples.append({"B3" + QString::number(c), 2});
        for (int r = 0; r < 10; ++r)
            triples.append({"F" + QString::number(r) + "7", 5});
        for (int r = 0; r < 10; ++r) {
            if (r != 5) {
                triples.append({"L" + QString::number(r) + "2", 10});
                continue;
            }
            for (int c = 0; c < 10; ++c)
                triples.append({"L5" + QString::number(c), c == 2 ? 20 : 10});
        }
        const int quantity = 7 + (9 * 4 + 7 + 11 * 3) + (20 + 50 + 18 * 10 + 20);
        QCOMPARE(m.quantity(), quantity);
        QCOMPARE(m.tq.Caption(), QString::number(quantity));
        click(m.tools.buy);
        QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(" / ")));
        db::Recordset rs = RefServer::get().admin("SELECT * FROM trans_details");
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs["pur_sin"].toString(), QString("E * 6,J * 1"));
        QCOMPARE(rs["pur_dbl"].toString(), betList(doubles));
        QCOMPARE(rs["pur_tpl"].toString(), betList(triples));
        QCOMPARE(rs["tq"].toInt(), quantity);
        QCOMPARE(app::session().outletbal, 10000.0 - quantity);
        // Every bet line of the long ticket stays on the roll.
        QCOMPARE(paper.jobs().size(), 1);
        QCOMPARE(f.clippedLines(0), QStringList());
        // The boxes and line boxes are empty for the next ticket.
        QCOMPARE(m.quantity(), 0);
        QCOMPARE(m.t_txt_hori[115].Text(), QString());
        QCOMPARE(m.d_txt_ver[7].Text(), QString());
    }

    // All 1200 triples at 27 (32,400 in all, within every count limit) make a triples list longer
    // than 8000 characters: the RASI sale carries it whole.
    void sale_fullTriples() {
        RefServer::get().admin("UPDATE client_info SET amount = 100000 WHERE clientid = '1001'");
        VX_RASI(m, f.open(QTime(10, 0, 5)));
        click(m.tools.print);
        QCOMPARE(m.tools.print.Value(), 0);
        for (int i = 0; i <= 1199; ++i)
            m.teqty[i].setText("27");
        QCOMPARE(m.quantity(), 32400);
        QCOMPARE(m.trippledigit().size(), 10799);
        click(m.tools.buy);
        QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(" / ")));
        QCOMPARE(RefServer::get().admin("SELECT length(pur_tpl) FROM trans_details").field(0).toInt(), 10799);
        QCOMPARE(app::session().outletbal, 100000.0 - 32400);
    }

    // The automatic mode buys before the draw (the bare text stored), claims the draw's winning
    // ticket and not the losing ticket of the same draw sold beside it (only the winner's claim
    // reaches the server), and the repeat reads the bare text back.
    void autoBuyAndClaim() {
        testsupport::ReceivedClaims claims;
        VX_RASI(m, f.open(QTime(10, 0, 30)));
        testsupport::type(m.teqty[5], "1"); // A05 loses on L42
        testsupport::press(Qt::Key_F12);
        QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(" / ")));
        QCOMPARE(f.serverTickets(), 1);
        const QString loser = m.lastbarcode;
        app::session().autobuyclaim = 1; // from here on the terminal runs by itself
        m.teqty[1142].setText("1");      // L42
        m.deqty[114].setText("2");       // L4
        f.tick(m, QTime(10, 0, 49));
        f.tick(m, QTime(10, 0, 50));
        QCOMPARE(f.serverTickets(), 1);
        f.tick(m, QTime(10, 0, 51));
        QCOMPARE(f.serverTickets(), 2);
        f.tick(m, QTime(10, 0, 52));
        QCOMPARE(f.serverTickets(), 2); // once per draw
        db::Recordset local =
            f.terminal().local().execute("select * from lastten where BARCODE = ?", {m.lastbarcode});
        QCOMPARE(local["PLAYDETAILS"].toString(), QString("L4 * 2;L42 * 1;"));
        QCOMPARE(local["DTIME"].toString(), QString("10:01:00 AM"));
        const QString winner = m.lastbarcode;
        QVERIFY(winner != loser);
        QCOMPARE(paper.jobs().size(), 1); // the ticket sold by hand only
        const double afterSale = app::session().outletbal;
        f.tick(m, QTime(10, 1, 1));
        showResult(m, 301, "L42", QTime(10, 1, 2));
        QVERIFY(boxes.boxes().isEmpty());
        QCOMPARE(claims.barcodes(), QStringList{winner});
        QCOMPARE(app::session().outletbal, afterSale + 1100 + 220);
        QVERIFY(!RefServer::get()
                     .admin("SELECT claimed_at FROM trans_details WHERE barcode = ?", {winner})
                     .field(0)
                     .isNull());
        m.smoke3.finishForTest();
        f.tick(m, QTime(10, 1, 4));
        QCOMPARE(m.quantity(), 0);
        click(m.tools.repeat);
        QCOMPARE(m.teqty[1142].Text(), QString("1"));
        QCOMPARE(m.deqty[114].Text(), QString("2"));
        QVERIFY(boxes.boxes().isEmpty());
    }

    // An automatic buy whose answer the link took tells it on the hint line, never in a box. After
    // Re-Connect the clock's next tick settles it with the server, on the hint line too, and keeps
    // its ticket, so that the next automatic buy sells.
    void autoBuy_linkCut() {
        FaultProxy& link = linkThroughProxy();
        VX_RASI(m, f.open(QTime(10, 0, 45), 1));
        m.teqty[1142].setText("1"); // L42
        m.deqty[114].setText("2");  // L4
        f.tick(m, QTime(10, 0, 49));
        f.tick(m, QTime(10, 0, 50));
        link.arm(FaultProxy::Cut::AfterCommit, "TER_buy");
        f.tick(m, QTime(10, 0, 51));
        QVERIFY(link.fired());
        QVERIFY(boxes.boxes().isEmpty());
        QCOMPARE(m.line.info.Caption(),
                 QString("The link to the server was lost during the sale for 10:01:00 AM: it "
                         "is checked with the server as soon as the link is back, and nothing "
                         "is sold until then."));
        QCOMPARE(f.serverTickets(), 1);
        QCOMPARE(localTickets().recordCount(), 0);
        QCOMPARE(tx::InDoubtSales::list().size(), size_t(1));
        QCOMPARE(tx::InDoubtSales::list()[0].drawEntry, QString("10:01:00 AM"));
        QCOMPARE(tx::InDoubtSales::list()[0].game, games::GameId::RASI);
        app::ConnectionLostDialog* lost = ui::forms().loaded<app::ConnectionLostDialog>();
        QVERIFY(lost && lost->Visible());
        click(lost->Recon);
        QVERIFY(!ui::forms().loaded<app::ConnectionLostDialog>()); // Re-Connect closes it

        f.tick(m, QTime(10, 1, 1));
        QVERIFY(boxes.boxes().isEmpty());
        const QString barcode =
            RefServer::get().admin("SELECT barcode FROM trans_details").field(0).toString().trimmed();
        QCOMPARE(m.line.info.Caption(),
                 "Ticket " + barcode + " of the sale for 10:01:00 AM whose answer was lost is sold.");
        QCOMPARE(f.serverTickets(), 1);
        QCOMPARE(localTickets().recordCount(), 1);
        QCOMPARE(localTickets()["BARCODE"].toString(), barcode);
        QCOMPARE(m.lastbarcode, barcode);
        QVERIFY(tx::InDoubtSales::empty());
        QCOMPARE(m.quantity(), 3); // the stakes stay
        // Nothing is left to settle: the next automatic buy sells.
        m.autobuy();
        QVERIFY(boxes.boxes().isEmpty());
        QCOMPARE(f.serverTickets(), 2);
        QCOMPARE(localTickets().recordCount(), 2);
    }

    // With VX_SCREENSHOTS set, the pictures of two series with stakes and of the result display are
    // saved there; the win is on the win label. (The layout at 1024 x 768: the contract.)
    void layout_pictures() {
        ui::setScreenSizeForTest(1024, 768);
        const auto unscaled = qScopeGuard([] { ui::setScreenSizeForTest(0, 0); });
        VX_RASI(m, f.open(QTime(10, 0, 5)));
        const QString dir = QString::fromLocal8Bit(qgetenv("VX_SCREENSHOTS"));

        m.seqty[2].setText("5");
        m.deqty[37].setText("10");
        m.teqty[5].setText("2");
        m.teqty[377].setText("20");
        m.teqty[399].setText("5");
        click(m.cmdtab[3]);
        if (!dir.isEmpty()) m.widget()->grab().save(dir + "/rasi-series-d.png");
        click(m.cmdtab[0]);
        if (!dir.isEmpty()) m.widget()->grab().save(dir + "/rasi-series-a.png");
        click(m.tools.buy);
        closeAndRollOver(m);
        f.setResult(301, "D77");
        f.tick(m, QTime(10, 1, 2));
        m.wheels.advanceForTest(40);
        if (!dir.isEmpty()) m.widget()->grab().save(dir + "/rasi-wheel.png");
        m.wheels.finishForTest();
        f.tick(m, QTime(10, 1, 3));
        QVERIFY(m.winshow);
        m.smoke3.advanceForTest(10);
        m.winMovie.advanceForTest(25);
        if (!dir.isEmpty()) m.widget()->grab().save(dir + "/rasi-win.png");
        QCOMPARE(m.tw.Caption(), QString("Win:23100"));
    }
};

VX_TEST_MAIN(TestRasi)
#include "tst_rasi.moc"
