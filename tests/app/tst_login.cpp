// The start window from its load to the game-group chooser, against the reference server: the start-
// up checks, PLAY, the login and what it refuses, the hot keys, Exit and its passwords, the chooser
// by mouse and by keyboard, the connection-lost dialog, and the pictures of both windows on the
// screens terminals have.
#include "app/art.h"
#include "app/connectionlostdialog.h"
#include "app/groupchooser.h"
#include "app/loadingbox.h"
#include "app/luckynotice.h"
#include "app/policyeditor.h"
#include "app/program.h"
#include "app/screens.h"
#include "app/serverlink.h"
#include "app/services.h"
#include "app/session.h"
#include "app/startwindow.h"
#include "app/waitbox.h"
#include "platform/os/clock.h"
#include "platform/os/internet.h"
#include "platform/os/kiosk.h"
#include "platform/os/registry.h"
#include "platform/os/settings.h"
#include "platform/os/shell.h"
#include "platform/os/singleinstance.h"
#include "platform/ui/scaler.h"
#include "shared/scramble.h"
#include "support/screens.h"
#include "support/scripteddialogs.h"
#include "support/terminalfixture.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>
#include <algorithm>
#include <map>

using app::ConnectionLostDialog;
using app::GroupChooser;
using app::LoadingBox;
using app::LuckyNotice;
using app::StartWindow;
using app::WaitBox;

using testsupport::RefServer;

namespace {
// The kiosk calls a load makes, in their order: the tests compare this list with the whole record
// by QCOMPARE, so a call added, dropped or moved in the load fails them.
const QStringList kLock = {"StartButton_Show_Hide(0)",     "Taskbar_Show_Hide(0)",
                           "Clock_Show_Hide(0)",           "AltTab1_Enable_Disable(0)",
                           "AltTab2_Enable_Disable(0, 0)", "TaskManager_Enable_Disable(0)",
                           "CtrlAltDel_Enable_Disable(0)", "TaskSwitching_Enable_Disable(0)"};
// Not the mirror of kLock: it has ten calls against eight, since Desktop_Show_Hide and
// Keys_Enable_Disable have no locking partner there, and TaskSwitching comes before TaskManager
// here but last there. Both ways out of the program, the exit password and the unload of the start
// window, are held to this same order.
const QStringList kUnlock = {"Desktop_Show_Hide(-1)",          "StartButton_Show_Hide(-1)",
                             "Taskbar_Show_Hide(-1)",          "Clock_Show_Hide(-1)",
                             "Keys_Enable_Disable(-1)",        "AltTab1_Enable_Disable(-1)",
                             "AltTab2_Enable_Disable(0, -1)",  "TaskSwitching_Enable_Disable(-1)",
                             "TaskManager_Enable_Disable(-1)", "CtrlAltDel_Enable_Disable(-1)"};
// The policy value the login reads before it lets anybody in. Set to 0 it gives the open lock
// refusal, and absent it gives a connection error, so the two rows of login_refused_data that
// touch it expect different messages.
const QString kNoRun = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer\\NoRun";
} // namespace

// Qt Test runs the private slots, with init before and cleanup after each test or data row; a slot
// named with _data at its end supplies the rows of the slot it is named after. A test prepares the
// answers to the boxes it expects before it acts, because a box is answered while the click or key
// that raised it is still being handled.
class TestLogin : public QObject {
    Q_OBJECT

    testsupport::ScriptedDialogs boxes;
    // Built from a reference to `boxes` and declared after it, so it is destroyed first and does
    // not outlive what it refers to.
    std::unique_ptr<testsupport::InstallDialogs> use;
    // One terminal for each test or data row: init makes it and cleanup drops it, so settings,
    // local database and identity changed through it do not reach the next test.
    std::unique_ptr<testsupport::TerminalFixture> t;

    // The first call loads the window and with it runs the start-up checks. Whatever a test
    // changes for the load (settings, network state, stored identity) must therefore be in place
    // before start() is called; later calls give back the window already loaded.
    StartWindow& start() { return ui::forms().get<StartWindow>(); }

    // The key goes where the operator's next key goes: the control with the focus, or the window
    // when none has it.
    static void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // The focus is looked up at the moment of the key, so a test that presses twice follows
        // wherever the first key moved it.
        ui::Control* focused = ui::activeControl();
        QWidget* target = focused && focused->hasWidget() ? focused->widget() : nullptr;
        if (!target && ui::activeForm()) target = ui::activeForm()->widget();
        // A failed check returns from this helper and not from the test that called it. It keeps a
        // null target away from keyClick, and the test's following checks still run.
        QVERIFY2(target, "nothing has the keyboard");
        QTest::keyClick(target, key, mods);
    }

    // A left click on a control the operator sees.
    static void click(ui::Control& c) {
        // Names the hidden control in the failure, where a click that goes nowhere would show up
        // as some later and less clear mismatch. As in press, the test itself goes on after it.
        QVERIFY2(c.widget()->isVisible(), qPrintable(c.Name() + " is not on view"));
        QTest::mouseClick(c.widget(), Qt::LeftButton);
    }

    // PLAY on a ready terminal: the login fields are up.
    StartWindow& played() {
        // Works with the identity and server version in force at the call: init and the fixture
        // make them a ready terminal, while a test that empties the identity first gets the setup
        // fields from the same click. It does not check which of them came up.
        StartWindow& w = start();
        w.Show();
        click(w.play);
        return w;
    }

    // A successful login of the demo outlet: the password typed, then Login. The chooser it
    // brings up, or null when none came (the test fails on that, instead of crashing).
    GroupChooser* loggedIn() {
        // No answer is prepared for a box, so this suits logins that are expected to pass. The
        // result comes from loaded(), which does not create the chooser as get() would; otherwise
        // a refused login would look like a good one.
        StartWindow& w = played();
        testsupport::type(w.PASS, "demo1001");
        click(w.btnlogin);
        return ui::forms().loaded<GroupChooser>();
    }

private slots:
    // Installed once before the first test, so the boxes are answered by the script throughout the
    // run and no test waits for a hand on the mouse.
    void initTestCase() { use = std::make_unique<testsupport::InstallDialogs>(boxes); }
    void init() {
        // The reference server is shared by the tests, so what they change there is put back here,
        // before the terminal that will read it is made. A test that changes something these
        // statements do not cover, such as the directory or the news, has to restore it itself.
        RefServer& s = RefServer::get();
        s.admin("UPDATE ver SET vers = '3.1'");
        s.admin(
            "UPDATE client_info SET status = 'ACTIVE', amount = 10000, climit = 500000, pass = 'demo1001', "
            "last_login = NULL WHERE clientid = '1001'");
        // Emptied so that the counts read later, one row after a good login and none after a
        // refusal, speak of this test alone.
        s.admin("DELETE FROM login_log");
        t = std::make_unique<testsupport::TerminalFixture>();
        // Forgets the boxes and prepared answers of the test before, so that texts() starts as an
        // empty list.
        boxes.clear();
    }
    void cleanup() {
        // Dropped before the comparison, because a failing QCOMPARE returns at once and would
        // leave the terminal standing.
        t.reset();
        // An answer that no box took is a failure too: this is how a test that prepared an answer
        // learns that its box did not come. For the same reason tests prepare one only in the rows
        // where a box is due.
        QCOMPARE(boxes.pending(), 0);
    }

    // ---- start-up checks ----

    // Both start-up checks end the program itself (no test hook): the start window closes and
    // nothing undoes a lock.
    void load_wrongDriveEndsBeforeAnyLock() {
        // Written before start(), since the drive is checked during the load.
        os::settings().set("system/windows_dir", "D:\\WINDOWS");
        boxes.answer(ui::vbOK);
        // With the hook emptied the ending shows in programEnding(); the exit tests keep the
        // fixture's hook and read t->endCalls instead.
        app::setEndProgramHook({});
        start();
        QCOMPARE(boxes.texts(), QStringList{"Please Install operating System On C Drive"});
        QCOMPARE(boxes.last().style, int(ui::vbInformation));
        QCOMPARE(boxes.last().caption, QString("Vexomar"));
        QVERIFY(app::programEnding());
        QVERIFY(!ui::forms().loaded<StartWindow>());
        // No kiosk call at all: the drive check comes ahead of the lock. The second-copy check
        // comes after it, which is why load_secondCopyEnds finds the full kLock list.
        QVERIFY(os::kiosk().calls().isEmpty());
    }

    void load_secondCopyEnds() {
        // Plays the copy already running. It must hold the name until start() has returned, so it
        // is a local of the test and lets go at the end of the scope.
        os::SingleInstance first("Vexomar");
        QVERIFY(first.acquire());
        boxes.answer(ui::vbOK);
        app::setEndProgramHook({});
        start();
        QCOMPARE(boxes.last().text, QString("Application Already Running!!!"));
        QCOMPARE(boxes.last().style, int(ui::vbCritical));
        QVERIFY(app::programEnding());
        QVERIFY(!ui::forms().loaded<StartWindow>());
        QCOMPARE(os::kiosk().calls(), kLock); // the lock the first copy also holds stays
    }

    void load_onlineReadsTheIdentity() {
        StartWindow& w = start();
        // Read straight after the load, before anything else can add a kiosk call to the record.
        QCOMPARE(os::kiosk().calls(), kLock);
        QCOMPARE(w.terminalid, QString("1001"));
        // The button names what a press would do, not the present state: DISCONNECT while online,
        // CONNECT in the offline test below.
        QCOMPARE(w.connect.Caption(), QString("DISCONNECT"));
        QCOMPARE(w.lstConnections.ListCount(), 1);
        QCOMPARE(w.lstConnections.List(0), QString("Office DSL"));
        QCOMPARE(w.msgmdm.Caption(), QString());
        QVERIFY(app::session().localdb().isOpen());
    }

    void load_offlineAndWithoutModem() {
        // Both changes come before start(). Offline, the identity is not read at all and
        // terminalid stays empty, although the local database holds one; with no dial-up entry the
        // list is empty and the modem message appears.
        os::Internet::setStateForTest(0);
        os::settings().set("dialup/entries", "");
        StartWindow& w = start();
        QCOMPARE(w.terminalid, QString());
        QCOMPARE(w.connect.Caption(), QString("CONNECT"));
        QCOMPARE(w.msgmdm.Caption(), QString("No Default Modem Found!!!"));
        QCOMPARE(w.lstConnections.ListCount(), 0);
    }

    // The load trims the stored id before turning it back; PLAY does not.
    void identity_blankEndsDifferBetweenLoadAndPlay() {
        // The last character is a blank already combined with the key, so that its stored form is
        // a plain blank: (0x20 ^ key) ^ key = 0x20. The load trims that blank away and gets 1001;
        // PLAY turns back the untrimmed text and shows the id with its fifth character.
        const QString id = QString("1001") + QChar(0x20 ^ scramblekey);
        t->local().execute("update setting set id = ?", {scramble(id)});
        StartWindow& w = start();
        QCOMPARE(w.terminalid, QString("1001"));
        w.Show();
        click(w.play);
        QCOMPARE(w.LOGINID.Text(), id);
    }

    // ---- PLAY ----

    void play_versions_data() {
        // The versions are compared as text without the blanks at the end. "3.1   " therefore
        // equals the terminal's 3.1, while "3.10", the same number, is another version and is
        // refused.
        QTest::addColumn<QString>("serverVersion");
        QTest::addColumn<bool>("ready");
        QTest::newRow("same") << "3.1" << true;
        QTest::newRow("trailing blanks") << "3.1   " << true;
        QTest::newRow("longer") << "3.10" << false;
        QTest::newRow("other") << "3.2" << false;
    }
    void play_versions() {
        QFETCH(QString, serverVersion);
        QFETCH(bool, ready);
        RefServer::get().admin("UPDATE ver SET vers = ?", {serverVersion});
        StartWindow& w = start();
        w.Show();
        // Prepared for the refused rows alone; in a ready row the answer would stay pending and
        // cleanup would fail.
        if (!ready) boxes.answer(ui::vbOK);
        click(w.play);
        QVERIFY(!w.lblwait.Visible());
        // The update button is the opposite of the login fields: it can be pressed exactly when
        // the version was refused.
        QCOMPARE(w.updatev.Enabled(), !ready);
        QCOMPARE(w.PASS.Visible(), ready);
        QCOMPARE(w.LOGINID.Visible(), ready);
        QCOMPARE(w.btnlogin.Visible(), ready);
        if (ready) {
            QCOMPARE(w.LOGINID.Text(), QString("1001"));
            QCOMPARE(app::session().loginid, QString("1001"));
            QVERIFY(w.PASS.hasFocus());
            QVERIFY(boxes.boxes().isEmpty());
        } else {
            QCOMPARE(boxes.texts(), QStringList{"Please Update Your Software Version!!!"});
        }
        // Holds for the refused versions as well: the version is read from the game server, so
        // that connection is open either way, and the directory's connection has been closed again
        // once it has named the server.
        QVERIFY(app::session().serverdb().isOpen());
        QVERIFY(!app::session().ipserverdb().isOpen());
        QVERIFY(app::session().serverconnstr.contains("Initial Catalog=" + RefServer::get().gameCatalog()));
    }

    void play_firstRunShowsTheSetup() {
        // An empty identity makes PLAY offer the setup fields instead of the login. It is set
        // before played(), which loads the window.
        t->setIdentity({});
        StartWindow& w = played();
        // The list's type is spelled out because the controls are of different classes, and
        // pointers of different types give the compiler no common type to deduce.
        for (ui::Control* c : std::initializer_list<ui::Control*>{&w.outlet, &w.tid, &w.tpass, &w.outn, &w.ac,
                                                                  &w.lblpas, &w.ok})
            QVERIFY2(c->Visible(), qPrintable(c->Name()));
        QVERIFY(!w.PASS.Visible());
    }

    void play_offline() {
        // The network state is looked at before the directory is contacted: the refusal comes
        // without a connection being opened to it.
        os::Internet::setStateForTest(0);
        StartWindow& w = start();
        w.Show();
        boxes.answer(ui::vbOK);
        click(w.play);
        QCOMPARE(boxes.last().text, QString("Please Check Internet Connection!!!"));
        QVERIFY(!app::session().ipserverdb().isOpen());
    }

    void play_directoryUnreachable() {
        // A wrong password makes the directory refuse the connection, which reaches the operator
        // in the same words as a network fault.
        os::settings().set("directory/password", "wrong");
        StartWindow& w = start();
        w.Show();
        boxes.answer(ui::vbOK);
        click(w.play);
        // One clear message, not the driver's text of a closed connection after it.
        QCOMPARE(boxes.boxes().size(), qsizetype(1));
        // DBIP in the text stands for the directory's connection, and DB in the tests below for
        // the game server's. The two messages differ in nothing else, so they tell the maintainer
        // which of the two steps failed.
        QCOMPARE(boxes.boxes()[0].text, QString("Unable to Connect With Server DBIP,Check Network"));
        QCOMPARE(boxes.boxes()[0].style, int(ui::vbInformation));
        QCOMPARE(boxes.boxes()[0].caption, QString("Rolvanta"));
        QVERIFY(!w.lblwait.Visible());
        QVERIFY(!w.PASS.Visible());
    }

    // A directory that names an unknown provider or smuggles a field cannot steer the connection.
    void play_directoryFieldsStayFields_data() {
        // Each row spoils one column of the directory's answer. The password of the second row
        // holds a semicolon and a further field: read as one value it is a wrong password and the
        // connection fails, while pasted in as it stands it would choose another catalog.
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::newRow("unknown provider") << "provider"
                                          << "msdasql";
        QTest::newRow("catalog in the password") << "password"
                                                 << "x;Initial Catalog=postgres";
    }
    void play_directoryFieldsStayFields() {
        QFETCH(QString, column);
        QFETCH(QString, value);
        // A column's name cannot be passed as a `?` value, so it is joined into the statement; it
        // comes from the rows above. The new value is passed in the normal way, semicolon
        // included.
        RefServer::get().adminDirectory("UPDATE db_servers SET " + column + " = ?", {value});
        StartWindow& w = start();
        w.Show();
        boxes.answer(ui::vbOK);
        click(w.play);
        // Put back before the first comparison: init does not touch the directory, and a
        // comparison that fails returns at once, which would leave the spoiled row to the tests
        // that follow.
        RefServer::get().adminDirectory("UPDATE db_servers SET provider = 'postgres', password = ?",
                                        {RefServer::get().gameInfo().password});
        QCOMPARE(boxes.texts(), QStringList{"Unable to Connect With Server DB,Check Network"});
        QVERIFY(!app::session().serverdb().isOpen());
    }

    // The directory answers, the game server it names is down: one clear message, not the
    // driver's text of a closed connection after it; no login is offered.
    void play_gameServerDown() {
        // The proxy listens on a port of its own in front of the game server. Turned down it makes
        // that server unreachable while the directory, which is reached directly, still answers.
        testsupport::FaultProxy proxy(RefServer::get().gameInfo().port);
        proxy.setDown(true);
        const QString port =
            RefServer::get().adminDirectory("SELECT port FROM db_servers").field(0).toString();
        RefServer::get().adminDirectory("UPDATE db_servers SET port = ?", {QString::number(proxy.port())});
        // A guard rather than a statement at the end, so that the port goes back when a check
        // below fails and returns early.
        const auto back = qScopeGuard(
            [port] { RefServer::get().adminDirectory("UPDATE db_servers SET port = ?", {port}); });
        StartWindow& w = start();
        w.Show();
        boxes.answer(ui::vbOK);
        // F2 is PLAY from the keyboard, so the failure is followed through the hot key here and
        // through the mouse in the tests above.
        press(Qt::Key_F2);
        // The comparison is with the whole list, so a second box after the first would fail it as
        // well as a wrong text.
        QCOMPARE(boxes.texts(), QStringList{"Unable to Connect With Server DB,Check Network"});
        QVERIFY(!w.lblwait.Visible());
        QVERIFY(!w.PASS.Visible() && !w.outlet.Visible());
    }

    // ---- login ----

    void login_succeeds() {
        // Of yesterday's tickets only the one whose draw is not settled yet stays, for a screen to settle.
        t->local().execute(
            "insert into lastten (TDATE, BARCODE, RESULT) values (?, ?, ?), (?, ?, ?), (?, ?, ?)",
            {QDate(2026, 12, 16), "yesterday", "KS", QDate(2026, 12, 16), "unsettled", QVariant(),
             QDate(2026, 12, 17), "today", QVariant()});
        // A row of the day before in another table: the login tidies the old tickets but must
        // leave the results alone, whatever their date.
        t->local().execute("insert into result_details (RDATE, RESULT) values ('2026-12-16', 'kept')");
        loggedIn();
        QVERIFY(boxes.boxes().isEmpty());
        const app::Session& s = app::session();
        QCOMPARE(s.clientid, QString("1001"));
        QCOMPARE(s.stockistid, QString("S01"));
        QCOMPARE(s.stockistname, QString("Demo Stockist"));
        QCOMPARE(s.outletbal, 10000.0);
        QCOMPARE(s.tktfullprint, QString("Y"));
        QVERIFY(s.newsline.startsWith("Welcome"));
        // The balance is also kept in the local database, as text with two decimals, where the
        // session holds it as a number.
        QCOMPARE(t->local().scalar("select balance from mainbal").toString(), QString("10000.00"));
        // Of the three rows put in, "yesterday" is gone because it is of an earlier day and has a
        // result. "unsettled" is as old but has none, and "today" is of the current day. The inner
        // query sorts the names so that the joined text can be compared.
        QCOMPARE(
            t->local()
                .scalar("select group_concat(barcode) from (select barcode from lastten order by barcode)")
                .toString(),
            QString("today,unsettled"));
        QCOMPARE(t->local().scalar("select result from result_details").toString(), QString("kept"));
        // The server's running clock, set to 10:00:00 when the test began: a loaded machine may take
        // a few seconds to log in.
        const QString lastLogin = RefServer::get()
                                      .admin("SELECT last_login FROM client_info WHERE clientid = '1001'")
                                      .field(0)
                                      .toString();
        // Checks the stored form, with slashes, a twelve-hour time and AM, and allows any second
        // of the first minute.
        QVERIFY2(QRegularExpression("^2026/12/17 10:00:[0-5][0-9] AM$").match(lastLogin).hasMatch(),
                 qPrintable(lastLogin));
        db::Recordset log = RefServer::get().admin("SELECT loginid, type FROM login_log");
        QCOMPARE(log.recordCount(), 1);
        QCOMPARE(log["loginid"].toString(), QString("1001"));
        QCOMPARE(log["type"].toString(), QString("Retailor"));
        GroupChooser* chooser = ui::forms().loaded<GroupChooser>();
        QVERIFY(chooser && chooser->Visible());
        QVERIFY(!start().Visible());
        QVERIFY(ui::forms().loaded<StartWindow>()); // hidden, still loaded
    }

    void login_refused_data() {
        // `fixture` is a statement for the server, except for the two NoRun rows, whose text is a
        // mark that the test turns into a change of the registry, and the password row, where it
        // is empty because the typed text is the fault.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("caption");
        // Renames the outlet on the server, so that the terminal's own id, which stays 1001, finds
        // no row there.
        QTest::newRow("unknown outlet")
            << "UPDATE client_info SET clientid = '1009' WHERE clientid = '1001'"
            << "demo1001"
            << "Client Not Found On Server!!!" << int(ui::vbInformation) << "Vexomar";
        // A hundredth above the limit of 500000 is refused; an amount equal to the limit passes,
        // as login_limitEqualAndNoLimitPass shows. Together they fix the comparison as "greater
        // than".
        QTest::newRow("over the limit")
            << "UPDATE client_info SET amount = 500000.01 WHERE clientid = '1001'"
            << "demo1001"
            << "Credit Limit Exceed,Contact Camp Office!!!" << int(ui::vbInformation) << "Vexomar";
        QTest::newRow("blocked") << "UPDATE client_info SET status = 'BLOCKED' WHERE clientid = '1001'"
                                 << "demo1001"
                                 << "Terminal Blocked,Contact Camp Office!!!" << int(ui::vbInformation)
                                 << "Vexomar";
        // The status counts in capitals only: anything but ACTIVE is treated as blocked, so a mere
        // difference of case locks the outlet out.
        QTest::newRow("status in small letters")
            << "UPDATE client_info SET status = 'active' WHERE clientid = '1001'"
            << "demo1001"
            << "Terminal Blocked,Contact Camp Office!!!" << int(ui::vbInformation) << "Vexomar";
        QTest::newRow("password case") << ""
                                       << "DEMO1001"
                                       << "Invalid Password!!!" << int(ui::vbInformation) << "Vexomar";
        // The server holds a1001 and the terminal A1001. The answer is not "Client Not Found", so
        // the row is found without regard to case, and the exact comparison that follows turns it
        // down with the message of a wrong password.
        QTest::newRow("id in another case")
            << "UPDATE client_info SET clientid = 'a1001' WHERE clientid = '1001'"
            << "demo1001"
            << "Invalid Password!!!" << int(ui::vbInformation) << "Vexomar";
        // First second of the closed span. With the midnight row and the two clock rows of the
        // passing test, the span runs from 23:59:00 to 00:00:00, both included: 23:58:59 and
        // 00:00:01 get in.
        QTest::newRow("clock 23:59:00") << "SELECT ref_set_clock('2026-12-17 23:59:00')"
                                        << "demo1001"
                                        << "Wait 1 Minute for Server Date Change!!!,Login After 12:00 AM"
                                        << int(ui::vbInformation) << "Vexomar";
        QTest::newRow("clock midnight") << "SELECT ref_set_clock('2026-12-17 00:00:00')"
                                        << "demo1001"
                                        << "Wait 1 Minute for Server Date Change!!!,Login After 12:00 AM"
                                        << int(ui::vbInformation) << "Vexomar";
        QTest::newRow("open lock mode")
            << "NoRun=0"
            << "demo1001"
            << "Program Can't Run In Open Lock Mode!!!" << int(ui::vbCritical) << "Vavoruv Edirizuzodu";
        // A policy that cannot be read refuses the login just as an open one does; the terminal
        // does not take a missing value for a locked state.
        QTest::newRow("no policy value") << "NoRun missing"
                                         << "demo1001"
                                         << "Connection Error" << int(ui::vbCritical) << "Vexomar";
    }
    void login_refused() {
        QFETCH(QString, fixture);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // Has to come before played(), because the load and PLAY read the stored identity.
        if (fixture.contains("'a1001'")) t->setIdentity("A1001");
        StartWindow& w = played();
        // The fault goes in after PLAY has succeeded, so it is the login's own check that must
        // find it and not one made on the way to the login fields.
        if (fixture == "NoRun=0")
            os::registry().writeDword(kNoRun, 0);
        else if (fixture == "NoRun missing")
            os::registry().load(t->install().root() + "/empty-registry.dat");
        else if (!fixture.isEmpty())
            RefServer::get().admin(fixture);
        testsupport::type(w.PASS, typed);
        boxes.answer(ui::vbOK);
        click(w.btnlogin);
        // Restored before the comparisons, which return when they fail. init updates the row WHERE
        // clientid = '1001', so with the outlet still renamed it would match nothing and the tests
        // that follow would find no outlet.
        RefServer::get().admin(
            "UPDATE client_info SET clientid = '1001' WHERE clientid IN ('1009', 'a1001')");
        QCOMPARE(boxes.last().text, message);
        QTEST(boxes.last().style, "style");
        QTEST(boxes.last().caption, "caption");
        // A refusal leaves no trace: no client in the session, no chooser, and no row in the
        // server's login log.
        QCOMPARE(app::session().clientid, QString());
        QVERIFY(!ui::forms().loaded<GroupChooser>());
        QCOMPARE(RefServer::get().admin("SELECT count(*) FROM login_log").field(0).toInt(), 0);
    }

    // What the operator types, or what the terminal keeps, beyond what the game server holds is
    // refused in the terminal's words before it is sent or compared; nothing is logged in.
    void hostileInput_data() {
        // `step` names the way by which the text comes in, and the test branches on it. The limits
        // differ by box: 20 characters for the login password, 30 for those of exit, policy and
        // clearing. The rows for them sit just above their limit.
        QTest::addColumn<QString>("identity");
        QTest::addColumn<QString>("step"); // play, login, exit, policy, clear
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString password20 = "A password has at most 20 characters.";
        const QString password30 = "A password has at most 30 characters.";
        QTest::newRow("kept outlet id of 11 characters")
            << "10010010010"
            << "play"
            << ""
            << "An outlet id has at most 10 characters: 10010010010 is not an outlet's id.";
        // The position in the message counts from one: the tab in "10\t01" follows two digits and
        // is character 3.
        QTest::newRow("kept outlet id with a tab")
            << "10\t01"
            << "play"
            << ""
            << "An outlet id may not hold a tab, a line break or another control character: character 3 is "
               "one (code 9).";
        // 8 + 8 + 5 = 21 characters, one more than the login password may have.
        QTest::newRow("login password of 21 characters") << "1001"
                                                         << "login"
                                                         << "demo1001demo1001demo1" << password20;
        QTest::newRow("login password of 60 characters") << "1001"
                                                         << "login" << QString(60, 'd') << password20;
        QTest::newRow("exit password of 31 characters") << "1001"
                                                        << "exit" << QString(31, 'm') << password30;
        QTest::newRow("policy password of 31 characters") << "1001"
                                                          << "policy" << QString(31, 'p') << password30;
        QTest::newRow("clear-settings password of 31 characters")
            << "1001"
            << "clear" << QString(31, 'm') << password30;
    }
    void hostileInput() {
        QFETCH(QString, identity);
        QFETCH(QString, step);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        t->setIdentity(identity);
        // PLAY is what builds this string from the directory's answer, and the exit and policy
        // steps do not press it, so it is given here for the passwords they would check on the
        // server.
        app::session().serverconnstr = RefServer::get().gameInfo().toString();
        StartWindow& w = start();
        w.Show();
        if (step == "exit") {
            press(Qt::Key_X);
            QVERIFY(w.pwd.hasFocus());
            QTest::keyClicks(w.pwd.widget(), typed);
            boxes.answer(ui::vbOK);
            QTest::keyClick(w.pwd.widget(), Qt::Key_Return);
            QCOMPARE(t->endCalls, 0);
        } else if (step == "policy") {
            // F10 brings up the box for the policy password and puts the focus in it, without PLAY
            // having been pressed.
            press(Qt::Key_F10);
            QVERIFY(w.winset.hasFocus());
            QTest::keyClicks(w.winset.widget(), typed);
            boxes.answer(ui::vbOK);
            QTest::keyClick(w.winset.widget(), Qt::Key_Return);
            QVERIFY(!ui::forms().loaded<app::PolicyEditor>());
        } else {
            // With a bad stored id the refusal comes from PLAY itself, so its answer must be ready
            // before F2. The other two steps get past PLAY without a box.
            if (step == "play") boxes.answer(ui::vbOK);
            press(Qt::Key_F2);
            // PASS comes up for the login and clear steps. A bad stored id stops PLAY before the
            // login fields, so nothing can be typed for it.
            QCOMPARE(w.PASS.Visible(), step != "play");
            if (step == "login") {
                QTest::keyClicks(w.PASS.widget(), typed);
                // The box takes the whole text, 60 characters as well as 21. The refusal is
                // therefore the login's, made on the full text, and not the effect of a box that
                // cuts what is typed.
                QCOMPARE(w.PASS.Text(), typed);
                boxes.answer(ui::vbOK);
                QTest::keyClick(w.PASS.widget(), Qt::Key_Return);
            } else if (step == "clear") {
                // Three answers in the order the boxes ask: Yes to the question, the password into
                // the input box, OK to the refusal. In another order each would meet the wrong
                // box.
                boxes.answer(ui::vbYes).answerInput(typed).answer(ui::vbOK);
                QTest::keyClick(w.PASS.widget(), Qt::Key_F9);
                // The row with the terminal's settings is still there: a refused password clears
                // nothing.
                QCOMPARE(t->local().scalar("select count(*) from setting").toInt(), 1);
            }
        }
        QCOMPARE(boxes.last().text, message);
        QCOMPARE(app::session().clientid, QString());
        QVERIFY(!ui::forms().loaded<GroupChooser>());
        QCOMPARE(RefServer::get().admin("SELECT count(*) FROM login_log").field(0).toInt(), 0);
    }

    void login_limitEqualAndNoLimitPass_data() {
        // The counterparts of login_refused_data, each just on the permitted side of a rule tested
        // there.
        QTest::addColumn<QString>("fixture");
        QTest::newRow("amount equals limit")
            << "UPDATE client_info SET amount = climit WHERE clientid = '1001'";
        // A null limit means that there is none; it is not read as zero, which the outlet's amount
        // of 10000 would exceed.
        QTest::newRow("no limit") << "UPDATE client_info SET climit = NULL WHERE clientid = '1001'";
        // Blanks after the status are ignored, although its case is not.
        QTest::newRow("status with blanks")
            << "UPDATE client_info SET status = 'ACTIVE  ' WHERE clientid = '1001'";
        QTest::newRow("clock 23:58:59") << "SELECT ref_set_clock('2026-12-17 23:58:59')";
        QTest::newRow("clock 00:00:01") << "SELECT ref_set_clock('2026-12-17 00:00:01')";
    }
    void login_limitEqualAndNoLimitPass() {
        QFETCH(QString, fixture);
        StartWindow& w = played();
        RefServer::get().admin(fixture);
        testsupport::type(w.PASS, "demo1001");
        click(w.btnlogin);
        QVERIFY(boxes.boxes().isEmpty());
        QCOMPARE(app::session().clientid, QString("1001"));
    }

    // On a terminal whose clock runs on from the server's time, the login window is decided by whole
    // seconds: the milliseconds that pass after the clock is set never let a login through in the
    // second 00:00:00, nor keep one out in 23:58:59.
    void login_runningClockWholeSeconds_data() {
        QTest::addColumn<QTime>("server");
        QTest::addColumn<bool>("refused");
        QTest::newRow("00:00:00") << QTime(0, 0, 0) << true;
        QTest::newRow("00:00:01") << QTime(0, 0, 1) << false;
        QTest::newRow("23:58:59") << QTime(23, 58, 59) << false;
        QTest::newRow("23:59:00") << QTime(23, 59, 0) << true;
    }
    void login_runningClockWholeSeconds() {
        QFETCH(QTime, server);
        QFETCH(bool, refused);
        StartWindow& w = played();
        testsupport::type(w.PASS, "demo1001");
        // From here the terminal's clock moves on by itself, so after it takes the server's time
        // some milliseconds pass before the login looks at it.
        os::Clock::run();
        // Set after the password is typed and just before the click, so that as little as possible
        // of the tested second is used up when the login reads it.
        RefServer::get().setClock(QDateTime(QDate(2026, 12, 17), server));
        if (refused) boxes.answer(ui::vbOK);
        click(w.btnlogin);
        const QDateTime now = os::Clock::now(); // set from the server, still in its second
        QCOMPARE(now.date(), QDate(2026, 12, 17));
        // Rebuilt from hour, minute and second to drop the milliseconds: 00:00:00.250 counts as
        // 00:00:00. If the login took the clock into the next second, the test fails here and not
        // with a puzzling outcome below.
        QCOMPARE(QTime(now.time().hour(), now.time().minute(), now.time().second()), server);
        if (refused) {
            QCOMPARE(boxes.texts(),
                     QStringList{"Wait 1 Minute for Server Date Change!!!,Login After 12:00 AM"});
            QCOMPARE(app::session().clientid, QString());
            QVERIFY(!ui::forms().loaded<GroupChooser>());
        } else {
            QVERIFY(boxes.boxes().isEmpty());
            QCOMPARE(app::session().clientid, QString("1001"));
        }
    }

    void login_roundsTheBalance() {
        // Three decimals on the server become two in the session: 1234.567 is taken over as
        // 1234.57.
        RefServer::get().admin("UPDATE client_info SET amount = 1234.567 WHERE clientid = '1001'");
        loggedIn();
        QCOMPARE(app::session().outletbal, 1234.57);
    }

    void login_emptyNews() {
        // Keeps the news aside before they are deleted. IF NOT EXISTS leaves a copy from an
        // earlier run as it is and does not fill it again, so news_saved holds the first state.
        RefServer::get().admin("CREATE TABLE IF NOT EXISTS news_saved AS SELECT * FROM newsnotes");
        RefServer::get().admin("DELETE FROM newsnotes");
        loggedIn();
        // Put back before the checks, which return on failure and would leave later logins without
        // their news line.
        RefServer::get().admin("INSERT INTO newsnotes SELECT * FROM news_saved");
        QCOMPARE(app::session().newsline, QString());
        QVERIFY(ui::forms().loaded<GroupChooser>());
    }

    void login_enterInPasswordLogsIn() {
        StartWindow& w = played();
        // The keys go one by one to the box itself, through its key filter, and Return then does
        // the work of the Login button.
        QTest::keyClicks(w.PASS.widget(), "demo1001");
        QCOMPARE(w.PASS.Text(), QString("demo1001"));
        QTest::keyClick(w.PASS.widget(), Qt::Key_Return);
        QCOMPARE(app::session().clientid, QString("1001"));
    }

    void passwordBox_filtersKeys() {
        StartWindow& w = played();
        // Letters and digits pass with their case kept; the hyphen, blank, point and semicolon are
        // dropped, so ten keys leave six characters.
        QTest::keyClicks(w.PASS.widget(), "ab-1 2.c;D");
        QCOMPARE(w.PASS.Text(), QString("ab12cD"));
        QVERIFY(w.PASS.NoPaste());
        // Press and release are sent apart because the lock is read while the button is down. A
        // right press locks the box, and the next left press opens it again for typing.
        QTest::mousePress(w.PASS.widget(), Qt::RightButton);
        QVERIFY(w.PASS.Locked());
        QTest::mouseRelease(w.PASS.widget(), Qt::RightButton);
        QTest::mousePress(w.PASS.widget(), Qt::LeftButton);
        QVERIFY(!w.PASS.Locked());
        QTest::mouseRelease(w.PASS.widget(), Qt::LeftButton);
    }

    // ---- hot keys ----

    void hotKeys_actWithAnyShift() {
        StartWindow& w = start();
        w.Show();
        // The hot keys act whatever modifier is held: F2 with Shift is still PLAY, and F6 with
        // Control below still restarts. The later two go to the password box, so they also work
        // while the operator is typing.
        press(Qt::Key_F2, Qt::ShiftModifier);
        QVERIFY(w.PASS.Visible());
        QTest::keyClick(w.PASS.widget(), Qt::Key_F6, Qt::ControlModifier);
        QTest::keyClick(w.PASS.widget(), Qt::Key_F7);
        QCOMPARE(os::shell().calls(), QStringList({"reboot", "shutdown"}));
    }

    // X shows the exit box from a button; in a box where the operator types free text (the
    // passwords, the outlet name, the agent code) the x is typed instead, and nothing else happens.
    void hotKeys_letterX_data() {
        QTest::addColumn<QString>("box");
        for (const char* box : {"PASS", "outlet", "tid", "tpass", "pwd", "winset"})
            QTest::newRow(box) << box;
    }
    void hotKeys_letterX() {
        QFETCH(QString, box);
        StartWindow& w = played();
        // This local map hides the member `boxes`, which is why the scripted dialogs are reached
        // as this->boxes further down.
        const std::map<QString, ui::TextBox*> boxes{{"PASS", &w.PASS}, {"outlet", &w.outlet},
                                                    {"tid", &w.tid},   {"tpass", &w.tpass},
                                                    {"pwd", &w.pwd},   {"winset", &w.winset}};
        ui::TextBox& typed = *boxes.at(box);
        // After PLAY of a ready terminal the setup and password boxes other than PASS are hidden,
        // and a hidden control cannot take the focus.
        typed.setVisible(true);
        QVERIFY(typed.SetFocus());
        QTest::keyClick(typed.widget(), Qt::Key_X);
        QCOMPARE(typed.Text(), QString("x"));
        QVERIFY(typed.hasFocus());
        // The exit box may be on view only in the row where it is itself the box typed into; in
        // the others its appearance would mean that the letter acted as the hot key.
        QCOMPARE(w.pwd.Visible(), box == "pwd");
        QVERIFY(this->boxes.boxes().isEmpty());
        typed.setText(QString());
        typed.setVisible(false);
        // Hidden again before the second half, so that its being visible after the key proves that
        // the key opened it.
        w.pwd.setVisible(false);
        w.btnlogin.SetFocus();
        QTest::keyClick(w.btnlogin.widget(), Qt::Key_X, Qt::ControlModifier);
        QVERIFY(w.pwd.Visible());
        QVERIFY(w.pwd.hasFocus());
        // Still empty: the X that opened the box is used up by that and does not land in it as the
        // first character of a password.
        QCOMPARE(w.pwd.Text(), QString());
    }

    // ---- leaving ----

    void exit_password_data() {
        // `online` goes straight to the network state: 1 up, 0 down. Each state has its own
        // password, and the one of the other state is refused in both directions; the two refusals
        // differ in text and in style.
        QTest::addColumn<int>("online");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: the program ends
        QTest::addColumn<int>("style");
        QTest::newRow("online right") << 1 << "maint2857"
                                      << "" << 0;
        QTest::newRow("online wrong case") << 1 << "MAINT2857"
                                           << "Invalid Password!!!!!!" << int(ui::vbInformation);
        QTest::newRow("online the offline word") << 1 << "plumbersketchy"
                                                 << "Invalid Password!!!!!!" << int(ui::vbInformation);
        QTest::newRow("offline right") << 0 << "plumbersketchy"
                                       << "" << 0;
        QTest::newRow("offline wrong") << 0 << "maint2857"
                                       << "Invalid Password" << int(ui::vbCritical);
    }
    void exit_password() {
        QFETCH(int, online);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        StartWindow& w = start();
        w.Show();
        // The window is opened without PLAY, which would build this string, and the online
        // password is checked on the game server.
        app::session().serverconnstr = RefServer::get().gameInfo().toString();
        // Set after the load, which ran online, so the offline rows too start from a terminal that
        // has read its identity.
        os::Internet::setStateForTest(online);
        // Drops the calls of the load's lock from the record; what is compared below is then the
        // exit's own.
        os::kiosk().clear();
        click(w.exita);
        QVERIFY(w.pwd.Visible() && w.pwd.hasFocus());
        QTest::keyClicks(w.pwd.widget(), typed);
        if (!message.isEmpty()) boxes.answer(ui::vbOK);
        QTest::keyClick(w.pwd.widget(), Qt::Key_Return);
        if (message.isEmpty()) {
            QCOMPARE(t->endCalls, 1);
            QCOMPARE(os::kiosk().calls(), kUnlock);
            QVERIFY(!app::session().localdb().isOpen());
            QVERIFY(!app::session().serverdb().isOpen());
        } else {
            QCOMPARE(boxes.last().text, message);
            QTEST(boxes.last().style, "style");
            QCOMPARE(t->endCalls, 0);
            // A wrong password stays in the box for the operator to correct.
            QCOMPARE(w.pwd.Text(), typed);
            QVERIFY(os::kiosk().calls().isEmpty());
        }
    }

    // The network up, the game server failing: Exit tells it once, in words, never with the
    // driver's text; the box keeps the password, nothing is closed and the terminal stays.
    void exit_serverFailing_data() {
        // "down" fails when connecting, the other two during the query. The failing query is told
        // in a box of another style, and a lost link gives the same words in both cases while an
        // error from the server gives its code.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("style");
        QTest::newRow("server down") << "down"
                                     << "Unable to Connect With Server DB,Check Network"
                                     << int(ui::vbInformation);
        QTest::newRow("link cut during the query")
            << "cut"
            << "Unable to Connect With Server DB,Check Network" << int(ui::vbOKOnly);
        QTest::newRow("password table refused (42501)")
            << "revoked"
            << "Server Error 42501,Contact Camp Office!!!" << int(ui::vbOKOnly);
    }
    void exit_serverFailing() {
        QFETCH(QString, fault);
        QFETCH(QString, shown);
        QFETCH(int, style);
        RefServer& s = RefServer::get();
        StartWindow& w = start();
        w.Show();
        const std::unique_ptr<testsupport::FaultProxy> proxy = t->throughProxy();
        // Made before the right is taken away, so that it comes back on any way out. In the rows
        // that do not revoke it the grant changes nothing.
        const auto grant = qScopeGuard([&s] { s.admin("GRANT SELECT ON epassword TO vxgame"); });
        if (fault == "down") {
            proxy->setDown(true);
        } else {
            // For these two faults the link must be open first: the cut or the missing right then
            // meets the password query and not the connecting.
            app::openserver();
            QVERIFY(app::session().serverdb().isOpen());
            if (fault == "cut")
                proxy->arm(testsupport::FaultProxy::Cut::BeforeCall, "EPASSWORD");
            else
                s.admin("REVOKE SELECT ON epassword FROM vxgame");
        }
        os::Internet::setStateForTest(1);
        os::kiosk().clear();
        press(Qt::Key_X);
        QVERIFY(w.pwd.Visible() && w.pwd.hasFocus());
        QTest::keyClicks(w.pwd.widget(), "maint2857");
        boxes.answer(ui::vbOK);
        QTest::keyClick(w.pwd.widget(), Qt::Key_Return);
        // Shows that the cut really happened at the password query; without it the same message
        // could come from another failure and the test would still pass.
        if (fault == "cut") QVERIFY(proxy->fired());
        QCOMPARE(boxes.texts(), QStringList{shown});
        QCOMPARE(boxes.last().style, style);
        QCOMPARE(boxes.last().caption, QString("Vexomar"));
        QCOMPARE(t->endCalls, 0);
        QCOMPARE(w.pwd.Text(), QString("maint2857"));
        QVERIFY(os::kiosk().calls().isEmpty());
        // The databases are closed as part of ending the program, so an exit that does not go
        // through must leave the local one open for further work.
        QVERIFY(app::session().localdb().isOpen());
    }

    // A link lost under the start window (the server restarted, the cable pulled) is opened again
    // by the next command: the operator's second Exit, with the server back, ends the program.
    void exit_afterALostLinkOpensItAgain() {
        StartWindow& w = start();
        w.Show();
        const std::unique_ptr<testsupport::FaultProxy> proxy = t->throughProxy();
        app::openserver();
        QVERIFY(app::session().serverdb().isOpen());
        os::Internet::setStateForTest(1);
        os::kiosk().clear();
        // Cuts the link at the first call that mentions the password table. It has fired by the
        // second attempt, which then reaches the server through the same proxy.
        proxy->arm(testsupport::FaultProxy::Cut::BeforeCall, "EPASSWORD");
        press(Qt::Key_X);
        QTest::keyClicks(w.pwd.widget(), "maint2857");
        boxes.answer(ui::vbOK);
        QTest::keyClick(w.pwd.widget(), Qt::Key_Return);
        QVERIFY(proxy->fired());
        QCOMPARE(boxes.texts(), QStringList{"Unable to Connect With Server DB,Check Network"});
        QCOMPARE(t->endCalls, 0);
        // The link is back: the same keys end the program.
        QVERIFY(w.pwd.hasFocus());
        // Return alone is enough, since the password of the failed attempt was kept in the box.
        // The connection is closed at this point and the exit has to open it before it can ask.
        QTest::keyClick(w.pwd.widget(), Qt::Key_Return);
        QCOMPARE(boxes.texts(), QStringList{"Unable to Connect With Server DB,Check Network"});
        QCOMPARE(t->endCalls, 1);
    }

    void unload_undoesTheLock() {
        start();
        // Clears the lock's calls made by the load, which would otherwise stand before the
        // unload's in the comparison with kUnlock.
        os::kiosk().clear();
        ui::forms().unload<StartWindow>();
        QCOMPARE(os::kiosk().calls(), kUnlock);
    }

    void ping_eachDriveWithThePingProgram() {
        for (const char* drive : {"C", "D"}) {
            // The drive letters are mapped to folders of the test's installation. An empty
            // PING.EXE will do, as the program is looked for but the call is merely recorded.
            const QString dir = t->install().root() + "/" + drive + "/Windows/System32";
            QDir().mkpath(dir);
            QFile f(dir + "/PING.EXE");
            QVERIFY(f.open(QIODevice::WriteOnly));
            os::settings().set(QString("drives/") + drive, t->install().root() + "/" + drive);
        }
        // E is mapped to a folder that is not made, so a known drive without the program is in the
        // search too. The two recorded pings, one for C and one for D, show that it is passed
        // over.
        os::settings().set("drives/E", t->install().root() + "/E");
        // Drive C: now holds no local file: the load says so before the test goes on.
        boxes.answer(ui::vbOK);
        StartWindow& w = start();
        QVERIFY(boxes.last().text.startsWith("Local Database Not Available!!!"));
        w.Show();
        click(w.autoping);
        QCOMPARE(os::shell().calls(), QStringList({"ping example.com", "ping example.com"}));
        os::Internet::setStateForTest(0);
        boxes.answer(ui::vbOK);
        click(w.autoping);
        QCOMPARE(boxes.last().text, QString("Check Connectivity!!!"));
    }

    // ---- chooser ----

    void chooser_loadTicksMouseAndNormal() {
        GroupChooser* chooser = loggedIn();
        QVERIFY(chooser);
        GroupChooser& c = *chooser;
        // These eight are the Mouse and Normal options, two for each of the four groups; the eight
        // in the next loop are their Keyboard and auto partners, which must be off.
        for (ui::OptionButton* o : {&c.pwm, &c.jpwm, &c.spwm, &c.pwm16, &c.nbc, &c.rnbc, &c.snbc, &c.nabc16})
            QVERIFY2(o->Value(), qPrintable(o->Name()));
        for (ui::OptionButton* o : {&c.pqk, &c.jpwk, &c.spwk, &c.pwk16, &c.abc, &c.rabc, &c.sabc, &c.abc16})
            QVERIFY2(!o->Value(), qPrintable(o->Name()));
        QVERIFY(app::session().printflag);
        QCOMPARE(app::session().card16mode, 0);
    }

    void chooser_flagsPerGroup_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("keyboard");
        QTest::addColumn<bool>("autoBuy");
        QTest::addColumn<int>("card16mode");
        QTest::newRow("card games, defaults") << "card" << false << false << 0;
        QTest::newRow("CARD16, keyboard") << "card16" << true << false << 1;
        QTest::newRow("RASI, keyboard and auto") << "rasi" << true << true << 0;
        QTest::newRow("TC, auto") << "tc" << false << true << 0;
    }
    void chooser_flagsPerGroup() {
        QFETCH(QString, group);
        QFETCH(bool, keyboard);
        QFETCH(bool, autoBuy);
        GroupChooser* chooser = loggedIn();
        QVERIFY(chooser);
        GroupChooser& c = *chooser;
        // Ties a group's name to its keyboard option, its auto option and its tile. The members
        // are references to the chooser's controls, so the loops below click the real ones.
        struct {
            QString name;
            ui::OptionButton &keys, &autos;
            ui::AlphaImage& tile;
        } groups[] = {{"card", c.spwk, c.sabc, c.card},
                      {"card16", c.pwk16, c.abc16, c.card16m},
                      {"rasi", c.jpwk, c.rabc, c.rashi},
                      {"tc", c.pqk, c.abc, c.tc}};
        bool openedWithWaitBox = false;
        // -1 is neither of the values a tile sets, so a screen that did not open cannot be taken
        // for one opened with a flag of 0.
        int mouseAtOpen = -1, autoAtOpen = -1;
        // The flags are read inside the opening, since that is when a group's screen needs them;
        // setting them afterwards would fail here even if the session ended up right.
        app::registerGroupScreen(group, [&] {
            openedWithWaitBox =
                ui::forms().loaded<LoadingBox>() && ui::forms().loaded<LoadingBox>()->Visible();
            mouseAtOpen = app::session().mouseplay;
            autoAtOpen = app::session().autobuyclaim;
        });
        // Ticks the keyboard and auto options of the other three groups. In the card row, where
        // neither is wanted, a tile that read a neighbour's options would open with mouse play 0
        // and auto 1.
        for (auto& g : groups)
            if (g.name != group) {
                click(g.keys); // the other groups' choices are not read
                click(g.autos);
            }
        for (auto& g : groups)
            if (g.name == group) {
                if (keyboard) click(g.keys);
                if (autoBuy) click(g.autos);
                click(g.tile);
            }
        QVERIFY(openedWithWaitBox);
        QCOMPARE(mouseAtOpen, keyboard ? 0 : 1);
        QCOMPARE(autoAtOpen, autoBuy ? 1 : 0);
        QTEST(app::session().card16mode, "card16mode");
        QVERIFY(!ui::forms().loaded<LoadingBox>());
        // The function registered above refers to locals of this test, so it is replaced by one
        // that does nothing before they go.
        app::registerGroupScreen(group, [] {});
    }

    // From the keyboard: the first tile has the focus when the chooser comes up; Tab goes through
    // the groups in their order (card games, CARD16, RASI, TC), each tile followed by its options,
    // then the exit; Space ticks an option, and Enter or Space on a tile opens its group with them.
    void chooser_keyboard() {
        GroupChooser* chooser = loggedIn();
        QVERIFY(chooser);
        GroupChooser& c = *chooser;
        QVERIFY(c.Visible());
        QCOMPARE(ui::activeControl(), static_cast<ui::Control*>(&c.card));
        // Hides the class's own press: this one has no fallback to the window, so losing the focus
        // on the way through the tiles is a failure.
        const auto press = [](int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
            ui::Control* focused = ui::activeControl();
            QVERIFY(focused);
            QTest::keyClick(focused->widget(), Qt::Key(key), mods);
        };
        QStringList visited{ui::activeControl()->Name()};
        // Four groups of five controls and the exit make 21 stops. The 21st Tab therefore comes
        // back to the first tile, and the list holds 22 names with "card" at both ends.
        for (int i = 0; i < 21; ++i) {
            press(Qt::Key_Tab);
            visited << ui::activeControl()->Name();
        }
        QCOMPARE(visited,
                 QStringList({"card",   "spwm",  "spwk",  "snbc", "sabc", "card16m", "pwm16", "pwk16",
                              "nabc16", "abc16", "rashi", "jpwm", "jpwk", "rnbc",    "rabc",  "tc",
                              "pwm",    "pqk",   "nbc",   "abc",  "exit", "card"}));
        // RASI in the Keyboard mode: its option ticked with Space, then back to its tile.
        QString opened;
        int mouseAtOpen = -1;
        for (const QString group : {"card", "card16", "rasi", "tc"})
            app::registerGroupScreen(group, [&opened, &mouseAtOpen, group] {
                opened = group;
                mouseAtOpen = app::session().mouseplay;
            });
        // The four functions write to locals of this test; the guard replaces them however the
        // test ends.
        const auto unregistered = qScopeGuard([] {
            for (const QString group : {"card", "card16", "rasi", "tc"})
                app::registerGroupScreen(group, [] {});
        });
        // In the order checked above, the twelfth stop after "card" is jpwk, the keyboard option
        // of RASI.
        for (int i = 0; i < 12; ++i)
            press(Qt::Key_Tab);
        QCOMPARE(ui::activeControl(), static_cast<ui::Control*>(&c.jpwk));
        press(Qt::Key_Space);
        QVERIFY(c.jpwk.Value() && !c.jpwm.Value());
        // Back over jpwm to the tile. The tick must survive the move, as it decides the flag with
        // which the tile opens.
        press(Qt::Key_Tab, Qt::ShiftModifier);
        press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(ui::activeControl(), static_cast<ui::Control*>(&c.rashi));
        press(Qt::Key_Return);
        QCOMPARE(opened, QString("rasi"));
        QCOMPARE(mouseAtOpen, 0);
        // Space on a tile opens it too.
        opened.clear();
        press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(ui::activeControl(), static_cast<ui::Control*>(&c.abc16));
        // The focus is on abc16, the last option of CARD16; four steps back over nabc16, pwk16 and
        // pwm16 reach its tile.
        for (int i = 0; i < 4; ++i)
            press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(ui::activeControl(), static_cast<ui::Control*>(&c.card16m));
        press(Qt::Key_Space);
        QCOMPARE(opened, QString("card16"));
        // CARD16 opens in mouse mode although RASI's keyboard option is still ticked: the flag is
        // set anew from the opened group's own options.
        QCOMPARE(mouseAtOpen, 1);
    }

    void chooser_offline_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("caption");
        QTest::newRow("card") << "card"
                              << "Vexomar+";
        QTest::newRow("card16") << "card16"
                                << "Vexomar+";
        QTest::newRow("rasi") << "rasi"
                              << "Vexomar";
        QTest::newRow("tc") << "tc"
                            << "Vexomar";
    }
    void chooser_offline() {
        QFETCH(QString, group);
        GroupChooser* chooser = loggedIn();
        QVERIFY(chooser);
        GroupChooser& c = *chooser;
        // A value no tile sets. Finding it unchanged shows that an offline click stops before the
        // group's options are taken over.
        app::session().mouseplay = 7;
        os::Internet::setStateForTest(0);
        boxes.answer(ui::vbOK);
        const std::map<QString, ui::AlphaImage*> tiles{
            {"card", &c.card}, {"card16", &c.card16m}, {"rasi", &c.rashi}, {"tc", &c.tc}};
        click(*tiles.at(group));
        QCOMPARE(boxes.last().text, QString("Pls Connect To Internet!!!"));
        QTEST(boxes.last().caption, "caption");
        QCOMPARE(app::session().mouseplay, 7);
        QVERIFY(!ui::forms().loaded<LoadingBox>());
    }

    void chooser_failedScreenTakesTheWaitBoxAway() {
        GroupChooser* chooser = loggedIn();
        QVERIFY(chooser);
        // Stands for a screen that fails while it opens, after the wait box has been put up.
        app::registerGroupScreen("tc", [] { throw db::DbError("screen failed"); });
        // The tile's own rule: its wait box goes when the screen fails. Called, not clicked: the
        // failure must come back here, and an exception cannot pass through Qt's event delivery.
        QVERIFY_THROWS_EXCEPTION(db::DbError, chooser->tc_Click());
        QVERIFY(!ui::forms().loaded<LoadingBox>());
        app::registerGroupScreen("tc", [] {});
    }

    void chooser_exitAndLoginAgain() {
        GroupChooser* chooser = loggedIn();
        QVERIFY(chooser);
        GroupChooser& c = *chooser;
        // Leaves a choice that differs from the defaults, as the print flag below does, so that
        // the second login has something to undo.
        click(c.pqk);
        app::session().printflag = false;
        click(c.exit);
        // Qt carries out a deleteLater from the event loop, which a test does not return to.
        // Sending these events by hand finishes the old chooser, so that the next login has to
        // make a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(start().Visible());
        // Nothing is typed: the password of the first login is still in the start window, which
        // was hidden and not unloaded.
        click(start().btnlogin);
        GroupChooser* again = ui::forms().loaded<GroupChooser>();
        QVERIFY(again);
        QVERIFY(again->pwm.Value());
        QVERIFY(app::session().printflag);
    }

    // ---- connection-lost dialog ----

    void conlost_reconnect() {
        app::session().serverconnstr = RefServer::get().gameInfo().toString();
        app::openserver();
        // The reference is good until Recon is clicked: the dialog is unloaded by it, which is why
        // the second half fetches a new one.
        ConnectionLostDialog& d = ui::forms().get<ConnectionLostDialog>();
        d.Show();
        click(d.Recon);
        QVERIFY(app::session().serverdb().isOpen());
        QVERIFY(!ui::forms().loaded<ConnectionLostDialog>());

        // A server that does not answer, with a short timeout so that the test does not wait long.
        // The dialog goes away after the failed attempt too, once the operator has read the
        // message.
        app::session().serverconnstr = "Provider=postgres;Data Source=127.0.0.1,1;Connect Timeout=2";
        ConnectionLostDialog& again = ui::forms().get<ConnectionLostDialog>();
        again.Show();
        boxes.answer(ui::vbOK);
        click(again.Recon);
        QCOMPARE(boxes.last().text, QString("Unable to Connect With Server DB,Check Network"));
        QVERIFY(!app::session().serverdb().isOpen());
        QVERIFY(!ui::forms().loaded<ConnectionLostDialog>());
    }

    void conlost_exitClosesTheGamesAndShowsTheStartWindow() {
        loggedIn();
        QStringList order;
        app::registerGameWindow(12, [&] { order << "main"; });
        app::registerGameWindow(1, [&] { order << "board"; });
        app::registerGameWindow(10, [&] { order << "main4d"; });
        // The lobby's unload shows the chooser, as a real one does.
        app::registerGameWindow(11, [] { ui::forms().get<GroupChooser>().Show(); });
        ConnectionLostDialog& d = ui::forms().get<ConnectionLostDialog>();
        d.Show();
        QTest::mouseClick(d.eg.widget(), Qt::LeftButton);
        // Registered under 12, 1 and 10 and closed as 1, 10, 12: the order follows the windows'
        // numbers and not the order of registration.
        QCOMPARE(order, QStringList({"board", "main4d", "main"}));
        QVERIFY(!ui::forms().loaded<ConnectionLostDialog>());
        // The lobby's close brings the chooser up in the middle of this, so it has to be unloaded
        // after the games for the start window to be left alone.
        QVERIFY(!ui::forms().loaded<GroupChooser>());
        QVERIFY(start().Visible());
    }

    void msglid_showsTheLuckyValues() {
        app::Session& s = app::session();
        // The values must be in the session before get(), because the notice takes them over as it
        // loads and clears the flag at once. The check right after get() sees it cleared before
        // the window is even shown.
        s.luckyflag = true;
        s.luckydate = "17/12/2026";
        s.luckyid = "1001";
        s.luckyamt = "500";
        LuckyNotice& m = ui::forms().get<LuckyNotice>();
        QVERIFY(!s.luckyflag);
        QCOMPARE(m.Luckydate.Caption(), QString("17/12/2026"));
        QCOMPARE(m.lid.Caption(), QString("1001"));
        QCOMPARE(m.pamt.Caption(), QString("500"));
        m.Show();
        click(m.fclose);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!ui::forms().loaded<LuckyNotice>());
    }

    // The start window and the chooser at 1024 x 768 show our own pictures where they belong: the
    // background wherever no control stands, the login boxes at their places, and each game
    // group's tile in its own place over the chooser's background.
    // On the screens terminals have, after scaling: with the exit box asked for, no two controls
    // overlap, every caption fits, the login panel's controls (the exit box and its label among
    // them) lie inside the painted panel, the subtitle keeps clear of both fans of cards, and the
    // version's text stands clear above the line over the commands' band.
    void layoutKeepsApart_data() {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void layoutKeepsApart() {
        QFETCH(QSize, screen);
        // The size has to be known before played() loads the window, which is scaled as it loads.
        // The guard on the next line gives the real screen back to the tests that follow.
        ui::setScreenSizeForTest(screen.width(), screen.height());
        const auto unscaled = qScopeGuard([] { ui::setScreenSizeForTest(0, 0); });
        StartWindow& w = played();
        click(w.exita);
        w.lblwait.setVisible(true); // as while a login is on its way
        QCOMPARE(w.widget()->size(), screen);
        QVERIFY(w.pwd.Visible() && w.lblpwd.Visible());
        QCOMPARE(w.lblpwd.Caption(), QString("Exit Password:"));

        // The background is painted for the window's size.
        const QSize painted(1024, 768);
        const art::StartLayout art = art::startLayout(screen);
        // Widened to whole pixels, so that a control touching the panel's fractional edge counts
        // as inside.
        const QRect panel = art.panel.toAlignedRect();
        // The drawn parts are checked at the design size as well as at the row's screen; for the
        // first row the two are the same.
        for (const QSize size : {painted, screen}) {
            const art::StartLayout l = art::startLayout(size);
            QVERIFY2(!l.subtitle.isEmpty() && !l.leftFan.isEmpty() && !l.rightFan.isEmpty(),
                     "nothing laid out");
            QVERIFY2(!QRectF(l.subtitle).intersects(l.leftFan) && !QRectF(l.subtitle).intersects(l.rightFan),
                     qPrintable(QString("%1x%2: the subtitle runs under the cards")
                                    .arg(size.width())
                                    .arg(size.height())));
            QVERIFY2(QRectF(l.subtitle).bottom() < l.panel.top(), "the subtitle runs into the panel");
        }

        QList<testsupport::Placed> placed;
        const QList<ui::Control*> inPanel = {&w.lbluser, &w.LOGINID, &w.lblpass, &w.PASS,   &w.btnlogin,
                                             &w.outn,    &w.outlet,  &w.ac,      &w.tid,    &w.lblpas,
                                             &w.tpass,   &w.ok,      &w.lblwait, &w.lblpwd, &w.pwd};
        for (ui::Control* c : inPanel) {
            // The setup fields are in the list but hidden on a ready terminal. Hidden controls may
            // share a place with others, so they are left out of the overlap check.
            if (!c->Visible()) continue;
            // Labels and buttons bring a caption whose fit is checked; a text box gives neither
            // cast and goes in with an empty text, for its place alone.
            const auto* l = dynamic_cast<ui::Label*>(c);
            const auto* b = dynamic_cast<ui::SkinButton*>(c);
            placed << testsupport::Placed{c->Name(), c->widget(),
                                          l   ? l->Caption()
                                          : b ? b->Caption()
                                              : QString()};
            const QRect r = testsupport::rectIn(c->widget(), w.widget());
            QVERIFY2(panel.contains(r),
                     qPrintable(QString("%1 (%2,%3 %4x%5) is not inside the panel (%6,%7 %8x%9)")
                                    .arg(c->Name())
                                    .arg(r.x())
                                    .arg(r.y())
                                    .arg(r.width())
                                    .arg(r.height())
                                    .arg(panel.x())
                                    .arg(panel.y())
                                    .arg(panel.width())
                                    .arg(panel.height())));
        }
        for (ui::SkinButton* b :
             {&w.play, &w.autoping, &w.updatev, &w.indexing, &w.restart, &w.shutdown, &w.exita, &w.connect})
            placed << testsupport::Placed{b->Name(), b->widget(), b->Caption()};
        for (ui::Label* l : {&w.msgmdm, &w.constat, &w.Label2, &w.ver})
            placed << testsupport::Placed{l->Name(), l->widget(), l->Caption()};
        placed << testsupport::Placed{"lstConnections", w.lstConnections.widget()};
        // Pictures are written only when the environment names a folder, with the row's tag in the
        // file name so that the screens do not overwrite each other.
        if (const QString dir = QString::fromLocal8Bit(qgetenv("VX_SCREENSHOTS")); !dir.isEmpty())
            w.widget()->grab().save(dir + "/login-exit-" + QTest::currentDataTag() + ".png");
        const QString fault = testsupport::layoutFault(w.widget(), placed);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // The version's text, as its labels paint it over the background.
        for (ui::Label* l : {&w.Label2, &w.ver}) {
            const QRect r = testsupport::rectIn(l->widget(), w.widget());
            // The label is grabbed with its text and then hidden, and the area that changed is the
            // ink itself. The label's own rectangle would not do, since it may be taller than the
            // letters.
            const QImage with = w.widget()->grab(r).toImage();
            l->setVisible(false);
            const QImage without = w.widget()->grab(r).toImage();
            l->setVisible(true);
            const QRect ink = testsupport::changedArea(with, without).translated(r.topLeft());
            QVERIFY2(!ink.isEmpty(), qPrintable(l->Name() + " shows nothing"));
            // Asks for three clear rows between text and line: with the line at 700, ink ending at
            // 696 passes and at 697 fails.
            QVERIFY2(ink.bottom() + 3 < art.divider,
                     qPrintable(QString("%1: its text reaches down to %2, the line runs at %3")
                                    .arg(l->Name())
                                    .arg(ink.bottom())
                                    .arg(art.divider)));
        }
    }

    // The chooser's option marks grow with their captions: on every screen a mark stands a good
    // deal taller than its caption's capitals, as at 1024 x 768 (14 pixels to 8).
    void chooser_optionMarksFollowTheirCaptions_data() {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void chooser_optionMarksFollowTheirCaptions() {
        QFETCH(QSize, screen);
        ui::setScreenSizeForTest(screen.width(), screen.height());
        const auto unscaled = qScopeGuard([] { ui::setScreenSizeForTest(0, 0); });
        loggedIn();
        GroupChooser* c = ui::forms().loaded<GroupChooser>();
        QVERIFY(c);
        QCOMPARE(c->widget()->size(), screen);
        // "Mouse" and "Normal": captions of capitals and small letters without descenders.
        for (ui::OptionButton* o :
             {&c->spwm, &c->pwm16, &c->jpwm, &c->pwm, &c->snbc, &c->nabc16, &c->rnbc, &c->nbc}) {
            const QImage shot = o->widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QColor back = o->BackColor();
            // Adds up the differences of the three channels from the button's own background, so
            // that faint edges of smoothed letters do not count: 30 off in each channel makes 90
            // and is background, 31 in each makes 93 and is ink.
            const auto inked = [&](int x, int y) {
                const QColor p = shot.pixelColor(x, y);
                return qAbs(p.red() - back.red()) + qAbs(p.green() - back.green()) +
                           qAbs(p.blue() - back.blue()) >
                       90;
            };
            // One flag for each column of the picture, set when any pixel in it is inked. The gap
            // between mark and caption then shows as a run of false.
            std::vector<bool> column(size_t(shot.width()), false);
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    if (inked(x, y)) column[size_t(x)] = true;
            // The mark is the first run of inked columns from the left, the caption what follows.
            int x = 0;
            while (x < shot.width() && !column[size_t(x)])
                ++x;
            const int markFrom = x;
            while (x < shot.width() && column[size_t(x)])
                ++x;
            const int markTo = x;
            QRect mark, caption;
            // Each inked pixel widens one of the two rectangles by its place left or right of the
            // mark's end. Uniting with an empty rectangle gives the other one, so they need no
            // starting value.
            for (int y = 0; y < shot.height(); ++y)
                for (int col = 0; col < shot.width(); ++col)
                    if (inked(col, y)) (col < markTo ? mark : caption) |= QRect(col, y, 1, 1);
            QVERIFY2(markFrom < markTo && !caption.isEmpty(),
                     qPrintable(o->Name() + " shows no mark or caption"));
            // At the design size 14 to 8 is 1.75; 1.3 leaves room for rounding on other screens. A
            // caption 8 pixels high asks for a mark of at least 11.
            QVERIFY2(mark.height() >= 1.3 * caption.height(),
                     qPrintable(QString("%1: its mark is %2 pixels high, its caption %3")
                                    .arg(o->Caption())
                                    .arg(mark.height())
                                    .arg(caption.height())));
        }
    }

    // On screens of other proportions than the design's the pictures keep their own: the brand on
    // the start window and on the chooser is as wide for its height as at 1024 x 768, and each
    // tile of the chooser as its picture.
    void pictures_keepTheirProportions_data() {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void pictures_keepTheirProportions() {
        QFETCH(QSize, screen);
        // The brand's letters: the gold in the top band of a picture (the cards beside it are white
        // with red and black signs, the lines under it pale blue).
        const auto brand = [](const QImage& picture, double band) {
            const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
            QRect gold;
            // `band` is the share of the height searched from the top: of 768 rows, 0.3 takes 230
            // on the start window and 0.16 takes 122 on the chooser, so gold further down is not
            // counted.
            for (int y = 0; y < int(rgb.height() * band); ++y)
                for (int x = 0; x < rgb.width(); ++x) {
                    const QColor c(rgb.pixel(x, y));
                    // White fails by its blue, the red signs by their green and the black ones by
                    // their red, which leaves the gold letters.
                    if (c.red() > 200 && c.green() > 150 && c.blue() < 120) gold |= QRect(x, y, 1, 1);
                }
            return gold;
        };
        // An empty rectangle gives 0 in place of a division by zero, and 0 fails the checks that
        // follow.
        const auto proportions = [](const QRect& r) {
            return r.isEmpty() ? 0.0 : double(r.width()) / r.height();
        };
        // The measure is taken from the painted backgrounds at the design size, before the test
        // screen is set, so that the windows are compared with the design and not with themselves.
        const double startDesign = proportions(brand(art::startBackground(QSize(1024, 768)).toImage(), 0.3));
        const double chooserDesign =
            proportions(brand(art::chooserBackground(QSize(1024, 768)).toImage(), 0.16));
        // Makes sure the letters were found, as both values are divisors below.
        QVERIFY(startDesign > 1 && chooserDesign > 1);

        ui::setScreenSizeForTest(screen.width(), screen.height());
        const auto unscaled = qScopeGuard([] { ui::setScreenSizeForTest(0, 0); });
        StartWindow& w = played();
        QCOMPARE(w.widget()->size(), screen);
        const double start = proportions(brand(w.widget()->grab().toImage(), 0.3));
        // Four hundredths either way allow for whole pixels. Stretching from 4:3 to 16:9 would
        // change the ratio by a third and is far outside.
        QVERIFY2(qAbs(start / startDesign - 1) < 0.04,
                 qPrintable(QString("the start window's brand is %1 wide for its height, at design %2")
                                .arg(start)
                                .arg(startDesign)));
        w.PASS.setText("demo1001");
        w.btnlogin_Click();
        GroupChooser* chooser = ui::forms().loaded<GroupChooser>();
        QVERIFY(chooser);
        QCOMPARE(chooser->widget()->size(), screen);
        const double chosen = proportions(brand(chooser->widget()->grab().toImage(), 0.16));
        QVERIFY2(qAbs(chosen / chooserDesign - 1) < 0.04,
                 qPrintable(QString("the chooser's brand is %1 wide for its height, at design %2")
                                .arg(chosen)
                                .arg(chooserDesign)));
        for (ui::AlphaImage* tile :
             {&chooser->card, &chooser->card16m, &chooser->rashi, &chooser->tc, &chooser->exit}) {
            // Each tile is measured against its own picture and not against a fixed ratio, since
            // the exit's picture has other proportions than the groups'. A picture without a size
            // gives no positive ratio and fails before the division.
            const double own = testsupport::ownProportions(tile->Picture()),
                         shown = testsupport::shownProportions(*tile);
            QVERIFY2(own > 0 && qAbs(shown / own - 1) < 0.05,
                     qPrintable(QString("%1: shown %2 wide for its height, its picture %3")
                                    .arg(tile->Name())
                                    .arg(shown, 0, 'f', 3)
                                    .arg(own, 0, 'f', 3)));
        }
    }

    void screenshots() {
        ui::setScreenSizeForTest(1024, 768);
        const auto unscaled = qScopeGuard([] { ui::setScreenSizeForTest(0, 0); });
        StartWindow& w = played();
        const QString dir = QString::fromLocal8Bit(qgetenv("VX_SCREENSHOTS"));
        // Points that no visible control covers show the background: "" when they do, else the
        // first point that does not. At least a thousand points are checked.
        auto backgroundFault = [](QWidget* window, const QImage& shot, const QImage& background,
                                  QWidget* backgroundWidget) -> QString {
            QList<QRect> covered;
            // Looks at descendants at any depth and leaves out the background's own widget, which
            // would cover the whole window and leave no point to check.
            for (QWidget* child : window->findChildren<QWidget*>())
                if (child != backgroundWidget && child->isVisibleTo(window))
                    covered << testsupport::rectIn(child, window);
            int checked = 0;
            // Steps of 16 give 64 x 48 = 3072 points at 1024 x 768.
            for (int y = 0; y < shot.height(); y += 16)
                for (int x = 0; x < shot.width(); x += 16) {
                    if (std::any_of(covered.begin(), covered.end(),
                                    [&](const QRect& r) { return r.contains(x, y); }))
                        continue;
                    ++checked;
                    if (testsupport::pictureDifference(shot.copy(x, y, 1, 1), background.copy(x, y, 1, 1)) >
                        3)
                        return QString("the background is not shown at %1,%2").arg(x).arg(y);
                }
            // A window hidden under its controls would show no wrong point; the least number of
            // checked points keeps that from passing.
            return checked > 1000 ? QString() : QString("only %1 points of background on view").arg(checked);
        };

        const QImage start = w.widget()->grab().toImage();
        QCOMPARE(start.size(), QSize(1024, 768));
        if (!dir.isEmpty()) start.save(dir + "/login.png");
        const QString startFault = backgroundFault(
            w.widget(), start, art::startBackground(QSize(1024, 768)).toImage(), w.background.widget());
        QVERIFY2(startFault.isEmpty(), qPrintable("start window: " + startFault));
        for (ui::TextBox* box : {&w.LOGINID, &w.PASS}) {
            QVERIFY(box->Visible());
            const QRect r = testsupport::rectIn(box->widget(), w.widget());
            // The box drawn by itself must match the same rectangle of the window's picture, which
            // fails when it is moved, covered or not painted.
            QVERIFY2(testsupport::pictureDifference(start.copy(r), box->widget()->grab().toImage()) < 1,
                     qPrintable(box->Name() + " is not shown at its place"));
        }

        testsupport::type(w.PASS, "demo1001");
        click(w.btnlogin);
        GroupChooser* chooser = ui::forms().loaded<GroupChooser>();
        QVERIFY(chooser);
        const QImage shot = chooser->widget()->grab().toImage();
        QCOMPARE(shot.size(), QSize(1024, 768));
        if (!dir.isEmpty()) shot.save(dir + "/chstatus.png");
        const QImage background = art::chooserBackground(QSize(1024, 768)).toImage();
        const QString chooserFault =
            backgroundFault(chooser->widget(), shot, background, chooser->Image1.widget());
        QVERIFY2(chooserFault.isEmpty(), qPrintable("chooser: " + chooserFault));
        // Each tile shows its own group's picture (or the exit's) over the background, not another.
        const struct {
            ui::AlphaImage& tile;
            QString art;
        } tiles[] = {{chooser->card, "card"},
                     {chooser->card16m, "card16"},
                     {chooser->rashi, "rasi"},
                     {chooser->tc, "tc"},
                     {chooser->exit, "exit"}};
        // The picture is compared inside the focus ring's band, which the focused tile shows.
        QVERIFY(chooser->card.hasFocus());
        const int ring = 5;
        for (const auto& t : tiles) {
            const QRect r = testsupport::rectIn(t.tile.widget(), chooser->widget());
            // Moved in by the ring on the left and top and shortened by twice as much: a tile of
            // 212 x 180 is compared over 202 x 170 from point 5,5.
            const QRect inside = QRect(QPoint(ring, ring), r.size()).adjusted(0, 0, -2 * ring, -2 * ring);
            const QImage under = background.copy(r);
            const QImage seen = shot.copy(r).copy(inside);
            QString closest = "nothing";
            // The bare background is the first candidate, so a tile that paints nothing is
            // reported as "nothing" and not as the least unlike picture.
            double best = testsupport::pictureDifference(seen, under.copy(inside));
            for (const QString art : {"card", "card16", "rasi", "tc", "exit"}) {
                const QPixmap picture =
                    art == "exit" ? art::exitTile(QSize(160, 68)) : art::groupTile(art, QSize(212, 180));
                // Each picture is laid over the background under this tile at the tile's size
                // before it is compared, because the background shows through where the picture is
                // transparent.
                const double d = testsupport::pictureDifference(
                    seen, testsupport::stretchedOver(picture, r.size(), under).copy(inside));
                if (d < best) {
                    best = d;
                    closest = art;
                }
            }
            // Two conditions: the nearest picture must be the tile's own, and near enough in
            // itself. The first catches swapped tiles, the second one drawn badly or out of place.
            QVERIFY2(
                closest == t.art && best < 4,
                qPrintable(QString("the %1 tile shows %2 (difference %3)").arg(t.art, closest).arg(best)));
        }
        // One pixel in from the left edge lies in the band left out above. White there is the
        // focus ring on the tile that has the focus.
        const QRect card = testsupport::rectIn(chooser->card.widget(), chooser->widget());
        QCOMPARE(shot.pixelColor(card.left() + 1, card.center().y()), QColor(Qt::white));
    }

    void waitBoxes_texts() {
        // Loading the boxes is enough to read their texts; they are not shown.
        QCOMPARE(ui::forms().get<LoadingBox>().Label1.Caption(), QString("Loading Pls Wait...."));
        QCOMPARE(ui::forms().get<WaitBox>().Label1.Caption(), QString("Processing Pls Wait..."));
    }
};

// The class is declared in a source file and not in a header, so the meta-object code that moc
// writes for it is included below, where the class is complete.
VX_TEST_MAIN(TestLogin)
#include "tst_login.moc"
