// The program's first window and the login, against the reference server. The first window is the
// start window made, loaded (the local file opened and the terminal's id read) and painted, then
// closed; its floor is the same widgets made bare, as a plain Qt program makes them (barewindow.h),
// shown, painted and closed, with the local file opened and its id row read through the sqlite3 C
// API. The login is the OK of the login fields up to the group chooser painted; its floor is the
// login's statements sent through bare libpq and the sqlite3 C API, and the chooser's widgets made
// bare and painted.
#include "app/groupchooser.h"
#include "app/session.h"
#include "app/startwindow.h"
#include "barelibpq.h"
#include "barewindow.h"
#include "benchutil.h"
#include "dayfloor.h"
#include "platform/os/clock.h"
#include "shared/formats.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The start window's load from the local file: opened, its id row read, closed.
void bareLocalRead(const QString& file) {
    sqlite3* db = nullptr;
    bench::mustSqlite(db, sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr));
    sqlite3_stmt* s = nullptr;
    bench::mustSqlite(db, sqlite3_prepare_v2(db, "select * from setting", -1, &s, nullptr));
    while (sqlite3_step(s) == SQLITE_ROW) {
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
}

// The login's statements, bare: the server clock, the outlet's row, the balance kept locally, the
// last login and the session call, the local clean-up, the news line.
class LoginFloor {
public:
    LoginFloor(const db::ConnectionInfo& server, const QString& localFile) : pg_(bench::connectBare(server)) {
        bench::mustSqlite(
            local_, sqlite3_open_v2(localFile.toUtf8().constData(), &local_, SQLITE_OPEN_READWRITE, nullptr));
        bench::mustSqlite(local_, sqlite3_exec(local_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr));
    }
    ~LoginFloor() {
        sqlite3_close(local_);
        PQfinish(pg_);
    }
    void run(const QDateTime& at) {
        PQclear(ok(PQexec(pg_, "SELECT GETDATE() AS CurrentDateTime")));
        const char* id[] = {"1001"};
        PGresult* outlet = ok(PQexecParams(pg_, "select * from client_info where clientid = $1", 1, nullptr,
                                           id, nullptr, nullptr, 0));
        if (PQntuples(outlet) != 1) std::abort();
        const std::string balance = PQgetvalue(outlet, 0, PQfnumber(outlet, "amount"));
        PQclear(outlet);
        local(("update mainbal set balance = '" + balance + "'").c_str());
        const std::string stamp =
            (fmt::serverDate(at.date()) + " " + fmt::time12pad(at.time())).toStdString();
        const char* last[] = {stamp.c_str(), "1001"};
        PQclear(ok(PQexecParams(pg_, "update client_info set last_login = $1 where clientid = $2", 2, nullptr,
                                last, nullptr, nullptr, 0)));
        const char* onoff[] = {"1001", "Retailor"};
        PQclear(ok(PQexecParams(pg_, "SELECT * FROM \"onoff_TER\"($1::varchar, $2::varchar)", 2, nullptr,
                                onoff, nullptr, nullptr, 0)));
        const std::string day = at.date().toString("yyyy-MM-dd").toStdString();
        local(("delete from lastten where tdate < '" + day + "' and not (RESULT is null or RESULT = '')")
                  .c_str());
        PQclear(ok(PQexec(pg_, "select * from newsnotes")));
    }

private:
    PGresult* ok(PGresult* r) {
        const ExecStatusType s = PQresultStatus(r);
        if (s != PGRES_TUPLES_OK && s != PGRES_COMMAND_OK) {
            std::fprintf(stderr, "libpq: %s", PQerrorMessage(pg_));
            std::abort();
        }
        return r;
    }
    void local(const char* sql) {
        bench::mustSqlite(local_, sqlite3_exec(local_, sql, nullptr, nullptr, nullptr));
    }

    PGconn* pg_;
    sqlite3* local_ = nullptr;
};

} // namespace

int main(int argc, char** argv) {
    return bench::onTerminal(
        argc, argv, [] {},
        [](testsupport::TerminalFixture& t, testsupport::ScriptedDialogs& boxes) {
            testsupport::RefServer& server = testsupport::RefServer::get();
            server.admin("UPDATE ver SET vers = '3.1'");
            server.admin("UPDATE client_info SET status = 'ACTIVE', amount = 10000, climit = 500000, "
                         "pass = 'demo1001' WHERE clientid = '1001'");
            const QString localFile = t.install().pdevPath();

            // The first window: made, loaded, shown and painted, then closed.
            const auto openStart = [] {
                app::StartWindow& w = ui::forms().get<app::StartWindow>();
                w.Show();
                QApplication::processEvents();
                if (!w.Visible()) std::abort();
            };
            openStart();
            bench::BareWindows bareStart(ui::forms().list());
            ui::forms().unloadAll();
            const bench::PairedRounds first = bench::pairedRounds(
                3, 9,
                [&] {
                    openStart();
                    ui::forms().unloadAll();
                },
                [&] {
                    bareLocalRead(localFile);
                    bareStart.open();
                    bareStart.close();
                });
            bench::reportAgainstFloor("the start window made, loaded, painted and closed (median)", first,
                                      "its widgets bare + the local file's id row, bare", 2.0);
            std::printf("  %-56s %10d\n", "widgets on view", bareStart.widgets());

            // The login: PLAY and the password, untimed; then OK up to the chooser painted.
            app::StartWindow* start = nullptr;
            const auto fields = [&] {
                ui::forms().unloadAll();
                start = &ui::forms().get<app::StartWindow>();
                start->Show();
                start->play_Click();
                start->PASS.setText("demo1001");
                QApplication::processEvents();
            };
            const auto logIn = [&] {
                start->btnlogin_Click();
                QApplication::processEvents();
                const app::GroupChooser* chooser = ui::forms().loaded<app::GroupChooser>();
                if (!chooser || !chooser->Visible() || !boxes.boxes().isEmpty()) {
                    std::fprintf(stderr, "the login did not reach the chooser: %s\n",
                                 boxes.boxes().isEmpty() ? "" : qPrintable(boxes.last().text));
                    std::abort();
                }
            };
            fields();
            logIn();
            bench::BareWindows bareChooser({&ui::forms().get<app::GroupChooser>()});
            LoginFloor floor(server.gameInfo(), localFile);
            const auto [login, loginFloor] = bench::medianPairMicros(21, fields, logIn, [&] {
                floor.run(os::Clock::now());
                bareChooser.open();
                bareChooser.close();
            });
            bench::reportAgainstFloor("the login's OK up to the chooser painted (median)", login,
                                      "its statements bare + the chooser's widgets bare", loginFloor, 2.0);
            std::printf("  %-56s %10d\n", "chooser widgets on view", bareChooser.widgets());
            ui::forms().unloadAll();
            return 0;
        });
}
