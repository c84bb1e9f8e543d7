// The terminal fixture: its settings, local file, registry, shell and clock, and the login of the
// demo outlet.
#include "terminalfixture.h"

#include "app/program.h"
#include "app/session.h"
#include "platform/media/qtprinter.h"
#include "platform/os/clock.h"
#include "platform/os/internet.h"
#include "platform/os/kiosk.h"
#include "platform/os/registry.h"
#include "platform/os/settings.h"
#include "platform/os/shell.h"
#include "platform/ui/form.h"
#include "shared/scramble.h"

namespace testsupport {

// Brings the process-wide state that the terminal reads (settings, registry, shell, kiosk,
// session, forms, both clocks) to one known start, so that nothing from an earlier test shows
// through. The constructor ends by writing the outlet's identity through local(), which opens the
// connection the fixture then keeps. A test then calls logIn() when it needs a logged-in session,
// and throughProxy() only after that, since logIn() writes the direct connection string again. The
// destructor unloads the forms, resets the session and removes the hook, but leaves the settings
// and the frozen clock as they are.
TerminalFixture::TerminalFixture(const QString& outletId) : install_(std::make_unique<TempInstall>()) {
    media::useQtPrinter(); // as the program does at start; a test installs its own over it
    ui::forms().unloadAll();
    app::session().reset();
    os::Settings& s = os::settings();
    s.clear();
    const db::ConnectionInfo dir = RefServer::get().directoryInfo();
    s.set("directory/provider", dir.providerWord);
    s.set("directory/host", dir.host);
    s.set("directory/port", QString::number(dir.port));
    s.set("directory/user", dir.user);
    s.set("directory/password", dir.password);
    s.set("directory/catalog", dir.catalog);
    s.set("directory/timeout", "5");
    s.set("local/password", "VolkaNer~%!QKW276");
    s.set("exit/offline_password", "plumbersketchy");
    s.set("network/ping_host", "example.com");
    s.set("system/windows_dir", "C:\\WINDOWS");
    s.set("system/runtime_dir", install_->root());
    s.set("drives/C", install_->driveC());
    s.set("dialup/entries", "Office DSL");
    os::registry().load(install_->root() + "/registry.dat");
    os::registry().writeDword("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer\\NoRun",
                              1);
    os::Internet::setStateForTest(1);
    os::shell().setRecording(true);
    os::shell().clearCalls();
    os::kiosk().clear();
    os::Clock::freeze(QDateTime(kDay, QTime(10, 0, 0)));
    // The server keeps its own clock, set here to the same moment; a test that moves time must
    // move both to keep them in step.
    RefServer::get().setClock(QDateTime(kDay, QTime(10, 0, 0)));
    app::setEndProgramHook([this](int) { ++endCalls; });
    setIdentity(outletId);
}

TerminalFixture::~TerminalFixture() {
    ui::forms().unloadAll();
    app::session().reset();
    // The hook holds a pointer to this fixture and would count into a destroyed object if it
    // stayed.
    app::setEndProgramHook({});
    // Closes the file before install_ removes the folder it lies in.
    local_.reset();
}

void TerminalFixture::logIn() {
    app::Session& a = app::session();
    a.serverconnstr = RefServer::get().gameInfo().toString();
    a.loginid = a.clientid = "1001";
    a.stockistid = "S01";
    a.stockistname = "Demo Stockist";
    a.outletbal = 10000;
    a.newsline = "Welcome";
    a.mouseplay = 1;
    // Set only here: the constructor clears the settings and leaves this one out.
    os::settings().set("system/program_dir", install_->programDir());
}

db::Connection& TerminalFixture::local() {
    if (!local_) {
        local_ = std::make_unique<db::Connection>();
        local_->open("DBQ=" + install_->pdevPath() + ";Driver={Microsoft Access Driver (*.mdb)}");
    }
    return *local_;
}

// Deletes first, so a repeated call replaces the identity and the table holds one row at most. The
// values are stored scrambled.
void TerminalFixture::setIdentity(const QString& outletId) {
    local().execute("delete from setting");
    if (!outletId.isEmpty())
        local().execute("insert into setting (brand_name, id, outlet_name) values (?, ?, ?)",
                        {scramble("Vexomar"), scramble(outletId), scramble("Demo Outlet")});
}

// The session gets the game server's own details with only the port changed to the proxy's. The
// caller owns the proxy and must keep it for as long as the session is to connect through it.
std::unique_ptr<FaultProxy> TerminalFixture::throughProxy() {
    auto proxy = std::make_unique<FaultProxy>(RefServer::get().gameInfo().port);
    db::ConnectionInfo info = RefServer::get().gameInfo();
    info.port = proxy->port();
    app::Session& s = app::session();
    // A connection already open would go on past the proxy, so it is dropped before the new string
    // is set.
    s.dropServerdb();
    s.serverconnstr = info.toString();
    return proxy;
}

} // namespace testsupport
