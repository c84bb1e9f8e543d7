#pragma once

// The two bare links a floor does its work through: libpq to the reference server and the sqlite3 C
// API on the terminal's local file (opened with the terminal's sync level), each call checked: a
// floor that fails stops the benchmark, so that no figure is measured against a floor that did less.
#include "barelibpq.h"

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <vector>

namespace bench {

inline void mustSqlite(sqlite3* db, int rc) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite3: %s\n", sqlite3_errmsg(db));
        std::abort();
    }
}

class BareLinks {
public:
    // How a value of a libpq answer is bound into a local statement.
    enum Kind { Text, Int, Real };

    BareLinks(const db::ConnectionInfo& server, const QString& localFile) : pg_(connectBare(server)) {
        mustSqlite(local_,
                   sqlite3_open_v2(localFile.toUtf8().constData(), &local_, SQLITE_OPEN_READWRITE, nullptr));
        // FULL, as the terminal sets it: every commit syncs the log.
        exec("PRAGMA synchronous=FULL");
    }
    ~BareLinks() {
        for (sqlite3_stmt* s : statements_)
            sqlite3_finalize(s);
        sqlite3_close(local_);
        PQfinish(pg_);
    }
    BareLinks(const BareLinks&) = delete;
    BareLinks& operator=(const BareLinks&) = delete;

    PGconn* pg() const { return pg_; }

    // A libpq answer that holds rows or a command's success; the caller clears it.
    PGresult* ok(PGresult* r) const {
        const ExecStatusType s = PQresultStatus(r);
        if (s != PGRES_TUPLES_OK && s != PGRES_COMMAND_OK) {
            std::fprintf(stderr, "libpq: %s", PQerrorMessage(pg_));
            std::abort();
        }
        return r;
    }
    PGresult* fetch(const char* sql) const { return ok(PQexec(pg_, sql)); }
    PGresult* fetch(const char* sql, std::initializer_list<const char*> values) const {
        const std::vector<const char*> v(values);
        return ok(PQexecParams(pg_, sql, int(v.size()), nullptr, v.data(), nullptr, nullptr, 0));
    }
    void send(const char* sql) const { PQclear(fetch(sql)); }
    void send(const char* sql, std::initializer_list<const char*> values) const {
        PQclear(fetch(sql, values));
    }
    // Reads the answer of the statement just sent row by row in libpq's single-row mode, and hands
    // the rows over `batch` at a time as they arrive (the last batch may hold fewer), each row a
    // result of its own, cleared afterwards. Returns the rows.
    template <class Rows> int streamed(size_t batch, Rows rows) const {
        if (!PQsetSingleRowMode(pg_)) {
            std::fprintf(stderr, "libpq: no single-row mode: %s", PQerrorMessage(pg_));
            std::abort();
        }
        int n = 0;
        std::vector<PGresult*> held;
        const auto handOver = [&] {
            rows(held);
            for (PGresult* r : held)
                PQclear(r);
            held.clear();
        };
        while (PGresult* r = PQgetResult(pg_)) {
            if (PQresultStatus(r) != PGRES_SINGLE_TUPLE) {
                PQclear(ok(r)); // the end of the answer
                continue;
            }
            held.push_back(r);
            ++n;
            if (held.size() == batch) handOver();
        }
        if (!held.empty()) handOver();
        return n;
    }

    // A statement on the local file, run as it stands.
    void exec(const char* sql) const {
        mustSqlite(local_, sqlite3_exec(local_, sql, nullptr, nullptr, nullptr));
    }
    // A local statement prepared once, for the life of the links.
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        mustSqlite(local_, sqlite3_prepare_v3(local_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr));
        statements_.push_back(s);
        return s;
    }
    // Runs a prepared local statement once, ready for its next values.
    void step(sqlite3_stmt* s) const {
        mustSqlite(local_, sqlite3_step(s));
        sqlite3_reset(s);
    }
    // Binds the value of an answer's row and column to the statement's value `at` (1-based).
    static void bind(sqlite3_stmt* s, int at, PGresult* r, int row, int column, Kind kind = Text) {
        if (PQgetisnull(r, row, column))
            sqlite3_bind_null(s, at);
        else if (kind == Int)
            sqlite3_bind_int(s, at, std::atoi(PQgetvalue(r, row, column)));
        else if (kind == Real)
            sqlite3_bind_double(s, at, std::atof(PQgetvalue(r, row, column)));
        else
            sqlite3_bind_text(s, at, PQgetvalue(r, row, column), PQgetlength(r, row, column), SQLITE_STATIC);
    }

private:
    PGconn* pg_;
    sqlite3* local_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
};

} // namespace bench
