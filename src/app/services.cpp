#include "services.h"

#include <QCoreApplication>
#include <QStringList>
#include <optional>

#include "fieldcheck.h"
#include "platform/db/calldeadline.h"
#include "platform/db/command.h"
#include "platform/db/localrowinsert.h"
#include "platform/os/clock.h"
#include "platform/os/drives.h"
#include "platform/os/internet.h"
#include "platform/os/settings.h"
#include "session.h"
#include "shared/formats.h"

namespace app {

bool linkLost(const std::exception& e) {
    const auto* d = dynamic_cast<const db::DbError*>(&e);
    if (!d) return false;
    if (d->number() == 3704) return true; // the connection object is closed
    // SQLSTATE class 08, "connection exception": what an ODBC driver reports, whatever its words.
    if (d->state().startsWith("08")) return true;
    // "Timeout expired": the call passed its deadline (ours on PostgreSQL, the driver's on ODBC);
    // whether the server carried it out is not known, as with a dropped link.
    if (d->state() == "HYT00" || d->state() == "HYT01") return true;
    // What the drivers say when the link goes: libpq (PostgreSQL) and the SQL Server ODBC drivers.
    static const QStringList kLinkTexts = {
        "server closed the connection",
        "no connection to the server",
        "could not receive data",
        "could not send data",
        "connection to server",
        "could not connect",
        "connection refused",
        "connection reset",
        "broken pipe",
        "ssl syscall",
        "terminating connection",
        "eof detected",
        "communication link failure",
        "general network error",
        "tcp provider",
        "unable to connect",
    };
    const QString text = d->description().toLower();
    for (const QString& t : kLinkTexts)
        if (text.contains(t)) return true;
    return false;
}

QString describe(const std::exception& e) {
    const auto* d = dynamic_cast<const db::DbError*>(&e);
    if (!d) return QString::fromLocal8Bit(e.what());
    // A value refused before the call is told in the operator's words already.
    if (d->number() == kUnfitValue) return d->description();
    if (linkLost(e)) return kServerUnreachable;
    // A server that answered with a refusal names it by its SQLSTATE.
    if (!d->state().isEmpty()) return "Server Error " + d->state() + ",Contact Camp Office!!!";
    return "Database Error " + QString::number(d->number()) + ",Contact Camp Office!!!";
}

QString programFolder() {
    const QString set = os::settings().value("system/program_dir");
    return set.isEmpty() ? QCoreApplication::applicationDirPath() : set;
}

QString sysfolder() {
    return os::windowsDirectory().left(2) + "\\windows\\system32";
}

QString sysdrive() {
    return sysfolder().left(2);
}

void openlocal() {
    // Windows paths go through the drive mapping; a real path is taken as it stands.
    db::Connection::setFileMapper(
        [](const QString& p) { return p.size() > 1 && p[1] == ':' ? os::mapPath(p) : p; });
    const QString text = "DBQ=" + sysfolder() + "\\pdev.dat; Driver={Microsoft Access Driver (*.mdb)};";
    session().setLocaldb(std::make_unique<db::Connection>()); // the previous object is released
    session().localdb().open(text, "Admin", os::settings().value("local/password"));
    // A file made before the index of a draw's tickets was delivered gets it here (once: the
    // statement does nothing where the index is). It only speeds a sale's read of its draw's tickets:
    // a file that cannot take it now (a full disk) works on without it and is given it at a later open.
    try {
        session().localdb().execute(
            "create index if not exists lastten_draw on lastten (TDATE, GTYPE, DRAWNO)");
    } catch (const db::DbError&) {
    }
}

db::OdbcDriver odbcDriver() {
    db::OdbcDriver driver;
    const QMap<QString, QString> section = os::settings().section("odbc");
    for (auto it = section.constBegin(); it != section.constEnd(); ++it)
        if (it.key().compare("driver", Qt::CaseInsensitive) == 0) {
            driver.name = it.value().trimmed();
            driver.attributes.clear();
        }
    for (auto it = section.constBegin(); it != section.constEnd(); ++it) {
        if (it.key().compare("driver", Qt::CaseInsensitive) == 0) continue;
        const auto same = [&](const QPair<QString, QString>& a) {
            return a.first.compare(it.key(), Qt::CaseInsensitive) == 0;
        };
        driver.attributes.removeIf(same);
        driver.attributes.append({it.key(), it.value().trimmed()});
    }
    return driver;
}

// The drivers and the bound of a call, from the installation's settings, before a server is opened.
static void installLinkSettings() {
    db::Connection::setOdbcDriver(odbcDriver());
    db::CallDeadline::setSeconds(
        os::settings().intValue("server/command_timeout", db::CallDeadline::kDefaultSeconds));
}

void connectserver() {
    installLinkSettings();
    session().serverdb().open(session().serverconnstr);
}

void reopenserver() {
    session().dropServerdb(); // closes the old connection, whatever state the link left it in
    installLinkSettings();
    session().serverdb().open(session().serverconnstr);
}

void connectipserver() {
    const os::Settings& s = os::settings();
    db::ConnectionInfo info;
    info.provider = db::Provider::SqlOleDb;
    info.providerWord = s.value("directory/provider", "sqloledb");
    info.provider = db::ConnectionInfo::providerFromWord(info.providerWord);
    info.host = s.value("directory/host");
    info.port = s.intValue("directory/port", 0);
    info.user = s.value("directory/user");
    info.password = s.value("directory/password");
    info.catalog = s.value("directory/catalog");
    info.connectTimeout = s.intValue("directory/timeout", 0);
    installLinkSettings();
    session().ipserverdb().open(info);
}

void ensureLocal() {
    if (!session().localdb().isOpen()) openlocal();
}

void ensureServer() {
    const db::Connection& server = session().serverdb();
    if (!server.isOpen() || server.linkBroken()) reopenserver();
}

void servertime() {
    db::Recordset rs = session().serverdb().execute("SELECT GETDATE() AS CurrentDateTime");
    const QDateTime at = rs.field(0).toDateTime();
    if (!at.isValid()) throw db::DbError("The server clock answered no date and time.");
    os::Clock::setDate(at.date());
    os::Clock::setTime(at.time());
}

bool isconnected() {
    return os::Internet::connectedState() == 1;
}

// The day's copies take the server's rows into the local table as they arrive, the local inserts
// running while the server is still sending, and the old rows deleted while it is still at work on
// them. Each table is replaced in one local transaction, committed once the server's answer is
// complete and left as it was when the call fails.

void resultrefresh() {
    db::Command cmd(session().serverdb(), "TERGET_RESULT");
    cmd.in("@Qdate", db::adVarChar, 20, "today");
    db::Connection& local = session().localdb();
    local.transaction([&] {
        std::optional<db::LocalRowInsert> insert;
        cmd.executeEach([&] { local.execute("delete from result_details"); },
                        [&](const db::Recordset& rs) {
                            const int rdate = rs.indexOf("rdate"), drawNo = rs.indexOf("draw_no"),
                                      drawTime = rs.indexOf("draw_time"), result = rs.indexOf("result"),
                                      gameType = rs.indexOf("game_type"), mrp = rs.indexOf("gmae_mrp"),
                                      jackpot = rs.indexOf("JACKPOT");
                            if (std::min({rdate, drawNo, drawTime, result, gameType, mrp, jackpot}) < 0)
                                throw db::DbError("TERGET_RESULT answered without the result columns.", 3265);
                            insert.emplace(
                                local, "result_details",
                                QStringList{"RDATE", "DRAW_NO", "DRAW_TIME", "RESULT", "GAME_TYPE",
                                            "GMAE_MRP", "JACKPOT"},
                                QList<int>{rdate, drawNo, drawTime, result, gameType, mrp, jackpot});
                        },
                        [&](const db::AnswerRow& row) { insert->add(row); });
        insert.value().finish();
    });
}

void lasttenrefresh() {
    db::Command cmd(session().serverdb(), "BARCODE_DETAILS");
    cmd.in("@tdate", db::adVarChar, 10, fmt::serverDate(os::Clock::today()))
        .in("@rid", db::adVarChar, 10, session().clientid)
        .out("@emsg", db::adVarChar, 50);
    static const char* const from[] = {"TDATE",    "barcode", "dr_no", "dtime",  "gametype",
                                       "DRAW_MRP", "TPLAYED", "tq",    "tamt",   "winamt",
                                       "result",   "JACKPOT", "WIN",   "status1"};
    db::Connection& local = session().localdb();
    local.transaction([&] {
        std::optional<db::LocalRowInsert> insert;
        cmd.executeEach(
            [&] {
                // The tickets of an earlier day whose draw is not settled yet stay until a start
                // settles them (a missing day or result leaves a row undecided: it stays). Most days
                // there is none: the table is then emptied whole, which SQLite does without visiting
                // each row and its indexes (a day of 100,000 tickets waited on the rows' own delete
                // longer than on the server).
                const QDate today = os::Clock::today();
                if (local
                        .scalar("select 1 from lastten where (TDATE is null or TDATE < ?) and (TDATE >= ? or "
                                "not (RESULT is null or RESULT = '')) is not 1 limit 1",
                                {today, today})
                        .isNull())
                    local.execute("delete from lastten");
                else
                    local.execute(
                        "delete from lastten where TDATE >= ? or not (RESULT is null or RESULT = '')",
                        {today});
            },
            [&](const db::Recordset& rs) {
                QList<int> columns;
                for (const char* name : from) {
                    columns << rs.indexOf(name);
                    if (columns.back() < 0)
                        throw db::DbError(
                            QString("BARCODE_DETAILS answered without the column %1.").arg(name), 3265);
                }
                insert.emplace(local, "lastten",
                               QStringList{"TDATE", "BARCODE", "DRAWNO", "DTIME", "GTYPE", "MRP",
                                           "PLAYDETAILS", "TQ", "TAMT", "WINAMT", "RESULT", "JACKPOT", "WIN",
                                           "STATUS"},
                               columns);
            },
            [&](const db::AnswerRow& row) { insert->add(row); });
        insert.value().finish();
    });
}

} // namespace app
