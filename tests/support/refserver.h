// This test program's own copy of the reference game server and directory database.
#pragma once

#include "platform/db/connection.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>

namespace testsupport {

// This test executable's own copy of the reference game server and directory database, made from
// the templates that scripts/refserver loads. The first call creates both; dropAll() removes them.
// When the reference server is not running the test fails with a message saying so and the run
// ends (see FixtureError): a test that needs the server never skips. The copies are dropped
// however the run ends, a crash included.
class RefServer {
public:
    static RefServer& get();
    static void dropAll();
    // The environment variable that has a second process work on this executable's copies.
    static constexpr const char* kSharedVariable = "VX_REFSERVER_SHARED";
    QString sharedValue() const { return game_ + ',' + directory_; }

    const QString& gameCatalog() const { return game_; }
    const QString& directoryCatalog() const { return directory_; }

    // The game server's login as the directory hands it out (TCP, password).
    db::ConnectionInfo gameInfo() const { return gameInfo_; }
    // The directory login of a shipped installation, pointed at this executable's directory copy.
    db::ConnectionInfo directoryInfo() const { return directoryInfo_; }

    // Runs SQL as a superuser on this executable's game-server copy (fixtures, clock moves).
    db::Recordset admin(const QString& sql, const QVariantList& params = {});
    db::Recordset adminDirectory(const QString& sql, const QVariantList& params = {});

    // Moves the server clock (GETDATE) to an instant; it runs on from there.
    void setClock(const QDateTime& at);

private:
    RefServer();
    void dropAfterFailure();
    QString game_, directory_;
    bool shared_ = false; // a second process's view of another executable's copies
    db::ConnectionInfo gameInfo_, directoryInfo_;
    db::Connection adminGame_, adminDirectory_;
};

// Socket folder and port of the reference server's cluster.
QString refServerSocket();
int refServerPort();

} // namespace testsupport
