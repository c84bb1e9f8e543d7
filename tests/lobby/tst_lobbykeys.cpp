// The lobby's hot keys, typed as the operator types them, with the focus in each kind of box: a
// stake cell of the board on view, the barcode box and a button.
#include "app/session.h"
#include "lobby/cardlobby.h"
#include "support/hotkeys.h"
#include "support/lobbyfixture.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QtTest>

using lobby::CardLobby;
using testsupport::openWindows;
using testsupport::press;
using testsupport::RefServer;

class TestLobbyKeys : public QObject {
    Q_OBJECT

    testsupport::LobbyFixture f;
    testsupport::ScriptedDialogs& boxes = f.boxes;

private slots:
    void init() { f.reset(); }
    void cleanup() {
        f.done();
        QCOMPARE(boxes.pending(), 0);
    }

    // Every letter hot key acts whatever the focus, the barcode box included, and is typed into no
    // box; the barcode box takes other letters and digits; Y leaves the barcode box with the focus
    // and its text selected, so the barcode scanned next replaces it.
    void hotKeys_data() {
        QTest::addColumn<QString>("focus"); // cell, barcode, button
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("effect"); // a window opened, or what else the key did
        QTest::addColumn<QString>("text");   // the barcode box's text, or the stake cell's
        const struct {
            int key;
            const char* effect;
            const char* cell; // the stake cell's text afterwards (it held 5)
        } keys[] = {
            {Qt::Key_S, "sales", "5"},   {Qt::Key_W, "status", "5"}, {Qt::Key_L, "ledger", "5"},
            {Qt::Key_U, "results", "5"}, {Qt::Key_M, "cancel", ""}, // the cancel, then the board cleared
            {Qt::Key_Q, "exit", "5"},    {Qt::Key_X, "clear", ""},   {Qt::Key_Y, "barcode", "5"},
            {Qt::Key_A, "none", "5"},                               // no hot key: a letter of the barcode
            {Qt::Key_7, "none", "5"},    {Qt::Key_F2, "board", ""}, // the board left is cleared in the Normal
                                                                    // mode
        };
        for (const auto& k : keys) {
            const QString name = QKeySequence(k.key).toString();
            for (const char* focus : {"cell", "barcode", "button"}) {
                QString text = k.cell;
                if (QString(focus) == "barcode") {
                    text = "12";
                    if (k.key == Qt::Key_A) text = "12a";
                    if (k.key == Qt::Key_7) text = "127";
                }
                if (QString(focus) == "cell" && k.key == Qt::Key_7) continue; // a digit is a stake
                QTest::addRow("%s, %s", focus, qPrintable(name)) << focus << k.key << k.effect << text;
            }
        }
    }
    void hotKeys() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QString, effect);
        VX_LOBBY(m, f.open(QTime(10, 0, 5)));
        GridBoard& board = f.board12();
        testsupport::type(board.cells[0], "5");
        testsupport::type(m.BARCODE, "12");
        QCOMPARE(m.BARCODE.Text(), QString("12"));
        ui::TextBox& box = focus == "barcode" ? m.BARCODE : board.cells[0];
        if (focus == "button")
            QVERIFY(m.dblup.SetFocus());
        else
            QVERIFY(box.SetFocus());
        if (effect == "exit") boxes.answer(ui::vbNo);
        if (effect == "cancel") boxes.answer(ui::vbOK);
        press(key);
        QTEST(box.Text(), "text");
        const QStringList windows{"status", "sales", "ledger", "results"};
        QCOMPARE(openWindows(), windows.contains(effect) ? QStringList{effect} : QStringList{});
        QCOMPARE(boxes.texts(), effect == "exit"     ? QStringList{"Do You Want To Exit?"}
                                : effect == "cancel" ? QStringList{"There is No any Last Ticket!!!"}
                                                     : QStringList{});
        QVERIFY(ui::forms().loaded<CardLobby>());
        QCOMPARE(boards::board<GridBoard>(games::GameId::Card12m5).Visible(), effect == "board");
        if (effect == "barcode") {
            // Ready for a barcode: the next digit replaces what the box held.
            QVERIFY(m.BARCODE.hasFocus());
            QCOMPARE(m.BARCODE.SelStart(), 0);
            QCOMPARE(m.BARCODE.SelLength(), 2);
            press(Qt::Key_9);
            QCOMPARE(m.BARCODE.Text(), QString("9"));
        }
    }

    // The README's "Y, then Enter", once and again: the box keeps the focus after a claim, and Y
    // there leaves it ready for the next barcode, which is claimed as typed.
    void yThenEnter_claimsOneTicketAfterAnother() {
        VX_LOBBY(m, f.open(QTime(10, 0, 5)));
        GridBoard& board = f.board12();
        QStringList codes;
        for (int sale = 0; sale < 2; ++sale) {
            testsupport::type(board.cells[0], "1"); // KS * 1
            press(Qt::Key_F12);
            codes << m.state(games::GameId::Card12m2).lastBarcode;
        }
        QVERIFY(!codes[0].isEmpty() && codes[0] != codes[1]);
        f.at(QTime(10, 10, 30));
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD12', 2, 61, 'KS', 'n')");
        QVERIFY(board.cells[10].SetFocus());
        for (const QString& code : codes) {
            press(Qt::Key_Y);
            QVERIFY(m.BARCODE.hasFocus());
            QTest::keyClicks(m.BARCODE.widget(), code);
            QCOMPARE(m.BARCODE.Text(), code);
            boxes.answer(ui::vbOK);
            press(Qt::Key_Return);
            QCOMPARE(m.BARCODE.Text(), QString());
            QVERIFY(m.BARCODE.hasFocus());
        }
        QCOMPARE(boxes.texts(), QStringList(2, "Claimed Amount Rs. \r\nTotal=Rs.20"));
        for (const QString& code : codes)
            QCOMPARE(f.serverStatus(code).isEmpty(), false);
    }

    // Offline the letters whose buttons are off do nothing, S and X still act; F12 and Y nothing.
    void offline_sAndXStillAct_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("cell");
        QTest::newRow("S") << int(Qt::Key_S) << "sales"
                           << "5";
        QTest::newRow("X") << int(Qt::Key_X) << ""
                           << "";
        QTest::newRow("W") << int(Qt::Key_W) << ""
                           << "5";
        QTest::newRow("U") << int(Qt::Key_U) << ""
                           << "5";
        QTest::newRow("L") << int(Qt::Key_L) << ""
                           << "5";
        QTest::newRow("M") << int(Qt::Key_M) << ""
                           << "5";
        QTest::newRow("Y") << int(Qt::Key_Y) << ""
                           << "5";
    }
    void offline_sAndXStillAct() {
        QFETCH(int, key);
        QFETCH(QString, window);
        VX_LOBBY(m, f.open(QTime(10, 0, 5)));
        GridBoard& board = f.board12();
        testsupport::type(board.cells[0], "5");
        m.disablelist();
        QVERIFY(board.cells[0].SetFocus());
        press(key);
        QCOMPARE(openWindows(), window.isEmpty() ? QStringList{} : QStringList{window});
        QTEST(board.cells[0].Text(), "cell");
        QVERIFY(!m.BARCODE.hasFocus());
        QVERIFY(boxes.boxes().isEmpty());
    }
};

VX_TEST_MAIN(TestLobbyKeys)
#include "tst_lobbykeys.moc"
