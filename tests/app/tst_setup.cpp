// The start window's first-run setup, maintenance keys, policy editor and dial-up button, against
// the reference server.
#include "app/policyeditor.h"
#include "app/session.h"
#include "app/startwindow.h"
#include "platform/os/dialup.h"
#include "platform/os/internet.h"
#include "platform/os/registry.h"
#include "platform/os/settings.h"
#include "platform/os/shell.h"
#include "platform/ui/scaler.h"
#include "shared/scramble.h"
#include "support/screens.h"
#include "support/scripteddialogs.h"
#include "support/terminalfixture.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QScopeGuard>
#include <QtTest>

using app::PolicyEditor;
using app::StartWindow;
using testsupport::RefServer;

namespace {

// Ends in a separator so that a value name can be appended directly. The short root spelling HKLM
// is part of what the tests expect: the registry lines are compared as text, and other paths below
// are written with HKEY_LOCAL_MACHINE in full.
const QString kExplorer = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer\\";

// The registry file's lines: path, type and data, as written.
QStringList registryLines() {
    // The path is asked for at each call, so the lines come from whichever file emptyRegistry() or
    // refusingRegistry() loaded last.
    QFile f(os::registry().file());
    // A file that was never created gives an empty list, which is how "nothing was written" looks
    // after emptyRegistry() has removed the file.
    if (!f.open(QIODevice::ReadOnly)) return {};
    // Skipping empty parts drops the piece after the last newline, so the list's size is the
    // number of values written.
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

// The remote-access service as the test scripts it.
class ScriptedDialUp : public os::DialUpService {
public:
    // What the next dial() returns: 0 stands for an established connection, any other number is
    // the error shown to the operator, such as 623.
    int nextDial = 0;
    bool hangUpWorks = true;
    int dials = 0, hangUps = 0;
    // The comma operator counts the call first and then returns the scripted result, so a failed
    // dial is counted as well as a successful one.
    int dial(const QString&) override { return ++dials, nextDial; }
    bool hangUpAll() override { return ++hangUps, hangUpWorks; }
    // The service itself never reports a connection. The online rows of connectButton() get their
    // state from os::Internet instead.
    bool remoteConnected() override { return false; }
};

} // namespace

// Each test row runs between init() and cleanup() with its own terminal fixture, while the
// reference server and the scripted dialogs are shared by all of them. A test queues the answers
// to the boxes it expects, works the window by clicks and keys, then compares the boxes shown, the
// local setting table, the server's rows and the registry file. Whatever the window reads while
// loading has to be set before start() is called.
class TestSetup : public QObject {
    Q_OBJECT

    testsupport::ScriptedDialogs boxes;
    // Made once from boxes and kept for the whole run. It is declared after boxes, so it is
    // destroyed before the object it was built on.
    std::unique_ptr<testsupport::InstallDialogs> use;
    std::unique_ptr<testsupport::TerminalFixture> t;

    // Fetches the window from the form collection and shows it. Tests that depend on the state at
    // load, such as the connection or the dial-up entries, prepare that state before calling this.
    StartWindow& start() {
        StartWindow& w = ui::forms().get<StartWindow>();
        w.Show();
        return w;
    }

    // A left click on a control the operator sees.
    static void click(ui::Control& c) {
        // In a helper a failed check returns from the helper alone: the failure is recorded and no
        // click is sent, but the calling test runs on with its next statement.
        QVERIFY2(c.widget()->isVisible(), qPrintable(c.Name() + " is not on view"));
        QTest::mouseClick(c.widget(), Qt::LeftButton);
    }

    // PLAY on a terminal without identity: the setup fields are up.
    StartWindow& firstRun() {
        // The identity has to be gone before PLAY is clicked, because that click decides between
        // the setup fields and the login. A test that wants an older identity in the table puts it
        // back after this helper has returned.
        t->setIdentity({});
        StartWindow& w = start();
        click(w.play);
        return w;
    }

    // Where the operator's next key goes: the window's focused widget.
    static QWidget* focused(StartWindow& w) {
        // Asked anew for each key, since a Tab, an Enter or a refused form moves the focus between
        // two keys. With no focused child the key goes to the window itself, which is enough for
        // the function keys.
        QWidget* f = w.widget()->focusWidget();
        return f ? f : w.widget();
    }

    // A setup field as the operator fills it in: typed into its box. Blanks alone are written by
    // code, as no key puts them there (the key filter drops them): OK's own rule that blanks are
    // no text is still judged.
    static void fill(ui::TextBox& box, const QString& text) {
        // Three blanks are not empty but trim to nothing, so they are set by code. An empty text
        // takes the other branch and types no key, and "Shop" is typed letter by letter.
        if (!text.isEmpty() && text.trimmed().isEmpty())
            box.setText(text);
        else
            testsupport::type(box, text);
    }

    // The terminal's identity is one row of this table: 0 means that none is stored, 1 that setup
    // or the fixture stored it, and 2 would mean that an older row was not replaced.
    int settingRows() { return t->local().scalar("select count(*) from setting").toInt(); }

    // A fresh registry file, so that its lines are what the terminal wrote.
    void emptyRegistry(const QString& name = "fresh-registry.dat") {
        // Removed before loading, so that no line of an earlier file with this name is read in and
        // counted as newly written.
        QFile::remove(t->install().root() + "/" + name);
        os::registry().load(t->install().root() + "/" + name);
    }

    // A registry file that cannot be written: its folder is a file.
    void refusingRegistry() {
        // An ordinary file stands where the folder should be, so no file can be created below it.
        // This refuses the write without changing any access rights.
        const QString blocker = t->install().root() + "/registry-blocked";
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        os::registry().load(blocker + "/registry.dat");
    }

private slots:
    // Runs once before the first init(), so the dialogs are already scripted when the first window
    // is shown.
    void initTestCase() { use = std::make_unique<testsupport::InstallDialogs>(boxes); }
    // Qt calls this before each data row, not just before each test function. The server keeps its
    // data from one row to the next, so all that the tests change there is put back here.
    void init() {
        RefServer& s = RefServer::get();
        s.admin("UPDATE ver SET vers = '3.1'");
        // The name is set to NULL so that a refused setup can be told from one that reached the
        // server: it has to be NULL still after a refusal. Tests that need another stored password
        // change it after this point.
        s.admin("UPDATE client_info SET pass = 'demo1001', client_name = NULL WHERE clientid = '1001'");
        s.admin("DELETE FROM trans_details");
        t = std::make_unique<testsupport::TerminalFixture>();
        // The autostart value is expected to point into this folder, and setup_succeeds() builds
        // its expected path from the same fixture call.
        os::settings().set("system/program_dir", t->install().programDir());
        // The dialogs outlive the row, so the boxes of the row before are dropped; otherwise
        // texts() and box(0) would begin with them.
        boxes.clear();
    }
    void cleanup() {
        // The fixture goes first, so that the check below also covers the time of its teardown.
        // The check fails when an answer was queued for a box that never came, which catches a
        // missing message even where a test does not compare the texts.
        t.reset();
        QCOMPARE(boxes.pending(), 0);
    }

    // ---- first-run setup ----

    void setup_requiredFieldsInOrder_data() {
        QTest::addColumn<QString>("outletName");
        QTest::addColumn<QString>("agentCode");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("all empty") << ""
                                   << ""
                                   << ""
                                   << "Outlet Name Can Not be Null!!!"
                                   << "outlet";
        // Agent code and password are right in this row, so the name made of blanks is the one
        // thing that can be refused.
        QTest::newRow("blanks are empty") << "   "
                                          << "1001"
                                          << "demo1001"
                                          << "Outlet Name Can Not be Null!!!"
                                          << "outlet";
        // Code and password are both missing, yet one message is expected: the checks stop at the
        // first empty field.
        QTest::newRow("no agent code") << "Shop"
                                       << ""
                                       << ""
                                       << "ID Can Not be Null!!!"
                                       << "tid";
        QTest::newRow("no password") << "Shop"
                                     << "1001"
                                     << " "
                                     << "Password Can Not be Null!!!"
                                     << "tpass";
        // The three fields are filled, so this refusal and the two password ones come from the
        // server's data. Their focus column is empty, which means that the place of the focus is
        // not checked.
        QTest::newRow("unknown outlet") << "Shop"
                                        << "1999"
                                        << "demo1001"
                                        << "Not A valid ID On The Server!!!"
                                        << "";
        // The letters are those of the stored password in the other case, so the comparison has to
        // respect case.
        QTest::newRow("password in capitals") << "Shop"
                                              << "1001"
                                              << "DEMO1001"
                                              << "Invalid Password!!!, Contact Camp Office!!!"
                                              << "";
        // The password has to be compared with the row of the outlet that was entered; finding it
        // somewhere in the table is not enough.
        QTest::newRow("another outlet's password") << "Shop"
                                                   << "1001"
                                                   << "demo1002"
                                                   << "Invalid Password!!!, Contact Camp Office!!!"
                                                   << "";
    }
    // Each refusal comes alone, with the information icon, and nothing is written anywhere.
    void setup_requiredFieldsInOrder() {
        QFETCH(QString, outletName);
        QFETCH(QString, agentCode);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        StartWindow& w = firstRun();
        // Called after the window is up, so that a line found later can come only from pressing
        // OK.
        emptyRegistry();
        fill(w.outlet, outletName);
        fill(w.tid, agentCode);
        fill(w.tpass, password);
        boxes.answer(ui::vbOK);
        click(w.ok);
        // The whole list is compared, so a second box after the refusal would fail here too.
        QCOMPARE(boxes.texts(), QStringList{message});
        QCOMPARE(boxes.last().style, int(ui::vbInformation));
        QCOMPARE(boxes.last().caption, QString("Vexomar"));
        if (!focus.isEmpty()) QCOMPARE(w.ActiveControl()->Name(), focus);
        QCOMPARE(settingRows(), 0);
        QVERIFY(registryLines().isEmpty());
        // init() set this name to NULL, so a NULL now shows that the outlet name was not sent
        // before the refusal.
        QVERIFY(RefServer::get()
                    .admin("SELECT client_name FROM client_info WHERE clientid = '1001'")
                    .field(0)
                    .isNull());
        QVERIFY(w.ok.Visible() && w.outlet.Visible());
    }

    // On a fresh terminal and over an identity left from before: one row, the outlet named on the
    // server, the autostart value and every policy under its exact path, and PLAY goes on to login.
    void setup_succeeds_data() {
        // An id to store before OK is pressed, or empty for a terminal that has no identity at
        // that moment.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("serverPassword");
        QTest::newRow("fresh install") << ""
                                       << "demo1001";
        QTest::newRow("over an earlier identity") << "1002"
                                                  << "demo1001";
        // The server's text has two blanks on each side and the operator types it without them.
        // Setup still has to succeed, so the stored side is compared without its outer blanks.
        QTest::newRow("stored password with blanks") << ""
                                                     << "  demo1001  ";
    }
    void setup_succeeds() {
        QFETCH(QString, before);
        QFETCH(QString, serverPassword);
        RefServer::get().admin("UPDATE client_info SET pass = ? WHERE clientid = '1001'", {serverPassword});
        StartWindow& w = firstRun();
        // Stored only after PLAY has brought up the setup fields, because with an identity present
        // PLAY would go to the login. OK then meets an existing row and has to replace it, which
        // the row count of 1 checks.
        if (!before.isEmpty()) t->setIdentity(before);
        emptyRegistry();
        fill(w.outlet, "CornerShop");
        fill(w.tid, "1001");
        fill(w.tpass, "demo1001");
        boxes.answer(ui::vbOK);
        click(w.ok);
        QCOMPARE(boxes.texts(), QStringList{"Thank You,For Information!!!"});
        QCOMPARE(boxes.last().style, int(ui::vbInformation));

        db::Recordset rows = t->local().execute("select brand_name, id, outlet_name from setting");
        QCOMPARE(rows.recordCount(), 1);
        // The columns hold scrambled text, and scramble() is applied to what was read to get the
        // plain text back.
        QCOMPARE(scramble(rows["brand_name"].toString()), QString("Vexomar"));
        QCOMPARE(scramble(rows["id"].toString()), QString("1001"));
        QCOMPARE(scramble(rows["outlet_name"].toString()), QString("CornerShop"));
        QCOMPARE(RefServer::get()
                     .admin("SELECT client_name FROM client_info WHERE clientid = '1001'")
                     .field(0)
                     .toString(),
                 QString("CornerShop"));
        // completeBaseName() cuts off the last suffix only, so a test program tst_setup.exe gives
        // a path ending in tst_setup. The registry value is named with a suffix while its data has
        // none.
        const QString program = t->install().programDir() + "/" +
                                QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
        // One entry for each line in the order of writing, with path, type and data separated by
        // tabs. Neighbouring string literals join into one entry, so "REG_" followed by "DWORD\t1"
        // is a single line's end. There are eleven entries, the number that other setup tests
        // check by size alone.
        const QStringList expected = {
            "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\Vexomar.exe\tREG_SZ\t" + program,
            kExplorer + "NoRun\tREG_DWORD\t1",
            "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System\\DisableTaskMgr\tREG_"
            "DWORD\t1",
            "HKLM\\Software\\Policies\\Microsoft\\MMC\\{8FC0B734-A0E1-11D1-A7D3-0000F87571E3}\\Restrict_"
            "Run\tREG_"
            "DWORD\t1",
            "HKEY_LOCAL_MACHINE\\SOFTWARE\\Policies\\Microsoft\\Windows "
            "NT\\SystemRestore\\DisableConfig\tREG_"
            "DWORD\t1",
            "HKEY_LOCAL_MACHINE\\SOFTWARE\\Policies\\Microsoft\\Windows "
            "NT\\SystemRestore\\DisableSR\tREG_DWORD\t1",
            kExplorer + "NoDrives\tREG_DWORD\t4",
            kExplorer + "NoViewOnDrive\tREG_DWORD\t4",
            kExplorer + "NoDriveTypeAutoRun\tREG_DWORD\t28",
            kExplorer + "NoSMConfigurePrograms\tREG_DWORD\t1",
            "HKEY_LOCAL_"
            "MACHINE\\SYSTEM\\CurrentControlSet\\Control\\StorageDevicePolicies\\WriteProtect\tREG_"
            "DWORD\t1",
        };
        // Comparing whole lists pins the order, the data and the exact spelling of each root key,
        // and it fails on any additional line.
        QCOMPARE(registryLines(), expected);
        // The boxes are emptied as well as hidden, so the password just typed does not stay behind
        // in an invisible box.
        for (ui::TextBox* box : {&w.outlet, &w.tid, &w.tpass}) {
            QVERIFY(!box->Visible());
            QCOMPARE(box->Text(), QString());
        }
        // The list's type is written out because labels and a button are mixed, and the loop needs
        // their common base to be named.
        for (ui::Control* c : std::initializer_list<ui::Control*>{&w.outn, &w.ac, &w.lblpas, &w.ok})
            QVERIFY(!c->Visible());
        // The same button that opened the setup now finds an identity and shows the login, with
        // the agent code already filled in from it.
        click(w.play);
        QVERIFY(w.PASS.Visible());
        QCOMPARE(w.LOGINID.Text(), QString("1001"));
    }

    // A registry that refuses the policies: the operator hears that the setup is not complete and
    // what was done; the fields stay; a second OK after the cause is gone leaves one row.
    void setup_partlyDoneIsReportedAsSuch() {
        StartWindow& w = firstRun();
        // Swapped in after PLAY, so the window starts normally and the refusal meets the writes of
        // OK.
        refusingRegistry();
        fill(w.outlet, "CornerShop");
        fill(w.tid, "1001");
        fill(w.tpass, "demo1001");
        boxes.answer(ui::vbOK);
        click(w.ok);
        QCOMPARE(boxes.boxes().size(), qsizetype(1));
        const QString text = boxes.last().text;
        // Four things are checked in one message: that setup did not finish, the cause, the part
        // that was done, and that the thanks of a complete setup are absent.
        QVERIFY2(text.startsWith("Setup Not Complete!!! ") && text.contains("Permission denied") &&
                     text.contains("terminal identity stored") && !text.contains("Thank You"),
                 qPrintable(text));
        QCOMPARE(boxes.last().style, int(ui::vbInformation));
        // The identity is stored before the registry is written, so its row exists although setup
        // as a whole failed.
        QCOMPARE(settingRows(), 1);
        QVERIFY(w.ok.Visible() && w.outlet.Visible());
        // The typed values stay in the boxes, which lets the second OK below go through without
        // typing anything again.
        QCOMPARE(w.tid.Text(), QString("1001"));

        emptyRegistry();
        boxes.answer(ui::vbOK);
        click(w.ok);
        QCOMPARE(boxes.last().text, QString("Thank You,For Information!!!"));
        // The second OK meets the row left by the first and replaces it; adding one would give 2.
        QCOMPARE(settingRows(), 1);
        QCOMPARE(registryLines().size(), 11);
    }

    // PLAY on a first run puts the focus in the outlet name, so the operator's first keys land
    // there; Tab goes on to the agent code and the password, and Enter sends the form as OK does.
    // Whatever the key filter drops (the blank of "Corner Shop") stays out of the box.
    void setup_byKeysAlone() {
        t->setIdentity({});
        StartWindow& w = start();
        emptyRegistry();
        // F2 takes the place of the click on PLAY, so the whole setup is reached without the
        // mouse.
        QTest::keyClick(focused(w), Qt::Key_F2);
        QVERIFY(w.outlet.Visible());
        QVERIFY(w.outlet.hasFocus());
        // Eleven keys are sent and ten characters remain, "CornerShop", because the key filter
        // drops the blank.
        QTest::keyClicks(focused(w), "Corner Shop");
        QTest::keyClick(focused(w), Qt::Key_Tab);
        QVERIFY(w.tid.hasFocus());
        QTest::keyClicks(focused(w), "1001");
        QTest::keyClick(focused(w), Qt::Key_Tab);
        QVERIFY(w.tpass.hasFocus());
        QTest::keyClicks(focused(w), "demo1001");
        QCOMPARE(w.outlet.Text(), QString("CornerShop"));
        QCOMPARE(w.tid.Text(), QString("1001"));
        QCOMPARE(w.tpass.Text(), QString("demo1001"));
        boxes.answer(ui::vbOK);
        // Enter is pressed in the password box, where the second Tab left the focus. Sending it
        // through focused() makes the test follow the real focus and not an assumed one.
        QTest::keyClick(focused(w), Qt::Key_Return);
        QCOMPARE(boxes.texts(), QStringList{"Thank You,For Information!!!"});
        QCOMPARE(settingRows(), 1);
        QCOMPARE(scramble(t->local().scalar("select outlet_name from setting").toString()),
                 QString("CornerShop"));
        QCOMPARE(registryLines().size(), 11);
        QVERIFY(!w.outlet.Visible());
    }

    // Enter in any of the three boxes is OK: its checks run in their order, and the refused box
    // takes the focus, ready for the next key.
    void setup_enterInEachBoxIsOk_data() {
        QTest::addColumn<QString>("box");
        for (const char* b : {"outlet", "tid", "tpass"})
            QTest::newRow(b) << b;
    }
    void setup_enterInEachBoxIsOk() {
        QFETCH(QString, box);
        StartWindow& w = firstRun();
        ui::TextBox& field = box == "outlet" ? w.outlet : box == "tid" ? w.tid : w.tpass;
        // With the name filled and the agent code empty, the second check is the first to fail.
        // The same message is therefore expected from whichever box Enter is pressed in.
        fill(w.outlet, "Shop");
        // fill() typed into the outlet name, so the focus is moved explicitly to the box under
        // test.
        QVERIFY(field.SetFocus());
        boxes.answer(ui::vbOK);
        QTest::keyClick(focused(w), Qt::Key_Return);
        QCOMPARE(boxes.texts(), QStringList{"ID Can Not be Null!!!"});
        // In the rows for the outlet name and the password the focus has to move here. The keys
        // that follow are sent without a click and must land in this box.
        QVERIFY(w.tid.hasFocus());
        QTest::keyClicks(focused(w), "1001");
        QCOMPARE(w.tid.Text(), QString("1001"));
        QCOMPARE(settingRows(), 0);
    }

    // Letters and digits pass the key filter in their own case; the blank, hyphen, apostrophe and
    // point are dropped, so nine keys leave the five characters "abc1D". Pressing the right button
    // locks a box and pressing the middle one unlocks it, and the same rules hold for the three
    // setup fields.
    void setupFields_filterKeysAndLockOnRightButton() {
        StartWindow& w = firstRun();
        for (ui::TextBox* box : {&w.outlet, &w.tid, &w.tpass}) {
            box->SetFocus();
            QTest::keyClicks(box->widget(), "a b-c'1.D");
            QCOMPARE(box->Text(), QString("abc1D"));
            // The lock is checked before the button is released, because it has to be in place
            // from the press onwards.
            QTest::mousePress(box->widget(), Qt::RightButton);
            QVERIFY(box->Locked());
            QTest::mouseRelease(box->widget(), Qt::RightButton);
            QTest::mousePress(box->widget(), Qt::MiddleButton);
            QVERIFY(!box->Locked());
            QTest::mouseRelease(box->widget(), Qt::MiddleButton);
        }
        // The mask affects what is displayed, not the content: Text() gave the typed characters
        // back in the loop above.
        QCOMPARE(w.tpass.PasswordChar(), QString("*"));
    }

    // Typing stops where the game server's column ends: a setup never sends a longer text.
    void setupFields_takeWhatTheServerHolds_data() {
        QTest::addColumn<QString>("box");
        // The server column that the box's text ends up in; its declared length is the limit the
        // box must keep to.
        QTest::addColumn<QString>("column");
        QTest::newRow("outlet name") << "outlet"
                                     << "client_name";
        QTest::newRow("agent code") << "tid"
                                    << "clientid";
        QTest::newRow("password") << "tpass"
                                  << "pass";
    }
    void setupFields_takeWhatTheServerHolds() {
        QFETCH(QString, box);
        QFETCH(QString, column);
        StartWindow& w = firstRun();
        ui::TextBox& field = box == "outlet" ? w.outlet : box == "tid" ? w.tid : w.tpass;
        // The length is read from the server's own schema, so the test follows when a column is
        // changed and fails until the box is changed with it.
        const int held = RefServer::get()
                             .admin("SELECT character_maximum_length FROM information_schema.columns "
                                    "WHERE table_name = 'client_info' AND column_name = ?",
                                    {column})
                             .field(0)
                             .toInt();
        // A column without a declared length gives NULL, which converts to 0. That would leave
        // nothing to measure, so the test stops here.
        QVERIFY(held > 0);
        QVERIFY(field.SetFocus());
        // Fifteen keys more than fit: for a column of 20 characters 35 are sent and 20 must
        // remain. The letter passes the key filter, so only the length limit can hold a key back.
        QTest::keyClicks(field.widget(), QString(held + 15, 'a'));
        QCOMPARE(field.Text(), QString(held, 'a'));
    }

    // The button and its key F5 lead to the same message. Both answers are queued in advance, one
    // for the click and one for the key.
    void indexing_notEnabled() {
        StartWindow& w = start();
        boxes.answer(ui::vbOK).answer(ui::vbOK);
        click(w.indexing);
        QTest::keyClick(focused(w), Qt::Key_F5);
        QCOMPARE(boxes.texts(), QStringList({"Not Enabled!!!", "Not Enabled!!!"}));
        QCOMPARE(boxes.last().style, int(ui::vbOKOnly));
        QCOMPARE(boxes.last().caption, QString("Vexomar"));
    }

    // ---- maintenance keys ----

    void clearSettings_data() {
        // The answer to the question, the text given to the password box, the boxes expected in
        // order, and whether the identity is gone afterwards.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("right password")
            << int(ui::vbYes) << "maint2857"
            << QStringList{"Are You Sure To Clear Seeting", "Enter Setting Clear Password!!!",
                           "Setting Cleared Successfully,Restart Game!!!"}
            << true;
        // A blank after the right password makes it wrong: the input is compared as typed, without
        // trimming.
        QTest::newRow("typed with a trailing blank")
            << int(ui::vbYes) << "maint2857 "
            << QStringList{"Are You Sure To Clear Seeting", "Enter Setting Clear Password!!!",
                           "Invalid Password,Try Again!!!"}
            << false;
        // The two maintenance passwords are not interchangeable; policyPassword() checks the
        // opposite direction.
        QTest::newRow("the policy password")
            << int(ui::vbYes) << "policy2857"
            << QStringList{"Are You Sure To Clear Seeting", "Enter Setting Clear Password!!!",
                           "Invalid Password,Try Again!!!"}
            << false;
        // An empty input counts as cancelling, so it ends quietly with two boxes and no message
        // about a wrong password.
        QTest::newRow("cancelled") << int(ui::vbYes) << ""
                                   << QStringList{"Are You Sure To Clear Seeting",
                                                  "Enter Setting Clear Password!!!"}
                                   << false;
        // The "-" is never used, because after No the password is not asked for and no input is
        // queued.
        QTest::newRow("answered No") << int(ui::vbNo) << "-" << QStringList{"Are You Sure To Clear Seeting"}
                                     << false;
    }
    void clearSettings() {
        QFETCH(int, answer);
        QFETCH(QString, typed);
        QFETCH(QStringList, texts);
        QFETCH(bool, cleared);
        StartWindow& w = start();
        // With an identity present PLAY shows the login and puts the focus in its password box. F9
        // is sent to that box, so the key has to work while the operator is in a text field.
        click(w.play);
        QVERIFY(w.PASS.hasFocus());
        boxes.answer(answer);
        // Answers are queued only for boxes that will come, since an unused one would fail the
        // check in cleanup(). Three expected texts mean that a closing message follows and needs
        // its own OK.
        if (answer == ui::vbYes) boxes.answerInput(typed);
        if (texts.size() == 3) boxes.answer(ui::vbOK);
        QTest::keyClick(w.PASS.widget(), Qt::Key_F9);
        QCOMPARE(boxes.texts(), texts);
        QCOMPARE(boxes.box(0).caption, QString("Vavoruv Edirizuzodu"));
        QCOMPARE(boxes.box(0).style, int(ui::vbYesNo));
        // The second box is there only after a Yes. It has to be an input box that hides what is
        // typed.
        if (texts.size() > 1) QVERIFY(boxes.box(1).input && boxes.box(1).masked);
        if (texts.size() == 3)
            QCOMPARE(boxes.last().caption, QString(cleared ? "Vavoruv Edirizuzodu" : "Lottery Alert"));
        QCOMPARE(settingRows(), cleared ? 0 : 1);
        // The login controls disappear exactly when the identity was cleared; after a refusal or a
        // cancel the operator can go on logging in.
        for (ui::Control* c :
             std::initializer_list<ui::Control*>{&w.lbluser, &w.lblpass, &w.LOGINID, &w.PASS, &w.btnlogin})
            QCOMPARE(c->Visible(), !cleared);
        if (cleared) {
            // The next PLAY runs the first-run setup.
            click(w.play);
            QVERIFY(w.ok.Visible() && w.outlet.Visible());
        }
    }

    void barcodeRebuild_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("ticketsToday");
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("rebuilt");
        QTest::newRow("answered Yes") << int(ui::vbYes) << true << true << true;
        QTest::newRow("answered No") << int(ui::vbNo) << true << true << false;
        // The answer is Yes and the server is reachable, but neither an older ticket nor another
        // outlet's counts. The rebuild then ends after the question and leaves the local list
        // alone.
        QTest::newRow("no ticket today") << int(ui::vbYes) << false << true << false;
        // The connection is back before the key is pressed, so this row is about the state the
        // window was loaded in.
        QTest::newRow("loaded offline") << int(ui::vbYes) << true << false << false;
    }
    // The local tickets become the outlet's tickets of today, in the order of sale; a ticket
    // without a bet text gets an empty one, so a later list never stops at it.
    void barcodeRebuild() {
        QFETCH(int, answer);
        QFETCH(bool, ticketsToday);
        QFETCH(bool, online);
        QFETCH(bool, rebuilt);
        // Thirteen values are bound in column order; the draw time and sold_at are fixed in the
        // text. The sale time goes in as sold_clock, so each ticket can be given its own place in
        // the order of sale.
        const QString insert = "INSERT INTO trans_details (rid, tdate, barcode, dr_no, dtime, gametype, "
                               "draw_mrp, played, pur_sin, "
                               "pur_dbl, pur_tpl, tq, tamt, sold_at, sold_clock) VALUES (?, ?, ?, ?, "
                               "'10:10:00', ?, ?, ?, ?, ?, ?, ?, "
                               "?, now(), ?)";
        RefServer& s = RefServer::get();
        // Without tickets for today the same two are dated a week earlier, so the server still
        // holds tickets of this outlet and only the day rules them out.
        const QString today = ticketsToday ? "2026-12-17" : "2026-12-10";
        // Inserted first but sold ten minutes after the next one, so the order of insertion and
        // the order of sale differ. It has no bet text, and its game type is padded with blanks.
        s.admin(insert, {"1001", today, "2000000000000002", 62, "TC  ", "2", QVariant(), "1,2", "3",
                         QVariant(), 3, 6.0, "2026-12-17 10:05:00"});
        // The earlier sale, with blanks after its barcode. They must be gone in the local copy.
        s.admin(insert, {"1001", today, "1000000000000001  ", 61, "CARD12", "2.00", "KS * 2", QVariant(),
                         QVariant(), QVariant(), 2, 4.0, "2026-12-17 09:55:00"});
        // This outlet's ticket of the day before, and below it another outlet's ticket of today.
        // Neither may appear in the rebuilt list.
        s.admin(insert, {"1001", "2026-12-16", "3000000000000003", 60, "CARD12", "2", "KH * 1", QVariant(),
                         QVariant(), QVariant(), 1, 2.0, "2026-12-16 09:55:00"});
        s.admin(insert, {"1002", "2026-12-17", "4000000000000004", 61, "CARD12", "2", "JC * 1", QVariant(),
                         QVariant(), QVariant(), 1, 2.0, "2026-12-17 09:56:00"});
        // A row that exists only locally. A rebuild has to replace it, and each refusal has to
        // leave it as it is.
        t->local().execute("insert into lastten (TDATE, BARCODE, bets) values (?, 'local', 'x')",
                           {QDate(2026, 12, 17)});
        if (!online) os::Internet::setStateForTest(0);
        StartWindow& w = start();
        // The session is given a server connection in each row, so the offline row is not refused
        // for lack of one.
        app::session().serverconnstr = RefServer::get().gameInfo().toString();
        os::Internet::setStateForTest(1);
        boxes.answer(answer);
        if (rebuilt) boxes.answer(ui::vbOK);
        QTest::keyClick(focused(w), Qt::Key_F8);
        QCOMPARE(boxes.box(0).text, QString("Are Want To Update Barcode"));
        QCOMPARE(boxes.box(0).caption, QString("Vexomar"));
        QCOMPARE(boxes.box(0).style, int(ui::vbYesNo));
        // The question alone: no password is asked.
        if (rebuilt)
            QCOMPARE(boxes.texts(), (QStringList{"Are Want To Update Barcode", "Barcode Updated!!!"}));
        // A refused rebuild shows nothing after the question, neither a message of success nor an
        // error.
        if (!rebuilt) QCOMPARE(boxes.boxes().size(), qsizetype(1));

        // Ordering by sl gives the rows in the order they were written, which is what shows that
        // the tickets were copied in the order of sale.
        db::Recordset l = t->local().execute(
            "select TDATE, DRAWNO, MRP, pur_sin, pur_dbl, pur_tpl, bets, TQ, TAMT, BARCODE, GTYPE, DTIME, "
            "PLAYDETAILS from lastten order by sl");
        if (!rebuilt) {
            QCOMPARE(l.recordCount(), 1);
            QCOMPARE(l["BARCODE"].toString(), QString("local"));
            return;
        }
        QCOMPARE(l.recordCount(), 2);
        // Draw 61 was sold first and therefore comes first. Columns that were NULL on the server
        // are empty texts here, the price keeps its spelling ("2.00" beside "2"), the amount 4.0
        // reads "4", and the padding of barcode and game type is gone.
        const QStringList want[] = {
            {"61", "2.00", "", "", "", "KS * 2", "2", "4", "1000000000000001", "CARD12"},
            {"62", "2", "1,2", "3", "", "", "3", "6", "2000000000000002", "TC"},
        };
        for (const QStringList& row : want) {
            // row[8] is the barcode. Counting it together with the date checks that the ticket was
            // filed once and under today.
            QCOMPARE(t->local()
                         .scalar("select count(*) from lastten where TDATE = ? and BARCODE = ?",
                                 {QDate(2026, 12, 17), row[8]})
                         .toInt(),
                     1);
            QStringList got;
            for (const char* c : {"DRAWNO", "MRP", "pur_sin", "pur_dbl", "pur_tpl", "bets", "TQ", "TAMT",
                                  "BARCODE", "GTYPE"}) {
                // toString() gives an empty text for NULL as well, so NULL has to be ruled out
                // before the values are compared.
                QVERIFY2(!l[c].isNull(), c);
                got << l[c].toString();
            }
            QCOMPARE(got, row);
            // These two columns are not filled by the rebuild: the local draw time stays NULL
            // although the server's row has one.
            QVERIFY(l["DTIME"].isNull() && l["PLAYDETAILS"].isNull());
            l.moveNext();
        }
    }

    // F10 opens the password box; Enter with a wrong password keeps it, the right one opens the
    // policy editor with every box ticked.
    void policyPassword() {
        StartWindow& w = start();
        app::session().serverconnstr = RefServer::get().gameInfo().toString();
        QVERIFY(!w.winset.Visible());
        QTest::keyClick(focused(w), Qt::Key_F10);
        QVERIFY(w.winset.Visible() && w.winset.hasFocus());
        QCOMPARE(w.winset.PasswordChar(), QString("*"));
        // The password for clearing the settings is tried here and has to be refused, the
        // counterpart of the row in clearSettings_data().
        QTest::keyClicks(w.winset.widget(), "maint2857");
        boxes.answer(ui::vbOK);
        QTest::keyClick(w.winset.widget(), Qt::Key_Return);
        QCOMPARE(boxes.texts(), QStringList{"Invalid Password Try Again!!!"});
        QCOMPARE(boxes.last().caption, QString("Vavoruv Edirizuzodu"));
        QVERIFY(w.winset.Visible());
        QCOMPARE(w.winset.Text(), QString("maint2857"));
        // loaded() only looks for an existing form, whereas get() would create the editor and
        // defeat the check.
        QVERIFY(!ui::forms().loaded<PolicyEditor>());
        for (int typed = 0; typed < 9; ++typed) // the wrong password taken back, key by key
            QTest::keyClick(w.winset.widget(), Qt::Key_Backspace);
        QCOMPARE(w.winset.Text(), QString());
        QTest::keyClicks(w.winset.widget(), "policy2857");
        QTest::keyClick(w.winset.widget(), Qt::Key_Return);
        // Still the one box of the wrong attempt: the right password opens the editor without any
        // message.
        QCOMPARE(boxes.boxes().size(), qsizetype(1));
        PolicyEditor* editor = ui::forms().loaded<PolicyEditor>();
        QVERIFY(editor && editor->Visible());
        QVERIFY(!w.winset.Visible());
        // The box is emptied when it is hidden, so the next F10 does not show the password that
        // was accepted.
        QCOMPARE(w.winset.Text(), QString());
        for (const char* name : {"nr", "tm", "re", "ge", "sr", "nd", "nvd", "up", "sc", "nctp"})
            QCOMPARE(editor->box(name).Value(), 1);
        QCOMPARE(editor->ALL.Value(), 1);
    }

    // ---- policy editor ----

    void policyEditor_writes_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("unticked"); // value paths written as open
        QTest::newRow("as opened") << "" << QStringList();
        // The star stands for all values, in place of listing each name.
        QTest::newRow("ALL unticked") << "ALL" << QStringList{"*"};
        QTest::newRow("System Restore unticked") << "sr" << QStringList{"DisableConfig", "DisableSR"};
        // A greyed box has the value 2, neither ticked nor unticked, and has to be written like an
        // unticked one.
        QTest::newRow("Usb Autorun greyed") << "up grey" << QStringList{"NoDriveTypeAutoRun"};
    }
    void policyEditor_writes() {
        QFETCH(QString, change);
        QFETCH(QStringList, unticked);
        emptyRegistry();
        PolicyEditor& e = ui::forms().get<PolicyEditor>();
        e.Show();
        if (change == "ALL") click(e.ALL);
        if (change == "sr") click(e.sr);
        if (change == "up grey") e.up.setValue(2); // no click greys a box: only code does
        // Only a click on ALL changes ALL. The next check shows that it carries the other boxes
        // with it, while unticking one box leaves ALL ticked.
        QCOMPARE(e.ALL.Value(), change == "ALL" ? 0 : 1);
        QCOMPARE(e.sr.Value(), change == "ALL" || change == "sr" ? 0 : 1);
        boxes.answer(ui::vbOK);
        click(e.update);
        QCOMPARE(boxes.texts(), QStringList{"Window Setting Updated"});
        QCOMPARE(boxes.last().caption, QString("Vexomar Information"));
        QCOMPARE(boxes.last().style, int(ui::vbInformation));
        // The data for a ticked and for an open policy, in the order the editor writes them. The
        // set differs from the one setup writes: DisableRegistryTools and NoFind are added, the
        // autostart value and NoSMConfigurePrograms are not there.
        const struct {
            QString path;
            int ticked, open;
        } values[] = {
            {kExplorer + "NoRun", 1, 0},
            {"HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System\\DisableTaskMgr", 1, 0},
            {"HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\System\\DisableRegistryTools", 1,
             0},
            {"HKLM\\Software\\Policies\\Microsoft\\MMC\\{8FC0B734-A0E1-11D1-A7D3-0000F87571E3}\\Restrict_Run",
             1, 0},
            {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Policies\\Microsoft\\Windows NT\\SystemRestore\\DisableConfig", 1,
             0},
            {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Policies\\Microsoft\\Windows NT\\SystemRestore\\DisableSR", 1, 0},
            {kExplorer + "NoDrives", 4, 0},
            {kExplorer + "NoViewOnDrive", 4, 0},
            {kExplorer + "NoDriveTypeAutoRun", 28, 91},
            {kExplorer + "NoFind", 1, 0},
            {"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\StorageDevicePolicies\\WriteProtect", 1,
             0},
        };
        QStringList expected;
        for (const auto& v : values) {
            // The last part of the path is the value's name, so a path ending in
            // SystemRestore\DisableSR is looked up as "DisableSR".
            const bool open = unticked.contains("*") || unticked.contains(v.path.section('\\', -1));
            // Open does not mean 0 for each value: with the Usb box greyed the line for
            // NoDriveTypeAutoRun ends in 91 and the other ten keep their ticked data.
            expected << v.path + "\tREG_DWORD\t" + QString::number(open ? v.open : v.ticked);
        }
        QCOMPARE(registryLines(), expected);
    }

    // The editor's load ticks ALL and nothing else: on a screen other than the design's it keeps its
    // size and its fonts. It comes up centred: opened from no window, on the screen.
    void policyEditor_notScaled() {
        // Set before the editor is created, because its place and size are worked out when it
        // loads.
        ui::setScreenSizeForTest(1280, 1024);
        // A failed comparison returns at once, so the clean-up is left to a guard. The editor is
        // unloaded first, and then the screen size and the scale go back, so that later tests do
        // not inherit them.
        const auto back = qScopeGuard([] {
            ui::forms().unload<PolicyEditor>();
            ui::setScreenSizeForTest(0, 0);
            ui::resetScale();
        });
        PolicyEditor& e = ui::forms().get<PolicyEditor>();
        e.Show();
        // The screen is 1280 * 15 = 19200 by 1024 * 15 = 15360 in the form's units. Centring gives
        // (19200 - 6960) / 2 = 6120 from the left and (15360 - 7560) / 2 = 3900 from the top.
        QCOMPARE(QRectF(e.Left(), e.Top(), e.Width(), e.Height()),
                 QRectF((1280 * 15 - 6960) / 2, (1024 * 15 - 7560) / 2, 6960, 7560));
        QCOMPARE(QRectF(e.update.Left(), e.update.Top(), e.update.Width(), e.update.Height()),
                 QRectF(480, 6120, 1800, 600));
        QCOMPARE(e.Label1.FontSize(), 16.0);
        QCOMPARE(e.ALL.FontSize(), 11.0);
        QCOMPARE(e.ALL.Value(), 1);
    }

    // The first refused write ends the update with a single box that names the cause; the message
    // of success must not follow it.
    void policyEditor_refusedWriteShowsTheError() {
        refusingRegistry();
        PolicyEditor& e = ui::forms().get<PolicyEditor>();
        e.Show();
        boxes.answer(ui::vbOK);
        click(e.update);
        QCOMPARE(boxes.boxes().size(), qsizetype(1));
        QVERIFY2(boxes.last().text.contains("Permission denied"), qPrintable(boxes.last().text));
        QCOMPARE(boxes.last().style, int(ui::vbOKOnly));
        QCOMPARE(boxes.last().caption, QString("Vexomar"));
    }

    // REFRESH restarts the shell and writes nothing; a shell that cannot be restarted is told.
    void policyEditor_refreshAndExit() {
        emptyRegistry();
        PolicyEditor& e = ui::forms().get<PolicyEditor>();
        e.Show();
        boxes.answer(ui::vbOK);
        click(e.cmdrefresh);
        // The shell is recording here, so the request is noted and can be compared. The list must
        // hold this one call.
        QCOMPARE(os::shell().calls(), QStringList{"restart_shell"});
        QCOMPARE(boxes.last().text, QString("Window Refreshed"));
        QCOMPARE(boxes.last().caption, QString("Vexomar Information"));
        QVERIFY(registryLines().isEmpty());
        // With recording off the request is carried out using the configured command, which is
        // blanked next to make it fail.
        os::shell().setRecording(false);
        os::settings().set("shell/restart_shell", "");
        boxes.answer(ui::vbOK);
        click(e.cmdrefresh);
        // Switched back on before the checks, so that a failing one does not leave later tests
        // with a live shell.
        os::shell().setRecording(true);
        QVERIFY(boxes.last().text != "Window Refreshed");
        click(e.exit);
        // Exit unloads the form and does not merely hide it, so the next get() creates a new
        // editor with its boxes ticked again.
        QVERIFY(!ui::forms().loaded<PolicyEditor>());
    }

    // ---- dial-up ----

    void connectButton_data() {
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("dialResult");
        QTest::addColumn<bool>("hangUpWorks");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("message");
        QTest::newRow("dialled") << false << 0 << 0 << true << "Connection to Office DSL Established!!!"
                                 << "DISCONNECT"
                                 << "";
        QTest::newRow("dial error 623")
            << false << 0 << 623 << true << "Error 623 attempting to connect to Office DSL"
            << "CONNECT"
            << "";
        // -1 means that no entry is clicked. Nothing is dialled, and the message asks the operator
        // to choose first.
        QTest::newRow("no entry selected")
            << false << -1 << 0 << true << ""
            << "CONNECT"
            << "Please select a connectivity device from listbox before selecting connect.";
        QTest::newRow("hung up") << true << -1 << 0 << true << "Connection Terminated!!!"
                                 << "CONNECT"
                                 << "";
        // The caption has to stay on DISCONNECT, since the connection is still up and the operator
        // must be able to try again.
        QTest::newRow("hang-up failed") << true << -1 << 0 << false << "Connection Not Terminated!!!"
                                        << "DISCONNECT"
                                        << "";
    }
    void connectButton() {
        QFETCH(bool, online);
        QFETCH(int, selected);
        QFETCH(int, dialResult);
        QFETCH(bool, hangUpWorks);
        QFETCH(QString, message);
        ScriptedDialUp service;
        service.nextDial = dialResult;
        service.hangUpWorks = hangUpWorks;
        os::setDialUpService(&service);
        // Declared after the service, so it runs before the service is destroyed and the program
        // never keeps a pointer to a dead local object. It also runs when a check returns early.
        const auto back = qScopeGuard([] { os::setDialUpService(nullptr); });
        // Entries are separated by commas, so this gives the two list lines expected below. It has
        // to be set before start(), as the list is filled when the window loads.
        os::settings().set("dialup/entries", "Office DSL,Backup Line");
        os::Internet::setStateForTest(online ? 1 : 0);
        StartWindow& w = start();
        QCOMPARE(w.connect.Caption(), QString(online ? "DISCONNECT" : "CONNECT"));
        QCOMPARE(w.lstConnections.ListCount(), 2);
        QCOMPARE(w.lstConnections.ListIndex(), -1);
        if (selected >= 0) {
            // The entry is chosen by a real click in the Qt list. An item's rectangle is relative
            // to the viewport, so the click is sent there and not to the list widget itself.
            auto* list = qobject_cast<QListWidget*>(w.lstConnections.widget());
            QVERIFY(list && list->isVisible());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->visualItemRect(list->item(selected)).center());
            QCOMPARE(w.lstConnections.ListIndex(), selected);
        }
        if (!message.isEmpty()) boxes.answer(ui::vbOK);
        click(w.connect);
        // QTEST compares with the named column of the current row, which is why these two columns
        // are not fetched above.
        QTEST(w.constat.Caption(), "status");
        QTEST(w.connect.Caption(), "caption");
        if (!message.isEmpty()) {
            QCOMPARE(boxes.texts(), QStringList{message});
            QCOMPARE(boxes.last().style, int(ui::vbExclamation));
        } else {
            QVERIFY(boxes.boxes().isEmpty());
        }
        // The counters show which call was made: one dial when offline with an entry selected, one
        // hang-up when online, and neither when nothing was selected.
        QCOMPARE(service.dials, !online && selected >= 0 ? 1 : 0);
        QCOMPARE(service.hangUps, online ? 1 : 0);
    }

    // ---- what the operator sees ----

    // At 1024 x 768: the policy editor's boxes and buttons, and the start window with the setup
    // fields, the policy password box and the update's progress up, keep apart and show their
    // whole texts.
    void layout_keepsApart() {
        ui::setScreenSizeForTest(1024, 768);
        const auto unscaled = qScopeGuard([] { ui::setScreenSizeForTest(0, 0); });
        // Pictures are saved only when this variable names a folder; otherwise the test just
        // checks the layout.
        const QString dir = QString::fromLocal8Bit(qgetenv("VX_SCREENSHOTS"));

        PolicyEditor& e = ui::forms().get<PolicyEditor>();
        e.Show();
        // Each entry gives a name for the report, the widget and, where it has one, the caption
        // whose whole text has to be readable.
        QList<testsupport::Placed> placed;
        for (ui::CheckBox* b :
             {&e.nr, &e.tm, &e.re, &e.ge, &e.sr, &e.nd, &e.nvd, &e.up, &e.sc, &e.nctp, &e.ALL})
            placed << testsupport::Placed{b->Name(), b->widget(), b->Caption()};
        for (ui::CommandButton* b : {&e.update, &e.cmdrefresh, &e.exit})
            placed << testsupport::Placed{b->Name(), b->widget(), b->Caption()};
        placed << testsupport::Placed{"Label1", e.Label1.widget(), e.Label1.Caption()};
        if (!dir.isEmpty()) e.widget()->grab().save(dir + "/regmain.png");
        QString fault = testsupport::layoutFault(e.widget(), placed);
        QVERIFY2(fault.isEmpty(), qPrintable("policy editor: " + fault));
        // The editor is closed before the start window is shown, so the clicks and keys that
        // follow are not sent with it still open.
        click(e.exit);

        StartWindow& w = firstRun();
        // Brings up the policy password box while the setup fields are showing, which puts both
        // groups on view at once.
        QTest::keyClick(focused(w), Qt::Key_F10);
        // The progress controls are filled and shown by code, as no update runs here. Long
        // captions are used because the layout has to hold with full texts.
        w.ProgressBar1.setValue(100);
        for (ui::Control* c : std::initializer_list<ui::Control*>{&w.ProgressBar1, &w.lblr, &w.lblp})
            c->setVisible(true);
        w.lblr.setCaption("Received: 2048.5KB OF 2048.5KB");
        w.DownloadProgress("100");
        w.constat.setCaption("Connection Terminated!!!");
        placed.clear();
        for (ui::Control* c : std::initializer_list<ui::Control*>{&w.outlet, &w.tid, &w.tpass, &w.winset})
            placed << testsupport::Placed{c->Name(), c->widget()};
        QCOMPARE(w.lblpwd.Caption(), QString("Policy Password:"));
        for (ui::Label* l : {&w.outn, &w.ac, &w.lblpas, &w.lblr, &w.lblp, &w.constat, &w.msgmdm, &w.lblpwd})
            placed << testsupport::Placed{l->Name(), l->widget(), l->Caption()};
        for (ui::SkinButton* b : {&w.ok, &w.play, &w.updatev, &w.indexing, &w.connect})
            placed << testsupport::Placed{b->Name(), b->widget(), b->Caption()};
        placed << testsupport::Placed{"ProgressBar1", w.ProgressBar1.widget()};
        // This control is not in the list of placed ones, so it has to be hidden for the list to
        // describe what the operator sees.
        QVERIFY(!w.pwd.Visible());
        if (!dir.isEmpty()) w.widget()->grab().save(dir + "/login-setup.png");
        fault = testsupport::layoutFault(w.widget(), placed);
        QVERIFY2(fault.isEmpty(), qPrintable("start window: " + fault));
    }

    // A local file that cannot be opened is told as such at load; the dial-up entries still come.
    void load_localDatabaseFailureIsNotAMissingModem() {
        // The drive is mapped to a folder that does not exist, before the window loads, so opening
        // the local file fails at start.
        os::settings().set("drives/C", t->install().root() + "/nowhere");
        boxes.answer(ui::vbOK);
        StartWindow& w = start();
        QCOMPARE(boxes.boxes().size(), qsizetype(1));
        QVERIFY2(boxes.last().text.startsWith("Local Database Not Available!!! "),
                 qPrintable(boxes.last().text));
        QCOMPARE(boxes.last().style, int(ui::vbCritical));
        // The modem message has to stay empty: the database failure is reported in its own box and
        // must not appear as a missing modem.
        QCOMPARE(w.msgmdm.Caption(), QString());
        QCOMPARE(w.lstConnections.ListCount(), 1);
        // The identity comes from the local database, so without it the terminal id stays empty.
        QCOMPARE(w.terminalid, QString());
    }
};

// The class with Q_OBJECT is declared in this source file, so its generated code has to be
// included below for the test to build.
VX_TEST_MAIN(TestSetup)
#include "tst_setup.moc"
