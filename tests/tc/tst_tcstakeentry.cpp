// Stakes put on the TC screen as the operator puts them: chips, number buttons and overlays by
// mouse, the boxes by keyboard, the lucky picks, copy to all rooms and double-up, and the Buy after
// them; the totals at the ticket's limits, the press sounds, the number under the pointer, the stake
// popup and the numbers' colours.
#include "app/services.h"
#include "app/session.h"
#include "app/theme.h"
#include "games/tc/tcstakes.h"
#include "platform/ui/scaler.h"
#include "support/clickat.h"
#include "support/testmain.h"
#include "tcfixture.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QtTest>

using tcbets::Part;

Q_DECLARE_METATYPE(tcbets::Part)
using testsupport::click;
using testsupport::clickAt;
using testsupport::moveOver;
using testsupport::RefServer;
using testsupport::TcFixture;

namespace {
// The checkerboard's shades, the classic BGR values 0xFF80FF and 0x80FF80 as red, green, blue.
const QColor kMagenta(0xFF, 0x80, 0xFF), kGreen(0x80, 0xFF, 0x80);
} // namespace

// The stake entry of the TC screen, driven by the operator's clicks, presses and keys on the
// screen and sold through its Buy.
class TestTcEntry : public QObject {
    Q_OBJECT

    TcFixture f;
    testsupport::ScriptedDialogs& boxes = f.boxes;

    static ui::Frame& overlayOf(tc::TcScreen& m, Part part, int cell) {
        return part == Part::Single ? m.sfm[cell] : part == Part::Double ? m.dfm[cell] : m.tfm[cell];
    }
    static ui::CommandButton& buttonOf(tc::TcScreen& m, Part part, int cell) {
        return part == Part::Single ? m.ns[cell] : part == Part::Double ? m.n[cell] : m.nt[cell];
    }
    // A click on a cell's place on the board: the middle of its number button's lower half, where
    // its chip overlay shows the stake once it has one (the overlay lies over the button then).
    static void clickCell(tc::TcScreen& m, Part part, int cell, Qt::MouseButton button = Qt::LeftButton) {
        ui::CommandButton& b = buttonOf(m, part, cell);
        clickAt(b, {b.Width() / 2, b.Height() * 3 / 4}, button);
    }
    // A triple's room brought on view by its tab, as the operator reaches the cell.
    static void room(tc::TcScreen& m, int cell) { click(m.cmdtab[cell / 100]); }

    // The cells of a part holding a text.
    static QList<int> staked(tc::TcScreen& m, Part part, int first = 0, int last = -1) {
        const int size = part == Part::Single ? 10 : part == Part::Double ? 100 : 1000;
        if (last < 0) last = size - 1;
        QList<int> out;
        for (int c = first; c <= last; ++c)
            if (!m.stakeBox(part, c).Text().isEmpty()) out << c;
        return out;
    }
    // The bet lists of the one ticket on the server.
    QStringList soldLists() {
        db::Recordset rs = RefServer::get().admin("SELECT pur_sin, pur_dbl, pur_tpl, tq FROM trans_details");
        if (rs.recordCount() != 1) return {};
        return {rs["pur_sin"].toString(), rs["pur_dbl"].toString(), rs["pur_tpl"].toString(),
                rs["tq"].toString()};
    }

private slots:
    void init() { f.reset(); }
    void cleanup() {
        f.done();
        QCOMPARE(boxes.pending(), 0);
    }

    // Mouse mode: chips chosen, numbers clicked in several rooms and parts, overlays pressed with
    // both buttons, then the ticket sold as the board shows it.
    void mouse_chipsButtonsOverlaysAndBuy() {
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 1));
        QCOMPARE(m.selqty.Caption(), QString("2"));
        click(m.chips[3]);
        QCOMPARE(m.selqty.Caption(), QString("10"));
        QCOMPARE(m.line.info.Caption(), QString("Chips 10 Selected"));
        for (int i = 0; i <= 8; ++i)
            QCOMPARE(m.chips[i].BorderStyle(), i == 3 ? ui::vbFixedSingle : ui::vbBSNone);
        room(m, 327);
        clickCell(m, Part::Triple, 327);
        QCOMPARE(m.teqty[327].Text(), QString("10"));
        QVERIFY(m.tfm[327].Visible());
        QCOMPARE(m.tfm[327].Left(), m.nt[327].Left());
        QCOMPARE(m.tfm[327].Top(), m.nt[327].Top());
        QCOMPARE(m.tlbl[327].Caption(), QString("10"));
        QCOMPARE(m.cmdtab[3].BackColor1(), theme::roomStaked);
        QCOMPARE(m.qty.Text(), QString("10"));
        // The overlay, now over the button: left adds the chip, right takes it away, to empty and
        // hidden; the middle button stakes nothing.
        clickCell(m, Part::Triple, 327);
        QCOMPARE(m.teqty[327].Text(), QString("20"));
        click(m.chips[2]); // 5
        clickCell(m, Part::Triple, 327, Qt::RightButton);
        QCOMPARE(m.teqty[327].Text(), QString("15"));
        QCOMPARE(m.tlbl[327].Caption(), QString("15"));
        clickCell(m, Part::Triple, 327, Qt::MiddleButton);
        QCOMPARE(m.teqty[327].Text(), QString("15"));
        QVERIFY(m.tfm[327].Visible());
        click(m.chips[8]); // 100
        clickCell(m, Part::Triple, 327, Qt::RightButton);
        QCOMPARE(m.teqty[327].Text(), QString());
        QVERIFY(!m.tfm[327].Visible());
        QCOMPARE(m.cmdtab[3].BackColor1(), theme::roomEmpty);
        // The overlay gone, the same places press the button, which the right and middle buttons
        // leave alone.
        clickCell(m, Part::Triple, 327, Qt::RightButton);
        QCOMPARE(m.teqty[327].Text(), QString());
        clickCell(m, Part::Triple, 327, Qt::MiddleButton);
        QCOMPARE(m.teqty[327].Text(), QString());
        QVERIFY(!m.tfm[327].Visible());
        // Several rooms and parts, the chips changing between them.
        click(m.chips[1]); // 2
        room(m, 5);
        clickCell(m, Part::Triple, 5);
        room(m, 845);
        clickCell(m, Part::Triple, 845);
        clickCell(m, Part::Triple, 845);
        click(m.chips[4]); // 20
        clickCell(m, Part::Single, 3);
        clickCell(m, Part::Double, 47);
        clickCell(m, Part::Double, 47);
        QCOMPARE(m.dlbl[47].Caption(), QString("40"));
        QVERIFY(m.sfm[3].Visible());
        QCOMPARE(m.qty.Text(), QString("66"));
        QCOMPARE(m.amt.Caption(), QString("66"));
        click(m.tools.buy);
        QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(" / ")));
        QCOMPARE(soldLists(), QStringList({"3 * 20", "47 * 40", "005 * 2,845 * 4", "66"}));
        QCOMPARE(m.qty.Text(), QString("0"));
        QVERIFY(!m.tfm[845].Visible());
    }

    // While bets are closed the buttons and overlays take nothing; the chips still change.
    void mouse_lockedBeforeTheDraw() {
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 1));
        clickCell(m, Part::Triple, 12);
        QVERIFY(m.tfm[12].Visible());
        m.betlock = true;
        clickCell(m, Part::Single, 1);
        clickCell(m, Part::Triple, 12); // its overlay, both buttons
        clickCell(m, Part::Triple, 12, Qt::RightButton);
        click(m.TLP[0]);
        click(m.DLP[0]);
        click(m.chips[5]);
        QCOMPARE(m.selqty.Caption(), QString("30"));
        QCOMPARE(m.teqty[12].Text(), QString("2"));
        QCOMPARE(m.seqty[1].Text(), QString());
        QCOMPARE(m.qty.Text(), QString("2"));
        // Typing is refused too, Backspace included. The box's key filter is called itself: the
        // Mouse mode shows no stake box to type into.
        for (int key : {int('5'), 8, 9}) {
            int k = key;
            m.teqty[12].KeyPress(k);
            QCOMPARE(k, 0);
        }
    }

    // Keyboard mode: a button opens its box, typing filters, the button shows the stake's colour.
    void keyboard_boxesAndColours() {
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 0));
        QCOMPARE(m.selqty.Caption(), QString("1"));
        room(m, 123);
        click(m.nt[123]);
        QVERIFY(m.teqty[123].Visible());
        QVERIFY(m.teqty[123].hasFocus());
        QVERIFY(!m.nt[123].Visible());
        m.teqty[123].setText("5");
        QCOMPARE(m.nt[123].BackColor(), theme::red);
        m.teqty[123].setText("");
        QCOMPARE(m.nt[123].BackColor(), kMagenta); // 2 + 3 is odd
        m.teqty[124].setText("0");
        QCOMPARE(m.nt[124].BackColor(), kGreen);
        // Another cell of another part: the first box closes, one box stands open.
        click(m.n[45]);
        QVERIFY(m.deqty[45].Visible());
        QVERIFY(m.deqty[45].hasFocus());
        QVERIFY(!m.teqty[123].Visible());
        QVERIFY(m.nt[123].Visible());
        // The filter: digits only, typed into the box that has the focus: the rest leave it as it
        // stands, Backspace takes the digit back.
        QTest::keyClicks(m.deqty[45].widget(), "7-.a");
        QTest::keyClick(m.deqty[45].widget(), Qt::Key_Return);
        QCOMPARE(m.deqty[45].Text(), QString("7"));
        QVERIFY(m.deqty[45].hasFocus());
        QTest::keyClick(m.deqty[45].widget(), Qt::Key_Backspace);
        QCOMPARE(m.deqty[45].Text(), QString());
        // The filter's own table, Tab included, which moves the focus before any filter sees it.
        for (const auto& [key, passes] : QList<std::pair<int, bool>>{
                 {'7', true}, {'-', false}, {'.', false}, {'a', false}, {13, false}, {8, true}, {9, true}}) {
            int k = key;
            m.deqty[45].KeyPress(k);
            QCOMPARE(k != 0, passes);
        }
        // A program's write keeps its whole text, four digits too.
        m.deqty[45].setText("1200");
        QCOMPARE(m.deqty[45].Text(), QString("1200"));
        QCOMPARE(m.qty.Text(), QString("1200"));
    }

    // The lucky picks: counts, distinct, in the room on view; a right press only empties.
    void luckyPicks_thenBuy() {
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 1));
        room(m, 777);
        clickCell(m, Part::Triple, 777); // another room's stake stays
        room(m, 400);
        for (int i = 0; i <= 6; ++i) {
            click(m.TLP[i]);
            const QList<int> room = staked(m, Part::Triple, 400, 499);
            QCOMPARE(room.size(), stakechips::kLuckyPicks[i]);
            for (const int c : room) {
                QCOMPARE(m.teqty[c].Text(), QString("2"));
                QVERIFY(m.tfm[c].Visible());
            }
        }
        click(m.TLP[0], Qt::RightButton);
        QVERIFY(staked(m, Part::Triple, 400, 499).isEmpty());
        QCOMPARE(staked(m, Part::Triple), QList<int>{777});
        click(m.chips[8]);
        click(m.DLP[6]);
        QCOMPARE(staked(m, Part::Double).size(), 75);
        QCOMPARE(m.qty.Text(), QString("7502"));
        click(m.TLP[1]);
        QCOMPARE(m.qty.Text(), QString("8502"));
        click(m.tools.buy);
        QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(" / ")));
        const QStringList sold = soldLists();
        QCOMPARE(sold.size(), 4);
        QCOMPARE(sold[0], QString());
        QCOMPARE(sold[1].split(',').size(), 75);
        QCOMPARE(sold[2].split(',').size(), 11);
        QVERIFY(sold[2].contains("777 * 2"));
        QCOMPARE(sold[3], QString("8502"));
    }

    // Copy to all rooms: the lowest room wins, without a word of the stake that gave way;
    // unticking empties the triples.
    void copyToAllRooms() {
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 1));
        m.teqty[27].setText("3");
        m.teqty[527].setText("7");
        m.teqty[345].setText("2");
        m.seqty[1].setText("4");
        click(m.sall);
        QCOMPARE(m.sall.Value(), 1);
        QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(" / ")));
        for (int r = 0; r <= 9; ++r) {
            QCOMPARE(m.teqty[r * 100 + 27].Text(), QString("3"));
            QCOMPARE(m.teqty[r * 100 + 45].Text(), QString("2"));
            QVERIFY(m.tfm[r * 100 + 45].Visible());
            QCOMPARE(m.cmdtab[r].BackColor1(), theme::roomStaked);
        }
        QCOMPARE(staked(m, Part::Triple).size(), 20);
        QCOMPARE(m.qty.Text(), QString("54"));
        click(m.sall);
        QCOMPARE(m.sall.Value(), 0);
        QVERIFY(staked(m, Part::Triple).isEmpty());
        QCOMPARE(m.qty.Text(), QString("4"));
        QVERIFY(!m.tfm[45].Visible());
        // Nothing to copy: said, and unticked.
        boxes.clear();
        boxes.answer(ui::vbOK);
        click(m.sall);
        QCOMPARE(boxes.texts(), QStringList{"Select at Least one room!!!"});
        QCOMPARE(m.sall.Value(), 0);
        QCOMPARE(m.seqty[1].Text(), QString("4"));
    }

    // Double-up doubles every stake above 0 and leaves the rest; two clicks make four times.
    void doubleUp_thenBuy() {
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 0));
        m.seqty[5].setText("5");
        m.deqty[5].setText("600");
        m.teqty[5].setText("007");
        m.teqty[950].setText("3");
        m.teqty[6].setText("0");
        m.teqty[7].setText("abc");
        click(m.dblup);
        QCOMPARE(m.seqty[5].Text(), QString("10"));
        QCOMPARE(m.deqty[5].Text(), QString("1200"));
        QCOMPARE(m.teqty[5].Text(), QString("14"));
        QCOMPARE(m.teqty[6].Text(), QString("0"));
        QCOMPARE(m.teqty[7].Text(), QString("abc"));
        QCOMPARE(m.qty.Text(), QString("1230"));
        click(m.dblup);
        QCOMPARE(m.teqty[950].Text(), QString("12"));
        QCOMPARE(m.qty.Text(), QString("2460"));
        click(m.tools.buy);
        QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(" / ")));
        QCOMPARE(soldLists(), QStringList({"5 * 20", "05 * 2400", "005 * 28,950 * 12", "2460"}));
    }

    // At the edge of what a sale carries: an entry beyond it is refused with one message, the
    // box keeps its text, and a double-up or copy that would pass it changes nothing.
    void totalsAtTheEdge() {
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 1));
        const qint64 top = tcstakes::kMaxTotal;
        m.teqty[1].setText(QString::number(top - 10));
        m.teqty[2].setText("10");
        QCOMPARE(m.qty.Text(), QString::number(top));
        QVERIFY(boxes.boxes().isEmpty());
        boxes.answer(ui::vbOK);
        m.teqty[2].setText("11");
        QCOMPARE(m.teqty[2].Text(), QString("10"));
        QCOMPARE(m.qty.Text(), QString::number(top));
        QCOMPARE(boxes.texts().size(), 1);
        boxes.clear();
        boxes.answer(ui::vbOK);
        click(m.ns[0]);
        QCOMPARE(m.seqty[0].Text(), QString());
        QCOMPARE(boxes.texts().size(), 1);
        boxes.clear();
        boxes.answer(ui::vbOK);
        click(m.dblup);
        QCOMPARE(m.teqty[1].Text(), QString::number(top - 10));
        QCOMPARE(m.teqty[2].Text(), QString("10"));
        QCOMPARE(boxes.texts().size(), 1);
        boxes.clear();
        boxes.answer(ui::vbOK);
        click(m.sall);
        QCOMPARE(m.teqty[101].Text(), QString());
        QCOMPARE(m.teqty[1].Text(), QString::number(top - 10));
        QCOMPARE(m.sall.Value(), 0);
        QCOMPARE(boxes.texts().size(), 1);
        QCOMPARE(m.qty.Text(), QString::number(top));
        // Lowering is always taken.
        m.teqty[2].setText("1");
        QCOMPARE(m.qty.Text(), QString::number(top - 9));
    }

    // The clear with the copy ticked also empties what the copy wrote, and unticks it.
    void clearAfterCopy() {
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 1));
        room(m, 210);
        clickCell(m, Part::Triple, 210);
        click(m.sall);
        QCOMPARE(staked(m, Part::Triple).size(), 10);
        click(m.tools.clear);
        QVERIFY(staked(m, Part::Triple).isEmpty());
        QCOMPARE(m.sall.Value(), 0);
        QCOMPARE(m.qty.Text(), QString("0"));
        for (int r = 0; r <= 9; ++r)
            QCOMPARE(m.cmdtab[r].BackColor1(), theme::roomEmpty);
    }

    // The press sounds: one per press while the pointer moves between presses, or a release over an
    // overlay's label lets it go; a press that the closed bets refuse is silent, except on a number
    // button. Each press is let go off its control, so that it stakes nothing: the sounds alone.
    void pressSounds_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("played");
        QTest::newRow("number button, once until the pointer moves")
            << "move nt 5; press nt 5; press nt 5; move nt 5; press nt 5"
            << QStringList{"btnsound.wav", "btnsound.wav"};
        QTest::newRow("single and double buttons")
            << "press ns 3; move n 42; press n 42; move ns 3; press ns 3"
            << QStringList{"btnsound.wav", "btnsound.wav", "btnsound.wav"};
        QTest::newRow("the flag is the screen's: a move over any control frees the next press")
            << "move dblup; press dblup; press chips 2; move chips 2; press chips 2; move btnclear; press "
               "btnclear"
            << QStringList{"popup.wav", "select.wav", "cls.wav"};
        QTest::newRow("a release over an overlay's label frees it too")
            << "move tlbl 7; press tlbl 7; press tlbl 7" << QStringList{"btnsound.wav", "btnsound.wav"};
        QTest::newRow("lucky picks") << "move TLP 0; press TLP 0; move DLP 6; press DLP 6"
                                     << QStringList{"select.wav", "select.wav"};
        QTest::newRow("room frame") << "move frmtab 0; press frmtab 0; press frmtab 0"
                                    << QStringList{"btnsound.wav"};
        QTest::newRow("bets closed: overlays and lucky picks are silent, number buttons sound")
            << "lock; move tlbl 7; press tlbl 7; press TLP 0; press DLP 0; press nt 5; press nt 5"
            << QStringList{"btnsound.wav"};
        QTest::newRow("line buttons, silent while bets are closed")
            << "move d_hori 2; press d_hori 2; press t_ver 4; move t_ver 4; press t_ver 4; lock; move d_ver "
               "1; "
               "press d_ver 1"
            << QStringList{"btnsound.wav", "btnsound.wav"};
        QTest::newRow("the board's back does not free the next press")
            << "move chips 2; press chips 2; move image3; press chips 2" << QStringList{"select.wav"};
    }
    void pressSounds() {
        QFETCH(QString, steps);
        QFETCH(QStringList, played);
        VX_TC(m, f.open(QTime(10, 0, 5)));
        // A stake on 007 with its overlay laid over its button, as a click leaves it.
        m.teqty[7].setText("1");
        m.tlbl[7].setCaption("1");
        m.tfm[7].setVisible(true);
        const auto array = [&](const QString& name, int i) -> ui::Control& {
            if (name == "nt") return m.nt[i];
            if (name == "ns") return m.ns[i];
            if (name == "n") return m.n[i];
            if (name == "tlbl") return m.tfm[i]; // the overlay's stake label, in its lower half
            if (name == "chips") return m.chips[i];
            if (name == "TLP") return m.TLP[i];
            if (name == "DLP") return m.DLP[i];
            if (name == "d_hori") return m.d_hori[i];
            if (name == "d_ver") return m.d_ver[i];
            if (name == "t_ver") return m.t_ver[i];
            return m.frmtab[i];
        };
        for (const QString& step : steps.split("; ")) {
            const QStringList w = step.split(' ');
            if (w[0] == "lock") {
                m.betlock = true;
                continue;
            }
            ui::Control& c = w.size() == 3        ? array(w[1], w[2].toInt())
                             : w[1] == "dblup"    ? static_cast<ui::Control&>(m.dblup)
                             : w[1] == "btnclear" ? static_cast<ui::Control&>(m.tools.clear)
                                                  : static_cast<ui::Control&>(m.image3);
            // Where the pointer goes: the middle of a control, the lower half of an overlay (its
            // stake label), a spot of a room frame or of the board's back between the controls on
            // them.
            const QPointF at = w[1] == "tlbl" ? QPointF(c.Width() / 2, c.Height() * 3 / 4)
                               : w[1] == "frmtab" || w[1] == "image3" ? testsupport::bareSpot(c)
                                                                      : testsupport::middleOf(c);
            if (QTest::currentTestFailed()) return;
            if (w[0] == "move") {
                testsupport::moveOverAt(c, at);
                continue;
            }
            // A press let go off the control: its press and release alone, without the click.
            QPoint local;
            QWidget* hit = testsupport::under(c, testsupport::pixelsOf(at), &local);
            QVERIFY(hit);
            const QPoint off = hit->mapFrom(c.widget(), QPoint(-4, -4));
            QVERIFY(!off.isNull());
            QTest::mousePress(hit, Qt::LeftButton, Qt::NoModifier, local);
            QTest::mouseRelease(hit, Qt::LeftButton, Qt::NoModifier, off);
        }
        QStringList names;
        for (const QString& path : f.sounds) {
            QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(app::programFolder() + "/x").absolutePath());
            names << QFileInfo(path).fileName();
        }
        QCOMPARE(names, played);
    }

    // The chip or lucky pick under the pointer is drawn enlarged; the others of its strip, and
    // every one once the pointer is over the board's back, at rest.
    void hoverEnlarges() {
        VX_TC(m, f.open(QTime(10, 0, 5)));
        const double rest = m.chips[0].Width();
        QVERIFY(rest > 0);
        auto enlarged = [&](ui::Image& i) {
            return qAbs(i.Width() - rest * 4 / 3) < 1 && qAbs(i.Height() - m.chips[0].Height() * 4 / 3) < 1;
        };
        auto atRest = [&](ui::Image& i) { return qAbs(i.Width() - rest) < 1; };
        const double left = m.chips[3].Left(), top = m.chips[3].Top();
        moveOver(m.chips[3]);
        QVERIFY(enlarged(m.chips[3]));
        QCOMPARE(m.chips[3].Left(), left);
        QCOMPARE(m.chips[3].Top(), top);
        moveOver(m.chips[4]);
        QVERIFY(enlarged(m.chips[4]) && atRest(m.chips[3]));
        moveOver(m.TLP[2]);
        QVERIFY(enlarged(m.TLP[2]) && enlarged(m.chips[4])); // another strip keeps its own
        moveOver(m.DLP[6]);
        QVERIFY(enlarged(m.DLP[6]) && enlarged(m.TLP[2]));
        m.teqty[7].setText("5");
        moveOver(m.nt[7]);
        QVERIFY(m.fplayed.Visible());
        m.line.info.setCaption("Chips 5 Selected");
        const QPointF back = testsupport::bareSpot(m.image3);
        testsupport::moveOverAt(m.image3, back);
        for (ui::Image& i : m.chips)
            QVERIFY(atRest(i));
        for (ui::Image& i : m.TLP)
            QVERIFY(atRest(i));
        for (ui::Image& i : m.DLP)
            QVERIFY(atRest(i));
        QVERIFY(!m.fplayed.Visible());
        QCOMPARE(m.line.info.Caption(), QString("Place your Chips"));
    }

    // Over a cell with a stake the popup shows the cell, its stake and what it may win, whole on the
    // screen and beside its button; over a cell without one it goes.
    void popup_data() {
        QTest::addColumn<Part>("part");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("stake");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("win");
        QTest::newRow("single 0") << Part::Single << 0 << "5"
                                  << "0"
                                  << "45";
        QTest::newRow("single 9") << Part::Single << 9 << "1200"
                                  << "9"
                                  << "10800";
        QTest::newRow("double 00") << Part::Double << 0 << "12"
                                   << "00"
                                   << "1080";
        QTest::newRow("double 99") << Part::Double << 99 << "0"
                                   << "99"
                                   << "0";
        QTest::newRow("triple 000") << Part::Triple << 0 << "007"
                                    << "000"
                                    << "6300";
        QTest::newRow("triple 999") << Part::Triple << 999 << "3"
                                    << "999"
                                    << "2700";
    }
    void popup() {
        QFETCH(Part, part);
        QFETCH(int, cell);
        QFETCH(QString, stake);
        ui::setScreenSizeForTest(1024, 768);
        const auto unscaled = qScopeGuard([] { ui::setScreenSizeForTest(0, 0); });
        VX_TC(m, f.open(QTime(10, 0, 5)));
        if (part == Part::Triple) room(m, cell);
        m.stakeBox(part, cell).setText(stake);
        m.hoversnd = true; // as a press leaves it
        moveOver(buttonOf(m, part, cell));
        QVERIFY(!m.hoversnd);
        QVERIFY(m.fplayed.Visible());
        QTEST(m.pno.Caption(), "number");
        QCOMPARE(m.plamt.Caption(), stake);
        QTEST(m.wamt.Caption(), "win");
        // On the screen, and touching its button.
        QWidget* form = m.widget();
        const QRect popup(m.fplayed.widget()->mapTo(form, QPoint(0, 0)), m.fplayed.widget()->size());
        QVERIFY2(form->rect().contains(popup),
                 qPrintable(QString("popup at %1,%2").arg(popup.x()).arg(popup.y())));
        QWidget* b = part == Part::Single   ? m.ns[cell].widget()
                     : part == Part::Double ? m.n[cell].widget()
                                            : m.nt[cell].widget();
        const QRect button(b->mapTo(form, QPoint(0, 0)), b->size());
        QVERIFY(popup.adjusted(-2, -2, 2, 2).intersects(button));
        // With VX_SCREENSHOTS set, the picture of the popup, with a chip and a lucky pick hovered.
        if (const QString dir = QString::fromLocal8Bit(qgetenv("VX_SCREENSHOTS")); !dir.isEmpty()) {
            moveOver(m.chips[4]);
            moveOver(m.TLP[2]);
            m.widget()->grab().save(dir + "/tc-popup-" + QString(QTest::currentDataTag()).replace(' ', '-') +
                                    ".png");
        }
        // A cell without a stake hides it, reached where its button shows (the popup of 0 and 00
        // lies over the middle of the next button).
        const int other = cell == 0 ? 1 : cell - 1;
        ui::CommandButton& next = buttonOf(m, part, other);
        testsupport::moveOverAt(next, testsupport::bareSpot(next));
        QVERIFY(!m.fplayed.Visible());
    }

    // The number buttons are drawn in their checkerboard shades (light magenta where the last two
    // digits add up to an odd number, light green where even), and red under a stake in the
    // Keyboard mode; emptied, a button takes its shade back.
    void numberColours_data() {
        QTest::addColumn<Part>("part");
        QTest::addColumn<int>("cell");
        QTest::addColumn<bool>("odd");
        QTest::newRow("single 0") << Part::Single << 0 << false;
        QTest::newRow("single 1") << Part::Single << 1 << true;
        QTest::newRow("double 00") << Part::Double << 0 << false;
        QTest::newRow("double 10") << Part::Double << 10 << true;
        QTest::newRow("double 11") << Part::Double << 11 << false;
        QTest::newRow("triple 000") << Part::Triple << 0 << false;
        QTest::newRow("triple 101") << Part::Triple << 101 << true;
        QTest::newRow("triple 112") << Part::Triple << 112 << true;
        QTest::newRow("triple 998") << Part::Triple << 998 << true;
    }
    void numberColours() {
        QFETCH(Part, part);
        QFETCH(int, cell);
        QFETCH(bool, odd);
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 0));
        room(m, cell);
        ui::CommandButton& b = buttonOf(m, part, cell);
        // The face above the caption, inside the focus mark, as it is painted.
        auto face = [&b] {
            const QImage picture = b.widget()->grab().toImage();
            return picture.pixelColor(picture.width() / 2, 5);
        };
        QCOMPARE(face(), odd ? kMagenta : kGreen);
        m.stakeBox(part, cell).setText("5");
        QCOMPARE(face(), theme::red);
        m.stakeBox(part, cell).setText("");
        QCOMPARE(face(), odd ? kMagenta : kGreen);
    }
};

VX_TEST_MAIN(TestTcEntry)
#include "tst_tcstakeentry.moc"
