// The TC screen on a real X server managed by openbox, driven by real keys: the windows it opens
// without an owner come up in front of it.
#include "reports/partyledgerwindow.h"
#include "support/testmain.h"
#include "support/xsession.h"
#include "tcfixture.h"

#include <QtTest>

#include <X11/keysym.h>

using testsupport::TcFixture;

namespace {
testsupport::XSession* g_x = nullptr;
} // namespace

class TestTcXManaged : public QObject {
    Q_OBJECT

    TcFixture f;

    // Whether the window manager stacks `upper` above `lower`, both managed.
    static bool above(unsigned long upper, unsigned long lower) {
        const QList<unsigned long> order = g_x->stacking();
        return order.contains(upper) && order.contains(lower) && order.indexOf(upper) > order.indexOf(lower);
    }
    tc::TcScreen* screenAt(const QTime& time) {
        tc::TcScreen* m = f.open(time, 0, 1);
        if (m && (!QTest::qWaitForWindowExposed(m->widget(), 30000) || !g_x->settle())) return nullptr;
        return m;
    }

private slots:
    void init() { f.reset(); }
    void cleanup() { f.done(); }

    // L brings up the ledger in front of the screen, with the keyboard. The ledger outlives the
    // screen; the next screen comes up over it, and its L brings the same ledger to the front again.
    void ledger_comesToTheFrontEachTimeItIsOpened() {
        VX_TC(m, screenAt(QTime(10, 0, 5)));
        const unsigned long first = m.widget()->winId();
        QCOMPARE(g_x->activeWindow(), first);
        g_x->key(XK_l);
        QTRY_VERIFY_WITH_TIMEOUT(ui::forms().loaded<reports::PartyLedgerWindow>(), 30000);
        reports::PartyLedgerWindow* ledger = ui::forms().loaded<reports::PartyLedgerWindow>();
        QVERIFY(QTest::qWaitForWindowExposed(ledger->widget(), 30000));
        QVERIFY(g_x->settle());
        const unsigned long ledgerId = ledger->widget()->winId();
        // Not the screen's own window: kept in front of it while both stand, not taken down with it.
        QCOMPARE(ledger->Owner(), nullptr);
        QCOMPARE(g_x->transientFor(ledgerId), first);
        QVERIFY(above(ledgerId, first));
        QCOMPARE(g_x->activeWindow(), ledgerId);
        // The screen goes (its Exit, behind the maximized ledger, clicked where it stands).
        QTest::mouseClick(m.exit1.widget(), Qt::LeftButton);
        QTRY_VERIFY(!ui::forms().loaded<tc::TcScreen>());
        QVERIFY(g_x->settle());
        QCOMPARE(ui::forms().loaded<reports::PartyLedgerWindow>(), ledger);
        QVERIFY(g_x->stacking().contains(ledgerId));

        VX_TC(again, screenAt(QTime(10, 3, 5)));
        const unsigned long second = again.widget()->winId();
        QVERIFY(above(second, ledgerId));
        QCOMPARE(g_x->activeWindow(), second);
        g_x->key(XK_l);
        QVERIFY(g_x->settle());
        QCOMPARE(ui::forms().loaded<reports::PartyLedgerWindow>(), ledger);
        QVERIFY(above(ledgerId, second));
        QCOMPARE(g_x->activeWindow(), ledgerId);
        QCOMPARE(g_x->inputFocus(), ledgerId);
    }
};

int main(int argc, char** argv) {
    const int rc = testsupport::runOnXSession(argc, argv, g_x, [](int& n, char** args, bool) {
        QApplication app(n, args);
        TestTcXManaged t;
        return QTest::qExec(&t, n, args);
    });
    testsupport::RefServer::dropAll();
    return rc;
}

#include "tst_tcwindowsinfront.moc"
