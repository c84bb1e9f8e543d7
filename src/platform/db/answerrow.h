#pragma once

#include <QVariant>

struct pg_result;

namespace db {

// One row of a server's answer, handed over while the rows after it may still be arriving
// (Command::executeEach): read straight from libpq's answer on PostgreSQL, or a record set's row
// on other servers. It is valid only during the call it is handed to.
class AnswerRow {
public:
    AnswerRow(const pg_result* answer, int row) : pg_(answer), row_(row) {}
    explicit AnswerRow(const QVariantList& values) : values_(&values) {}

    int size() const;
    // A value as a record set holds it: typed as Qt's driver types it, NULL as a null value.
    QVariant value(int column) const;

    // Where the value lives: libpq's answer and its row, or the values (the other is null).
    const pg_result* pg() const { return pg_; }
    int pgRow() const { return row_; }
    const QVariantList* values() const { return values_; }

private:
    const pg_result* pg_ = nullptr;
    int row_ = 0;
    const QVariantList* values_ = nullptr;
};

} // namespace db
