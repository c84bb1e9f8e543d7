/*
 * Builds the text an ODBC connection is opened with from a driver name, the connection's own
 * fields and extra attributes. Values are quoted where needed; a bad driver or attribute name
 * throws DbError.
 */
#include "odbcdriver.h"

#include "dberror.h"

#include <QRegularExpression>
#include <QStringList>

namespace db {

namespace {

// The attribute names of the fields the connection text sets itself, in the spellings the usual
// drivers read.
const QStringList kConnectionFields{"driver",  "dsn",      "filedsn", "savefile", "server",   "servername",
                                    "address", "addr",     "host",    "port",     "database", "uid",
                                    "user",    "username", "pwd",     "password"};

[[noreturn]] void refused(const QString& why) {
    throw DbError("The ODBC settings of this installation cannot be used: " + why, 3706);
}

} // namespace

// Spaces inside a value are allowed bare, but not at its ends: "my db" stays, "a;b" becomes {a;b}
// and "p}w" becomes {p}}w}.
QString odbcAttributeValue(const QString& value) {
    static const QRegularExpression plain("^[^;{}=\\s]([^;{}=]*[^;{}=\\s])?$");
    if (value.isEmpty() || plain.match(value).hasMatch()) return value;
    return '{' + QString(value).replace("}", "}}") + '}';
}

QString OdbcDriver::connectString(const ConnectionInfo& info) const {
    static const QRegularExpression attributeName("^[A-Za-z][A-Za-z0-9_ ]*$");
    // The name is placed in braces without doubling, so a closing brace in it would end the field
    // early.
    if (name.trimmed().isEmpty() || name.contains('}') || name.contains(QChar(0)))
        refused("the driver name \"" + name + "\" is not one");
    QString s = "DRIVER={" + name.trimmed() + "};SERVER=" + odbcAttributeValue(info.host);
    // Port 0 means none is set and leaves the choice to the driver.
    if (info.port) s += ";PORT=" + QString::number(info.port);
    s += ";DATABASE=" + odbcAttributeValue(info.catalog) + ";UID=" + odbcAttributeValue(info.user) +
         ";PWD=" + odbcAttributeValue(info.password);
    for (const auto& [key, value] : attributes) {
        const QString k = key.trimmed();
        if (!attributeName.match(k).hasMatch()) refused("\"" + key + "\" is not an attribute name");
        // Compared trimmed and in lower case, so " Server " is refused as well.
        if (kConnectionFields.contains(k.toLower()))
            refused("the attribute " + k + " would replace a field of the connection string");
        s += ";" + k + "=" + odbcAttributeValue(value);
    }
    return s;
}

} // namespace db
