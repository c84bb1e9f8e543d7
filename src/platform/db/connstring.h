#pragma once

#include <QString>

namespace db {

// The drivers a connection can be opened with. The word in "Provider=" picks one from a fixed
// list; a string without a provider that names the desktop-database driver opens the local file.
enum class Provider { Postgres, SqlOleDb, LocalFile };

// A classic connection string ("Provider=...;Data Source=host,port;User Id=...;...") parsed into
// typed fields. Values are quoted when the string is written, so a value holding ";" or "=" can
// never be read back as another field.
struct ConnectionInfo {
    Provider provider = Provider::Postgres;
    QString providerWord; // as written, for messages
    QString host;
    int port = 0; // 0: the driver's default
    QString user;
    QString password;
    QString catalog;
    int connectTimeout = 0; // seconds; 0: the driver's default
    QString file;           // local file (DBQ), in the form the caller wrote it
    QString driver;         // ODBC driver name of a local-file string

    // Throws DbError on a malformed string, a repeated field or an unknown provider.
    static ConnectionInfo parse(const QString& text);
    // Reads a provider word; throws DbError for any word outside the fixed list.
    static Provider providerFromWord(const QString& word);

    QString toString() const;
};

// Quotes a value for a connection string when it needs it: "a;b" -> "\"a;b\"".
QString quoteConnectionValue(const QString& value);

} // namespace db
