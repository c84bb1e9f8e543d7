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
#include "barefloor.h"
#include "barewindow.h"
#include "benchutil.h"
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
    LoginFloor(const db::ConnectionInfo& server, const QString& localFile) : links_(server, localFile) {}
    void run(const QDateTime& at) {
        links_.send("SELECT GETDATE() AS CurrentDateTime");
        PGresult* outlet = links_.fetch("select * from client_info where clientid = $1", {"1001"});
        if (PQntuples(outlet) != 1) std::abort();
        const std::string balance = PQgetvalue(outlet, 0, PQfnumber(outlet, "amount"));
        PQclear(outlet);
        links_.exec(("update mainbal set balance = '" + balance + "'").c_str());
        const std::string stamp =
            (fmt::serverDate(at.date()) + " " + fmt::time12pad(at.time())).toStdString();
        links_.send("update client_info set last_login = $1 where clientid = $2", {stamp.c_str(), "1001"});
        links_.send("SELECT * FROM \"onoff_TER\"($1::varchar, $2::varchar)", {"1001", "Retailor"});
        const std::string day = at.date().toString("yyyy-MM-dd").toStdString();
        links_.exec(
            ("delete from lastten where tdate < '" + day + "' and not (RESULT is null or RESULT = '')")
                .c_str());
        links_.send("select * from newsnotes");
    }

private:
    bench::BareLinks links_;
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
