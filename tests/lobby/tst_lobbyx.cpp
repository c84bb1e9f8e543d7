// The real lobby and its boards on a real X server, driven by real input, with and without a
// window manager.
#include "lobby/main.h"
#include "support/lobbyfixture.h"
#include "support/testmain.h"
#include "support/xsession.h"

#include <QtTest>

using testsupport::RefServer;

namespace {

testsupport::XSession* g_x = nullptr;

QPoint centre(ui::Control& c) {
    QWidget* w = c.widget();
    return w->mapToGlobal(w->rect().center());
}

} // namespace

class TestLobbyX : public QObject {
    Q_OBJECT

    testsupport::LobbyFixture f;

    lobby::main* lobbyAt(const QTime& time) {
        app::session().mouseplay = 1;
        lobby::main* m = f.open(time);
        // Shown, not yet necessarily on the screen: the tests wait for what they need.
        if (m && (!QTest::qWaitForWindowExposed(m->widget(), 30000) ||
                  !QTest::qWaitForWindowExposed(f.board12().widget(), 30000)))
            return nullptr;
        return m;
    }

private slots:
    void init() { f.reset(); }
    void cleanup() { f.done(); }

    // The first keys after the lobby opens reach the start cell of the board on view.
    void firstKeys_reachTheStartCell() {
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        frmcard12m2& b = f.board12();
        const int start = b.startCell();
        QVERIFY(b.cells[start].hasFocus());
        QTRY_COMPARE_WITH_TIMEOUT(g_x->inputFocus(), (unsigned long)b.widget()->winId(), 30000);
        g_x->type("57");
        QTRY_COMPARE(b.cells[start].Text(), QString("57"));
    }

    // Four fast clicks on a cell's button stake four chips.
    void fastClicks_eachAddAChip() {
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        frmcard12m2& b = f.board12();
        g_x->moveTo(centre(b.btncard[3]));
        for (int i = 0; i < 4; ++i) {
            g_x->press(1);
            g_x->release(1);
        }
        QTRY_COMPARE(b.cells[3].Text(), QString("4"));
    }
};

// With openbox managing the windows: the board stays above the lobby through clicks on the lobby.
class TestLobbyXManaged : public QObject {
    Q_OBJECT

    testsupport::LobbyFixture f;

private slots:
    void init() { f.reset(); }
    void cleanup() { f.done(); }

    void board_staysAboveTheLobbyThroughClicks() {
        app::session().mouseplay = 1;
        VX_LOBBY(m, f.open(QTime(10, 0, 5)));
        frmcard12m2& b = f.board12();
        QVERIFY(QTest::qWaitForWindowExposed(m.widget(), 30000));
        QVERIFY(QTest::qWaitForWindowExposed(b.widget(), 30000));
        const unsigned long lobbyId = m.widget()->winId(), boardId = b.widget()->winId();
        QCOMPARE(g_x->transientFor(boardId), lobbyId);
        for (ui::Control* c : std::initializer_list<ui::Control*>{&m.lblclear, &m.lbldbl, &m.lblclear}) {
            g_x->click(centre(*c));
            QTRY_COMPARE_WITH_TIMEOUT(g_x->activeWindow() == lobbyId || g_x->activeWindow() == boardId, true,
                                      30000);
            const QList<unsigned long> order = g_x->stacking();
            QVERIFY2(order.contains(lobbyId) && order.contains(boardId), "both windows are managed");
            QVERIFY(order.indexOf(boardId) > order.indexOf(lobbyId));
        }
    }
};

int main(int argc, char** argv) {
    const int rc = testsupport::runOnXSession(argc, argv, g_x, [](int& n, char** args, bool managed) {
        QApplication app(n, args);
        if (managed) {
            TestLobbyXManaged t;
            return QTest::qExec(&t, n, args);
        }
        TestLobbyX t;
        return QTest::qExec(&t, n, args);
    });
    testsupport::RefServer::dropAll();
    return rc;
}

#include "tst_lobbyx.moc"
