/*
 * Runs statements straight through the ODBC interface on a connection handle that Qt's driver
 * opened. odbcRun is the centre: it allocates a statement, binds each value to a slot of its own,
 * executes the text, reads rows from the first answer that has columns, walks past the later
 * answers and only then copies the outputs back into the caller's values. The slots must stay in
 * place from binding until that copy, because the driver keeps pointers into them. Failed driver
 * calls that are checked become a DbError built from the handle's diagnostics. odbcBegin and
 * odbcEnd switch the connection's autocommit around a transaction and belong in pairs.
 */
#include "odbc.h"

#include "calldeadline.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStringList>
#include <QTime>
#include <algorithm>
#include <iterator>
#include <memory>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

namespace db {

// Texts pass between Qt and the driver by reinterpreting pointers, with no conversion, so a
// platform with wider SQLWCHAR must fail here and not at run time.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the driver manager's wide characters are UTF-16");

namespace {

// SQL Server's time type, which its drivers answer for a "time" column.
constexpr SQLSMALLINT kSqlServerTime = -154;
// The longest text SQL Server takes as an nvarchar(n); a longer one goes as a long text.
constexpr int kLongestVarChar = 4000;
// What a text column is read in, characters at a time.
constexpr int kTextChunk = 4096;

SQLHDBC dbcOf(void* dbc) {
    return static_cast<SQLHDBC>(dbc);
}

// Copies the text. The length counts characters, while most ODBC indicators count bytes, so
// callers divide by sizeof(SQLWCHAR) before they come here.
QString fromWide(const SQLWCHAR* text, qsizetype length) {
    return QString(reinterpret_cast<const QChar*>(text), length);
}

// The diagnostics of a handle as one DbError: every message, the first SQLSTATE that is not a
// warning, and its digits as the number.
DbError diagnosed(SQLSMALLINT type, SQLHANDLE handle, const QString& fallback) {
    QStringList texts;
    QString state;
    // Diagnostic records are numbered from 1, and the loop ends at the first number the driver has
    // no record for.
    for (SQLSMALLINT i = 1;; ++i) {
        SQLWCHAR code[SQL_SQLSTATE_SIZE + 1] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        std::vector<SQLWCHAR> message(SQL_MAX_MESSAGE_LENGTH + 1);
        SQLRETURN r = SQLGetDiagRecW(type, handle, i, code, &native, message.data(),
                                     SQLSMALLINT(message.size()), &length);
        // A message longer than the buffer comes back cut, with its full length in `length`. The
        // same record is then read again into a buffer that fits it and its terminator.
        if (r == SQL_SUCCESS_WITH_INFO && length >= SQLSMALLINT(message.size())) {
            message.resize(size_t(length) + 1);
            r = SQLGetDiagRecW(type, handle, i, code, &native, message.data(), SQLSMALLINT(message.size()),
                               &length);
        }
        if (!SQL_SUCCEEDED(r)) break;
        const QString s = fromWide(code, SQL_SQLSTATE_SIZE);
        // Class 01 is SQLSTATE's warning class. With 01000 followed by 42000, the state kept is
        // 42000; with warnings alone it stays empty.
        if (state.isEmpty() && !s.startsWith("01")) state = s;
        const QString text =
            fromWide(message.data(), std::min<qsizetype>(length, message.size() - 1)).trimmed();
        // A message repeated by several records is shown once.
        if (!text.isEmpty() && !texts.contains(text)) texts << text;
    }
    const QString text = texts.isEmpty() ? fallback : texts.join('\n');
    bool ok = false;
    // Only an all-digit state gives a number: 42000 becomes 42000 and 08001 becomes 8001, while
    // HYT00 does not parse and takes the generic number. The state itself is passed on unchanged
    // in either case.
    const int number = state.toInt(&ok);
    return DbError(text, ok && number != 0 ? number : DbError::kGenericNumber, state);
}

// A statement handle, freed with it.
struct Statement {
    SQLHSTMT handle = SQL_NULL_HSTMT;
    explicit Statement(SQLHDBC dbc) {
        // No statement exists yet when this fails, so the reason is read from the connection
        // handle. The destructor does not run after a throw from here.
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &handle)))
            throw diagnosed(SQL_HANDLE_DBC, dbc, "The driver gives no statement on this connection.");
    }
    ~Statement() { SQLFreeHandle(SQL_HANDLE_STMT, handle); }
    // A copy would free the same handle twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    // SQL_NO_DATA passes as well as success: an update that touches no row may answer it. Callers
    // for which it means the end, such as the fetch loop, test for it before they call this. The
    // text made from `what` is used only when the driver left no message.
    void check(SQLRETURN r, const char* what) const {
        if (!SQL_SUCCEEDED(r) && r != SQL_NO_DATA)
            throw diagnosed(SQL_HANDLE_STMT, handle, QString("The driver failed to %1.").arg(what));
    }
};

// A time as a driver writes it: "hh:mm:ss" and any number of digits of a fraction, kept to the
// millisecond.
QTime timeOf(const QString& text) {
    const QString t = text.trimmed();
    QTime time = QTime::fromString(t.left(8), "HH:mm:ss");
    // The fraction counts only when its point directly follows the eight characters of hh:mm:ss.
    // An unreadable time is returned invalid.
    const qsizetype dot = t.indexOf('.');
    if (time.isValid() && dot == 8) {
        const double fraction = ("0" + t.mid(dot)).toDouble();
        // Rounds to the nearest millisecond: .1235 gives 124. The cap holds .9996 at 999, as 1000
        // would move the time into the next second.
        time = time.addMSecs(std::min(999, int(fraction * 1000 + 0.5)));
    }
    return time;
}

// Where a bound value lives until the statement has answered everything: the driver writes an
// output into it as late as after the last row.
struct Slot {
    // Each kind of value uses its own member, and the indicator carries the length in bytes or the
    // NULL mark, in both directions.
    std::vector<SQLWCHAR> text;
    QByteArray bytes;
    SQLINTEGER integer = 0;
    SQLBIGINT bigint = 0;
    SQLDOUBLE real = 0;
    unsigned char bit = 0;
    SQL_DATE_STRUCT date{};
    SQL_TIMESTAMP_STRUCT stamp{};
    SQLLEN indicator = 0;
};

// Points parameter `at`, counted from 1, at the slot's storage. The driver reads an input from
// there when the statement executes, not now, so the slot must neither move nor be resized after
// this call. The incoming value of an output is not sent.
void bind(const Statement& st, SQLUSMALLINT at, OdbcValue& v, Slot& s) {
    const SQLSMALLINT io = v.output ? SQL_PARAM_OUTPUT : SQL_PARAM_INPUT;
    const bool null = !v.output && v.value.isNull();
    s.indicator = null ? SQL_NULL_DATA : 0;
    SQLRETURN r = SQL_ERROR;
    switch (v.kind) {
    case OdbcValue::Kind::Text: {
        QString text;
        if (!v.output && !null) text = v.value.toString();
        // An input is declared at least as long as its text, so a `size` that is too small cuts
        // nothing; an output gets exactly its declared size. The minimum of 1 avoids declaring a
        // length of zero. With size 10 and "abc", the parameter is declared as 10 characters, the
        // buffer holds 11 and the indicator says 6 bytes.
        const int chars = v.output ? std::max(v.size, 1) : std::max({v.size, int(text.size()), 1});
        s.text.assign(size_t(chars) + 1, 0);
        std::copy(text.utf16(), text.utf16() + text.size(), s.text.begin());
        if (!v.output && !null) s.indicator = SQLLEN(text.size() * sizeof(SQLWCHAR));
        r = SQLBindParameter(st.handle, at, io, SQL_C_WCHAR,
                             chars > kLongestVarChar ? SQL_WLONGVARCHAR : SQL_WVARCHAR, SQLULEN(chars), 0,
                             s.text.data(), SQLLEN(s.text.size() * sizeof(SQLWCHAR)), &s.indicator);
        break;
    }
    case OdbcValue::Kind::Integer:
        s.integer = null || v.output ? 0 : v.value.toInt();
        r = SQLBindParameter(st.handle, at, io, SQL_C_SLONG, SQL_INTEGER, 10, 0, &s.integer, 0, &s.indicator);
        break;
    case OdbcValue::Kind::BigInt:
        s.bigint = null || v.output ? 0 : v.value.toLongLong();
        r = SQLBindParameter(st.handle, at, io, SQL_C_SBIGINT, SQL_BIGINT, 19, 0, &s.bigint, 0, &s.indicator);
        break;
    case OdbcValue::Kind::Double:
        s.real = null || v.output ? 0 : v.value.toDouble();
        r = SQLBindParameter(st.handle, at, io, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0, &s.real, 0, &s.indicator);
        break;
    case OdbcValue::Kind::Bool:
        s.bit = null || v.output ? 0 : (v.value.toBool() ? 1 : 0);
        r = SQLBindParameter(st.handle, at, io, SQL_C_BIT, SQL_BIT, 1, 0, &s.bit, 0, &s.indicator);
        break;
    case OdbcValue::Kind::Date: {
        const QDate d = v.value.toDate();
        s.date = {SQLSMALLINT(d.year()), SQLUSMALLINT(d.month()), SQLUSMALLINT(d.day())};
        r = SQLBindParameter(st.handle, at, io, SQL_C_TYPE_DATE, SQL_TYPE_DATE, 10, 0, &s.date, 0,
                             &s.indicator);
        break;
    }
    case OdbcValue::Kind::Time: {
        // As text: the driver's time structure has no fraction of a second.
        if (!v.output && !null) {
            const QString text = v.value.toTime().toString("HH:mm:ss.zzz");
            s.text.assign(size_t(text.size()) + 1, 0);
            std::copy(text.utf16(), text.utf16() + text.size(), s.text.begin());
            s.indicator = SQLLEN(text.size() * sizeof(SQLWCHAR));
        } else {
            // Room for the 16 characters declared below and a terminator, used by outputs and by a
            // NULL input.
            s.text.assign(17, 0);
        }
        r = SQLBindParameter(st.handle, at, io, SQL_C_WCHAR, SQL_WVARCHAR, 16, 0, s.text.data(),
                             SQLLEN(s.text.size() * sizeof(SQLWCHAR)), &s.indicator);
        break;
    }
    case OdbcValue::Kind::DateTime: {
        // The wall clock the terminal meant: a SQL Server date-time has no zone.
        const QDateTime when = v.value.toDateTime();
        const QDate d = when.date();
        const QTime t = when.time();
        // The structure counts the fraction in billionths of a second: 123 ms is stored as
        // 123000000. outputOf and readValue divide by the same million.
        s.stamp = {SQLSMALLINT(d.year()),           SQLUSMALLINT(d.month()),  SQLUSMALLINT(d.day()),
                   SQLUSMALLINT(t.hour()),          SQLUSMALLINT(t.minute()), SQLUSMALLINT(t.second()),
                   SQLUINTEGER(t.msec()) * 1000000u};
        // A variant that is not null can still hold an invalid date-time, which is sent as NULL
        // too.
        if (!v.output && !when.isValid()) s.indicator = SQL_NULL_DATA;
        r = SQLBindParameter(st.handle, at, io, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 23, 3, &s.stamp, 0,
                             &s.indicator);
        break;
    }
    case OdbcValue::Kind::Bytes:
        if (!v.output && !null) s.bytes = v.value.toByteArray();
        // An output needs its full buffer before binding, since the driver writes into this memory
        // and cannot enlarge it.
        if (v.output) s.bytes.resize(std::max(v.size, 1));
        if (!v.output && !null) s.indicator = SQLLEN(s.bytes.size());
        r = SQLBindParameter(st.handle, at, io, SQL_C_BINARY,
                             s.bytes.size() > 8000 ? SQL_LONGVARBINARY : SQL_VARBINARY,
                             SQLULEN(std::max<qsizetype>(s.bytes.size(), 1)), 0, s.bytes.data(),
                             SQLLEN(s.bytes.size()), &s.indicator);
        break;
    }
    st.check(r, "bind a value");
}

// An output as the call left it in its slot. A text takes at most its declared size, which is the
// size the call declares to the server: SQL Server cuts a longer answer to it itself, and a text a
// server answered longer (PostgreSQL declares none) is cut the same way.
QVariant outputOf(const OdbcValue& v, const Slot& s) {
    if (s.indicator == SQL_NULL_DATA) return {};
    const auto text = [&] {
        // The last element of the buffer is the terminator. The indicator may give the length of
        // the whole answer, beyond what was stored: with a buffer for 10 characters and an
        // indicator of 30 bytes, 15 characters are reported and 10 are taken.
        const qsizetype capacity = qsizetype(s.text.size()) - 1;
        const qsizetype chars =
            s.indicator == SQL_NO_TOTAL ? capacity : s.indicator / qsizetype(sizeof(SQLWCHAR));
        return fromWide(s.text.data(), std::min(chars, capacity));
    };
    switch (v.kind) {
    case OdbcValue::Kind::Text:
        return text();
    case OdbcValue::Kind::Integer:
        return int(s.integer);
    case OdbcValue::Kind::BigInt:
        return qlonglong(s.bigint);
    case OdbcValue::Kind::Double:
        return double(s.real);
    case OdbcValue::Kind::Bool:
        return s.bit != 0;
    case OdbcValue::Kind::Date:
        return QDate(s.date.year, s.date.month, s.date.day);
    case OdbcValue::Kind::Time:
        return timeOf(text());
    case OdbcValue::Kind::DateTime:
        return QDateTime(
            QDate(s.stamp.year, s.stamp.month, s.stamp.day),
            QTime(s.stamp.hour, s.stamp.minute, s.stamp.second, int(s.stamp.fraction / 1000000)));
    case OdbcValue::Kind::Bytes:
        return s.bytes.left(std::min<qsizetype>(s.indicator, s.bytes.size()));
    }
    return {};
}

// Reads a text of unknown length by repeated SQLGetData calls on the same column, each of which
// continues where the last one stopped.
QVariant readText(const Statement& st, SQLUSMALLINT column) {
    QString out;
    // The driver ends each part with a terminator, so one extra character keeps 4096 usable ones.
    std::vector<SQLWCHAR> chunk(kTextChunk + 1);
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN r = SQLGetData(st.handle, column, SQL_C_WCHAR, chunk.data(),
                                       SQLLEN(chunk.size() * sizeof(SQLWCHAR)), &indicator);
        if (r == SQL_NO_DATA) break;
        st.check(r, "read a text");
        if (indicator == SQL_NULL_DATA) return {};
        // The indicator tells how much was left before this call. A text of 5000 characters
        // reports 5000 and yields 4096, then reports 904 and ends the loop. When the driver cannot
        // tell the total, the value is taken as one more than a chunk, which forces another call.
        const qsizetype left =
            indicator == SQL_NO_TOTAL ? kTextChunk + 1 : indicator / qsizetype(sizeof(SQLWCHAR));
        // A part that filled the chunk has more after it.
        const qsizetype got = std::min<qsizetype>(left, kTextChunk);
        out.append(fromWide(chunk.data(), got));
        if (left <= kTextChunk) break;
    }
    return out;
}

QVariant readBytes(const Statement& st, SQLUSMALLINT column) {
    QByteArray out;
    QByteArray chunk(kTextChunk, '\0');
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN r =
            SQLGetData(st.handle, column, SQL_C_BINARY, chunk.data(), chunk.size(), &indicator);
        if (r == SQL_NO_DATA) break;
        st.check(r, "read bytes");
        if (indicator == SQL_NULL_DATA) return {};
        // Works as in readText, but bytes have no terminator, so the whole chunk is usable: 5000
        // bytes arrive as 4096 and then 904.
        const qsizetype left = indicator == SQL_NO_TOTAL ? chunk.size() + 1 : qsizetype(indicator);
        out.append(chunk.constData(), std::min(left, chunk.size()));
        if (left <= chunk.size()) break;
    }
    return out;
}

// Reads a value of fixed size in one call and answers false for NULL, in which case `into` must
// not be used. `type` has to be the C type that matches T, because the driver writes by `type`.
template <typename T> bool readFixed(const Statement& st, SQLUSMALLINT column, SQLSMALLINT type, T& into) {
    SQLLEN indicator = 0;
    st.check(SQLGetData(st.handle, column, type, &into, sizeof into, &indicator), "read a value");
    return indicator != SQL_NULL_DATA;
}

// A value of the current row, typed by its column as the PostgreSQL path types the same column:
// integers, doubles (every exact and inexact number: amounts too), dates, times, date-times, bytes,
// texts; NULL is a null value.
QVariant readValue(const Statement& st, SQLUSMALLINT column, SQLSMALLINT type) {
    switch (type) {
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER: {
        SQLINTEGER n = 0;
        return readFixed(st, column, SQL_C_SLONG, n) ? QVariant(int(n)) : QVariant();
    }
    case SQL_BIGINT: {
        SQLBIGINT n = 0;
        return readFixed(st, column, SQL_C_SBIGINT, n) ? QVariant(qlonglong(n)) : QVariant();
    }
    case SQL_BIT: {
        unsigned char b = 0;
        return readFixed(st, column, SQL_C_BIT, b) ? QVariant(b != 0) : QVariant();
    }
    case SQL_DECIMAL:
    case SQL_NUMERIC:
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE: {
        SQLDOUBLE d = 0;
        return readFixed(st, column, SQL_C_DOUBLE, d) ? QVariant(double(d)) : QVariant();
    }
    case SQL_TYPE_DATE:
    case SQL_DATE: {
        SQL_DATE_STRUCT d{};
        return readFixed(st, column, SQL_C_TYPE_DATE, d) ? QVariant(QDate(d.year, d.month, d.day))
                                                         : QVariant();
    }
    case SQL_TYPE_TIME:
    case SQL_TIME:
    case kSqlServerTime: {
        // As text: the driver's time structure has no fraction of a second.
        const QVariant text = readText(st, column);
        return text.isNull() ? QVariant() : QVariant(timeOf(text.toString()));
    }
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP: {
        SQL_TIMESTAMP_STRUCT t{};
        if (!readFixed(st, column, SQL_C_TYPE_TIMESTAMP, t)) return {};
        return QDateTime(QDate(t.year, t.month, t.day),
                         QTime(t.hour, t.minute, t.second, int(t.fraction / 1000000)));
    }
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        return readBytes(st, column);
    // Types not listed above are read as text, leaving the conversion to the driver.
    default:
        return readText(st, column);
    }
}

// Describes the columns once, then fetches to the end, holding all rows in memory. The statement
// must stand on an answer that has columns.
Recordset readAnswer(const Statement& st, SQLSMALLINT count) {
    QStringList columns;
    std::vector<SQLSMALLINT> types;
    for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(count); ++c) {
        SQLWCHAR name[256] = {};
        SQLSMALLINT length = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        st.check(SQLDescribeColW(st.handle, c, name, SQLSMALLINT(std::size(name)), &length, &type, &size,
                                 &digits, &nullable),
                 "describe a column");
        // The driver reports the full length of a name even when it cut it to the buffer, so the
        // length is limited to the 255 characters stored.
        columns << fromWide(name, std::min<qsizetype>(length, qsizetype(std::size(name)) - 1));
        types.push_back(type);
    }
    std::vector<QVariantList> rows;
    for (;;) {
        const SQLRETURN r = SQLFetch(st.handle);
        if (r == SQL_NO_DATA) break;
        st.check(r, "fetch a row");
        QVariantList row;
        row.reserve(count);
        // Columns are read from left to right, since many drivers let SQLGetData only move forward
        // within a row.
        for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(count); ++c)
            row.append(readValue(st, c, types[c - 1]));
        rows.push_back(std::move(row));
    }
    return Recordset(std::move(columns), std::move(rows));
}

} // namespace

void* odbcHandle(const QSqlDatabase& db) {
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    // Qt's ODBC driver hands out its SQLHDBC, which Qt names by the type behind it.
    if (!h.isValid() || (qstrcmp(h.typeName(), "void*") != 0 && qstrcmp(h.typeName(), "SQLHANDLE") != 0))
        return nullptr;
    // The variant holds the handle itself, so constData points to the handle and has to be
    // dereferenced once. The connection stays owned by Qt's driver and must not be freed by the
    // caller.
    return *static_cast<void* const*>(h.constData());
}

OdbcNames odbcNames(void* dbc) {
    OdbcNames names;
    SQLUSMALLINT folding = 0;
    if (SQL_SUCCEEDED(SQLGetInfoW(dbcOf(dbc), SQL_IDENTIFIER_CASE, &folding, sizeof folding, nullptr)))
        names.folded = folding == SQL_IC_UPPER || folding == SQL_IC_LOWER;
    SQLWCHAR quote[8] = {};
    SQLSMALLINT length = 0;
    // The length is in bytes, so at least one whole character must have come back. ODBC answers a
    // blank when the server does not support quoted names.
    if (SQL_SUCCEEDED(SQLGetInfoW(dbcOf(dbc), SQL_IDENTIFIER_QUOTE_CHAR, quote, sizeof quote, &length)) &&
        length >= SQLSMALLINT(sizeof(SQLWCHAR)) && quote[0] != ' ')
        names.quote = QChar(char16_t(quote[0]));
    if (names.quote.isNull()) names.folded = false; // a name the server folds cannot be kept from it
    return names;
}

bool odbcCursorsNeedTransaction(void* dbc) {
    SQLWCHAR name[64] = {};
    SQLSMALLINT length = 0;
    // A driver that does not tell its server's name is treated as needing no transaction.
    if (!SQL_SUCCEEDED(SQLGetInfoW(dbcOf(dbc), SQL_DBMS_NAME, name, sizeof name, &length))) return false;
    const qsizetype chars = std::min<qsizetype>(length / qsizetype(sizeof(SQLWCHAR)), std::size(name) - 1);
    return fromWide(name, chars).contains("PostgreSQL", Qt::CaseInsensitive);
}

OdbcValue OdbcValue::of(const QVariant& v) {
    OdbcValue o;
    o.value = v;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
        o.kind = Kind::Integer;
        break;
    // An unsigned int goes as a 64-bit value because its upper half does not fit SQL's integer:
    // 3000000000 would turn negative. Short types fit and stay Integer.
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        o.kind = Kind::BigInt;
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        o.kind = Kind::Double;
        break;
    case QMetaType::Bool:
        o.kind = Kind::Bool;
        break;
    case QMetaType::QDate:
        o.kind = Kind::Date;
        break;
    case QMetaType::QTime:
        o.kind = Kind::Time;
        break;
    case QMetaType::QDateTime:
        o.kind = Kind::DateTime;
        break;
    case QMetaType::QByteArray:
        o.kind = Kind::Bytes;
        break;
    // An invalid variant lands here too and is sent as a NULL text.
    default:
        o.kind = Kind::Text;
        break;
    }
    return o;
}

Recordset odbcRun(void* dbc, const QString& sql, std::vector<OdbcValue>& values) {
    // Declared first so that every way out, including a throw, frees the statement and closes its
    // open answer.
    const Statement st(dbcOf(dbc));
    // The driver bounds its own wait for the answer (FreeTDS times its socket out and reports
    // HYT00); a driver without the attribute runs unbounded, as before.
    if (const int seconds = CallDeadline::seconds(); seconds > 0)
        SQLSetStmtAttrW(st.handle, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(SQLULEN(seconds)), 0);
    std::vector<Slot> held(values.size()); // never grows: the driver holds pointers into it
    for (size_t i = 0; i < values.size(); ++i)
        bind(st, SQLUSMALLINT(i + 1), values[i], held[i]);
    const std::u16string text = sql.toStdU16String();
    // The length is passed explicitly, in characters. The driver's interface takes a pointer that
    // is not const, hence the cast.
    st.check(SQLExecDirectW(st.handle, reinterpret_cast<SQLWCHAR*>(const_cast<char16_t*>(text.data())),
                            SQLINTEGER(text.size())),
             "run a statement");
    Recordset rows;
    bool read = false;
    for (;;) {
        SQLSMALLINT columns = 0;
        st.check(SQLNumResultCols(st.handle, &columns), "count the columns");
        // Answers without columns, such as the row counts of updates, are passed over until one
        // has columns. Later answers with columns are not fetched; SQLMoreResults discards their
        // rows.
        if (columns > 0 && !read) {
            rows = readAnswer(st, columns);
            read = true;
        }
        const SQLRETURN r = SQLMoreResults(st.handle);
        if (r == SQL_NO_DATA) break;
        // An error raised by a later statement of the batch surfaces here. The throw leaves the
        // caller's outputs untouched, even though rows were already read.
        st.check(r, "read the next answer");
    }
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i].output) values[i].value = outputOf(values[i], held[i]);
    return rows;
}

void odbcBegin(void* dbc) {
    // ODBC has no call to begin a transaction: with autocommit off, the next statement opens one,
    // and it lasts until odbcEnd.
    const SQLRETURN r = SQLSetConnectAttrW(dbcOf(dbc), SQL_ATTR_AUTOCOMMIT,
                                           reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    if (!SQL_SUCCEEDED(r))
        throw diagnosed(SQL_HANDLE_DBC, dbcOf(dbc), "The driver cannot begin a transaction.");
}

void odbcEnd(void* dbc, bool commit) {
    const SQLRETURN r = SQLEndTran(SQL_HANDLE_DBC, dbcOf(dbc), commit ? SQL_COMMIT : SQL_ROLLBACK);
    const auto autocommit = [&] {
        SQLSetConnectAttrW(dbcOf(dbc), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON),
                           0);
    };
    // A failed rollback is passed over, so a caller that rolls back while handling another error
    // keeps that first error.
    if (SQL_SUCCEEDED(r) || !commit) {
        autocommit();
        return;
    }
    // The diagnostics are read before autocommit is switched back, because the next call on the
    // same handle clears them.
    const DbError failed = diagnosed(SQL_HANDLE_DBC, dbcOf(dbc), "The driver failed to commit.");
    autocommit();
    throw failed;
}

} // namespace db
