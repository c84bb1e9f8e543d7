#pragma once

#include "connstring.h"

#include <QList>
#include <QPair>
#include <QString>

namespace db {

// The ODBC driver the SQL Server provider ("sqloledb") opens its connections with, and the extra
// attributes it is given: FreeTDS speaking TDS 7.4 in UTF-8 unless the installation names another.
// The connection's own fields (server, port, database, login) always come from the connection
// string; an attribute that would name one of them again is refused.
struct OdbcDriver {
    QString name = "FreeTDS";
    QList<QPair<QString, QString>> attributes{{"TDS_Version", "7.4"}, {"ClientCharset", "UTF-8"}};

    // The driver's connection text for these fields. Throws DbError for a driver name or an
    // attribute that cannot be written or that names a field of the connection.
    QString connectString(const ConnectionInfo& info) const;
};

// A value as an ODBC connection text carries it: as it stands when it is plain, else in braces with
// "}" doubled, so that ";" or "=" inside it cannot start another attribute. Drivers that keep the
// braces of a braced value (the PostgreSQL driver does but for the password) are only ever given
// plain values by a real installation.
QString odbcAttributeValue(const QString& value);

} // namespace db
