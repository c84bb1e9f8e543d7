#pragma once

#include "dberror.h"
#include "recordset.h"

#include <QChar>
#include <QString>
#include <QVariant>
#include <vector>

class QSqlDatabase;

namespace db {

// Statements on an ODBC connection go through the ODBC interface itself, on the connection Qt's
// driver opened. Qt's driver takes a call's outputs as soon as the call has run, from buffers it
// frees before it returns, where SQL Server hands the outputs over only after the call's last row;
// it keeps no SQLSTATE, by which a lost link is told from a refusal; and it sizes a text's buffer
// from the value bound, not from the parameter.

// The driver's connection handle (an SQLHDBC); nullptr when the driver hands out none.
void* odbcHandle(const QSqlDatabase& db);

// How the server treats a name written without quotes: a server that folds it to one case (a
// PostgreSQL server does) finds a mixed-case name only when it is quoted, with this quote.
struct OdbcNames {
    bool folded = false;
    QChar quote;
};
OdbcNames odbcNames(void* dbc);

// Whether the server may hand a call's rows over through a cursor that lives only as long as its
// transaction (a PostgreSQL server, whose procedures answer rows in a refcursor): such a call needs
// a transaction around it. SQL Server's calls run in autocommit, as its procedures expect: one that
// begins and rolls back a transaction of its own fails inside a transaction of the caller's.
bool odbcCursorsNeedTransaction(void* dbc);

// One value of a statement, bound by position: an input, or an output whose buffer holds `size`
// characters of text (or one number).
struct OdbcValue {
    enum class Kind { Text, Integer, BigInt, Double, Bool, Date, Time, DateTime, Bytes };
    Kind kind = Kind::Text;
    bool output = false;
    int size = 0;   // characters of a text; 0: an input's own length
    QVariant value; // the input (a null value sends NULL); after the run, the output (NULL: null)

    // An input typed by its value.
    static OdbcValue of(const QVariant& v);
};

// Runs sql with its values: the rows of its first answer that has columns are read, every later
// answer is read to its end, and only then are the outputs taken (SQL Server hands them over after
// the last row). A text output takes at most its declared size. Throws DbError with the driver's
// text, its SQLSTATE and, as the number, the SQLSTATE's digits (as the PostgreSQL path numbers a
// server's error).
Recordset odbcRun(void* dbc, const QString& sql, std::vector<OdbcValue>& values);

// A transaction on the connection: autocommit goes off until it is committed or rolled back.
// Throws DbError when the driver refuses to begin or to commit; a rollback reports nothing.
void odbcBegin(void* dbc);
void odbcEnd(void* dbc, bool commit);

} // namespace db
