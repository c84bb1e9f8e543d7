#include "answer.h"

#include "calldeadline.h"
#include "internal.h"
#include "pgparams.h"

#include <libpq-fe.h>

namespace db {

Answer::Answer(PgResult answer) : pg_(std::move(answer)), rows_(pgColumns(pg_.get()), {}) {}

Answer::Answer(Recordset rows) : rows_(std::move(rows)) {}

int Answer::rowCount() const {
    return pg_ ? PQntuples(pg_.get()) : rows_.recordCount();
}

int Answer::indexOf(const char* name) const {
    return rows_.indexOf(name);
}

int Answer::column(const char* name) const {
    const int i = indexOf(name);
    if (i < 0 && rowCount() > 0) throw missingColumn(QString::fromLatin1(name));
    return i;
}

QVariant Answer::value(int row, int column) const {
    if (pg_) return pgValue(pg_.get(), row, column);
    return rows_.rows()[size_t(row)][column];
}

QByteArrayView Answer::text(int row, int column) const {
    if (!pg_ || PQgetisnull(pg_.get(), row, column)) return {};
    return QByteArrayView(PQgetvalue(pg_.get(), row, column), PQgetlength(pg_.get(), row, column));
}

// On PostgreSQL the answer of a prepared statement is taken from it, which would otherwise keep
// it until its next run; elsewhere, and on a closed connection, execute answers.
Answer executeInPlace(Connection& connection, const QString& sql, const QVariantList& params) {
    pg_conn* pg = connection.isOpen() ? connection.pg() : nullptr;
    if (!pg) return Answer(connection.execute(sql, params));
    if (params.isEmpty())
        return CallDeadline::run(PQsocket(pg),
                                 [&] { return Answer(pgChecked(pg, PQexec(pg, sql.toUtf8().constData()))); });
    QVariantList values;
    values.reserve(params.size());
    for (const QVariant& v : params)
        values << forProvider(connection.provider(), v); // may refuse a value before anything is sent
    return CallDeadline::run(PQsocket(pg), [&] {
        StatementCache::Statement& s = connection.statements().get(pg, sql);
        runPrepared(pg, s, PgParams(values));
        return Answer(std::move(s.answer));
    });
}

} // namespace db
