#pragma once

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <list>

class QSqlDatabase;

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
        QSqlQuery query;
        Cursor cursor = Cursor::Unknown;
        // How many values its first run bound. The driver keeps the values of the last run, so a
        // later run with fewer would silently reuse old ones: it is refused instead.
        int width = -1;
        // Set after a failed run: the driver may have dropped the statement, so the next use
        // prepares it again (not at once: a transaction that just failed would refuse it).
        bool stale = false;
    };

    explicit StatementCache(int capacity = 64) : capacity_(capacity) {}
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // The prepared statement for sql on db, prepared now when it is not yet (or is stale). Throws
    // DbError with the driver's text when the server refuses it; nothing is kept then.
    //
    // wholeResult: on PostgreSQL the answer comes in one piece instead of row by row, which is much
    // cheaper for many rows. Only for statements whose columns name no table (a procedure's
    // answer): for a table's columns the driver would ask the server for the table's name.
    Statement& get(const QSqlDatabase& db, const QString& sql, bool wholeResult = false);
    // Releases every statement; done before the connection closes.
    void clear();
    int size() const { return int(statements_.size()); }

private:
    int capacity_;
    std::list<Statement> statements_; // most recently used first
    QHash<QString, std::list<Statement>::iterator> bySql_;
};

} // namespace db
