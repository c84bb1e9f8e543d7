#include "pq.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTime>
#include <cmath>
#include <libpq-fe.h>
#include <limits>

namespace db {

namespace {

// Type numbers of the server's catalogue (pg_type), fixed since its early versions.
enum PgType : Oid {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kRegproc = 24,
    kInt4 = 23,
    kXid = 28,
    kCid = 29,
    kFloat4 = 700,
    kFloat8 = 701,
    kDate = 1082,
    kTime = 1083,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kTimeTz = 1266,
    kNumeric = 1700,
};

QVariant pgDouble(const char* text) {
    bool ok = false;
    const double d = QByteArray::fromRawData(text, qstrlen(text)).toDouble(&ok);
    if (ok) return d;
    if (qstricmp(text, "NaN") == 0) return std::numeric_limits<double>::quiet_NaN();
    if (qstricmp(text, "Infinity") == 0) return std::numeric_limits<double>::infinity();
    if (qstricmp(text, "-Infinity") == 0) return -std::numeric_limits<double>::infinity();
    return {};
}

// The two-digit number at text[0..1], -1 when either is not a digit.
int twoDigits(const char* text) {
    if (text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9') return -1;
    return (text[0] - '0') * 10 + (text[1] - '0');
}

// "yyyy-mm-dd" and "hh:mm:ss", as the server writes dates and times, are read by hand: a report
// reads them by the hundred thousand. Anything else goes to Qt's reading.
QVariant pgDate(const char* text, int length) {
    if (length == 10 && text[4] == '-' && text[7] == '-') {
        const int hi = twoDigits(text), lo = twoDigits(text + 2), m = twoDigits(text + 5),
                  d = twoDigits(text + 8);
        if (hi >= 0 && lo >= 0 && m >= 0 && d >= 0) return QDate(hi * 100 + lo, m, d);
    }
    return QDate::fromString(QString::fromLatin1(text, length), Qt::ISODate);
}

// Hour 24 (the day's end) is left to Qt, which reads it as midnight.
QVariant pgTime(const char* text, int length) {
    if (length == 8 && text[2] == ':' && text[5] == ':') {
        const int h = twoDigits(text), m = twoDigits(text + 3), sec = twoDigits(text + 6);
        if (h >= 0 && h < 24 && m >= 0 && sec >= 0) return QTime(h, m, sec);
    }
    return QTime::fromString(QString::fromLatin1(text, length), Qt::ISODate);
}

// A server date-time as the driver reads it: a value with a zone ("+01", "-05:30") at that
// offset, shown in local time; a value without one is local time.
QVariant pgDateTime(const char* text) {
    QString t = QString::fromLatin1(text);
    if (t.size() < 10) return QDateTime();
    const QChar sign = t.at(t.size() - 3);
    if (sign == '-' || sign == '+') t += ":00";
    return QDateTime::fromString(t, Qt::ISODate).toLocalTime();
}

} // namespace

pg_conn* pgHandle(const QSqlDatabase& db) {
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    // The driver declares the handle's type as PGconn*, which Qt names by the struct behind it.
    if (!h.isValid() || (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn* const*>(h.constData());
}

QString numberedPlaceholders(const QString& sql, int* count) {
    QString out;
    out.reserve(sql.size() + 16);
    int n = 0;
    QChar quote; // the quote that closes the text or name being read, null outside one
    for (const QChar ch : sql) {
        if (!quote.isNull()) {
            if (ch == quote) quote = QChar();
            out += ch;
        } else if (ch == '?') {
            out += '$' + QString::number(++n);
        } else {
            if (ch == '\'' || ch == '"') quote = ch;
            out += ch;
        }
    }
    if (count) *count = n;
    return out;
}

void pgFree(pg_result* r) {
    PQclear(r);
}

PgResult pgChecked(pg_conn* pg, pg_result* r) {
    PgResult result(r, PQclear);
    const ExecStatusType status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) return result;
    // Worded as Qt's driver words its errors, so that what callers look for in the text is there.
    QString state = r ? QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE)) : QString();
    QString text = QString::fromUtf8(PQerrorMessage(pg));
    if (r) text += '(' + state + ')';
    text = text.trimmed();
    if (text.isEmpty()) text = QString::fromLatin1(PQresStatus(status));
    bool ok = false;
    const int number = state.toInt(&ok);
    // A connection libpq found broken is a lost link whatever its words ("connection failure").
    if (state.isEmpty() && PQstatus(pg) == CONNECTION_BAD) state = QStringLiteral("08006");
    throw DbError(text, ok && number != 0 ? number : DbError::kGenericNumber, state);
}

QVariant pgValue(const pg_result* r, int row, int column) {
    if (PQgetisnull(r, row, column)) return {};
    const char* text = PQgetvalue(r, row, column);
    switch (PQftype(r, column)) {
    case kBool:
        return text[0] == 't';
    case kInt8:
        return QByteArray::fromRawData(text, qstrlen(text)).toLongLong();
    case kInt2:
    case kInt4:
    case kRegproc:
    case kXid:
    case kCid:
        return QByteArray::fromRawData(text, qstrlen(text)).toInt();
    case kNumeric:
    case kFloat4:
    case kFloat8:
        return pgDouble(text);
    case kDate:
        return pgDate(text, PQgetlength(r, row, column));
    case kTime:
        return pgTime(text, PQgetlength(r, row, column));
    case kTimeTz:
        return QTime::fromString(QString::fromLatin1(text), Qt::ISODate);
    case kTimestamp:
    case kTimestampTz:
        return pgDateTime(text);
    case kBytea: {
        size_t length = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &length);
        QByteArray b(reinterpret_cast<const char*>(bytes), qsizetype(length));
        PQfreemem(bytes);
        return b;
    }
    default:
        return QString::fromUtf8(text, PQgetlength(r, row, column));
    }
}

QStringList pgColumns(const pg_result* r) {
    const int fields = PQnfields(r);
    QStringList columns;
    columns.reserve(fields);
    for (int c = 0; c < fields; ++c)
        columns << QString::fromUtf8(PQfname(r, c));
    return columns;
}

Recordset pgRows(const pg_result* r) {
    if (PQresultStatus(r) != PGRES_TUPLES_OK) return {};
    const int fields = PQnfields(r), count = PQntuples(r);
    QStringList columns = pgColumns(r);
    std::vector<QVariantList> rows;
    rows.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        QVariantList row;
        row.reserve(fields);
        for (int c = 0; c < fields; ++c)
            row.append(pgValue(r, i, c));
        rows.push_back(std::move(row));
    }
    return Recordset(std::move(columns), std::move(rows));
}

} // namespace db
