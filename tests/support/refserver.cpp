// The test program's copies of the reference server: made from the templates, closed to other
// logins, and dropped however the run ends.
#include "refserver.h"

#include "fixtureerror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <pwd.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace testsupport {

namespace {

std::unique_ptr<RefServer>& instance() {
    static std::unique_ptr<RefServer> server;
    return server;
}

[[noreturn]] void fail(const QString& what) {
    FixtureError::raise(
        "The reference game server is needed by this test and is not usable: " + what +
        " (scripts/test starts the tests' own; or REFSERVER_KIND=test scripts/refserver start)");
}

QString quotedName(const QString& name) {
    return '"' + QString(name).replace('"', "\"\"") + '"';
}

// A copy does not take its template's rights on the database: like the databases scripts/refserver
// makes, it is closed to every login but the one it serves (no temporary objects, no other login
// connecting).
void closeDatabase(db::Connection& root, const QString& database, const QString& login) {
    root.execute("REVOKE ALL ON DATABASE " + quotedName(database) + " FROM PUBLIC");
    root.execute("GRANT CONNECT ON DATABASE " + quotedName(database) + " TO " + quotedName(login));
}

db::ConnectionInfo adminInfo(const QString& catalog) {
    db::ConnectionInfo info;
    info.provider = db::Provider::Postgres;
    info.providerWord = "postgres";
    info.host = refServerSocket();
    info.port = refServerPort();
    const passwd* pw = getpwuid(getuid()); // peer login: the role is the OS user's name
    info.user = pw ? QString::fromLocal8Bit(pw->pw_name) : QString();
    info.catalog = catalog;
    info.connectTimeout = 5;
    return info;
}

void dropCatalogs(const QString& game, const QString& directory) {
    try {
        db::Connection root;
        root.open(adminInfo("postgres"));
        root.execute("SET client_min_messages TO warning");
        root.execute("DROP DATABASE IF EXISTS \"" + game + "\" WITH (FORCE)");
        root.execute("DROP DATABASE IF EXISTS \"" + directory + "\" WITH (FORCE)");
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "could not drop the test databases: %s\n", qPrintable(e.description()));
    }
}

// The drop of this executable's databases when the run does not reach its end: a crash signal,
// qFatal or abort (SIGABRT), exit(). Inside a signal handler only fork, exec and wait are safe, so
// the drop is a psql command line made ahead of time.
struct EmergencyDrop {
    std::vector<std::string> args;
    std::vector<char*> argv;
    std::atomic<bool> armed{false};
    struct sigaction previous[NSIG] = {};
};

EmergencyDrop& emergency() {
    static EmergencyDrop drop;
    return drop;
}

void runEmergencyDrop() {
    EmergencyDrop& d = emergency();
    if (!d.armed.exchange(false)) return;
    const pid_t child = fork();
    if (child == 0) {
        execv(d.argv[0], d.argv.data());
        _exit(127);
    }
    if (child > 0) {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

const int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTERM, SIGINT, SIGHUP, SIGQUIT};

// Drops, then hands the signal on: to the handler that was there before (Qt Test's, which prints
// where the test was), then to the default action, which ends the process as the signal would.
void onFatalSignal(int sig, siginfo_t* info, void* context) {
    runEmergencyDrop();
    const struct sigaction& before = emergency().previous[sig];
    if (before.sa_flags & SA_SIGINFO) {
        if (before.sa_sigaction) before.sa_sigaction(sig, info, context);
    } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
        before.sa_handler(sig);
    }
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void armEmergencyDrop(const QString& game, const QString& directory) {
    QString psql = QStandardPaths::findExecutable("psql");
    if (psql.isEmpty()) {
        const QStringList found = QDir("/usr/lib/postgresql").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& version : found)
            if (QFileInfo(QString("/usr/lib/postgresql/%1/bin/psql").arg(version)).isExecutable())
                psql = QString("/usr/lib/postgresql/%1/bin/psql").arg(version);
    }
    if (psql.isEmpty()) {
        std::fprintf(stderr, "psql not found: a crashed run cannot drop its test databases\n");
        return;
    }
    const db::ConnectionInfo a = adminInfo("postgres");
    EmergencyDrop& d = emergency();
    d.args = {psql.toStdString(),
              "-X",
              "-q",
              "-w",
              "-d",
              QString("host=%1 port=%2 user=%3 dbname=postgres connect_timeout=5")
                  .arg(a.host)
                  .arg(a.port)
                  .arg(a.user)
                  .toStdString(),
              "-c",
              "DROP DATABASE IF EXISTS \"" + game.toStdString() + "\" WITH (FORCE)",
              "-c",
              "DROP DATABASE IF EXISTS \"" + directory.toStdString() + "\" WITH (FORCE)"};
    d.argv.clear();
    for (std::string& arg : d.args)
        d.argv.push_back(arg.data());
    d.argv.push_back(nullptr);
    static bool installed = false;
    if (!installed) {
        installed = true;
        std::atexit(runEmergencyDrop);
        for (int sig : kFatalSignals) {
            struct sigaction action = {};
            action.sa_sigaction = onFatalSignal;
            action.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_NODEFER;
            sigemptyset(&action.sa_mask);
            sigaction(sig, &action, &d.previous[sig]);
        }
    }
    d.armed = true;
}

QString shippedSetting(const QString& key) {
    QSettings ini(QStringLiteral(VX_SOURCE_DIR) + "/data/vexomar.ini", QSettings::IniFormat);
    return ini.value(key).toString();
}

} // namespace

// The cluster scripts/refserver started (the scripts export its folder and port), else the test
// suite's own where scripts/lib.sh puts it: never the demo's.
QString refServerSocket() {
    const QByteArray dir = qgetenv("REFSERVER_DIR");
    return (dir.isEmpty() ? QString("/var/lib/vexomar-refserver-test") : QString::fromLocal8Bit(dir)) +
           "/sock";
}

int refServerPort() {
    const int port = qEnvironmentVariableIntValue("REFSERVER_PORT");
    return port ? port : 2858;
}

RefServer& RefServer::get() {
    if (!instance()) instance().reset(new RefServer());
    return *instance();
}

RefServer::RefServer() {
    // A second terminal of a test, in a process of its own, works on the copies of the test that
    // started it, named in VX_REFSERVER_SHARED ("game,directory"), and leaves them to that test.
    const QStringList shared = qEnvironmentVariable(kSharedVariable).split(',', Qt::SkipEmptyParts);
    shared_ = shared.size() == 2;
    if (shared_) {
        game_ = shared[0];
        directory_ = shared[1];
    } else {
        QString base = QFileInfo(QCoreApplication::applicationFilePath()).baseName().toLower();
        base.replace(QRegularExpression("[^a-z0-9_]"), "_");
        const QString stem = QString("t_%1_%2").arg(base).arg(getpid());
        game_ = stem + "_game";
        directory_ = stem + "_ip";
        armEmergencyDrop(game_, directory_);
    }
    try {
        db::Connection root;
        root.open(adminInfo("postgres"));
        root.execute("SET client_min_messages TO warning");
        if (!shared_) {
            root.execute("DROP DATABASE IF EXISTS \"" + game_ + "\" WITH (FORCE)");
            root.execute("DROP DATABASE IF EXISTS \"" + directory_ + "\" WITH (FORCE)");
            root.execute("CREATE DATABASE \"" + game_ + "\" TEMPLATE game_tpl");
            root.execute("CREATE DATABASE \"" + directory_ + "\" TEMPLATE db_ipserver_tpl");
        }
        adminGame_.open(adminInfo(game_));
        adminDirectory_.open(adminInfo(directory_));
        if (!shared_) {
            adminDirectory_.execute("UPDATE db_servers SET catalog = ?", {game_});
            // Tests store the results they need; the draws' own results are switched on by those that want
            // them.
            adminGame_.execute("UPDATE server_clock SET auto_results = false");
        }
        db::Recordset rs = adminDirectory_.execute("SELECT * FROM db_servers WHERE db_name = 'Vexomar'");
        if (rs.eof()) {
            dropAfterFailure();
            fail("the directory template has no row for the product");
        }
        gameInfo_.provider = db::ConnectionInfo::providerFromWord(rs["provider"].toString());
        gameInfo_.providerWord = rs["provider"].toString();
        gameInfo_.host = rs["host"].toString();
        gameInfo_.port = rs["port"].toInt();
        gameInfo_.user = rs["userid"].toString();
        gameInfo_.password = rs["password"].toString();
        gameInfo_.catalog = game_;
        gameInfo_.connectTimeout = rs["timeout"].toInt();
        if (!shared_) {
            closeDatabase(root, game_, gameInfo_.user);
            closeDatabase(root, directory_, shippedSetting("directory/user"));
        }
    } catch (const db::DbError& e) {
        dropAfterFailure();
        fail(e.description());
    }
    directoryInfo_.provider = db::Provider::Postgres;
    directoryInfo_.providerWord = "postgres";
    directoryInfo_.host = shippedSetting("directory/host");
    directoryInfo_.port = refServerPort();
    directoryInfo_.user = shippedSetting("directory/user");
    directoryInfo_.password = shippedSetting("directory/password");
    directoryInfo_.catalog = directory_;
    directoryInfo_.connectTimeout = shippedSetting("directory/timeout").toInt();
}

void RefServer::dropAll() {
    if (!instance()) return;
    const QString game = instance()->game_, directory = instance()->directory_;
    const bool shared = instance()->shared_;
    instance().reset();
    if (shared) return;
    emergency().armed = false;
    dropCatalogs(game, directory);
}

void RefServer::dropAfterFailure() {
    adminGame_.close();
    adminDirectory_.close();
    if (shared_) return;
    emergency().armed = false;
    dropCatalogs(game_, directory_);
}

db::Recordset RefServer::admin(const QString& sql, const QVariantList& params) {
    return adminGame_.execute(sql, params);
}

db::Recordset RefServer::adminDirectory(const QString& sql, const QVariantList& params) {
    return adminDirectory_.execute(sql, params);
}

void RefServer::setClock(const QDateTime& at) {
    admin("SELECT ref_set_clock(?::timestamp)", {at.toString("yyyy-MM-dd HH:mm:ss")});
}

} // namespace testsupport
