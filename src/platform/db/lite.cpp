#include "lite.h"

#include "dberror.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTime>
#include <sqlite3.h>
#include <vector>

namespace db {

namespace {

[[noreturn]] void fail(sqlite3* handle, int rc) {
    throw DbError(QString::fromUtf8(sqlite3_errmsg(handle)), rc != 0 ? rc : DbError::kGenericNumber);
}

// A value Qt's driver binds as NULL: a null value, and a null text, null bytes or an invalid date.
bool boundAsNull(const QVariant& v) {
    if (v.isNull()) return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDate:
        return !v.toDate().isValid();
    case QMetaType::QTime:
        return !v.toTime().isValid();
    case QMetaType::QDateTime:
        return !v.toDateTime().isValid();
    default:
        return false;
    }
}

// One value bound as Qt's driver binds it; texts go as UTF-16, as the driver hands them over.
int bind(sqlite3_stmt* s, int at, const QVariant& v) {
    if (boundAsNull(v)) return sqlite3_bind_null(s, at);
    switch (v.typeId()) {
    case QMetaType::QByteArray: {
        const auto* bytes = static_cast<const QByteArray*>(v.constData());
        return sqlite3_bind_blob(s, at, bytes->constData(), int(bytes->size()), SQLITE_STATIC);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(s, at, v.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(s, at, v.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(s, at, v.toLongLong());
    case QMetaType::QDateTime:
        return sqlite3_bind_text16(s, at, v.toDateTime().toString(Qt::ISODateWithMs).utf16(), -1,
                                   SQLITE_TRANSIENT);
    case QMetaType::QTime:
        return sqlite3_bind_text16(s, at, v.toTime().toString(u"hh:mm:ss.zzz").utf16(), -1, SQLITE_TRANSIENT);
    case QMetaType::QString: {
        const auto* text = static_cast<const QString*>(v.constData());
        return sqlite3_bind_text16(s, at, text->constData(), int(text->size() * sizeof(QChar)),
                                   SQLITE_STATIC);
    }
    default: {
        const QString text = v.toString();
        return sqlite3_bind_text16(s, at, text.constData(), int(text.size() * sizeof(QChar)),
                                   SQLITE_TRANSIENT);
    }
    }
}

// A text as Qt's driver reads it, which has SQLite make it UTF-16. Well-formed UTF-8 reads the
// same straight from SQLite's own bytes, without that copy; a text whose bytes are not well formed
// (the decoders differ there), or that starts with a byte-order mark (which Qt's decoder drops), is
// left to SQLite.
QString text(sqlite3_stmt* s, int c) {
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
    const int bytes = sqlite3_column_bytes(s, c);
    if (bytes < 3 || qstrncmp(utf8, "\xEF\xBB\xBF", 3) != 0) {
        QString t = QString::fromUtf8(utf8, bytes);
        if (!t.contains(QChar::ReplacementCharacter)) return t;
    }
    return QString(static_cast<const QChar*>(sqlite3_column_text16(s, c)),
                   sqlite3_column_bytes16(s, c) / qsizetype(sizeof(QChar)));
}

QVariant value(sqlite3_stmt* s, int c) {
    switch (sqlite3_column_type(s, c)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(s, c));
    case SQLITE_FLOAT:
        return sqlite3_column_double(s, c);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(s, c)), sqlite3_column_bytes(s, c));
    default:
        return text(s, c);
    }
}

// Left ready for its next run, with no value of this one bound.
struct Rewind {
    sqlite3_stmt* s;
    ~Rewind() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

} // namespace

sqlite3* liteHandle(const QSqlDatabase& db) {
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(h.constData());
}

void liteFree(sqlite3_stmt* s) {
    sqlite3_finalize(s);
}

LiteStatement litePrepare(sqlite3* handle, const QString& sql) {
    sqlite3_stmt* raw = nullptr;
    const void* tail = nullptr;
    const int rc =
        sqlite3_prepare16_v2(handle, sql.constData(), int(sql.size() * sizeof(QChar)), &raw, &tail);
    LiteStatement s(raw, liteFree);
    if (rc != SQLITE_OK) fail(handle, rc);
    if (tail) {
        const qsizetype used = static_cast<const QChar*>(tail) - sql.constData();
        if (!QStringView(sql).mid(used).trimmed().isEmpty()) fail(handle, SQLITE_MISUSE);
    }
    // A text without a statement (blank, or a comment alone): the driver has nothing to run.
    if (!s) throw DbError("No query");
    return s;
}

Recordset liteRun(sqlite3* handle, sqlite3_stmt* s, const QVariantList& values) {
    const Rewind rewind{s};
    const int count = sqlite3_bind_parameter_count(s);
    if (count != values.size())
        throw DbError(QString("Parameter count mismatch (%1 values for %2).").arg(values.size()).arg(count));
    for (int i = 0; i < count; ++i)
        if (const int rc = bind(s, i + 1, values[i]); rc != SQLITE_OK) fail(handle, rc);

    const int fields = sqlite3_column_count(s);
    QStringList columns;
    columns.reserve(fields);
    for (int c = 0; c < fields; ++c)
        columns << QString::fromUtf8(sqlite3_column_name(s, c)).remove(u'"');
    std::vector<QVariantList> rows;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(fields);
        for (int c = 0; c < fields; ++c)
            row.append(value(s, c));
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) fail(handle, rc == SQLITE_ERROR ? sqlite3_reset(s) : rc);
    if (fields == 0) return {};
    return Recordset(std::move(columns), std::move(rows));
}

} // namespace db
