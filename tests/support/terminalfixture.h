// A terminal installed in a temporary folder and pointed at the test program's copy of the reference
// server.
#pragma once

#include "faultproxy.h"
#include "refserver.h"
#include "tempinstall.h"

#include <QDate>
#include <QString>
#include <memory>

namespace testsupport {

// A terminal installed in a temporary folder and pointed at this executable's copy of the reference
// server: installation settings (drive C: mapped, the directory login), "pdev.dat" with the
// identity of an outlet, the registry with the lock-down policy, the PC online, a recording shell,
// a frozen terminal clock and a hook in place of ending the program. The session is reset.
class TerminalFixture {
public:
    // The day every test runs on, at 10:00:00 until a test moves the clocks.
    static inline const QDate kDay{2026, 12, 17};

    explicit TerminalFixture(const QString& outletId = "1001");
    ~TerminalFixture();

    TempInstall& install() { return *install_; }
    // Writes the identity row (empty id: no row).
    void setIdentity(const QString& outletId);
    // The login values a successful login of the demo outlet leaves, with the game server's
    // connection string and the program folder, as the game screens expect them.
    void logIn();
    // Opens the local file directly, for fixtures and checks.
    db::Connection& local();
    // Puts a fault proxy between the session's game-server connection and the reference server,
    // so that a test can cut the link at a call.
    std::unique_ptr<FaultProxy> throughProxy();

    int endCalls = 0;

private:
    std::unique_ptr<TempInstall> install_;
    std::unique_ptr<db::Connection> local_;
};

} // namespace testsupport
