#include "statementcache.h"

#include "dberror.h"
#include "internal.h"
#include "pq.h"

#include <libpq-fe.h>

namespace db {

StatementCache::~StatementCache() = default;

StatementCache::Statement* StatementCache::reuse(const QString& sql, pg_conn* pg, Cursor& cursor) {
    const auto found = bySql_.constFind(sql);
    if (found == bySql_.constEnd()) return nullptr;
    statements_.splice(statements_.begin(), statements_, *found);
    Statement& s = statements_.front();
    if (!s.stale) return &s;
    // Released first: a failed prepare must not leave the old one behind either.
    cursor = s.cursor;
    release(s, pg);
    bySql_.remove(sql);
    statements_.pop_front();
    return nullptr;
}

StatementCache::Statement& StatementCache::keep(Statement s, pg_conn* pg) {
    while (int(statements_.size()) >= capacity_) {
        release(statements_.back(), pg);
        bySql_.remove(statements_.back().sql);
        statements_.pop_back();
    }
    statements_.push_front(std::move(s));
    bySql_.insert(statements_.front().sql, statements_.begin());
    return statements_.front();
}

// A statement of SQLite's is finalized with its Statement. One prepared through libpq is released
// on the server at once when the session can take it; inside a failed transaction, or on a lost
// session, it is left to end with the session.
void StatementCache::release(Statement& s, pg_conn* pg) {
    if (s.name.isEmpty() || !pg || PQstatus(pg) != CONNECTION_OK) return;
    const PGTransactionStatusType t = PQtransactionStatus(pg);
    if (t != PQTRANS_IDLE && t != PQTRANS_INTRANS) return;
    PQclear(PQexec(pg, ("DEALLOCATE " + s.name).constData()));
}

StatementCache::Statement& StatementCache::get(sqlite3* lite, const QString& sql) {
    Cursor cursor = Cursor::Unknown;
    if (Statement* s = reuse(sql, nullptr, cursor)) return *s;
    Statement s;
    s.sql = sql;
    s.lite = litePrepare(lite, sql);
    s.cursor = cursor;
    return keep(std::move(s), nullptr);
}

StatementCache::Statement& StatementCache::get(pg_conn* pg, const QString& sql) {
    Cursor cursor = Cursor::Unknown;
    if (Statement* s = reuse(sql, pg, cursor)) return *s;
    Statement s;
    s.sql = sql;
    s.name = "vx_" + QByteArray::number(++named_);
    s.cursor = cursor;
    pgChecked(pg,
              PQprepare(pg, s.name.constData(), numberedPlaceholders(sql).toUtf8().constData(), 0, nullptr));
    return keep(std::move(s), pg);
}

void StatementCache::clear() {
    bySql_.clear();
    statements_.clear();
}

} // namespace db
