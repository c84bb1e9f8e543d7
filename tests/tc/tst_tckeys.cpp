// The TC screen's hot keys, typed as the operator types them, with the focus in each kind of box:
// a stake box (Keyboard mode), the claim box and a button; and the Keyboard mode's first keys.
#include "app/session.h"
#include "platform/media/movieplayer.h"
#include "support/hotkeys.h"
#include "support/testmain.h"
#include "tcfixture.h"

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

    // The letters act whatever the focus, the claim box included, and are typed into no box; the
    // digits stake a single only in the Mouse mode and never from the claim box, which takes them
    // (and other letters) as barcode text. While the stakes are locked no hot key acts, and the
    // claim box still takes no hot-key letter.
    void hotKeys_data() {
        QTest::addColumn<bool>("mouse");
        QTest::addColumn<QString>("focus"); // stake, claim, button
        QTest::addColumn<bool>("locked");   // the stakes locked (the draw's close, its result on display)
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("effect");
        // The focused box's text afterwards; alternatives split by "|". The claim box shows its
        // hint once the focus has left it; the Clear empties it (or keeps it, until the Clear
        // follows its own rule).
        QTest::addColumn<QString>("text");
        const QString hint = "Claim Ticket(F2)";
        const struct {
            int key;
            const char* effect;
            const char* stake; // the open triple box's text afterwards (it held 5)
            QString claim;     // the claim box's (it held 12)
        } keys[] = {
            {Qt::Key_N, "cancel", "", "12|"},  {Qt::Key_Z, "clear", "", "12|"},
            {Qt::Key_R, "sales", "5", hint},   {Qt::Key_L, "ledger", "5", hint},
            {Qt::Key_U, "results", "5", hint}, {Qt::Key_T, "status", "5", hint},
            {Qt::Key_A, "none", "5", "12a"},   {Qt::Key_3, "single", "", "123"},
            {Qt::Key_F2, "claim", "5", "12"},
        };
        for (const bool mouse : {true, false})
            for (const char* focus : {"stake", "claim", "button"}) {
                const QString where(focus);
                if (mouse && where == "stake") continue; // the Mouse mode shows no stake box
                for (const auto& k : keys) {
                    if (where == "stake" && k.key == Qt::Key_3) continue; // typed into the box
                    QString effect = k.effect;
                    if (effect == "single" && (!mouse || where == "claim")) effect = "none";
                    const QString text = where == "claim" ? k.claim : where == "stake" ? k.stake : "-";
                    QTest::addRow("%s, %s, %s", mouse ? "mouse" : "keyboard", focus,
                                  qPrintable(QKeySequence(k.key).toString()))
                        << mouse << where << false << k.key << effect << text;
                }
            }
        for (const int key : {int(Qt::Key_N), int(Qt::Key_Z), int(Qt::Key_T)}) {
            const QString name = QKeySequence(key).toString();
            QTest::addRow("locked, claim, %s", qPrintable(name)) << true << "claim" << true << key << "none"
                                                                 << "12";
            QTest::addRow("locked, button, %s", qPrintable(name)) << true << "button" << true << key << "none"
                                                                  << "-";
        }
    }
    void hotKeys() {
        QFETCH(bool, mouse);
        QFETCH(QString, focus);
        QFETCH(bool, locked);
        QFETCH(int, key);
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
            QTest::mouseClick(m.barcode.widget(), Qt::LeftButton);
            QVERIFY(m.barcode.hasFocus());
            QTest::keyClicks(m.barcode.widget(), "12");
            QCOMPARE(m.barcode.Text(), QString("12"));
            box = &m.barcode;
        } else if (focus == "stake") {
            QVERIFY(m.teqty[0].hasFocus());
            box = &m.teqty[0];
        } else {
            QVERIFY(m.timerx.SetFocus());
        }
        m.betlock = locked;
        if (effect == "cancel") boxes.answer(ui::vbOK);
        press(key);
        if (box) QVERIFY2(text.split('|').contains(box->Text()), qPrintable(box->Text()));
        const QStringList windows{"status", "sales", "ledger", "results"};
        QCOMPARE(openWindows(), windows.contains(effect) ? QStringList{effect} : QStringList{});
        QCOMPARE(boxes.texts(),
                 effect == "cancel" ? QStringList{"There is No any Last Ticket!!!"} : QStringList{});
        const bool cleared = effect == "cancel" || effect == "clear";
        QCOMPARE(m.teqty[0].Text(), cleared ? QString() : staked);
        QCOMPARE(m.seqty[3].Text(), effect == "single" ? QString("2") : QString());
        if (effect == "single") QVERIFY(m.sfm[3].Visible());
        if (effect == "claim") QVERIFY(m.barcode.hasFocus());
    }

    // In the Keyboard mode the keys work from the opening: the first stake box of the room on view
    // is open with the focus, so digits stake and an arrow moves on, with no click first.
    void keyboardMode_keysWorkFromTheOpening() {
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 0));
        QCOMPARE(app::session().curroom, 0);
        QVERIFY(m.teqty[0].Visible());
        QVERIFY(m.teqty[0].hasFocus());
        QVERIFY(!m.nt[0].Visible());
        press(Qt::Key_4);
        press(Qt::Key_2);
        QCOMPARE(m.teqty[0].Text(), QString("42"));
        QCOMPARE(m.amt.Caption(), QString("42"));
        press(Qt::Key_Right);
        QVERIFY(m.teqty[1].hasFocus());
        press(Qt::Key_7);
        QCOMPARE(m.teqty[1].Text(), QString("7"));
        QCOMPARE(m.amt.Caption(), QString("49"));
        // The Mouse mode opens no box: its stakes go on with the chips.
        ui::forms().unload<tc::TcScreen>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VX_TC(p, f.open(QTime(10, 0, 5), 0, 1));
        for (int i = 0; i <= 99; ++i)
            QVERIFY(!p.teqty[i].Visible());
    }
};

VX_TEST_MAIN(TestTcKeys)
#include "tst_tckeys.moc"
