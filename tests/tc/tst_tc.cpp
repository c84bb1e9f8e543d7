// The TC screen on the reference server: its load in each mode and after the last draw, the room
// tabs, stakes and totals, the hot keys and the claim box, the clock and the balance, a sale that
// fits the roll, the print switches and a cut link, the result wheels and win movies, the last-
// results panel and its pages, the automatic buy and claim, the repeat, and its pictures.
#include "app/connectionlostdialog.h"
#include "app/groupchooser.h"
#include "app/screens.h"
#include "app/session.h"
#include "app/startwindow.h"
#include "app/theme.h"
#include "app/waitbox.h"
#include "platform/db/calldeadline.h"
#include "platform/media/movieplayer.h"
#include "platform/os/internet.h"
#include "platform/os/settings.h"
#include "support/betlists.h"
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
#include "tcfixture.h"
#include "transactions/localstore.h"

#include <QScopeGuard>
#include <QtTest>

using tcbets::Part;
using testsupport::click;
using testsupport::FaultProxy;
using testsupport::press;
using testsupport::RefServer;
using testsupport::SettlementAnswer;
using testsupport::TcFixture;

Q_DECLARE_METATYPE(FaultProxy::Cut)

class TestTc : public QObject {
    Q_OBJECT

    TcFixture f;
    testsupport::ScriptedDialogs& boxes = f.boxes;
    media::RecordingPrinter& paper = f.paper;
    std::unique_ptr<FaultProxy> proxy;

    QStringList jobLines(int job) { return f.jobLines(job); }
    db::Recordset localTickets() { return f.localTickets(); }
    // Ticks the clock over the close of draw 301 (10:02:00) and its roll-over.
    void closeAndRollOver(tc::TcScreen& m) {
        for (const QTime& t :
             {QTime(10, 1, 49), QTime(10, 1, 50), QTime(10, 1, 51), QTime(10, 2, 0), QTime(10, 2, 1)})
            f.tick(m, t);
    }
    double serverBalance() { return f.serverBalance(); }
    // Ends the result display on screen: the wheels stop, then the marker's movie; the tick after
    // settles the next draw whose result is in.
    void endDisplay(tc::TcScreen& m, const QTime& at) {
        m.wheels.finishForTest();
        f.tick(m, at);
        m.smoke.finishForTest();
        f.tick(m, at.addSecs(1));
        f.tick(m, at.addSecs(2));
    }
    int storedResults() {
        return f.terminal()
            .local()
            .execute("select count(*) from result_details where GAME_TYPE = 'TC'")
            .field(0)
            .toInt();
    }

private slots:
    void initTestCase() { ui::MoviePlayer::setInstantForTest(false); }
    void init() { f.reset(); }
    void cleanup() {
        f.done();
        proxy.reset();
        QCOMPARE(boxes.pending(), 0);
    }

    // After the day's last sale the draw's place says so (what else the screen shows and shuts
    // then: the contract).
    void load_afterTheLastDraw() {
        VX_TC(m, f.open(QTime(23, 58, 30)));
        f.tick(m, QTime(23, 58, 31));
        QCOMPARE(m.line.game.Caption(), QString("No More Draw"));
    }

    // The chips of each entry mode and the first room on view. (What every mode shows and does: the
    // contract.)
    void load_modes() {
        {
            VX_TC(m, f.open(QTime(10, 0, 5), 0, 1));
            QCOMPARE(m.selqty.Caption(), QString("2"));
            QVERIFY(!m.chips[0].Visible());
            QCOMPARE(m.chips[1].BorderStyle(), ui::vbFixedSingle);
            QVERIFY(app::session().printflag);
            QVERIFY(m.frmtab[0].Visible() && !m.frmtab[1].Visible());
            click(m.exit1);
        }
        QTRY_VERIFY(!ui::forms().loaded<tc::TcScreen>());
        VX_TC(k, f.open(QTime(10, 0, 5), 1, 0));
        QCOMPARE(k.selqty.Caption(), QString("1"));
        QVERIFY(k.chips[0].Visible());
        // The chips stand in one row, evenly spaced.
        for (int i = 1; i <= 8; ++i)
            QVERIFY(k.chips[i].Left() > k.chips[i - 1].Left() + k.chips[i - 1].Width() / 2);
    }

    // The ten rooms: one on view, the marked tab, the rooms that hold stakes.
    void roomTabs() {
        VX_TC(m, f.open(QTime(10, 0, 5)));
        m.teqty[305].setText("2");
        QCOMPARE(m.cmdtab[3].BackColor1(), theme::roomStaked);
        QCOMPARE(m.cmdtab[4].BackColor1(), theme::roomEmpty);
        m.t_txt_hori[31].setVisible(true);
        click(m.cmdtab[7]);
        for (int k = 0; k <= 9; ++k) {
            QCOMPARE(m.frmtab[k].Visible(), k == 7);
            QCOMPARE(m.cmdtab[k].MarkerColor(), k == 7 ? theme::roomMarked : theme::black);
        }
        QCOMPARE(app::session().curroom, 7);
        QVERIFY(!m.t_txt_hori[31].Visible());
        QCOMPARE(m.cmdtab[3].BackColor1(), theme::roomStaked);
        QCOMPARE(m.teqty[305].Text(), QString("2"));
        // A room outside the ten changes nothing: the room switch's own rule, called itself, as no tab
        // leads there.
        m.showRoom(10);
        QCOMPARE(app::session().curroom, 7);
        QVERIFY(m.frmtab[7].Visible());
        // A room whose stakes are cleared is orange again.
        m.teqty[305].setText("");
        QCOMPARE(m.cmdtab[3].BackColor1(), theme::roomEmpty);
    }

    // The stake boxes keep the totals: a negative stake counts as its size.
    void stakesAndTotals() {
        VX_TC(m, f.open(QTime(10, 0, 5)));
        m.seqty[3].setText("2");
        m.deqty[5].setText("-4");
        m.teqty[999].setText("10");
        QCOMPARE(m.deqty[5].Text(), QString("4"));
        QCOMPARE(m.qty.Text(), QString("16"));
        QCOMPARE(m.amt.Caption(), QString("16"));
        QCOMPARE(m.slbl[3].Caption(), QString("2"));
        m.teqty[999].setText("");
        QCOMPARE(m.amt.Caption(), QString("6"));
        click(m.tools.clear);
        QCOMPARE(m.amt.Caption(), QString("0"));
        QCOMPARE(m.seqty[3].Text(), QString());
    }

    // The digits stake a single at the chip's worth, added to what stands, from the row of digits
    // and from the keypad; in the claim box a digit stakes nothing, and a letter acts there as
    // anywhere and is taken; locked stakes take no digit. (The keys that open windows: the contract;
    // the keys with the focus in each kind of box: tst_tckeys.)
    void hotKeys() {
        VX_TC(m, f.open(QTime(10, 0, 5)));
        m.seqty[3].setText("3");
        click(m.chips[2]); // the chip worth 5
        QVERIFY(m.tools.print.SetFocus());
        press(Qt::Key_3);
        QCOMPARE(m.seqty[3].Text(), QString("8"));
        QVERIFY(m.sfm[3].Visible());
        QVERIFY(m.tools.print.SetFocus());
        QTest::keyClick(m.tools.print.widget(), Qt::Key_4, Qt::KeypadModifier);
        QCOMPARE(m.seqty[4].Text(), QString("5"));
        click(m.tools.claim);
        QVERIFY(m.tools.claim.hasFocus());
        QCOMPARE(m.bcodefocus, 1);
        QCOMPARE(m.tools.claim.Text(), QString());
        press(Qt::Key_3);
        QCOMPARE(m.seqty[3].Text(), QString("8"));
        QCOMPARE(m.tools.claim.Text(), QString("3"));
        press(Qt::Key_Z);
        QVERIFY2(!m.tools.claim.Text().contains('Z', Qt::CaseInsensitive), qPrintable(m.tools.claim.Text()));
        QCOMPARE(m.seqty[3].Text(), QString());
        QVERIFY(m.tools.print.SetFocus());
        QCOMPARE(m.tools.claim.Text(), QString("Claim Ticket(F2)"));
        // Locked stakes take no key.
        m.betlock = true;
        press(Qt::Key_1);
        QCOMPARE(m.seqty[1].Text(), QString());
    }

    // The claim box takes digits and letters, and Backspace; blanks and punctuation it drops. Typed
    // into it as the operator types; then the filter's own table, whose Enter and Z the typed keys
    // cannot reach it with (Enter claims and Z clears before it).
    void claimBoxFilter() {
        VX_TC(m, f.open(QTime(10, 0, 5)));
        QVERIFY(m.tools.claim.SetFocus());
        QTest::keyClicks(m.tools.claim.widget(), "7 -a");
        QCOMPARE(m.tools.claim.Text(), QString("7a"));
        QTest::keyClick(m.tools.claim.widget(), Qt::Key_Backspace);
        QCOMPARE(m.tools.claim.Text(), QString("7"));
        const struct {
            int ascii;
            bool passes;
        } keys[] = {{'7', true},  {'a', true},  {'Z', true}, {8, true},
                    {' ', false}, {'-', false}, {13, false}};
        for (const auto& k : keys) {
            int a = k.ascii;
            m.tools.claim.KeyPress(a);
            QCOMPARE(a != 0, k.passes);
        }
    }

    void clock_balanceBlinks_data() {
        QTest::addColumn<double>("balance");
        QTest::addColumn<bool>("blinks");
        QTest::newRow("500") << 500.0 << true;
        QTest::newRow("500.01") << 500.01 << false;
    }
    void clock_balanceBlinks() {
        QFETCH(double, balance);
        QFETCH(bool, blinks);
        VX_TC(m, f.open(QTime(10, 0, 5)));
        app::session().outletbal = balance;
        f.tick(m, QTime(10, 0, 6));
        const bool first = m.line.balance.Visible();
        f.tick(m, QTime(10, 0, 7));
        QCOMPARE(first != m.line.balance.Visible(), blinks);
    }

    // No line of the ticket runs off the roll, however many bets it carries: the draw number and
    // every bet stay on the paper.
    void sale_ticketFitsTheRoll_data() {
        QTest::addColumn<int>("triples");
        QTest::addColumn<QString>("stake");
        QTest::newRow("one bet") << 1 << "3";
        QTest::newRow("four bets a line, three lines") << 12 << "5";
        QTest::newRow("wide quantities") << 9 << "1000";
    }
    void sale_ticketFitsTheRoll() {
        QFETCH(int, triples);
        QFETCH(QString, stake);
        VX_TC(m, f.open(QTime(10, 0, 5)));
        for (int i = 0; i < triples; ++i)
            m.teqty[100 + i].setText(stake);
        click(m.tools.buy);
        QCOMPARE(paper.jobs().size(), 1);
        const QStringList lines = jobLines(0);
        QVERIFY(lines.contains(QString("Draw On:  17/12/2026") + QString(16, ' ') + "DNO: TC301"));
        QCOMPARE(lines.filter(" *  ").join("").count('*'), triples);
        QCOMPARE(paper.jobs()[0].items[8].text, QString("ID: 1001"));
        QCOMPARE(paper.jobs()[0].items[8].fontSize, 10.0);
        QCOMPARE(f.clippedLines(0), QStringList());
        // The barcode's text stands below its bars.
        const QList<media::PrintItem>& items = paper.jobs()[0].items;
        const media::PrintItem& bars = items[items.size() - 6];
        const media::PrintItem& code = items.last();
        QCOMPARE(bars.kind, media::PrintItem::Picture);
        QCOMPARE(code.text.trimmed(), localTickets()["BARCODE"].toString());
        QVERIFY(code.y >= bars.y + bars.height);
    }

    void sale_withoutFullPrintOrPrint() {
        RefServer::get().admin("UPDATE client_info SET print_tkt_full = 'N' WHERE clientid = '1001'");
        VX_TC(m, f.open(QTime(10, 0, 5)));
        m.teqty[7].setText("3");
        click(m.tools.buy);
        QCOMPARE(paper.jobs().size(), 1);
        const QStringList lines = jobLines(0);
        QVERIFY(!lines.join("|").contains("Tripple:"));
        QVERIFY(!lines.join("|").contains("007  *"));
        QVERIFY(lines.contains("PLAY RS.:3"));
        QVERIFY(app::session().printflag);
        click(m.tools.print);
        QCOMPARE(m.tools.print.Value(), 0);
        QVERIFY(!app::session().printflag);
        m.teqty[8].setText("1");
        click(m.tools.buy);
        QCOMPARE(paper.jobs().size(), 1);
        QCOMPARE(f.serverTickets(), 2);
    }

    // A sale whose answer the link took is told as neither sold nor unsold, and the stakes stay.
    // After Re-Connect the clock's next tick asks the server what became of it (or the next Buy,
    // when it comes first, and then sells nothing): found sold, its ticket is printed once (marked)
    // and its stakes leave the board, so that the next Buy cannot sell them again; not sold, the
    // stakes wait for the operator. The Buy after that sells.
    void linkCut_sale_data() {
        QTest::addColumn<FaultProxy::Cut>("cut");
        QTest::addColumn<bool>("sold");   // the server made the sale
        QTest::addColumn<bool>("byTick"); // the clock ticks before the next Buy
        QTest::newRow("before the call, settled by the clock")
            << FaultProxy::Cut::BeforeCall << false << true;
        QTest::newRow("after the commit, settled by the clock")
            << FaultProxy::Cut::AfterCommit << true << true;
        QTest::newRow("before the call, settled by Buy") << FaultProxy::Cut::BeforeCall << false << false;
        QTest::newRow("after the commit, settled by Buy") << FaultProxy::Cut::AfterCommit << true << false;
        // The link goes silent: the call never reaches the server and its deadline ends it.
        QTest::newRow("link silent, settled by the clock") << FaultProxy::Cut::Silent << false << true;
        QTest::newRow("link silent, settled by Buy") << FaultProxy::Cut::Silent << false << false;
    }
    void linkCut_sale() {
        QFETCH(FaultProxy::Cut, cut);
        QFETCH(bool, sold);
        QFETCH(bool, byTick);
        // A silent link is ended by the call's deadline, read when the server is opened.
        if (cut == FaultProxy::Cut::Silent) os::settings().set("server/command_timeout", "2");
        const auto deadline = qScopeGuard([] {
            os::settings().set("server/command_timeout", QString::number(db::CallDeadline::kDefaultSeconds));
        });
        proxy = f.terminal().throughProxy();
        VX_TC(m, f.open(QTime(10, 0, 5)));
        m.teqty[123].setText("2");
        proxy->arm(cut, "TER_buy");
        boxes.answer(ui::vbOK);
        click(m.tools.buy);
        QVERIFY(proxy->fired());
        // One box, in words: no error number follows it.
        QCOMPARE(
            boxes.texts(),
            QStringList{"The link to the server was lost during the sale for 10:02:00: it is checked with "
                        "the server as soon as the link is back, and nothing is sold until then."});
        app::ConnectionLostDialog* lost = ui::forms().loaded<app::ConnectionLostDialog>();
        QVERIFY(lost && lost->Visible());
        QCOMPARE(f.serverTickets(), sold ? 1 : 0);
        QCOMPARE(localTickets().recordCount(), 0);
        QVERIFY(paper.jobs().isEmpty());
        QCOMPARE(m.qty.Text(), QString("2"));

        // A Buy pressed at once, while the link is still down, sells nothing and says why in words.
        proxy->setDown(true);
        boxes.clear();
        boxes.answer(ui::vbOK).answer(ui::vbOK);
        click(m.tools.buy);
        QCOMPARE(f.serverTickets(), sold ? 1 : 0);
        QCOMPARE(boxes.texts(),
                 (QStringList{"Unable to Connect With Server DB,Check Network",
                              "A sale, claim or cancel whose answer was lost cannot be checked yet: "
                              "the server cannot be reached. Nothing is sold until the link to the "
                              "server is back."}));
        QCOMPARE(m.qty.Text(), QString("2"));
        proxy->setDown(false);

        click(lost->Recon);
        QVERIFY(!ui::forms().loaded<app::ConnectionLostDialog>()); // Re-Connect closes it
        boxes.clear();
        boxes.answer(ui::vbOK);
        if (byTick)
            f.tick(m, QTime(10, 0, 10));
        else
            click(m.tools.buy);
        const QString barcode =
            sold ? RefServer::get().admin("SELECT barcode FROM trans_details").field(0).toString().trimmed()
                 : QString();
        QCOMPARE(
            boxes.texts(),
            QStringList{sold ? "Ticket " + barcode +
                                   " of the sale for 10:02:00 whose answer was lost is sold: its ticket is "
                                   "printed now."
                             : QString("The server has no ticket of the sale for 10:02:00 whose answer was "
                                       "lost: it was not sold.")});
        QCOMPARE(f.serverTickets(), sold ? 1 : 0);
        QCOMPARE(localTickets().recordCount(), sold ? 1 : 0);
        QCOMPARE(m.lastbarcode, barcode);
        QCOMPARE(app::session().outletbal, serverBalance());
        QCOMPARE(m.qty.Text(), QString(sold ? "0" : "2"));
        QCOMPARE(paper.jobs().size(), sold ? 1 : 0);
        if (sold) {
            const QString ticket = testsupport::jobText(paper.jobs()[0]);
            QVERIFY2(ticket.contains("SOLD - CHECKED AFTER A LOST ANSWER"), qPrintable(ticket));
            QVERIFY2(ticket.contains(barcode), qPrintable(ticket));
        }
        QVERIFY(!ui::forms().loaded<app::WaitBox>());

        // Nothing more happens at the next tick: the ticket was printed once.
        boxes.clear();
        f.tick(m, QTime(10, 0, 11));
        QCOMPARE(paper.jobs().size(), sold ? 1 : 0);
        if (sold) m.teqty[123].setText("2"); // the operator's new sale
        click(m.tools.buy);
        QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(" / ")));
        QCOMPARE(f.serverTickets(), sold ? 2 : 1);
        QCOMPARE(localTickets().recordCount(), f.serverTickets());
        QCOMPARE(serverBalance(), 10000.0 - 2 * f.serverTickets());
        QCOMPARE(m.qty.Text(), QString("0"));
        QCOMPARE(paper.jobs().size(), sold ? 2 : 1);
    }

    // The balance button shows the server's balance; a failed read is told in a box and keeps the
    // balance known.
    void balance_refresh() {
        proxy = f.terminal().throughProxy();
        VX_TC(m, f.open(QTime(10, 0, 5)));
        RefServer::get().admin("UPDATE client_info SET amount = 4321.256 WHERE clientid = '1001'");
        click(m.line.balance);
        QCOMPARE(app::session().outletbal, 4321.26);
        QCOMPARE(m.line.balance.Caption(), QString("4321.26"));
        QVERIFY(!ui::forms().loaded<app::WaitBox>());
        RefServer::get().admin("UPDATE client_info SET amount = 1234 WHERE clientid = '1001'");
        proxy->setDown(true);
        boxes.answer(ui::vbOK);
        click(m.line.balance);
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.last().caption, QString("Vexomar"));
        QCOMPARE(boxes.last().style, int(ui::vbCritical));
        QCOMPARE(app::session().outletbal, 4321.26);
        QCOMPARE(m.line.balance.Caption(), QString("4321.26"));
        QVERIFY(!ui::forms().loaded<app::WaitBox>());
    }

    // A result with the outlet's win and a jackpot: the wheels, the markers, the win and coin movies,
    // the panel and the blink; then the display ends and the board opens again.
    void result_winAnimation() {
        VX_TC(m, f.open(QTime(10, 0, 5)));
        m.seqty[7].setText("2");
        m.deqty[7].setText("1");
        m.teqty[507].setText("1");
        m.teqty[123].setText("1");
        click(m.tools.buy);
        const QString barcode = m.lastbarcode;
        QVERIFY(!barcode.isEmpty());
        click(m.cmdtab[3]);
        closeAndRollOver(m);
        QCOMPARE(m.pending(), std::set<int>{301});
        f.setResult(301, "507", "y3");
        f.tick(m, QTime(10, 2, 2));
        QVERIFY(m.spinning && m.jackblink && m.Timerjac.Enabled());
        QVERIFY(!m.frmrjac.Visible());
        for (int k = 0; k <= 2; ++k)
            QCOMPARE(m.Lbljac[k].Caption(), QString("JACK=3X"));
        QCOMPARE(m.rjac.Caption(), QString("JACK=3X"));
        // (2 x 9 + 1 x 90 + 1 x 900) x 3
        QCOMPARE(app::session().lastwin, 3024.0);
        QCOMPARE(localTickets()["WINAMT"].toDouble(), 3024.0);
        QCOMPARE(localTickets()["STATUS"].toString(), QString("WIN"));
        // The blink: the frames appear, the texts go on and off.
        m.Timerjac_Timer();
        QVERIFY(m.frmjac[0].Visible() && m.frmjac[2].Visible());
        const bool on = m.Lbljac[0].Visible();
        m.Timerjac_Timer();
        QCOMPARE(m.Lbljac[0].Visible(), !on);
        click(m.tools.clear);
        QVERIFY(!m.frmjac[1].Visible());
        m.Timerjac_Timer();
        QVERIFY(m.frmjac[1].Visible());

        m.wheels.finishForTest();
        f.tick(m, QTime(10, 2, 3));
        QVERIFY(m.winshow && !m.spinning);
        QVERIFY(m.fs.Visible() && m.fd.Visible() && m.ft.Visible());
        QCOMPARE(m.fs.Left(), m.ns[7].Left());
        QCOMPARE(m.fd.Top(), m.n[7].Top());
        QCOMPARE(m.lbls.Caption(), QString("7"));
        QCOMPARE(m.lbld.Caption(), QString("07"));
        QCOMPARE(m.lblt.Caption(), QString("507"));
        QVERIFY(m.frmtab[5].Visible() && !m.frmtab[3].Visible());
        QCOMPARE(m.cmdtab[3].MarkerColor(), theme::roomMarked); // the marked tab stays
        QCOMPARE(m.tw.Caption(), QString("Win: 3024"));
        QVERIFY(m.coin.Visible());
        QVERIFY(m.winMovie.Movie().endsWith("win.swf"));
        QCOMPARE(m.t[1].Caption(), QString("507"));
        QCOMPARE(m.d[1].Caption(), QString("07"));
        QCOMPARE(m.S[1].Caption(), QString("7"));
        QCOMPARE(m.tcresjac[1].Caption(), QString("3X"));
        QCOMPARE(m.t[1].ForeColor(), theme::red);
        QVERIFY(m.betlock);

        m.smoke.finishForTest();
        f.tick(m, QTime(10, 2, 4));
        QVERIFY(!m.winshow && !m.betlock && !m.jackblink);
        QVERIFY(!m.fs.Visible() && !m.ft.Visible());
        QVERIFY(m.frmtab[0].Visible());
        QCOMPARE(m.cmdtab[0].MarkerColor(), theme::roomMarked);
        QCOMPARE(app::session().curroom, 0);
        QVERIFY(!m.Timerjac.Enabled());
        QVERIFY(!m.frmjac[0].Visible());
        QVERIFY(m.frmrjac.Visible());
        QCOMPARE(m.line.lastResult.Caption(), QString("10:02:00 AM"));
        QCOMPARE(m.tw.Caption(), QString("Win: 3024"));
    }

    void result_winMovies_data() {
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("stake");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("win");
        QTest::addColumn<bool>("coins");
        QTest::newRow("no win") << int(Part::Triple) << 512 << "1"
                                << "999"
                                << "Win:0" << false;
        QTest::newRow("450") << int(Part::Double) << 12 << "5"
                             << "512"
                             << "Win: 450" << false;
        QTest::newRow("900") << int(Part::Triple) << 512 << "1"
                             << "512"
                             << "Win: 900" << true;
    }
    void result_winMovies() {
        QFETCH(int, part);
        QFETCH(int, cell);
        QFETCH(QString, stake);
        QFETCH(QString, result);
        VX_TC(m, f.open(QTime(10, 0, 5)));
        m.stakeBox(Part(part), cell).setText(stake);
        click(m.tools.buy);
        QCOMPARE(f.serverTickets(), 1);
        closeAndRollOver(m);
        f.setResult(301, result);
        f.tick(m, QTime(10, 2, 2));
        m.wheels.finishForTest();
        f.tick(m, QTime(10, 2, 3));
        QTEST(m.tw.Caption(), "win");
        QTEST(m.coin.Visible(), "coins");
        QCOMPARE(m.winMovie.Movie().endsWith("win.swf"), m.tw.Caption() != "Win:0");
    }

    // The triple marker, in the triples' frame at 1024 x 768: the drawn button's left, and its top
    // below the tab strip (25 pixels). A room's triples start 2 pixels in and step 29 across and 37
    // down; the figures are twips (15 to the pixel).
    void result_tripleMarkerPlace_data() {
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("room");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::newRow("000") << "000" << 0 << 30.0 << 405.0;    // (2, 2 + 25)
        QTest::newRow("905") << "905" << 9 << 2205.0 << 405.0;  // (2 + 5 x 29, 2 + 25)
        QTest::newRow("386") << "386" << 3 << 2640.0 << 4845.0; // (2 + 6 x 29, 2 + 8 x 37 + 25)
        QTest::newRow("999") << "999" << 9 << 3945.0 << 5400.0; // (2 + 9 x 29, 2 + 9 x 37 + 25)
    }
    void result_tripleMarkerPlace() {
        QFETCH(QString, result);
        QFETCH(int, room);
        ui::setScreenSizeForTest(1024, 768);
        const auto unscaled = qScopeGuard([] { ui::setScreenSizeForTest(0, 0); });
        VX_TC(m, f.open(QTime(10, 0, 5)));
        closeAndRollOver(m);
        f.setResult(301, result);
        f.tick(m, QTime(10, 2, 2));
        m.wheels.finishForTest();
        f.tick(m, QTime(10, 2, 3));
        QVERIFY(m.ft.Visible());
        QVERIFY(m.frmtab[room].Visible());
        QCOMPARE(m.lblt.Caption(), result);
        QTEST(m.ft.Left(), "left");
        QTEST(m.ft.Top(), "top");
    }

    // The panel of the last five results at load: newest first, an unbroken run of draws.
    void panel_atLoad_data() {
        QTest::addColumn<QList<int>>("drawn");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("three results")
            << QList<int>{1, 2, 3} << QTime(0, 7, 30) << QStringList{"003", "002", "001", "", ""};
        QTest::newRow("the newest missing lowers the start")
            << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << QTime(0, 19, 30)
            << QStringList{"008", "007", "006", "005", "004"};
        QTest::newRow("a gap ends the run")
            << QList<int>{1, 2, 3, 5} << QTime(0, 12, 30) << QStringList{"005", "", "", "", ""};
    }
    void panel_atLoad() {
        QFETCH(QList<int>, drawn);
        QFETCH(QTime, now);
        QFETCH(QStringList, expected);
        for (int n : drawn)
            f.setResult(n, QString::number(n).rightJustified(3, '0'), n == 2 ? "y5" : "n");
        VX_TC(m, f.open(now));
        for (int i = 1; i <= 5; ++i) {
            QCOMPARE(m.t[i].Caption(), expected[i - 1]);
            QCOMPARE(m.S[i].Caption(), expected[i - 1].mid(2, 1));
        }
        if (expected[1] == "002") {
            QCOMPARE(m.tcresjac[2].Caption(), QString("5X"));
            QCOMPARE(m.d[2].ForeColor(), theme::red);
            QCOMPARE(m.tcresjac[1].Caption(), QString("N"));
            QCOMPARE(m.d[1].ForeColor(), theme::black);
        }
    }

    // Paging the panel through the day's earlier results, from the local copy.
    void paging() {
        for (int n = 1; n <= 7; ++n)
            f.setResult(n, QString::number(n * 100 + 47), n == 5 ? " y5 " : "n");
        VX_TC(m, f.open(QTime(0, 14, 30))); // draw 8 on sale
        auto shown = [&] {
            QStringList s;
            for (int i = 1; i <= 5; ++i)
                s << m.t[i].Caption();
            return s;
        };
        QCOMPARE(shown(), QStringList({"747", "647", "547", "447", "347"}));
        click(m.fwdres); // live: nothing moves
        QCOMPARE(m.pagetop, 0);
        click(m.prevres);
        QCOMPARE(shown(), QStringList({"647", "547", "447", "347", "247"}));
        QCOMPARE(m.tcresjac[2].Caption(), QString("5X"));
        QCOMPARE(m.t[2].ForeColor(), theme::red);
        QCOMPARE(m.d[2].Caption(), QString("47"));
        click(m.prevres);
        QCOMPARE(shown(), QStringList({"547", "447", "347", "247", "147"}));
        click(m.prevres);
        QCOMPARE(m.pagetop, 5);
        QCOMPARE(shown(), QStringList({"547", "447", "347", "247", "147"}));
        // Forward over a draw the local copy lacks.
        f.terminal().local().execute("delete from result_details where DRAW_NO = 7 and GAME_TYPE = 'TC'");
        click(m.fwdres);
        click(m.fwdres);
        QCOMPARE(shown(), QStringList({"???", "647", "547", "447", "347"}));
        QCOMPARE(m.tcresjac[1].Caption(), QString("?"));
        click(m.fwdres); // the newest page: back to live, the labels stay
        QCOMPARE(m.pagetop, 0);
        QCOMPARE(shown().value(0), QString("???"));
    }

    // The automatic mode buys the stakes once before the draw, keeps them on the board, and the
    // repeat puts them back after the display has cleared them.
    void autoBuy_andRepeat() {
        VX_TC(m, f.open(QTime(10, 1, 45), 1));
        app::session().tktfullprint = "keep";
        m.seqty[3].setText("2");
        m.teqty[123].setText("1");
        f.tick(m, QTime(10, 1, 49));
        QCOMPARE(f.serverTickets(), 0);
        f.tick(m, QTime(10, 1, 50));
        f.tick(m, QTime(10, 1, 51));
        QCOMPARE(f.serverTickets(), 1);
        f.tick(m, QTime(10, 1, 52));
        f.tick(m, QTime(10, 2, 0));
        QCOMPARE(f.serverTickets(), 1);
        QVERIFY(boxes.boxes().isEmpty());
        db::Recordset local = localTickets();
        QCOMPARE(local["DTIME"].toString(), QString("10:02:00 AM"));
        QCOMPARE(local["PLAYDETAILS"].toString(), QString("SC:3 * 2 | TC:123 * 1"));
        QCOMPARE(m.lastbarcode, local["BARCODE"].toString());
        QVERIFY(paper.jobs().isEmpty());
        QCOMPARE(app::session().tktfullprint, QString("keep"));
        QCOMPARE(m.qty.Text(), QString("3"));
        // The display of the draw's result ends with the board cleared.
        f.tick(m, QTime(10, 2, 1));
        f.setResult(301, "888");
        f.tick(m, QTime(10, 2, 2));
        m.wheels.finishForTest();
        f.tick(m, QTime(10, 2, 3));
        m.smoke.finishForTest();
        f.tick(m, QTime(10, 2, 4));
        QCOMPARE(m.qty.Text(), QString("0"));
        click(m.tools.repeat);
        QCOMPARE(m.seqty[3].Text(), QString("2"));
        QCOMPARE(m.teqty[123].Text(), QString("1"));
        QCOMPARE(m.qty.Text(), QString("3"));
        QVERIFY(boxes.boxes().isEmpty());
    }

    // A refused automatic buy is told on the hint line: no box waits for an operator who is not
    // there, and the clock goes on to the next draw, whose buy goes through.
    void autoBuy_refusedWithoutBox() {
        VX_TC(m, f.open(QTime(10, 1, 45), 1));
        m.teqty[123].setText("4");
        RefServer::get().admin("UPDATE client_info SET amount = 1 WHERE clientid = '1001'");
        f.tick(m, QTime(10, 1, 50));
        f.tick(m, QTime(10, 1, 51));
        QCOMPARE(f.serverTickets(), 0);
        QVERIFY(boxes.boxes().isEmpty());
        QCOMPARE(m.line.info.Caption(), QString("Insufficient Balance,Contact Camp Office"));
        QVERIFY(!ui::forms().loaded<app::WaitBox>());
        QCOMPARE(m.qty.Text(), QString("4")); // the stakes stay for the next draw
        f.tick(m, QTime(10, 2, 0));
        f.tick(m, QTime(10, 2, 1));
        f.setResult(301, "888");
        f.tick(m, QTime(10, 2, 2));
        m.wheels.finishForTest();
        f.tick(m, QTime(10, 2, 3));
        m.smoke.finishForTest();
        f.tick(m, QTime(10, 2, 4));
        RefServer::get().admin("UPDATE client_info SET amount = 1000 WHERE clientid = '1001'");
        m.teqty[123].setText("4");
        f.tick(m, QTime(10, 3, 50));
        f.tick(m, QTime(10, 3, 51));
        QCOMPARE(f.serverTickets(), 1);
        QVERIFY(boxes.boxes().isEmpty());
    }

    // A repeated triple marks its room's tab. (The repeat: the contract.)
    void repeat_marksTheRoom() {
        VX_TC(m, f.open(QTime(10, 0, 5)));
        m.teqty[123].setText("5");
        click(m.tools.buy);
        QCOMPARE(m.cmdtab[1].BackColor1(), theme::roomEmpty);
        click(m.tools.repeat);
        QCOMPARE(m.teqty[123].Text(), QString("5"));
        QCOMPARE(m.cmdtab[1].BackColor1(), theme::roomStaked);
    }

    // The automatic mode claims the draw's winning ticket and not the losing ticket of the same
    // draw sold beside it: only the winner's claim reaches the server.
    void autoClaim() {
        testsupport::ReceivedClaims claims;
        VX_TC(m, f.open(QTime(10, 1, 30)));
        QVERIFY(m.tools.print.SetFocus()); // the Print box: keys go to the screen from there
        press(Qt::Key_3);                  // the single 3 at the chip's worth: it loses on 507
        press(Qt::Key_F12);
        QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(" / ")));
        QCOMPARE(f.serverTickets(), 1);
        const QString loser = m.lastbarcode;
        app::session().autobuyclaim = 1; // from here on the terminal runs by itself
        m.teqty[507].setText("1");
        m.seqty[2].setText("1");
        f.tick(m, QTime(10, 1, 49));
        f.tick(m, QTime(10, 1, 50));
        f.tick(m, QTime(10, 1, 51));
        QCOMPARE(f.serverTickets(), 2);
        const QString winner = m.lastbarcode;
        QVERIFY(winner != loser);
        const double afterSale = app::session().outletbal;
        f.tick(m, QTime(10, 2, 1));
        f.setResult(301, "507");
        f.tick(m, QTime(10, 2, 2));
        m.wheels.finishForTest();
        f.tick(m, QTime(10, 2, 3));
        QVERIFY(boxes.boxes().isEmpty());
        QCOMPARE(claims.barcodes(), QStringList{winner});
        QCOMPARE(app::session().outletbal, afterSale + 900);
        QVERIFY(!RefServer::get()
                     .admin("SELECT claimed_at FROM trans_details WHERE barcode = ?", {winner})
                     .field(0)
                     .isNull());
    }

    // With VX_SCREENSHOTS set the pictures of a room with stakes, the wheels and the win display
    // are saved there; the jackpot's win is on the win label. (The layout at 1024 x 768: the
    // contract.)
    void layout_pictures() {
        ui::setScreenSizeForTest(1024, 768);
        const auto unscaled = qScopeGuard([] { ui::setScreenSizeForTest(0, 0); });
        VX_TC(m, f.open(QTime(10, 0, 5)));
        const QString dir = QString::fromLocal8Bit(qgetenv("VX_SCREENSHOTS"));

        // A room with stakes, their chips on the cells as the mouse entry lays them.
        click(m.cmdtab[3]);
        const std::pair<Part, int> staked[] = {{Part::Single, 7},
                                               {Part::Double, 42},
                                               {Part::Triple, 305},
                                               {Part::Triple, 377},
                                               {Part::Triple, 399}};
        for (const auto& [part, cell] : staked) {
            m.stakeBox(part, cell).setText("5");
            ui::Frame& overlay = part == Part::Single   ? m.sfm[cell]
                                 : part == Part::Double ? m.dfm[cell]
                                                        : m.tfm[cell];
            overlay.setVisible(true);
        }
        QCOMPARE(m.tlbl[305].Caption(), QString("5"));
        if (!dir.isEmpty()) m.widget()->grab().save(dir + "/tc-room.png");
        click(m.tools.buy);
        closeAndRollOver(m);
        f.setResult(301, "305", "y4");
        f.tick(m, QTime(10, 2, 2));
        QVERIFY(m.spinning);
        m.wheels.advanceForTest(40);
        if (!dir.isEmpty()) m.widget()->grab().save(dir + "/tc-wheel.png");
        m.wheels.finishForTest();
        f.tick(m, QTime(10, 2, 3));
        QVERIFY(m.winshow);
        m.smoke.advanceForTest(10);
        m.winMovie.advanceForTest(25);
        m.Timerjac_Timer();
        if (!dir.isEmpty()) m.widget()->grab().save(dir + "/tc-win.png");
        QCOMPARE(m.tw.Caption(), QString("Win: 18000"));
    }
};

VX_TEST_MAIN(TestTc)
#include "tst_tc.moc"
