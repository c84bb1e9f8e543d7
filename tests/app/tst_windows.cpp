// Every window of the terminal opened as the operator opens it, at 1024 x 768 (offscreen also on
// a wider screen, --screen 1366x768): from the widgets' own geometry, each window lies on the
// screen, each control shown stands inside its container, and each window opened from another
// comes up in front of it, centred on it where no place of its own is given. It runs offscreen,
// and on a virtual X screen (Xvfb) without a window manager (--x) and under openbox (--x --wm),
// where the window system decides what is in front. VX_SCREENSHOTS names a folder for pictures
// of each window as it was checked.
#include "app/connectionlostdialog.h"
#include "app/groupchooser.h"
#include "app/loadingbox.h"
#include "app/luckynotice.h"
#include "app/policyeditor.h"
#include "app/startwindow.h"
#include "app/waitbox.h"
#include "boards/boardentry.h"
#include "boards/card16board.h"
#include "boards/lobbyboard.h"
#include "platform/ui/scaler.h"
#include "rasi/rasi.h"
#include "rasi/rasiscreen.h"
#include "reports/partyledgerwindow.h"
#include "reports/resultreportwindow.h"
#include "reports/salesreportwindow.h"
#include "support/lobbyfixture.h"
#include "support/screens.h"
#include "support/testmain.h"
#include "support/typing.h"
#include "support/xsession.h"
#include "tc/tc.h"
#include "tc/tcscreen.h"
#include "tickets/ticketstatuswindow.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <functional>

using testsupport::RefServer;

namespace {

testsupport::XSession* g_x = nullptr; // the virtual screen, when the run has one
bool g_managed = false;               // openbox manages it

// The controls that a window places out of their containers on purpose: the ticker's text runs
// through its band, a board's results strip scrolls behind its frame, and the TC screen's rooms
// stand at a place one pixel wider than the frame that holds them.
QStringList placedSo(const ui::Form& form) {
    if (dynamic_cast<const boards::LobbyBoard*>(&form)) return {"Frame1"};
    if (form.Name() == "main" || form.Name() == "frmtc2") return {"msgbar"};
    if (form.Name() == "main4d") return {"msgbar", "frmtab"};
    return {};
}

// Waits until the window system has done what the application asked of it.
void settle() {
    QCoreApplication::processEvents();
    if (g_x) QVERIFY2(g_x->settle(), "the window system did not settle");
    QCoreApplication::processEvents();
}

// The key the operator presses, given to the widget that has the keyboard.
void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    ui::Control* focused = ui::activeControl();
    QWidget* target = focused && focused->hasWidget() ? focused->widget() : nullptr;
    if (!target) target = ui::activeForm() ? ui::activeForm()->widget() : QApplication::focusWidget();
    QVERIFY2(target, "nothing has the keyboard");
    QTest::keyClick(target, key, mods);
}

// Where a window stands on the screen, its frame too where it has one. On X the place is the
// server's: Qt's idea of a window's position may lag behind while the window manager takes the
// window in (and it may report a passing frame for a window without one).
QRect outerRect(QWidget* w) {
    w = w->window();
    const QRect inner = g_x ? QRect(g_x->toScreen(w->winId(), QPoint(0, 0)), w->size()) : w->geometry();
    const QMargins frame = (w->windowFlags() & Qt::FramelessWindowHint) || !w->windowHandle()
                               ? QMargins()
                               : w->windowHandle()->frameMargins();
    return inner.marginsAdded(frame);
}

QString rectText(const QRect& r) {
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The X window of a top-level widget.
unsigned long xid(QWidget* w) {
    return (unsigned long)w->window()->winId();
}

// "" when `upper` is in front of `lower`: the window system stacks it higher (on X), or (offscreen,
// where nothing is stacked) it is a window of `lower`, kept above it, or the active window.
QString frontFault(QWidget* upper, QWidget* lower, const QString& what) {
    upper = upper->window();
    lower = lower->window();
    if (!upper->isVisible()) return what + " is not on the screen";
    if (!g_x) {
        const QWindow* parent = upper->windowHandle() ? upper->windowHandle()->transientParent() : nullptr;
        for (; parent; parent = parent->transientParent())
            if (parent == lower->windowHandle()) return {};
        if (QApplication::activeWindow() == upper) return {};
        return what + " is neither a window of the one it was opened from nor the active window";
    }
    const QList<unsigned long> order = g_managed ? g_x->stacking() : g_x->mappedStacking();
    const qsizetype up = order.indexOf(xid(upper)), down = order.indexOf(xid(lower));
    if (up < 0) return what + " is not stacked on the screen";
    if (down >= 0 && up < down) return what + " is stacked under the window it was opened from";
    return {};
}

// The windows a window stays in front of: its owner's and those the window system keeps it above.
QList<QWidget*> heldOver(QWidget* w) {
    QList<QWidget*> out;
    for (QWindow* up = w->window()->windowHandle() ? w->window()->windowHandle()->transientParent() : nullptr;
         up; up = up->transientParent())
        for (ui::Form* form : ui::forms().list())
            if (form->widget()->windowHandle() == up) out << form->widget();
    return out;
}

// "" when a window comes up centred on the one it was opened from (or as near as the screen lets).
QString centredFault(QWidget* window, QWidget* on, const QString& what) {
    const QRect r = outerRect(window), anchor = outerRect(on);
    const QRect screen = ui::screenArea();
    QRect wanted = r;
    wanted.moveCenter(anchor.center());
    wanted.moveLeft(
        std::clamp(wanted.left(), screen.left(), std::max(screen.left(), screen.right() - r.width() + 1)));
    wanted.moveTop(
        std::clamp(wanted.top(), screen.top(), std::max(screen.top(), screen.bottom() - r.height() + 1)));
    // The window manager may shift a frame by its border.
    if ((wanted.topLeft() - r.topLeft()).manhattanLength() > (g_managed ? 12 : 2))
        return QString("%1 stands at %2, not centred on %3 (%4)")
            .arg(what, rectText(r), rectText(anchor), rectText(wanted));
    return {};
}

void shoot(QWidget* window, const QString& name) {
    const QString folder = QString::fromLocal8Bit(qgetenv("VX_SCREENSHOTS"));
    if (folder.isEmpty()) return;
    const QString run =
        g_x ? (g_managed ? "wm" : "x") : QString("offscreen-%1").arg(ui::screenArea().width());
    // On X the screen as the server shows it, every window in its place; offscreen the window.
    const QImage picture = g_x ? g_x->screenshot() : window->window()->grab().toImage();
    picture.save(QString("%1/%2-%3.png").arg(folder, run, name));
}

// Message boxes as the operator meets them: each real box is checked where it stands when it comes
// up, then closed with its default button.
class CheckedBoxes : public ui::Dialogs {
public:
    QStringList texts, faults;
    QList<Qt::Key> answers; // the key that closes each box in turn; Escape when none is left
    int msgbox(const QString& text, int style, const QString& caption) override {
        texts << text;
        arm(text);
        return real_.msgbox(text, style, caption);
    }
    QString inputbox(const QString& prompt, const QString& caption, bool masked) override {
        texts << prompt;
        arm(prompt);
        return real_.inputbox(prompt, caption, masked);
    }
    void notify(const QString& text, int style, const QString& caption) override {
        msgbox(text, style, caption);
    }

private:
    void arm(const QString& text) {
        QPointer<QWidget> under = ui::activeForm() ? ui::activeForm()->widget() : nullptr;
        QTimer::singleShot(0, [this, text, under] { check(text, under, 0); });
    }
    void check(const QString& text, QPointer<QWidget> under, int tries) {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible()) {
            if (tries < 500)
                QTimer::singleShot(10, [this, text, under, tries] { check(text, under, tries + 1); });
            else
                faults << "the box \"" + text + "\" never came up";
            return;
        }
        if (g_x) g_x->settle();
        const QString what = "the box \"" + text + "\"";
        const QRect r = outerRect(box);
        if (!ui::screenArea().contains(r)) faults << what + " stands at " + rectText(r) + ", past the screen";
        if (under) {
            if (QString f = frontFault(box, under, what); !f.isEmpty()) faults << f;
            if (QString f = centredFault(box, under, what); !f.isEmpty()) faults << f;
        } else {
            faults << what + " came up with no window active";
        }
        shoot(box, QString("%1-box-%2").arg(QTest::currentTestFunction()).arg(texts.size()));
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box,
                        answers.isEmpty() ? Qt::Key_Escape : answers.takeFirst());
        if (box->isVisible()) QTest::keyClick(box, Qt::Key_Return);
    }
    ui::QtDialogs real_;
};

// Checks a window the moment it comes up, as the command that shows it lets the queue run once
// (a wait box lives only while its command runs): on the screen, centred on its owner and in front
// of it.
class Arrivals : public QObject {
public:
    explicit Arrivals(const QString& name) : name_(name) { qApp->installEventFilter(this); }
    ~Arrivals() override { qApp->removeEventFilter(this); }
    bool seen = false;
    QString fault;

    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
            for (ui::Form* form : ui::forms().list())
                if (form->Name() == name_ && form->widget() == o)
                    QTimer::singleShot(0, this, [this, form = QPointer<QWidget>(form->widget())] {
                        if (form) arrived(form);
                    });
        return false;
    }

private:
    void arrived(QWidget* w) {
        for (ui::Form* form : ui::forms().list()) {
            if (form->widget() != w || seen) continue;
            seen = true;
            if (g_x) g_x->settle();
            QCoreApplication::processEvents();
            fault = testsupport::placementFault(*form, ui::screenArea(), {}, outerRect(w));
            // In front of the window it came from, centred on that one or one that holds it.
            const QList<QWidget*> over = heldOver(w);
            if (fault.isEmpty() && over.isEmpty()) fault = name_ + " is held in front of no window";
            if (fault.isEmpty()) fault = frontFault(w, over.last(), name_);
            if (fault.isEmpty()) {
                QStringList missed;
                for (QWidget* on : over)
                    if (const QString f = centredFault(w, on, name_); !f.isEmpty()) missed << f;
                if (missed.size() == over.size()) fault = missed.join("; ");
            }
            shoot(w, name_);
        }
    }
    QString name_;
};

} // namespace

class TestWindows : public QObject {
    Q_OBJECT

    testsupport::LobbyFixture f;
    CheckedBoxes real;

    // Checks a window where it stands now: on the screen, its controls inside their containers.
    void placed(ui::Form& form, const QString& shot) {
        settle();
        QVERIFY2(form.Visible() && form.widget()->isVisible(), qPrintable(form.Name() + " is not shown"));
        const QString fault =
            testsupport::placementFault(form, ui::screenArea(), placedSo(form), outerRect(form.widget()));
        shoot(form.widget(), shot);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    // A window opened from another: placed, in front of it, and (opened by the operator's key)
    // active, so that the keyboard goes to it.
    void inFront(ui::Form& form, ui::Form& from, const QString& shot, bool active = true) {
        placed(form, shot);
        const QString fault = frontFault(form.widget(), from.widget(), form.Name());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        if (!active) return;
        // The window system hands the activation over in its own time on a loaded machine.
        if (g_managed)
            QTRY_COMPARE_WITH_TIMEOUT(g_x->activeWindow(), xid(form.widget()), 10000);
        else
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), form.widget(), 10000);
    }

    lobby::CardLobby* lobbyScreen() {
        app::session().mouseplay = 1;
        return f.open(QTime(10, 0, 5));
    }

private slots:
    void initTestCase() {
        tc::registerScreens();
        rasi::registerScreens();
    }
    void init() {
        f.reset();
        real.texts.clear();
        real.faults.clear();
    }
    void cleanup() {
        ui::forms().unloadAll();
        f.done();
    }

    // ---- the start window ----

    // F10 and the policy-editor password on the full-screen start window: the editor comes up in
    // front of it, centred on it.
    void startWindow_policyEditorInFront() {
        app::StartWindow& w = ui::forms().get<app::StartWindow>();
        w.Show();
        placed(w, "start");
        press(Qt::Key_F10);
        QVERIFY(w.winset.hasFocus());
        QTest::keyClicks(w.winset.widget(), "policy2857");
        QTest::keyClick(w.winset.widget(), Qt::Key_Return);
        app::PolicyEditor* editor = ui::forms().loaded<app::PolicyEditor>();
        QVERIFY2(editor, "the policy editor did not open");
        inFront(*editor, w, "policy-editor");
        QString centred;
        QTRY_VERIFY2_WITH_TIMEOUT(
            (centred = centredFault(editor->widget(), w.widget(), "the policy editor")).isEmpty(),
            qPrintable(centred), 10000);
    }

    // The question and the password box of the settings clear (F9) over the start window.
    void startWindow_maintenanceBoxes() {
        app::session().serverconnstr = RefServer::get().gameInfo().toString();
        app::StartWindow& w = ui::forms().get<app::StartWindow>();
        w.Show();
        testsupport::InstallDialogs use(real);
        real.answers = {Qt::Key_Return, Qt::Key_Escape}; // Yes to the question; no password
        settle();
        press(Qt::Key_F9);
        QCOMPARE(real.texts.size(), 2);
        QVERIFY2(real.faults.isEmpty(), qPrintable(real.faults.join("\n")));
    }

    // A terminal without identity: Play (F2) shows the setup fields of the start window.
    void startWindow_firstRun() {
        f.terminal().setIdentity({});
        app::StartWindow& w = ui::forms().get<app::StartWindow>();
        w.Show();
        press(Qt::Key_F2);
        QVERIFY(w.outlet.Visible());
        placed(w, "start-first-run");
    }

    void chooser() {
        app::GroupChooser& c = ui::forms().get<app::GroupChooser>();
        c.Show();
        placed(c, "chooser");
    }

    // ---- the card lobby ----

    void lobby_eachBoard_data() {
        QTest::addColumn<games::GameId>("game");
        QTest::addColumn<int>("mouse");
        for (const boards::BoardEntry& b : boards::lobbyBoards())
            for (int mouse : {1, 0})
                if (!b.card16())
                    QTest::newRow(qPrintable(QString("%1 %2").arg(b.form(), mouse ? "mouse" : "keys")))
                        << b.id() << mouse;
    }
    void lobby_eachBoard() {
        QFETCH(games::GameId, game);
        QFETCH(int, mouse);
        const QString board = games::game(game).window;
        lobby::CardLobby* m = f.openBoard(game, QTime(10, 0, 5), 0, mouse);
        QVERIFY2(m, "the card lobby did not load");
        boards::LobbyBoard* shown = m->boardOnView();
        QVERIFY(shown && shown->Name() == board);
        placed(*m, "lobby");
        placed(*shown, board + (mouse ? "-mouse" : "-keys"));
        const QString front = frontFault(shown->widget(), m->widget(), board);
        QVERIFY2(front.isEmpty(), qPrintable(front));
    }

    void card16Lobby() {
        app::session().card16mode = 1;
        app::session().mouseplay = 1;
        lobby::CardLobby* m = f.openGroup<lobby::CardLobby>("card16", QTime(10, 0, 5), 0);
        QVERIFY2(m, "the CARD16 lobby did not load");
        boards::Card16Board* b = ui::forms().loaded<boards::Card16Board>();
        QVERIFY(b);
        placed(*m, "card16-lobby");
        placed(*b, "card16");
        const QString front = frontFault(b->widget(), m->widget(), "the CARD16 board");
        QVERIFY2(front.isEmpty(), qPrintable(front));
    }

    // The chooser opens the lobby (Enter on its first tile): the loading box comes up in front of
    // the chooser, centred on it, while the lobby loads.
    void chooser_loadingBox() {
        f.at(QTime(10, 0, 5));
        app::GroupChooser& c = ui::forms().get<app::GroupChooser>();
        c.Show();
        settle();
        Arrivals loading("frmload");
        press(Qt::Key_Return);
        QVERIFY2(ui::forms().loaded<lobby::CardLobby>(), "the lobby did not open");
        QVERIFY2(loading.seen, "no loading box came up");
        QVERIFY2(loading.fault.isEmpty(), qPrintable(loading.fault));
    }

    // The lucky-retailer notice that the CARD16 lobby shows when a draw's win effect ends.
    void card16Lobby_luckyNotice() {
        RefServer::get().admin("INSERT INTO luckytab VALUES ('2026-12-17', 'y', '1001 ', 500)");
        app::session().card16mode = 1;
        app::session().mouseplay = 1;
        lobby::CardLobby* m = f.openGroup<lobby::CardLobby>("card16", QTime(10, 58, 58), 0);
        QVERIFY2(m, "the CARD16 lobby did not load");
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD16', 1, 330, 'jd', 'n')");
        boards::Card16Board* b = ui::forms().loaded<boards::Card16Board>();
        QVERIFY(b);
        Arrivals notice("msglid");
        // The CARD16 clock, a tick a second: draw 330 at 10:59:00, its result, its win effect.
        const auto tick = [&](const QTime& t) {
            f.at(t);
            m->Timer16_Timer();
        };
        tick(QTime(10, 58, 59));
        tick(QTime(10, 59, 0));
        tick(QTime(10, 59, 1));
        b->c1.finishForTest();
        tick(QTime(10, 59, 2));
        b->smoke.finishForTest();
        tick(QTime(10, 59, 3));
        app::LuckyNotice* lucky = ui::forms().loaded<app::LuckyNotice>();
        QVERIFY2(lucky && lucky->Visible(), "the lucky notice did not come up");
        QVERIFY2(notice.seen, "the lucky notice was not seen coming up");
        QVERIFY2(notice.fault.isEmpty(), qPrintable(notice.fault));
        placed(*lucky, "lucky-notice");
    }

    // The windows the lobby's hot keys open: each in front of the lobby and of its board.
    void lobby_windowsItOpens_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("window");
        QTest::newRow("status W") << int(Qt::Key_W) << "status1";
        QTest::newRow("sales report S") << int(Qt::Key_S) << "salerep";
        QTest::newRow("result report U") << int(Qt::Key_U) << "resultreport";
        QTest::newRow("ledger L") << int(Qt::Key_L) << "pledger";
    }
    void lobby_windowsItOpens() {
        QFETCH(int, key);
        QFETCH(QString, window);
        VX_LOBBY(lobbyForm, lobbyScreen());
        boards::LobbyBoard* board = lobbyForm.boardOnView();
        QVERIFY(board);
        settle();
        press(Qt::Key(key));
        ui::Form* opened = nullptr;
        for (ui::Form* form : ui::forms().list())
            if (form->Name() == window) opened = form;
        QVERIFY2(opened, qPrintable(window + " did not open"));
        inFront(*opened, lobbyForm, "lobby-" + window);
        const QString overBoard = frontFault(opened->widget(), board->widget(), window + " over the board");
        QVERIFY2(overBoard.isEmpty(), qPrintable(overBoard));
        if (window == "resultreport") {
            // Centred on the screen, as its Part places it.
            const QRect r = outerRect(opened->widget()), screen = ui::screenArea();
            QVERIFY2(qAbs(r.center().x() - screen.center().x()) <= 12 &&
                         qAbs(r.center().y() - screen.center().y()) <= 12,
                     qPrintable(rectText(r)));
        }
    }

    // A claim the server refuses: the message comes up in front of the lobby, centred on it, after
    // the wait box that stood over the lobby while the claim ran.
    void lobby_claimRefusedMessage() {
        VX_LOBBY(lobbyForm, lobbyScreen());
        Arrivals wait("frmprocess");
        testsupport::InstallDialogs use(real);
        settle();
        press(Qt::Key_Y);
        QTest::keyClicks(ui::activeControl()->widget(), "1234567890123456");
        press(Qt::Key_Return);
        QCOMPARE(real.texts, QStringList{"Invalid Barcode"});
        QVERIFY2(real.faults.isEmpty(), qPrintable(real.faults.join("\n")));
        QVERIFY2(wait.seen, "no wait box came up");
        QVERIFY2(wait.fault.isEmpty(), qPrintable(wait.fault));
    }

    // A sale whose ticket cannot be printed: the wait box over the lobby while it runs, the
    // messages, then the connection-lost dialog, each in front and centred.
    void lobby_waitBoxAndConnectionLost() {
        VX_LOBBY(m, lobbyScreen());
        ui::Form& lobbyForm = m;
        Arrivals wait("frmprocess");
        testsupport::InstallDialogs use(real);
        f.paper.failAfter(0);
        m.boardOnView()->stakeCell(m.boardOnView()->startCell()).setText("2");
        settle();
        press(Qt::Key_F12);
        f.paper.failAfter(-1);
        QVERIFY2(wait.seen, "no wait box came up");
        QVERIFY2(wait.fault.isEmpty(), qPrintable(wait.fault));
        QVERIFY2(!real.texts.isEmpty(), "no message came up");
        QVERIFY2(real.faults.isEmpty(), qPrintable(real.faults.join("\n")));
        app::ConnectionLostDialog* lost = ui::forms().loaded<app::ConnectionLostDialog>();
        QVERIFY2(lost, "the connection-lost dialog did not open");
        // The sale ends by putting the board's start cell back in focus: the dialog stays in front.
        inFront(*lost, lobbyForm, "connection-lost", false);
        const QString overBoard =
            frontFault(lost->widget(), m.boardOnView()->widget(), "conlost over the board");
        QVERIFY2(overBoard.isEmpty(), qPrintable(overBoard));
        QString centred;
        QTRY_VERIFY2_WITH_TIMEOUT(
            (centred = centredFault(lost->widget(), lobbyForm.widget(), "the connection-lost dialog"))
                .isEmpty(),
            qPrintable(centred), 10000);
    }

    // The status window over the day's tickets.
    void statusWindow_withTickets() {
        VX_LOBBY(m, lobbyScreen());
        boards::LobbyBoard* board = m.boardOnView();
        QVERIFY(board);
        for (int i = board->firstCell(); i <= board->lastCell(); ++i)
            testsupport::type(board->stakeCell(i), QString::number(i + 1));
        settle();
        press(Qt::Key_F12);
        QCOMPARE(f.serverTickets(), 1);
        press(Qt::Key_W);
        tickets::TicketStatusWindow* w = ui::forms().loaded<tickets::TicketStatusWindow>();
        QVERIFY2(w, "the status window did not open");
        QCOMPARE(w->LASTTEN.Rows(), 2);
        inFront(*w, m, "status-with-tickets");
    }

    // The status window along the bottom of the screen, its frame and title bar included, leaves
    // the countdown of the board on view in sight: on every board of the lobby and of CARD16.
    void statusWindow_leavesTheCountdownInSight_data() {
        QTest::addColumn<games::GameId>("game");
        for (const boards::BoardEntry& b : boards::lobbyBoards())
            QTest::newRow(qPrintable(b.form())) << b.id();
    }
    void statusWindow_leavesTheCountdownInSight() {
        QFETCH(games::GameId, game);
        const QString board = games::game(game).window;
        app::session().mouseplay = 1;
        lobby::CardLobby* m = nullptr;
        const boards::BoardEntry* entry = boards::entryOf(game);
        QVERIFY(entry);
        if (entry->card16()) {
            app::session().card16mode = 1;
            m = f.openGroup<lobby::CardLobby>("card16", QTime(10, 0, 5), 0);
        } else {
            m = f.openBoard(game, QTime(10, 0, 5), 0, 1);
        }
        const auto card16Off = qScopeGuard([] { app::session().card16mode = 0; });
        QVERIFY2(m, "the lobby did not load");
        boards::LobbyBoard* shown = m->boardOnView();
        QVERIFY(shown && shown->Name() == board);
        settle();
        press(Qt::Key_W);
        tickets::TicketStatusWindow* w = ui::forms().loaded<tickets::TicketStatusWindow>();
        QVERIFY2(w, "the status window did not open");
        placed(*w, "status-over-" + board);
        // The window manager may take a moment to frame the window and put it in its place.
        QRect status;
        QString covered;
        const auto coveredCountdown = [&] {
            settle();
            status = outerRect(w->widget());
            covered.clear();
            for (ui::Label* l : {&shown->hoursLabel(), &shown->minutesLabel(), &shown->secondsLabel()}) {
                if (!l->Visible() || !l->widget()->isVisible()) continue;
                QWidget* window = shown->widget()->window();
                const QPoint inWindow = l->widget()->mapTo(window, QPoint(0, 0));
                const QPoint at =
                    g_x ? g_x->toScreen(window->winId(), inWindow) : window->geometry().topLeft() + inWindow;
                const QRect r(at, l->widget()->size());
                if (r.intersects(status))
                    covered = QString("%1 (%2) under the status window (%3)")
                                  .arg(l->Name(), rectText(r), rectText(status));
            }
            return covered.isEmpty();
        };
        QTRY_VERIFY2_WITH_TIMEOUT(coveredCountdown(), qPrintable(covered), 5000);
        QVERIFY2(ui::screenArea().contains(status), qPrintable(rectText(status)));
        QVERIFY2(
            qAbs(status.bottom() - ui::screenArea().bottom()) <= 1,
            qPrintable("the status window stands at " + rectText(status) + ", not on the screen's bottom"));
    }

    // ---- the two-minute screens ----

    void drawScreens_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("mouse");
        for (const char* group : {"tc", "rasi"})
            for (int mouse : {1, 0})
                QTest::newRow(qPrintable(QString("%1 %2").arg(group, mouse ? "mouse" : "keys")))
                    << QString(group) << mouse;
    }
    void drawScreens() {
        QFETCH(QString, group);
        QFETCH(int, mouse);
        app::session().mouseplay = mouse;
        ui::Form* screen = group == "tc"
                               ? static_cast<ui::Form*>(f.openGroup<tc::TcScreen>("tc", QTime(10, 0, 5), 0))
                               : f.openGroup<rasi::RasiScreen>("rasi", QTime(10, 0, 5), 0);
        QVERIFY2(screen, "the screen did not load");
        placed(*screen, group + (mouse ? "-mouse" : "-keys"));
    }

    // The windows the tool row's keys open: in front of the screen.
    void drawScreens_windowsTheyOpen_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("window");
        for (const char* group : {"tc", "rasi"}) {
            QTest::newRow(qPrintable(QString("%1 status T").arg(group)))
                << QString(group) << int(Qt::Key_T) << "status1";
            QTest::newRow(qPrintable(QString("%1 sales report R").arg(group)))
                << QString(group) << int(Qt::Key_R) << "salerep";
            QTest::newRow(qPrintable(QString("%1 result report U").arg(group)))
                << QString(group) << int(Qt::Key_U) << "resultreport";
            QTest::newRow(qPrintable(QString("%1 ledger L").arg(group)))
                << QString(group) << int(Qt::Key_L) << "pledger";
        }
    }
    void drawScreens_windowsTheyOpen() {
        QFETCH(QString, group);
        QFETCH(int, key);
        QFETCH(QString, window);
        app::session().mouseplay = 1;
        ui::Form* screen = group == "tc"
                               ? static_cast<ui::Form*>(f.openGroup<tc::TcScreen>("tc", QTime(10, 0, 5), 0))
                               : f.openGroup<rasi::RasiScreen>("rasi", QTime(10, 0, 5), 0);
        QVERIFY2(screen, "the screen did not load");
        settle();
        press(Qt::Key(key));
        ui::Form* opened = nullptr;
        for (ui::Form* form : ui::forms().list())
            if (form->Name() == window) opened = form;
        QVERIFY2(opened, qPrintable(window + " did not open"));
        inFront(*opened, *screen, group + "-" + window);
    }

    // Buy with nothing staked: the screen's message in front of it, centred on it.
    void drawScreens_message_data() {
        QTest::addColumn<QString>("group");
        QTest::newRow("tc") << "tc";
        QTest::newRow("rasi") << "rasi";
    }
    void drawScreens_message() {
        QFETCH(QString, group);
        app::session().mouseplay = 1;
        ui::Form* screen = group == "tc"
                               ? static_cast<ui::Form*>(f.openGroup<tc::TcScreen>("tc", QTime(10, 0, 5), 0))
                               : f.openGroup<rasi::RasiScreen>("rasi", QTime(10, 0, 5), 0);
        QVERIFY2(screen, "the screen did not load");
        testsupport::InstallDialogs use(real);
        settle();
        press(Qt::Key_F12);
        QVERIFY2(!real.texts.isEmpty(), "no message came up");
        QVERIFY2(real.faults.isEmpty(), qPrintable(real.faults.join("\n")));
    }
};

int main(int argc, char** argv) {
    std::vector<char*> args;
    bool onX = false;
    QByteArray screen = "1024x768";
    for (int i = 0; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--x")
            onX = true;
        else if (QByteArray(argv[i]) == "--screen" && i + 1 < argc)
            screen = argv[++i];
        else
            args.push_back(argv[i]);
    }
    int n = int(args.size());
    args.push_back(nullptr);
    const auto run = [](int& count, char** list, bool managed) {
        g_managed = managed;
        QApplication app(count, list);
        TestWindows t;
        return QTest::qExec(&t, count, list);
    };
    int rc = 1;
    if (onX) {
        rc = testsupport::runOnXSession(n, args.data(), g_x, run);
    } else {
        // Offscreen, a screen of the size asked for: the window system's own, which maximized
        // windows fill and dialogs centre on.
        QTemporaryDir dir;
        const QList<QByteArray> size = screen.split('x');
        QFile config(dir.filePath("screen.json"));
        if (size.size() != 2 || !config.open(QIODevice::WriteOnly))
            qFatal("no screen %s", screen.constData());
        config.write(QJsonDocument(QJsonObject{{"screens", QJsonArray{QJsonObject{{"name", "offscreen"},
                                                                                  {"x", 0},
                                                                                  {"y", 0},
                                                                                  {"width", size[0].toInt()},
                                                                                  {"height", size[1].toInt()},
                                                                                  {"logicalDpi", 96},
                                                                                  {"logicalBaseDpi", 96},
                                                                                  {"dpr", 1}}}}})
                         .toJson());
        config.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
        rc = run(n, args.data(), false);
    }
    RefServer::dropAll();
    return rc;
}

#include "tst_windows.moc"
