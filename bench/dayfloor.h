#pragma once

// A real day on the reference server (the outlet's tickets of today and the day's results) and
// the floor of the terminal's copy of it: both read through bare libpq as they arrive and written
// into the local file through the sqlite3 C API, each table replaced in one transaction, as the
// terminal's own copy replaces it.
#include "barefloor.h"
#include "support/refserver.h"

#include <QDate>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <string>
#include <vector>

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

// The least the day's copy can cost: the day's results and tickets read as the procedures answer
// them, each local table replaced in one transaction. The old rows are deleted while the server
// works on its answer (the whole table at once when no earlier day's unsettled ticket stays, as the
// terminal deletes them); the rows are written as they arrive (libpq's single-row mode) while the
// server is still sending the next, 50 to a prepared insert (the last few through a prepared
// insert of one row); the local transaction is committed once the server's answer is complete.
class DayCopyFloor {
public:
    static constexpr size_t kRows = 50;

    DayCopyFloor(const db::ConnectionInfo& server, const QString& localFile)
        : links_(server, localFile), result_(links_.prepare(resultsInsert(1).c_str())),
          results_(links_.prepare(resultsInsert(kRows).c_str())),
          ticket_(links_.prepare(ticketsInsert(1).c_str())),
          tickets_(links_.prepare(ticketsInsert(kRows).c_str())),
          dropTickets_(links_.prepare("delete from lastten where TDATE >= ? or not (RESULT is null or "
                                      "RESULT = '')")),
          keptTicket_(
              links_.prepare("select 1 from lastten where (TDATE is null or TDATE < ?) and (TDATE >= ? "
                             "or not (RESULT is null or RESULT = '')) is not 1 limit 1")),
          dropAll_(links_.prepare("delete from lastten")) {
        // Prepared once, as the terminal's own call is.
        PQclear(links_.ok(
            PQprepare(links_.pg(), "results", R"(SELECT * FROM "TERGET_RESULT"($1::varchar))", 0, nullptr)));
    }

    // The results of the day, then its tickets (as the lobby copies them); returns the tickets.
    int run(const QDate& today) {
        copyResults();
        return copyTickets(today);
    }

    // The server's clock asked, as every opening asks it before the day's copy.
    void serverClock() { links_.send("SELECT GETDATE() AS CurrentDateTime"); }

    // The tickets of the day, then its results, as the TC and RASI screens copy them; returns the
    // tickets.
    int runTicketsFirst(const QDate& today) {
        const int tickets = copyTickets(today);
        copyResults();
        return tickets;
    }

    // The day's results alone; returns the rows copied.
    int copyResults() {
        const char* today[] = {"today"};
        links_.exec("BEGIN");
        if (!PQsendQueryPrepared(links_.pg(), "results", 1, today, nullptr, nullptr, 0)) links_.ok(nullptr);
        links_.exec("delete from result_details");
        static const BareLinks::Kind kinds[] = {BareLinks::Text, BareLinks::Int,  BareLinks::Text,
                                                BareLinks::Text, BareLinks::Text, BareLinks::Text,
                                                BareLinks::Text};
        const int n = links_.streamed(
            kRows, [&](const std::vector<PGresult*>& rows) { write(rows, results_, result_, kinds, 7); });
        links_.exec("COMMIT");
        return n;
    }

    // The outlet's tickets of the day alone; returns them.
    int copyTickets(const QDate& today) {
        const std::string day = today.toString("yyyy/MM/dd").toStdString();
        const std::string iso = today.toString("yyyy-MM-dd").toStdString();
        links_.exec("BEGIN");
        links_.send("BEGIN");
        PGresult* call = links_.fetch(("SELECT * FROM \"BARCODE_DETAILS\"('" + day + "', '1001')").c_str());
        const std::string fetch =
            "FETCH ALL FROM \"" + std::string(PQgetvalue(call, 0, PQfnumber(call, "rs"))) + "\"";
        PQclear(call);
        if (!PQsendQuery(links_.pg(), fetch.c_str())) links_.ok(nullptr);
        dropTickets(iso);
        using K = BareLinks::Kind;
        static const K kinds[] = {K::Text, K::Text, K::Int,  K::Text, K::Text, K::Text, K::Text,
                                  K::Int,  K::Real, K::Real, K::Text, K::Text, K::Text, K::Text};
        const int n = links_.streamed(
            kRows, [&](const std::vector<PGresult*>& rows) { write(rows, tickets_, ticket_, kinds, 14); });
        links_.send("COMMIT");
        links_.exec("COMMIT");
        return n;
    }

private:
    // The old tickets deleted, the earlier days' unsettled ones kept; without any, the table is
    // emptied whole, as the terminal's copy empties it.
    void dropTickets(const std::string& iso) {
        sqlite3_bind_text(keptTicket_, 1, iso.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(keptTicket_, 2, iso.c_str(), -1, SQLITE_STATIC);
        const int kept = sqlite3_step(keptTicket_);
        if (kept != SQLITE_ROW && kept != SQLITE_DONE) {
            std::fprintf(stderr, "sqlite3: the look for kept tickets failed (%d)\n", kept);
            std::abort();
        }
        sqlite3_reset(keptTicket_);
        if (kept == SQLITE_DONE) {
            links_.step(dropAll_);
        } else {
            sqlite3_bind_text(dropTickets_, 1, iso.c_str(), -1, SQLITE_STATIC);
            links_.step(dropTickets_);
        }
    }

    static std::string insert(const char* table, const char* columns, int width, size_t rows) {
        std::string one = "(?";
        for (int i = 1; i < width; ++i)
            one += ", ?";
        one += ")";
        std::string sql = std::string("insert into ") + table + " (" + columns + ") values " + one;
        for (size_t i = 1; i < rows; ++i)
            sql += ", " + one;
        return sql;
    }
    static std::string resultsInsert(size_t rows) {
        return insert("result_details", "RDATE, DRAW_NO, DRAW_TIME, RESULT, GAME_TYPE, GMAE_MRP, JACKPOT", 7,
                      rows);
    }
    static std::string ticketsInsert(size_t rows) {
        return insert("lastten",
                      "TDATE, BARCODE, DRAWNO, DTIME, GTYPE, MRP, PLAYDETAILS, TQ, TAMT, WINAMT, RESULT, "
                      "JACKPOT, WIN, STATUS",
                      14, rows);
    }
    // A full batch through the insert of kRows rows, a last short one row by row.
    void write(const std::vector<PGresult*>& rows, sqlite3_stmt* many, sqlite3_stmt* one,
               const BareLinks::Kind* kinds, int width) {
        const bool full = rows.size() == kRows;
        for (size_t row = 0; row < rows.size(); ++row) {
            for (int col = 0; col < width; ++col)
                BareLinks::bind(full ? many : one, int(full ? row * width : 0) + col + 1, rows[row], 0, col,
                                kinds[col]);
            if (!full) links_.step(one);
        }
        if (full) links_.step(many);
    }

private:
    BareLinks links_;
    sqlite3_stmt* result_;
    sqlite3_stmt* results_;
    sqlite3_stmt* ticket_;
    sqlite3_stmt* tickets_;
    sqlite3_stmt* dropTickets_;
    sqlite3_stmt* keptTicket_;
    sqlite3_stmt* dropAll_;
};

} // namespace bench
