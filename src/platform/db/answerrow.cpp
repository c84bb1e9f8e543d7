/*
 * Reads through pg_ when it is set; when null, values_ must point to the row.
 */
#include "answerrow.h"

#include "pq.h"

#include <libpq-fe.h>

namespace db {

int AnswerRow::size() const {
    return pg_ ? PQnfields(pg_) : int(values_->size());
}

QVariant AnswerRow::value(int column) const {
    return pg_ ? pgValue(pg_, row_, column) : values_->at(column);
}

} // namespace db
