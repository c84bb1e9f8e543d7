// The kit under a real window system: Xvfb, input through XTEST as a person gives it, and (in the
// --wm run) openbox managing the windows. Each case waits on what the server or the window manager
// reports, never on a delay.
#include "platform/ui/ui.h"
#include "support/inputwatch.h"
#include "support/xsession.h"

#include <QApplication>
#include <QWindow>
#include <QtTest>
#include <X11/keysym.h>
#include <memory>

using namespace ui;

namespace {

testsupport::XSession* g_x = nullptr;

// Stands for the board: a stake cell that takes typing, a button and a picture that take chips.
class sheet : public Form {
public:
    sheet() : Form("sheet") {
        setBorderStyle(vbBSNone);
        Move(1500, 1500, 6000, 4500);
        setBackColor(QColor(200, 0, 200));
        other.Move(300, 300, 1500, 400);
        cell.Move(300, 900, 1500, 400);
        chip.Move(300, 1800, 1800, 900);
        chip.setCaption("CELL");
        pic.Move(2700, 1800, 900, 900);
        chip.MouseDown = [this](int, int, float, float) { ++downs["chip"]; };
        chip.MouseUp = [this](int, int, float, float) { ++ups["chip"]; };
        chip.Click = [this] { ++clicks["chip"]; };
        pic.MouseDown = [this](int, int, float, float) { ++downs["pic"]; };
        pic.MouseUp = [this](int, int, float, float) { ++ups["pic"]; };
        pic.Click = [this] { ++clicks["pic"]; };
    }
    TextBox other{this, "other"};
    TextBox cell{this, "cell"};
    CommandButton chip{this, "chip"};
    Image pic{this, "pic"};
    QMap<QString, int> downs, ups, clicks;
};

// Stands for the lobby: a borderless window under the board that shows the board from its load and
// puts the focus on the board's start cell, as the lobby does.
class desk : public Form {
public:
    desk() : Form("desk") {
        setBorderStyle(vbBSNone);
        setKeyPreview(true);
        Move(0, 0, 12000, 9000);
        setBackColor(QColor(0, 90, 0));
        go.Move(9000, 7500, 1500, 600);
        go.setCaption("GO");
        box.Move(9000, 6600, 1500, 400);
        go.MouseDown = [this](int, int, float, float) { ++presses; };
        box.MouseDown = [this](int, int, float, float) { ++presses; };
    }
    CommandButton go{this, "go"};
    TextBox box{this, "box"};
    int presses = 0;
    QString typed;
    void Form_Load() override {
        sheet& s = forms().get<sheet>();
        s.Show(this);
        s.cell.SetFocus();
    }
    void Form_KeyPress(int& KeyAscii) override { typed += QChar(KeyAscii); }
};

// A framed window of its own, placed as a test case asks.
class note : public Form {
public:
    note() : Form("note") {
        setBorderStyle(vbFixedSingle);
        setCaption("note");
        Move(0, 0, 6000, 3000);
    }
};

// Counts the activations of a window.
class Activations : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::WindowActivate) ++count;
        return false;
    }
};

// The centre of a control on the screen, where the server has its window.
QPoint centre(Control& c) {
    QWidget* w = c.widget();
    QWidget* top = w->window();
    return g_x->toScreen(top->winId(), w->mapTo(top, w->rect().center()));
}

// Opens the desk the way the lobby opens: the board is shown and focused inside the desk's load,
// the desk is shown after it, and the start cell is focused again.
sheet& openDesk() {
    desk& d = forms().get<desk>();
    d.Show();
    sheet& s = forms().get<sheet>();
    s.cell.SetFocus();
    return s;
}

} // namespace

// No window manager: the kit alone decides which window has the keyboard.
class TestUiX : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { forms().unloadAll(); }

    void firstKeys_reachTheCellTheKitFocused_data() {
        QTest::addColumn<QString>("keys");
        QTest::newRow("one digit") << "5";
        QTest::newRow("two digits") << "57";
    }
    void firstKeys_reachTheCellTheKitFocused() {
        QFETCH(QString, keys);
        Activations deskActivations;
        desk& d = forms().get<desk>();
        d.widget()->installEventFilter(&deskActivations);
        sheet& s = openDesk();
        QVERIFY(s.cell.hasFocus());
        QVERIFY(QTest::qWaitForWindowExposed(d.widget(), 30000));
        QVERIFY(QTest::qWaitForWindowExposed(s.widget(), 30000));
        // Both windows asked for the keyboard when shown; the desk asked last. Once its request
        // has come through, the keyboard must be back with the window the kit focused.
        QVERIFY(g_x->settle());
        QVERIFY(deskActivations.count >= 1);
        QCOMPARE(g_x->inputFocus(), (unsigned long)s.widget()->winId());
        g_x->type(keys);
        QTRY_COMPARE_WITH_TIMEOUT(s.cell.Text(), keys, 30000);
        QCOMPARE(d.typed, QString());
    }

    void fastPresses_eachCounts_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("command button") << "chip";
        QTest::newRow("picture") << "pic";
    }
    void fastPresses_eachCounts() {
        QFETCH(QString, control);
        sheet& s = forms().get<sheet>();
        s.Show();
        QVERIFY(QTest::qWaitForWindowExposed(s.widget(), 30000));
        QVERIFY(g_x->settle());
        Control& c = control == "chip" ? static_cast<Control&>(s.chip) : s.pic;
        testsupport::InputWatch input(*g_x, s.widget()->windowHandle());
        g_x->moveTo(centre(c));
        // Four presses well inside the double-click time: every one is a press.
        for (int i = 0; i < 4; ++i) {
            g_x->press(1);
            g_x->release(1);
        }
        QTRY_COMPARE_WITH_TIMEOUT(input.releases(), 4, 30000);
        QCOMPARE(s.ups[control], 4);
        QCOMPARE(s.downs[control], 4);
        QCOMPARE(s.clicks[control], 4);
    }
};

// With openbox managing the windows: owned windows stay above their owner.
class TestUiXManaged : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { forms().unloadAll(); }

    void ownedForm_staysAboveItsOwnerThroughClicksOnTheOwner() {
        desk& d = forms().get<desk>();
        sheet& s = openDesk();
        // A window manager just started may take its time over the first windows.
        QVERIFY(QTest::qWaitForWindowExposed(d.widget(), 30000));
        QVERIFY(QTest::qWaitForWindowExposed(s.widget(), 30000));
        const unsigned long deskId = d.widget()->winId(), sheetId = s.widget()->winId();
        QCOMPARE(g_x->transientFor(sheetId), deskId);
        // Exposed is not yet managed: the clicks start once the window manager has taken both.
        QVERIFY(g_x->settle());
        QList<unsigned long> order = g_x->stacking();
        QVERIFY2(order.contains(deskId) && order.contains(sheetId), "both windows are managed");
        QVERIFY(order.indexOf(sheetId) > order.indexOf(deskId));
        testsupport::InputWatch input(*g_x, d.widget()->windowHandle());
        for (int round = 1; round <= 3; ++round) {
            const QByteArray which = "round " + QByteArray::number(round);
            // A click on the owner's button: the window manager focuses and raises the owner
            // before the application sees the press.
            g_x->click(centre(round == 2 ? static_cast<Control&>(d.box) : d.go));
            QVERIFY2(g_x->settle(), which);
            QCOMPARE(d.presses, round);
            QCOMPARE(input.presses(), round);
            order = input.stackingAtPress();
            QVERIFY2(order.indexOf(sheetId) > order.indexOf(deskId), which + " pressed");
            QCOMPARE(g_x->activeWindow(), deskId);
            order = g_x->stacking();
            QVERIFY2(order.contains(deskId) && order.contains(sheetId), which);
            QVERIFY2(order.indexOf(sheetId) > order.indexOf(deskId), which);
        }
    }

    // A framed window asked where its frame would stick out of the screen, or centred on the
    // screen: once openbox has framed it, the whole window stands on the screen, no further in than
    // its frame needs, or centred within the frame's own lopsidedness.
    void framedForm_standsOnTheScreen_data() {
        QTest::addColumn<int>("startUp");
        QTest::addColumn<QPoint>("asked"); // twips
        const QRect screen = screenArea();
        QTest::newRow("top-left corner") << int(vbStartUpManual) << QPoint(0, 0);
        QTest::newRow("bottom-right corner") << int(vbStartUpManual)
                                             << QPoint(int(screen.width() * TwipsPerPixel) - 6000,
                                                       int(screen.height() * TwipsPerPixel) - 3000);
        QTest::newRow("centred on the screen") << int(vbStartUpScreen) << QPoint(0, 0);
    }
    void framedForm_standsOnTheScreen() {
        QFETCH(int, startUp);
        QFETCH(QPoint, asked);
        note& n = forms().get<note>();
        n.Move(asked.x(), asked.y());
        n.setStartUpPosition(StartUpKind(startUp));
        n.Show();
        QVERIFY(QTest::qWaitForWindowExposed(n.widget(), 30000));
        QVERIFY(g_x->settle());
        QWidget* w = n.widget();
        const QRect screen = screenArea();
        const auto fault = [&] {
            // The client's place from the server, the frame from the window manager's extents.
            const QMargins frame = w->windowHandle()->frameMargins();
            const QRect outer = QRect(g_x->toScreen(w->winId(), QPoint(0, 0)), w->size()).marginsAdded(frame);
            const QString where =
                QString("%1,%2 %3x%4").arg(outer.x()).arg(outer.y()).arg(outer.width()).arg(outer.height());
            if (frame.isNull()) return "no frame at " + where;
            if (!screen.contains(outer)) return "past the screen at " + where;
            const QPoint off = outer.center() - screen.center();
            if (startUp == vbStartUpScreen) {
                if (std::abs(off.x()) > std::abs(frame.left() - frame.right()) / 2 + 1 ||
                    std::abs(off.y()) > std::abs(frame.top() - frame.bottom()) / 2 + 1)
                    return "not centred at " + where;
            } else if (asked.isNull() ? outer.topLeft() != screen.topLeft()
                                      : outer.bottomRight() != screen.bottomRight()) {
                return "not at the corner at " + where;
            }
            return QString();
        };
        QString missed;
        QTRY_VERIFY2_WITH_TIMEOUT((missed = fault()).isEmpty(), qPrintable(missed), 10000);
    }
};

int main(int argc, char** argv) {
    const int rc = testsupport::runOnXSession(argc, argv, g_x, [](int& n, char** args, bool managed) {
        QApplication app(n, args);
        if (managed) {
            TestUiXManaged t;
            return QTest::qExec(&t, n, args);
        }
        TestUiX t;
        return QTest::qExec(&t, n, args);
    });
    return rc;
}

#include "tst_uix.moc"
