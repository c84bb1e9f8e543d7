#pragma once

#include "answerrow.h"
#include "connection.h"
#include "recordset.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace db {

class PgParams;

// Parameter types and directions, numbered as the classic data-access library numbers them.
enum DataType { adInteger = 3, adDouble = 5, adVarChar = 200 };
enum Direction { adParamInput = 1, adParamOutput = 2 };

struct Parameter {
    QString name; // "@emsg"
    DataType type = adVarChar;
    Direction direction = adParamInput;
    int size = 0; // characters for text; 0 for numbers
    QVariant value;
};

// A stored-procedure call: parameters bound by position, outputs read by name after the call,
// the answered rows read by column name. One command serves one call.
//
// On PostgreSQL a procedure is a function whose OUT parameters are the outputs; a procedure that
// also answers rows hands them back in an OUT refcursor, fetched in the same transaction. A
// procedure without outputs answers its rows directly. On SQL Server (ODBC) it is an ODBC CALL, with
// output binding, inside a transaction of its own.
class Command {
public:
    Command(Connection& connection, QString procedure);

    Command& append(const QString& name, DataType type, Direction direction, int size,
                    const QVariant& value = {});
    Command& in(const QString& name, DataType type, int size, const QVariant& value) {
        return append(name, type, adParamInput, size, value);
    }
    Command& out(const QString& name, DataType type, int size = 0) {
        return append(name, type, adParamOutput, size);
    }

    // Runs the call. Throws DbError: closed connection, a value that does not convert to its
    // type, a text longer than its size (said in words, before anything is sent), a server error
    // (with the server's text).
    Recordset execute();

    // The same call, its rows handed over one at a time as they arrive: on PostgreSQL the caller
    // works on a row while the server is still sending the next. `sent` (may be empty) runs once
    // the rows have been asked for, before any is read: work that needs no answer goes there,
    // while the server makes it. `columns` then gets the answer's columns (a record set without
    // rows) before the first row, also when none comes. A callback that throws ends the call: the
    // rest of its rows are dropped and the throw goes on. The callbacks must not use this
    // command's connection.
    void executeEach(const std::function<void()>& sent,
                     const std::function<void(const Recordset& columns)>& columns,
                     const std::function<void(const AnswerRow& row)>& row);

    // An output's value after the call, by name ("@emsg" or "emsg", any case). Throws DbError for
    // a name that is not a parameter.
    QVariant value(const QString& name) const;

    const std::vector<Parameter>& parameters() const { return params_; }

    // The SQL text the call sends on a provider; exposed for tests. On ODBC a quote, when given,
    // quotes the procedure's name for a server that would fold its case.
    QString callText(Provider provider, QChar quote = {}) const;

private:
    QVariant converted(const Parameter& p) const;
    QVariantList pgInputs(bool& hasOutputs) const;
    Recordset executePostgres();
    Recordset executePostgres(pg_conn* pg, const PgParams& values, bool hasOutputs);
    void executeEachPostgres(const std::function<void()>& sent,
                             const std::function<void(const Recordset&)>& columns,
                             const std::function<void(const AnswerRow&)>& row);
    Recordset executeOdbc();
    int indexOf(const QString& name) const;

    Connection& connection_;
    QString procedure_;
    std::vector<Parameter> params_;
    std::vector<QVariant> outputs_;
};

} // namespace db
