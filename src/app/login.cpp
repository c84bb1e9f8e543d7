/*
 * Brings a terminal from start-up to the game chooser, or back to the desktop. Loading the form
 * locks the kiosk, claims the single instance and opens the local database. Play then finds the
 * server through the directory, connects, and reveals either the outlet boxes or the login boxes,
 * depending on whether an identity is stored. Login checks the outlet's record and the time, fills
 * the shared session and shows the chooser. Leaving needs a password first; the session's
 * connections are shared by all these steps, so each step opens only what is still closed.
 */
#include "login.h"
#include "theme.h"

#include "art.h"
#include "chstatus.h"
#include "logincalls.h"
#include "platform/db/command.h"
#include "platform/os/clock.h"
#include "platform/os/drives.h"
#include "platform/os/internet.h"
#include "platform/os/registry.h"
#include "platform/os/settings.h"
#include "platform/os/shell.h"
#include "platform/ui/scaler.h"
#include "program.h"
#include "services.h"
#include "session.h"
#include "shared/formats.h"
#include "shared/scramble.h"

namespace app {

namespace {

// The login reads this policy value and goes on only when it is not zero; a missing value is an
// error, not a zero.
const QString kNoRun = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer\\NoRun";

} // namespace

// Passes backspace (8), tab (9), and the ASCII letters and digits. Any other code is set to 0
// through the reference: 'a' (97) stays as it is, a space (32) becomes 0.
void letterDigitFilter(int& KeyAscii) {
    const bool pass = KeyAscii == 8 || KeyAscii == 9 || (KeyAscii >= 'A' && KeyAscii <= 'Z') ||
                      (KeyAscii >= 'a' && KeyAscii <= 'z') || (KeyAscii >= '0' && KeyAscii <= '9');
    if (!pass) KeyAscii = 0;
}

// Builds the whole screen with the login, outlet and exit-password controls hidden. play_Click and
// exita_Click reveal them later, so a new control of these groups must start hidden too.
login::login() : Form("login") {
    setCaption(QString(116, ' ') + "MAIN SCREEN");
    setBorderStyle(ui::vbBSNone);
    // The form must see keys before the focused control does, or the command keys in Form_KeyDown
    // would not work while a box has the focus.
    setKeyPreview(true);
    Move(0, 0, 15360, 11520);
    setBackColor(theme::windowBack);
    background.Move(0, 0, 15360, 11520);
    background.setStretch(true);
    background.setPicture(art::startBackground(QSize(1024, 768)));

    // The command band along the bottom.
    const struct {
        ui::SkinButton& b;
        const char* caption;
    } commands[] = {{play, "Play-F2"},         {autoping, "Ping-F3"},  {updatev, "Update-F4"},
                    {indexing, "Indexing-F5"}, {restart, "Reboot-F6"}, {shutdown, "Shutdown-F7"},
                    {exita, "Exit-X"}};
    // A step of 2040 with a width of 1860 leaves gaps of 180. The seventh button starts at 600 + 6
    // * 2040 = 12840 and ends at 14700, inside the 15360 width.
    for (int i = 0; i < 7; ++i) {
        commands[i].b.Move(600 + i * 2040, 10080, 1860, 720);
        commands[i].b.setCaption(commands[i].caption);
        commands[i].b.setFont(theme::font, 12, true);
    }
    // Stays off until play_Click finds that the server's version differs from this program's.
    updatev.setEnabled(false);

    // The login panel.
    const struct {
        ui::Label& l;
        const char* caption;
        double top;
    } labels[] = {{lbluser, "User ID:", 4500},
                  {lblpass, "Password:", 5280},
                  {outn, "Outlet Name:", 4500},
                  {ac, "Agent Code:", 5280},
                  {lblpas, "Password:", 6060}};
    // User ID and Outlet Name share the top 4500, and the first Password and Agent Code share
    // 5280, because one press of Play reveals either the login set or the outlet set.
    for (const auto& l : labels) {
        l.l.Move(4920, l.top, 2160, 480);
        l.l.setCaption(l.caption);
        l.l.setFont(theme::font, 13, true);
        l.l.setForeColor(theme::fieldLabel);
        l.l.setAlignment(ui::vbRightJustify);
        l.l.setVisible(false);
    }
    const struct {
        ui::TextBox& t;
        double top;
    } boxes[] = {{LOGINID, 4440}, {PASS, 5220}, {outlet, 4440}, {tid, 5220}, {tpass, 6000}};
    for (const auto& b : boxes) {
        b.t.Move(7260, b.top, 3000, 540);
        b.t.setFont(theme::font, 14, true);
        b.t.setBackColor(theme::field);
        // The letter and digit filter on PASS works key by key, so pasted text would not go
        // through it.
        b.t.setNoPaste(true);
        b.t.setVisible(false);
    }
    // The id comes from the stored identity, never from typing. Being locked also keeps this box
    // out of letterBoxFocused, so X remains a command while it has the focus.
    LOGINID.setLocked(true);
    PASS.setPasswordChar("*");
    tpass.setPasswordChar("*");
    btnlogin.Move(7260, 6120, 1800, 600);
    btnlogin.setCaption("Login");
    btnlogin.setFont(theme::font, 13, true);
    btnlogin.setVisible(false);
    ok.Move(7260, 6840, 1800, 600);
    ok.setCaption("OK");
    ok.setFont(theme::font, 13, true);
    ok.setVisible(false);
    lblwait.Move(4920, 7560, 5520, 480);
    lblwait.setCaption("Connecting please wait.....");
    lblwait.setFont(theme::font, 13, true);
    lblwait.setForeColor(theme::gold);
    lblwait.setAlignment(ui::vbCenter);
    lblwait.setVisible(false);
    for (ui::Label* l : {&lblpwd, &lbluser, &lblpass, &outn, &ac, &lblpas, &lblwait, &msgmdm, &constat, &lblp,
                         &lblr, &Label16, &Label2, &ver})
        l->setBackStyle(ui::vbTransparent);

    // The maintenance boxes, named and kept inside the panel under the connecting notice.
    lblpwd.Move(4920, 8160, 2160, 480);
    lblpwd.setCaption("Exit Password:");
    lblpwd.setFont(theme::font, 13, true);
    lblpwd.setForeColor(theme::fieldLabel);
    lblpwd.setAlignment(ui::vbRightJustify);
    lblpwd.setVisible(false);
    for (ui::TextBox* t : {&pwd, &winset}) {
        t->Move(7260, 8100, 3000, 540);
        t->setPasswordChar("*");
        t->setToolTipText("Enter Password");
        t->setFont(theme::font, 14, true);
        t->setBackColor(theme::passwordField);
        t->setNoPaste(true);
        t->setVisible(false);
    }

    // Dial-up and state, right-hand side.
    msgmdm.Move(11520, 4440, 3480, 420);
    msgmdm.setFont(theme::font, 10, true);
    msgmdm.setForeColor(theme::warning);
    lstConnections.Move(11520, 4920, 3480, 1500);
    lstConnections.setFont(theme::font, 10);
    connect.Move(11520, 6540, 2040, 600);
    connect.setCaption("CONNECT");
    connect.setFont(theme::font, 11, true);
    constat.Move(11520, 7260, 3480, 420);
    constat.setFont(theme::font, 10, true);
    constat.setForeColor(theme::fieldLabel);

    // The update's progress.
    ProgressBar1.Move(4920, 8880, 5520, 300);
    ProgressBar1.setVisible(false);
    for (ui::Label* l : {&lblp, &lblr, &Label16}) {
        l->Move(4920, 9240, 5520, 360);
        l->setForeColor(theme::fieldLabel);
        l->setVisible(false);
    }
    Label2.Move(13560, 9480, 600, 360);
    Label2.setCaption("Ver");
    ver.Move(14160, 9480, 840, 360);
    ver.setCaption(app::kVersion);
    for (ui::Label* l : {&Label2, &ver}) {
        l->setFont(theme::font, 10, true);
        l->setForeColor(theme::fieldLabel);
    }

    // Form_KeyDown calls these same methods for the function keys and X, so a button and its key
    // share one path.
    play.Click = [this] { play_Click(); };
    btnlogin.Click = [this] { btnlogin_Click(); };
    autoping.Click = [this] { autoping_Click(); };
    restart.Click = [this] { restart_Click(); };
    shutdown.Click = [this] { shutdown_Click(); };
    exita.Click = [this] { exita_Click(); };
    PASS.KeyDown = [this](int& KeyCode, int Shift) { PASS_KeyDown(KeyCode, Shift); };
    PASS.KeyPress = [this](int& KeyAscii) { PASS_KeyPress(KeyAscii); };
    PASS.MouseDown = [this](int Button, int Shift, float X, float Y) { PASS_MouseDown(Button, Shift, X, Y); };
    pwd.KeyDown = [this](int& KeyCode, int Shift) { pwd_KeyDown(KeyCode, Shift); };
    pwd.KeyPress = [this](int& KeyAscii) { pwd_KeyPress(KeyAscii); };
    pwd.MouseDown = [this](int Button, int Shift, float X, float Y) { pwd_MouseDown(Button, Shift, X, Y); };
}

// Prepares the terminal in a fixed order: drive test, kiosk lock, single instance, local database,
// dial-up list. Both refusals return right after endProgram so that no later step runs.
void login::Form_Load() {
    ui::scaleform(*this);
    // Tested before the kiosk lock is set, so this way out has no lock to undo.
    if (app::sysdrive() != "C:") {
        ui::msgbox("Please Install operating System On C Drive", ui::vbInformation, app::kProduct);
        app::endProgram();
        return;
    }
    app::kiosklock();
    // Declared outside the try because the list box is filled after it, once the dial-up lookup
    // has succeeded.
    QStringList entries;
    try {
        // The program's date format is its own: the system's locale is left alone.
        instance_ = std::make_unique<os::SingleInstance>(app::kProduct);
        // The claim sits in a member so that it outlasts this method. When another instance holds
        // it, the object is dropped before the message is shown.
        if (!instance_->acquire()) {
            instance_.reset();
            ui::msgbox("Application Already Running!!!", ui::vbCritical, app::kProduct);
            app::endProgram();
            return;
        }
        if (!app::session().localdb().isOpen()) app::openlocal();
        if (os::Internet::connectedState() == 1) {
            play.setEnabled(true);
            connect.setCaption("DISCONNECT");
            if (const std::optional<QVariant> id = app::storedIdentity())
                terminalid = scramble(fmt::trim(id->toString()));
        }
        dialup_ = std::make_unique<os::DialUp>();
        entries = dialup_->entries();
        lstConnections.Clear();
        // Thrown so that an empty list takes the same path as a failed lookup: the notice is set
        // and the method returns with the list box empty.
        if (entries.isEmpty()) throw db::DbError("no dial-up entry");
    } catch (const std::exception&) {
        msgmdm.setCaption("No Default Modem Found!!!");
        return;
    }
    for (const QString& e : entries)
        lstConnections.AddItem(e);
}

// Undoes the lock of Form_Load. A successful login hides this form instead of unloading it, so the
// kiosk lock stays on while the chooser is up.
void login::Form_Unload(int&) {
    app::kioskunlock();
}

// True only for an unlocked text box with the focus. The cast gives null for any other control or
// for none, and a locked box does not count because no letter can be typed into it.
bool login::letterBoxFocused() const {
    auto* box = dynamic_cast<ui::TextBox*>(ActiveControl());
    return box && box->hasFocus() && !box->Locked();
}

void login::Form_KeyDown(int& KeyCode, int) {
    switch (KeyCode) {
    // Function key codes are consecutive, so vbKeyF1 + 1 is F2 and vbKeyF1 + 5 is F6, as the
    // captions say. F4 and F5 fall to the default and are left alone.
    case ui::vbKeyF1 + 1:
        play_Click();
        break;
    case ui::vbKeyF1 + 2:
        autoping_Click();
        break;
    case ui::vbKeyF1 + 5:
        restart_Click();
        break;
    case ui::vbKeyF1 + 6:
        shutdown_Click();
        break;
    case 'X':
        if (letterBoxFocused()) return; // the letter is typed, not a command
        exita_Click();
        break;
    default:
        return;
    }
    // Clearing the code marks the key as used, so the focused control does not act on it as well.
    // The returns above leave the code as it came.
    KeyCode = 0;
}

// Connects in steps that depend on each other: the directory gives the server's address, the
// server gives the time and version, and the stored identity decides which boxes appear. A failure
// at any step is shown and takes the connecting notice away.
void login::play_Click() {
    app::Session& s = app::session();
    if (!app::isconnected()) {
        ui::msgbox("Please Check Internet Connection!!!", ui::vbInformation, app::kProduct);
        return;
    }
    lblwait.setVisible(true);
    // Lets the notice be painted before the database calls below hold up the window.
    ui::doevents();
    try {
        if (!s.localdb().isOpen()) app::openlocal();
        if (!s.ipserverdb().isOpen()) app::openipserver();
        const app::DirectoryEntry server = app::directoryEntry();
        // The entry now holds its own copies of the texts, so the directory connection can go
        // before the server's is opened.
        s.ipserverdb().close();
        s.dropIpserverdb();
        s.serverconnstr = server.connectionString();
        if (!s.serverdb().isOpen()) app::openserver();
        app::servertime();
        const std::optional<QVariant> id = app::storedIdentity();
        // No row in the local settings means a terminal without an identity: it gets the outlet
        // boxes and skips the version test below.
        if (!id) {
            lblwait.setVisible(false);
            for (ui::Control* c :
                 std::initializer_list<ui::Control*>{&outlet, &tid, &tpass, &outn, &ac, &lblpas, &ok})
                c->setVisible(true);
            return;
        }
        // Any difference counts, whether the server's version is newer or older.
        if (app::serverVersion() != app::kVersion) {
            lblwait.setVisible(false);
            ui::msgbox("Please Update Your Software Version!!!", ui::vbInformation, app::kProduct);
            updatev.setEnabled(true);
            return;
        }
        lblwait.setVisible(false);
        for (ui::Control* c : std::initializer_list<ui::Control*>{&lbluser, &lblpass, &btnlogin, &LOGINID})
            c->setVisible(true);
        // A row with a null id is an error, unlike a missing row. It is thrown before PASS is
        // revealed, so this press does not bring up the password box.
        if (id->isNull()) throw db::DbError("Invalid use of Null");
        // The stored id is kept scrambled; passing it through scramble gives the client id that
        // btnlogin_Click looks up.
        LOGINID.setText(scramble(id->toString()));
        s.loginid = LOGINID.Text();
        PASS.setVisible(true);
        // Focus can go only to a visible box, so this follows setVisible.
        PASS.SetFocus();
    } catch (const std::exception& e) {
        ui::msgbox(app::describe(e), ui::vbCritical, app::kProduct);
        lblwait.setVisible(false);
    }
}

// Runs the checks in order and stops at the first that fails, so a blocked outlet with a wrong
// password is told that it is blocked. The session's outlet fields are written only after the last
// check. Every exception ends in the same short message.
void login::btnlogin_Click() {
    app::Session& s = app::session();
    if (!app::isconnected()) {
        ui::msgbox("Pls Connect To Internet", ui::vbInformation, app::kProduct);
        return;
    }
    try {
        const auto noRun = os::registry().read(kNoRun);
        if (!noRun) throw db::DbError("The policy value NoRun is missing.");
        if (noRun->data.toLongLong() == 0) {
            ui::msgbox("Program Can't Run In Open Lock Mode!!!", ui::vbCritical, "Vavoruv Edirizuzodu");
            return;
        }
        if (!s.localdb().isOpen()) app::openlocal();
        if (!s.serverdb().isOpen()) app::openserver();
        // Taken again here because the form may have stood open for long since Play, and the time
        // test below depends on the clock.
        app::servertime();
        const std::optional<app::OutletRecord> rs = app::outletRecord(LOGINID.Text());
        if (!rs) {
            ui::msgbox("Client Not Found On Server!!!", ui::vbInformation, app::kProduct);
            return;
        }
        const double amount = rs->amount;
        // An outlet without a limit skips this test. The limit itself is still allowed: with a
        // limit of 5000, an amount of 5000 passes and 5000.01 is refused.
        if (rs->creditLimit && amount > *rs->creditLimit) {
            ui::msgbox("Credit Limit Exceed,Contact Camp Office!!!", ui::vbInformation, app::kProduct);
            return;
        }
        // The match is exact and case-sensitive, so any other status, an empty one included,
        // blocks the terminal.
        if (rs->status != "ACTIVE") {
            ui::msgbox("Terminal Blocked,Contact Camp Office!!!", ui::vbInformation, app::kProduct);
            return;
        }
        // The id is compared again, exactly, because the database's own match may ignore letter
        // case.
        if (rs->clientId != LOGINID.Text() || rs->password != PASS.Text()) {
            ui::msgbox("Invalid Password!!!", ui::vbInformation, app::kProduct);
            return;
        }
        // Whole seconds, as the server's clock gives them: the milliseconds the terminal clock has run
        // since it was set must not let a login through in the first second of the day.
        const QTime clock = os::Clock::time();
        const QTime now(clock.hour(), clock.minute(), clock.second());
        // Both ends are excluded: 00:00:00 and 23:59:00 are refused, 00:00:01 and 23:58:59 pass. A
        // clock at 00:00:00.400 was cut to 00:00:00 above and is refused too.
        if (!(now > QTime(0, 0, 0) && now < QTime(23, 59, 0))) {
            ui::msgbox("Wait 1 Minute for Server Date Change!!!,Login After 12:00 AM", ui::vbInformation,
                       app::kProduct);
            return;
        }
        s.clientid = rs->clientId;
        s.stockistid = rs->stockistId;
        s.stockistname = rs->stockistName;
        s.tktfullprint = rs->printTicketFull;
        s.outletbal = fmt::round2(amount);
        // Recording the login and reading the news come before the chooser is shown, so a failure
        // in either keeps the operator on this screen.
        app::recordLogin(LOGINID.Text(), amount, os::Clock::now());
        s.newsline = app::newsLine();
        chstatus& chooser = ui::forms().get<chstatus>();
        chooser.Show();
        Hide();
    } catch (const std::exception&) {
        ui::msgbox("Connection Error", ui::vbCritical, app::kProduct);
    }
}

void login::PASS_KeyDown(int& KeyCode, int) {
    if (KeyCode == ui::vbKeyReturn) btnlogin_Click();
}

void login::PASS_KeyPress(int& KeyAscii) {
    letterDigitFilter(KeyAscii);
}

// A right press makes the box read-only until another button is pressed on it. While it is locked,
// X counts as the exit command again.
void login::PASS_MouseDown(int Button, int, float, float) {
    PASS.setLocked(Button == ui::vbRightButton);
}

// Only asks for the password; the check and the exit itself follow in pwd_KeyDown when Return is
// pressed.
void login::exita_Click() {
    lblpwd.setVisible(true);
    pwd.setVisible(true);
    pwd.SetFocus();
}

void login::pwd_KeyPress(int& KeyAscii) {
    letterDigitFilter(KeyAscii);
}

void login::pwd_MouseDown(int Button, int, float, float) {
    pwd.setLocked(Button == ui::vbRightButton);
}

// With a link the password is compared with the server's, without one with the local setting. A
// failed server read does not fall back to the local setting: the error is shown and the program
// stays.
void login::pwd_KeyDown(int& KeyCode, int) {
    if (KeyCode != ui::vbKeyReturn) return;
    app::Session& s = app::session();
    try {
        os::Internet::connectionName();
        if (os::Internet::connectedState() == 1) {
            if (!s.serverdb().isOpen()) app::openserver();
            if (pwd.Text() != app::exitPassword()) {
                ui::msgbox("Invalid Password!!!!!!", ui::vbInformation, app::kProduct);
                return;
            }
        } else if (pwd.Text() != os::settings().value("exit/offline_password")) {
            ui::msgbox("Invalid Password", ui::vbCritical, app::kProduct);
            return;
        }
    } catch (const std::exception& e) {
        ui::msgbox(app::describe(e), ui::vbOKOnly, app::kProduct);
        return;
    }
    leaveToDesktop();
}

// Closes what is open, gives the desktop back and ends the program last. The isOpen tests matter
// because the operator can leave before Play has opened the server.
void login::leaveToDesktop() {
    app::Session& s = app::session();
    if (s.localdb().isOpen()) s.localdb().close();
    if (s.serverdb().isOpen()) s.serverdb().close();
    app::kioskunlock();
    dialup_.reset();
    app::endProgram();
}

void login::autoping_Click() {
    try {
        os::Internet::connectionName();
        if (!app::isconnected()) {
            ui::msgbox("Check Connectivity!!!", ui::vbInformation, app::kProduct);
            return;
        }
        const QString host = os::settings().value("network/ping_host");
        // Starts the test once for each drive letter that has the system's ping program, not just
        // for the first one found.
        for (const char drive : {'c', 'd', 'e', 'f'}) {
            if (!os::fileExists(QString(drive) + ":\\windows\\system32\\ping.exe")) continue;
            if (!os::shell().start(os::Shell::Ping, host))
                throw db::DbError("The connectivity test could not be started.");
        }
    } catch (const std::exception& e) {
        // The general advice comes first, then a second box with the actual error.
        ui::msgbox("Unable To Reach Server,Check Connectivity", ui::vbInformation, app::kProduct);
        ui::msgbox(app::describe(e), ui::vbOKOnly, app::kProduct);
    }
}

void login::restart_Click() {
    os::shell().start(os::Shell::Reboot);
}

void login::shutdown_Click() {
    os::shell().start(os::Shell::Shutdown);
}

} // namespace app
