#pragma once

#include "connstring.h"
#include "dberror.h"
#include "recordset.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace db {

// One database connection: closed or open, opened on demand and left open. The driver comes
// from the connection string's provider (see ConnectionInfo); every failure is a DbError that
// carries the driver's text.
class Connection {
public:
    enum State { adStateClosed = 0, adStateOpen = 1 };

    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int state() const { return open_ ? adStateOpen : adStateClosed; }
    bool isOpen() const { return open_; }
    Provider provider() const { return info_.provider; }
    const ConnectionInfo& info() const { return info_; }

    // Opens with a classic connection string; a user or password given here wins over the
    // string's own. Throws DbError; the connection then stays closed.
    void open(const QString& connectionString, const QString& user = {}, const QString& password = {});
    void open(const ConnectionInfo& info);
    void close();

    // A plain query with its values bound by position ("?"). Rows, if any, are read at once.
    Recordset execute(const QString& sql, const QVariantList& params = {});
    // The first row's first column, or a null value when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    // A local transaction around fn: committed when fn returns, rolled back when it throws.
    void transaction(const std::function<void()>& fn);

    // The Qt connection name; for the procedure caller.
    QString qtName() const { return name_; }

    // Maps the file named in a local-file string (a Windows path) to a real path. Installed once by
    // the program; without one the name is used as it stands.
    static void setFileMapper(std::function<QString(const QString&)> mapper);

    // The text of an ODBC connection to SQL Server through FreeTDS for these fields.
    static QString odbcConnectString(const ConnectionInfo& info);

private:
    void requireOpen() const;

    QString name_;
    ConnectionInfo info_;
    bool open_ = false;
};

// Raises a DbError when a text holds a character the server cannot store (PostgreSQL texts
// cannot hold the code 0: the driver would cut the text there without a word).
void checkTextForProvider(Provider provider, const QString& text, const QString& what);

} // namespace db
