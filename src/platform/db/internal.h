#pragma once

#include "recordset.h"

class QSqlError;
class QSqlQuery;

namespace db {

int errorNumber(const QSqlError& e);
QString errorText(const QSqlError& e);
// Reads every row of an executed query; NULL becomes a null QVariant.
Recordset readRows(QSqlQuery& q);

} // namespace db
