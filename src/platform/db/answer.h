#pragma once

#include "connection.h"
#include "pq.h"
#include "recordset.h"

#include <QByteArrayView>
#include <QString>
#include <QVariant>

namespace db {

// An answer read in place, for a reader of a large answer that shows most values as the server
// wrote them (a report of a hundred thousand rows): a PostgreSQL answer is kept as libpq holds it,
// and a value is made only when it is asked for, the same value a record set holds. An answer of
// another server (ODBC, the local file) is a record set's rows, and none of its values has a text.
class Answer {
public:
    Answer() = default;
    explicit Answer(PgResult answer);
    explicit Answer(Recordset rows);

    int rowCount() const;
    // Index of a column by name (case-insensitive, as a record set finds it), -1 when it is not there.
    int indexOf(const char* name) const;
    // The same, refused as a record set refuses a missing column when the answer has rows: an
    // empty answer asks nothing of its columns.
    int column(const char* name) const;

    // A value as a record set holds it; a NULL is a null value.
    QVariant value(int row, int column) const;
    // The text the server wrote for a value; a null view for a NULL and on a server that sends its
    // values typed.
    QByteArrayView text(int row, int column) const;

private:
    PgResult pg_{nullptr, pgFree};
    Recordset rows_;
};

// Connection::execute with its answer read in place.
Answer executeInPlace(Connection& connection, const QString& sql, const QVariantList& params);

} // namespace db
