// The one stake entry of every screen that takes stakes: each board of the lobbies, the TC screen
// and the RASI screen, opened in the Keyboard mode, hands the operator a focused stake box that
// takes the same keys, the same presses and the same lock. One table of screens, one set of
// expectations: a screen whose box filtered or locked otherwise fails its row.
#include "app/session.h"
#include "boards/boardentry.h"
#include "lobby/cardlobby.h"
#include "rasi/rasi.h"
#include "rasi/rasiscreen.h"
#include "support/lobbyfixture.h"
#include "support/testmain.h"
#include "tc/tc.h"
#include "tc/tcscreen.h"

#include <QtTest>

#include <functional>

using lobby::CardLobby;

class TestStakeBox : public QObject {
    Q_OBJECT

    testsupport::LobbyFixture f;
    testsupport::ScriptedDialogs& boxes = f.boxes;

    // The screen opened in the Keyboard mode and its lock: stakes refused while it is on.
    struct Opened {
        bool ok = false;
        std::function<void(bool)> lock;
    };

    Opened open(games::GameId screen) {
        app::session().mouseplay = 0;
        if (screen == games::GameId::TC) {
            tc::TcScreen* m = f.openGroup<tc::TcScreen>("tc", QTime(10, 0, 0), 0);
            if (!m) return {};
            return {true, [m](bool on) { m->betlock = on; }};
        }
        if (screen == games::GameId::RASI) {
            rasi::RasiScreen* m = f.openGroup<rasi::RasiScreen>("rasi", QTime(10, 0, 0), 0);
            if (!m) return {};
            return {true, [m](bool on) { m->betlock = on; }};
        }
        // A board, by its game: the lobby in the automatic mode, in which its entry lock holds.
        const boards::BoardEntry* entry = boards::entryOf(screen);
        if (!entry) return {};
        CardLobby* m = f.openBoard(screen, entry->card16() ? QTime(10, 0, 45) : QTime(10, 0, 0), 1, 0);
        if (!m) return {};
        return {true, [m, screen](bool on) { m->state(screen).entryLock = on; }};
    }

    static ui::TextBox* focusedBox() { return dynamic_cast<ui::TextBox*>(ui::activeControl()); }

public:
    TestStakeBox() {
        tc::registerScreens();
        rasi::registerScreens();
    }

private slots:
    void init() { f.reset(); }
    void cleanup() {
        f.done();
        QCOMPARE(boxes.pending(), 0);
    }

    void sameEntryOnEveryScreen_data() {
        QTest::addColumn<games::GameId>("screen");
        for (const games::Game& g : games::catalogue())
            QTest::newRow(qPrintable(g.gtype + " at " + g.priceText())) << g.id;
    }
    void sameEntryOnEveryScreen() {
        QFETCH(games::GameId, screen);
        const Opened opened = open(screen);
        QVERIFY2(opened.ok, "the screen did not load");
        ui::TextBox* box = focusedBox();
        QVERIFY2(box, "the screen opens with a stake box in the focus");
        QWidget* w = box->widget();
        // Pressed at its right edge, where a press leaves the caret after the text.
        const QPoint end(w->width() - 2, w->height() / 2);

        // Digits alone, three at most; Backspace goes through.
        QTest::keyClicks(w, "1a-2. 3");
        QCOMPARE(box->Text(), QString("123"));
        QTest::keyClick(w, Qt::Key_4);
        QCOMPARE(box->Text(), QString("123"));
        QTest::keyClick(w, Qt::Key_Backspace);
        QCOMPARE(box->Text(), QString("12"));

        // A right press makes the box read-only, a left press writable again.
        QTest::mousePress(w, Qt::RightButton, {}, end);
        QVERIFY(box->Locked());
        QTest::mouseRelease(w, Qt::RightButton, {}, end);
        QTest::mousePress(w, Qt::LeftButton, {}, end);
        QVERIFY(!box->Locked());
        QTest::mouseRelease(w, Qt::LeftButton, {}, end);

        // Ctrl+V makes it read-only too, so nothing is pasted.
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(box->Locked());
        QCOMPARE(box->Text(), QString("12"));
        QTest::mousePress(w, Qt::LeftButton, {}, end);
        QTest::mouseRelease(w, Qt::LeftButton, {}, end);
        QVERIFY(!box->Locked());

        // While the screen takes no stakes, no key goes in; after, typing goes on.
        opened.lock(true);
        QTest::keyClick(w, Qt::Key_5);
        QCOMPARE(box->Text(), QString("12"));
        opened.lock(false);
        QTest::keyClick(w, Qt::Key_5);
        QCOMPARE(box->Text(), QString("125"));
    }
};

VX_TEST_MAIN(TestStakeBox)
#include "tst_stakebox.moc"
