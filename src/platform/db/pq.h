#pragma once

#include "dberror.h"
#include "recordset.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <memory>

class QSqlDatabase;
struct pg_conn;
struct pg_result;

namespace db {

// Prepared statements on PostgreSQL go through libpq itself, on the connection Qt's driver opened:
// the values travel as text parameters of the extended protocol and the answer is read straight
// from libpq's result. Qt's own path formats every value into the text of an EXECUTE statement and
// converts every answered value through its records, which made a call cost up to 1.4 times the
// same call through bare libpq.

// The driver's libpq connection; nullptr when the driver hands out none.
pg_conn* pgHandle(const QSqlDatabase& db);

// An answer of libpq's, freed with it.
void pgFree(pg_result* r);
using PgResult = std::unique_ptr<pg_result, void (*)(pg_result*)>;

// The SQL with its "?" marks numbered as PostgreSQL wants them ($1, $2, ...); a "?" inside a quoted
// text or a quoted name stays as it is. count gets the number of marks.
QString numberedPlaceholders(const QString& sql, int* count = nullptr);

// The answer of a statement that succeeded, or the DbError it failed with: the server's text as
// the driver words it, and its SQLSTATE as the number when that is one.
PgResult pgChecked(pg_conn* pg, pg_result* r);
// A value of an answer, typed by its column as Qt's driver types it (integers, doubles, dates,
// times, date-times, bytes, texts); NULL is a null QVariant.
QVariant pgValue(const pg_result* r, int row, int column);
// The column names of an answer.
QStringList pgColumns(const pg_result* r);
// Every row of an answer; a statement that answers no rows (an insert) gives an empty set.
Recordset pgRows(const pg_result* r);

} // namespace db
