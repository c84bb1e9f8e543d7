// The RASI screen's own hot keys and reports, typed and clicked as the operator does, and its
// pictures on a wider screen; what it shares with the TC screen is in DrawScreenContract.
#include "app/groupchooser.h"
#include "app/session.h"
#include "platform/media/movieplayer.h"
#include "platform/ui/scaler.h"
#include "rasifixture.h"
#include "reports/partyledgerwindow.h"
#include "reports/resultreportwindow.h"
#include "reports/salesreportwindow.h"
#include "support/hotkeys.h"
#include "support/screens.h"
#include "support/testmain.h"

#include <QScopeGuard>
#include <QtTest>

using testsupport::openWindows;
using testsupport::press;
using testsupport::RasiFixture;

class TestRasiKeys : public QObject {
    Q_OBJECT

    RasiFixture f;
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
        VX_RASI(m, f.open(QTime(10, 0, 5)));
        std::vector<ui::Image*> pictures;
        for (int i = 0; i <= 8; ++i)
            pictures.push_back(&m.chips[i]);
        for (int i = 0; i <= 6; ++i) {
            pictures.push_back(&m.TLP[i]);
            pictures.push_back(&m.DLP[i]);
        }
        for (ui::Image* picture : pictures) {
            // The chosen chip's frame goes round its whole place, whatever the picture in it.
            if (picture->BorderStyle() != 0) continue;
            const QString fault = testsupport::proportionsFault(*picture, picture->Picture());
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
    }

    // The hot keys that act on this screen alone (the rest: DrawScreenContract): X exits whatever the
    // focus, also with Alt or Ctrl held (the keys are told by their code alone); a digit on a button
    // stakes nothing.
    void hotKeys_data() {
        // The button is the Print box: the tool row takes no focus.
        QTest::addColumn<QString>("focus"); // stake, claim, button
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("exits");
        for (const char* focus : {"stake", "claim", "button"})
            QTest::addRow("%s, X", focus) << QString(focus) << int(Qt::Key_X) << 0 << true;
        QTest::newRow("stake, Alt+X") << "stake" << int(Qt::Key_X) << int(Qt::AltModifier) << true;
        QTest::newRow("stake, Ctrl+X") << "stake" << int(Qt::Key_X) << int(Qt::ControlModifier) << true;
        QTest::newRow("button, 7") << "button" << int(Qt::Key_7) << 0 << false;
    }
    void hotKeys() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, exits);
        ui::forms().get<app::GroupChooser>(); // the chooser under the screen, shown again at its exit
        VX_RASI(m, f.open(QTime(10, 0, 5)));
        QVERIFY(m.teqty[0].SetFocus());
        press(Qt::Key_5);
        QCOMPARE(m.teqty[0].Text(), QString("5"));
        QVERIFY(m.tools.claim.SetFocus());
        QTest::keyClicks(m.tools.claim.widget(), "12");
        QCOMPARE(m.tools.claim.Text(), QString("12"));
        ui::TextBox* box = focus == "claim" ? &m.tools.claim : focus == "stake" ? &m.teqty[0] : nullptr;
        QVERIFY(box ? box->SetFocus() : m.tools.print.SetFocus());
        QTest::keyClick(ui::activeControl()->widget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (exits) {
            QTRY_VERIFY(!ui::forms().loaded<rasi::RasiScreen>());
            QVERIFY(ui::forms().loaded<app::GroupChooser>()->Visible());
            QVERIFY(boxes.boxes().isEmpty());
            return;
        }
        QCOMPARE(openWindows(), QStringList{});
        QCOMPARE(boxes.texts(), QStringList{});
        QCOMPARE(m.teqty[0].Text(), QString("5"));
        QCOMPARE(m.tools.claim.Text(), QString("12"));
    }

    // The reports open by their key or their button, without an owner and in front of the screen.
    // The screen's Exit closes the sales and the result report; the ledger stays open.
    void reportsOpenedFromTheScreen_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("byKey");
        for (const char* name : {"sales", "results", "ledger"})
            for (bool byKey : {true, false})
                QTest::addRow("%s by its %s", name, byKey ? "key" : "button") << QString(name) << byKey;
    }
    void reportsOpenedFromTheScreen() {
        QFETCH(QString, name);
        QFETCH(bool, byKey);
        VX_RASI(m, f.open(QTime(10, 0, 5)));
        QVERIFY(m.teqty[0].SetFocus());
        if (byKey)
            press(name == "sales" ? Qt::Key_R : name == "results" ? Qt::Key_U : Qt::Key_L);
        else
            QTest::mouseClick(name == "sales"     ? m.tools.report.widget()
                              : name == "results" ? m.tools.result.widget()
                                                  : m.ledger.widget(),
                              Qt::LeftButton);
        QCOMPARE(openWindows(), QStringList{name});
        ui::Form* w =
            name == "sales"     ? static_cast<ui::Form*>(ui::forms().loaded<reports::SalesReportWindow>())
            : name == "results" ? static_cast<ui::Form*>(ui::forms().loaded<reports::ResultReportWindow>())
                                : static_cast<ui::Form*>(ui::forms().loaded<reports::PartyLedgerWindow>());
        QVERIFY(w->Visible() && w->widget()->isVisible());
        QVERIFY(!w->Owner());
        QCOMPARE(ui::activeForm(), w);
        QTest::mouseClick(m.exit1.widget(), Qt::LeftButton);
        QTRY_VERIFY(!ui::forms().loaded<rasi::RasiScreen>());
        QCOMPARE(openWindows(), name == "ledger" ? QStringList{"ledger"} : QStringList{});
        if (name == "ledger") QVERIFY(w->Visible() && w->widget()->isVisible());
    }

    // N typed into the claim box cancels the screen's last ticket; the Enter that follows claims
    // nothing, as the box holds no "n".
    void nInTheClaimBox_cancelsAndLeavesNoLetter() {
        VX_RASI(m, f.open(QTime(10, 0, 5)));
        QVERIFY(m.teqty[5].SetFocus());
        press(Qt::Key_2);
        press(Qt::Key_F12);
        QVERIFY(!m.lastbarcode.isEmpty());
        const double sold = f.serverBalance();
        QVERIFY(m.tools.claim.SetFocus());
        boxes.answer(ui::vbOK);
        press(Qt::Key_N);
        QCOMPARE(boxes.texts(), QStringList{"Ticket Cancelled Successfully!!!"});
        QCOMPARE(f.serverBalance(), sold + 2);
        QCOMPARE(m.tools.claim.Text(), QString());
        QVERIFY(m.tools.claim.hasFocus());
        press(Qt::Key_Return);
        QCOMPARE(boxes.boxes().size(), 1); // an empty box claims nothing
    }
};

VX_TEST_MAIN(TestRasiKeys)
#include "tst_rasikeys.moc"
