/*
 * Copies rows of an answer into a table of the local file with insert statements that take many
 * rows each. add turns each row into typed values in held_, with the bytes of texts and blobs
 * gathered in texts_, and calls write once a full statement's rows are there. finish writes the
 * remainder, so it has to follow the last add. write binds the held values to a statement from
 * statementFor, runs it and empties the buffers for the next rows.
 */
#include "localrowinsert.h"

#include "connection.h"
#include "dberror.h"
#include "internal.h"
#include "pq.h"

#include <QDate>
#include <algorithm>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace db {

namespace {

// Type numbers of the server's catalogue (pg_type) whose text is taken as it stands.
enum PgType : Oid {
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kText = 25,
    kFloat4 = 700,
    kFloat8 = 701,
    kBpchar = 1042,
    kVarchar = 1043,
    kDate = 1082,
    kTime = 1083,
    kNumeric = 1700,
};

// The most rows one statement takes: enough to spread a statement's own cost thin, and within the
// number of values SQLite allows a statement.
constexpr int kRowsPerStatement = 50;

// Checks the half-open range from..to; the caller has already made sure that the text is long
// enough.
bool digits(const char* text, int from, int to) {
    for (int i = from; i < to; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// Reads digits that have passed digits(): for "2024-03-09", from 5 to 7 gives 3.
int number(const char* text, int from, int to) {
    int n = 0;
    for (int i = from; i < to; ++i)
        n = n * 10 + (text[i] - '0');
    return n;
}

// "yyyy-mm-dd" of a real day with a four-digit year: the ISO text it is stored as is the same.
bool isoDay(const char* text, int length) {
    // The length is tested first, so the fixed positions below lie inside the text. A text refused
    // here is not an error: keep sends it down the general path.
    if (length != 10 || text[4] != '-' || text[7] != '-') return false;
    if (!digits(text, 0, 4) || !digits(text, 5, 7) || !digits(text, 8, 10)) return false;
    const int year = number(text, 0, 4);
    return year >= 1000 && QDate::isValid(year, number(text, 5, 7), number(text, 8, 10));
}

// "hh:mm:ss" of a real time of day: stored as the same ISO text.
bool plainTime(const char* text, int length) {
    if (length != 8 || text[2] != ':' || text[5] != ':') return false;
    if (!digits(text, 0, 2) || !digits(text, 3, 5) || !digits(text, 6, 8)) return false;
    // "24:00:00" and a time with fractions of a second fail here or at the length, and take the
    // general path.
    return number(text, 0, 2) < 24 && number(text, 3, 5) < 60 && number(text, 6, 8) < 60;
}

// Plain ASCII reads back from UTF-16 byte for byte; other texts take the converting path.
bool ascii(const char* text, int length) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative and pass as
    // ASCII.
    for (int i = 0; i < length; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
    return true;
}

[[noreturn]] void fail(sqlite3* handle, int rc) {
    throw DbError(QString::fromUtf8(sqlite3_errmsg(handle)), rc);
}

} // namespace

LocalRowInsert::LocalRowInsert(Connection& local, QString table, QStringList columns, QList<int> from)
    : lite_(local.lite()), table_(std::move(table)), columns_(std::move(columns)), from_(std::move(from)) {
    if (!lite_) throw DbError("A row-by-row insert runs on the local file only.", 3251);
    // Outside a transaction SQLite commits each statement by itself, so a later failure would
    // leave the earlier rows in the table.
    if (!local.inTransaction()) throw DbError("A row-by-row insert runs inside a transaction.", 3251);
    if (!from_.isEmpty() && from_.size() != columns_.size())
        throw DbError(
            QString("Parameter count mismatch (%1 values for %2).").arg(from_.size()).arg(columns_.size()));
    // At least 1, so that an empty column list does not divide by zero.
    const int width = std::max<int>(1, int(columns_.size()));
    // The -1 reads SQLite's limit without changing it. With a limit of 999 and 30 columns a
    // statement takes 33 rows; with 10 columns, 99 is cut to 50.
    perStatement_ =
        std::clamp(sqlite3_limit(lite_, SQLITE_LIMIT_VARIABLE_NUMBER, -1) / width, 1, kRowsPerStatement);
    held_.resize(size_t(perStatement_) * size_t(columns_.size()));
}

// Keeps an offset into texts_, not a pointer, because a later append may move the whole buffer.
void LocalRowInsert::keepText(Value& v, Value::Kind kind, const char* bytes, qsizetype length) {
    v.kind = kind;
    v.at = texts_.size();
    v.length = int(length);
    texts_.append(bytes, size_t(length));
}

// Kept as runLocalBatch binds the record set's value (forProvider, then by its type): the text of
// an integer read as Qt reads it, of a number as a double, and a text, date or time whose stored
// text is its own bytes, straight from the answer. Anything else takes that path itself.
void LocalRowInsert::keep(Value& v, const AnswerRow& row, int column) {
    if (const pg_result* r = row.pg()) {
        const int i = row.pgRow();
        if (PQgetisnull(r, i, column)) {
            v.kind = Value::Null;
            return;
        }
        const char* text = PQgetvalue(r, i, column);
        const int length = PQgetlength(r, i, column);
        switch (PQftype(r, column)) {
        case kInt2:
        case kInt4:
            v.kind = Value::Int;
            // fromRawData reads the answer's bytes in place; the temporary must not outlive this
            // line's parsing.
            v.integer = QByteArray::fromRawData(text, length).toInt();
            return;
        // Has its own kind because binding it as Int would cut it to 32 bits.
        case kInt8:
            v.kind = Value::Int64;
            v.integer = QByteArray::fromRawData(text, length).toLongLong();
            return;
        case kNumeric:
        case kFloat4:
        case kFloat8: {
            bool ok = false;
            v.real = QByteArray::fromRawData(text, length).toDouble(&ok);
            // Leaving the switch here, as below, falls through to the general conversion after it.
            if (!ok) break;
            v.kind = Value::Double;
            return;
        }
        case kDate:
            if (!isoDay(text, length)) break;
            keepText(v, Value::Text, text, length);
            return;
        case kTime:
            if (!plainTime(text, length)) break;
            keepText(v, Value::Text, text, length);
            return;
        case kText:
        case kVarchar:
        case kBpchar:
            if (!ascii(text, length)) break;
            keepText(v, Value::Text, text, length);
            return;
        default:
            break;
        }
    }
    // Reached by rows that do not come from libpq, and by libpq values the shortcuts above leave
    // alone.
    const QVariant value = forProvider(Provider::LocalFile, row.value(column));
    // Null is tested before the type, since a null QVariant can still carry a type such as
    // QString.
    switch (value.isNull() ? QMetaType::UnknownType : value.typeId()) {
    case QMetaType::UnknownType:
        v.kind = Value::Null;
        return;
    case QMetaType::Int:
    case QMetaType::Bool:
        v.kind = Value::Int;
        v.integer = value.toInt();
        return;
    case QMetaType::UInt:
    case QMetaType::LongLong:
        v.kind = Value::Int64;
        v.integer = value.toLongLong();
        return;
    case QMetaType::Double:
        v.kind = Value::Double;
        v.real = value.toDouble();
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        keepText(v, Value::Blob, bytes.constData(), bytes.size());
        return;
    }
    default: {
        const QByteArray bytes = value.toString().toUtf8();
        keepText(v, Value::Text, bytes.constData(), bytes.size());
        return;
    }
    }
}

void LocalRowInsert::add(const AnswerRow& row) {
    const int width = int(columns_.size());
    if (from_.isEmpty() && row.size() != width)
        throw DbError(QString("Parameter count mismatch (%1 values for %2).").arg(row.size()).arg(width));
    // Each row owns width neighbouring slots: with 4 columns, row 2 starts at slot 8. rows_ grows
    // only after the whole row is kept, so a row whose conversion throws is not counted.
    Value* values = held_.data() + size_t(rows_) * size_t(width);
    for (int i = 0; i < width; ++i)
        keep(values[i], row, from_.isEmpty() ? i : from_[i]);
    // A successful write sets rows_ back to 0, so the next row starts at the front of held_.
    if (++rows_ == perStatement_) write(rows_);
}

void LocalRowInsert::finish() {
    if (rows_ > 0) write(rows_);
}

// Full statements share one prepared text; any smaller count uses rest_, prepared again when that
// count changes. With 50 rows a statement, 120 rows run full_ twice and rest_ once, for 20 rows.
sqlite3_stmt* LocalRowInsert::statementFor(int rows) {
    LiteStatement& s = rows == perStatement_ ? full_ : rest_;
    if (s && (rows == perStatement_ || restRows_ == rows)) return s.get();
    QStringList marks;
    for (qsizetype i = 0; i < columns_.size(); ++i)
        marks << "?";
    const QString one = "(" + marks.join(", ") + ")";
    QStringList all;
    for (int i = 0; i < rows; ++i)
        all << one;
    s = litePrepare(lite_,
                    "insert into " + table_ + " (" + columns_.join(", ") + ") values " + all.join(", "));
    // Set only after the prepare has succeeded: if it throws, rest_ and restRows_ still describe
    // the same older statement.
    if (rows != perStatement_) restRows_ = rows;
    return s.get();
}

void LocalRowInsert::write(int rows) {
    sqlite3_stmt* s = statementFor(rows);
    const int count = rows * int(columns_.size());
    for (int i = 0; i < count; ++i) {
        const Value& v = held_[size_t(i)];
        // Taken only now, when texts_ no longer grows. SQLITE_STATIC makes SQLite read these bytes
        // in place, so texts_ must stay untouched until the statement has been stepped and reset.
        const char* bytes = texts_.data() + v.at;
        int rc = SQLITE_OK;
        switch (v.kind) {
        case Value::Null:
            rc = sqlite3_bind_null(s, i + 1);
            break;
        case Value::Int:
            rc = sqlite3_bind_int(s, i + 1, int(v.integer));
            break;
        case Value::Int64:
            rc = sqlite3_bind_int64(s, i + 1, v.integer);
            break;
        case Value::Double:
            rc = sqlite3_bind_double(s, i + 1, v.real);
            break;
        case Value::Text:
            rc = sqlite3_bind_text(s, i + 1, bytes, v.length, SQLITE_STATIC);
            break;
        case Value::Blob:
            rc = sqlite3_bind_blob(s, i + 1, bytes, v.length, SQLITE_STATIC);
            break;
        }
        if (rc != SQLITE_OK) fail(lite_, rc);
    }
    int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        // The reset returns the failed step's code and readies the statement to be bound again.
        rc = sqlite3_reset(s);
        fail(lite_, rc);
    }
    // SQLite refuses new values on a statement that has been stepped but not reset. The old
    // bindings stay after a reset, but the next write replaces every one before it steps.
    sqlite3_reset(s);
    rows_ = 0;
    texts_.clear();
}

} // namespace db
