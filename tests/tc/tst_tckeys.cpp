// The TC screen's own hot keys, typed as the operator types them, the Keyboard mode's opening box
// and its pictures on a wider screen; what it shares with the RASI screen is in DrawScreenContract.
#include "app/session.h"
#include "platform/media/movieplayer.h"
#include "platform/ui/scaler.h"
#include "support/hotkeys.h"
#include "support/screens.h"
#include "support/testmain.h"
#include "tcfixture.h"

#include <QScopeGuard>
#include <QtTest>

using testsupport::openWindows;
using testsupport::press;
using testsupport::TcFixture;

class TestTcKeys : public QObject {
    Q_OBJECT

    TcFixture f;
    testsupport::ScriptedDialogs& boxes = f.boxes;

private slots:
    void initTestCase() { ui::MoviePlayer::setInstantForTest(false); }
    void init() { f.reset(); }
    void cleanup() {
        f.done();
        QCOMPARE(boxes.pending(), 0);
    }

    // On a wider screen the chips and the pick and Double Up marks keep their own proportions; only
    // the felt behind the board fills its place.
    void pictures_keepTheirProportions_data() {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void pictures_keepTheirProportions() {
        QFETCH(QSize, screen);
        ui::setScreenSizeForTest(screen.width(), screen.height());
        const auto unscaled = qScopeGuard([] { ui::setScreenSizeForTest(0, 0); });
        VX_TC(m, f.open(QTime(10, 0, 5)));
        std::vector<ui::Image*> pictures;
        for (int i = 1; i <= 8; ++i)
            pictures.push_back(&m.chips[i]);
        for (int i = 0; i <= 6; ++i) {
            pictures.push_back(&m.TLP[i]);
            pictures.push_back(&m.DLP[i]);
        }
        pictures.push_back(&m.dblup);
        for (ui::Image* picture : pictures) {
            // The chosen chip's frame goes round its whole place, whatever the picture in it.
            if (picture->BorderStyle() != 0) continue;
            const QString fault = testsupport::proportionsFault(*picture, picture->Picture());
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
    }

    // The hot keys that act on this screen alone (the rest: DrawScreenContract): a digit stakes a
    // single only in the Mouse mode, the focus on a button, also with Alt or Ctrl held (the keys
    // are told by their code alone); while the stakes are locked no hot key acts, and the claim box
    // still takes no hot-key letter.
    void hotKeys_data() {
        QTest::addColumn<bool>("mouse");
        // The button is the Print box: the tool row takes no focus.
        QTest::addColumn<QString>("focus"); // claim, button
        QTest::addColumn<bool>("locked");   // the stakes locked (the draw's close, its result on display)
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("effect");
        QTest::addColumn<QString>("text"); // the claim box's text afterwards (it held 12); "-": a button
        QTest::newRow("mouse, button, 3") << true << "button" << false << int(Qt::Key_3) << 0 << "single"
                                          << "-";
        QTest::newRow("mouse, button, Alt+3")
            << true << "button" << false << int(Qt::Key_3) << int(Qt::AltModifier) << "single"
            << "-";
        QTest::newRow("mouse, button, Ctrl+3")
            << true << "button" << false << int(Qt::Key_3) << int(Qt::ControlModifier) << "single"
            << "-";
        QTest::newRow("keyboard, button, 3") << false << "button" << false << int(Qt::Key_3) << 0 << "none"
                                             << "-";
        for (const int key : {int(Qt::Key_N), int(Qt::Key_Z), int(Qt::Key_T)}) {
            const QString name = QKeySequence(key).toString();
            QTest::addRow("locked, claim, %s", qPrintable(name))
                << true << "claim" << true << key << 0 << "none"
                << "12";
            QTest::addRow("locked, button, %s", qPrintable(name))
                << true << "button" << true << key << 0 << "none"
                << "-";
        }
    }
    void hotKeys() {
        QFETCH(bool, mouse);
        QFETCH(QString, focus);
        QFETCH(bool, locked);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, effect);
        QFETCH(QString, text);
        VX_TC(m, f.open(QTime(10, 0, 5), 0, mouse ? 1 : 0));
        // A stake on the triple 000: typed into its box in the Keyboard mode, a chip in the Mouse mode.
        if (mouse) {
            QTest::mouseClick(m.nt[0].widget(), Qt::LeftButton);
        } else {
            QVERIFY(m.teqty[0].hasFocus());
            press(Qt::Key_5);
        }
        const QString staked = m.teqty[0].Text();
        QCOMPARE(staked, QString(mouse ? "2" : "5"));
        ui::TextBox* box = nullptr;
        if (focus == "claim") {
            QTest::mouseClick(m.tools.claim.widget(), Qt::LeftButton);
            QVERIFY(m.tools.claim.hasFocus());
            QTest::keyClicks(m.tools.claim.widget(), "12");
            QCOMPARE(m.tools.claim.Text(), QString("12"));
            box = &m.tools.claim;
        } else {
            QVERIFY(m.tools.print.SetFocus());
        }
        m.betlock = locked;
        QVERIFY(ui::activeControl());
        QTest::keyClick(ui::activeControl()->widget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (box) QCOMPARE(box->Text(), text);
        // Nothing else acts: no window, no box, no stake cleared.
        QCOMPARE(openWindows(), QStringList{});
        QCOMPARE(boxes.texts(), QStringList{});
        QCOMPARE(m.teqty[0].Text(), staked);
        QCOMPARE(m.seqty[3].Text(), effect == "single" ? QString("2") : QString());
        if (effect == "single") QVERIFY(m.sfm[3].Visible());
    }

    // The Keyboard mode opens the first box of the room on view (room 0) as a press on its number
    // button does: the button gives way to the box. The rest of the opening: DrawScreenContract.
    void keyboardMode_opensTheBoxOfTheRoomOnView() {
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 0));
        QCOMPARE(app::session().curroom, 0);
        QVERIFY(m.teqty[0].Visible());
        QVERIFY(m.teqty[0].hasFocus());
        QVERIFY(!m.nt[0].Visible());
    }
};

VX_TEST_MAIN(TestTcKeys)
#include "tst_tckeys.moc"
