#include "dberror.h"
#include "internal.h"

#include <memory>
#include <sqlite3.h>

namespace db {

namespace {

[[noreturn]] void fail(sqlite3* handle, int rc) {
    throw DbError(QString::fromUtf8(sqlite3_errmsg(handle)), rc);
}

} // namespace

// The values are stored as the Qt driver stores them, so that a row written here reads back as one
// written by Connection::execute: NULL, integers, doubles, blobs, and every other value as its text
// (dates already made ISO text), texts byte for byte, code 0 included.
void runLocalBatch(sqlite3* handle, const QString& sql, const std::vector<QVariantList>& rows,
                   const QList<int>& columns) {
    sqlite3_stmt* raw = nullptr;
    const QByteArray text = sql.toUtf8();
    int rc = sqlite3_prepare_v3(handle, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &raw,
                                nullptr);
    if (rc != SQLITE_OK) fail(handle, rc);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> stmt(raw, sqlite3_finalize);

    const int count = sqlite3_bind_parameter_count(raw);
    // Texts live here until their row has been stepped: SQLite then needs no copy of its own.
    std::vector<QByteArray> texts(count);
    for (const QVariantList& row : rows) {
        const int n = columns.isEmpty() ? int(row.size()) : int(columns.size());
        if (n != count)
            throw DbError(QString("Parameter count mismatch (%1 values for %2).").arg(n).arg(count));
        for (int i = 0; i < n; ++i) {
            const QVariant v = forProvider(Provider::LocalFile, row.at(columns.isEmpty() ? i : columns[i]));
            const int at = i + 1;
            switch (v.isNull() ? QMetaType::UnknownType : v.typeId()) {
            case QMetaType::UnknownType:
                rc = sqlite3_bind_null(raw, at);
                break;
            case QMetaType::Int:
            case QMetaType::Bool:
                rc = sqlite3_bind_int(raw, at, v.toInt());
                break;
            case QMetaType::UInt:
            case QMetaType::LongLong:
                rc = sqlite3_bind_int64(raw, at, v.toLongLong());
                break;
            case QMetaType::Double:
                rc = sqlite3_bind_double(raw, at, v.toDouble());
                break;
            case QMetaType::QByteArray:
                texts[i] = v.toByteArray();
                rc = sqlite3_bind_blob(raw, at, texts[i].constData(), int(texts[i].size()), SQLITE_STATIC);
                break;
            default:
                texts[i] = v.toString().toUtf8();
                rc = sqlite3_bind_text(raw, at, texts[i].constData(), int(texts[i].size()), SQLITE_STATIC);
                break;
            }
            if (rc != SQLITE_OK) fail(handle, rc);
        }
        rc = sqlite3_step(raw);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
            rc = sqlite3_reset(raw);
            fail(handle, rc);
        }
        sqlite3_reset(raw);
    }
}

} // namespace db
