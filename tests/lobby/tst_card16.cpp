// The 16-card wheel board in the real CARD16 lobby on the reference server: its load at the day's
// edges, stake entry by keys and line boxes, the lock that holds in every mode, its clearing and
// the results panel read from the game server.
#include "app/screens.h"
#include "app/session.h"
#include "boards/frmcard16m2.h"
#include "lobby/main.h"
#include "platform/os/clock.h"
#include "platform/ui/scaler.h"
#include "support/lobbyfixture.h"
#include "support/testmain.h"

#include <QtTest>

using boards::frmcard16m2;
using lobby::main;
using testsupport::RefServer;

namespace {

const QColor kGreen(0, 255, 0), kRed(255, 0, 0), kBlack(0, 0, 0);

void type(ui::TextBox& box, const QString& keys) {
    QVERIFY(box.SetFocus());
    QTest::keyClicks(box.widget(), keys);
}

// The cells holding text, as "code:text" in index order.
QStringList staked(frmcard16m2& b) {
    QStringList out;
    for (int i = 0; i <= 15; ++i)
        if (!b.cells[i].Text().isEmpty()) out << b.card_name(i) + ":" + b.cells[i].Text();
    return out;
}

} // namespace

class TestCard16 : public QObject {
    Q_OBJECT

    testsupport::LobbyFixture f;
    testsupport::ScriptedDialogs& boxes = f.boxes;

    main* lobbyAt(const QTime& time, int autobuy = 0, int mouse = 0) {
        app::session().mouseplay = mouse;
        app::session().card16mode = 1;
        f.at(time);
        app::session().autobuyclaim = autobuy;
        app::openGroupScreen("card16");
        return ui::forms().loaded<main>();
    }
    frmcard16m2& board() { return ui::forms().get<frmcard16m2>(); }
    void screenshot(ui::Form& form, const QString& name) {
        const QString shots = QString::fromLocal8Bit(qgetenv("VX_SCREENSHOTS"));
        if (!shots.isEmpty()) form.widget()->grab().save(shots + "/" + name + ".png");
    }

private slots:
    void init() {
        f.reset();
        ui::setScreenSizeForTest(1024, 768);
    }
    void cleanup() {
        f.done();
        ui::setScreenSizeForTest(0, 0);
        app::session().card16mode = 0;
        QCOMPARE(boxes.pending(), 0);
    }

    void load_atTheDaysEdges_data() {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("drawTime");
        QTest::newRow("before draw 1") << QTime(0, 0, 30) << 1 << "12:01:00 AM";
        QTest::newRow("on draw 2") << QTime(0, 3, 0) << 2 << "12:03:00 AM";
        QTest::newRow("a second past draw 2") << QTime(0, 3, 1) << 3 << "12:05:00 AM";
        QTest::newRow("the last draw") << QTime(23, 58, 30) << 720 << "11:59:00 PM";
    }
    void load_atTheDaysEdges() {
        QFETCH(QTime, now);
        VX_LOBBY(m, lobbyAt(now));
        frmcard16m2& b = board();
        QVERIFY(b.Visible());
        QTEST(b.drawState().current().number, "number");
        QTEST(b.cdrawno.Caption().toInt(), "number");
        QTEST(b.CDRAW_TIME.Caption(), "drawTime");
        QCOMPARE(app::session().curgame, QString("CARD16"));
        QCOMPARE(app::session().curmrp, 1);
        // No result yet today: the label shows the first draw time, but no back-time bound is set.
        QCOMPARE(b.last_result.Caption(), QString("00:01:00"));
        QCOMPARE(b.drawState().backTimeBound(), QString("00:00:00"));
        // Only the current draw is sold.
        QVERIFY(b.drawList());
        QCOMPARE(b.drawList()->ListCount(), 1);
        QCOMPARE(b.drawList()->SelCount(), 1);
        QVERIFY(!b.adraw.Visible());
        QCOMPARE(boxes.texts(), QStringList());
    }

    void mouseMode_buttonsShown_data() {
        QTest::addColumn<int>("mouse");
        QTest::newRow("keyboard") << 0;
        QTest::newRow("mouse") << 1;
    }
    void mouseMode_buttonsShown() {
        QFETCH(int, mouse);
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5), 0, mouse));
        frmcard16m2& b = board();
        int shown = 0;
        for (ui::CommandButton& c : b.btncard)
            shown += c.Visible() ? 1 : 0;
        for (ui::CommandButton& c : b.horiall)
            shown += c.Visible() ? 1 : 0;
        for (ui::CommandButton& c : b.verall)
            shown += c.Visible() ? 1 : 0;
        QCOMPARE(shown, mouse ? 24 : 0);
    }

    // Typed stakes and line boxes add up into the totals, with no factor for advance draws.
    void typing_andLineBoxes() {
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        frmcard16m2& b = board();
        type(b.cells[14], "12");
        QCOMPARE(b.total[0].Text(), QString("12"));
        QCOMPARE(b.total[1].Text(), QString("12.00"));
        type(b.cells[14], "-. ");
        QCOMPARE(b.cells[14].Text(), QString("12"));
        type(b.allh[0], "5");
        type(b.allv[0], "2");
        QCOMPARE(staked(b), (QStringList{"AS:7", "AH:5", "AC:5", "AD:5", "KS:2", "QS:2", "JS:2", "JC:12"}));
        QCOMPARE(b.total[0].Text(), QString("40"));
        QCOMPARE(b.total[1].Text(), QString("40.00"));
        QCOMPARE(b.betText(), QString("AS * 7,AH * 5,AC * 5,AD * 5,KS * 2,QS * 2,JS * 2,JC * 12"));
        screenshot(b, "card16-stakes");
    }

    // The board's lock holds in the Normal mode too: typing and pointer entry stop, arrow moves,
    // chips and the lobby's own writes go on.
    void lock_holdsInEveryMode_data() {
        QTest::addColumn<int>("autobuy");
        QTest::newRow("normal") << 0;
        QTest::newRow("automatic") << 1;
    }
    void lock_holdsInEveryMode() {
        QFETCH(int, autobuy);
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5), autobuy, 1));
        frmcard16m2& b = board();
        b.cells[5].setText("3");
        m.setEntryLock(b, true);
        type(b.cells[5], "9");
        QCOMPARE(b.cells[5].Text(), QString("3"));
        type(b.allh[1], "4");
        QCOMPARE(b.allh[1].Text(), QString());
        b.btncard_MouseDown(7, ui::vbLeftButton, 0, 0, 0);
        QCOMPARE(b.cells[7].Text(), QString());
        b.lp_Click();
        QCOMPARE(staked(b), QStringList{"KH:3"});
        b.chips_Click(2);
        QCOMPARE(b.selchip.Caption(), QString("5"));
        QVERIFY(b.cells[5].SetFocus());
        QTest::keyClick(b.cells[5].widget(), Qt::Key_Up);
        QVERIFY(b.cells[9].hasFocus());
        b.cells[9].setText("6");
        QCOMPARE(b.total[0].Text(), QString("9"));
        m.setEntryLock(b, false);
        b.btncard_MouseDown(7, ui::vbLeftButton, 0, 0, 0);
        QCOMPARE(b.cells[7].Text(), QString("5"));
    }

    // The board's clearing empties every box, line boxes and totals included, and paints the start
    // cell without moving the focus.
    void cleartext_emptiesEveryBox() {
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        frmcard16m2& b = board();
        type(b.allh[2], "5");
        type(b.allv[3], "7");
        type(b.cells[0], "2");
        QVERIFY(b.cells[0].hasFocus());
        b.cleartext();
        QCOMPARE(staked(b), QStringList());
        for (ui::TextBox& t : b.allh)
            QCOMPARE(t.Text(), QString());
        for (ui::TextBox& t : b.allv)
            QCOMPARE(t.Text(), QString());
        QCOMPARE(b.total[0].Text(), QString());
        QCOMPARE(b.total[1].Text(), QString());
        QCOMPARE(b.cells[14].BackColor(), kGreen);
        QVERIFY(b.cells[0].hasFocus());
    }

    // The panel shows the newest results up to the current draw from the left; a missing draw ends
    // the run; the jackpot captions follow the server's value.
    void panel_fromTheServer_data() {
        QTest::addColumn<QList<int>>("onServer");
        QTest::addColumn<QStringList>("captions"); // slots 1.. as shown
        QTest::newRow("none yet") << QList<int>{} << QStringList{"JAC=N", "JAC=N", "JAC=N"};
        QTest::newRow("newest three")
            << QList<int>{298, 299, 300} << QStringList{"JAC=3X", "JAC=N", "JAC=3X"};
        QTest::newRow("a gap") << QList<int>{297, 299, 300} << QStringList{"JAC=3X", "JAC=N", "JAC=N"};
    }
    void panel_fromTheServer() {
        QFETCH(QList<int>, onServer);
        for (int n : onServer)
            RefServer::get().admin(QString("SELECT ref_set_result('2026-12-17', 'CARD16', 1, %1, 'qh', '%2')")
                                       .arg(n)
                                       .arg(n % 2 == 0 ? " y3 " : "n"));
        // Draw 301 at 10:01:00 is current.
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        frmcard16m2& b = board();
        QStringList captions;
        for (int k = 1; k <= 3; ++k)
            captions << b.resulttime[k].Caption();
        QTEST(captions, "captions");
        for (int k = 1; k <= 3; ++k)
            QCOMPARE(b.resulttime[k].BackColor(), b.resulttime[k].Caption() == "JAC=N" ? kBlack : kRed);
        screenshot(b, "card16-panel");
    }
};

VX_TEST_MAIN(TestCard16)
#include "tst_card16.moc"
