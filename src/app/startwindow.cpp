/*
 * Runs the terminal's first screen, from the start-up checks to the game-group chooser. PLAY finds
 * the game server through the directory, sets the clock and offers the setup fields or the login,
 * depending on whether the local file holds an identity. Buttons and function keys share their
 * handlers. The update takes a path of its own: it hides the login, checks and downloads a release
 * and hands it to a helper process. Meanwhile updating_ keeps PLAY, the login and a second update
 * out, and update_ is the object that Escape cancels.
 */
#include "startwindow.h"
#include "theme.h"

#include "art.h"
#include "groupchooser.h"
#include "logincalls.h"
#include "platform/db/command.h"
#include "platform/os/clock.h"
#include "platform/os/drives.h"
#include "platform/os/internet.h"
#include "platform/os/registry.h"
#include "platform/os/replacer.h"
#include "platform/os/settings.h"
#include "platform/os/shell.h"
#include "platform/ui/scaler.h"
#include "policies.h"
#include "policyeditor.h"
#include "program.h"
#include "serverlink.h"
#include "services.h"
#include "session.h"
#include "setupcalls.h"
#include "shared/formats.h"
#include "shared/scramble.h"
#include "softwareupdate.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QUrl>
#include <cmath>
#include <stdexcept>

namespace app {

namespace {

const QString kNoRun = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer\\NoRun";

// What the operator is told of an update that stopped.
QString updateRefusal(const SoftwareUpdate::Result& r) {
    using Outcome = SoftwareUpdate::Outcome;
    // The switch has no default, so a compiler can warn when an Outcome is added without a text.
    // Ready is no refusal and falls out to the empty text at the end.
    switch (r.outcome) {
    case Outcome::Ready:
        break;
    case Outcome::Unreachable:
    case Outcome::NotWritten:
        return "Unable To Connect With Server,Download Unsucessful!!!";
    case Outcome::NoSignature:
        return "Update Not Verified!!! (no signature: " + r.detail + ")";
    case Outcome::BadSignature:
        return "Update Not Verified!!! (its signature does not match)";
    case Outcome::NoKey:
        return "No Update Installed!!! (an update needs the publisher's key and a reachable update address, "
               "[update] public_key and url of the settings: " +
               r.detail + ")";
    case Outcome::BadManifest:
        return "Update Not Verified!!! (its manifest cannot be read: " + r.detail + ")";
    case Outcome::OtherProduct:
        return "Update Refused!!! (the release is for " + r.detail + ", not " + kProduct + ")";
    case Outcome::NotNewer:
        return "Update Refused!!! (version " + r.detail + " is not newer than " + kVersion + ")";
    // For this outcome detail holds the installation's limit in digits, put there by check(), and
    // total the size the manifest names.
    case Outcome::TooLarge:
        return QString("Update Refused!!! (the release has %1 bytes, more than the %2 this terminal takes)")
            .arg(r.total)
            .arg(r.detail);
    case Outcome::Oversent:
    case Outcome::Compressed:
        return "Download Refused, Update Deleted!!! (" + r.detail + ")";
    case Outcome::Truncated:
        return QString("Download Incomplete, Update Deleted!!! (Received %1 Of %2 Bytes)")
            .arg(r.received)
            .arg(r.total);
    case Outcome::TooSlow:
        return "Download Too Slow, Update Deleted!!! (" + r.detail + ")";
    case Outcome::Cancelled:
        return "Update Cancelled, Download Deleted!!!";
    case Outcome::Mismatch:
        return "Update Not Verified, Update Deleted!!! (the file does not match its signed manifest)";
    }
    return {};
}

} // namespace

// Setting KeyAscii to 0 is how a KeyPress handler drops a key. Backspace (8), Tab (9) and ASCII
// letters and digits pass: 'a' (97) stays, '-' (45) becomes 0. Enter (13) is dropped as well,
// which is why the boxes act on it in KeyDown instead.
void letterDigitFilter(int& KeyAscii) {
    const bool pass = KeyAscii == 8 || KeyAscii == 9 || (KeyAscii >= 'A' && KeyAscii <= 'Z') ||
                      (KeyAscii >= 'a' && KeyAscii <= 'z') || (KeyAscii >= '0' && KeyAscii <= '9');
    if (!pass) KeyAscii = 0;
}

// Builds the window at a design size of 15360 by 11520 twips, which is 1024 by 768 pixels at 15
// twips each. Form_Load scales the result to the screen, so the layout functions work with fixed
// coordinates. Events are bound last, after the controls have been placed and filled.
StartWindow::StartWindow() : Form("login") {
    setCaption(QString(116, ' ') + "MAIN SCREEN");
    setBorderStyle(ui::vbBSNone);
    // With key preview on, Form_KeyDown sees a key before the focused control does, so the
    // function keys work from any box.
    setKeyPreview(true);
    Move(0, 0, 15360, 11520);
    setBackColor(theme::windowBack);
    background.Move(0, 0, 15360, 11520);
    // Painted for the screen's size: the brand and the cards keep their proportions.
    background.setArt(art::startBackground);
    layoutCommands();
    layoutLoginPanel();
    for (ui::Label* l : {&lblpwd, &lbluser, &lblpass, &outn, &ac, &lblpas, &lblwait, &msgmdm, &constat, &lblp,
                         &lblr, &Label16, &Label2, &ver})
        l->setBackStyle(ui::vbTransparent);
    layoutMaintenance();
    layoutConnection();
    layoutUpdate();

    // Typing stops where the server's columns end.
    outlet.setMaxLength(protocolfields::length(protocolfields::Field::OutletName));
    tid.setMaxLength(protocolfields::length(protocolfields::Field::AgentCode));
    tpass.setMaxLength(protocolfields::length(protocolfields::Field::Password));
    bindEvents();
}

// The command band along the bottom, one button every 2040 twips.
void StartWindow::layoutCommands() {
    const std::pair<ui::SkinButton*, const char*> commands[] = {
        {&play, "Play-F2"},         {&autoping, "Ping-F3"},  {&updatev, "Update-F4"},
        {&indexing, "Indexing-F5"}, {&restart, "Reboot-F6"}, {&shutdown, "Shutdown-F7"},
        {&exita, "Exit-X"}};
    // Each button is 1860 wide in a step of 2040, which leaves a gap of 180: Play starts at 600,
    // Ping at 2640, and Exit at 12840, ending at 14700. The 7 must follow the table above when a
    // command is added or removed.
    for (int i = 0; i < 7; ++i)
        ui::lay({{*commands[i].first, 600.0 + i * 2040, 10080, 1860, 720, commands[i].second, 12, true}},
                ui::LayoutUnit::Twips, theme::font);
    // Stays off until PLAY finds that the server names a different version.
    updatev.setEnabled(false);
}

// The login panel: the operator's login and the first run's setup fields stand in the same place,
// all hidden until the start asks for one of them.
void StartWindow::layoutLoginPanel() {
    const QColor label = theme::fieldLabel, field = theme::field;
    ui::lay({{lbluser, 4920, 4500, 2160, 480, "User ID:", 13, true, label},
             {lblpass, 4920, 5280, 2160, 480, "Password:", 13, true, label},
             {outn, 4920, 4500, 2160, 480, "Outlet Name:", 13, true, label},
             {ac, 4920, 5280, 2160, 480, "Agent Code:", 13, true, label},
             {lblpas, 4920, 6060, 2160, 480, "Password:", 13, true, label},
             {LOGINID, 7260, 4440, 3000, 540, {}, 14, true, {}, field},
             {PASS, 7260, 5220, 3000, 540, {}, 14, true, {}, field},
             {outlet, 7260, 4440, 3000, 540, {}, 14, true, {}, field},
             {tid, 7260, 5220, 3000, 540, {}, 14, true, {}, field},
             {tpass, 7260, 6000, 3000, 540, {}, 14, true, {}, field},
             {btnlogin, 7260, 6120, 1800, 600, "Login", 13, true},
             {ok, 7260, 6840, 1800, 600, "OK", 13, true},
             {lblwait, 4920, 7560, 5520, 480, "Connecting please wait.....", 13, true, theme::gold}},
            ui::LayoutUnit::Twips, theme::font);
    for (ui::Label* l : {&lbluser, &lblpass, &outn, &ac, &lblpas})
        l->setAlignment(ui::vbRightJustify);
    // A paste would bring in text that letterDigitFilter, which sees single key presses, has not
    // looked at.
    for (ui::TextBox* t : {&LOGINID, &PASS, &outlet, &tid, &tpass})
        t->setNoPaste(true);
    // The operator cannot edit the id: play_Click fills it from the stored identity, and the login
    // looks up exactly this text.
    LOGINID.setLocked(true);
    PASS.setPasswordChar("*");
    tpass.setPasswordChar("*");
    lblwait.setAlignment(ui::vbCenter);
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&lbluser, &lblpass, &outn, &ac, &lblpas, &LOGINID, &PASS,
                                             &outlet, &tid, &tpass, &btnlogin, &ok, &lblwait})
        c->setVisible(false);
}

// The maintenance boxes, named and kept inside the panel under the connecting notice; the exit
// and the policy-editor passwords share one place.
void StartWindow::layoutMaintenance() {
    ui::lay({{lblpwd, 4740, 8160, 2340, 480, "Exit Password:", 13, true,
              theme::fieldLabel}, // room for "Policy Password:"
             {pwd, 7260, 8100, 3000, 540, {}, 14, true, {}, theme::passwordField},
             {winset, 7260, 8100, 3000, 540, {}, 14, true, {}, theme::passwordField}},
            ui::LayoutUnit::Twips, theme::font);
    lblpwd.setAlignment(ui::vbRightJustify);
    lblpwd.setVisible(false);
    for (ui::TextBox* t : {&pwd, &winset}) {
        t->setPasswordChar("*");
        t->setToolTipText("Enter Password");
        t->setNoPaste(true);
        t->setVisible(false);
    }
}

// Dial-up and the link's state, right-hand side.
void StartWindow::layoutConnection() {
    ui::lay({{msgmdm, 11520, 4440, 3480, 420, {}, 10, true, theme::warning},
             {lstConnections, 11520, 4920, 3480, 1500, {}, 10},
             {connect, 11520, 6540, 2040, 600, "CONNECT", 11, true},
             {constat, 11520, 7260, 3480, 420, {}, 10, true, theme::fieldLabel}},
            ui::LayoutUnit::Twips, theme::font);
}

// The update's progress: the bar, kilobytes on the left and the percentage on the right under it;
// the version at the bottom right, clear above the line over the commands' band.
void StartWindow::layoutUpdate() {
    const QColor label = theme::fieldLabel;
    ui::lay({{ProgressBar1, 4920, 8880, 5520, 300},
             {Label16, 4920, 9240, 5520, 360, {}, 0, false, label},
             {lblr, 4920, 9240, 3480, 360, "Received:", 10, true, label},
             {lblp, 8400, 9240, 2040, 360, "DownLoaded:", 10, true, label},
             {Label2, 13560, 9120, 600, 360, "Ver", 10, true, label},
             {ver, 14160, 9120, 840, 360, app::kVersion, 10, true, label}},
            ui::LayoutUnit::Twips, theme::font);
    lblp.setAlignment(ui::vbRightJustify);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&ProgressBar1, &lblp, &lblr, &Label16})
        c->setVisible(false);
}

void StartWindow::bindEvents() {
    play.Click = [this] { play_Click(); };
    updatev.Click = [this] { updatev_Click(); };
    indexing.Click = [this] { indexing_Click(); };
    ok.Click = [this] { ok_Click(); };
    connect.Click = [this] { connect_Click(); };
    // These boxes share one key filter and one mouse handler. The loop variable is captured by
    // value; it points to a member control, so it stays valid for the window's life after the loop
    // has ended.
    for (ui::TextBox* box : {&outlet, &tid, &tpass, &winset}) {
        box->KeyPress = [this](int& KeyAscii) { setupField_KeyPress(KeyAscii); };
        box->MouseDown = [this, box](int Button, int, float, float) { setupField_MouseDown(*box, Button); };
    }
    // winset is left out because Enter means something else there: it submits the policy password
    // instead of confirming the setup.
    for (ui::TextBox* box : {&outlet, &tid, &tpass})
        box->KeyDown = [this](int& KeyCode, int Shift) { setupField_KeyDown(KeyCode, Shift); };
    winset.KeyDown = [this](int& KeyCode, int Shift) { winset_KeyDown(KeyCode, Shift); };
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

StartWindow::~StartWindow() = default;

// The order of the start matters. The drive test and the single-instance test can end the program,
// so they come before the clean-up of an earlier update and before the local file is opened. A
// local file that fails is only remembered in localFailure and told at the very end, once the
// dial-up list is filled.
void StartWindow::Form_Load() {
    ui::scaleform(*this);
    if (app::sysdrive() != "C:") {
        ui::msgbox("Please Install operating System On C Drive", ui::vbInformation, app::kProduct);
        app::endProgram();
        return;
    }
    app::kiosklock();
    // The program's date format is its own: the system's locale is left alone.
    instance_ = std::make_unique<os::SingleInstance>(app::kProduct);
    if (!instance_->acquire()) {
        instance_.reset();
        ui::msgbox("Application Already Running!!!", ui::vbCritical, app::kProduct);
        app::endProgram();
        return;
    }
    // Only the one copy running clears what an update left: a second copy must not take the
    // download of the first from under it.
    SoftwareUpdate::removeLeftovers(app::programFolder());
    // A local file that cannot be opened is told as such; the dial-up list is another matter and
    // still comes, so the operator can get the PC online.
    QString localFailure;
    try {
        app::ensureLocal();
    } catch (const std::exception& e) {
        localFailure = app::describe(e);
    }
    // On a PC already online the dial-up button must start as DISCONNECT, because connect_Click
    // chooses its action by the caption.
    if (os::Internet::connectedState() == 1) {
        play.setEnabled(true);
        connect.setCaption("DISCONNECT");
        if (localFailure.isEmpty()) try {
                // storeIdentity writes the id through scramble, and running the stored text
                // through scramble again gives the plain code back. play_Click reads it the same
                // way.
                if (const std::optional<QVariant> id = app::storedIdentity())
                    terminalid = scramble(fmt::trim(id->toString()));
            } catch (const std::exception& e) {
                localFailure = app::describe(e);
            }
    }
    dialup_ = std::make_unique<os::DialUp>();
    const QStringList entries = dialup_->entries();
    lstConnections.Clear();
    if (entries.isEmpty()) msgmdm.setCaption("No Default Modem Found!!!");
    for (const QString& e : entries)
        lstConnections.AddItem(e);
    if (!localFailure.isEmpty())
        ui::msgbox("Local Database Not Available!!! " + localFailure, ui::vbCritical, app::kProduct);
}

// Releases the lock that Form_Load set, so closing the window by another way than the exit
// password does not leave the PC locked.
void StartWindow::Form_Unload(int&) {
    app::kioskunlock();
}

// Answers true when the text does not fit the server's field, and has told the operator why by
// then, so callers simply stop. An empty reason from protocolfields means that the value fits.
bool StartWindow::refused(protocolfields::Field field, const QString& text) {
    const QString why = protocolfields::refusal(field, text);
    if (why.isEmpty()) return false;
    ui::msgbox(why, ui::vbInformation, app::kProduct);
    return true;
}

// Only a focused text box that is not locked counts as typing. LOGINID is locked, so an X pressed
// while it has the focus still asks for the exit.
bool StartWindow::letterBoxFocused() const {
    auto* box = dynamic_cast<ui::TextBox*>(ActiveControl());
    return box && box->hasFocus() && !box->Locked();
}

// Maps the keys to the buttons' handlers; vbKeyF1 + 1 is F2, and so on up to F9. A key that was
// used ends with KeyCode at 0, so the focused control does not act on it too. The early returns
// leave KeyCode alone where the key belongs to the control: Escape without an update, a typed X
// and the keys not listed.
void StartWindow::Form_KeyDown(int& KeyCode, int) {
    switch (KeyCode) {
    case ui::vbKeyEscape:
        // update_ exists from the start of the check until the download's result has been dealt
        // with, so Escape means cancel only in that span.
        if (!update_) return;
        update_->cancel();
        break;
    case ui::vbKeyF1 + 1:
        play_Click();
        break;
    case ui::vbKeyF1 + 2:
        autoping_Click();
        break;
    case ui::vbKeyF1 + 3:
        updatev_Click(); // also while the button is disabled
        break;
    case ui::vbKeyF1 + 4:
        indexing_Click();
        break;
    case ui::vbKeyF1 + 5:
        restart_Click();
        break;
    case ui::vbKeyF1 + 6:
        shutdown_Click();
        break;
    // F8, and F9 below, clear KeyCode before the question opens, so the key is spent whichever
    // answer is given.
    case ui::vbKeyF1 + 7:
        KeyCode = 0;
        if (ui::msgbox("Are Want To Update Barcode", ui::vbYesNo, app::kProduct) == ui::vbYes)
            barcodeRebuild();
        return;
    case ui::vbKeyF1 + 8:
        KeyCode = 0;
        if (ui::msgbox("Are You Sure To Clear Seeting", ui::vbYesNo, "Vavoruv Edirizuzodu") == ui::vbYes)
            clearSettings();
        return;
    case ui::vbKeyF10:
        // The two password boxes share their place and their label: the exit box steps aside.
        pwd.setVisible(false);
        lblpwd.setCaption("Policy Password:");
        lblpwd.setVisible(true);
        winset.setVisible(true);
        winset.SetFocus();
        break;
    // A key code does not tell upper from lower case, so x and X both arrive here.
    case 'X':
        if (letterBoxFocused()) return; // the letter is typed, not a command
        exita_Click();
        break;
    default:
        return;
    }
    KeyCode = 0;
}

// Takes the terminal from no connection to a login or the first-run setup. Each step needs the one
// before: the directory's answer gives the game server's connection string, and that server gives
// the clock and the version to compare. The connecting notice is hidden on each way out, and a
// thrown failure ends in the one catch at the bottom.
void StartWindow::play_Click() {
    if (updating_) return; // no login is offered while an update runs
    app::Session& s = app::session();
    if (!app::isconnected()) {
        ui::msgbox("Please Check Internet Connection!!!", ui::vbInformation, app::kProduct);
        return;
    }
    lblwait.setVisible(true);
    // Lets the notice paint now; the connection calls that follow hold this handler until they
    // return.
    ui::doevents();
    try {
        app::ensureLocal();
        if (!app::ensureIpServerOrTell()) {
            lblwait.setVisible(false);
            return;
        }
        const app::DirectoryEntry server = app::directoryEntry();
        // The entry has already been copied into server, so the directory connection is closed and
        // its object dropped before the game server is opened. The next PLAY starts with a new
        // one.
        s.ipserverdb().close();
        s.dropIpserverdb();
        s.serverconnstr = server.connectionString();
        if (!app::ensureServerOrTell()) { // tells its own failure
            lblwait.setVisible(false);
            return;
        }
        app::servertime();
        const std::optional<QVariant> id = app::storedIdentity();
        // No identity row means a first run. PLAY ends here with the setup fields on show, before
        // the version is compared, and has to be pressed again once ok_Click has stored an
        // identity.
        if (!id) {
            lblwait.setVisible(false);
            for (ui::Control* c :
                 std::initializer_list<ui::Control*>{&outlet, &tid, &tpass, &outn, &ac, &lblpas, &ok})
                c->setVisible(true);
            // The operator types at once: the first key goes into the outlet name.
            outlet.SetFocus();
            return;
        }
        // Any difference counts, so a server that names an older version also stops the login. The
        // update goes only forward and would then answer NotNewer.
        if (app::serverVersion() != app::kVersion) {
            lblwait.setVisible(false);
            ui::msgbox("Please Update Your Software Version!!!", ui::vbInformation, app::kProduct);
            updatev.setEnabled(true);
            return;
        }
        lblwait.setVisible(false);
        // A kept id that no outlet can have is said before a login is offered with it.
        if (!id->isNull() && refused(protocolfields::Field::OutletId, scramble(id->toString()))) return;
        for (ui::Control* c : std::initializer_list<ui::Control*>{&lbluser, &lblpass, &btnlogin, &LOGINID})
            c->setVisible(true);
        if (id->isNull()) throw db::DbError("Invalid use of Null");
        LOGINID.setText(scramble(id->toString()));
        s.loginid = LOGINID.Text();
        PASS.setVisible(true);
        PASS.SetFocus();
    } catch (const std::exception& e) {
        ui::msgbox(app::describe(e), ui::vbCritical, app::kProduct);
        lblwait.setVisible(false);
    }
}

// Refuses a login in a fixed order: network, field sizes, the NoRun policy, unknown outlet, credit
// limit, blocked terminal, password and time of day. The session is filled and the login recorded
// only after all of these have passed, so a refused attempt leaves the session's outlet values as
// they were.
void StartWindow::btnlogin_Click() {
    if (updating_) return;
    app::Session& s = app::session();
    if (!app::isconnected()) {
        ui::msgbox("Pls Connect To Internet", ui::vbInformation, app::kProduct);
        return;
    }
    if (refused(protocolfields::Field::OutletId, LOGINID.Text()) ||
        refused(protocolfields::Field::Password, PASS.Text()))
        return;
    try {
        const auto noRun = os::registry().read(kNoRun);
        if (!noRun) throw db::DbError("The policy value NoRun is missing.");
        // NoRun is the Windows policy that takes the Run command away. A value of 0 means the PC
        // is not locked down and the login stops; 1, or another value that is not zero, lets it go
        // on.
        if (noRun->data.toLongLong() == 0) {
            ui::msgbox("Program Can't Run In Open Lock Mode!!!", ui::vbCritical, "Vavoruv Edirizuzodu");
            return;
        }
        app::ensureLocal();
        app::ensureServerOrTell();
        // The clock is set again at each login because the time-of-day test below reads the
        // terminal's clock, not the server's.
        app::servertime();
        const std::optional<app::OutletRecord> rs = app::outletRecord(LOGINID.Text());
        if (!rs) {
            ui::msgbox("Client Not Found On Server!!!", ui::vbInformation, app::kProduct);
            return;
        }
        const double amount = rs->amount;
        // An outlet without a credit limit is not tested. An amount equal to the limit still
        // passes: with a limit of 500, 500 goes through and 500.01 is refused.
        if (rs->creditLimit && amount > *rs->creditLimit) {
            ui::msgbox("Credit Limit Exceed,Contact Camp Office!!!", ui::vbInformation, app::kProduct);
            return;
        }
        if (rs->status != "ACTIVE") {
            ui::msgbox("Terminal Blocked,Contact Camp Office!!!", ui::vbInformation, app::kProduct);
            return;
        }
        // The lookup has already matched the id, but SQL Server can compare text without regard to
        // case or trailing blanks. This second comparison is exact, for the id as for the
        // password.
        if (rs->clientId != LOGINID.Text() || rs->password != PASS.Text()) {
            ui::msgbox("Invalid Password!!!", ui::vbInformation, app::kProduct);
            return;
        }
        // Whole seconds, as the server's clock gives them: the milliseconds the terminal clock has run
        // since it was set must not let a login through in the first second of the day.
        const QTime clock = os::Clock::time();
        const QTime now(clock.hour(), clock.minute(), clock.second());
        // Both ends are excluded: 00:00:00 and everything from 23:59:00 on are refused, while
        // 00:00:01 and 23:58:59 pass. A clock at 00:00:00.400 has been cut to 00:00:00 above and
        // is refused; with its milliseconds it would have counted as later than midnight.
        if (!(now > QTime(0, 0, 0) && now < QTime(23, 59, 0))) {
            ui::msgbox("Wait 1 Minute for Server Date Change!!!,Login After 12:00 AM", ui::vbInformation,
                       app::kProduct);
            return;
        }
        s.clientid = rs->clientId;
        s.stockistid = rs->stockistId;
        s.stockistname = rs->stockistName;
        s.tktfullprint = rs->printTicketFull;
        // The session keeps the balance rounded to two places, while recordLogin below gets the
        // amount as the server gave it.
        s.outletbal = fmt::round2(amount);
        app::recordLogin(LOGINID.Text(), amount, os::Clock::now());
        s.newsline = app::newsLine();
        GroupChooser& chooser = ui::forms().get<GroupChooser>();
        // The chooser is shown before this window hides, so the program is not without a window in
        // between.
        chooser.Show();
        Hide();
    } catch (const std::exception&) {
        ui::msgbox("Connection Error", ui::vbCritical, app::kProduct);
    }
}

void StartWindow::PASS_KeyDown(int& KeyCode, int) {
    if (KeyCode == ui::vbKeyReturn) btnlogin_Click();
}

void StartWindow::PASS_KeyPress(int& KeyAscii) {
    letterDigitFilter(KeyAscii);
}

// A right press locks the box, so nothing reached through that button can change its text. The
// next press of another button unlocks it. The exit, setup and policy boxes follow the same rule.
void StartWindow::PASS_MouseDown(int Button, int, float, float) {
    PASS.setLocked(Button == ui::vbRightButton);
}

void StartWindow::exita_Click() {
    // The counterpart of F10: the policy box gives up the shared place, and the label changes back
    // with it.
    winset.setVisible(false);
    lblpwd.setCaption("Exit Password:");
    lblpwd.setVisible(true);
    pwd.setVisible(true);
    pwd.SetFocus();
}

void StartWindow::pwd_KeyPress(int& KeyAscii) {
    letterDigitFilter(KeyAscii);
}

void StartWindow::pwd_MouseDown(int Button, int, float, float) {
    pwd.setLocked(Button == ui::vbRightButton);
}

// Enter tests the exit password against one of two sources: the game server's while the PC is
// online, the one in the settings otherwise. Each mismatch or failure returns early, so only a
// match reaches leaveToDesktop. Online with the game server out of reach there is no fallback to
// the offline password, and the program stays up.
void StartWindow::pwd_KeyDown(int& KeyCode, int) {
    if (KeyCode != ui::vbKeyReturn) return;
    try {
        os::Internet::connectionName();
        if (os::Internet::connectedState() == 1) {
            if (refused(protocolfields::Field::ServerPassword, pwd.Text())) return;
            if (!app::ensureServerOrTell()) return; // tells its own failure, and the password cannot be asked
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

// Ends the program with its links closed and the PC unlocked. Asking isOpen() works even when no
// connection was ever made, because the session then hands out a new, closed object.
void StartWindow::leaveToDesktop() {
    app::Session& s = app::session();
    if (s.localdb().isOpen()) s.localdb().close();
    if (s.serverdb().isOpen()) s.serverdb().close();
    app::kioskunlock();
    dialup_.reset();
    app::endProgram();
}

void StartWindow::autoping_Click() {
    try {
        os::Internet::connectionName();
        if (!app::isconnected()) {
            ui::msgbox("Check Connectivity!!!", ui::vbInformation, app::kProduct);
            return;
        }
        const QString host = os::settings().value("network/ping_host");
        for (const char drive : {'c', 'd', 'e', 'f'}) {
            // Each drive that holds a ping.exe starts a ping of its own: a PC with Windows on both
            // C and D starts two, and one without the file on these four drives starts none.
            if (!os::fileExists(QString(drive) + ":\\windows\\system32\\ping.exe")) continue;
            if (!os::shell().start(os::Shell::Ping, host))
                throw std::runtime_error("The connectivity test could not be started.");
        }
    } catch (const std::exception& e) {
        ui::msgbox("Unable To Reach Server,Check Connectivity", ui::vbInformation, app::kProduct);
        ui::msgbox(app::describe(e), ui::vbOKOnly, app::kProduct);
    }
}

void StartWindow::restart_Click() {
    os::shell().start(os::Shell::Reboot);
}

void StartWindow::shutdown_Click() {
    os::shell().start(os::Shell::Shutdown);
}

// ---- first-run setup ----

void StartWindow::indexing_Click() {
    ui::msgbox("Not Enabled!!!", ui::vbOKOnly, app::kProduct);
}

// Enter in any of the three boxes confirms the setup, as the OK button does.
void StartWindow::setupField_KeyDown(int& KeyCode, int) {
    if (KeyCode != ui::vbKeyReturn) return;
    // Cleared before the setup runs, so the box does nothing more with this Enter.
    KeyCode = 0;
    ok_Click();
}

void StartWindow::setupField_KeyPress(int& KeyAscii) {
    letterDigitFilter(KeyAscii);
}

void StartWindow::setupField_MouseDown(ui::TextBox& box, int Button) {
    box.setLocked(Button == ui::vbRightButton);
}

// Runs the first-run setup in three stages: the boxes are checked here, the password is compared
// with the server's, and only then is anything written. The writes go to the game server, the
// local file and the registry, which share no transaction, so done keeps track of how far they
// came.
void StartWindow::ok_Click() {
    const struct {
        ui::TextBox& box;
        const char* message;
    } required[] = {{outlet, "Outlet Name Can Not be Null!!!"},
                    {tid, "ID Can Not be Null!!!"},
                    {tpass, "Password Can Not be Null!!!"}};
    // A box holding only blanks counts as empty. The boxes are tried from top to bottom, and the
    // first one missing gets the message and the focus.
    for (const auto& r : required)
        if (fmt::trim(r.box.Text()).isEmpty()) {
            ui::msgbox(r.message, ui::vbInformation, app::kProduct);
            r.box.SetFocus();
            return;
        }
    const struct {
        ui::TextBox& box;
        protocolfields::Field field;
    } fields[] = {{outlet, protocolfields::Field::OutletName},
                  {tid, protocolfields::Field::AgentCode},
                  {tpass, protocolfields::Field::Password}};
    for (const auto& f : fields)
        if (refused(f.field, f.box.Text())) {
            f.box.SetFocus();
            return;
        }
    // What is done so far, for a report of a setup that stopped half-way.
    QStringList done;
    try {
        app::ensureLocal();
        if (!app::ensureServerOrTell()) return; // tells its own failure
        const std::optional<QVariant> stored = app::outletPassword(tid.Text());
        if (!stored) {
            ui::msgbox("Not A valid ID On The Server!!!", ui::vbInformation, app::kProduct);
            return;
        }
        // Both sides are trimmed, so a stored "ab12" padded with blanks still matches a typed
        // ab12. An outlet whose stored password is null is refused whatever was typed, where the
        // text comparison alone would treat null as an empty password.
        if (stored->isNull() || fmt::trim(stored->toString()) != fmt::trim(tpass.Text())) {
            ui::msgbox("Invalid Password!!!, Contact Camp Office!!!", ui::vbInformation, app::kProduct);
            return;
        }
        // This and the writes that follow replace what was there before, so a setup that stopped
        // half-way can be run again from the top with OK.
        app::recordOutletName(tid.Text(), outlet.Text());
        done << "outlet name recorded on the server";
        app::storeIdentity(tid.Text(), outlet.Text());
        done << "terminal identity stored";
        os::registry().writeString(app::kAutostartPath, app::autostartData());
        done << "autostart entry written";
        for (const app::PolicyValue& p : app::setupPolicies())
            os::registry().writeDword(p.path, p.on);
    } catch (const std::exception& e) {
        // The steps done stay done and the fields stay up for another try; the operator is told
        // that the setup is not complete, never left to think it is.
        const QString text =
            done.isEmpty() ? app::describe(e)
                           : "Setup Not Complete!!! " + app::describe(e) + " (done: " + done.join(", ") + ")";
        ui::msgbox(text, ui::vbInformation, app::kProduct);
        return;
    }
    // Only a complete setup empties the boxes, so the password does not stay behind in a hidden
    // field. The operator goes on with PLAY, which now finds an identity.
    for (ui::TextBox* box : {&outlet, &tid, &tpass})
        box->setText("");
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&outlet, &tid, &tpass, &outn, &ac, &lblpas, &ok})
        c->setVisible(false);
    ui::msgbox("Thank You,For Information!!!", ui::vbInformation, app::kProduct);
}

// ---- maintenance keys ----

bool StartWindow::maintenancePasswordGiven(const QString& prompt) {
    // The answer is judged by the exit password on the game server, so without that server the
    // answer is no and the question is not even asked.
    if (!app::ensureServerOrTell()) return false;
    const QString typed = ui::inputbox(prompt, app::kProduct, true);
    // An empty answer ends the matter without a message, while a text that does not fit the
    // server's field is explained by refused().
    if (typed.isEmpty() || refused(protocolfields::Field::ServerPassword, typed)) return false;
    if (typed != app::exitPassword()) {
        ui::msgbox("Invalid Password,Try Again!!!", ui::vbInformation, "Lottery Alert");
        return false;
    }
    return true;
}

void StartWindow::barcodeRebuild() {
    try {
        // Only the server's own tickets of the outlet come back: nothing is lost that the server
        // does not hold, so the question alone guards it.
        app::ensureLocal();
        if (!app::ensureServerOrTell()) return; // reports its own failure
        // Zero means the server has no ticket of today for this outlet. The local tickets were
        // then left alone, so no success is announced.
        if (app::rebuildLastTen(terminalid, os::Clock::today()) == 0) return;
    } catch (const std::exception& e) {
        ui::msgbox(app::describe(e), ui::vbOKOnly, app::kProduct);
        return;
    }
    ui::msgbox("Barcode Updated!!!", ui::vbInformation, app::kProduct);
}

// The password comes before the local file is touched. Afterwards the login controls are hidden,
// since the id they show no longer has a row behind it; the next PLAY finds no identity and offers
// the setup.
void StartWindow::clearSettings() {
    try {
        if (!maintenancePasswordGiven("Enter Setting Clear Password!!!")) return;
        app::ensureLocal();
        app::clearIdentity();
    } catch (const std::exception& e) {
        ui::msgbox(app::describe(e), ui::vbOKOnly, app::kProduct);
        return;
    }
    ui::msgbox("Setting Cleared Successfully,Restart Game!!!", ui::vbInformation, "Vavoruv Edirizuzodu");
    for (ui::Control* c : std::initializer_list<ui::Control*>{&lbluser, &lblpass, &LOGINID, &PASS, &btnlogin})
        c->setVisible(false);
}

// Enter in the policy box compares its text with the server's policy password. A wrong one leaves
// the box open for another try. A match opens the editor, then empties and hides the box, so the
// password has to be typed again the next time.
void StartWindow::winset_KeyDown(int& KeyCode, int) {
    if (KeyCode != ui::vbKeyReturn) return;
    if (refused(protocolfields::Field::ServerPassword, winset.Text())) return;
    try {
        if (!app::ensureServerOrTell()) return;
        if (app::policyPassword() != winset.Text()) {
            ui::msgbox("Invalid Password Try Again!!!", ui::vbInformation, "Vavoruv Edirizuzodu");
            return;
        }
    } catch (const std::exception& e) {
        ui::msgbox(app::describe(e), ui::vbOKOnly, app::kProduct);
        return;
    }
    ui::forms().get<PolicyEditor>().Show();
    winset.setText("");
    winset.setVisible(false);
    lblpwd.setVisible(false);
}

// ---- software update ----

void StartWindow::DownloadProgress(const QString& percent) {
    ProgressBar1.setValue(percent.toDouble());
    lblp.setCaption("DownLoaded :" + percent + "%");
}

// Any listed form other than this window counts. installUpdate asks this so that it does not end
// the program under a window where a sale is going on.
bool StartWindow::otherWindowsOpen() const {
    for (const ui::Form* f : ui::forms().list())
        if (f != this) return true;
    return false;
}

// Runs an update from the check to the hand-over to the helper. Progress arrives through a
// callback inside this handler, and keys can still reach the window meanwhile, which is what
// updating_ is for.
void StartWindow::updatev_Click() {
    // F4 works while the button is disabled, so a second press during a download comes here.
    if (updating_) return;
    updating_ = true;
    // Runs on each way out, exceptions included, so PLAY and F4 respond again after a refusal.
    // Only an install that has started dismisses it, and updating_ then stays set until the
    // program ends.
    auto done = qScopeGuard([this] {
        updating_ = false;
        update_.reset();
    });
    // An update never runs beside a session: the login leaves the window until PLAY offers it again.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&lbluser, &lblpass, &LOGINID, &PASS, &btnlogin})
        c->setVisible(false);
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // Covers an exception during the transfer. On the normal way the guard is dismissed and the
    // cursor restored by hand, so the message boxes do not open under a wait cursor. Qt stacks
    // override cursors, so each one set must be restored exactly once.
    auto cursorBack = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    ProgressBar1.setValue(0);
    ProgressBar1.setVisible(true);
    // A try starts from the bare captions, never from the figures of the one before.
    lblr.setCaption("Received:");
    lblp.setCaption("DownLoaded:");
    lblr.setVisible(true);
    lblp.setVisible(true);
    for (ui::SkinButton* b : {&updatev, &play, &shutdown, &indexing, &restart})
        b->setEnabled(false);

    update_ = std::make_unique<SoftwareUpdate>(app::programFolder());
    // download() runs only when the check answers Ready, so got holds the result of whichever
    // stage stopped, and one refusal below serves both.
    SoftwareUpdate::Result got = update_->check();
    if (got.outcome == SoftwareUpdate::Outcome::Ready)
        got = update_->download([this](qint64 received, qint64 total) {
            // Both sizes are shown in units of 1024 bytes. The percentage is taken of the
            // manifest's size and rounded: 1 of 8 bytes is 12.5 and shows as 12, 3 of 8 is 37.5
            // and shows as 38.
            lblr.setCaption("Received: " + fmt::number(double(received) / 1024) + "KB OF " +
                            fmt::number(double(total) / 1024) + "KB");
            // A half goes to the even neighbour.
            DownloadProgress(QString::number(std::nearbyint(double(received) / double(total) * 100)));
        });
    cursorBack.dismiss();
    QGuiApplication::restoreOverrideCursor();
    if (got.outcome != SoftwareUpdate::Outcome::Ready) {
        ui::msgbox(updateRefusal(got),
                   got.outcome == SoftwareUpdate::Outcome::Cancelled ? ui::vbInformation : ui::vbCritical,
                   app::kProduct);
        return;
    }
    ui::msgbox("Download Complete!!!", ui::vbInformation, app::kProduct);
    ProgressBar1.setVisible(false);
    lblr.setVisible(false);
    lblp.setVisible(false);
    // Both are copied out because resetting update_ destroys the manifest they come from. From
    // then on Escape has nothing to cancel, which suits the question that comes next.
    const QString download = update_->target(), version = update_->release().version;
    update_.reset();
    // Once the helper runs, F4 starts nothing until it has ended this program.
    if (installUpdate(download, version)) done.dismiss();
}

// Asks the operator, makes sure no other window is open and starts the helper that puts the new
// program in place. Each refusal deletes the download, so a later attempt begins with a new check.
// True means the helper runs and this program is ending; the caller then leaves updating_ set.
bool StartWindow::installUpdate(const QString& download, const QString& version) {
    if (ui::msgbox("Install Version " + version + " Now? The Terminal Restarts With It.",
                   ui::vbYesNo | ui::vbQuestion, app::kProduct) != ui::vbYes) {
        QFile::remove(download);
        return false;
    }
    // Tested after the question, so the answer holds for the moment of the install and not for the
    // time the question was opened.
    if (otherWindowsOpen()) {
        QFile::remove(download);
        ui::msgbox(
            "Update Not Installed!!! (close the other windows first: a sale or claim may be under way)",
            ui::vbCritical, app::kProduct);
        return false;
    }
    const os::Settings& set = os::settings();
    const QString folder = app::programFolder();
    // The file name comes from the running executable, so a program that was renamed is replaced
    // under the name it has now.
    const QString program = folder + "/" + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // The helper gets this process's id because it has to wait for the program to end. The pause
    // is set in milliseconds but passed in seconds: the default 1000 becomes 1.0, with 30 tries.
    if (!os::replacer().start(folder, QCoreApplication::applicationPid(), program, download,
                              set.intValue("update/tries", 30),
                              set.intValue("update/pause_ms", 1000) / 1000.0)) {
        QFile::remove(download);
        ui::msgbox("Update Not Installed!!! (the update helper could not be started)", ui::vbCritical,
                   app::kProduct);
        return false;
    }
    // The helper waits for this program to end; it ends now, its links closed, so the helper need
    // not ask.
    app::Session& s = app::session();
    if (s.localdb().isOpen()) s.localdb().close();
    if (s.serverdb().isOpen()) s.serverdb().close();
    app::endProgram();
    return true;
}

// ---- dial-up ----

void StartWindow::connect_Click() {
    try {
        // The object can be absent: Form_Load makes it only near its end, and leaveToDesktop drops
        // it.
        if (!dialup_) dialup_ = std::make_unique<os::DialUp>();
        // The caption is the button's state: CONNECT dials and DISCONNECT hangs up. A dial that
        // succeeds must return at once, because the caption it has just set would match the second
        // test and end the new connection.
        if (connect.Caption() == "CONNECT") {
            if (lstConnections.ListIndex() < 0) {
                ui::msgbox("Please select a connectivity device from listbox before selecting connect.",
                           ui::vbExclamation, app::kProduct);
                return;
            }
            const QString name = lstConnections.List(lstConnections.ListIndex());
            const int r = dialup_->StartDUN(name);
            if (r == os::DialUp::Dialled) {
                constat.setCaption("Connection to " + name + " Established!!!");
                connect.setCaption("DISCONNECT");
                return;
            }
            if (r == os::DialUp::AlreadyConnected)
                constat.setCaption("Already connected.");
            else
                constat.setCaption("Error " + QString::number(r) + " attempting to connect to " + name);
        }
        if (connect.Caption() == "DISCONNECT") {
            // A hang-up that failed is not reported as done: the button stays for another try.
            if (!dialup_->netdiscon()) {
                constat.setCaption("Connection Not Terminated!!!");
                return;
            }
            constat.setCaption("Connection Terminated!!!");
            connect.setCaption("CONNECT");
        }
    } catch (const std::exception& e) {
        ui::msgbox(app::describe(e), ui::vbInformation, app::kProduct);
    }
}

} // namespace app
