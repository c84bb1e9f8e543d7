// The TC screen under the operator's keys and clicks: an arrow then a digit, the single boxes'
// moves, the paste, chord and right-button locks, Clear, the resting colours, the recount and the
// room tab, the triple popup's place, copy to all rooms and lucky picks up to the top, the number
// overlays, and the reports opened from the screen.
#include "app/session.h"
#include "app/waitbox.h"
#include "games/tc/tcstakes.h"
#include "platform/ui/scaler.h"
#include "reports/partyledgerwindow.h"
#include "reports/resultreportwindow.h"
#include "reports/salesreportwindow.h"
#include "support/chords.h"
#include "support/clickat.h"
#include "support/hotkeys.h"
#include "support/testmain.h"
#include "tcfixture.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>

using tcbets::Part;
using testsupport::TcFixture;

// The stake boxes of the TC screen as the operator uses them: every key and press goes through the
// form kit to the control that has the focus, or to the button under the pointer.
class TestTcOperator : public QObject {
    Q_OBJECT

    TcFixture f;
    testsupport::ScriptedDialogs& boxes = f.boxes;

    // The widget that holds the keyboard focus.
    static QWidget* focused() {
        ui::Control* c = ui::activeControl();
        return c ? c->widget() : nullptr;
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* w = focused();
        QVERIFY2(w, "no control has the focus");
        QTest::keyClick(w, k, mods);
    }
    // A click where the control shows, on what lies on top there.
    static void click(ui::Control& c, Qt::MouseButton b = Qt::LeftButton) { testsupport::click(c, b); }
    // A key typed on the screen: into the focused control, or to the screen itself when none has
    // the focus.
    static void keyOn(ui::Form& screen, Qt::Key k) {
        QWidget* w = focused();
        QTest::keyClick(w ? w : screen.widget(), k);
    }
    // A cell's number button and its chip overlay's controls.
    struct Cell {
        ui::CommandButton* button;
        ui::Frame* frame;
        ui::Image* chip;
        ui::Label* number;
        ui::Label* stake;
    };
    static Cell cellOf(tc::TcScreen& m, const QString& part, int i) {
        if (part == "single") return {&m.ns[i], &m.sfm[i], &m.simg[i], &m.slbl2[i], &m.slbl[i]};
        if (part == "double") return {&m.n[i], &m.dfm[i], &m.dimg[i], &m.dlbln[i], &m.dlbl[i]};
        return {&m.nt[i], &m.tfm[i], &m.timg[i], &m.tlbln[i], &m.tlbl[i]};
    }
    // The file names of the sounds played so far.
    QStringList soundNames() const {
        QStringList names;
        for (const QString& path : f.sounds)
            names << QFileInfo(path).fileName();
        return names;
    }
    // The loaded report window of a name, or null.
    static ui::Form* report(const QString& name) {
        if (name == "sales") return ui::forms().loaded<reports::SalesReportWindow>();
        if (name == "results") return ui::forms().loaded<reports::ResultReportWindow>();
        return ui::forms().loaded<reports::PartyLedgerWindow>();
    }

    // A box of the screen by its kind and index, and the button whose click opens it in the
    // Keyboard mode (a triple line box's button opens the box of the room on view).
    struct Opened {
        ui::TextBox* box = nullptr;
        ui::Control* button = nullptr;
    };
    static Opened boxOf(tc::TcScreen& m, const QString& kind, int i) {
        if (kind == "single") return {&m.seqty[i], &m.ns[i]};
        if (kind == "double") return {&m.deqty[i], &m.n[i]};
        if (kind == "triple") return {&m.teqty[i], &m.nt[i]};
        if (kind == "double row") return {&m.d_txt_hori[i], &m.d_hori[i]};
        if (kind == "double column") return {&m.d_txt_ver[i], &m.d_ver[i]};
        if (kind == "triple row") return {&m.t_txt_hori[i], &m.t_hori[i % 10]};
        return {&m.t_txt_ver[i], &m.t_ver[i % 10]};
    }
    // The room a box stands in (the room tab clicked before it is opened).
    static int roomOf(const QString& kind, int i) {
        if (kind == "triple") return i / 100;
        if (kind.startsWith("triple")) return i / 10;
        return 0;
    }
    // Opens a box in the Keyboard mode with the operator's clicks: its room's tab, then its button;
    // a box that stands open already (000 from the opening) is clicked itself.
    static void open(tc::TcScreen& m, const QString& kind, int i) {
        click(m.cmdtab[roomOf(kind, i)]);
        const Opened o = boxOf(m, kind, i);
        click(o.box->Visible() ? static_cast<ui::Control&>(*o.box) : *o.button);
        QVERIFY2(o.box->hasFocus(), qPrintable(QString("%1 %2 did not open").arg(kind).arg(i)));
    }
    // The boxes of each kind, for the checks over the whole screen.
    static QList<ui::ControlArray<ui::TextBox>*> stakeArrays(tc::TcScreen& m) {
        return {&m.seqty, &m.deqty, &m.teqty};
    }
    static QList<ui::ControlArray<ui::TextBox>*> lineArrays(tc::TcScreen& m) {
        return {&m.d_txt_hori, &m.d_txt_ver, &m.t_txt_hori, &m.t_txt_ver};
    }
    static QStringList kinds() {
        return {"single", "double", "triple", "double row", "double column", "triple row", "triple column"};
    }
    // Whether the wait box stands on the screen while the pending events run inside `step`: a
    // call queued before the step runs where the screen lets the events run, and looks.
    template <typename Step> static bool waitShownDuring(Step step) {
        bool ran = false, shown = false;
        QTimer::singleShot(0, [&] {
            ran = true;
            const app::WaitBox* w = ui::forms().loaded<app::WaitBox>();
            shown = w && w->Visible();
        });
        step();
        // A step that lets no events run leaves the call for later: then nothing was shown in it.
        const bool inStep = ran;
        QCoreApplication::processEvents();
        return inStep && shown;
    }

private slots:
    void init() { f.reset(); }
    void cleanup() {
        f.done();
        QCOMPARE(boxes.pending(), 0);
    }

    // An arrow key that moves to another box leaves that box with its whole text selected: the
    // digit typed next stands alone in it, and the box left keeps its own text.
    void arrowThenDigit_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        const int left = Qt::Key_Left, right = Qt::Key_Right, up = Qt::Key_Up, down = Qt::Key_Down;
        const struct {
            const char* kind;
            int from, key, to;
        } rows[] = {
            {"single", 4, left, 3},         {"single", 4, right, 5},         {"single", 0, left, 9},
            {"single", 9, right, 0},        {"double", 45, left, 44},        {"double", 45, right, 46},
            {"double", 45, up, 35},         {"double", 45, down, 55},        {"double", 9, right, 10},
            {"double", 90, left, 89},       {"triple", 345, left, 344},      {"triple", 345, right, 346},
            {"triple", 345, up, 335},       {"triple", 345, down, 355},      {"triple", 110, left, 109},
            {"triple", 109, right, 110},    {"triple", 0, right, 1},         {"triple", 998, right, 999},
            {"double row", 3, up, 2},       {"double row", 3, down, 4},      {"double column", 3, left, 2},
            {"double column", 3, right, 4}, {"triple row", 43, up, 42},      {"triple row", 43, down, 44},
            {"triple row", 98, down, 99},   {"triple column", 43, left, 42}, {"triple column", 43, right, 44},
            {"triple column", 1, left, 0},
        };
        const auto name = [](int k) {
            return k == Qt::Key_Left    ? "Left"
                   : k == Qt::Key_Right ? "Right"
                   : k == Qt::Key_Up    ? "Up"
                                        : "Down";
        };
        for (const auto& r : rows)
            QTest::addRow("%s %d %s to %d", r.kind, r.from, name(r.key), r.to)
                << QString(r.kind) << r.from << r.key << r.to;
    }
    void arrowThenDigit() {
        QFETCH(QString, kind);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 0));
        ui::TextBox& source = *boxOf(m, kind, from).box;
        ui::TextBox& target = *boxOf(m, kind, to).box;
        source.setText("12");
        target.setText("45");
        open(m, kind, from);
        this->key(Qt::Key(key));
        QVERIFY2(target.hasFocus(), "the arrow did not reach the box");
        QVERIFY(target.Visible());
        QCOMPARE(target.SelLength(), 2);
        this->key(Qt::Key_7);
        QCOMPARE(target.Text(), QString("7"));
        QCOMPARE(source.Text(), QString("12"));
    }

    // Left and Right wrap round the row of single boxes; Up and Down stay. Each move closes the box
    // left: one single box stands open.
    void singleMoves() {
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 0));
        open(m, "single", 0);
        key(Qt::Key_Left);
        QVERIFY(m.seqty[9].hasFocus());
        QCOMPARE(m.seqty[9].BackColor(), QColor(255, 255, 255));
        key(Qt::Key_Right);
        QVERIFY(m.seqty[0].hasFocus());
        key(Qt::Key_Right, Qt::ShiftModifier);
        QVERIFY(m.seqty[1].hasFocus());
        for (int i = 0; i <= 9; ++i) {
            QCOMPARE(m.seqty[i].Visible(), i == 1);
            QCOMPARE(m.ns[i].Visible(), i != 1);
        }
        for (const Qt::Key k : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End})
            key(k);
        QVERIFY(m.seqty[1].hasFocus());
        // While bets are closed the move still reaches the neighbour, whose click does nothing:
        // the box left stays open beside it.
        m.betlock = true;
        key(Qt::Key_Right);
        QVERIFY(m.seqty[2].hasFocus());
        QVERIFY(m.seqty[1].Visible() && m.seqty[2].Visible());
    }

    // Ctrl+V, and Ctrl with key code 118 (F7, the character "v"), make the box read-only so that
    // nothing is pasted; any other key down makes it editable again before its character arrives.
    void pasteLock_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("locked");
        const int ctrl = Qt::ControlModifier;
        const int indexes[] = {4, 57, 342, 3, 8, 47, 52};
        for (int k = 0; k < kinds().size(); ++k) {
            const QByteArray kind = kinds()[k].toLatin1();
            const int i = indexes[k];
            QTest::addRow("%s Ctrl+V", kind.data()) << kinds()[k] << i << int(Qt::Key_V) << ctrl << true;
            QTest::addRow("%s Ctrl+F7", kind.data()) << kinds()[k] << i << int(Qt::Key_F7) << ctrl << true;
        }
        QTest::newRow("single Ctrl+Shift+V")
            << "single" << 4 << int(Qt::Key_V) << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
        QTest::newRow("triple Ctrl+Alt+F7")
            << "triple" << 342 << int(Qt::Key_F7) << int(Qt::ControlModifier | Qt::AltModifier) << false;
        QTest::newRow("double V alone") << "double" << 57 << int(Qt::Key_V) << 0 << false;
        QTest::newRow("triple row F7 alone") << "triple row" << 47 << int(Qt::Key_F7) << 0 << false;
    }
    void pasteLock() {
        QFETCH(QString, kind);
        QFETCH(int, index);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, locked);
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 0));
        ui::TextBox& box = *boxOf(m, kind, index).box;
        box.setText("45");
        open(m, kind, index);
        this->key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(box.Locked(), locked);
        QVERIFY(box.hasFocus());
        QCOMPARE(box.Text(), QString("45"));
        this->key(Qt::Key_5);
        QVERIFY(!box.Locked());
        QCOMPARE(box.Text(), QString("5"));
    }

    // A chord with Alt, AltGr or Ctrl types nothing into a stake or line box, neither while the
    // stakes are open nor while they are locked before a draw, when a digit would land on the next
    // draw's ticket. The digit typed alone afterwards shows the box still takes what it should.
    void chordsTypeNothing_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("locked");
        const int indexes[] = {4, 57, 342, 3, 8, 47, 52};
        for (int k = 0; k < kinds().size(); ++k)
            for (const bool locked : {false, true})
                QTest::addRow("%s %d, %s", kinds()[k].toLatin1().data(), indexes[k],
                              locked ? "locked" : "open")
                    << kinds()[k] << indexes[k] << locked;
    }
    void chordsTypeNothing() {
        QFETCH(QString, kind);
        QFETCH(int, index);
        QFETCH(bool, locked);
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 0));
        ui::TextBox& box = *boxOf(m, kind, index).box;
        box.setText("45");
        open(m, kind, index);
        m.betlock = locked;
        testsupport::strikeChords(box);
        if (QTest::currentTestFailed()) return;
        key(Qt::Key_5);
        QCOMPARE(box.Text(), QString(locked ? "45" : "5"));
    }

    // The tool row are pictures: in the Keyboard mode a click on one runs its command and takes no
    // focus, so the digit typed next goes where the operator types next. A command that keeps the
    // stakes leaves the focus in the box typed into (a window it opens has the focus while it
    // stands). A sale, by its button or its key, clears the stakes and with them closes every box:
    // the first box of the room on view opens with the focus for the next ticket, as when the
    // screen opens. (The Clear closes every box and opens none: clearClosesEveryBox.)
    void toolRowLeavesTheFocusForTheNextDigit_data() {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<int>("key"); // 0: the tool is clicked
        QTest::addColumn<bool>("sells");
        QTest::addColumn<QString>("told"); // "box": a message, else the window opened, or ""
        QTest::newRow("Buy-F12 clicked") << "buy" << 0 << true << "";
        QTest::newRow("F12") << "buy" << int(Qt::Key_F12) << true << "";
        QTest::newRow("Cancel-N clicked") << "btncancel" << 0 << false << "box";
        QTest::newRow("Repeat clicked") << "timerx" << 0 << false << "box";
        QTest::newRow("Status-T clicked") << "btnstatus" << 0 << false << "status";
        QTest::newRow("Report-R clicked") << "btnreport" << 0 << false << "sales";
        QTest::newRow("Result-U clicked") << "result" << 0 << false << "results";
    }
    void toolRowLeavesTheFocusForTheNextDigit() {
        QFETCH(QString, tool);
        QFETCH(int, key);
        QFETCH(bool, sells);
        QFETCH(QString, told);
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 0));
        open(m, "triple", 345);
        this->key(Qt::Key_4);
        QCOMPARE(m.teqty[345].Text(), QString("4"));
        ui::SkinButton* button = nullptr;
        for (ui::SkinButton* b : {&m.tools.buy, &m.tools.cancel, &m.tools.status, &m.tools.result,
                                  &m.tools.report, &m.tools.repeat, &m.tools.clear})
            if (b->Name() == tool) button = b;
        QVERIFY(button);
        if (told == "box") boxes.answer(ui::vbOK);
        const double balance = f.serverBalance();
        if (key)
            this->key(Qt::Key(key));
        else
            click(*button);
        QCOMPARE(boxes.boxes().size(), told == "box" ? 1 : 0);
        QCOMPARE(testsupport::openWindows(),
                 told.isEmpty() || told == "box" ? QStringList{} : QStringList{told});
        QCOMPARE(f.serverBalance(), sells ? balance - 4 : balance);
        // The window closed as its own Exit closes it.
        if (told == "status") ui::forms().unload<tickets::TicketStatusWindow>();
        if (told == "sales") ui::forms().unload<reports::SalesReportWindow>();
        if (told == "results") ui::forms().unload<reports::ResultReportWindow>();
        ui::TextBox& next = sells ? m.teqty[300] : m.teqty[345];
        QVERIFY2(next.hasFocus() && next.Visible(),
                 ui::activeControl() ? qPrintable(ui::activeControl()->Name()) : "no focus");
        QCOMPARE(m.teqty[345].Text(), QString(sells ? "" : "4"));
        this->key(Qt::Key_7);
        // Beside what the box held or over it, where the focus coming back selected it.
        QVERIFY2(next.Text().contains('7'), qPrintable(next.Text()));
        QCOMPARE(m.quantity(), sells ? 7 : next.Val());
    }

    // A right press makes a box read-only, so that its menu pastes nothing; a press of another
    // button, or the next key down, makes it editable again.
    void rightButtonLock_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("index");
        const int indexes[] = {6, 23, 781, 1, 9, 71, 75};
        for (int k = 0; k < kinds().size(); ++k)
            QTest::addRow("%s %d", kinds()[k].toLatin1().data(), indexes[k]) << kinds()[k] << indexes[k];
    }
    void rightButtonLock() {
        QFETCH(QString, kind);
        QFETCH(int, index);
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 0));
        ui::TextBox& box = *boxOf(m, kind, index).box;
        box.setText("45");
        open(m, kind, index);
        QTest::mousePress(box.widget(), Qt::RightButton);
        QVERIFY(box.Locked());
        QTest::mouseRelease(box.widget(), Qt::RightButton);
        QVERIFY(box.Locked());
        key(Qt::Key_5);
        QVERIFY(!box.Locked());
        QCOMPARE(box.Text(), QString("5"));
        QTest::mousePress(box.widget(), Qt::RightButton);
        QVERIFY(box.Locked());
        QTest::mouseRelease(box.widget(), Qt::RightButton);
        QTest::mousePress(box.widget(), Qt::MiddleButton);
        QVERIFY(!box.Locked());
        QTest::mouseRelease(box.widget(), Qt::MiddleButton);
        QTest::mousePress(box.widget(), Qt::RightButton);
        QTest::mouseRelease(box.widget(), Qt::RightButton);
        QVERIFY(box.Locked());
        click(box);
        QVERIFY(!box.Locked());
    }

    // The Clear button leaves no stake or line box open: every number button shows again, and only
    // the claim box (and the quantity) stand among the text boxes.
    void clearClosesEveryBox_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("index");
        QTest::newRow("single") << "single" << 7;
        QTest::newRow("double") << "double" << 38;
        QTest::newRow("triple of room 6") << "triple" << 654;
        QTest::newRow("triple row of room 2") << "triple row" << 25;
        QTest::newRow("double column") << "double column" << 4;
    }
    void clearClosesEveryBox() {
        QFETCH(QString, kind);
        QFETCH(int, index);
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 0));
        QCOMPARE(m.line.info.Caption(), QString("Place Your Chips")); // as the screen opens
        open(m, kind, index);
        key(Qt::Key_5);
        QCOMPARE(boxOf(m, kind, index).box->Text(), QString("5"));
        m.tools.claim.setText("1234567890123456"); // scanned, never claimed
        click(m.tools.clear);
        QCOMPARE(m.tools.claim.Text(), QString());
        QCOMPARE(m.qty.Text(), QString("0"));
        for (ui::ControlArray<ui::TextBox>* boxes : stakeArrays(m) + lineArrays(m))
            for (ui::TextBox& b : *boxes) {
                QVERIFY2(!b.Visible(), qPrintable(b.Name() + " " + QString::number(b.Index()) + " is open"));
                QCOMPARE(b.Text(), QString());
            }
        for (ui::ControlArray<ui::CommandButton>* buttons : {&m.ns, &m.n, &m.nt})
            for (ui::CommandButton& b : *buttons)
                QVERIFY2(b.Visible(), qPrintable(b.Name() + " " + QString::number(b.Index()) + " is hidden"));
        for (ui::Control* c : m.Controls())
            if (auto* t = dynamic_cast<ui::TextBox*>(c); t && t->Visible())
                QVERIFY2(t == &m.tools.claim || t == &m.qty,
                         qPrintable(t->Name() + " stands after the clear"));
        QVERIFY(m.tools.claim.Visible());
        // The room on view stays on view.
        QCOMPARE(app::session().curroom, roomOf(kind, index));
        QVERIFY(m.frmtab[roomOf(kind, index)].Visible());
    }

    // A double line or number button in the Keyboard mode closes the triple line boxes of room 0
    // (0 to 9) but leaves those of the other rooms as they stand.
    void doubleClicksLeaveOtherRoomsLineBoxes_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("double row button") << "row";
        QTest::newRow("double column button") << "column";
        QTest::newRow("double number button") << "number";
    }
    void doubleClicksLeaveOtherRoomsLineBoxes() {
        QFETCH(QString, button);
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 0));
        open(m, "triple row", 25);
        open(m, "triple row", 3);
        QVERIFY(!m.t_txt_hori[25].Visible()); // closed by the triple row button of room 0
        open(m, "triple row", 25);
        QVERIFY(m.t_txt_hori[25].Visible());
        click(button == "row"      ? static_cast<ui::Control&>(m.d_hori[4])
              : button == "column" ? static_cast<ui::Control&>(m.d_ver[4])
                                   : static_cast<ui::Control&>(m.n[44]));
        QVERIFY(m.t_txt_hori[25].Visible());
        QVERIFY(!m.t_txt_hori[5].Visible() && !m.t_txt_ver[5].Visible());
    }

    // The server's restart notice goes with a clear, as every frame outside the grid does; the
    // clock shows it again at its next tick.
    void clearHidesTheRestartNotice() {
        VX_TC(m, f.open(QTime(23, 58, 30)));
        f.tick(m, QTime(23, 58, 31));
        QVERIFY(m.frmsrv.Visible());
        click(m.tools.clear);
        QVERIFY(!m.frmsrv.Visible());
        QVERIFY(!m.fplayed.Visible());
        f.tick(m, QTime(23, 58, 32));
        QVERIFY(m.frmsrv.Visible());
    }

    // The number buttons rest in the checkerboard's light magenta (BGR 0xFF80FF) and light green
    // (BGR 0x80FF80), as painted, in both modes; in the Keyboard mode red (BGR 0x0000FF) while
    // the cell holds a stake, and back to their shade when it is emptied.
    void restingColours_data() {
        QTest::addColumn<Part>("part");
        QTest::addColumn<int>("cell");
        QTest::addColumn<bool>("odd");
        QTest::newRow("single 0") << Part::Single << 0 << false;
        QTest::newRow("single 9") << Part::Single << 9 << true;
        QTest::newRow("double 00") << Part::Double << 0 << false;
        QTest::newRow("double 34") << Part::Double << 34 << true;
        QTest::newRow("double 35") << Part::Double << 35 << false;
        QTest::newRow("triple 110") << Part::Triple << 110 << true;
        QTest::newRow("triple 911") << Part::Triple << 911 << false;
        QTest::newRow("triple 987") << Part::Triple << 987 << true;
    }
    void restingColours() {
        QFETCH(Part, part);
        QFETCH(int, cell);
        QFETCH(bool, odd);
        const QColor magenta(0xFF, 0x80, 0xFF), green(0x80, 0xFF, 0x80), red(0xFF, 0, 0);
        for (const int mouse : {1, 0}) {
            VX_TC(m, f.open(QTime(10, 0, 5), 0, mouse));
            click(m.cmdtab[cell / 100]);
            ui::CommandButton& b = part == Part::Single   ? m.ns[cell]
                                   : part == Part::Double ? m.n[cell]
                                                          : m.nt[cell];
            // The face above the caption, as it is painted.
            auto face = [&b] {
                const QImage picture = b.widget()->grab().toImage();
                return picture.pixelColor(picture.width() / 2, 5);
            };
            QCOMPARE(face(), odd ? magenta : green);
            if (mouse == 0) {
                click(b);
                key(Qt::Key_5);
                QCOMPARE(b.BackColor(), red);
                key(Qt::Key_Backspace);
                QCOMPARE(face(), odd ? magenta : green);
            }
            click(m.exit1);
            QTRY_VERIFY(!ui::forms().loaded<tc::TcScreen>());
        }
    }

    // The quantity counts each group (the singles, the doubles, each room of triples) as the sum of
    // its boxes rounded to a whole number, a half to the even one; never each box on its own.
    void recountRoundsEachGroup_data() {
        QTest::addColumn<QStringList>("writes"); // "part cell text"
        QTest::addColumn<QString>("quantity");
        QTest::newRow("two doubles of a half") << QStringList{"d 3 0.5", "d 71 0.5"} << "1";
        QTest::newRow("a double and a single of a half") << QStringList{"d 3 0.5", "s 3 0.5"} << "0";
        QTest::newRow("a double of two and a half") << QStringList{"d 3 2.5"} << "2";
        QTest::newRow("a double of three and a half") << QStringList{"d 3 3.5"} << "4";
        QTest::newRow("three tenths thrice in a room")
            << QStringList{"t 401 0.3", "t 455 0.3", "t 499 0.3"} << "1";
        QTest::newRow("halves in two rooms") << QStringList{"t 100 0.5", "t 200 0.5"} << "0";
        QTest::newRow("halves in one room") << QStringList{"t 100 0.5", "t 199 0.5"} << "1";
        QTest::newRow("whole stakes of each part")
            << QStringList{"s 0 2", "d 0 4", "t 0 1", "t 900 7"} << "14";
        QTest::newRow("a text after the number") << QStringList{"d 12 12abc", "s 1 1.5"} << "14";
    }
    void recountRoundsEachGroup() {
        QFETCH(QStringList, writes);
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 0));
        for (const QString& w : writes) {
            const QStringList p = w.split(' ');
            const Part part = p[0] == "s" ? Part::Single : p[0] == "d" ? Part::Double : Part::Triple;
            m.stakeBox(part, p[1].toInt()).setText(p[2]);
        }
        QTEST(m.qty.Text(), "quantity");
        QTEST(m.amt.Caption(), "quantity");
    }

    // A room's tab turns red once its rounded sum reaches 1, not for every box above 0.
    void roomTabFollowsTheRoundedSum() {
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 0));
        const QColor orange(0xFF, 0x80, 0x00), red(0xFF, 0, 0);
        m.teqty[305].setText("0.3");
        QCOMPARE(m.cmdtab[3].BackColor1(), orange);
        // A button turns red for any stake above 0.
        QCOMPARE(m.nt[305].BackColor(), red);
        m.teqty[306].setText("0.3");
        QCOMPARE(m.cmdtab[3].BackColor1(), red);
        QCOMPARE(m.qty.Text(), QString("1"));
        m.teqty[306].setText("");
        QCOMPARE(m.cmdtab[3].BackColor1(), orange);
        QCOMPARE(m.qty.Text(), QString("0"));
    }

    // The popup of a triple stands left of its button, its right tenth over the button's left edge
    // and its middle on the button's top edge, measured from the triple grid's frame: the room
    // frame's own place inside it is not added.
    void triplePopupPlace_data() {
        QTest::addColumn<int>("cell");
        QTest::newRow("000") << 0;
        QTest::newRow("345") << 345;
        QTest::newRow("999") << 999;
    }
    void triplePopupPlace() {
        QFETCH(int, cell);
        ui::setScreenSizeForTest(1024, 768);
        const auto unscaled = qScopeGuard([] { ui::setScreenSizeForTest(0, 0); });
        VX_TC(m, f.open(QTime(10, 0, 5)));
        click(m.cmdtab[cell / 100]);
        m.teqty[cell].setText("7");
        QWidget* form = m.widget();
        QWidget* button = m.nt[cell].widget();
        QTest::mouseMove(form->windowHandle(), button->mapTo(form, button->rect().center()));
        QTRY_VERIFY(m.fplayed.Visible());
        QCOMPARE(m.pno.Caption(), QString::number(cell).rightJustified(3, '0'));
        QCOMPARE(m.plamt.Caption(), QString("7"));
        QCOMPARE(m.wamt.Caption(), QString("6300"));
        const QPoint grid = m.tmainfrm.widget()->pos();
        const QPoint inRoom = button->pos();
        const QRect popup = m.fplayed.widget()->geometry();
        const QPoint expected(qRound(grid.x() + inRoom.x() - popup.width() * 0.9),
                              qRound(grid.y() + inRoom.y() - popup.height() / 2.0));
        QVERIFY2((popup.topLeft() - expected).manhattanLength() <= 2,
                 qPrintable(QString("popup at %1,%2, expected %3,%4")
                                .arg(popup.x())
                                .arg(popup.y())
                                .arg(expected.x())
                                .arg(expected.y())));
    }

    // Ticking "All" copies under the wait box and says nothing of the stakes that gave way;
    // unticking wipes under it too. A clear with "All" ticked wipes under it; one without does
    // not show it. With nothing to copy the operator is told.
    void copyToAllRooms_waitBoxOnly() {
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 1));
        m.teqty[27].setText("3");
        m.teqty[527].setText("7");
        QVERIFY(waitShownDuring([&] { click(m.sall); }));
        QCOMPARE(m.sall.Value(), 1);
        QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(" / ")));
        QVERIFY(!ui::forms().loaded<app::WaitBox>());
        for (int r = 0; r <= 9; ++r) {
            QCOMPARE(m.teqty[r * 100 + 27].Text(), QString("3"));
            QVERIFY(m.tfm[r * 100 + 27].Visible());
        }
        QCOMPARE(m.qty.Text(), QString("30"));
        QVERIFY(waitShownDuring([&] { click(m.sall); }));
        QCOMPARE(m.sall.Value(), 0);
        QCOMPARE(m.qty.Text(), QString("0"));
        QVERIFY(!ui::forms().loaded<app::WaitBox>());
        // The clear.
        m.teqty[27].setText("3");
        click(m.sall);
        QVERIFY(waitShownDuring([&] { click(m.tools.clear); }));
        QCOMPARE(m.sall.Value(), 0);
        QVERIFY(!ui::forms().loaded<app::WaitBox>());
        m.teqty[27].setText("3");
        QVERIFY(!waitShownDuring([&] { click(m.tools.clear); }));
        QCOMPARE(m.teqty[27].Text(), QString());
        QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(" / ")));
        // Nothing above 0 to copy: said under the wait box, then unticked, which empties the triple
        // line boxes too; the doubles stay.
        m.t_txt_hori[3].setText("0");
        m.deqty[12].setText("5");
        boxes.answer(ui::vbOK);
        QVERIFY(waitShownDuring([&] { click(m.sall); }));
        QCOMPARE(boxes.texts(), QStringList{"Select at Least one room!!!"});
        QCOMPARE(m.sall.Value(), 0);
        QCOMPARE(m.t_txt_hori[3].Text(), QString());
        QCOMPARE(m.teqty[30].Text(), QString());
        QCOMPARE(m.deqty[12].Text(), QString("5"));
        QVERIFY(!ui::forms().loaded<app::WaitBox>());
    }

    // A copy that brings the ticket to exactly the most it may count is taken, as a typed entry
    // is; one unit more is refused whole.
    void copyToAllRooms_upToTheTop_data() {
        QTest::addColumn<qint64>("single");
        QTest::addColumn<bool>("taken");
        QTest::newRow("exactly the top") << qint64(7) << true;
        QTest::newRow("one past the top") << qint64(8) << false;
    }
    void copyToAllRooms_upToTheTop() {
        QFETCH(qint64, single);
        QFETCH(bool, taken);
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 1));
        // Ten rooms of 214748364 and the single: 2147483640 + 7 is the top.
        const qint64 triple = tcstakes::kMaxTotal / 10;
        m.seqty[0].setText(QString::number(single));
        m.teqty[27].setText(QString::number(triple));
        if (!taken) boxes.answer(ui::vbOK);
        click(m.sall);
        if (taken) {
            QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(" / ")));
            QCOMPARE(m.qty.Text(), QString::number(tcstakes::kMaxTotal));
            QCOMPARE(m.amt.Caption(), QString::number(tcstakes::kMaxTotal));
            for (int r = 0; r <= 9; ++r)
                QCOMPARE(m.teqty[r * 100 + 27].Text(), QString::number(triple));
            QCOMPARE(m.sall.Value(), 1);
        } else {
            QCOMPARE(boxes.texts().size(), 1);
            QCOMPARE(m.qty.Text(), QString::number(triple + single));
            QCOMPARE(m.teqty[127].Text(), QString());
            QCOMPARE(m.sall.Value(), 0);
        }
        QVERIFY(!ui::forms().loaded<app::WaitBox>());
    }

    // A lucky pick that takes the ticket to the top: the picks that fit are staked, the rest are
    // refused with one message, and the quantity and amount on the screen while that message is
    // up are already those of the ticket.
    void luckyPickPastTheTop_totalsWithTheMessage_data() {
        QTest::addColumn<QString>("part");
        QTest::newRow("triples") << "triple";
        QTest::newRow("doubles") << "double";
    }
    void luckyPickPastTheTop_totalsWithTheMessage() {
        QFETCH(QString, part);
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 1));
        // The totals as the screen shows them when a message comes.
        struct Watch : ui::Dialogs {
            Watch(testsupport::ScriptedDialogs& boxes, tc::TcScreen& m) : boxes(boxes), m(m) {}
            int msgbox(const QString& text, int style, const QString& caption) override {
                seen << m.qty.Text() + " / " + m.amt.Caption();
                return boxes.msgbox(text, style, caption);
            }
            QString inputbox(const QString& prompt, const QString& caption, bool masked) override {
                return boxes.inputbox(prompt, caption, masked);
            }
            void notify(const QString& text, int style, const QString& caption) override {
                boxes.notify(text, style, caption);
            }
            testsupport::ScriptedDialogs& boxes;
            tc::TcScreen& m;
            QStringList seen;
        } watch(boxes, m);
        testsupport::InstallDialogs use(watch);
        // Room for three picks of the chip of 2 out of the five.
        const qint64 top = tcstakes::kMaxTotal;
        m.seqty[3].setText(QString::number(top - 6));
        QCOMPARE(m.chipWorth(), 2);
        boxes.answer(ui::vbOK);
        click(part == "triple" ? m.TLP[0] : m.DLP[0]);
        QCOMPARE(boxes.texts().size(), 1);
        const QString totals = QString::number(top) + " / " + QString::number(m.amount());
        QCOMPARE(watch.seen, QStringList{totals});
        QCOMPARE(m.qty.Text() + " / " + m.amt.Caption(), totals);
        int staked = 0;
        for (int c = 0; c < 100; ++c)
            staked += (part == "triple" ? m.teqty[c] : m.deqty[c]).Text().isEmpty() ? 0 : 1;
        QCOMPARE(staked, 3);
    }

    // Mouse mode: a chip on a number lays the overlay over its button with the cell's number above
    // the stake; both stand on the chip, in front of its picture, apart from each other.
    void overlayShowsTheNumber_data() {
        QTest::addColumn<QString>("part");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("number");
        QTest::newRow("single 0") << "single" << 0 << "0";
        QTest::newRow("single 7") << "single" << 7 << "7";
        QTest::newRow("double 07") << "double" << 7 << "07";
        QTest::newRow("double 93") << "double" << 93 << "93";
        QTest::newRow("triple 345") << "triple" << 345 << "345";
    }
    void overlayShowsTheNumber() {
        QFETCH(QString, part);
        QFETCH(int, cell);
        QFETCH(QString, number);
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 1));
        const Cell c = cellOf(m, part, cell);
        if (part == "triple") click(m.cmdtab[cell / 100]);
        click(m.chips[3]); // 10
        click(*c.button);
        QVERIFY(c.frame->Visible());
        QCOMPARE(c.frame->Left(), c.button->Left());
        QCOMPARE(c.frame->Top(), c.button->Top());
        QCOMPARE(c.number->Caption(), number);
        QCOMPARE(c.stake->Caption(), QString("10"));
        QWidget* frame = c.frame->widget();
        QWidget* num = c.number->widget();
        QWidget* stake = c.stake->widget();
        QVERIFY(num->isVisible() && stake->isVisible());
        QVERIFY(frame->rect().contains(num->geometry()));
        QVERIFY(frame->rect().contains(stake->geometry()));
        QVERIFY(!num->geometry().intersects(stake->geometry()));
        // What the frame shows at each label's middle is that label, not the chip under it.
        QCOMPARE(frame->childAt(num->geometry().center()), num);
        QCOMPARE(frame->childAt(stake->geometry().center()), stake);
        // With VX_SCREENSHOTS set, the screen with staked singles, doubles and a triple.
        if (const QString dir = QString::fromLocal8Bit(qgetenv("VX_SCREENSHOTS")); !dir.isEmpty()) {
            click(m.chips[3]); // 10
            for (int i : {1, 4, 9})
                click(m.ns[i]);
            for (int i : {0, 12, 55, 99})
                click(m.n[i]);
            m.widget()->grab().save(dir + "/tc-overlays-" +
                                    QString(QTest::currentDataTag()).replace(' ', '-') + ".png");
        }
    }

    // A press, a drag and a release on an overlay's number act as on its chip and its stake: a
    // left press adds the chip, a right press takes it away and at nothing hides the overlay, the
    // pointer over it shows the popup, and a release over either label lets the next press sound
    // (over the chip picture only a movement does).
    void overlayNumberActsAsTheChip_data() {
        QTest::addColumn<QString>("part");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("target"); // chip, number, stake
        QTest::addColumn<QString>("popup");  // number, stake and win after the drag
        QTest::addColumn<int>("sounds");
        const struct {
            const char* part;
            int cell;
            const char* popup;
        } cells[] = {{"single", 7, "7 10 90"}, {"double", 7, "07 10 900"}, {"triple", 345, "345 10 9000"}};
        for (const auto& c : cells)
            for (const char* target : {"chip", "number", "stake"})
                QTest::addRow("%s %d, %s", c.part, c.cell, target)
                    << QString(c.part) << c.cell << QString(target) << QString(c.popup)
                    << (QString(target) == "chip" ? 2 : 3);
    }
    void overlayNumberActsAsTheChip() {
        QFETCH(QString, part);
        QFETCH(int, cell);
        QFETCH(QString, target);
        QFETCH(QString, popup);
        QFETCH(int, sounds);
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 1));
        const Cell c = cellOf(m, part, cell);
        if (part == "triple") click(m.cmdtab[cell / 100]);
        click(m.chips[2]); // 5
        click(*c.button);
        ui::TextBox& box = part == "single"   ? m.seqty[cell]
                           : part == "double" ? m.deqty[cell]
                                              : m.teqty[cell];
        QCOMPARE(box.Text(), QString("5"));
        QWidget* w = target == "chip"     ? c.chip->widget()
                     : target == "number" ? c.number->widget()
                                          : c.stake->widget();
        f.sounds.clear();
        QTest::mouseMove(w);
        QVERIFY(m.fplayed.Visible());
        QCOMPARE(m.plamt.Caption(), QString("5"));
        QTest::mousePress(w, Qt::LeftButton);
        QCOMPARE(box.Text(), QString("10"));
        QCOMPARE(c.stake->Caption(), QString("10"));
        // A drag over it, the button held.
        QTest::mouseMove(w, w->rect().center() + QPoint(1, 1));
        QCOMPARE(QStringList({m.pno.Caption(), m.plamt.Caption(), m.wamt.Caption()}).join(' '), popup);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, w->rect().center() + QPoint(1, 1));
        QTest::mousePress(w, Qt::RightButton);
        QCOMPARE(box.Text(), QString("5"));
        QCOMPARE(c.stake->Caption(), QString("5"));
        QVERIFY(c.frame->Visible());
        QTest::mouseRelease(w, Qt::RightButton);
        QTest::mousePress(w, Qt::RightButton);
        QTest::mouseRelease(w, Qt::RightButton);
        QCOMPARE(box.Text(), QString());
        QVERIFY(!c.frame->Visible());
        QCOMPARE(m.qty.Text(), QString("0"));
        QCOMPARE(soundNames(), QStringList(sounds, "btnsound.wav"));
        QCOMPARE(c.number->Caption(), popup.section(' ', 0, 0));
    }

    // The popup of a staked cell only shows: with the pointer over a single or a double, a click
    // on the next cell, which the popup stands over, stakes that cell.
    void popup_leavesTheNextCellToTheClick_data() {
        QTest::addColumn<QString>("part");
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("next");
        QTest::newRow("single 0, then 1") << "single" << 0 << 1;
        QTest::newRow("double 00, then 01") << "double" << 0 << 1;
        QTest::newRow("double 45, then 46") << "double" << 45 << 46;
    }
    void popup_leavesTheNextCellToTheClick() {
        QFETCH(QString, part);
        QFETCH(int, cell);
        QFETCH(int, next);
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 1));
        click(m.chips[2]); // 5
        const Cell staked = cellOf(m, part, cell), other = cellOf(m, part, next);
        click(*staked.button);
        testsupport::moveOver(*staked.chip);
        QVERIFY(m.fplayed.Visible());
        QVERIFY(m.fplayed.widget()->geometry().intersects(other.button->widget()->geometry()));
        click(*other.button);
        ui::TextBox& box = part == "single" ? m.seqty[next] : m.deqty[next];
        QCOMPARE(box.Text(), QString("5"));
        QVERIFY(other.frame->Visible());
    }

    // The reports open by their key or their button, without an owner and in front of the screen.
    // The screen's Exit closes the sales and the result report; the ledger stays open.
    void reportsOpenedFromTheScreen_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<bool>("outlives");
        for (const char* name : {"sales", "results", "ledger"})
            for (bool byKey : {true, false})
                QTest::addRow("%s by its %s", name, byKey ? "key" : "button")
                    << QString(name) << byKey << (QString(name) == "ledger");
    }
    void reportsOpenedFromTheScreen() {
        QFETCH(QString, name);
        QFETCH(bool, byKey);
        QFETCH(bool, outlives);
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 1));
        if (byKey)
            keyOn(m, name == "sales" ? Qt::Key_R : name == "results" ? Qt::Key_U : Qt::Key_L);
        else
            click(name == "sales"     ? static_cast<ui::Control&>(m.tools.report)
                  : name == "results" ? static_cast<ui::Control&>(m.tools.result)
                                      : static_cast<ui::Control&>(m.pled));
        ui::Form* w = report(name);
        QVERIFY(w && w->Visible() && w->widget()->isVisible());
        QVERIFY(!w->Owner());
        QCOMPARE(ui::activeForm(), w);
        // The operator leaves the screen by its Exit.
        click(m.exit1);
        QTRY_VERIFY(!ui::forms().loaded<tc::TcScreen>());
        QCOMPARE(report(name) == w, outlives);
        if (outlives) QVERIFY(w->Visible() && w->widget()->isVisible());
    }

    // The ledger left open by a screen comes to the front as it stands when the next screen opens
    // it again.
    void ledgerOpenedAgainFromTheNextScreen() {
        VX_TC(m, f.open(QTime(10, 0, 5), 0, 1));
        keyOn(m, Qt::Key_L);
        auto* ledger = ui::forms().loaded<reports::PartyLedgerWindow>();
        QVERIFY(ledger && ledger->Visible());
        const QDate from = ledger->from.Value().addDays(-3);
        ledger->from.setValue(from);
        click(m.exit1);
        QTRY_VERIFY(!ui::forms().loaded<tc::TcScreen>());
        QCOMPARE(ui::forms().loaded<reports::PartyLedgerWindow>(), ledger);
        VX_TC(again, f.open(QTime(10, 3, 5), 0, 1));
        QVERIFY(ui::activeForm() != ledger);
        click(again.pled);
        QCOMPARE(ui::forms().loaded<reports::PartyLedgerWindow>(), ledger);
        QCOMPARE(ledger->from.Value(), from);
        QCOMPARE(ui::activeForm(), static_cast<ui::Form*>(ledger));
        QVERIFY(ledger->widget()->isVisible());
        ui::forms().unload<reports::PartyLedgerWindow>();
    }
};

VX_TEST_MAIN(TestTcOperator)
#include "tst_tcmovesandlocks.moc"
