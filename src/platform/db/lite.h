#pragma once

#include "recordset.h"

#include <QString>
#include <QVariant>
#include <memory>

class QSqlDatabase;
struct sqlite3;
struct sqlite3_stmt;

namespace db {

// Statements on the local file go through SQLite's own interface, on the connection Qt's driver
// opened (one connection: the driver's transactions and these statements are the same session).
// Qt's path copies every value through its records and converts every text to UTF-16 inside
// SQLite, which cost half the time of filling a list from the file. Values are bound, and rows
// read, with the types and bytes Qt's driver gives them.

// The driver's SQLite connection; nullptr when the driver hands out none.
sqlite3* liteHandle(const QSqlDatabase& db);

// A prepared statement of SQLite's, finalized with it.
void liteFree(sqlite3_stmt* s);
using LiteStatement = std::unique_ptr<sqlite3_stmt, void (*)(sqlite3_stmt*)>;

// One statement prepared; throws DbError with SQLite's text and code when SQLite refuses it, and
// for a text holding more than one statement (as Qt's driver refuses it).
LiteStatement litePrepare(sqlite3* handle, const QString& sql);
// Runs a prepared statement with these values, bound by position as Qt's driver binds them, and
// reads every row it answers: NULL as a null QVariant, integers as 64-bit integers, reals as
// doubles, texts as texts (byte for byte), blobs as bytes; a statement without columns gives an
// empty set. The statement is reset afterwards, so it holds no lock. Throws DbError.
Recordset liteRun(sqlite3* handle, sqlite3_stmt* s, const QVariantList& values);

} // namespace db
