/*
 * Turns a list of named, typed parameters into one stored-procedure call, runs it on the
 * connection's provider and keeps the outputs for reading by name. Inputs are converted and
 * checked first, so a bad value stops the call before it is sent. PostgreSQL goes through libpq,
 * either with the whole answer in memory or streamed row by row to callbacks; SQL Server goes
 * through ODBC. Parameters and outputs share one index, which holds only while the parameter list
 * stays unchanged between a run and the reading of its outputs.
 */
#include "command.h"

#include "calldeadline.h"
#include "internal.h"
#include "odbc.h"
#include "pgparams.h"
#include "pq.h"
#include "statementcache.h"

#include <cmath>
#include <libpq-fe.h>
#include <limits>

namespace db {

namespace {

// The column type that marks a refcursor in an answer; the run methods compare it with PQftype to
// tell a cursor's name from an ordinary output.
constexpr Oid kRefCursorOid = 1790;

// Drops one leading "@", so "@emsg" and "emsg" name the same parameter. PostgreSQL's answer
// columns are matched to the outputs through this too.
QString bareName(const QString& name) {
    return name.startsWith('@') ? name.mid(1) : name;
}

// The cast written after each input mark in callText, which gives the server the declared type
// whatever form the value travels in.
const char* pgType(DataType t) {
    switch (t) {
    case adInteger:
        return "integer";
    case adDouble:
        return "double precision";
    case adVarChar:
        return "varchar";
    }
    return "varchar";
}

[[noreturn]] void badValue(const Parameter& p, const QString& why) {
    throw DbError("Application uses a value of the wrong type for the current operation. (" + p.name + ": " +
                      why + ")",
                  3421);
}

} // namespace

Command::Command(Connection& connection, QString procedure)
    : connection_(connection), procedure_(std::move(procedure)) {}

// The order of these calls is the order of binding; names play no part in what is sent.
Command& Command::append(const QString& name, DataType type, Direction direction, int size,
                         const QVariant& value) {
    params_.push_back({name, type, direction, size, value});
    return *this;
}

// Ignores case and takes the first match, so a second parameter of the same name is never found by
// name.
int Command::indexOf(const QString& name) const {
    const QString want = bareName(name);
    for (size_t i = 0; i < params_.size(); ++i)
        if (bareName(params_[i].name).compare(want, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

QVariant Command::value(const QString& name) const {
    const int i = indexOf(name);
    if (i < 0)
        throw DbError("Item cannot be found in the collection corresponding to the requested name or "
                      "ordinal. (" +
                          name + ")",
                      3265);
    // An input comes back as it was appended, not as converted() sent it: an integer given as
    // "2.5" still reads "2.5".
    if (params_[i].direction == adParamInput) return params_[i].value;
    // Before the first run outputs_ is empty, and an output then reads as null instead of indexing
    // past the end.
    return size_t(i) < outputs_.size() ? outputs_[i] : QVariant();
}

// The value as its declared type; texts the boxes show ("12", "24.00") become numbers here.
QVariant Command::converted(const Parameter& p) const {
    const QVariant& v = p.value;
    switch (p.type) {
    case adVarChar: {
        if (v.isNull()) return QVariant(QMetaType(QMetaType::QString));
        // The length checked below counts UTF-16 units, so a character outside the basic plane
        // counts as two. A size of 0 sets no limit.
        const QString s = v.toString();
        // Said in words, never left to the server's "value too long".
        if (p.size > 0 && s.size() > p.size)
            throw DbError(QString("%1 takes at most %2 characters in %3: the value has %4.")
                              .arg(procedure_, QString::number(p.size), p.name, QString::number(s.size())),
                          3421);
        checkTextForProvider(connection_.provider(), s, p.name);
        return s;
    }
    case adInteger: {
        if (v.isNull()) return QVariant(QMetaType(QMetaType::Int));
        bool ok = false;
        double d = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
        // Only NaN differs from itself; the text "nan" parses successfully, so ok alone would let
        // it through.
        if (!ok || d != d) badValue(p, "not a number");
        // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. The range is tested after
        // rounding, so 2147483647.4 is accepted and 2147483647.5 is refused.
        d = std::round(d);
        if (d < std::numeric_limits<qint32>::min() || d > std::numeric_limits<qint32>::max())
            badValue(p, "out of range");
        return qint32(d);
    }
    case adDouble: {
        if (v.isNull()) return QVariant(QMetaType(QMetaType::Double));
        bool ok = false;
        const double d =
            v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
        if (!ok || d != d) badValue(p, "not a number");
        return d;
    }
    }
    return v;
}

// For a procedure p with an integer input, a text output and a double input, PostgreSQL gets
// SELECT * FROM "p"(?::integer, ?::double precision) and ODBC gets {CALL p(?,?,?)}. PostgreSQL's
// outputs are no arguments; they come back as columns of the answer.
QString Command::callText(Provider provider, QChar quote) const {
    QStringList marks;
    if (provider == Provider::Postgres) {
        for (const Parameter& p : params_)
            if (p.direction == adParamInput) marks << QString("?::") + pgType(p.type);
        return "SELECT * FROM \"" + QString(procedure_).replace('"', "\"\"") + "\"(" + marks.join(", ") + ")";
    }
    // Outputs take a mark here as well, which keeps the marks in step with the values executeOdbc
    // builds.
    for (size_t i = 0; i < params_.size(); ++i)
        marks << "?";
    const QString name =
        quote.isNull() ? procedure_ : quote + QString(procedure_).replace(quote, QString(2, quote)) + quote;
    return "{CALL " + name + "(" + marks.join(",") + ")}";
}

Recordset Command::execute() {
    if (!connection_.isOpen()) throw DbError("Operation is not allowed when the object is closed.", 3704);
    // Sized before the provider runs, because the run methods write outputs by parameter index; it
    // also clears what an earlier run left.
    outputs_.assign(params_.size(), QVariant());
    switch (connection_.provider()) {
    case Provider::Postgres:
        return executePostgres();
    case Provider::SqlOleDb:
        return executeOdbc();
    case Provider::LocalFile:
        break;
    }
    throw DbError("The local database has no stored procedures (" + procedure_ + ").", 3251);
}

// The inputs converted first: a value that does not fit is refused before any call.
QVariantList Command::pgInputs(bool& hasOutputs) const {
    // Skips outputs just as callText does, so the nth value belongs to the nth mark.
    QVariantList inputs;
    hasOutputs = false;
    for (const Parameter& p : params_) {
        if (p.direction == adParamInput)
            inputs << converted(p);
        else
            hasOutputs = true;
    }
    return inputs;
}

Recordset Command::executePostgres() {
    pg_conn* pg = connection_.pg();
    bool hasOutputs = false;
    // Conversion happens before the deadline starts, so only work with the server counts against
    // the call's time.
    const PgParams values(pgInputs(hasOutputs));

    return CallDeadline::run(PQsocket(pg), [&] { return executePostgres(pg, values, hasOutputs); });
}

Recordset Command::executePostgres(pg_conn* pg, const PgParams& values, bool hasOutputs) {
    // The text depends only on the procedure's name and its input types, so calls alike in these
    // share one prepared statement and what has been learnt about its cursor.
    StatementCache::Statement& s = connection_.statements().get(pg, callText(Provider::Postgres));
    // A refcursor lives only until its transaction ends, so a call whose rows come back through
    // one runs inside a transaction (its own, unless the caller has one open). Whether it does is
    // learnt from its first run on this connection, which runs inside one to be safe; every other
    // call is the one statement alone.
    Recordset rows;
    const auto run = [&] {
        // The statement keeps ownership of this answer; the pointer holds until the statement runs
        // again.
        const pg_result* answer = runPrepared(pg, s, values);
        int cursorColumn = -1;
        for (int c = 0; c < PQnfields(answer); ++c)
            if (PQftype(answer, c) == kRefCursorOid) cursorColumn = c;
        s.cursor = cursorColumn >= 0 ? StatementCache::Cursor::Answers : StatementCache::Cursor::None;
        if (cursorColumn < 0 && !hasOutputs) {
            rows = pgRows(answer);
            return;
        }
        QByteArray cursorName;
        // Outputs are read from the first row alone. With no row they stay null and the record set
        // stays empty.
        if (PQntuples(answer) > 0) {
            for (int c = 0; c < PQnfields(answer); ++c) {
                if (c == cursorColumn) {
                    // A null refcursor leaves the name empty, and nothing is fetched.
                    if (!PQgetisnull(answer, 0, c)) cursorName = PQgetvalue(answer, 0, c);
                    continue;
                }
                const int i = indexOf(QString::fromUtf8(PQfname(answer, c)));
                if (i >= 0 && params_[i].direction == adParamOutput) outputs_[i] = pgValue(answer, 0, c);
            }
        }
        if (!cursorName.isEmpty()) {
            // Quoted as an identifier because names the server makes up, such as <unnamed portal
            // 1>, contain spaces and signs.
            const QByteArray fetch = "FETCH ALL FROM \"" + cursorName.replace('"', "\"\"") + '"';
            rows = pgRows(pgChecked(pg, PQexec(pg, fetch.constData())).get());
        }
    };
    if (s.cursor != StatementCache::Cursor::None && !connection_.inTransaction())
        connection_.transaction(run);
    else
        run();
    return rows;
}

void Command::executeEach(const std::function<void()>& sent,
                          const std::function<void(const Recordset&)>& columns,
                          const std::function<void(const AnswerRow&)>& row) {
    // A closed connection falls through to execute(), which raises the usual error for it.
    if (connection_.provider() == Provider::Postgres && connection_.isOpen()) {
        outputs_.assign(params_.size(), QVariant());
        executeEachPostgres(sent, columns, row);
        return;
    }
    // Other providers read the whole answer first and replay it, so here `sent` runs after the
    // server's work, not during it.
    const Recordset rows = execute();
    if (sent) sent();
    columns(Recordset(rows.fieldNames(), {}));
    for (const QVariantList& values : rows.rows())
        row(AnswerRow(values));
}

// As executePostgres, with the rows read in single-row mode: those the call answers itself, or
// those of its cursor.
void Command::executeEachPostgres(const std::function<void()>& sent,
                                  const std::function<void(const Recordset&)>& columns,
                                  const std::function<void(const AnswerRow&)>& row) {
    pg_conn* pg = connection_.pg();
    bool hasOutputs = false;
    const PgParams values(pgInputs(hasOutputs));
    // The call's time starts again with each row: a long answer that keeps coming is not cut.
    CallDeadline deadline(PQsocket(pg));
    // Several paths below reach tell(); this flag makes `sent` run at most once.
    bool told = false;
    const auto tell = [&] {
        if (told) return;
        told = true;
        if (sent) sent();
    };
    // Filled inside the try below, so that time spent preparing the statement also falls under the
    // deadline's error handling.
    StatementCache::Statement* cached = nullptr;
    const auto run = [&] {
        StatementCache::Statement& s = *cached;
        bool direct = false, first = true;
        QByteArray cursorName;
        sendPrepared(pg, s, values);
        // A call known to answer its rows itself is at work on them now.
        if (s.cursor == StatementCache::Cursor::None && !hasOutputs) tell();
        try {
            pgStream(
                pg,
                [&](const pg_result* answer) {
                    int cursorColumn = -1;
                    for (int c = 0; c < PQnfields(answer); ++c)
                        if (PQftype(answer, c) == kRefCursorOid) cursorColumn = c;
                    s.cursor =
                        cursorColumn >= 0 ? StatementCache::Cursor::Answers : StatementCache::Cursor::None;
                    // Decided from the column types before any row is read. If false, these
                    // columns hold outputs or a cursor name and are not shown to the caller.
                    direct = cursorColumn < 0 && !hasOutputs;
                    if (!direct) return;
                    tell();
                    columns(Recordset(pgColumns(answer), {}));
                },
                [&](const pg_result* answer, int i) {
                    deadline.renew();
                    if (direct) {
                        row(AnswerRow(answer, i));
                        return;
                    }
                    // Only the first row carries outputs; later ones are still read, since libpq
                    // needs an answer drained before the next command.
                    if (!first) return;
                    first = false;
                    for (int c = 0; c < PQnfields(answer); ++c) {
                        if (PQftype(answer, c) == kRefCursorOid) {
                            if (!PQgetisnull(answer, i, c)) cursorName = PQgetvalue(answer, i, c);
                            continue;
                        }
                        const int p = indexOf(QString::fromUtf8(PQfname(answer, c)));
                        if (p >= 0 && params_[p].direction == adParamOutput)
                            outputs_[p] = pgValue(answer, i, c);
                    }
                });
        } catch (const DbError&) {
            // A DbError thrown by the caller's own callback arrives here too and marks the
            // statement just the same.
            s.stale = true;
            throw;
        }
        if (direct) return;
        // Reached by a call with outputs only, a null cursor or no row at all: the caller still
        // gets its one `columns` call, with an empty record set.
        if (cursorName.isEmpty()) {
            tell();
            columns(Recordset());
            return;
        }
        const QByteArray fetch = "FETCH ALL FROM \"" + cursorName.replace('"', "\"\"") + '"';
        if (!PQsendQuery(pg, fetch.constData())) pgChecked(pg, nullptr);
        tell();
        pgStream(
            pg, [&](const pg_result* answer) { columns(Recordset(pgColumns(answer), {})); },
            [&](const pg_result* answer, int i) {
                deadline.renew();
                row(AnswerRow(answer, i));
            });
    };
    try {
        cached = &connection_.statements().get(pg, callText(Provider::Postgres));
        // In a transaction of the call's own the callbacks run before COMMIT, so a failing commit
        // is reported after rows have already been handed over.
        if (cached->cursor != StatementCache::Cursor::None && !connection_.inTransaction())
            connection_.transaction(run);
        else
            run();
    } catch (const DbError&) {
        if (deadline.expired()) throw deadline.error();
        throw;
    }
}

// A call runs in autocommit, as the network's procedures were written for, or inside the caller's
// transaction when one is open. Only a server that answers a call's rows from a cursor living as
// long as its transaction (PostgreSQL through ODBC) gets a transaction of the call's own.
Recordset Command::executeOdbc() {
    std::vector<OdbcValue> values; // converted first: a value that does not fit is refused before any call
    values.reserve(params_.size());
    for (const Parameter& p : params_) {
        OdbcValue v;
        v.output = p.direction == adParamOutput;
        v.size = p.type == adVarChar ? p.size : 0;
        v.kind = p.type == adInteger  ? OdbcValue::Kind::Integer
                 : p.type == adDouble ? OdbcValue::Kind::Double
                                      : OdbcValue::Kind::Text;
        // An output is passed without a value; its kind and size describe what is to be received.
        if (!v.output) v.value = converted(p);
        values.push_back(std::move(v));
    }
    const QString sql = callText(Provider::SqlOleDb, connection_.procedureQuote());
    Recordset rows;
    const auto run = [&] { rows = odbcRun(connection_.odbc(), sql, values); };
    // An open transaction is tested first, which spares the catalogue query that
    // odbcCallNeedsTransaction may run the first time it meets a procedure.
    if (connection_.inTransaction() || !connection_.odbcCallNeedsTransaction(bareName(procedure_)))
        run();
    else
        connection_.transaction(run);
    // odbcRun leaves the outputs in the same vector, at the parameters' own positions. If the run
    // throws, this is skipped and they stay null.
    for (size_t i = 0; i < params_.size(); ++i)
        if (params_[i].direction == adParamOutput) outputs_[i] = values[i].value;
    return rows;
}

} // namespace db
