// The local copy of a day's results: 5,000 result rows from the reference server into "pdev.dat",
// against its floor: the same rows fetched through bare libpq and written to the same file with the
// sqlite3 C API (one transaction, one prepared insert, the same journal mode and sync level).
#include "app/services.h"
#include "app/session.h"
#include "barelibpq.h"
#include "benchutil.h"
#include "support/scripteddialogs.h"
#include "support/terminalfixture.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <string>

namespace {

void mustSqlite(sqlite3* db, int rc) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        std::fprintf(stderr, "sqlite3: %s\n", sqlite3_errmsg(db));
        std::abort();
    }
}

// The least the refresh can cost: one fetch of the rows, then the local table replaced in one
// transaction through one prepared insert.
class Floor {
public:
    Floor(const db::ConnectionInfo& server, const QString& localFile) : pg_(bench::connectBare(server)) {
        PGresult* r = PQprepare(pg_, "results", R"(SELECT * FROM "TERGET_RESULT"($1::varchar))", 0, nullptr);
        if (PQresultStatus(r) != PGRES_COMMAND_OK) std::abort();
        PQclear(r);
        mustSqlite(local_,
                   sqlite3_open_v2(localFile.toUtf8().constData(), &local_, SQLITE_OPEN_READWRITE, nullptr));
        mustSqlite(local_, sqlite3_exec(local_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr));
        mustSqlite(local_,
                   sqlite3_prepare_v3(local_,
                                      "insert into result_details (RDATE, DRAW_NO, DRAW_TIME, RESULT, "
                                      "GAME_TYPE, GMAE_MRP, JACKPOT) values (?, ?, ?, ?, ?, ?, ?)",
                                      -1, SQLITE_PREPARE_PERSISTENT, &insert_, nullptr));
    }
    ~Floor() {
        sqlite3_finalize(insert_);
        sqlite3_close(local_);
        PQfinish(pg_);
    }

    void run() {
        const char* values[] = {"today"};
        PGresult* r = PQexecPrepared(pg_, "results", 1, values, nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) != 5000) std::abort();
        mustSqlite(local_, sqlite3_exec(local_, "BEGIN", nullptr, nullptr, nullptr));
        mustSqlite(local_, sqlite3_exec(local_, "delete from result_details", nullptr, nullptr, nullptr));
        for (int row = 0, n = PQntuples(r); row < n; ++row) {
            for (int col = 0; col < 7; ++col) {
                if (PQgetisnull(r, row, col))
                    sqlite3_bind_null(insert_, col + 1);
                else if (col == 1)
                    sqlite3_bind_int(insert_, col + 1, std::atoi(PQgetvalue(r, row, col)));
                else
                    sqlite3_bind_text(insert_, col + 1, PQgetvalue(r, row, col), PQgetlength(r, row, col),
                                      SQLITE_STATIC);
            }
            mustSqlite(local_, sqlite3_step(insert_));
            sqlite3_reset(insert_);
        }
        mustSqlite(local_, sqlite3_exec(local_, "COMMIT", nullptr, nullptr, nullptr));
        PQclear(r);
    }

private:
    PGconn* pg_;
    sqlite3* local_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
};

} // namespace

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    testsupport::ScriptedDialogs boxes;
    testsupport::InstallDialogs use(boxes);
    {
        testsupport::TerminalFixture t;
        testsupport::RefServer& server = testsupport::RefServer::get();
        server.admin(
            "INSERT INTO result_details (rdate, draw_no, draw_time, result, game_type, gmae_mrp, jackpot) "
            "SELECT '2026-12-17', g, time '00:00:00' + g * interval '10 seconds', 'KS', 'CARD' || (g % 7), "
            "'2', 'n' FROM generate_series(1, 5000) g");
        app::openlocal();
        app::session().serverconnstr = server.gameInfo().toString();
        app::openserver();
        Floor floor(server.gameInfo(), t.install().pdevPath());
        auto [refresh, least] = bench::medianPairMicros(
            15, [] { app::resultrefresh(); }, [&] { floor.run(); });
        const int rows = app::session().localdb().scalar("select count(*) from result_details").toInt();
        if (rows != 5000) std::abort();
        bench::reportAgainstFloor("refresh of 5,000 result rows into the local file (median)", refresh,
                                  "libpq fetch + sqlite3 insert in one transaction", least, 2.0, 60000);
    }
    testsupport::RefServer::dropAll();
    return 0;
}
