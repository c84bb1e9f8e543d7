#pragma once

// A real day on the reference server (the outlet's tickets of today and the day's results) and
// the floor of the terminal's copy of it: both fetched through bare libpq and written into the local
// file through the sqlite3 C API, each table replaced in one transaction through one prepared insert,
// as the terminal's own copy replaces it.
#include "barelibpq.h"
#include "support/refserver.h"

#include <QDate>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <string>

namespace bench {

// Today's tickets of outlet 1001 on the server, n of them over the day's draws, a third settled;
// and `results` results of the day. Straight into the tables, as the superuser; earlier rows of
// the day go first.
inline void seedDay(const QDate& day, int tickets, int results) {
    testsupport::RefServer& s = testsupport::RefServer::get();
    const QString d = day.toString("yyyy-MM-dd");
    s.admin("DELETE FROM trans_details WHERE tdate = ?", {day});
    s.admin(
        QString("INSERT INTO trans_details (rid, tdate, barcode, dr_no, dtime, gametype, draw_mrp, played, "
                "tplayed, tq, tamt, winamt, result, jackpot, win, status1, sold_at) "
                "SELECT '1001', date '%1', 'D' || to_char(date '%1', 'YYYYMMDD') || '-' || i, 1 + i % 140, "
                "'10:00:00', 'CARD12', '2.00', 'KS * 2,QH * 5,JC * 1', 'KS * 2,QH * 5,JC * 1', 8, 16, "
                "CASE WHEN i % 3 <> 0 THEN CASE WHEN i % 7 = 0 THEN 40 ELSE 0 END END, "
                "CASE WHEN i % 3 <> 0 THEN 'KS' END, CASE WHEN i % 3 <> 0 THEN 'N' END, "
                "CASE WHEN i % 3 <> 0 THEN CASE WHEN i % 7 = 0 THEN 'Y' ELSE 'N' END END, "
                "CASE WHEN i % 3 <> 0 THEN CASE WHEN i % 7 = 0 THEN 'WIN' ELSE 'NO WIN' END END, "
                "date '%1' + time '09:00' + i * interval '1 millisecond' "
                "FROM generate_series(1, %2) i")
            .arg(d)
            .arg(tickets));
    s.admin("DELETE FROM result_details WHERE rdate = ?", {day});
    s.admin(QString("INSERT INTO result_details (rdate, draw_no, draw_time, result, game_type, gmae_mrp, "
                    "jackpot) SELECT date '%1', g, time '00:00:00' + g * interval '10 seconds', 'KS', "
                    "'CARD' || (g % 7), '2', 'n' FROM generate_series(1, %2) g")
                .arg(d)
                .arg(results));
    s.admin("ANALYZE trans_details");
    s.admin("ANALYZE result_details");
}

inline void mustSqlite(sqlite3* db, int rc) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite3: %s\n", sqlite3_errmsg(db));
        std::abort();
    }
}

// The least the day's copy can cost: the day's results and tickets fetched as the procedures answer
// them, then each local table replaced in one transaction through one prepared insert.
class DayCopyFloor {
public:
    DayCopyFloor(const db::ConnectionInfo& server, const QString& localFile) : pg_(connectBare(server)) {
        mustSqlite(local_,
                   sqlite3_open_v2(localFile.toUtf8().constData(), &local_, SQLITE_OPEN_READWRITE, nullptr));
        mustSqlite(local_, sqlite3_exec(local_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr));
        mustSqlite(local_,
                   sqlite3_prepare_v3(local_,
                                      "insert into result_details (RDATE, DRAW_NO, DRAW_TIME, RESULT, "
                                      "GAME_TYPE, GMAE_MRP, JACKPOT) values (?, ?, ?, ?, ?, ?, ?)",
                                      -1, SQLITE_PREPARE_PERSISTENT, &results_, nullptr));
        mustSqlite(local_, sqlite3_prepare_v3(
                               local_,
                               "insert into lastten (TDATE, BARCODE, DRAWNO, DTIME, GTYPE, MRP, PLAYDETAILS, "
                               "TQ, TAMT, WINAMT, RESULT, JACKPOT, WIN, STATUS) values (?, ?, ?, ?, ?, ?, "
                               "?, ?, ?, ?, ?, ?, ?, ?)",
                               -1, SQLITE_PREPARE_PERSISTENT, &tickets_, nullptr));
        mustSqlite(local_,
                   sqlite3_prepare_v3(local_,
                                      "delete from lastten where TDATE >= ? or not (RESULT is null or "
                                      "RESULT = '')",
                                      -1, SQLITE_PREPARE_PERSISTENT, &dropTickets_, nullptr));
    }
    ~DayCopyFloor() {
        sqlite3_finalize(results_);
        sqlite3_finalize(tickets_);
        sqlite3_finalize(dropTickets_);
        sqlite3_close(local_);
        PQfinish(pg_);
    }

    // The results of the day, then its tickets (as the lobby copies them); returns the tickets.
    int run(const QDate& today) {
        PGresult* r = fetch("SELECT * FROM \"TERGET_RESULT\"('today')");
        begin();
        mustSqlite(local_, sqlite3_exec(local_, "delete from result_details", nullptr, nullptr, nullptr));
        for (int row = 0, n = PQntuples(r); row < n; ++row) {
            for (int col = 0; col < 7; ++col)
                bind(results_, col, r, row, col, col == 1 ? Int : Text);
            step(results_);
        }
        commit();
        PQclear(r);

        const std::string day = today.toString("yyyy/MM/dd").toStdString();
        exec("BEGIN");
        PGresult* call = fetch(("SELECT * FROM \"BARCODE_DETAILS\"('" + day + "', '1001')").c_str());
        const std::string cursor = PQgetvalue(call, 0, PQfnumber(call, "rs"));
        PQclear(call);
        PGresult* t = fetch(("FETCH ALL FROM \"" + cursor + "\"").c_str());
        exec("COMMIT");
        begin();
        const std::string iso = today.toString("yyyy-MM-dd").toStdString();
        sqlite3_bind_text(dropTickets_, 1, iso.c_str(), -1, SQLITE_STATIC);
        step(dropTickets_);
        static const Kind kinds[] = {Text, Text, Int,  Text, Text, Text, Text,
                                     Int,  Real, Real, Text, Text, Text, Text};
        const int n = PQntuples(t);
        for (int row = 0; row < n; ++row) {
            for (int col = 0; col < 14; ++col)
                bind(tickets_, col, t, row, col, kinds[col]);
            step(tickets_);
        }
        commit();
        PQclear(t);
        return n;
    }

private:
    enum Kind { Text, Int, Real };

    PGresult* fetch(const char* sql) {
        PGresult* r = PQexec(pg_, sql);
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            std::fprintf(stderr, "libpq: %s", PQerrorMessage(pg_));
            std::abort();
        }
        return r;
    }
    void exec(const char* sql) {
        PGresult* r = PQexec(pg_, sql);
        if (PQresultStatus(r) != PGRES_COMMAND_OK) std::abort();
        PQclear(r);
    }
    void begin() { mustSqlite(local_, sqlite3_exec(local_, "BEGIN", nullptr, nullptr, nullptr)); }
    void commit() { mustSqlite(local_, sqlite3_exec(local_, "COMMIT", nullptr, nullptr, nullptr)); }
    void step(sqlite3_stmt* s) {
        mustSqlite(local_, sqlite3_step(s));
        sqlite3_reset(s);
    }
    static void bind(sqlite3_stmt* s, int col, PGresult* r, int row, int from, Kind kind) {
        if (PQgetisnull(r, row, from))
            sqlite3_bind_null(s, col + 1);
        else if (kind == Int)
            sqlite3_bind_int(s, col + 1, std::atoi(PQgetvalue(r, row, from)));
        else if (kind == Real)
            sqlite3_bind_double(s, col + 1, std::atof(PQgetvalue(r, row, from)));
        else
            sqlite3_bind_text(s, col + 1, PQgetvalue(r, row, from), PQgetlength(r, row, from), SQLITE_STATIC);
    }

    PGconn* pg_;
    sqlite3* local_ = nullptr;
    sqlite3_stmt* results_ = nullptr;
    sqlite3_stmt* tickets_ = nullptr;
    sqlite3_stmt* dropTickets_ = nullptr;
};

} // namespace bench
