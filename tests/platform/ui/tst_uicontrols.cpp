// The controls one by one, the screen scaler, the message boxes and the kit's look.
#include "platform/ui/look.h"
#include "platform/ui/ui.h"
#include "support/scripteddialogs.h"
#include "support/testmain.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

using namespace ui;
using testsupport::InstallDialogs;
using testsupport::ScriptedDialogs;

namespace {

// Drives the ui kit's controls through their setters and through synthetic Qt input, then compares
// what the kit reports, what the Qt widget behind a control holds and what pixels it paints. Many
// tests fetch one shared form, panel, whose event handlers append short lines to this log.
// shownPanel shows that form and empties the log afterwards, so that a test compares the log with
// the events it caused itself. Other tests build a small local form in the function, where the
// place, colour or owner of a control matters. Scale, screen size, dialogs and log are shared by
// all tests, and cleanup puts them back after each.
QStringList g_log;

void note(const QString& line) {
    g_log << line;
}

// A form with one control of each common kind, wired so that events leave a line in g_log. Places
// are in twips, which the tests convert at 15 to the pixel: tabs, 6000 wide, comes out 400 pixels
// wide. The handlers capture this or a member's address, so they hold for this very object and not
// for a copy of it.
class panel : public Form {
public:
    panel() : Form("panel") {
        Move(0, 0, 12000, 9000);
        box.Move(300, 300, 2400, 375);
        lbl.Move(300, 900, 2400, 375);
        chk.Move(300, 1500, 2400, 375);
        opt1.Move(300, 2100, 2000, 375);
        opt2.Move(300, 2550, 2000, 375);
        group.Move(3000, 1500, 3000, 1500);
        // The two options inside the frame are placed from the frame's corner, not the form's: 150
        // here lies at 3150 on the form, since group starts at 3000.
        opt3.Move(150, 300, 2000, 375);
        opt4.Move(150, 750, 2000, 375);
        list.Move(6300, 300, 2400, 2400);
        bar.Move(9000, 300, 255, 2400);
        date.Move(300, 3300, 2400, 375);
        skin.Move(300, 3900, 2400, 600);
        skin.setCaption("PLAY");
        tabs.Move(3000, 3900, 6000, 450);
        // Four captions make four equal tabs. The tab tests work out a tab's centre in eighths of
        // the width on that ground, so another number of captions here needs new fractions there.
        tabs.setTabs(QStringList{"000", "100", "200", "300"});
        progress.Move(300, 4800, 6000, 300);
        combo.Move(6300, 4800, 2400, 315);
        grid.Move(300, 5400, 9000, 3000);
        // The tests compare these lines word for word and in order, so a changed wording or a
        // further handler on the form shows up as a failure in the tests that read the log.
        lbl.Change = [] { note("lbl change"); };
        chk.Click = [this] { note(QString("chk click %1").arg(chk.Value())); };
        // Captures the pointer o by value, because the loop variable is gone when a click arrives;
        // the control it points at lives as long as the form.
        for (OptionButton* o : {&opt1, &opt2, &opt3, &opt4})
            o->Click = [o] { note(o->Name() + " click"); };
        list.Click = [this] { note(QString("list click %1").arg(list.ListIndex())); };
        bar.Change = [this] { note(QString("bar change %1").arg(bar.Value())); };
        bar.Scroll = [this] { note(QString("bar scroll %1").arg(bar.Value())); };
        date.Change = [this] { note("date change " + date.Value().toString(Qt::ISODate)); };
        // Logs the button number only. A left click gives "skin mousedown 1", followed by the
        // Click line, which lets a test tell a mouse click from a key press that fires Click
        // alone.
        skin.MouseDown = [](int b, int, float, float) { note(QString("skin mousedown %1").arg(b)); };
        skin.Click = [] { note("skin click"); };
        tabs.Click = [](int TabIndex) { note(QString("tab click %1").arg(TabIndex)); };
        combo.Click = [this] { note(QString("combo click %1").arg(combo.ListIndex())); };
        // Logs both ends of the selected rows, Row and then RowSel: a plain click on row 3 gives
        // "grid click 3 3", a drag from row 2 to row 4 gives "grid click 2 4".
        grid.Click = [this] { note(QString("grid click %1 %2").arg(grid.Row()).arg(grid.RowSel())); };
    }
    TextBox box{this, "box"};
    Label lbl{this, "lbl"};
    CheckBox chk{this, "chk"};
    OptionButton opt1{this, "opt1"}, opt2{this, "opt2"};
    // Must stay above opt3 and opt4: members are constructed in the order of their declaration,
    // and those two are handed this frame as their container.
    Frame group{this, "group"};
    OptionButton opt3{&group, "opt3"}, opt4{&group, "opt4"};
    ListBox list{this, "list"};
    VScrollBar bar{this, "bar"};
    DatePicker date{this, "date"};
    SkinButton skin{this, "skin"};
    TabButton tabs{this, "tabs"};
    ProgressBar progress{this, "progress"};
    ComboBox combo{this, "combo"};
    Grid grid{this, "grid"};
};

// Gives the registry's panel, on screen and with an empty log. Tests of what happens before a
// widget exists fetch the form with forms().get instead and call Show themselves, if at all.
panel& shownPanel() {
    panel& f = forms().get<panel>();
    f.Show();
    // Lets pending events run before the log is emptied; the other way round, an event still
    // queued from showing the form would land in the log of the test.
    doevents();
    g_log.clear();
    return f;
}

// A list's selection model that records the rows of every selection request made to it.
class SelectionWatch : public QItemSelectionModel {
public:
    using QItemSelectionModel::QItemSelectionModel;
    // Rows in the order they were asked for, repeats and deselections included, so that a request
    // that touches a row needlessly is visible even when the selection ends up right.
    QList<int> rows;
    // Records first and then hands the request on, so the list behaves as with its ordinary model.
    // The overload for a single index, brought back by the using line below because this override
    // would hide it, ends up here too, since Qt's own version wraps the index in a selection and
    // calls this virtual one.
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override {
        for (const QItemSelectionRange& r : selection)
            for (int row = r.top(); row <= r.bottom(); ++row)
                rows << row;
        QItemSelectionModel::select(selection, command);
    }
    using QItemSelectionModel::select;
};

// Renders the widget afresh on each call and reads one pixel, given in the widget's own
// coordinates from its top left corner.
QColor pixel(QWidget* w, QPoint at) {
    return w->grab().toImage().pixelColor(at);
}

// Waits for a modal window by running the event loop in steps of 5 ms, 200 times at most, so about
// a second. Returns null when none came up, which a caller has to reckon with. It is called from a
// zero timer, because the call that opens the box blocks until the box is closed.
QWidget* waitForModal() {
    for (int i = 0; i < 200 && !QApplication::activeModalWidget(); ++i)
        QTest::qWait(5);
    return QApplication::activeModalWidget();
}

} // namespace

// Qt Test runs each private slot as a test. A slot with the same name and _data at its end fills
// the table first, and the test then runs once for each row of it; QFETCH reads the row's columns
// by name and type, so both must match the addColumn calls.
class TestUiControls : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test and after each row of a data table, also when the test gave up at a
    // failed check. The log is cleared last, so lines that handlers write while their forms are
    // unloaded do not reach the next test.
    void cleanup() {
        forms().unloadAll();
        setScreenSizeForTest(0, 0);
        resetScale();
        setDialogs(nullptr);
        g_log.clear();
    }

    // ---- TextBox ----

    void textBox_val_data() {
        // The rows fix how a text is read as a number: from the left for as long as it makes
        // sense, and 0 when nothing does. "12abc" gives 12, "3.5x" gives 3.5.
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("leading zeros") << "007" << 7.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("trailing letters") << "12abc" << 12.0;
        QTest::newRow("letters only") << "abc" << 0.0;
        QTest::newRow("leading blanks") << "  42" << 42.0;
        QTest::newRow("negative") << "-5" << -5.0;
        QTest::newRow("plus") << "+8" << 8.0;
        QTest::newRow("decimal") << "3.5x" << 3.5;
        // Blanks are skipped wherever they stand, not just in front, so "1 2" reads as 12 and not
        // as 1.
        QTest::newRow("blanks between digits") << "1 2" << 12.0;
        QTest::newRow("exponent") << "1e3" << 1000.0;
        QTest::newRow("point only") << "." << 0.0;
        // The second point ends the number: "1.2.3" gives 1.2.
        QTest::newRow("second point") << "1.2.3" << 1.2;
    }
    void textBox_val() {
        QFETCH(QString, text);
        QFETCH(double, value);
        panel& f = forms().get<panel>();
        // Puts another number in first. Several rows expect 0, which a box that ignored setText
        // might give anyway; after 999, a value left standing is caught.
        f.box.setText("999");
        QCOMPARE(f.box.Val(), 999.0);
        f.box.setText(text);
        QCOMPARE(f.box.Val(), value);
    }

    // Here the text changes in the widget and not through setText, so Val has to follow the
    // operator's edits: "12" gives 12, and after Backspace the remaining "1" gives 1.
    void textBox_valFollowsTyping() {
        panel& f = shownPanel();
        f.box.SetFocus();
        QTest::keyClicks(f.box.widget(), "12");
        QCOMPARE(f.box.Val(), 12.0);
        QTest::keyClick(f.box.widget(), Qt::Key_Backspace);
        QCOMPARE(f.box.Val(), 1.0);
    }

    void textBox_selection_data() {
        QTest::addColumn<bool>("shown");
        QTest::newRow("before the widget exists") << false;
        QTest::newRow("on screen") << true;
    }
    // Runs the same steps with and without a widget, because the kit has to keep text and
    // selection itself until the form is shown, and both ways must give the same answers.
    void textBox_selection() {
        QFETCH(bool, shown);
        panel& f = forms().get<panel>();
        if (shown) f.Show();
        f.box.setText("hello");
        QCOMPARE(f.box.SelStart(), 0);
        f.box.setSelStart(1);
        f.box.setSelLength(3);
        QCOMPARE(f.box.SelStart(), 1);
        QCOMPARE(f.box.SelLength(), 3);
        QCOMPARE(f.box.SelText(), QString("ell"));
        f.box.setSelLength(99); // runs to the end at most
        QCOMPARE(f.box.SelLength(), 4);
        // Replaces the selected "ello" by "i", which leaves "hi", and puts the caret behind what
        // was inserted: start 1 plus one character gives the SelStart of 2 checked below.
        f.box.setSelText("i");
        QCOMPARE(f.box.Text(), QString("hi"));
        QCOMPARE(f.box.SelStart(), 2);
        if (!shown) {
            // Selects the "h" while there is still no widget, so that the widget made by Show has
            // a selection to take over.
            f.box.setSelStart(0);
            f.box.setSelLength(1);
            f.Show(); // the selection carries over to the widget
            QCOMPARE(qobject_cast<QLineEdit*>(f.box.widget())->selectedText(), QString("h"));
        }
    }

    void textBox_passwordCharMasksWhatIsShown() {
        panel& f = shownPanel();
        f.box.setPasswordChar("*");
        f.box.SetFocus();
        QTest::keyClicks(f.box.widget(), "abc");
        QCOMPARE(f.box.Text(), QString("abc"));
        QCOMPARE(qobject_cast<QLineEdit*>(f.box.widget())->displayText(), QString("***"));
        // An empty string takes the mask off again. The typed text was kept whole all along, since
        // masking affects only what the line edit displays.
        f.box.setPasswordChar("");
        QCOMPARE(qobject_cast<QLineEdit*>(f.box.widget())->displayText(), QString("abc"));
    }

    // ---- Label ----

    void label_changeAndAutoSize() {
        panel& f = shownPanel();
        f.lbl.setCaption("A");
        // The same caption a second time is no change, so the log holds a single line for the two
        // calls.
        f.lbl.setCaption("A");
        QCOMPARE(g_log, QStringList{"lbl change"});
        f.lbl.setAutoSize(true);
        const double narrow = f.lbl.Width();
        f.lbl.setCaption("A much longer caption");
        QVERIFY(f.lbl.Width() > narrow * 4);
        // The width in pixels is the rounded right edge less the rounded left edge, not the
        // rounded width, so that controls which touch in twips touch on the screen too. At left 10
        // and width 10 that gives 1 - 1 = 0 pixels, where rounding the width alone would give 1.
        QCOMPARE(f.lbl.widget()->width(),
                 int(std::lround((f.lbl.Left() + f.lbl.Width()) / 15)) - int(std::lround(f.lbl.Left() / 15)));
    }

    void label_overlayShowsWhatLiesBehindUnlessOpaque_data() {
        QTest::addColumn<int>("backStyle");
        QTest::newRow("transparent") << 0;
        QTest::newRow("opaque") << 1;
    }
    void label_overlayShowsWhatLiesBehindUnlessOpaque() {
        QFETCH(int, backStyle);
        // Lays a label exactly over a yellow box. The label's text is right aligned, which keeps
        // the left end, where the colour is read, free of ink.
        struct overlay : Form {
            overlay() {
                Move(0, 0, 6000, 3000);
                box.Move(300, 300, 3000, 600);
                box.setBackColor(QColor(255, 255, 0));
                over.Move(300, 300, 3000, 600);
                over.setBackColor(QColor(0, 0, 128));
                over.setCaption("7");
                over.setAlignment(ui::vbRightJustify);
            }
            TextBox box{this, "box"};
            Label over{this, "over"};
        } f;
        f.over.setBackStyle(ui::BackKind(backStyle));
        f.Show();
        // Both controls cover 20 to 220 pixels across and 20 to 60 down, so (30, 40) lies inside
        // them, ten pixels from the left edge and halfway down.
        const QColor seen = f.widget()->grab().toImage().pixelColor(30, 40);
        QCOMPARE(seen, backStyle == 0 ? QColor(255, 255, 0) : QColor(0, 0, 128));
        f.Unload();
    }

    // Boxes coloured alike and boxes coloured apart each show their own colour, also after their
    // colours change to those of another box and back.
    void colours_eachBoxShowsItsOwn() {
        struct boxes : Form {
            boxes() {
                Move(0, 0, 6000, 3000);
                a.Move(300, 300, 1200, 600);
                b.Move(1800, 300, 1200, 600);
                c.Move(3300, 300, 1200, 600);
                a.setBackColor(QColor(255, 255, 0));
                b.setBackColor(QColor(255, 255, 0));
                c.setBackColor(QColor(0, 0, 128));
            }
            TextBox a{this, "a"}, b{this, "b"}, c{this, "c"};
        } f;
        f.Show();
        // Reads one pixel in each box, ten pixels in from its left edge and at half its height:
        // the boxes start at 20, 120 and 220 pixels and reach from 20 to 60 down.
        const auto seen = [&f] {
            const QImage shot = f.widget()->grab().toImage();
            return QList<QColor>{shot.pixelColor(30, 40), shot.pixelColor(130, 40), shot.pixelColor(230, 40)};
        };
        const QColor yellow(255, 255, 0), navy(0, 0, 128), red(200, 0, 0);
        QCOMPARE(seen(), QList<QColor>({yellow, yellow, navy}));
        // b started out with a's colour and now takes c's, while a moves to a colour no other box
        // has. Had the boxes a shared style, changing one would recolour its former partner or
        // miss the new one.
        f.b.setBackColor(navy);
        f.a.setBackColor(red);
        QCOMPARE(seen(), QList<QColor>({red, navy, navy}));
        f.a.setBackColor(yellow);
        f.c.setBackColor(red);
        QCOMPARE(seen(), QList<QColor>({yellow, navy, red}));
        // A disabled box keeps its colour, also one it takes while disabled.
        f.b.setEnabled(false);
        QCOMPARE(seen(), QList<QColor>({yellow, navy, red}));
        f.b.setBackColor(yellow);
        QCOMPARE(seen(), QList<QColor>({yellow, yellow, red}));
        f.Unload();
    }

    // A layout table places each control in its unit, gives the captioned ones their caption (a
    // text box its text), and leaves what a row does not name.
    void layoutTable_placesAndDresses() {
        struct tabled : Form {
            tabled() {
                Move(0, 0, 9000, 6000);
                // Set before the table is laid, to show that the table leaves them alone. The row
                // for lbl ends after its place, so it keeps Courier even though the table as a
                // whole names Tahoma.
                lbl.setForeColor(QColor(1, 2, 3));
                lbl.setFont("Courier", 9, false);
                lay({{lbl, 10, 20, 100, 30},
                     {play, 10, 60, 120, 40, "PLAY", 11, true, Qt::white, QColor(0, 128, 0)},
                     {print, 140, 60, 80, 24, "Print"},
                     {amount, 10, 110, 90, 22, "25", 10},
                     {group, 240, 10, 200, 150, "RESULT"},
                     {inside, 5, 20, 60, 20, "in the frame"}},
                    LayoutUnit::Pixels, "Tahoma");
                // Without a unit the numbers are twips: 1500, 3000, 1800, 600 divided by 15 give
                // the geometry 100, 200, 120, 40 that is checked for skin.
                lay({{skin, 1500, 3000, 1800, 600, "CLEAR"}});
            }
            Label lbl{this, "lbl"};
            CommandButton play{this, "play"};
            CheckBox print{this, "print"};
            TextBox amount{this, "amount"};
            Frame group{this, "group"};
            Label inside{&group, "inside"};
            SkinButton skin{this, "skin"};
        } f;
        f.Show();
        QCOMPARE(f.lbl.widget()->geometry(), QRect(10, 20, 100, 30));
        QCOMPARE(f.lbl.Caption(), QString());
        QCOMPARE(f.lbl.ForeColor(), QColor(1, 2, 3));
        QCOMPARE(f.lbl.FontName(), QString("Courier"));
        QCOMPARE(f.play.widget()->geometry(), QRect(10, 60, 120, 40));
        QCOMPARE(f.play.Caption(), QString("PLAY"));
        QCOMPARE(f.play.FontName(), QString("Tahoma"));
        QCOMPARE(f.play.FontSize(), 11.0);
        QVERIFY(f.play.FontBold());
        QCOMPARE(f.play.ForeColor(), QColor(Qt::white));
        QCOMPARE(f.play.BackColor(), QColor(0, 128, 0));
        QCOMPARE(f.print.Caption(), QString("Print"));
        QCOMPARE(f.amount.Text(), QString("25"));
        QCOMPARE(f.amount.FontSize(), 10.0);
        QVERIFY(!f.amount.FontBold());
        QCOMPARE(f.group.Caption(), QString("RESULT"));
        // The geometry is relative to the frame, so it repeats the numbers of the row, although
        // group itself stands at 240, 10.
        QCOMPARE(f.inside.widget()->geometry(), QRect(5, 20, 60, 20));
        QCOMPARE(f.inside.Caption(), QString("in the frame"));
        QCOMPARE(f.skin.widget()->geometry(), QRect(100, 200, 120, 40));
        QCOMPARE(f.skin.Caption(), QString("CLEAR"));
        f.Unload();
    }

    // ---- CheckBox and OptionButton ----

    void checkBox_clickFiresWheneverValueChanges() {
        panel& f = shownPanel();
        f.chk.setValue(1);
        f.chk.setValue(1); // the same value: no Click
        QCOMPARE(g_log, QStringList{"chk click 1"});
        // The click turns the box from 1 to 0, and the space bar further down turns it back to 1.
        // Both log the new value, because the handler reads Value after the change.
        QTest::mouseClick(f.chk.widget(), Qt::LeftButton);
        QCOMPARE(f.chk.Value(), 0);
        f.chk.SetFocus();
        QTest::keyClick(f.chk.widget(), Qt::Key_Space);
        QCOMPARE(f.chk.Value(), 1);
        QCOMPARE(g_log, (QStringList{"chk click 1", "chk click 0", "chk click 1"}));
    }

    // Turning an option on turns off its neighbours in the same container and fires Click for the
    // one turned on alone. So opt1 and opt3 go off below without a line in the log, and four
    // options turned on make four lines.
    void optionButton_oneOnPerContainer() {
        panel& f = shownPanel();
        f.opt1.setValue(true);
        f.opt3.setValue(true);
        QTest::mouseClick(f.opt2.widget(), Qt::LeftButton);
        QVERIFY(!f.opt1.Value());
        QVERIFY(f.opt2.Value());
        QVERIFY(f.opt3.Value());                            // another container
        QTest::mouseClick(f.opt2.widget(), Qt::LeftButton); // already on: stays on, no Click
        QVERIFY(f.opt2.Value());
        f.opt4.setValue(true);
        QVERIFY(!f.opt3.Value());
        f.opt4.setValue(false); // turning one off by code fires nothing
        QCOMPARE(g_log, (QStringList{"opt1 click", "opt3 click", "opt2 click", "opt4 click"}));
    }

    // ---- ListBox ----

    void listBox_clickOnEverySelectionChange_data() {
        QTest::addColumn<int>("multiSelect");
        QTest::newRow("single") << 0;
        QTest::newRow("a click toggles") << 1;
    }
    void listBox_clickOnEverySelectionChange() {
        QFETCH(int, multiSelect);
        panel& f = shownPanel();
        f.list.setMultiSelect(ui::MultiSelectKind(multiSelect));
        for (const char* t : {"12:10:00 AM", "12:20:00 AM", "12:30:00 AM", "12:40:00 AM"})
            f.list.AddItem(t);
        QCOMPARE(f.list.ListCount(), 4);
        // NewIndex is the place of the item added last: 3 after four items, as counting starts at
        // 0.
        QCOMPARE(f.list.NewIndex(), 3);
        f.list.setSelected(0, true);
        f.list.setSelected(0, true); // no change, no Click
        QCOMPARE(g_log.size(), 1);
        QVERIFY(f.list.Selected(0));
        auto* lw = qobject_cast<QListWidget*>(f.list.widget());
        // Clicks go to the list's viewport, because visualItemRect answers in the viewport's
        // coordinates; the centre of the rectangle stays clear of the neighbouring rows.
        const auto click = [&](int row) {
            QTest::mouseClick(lw->viewport(), Qt::LeftButton, Qt::NoModifier,
                              lw->visualItemRect(lw->item(row)).center());
        };
        click(2);
        QCOMPARE(g_log.size(), 2);
        QVERIFY(f.list.Selected(2));
        QCOMPARE(f.list.ListIndex(), 2);
        // With a single selection the click on row 2 took the selection away from row 0, yet it
        // counts as one change and one Click.
        if (multiSelect == 0) {
            QVERIFY(!f.list.Selected(0));
            QCOMPARE(f.list.SelCount(), 1);
            QCOMPARE(f.list.Text(), QString("12:30:00 AM"));
            f.list.setListIndex(1);
            QCOMPARE(g_log.last(), QString("list click 1"));
            QCOMPARE(lw->selectedItems().value(0), lw->item(1));
        } else {
            // With toggling, row 0 stays selected beside row 2. The log then grows by one for each
            // change: 3 when row 2 goes off, 4 when row 3 goes on, 5 when row 0 goes off, which
            // leaves row 3 as the one selected item.
            QVERIFY(f.list.Selected(0));
            QCOMPARE(f.list.SelCount(), 2);
            click(2); // toggles back off
            QCOMPARE(g_log.size(), 3);
            QVERIFY(!f.list.Selected(2));
            f.list.setSelected(3, true);
            QCOMPARE(g_log.size(), 4);
            QVERIFY(lw->item(3)->isSelected());
            f.list.setSelected(0, false);
            QCOMPARE(f.list.SelCount(), 1);
            QCOMPARE(g_log.size(), 5);
        }
    }

    // A write of Selected(i) changes item i alone in the widget, fires Click when it changes the
    // selection and neither writes nor fires when it does not.
    void listBox_writeOfSelectedTouchesItsItemOnly() {
        panel& f = shownPanel();
        f.list.setMultiSelect(ui::vbMultiSelectSimple);
        for (int i = 0; i < 82; ++i)
            f.list.AddItem(QString("draw %1").arg(i));
        auto* lw = qobject_cast<QListWidget*>(f.list.widget());
        // Built on the list's own model, as Qt requires of a selection model set on a view, and
        // given the list as parent so that it is freed with it.
        auto* watch = new SelectionWatch(lw->model(), lw);
        lw->setSelectionModel(watch);
        // Empties the log after the set-up, since clicks below counts from zero.
        g_log.clear();
        struct Write {
            int index;
            bool on, changes;
        };
        // Covers the first item, a middle one and the last, each switched both ways, with repeats
        // that change nothing and one deselection of an item that was not selected. Seven of the
        // ten writes change something, and item 81 alone is left selected at the end, hence the
        // SelCount of 1.
        const Write writes[] = {{5, true, true},   {5, true, false},  {0, true, true},    {81, true, true},
                                {5, false, true},  {5, false, false}, {40, false, false}, {0, false, true},
                                {81, false, true}, {81, true, true}};
        int clicks = 0;
        for (const Write& w : writes) {
            const QString what = QString("Selected(%1) = %2").arg(w.index).arg(w.on);
            watch->rows.clear();
            f.list.setSelected(w.index, w.on);
            clicks += w.changes ? 1 : 0;
            // Asks for exactly one request for exactly this row. Code that rewrote the whole
            // selection would end in the right state but fail here, with up to 82 rows recorded.
            QVERIFY2(watch->rows == (w.changes ? QList<int>{w.index} : QList<int>{}), qPrintable(what));
            QVERIFY2(g_log.size() == clicks, qPrintable(what));
            QCOMPARE(f.list.Selected(w.index), w.on);
            // Compares all the items and not just the one written, so that a stray change
            // elsewhere in the widget is found at the write that caused it.
            for (int i = 0; i < lw->count(); ++i)
                QVERIFY2(lw->item(i)->isSelected() == f.list.Selected(i), qPrintable(what));
        }
        QCOMPARE(f.list.SelCount(), 1);
    }

    void listBox_itemsMoveTheSelectionWithThem() {
        panel& f = forms().get<panel>();
        f.list.AddItem("b");
        f.list.AddItem("c");
        f.list.setListIndex(1);
        // Inserting in front of the selected "c" moves it from index 1 to 2, and taking the new
        // item out again moves it back. Removing "c" itself leaves nothing selected, which is -1.
        // All of this happens before there is a widget.
        f.list.AddItem("a", 0);
        QCOMPARE(f.list.ListIndex(), 2);
        QCOMPARE(f.list.Text(), QString("c"));
        f.list.RemoveItem(0);
        QCOMPARE(f.list.Text(), QString("c"));
        f.list.RemoveItem(1);
        QCOMPARE(f.list.ListIndex(), -1);
        f.Show(); // the widget shows what the kit holds
        QCOMPARE(qobject_cast<QListWidget*>(f.list.widget())->count(), 1);
        QCOMPARE(qobject_cast<QListWidget*>(f.list.widget())->item(0)->text(), QString("b"));
    }

    // ---- ComboBox ----

    void comboBox_listIndexAndText() {
        panel& f = shownPanel();
        f.combo.setStyle(ui::vbComboDropdownList);
        f.combo.AddItem("CARD12");
        f.combo.AddItem("CARD20");
        // A text that matches an item selects it and fires Click with index 1. The setListIndex(1)
        // after it changes nothing, and the text that matches no item leaves the index where it
        // was, so the log has one line up to here.
        f.combo.setText("CARD20");
        QCOMPARE(f.combo.ListIndex(), 1);
        f.combo.setListIndex(1);
        f.combo.setText("none of them");
        QCOMPARE(f.combo.ListIndex(), 1);
        qobject_cast<QComboBox*>(f.combo.widget())->setCurrentIndex(0); // as the operator picks it
        QCOMPARE(f.combo.Text(), QString("CARD12"));
        QCOMPARE(g_log, (QStringList{"combo click 1", "combo click 0"}));
    }

    // ---- ScrollBar ----

    void scrollBar_changeWhenValueChanges() {
        panel& f = shownPanel();
        f.bar.setMax(10);
        f.bar.setSmallChange(2);
        f.bar.setValue(4);
        f.bar.setValue(4);
        f.bar.setValue(50); // held inside Min to Max
        QCOMPARE(f.bar.Value(), 10);
        auto* sb = qobject_cast<QScrollBar*>(f.bar.widget());
        // One step down is SmallChange, so the value goes from 10 to 8. The widget has to have
        // been given both the range and the step.
        sb->triggerAction(QAbstractSlider::SliderSingleStepSub); // the operator's arrow click
        QCOMPARE(f.bar.Value(), 8);
        // A drag reports Scroll while it lasts, Change when it ends.
        sb->setSliderDown(true);
        sb->setSliderPosition(3);
        QCOMPARE(f.bar.Value(), 3);
        sb->setSliderDown(false);
        QCOMPARE(f.bar.Value(), 3);
        QCOMPARE(g_log, (QStringList{"bar change 4", "bar change 10", "bar change 8", "bar scroll 3",
                                     "bar change 3"}));
    }

    // With Min 100 and Max 0 values are still held between the two: 150 becomes 100 and -5 becomes
    // 0. A Qt slider cannot have a minimum above its maximum, so the widget runs from 0 to 100 and
    // is drawn the other way round.
    void scrollBar_minAboveMaxRunsTheOtherWay() {
        panel& f = shownPanel();
        f.bar.setMin(100);
        f.bar.setMax(0);
        f.bar.setValue(150);
        QCOMPARE(f.bar.Value(), 100);
        f.bar.setValue(-5);
        QCOMPARE(f.bar.Value(), 0);
        QVERIFY(qobject_cast<QScrollBar*>(f.bar.widget())->invertedAppearance());
    }

    // ---- DatePicker ----

    void datePicker_changeByCodeAndByKeys() {
        panel& f = shownPanel();
        f.date.setValue(QDate(2024, 3, 9));
        f.date.setValue(QDate(2024, 3, 9));
        QCOMPARE(f.date.Text(), QString("09/03/2024"));
        QVERIFY(f.date.SetFocus());
        // The Up key steps the section that is current, so the day is chosen first: 9 March
        // becomes 10 March.
        qobject_cast<QDateEdit*>(f.date.widget())->setCurrentSection(QDateTimeEdit::DaySection);
        QTest::keyClick(f.date.widget(), Qt::Key_Up);
        QCOMPARE(f.date.Value(), QDate(2024, 3, 10));
        QCOMPARE(g_log, (QStringList{"date change 2024-03-09", "date change 2024-03-10"}));
    }

    // ---- SkinButton, TabButton, ProgressBar ----

    void skinButton_clicks() {
        // The mouse gives MouseDown and then Click; Return and Space give Click alone; the click
        // on the disabled button gives nothing. That makes one mousedown line and three click
        // lines.
        panel& f = shownPanel();
        QTest::mouseClick(f.skin.widget(), Qt::LeftButton);
        f.skin.SetFocus();
        QTest::keyClick(f.skin.widget(), Qt::Key_Return);
        QTest::keyClick(f.skin.widget(), Qt::Key_Space);
        f.skin.setEnabled(false);
        QTest::mouseClick(f.skin.widget(), Qt::LeftButton);
        QCOMPARE(g_log, (QStringList{"skin mousedown 1", "skin click", "skin click", "skin click"}));
    }

    // A skinned button that stands for a picture takes no focus: a click runs it and leaves the
    // focus in the box, where the next digit goes. An ordinary one takes the focus on the press.
    void skinButton_asAPictureLeavesTheFocus_data() {
        QTest::addColumn<bool>("takesFocus");
        QTest::newRow("picture") << false;
        QTest::newRow("button") << true;
    }
    void skinButton_asAPictureLeavesTheFocus() {
        QFETCH(bool, takesFocus);
        panel& f = shownPanel();
        f.skin.setTakesFocus(takesFocus);
        // Set after shownPanel and before the box gets the focus, so the log shows where the loss
        // of focus falls among the events of the click.
        f.box.LostFocus = [] { note("box lost"); };
        QVERIFY(f.box.SetFocus());
        QTest::mouseClick(f.skin.widget(), Qt::LeftButton);
        const QStringList clicked{"skin mousedown 1", "skin click"};
        // An ordinary button moves the focus before it reports the press, so "box lost" comes
        // first in the log; a picture causes no such line.
        QCOMPARE(g_log, takesFocus ? QStringList{"box lost"} + clicked : clicked);
        QCOMPARE(f.box.hasFocus(), !takesFocus);
        QCOMPARE(f.skin.hasFocus(), takesFocus);
        // The key goes to whichever control has the focus now. The digit therefore ends up in the
        // box after a click on a picture, and is lost to the box after a click on a button.
        QTest::keyClick(activeControl()->widget(), Qt::Key_7);
        QCOMPARE(f.box.Text(), takesFocus ? QString() : QString("7"));
        QVERIFY(f.box.SetFocus());
        // SetFocus tells whether the control took the focus; for a picture it gives false and the
        // box keeps it.
        QCOMPARE(f.skin.SetFocus(), takesFocus);
        QCOMPARE(f.box.hasFocus(), !takesFocus);
    }

    void tabButton_clickGivesTheTabIndex() {
        panel& f = shownPanel();
        QWidget* w = f.tabs.widget();
        for (int tab : {2, 0, 3}) {
            // The centre of a tab when four of equal width share the control: (2 * tab + 1)
            // eighths, so tab 2 lies at 5/8, which is 250 of 400 pixels.
            const QPoint centre(w->width() * (2 * tab + 1) / 8, w->height() / 2);
            QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, centre);
        }
        QCOMPARE(g_log, (QStringList{"tab click 2", "tab click 0", "tab click 3"}));
        QCOMPARE(f.tabs.SelectedTab(), 3);
        // TabAt takes twips, hence the factor of 15 on the pixel position; 3/8 of the width is the
        // middle of tab 1.
        QCOMPARE(f.tabs.TabAt(float(w->width() * 3 / 8 * 15), 100), 1);
    }

    void tabButton_inAnArrayGivesTheArrayIndexToo() {
        // Three separate tab controls in one array with a single handler on the array. What the
        // handler receives is the index of the element clicked, so a click on tabs[1] logs 1.
        struct strip : Form {
            strip() {
                for (int i = 0; i <= 2; ++i)
                    tabs[i].Move(300 + 1500 * i, 300, 1400, 450);
                tabs.Click = [](int Index) { note(QString("array click %1").arg(Index)); };
            }
            ControlArray<TabButton> tabs{this, "tabs", 0, 2};
        } f;
        f.Show();
        QTest::mouseClick(f.tabs[1].widget(), Qt::LeftButton);
        QCOMPARE(g_log, QStringList{"array click 1"});
        f.Unload();
    }

    void tabButton_paintsEachTabsColours() {
        panel& f = shownPanel();
        // Without an index the colour goes to all tabs, with one it overrides that tab. The order
        // matters for the check: tab 0 shows the common orange, and tab 1 its own red.
        f.tabs.setBackColor1(QColor(255, 128, 0));
        f.tabs.setBackColor1(1, QColor(255, 0, 0));
        f.tabs.setMarkerColor(2, QColor(0, 0, 255));
        QWidget* w = f.tabs.widget();
        const QImage img = w->grab().toImage();
        // Reads at the middle of a tab's width. The heights used are near the top or the bottom
        // edge, where the caption leaves no ink.
        const auto at = [&](int tab, int y) { return img.pixelColor(w->width() * (2 * tab + 1) / 8, y); };
        QCOMPARE(at(0, 4), QColor(255, 128, 0));
        QCOMPARE(at(1, 4), QColor(255, 0, 0));
        QCOMPARE(at(2, w->height() - 3), QColor(0, 0, 255)); // the marker band along the bottom
        QCOMPARE(f.tabs.BackColor1(1), QColor(255, 0, 0));
    }

    void progressBar_fillsItsShare() {
        panel& f = shownPanel();
        f.progress.setMax(200);
        f.progress.setValue(50);
        // A value above Max is held at Max, so 500 reads back as 200.
        f.progress.setValue(500);
        QCOMPARE(f.progress.Value(), 200.0);
        f.progress.setValue(50);
        QWidget* w = f.progress.widget();
        const QColor fill = f.progress.ForeColor();
        // 50 of 200 fills a quarter of the bar. One fifth of the width lies inside that part and
        // two fifths beyond it, with room on both sides for borders and rounding.
        QCOMPARE(pixel(w, QPoint(w->width() / 5, w->height() / 2)), fill);
        QVERIFY(pixel(w, QPoint(w->width() * 2 / 5, w->height() / 2)) != fill);
    }

    // ---- Grid ----

    void grid_cellsAndSelection() {
        panel& f = shownPanel();
        Grid& g = f.grid;
        g.setCols(11);
        g.setRows(2);
        g.setTextMatrix(0, 0, "BARCODE");
        g.setTextMatrix(1, 0, "B1");
        // The text is split at the tabs into the cells of a new last row, starting with column 0.
        // Two such rows on top of the two set before make four.
        g.AddItem("B2\t5\tCARD12");
        g.AddItem("B3\t6\tCARD20");
        QCOMPARE(g.Rows(), 4);
        QCOMPARE(g.TextMatrix(2, 2), QString("CARD12"));
        g.setRow(3);
        g.setCol(2);
        QCOMPARE(g.Text(), QString("CARD20"));
        QCOMPARE(g.RowSel(), 3);
        // Stretches the selection from row 3 up to row 1, so that the collapse caused by the next
        // setRow can be seen.
        g.setRowSel(1);
        g.setRow(2); // making a cell current makes it the whole selection
        QCOMPARE(g.RowSel(), 2);
        QCOMPARE(g.ColSel(), 2);
        g.setRows(3); // fewer rows keep what is left
        QCOMPARE(g.TextMatrix(2, 0), QString("B2"));
        // Row 3 went with setRows(3), and reading a cell outside the grid gives an empty text.
        QCOMPARE(g.TextMatrix(3, 0), QString());
        g.RemoveItem(1);
        QCOMPARE(g.TextMatrix(1, 0), QString("B2"));
    }

    // Every cell keeps what was last written to it, through every change of the grid's shape:
    // checked against a plain table kept beside it over a long run of writes (long texts written
    // over and over, so the grid has to reclaim their room), rows added and removed in the middle,
    // fewer and more rows and columns, formats, selection fills and clears.
    void grid_cellsKeepWhatWasWrittenThroughChanges() {
        panel& f = forms().get<panel>();
        Grid& g = f.grid;
        g.setRows(2);
        g.setCols(2);
        g.setFixedRows(1);
        g.setFixedCols(1);
        struct Cell {
            QString text;
            QColor back;
            bool bold = false;
        };
        using Table = std::vector<std::vector<Cell>>;
        Table table(2, std::vector<Cell>(2));
        // The width is read from the first row, so the table must keep at least one row. It does:
        // row counts are drawn from 1 up, and row 0 is not erased.
        const auto cols = [&] { return int(table[0].size()); };
        // Rows that remain keep their cells, and rows that are new start empty at the present
        // width, which is what the grid is expected to do as well.
        const auto setRows = [&](int rows) { table.resize(size_t(rows), std::vector<Cell>(size_t(cols()))); };
        // A fixed seed makes each run take the same steps, so the step number in a failure message
        // leads to the same place again. A change to what is drawn, or in what order, makes a
        // different run of it.
        QRandomGenerator random(20261218);
        const QString letters = QStringLiteral("ABCXYZ0123456789 *,é…");
        const auto text = [&] {
            QString t;
            // About one text in four is empty; the others have 1 to 59 characters, as the upper
            // bound is not included. The letters hold no tab, which would split a text in two when
            // a row is added.
            const int size = random.bounded(4) == 0 ? 0 : random.bounded(1, 60);
            for (int i = 0; i < size; ++i)
                t += letters[random.bounded(int(letters.size()))];
            return t;
        };
        // Gives the first cell that differs, or an empty string when all agree. The shape is
        // compared first, so that the loops below cannot read outside the table. The message
        // quotes the texts alone: when both are the same, the colour or the weight differs.
        const auto firstDifference = [&]() -> QString {
            if (g.Rows() != int(table.size()) || g.Cols() != cols())
                return QString("shape %1 x %2, not %3 x %4")
                    .arg(g.Rows())
                    .arg(g.Cols())
                    .arg(table.size())
                    .arg(cols());
            for (int r = 0; r < g.Rows(); ++r)
                for (int c = 0; c < g.Cols(); ++c) {
                    const Cell& want = table[size_t(r)][size_t(c)];
                    if (g.TextMatrix(r, c) != want.text || g.CellBackColor(r, c) != want.back ||
                        g.CellFontBold(r, c) != want.bold)
                        return QString("cell %1, %2 holds \"%3\", not \"%4\"")
                            .arg(r)
                            .arg(c)
                            .arg(g.TextMatrix(r, c), want.text);
                }
            return {};
        };
        for (int step = 0; step < 4000; ++step) {
            // A number from 0 to 99 picks the change, so the gaps between the limits below are
            // percentages: 55 for writing a cell, 8 for a new row count, 4 for columns, 8 for
            // adding, 8 for removing, 9 for formats, 7 for fills and 1 for clearing.
            const int what = random.bounded(100);
            const int r = random.bounded(int(table.size())), c = random.bounded(cols());
            if (what < 55) {
                const QString t = text();
                g.setTextMatrix(r, c, t);
                table[size_t(r)][size_t(c)].text = t;
            } else if (what < 63) {
                const int rows = random.bounded(1, 30);
                g.setRows(rows);
                setRows(std::max(rows, 1));
            } else if (what < 67) {
                const int n = random.bounded(1, 8);
                g.setCols(n);
                for (auto& row : table)
                    row.resize(size_t(n));
            } else if (what < 75) {
                QStringList parts;
                // One to nine fields for a grid of one to seven columns, so some rows have fields
                // to spare, which are dropped, and some have too few, which leaves the remaining
                // cells empty.
                for (int i = random.bounded(1, 10); i > 0; --i)
                    parts << text();
                // Also draws -1 and one past the end, both of which append. With five rows the
                // index runs from -1 to 6: -1, 5 and 6 put the row last, and the rest insert it in
                // front of the row with that index.
                const int index = random.bounded(-1, int(table.size()) + 2);
                g.AddItem(parts.join('\t'), index);
                const int at = index < 0 || index > int(table.size()) ? int(table.size()) : index;
                std::vector<Cell> row(table[0].size());
                for (int i = 0; i < std::min(cols(), int(parts.size())); ++i)
                    row[size_t(i)].text = parts[i];
                table.insert(table.begin() + at, row);
            } else if (what < 83) {
                g.RemoveItem(r);
                // Row 0 is the fixed head row, which RemoveItem leaves in place, so the table
                // keeps it too.
                if (r >= 1) table.erase(table.begin() + r);
            } else if (what < 92) {
                // One time in three an invalid colour, which means that the cell has none of its
                // own. fromRgb ignores the alpha bits of the random number, so the others are
                // opaque and compare equal when read back.
                const QColor back = random.bounded(3) == 0 ? QColor() : QColor::fromRgb(random.generate());
                const bool bold = random.bounded(2) == 1;
                // Addressed by row and column, these change one cell, even though the fill style
                // set by an earlier block write is still in force.
                g.setCellBackColor(r, c, back);
                g.setCellFontBold(r, c, bold);
                table[size_t(r)][size_t(c)].back = back;
                table[size_t(r)][size_t(c)].bold = bold;
            } else if (what < 99) {
                // A block of cells from (r, c) to (r2, c2), written at once.
                const int r2 = random.bounded(int(table.size())), c2 = random.bounded(cols());
                const QString t = text();
                g.setFillStyle(ui::GridFill(1));
                // Row and column come first, because setting either makes the current cell the
                // whole selection; RowSel and ColSel set before them would be lost.
                g.setRow(r);
                g.setCol(c);
                g.setRowSel(r2);
                g.setColSel(c2);
                g.setText(t);
                // The second corner may lie above or to the left of the first, so the block runs
                // from the smaller to the larger index both ways, ends included.
                for (int i = std::min(r, r2); i <= std::max(r, r2); ++i)
                    for (int j = std::min(c, c2); j <= std::max(c, c2); ++j)
                        table[size_t(i)][size_t(j)].text = t;
            } else {
                // Takes texts and formats from all cells, the fixed ones among them, and keeps the
                // shape.
                g.Clear();
                for (auto& row : table)
                    std::fill(row.begin(), row.end(), Cell{});
            }
            // Checked after each step rather than at the end, so that a failure names the change
            // that caused it.
            const QString difference = firstDifference();
            QVERIFY2(difference.isEmpty(),
                     qPrintable(QString("after step %1: %2").arg(step).arg(difference)));
        }
    }

    void grid_fillStyleChoosesWhatACellFormatTouches_data() {
        QTest::addColumn<int>("fillStyle");
        QTest::addColumn<int>("coloured");
        QTest::newRow("current cell") << 0 << 1;
        QTest::newRow("whole selection") << 1 << 6;
    }
    void grid_fillStyleChoosesWhatACellFormatTouches() {
        QFETCH(int, fillStyle);
        QFETCH(int, coloured);
        panel& f = forms().get<panel>();
        Grid& g = f.grid;
        g.setRows(5);
        g.setCols(4);
        g.setFillStyle(ui::GridFill(fillStyle));
        // The selection covers rows 1 to 2 and columns 1 to 3, 2 x 3 = 6 cells, with (1, 1) as the
        // current one. That gives the two counts in the table: 1 for the current cell and 6 for
        // the whole selection.
        g.setRow(1);
        g.setCol(1);
        g.setRowSel(2);
        g.setColSel(3);
        g.setCellBackColor(QColor(0, 255, 0));
        g.setCellFontBold(true);
        int n = 0;
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 4; ++c)
                if (g.CellBackColor(r, c) == QColor(0, 255, 0)) {
                    // Colour and weight have to reach the same cells, so each coloured cell must
                    // be bold as well.
                    QVERIFY(g.CellFontBold(r, c));
                    ++n;
                }
        QCOMPARE(n, coloured);
        g.Clear();
        // Clear drops the formats along with the texts; an invalid colour stands for a cell
        // without a colour of its own.
        QVERIFY(!g.CellBackColor(1, 1).isValid());
        QVERIFY(!g.CellFontBold(1, 1));
    }

    void grid_clickSelectsTheRow() {
        panel& f = shownPanel();
        Grid& g = f.grid;
        g.setRows(6);
        g.setCols(5);
        g.setSelectionMode(ui::flexSelectionByRow);
        // Filling goes on with repainting held off; it has to be on again before the picture is
        // taken below.
        g.setRedraw(false);
        for (int r = 1; r < 6; ++r)
            g.setTextMatrix(r, 0, QString("B%1").arg(r));
        g.setRedraw(true);
        auto* area = qobject_cast<QAbstractScrollArea*>(g.widget());
        const int rowPx = int(g.RowHeight(0) / 15);
        // Ten pixels into column 1 and halfway down row 3. The sum counts on rows of equal height
        // and on a grid that has not been scrolled.
        const QPoint row3(int(g.ColWidth(0) / 15) + 10, rowPx * 3 + rowPx / 2);
        QTest::mouseClick(area->viewport(), Qt::LeftButton, Qt::NoModifier, row3);
        QCOMPARE(g_log, QStringList{"grid click 3 3"});
        // In row mode a click on one cell selects to the last column, 4 of the five counted from
        // 0.
        QCOMPARE(g.ColSel(), 4);
        QCOMPARE(g.TextMatrix(g.RowSel(), 0), QString("B3"));
        QCOMPARE(g.MouseRow(), 3);
        // The selected row shows in the selection colours, the others in the grid's.
        const QImage img = area->viewport()->grab().toImage();
        QCOMPARE(img.pixelColor(row3.x() + 20, row3.y()), g.BackColorSel());
        QCOMPARE(img.pixelColor(row3.x() + 20, row3.y() + rowPx), g.BackColor());
        // Arrow keys move the selection without a Click.
        g.SetFocus();
        QTest::keyClick(g.widget(), Qt::Key_Down);
        QCOMPARE(g.RowSel(), 4);
        QCOMPARE(g_log.size(), 1);
    }

    // A text wider than its cell is drawn smaller and, still too wide, from its start up to a
    // mark where it is cut: never past the cell, never cut at both ends of a centred text. The
    // pointer resting on such a cell shows the text whole.
    void grid_textWiderThanItsCell() {
        panel& f = shownPanel();
        Grid& g = f.grid;
        g.setRows(4);
        g.setCols(3);
        g.setFixedRows(1);
        g.setFixedCols(1);
        // Ink is told from ground by a grey value below 128, and lines of 210 stay well above
        // that.
        g.setGridColor(QColor(210, 210, 210)); // light lines: only the text is ink
        for (int c = 0; c < 3; ++c) {
            g.setColWidth(c, 1500); // 100 pixels
            g.setColAlignment(c, ui::flexAlignCenterCenter);
        }
        const QString details = "KS * 1,KH * 2,KC * 3,KD * 4,QS * 5,QH * 6,QC * 7,QD * 8";
        QFont font = g.widget()->font();
        g.setTextMatrix(1, 1, details);
        // Too wide at the grid's size, not at two thirds of it.
        QString heading = "W";
        // Grows the heading to the last length that fits into 94 pixels, the 100 of the cell less
        // 3 on each side; the line after the loop adds the one W that makes it too wide. It
        // depends on the font in use, so the length is measured and not written down.
        while (QFontMetrics(font).horizontalAdvance(heading + "W") <= 94)
            heading += "W";
        heading += "W";
        g.setTextMatrix(2, 1, heading);
        g.setTextMatrix(3, 1, "KS * 1");
        auto* area = qobject_cast<QAbstractScrollArea*>(g.widget());
        const QImage img = area->viewport()->grab().toImage();
        const int rowPx = int(g.RowHeight(0) / 15);
        // The pixel columns that hold any dark pixel within one row. The scan covers all three
        // grid columns, 0 to 299, so ink that spills into a neighbour is found; two pixels at the
        // top and bottom of the row are left out to keep off the lines.
        const auto inkedColumns = [&](int row) {
            QList<int> columns;
            for (int x = 0; x < 300; ++x)
                for (int y = rowPx * row + 2; y < rowPx * (row + 1) - 2; ++y)
                    if (qGray(img.pixel(x, y)) < 128) {
                        columns << x;
                        break;
                    }
            return columns;
        };
        for (int row : {1, 2, 3}) {
            const QList<int> ink = inkedColumns(row);
            QVERIFY2(!ink.isEmpty(), qPrintable(QString("row %1 shows nothing").arg(row)));
            // Inside its cell, the cell's borders aside.
            QVERIFY2(
                ink.first() >= 101 && ink.last() < 199,
                qPrintable(QString("row %1 inked from %2 to %3").arg(row).arg(ink.first()).arg(ink.last())));
        }
        // The details from their start, at the cell's left padding; the smaller heading still centred.
        QVERIFY2(inkedColumns(1).first() <= 106, qPrintable(QString::number(inkedColumns(1).first())));
        const QList<int> shrunk = inkedColumns(2);
        // Column 1 spans pixels 100 to 200, so this compares the free space left and right of the
        // heading. They may differ by 4 pixels, as the letters do not fill their advance width
        // evenly.
        QVERIFY2(qAbs((shrunk.first() - 100) - (200 - shrunk.last())) <= 4,
                 qPrintable(QString("%1 to %2").arg(shrunk.first()).arg(shrunk.last())));
        // Resting on a whole cell shows nothing; on the cut one, its text whole.
        const auto tipAt = [&](int row) {
            QHelpEvent help(QEvent::ToolTip, QPoint(150, rowPx * row + rowPx / 2),
                            area->viewport()->mapToGlobal(QPoint(150, rowPx * row + rowPx / 2)));
            QCoreApplication::sendEvent(area->viewport(), &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QCOMPARE(tipAt(3), QString());
        QCOMPARE(tipAt(1), details);
    }

    // A text the grid has drawn before is drawn from the glyphs it kept: pixel for pixel where and
    // as drawText draws it in the cell, a text taller than its row cut at the row's edges too.
    void grid_keptGlyphsDrawAsDrawTextDoes_data() {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rowTwips"); // 0: the row as high as the font asks
        QTest::newRow("centred") << int(ui::flexAlignCenterCenter) << "4000000000000245" << 0;
        QTest::newRow("left") << int(ui::flexAlignLeftCenter) << "NO WIN" << 0;
        QTest::newRow("right, at the top") << int(ui::flexAlignRightTop) << "KS * 2,QH * 5" << 0;
        // 90 twips are 6 pixels, less than a line of text needs, so the cell has to cut the glyphs
        // at the top and bottom.
        QTest::newRow("taller than its row") << int(ui::flexAlignCenterCenter) << "KS * 2,QH * 5" << 90;
    }
    void grid_keptGlyphsDrawAsDrawTextDoes() {
        QFETCH(int, alignment);
        QFETCH(QString, text);
        QFETCH(int, rowTwips);
        panel& f = shownPanel();
        Grid& g = f.grid;
        g.setRows(3);
        g.setCols(2);
        g.setFixedRows(1);
        g.setFixedCols(0);
        g.setColWidth(0, 3000);
        g.setColWidth(1, 3000);
        g.setColAlignment(1, alignment);
        const double rowHeight = g.RowHeight(2);
        if (rowTwips > 0) g.setRowHeight(1, rowTwips);
        g.setTextMatrix(1, 1, text);
        // Fixes the scroll position, because the cell's rectangle below is worked out from the
        // heights and widths alone: row 1 right under the head row, column 1 from 3000 / 15 = 200
        // pixels on.
        g.setTopRow(1);
        g.setLeftCol(0);
        auto* area = qobject_cast<QAbstractScrollArea*>(g.widget());
        // The first paint draws the text as it is; the ones after, from its glyphs.
        (void)area->viewport()->grab();
        const QImage kept = area->viewport()->grab().toImage();
        const int top = int(g.RowHeight(0) / 15), height = int(g.RowHeight(1) / 15);
        const QRect cell(200, top, 200, height);
        // The same cell cleared and its text drawn with drawText, as the grid's first paint does.
        QImage drawn = kept;
        {
            QPainter p(&drawn);
            // Spares the last pixel column and row of the cell, where the grid lines run, so they
            // stay as the grid painted them.
            p.fillRect(cell.adjusted(0, 0, -1, -1), g.BackColor());
            p.setFont(g.widget()->font());
            p.setPen(g.ForeColor());
            // The alignment number holds both directions: in groups of three it goes left, centre,
            // right, and the remainder by three is top, middle, bottom. So 6 is right and top, and
            // 4 is centred both ways.
            const Qt::Alignment h = alignment <= 2   ? Qt::AlignLeft
                                    : alignment <= 5 ? Qt::AlignHCenter
                                                     : Qt::AlignRight;
            const Qt::Alignment v = alignment % 3 == 0   ? Qt::AlignTop
                                    : alignment % 3 == 1 ? Qt::AlignVCenter
                                                         : Qt::AlignBottom;
            // The same insets the grid uses, 3 pixels at the sides and 1 above and below. drawText
            // clips to this rectangle, which is what cuts the text in the low row.
            p.drawText(cell.adjusted(3, 1, -3, -1), int(h | v), text);
        }
        const auto inked = [](const QImage& img, const QRect& r) {
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (qGray(img.pixel(x, y)) < 128) return true;
            return false;
        };
        // Without this, a cell that stayed blank in both pictures would pass as equal.
        QVERIFY2(inked(kept, cell.adjusted(0, 0, -1, -1)), "the cell shows nothing");
        g.setRowHeight(1, rowHeight);
        QCOMPARE(kept, drawn);
    }

    // A grid painted and then given another font, other widths or other texts shows what a grid
    // given them before its first paint shows: nothing of how it drew its texts before stays.
    void grid_paintFollowsItsFontWidthsAndTexts() {
        struct sheet : Form {
            sheet() {
                Move(0, 0, 9000, 4000);
                grid.Move(150, 150, 8000, 3000);
                grid.setRows(5);
                grid.setCols(3);
                for (int r = 0; r < 5; ++r)
                    for (int c = 0; c < 3; ++c)
                        grid.setTextMatrix(r, c, QString("KS * %1,QH * %2").arg(r).arg(c));
            }
            Grid grid{this, "grid"};
        };
        // Shows the form, lets its events run and takes a picture of the grid's viewport. It is
        // called again and again on the same form, so each picture leaves behind whatever the grid
        // keeps from painting.
        const auto shot = [](sheet& s) {
            s.Show();
            doevents();
            return qobject_cast<QAbstractScrollArea*>(s.grid.widget())->viewport()->grab().toImage();
        };
        // The changes add up: each is applied on top of those before it. The size goes up at the
        // start and down at the end, so going back towards small glyphs is tested after large and
        // bold ones were drawn.
        const std::vector<std::pair<QString, std::function<void(Grid&)>>> changes = {
            {"a larger font", [](Grid& g) { g.setFontSize(14); }},
            {"a bold cell", [](Grid& g) { g.setCellFontBold(1, 1, true); }},
            {"bold", [](Grid& g) { g.setFontBold(true); }},
            {"italic", [](Grid& g) { g.setFontItalic(true); }},
            {"underlined", [](Grid& g) { g.setFontUnderline(true); }},
            {"a narrower column", [](Grid& g) { g.setColWidth(1, 700); }},
            {"a wider column", [](Grid& g) { g.setColWidth(2, 3000); }},
            {"a longer text", [](Grid& g) { g.setTextMatrix(2, 2, "KS * 1,KH * 2,KC * 3,KD * 4"); }},
            {"a smaller font", [](Grid& g) { g.setFontSize(9); }},
        };
        sheet painted;
        const QImage first = shot(painted);
        QVERIFY(!first.isNull());
        for (size_t i = 0; i < changes.size(); ++i) {
            changes[i].second(painted.grid);
            const QImage after = shot(painted);
            sheet fresh;
            // A new form gets the changes up to this one before its first paint, so it can have
            // nothing left from an earlier look and serves as the model for the form painted in
            // between.
            for (size_t j = 0; j <= i; ++j)
                changes[j].second(fresh.grid);
            QVERIFY2(after == shot(fresh), qPrintable("after " + changes[i].first));
            fresh.Unload();
        }
        // Makes sure the changes showed at all; two grids that ignored them would have matched at
        // each step.
        QVERIFY(shot(painted) != first);
        painted.Unload();
    }

    // A press anywhere on a row picks it before the release fires Click, the fixed head column
    // included (also scrolled sideways, where the head column stays put); a press on the head row
    // or below the last row picks nothing, so Click finds the row picked before.
    void grid_pressPicksItsRowBeforeClick_data() {
        QTest::addColumn<int>("mode");      // SelectionMode
        QTest::addColumn<QString>("where"); // "cell", "head column", "head row", "below"
        QTest::addColumn<bool>("scrolled");
        QTest::addColumn<int>("row");    // RowSel after the click
        QTest::addColumn<int>("col");    // Col after the click
        QTest::addColumn<int>("colSel"); // ColSel after the click
        // The expected columns follow from eight columns with one fixed: a whole row is Col 1 to
        // ColSel 7. Row mode gives that for any press on a row, free mode for the head column
        // alone; a cell pressed in free mode is its own selection, here column 2.
        for (const int mode : {int(ui::flexSelectionByRow), int(ui::flexSelectionFree)}) {
            const char* m = mode == ui::flexSelectionByRow ? "by row" : "free";
            const bool byRow = mode == ui::flexSelectionByRow;
            QTest::addRow("%s, a cell of row 3", m)
                << mode << "cell" << false << 3 << (byRow ? 1 : 2) << (byRow ? 7 : 2);
            QTest::addRow("%s, the head column of row 3", m) << mode << "head column" << false << 3 << 1 << 7;
            QTest::addRow("%s, the head column of row 3, scrolled", m)
                << mode << "head column" << true << 3 << 1 << 7;
            QTest::addRow("%s, the head row", m) << mode << "head row" << false << 1 << 1 << (byRow ? 7 : 1);
            QTest::addRow("%s, below the last row", m)
                << mode << "below" << false << 1 << 1 << (byRow ? 7 : 1);
        }
    }
    void grid_pressPicksItsRowBeforeClick() {
        QFETCH(int, mode);
        QFETCH(QString, where);
        QFETCH(bool, scrolled);
        panel& f = shownPanel();
        Grid& g = f.grid;
        g.setRows(6);
        g.setCols(8);
        g.setSelectionMode(ui::GridSelection(mode));
        for (int c = 0; c < 8; ++c)
            g.setColWidth(c, 1500); // 8 x 100 pixels: wider than the grid, which scrolls sideways
        for (int r = 1; r < 6; ++r)
            g.setTextMatrix(r, 0, QString("B%1").arg(r));
        auto* area = qobject_cast<QAbstractScrollArea*>(g.widget());
        QWidget* view = area->viewport();
        const int rowPx = int(g.RowHeight(0) / 15);
        const int colPx = int(g.ColWidth(0) / 15);
        // The operator picks row 1 first.
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(colPx + 10, rowPx + rowPx / 2));
        QCOMPARE(g.RowSel(), 1);
        if (scrolled) {
            area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
            // Makes sure the grid did scroll, since otherwise the scrolled rows of the table would
            // repeat the unscrolled ones.
            QVERIFY(g.LeftCol() > 1);
        }
        // Drops the line of the first click, so exactly one Click is left to expect.
        g_log.clear();
        const QPoint at = where == "cell"          ? QPoint(colPx + colPx + 10, rowPx * 3 + rowPx / 2)
                          : where == "head column" ? QPoint(10, rowPx * 3 + rowPx / 2)
                          : where == "head row"    ? QPoint(colPx + 10, rowPx / 2)
                                                   : QPoint(colPx + 10, rowPx * 6 + rowPx / 2);
        QVERIFY(view->rect().contains(at));
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
        QFETCH(int, row);
        // Click sees the row pressed (or, on no row, the one picked before), and fires once.
        QCOMPARE(g_log, QStringList{QString("grid click %1 %1").arg(row)});
        QCOMPARE(g.RowSel(), row);
        QCOMPARE(g.TextMatrix(g.RowSel(), 0), QString("B%1").arg(row));
        QTEST(g.Col(), "col");
        QTEST(g.ColSel(), "colSel");
        // The row picked shows in the selection colours; row 1, when left, no more.
        const QImage img = view->grab().toImage();
        const int x = colPx + 20; // the first scrolling column on view
        // x lies in the first scrolling column. In free mode that pixel is expected without the
        // selection colour unless the head column was pressed, also where cell (1, 1) is still
        // current: a single picked cell does not show as selected.
        QCOMPARE(img.pixelColor(x, rowPx * row + rowPx / 2) == g.BackColorSel(),
                 mode == ui::flexSelectionByRow || where == "head column");
        if (row != 1) QCOMPARE(img.pixelColor(x, rowPx + rowPx / 2), g.BackColor());
    }

    // A drag from a row's head cell picks whole rows down to the row it is let go on.
    void grid_dragFromTheHeadColumnPicksWholeRows() {
        panel& f = shownPanel();
        Grid& g = f.grid;
        g.setRows(6);
        g.setCols(5);
        g.setSelectionMode(ui::flexSelectionFree);
        QWidget* view = qobject_cast<QAbstractScrollArea*>(g.widget())->viewport();
        const int rowPx = int(g.RowHeight(0) / 15);
        const int colPx = int(g.ColWidth(0) / 15);
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(10, rowPx * 2 + rowPx / 2));
        // Built by hand as Qt reports a move during a drag: no button caused it, but the left one
        // is held. The grid can tell a drag from a mere hover by that.
        QMouseEvent move(QEvent::MouseMove, QPointF(colPx + 10, rowPx * 4 + rowPx / 2),
                         view->mapToGlobal(QPointF(colPx + 10, rowPx * 4 + rowPx / 2)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(colPx + 10, rowPx * 4 + rowPx / 2));
        // Click comes once, at the release, with the row pressed and the row let go on.
        QCOMPARE(g_log, QStringList{"grid click 2 4"});
        QCOMPARE(g.Col(), 1);
        // The pointer ended in column 1, yet the selection reaches the last column, because the
        // drag began in the head column.
        QCOMPARE(g.ColSel(), 4);
    }

    // ---- scaler ----

    void scaler_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("sx");
        QTest::addColumn<double>("sy");
        QTest::addColumn<double>("fs");
        QTest::addColumn<QRectF>("place");
        QTest::addColumn<double>("font12");
        QTest::addColumn<double>("font8");
        QTest::addColumn<double>("font2"); // 0 points or below is refused and the size kept
        // The factors are the screen size over 1024 x 768, and the font factor is their mean: for
        // 1280 x 1024, (1.25 + 1.3333) / 2 = 1.2917. A font becomes its size times that, less 2
        // points: 12 gives 13.5 and 8 gives 8.333. For 2 points it gives 0 at 1024 x 768 and less
        // at 800 x 600, so there the size stays 2; at 1280 x 1024 it gives 0.5833.
        QTest::newRow("1024 x 768") << QSize(1024, 768) << 1.0 << 1.0 << 1.0 << QRectF(1000, 600, 2000, 300)
                                    << 10.0 << 6.0 << 2.0;
        QTest::newRow("1280 x 1024") << QSize(1280, 1024) << 1.25 << 1.3333 << 1.2917
                                     << QRectF(1250, 800, 2500, 400) << 13.5 << 8.333 << 0.5833;
        QTest::newRow("800 x 600") << QSize(800, 600) << 0.78125 << 0.78125 << 0.78125
                                   << QRectF(781.25, 468.75, 1562.5, 234.375) << 7.375 << 4.25 << 2.0;
    }
    void scaler() {
        QFETCH(QSize, screen);
        QFETCH(double, sx);
        QFETCH(double, sy);
        QFETCH(double, fs);
        QFETCH(QRectF, place);
        QFETCH(double, font12);
        QFETCH(double, font8);
        QFETCH(double, font2);
        struct screenForm : Form {
            screenForm() {
                // 15360 x 11520 twips are 1024 x 768 pixels, the full screen of the design that
                // the factors refer to.
                Move(0, 0, 15360, 11520);
                box.Move(1000, 600, 2000, 300);
                box.setFontSize(12);
                small.setFontSize(8);
                tiny.setFontSize(2);
                pad.Move(3000, 3000, 6000, 3000);
                inner.Move(1000, 600, 2000, 300);
                pick.Move(1000, 6000, 2000, 315);
                pic.Move(0, 0, 1500, 1500);
                table.Move(1000, 600, 2000, 300);
                table.setFontSize(11.25);
                line.setEnds(100, 100, 5000, 100);
                clock.setInterval(500);
            }
            TextBox box{this, "box"};
            Label small{this, "small"}, tiny{this, "tiny"};
            Frame pad{this, "pad"};
            TextBox inner{&pad, "inner"};
            ComboBox pick{this, "pick"};
            Image pic{this, "pic"};
            Grid table{this, "table"};
            Line line{this, "line"};
            Timer clock{this, "clock"};
        } f;
        // Has to come before scaleform, which takes the screen size from here instead of from the
        // machine that runs the test.
        setScreenSizeForTest(screen.width(), screen.height());
        scaleform(f);
        // scaleform leaves its results in variables shared by the whole kit, which are checked
        // here and reset by cleanup.
        QCOMPARE(screenx, screen.width());
        QCOMPARE(screeny, screen.height());
        QVERIFY(std::abs(scalex - sx) < 1e-4);
        QVERIFY(std::abs(scaley - sy) < 1e-4);
        QVERIFY(std::abs(fontscale - fs) < 1e-4);
        QVERIFY(resizeflag);
        const auto near = [](double a, double b) { return std::abs(a - b) < 0.01; };
        QVERIFY(near(f.box.Left(), place.x()) && near(f.box.Top(), place.y()));
        QVERIFY(near(f.box.Width(), place.width()) && near(f.box.Height(), place.height()));
        // Inside a frame the place is relative to it, and scaled the same way.
        QVERIFY(near(f.inner.Left(), place.x()) && near(f.inner.Height(), place.height()));
        QVERIFY2(std::abs(f.box.FontSize() - font12) < 0.01, qPrintable(QString::number(f.box.FontSize())));
        QVERIFY2(std::abs(f.small.FontSize() - font8) < 0.01,
                 qPrintable(QString::number(f.small.FontSize())));
        QVERIFY2(std::abs(f.tiny.FontSize() - font2) < 0.01, qPrintable(QString::number(f.tiny.FontSize())));
        QVERIFY(near(f.pick.Width(), 2000 * sx));
        QCOMPARE(f.pick.Height(), 315.0);        // a combo box keeps its height
        QCOMPARE(f.pic.FontSize(), 8.25);        // images have no font step...
        QVERIFY(near(f.pic.Width(), 1500 * sx)); // ...but are placed
        // A grid has no plain font size: placed like the others, its font left as designed.
        QCOMPARE(f.table.FontSize(), 11.25);
        QVERIFY(near(f.table.Left(), place.x()) && near(f.table.Top(), place.y()));
        QVERIFY(near(f.table.Width(), place.width()) && near(f.table.Height(), place.height()));
        QCOMPARE(f.line.X2(), 5000.0); // lines are left to their windows
        // The form, designed full screen, fills the screen.
        QVERIFY(near(f.Width(), screen.width() * 15.0) && near(f.Height(), screen.height() * 15.0));
        // Pixels follow from the scaled twips.
        f.Show();
        const QRect px = f.box.widget()->geometry();
        QCOMPARE(px.left(), int(std::lround(place.x() / 15)));
        // QRect's right() is the last pixel inside, hence the + 1. Each edge is rounded by itself:
        // for 800 x 600 the left is 781.25 / 15 = 52.08, so 52, and the right is 2343.75 / 15 =
        // 156.25, so 156.
        QCOMPARE(px.right() + 1, int(std::lround((place.x() + place.width()) / 15)));
        QCOMPARE(f.widget()->size(), screen);
        f.Unload();
    }

    // Pictures on a screen wider than the design: a stretched picture keeps its proportions,
    // centred in its control, unless it is to fill it; art is painted for the control's scaled
    // size. The same for a picture drawn with its alpha.
    void scaler_picturesKeepTheirProportions() {
        QPixmap square(20, 20);
        square.fill(Qt::red);
        struct pictures : Form {
            pictures() {
                Move(0, 0, 15360, 11520);
                setBackColor(Qt::black);
                // Both pictures stand in the same place and differ in how they fit it, so the test
                // shows one at a time.
                for (Image* i : {&kept, &filled}) {
                    i->Move(1500, 1500, 1500, 1500);
                    i->setStretch(true);
                }
                filled.setFit(PictureFit::Fill);
                drawn.Move(4500, 1500, 3000, 1500);
                alpha.Move(1500, 4500, 1500, 1500);
                // The art is painted on demand. Each size asked for is kept, which lets the test
                // see that the last one was the scaled size and not the designed one.
                drawn.setArt([this](QSize size) {
                    asked << size;
                    QPixmap p(size);
                    p.fill(Qt::green);
                    return p;
                });
            }
            Image kept{this, "kept"}, filled{this, "filled"}, drawn{this, "drawn"};
            AlphaImage alpha{this, "alpha"};
            QList<QSize> asked;
        } f;
        f.kept.setPicture(square);
        f.filled.setPicture(square);
        f.alpha.setPicture(square);
        setScreenSizeForTest(1366, 768);
        const auto unscaled = qScopeGuard([] { setScreenSizeForTest(0, 0); });
        scaleform(f);
        f.Show();
        // What a control shows: the red part of it.
        const auto red = [](Control& c) {
            const QImage shot = c.widget()->grab().toImage();
            QRect area;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    if (shot.pixelColor(x, y).red() > 200 && shot.pixelColor(x, y).green() < 60)
                        area |= QRect(x, y, 1, 1);
            return area;
        };
        f.filled.setVisible(false);
        const QSize box = f.kept.widget()->size();
        // 1366 / 1024 is 1.334 while the height keeps its 768, so the 100 x 100 control becomes
        // about 133 x 100 and is no longer square, which the test depends on.
        QVERIFY2(box.width() >= 133 && box.height() == 100, "the pictures were not scaled");
        // The largest square that fits is 100 wide, and the rest of the width is split evenly:
        // (133 - 100) / 2 = 16 pixels on the left.
        const QRect square100((box.width() - 100) / 2, 0, 100, 100);
        QCOMPARE(red(f.kept), square100);
        QCOMPARE(f.alpha.widget()->size(), box);
        // (The picture button has the focus: its ring lies over the picture's edge.)
        const QRect shownAlpha = red(f.alpha);
        QVERIFY2(qAbs(shownAlpha.center().x() - square100.center().x()) <= 2 &&
                     qAbs(shownAlpha.width() - 100) <= 4 && shownAlpha.height() >= 96,
                 qPrintable(QString("%1,%2 %3x%4")
                                .arg(shownAlpha.x())
                                .arg(shownAlpha.y())
                                .arg(shownAlpha.width())
                                .arg(shownAlpha.height())));
        f.kept.setVisible(false);
        f.filled.setVisible(true);
        QCOMPARE(red(f.filled), QRect(QPoint(0, 0), box));
        QCOMPARE(f.drawn.Picture().size(), f.drawn.widget()->size());
        QCOMPARE(f.asked.last(), f.drawn.widget()->size());
        QVERIFY(f.drawn.widget()->width() >= 266);
        f.Unload();
    }

    void scaler_repeatedScalingKeepsNoRounding() {
        struct one : Form {
            TextBox box{this, "box"};
        } f;
        f.box.Move(1001, 997, 333, 17);
        // Scales by factors whose products are 1, so the places must come back. Places rounded to
        // whole twips would not: 1001 * 1.25 = 1251.25, cut to 1251, gives 1000.8 on the way back.
        // The small tolerance below is for the float factors.
        scalecontrols(1.25f, 1.3f, f);
        scalecontrols(0.8f, 1 / 1.3f, f);
        QVERIFY(std::abs(f.box.Left() - 1001) < 1e-3);
        QVERIFY(std::abs(f.box.Top() - 997) < 1e-3);
        QVERIFY(std::abs(f.box.Height() - 17) < 1e-3);
    }

    // ---- message boxes ----

    void qtDialogs_msgbox_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("press");
        QTest::addColumn<int>("result");
        QTest::newRow("information") << int(vbOKOnly | vbInformation) << "Vexomar"
                                     << int(QMessageBox::Information) << int(QMessageBox::Ok)
                                     << int(QMessageBox::Ok) << int(vbOK);
        QTest::newRow("question, no")
            << int(vbYesNo | vbQuestion) << "Lottery Alert" << int(QMessageBox::Question)
            << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::No) << int(vbNo);
        QTest::newRow("question, yes")
            << int(vbYesNo | vbQuestion) << "Lottery Alert" << int(QMessageBox::Question)
            << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::Yes) << int(vbYes);
        // A style with an icon alone still has the OK button.
        QTest::newRow("critical") << int(vbCritical) << "Notice" << int(QMessageBox::Critical)
                                  << int(QMessageBox::Ok) << int(QMessageBox::Ok) << int(vbOK);
        QTest::newRow("exclamation, cancel")
            << int(vbOKCancel | vbExclamation) << "Rolvanta" << int(QMessageBox::Warning)
            << int(QMessageBox::Ok | QMessageBox::Cancel) << int(QMessageBox::Cancel) << int(vbCancel);
        QTest::newRow("no icon, no caption") << int(vbOKOnly) << "" << int(QMessageBox::NoIcon)
                                             << int(QMessageBox::Ok) << int(QMessageBox::Ok) << int(vbOK);
    }
    void qtDialogs_msgbox() {
        QFETCH(int, style);
        QFETCH(QString, caption);
        QFETCH(int, icon);
        QFETCH(int, buttons);
        QFETCH(int, press);
        QFETCH(int, result);
        QString title;
        // Start values that no real box gives, so a box that did not appear fails the checks
        // below.
        int shownIcon = -1, shownButtons = 0;
        // Queued before msgbox is called, since that call does not return until the box is closed:
        // the timer fires inside the box's own event loop, reads the box and presses the button.
        // The locals captured by reference are still alive then, because this function is waiting
        // in msgbox.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(waitForModal());
            if (!box) return;
            title = box->windowTitle();
            shownIcon = box->icon();
            shownButtons = int(box->standardButtons());
            box->button(QMessageBox::StandardButton(press))->click();
        });
        QCOMPARE(msgbox("Do You Want To Exit?", style, caption), result);
        // A box without a caption shows the application's name in its title.
        QCOMPARE(title, caption.isEmpty() ? QCoreApplication::applicationName() : caption);
        QCOMPARE(shownIcon, icon);
        QCOMPARE(shownButtons, buttons);
    }

    void qtDialogs_msgboxDefaultButton() {
        QMessageBox::StandardButton def = QMessageBox::NoButton;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(waitForModal());
            // Taken before the click, which closes the box. The second of Yes and No is No, so
            // that is both the default button and the answer.
            def = box->standardButton(box->defaultButton());
            box->defaultButton()->click();
        });
        QCOMPARE(msgbox("Sure?", vbYesNo | vbDefaultButton2, "Notice"), int(vbNo));
        QCOMPARE(def, QMessageBox::No);
    }

    // A notice shown over a window that closes right after it (a wait box) stays on the screen: it
    // stands over the window that owns that one, and closes with its OK button.
    void qtDialogs_noticeOutlivesTheWindowItCameOver() {
        struct owner : Form {
            owner() : Form("owner") {}
        };
        struct waitbox : Form {
            waitbox() : Form("waitbox") {}
        };
        owner& o = forms().get<owner>();
        o.Show();
        // The wait box is shown over the owner and is the active form when the notice comes, so
        // the notice would naturally belong to it and go when it goes.
        forms().get<waitbox>().Show(&o);
        QCOMPARE(activeForm(), static_cast<Form*>(forms().loaded<waitbox>()));
        notify("Retailer Blocked,Contact Camp Office", vbOKOnly, "Vexomar");
        // A QPointer turns null when the object is deleted, which is how the lines below tell a
        // closed notice from one that lives on.
        QPointer<QMessageBox> notice;
        // notify does not wait for an answer, so the box is looked up among the open windows by
        // its text.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w);
                box && box->text() == "Retailer Blocked,Contact Camp Office")
                notice = box;
        QVERIFY(notice);
        QVERIFY(notice->isVisible());
        QVERIFY(!notice->isModal());
        forms().unload<waitbox>();
        // Carries out the deletions put off by deleteLater, which would otherwise wait for the
        // event loop. A notice that was a child of the wait box would be gone after this line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!forms().loaded<waitbox>());
        QVERIFY(notice);
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->parentWidget(), o.widget());
        notice->button(QMessageBox::Ok)->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!notice);
        forms().unload<owner>();
    }

    void qtDialogs_inputbox_data() {
        QTest::addColumn<bool>("masked");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("result");
        QTest::newRow("masked") << true << true << "****"
                                << "pass";
        QTest::newRow("plain") << false << true << "pass"
                               << "pass";
        // Cancel gives an empty string, whatever was typed.
        QTest::newRow("cancelled") << true << false << "****"
                                   << "";
    }
    void qtDialogs_inputbox() {
        QFETCH(bool, masked);
        QFETCH(bool, accept);
        QFETCH(QString, shown);
        QFETCH(QString, result);
        QString display, title;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QDialog*>(waitForModal());
            auto* edit = box->findChild<QLineEdit*>();
            QTest::keyClicks(edit, "pass");
            // Reads the displayed text, stars when masked, and the title before the button closes
            // the box; the result of inputbox carries the typed text itself.
            display = edit->displayText();
            title = box->windowTitle();
            box->findChild<QDialogButtonBox*>()
                ->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
                ->click();
        });
        QCOMPARE(inputbox("Enter Setting Clear Password!!!", "Vexomar", masked), result);
        QCOMPARE(display, shown);
        QCOMPARE(title, QString("Vexomar"));
    }

    void scriptedDialogs_recordAndAnswerInOrder() {
        ScriptedDialogs boxes;
        {
            // Replaces the kit's dialogs until the end of this block, where its destructor puts
            // the former ones back.
            InstallDialogs use(boxes);
            // One queue serves both kinds of box: each box takes the next answer, so the order of
            // kinds here must be the order in which the code under test opens them.
            boxes.answer(vbNo).answerInput("1234").answer(vbOK);
            QCOMPARE(msgbox("Do You Want To Exit?", vbYesNo | vbQuestion, "Lottery Alert"), int(vbNo));
            QCOMPARE(inputbox("Enter Setting Clear Password!!!", "Vexomar", true), QString("1234"));
            QCOMPARE(msgbox("Buy atleast one ticket"), int(vbOK));
        }
        QCOMPARE(&dialogs() == &boxes, false); // the installer put the real boxes back
        QCOMPARE(boxes.texts(), (QStringList{"Do You Want To Exit?", "Enter Setting Clear Password!!!",
                                             "Buy atleast one ticket"}));
        QCOMPARE(boxes.boxes()[0].style, int(vbYesNo | vbQuestion));
        QCOMPARE(boxes.boxes()[0].caption, QString("Lottery Alert"));
        QVERIFY(boxes.boxes()[1].input && boxes.boxes()[1].masked);
        QCOMPARE(boxes.pending(), 0);
    }

    void scriptedDialogs_failTheTestOnAnUnexpectedBox() {
        // Runs another test program whose tests are meant to fail, because such failures inside
        // this program would count as its own. VX_UICHILD is the path of that program, set by the
        // build.
        QProcess child;
        // Joins standard output and error, so that readAll below gets the messages from either.
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(VX_UICHILD, {});
        QVERIFY(child.waitForFinished(60000));
        const QString out = QString::fromUtf8(child.readAll());
        QVERIFY2(out.contains("PASS   : ScriptedChild::answersInOrder()"), qPrintable(out));
        QVERIFY2(out.contains(
                     QRegularExpression("FAIL!  : ScriptedChild::unexpectedBox\\(\\) unexpected message box: "
                                        "\"Surprise!!!\"")),
                 qPrintable(out));
        QVERIFY2(out.contains(
                     QRegularExpression("FAIL!  : ScriptedChild::answerLeftUnused\\(\\) 1 scripted answer")),
                 qPrintable(out));
        QVERIFY2(
            out.contains(QRegularExpression("FAIL!  : ScriptedChild::answerOfTheOtherKind\\(\\) unexpected "
                                            "message box: \"Not an input box\"")),
            qPrintable(out));
        // A Qt Test program ends with the number of failed tests, so 3 stands for the three
        // failures looked for above and rules out a fourth.
        QCOMPARE(child.exitCode(), 3);
    }

    // ---- the look ----

    void look_demoFormIsPaintedByTheKit() {
        struct look : Form {
            look() {
                Move(0, 0, 9600, 5400);
                setCaption("Look");
                title.Move(300, 150, 6000, 450);
                title.setCaption("Vexomar terminal");
                title.setFont("Arial", 16, true);
                user.Move(300, 900, 3000, 405);
                user.setText("OUTLET 1001");
                user.setFont("Arial", 11);
                pass.Move(300, 1500, 3000, 405);
                pass.setPasswordChar("*");
                pass.setText("secret");
                play.Move(3600, 900, 1800, 510);
                play.setCaption("PLAY (F2)");
                play.setFont("Arial", 10, true);
                exit.Move(3600, 1500, 1800, 510);
                exit.setCaption("EXIT");
                exit.setFont("Arial", 10, true);
                rooms.Move(300, 2400, 5400, 480);
                rooms.setTabs(QStringList{"000", "100", "200", "300", "400"});
                rooms.setBackColor1(QColor(255, 128, 0));
                rooms.setBackColor1(2, QColor(255, 0, 0));
                rooms.setMarkerColor(3, QColor(0, 0, 255));
                rooms.setSelectedTab(3);
                mouse.Move(300, 3150, 1800, 375);
                mouse.setCaption("Mouse");
                mouse.setValue(true);
                keyboard.Move(2250, 3150, 1800, 375);
                keyboard.setCaption("Keyboard");
                print.Move(4200, 3150, 1500, 375);
                print.setCaption("Print");
                print.setValue(1);
                bar.Move(300, 3750, 5400, 240);
                bar.setValue(60);
                buy.Move(6000, 900, 3000, 600);
                buy.setCaption("BUY  F12");
                buy.setStyle(ui::vbButtonGraphical);
                buy.setBackColor(QColor(0, 160, 80));
                buy.setFont("Arial", 12, true);
                table.Move(6000, 1800, 3300, 2400);
                table.setCols(3);
                table.setRows(4);
                table.setSelectionMode(ui::flexSelectionByRow);
                const char* heads[] = {"BARCODE", "DNO", "AMT"};
                for (int c = 0; c < 3; ++c) {
                    table.setTextMatrix(0, c, heads[c]);
                    table.setCellFontBold(0, c, true);
                    table.setColWidth(c, 1050);
                }
                table.setTextMatrix(1, 0, "83421");
                table.setTextMatrix(1, 1, "12");
                table.setTextMatrix(1, 2, "24.00");
                table.setTextMatrix(2, 0, "83422");
                table.setRow(2);
                table.setRowSel(2);
            }
            Label title{this, "title"};
            TextBox user{this, "user"}, pass{this, "pass"};
            SkinButton play{this, "play"};
            CommandButton exit{this, "exit"};
            TabButton rooms{this, "rooms"};
            OptionButton mouse{this, "mouse"}, keyboard{this, "keyboard"};
            CheckBox print{this, "print"};
            ProgressBar bar{this, "bar"};
            CommandButton buy{this, "buy"};
            Grid table{this, "table"};
        } f;
        f.Show();
        doevents();
        const QImage img = f.widget()->grab().toImage();
        // Leaves the picture for a look by eye. It is also a check: the test fails where this path
        // cannot be written.
        QVERIFY(img.save("/tmp/vx_ui_look.png"));
        // Reads a pixel counted from a control's top left corner. The control's geometry is
        // relative to its parent, so this is right for controls that sit directly on the form, as
        // all here do.
        const auto at = [&](Control& c, int dx, int dy) {
            return img.pixelColor(c.widget()->geometry().topLeft() + QPoint(dx, dy));
        };
        QCOMPARE(img.pixelColor(2, 2), f.BackColor());
        QCOMPARE(at(f.user, 2, 2), QColor(Qt::white));
        // Four pixels from the top is in the upper half of the skinned button, where the light
        // sheen lies over the face, so the colour is compared with the lightened one and with a
        // little room for blending.
        QVERIFY(similar(at(f.play, f.play.widget()->width() / 2, 4), sheen(f.play.BackColor())));
        QCOMPARE(at(f.buy, 4, f.buy.widget()->height() - 4), QColor(0, 160, 80));
        QCOMPARE(at(f.exit, 4, f.exit.widget()->height() - 4), f.exit.BackColor());
        QVERIFY(f.exit.BackColor() != QColor(0xF0, 0xF0, 0xF0)); // not the platform's grey
        // Five tabs share the width, so its middle is in tab 2, the one given red. Tab 3 is the
        // selected one, which keeps the selection's look out of this check.
        QCOMPARE(at(f.rooms, f.rooms.widget()->width() / 2, 4), QColor(255, 0, 0));
        QCOMPARE(qobject_cast<QLineEdit*>(f.pass.widget())->displayText(), QString("******"));
        f.Unload();
    }

    // A button face is drawn once for its look and put down from then on: as the face drawn
    // straight onto what lies beneath (a rounded fill with its darker edge, the dotted focus ring
    // inside), the first time and every time after, and a face of another size, colour or state is
    // never served another's picture. The rows run in turn, so that each look meets
    // the pictures the rows before it left.
    void look_keptFaceDrawsAsTheFaceDrawnStraight_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QColor>("face");
        QTest::addColumn<bool>("down");
        QTest::addColumn<bool>("focus");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("radius");
        QTest::addColumn<QColor>("fill"); // what the face is filled with
        const QColor green(0, 160, 80), blue(0x24, 0x4F, 0x7D), grey(0xB3, 0xBC, 0xC7);
        QTest::newRow("a cell") << QSize(34, 30) << green << false << false << true << 3 << green;
        QTest::newRow("the same size, another colour")
            << QSize(34, 30) << blue << false << false << true << 3 << blue;
        QTest::newRow("with the focus") << QSize(34, 30) << blue << false << true << true << 3 << blue;
        // A pressed face is filled with the colour darkened by Qt's factor of 118, and the edge is
        // then derived from that darker fill and not from the face.
        QTest::newRow("pressed, a shade darker")
            << QSize(34, 30) << blue << true << false << true << 3 << blue.darker(118);
        QTest::newRow("disabled, grey, no ring")
            << QSize(34, 30) << blue << false << true << false << 3 << grey;
        QTest::newRow("another size") << QSize(44, 29) << green << false << false << true << 3 << green;
        QTest::newRow("a round skin face") << QSize(120, 40) << green << false << true << true << 10 << green;
        QTest::newRow("square corners") << QSize(30, 25) << blue << false << false << true << 0 << blue;
    }
    void look_keptFaceDrawsAsTheFaceDrawnStraight() {
        QFETCH(QSize, size);
        QFETCH(QColor, face);
        QFETCH(bool, down);
        QFETCH(bool, focus);
        QFETCH(bool, enabled);
        QFETCH(int, radius);
        QFETCH(QColor, fill);
        const QColor felt(0x0B, 0x5D, 0x3B);
        const QRect at(QPoint(3, 5), size);
        // Leaves a margin of bare ground around the face, 3 pixels left and 5 above, so that paint
        // outside the face's rectangle is noticed as well.
        QImage straight(size + QSize(8, 10), QImage::Format_ARGB32_Premultiplied);
        straight.fill(felt);
        {
            QPainter p(&straight);
            // Square corners are drawn without smoothing, which has to match the kit's way for the
            // edges to agree.
            p.setRenderHint(QPainter::Antialiasing, radius > 0);
            // Moves the outline in by half a pixel, so that a pen one pixel wide runs along pixel
            // centres and fills exactly one row or column of pixels.
            const QRectF box = QRectF(at).adjusted(0.5, 0.5, -0.5, -0.5);
            p.setPen(QPen(fill.darker(130), 1));
            p.setBrush(fill);
            p.drawRoundedRect(box, radius, radius);
            // The ring needs both the focus and an enabled button: the disabled row of the table
            // has the focus and still shows none.
            if (focus && enabled) {
                p.setPen(QPen(look::textOn(fill), 1, Qt::DotLine));
                p.setBrush(Qt::NoBrush);
                // The ring lies further in, so its corners are 2 less round: 10 becomes 8, 3
                // becomes 1, and square corners stay at 0.
                const int inner = std::max(0, radius - 2);
                p.drawRoundedRect(box.adjusted(2.5, 2.5, -2.5, -2.5), inner, inner);
            }
        }
        // The same face twice: the second pass meets the picture that the first one left, and both
        // have to match the face drawn by hand.
        for (const char* time : {"first", "kept"}) {
            QImage kept(straight.size(), QImage::Format_ARGB32_Premultiplied);
            kept.fill(felt);
            {
                QPainter p(&kept);
                look::drawFace(p, at, face, down, false, focus, enabled, radius);
            }
            // The corners' antialiased pixels pass through the picture's own blending: they may
            // round a step apart in a channel, never more.
            int worst = 0;
            for (int y = 0; y < kept.height(); ++y)
                for (int x = 0; x < kept.width(); ++x) {
                    const QRgb a = kept.pixel(x, y), b = straight.pixel(x, y);
                    // Keeps the largest difference in any colour channel over the whole picture,
                    // so one wrong pixel is enough to fail.
                    worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                      std::abs(qBlue(a) - qBlue(b))});
                }
            QVERIFY2(worst <= 1, qPrintable(QString("%1: a channel %2 apart").arg(time).arg(worst)));
        }
    }

private:
    // The skin button's upper half carries a light sheen over its face.
    static QColor sheen(const QColor& face) {
        // Lays white over the channel at 38 parts in 255, about 15 percent, and the 127 rounds to
        // the nearest whole: 0 becomes 38, 100 becomes 123, and 255 stays 255.
        const auto mix = [](int c) { return (c * (255 - 38) + 255 * 38 + 127) / 255; };
        return QColor(mix(face.red()), mix(face.green()), mix(face.blue()));
    }
    // Allows two steps in each channel, for rounding when the sheen is blended in by the painter
    // and not by the sum above.
    static bool similar(const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
               std::abs(a.blue() - b.blue()) <= 2;
    }
};

// Supplies the program's main for this class. The moc include after it is needed because the class
// with Q_OBJECT is declared in a source file, so its generated code has to be compiled together
// with it.
VX_TEST_MAIN(TestUiControls)
#include "tst_uicontrols.moc"
