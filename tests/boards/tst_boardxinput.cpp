// A board of the real lobby on a real X server, driven by real input: the first keys after the
// lobby opens, an arrow then a digit, fast clicks on a cell's button; and, under a window manager,
// the board kept above the lobby through clicks on the lobby.
#include "lobby/cardlobby.h"
#include "support/inputwatch.h"
#include "support/lobbyfixture.h"
#include "support/testmain.h"
#include "support/xsession.h"

#include <QtTest>

#include <X11/keysym.h>

using testsupport::RefServer;

namespace {

testsupport::XSession* g_x = nullptr;

// The centre of a control on the screen, where the server has its window.
QPoint centre(ui::Control& c) {
    QWidget* w = c.widget();
    QWidget* top = w->window();
    return g_x->toScreen(top->winId(), w->mapTo(top, w->rect().center()));
}

} // namespace

class TestBoardXInput : public QObject {
    Q_OBJECT

    // The twelve-card board the lobby opens on, in the Mouse mode.
    testsupport::BoardFixture<GridBoard> f{games::GameId::Card12m2, 1};

    lobby::CardLobby* lobbyAt(const QTime& time) {
        lobby::CardLobby* m = f.openBoard(time);
        // Shown, not yet necessarily on the screen: the tests wait for what they need.
        if (m && (!QTest::qWaitForWindowExposed(m->widget(), 30000) ||
                  !QTest::qWaitForWindowExposed(f.board().widget(), 30000)))
            return nullptr;
        return m;
    }

private slots:
    void init() { f.reset(); }
    void cleanup() { f.done(); }

    // The first keys after the lobby opens reach the start cell of the board on view.
    void firstKeys_reachTheStartCell() {
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        GridBoard& b = f.board();
        const int start = b.startCell();
        QVERIFY(b.cells[start].hasFocus());
        // Both windows asked for the keyboard as they came up: once that is over, it is the board's.
        QVERIFY(g_x->settle());
        QCOMPARE(g_x->inputFocus(), (unsigned long)b.widget()->winId());
        g_x->type("57");
        QTRY_COMPARE_WITH_TIMEOUT(b.cells[start].Text(), QString("57"), 30000);
    }

    // Real arrow keys, then a digit: the box the arrow reaches holds that digit alone.
    void arrowThenDigit_replacesTheStake() {
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        GridBoard& b = f.board();
        ui::TextBox& jc = b.cells[10];
        ui::TextBox& jd = b.cells[11];
        QVERIFY(jc.hasFocus());
        QVERIFY(g_x->settle());
        jc.setText("45");
        jd.setText("45");
        g_x->key(XK_Right);
        QTRY_VERIFY_WITH_TIMEOUT(jd.hasFocus(), 30000);
        g_x->type("7");
        QTRY_COMPARE_WITH_TIMEOUT(jd.Text(), QString("7"), 30000);
        g_x->key(XK_Left);
        QTRY_VERIFY_WITH_TIMEOUT(jc.hasFocus(), 30000);
        g_x->type("8");
        QTRY_COMPARE_WITH_TIMEOUT(jc.Text(), QString("8"), 30000);
        QCOMPARE(jd.Text(), QString("7"));
    }

    // Four fast clicks on a cell's button stake four chips.
    void fastClicks_eachAddAChip() {
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        GridBoard& b = f.board();
        QVERIFY(g_x->settle());
        testsupport::InputWatch input(*g_x, b.widget()->windowHandle());
        g_x->moveTo(centre(b.btncard[3]));
        for (int i = 0; i < 4; ++i) {
            g_x->press(1);
            g_x->release(1);
        }
        QTRY_COMPARE_WITH_TIMEOUT(input.releases(), 4, 30000);
        QCOMPARE(b.cells[3].Text(), QString("4"));
    }
};

// With openbox managing the windows: the board stays above the lobby through clicks on the lobby.
class TestBoardXInputManaged : public QObject {
    Q_OBJECT

    // The twelve-card board the lobby opens on, in the Mouse mode.
    testsupport::BoardFixture<GridBoard> f{games::GameId::Card12m2, 1};

private slots:
    void init() { f.reset(); }
    void cleanup() { f.done(); }

    void board_staysAboveTheLobbyThroughClicks() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        GridBoard& b = f.board();
        QVERIFY(QTest::qWaitForWindowExposed(m.widget(), 30000));
        QVERIFY(QTest::qWaitForWindowExposed(b.widget(), 30000));
        const unsigned long lobbyId = m.widget()->winId(), boardId = b.widget()->winId();
        QCOMPARE(g_x->transientFor(boardId), lobbyId);
        // Exposed is not yet managed: the clicks start once the window manager has taken both
        // windows and the board has the keyboard it asked for last.
        QVERIFY2(g_x->settle(), "the window manager and the lobby settle");
        QList<unsigned long> order = g_x->stacking();
        QVERIFY2(order.contains(lobbyId) && order.contains(boardId), "both windows are managed");
        QVERIFY(order.indexOf(boardId) > order.indexOf(lobbyId));
        QCOMPARE(g_x->activeWindow(), boardId);
        ui::TextBox& stake = b.cells[b.startCell()];
        const struct {
            ui::Control& label;
            QString after; // the stake of 5 after the click: the click reached the label
        } clicks[] = {{m.lblclear, ""}, {m.lbldbl, "10"}, {m.lblclear, ""}};
        testsupport::InputWatch input(*g_x, m.widget()->windowHandle());
        int n = 0;
        for (const auto& c : clicks) {
            const QByteArray which = "click " + QByteArray::number(++n);
            stake.setText("5");
            g_x->click(centre(c.label));
            QVERIFY2(g_x->settle(), which);
            QCOMPARE(stake.Text(), c.after);
            QCOMPARE(input.presses(), n);
            order = input.stackingAtPress();
            QVERIFY2(order.indexOf(boardId) > order.indexOf(lobbyId), which + " pressed");
            const unsigned long active = g_x->activeWindow();
            QVERIFY2(active == lobbyId || active == boardId, which);
            order = g_x->stacking();
            QVERIFY2(order.contains(lobbyId) && order.contains(boardId), which);
            QVERIFY2(order.indexOf(boardId) > order.indexOf(lobbyId), which);
        }
    }
};

int main(int argc, char** argv) {
    const int rc = testsupport::runOnXSession(argc, argv, g_x, [](int& n, char** args, bool managed) {
        QApplication app(n, args);
        if (managed) {
            TestBoardXInputManaged t;
            return QTest::qExec(&t, n, args);
        }
        TestBoardXInput t;
        return QTest::qExec(&t, n, args);
    });
    testsupport::RefServer::dropAll();
    return rc;
}

#include "tst_boardxinput.moc"
