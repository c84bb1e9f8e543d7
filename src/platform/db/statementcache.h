#pragma once

#include "lite.h"
#include "pq.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <list>

struct pg_conn;

namespace db {

// The statements one connection has prepared, by SQL text. A statement is prepared on the server
// the first time its text is run and every later run only executes it: one round trip instead of
// prepare, execute and release. The least recently used statement is released when the cache is
// full, so SQL texts built at run time cannot grow it without bound.
class StatementCache {
public:
    // What a procedure call answered the last time it ran: whether its rows come back through a
    // cursor, which has to be fetched inside the call's transaction.
    enum class Cursor { Unknown, None, Answers };

    struct Statement {
        QString sql;
        // Prepared through SQLite (the local file)...
        LiteStatement lite{nullptr, liteFree};
        // ...or through libpq (PostgreSQL), under this name on the server, with the answer of its
        // last run. The answer is kept until the next run, as Qt's driver keeps its own: a big
        // answer's memory then serves the next one, where freeing it at once handed it back to the
        // system and faulted it in again at the next run (a third of a 5,000-row refresh).
        QByteArray name;
        PgResult answer{nullptr, pgFree};
        Cursor cursor = Cursor::Unknown;
        // How many values its first run bound. The driver keeps the values of the last run, so a
        // later run with fewer would silently reuse old ones: it is refused instead.
        int width = -1;
        // Set after a failed run: the driver may have dropped the statement, so the next use
        // prepares it again (not at once: a transaction that just failed would refuse it).
        bool stale = false;
    };

    explicit StatementCache(int capacity = 64) : capacity_(capacity) {}
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // The prepared statement for sql on the local file, prepared now when it is not yet (or is
    // stale). Throws DbError with SQLite's text when it refuses it; nothing is kept then.
    Statement& get(sqlite3* lite, const QString& sql);
    // The same on a PostgreSQL connection through libpq, whose answers come whole; sql marks its
    // values with "?".
    Statement& get(pg_conn* pg, const QString& sql);
    // Forgets every statement; done before the connection closes, which releases them on the server.
    void clear();
    int size() const { return int(statements_.size()); }

private:
    // The statement kept for sql, made the most recently used; a stale one is released instead
    // and nullptr returned, with what it had learnt of its cursor in cursor.
    Statement* reuse(const QString& sql, pg_conn* pg, Cursor& cursor);
    Statement& keep(Statement s, pg_conn* pg);
    void release(Statement& s, pg_conn* pg);

    int capacity_;
    std::list<Statement> statements_; // most recently used first
    QHash<QString, std::list<Statement>::iterator> bySql_;
    quint64 named_ = 0;
};

} // namespace db
