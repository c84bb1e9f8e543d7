#pragma once

#include "connstring.h"
#include "dberror.h"
#include "odbcdriver.h"
#include "recordset.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

struct pg_conn;
struct sqlite3;

namespace db {

class StatementCache;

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
    // Open, but its link is known to be gone: libpq found the PostgreSQL connection broken (the
    // server restarted, the network went). Every call on it fails; only a new connection serves.
    bool linkBroken() const;
    Provider provider() const { return info_.provider; }
    const ConnectionInfo& info() const { return info_; }

    // Opens with a classic connection string; a user or password given here wins over the
    // string's own. Throws DbError; the connection then stays closed.
    void open(const QString& connectionString, const QString& user = {}, const QString& password = {});
    void open(const ConnectionInfo& info);
    void close();

    // A plain query with its values bound by position ("?"). Rows, if any, are read at once. A
    // query with values is prepared the first time its text runs on this connection; later runs
    // only execute it. A query without values is sent as it stands.
    Recordset execute(const QString& sql, const QVariantList& params = {});
    // The first row's first column, or a null value when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    // Runs one statement once per row of values: prepared once, every row inside one transaction
    // (the caller's, when one is open). columns picks each row's values, in the statement's order;
    // empty takes the whole row. Throws DbError at the first row that fails: no row is kept then.
    void executeBatch(const QString& sql, const std::vector<QVariantList>& rows,
                      const QList<int>& columns = {});

    // A transaction around fn: committed when fn returns, rolled back when it throws. Inside an
    // open transaction fn joins it.
    void transaction(const std::function<void()>& fn);
    bool inTransaction() const { return inTransaction_; }

    // The Qt connection name, the prepared statements and, on PostgreSQL, the driver's libpq
    // connection that they run on; on ODBC the driver's connection handle (an SQLHDBC) and the
    // quote a procedure's name needs on a server that would fold its case (null: none); for the
    // procedure caller. On the local file the driver's SQLite connection, for the row-by-row insert.
    QString qtName() const { return name_; }
    StatementCache& statements() { return *statements_; }
    pg_conn* pg() const { return pg_; }
    sqlite3* lite() const { return lite_; }
    void* odbc() const { return odbc_; }
    QChar procedureQuote() const { return procedureQuote_; }
    // On ODBC: whether a call of the procedure needs a transaction around it, because its rows come
    // through a cursor that lives as long as its transaction (a PostgreSQL server's refcursor, seen
    // in the procedure's declaration, asked once per procedure). Never on SQL Server.
    bool odbcCallNeedsTransaction(const QString& procedure);

    // Maps the file named in a local-file string (a Windows path) to a real path. Installed once by
    // the program; without one the name is used as it stands.
    static void setFileMapper(std::function<QString(const QString&)> mapper);

    // The ODBC driver and attributes the SQL Server provider opens with (by default FreeTDS with
    // TDS 7.4). Installed by the program from its settings before it opens a connection.
    static void setOdbcDriver(const OdbcDriver& driver);
    static const OdbcDriver& odbcDriver();
    // The text of an ODBC connection to SQL Server through the installed driver for these fields.
    // Throws DbError for a driver setting that cannot be used.
    static QString odbcConnectString(const ConnectionInfo& info);

private:
    void requireOpen() const;
    void useWriteAheadLog();
    void pgTransaction(const std::function<void()>& fn);
    Recordset executePostgres(const QString& sql, const QVariantList& params);
    Recordset executeOdbc(const QString& sql, const QVariantList& params);
    Recordset executeLocal(const QString& sql, const QVariantList& params);

    QString name_;
    ConnectionInfo info_;
    bool open_ = false;
    bool inTransaction_ = false;
    pg_conn* pg_ = nullptr;
    sqlite3* lite_ = nullptr;
    void* odbc_ = nullptr;
    QChar procedureQuote_;
    bool odbcCursorServer_ = false;
    QHash<QString, bool> odbcCursorCalls_;
    std::unique_ptr<StatementCache> statements_;
};

// Raises a DbError when a text holds a character the server cannot store (PostgreSQL texts
// cannot hold the code 0: the driver would cut the text there without a word).
void checkTextForProvider(Provider provider, const QString& text, const QString& what);

} // namespace db
