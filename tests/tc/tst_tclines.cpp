// The TC screen's line boxes and line buttons, typed and clicked: the arrow moves through the
// doubles, the triples and the line boxes, typed and chipped lines sold by a Buy, the lock before
// the draw, and a fill refused whole at the ticket's limit.
#include "app/session.h"
#include "app/theme.h"
#include "games/tc/tcstakes.h"
#include "support/clickat.h"
#include "support/testmain.h"
#include "tcfixture.h"

#include <QtTest>

using tcbets::Part;
using tclines::Side;
using testsupport::click;
using testsupport::RefServer;
using testsupport::TcFixture;

// The line bets and the arrow-key moves of the TC screen, driven by keys and clicks on the real
// screen and sold through its Buy.
class TestTcLines : public QObject {
    Q_OBJECT

    TcFixture f;
    testsupport::ScriptedDialogs& boxes = f.boxes;

    // The bet lists of the one ticket on the server: singles, doubles, triples, quantity.
    QStringList soldLists() {
        db::Recordset rs = RefServer::get().admin("SELECT pur_sin, pur_dbl, pur_tpl, tq FROM trans_details");
        if (rs.recordCount() != 1) return {};
        return {rs["pur_sin"].toString(), rs["pur_dbl"].toString(), rs["pur_tpl"].toString(),
                rs["tq"].toString()};
    }
    // The boxes of a part that stand open.
    static QList<int> open(tc::TcScreen& m, Part part) {
        const int size = part == Part::Single ? 10 : part == Part::Double ? 100 : 1000;
        QList<int> out;
        for (int c = 0; c < size; ++c)
            if (m.stakeBox(part, c).Visible()) out << c;
        return out;
    }
    static QList<int> openLines(tc::TcScreen& m, Part part, Side side) {
        QList<int> out;
        for (int k = 0; k < (part == Part::Double ? 10 : 100); ++k)
            if (m.lineBox(part, side, k).Visible()) out << k;
        return out;
    }
    static QList<int> run(int first, int step) {
        QList<int> out;
        for (int k = 0; k < 10; ++k)
            out << first + step * k;
        return out;
    }
    static void key(ui::TextBox& box, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(box.widget(), k, mods);
    }
    static void type(ui::TextBox& box, const QString& keys) { QTest::keyClicks(box.widget(), keys); }
    static void press(ui::Image& button, Qt::MouseButton b) { click(button, b); }

private slots:
    void init() { f.reset(); }
    void cleanup() {
        f.done();
        QCOMPARE(boxes.pending(), 0);
    }

    // The doubles: Right from a row's end opens the next row's first box, the one left closes
    // with its stake kept; the moves stop at the grid's ends, with or without modifiers.
    void keyboard_doubleMoves() {
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 0));
        click(m.n[9]);
        QVERIFY(m.deqty[9].hasFocus());
        type(m.deqty[9], "7");
        key(m.deqty[9], Qt::Key_Right);
        QVERIFY(m.deqty[10].hasFocus());
        QCOMPARE(open(m, Part::Double), QList<int>{10});
        QCOMPARE(m.deqty[10].BackColor(), theme::white);
        QVERIFY(m.n[9].Visible());
        QVERIFY(!m.n[10].Visible());
        QCOMPARE(m.deqty[9].Text(), QString("7"));
        QCOMPARE(m.n[9].BackColor(), theme::red);
        key(m.deqty[10], Qt::Key_Up, Qt::ShiftModifier);
        QVERIFY(m.deqty[0].hasFocus());
        for (const Qt::Key k : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Home, Qt::Key_Return})
            key(m.deqty[0], k);
        QVERIFY(m.deqty[0].hasFocus());
        QCOMPARE(open(m, Part::Double), QList<int>{0});
        key(m.deqty[0], Qt::Key_Down, Qt::ControlModifier);
        QVERIFY(m.deqty[10].hasFocus());
        // The box reached has its stake selected: a digit replaces it.
        m.deqty[20].setText("3");
        key(m.deqty[10], Qt::Key_Down);
        type(m.deqty[20], "4");
        QCOMPARE(m.deqty[20].Text(), QString("4"));
        QCOMPARE(m.qty.Text(), QString("11"));
        // Ctrl+V leaves the box read-only; the next key makes it editable again.
        key(m.deqty[20], Qt::Key_V, Qt::ControlModifier);
        QVERIFY(m.deqty[20].Locked());
        QVERIFY(m.deqty[20].hasFocus());
        type(m.deqty[20], "5");
        QVERIFY(!m.deqty[20].Locked());
    }

    // The triples move inside the room on view and never across its border into the next room.
    void keyboard_tripleMoves_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("to");
        QTest::newRow("099 right stays") << 99 << int(Qt::Key_Right) << 0 << 99;
        QTest::newRow("090 down stays") << 90 << int(Qt::Key_Down) << 0 << 90;
        QTest::newRow("100 left stays") << 100 << int(Qt::Key_Left) << 0 << 100;
        QTest::newRow("109 right to 110") << 109 << int(Qt::Key_Right) << 0 << 110;
        QTest::newRow("210 left to 209") << 210 << int(Qt::Key_Left) << 0 << 209;
        QTest::newRow("299 down stays") << 299 << int(Qt::Key_Down) << 0 << 299;
        QTest::newRow("385 down to 395") << 385 << int(Qt::Key_Down) << 0 << 395;
        QTest::newRow("415 up to 405") << 415 << int(Qt::Key_Up) << 0 << 405;
        QTest::newRow("500 up stays") << 500 << int(Qt::Key_Up) << 0 << 500;
        QTest::newRow("651 shift left to 650") << 651 << int(Qt::Key_Left) << int(Qt::ShiftModifier) << 650;
        QTest::newRow("699 right stays") << 699 << int(Qt::Key_Right) << 0 << 699;
        QTest::newRow("779 ctrl right to 780")
            << 779 << int(Qt::Key_Right) << int(Qt::ControlModifier) << 780;
        QTest::newRow("855 alt down to 865") << 855 << int(Qt::Key_Down) << int(Qt::AltModifier) << 865;
        QTest::newRow("900 left stays") << 900 << int(Qt::Key_Left) << 0 << 900;
        QTest::newRow("999 down stays") << 999 << int(Qt::Key_Down) << 0 << 999;
    }
    void keyboard_tripleMoves() {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, to);
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 0));
        click(m.cmdtab[from / 100]);
        click(m.nt[from]);
        QVERIFY(m.teqty[from].hasFocus());
        QTest::keyClick(m.teqty[from].widget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(m.teqty[to].hasFocus());
        QCOMPARE(open(m, Part::Triple), QList<int>{to});
        QVERIFY(!m.nt[to].Visible());
        QCOMPARE(app::session().curroom, from / 100);
    }

    // The line boxes: row boxes step up and down, column boxes left and right, inside the room
    // on view; each move opens the line reached and closes the one left.
    void keyboard_lineBoxMoves() {
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 0));
        click(m.cmdtab[4]);
        click(m.ns[2]);
        click(m.t_hori[3]);
        QVERIFY(m.t_txt_hori[43].hasFocus());
        QCOMPARE(open(m, Part::Triple), run(430, 1));
        QVERIFY(open(m, Part::Single).isEmpty());
        QVERIFY(m.ns[2].Visible());
        key(m.t_txt_hori[43], Qt::Key_Down);
        QVERIFY(m.t_txt_hori[44].hasFocus());
        QCOMPARE(m.t_txt_hori[44].BackColor(), theme::white);
        QCOMPARE(openLines(m, Part::Triple, Side::Row), QList<int>{44});
        QCOMPARE(open(m, Part::Triple), run(440, 1));
        for (const Qt::Key k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Return})
            key(m.t_txt_hori[44], k);
        QVERIFY(m.t_txt_hori[44].hasFocus());
        click(m.t_hori[9]);
        key(m.t_txt_hori[49], Qt::Key_Down); // no row below: room 5 is not reached
        QVERIFY(m.t_txt_hori[49].hasFocus());
        QCOMPARE(openLines(m, Part::Triple, Side::Row), QList<int>{49});
        // Columns, in room 1: Left whitens the double boxes first.
        click(m.cmdtab[1]);
        click(m.t_ver[0]);
        QVERIFY(m.t_txt_ver[10].hasFocus());
        QCOMPARE(open(m, Part::Triple), run(100, 10));
        key(m.t_txt_ver[10], Qt::Key_Left);
        QVERIFY(m.t_txt_ver[10].hasFocus());
        key(m.t_txt_ver[10], Qt::Key_Right, Qt::ShiftModifier);
        QVERIFY(m.t_txt_ver[11].hasFocus());
        QCOMPARE(open(m, Part::Triple), run(101, 10));
        m.deqty[5].setBackColor(theme::red);
        key(m.t_txt_ver[11], Qt::Key_Left);
        QVERIFY(m.t_txt_ver[10].hasFocus());
        QCOMPARE(m.deqty[5].BackColor(), theme::white);
        QCOMPARE(openLines(m, Part::Triple, Side::Column), QList<int>{10});
        key(m.t_txt_ver[10], Qt::Key_Down);
        QVERIFY(m.t_txt_ver[10].hasFocus());
        click(m.t_ver[9]);
        key(m.t_txt_ver[19], Qt::Key_Right); // no column 10: room 2 is not reached
        QVERIFY(m.t_txt_ver[19].hasFocus());
        // The doubles' line boxes.
        click(m.d_hori[8]);
        QVERIFY(m.d_txt_hori[8].hasFocus());
        QCOMPARE(open(m, Part::Double), run(80, 1));
        QVERIFY(open(m, Part::Triple).isEmpty());
        // A double line closes the triple line boxes 0 to 9 only: room 1's column box stays.
        QCOMPARE(openLines(m, Part::Triple, Side::Column), QList<int>{19});
        key(m.d_txt_hori[8], Qt::Key_Down);
        QVERIFY(m.d_txt_hori[9].hasFocus());
        key(m.d_txt_hori[9], Qt::Key_Down);
        QVERIFY(m.d_txt_hori[9].hasFocus());
        QCOMPARE(open(m, Part::Double), run(90, 1));
        click(m.d_ver[8]);
        key(m.d_txt_ver[8], Qt::Key_Right);
        QVERIFY(m.d_txt_ver[9].hasFocus());
        QCOMPARE(open(m, Part::Double), run(9, 10));
        key(m.d_txt_ver[9], Qt::Key_Right);
        key(m.d_txt_ver[9], Qt::Key_Up);
        QVERIFY(m.d_txt_ver[9].hasFocus());
        QCOMPARE(openLines(m, Part::Double, Side::Row), QList<int>{});
        QCOMPARE(openLines(m, Part::Double, Side::Column), QList<int>{9});
    }

    // Typed line amounts fill their lines, crossing boxes add up, an emptied box leaves the
    // crossing amount; the ticket sold carries exactly the cells.
    void keyboard_typedLines_thenBuy() {
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 0));
        click(m.d_ver[2]);
        type(m.d_txt_ver[2], "4");
        click(m.d_hori[3]);
        type(m.d_txt_hori[3], "5");
        QCOMPARE(m.deqty[32].Text(), QString("9"));
        QCOMPARE(m.deqty[31].Text(), QString("5"));
        QCOMPARE(m.deqty[42].Text(), QString("4"));
        click(m.cmdtab[4]);
        m.t_txt_ver[1].setText("9"); // room 0's column 1: no part of room 4's sums
        QCOMPARE(m.teqty[71].Text(), QString("9"));
        click(m.t_hori[7]);
        type(m.t_txt_hori[47], "20");
        QCOMPARE(m.teqty[471].Text(), QString("20"));
        m.t_txt_ver[1].setText(QString());
        click(m.t_ver[1]);
        type(m.t_txt_ver[41], "7");
        QCOMPARE(m.teqty[471].Text(), QString("27"));
        QCOMPARE(m.teqty[470].Text(), QString("20"));
        QCOMPARE(m.teqty[401].Text(), QString("7"));
        QCOMPARE(m.teqty[71].Text(), QString()); // room 0 is another room
        // A fourth digit is not taken; letters are not.
        type(m.t_txt_ver[41], "12x3");
        QCOMPARE(m.t_txt_ver[41].Text(), QString("712"));
        key(m.t_txt_ver[41], Qt::Key_Backspace);
        key(m.t_txt_ver[41], Qt::Key_Backspace);
        QCOMPARE(m.teqty[471].Text(), QString("27"));
        QCOMPARE(m.teqty[481].Text(), QString("7"));
        // Emptied: the row's cells keep only what their column boxes hold.
        click(m.t_hori[7]);
        key(m.t_txt_hori[47], Qt::Key_Backspace);
        QCOMPARE(m.t_txt_hori[47].Text(), QString());
        QCOMPARE(m.teqty[470].Text(), QString());
        QCOMPARE(m.teqty[471].Text(), QString("7"));
        QCOMPARE(m.qty.Text(), QString("160"));
        click(m.tools.buy);
        QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(" / ")));
        QCOMPARE(
            soldLists(),
            QStringList(
                {"",
                 "02 * 4,12 * 4,22 * 4,30 * 5,31 * 5,32 * 9,33 * 5,34 * 5,35 * 5,36 * 5,37 * 5,38 * 5,"
                 "39 * 5,42 * 4,52 * 4,62 * 4,72 * 4,82 * 4,92 * 4",
                 "401 * 7,411 * 7,421 * 7,431 * 7,441 * 7,451 * 7,461 * 7,471 * 7,481 * 7,491 * 7", "160"}));
        // The sale's clear empties the line boxes and leaves no cell behind.
        QCOMPARE(m.qty.Text(), QString("0"));
        for (ui::ControlArray<ui::TextBox>* lines :
             {&m.d_txt_hori, &m.d_txt_ver, &m.t_txt_hori, &m.t_txt_ver})
            for (ui::TextBox& b : *lines)
                QCOMPARE(b.Text(), QString());
        QCOMPARE(m.teqty[481].Text(), QString());
        QCOMPARE(m.deqty[32].Text(), QString());
    }

    // Mouse mode: a left press on a line button adds the chip to its ten cells and lays their
    // overlays; a right press takes it off and adds nothing; the middle button does nothing.
    void mouse_lineButtons_thenBuy() {
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 1));
        click(m.cmdtab[5]);
        click(m.chips[2]); // 5
        m.teqty[513].setText("7");
        press(m.t_ver[3], Qt::LeftButton);
        for (const int c : run(503, 10)) {
            QCOMPARE(m.teqty[c].Text(), c == 513 ? QString("12") : QString("5"));
            QCOMPARE(m.tlbl[c].Caption(), m.teqty[c].Text());
            QVERIFY(m.tfm[c].Visible());
            QCOMPARE(m.tfm[c].Left(), m.nt[c].Left());
            QCOMPARE(m.tfm[c].Top(), m.nt[c].Top());
        }
        QCOMPARE(m.teqty[504].Text(), QString());
        QCOMPARE(m.teqty[3].Text(), QString());
        press(m.t_ver[3], Qt::RightButton);
        QCOMPARE(m.teqty[503].Text(), QString());
        QVERIFY(!m.tfm[503].Visible());
        QCOMPARE(m.teqty[513].Text(), QString("7"));
        QVERIFY(m.tfm[513].Visible());
        press(m.t_ver[3], Qt::MiddleButton);
        QCOMPARE(m.teqty[513].Text(), QString("7"));
        click(m.chips[3]); // 10
        press(m.t_hori[2], Qt::LeftButton);
        QCOMPARE(m.teqty[520].Text(), QString("10"));
        QCOMPARE(m.teqty[529].Text(), QString("10"));
        click(m.chips[1]); // 2, the least the Mouse mode shows
        press(m.d_hori[6], Qt::LeftButton);
        press(m.d_ver[6], Qt::LeftButton);
        QCOMPARE(m.deqty[66].Text(), QString("4"));
        QCOMPARE(m.dlbl[66].Caption(), QString("4"));
        QVERIFY(m.dfm[60].Visible());
        press(m.d_hori[6], Qt::RightButton);
        QCOMPARE(m.deqty[66].Text(), QString("2"));
        QCOMPARE(m.deqty[65].Text(), QString());
        QVERIFY(!m.dfm[65].Visible());
        QCOMPARE(m.qty.Text(), QString("127"));
        click(m.tools.buy);
        QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(" / ")));
        QCOMPARE(soldLists(),
                 QStringList({"", "06 * 2,16 * 2,26 * 2,36 * 2,46 * 2,56 * 2,66 * 2,76 * 2,86 * 2,96 * 2",
                              "513 * 7,520 * 10,521 * 10,522 * 10,523 * 10,524 * 10,525 * 10,526 * 10,"
                              "527 * 10,528 * 10,529 * 10",
                              "127"}));
        QVERIFY(!m.tfm[513].Visible());
    }

    // With the mouse the line boxes stay out of sight; a column box written by the program copies
    // its text into its cells and their overlays, a row box writes nothing.
    void mouse_lineBoxWrites() {
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 1));
        m.t_txt_ver[47].setText("25");
        for (const int c : run(407, 10)) {
            QCOMPARE(m.teqty[c].Text(), QString("25"));
            QCOMPARE(m.tlbl[c].Caption(), QString("25"));
            QVERIFY(m.tfm[c].Visible());
        }
        QCOMPARE(m.teqty[408].Text(), QString());
        m.t_txt_ver[47].setText("0");
        QCOMPARE(m.teqty[417].Text(), QString("0"));
        QVERIFY(!m.tfm[417].Visible());
        m.t_txt_hori[42].setText("9");
        QCOMPARE(m.teqty[420].Text(), QString());
        m.d_txt_ver[3].setText("-6");
        QCOMPARE(m.d_txt_ver[3].Text(), QString("6"));
        QCOMPARE(m.deqty[93].Text(), QString("6"));
        QVERIFY(m.dfm[93].Visible());
        click(m.t_hori[4]);
        QVERIFY(openLines(m, Part::Triple, Side::Row).isEmpty());
        QVERIFY(open(m, Part::Triple).isEmpty());
        click(m.tools.clear);
        QCOMPARE(m.teqty[407].Text(), QString());
        QCOMPARE(m.deqty[93].Text(), QString());
        QCOMPARE(m.qty.Text(), QString("0"));
    }

    // While the stakes are locked the buttons take nothing and the boxes no typed key; an arrow
    // still shows the next box but opens no line.
    void locked_beforeTheDraw() {
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 0));
        click(m.cmdtab[2]);
        click(m.t_hori[3]);
        type(m.t_txt_hori[23], "4");
        m.betlock = true;
        type(m.t_txt_hori[23], "5");
        key(m.t_txt_hori[23], Qt::Key_Backspace);
        QCOMPARE(m.t_txt_hori[23].Text(), QString("4"));
        key(m.t_txt_hori[23], Qt::Key_Down);
        QVERIFY(m.t_txt_hori[24].hasFocus());
        QCOMPARE(openLines(m, Part::Triple, Side::Row), QList<int>({23, 24}));
        QCOMPARE(open(m, Part::Triple), run(230, 1));
        press(m.t_hori[5], Qt::RightButton);
        press(m.d_ver[1], Qt::LeftButton);
        QCOMPARE(m.teqty[230].Text(), QString("4"));
        QVERIFY(open(m, Part::Double).isEmpty());
        QCOMPARE(m.qty.Text(), QString("40"));
        // A clear still reaches the cells through the boxes.
        click(m.tools.clear);
        QCOMPARE(m.teqty[230].Text(), QString());
        QCOMPARE(m.qty.Text(), QString("0"));
    }

    // A fill the ticket could not carry is refused whole, with one message, and the box goes back
    // to the amount its cells hold; lowering is always taken.
    void fills_refusedWholeAtTheEdge() {
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 0));
        const qint64 top = tcstakes::kMaxTotal;
        m.teqty[999].setText(QString::number(top - 45));
        click(m.d_hori[1]);
        type(m.d_txt_hori[1], "4");
        QCOMPARE(m.qty.Text(), QString::number(top - 5));
        boxes.answer(ui::vbOK);
        type(m.d_txt_hori[1], "5");
        QCOMPARE(boxes.texts().size(), 1);
        QCOMPARE(m.d_txt_hori[1].Text(), QString("4"));
        for (const int c : run(10, 1))
            QCOMPARE(m.deqty[c].Text(), QString("4"));
        QCOMPARE(m.qty.Text(), QString::number(top - 5));
        // A chip fill with the mouse buttons the same way: all or nothing. A number's box opens in
        // place of the line box, which leaves the line's button in view, and the entry turns to the
        // mouse (the chip stays 1).
        click(m.ns[0]);
        QVERIFY(!m.d_txt_hori[1].Visible());
        app::session().mouseplay = 1;
        boxes.clear();
        boxes.answer(ui::vbOK);
        press(m.d_ver[7], Qt::LeftButton);
        QCOMPARE(boxes.texts().size(), 1);
        QCOMPARE(m.deqty[7].Text(), QString());
        QCOMPARE(m.deqty[17].Text(), QString("4"));
        press(m.d_hori[1], Qt::RightButton);
        QCOMPARE(m.deqty[17].Text(), QString("3"));
        QCOMPARE(m.qty.Text(), QString::number(top - 15));
        app::session().mouseplay = 0;
    }
};

VX_TEST_MAIN(TestTcLines)
#include "tst_tclines.moc"
