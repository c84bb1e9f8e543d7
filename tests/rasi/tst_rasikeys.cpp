// The RASI screen's hot keys, typed as the operator types them, with the focus in each kind of box:
// a stake box, the claim box and a button.
#include "app/groupchooser.h"
#include "app/session.h"
#include "platform/media/movieplayer.h"
#include "rasifixture.h"
#include "reports/partyledgerwindow.h"
#include "reports/resultreportwindow.h"
#include "reports/salesreportwindow.h"
#include "support/hotkeys.h"
#include "support/testmain.h"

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

    // The letters act whatever the focus, the claim box included, and are typed into no box: N
    // cancelling there is no "n" claimed by the next Enter. The claim box takes other letters and
    // digits as barcode text.
    void hotKeys_data() {
        QTest::addColumn<QString>("focus"); // stake, claim, button
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("effect");
        QTest::addColumn<QString>("text"); // the focused box's text afterwards ("-": a button)
        const struct {
            int key;
            const char* effect;
            const char* stake; // the stake box's text afterwards (it held 5)
            const char* claim; // the claim box's (it held 12); the Clear empties it
        } keys[] = {
            {Qt::Key_N, "cancel", "", ""},     {Qt::Key_Z, "clear", "", ""},
            {Qt::Key_R, "sales", "5", "12"},   {Qt::Key_L, "ledger", "5", "12"},
            {Qt::Key_U, "results", "5", "12"}, {Qt::Key_T, "status", "5", "12"},
            {Qt::Key_X, "exit", "-", "-"},     {Qt::Key_A, "none", "5", "12a"},
            {Qt::Key_7, "none", "-", "127"},   {Qt::Key_F2, "claim", "5", "12"},
        };
        for (const char* focus : {"stake", "claim", "button"})
            for (const auto& k : keys) {
                const QString where(focus);
                if (where == "stake" && k.key == Qt::Key_7) continue; // a digit is a stake there
                QTest::addRow("%s, %s", focus, qPrintable(QKeySequence(k.key).toString()))
                    << where << k.key << k.effect
                    << (where == "claim"   ? k.claim
                        : where == "stake" ? k.stake
                                           : "-");
            }
    }
    void hotKeys() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QString, effect);
        QFETCH(QString, text);
        ui::forms().get<app::GroupChooser>(); // the chooser under the screen, shown again at its exit
        VX_RASI(m, f.open(QTime(10, 0, 5)));
        QVERIFY(m.teqty[0].SetFocus());
        press(Qt::Key_5);
        QCOMPARE(m.teqty[0].Text(), QString("5"));
        QVERIFY(m.barcode.SetFocus());
        QTest::keyClicks(m.barcode.widget(), "12");
        QCOMPARE(m.barcode.Text(), QString("12"));
        ui::TextBox* box = focus == "claim" ? &m.barcode : focus == "stake" ? &m.teqty[0] : nullptr;
        QVERIFY(box ? box->SetFocus() : m.timerx.SetFocus());
        if (effect == "cancel") boxes.answer(ui::vbOK);
        press(key);
        if (effect == "exit") {
            QTRY_VERIFY(!ui::forms().loaded<rasi::RasiScreen>());
            QVERIFY(ui::forms().loaded<app::GroupChooser>()->Visible());
            QVERIFY(boxes.boxes().isEmpty());
            return;
        }
        if (box) QCOMPARE(box->Text(), text);
        const QStringList windows{"status", "sales", "ledger", "results"};
        QCOMPARE(openWindows(), windows.contains(effect) ? QStringList{effect} : QStringList{});
        QCOMPARE(boxes.texts(), effect == "cancel" ? QStringList{"Last Transaction Not Found,Goto Status!!!"}
                                                   : QStringList{});
        const bool cleared = effect == "cancel" || effect == "clear";
        if (focus != "stake") QCOMPARE(m.teqty[0].Text(), cleared ? QString() : QString("5"));
        if (focus != "claim") QCOMPARE(m.barcode.Text(), cleared ? QString() : QString("12"));
        if (effect == "claim") QVERIFY(m.barcode.hasFocus());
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
            QTest::mouseClick(name == "sales"     ? m.btnreport.widget()
                              : name == "results" ? m.result.widget()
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
        QVERIFY(m.barcode.SetFocus());
        boxes.answer(ui::vbOK);
        press(Qt::Key_N);
        QCOMPARE(boxes.texts(), QStringList{"Ticket Cancelled Successfully!!!"});
        QCOMPARE(f.serverBalance(), sold + 2);
        QCOMPARE(m.barcode.Text(), QString());
        QVERIFY(m.barcode.hasFocus());
        press(Qt::Key_Return);
        QCOMPARE(boxes.boxes().size(), 1); // an empty box claims nothing
    }

    // In the Keyboard mode the keys work from the opening: the first triple box of series A has
    // the focus, so digits stake and an arrow moves on, with no click first.
    void keyboardMode_keysWorkFromTheOpening() {
        VX_RASI(m, f.open(QTime(10, 0, 5), 0, 0));
        QVERIFY(m.teqty[0].hasFocus());
        press(Qt::Key_4);
        press(Qt::Key_2);
        QCOMPARE(m.teqty[0].Text(), QString("42"));
        press(Qt::Key_Right);
        QVERIFY(m.teqty[1].hasFocus());
        press(Qt::Key_7);
        QCOMPARE(m.teqty[1].Text(), QString("7"));
        QCOMPARE(m.tq.Caption(), QString("49"));
    }
};

VX_TEST_MAIN(TestRasiKeys)
#include "tst_rasikeys.moc"
