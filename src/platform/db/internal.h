#pragma once

#include "connstring.h"
#include "pq.h"
#include "recordset.h"
#include "statementcache.h"

#include <QList>
#include <functional>
#include <vector>

class QSqlError;
struct sqlite3;

namespace db {

class PgParams;

int errorNumber(const QSqlError& e);
// The refusal of a column an answer lacks, read by name.
DbError missingColumn(const QString& name);
QString errorText(const QSqlError& e);
// A value as the provider stores it: local dates and times become ISO text; a text the server
// cannot hold is refused (DbError).
QVariant forProvider(Provider provider, const QVariant& v);

// Runs a statement prepared through libpq with these values; its answer stays valid until the
// statement runs again or is released. Throws DbError, and the statement is prepared afresh at its
// next use.
const pg_result* runPrepared(pg_conn* pg, StatementCache::Statement& s, const PgParams& values);
// The same sent without waiting for its answer, which pgStream reads. Throws DbError when it cannot
// be sent; the statement is then prepared afresh at its next use.
void sendPrepared(pg_conn* pg, StatementCache::Statement& s, const PgParams& values);

// Reads the answer of the statement just sent, in libpq's single-row mode: `header` gets the first
// result, which names the columns, before any row (also when no row comes); `row` gets each row as
// it arrives, while the server is still sending the next. Every result of the statement has been
// read when this returns, also when a callback throws (that is then thrown on) or the server fails
// (a DbError worded as pgChecked words it).
void pgStream(pg_conn* pg, const std::function<void(const pg_result*)>& header,
              const std::function<void(const pg_result*, int row)>& row);

// Connection::executeBatch on the local file, inside the caller's transaction, straight through
// SQLite's own interface: the Qt driver's per-row overhead would cost more than SQLite's work.
void runLocalBatch(sqlite3* handle, const QString& sql, const std::vector<QVariantList>& rows,
                   const QList<int>& columns);

} // namespace db
