#include "refserver.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <pwd.h>
#include <unistd.h>

namespace testsupport {

namespace {

std::unique_ptr<RefServer>& instance() {
    static std::unique_ptr<RefServer> server;
    return server;
}

[[noreturn]] void fail(const QString& what) {
    std::fprintf(stderr,
                 "\n*** The reference game server is needed by this test and is not usable:\n*** %s\n"
                 "*** Start it with scripts/refserver start (scripts/test does).\n\n",
                 qPrintable(what));
    std::fflush(stderr);
    std::abort();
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

QString shippedSetting(const QString& key) {
    QSettings ini(QStringLiteral(VX_SOURCE_DIR) + "/data/vexomar.ini", QSettings::IniFormat);
    return ini.value(key).toString();
}

} // namespace

QString refServerSocket() {
    const QByteArray dir = qgetenv("REFSERVER_DIR");
    return (dir.isEmpty() ? QString("/var/lib/vexomar-refserver") : QString::fromLocal8Bit(dir)) + "/sock";
}

// The port scripts/refserver started the cluster on (the scripts export it), else the port the
// shipped installation settings name for the directory, which is the script's default too.
int refServerPort() {
    const int port = qEnvironmentVariableIntValue("REFSERVER_PORT");
    return port ? port : shippedSetting("directory/port").toInt();
}

RefServer& RefServer::get() {
    if (!instance()) instance().reset(new RefServer());
    return *instance();
}

RefServer::RefServer() {
    QString base = QFileInfo(QCoreApplication::applicationFilePath()).baseName().toLower();
    base.replace(QRegularExpression("[^a-z0-9_]"), "_");
    const QString stem = QString("t_%1_%2").arg(base).arg(getpid());
    game_ = stem + "_game";
    directory_ = stem + "_ip";
    try {
        db::Connection root;
        root.open(adminInfo("postgres"));
        root.execute("SET client_min_messages TO warning");
        root.execute("DROP DATABASE IF EXISTS \"" + game_ + "\" WITH (FORCE)");
        root.execute("DROP DATABASE IF EXISTS \"" + directory_ + "\" WITH (FORCE)");
        root.execute("CREATE DATABASE \"" + game_ + "\" TEMPLATE game_tpl");
        root.execute("CREATE DATABASE \"" + directory_ + "\" TEMPLATE db_ipserver_tpl");
        adminGame_.open(adminInfo(game_));
        adminDirectory_.open(adminInfo(directory_));
        adminDirectory_.execute("UPDATE db_servers SET catalog = ?", {game_});
        // Tests store the results they need; the draws' own results are switched on by those that want them.
        adminGame_.execute("UPDATE server_clock SET auto_results = false");
        db::Recordset rs = adminDirectory_.execute("SELECT * FROM db_servers WHERE db_name = 'Vexomar'");
        if (rs.eof()) fail("the directory template has no row for the product");
        gameInfo_.provider = db::ConnectionInfo::providerFromWord(rs["provider"].toString());
        gameInfo_.providerWord = rs["provider"].toString();
        gameInfo_.host = rs["host"].toString();
        gameInfo_.port = rs["port"].toInt();
        gameInfo_.user = rs["userid"].toString();
        gameInfo_.password = rs["password"].toString();
        gameInfo_.catalog = game_;
        gameInfo_.connectTimeout = rs["timeout"].toInt();
    } catch (const db::DbError& e) {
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
    instance().reset();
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
