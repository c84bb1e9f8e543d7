// Round trips to the reference game server on loopback, each against its floor: the same statement
// through bare libpq, prepared once and executed with PQexecPrepared on the same session.
#include "benchutil.h"
#include "platform/db/command.h"
#include "platform/db/connection.h"
#include "support/refserver.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <libpq-fe.h>
#include <string>

namespace {

// Runs a statement that must succeed; the result is handed back for reading.
PGresult* must(PGconn* c, PGresult* r) {
    const ExecStatusType s = PQresultStatus(r);
    if (s != PGRES_TUPLES_OK && s != PGRES_COMMAND_OK) {
        std::fprintf(stderr, "libpq: %s", PQerrorMessage(c));
        std::abort();
    }
    return r;
}

void prepareBare(PGconn* c, const char* name, const char* sql) {
    PQclear(must(c, PQprepare(c, name, sql, 0, nullptr)));
}

constexpr int kRounds = 11;

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testsupport::RefServer& server = testsupport::RefServer::get();
    server.admin(
        "INSERT INTO trans_details (rid, tdate, barcode, dr_no, dtime, gametype, draw_mrp, tplayed, tq, "
        "tamt, sold_at) SELECT '1001', '2026-12-17', 'B' || g, g, '10:10:00', 'CARD12', '2.00', "
        "'KS * 2,QH * 5', 7, 14, now() FROM generate_series(1, 10) g");
    {
        db::Connection c;
        c.open(server.gameInfo());
        // The floor runs on the layer's own session (the libpq connection under Qt's driver), so
        // that both sides talk to the same server process: two sessions' processes land on cores
        // of unequal load, which moved the ratio more than the layer's own cost did.
        PGconn* bare = c.pg();
        prepareBare(bare, "onoff", R"(SELECT * FROM "onoff_TER"($1::varchar, $2::varchar))");
        prepareBare(bare, "client", "select * from client_info where clientid = $1");
        prepareBare(bare, "tickets", R"(SELECT * FROM "BARCODE_DETAILS"($1::varchar, $2::varchar))");

        // Rounds of pairs in alternating turns (bench::pairedRounds).
        const bench::PairedRounds call = bench::pairedRounds(
            kRounds, 500,
            [&] {
                db::Command cmd(c, "onoff_TER");
                cmd.in("@loginid", db::adVarChar, 10, "1001").in("@type", db::adVarChar, 10, "IN");
                cmd.out("@spid", db::adVarChar, 20).out("@hostid", db::adVarChar, 50);
                cmd.execute();
                if (cmd.value("@spid").toString().isEmpty()) std::abort();
            },
            [&] {
                const char* values[] = {"1001", "IN"};
                PGresult* r = must(bare, PQexecPrepared(bare, "onoff", 2, values, nullptr, nullptr, 0));
                if (PQntuples(r) != 1 || !*PQgetvalue(r, 0, 0)) std::abort();
                PQclear(r);
            });
        bench::reportAgainstFloor("procedure call onoff_TER, 2 inputs, 2 outputs (median)", call,
                                  "the same call through bare libpq (median)", 1.3, 1000);

        const bench::PairedRounds query = bench::pairedRounds(
            kRounds, 500,
            [&] {
                db::Recordset rs = c.execute("select * from client_info where clientid = ?", {"1001"});
                if (rs.eof()) std::abort();
            },
            [&] {
                const char* values[] = {"1001"};
                PGresult* r = must(bare, PQexecPrepared(bare, "client", 1, values, nullptr, nullptr, 0));
                if (PQntuples(r) != 1) std::abort();
                PQclear(r);
            });
        bench::reportAgainstFloor("plain query with one bound value (median)", query,
                                  "the same query through bare libpq (median)", 1.3, 1000);

        // Rows through a cursor need the call, the fetch and their transaction: four round trips
        // on both sides.
        const bench::PairedRounds cursor = bench::pairedRounds(
            kRounds, 200,
            [&] {
                db::Command cmd(c, "BARCODE_DETAILS");
                cmd.in("@tdate", db::adVarChar, 10, "2026/12/17").in("@rid", db::adVarChar, 10, "1001");
                cmd.out("@emsg", db::adVarChar, 50);
                if (cmd.execute().recordCount() != 10) std::abort();
            },
            [&] {
                const char* values[] = {"2026/12/17", "1001"};
                PQclear(must(bare, PQexec(bare, "BEGIN")));
                PGresult* r = must(bare, PQexecPrepared(bare, "tickets", 2, values, nullptr, nullptr, 0));
                const std::string fetch = "FETCH ALL FROM \"" + std::string(PQgetvalue(r, 0, 1)) + "\"";
                PQclear(r);
                r = must(bare, PQexec(bare, fetch.c_str()));
                if (PQntuples(r) != 10) std::abort();
                PQclear(r);
                PQclear(must(bare, PQexec(bare, "COMMIT")));
            });
        bench::reportAgainstFloor("procedure call answering 10 rows through a cursor (median)", cursor,
                                  "the same four statements through bare libpq (median)", 1.3);
    }
    testsupport::RefServer::dropAll();
    return 0;
}
