#include "statementcache.h"

#include "dberror.h"
#include "internal.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>

namespace db {

StatementCache::Statement& StatementCache::get(const QSqlDatabase& db, const QString& sql, bool wholeResult) {
    const auto found = bySql_.constFind(sql);
    if (found != bySql_.constEnd()) {
        statements_.splice(statements_.begin(), statements_, *found);
        Statement& s = statements_.front();
        if (s.stale) {
            // Released first: a failed prepare must not leave the old one behind either.
            const Cursor cursor = s.cursor;
            bySql_.remove(sql);
            statements_.pop_front();
            Statement& again = get(db, sql, wholeResult);
            again.cursor = cursor;
            return again;
        }
        return s;
    }
    QSqlQuery q(db);
    q.setForwardOnly(!wholeResult || db.driver()->dbmsType() != QSqlDriver::PostgreSQL);
    if (!q.prepare(sql)) throw DbError(errorText(q.lastError()), errorNumber(q.lastError()));
    while (int(statements_.size()) >= capacity_) {
        bySql_.remove(statements_.back().sql);
        statements_.pop_back();
    }
    statements_.push_front({sql, std::move(q), Cursor::Unknown});
    bySql_.insert(sql, statements_.begin());
    return statements_.front();
}

void StatementCache::clear() {
    bySql_.clear();
    statements_.clear();
}

} // namespace db
