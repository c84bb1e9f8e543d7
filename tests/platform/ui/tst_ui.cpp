// Forms, the registry, focus, keys, mouse, paste, timers and control arrays, driven through real
// Qt input events on offscreen windows.
#include "platform/ui/ui.h"
#include "support/scripteddialogs.h"
#include "support/testmain.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <climits>

using namespace ui;

namespace {

// Shared by the handlers of every test window. A case clears it after its set-up, so the lines
// compared come from the step under test alone.
QStringList g_log; // what the forms' handlers did, in order
// The count of destroyed forms is apart from that of unloads because the two happen at different
// times: an unloaded form's object is deleted later, from the event loop.
int g_loads = 0, g_unloads = 0, g_destroyed = 0, g_ticks = 0;

void note(const QString& line) {
    g_log << line;
}

// A window written the way the terminal's windows are written: controls as members, handlers as
// member functions named after control and event, bound in the constructor.
class demo : public Form {
public:
    // Sizes are in units of 15 to a pixel, so the window is 600 by 400 pixels. The controls are
    // members and exist before this body runs, so it can place them and bind their handlers.
    demo() : Form("demo") {
        Move(0, 0, 9000, 6000);
        setCaption("Demo");
        name.Move(600, 450, 3000, 375);
        buy.Move(600, 1050, 1500, 450);
        buy.setCaption("BUY");
        quit.Move(2400, 1050, 1500, 450);
        quit.setCaption("EXIT");
        pad.Move(600, 1800, 6000, 1500);
        // The boxes start at 150, 1550, 2950 and 4350 and are 1200 wide, so the last ends at 5550,
        // inside the frame's 6000.
        for (int i = 0; i <= 3; ++i)
            cell[i].Move(150 + 1400 * i, 300, 1200, 375);
        // Off from the start, so that no tick comes before a case asks for it.
        clock.setEnabled(false);
        // The handlers keep a bare pointer to the form. That holds because the controls are
        // members and cannot outlive it.
        buy.Click = [this] { buy_Click(); };
        quit.Click = [this] { quit_Click(); };
        cell.Change = [this](int Index) { cell_Change(Index); };
        clock.Tick = [this] { clock_Timer(); };
    }
    ~demo() override { ++g_destroyed; }

    // The order of these members is the order in which the controls are made, and from that come
    // the first tab order and the stacking.
    TextBox name{this, "name"};
    CommandButton buy{this, "buy"};
    CommandButton quit{this, "quit"};
    Frame pad{this, "pad"};
    // The frame must be declared above this array, which takes it as its container. Both bounds
    // count, so 0 and 3 make four boxes.
    ControlArray<TextBox> cell{&pad, "cell", 0, 3};
    Timer clock{this, "clock"};
    // Handed to Cancel on unloading: any value but 0 keeps the form loaded.
    int cancel = 0;

    void Form_Load() override {
        ++g_loads;
        note("load");
    }
    // Counted and logged before the answer is given, so a refused unload shows in the count as
    // well.
    void Form_Unload(int& Cancel) override {
        ++g_unloads;
        note("unload");
        Cancel = cancel;
    }

private:
    void buy_Click() { note("buy"); }
    // Reads a control after its own form was unloaded. This works only as long as deletion waits
    // for the event loop, which is what the case on unloading by its own handler relies on.
    void quit_Click() {
        Unload();
        // The form lives on until control is back in the event loop.
        note(QString("after unload %1").arg(name.Text()));
    }
    // The box already holds its new text when Change runs, so the handler can read it back through
    // the index.
    void cell_Change(int Index) { note(QString("cell %1 = %2").arg(Index).arg(cell[Index].Text())); }
    void clock_Timer() { ++g_ticks; }
};

// A second window, for owners and focus moving between windows.
class other : public Form {
public:
    other() : Form("other") {
        Move(9000, 0, 6000, 4000);
        box.Move(300, 300, 2000, 375);
        // These handlers write to the global log and capture nothing, so they do not depend on the
        // form still being there.
        box.GotFocus = [] { note("other.box got"); };
        box.LostFocus = [] { note("other.box lost"); };
    }
    void Form_Unload(int&) override { note("other unload"); }
    TextBox box{this, "box"};
};

// Three boxes, a label, an image, a button and a frame whose events all write to the log.
class keypad : public Form {
public:
    // One loop binds the four text boxes and a second one the controls watched for the mouse.
    // Every handler logs first and then applies what the case asked for, so a swallowed key still
    // shows in the log.
    keypad() : Form("keypad") {
        Move(0, 0, 9000, 6000);
        a.Move(300, 300, 2000, 375);
        b.Move(300, 900, 2000, 375);
        c.Move(300, 1500, 2000, 375);
        lbl.Move(3000, 300, 2000, 375);
        lbl.setCaption("label");
        pic.Move(3000, 900, 1500, 900);
        pic.setStretch(true);
        btn.Move(3000, 2100, 1500, 450);
        box.Move(300, 3000, 4000, 1500);
        inner.Move(150, 300, 2000, 375);
        for (TextBox* t : {&a, &b, &c, &inner}) {
            // Copied into each handler by value, since the loop's own string is gone by the time
            // an event fires.
            const QString n = t->Name();
            t->KeyDown = [this, n](int& k, int s) {
                note(QString("%1 down %2 %3").arg(n).arg(k).arg(s));
                // The key code comes by reference; setting it to 0 tells the kit to drop the key.
                if (swallow == n + " down") k = 0;
                if (onKeyDown) onKeyDown(n, k);
            };
            t->KeyPress = [this, n](int& k) {
                note(QString("%1 press %2").arg(n).arg(k));
                if (swallow == n + " press") k = 0;
                // Comes after the swallowing and before the callback, so onKeyPress sees the
                // replaced character and has the last word on it.
                if (replace.first == n) k = replace.second;
                if (onKeyPress) onKeyPress(n, k);
            };
            t->KeyUp = [n](int& k, int s) { note(QString("%1 up %2 %3").arg(n).arg(k).arg(s)); };
            t->GotFocus = [this, n] {
                note(n + " got");
                if (onFocus) onFocus(n + " got");
            };
            t->LostFocus = [this, n] {
                note(n + " lost");
                if (onFocus) onFocus(n + " lost");
            };
            // Logs the text as it is after the change, which makes the order and the result of
            // nested writes readable in the log.
            t->Change = [t, n] { note(QString("%1 change %2").arg(n, t->Text())); };
        }
        // The list needs its type spelled out because the four controls are of different classes.
        // Boxes b, c and inner get no mouse handlers and so write no mouse lines.
        for (Control* x : std::initializer_list<Control*>{&lbl, &pic, &btn, &a}) {
            const QString n = x->Name();
            x->MouseDown = [n](int bt, int s, float X, float Y) {
                note(QString("%1 mousedown %2 %3 %4 %5").arg(n).arg(bt).arg(s).arg(X).arg(Y));
            };
            x->MouseUp = [n](int bt, int, float, float) { note(QString("%1 mouseup %2").arg(n).arg(bt)); };
            x->Click = [n] { note(n + " click"); };
            x->DblClick = [n] { note(n + " dblclick"); };
        }
    }
    // The form's key handlers see a control's keys only with key preview on. Without it they run
    // when no control has the focus and the keys go to the form itself.
    void Form_KeyDown(int& k, int s) override {
        note(QString("form down %1 %2").arg(k).arg(s));
        if (swallow == "form down") k = 0;
    }
    void Form_KeyPress(int& k) override {
        note(QString("form press %1").arg(k));
        if (swallow == "form press") k = 0;
    }
    void Form_KeyUp(int& k, int s) override { note(QString("form up %1 %2").arg(k).arg(s)); }
    void Form_MouseDown(int bt, int, float, float) override { note(QString("form mousedown %1").arg(bt)); }
    void Form_Click() override { note("form click"); }

    // The tab order starts as a, b, c, lbl, pic, btn, box, inner. Several cases count on a being
    // the first stop.
    TextBox a{this, "a"}, b{this, "b"}, c{this, "c"};
    Label lbl{this, "lbl"};
    Image pic{this, "pic"};
    CommandButton btn{this, "btn"};
    Frame box{this, "box"};
    // Lies inside the frame, so it shows how hiding or disabling a container acts on a control
    // that is itself visible and enabled.
    TextBox inner{&box, "inner"};
    // Names one event to drop, as control and event: "a down", "b press", or "form down" and "form
    // press" for the form's own handlers.
    QString swallow;
    // The name of a box and the character code put in place of whatever is typed there.
    std::pair<QString, int> replace;
    // Called last with the key by reference, so a case can move the focus or change the key from
    // within the event.
    std::function<void(const QString&, int&)> onKeyDown;
    std::function<void(const QString&, int&)> onKeyPress;
    std::function<void(const QString&)> onFocus; // gets "b got", "a lost", ...
};

// A window whose handlers wait on a real message box while its own timer unloads it.
class waiter : public Form {
public:
    // Both timers stay off until needed: the asker is switched on by the case, the unloader by
    // askAndWait().
    waiter() : Form("waiter") {
        Move(0, 0, 6000, 4000);
        ask.Move(300, 300, 1500, 450);
        ask.setCaption("ASK");
        asker.setEnabled(false);
        unloader.setEnabled(false);
        ask.Click = [this] { ask_Click(); };
        stake.Change = [this] { stake_Change(); };
        asker.Tick = [this] { asker_Timer(); };
        unloader.Tick = [this] { unloader_Timer(); };
    }
    ~waiter() override { ++g_destroyed; }

    CommandButton ask{this, "ask"};
    TextBox stake{this, "stake"};
    Timer asker{this, "asker"};
    Timer unloader{this, "unloader"};

private:
    void ask_Click() { askAndWait(); }
    void stake_Change() { askAndWait(); }
    // Stops itself before the wait, since the box runs an event loop in which this timer would
    // otherwise fall due again.
    void asker_Timer() {
        asker.setEnabled(false);
        askAndWait();
    }
    void unloader_Timer() {
        note("unloaded by its timer");
        Unload();
    }
    // The one-millisecond timer is started before the box opens and ticks inside the box's own
    // event loop. The form is thus unloaded while this function is still on the stack, and the
    // lines after the box use its members.
    void askAndWait() {
        unloader.setInterval(1);
        unloader.setEnabled(true);
        const int answer = msgbox("Sell the ticket?", vbYesNo | vbQuestion, "Notice");
        // The handler goes on through its own form, which must still be whole.
        note(QString("answer %1, %2 %3, destroyed %4")
                 .arg(answer)
                 .arg(ask.Name(), ask.Caption())
                 .arg(g_destroyed));
    }
};

class ticker : public Form {
public:
    // The timer is off at first, so a case can set its handler and interval before it runs.
    ticker() : Form("ticker") { tick.setEnabled(false); }
    Timer tick{this, "tick"};
};

// Lines of the log that start with one of the prefixes (drops the modifier keys' own events).
QStringList only(const QStringList& log, const QStringList& prefixes) {
    // Keeps the order of the log. A line that fits two prefixes is added once, because the inner
    // loop stops at the first match.
    QStringList out;
    for (const QString& l : log)
        for (const QString& p : prefixes)
            if (l.startsWith(p)) {
                out << l;
                break;
            }
    return out;
}

// Runs the event loop until a timer of the given interval, started now, has ticked three times.
// Qt fires timers in the order they fall due, so every timer of that interval or less that was
// running before this call has fallen due by then: the cases depend on that order, not on how
// long anything takes on a loaded machine.
void letTimersFallDue(int interval) {
    int ticks = 0;
    QTimer probe;
    // Qt may shift coarse timers to group them, which would blur the order of falling due that
    // this function rests on.
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] { ++ticks; });
    probe.start(interval);
    // Sleeps until something happens and does not spin. The running probe makes sure that
    // something does, so the loop ends.
    while (ticks < 3)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Hands out the window as the cases want it: shown, with its queued events handled, the focus on
// box a and an empty log. The registry owns the form, so the reference holds until the form is
// unloaded and its deletion has run.
keypad& shownKeys() {
    keypad& f = forms().get<keypad>();
    f.Show();
    doevents();
    g_log.clear();
    return f;
}

} // namespace

// Forms are reached through the process-wide registry, and the cases share the log and counters
// above, so they lean on cleanup(), which Qt Test calls after each case and after each row of a
// case with data.
class TestUi : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        // Comes before the resets, because unloading runs handlers that write to the log and the
        // counters.
        forms().unloadAll();
        g_log.clear();
        g_loads = g_unloads = g_destroyed = g_ticks = 0;
        // The clipboard belongs to the whole application; text left by a paste case could
        // otherwise turn up in a later one.
        QGuiApplication::clipboard()->clear();
    }

    // ---- forms and the registry ----

    // Windows shown while their owner is not on screen yet come with it; one hidden again before
    // that (as the lobby hides its other boards) never makes the widgets of the controls it shows
    // (the focused one apart), and one that stays makes them as it comes on screen, each control
    // where it belongs.
    void show_windowsWaitingForTheirOwnerMakeWidgetsOnScreen() {
        struct board : Form {
            board() {
                Move(0, 0, 6000, 3000);
                cell.Move(300, 300, 1200, 400);
                name.Move(1800, 300, 1200, 405);
                name.setCaption("KS");
            }
            TextBox cell{this, "cell"};
            Label name{this, "name"};
        };
        // The registry keeps one form for each type, so two boards that exist side by side need
        // two types.
        struct keptBoard : board {};
        struct droppedBoard : board {};
        struct desk : Form {};
        desk& owner = forms().get<desk>();
        board& kept = forms().get<keptBoard>();
        board& dropped = forms().get<droppedBoard>();
        // The owner is loaded but not shown yet, so this call can only note that the board is to
        // come up with it.
        kept.Show(&owner);
        dropped.Show(&owner);
        dropped.Hide();
        // Asked of the label and not of the box: the box is the first tab stop, so it takes the
        // focus and may have its widget already.
        QVERIFY(!kept.name.hasWidget() && !dropped.name.hasWidget());
        owner.Show();
        QVERIFY(kept.widget()->isVisible());
        QVERIFY(kept.name.hasWidget() && kept.name.widget()->isVisible());
        // At 15 units to a pixel, 1800, 300, 1200 and 405 become 120, 20, 80 and 27.
        QCOMPARE(kept.name.widget()->geometry(), QRect(120, 20, 80, 27));
        // Hiding withdrew the earlier Show(), so the owner's appearance passes this board by.
        QVERIFY(!dropped.name.hasWidget());
        QVERIFY(!dropped.widget()->isVisible());
        // Shown again now that the owner is on screen, it makes them at once.
        dropped.Show(&owner);
        QVERIFY(dropped.name.hasWidget() && dropped.name.widget()->isVisible());
    }

    void registry_touchLoadsOnceAndUnloadDestroys() {
        // loaded() only looks and answers null when there is no form; get() makes and loads one.
        // Using get() here would spoil the count of loads below.
        QVERIFY(!forms().loaded<demo>());
        demo& first = forms().get<demo>();
        QCOMPARE(&forms().get<demo>(), &first);
        QCOMPARE(forms().loaded<demo>(), &first);
        QCOMPARE(g_loads, 1);
        QVERIFY(first.isLoaded());

        QVERIFY(forms().unload<demo>());
        QCOMPARE(g_unloads, 1);
        QVERIFY(!forms().loaded<demo>());
        // Deletion is posted and no event loop runs in this case, so the posted deletion is
        // carried out by hand before the count is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(g_destroyed, 1);

        demo& second = forms().get<demo>();
        QCOMPARE(g_loads, 2);
        QVERIFY(second.isLoaded());
        // The registry must make a new object after an unload, so the text is back at its first
        // state.
        QCOMPARE(second.name.Text(), QString()); // a fresh instance
    }

    void registry_unloadOfUnloadedFormDoesNothing() {
        QVERIFY(!forms().unload<demo>());
        QCOMPARE(g_unloads, 0);
        demo& f = forms().get<demo>();
        f.Unload();
        // The object is still there, since its deletion waits for the event loop, and so calling
        // it again is valid.
        f.Unload(); // the same (now unloaded) object: nothing more happens
        QCOMPARE(g_unloads, 1);
    }

    void registry_cancelledUnloadKeepsTheForm() {
        demo& f = forms().get<demo>();
        f.cancel = 1;
        f.name.setText("kept");
        // The answer false means that the form refused. It must then stay in the registry as the
        // same object with its text.
        QVERIFY(!forms().unload<demo>());
        QCOMPARE(forms().loaded<demo>(), &f);
        QCOMPARE(f.name.Text(), QString("kept"));
        // Without this the form would refuse the unload in cleanup() as well and live on into the
        // next case.
        f.cancel = 0;
    }

    void unload_byOwnHandlerIsSafeAndTakesEffectAtOnce() {
        demo& f = forms().get<demo>();
        f.Show();
        f.name.setText("still here");
        // The click runs quit_Click, which unloads the form that is handling it and then still
        // reads one of its boxes.
        QTest::mouseClick(f.quit.widget(), Qt::LeftButton);
        QCOMPARE(g_log.filter("after unload"), QStringList{"after unload still here"});
        QVERIFY(!forms().loaded<demo>());
        QVERIFY(!f.widget()->isVisible());
        // Gone from the registry and from the screen, but the object still exists: the click has
        // returned and the posted deletion has not run yet.
        QCOMPARE(g_destroyed, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(g_destroyed, 1);
    }

    // A real, modal Qt box runs its own event loop, where the form's timer unloads the form; the
    // box is answered only once the form has left the registry.
    void unload_whileAHandlerWaitsOnARealBox_data() {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<bool>("shown"); // a shown form is the box's parent
        QTest::newRow("click") << "click" << true;
        QTest::newRow("timer tick") << "tick" << true;
        QTest::newRow("timer tick, box without parent") << "tick" << false;
        // Written by code from outside the form (another window's handler), not by its input.
        QTest::newRow("change by code") << "change" << true;
    }
    void unload_whileAHandlerWaitsOnARealBox() {
        QFETCH(QString, handler);
        QFETCH(bool, shown);
        waiter& f = forms().get<waiter>();
        if (shown) f.Show();
        bool answered = false, parented = false;
        // Plays the operator. In the click and change rows the case itself is stuck inside the
        // message box, so the answer has to come from a timer that ticks in the box's own event
        // loop.
        QTimer operatorAnswers;
        const QDeadlineTimer failsafe(10000); // a box that never closes must fail the case, not hang
        QObject::connect(&operatorAnswers, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // There may be no box yet, or the form may still be loaded; both mean trying again a
            // millisecond later. Once the failsafe has run out, a box is answered even with the
            // form still loaded, so that the checks below can fail.
            if (!box || (forms().loaded<waiter>() && !failsafe.hasExpired())) return;
            operatorAnswers.stop();
            answered = true;
            parented = box->parentWidget() != nullptr;
            // No makes msgbox answer 7, the number the log is expected to show.
            box->button(QMessageBox::No)->click();
        });
        operatorAnswers.start(1);
        // The click and the write do not return until the box is answered. The timer row returns
        // at once, and its tick comes while QTRY_VERIFY below runs the event loop.
        if (handler == "click") {
            QTest::mouseClick(f.ask.widget(), Qt::LeftButton);
        } else if (handler == "change") {
            f.stake.setText("5");
        } else {
            f.asker.setInterval(1);
            f.asker.setEnabled(true);
        }
        QTRY_VERIFY(answered);
        // A shown form is the parent of its box; a form that was never shown leaves the box
        // without one.
        QCOMPARE(parented, shown);
        // The handler went on after its form had left the registry, and "destroyed 0" says that
        // the object was still whole at that point.
        QTRY_COMPARE(g_log.filter("answer"), QStringList{"answer 7, ask ASK, destroyed 0"});
        QCOMPARE(g_log.filter("unloaded by"), QStringList{"unloaded by its timer"});
        QVERIFY(!forms().loaded<waiter>());
        // Gone once its handler has returned.
        QTRY_COMPARE(g_destroyed, 1);
    }

    void unload_ofOwnerUnloadsWhatItOwns() {
        demo& owner = forms().get<demo>();
        owner.Show();
        other& owned = forms().get<other>();
        owned.Show(&owner);
        QCOMPARE(owned.Owner(), &owner);
        // The tie holds at both levels: the kit's owner and the parent of the Qt window.
        QCOMPARE(owned.widget()->parentWidget(), owner.widget());
        QVERIFY(forms().unload<demo>());
        QVERIFY(g_log.contains("other unload"));
        QVERIFY(!forms().loaded<other>());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Only the demo window counts its destruction, so one is right although two forms were
        // unloaded.
        QCOMPARE(g_destroyed, 1);
    }

    void unload_stopsTheTimers() {
        // Outside the registry the unloaded form lives on, so only the stop keeps its timer quiet.
        demo f;
        // Loaded by hand, as the registry did not make this form. It stays valid after Unload()
        // because it lives on the stack.
        f.Load();
        f.clock.setInterval(5);
        f.clock.setEnabled(true);
        // Proves that the timer really ticks first; a timer that never started would pass the
        // final check for the wrong reason.
        QTRY_VERIFY(g_ticks > 0);
        f.Unload();
        const int ticks = g_ticks;
        // Waits until a timer of the same interval, had it still been running, must have ticked.
        letTimersFallDue(5);
        QCOMPARE(g_ticks, ticks);
    }

    void show_givesTheFocusToTheFirstTabStop_data() {
        QTest::addColumn<int>("firstTabIndex"); // TabIndex given to box c; -1 keeps the order
        QTest::addColumn<bool>("aHasStop");
        QTest::addColumn<QString>("expected");
        QTest::newRow("creation order") << -1 << true << "a";
        QTest::newRow("tab index moved") << 0 << true << "c";
        QTest::newRow("no tab stop") << -1 << false << "b";
    }
    void show_givesTheFocusToTheFirstTabStop() {
        QFETCH(int, firstTabIndex);
        QFETCH(bool, aHasStop);
        QFETCH(QString, expected);
        keypad& f = forms().get<keypad>();
        // Tab index and tab stop are set before the form is shown, because showing it is what
        // picks the first control.
        if (firstTabIndex >= 0) f.c.setTabIndex(firstTabIndex);
        f.a.setTabStop(aHasStop);
        g_log.clear();
        f.Show();
        // The whole log is compared, so no other control may gain and lose the focus on the way.
        QCOMPARE(g_log, QStringList{expected + " got"});
        QCOMPARE(f.ActiveControl()->Name(), expected);
        QCOMPARE(activeControl(), f.ActiveControl());
    }

    void hide_handsTheFocusBackToTheFormBelow() {
        keypad& f = shownKeys();
        other& o = forms().get<other>();
        o.Show(&f);
        // Showing the second window takes the focus from the first, and the loss is reported
        // before the gain.
        QCOMPARE(g_log, (QStringList{"a lost", "other.box got"}));
        g_log.clear();
        o.Hide();
        // Box a gets the focus back because it held it when the other window came up.
        QCOMPARE(g_log, (QStringList{"other.box lost", "a got"}));
        QCOMPARE(activeForm(), &f);
    }

    void showModal_returnsWhenTheFormGoes_data() {
        QTest::addColumn<bool>("unload");
        QTest::newRow("hidden") << false;
        QTest::newRow("unloaded") << true;
    }
    void showModal_returnsWhenTheFormGoes() {
        QFETCH(bool, unload);
        demo& owner = forms().get<demo>();
        owner.Show();
        other& dialog = forms().get<other>();
        bool blocked = false;
        // Queued before the call that blocks, so it runs inside the dialog's own event loop. It is
        // also what ends that loop; set up after ShowModal() it would never run.
        QTimer::singleShot(0, [&] {
            // While the dialog is up the window under it takes no input.
            blocked = QApplication::activeModalWidget() == dialog.widget();
            // A write by code reaches the dialog's box while the dialog is up, whatever input the
            // modal state blocks.
            dialog.box.setText("typed");
            unload ? dialog.Unload() : dialog.Hide();
        });
        dialog.ShowModal(&owner);
        note("returned");
        QVERIFY(blocked);
        const QStringList expected =
            unload ? QStringList{"other unload", "returned"} : QStringList{"returned"};
        // Looks at the end of the log only: the line "returned", and in the unload row also the
        // one before it, to show that the dialog was unloaded before ShowModal() came back. The
        // focus lines further up are left out.
        QCOMPARE(g_log.mid(g_log.indexOf("returned") - (unload ? 1 : 0)), expected);
        // Hiding ends the modal call but keeps the form loaded; unloading removes it.
        QCOMPARE(forms().loaded<other>() != nullptr, !unload);
    }

    void clickOnAnotherForm_makesItActive() {
        keypad& f = shownKeys();
        other& o = forms().get<other>();
        o.Show();
        QCOMPARE(activeForm(), &o);
        g_log.clear();
        QTest::mouseClick(f.b.widget(), Qt::LeftButton);
        QCOMPARE(activeForm(), &f);
        // The window change shows in the first two lines: the old window's box loses the focus
        // before the clicked box gains it. Lines after these are not looked at.
        QCOMPARE(g_log.mid(0, 2), (QStringList{"other.box lost", "b got"}));
        g_log.clear();
        // No control lies at this point, so the click names none, and the window gives the focus
        // back to the box that held it last.
        QTest::mouseClick(o.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1)); // its bare surface
        QCOMPARE(activeForm(), &o);
        QCOMPARE(g_log, (QStringList{"b lost", "other.box got"}));
    }

    // ---- focus ----

    void setFocus_runsLostThenGotBeforeItReturns() {
        keypad& f = shownKeys();
        QVERIFY(f.b.SetFocus());
        QCOMPARE(g_log, (QStringList{"a lost", "b got"}));
        QVERIFY(f.b.hasFocus());
        // Asks Qt itself, so that the kit's idea of the focus and Qt's cannot drift apart unseen.
        QCOMPARE(f.b.widget()->focusWidget(), f.b.widget());
        g_log.clear();
        QVERIFY(f.b.SetFocus()); // already there: nothing runs
        QCOMPARE(g_log, QStringList{});
    }

    // Handlers of a focus move that move it again: only controls that really gain or lose the focus
    // see GotFocus or LostFocus, and SetFocus answers whether b holds the focus on return.
    void focusMove_runsTheEventsOfWhatReallyMoves_data() {
        QTest::addColumn<bool>("byMouse");
        QTest::addColumn<QString>("handler"); // "<event>: <what its handler does>"
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("holder"); // the control holding the focus afterwards; "" none
        // The wanted events are spelled out in full because a wrong event may be an extra one as
        // well as a missing one. In "a lost hides b", for example, b never gets the focus and so
        // must report neither gain nor loss.
        struct Case {
            const char* name;
            const char* handler;
            QStringList events;
            const char* holder;
        };
        const Case cases[] = {
            {"a lost takes it back", "a lost: a focus", {"a lost", "a got"}, "a"},
            {"a lost sends it to c", "a lost: c focus", {"a lost", "c got"}, "c"},
            {"a lost hides b", "a lost: b hide", {"a lost"}, ""},
            {"a lost disables b", "a lost: b disable", {"a lost"}, ""},
            {"b got disables b", "b got: b disable", {"a lost", "b got", "b lost"}, ""},
            {"no handler", "", {"a lost", "b got"}, "b"},
        };
        // The six cases run once through SetFocus and once through a real click, since Qt moves
        // the focus itself on a click. That makes twelve rows with the same expected events.
        for (bool byMouse : {false, true})
            for (const Case& c : cases)
                QTest::newRow(qPrintable(QString(byMouse ? "mouse, " : "SetFocus, ") + c.name))
                    << byMouse << c.handler << c.events << c.holder;
    }
    void focusMove_runsTheEventsOfWhatReallyMoves() {
        QFETCH(bool, byMouse);
        QFETCH(QString, handler);
        QFETCH(QStringList, events);
        QFETCH(QString, holder);
        keypad& f = shownKeys();
        QVERIFY(f.a.hasFocus());
        // "a lost: b hide" splits into the event "a lost" and the action "b hide". In the row with
        // no handler both parts are empty and no event matches.
        const QString when = handler.section(": ", 0, 0), what = handler.section(": ", 1);
        // Runs in the middle of a focus move, so each of these calls changes the focus or its
        // target before the first move is finished.
        f.onFocus = [&](const QString& event) {
            if (event != when) return;
            if (what == "a focus") f.a.SetFocus();
            if (what == "c focus") f.c.SetFocus();
            if (what == "b hide") f.b.setVisible(false);
            if (what == "b disable") f.b.setEnabled(false);
        };
        if (byMouse) {
            QTest::mouseClick(f.b.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        } else {
            // SetFocus tells where the focus ended up, not whether a move began: in "a lost takes
            // it back" the answer is false although the move was started.
            QCOMPARE(f.b.SetFocus(), holder == "b");
        }
        QCOMPARE(g_log.filter(QRegularExpression(" (got|lost)$")), events);
        // The cast gives the conditional a common type, since its other branches are pointers to
        // TextBox and a null.
        Control* const expected = holder == "a"   ? static_cast<Control*>(&f.a)
                                  : holder == "b" ? &f.b
                                  : holder == "c" ? &f.c
                                                  : nullptr;
        QCOMPARE(activeControl(), expected);
        QCOMPARE(f.ActiveControl(), expected);
        // Qt's focus agrees: keys go where the kit says the focus is.
        QCOMPARE(f.widget()->focusWidget(), expected ? expected->widget() : f.widget());
    }

    void setFocus_refusedWhereTheControlCannotTakeIt_data() {
        QTest::addColumn<QString>("why");
        QTest::newRow("hidden") << "hidden";
        QTest::newRow("disabled") << "disabled";
        QTest::newRow("frame hidden") << "frame hidden";
        QTest::newRow("frame disabled") << "frame disabled";
        QTest::newRow("form hidden") << "form hidden";
        QTest::newRow("label") << "label";
    }
    void setFocus_refusedWhereTheControlCannotTakeIt() {
        QFETCH(QString, why);
        keypad& f = shownKeys();
        Control* target = &f.b;
        if (why == "hidden") f.b.setVisible(false);
        if (why == "disabled") f.b.setEnabled(false);
        // The box inside is still visible and enabled by its own settings; its frame alone stands
        // in the way, so the check has to look at the containers too.
        if (why == "frame hidden") f.box.setVisible(false), target = &f.inner;
        if (why == "frame disabled") f.box.setEnabled(false), target = &f.inner;
        if (why == "form hidden") f.Hide();
        if (why == "label") target = &f.lbl;
        // Hiding the form or a control can move the focus and write to the log; what counts is
        // what SetFocus adds.
        g_log.clear();
        QVERIFY(!target->SetFocus());
        QCOMPARE(g_log, QStringList{});
        QVERIFY(!target->hasFocus());
    }

    void hidingAContainer_handsItsFocusToTheForm_data() {
        QTest::addColumn<bool>("disable");
        QTest::newRow("hidden") << false;
        QTest::newRow("disabled") << true;
    }
    void hidingAContainer_handsItsFocusToTheForm() {
        QFETCH(bool, disable);
        keypad& f = shownKeys();
        // The focus must be inside the frame first, for otherwise hiding the frame would have
        // nothing to hand over.
        QVERIFY(f.inner.SetFocus());
        g_log.clear();
        disable ? f.box.setEnabled(false) : f.box.setVisible(false);
        QCOMPARE(g_log, QStringList{"inner lost"});
        QCOMPARE(f.ActiveControl(), nullptr);
        QCOMPARE(activeControl(), nullptr);
        // Keys now reach the form itself, with or without key preview.
        g_log.clear();
        // Goes to the window and not to a widget, so that Qt's own routing decides who gets it.
        // Code 88 is the X key, 120 the small letter x.
        QTest::keyClick(f.widget()->windowHandle(), Qt::Key_X);
        QCOMPARE(only(g_log, {"form", "inner"}),
                 (QStringList{"form down 88 0", "form press 120", "form up 88 0"}));
    }

    void tab_movesThroughTheTabOrderWithoutKeyEvents() {
        keypad& f = shownKeys();
        f.b.setTabStop(false);
        f.c.setTabIndex(0); // c, a, b, lbl, pic, btn, box, inner
        QVERIFY(f.a.SetFocus());
        g_log.clear();
        // From a the order goes to b, which has no tab stop, then to the label and the image,
        // which take no focus, and so ends on the button.
        QTest::keyClick(f.a.widget(), Qt::Key_Tab); // past b (no stop) and what takes no focus
        QCOMPARE(activeControl(), &f.btn);
        QTest::keyClick(f.btn.widget(), Qt::Key_Tab);
        QCOMPARE(activeControl(), &f.inner);
        // The inner box is the last in the order, so the next step wraps to c, whose tab index was
        // set to 0.
        QTest::keyClick(f.inner.widget(), Qt::Key_Tab); // round to the start
        QCOMPARE(activeControl(), &f.c);
        // Shift with Tab arrives from Qt as a key of its own, Backtab, and goes the other way
        // round the same ring.
        QTest::keyClick(f.c.widget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(activeControl(), &f.inner);
        // Code 9 is Tab: neither KeyDown nor KeyPress may report it, because the kit uses up the
        // key to move the focus.
        QCOMPARE(g_log.filter(" down 9 "), QStringList{});
        QCOMPARE(g_log.filter(" press 9"), QStringList{});
        // The release of Tab belongs to the control Tab moved to.
        QCOMPARE(g_log.filter(" up 9 "), (QStringList{"inner up 9 0", "c up 9 0", "inner up 9 1"}));
    }

    // ---- keys ----

    void keys_runInClassicOrder_data() {
        QTest::addColumn<bool>("preview");
        QTest::addColumn<QString>("swallow");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("text");
        // The form comes before the control at each stage, and Change comes before the release.
        // The digit 5 has 53 both as key code and as character.
        const QStringList all{"form down 53 0", "a down 53 0",  "form press 53", "a press 53",
                              "a change 5",     "form up 53 0", "a up 53 0"};
        QTest::newRow("preview, nothing swallowed") << true << "" << all << "5";
        QTest::newRow("no preview") << false << ""
                                    << QStringList{"a down 53 0", "a press 53", "a change 5", "a up 53 0"}
                                    << "5";
        // Dropping the key in the form's KeyDown also stops the control's KeyDown, the KeyPress
        // and the text, but not the release, which both still see.
        QTest::newRow("form keydown swallows")
            << true << "form down" << QStringList{"form down 53 0", "form up 53 0", "a up 53 0"} << "";
        QTest::newRow("control keydown swallows")
            << true << "a down" << QStringList{"form down 53 0", "a down 53 0", "form up 53 0", "a up 53 0"}
            << "";
        QTest::newRow("form keypress swallows")
            << true << "form press"
            << QStringList{"form down 53 0", "a down 53 0", "form press 53", "form up 53 0", "a up 53 0"}
            << "";
        // The press is dropped after KeyDown has run, so only the change is missing.
        QTest::newRow("control keypress swallows")
            << false << "a press" << QStringList{"a down 53 0", "a press 53", "a up 53 0"} << "";
    }
    void keys_runInClassicOrder() {
        QFETCH(bool, preview);
        QFETCH(QString, swallow);
        QFETCH(QStringList, events);
        QFETCH(QString, text);
        keypad& f = shownKeys();
        f.setKeyPreview(preview);
        f.swallow = swallow;
        QTest::keyClick(f.a.widget(), Qt::Key_5);
        QCOMPARE(g_log, events);
        QCOMPARE(f.a.Text(), text);
    }

    void keys_classicCodes_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("shift");
        QTest::addColumn<int>("ascii"); // -1: no KeyPress
        QTest::newRow("a") << int(Qt::Key_A) << 0 << "a" << 65 << 0 << 97;
        QTest::newRow("shift A") << int(Qt::Key_A) << int(Qt::ShiftModifier) << "A" << 65 << 1 << 65;
        QTest::newRow("digit 5") << int(Qt::Key_5) << 0 << "5" << 53 << 0 << 53;
        // Qt names this key after the character it types, while the classic code stands for the
        // key itself: 49 is the key 1, and 33 is the "!" in KeyPress.
        QTest::newRow("shift 1") << int(Qt::Key_Exclam) << int(Qt::ShiftModifier) << "!" << 49 << 1 << 33;
        // Keypad digits have codes of their own, 96 plus the digit, so 7 gives 103. KeyPress still
        // gets the plain character, 55.
        QTest::newRow("keypad 7") << int(Qt::Key_7) << int(Qt::KeypadModifier) << "7" << 103 << 0 << 55;
        QTest::newRow("space") << int(Qt::Key_Space) << 0 << " " << 32 << 0 << 32;
        QTest::newRow("enter") << int(Qt::Key_Return) << 0 << "\r" << 13 << 0 << 13;
        QTest::newRow("keypad enter")
            << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "\r" << 13 << 0 << 13;
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << 0 << "\b" << 8 << 0 << 8;
        QTest::newRow("escape") << int(Qt::Key_Escape) << 0 << "\x1b" << 27 << 0 << 27;
        // Keys that type no character stop at KeyDown, which the -1 stands for.
        QTest::newRow("delete") << int(Qt::Key_Delete) << 0 << "" << 46 << 0 << -1;
        QTest::newRow("page up") << int(Qt::Key_PageUp) << 0 << "" << 33 << 0 << -1;
        QTest::newRow("home") << int(Qt::Key_Home) << 0 << "" << 36 << 0 << -1;
        QTest::newRow("left") << int(Qt::Key_Left) << 0 << "" << 37 << 0 << -1;
        QTest::newRow("down") << int(Qt::Key_Down) << 0 << "" << 40 << 0 << -1;
        QTest::newRow("F1") << int(Qt::Key_F1) << 0 << "" << 112 << 0 << -1;
        QTest::newRow("F12") << int(Qt::Key_F12) << 0 << "" << 123 << 0 << -1;
        // Ctrl with a letter gives a control character, here 22 for V, and that one does go
        // through KeyPress.
        QTest::newRow("ctrl V") << int(Qt::Key_V) << int(Qt::ControlModifier) << "\x16" << 86 << 2 << 22;
        // Alt adds 4 to the shift state and holds back KeyPress, although the event carries the
        // letter x.
        QTest::newRow("alt X") << int(Qt::Key_X) << int(Qt::AltModifier) << "x" << 88 << 4 << -1;
        // The shift state adds up: 1 for Shift and 2 for Ctrl make 3, and Alt would add 4.
        QTest::newRow("ctrl shift F5")
            << int(Qt::Key_F5) << int(Qt::ControlModifier | Qt::ShiftModifier) << "" << 116 << 3 << -1;
    }
    void keys_classicCodes() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(int, code);
        QFETCH(int, shift);
        QFETCH(int, ascii);
        keypad& f = shownKeys();
        // Otherwise the typed characters and editing keys of the rows would change the box;
        // locking stops the edits but not the events.
        f.a.setLocked(true); // keeps the text out of the way; events still fire
        // One key event as the window system gives it, without the modifier keys' own events.
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        QApplication::sendEvent(f.a.widget(), &press);
        QStringList expected{QString("a down %1 %2").arg(code).arg(shift)};
        // With -1 the list ends at KeyDown, so a KeyPress that should not come makes the compare
        // fail.
        if (ascii >= 0) expected << QString("a press %1").arg(ascii);
        QCOMPARE(only(g_log, {"a down", "a press"}), expected);
    }

    void keys_aHandlerCanChangeTheTypedCharacter() {
        keypad& f = shownKeys();
        // Both letters are replaced on their way through KeyPress, so "ab" arrives in the box as
        // "XX".
        f.replace = {"a", 'X'};
        QTest::keyClicks(f.a.widget(), "ab");
        QCOMPARE(f.a.Text(), QString("XX"));
        // Character 8 is Backspace: the typed c is not inserted but takes the last X away, which
        // leaves "X".
        f.replace = {"a", 8}; // turning a character into Backspace deletes
        QTest::keyClick(f.a.widget(), Qt::Key_C);
        QCOMPARE(f.a.Text(), QString("X"));
    }

    void keyPress_followsTheFocusMovedByKeyDown() {
        keypad& f = shownKeys();
        // Key code 55 is the digit 7. The focus moves during a's KeyDown, before the character
        // belonging to that key has been handed out.
        f.onKeyDown = [&f](const QString& n, int& k) {
            if (n == "a" && k == vbKey7) f.b.SetFocus();
        };
        QTest::keyClick(f.a.widget()->windowHandle(), Qt::Key_7);
        // The key went down in a, yet its character and its release arrive in b, because each
        // stage asks anew who has the focus.
        QCOMPARE(only(g_log, {"a ", "b "}),
                 (QStringList{"a down 55 0", "a lost", "b got", "b press 55", "b change 7", "b up 55 0"}));
        QCOMPARE(f.a.Text(), QString());
        QCOMPARE(f.b.Text(), QString("7"));
    }

    // A key with no character that moved the focus has done its work: the box it reached keeps
    // its selection, so the digit typed next replaces the whole text.
    void keyDown_movingTheFocusDoesNotReachTheNewBox_data() {
        QTest::addColumn<int>("key");
        for (const auto& [name, key] : {std::pair{"left", Qt::Key_Left},
                                        {"right", Qt::Key_Right},
                                        {"up", Qt::Key_Up},
                                        {"down", Qt::Key_Down},
                                        {"home", Qt::Key_Home},
                                        {"end", Qt::Key_End},
                                        {"delete", Qt::Key_Delete}})
            QTest::newRow(name) << int(key);
    }
    void keyDown_movingTheFocusDoesNotReachTheNewBox() {
        QFETCH(int, key);
        keypad& f = shownKeys();
        f.b.setText("45");
        // Every key but 7 moves on from a, so each row's key does its work in KeyDown and has no
        // character left to deliver.
        f.onKeyDown = [&f](const QString& n, int& k) {
            if (n == "a" && k != vbKey7) f.b.SetFocus();
        };
        // Selects both characters of "45" as b gains the focus. If the arrow or Delete reached b
        // afterwards, it would undo the selection or remove the text.
        f.onFocus = [&f](const QString& what) {
            if (what == "b got") {
                f.b.setSelStart(0);
                f.b.setSelLength(2);
            }
        };
        QVERIFY(f.a.SetFocus());
        QTest::keyClick(f.a.widget(), Qt::Key(key));
        QVERIFY(f.b.hasFocus());
        // The selection is still whole, so the key ended with the focus move and was not handed on
        // to b.
        QCOMPARE(f.b.SelLength(), 2);
        QCOMPARE(f.b.Text(), QString("45"));
        // A digit typed over the whole selection replaces "45", which leaves "7" alone.
        QTest::keyClick(f.b.widget(), Qt::Key_7);
        QCOMPARE(f.b.Text(), QString("7"));
    }

    void keyUp_goesToTheControlThatHasTheFocusAtRelease_data() {
        QTest::addColumn<bool>("throughWindow");
        QTest::newRow("routed by the window") << true;
        QTest::newRow("sent to the old box") << false;
    }
    void keyUp_goesToTheControlThatHasTheFocusAtRelease() {
        QFETCH(bool, throughWindow);
        keypad& f = shownKeys();
        f.onKeyDown = [&f](const QString& n, int& k) {
            if (n == "a" && k == vbKeyDown) f.b.SetFocus();
        };
        // Through the window Qt itself sends the release to the box that has the focus by then.
        // Sent to the old box directly, it has to be passed on by the kit, and the log must be the
        // same either way.
        if (throughWindow) {
            QTest::keyPress(f.widget()->windowHandle(), Qt::Key_Down);
            QTest::keyRelease(f.widget()->windowHandle(), Qt::Key_Down);
        } else {
            QTest::keyPress(f.a.widget(), Qt::Key_Down);
            QTest::keyRelease(f.a.widget(), Qt::Key_Down);
        }
        QCOMPARE(g_log, (QStringList{"a down 40 0", "a lost", "b got", "b up 40 0"}));
    }

    void keyRepeat_repeatsKeyDownAndPressOnly() {
        keypad& f = shownKeys();
        for (int i = 0; i < 3; ++i) {
            // The last argument marks a repeat: the first press is a real one and the next two are
            // repeats of the held key.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, "1", i > 0);
            QApplication::sendEvent(f.a.widget(), &press);
            if (i < 2) {
                // A held key can also send releases between the repeats, marked as repeats too.
                // These must not count as the key going up.
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_1, Qt::NoModifier, "1", true);
                QApplication::sendEvent(f.a.widget(), &release);
            }
        }
        QKeyEvent last(QEvent::KeyRelease, Qt::Key_1, Qt::NoModifier, "1", false);
        QApplication::sendEvent(f.a.widget(), &last);
        // Three presses give three KeyDown events and three characters, but only the last, real
        // release gives a KeyUp.
        QCOMPARE(g_log.filter(" down ").size(), 3);
        QCOMPARE(g_log.filter(" up ").size(), 1);
        QCOMPARE(f.a.Text(), QString("111"));
    }

    // One key event that carries several characters (an input method, a keyboard macro): a
    // digit-only KeyPress filter judges each of them.
    void keys_eachCharacterOfAnEventIsJudged_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<bool>("advance"); // a's KeyPress moves the focus to b after a digit
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::newRow("digit, letter")
            << "1x" << false << false << QStringList{"a press 49", "a press 120"} << "1"
            << "";
        QTest::newRow("letter, digit")
            << "x1" << false << false << QStringList{"a press 120", "a press 49"} << "1"
            << "";
        QTest::newRow("digits") << "12" << false << false << QStringList{"a press 49", "a press 50"} << "12"
                                << "";
        QTest::newRow("with key preview")
            << "1x" << true << false
            << QStringList{"form press 49", "a press 49", "form press 120", "a press 120"} << "1"
            << "";
        // The first digit is accepted by a and stays in a, although its handler moves the focus.
        // The second is judged by b and goes there, so the focus is asked for again for each
        // character.
        QTest::newRow("focus moved after the first")
            << "12" << false << true << QStringList{"a press 49", "b press 50"} << "1"
            << "2";
    }
    void keys_eachCharacterOfAnEventIsJudged() {
        QFETCH(QString, text);
        QFETCH(bool, preview);
        QFETCH(bool, advance);
        QFETCH(QStringList, presses);
        QFETCH(QString, a);
        QFETCH(QString, b);
        keypad& f = shownKeys();
        f.setKeyPreview(preview);
        // Drops everything but digits. In the last row it moves the focus only for a digit from a,
        // so b keeps the second one.
        f.onKeyPress = [&](const QString& n, int& k) {
            if (k < '0' || k > '9') {
                k = 0;
                return;
            }
            if (advance && n == "a") f.b.SetFocus();
        };
        // The whole text travels in one event with the key of its first character, as an input
        // method or a macro may send it.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, text);
        QApplication::sendEvent(f.a.widget(), &press);
        QCOMPARE(only(g_log, {"a press", "b press", "form press"}), presses);
        QCOMPARE(f.a.Text(), a);
        QCOMPARE(f.b.Text(), b);
        // The widget must show the same as the kit: QLineEdit would insert the whole text of the
        // event by itself if the event reached it unfiltered.
        QCOMPARE(qobject_cast<QLineEdit*>(f.a.widget())->text(), a);
    }

    // A character reaches a box only through KeyPress. A chord with Alt, Ctrl or the Windows key
    // (and AltGr on a key where the layout puts nothing of its own) raises no KeyPress for a
    // character and types none, so a box whose KeyPress takes digits alone, or nothing while the
    // stakes are shut, keeps its text whatever the chord. KeyDown still comes first with the key
    // and the shift state, so hot keys on such chords go on working. AltGr's own characters are
    // typed, through KeyPress, and judged there.
    void keys_chordsTypeOnlyThroughKeyPress_data() {
        QTest::addColumn<QString>("rule"); // digits, shut (nothing passes), free (everything passes)
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("down");  // the form's KeyDown, "" for a key without a classic code
        QTest::addColumn<QString>("after"); // the box's text after the chord; it held "12"
        // GroupSwitchModifier is how Qt reports AltGr where it is a modifier of its own. Elsewhere
        // AltGr arrives as Ctrl and Alt together, and the rows below cover both forms.
        const int alt = Qt::AltModifier, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier,
                  altGr = Qt::GroupSwitchModifier, meta = Qt::MetaModifier, keypad = Qt::KeypadModifier;
        // The last field is the key code and shift state as the form logs them. "86 5" is the V
        // key with Shift, 1, and Alt, 4. "101 4" is the keypad 5, 96 plus 5, with Alt. AltGr and
        // the Windows key add nothing.
        struct Chord {
            const char* name;
            int key, modifiers;
            QString text, down;
        };
        const Chord chords[] = {
            {"Alt+5", Qt::Key_5, alt, "5", "53 4"},
            {"Alt+V", Qt::Key_V, alt, "v", "86 4"},
            {"Shift+Alt+V", Qt::Key_V, shift | alt, "V", "86 5"},
            {"Alt+keypad 5", Qt::Key_5, alt | keypad, "5", "101 4"},
            {"Alt+Backspace", Qt::Key_Backspace, alt, "\b", "8 4"},
            {"AltGr+5 as Ctrl+Alt", Qt::Key_5, ctrl | alt, "5", "53 6"},
            {"AltGr+V as Ctrl+Alt", Qt::Key_V, ctrl | alt, "v", "86 6"},
            {"AltGr+5, nothing on its level", Qt::Key_5, altGr, "5", "53 0"},
            {"AltGr+V, nothing on its level", Qt::Key_V, altGr, "v", "86 0"},
            {"AltGr+E, euro", Qt::Key(0x20ac), altGr, QString(QChar(0x20ac)), ""},
            {"Ctrl+5", Qt::Key_5, ctrl, "5", "53 2"},
            {"Ctrl+V", Qt::Key_V, ctrl, "\x16", "86 2"},
            {"Ctrl+Shift+5", Qt::Key_5, ctrl | shift, "5", "53 3"},
            {"Windows key+5", Qt::Key_5, meta, "5", "53 0"},
        };
        // Fourteen chords under two rules give 28 rows, and in all of them the box must still hold
        // "12".
        for (const char* rule : {"digits", "shut"})
            for (const Chord& c : chords)
                QTest::addRow("%s, %s", rule, c.name)
                    << QString(rule) << c.key << c.modifiers << c.text << c.down << QString("12");
        // The same box without a chord: the rule decides. A box that takes any character: Alt types
        // none there either, AltGr's own character goes in.
        const QString euro(QChar(0x20ac));
        // Ten more rows show that the rule alone is not what keeps the text: without a chord a
        // digit passes and Backspace deletes, and a box that takes everything still gets nothing
        // from Alt. Ctrl with Backspace removes the word before the caret, here the whole "12".
        const struct {
            const char* rule;
            Chord chord;
            QString after;
        } more[] = {
            {"digits", {"5", Qt::Key_5, 0, "5", "53 0"}, "125"},
            {"digits", {"V", Qt::Key_V, 0, "v", "86 0"}, "12"},
            {"digits", {"Backspace", Qt::Key_Backspace, 0, "\b", "8 0"}, "1"},
            {"shut", {"5", Qt::Key_5, 0, "5", "53 0"}, "12"},
            {"free", {"V", Qt::Key_V, 0, "v", "86 0"}, "12v"},
            {"free", {"Alt+V", Qt::Key_V, alt, "v", "86 4"}, "12"},
            {"free", {"Alt+Backspace", Qt::Key_Backspace, alt, "\b", "8 4"}, "12"},
            {"free", {"AltGr+5, nothing on its level", Qt::Key_5, altGr, "5", "53 0"}, "12"},
            {"free", {"AltGr+E, euro", Qt::Key(0x20ac), altGr, euro, ""}, "12" + euro},
            {"free", {"Ctrl+Backspace", Qt::Key_Backspace, ctrl, "\b", "8 2"}, ""},
        };
        for (const auto& m : more)
            QTest::addRow("%s, %s", m.rule, m.chord.name)
                << QString(m.rule) << m.chord.key << m.chord.modifiers << m.chord.text << m.chord.down
                << m.after;
    }
    void keys_chordsTypeOnlyThroughKeyPress() {
        QFETCH(QString, rule);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, down);
        QFETCH(QString, after);
        // If Ctrl+V pasted in spite of the rule, this text would show up in the box.
        QGuiApplication::clipboard()->setText("99");
        keypad& f = shownKeys();
        // With key preview the form's KeyDown logs the key first, which is where the expected
        // codes are read from.
        f.setKeyPreview(true);
        f.onKeyPress = [&rule](const QString&, int& k) {
            // Code 8, Backspace, counts as a digit here, since such a filter has to let the
            // operator correct the entry.
            const bool digit = (k >= '0' && k <= '9') || k == 8;
            if (rule == "shut" || (rule == "digits" && !digit)) k = 0;
        };
        f.a.setText("12");
        QVERIFY(f.a.SetFocus());
        // A write by code leaves the caret at the start, where Backspace would find nothing to
        // delete and a digit would go in front.
        f.a.setSelStart(2);
        g_log.clear();
        // Sends the row's own text with the key, since the text Qt would work out for a chord need
        // not be what a keyboard layout delivers.
        QTest::sendKeyEvent(QTest::Click, f.a.widget(), Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f.a.Text(), after);
        QCOMPARE(qobject_cast<QLineEdit*>(f.a.widget())->text(), after);
        // The euro sign has no classic key code, so its rows leave this column empty and are
        // judged by the text alone.
        if (!down.isEmpty()) QVERIFY2(g_log.contains("form down " + down), qPrintable(g_log.join(", ")));
    }

    // ---- text: Change, MaxLength, Locked ----

    void change_firesInsideEveryChangingWrite_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("typed") << "typed" << QStringList{"a change 1", "a change 12"};
        QTest::newRow("code") << "code" << QStringList{"a change 12"};
        QTest::newRow("same text by code") << "same" << QStringList{};
        QTest::newRow("backspace") << "backspace" << QStringList{"a change 1"};
    }
    void change_firesInsideEveryChangingWrite() {
        QFETCH(QString, how);
        QFETCH(QStringList, events);
        keypad& f = shownKeys();
        // These two rows start from a filled box. The log is cleared afterwards, because the write
        // that fills it raises a Change as well.
        if (how == "same" || how == "backspace") {
            f.a.setText("12");
            f.a.setSelStart(2);
            g_log.clear();
        }
        if (how == "typed") QTest::keyClicks(f.a.widget(), "12");
        if (how == "code") f.a.setText("12");
        // The text is the one already there, so no Change may come; a handler that writes back an
        // unchanged value thus ends there.
        if (how == "same") f.a.setText("12");
        if (how == "backspace") QTest::keyClick(f.a.widget(), Qt::Key_Backspace);
        QCOMPARE(only(g_log, {"a change"}), events);
    }

    void change_handlersNest() {
        keypad& f = shownKeys();
        f.a.Change = [&f] {
            note("a begins");
            // This write runs b's Change to its end before it returns, so the next line of this
            // handler reads b as b's handler left it.
            f.b.setText(f.a.Text() + "!");
            note("a ends with b = " + f.b.Text());
        };
        // A Change that rewrites its own box runs again inside the write (negative to positive).
        f.b.Change = [&f] {
            note("b " + f.b.Text());
            // For "-7!" the value is -7, so the box is rewritten with "7" and its Change runs
            // again, nested; the second run sees 7 and stops. "-!" has no value below zero and
            // stays.
            if (f.b.Val() < 0) f.b.setText(QString::number(-f.b.Val()));
        };
        QTest::keyClicks(f.a.widget(), "-7");
        // Two keys give two passes through a's handler, and b's lines stand between its beginning
        // and its end. In the second pass "b -7!" is followed by the nested "b 7".
        QCOMPARE(g_log.filter(QRegularExpression("^(a begins|a ends|b )")),
                 (QStringList{"a begins", "b -!", "a ends with b = -!", "a begins", "b -7!", "b 7",
                              "a ends with b = 7"}));
        QCOMPARE(f.b.Text(), QString("7"));
        QCOMPARE(f.b.Val(), 7.0);
    }

    // A Change handler that keeps writing a box with a new text (its own, or one whose Change
    // writes back) stops at the kit's nesting bound with a critical message, not a stack overflow.
    void change_runawayNestingStopsAtTheBound_data() {
        QTest::addColumn<bool>("twoBoxes");
        QTest::newRow("a box writing itself") << false;
        QTest::newRow("two boxes writing each other") << true;
    }
    void change_runawayNestingStopsAtTheBound() {
        QFETCH(bool, twoBoxes);
        keypad& f = shownKeys();
        int fired = 0;
        TextBox& other = twoBoxes ? f.b : f.a;
        // Counting up makes every written text differ from the last. With an equal text no Change
        // would fire and the chain would end by itself.
        f.a.Change = [&] { other.setText(QString::number(++fired)); };
        f.b.Change = [&] { f.a.setText(QString::number(++fired)); };
        // Has to be announced before the key is typed. Qt Test also fails the case if this message
        // never comes, so the line is a check as well.
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression(QString("Change events ran %1 deep inside each other \\(at "
                                                        "keypad\\.(a|b)\\)")
                                                    .arg(MaxChangeNesting)));
        QTest::keyClick(f.a.widget(), Qt::Key_0);
        // Counts the handlers that ran: the bound is reached exactly, and the write beyond it
        // raises no further Change.
        QCOMPARE(fired, MaxChangeNesting);
        // The deepest write still took effect, in the widget too.
        const QString last = QString::number(MaxChangeNesting);
        // With two boxes the writes take turns: the first goes to b, the second to a. A bound of 4
        // would therefore end in a and a bound of 5 in b; with one box it is always a.
        TextBox& written = (twoBoxes && MaxChangeNesting % 2 == 0) ? f.a : other;
        QCOMPARE(written.Text(), last);
        QCOMPARE(qobject_cast<QLineEdit*>(written.widget())->text(), last);
        // The bound is on nesting only: Change fires again afterwards, and nests as before.
        fired = 0;
        // Also takes the runaway handler away, so a single write must now give a single Change.
        f.a.Change = [&] { ++fired; };
        f.a.setText("again");
        QCOMPARE(fired, 1);
    }

    void maxLength_limitsTypingOnly() {
        keypad& f = shownKeys();
        f.a.setMaxLength(3);
        QTest::keyClicks(f.a.widget(), "12345");
        QCOMPARE(f.a.Text(), QString("123"));
        QCOMPARE(only(g_log, {"a press"}).size(), 5); // the keys still reach KeyPress
        // The limit holds back the operator only; code writes seven characters into a box of
        // three, and the widget shows them all.
        f.a.setText("1234567");
        QCOMPARE(f.a.Text(), QString("1234567"));
        QCOMPARE(qobject_cast<QLineEdit*>(f.a.widget())->text(), QString("1234567"));
        // A typed character replaces a selection even at the limit.
        f.a.setText("123");
        f.a.setSelStart(0);
        // Replacing one selected character leaves the length at three, so the limit has no reason
        // to refuse: "123" becomes "923".
        f.a.setSelLength(1);
        QTest::keyClick(f.a.widget(), Qt::Key_9);
        QCOMPARE(f.a.Text(), QString("923"));
    }

    // QLineEdit keeps 32,767 characters unless told otherwise; code may write any length, whether
    // the widget is made before or after the write, and typing keeps all of it.
    void maxLength_codeWritesAnyLength_data() {
        QTest::addColumn<bool>("widgetFirst");
        QTest::newRow("widget made before the write") << true;
        QTest::newRow("widget made after the write") << false;
    }
    void maxLength_codeWritesAnyLength() {
        QFETCH(bool, widgetFirst);
        keypad& f = forms().get<keypad>();
        // Longer than the 32,767 characters QLineEdit starts with, so a limit left at its default
        // would cut the text.
        const QString text(40000, u'7');
        if (widgetFirst) f.Show();
        f.a.setText(text);
        if (!widgetFirst) f.Show();
        QCOMPARE(qobject_cast<QLineEdit*>(f.a.widget())->text(), text);
        f.a.SetFocus();
        // The caret is at the start after a write by code; End brings it behind the last
        // character, where the 1 is expected.
        QTest::keyClick(f.a.widget(), Qt::Key_End);
        QTest::keyClick(f.a.widget(), Qt::Key_1);
        // The length is compared first, so a cut text fails on two short numbers before the long
        // texts are compared.
        QCOMPARE(f.a.Text().size(), 40001);
        QCOMPARE(f.a.Text(), text + "1");
    }

    // An input method (an on-screen keyboard, compose input) commits text with one event; a locked
    // box refuses it whether it was locked before its widget existed or after.
    void locked_refusesInputMethodText_data() {
        QTest::addColumn<bool>("lockBeforeWidget");
        QTest::addColumn<bool>("noPaste");
        QTest::newRow("locked before the widget") << true << false;
        QTest::newRow("locked after the widget") << false << false;
        QTest::newRow("no-paste box locked before the widget") << true << true;
    }
    void locked_refusesInputMethodText() {
        QFETCH(bool, lockBeforeWidget);
        QFETCH(bool, noPaste);
        keypad& f = forms().get<keypad>();
        f.b.setNoPaste(noPaste);
        f.b.setText("12");
        if (lockBeforeWidget) {
            f.b.setLocked(true);
            // Makes sure that the lock was set with no widget there to tell, so the kit has to
            // apply it when the widget is made.
            QVERIFY(!f.b.hasWidget());
        }
        f.Show();
        if (!lockBeforeWidget) f.b.setLocked(true);
        const auto commit = [](TextBox& box, const QString& text) {
            QVERIFY(box.SetFocus());
            QInputMethodEvent ev;
            ev.setCommitString(text);
            QApplication::sendEvent(box.widget(), &ev);
        };
        // The same event types into an unlocked box.
        commit(f.a, "99");
        QCOMPARE(f.a.Text(), QString("99"));
        g_log.clear();
        commit(f.b, "34");
        QCOMPARE(f.b.Text(), QString("12"));
        QCOMPARE(qobject_cast<QLineEdit*>(f.b.widget())->text(), QString("12"));
        QCOMPARE(only(g_log, {"b change"}), QStringList{});
        // With the attribute off Qt offers the box no input method at all, so composed text is
        // stopped before it is sent as well as when it arrives.
        QVERIFY(!f.b.widget()->testAttribute(Qt::WA_InputMethodEnabled));
        // Unlocked, the operator has the box back (a no-paste box takes typed keys only).
        f.b.setLocked(false);
        // Unlocking must not open a box that takes no pasted text: there the attribute stays off,
        // because the two reasons for closing it are independent.
        QCOMPARE(f.b.widget()->testAttribute(Qt::WA_InputMethodEnabled), !noPaste);
        // Behind the "12", so that the committed "34" makes "1234".
        f.b.setSelStart(2);
        commit(f.b, "34");
        QCOMPARE(f.b.Text(), QString(noPaste ? "12" : "1234"));
    }

    void locked_stopsTheOperatorNotTheCode() {
        keypad& f = shownKeys();
        f.a.setText("12");
        f.a.setLocked(true);
        g_log.clear();
        QTest::keyClick(f.a.widget(), Qt::Key_9);
        QTest::keyClick(f.a.widget(), Qt::Key_Backspace);
        QCOMPARE(f.a.Text(), QString("12"));
        // A locked box still reports every stage of a key, here 57 for the digit 9 and 8 for
        // Backspace, so hot keys and handlers go on working. Only the change is left out.
        QCOMPARE(only(g_log, {"a "}), (QStringList{"a down 57 0", "a press 57", "a up 57 0", "a down 8 0",
                                                   "a press 8", "a up 8 0"}));
        f.a.setText("34");
        QCOMPARE(f.a.Text(), QString("34"));
        f.a.setLocked(false);
        QTest::keyClick(f.a.widget(), Qt::Key_5);
        QCOMPARE(f.a.Text(), QString("534")); // a write by code leaves the caret at the start
    }

    // ---- paste ----

    void noPaste_closesEveryWayOfPasting_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("Ctrl+V") << "ctrl+v";
        QTest::newRow("Shift+Insert") << "shift+insert";
        QTest::newRow("middle button") << "middle";
        QTest::newRow("drag and drop") << "drop";
        QTest::newRow("context menu") << "menu";
        QTest::newRow("input method") << "input method";
    }
    void noPaste_closesEveryWayOfPasting() {
        QFETCH(QString, way);
        keypad& f = shownKeys();
        f.b.setNoPaste(true);
        QClipboard* clip = QGuiApplication::clipboard();
        clip->setText("99");
        // Some platforms have a second clipboard for the marked text, which the middle button
        // pastes from; elsewhere there is none to fill.
        if (clip->supportsSelection()) clip->setText("99", QClipboard::Selection);
        // Tries the row's way on one box. It answers false only when no context menu came up, so
        // the caller can tell that the menu was missing from a menu that pasted nothing.
        const auto paste = [&](TextBox& box) {
            box.SetFocus();
            QWidget* w = box.widget();
            if (way == "ctrl+v") QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
            if (way == "shift+insert") QTest::keyClick(w, Qt::Key_Insert, Qt::ShiftModifier);
            if (way == "middle") QTest::mouseClick(w, Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5));
            if (way == "drop") {
                QMimeData mime;
                mime.setText("99");
                // A drop is preceded by an enter event, in which the widget says whether it takes
                // the data, so both are sent in that order. The data outlives both, since
                // sendEvent() returns after the event was handled.
                QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(w, &enter);
                QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(w, &drop);
            }
            if (way == "menu") {
                // Whatever menu comes up, its Paste is chosen. The ordinary box's menu is waited
                // for; a box closed to pasting must show none, up at once or queued.
                QContextMenuEvent ev(QContextMenuEvent::Mouse, QPoint(5, 5), w->mapToGlobal(QPoint(5, 5)));
                QApplication::sendEvent(w, &ev);
                QMenu* menu = nullptr;
                const auto up = [&menu] {
                    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    return menu != nullptr;
                };
                const auto upAtOnceOrQueued = [&up] {
                    if (up()) return true;
                    QCoreApplication::processEvents();
                    return up();
                };
                // The wait is spent only where a menu should come. For the closed box, waiting
                // would cost the full time-out on each run, so one round of events has to do.
                if (!(box.NoPaste() ? upAtOnceOrQueued() : QTest::qWaitFor(up))) return false;
                // The ampersand marks the shortcut letter and may stand anywhere in the word, so
                // it is removed first. Comparing the beginning alone allows for a shortcut printed
                // behind the name.
                for (QAction* act : menu->actions())
                    if (act->text().remove(u'&').startsWith("Paste")) act->trigger();
                menu->close();
                return true;
            }
            if (way == "input method") {
                QInputMethodEvent ev;
                // A pasted text can also arrive as the commit of an input method, which raises no
                // key event at all.
                ev.setCommitString("99");
                QApplication::sendEvent(w, &ev);
            }
            return true;
        };
        // The same way does paste into an ordinary box, so the case is not empty.
        const bool reached = paste(f.a);
        // Without a second clipboard the middle button pastes nowhere, so nothing can be asked of
        // the ordinary box in that row.
        const bool pastes = way != "middle" || clip->supportsSelection();
        if (pastes) {
            QVERIFY2(reached, "the ordinary box offered no way to paste");
            QCOMPARE(f.a.Text(), QString("99"));
        }
        g_log.clear();
        paste(f.b);
        QCOMPARE(f.b.Text(), QString());
        QCOMPARE(qobject_cast<QLineEdit*>(f.b.widget())->text(), QString());
        // An empty box at the end is not enough: text that went in and was taken out again would
        // have raised a Change.
        QCOMPARE(only(g_log, {"b change"}), QStringList{});
        // Typing still works.
        QTest::keyClick(f.b.widget(), Qt::Key_4);
        QCOMPARE(f.b.Text(), QString("4"));
    }

    // ---- mouse ----

    void mouse_downComesBeforeAndApartFromClick_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("button");
        QTest::addColumn<QStringList>("events");
        // The click lands at pixel 10, 5, which the handler gets as 150 and 75. Labels and images
        // click with either button, command buttons and text boxes with the left one only.
        QTest::newRow("label left") << "lbl" << 1
                                    << QStringList{"lbl mousedown 1 0 150 75", "lbl mouseup 1", "lbl click"};
        QTest::newRow("label right") << "lbl" << 2
                                     << QStringList{"lbl mousedown 2 0 150 75", "lbl mouseup 2", "lbl click"};
        QTest::newRow("image right") << "pic" << 2
                                     << QStringList{"pic mousedown 2 0 150 75", "pic mouseup 2", "pic click"};
        QTest::newRow("button left") << "btn" << 1
                                     << QStringList{"btn mousedown 1 0 150 75", "btn mouseup 1", "btn click"};
        QTest::newRow("button right")
            << "btn" << 2 << QStringList{"btn mousedown 2 0 150 75", "btn mouseup 2"};
        QTest::newRow("text box right") << "a" << 2 << QStringList{"a mousedown 2 0 150 75", "a mouseup 2"};
        QTest::newRow("text box left")
            << "a" << 1 << QStringList{"a mousedown 1 0 150 75", "a mouseup 1", "a click"};
    }
    void mouse_downComesBeforeAndApartFromClick() {
        QFETCH(QString, control);
        QFETCH(int, button);
        QFETCH(QStringList, events);
        keypad& f = shownKeys();
        // The focus starts on another box, so a click on a has to move it and leaves the "a got"
        // line looked for below.
        f.b.SetFocus();
        Control* c = nullptr;
        for (Control* x : f.Controls())
            if (x->Name() == control) c = x;
        g_log.clear();
        QTest::mouseClick(c->widget(), button == 1 ? Qt::LeftButton : Qt::RightButton, Qt::NoModifier,
                          QPoint(10, 5));
        // Leaves out the focus lines of the clicked control and keeps the mouse events in their
        // order.
        QCOMPARE(only(g_log, {control + " "}).filter(QRegularExpression(" (mouse|click)")), events);
        // A box takes the focus before its MouseDown.
        if (control == "a") QCOMPARE(g_log.indexOf("a got"), g_log.indexOf(events.first()) - 1);
    }

    void mouse_doubleClick() {
        keypad& f = shownKeys();
        QTest::mouseClick(f.lbl.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        QTest::mouseDClick(f.lbl.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        // Ends the double click as a mouse does. This second release must not raise another Click,
        // so the log shows one of each.
        QTest::mouseRelease(f.lbl.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        QCOMPARE(only(g_log, {"lbl click", "lbl dblclick"}), (QStringList{"lbl click", "lbl dblclick"}));
    }

    void mouse_onADisabledControlGoesToItsContainer() {
        keypad& f = shownKeys();
        f.lbl.setEnabled(false);
        QTest::mouseClick(f.lbl.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        // The label has handlers for both events and logs none of them: a disabled control is
        // passed over, and the form receives the press and the click.
        QCOMPARE(only(g_log, {"lbl", "form"}), (QStringList{"form mousedown 1", "form click"}));
    }

    // ---- writes ----

    // A write of the value a property has already must not touch the widget: no palette, font,
    // place or title change, no repaint. The same write with another value does, so the count is
    // seen to work.
    void writes_ofTheCurrentValueTouchNoWidget_data() {
        QTest::addColumn<int>("write");
        // The position in this list is the number that the switch below works by, so a new name
        // needs its branch at the same place. The last one is the default branch.
        const char* names[] = {"label caption", "button caption", "fore colour",      "back colour", "place",
                               "font",          "form caption",   "form back colour", "form place"};
        for (int i = 0; i < int(std::size(names)); ++i)
            QTest::newRow(names[i]) << i;
    }
    void writes_ofTheCurrentValueTouchNoWidget() {
        QFETCH(int, write);
        keypad& f = shownKeys();
        // The number becomes part of the value, so the same number writes the same value and
        // another number a different one. Places grow by 15 units for each step, which is one
        // whole pixel; less might change nothing on the screen.
        const auto apply = [&f, write](int v) {
            const QColor colour(v, 40, 40);
            switch (write) {
            case 0:
                return f.lbl.setCaption(QString("L%1").arg(v));
            case 1:
                return f.btn.setCaption(QString("B%1").arg(v));
            case 2:
                return f.btn.setForeColor(colour);
            case 3:
                return f.a.setBackColor(colour);
            case 4:
                return f.lbl.Move(300, 300, 600 + 15 * v, 300);
            case 5:
                return f.a.setFont("DejaVu Sans", 8 + v, false);
            case 6:
                return f.setCaption(QString("F%1").arg(v));
            case 7:
                return f.setBackColor(colour);
            default:
                return f.Move(0, 0, 9000 + 15 * v, 6000);
            }
        };
        // Counts just the events that show a change in looks or place, so mouse, focus and timer
        // events cannot disturb the count. Answering false lets each event go on to its widget.
        struct Counter : QObject {
            int events = 0;
            bool eventFilter(QObject*, QEvent* e) override {
                switch (e->type()) {
                case QEvent::Paint:
                case QEvent::UpdateRequest:
                case QEvent::PaletteChange:
                case QEvent::FontChange:
                case QEvent::Move:
                case QEvent::Resize:
                case QEvent::WindowTitleChange:
                    ++events;
                    break;
                default:
                    break;
                }
                return false;
            }
        } counter;
        const auto settle = [] {
            // Handling one posted event can post others, a resize leading to a repaint for
            // example, so a single round might leave some for the next count.
            for (int i = 0; i < 3; ++i) {
                QCoreApplication::sendPostedEvents();
                doevents();
            }
        };
        // The form and the three controls that the writes address. The filters come before the
        // first write, and what that write causes is thrown away with the reset.
        for (QWidget* w : {f.widget(), f.lbl.widget(), f.btn.widget(), f.a.widget()})
            w->installEventFilter(&counter);
        // Brings the property to a known value first, since the value a control starts with need
        // not be the one written here.
        apply(1);
        settle();
        counter.events = 0;
        apply(1);
        settle();
        QCOMPARE(counter.events, 0);
        apply(2);
        settle();
        // The same write with another number must be noticed; otherwise a filter that counts
        // nothing would let the check above pass.
        QVERIFY(counter.events > 0);
    }

    // ---- timers ----

    void timer_neverRunsInsideItself() {
        ticker& f = forms().get<ticker>();
        int entered = 0, depth = 0, maxDepth = 0;
        f.tick.Tick = [&] {
            ++entered;
            // The depth goes up on entry and down on exit, so a tick that came while another was
            // running would raise the greatest depth to 2.
            maxDepth = std::max(maxDepth, ++depth);
            if (entered == 1) {
                // The first tick starts its timer's count again (as a handler that switches its
                // clock off and on does) and pumps the queue, as one that shows a wait box does,
                // until the restarted timer has certainly fallen due inside.
                f.tick.setEnabled(false);
                f.tick.setEnabled(true);
                letTimersFallDue(5);
            }
            --depth;
        };
        f.tick.setInterval(5);
        f.tick.setEnabled(true);
        // The first tick had stopped and restarted the timer while running. Further ticks show
        // that holding back the nested one did not silence it for good.
        QTRY_VERIFY(entered >= 3); // it goes on ticking afterwards
        QCOMPARE(maxDepth, 1);
    }

    void timer_runsOnlyWhileEnabledWithAnInterval_data() {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("interval");
        QTest::addColumn<bool>("ticks");
        QTest::newRow("enabled, interval") << true << 5 << true;
        QTest::newRow("disabled") << false << 5 << false;
        QTest::newRow("interval 0") << true << 0 << false;
    }
    void timer_runsOnlyWhileEnabledWithAnInterval() {
        QFETCH(bool, enabled);
        QFETCH(int, interval);
        QFETCH(bool, ticks);
        ticker& f = forms().get<ticker>();
        int n = 0;
        f.tick.Tick = [&] { ++n; };
        f.tick.setInterval(interval);
        f.tick.setEnabled(enabled);
        // Where ticks are due, the case waits for the first one. Where none may come, it waits
        // until a five-millisecond timer would have ticked, so a wrongly running one would be
        // seen.
        if (ticks)
            QTRY_VERIFY(n > 0);
        else
            letTimersFallDue(5);
        QCOMPARE(n > 0, ticks);
        // Ends the running row's timer and repeats the wait, which checks that switching off works
        // in the middle of ticking as well.
        f.tick.setEnabled(false);
        const int stopped = n;
        letTimersFallDue(5);
        QCOMPARE(n, stopped);
    }

    void doevents_runsWhatIsQueued() {
        bool ran = false;
        QTimer::singleShot(0, [&] { ran = true; });
        // A zero timer is due at once but needs the event loop, so it runs only if this call
        // handles what is waiting.
        doevents();
        QVERIFY(ran);
    }

    // ---- control arrays ----

    void array_boundsAndIndexes_data() {
        QTest::addColumn<int>("lbound");
        QTest::addColumn<int>("ubound");
        QTest::newRow("0 to 11") << 0 << 11;
        QTest::newRow("1 to 144") << 1 << 144;
        QTest::newRow("0 to 999") << 0 << 999;
    }
    void array_boundsAndIndexes() {
        QFETCH(int, lbound);
        QFETCH(int, ubound);
        struct arrays : Form {
            arrays(int lo, int hi) : cells(this, "cells", lo, hi) {
                Move(0, 0, 15360, 11520);
                for (int i = lo; i <= hi; ++i)
                    cells[i].Move(60 + 480 * ((i - lo) % 30), 60 + 300 * ((i - lo) / 30), 450, 285);
            }
            TextBox before{this, "before"};
            ControlArray<TextBox> cells;
        } f(lbound, ubound);
        QCOMPARE(f.cells.LBound(), lbound);
        QCOMPARE(f.cells.UBound(), ubound);
        QCOMPARE(f.cells.Count(), ubound - lbound + 1);
        // The elements follow the control before them, in index order.
        QCOMPARE(int(f.Controls().size()), ubound - lbound + 2);
        for (int i = lbound; i <= ubound; ++i) {
            QCOMPARE(f.cells(i).Index(), i);
            // The square brackets and the list of controls must lead to the same object; the shift
            // by one is again the box before the array.
            QCOMPARE(f.Controls()[size_t(i - lbound + 1)], &f.cells[i]);
        }
        // The round brackets check the index and throw, both just above and just below the bounds.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, f.cells(ubound + 1));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, f.cells(lbound - 1));

        // One handler per event serves every element and learns the index, from real input.
        QStringList seen;
        f.cells.Change = [&](int Index) {
            seen << QString("change %1 %2").arg(Index).arg(f.cells[Index].Text());
        };
        f.cells.KeyPress = [&](int Index, int& KeyAscii) {
            seen << QString("press %1 %2").arg(Index).arg(KeyAscii);
            // Swallowed in the shared handler, so "x" gives a press line with 120 and no change
            // line after it.
            if (KeyAscii == 'x') KeyAscii = 0;
        };
        f.cells.MouseDown = [&](int Index, int Button, int, float, float) {
            seen << QString("mousedown %1 %2").arg(Index).arg(Button);
        };
        f.Show();
        const int last = ubound;
        QTest::mouseClick(f.cells[last].widget(), Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
        // The digit gives a press with 55 and a change; only the last element is typed into, so
        // its index must appear in these lines.
        QTest::keyClicks(f.cells[last].widget(), "7x");
        f.cells[lbound].setText("1");
        QCOMPARE(seen, (QStringList{QString("mousedown %1 2").arg(last), QString("press %1 55").arg(last),
                                    QString("change %1 7").arg(last), QString("press %1 120").arg(last),
                                    QString("change %1 1").arg(lbound)}));
        // This form was not made by the registry, so the case unloads it itself and does not leave
        // it to cleanup().
        f.Unload();
    }

    // Bounds at either end of int's range: the loops over them must not wrap.
    void array_boundsAtTheEndsOfInt_data() {
        QTest::addColumn<int>("lbound");
        QTest::addColumn<int>("ubound");
        QTest::newRow("up to INT_MAX") << INT_MAX - 2 << INT_MAX;
        QTest::newRow("only INT_MAX") << INT_MAX << INT_MAX;
        QTest::newRow("from INT_MIN") << INT_MIN << INT_MIN + 2;
    }
    void array_boundsAtTheEndsOfInt() {
        QFETCH(int, lbound);
        QFETCH(int, ubound);
        struct edge : Form {
            edge(int lo, int hi) : cells(this, "cells", lo, hi) {
                Move(0, 0, 9000, 3000);
                int x = 60;
                // Goes over the elements and not over the indexes: a loop counting up to INT_MAX
                // with "less or equal" would overflow and never end.
                for (TextBox& c : cells) {
                    c.Move(x, 60, 900, 375);
                    x += 1000;
                }
            }
            ControlArray<TextBox> cells;
        } f(lbound, ubound);
        // Worked out in 64 bits, where no pair of bounds can overflow. The rows give 3, 1 and 3.
        const int count = int(qint64(ubound) - lbound + 1);
        QCOMPARE(f.cells.Count(), count);
        QCOMPARE(f.cells.LBound(), lbound);
        QCOMPARE(f.cells.UBound(), ubound);
        QCOMPARE(f.cells[ubound].Index(), ubound);
        QCOMPARE(f.cells[lbound].Index(), lbound);
        // Indexes beyond the bounds, and as far from them as int goes, are refused.
        for (int outside : {INT_MIN, INT_MAX, lbound == INT_MIN ? ubound + 1 : lbound - 1}) {
            // In the rows that reach INT_MAX or INT_MIN that end is a valid index and is no
            // subject for this loop.
            if (outside >= lbound && outside <= ubound) continue;
            QVERIFY(!f.cells.contains(outside));
            QVERIFY_THROWS_EXCEPTION(std::out_of_range, f.cells(outside));
        }
        // The one handler learns each element's index, from real input.
        QStringList seen;
        f.cells.Change = [&](int Index) {
            seen << QString("change %1 %2").arg(Index).arg(f.cells[Index].Text());
        };
        f.Show();
        QTest::keyClick(f.cells[ubound].widget(), Qt::Key_4);
        QTest::keyClick(f.cells[lbound].widget(), Qt::Key_5);
        QStringList expected{QString("change %1 4").arg(ubound)};
        // In the row with a single element both keys go into the same box, so the second change
        // reads "45"; otherwise each box holds its own digit.
        expected << QString("change %1 %2").arg(lbound).arg(lbound == ubound ? "45" : "5");
        QCOMPARE(seen, expected);
        f.Unload();
    }

    void array_elementsInDifferentFrames() {
        struct rooms : Form {
            rooms() {
                Move(0, 0, 12000, 6000);
                for (int k = 0; k < 3; ++k)
                    room[k].Move(0, 0, 9000, 3000);
                for (int i = 0; i < 30; ++i)
                    cell[i].Move(60 + 600 * (i % 10), 300, 540, 285);
            }
            ControlArray<Frame> room{this, "room", 0, 2};
            // The container is asked for by index: i / 10 puts 0 to 9 in the first frame, 10 to 19
            // in the second and 20 to 29 in the third. The frames must be declared first, since
            // they are used while the boxes are made.
            ControlArray<TextBox> cell{[this](int i) -> Container* { return &room[i / 10]; }, "cell", 0, 29};
        } f;
        // Takes the indexes on both sides of the border between the first two frames as well as
        // the first and the last.
        for (int i : {0, 9, 10, 29})
            QCOMPARE(f.cell[i].container(), &f.room[i / 10]);
        QCOMPARE(f.room[1].children().size(), size_t(10));
        f.room[0].setVisible(false);
        f.room[2].setVisible(false);
        f.Show();
        // The first frame was hidden before the form was shown, so its boxes were not needed yet
        // and have no widgets.
        QVERIFY(!f.cell[5].hasWidget());
        QVERIFY(f.cell[15].widget()->isVisible());
        QCOMPARE(f.cell[15].widget()->parentWidget(), f.room[1].widget());
        // A box in a hidden frame refuses the focus even though it is not hidden itself.
        QVERIFY(!f.cell[5].SetFocus());
        QVERIFY(f.cell[15].SetFocus());
        // Showing a room makes its cells; hiding the one with the focus hands it to the form.
        f.room[0].setVisible(true);
        QVERIFY(f.cell[5].widget()->isVisible());
        f.room[1].setVisible(false);
        QCOMPARE(activeControl(), nullptr);
        f.Unload();
    }

    void array_eventsOfTimersAndScrollBars() {
        struct strips : Form {
            strips() {
                for (int i = 1; i <= 3; ++i)
                    bar[i].Move(300 + 400 * i, 300, 255, 2000);
                for (Timer& t : clocks)
                    t.setEnabled(false);
            }
            // Starts at 1, so the handlers must pass on the array's own index and not a count from
            // 0: bar 2 has to report as 2.
            ControlArray<VScrollBar> bar{this, "bar", 1, 3};
            ControlArray<Timer> clocks{this, "clocks", 0, 1};
        } f;
        QStringList seen;
        f.bar.Change = [&](int Index) {
            seen << QString("change %1 %2").arg(Index).arg(f.bar[Index].Value());
        };
        f.bar.Scroll = [&](int Index) { seen << QString("scroll %1").arg(Index); };
        f.clocks.Tick = [&](int Index) {
            seen << QString("tick %1").arg(Index);
            // Stops after one tick; more of them would lengthen the list and make the compare
            // depend on the time taken.
            f.clocks[Index].setEnabled(false);
        };
        f.Show();
        // A value set by code raises Change but not Scroll, so the expected list has no scroll
        // line.
        f.bar[2].setValue(7);
        f.clocks[1].setInterval(5);
        f.clocks[1].setEnabled(true);
        // The change is logged at once and the tick comes from the event loop, which this waiting
        // compare keeps running.
        QTRY_COMPARE(seen.size(), 2);
        QCOMPARE(seen, (QStringList{"change 2 7", "tick 1"}));
        f.Unload();
    }

    void setContainer_movesAControlIntoAFrame() {
        keypad& f = shownKeys();
        f.c.Move(150, 150, 1500, 375);
        f.c.setContainer(&f.box);
        QCOMPARE(f.c.container(), &f.box);
        QCOMPARE(f.c.widget()->parentWidget(), f.box.widget());
        // The place is kept and now counts from the frame: 150 units are 10 pixels from its
        // corner.
        QCOMPARE(f.c.widget()->pos(), QPoint(10, 10));
        QVERIFY(f.c.SetFocus());
        g_log.clear();
        f.box.setVisible(false);
        QVERIFY(!f.c.widget()->isVisible());
        // The control belongs to the frame in every way: hiding the frame hides it and takes the
        // focus from it.
        QCOMPARE(g_log, QStringList{"c lost"});
        f.box.setContainer(&f.box); // never into itself
        QCOMPARE(f.box.container(), static_cast<Container*>(&f));
        // A frame made after the control it took in goes first when its form is destroyed.
        struct late : Form {
            TextBox early{this, "early"};
            Frame pad{this, "pad"};
        };
        // Made with new so that the case decides when it is destroyed. Members go in reverse
        // order, so the frame is destroyed first, while its widget is still the parent of the
        // earlier box's widget.
        auto* l = new late;
        l->Show();
        l->early.setContainer(&l->pad);
        QCOMPARE(l->early.widget()->parentWidget(), l->pad.widget());
        delete l;
    }

    // ---- widgets made on demand ----

    void widgets_comeWhenShownAndKeepTheOrder() {
        keypad& f = forms().get<keypad>();
        // The label covers 300 to 1200 from the top and box b begins at 900, so the middle of b,
        // at about 1087, lies under the label.
        f.lbl.Move(300, 300, 3000, 900); // under a and b, created after them
        f.b.setVisible(false);
        QVERIFY(!f.a.hasWidget());
        f.Show();
        QVERIFY(f.a.hasWidget());
        // A control that is hidden when its form comes up gets no widget until it is shown.
        QVERIFY(!f.b.hasWidget());
        f.b.setVisible(true);
        QVERIFY(f.b.hasWidget());
        // b was made after lbl but comes before it in the form: lbl stays on top.
        const QPoint overB = f.b.widget()->geometry().center();
        // Qt puts a new widget on top of its siblings, so the kit must move the late widget of b
        // below the label to keep the order of the form.
        QCOMPARE(f.widget()->childAt(overB), f.lbl.widget());
        // The argument 1 sends the label to the back, after which b is the one found at that
        // point.
        f.lbl.ZOrder(1);
        QCOMPARE(f.widget()->childAt(overB), f.b.widget());
    }
};

VX_TEST_MAIN(TestUi)
#include "tst_ui.moc"
