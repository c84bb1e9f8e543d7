#include "connection.h"

#include "calldeadline.h"
#include "internal.h"
#include "lite.h"
#include "odbc.h"
#include "pgparams.h"
#include "pq.h"
#include "statementcache.h"

#include <QAtomicInt>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QStringList>
#include <QTime>
#include <libpq-fe.h>

namespace db {

namespace {

std::function<QString(const QString&)>& fileMapper() {
    static std::function<QString(const QString&)> mapper;
    return mapper;
}

QString nextName() {
    static QAtomicInt counter;
    return QString("vx_conn_%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

OdbcDriver& installedOdbcDriver() {
    static OdbcDriver driver;
    return driver;
}

// Keepalives find a link that went silent between calls, so that the next call fails at once
// instead of waiting for its deadline; the user timeout drops a link whose sent data stays
// unacknowledged as long as a call may wait.
QString pgLinkOptions(int connectTimeout) {
    QStringList options;
    if (connectTimeout) options << QString("connect_timeout=%1").arg(connectTimeout);
    options << "keepalives=1"
            << "keepalives_idle=10"
            << "keepalives_interval=5"
            << "keepalives_count=3";
    if (CallDeadline::seconds() > 0)
        options << QString("tcp_user_timeout=%1").arg(CallDeadline::seconds() * 1000);
    return options.join(';');
}

} // namespace

int errorNumber(const QSqlError& e) {
    bool ok = false;
    const int n = e.nativeErrorCode().toInt(&ok);
    return ok && n != 0 ? n : DbError::kGenericNumber;
}

QString errorText(const QSqlError& e) {
    QString t = e.databaseText().trimmed();
    if (t.isEmpty()) t = e.driverText().trimmed();
    if (t.isEmpty()) t = e.text().trimmed();
    return t;
}

void checkTextForProvider(Provider provider, const QString& text, const QString& what) {
    if (provider == Provider::Postgres && text.contains(QChar(0)))
        throw DbError(what + ": a text with the character code 0 cannot be sent to this server", 3421);
}

Connection::Connection() : name_(nextName()), statements_(std::make_unique<StatementCache>()) {}

Connection::~Connection() {
    close();
}

void Connection::setFileMapper(std::function<QString(const QString&)> mapper) {
    fileMapper() = std::move(mapper);
}

void Connection::setOdbcDriver(const OdbcDriver& driver) {
    installedOdbcDriver() = driver;
}

const OdbcDriver& Connection::odbcDriver() {
    return installedOdbcDriver();
}

QString Connection::odbcConnectString(const ConnectionInfo& info) {
    return odbcDriver().connectString(info);
}

void Connection::open(const QString& connectionString, const QString& user, const QString& password) {
    ConnectionInfo info = ConnectionInfo::parse(connectionString);
    if (!user.isEmpty()) info.user = user;
    if (!password.isEmpty()) info.password = password;
    open(info);
}

void Connection::open(const ConnectionInfo& info) {
    if (open_) throw DbError("Operation is not allowed when the object is open.", 3705);
    info_ = info;
    QSqlDatabase db;
    switch (info.provider) {
    case Provider::LocalFile: {
        const QString path = fileMapper() ? fileMapper()(info.file) : info.file;
        // The driver would create a missing file; the delivered file is the only valid one.
        if (!QFileInfo(path).isFile()) throw DbError("Could not find file '" + info.file + "'.", -1811);
        db = QSqlDatabase::addDatabase("QSQLITE", name_);
        db.setDatabaseName(path);
        break;
    }
    case Provider::Postgres:
        if (info.host.isEmpty())
            throw DbError("Server does not exist or access denied (no data source named).", 17);
        db = QSqlDatabase::addDatabase("QPSQL", name_);
        db.setHostName(info.host);
        if (info.port) db.setPort(info.port);
        db.setUserName(info.user);
        db.setPassword(info.password);
        db.setDatabaseName(info.catalog);
        db.setConnectOptions(pgLinkOptions(info.connectTimeout));
        break;
    case Provider::SqlOleDb: {
        if (info.host.isEmpty())
            throw DbError("Server does not exist or access denied (no data source named).", 17);
        const QString text = odbcConnectString(info); // may refuse the settings before anything opens
        db = QSqlDatabase::addDatabase("QODBC", name_);
        db.setDatabaseName(text);
        if (info.connectTimeout)
            db.setConnectOptions(QString("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(info.connectTimeout));
        break;
    }
    }
    if (!db.isValid()) {
        db = {};
        QSqlDatabase::removeDatabase(name_);
        throw DbError("The database driver for this provider is not installed.", 3706);
    }
    if (!db.open()) {
        const QSqlError e = db.lastError();
        db = {};
        QSqlDatabase::removeDatabase(name_);
        throw DbError(errorText(e), errorNumber(e));
    }
    if (info.provider == Provider::Postgres) {
        pg_ = pgHandle(db);
        if (!pg_) {
            db.close();
            db = {};
            QSqlDatabase::removeDatabase(name_);
            throw DbError("The PostgreSQL driver hands out no connection handle.", 3706);
        }
    }
    if (info.provider == Provider::LocalFile) {
        lite_ = liteHandle(db);
        if (!lite_) {
            db.close();
            db = {};
            QSqlDatabase::removeDatabase(name_);
            throw DbError("The SQLite driver hands out no connection handle.", 3706);
        }
    }
    if (info.provider == Provider::SqlOleDb) {
        odbc_ = odbcHandle(db);
        if (!odbc_) {
            db.close();
            db = {};
            QSqlDatabase::removeDatabase(name_);
            throw DbError("The ODBC driver hands out no connection handle.", 3706);
        }
        const OdbcNames names = odbcNames(odbc_);
        procedureQuote_ = names.folded ? names.quote : QChar();
        odbcCursorServer_ = odbcCursorsNeedTransaction(odbc_);
    }
    open_ = true;
    if (info.provider == Provider::LocalFile) {
        try {
            useWriteAheadLog();
        } catch (...) {
            db = {};
            close();
            throw;
        }
    }
}

// The installer makes the file in write-ahead-log mode, which the file keeps; a file that lost it
// (copied back from an old backup, made by hand) is switched here. A sale is then one append and
// one sync of the log instead of a journal file and several syncs. The sync level is not kept by
// the file and is set on every open: FULL syncs the log at each commit, so a sale the terminal has
// reported as stored survives a power loss. NORMAL would sync only at checkpoints, and a power loss
// could then roll back sales that were already committed and printed.
void Connection::useWriteAheadLog() {
    auto run = [&](const QString& sql) { return scalar(sql).toString(); };
    QString mode = run("PRAGMA journal_mode");
    if (mode.compare("wal", Qt::CaseInsensitive) != 0) mode = run("PRAGMA journal_mode=WAL");
    if (mode.compare("wal", Qt::CaseInsensitive) != 0)
        throw DbError("The local database cannot keep a write-ahead log (journal mode " + mode + ").", 3709);
    run("PRAGMA synchronous=FULL");
}

void Connection::close() {
    inTransaction_ = false;
    // The statements go before the connection they were prepared on.
    statements_->clear();
    pg_ = nullptr;
    lite_ = nullptr;
    odbc_ = nullptr;
    procedureQuote_ = QChar();
    odbcCursorServer_ = false;
    odbcCursorCalls_.clear();
    if (!QSqlDatabase::contains(name_)) {
        open_ = false;
        return;
    }
    {
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name_);
    open_ = false;
}

bool Connection::linkBroken() const {
    return open_ && pg_ && PQstatus(pg_) == CONNECTION_BAD;
}

void Connection::requireOpen() const {
    if (!open_) throw DbError("Operation is not allowed when the object is closed.", 3704);
}

// Local dates and times are stored as ISO text.
QVariant forProvider(Provider provider, const QVariant& v) {
    if (v.isNull()) return v;
    if (provider == Provider::LocalFile) {
        switch (v.typeId()) {
        case QMetaType::QDate:
            return v.toDate().toString(Qt::ISODate);
        case QMetaType::QDateTime:
            return v.toDateTime().toString("yyyy-MM-dd HH:mm:ss");
        case QMetaType::QTime:
            return v.toTime().toString(Qt::ISODate);
        default:
            return v;
        }
    }
    if (v.typeId() == QMetaType::QString) checkTextForProvider(provider, v.toString(), "A query value");
    return v;
}

namespace {

void checkWidth(const StatementCache::Statement& s, int values) {
    if (s.width >= 0 && values != s.width)
        throw DbError(QString("Parameter count mismatch (%1 values for %2).").arg(values).arg(s.width));
}

} // namespace

Recordset Connection::execute(const QString& sql, const QVariantList& params) {
    requireOpen();
    if (pg_) return CallDeadline::run(PQsocket(pg_), [&] { return executePostgres(sql, params); });
    if (odbc_) return executeOdbc(sql, params);
    return executeLocal(sql, params);
}

// One round trip on libpq: a statement with values is prepared once and then only executed; one
// without is sent as it stands.
Recordset Connection::executePostgres(const QString& sql, const QVariantList& params) {
    if (params.isEmpty()) return pgRows(pgChecked(pg_, PQexec(pg_, sql.toUtf8().constData())).get());
    QVariantList values;
    values.reserve(params.size());
    for (const QVariant& v : params)
        values << forProvider(info_.provider, v); // may refuse a value before anything is sent
    StatementCache::Statement& s = statements_->get(pg_, sql);
    return pgRows(runPrepared(pg_, s, PgParams(values)));
}

// On the local file a statement with values is prepared once and then only run; one without is
// prepared for its run alone.
Recordset Connection::executeLocal(const QString& sql, const QVariantList& params) {
    if (params.isEmpty()) return liteRun(lite_, litePrepare(lite_, sql).get(), {});
    QVariantList values;
    values.reserve(params.size());
    for (const QVariant& v : params)
        values << forProvider(info_.provider, v); // may refuse a value before anything is sent
    StatementCache::Statement& s = statements_->get(lite_, sql);
    try {
        return liteRun(lite_, s.lite.get(), values);
    } catch (const DbError&) {
        s.stale = true;
        throw;
    }
}

bool Connection::odbcCallNeedsTransaction(const QString& procedure) {
    if (!odbc_ || !odbcCursorServer_) return false;
    const auto known = odbcCursorCalls_.constFind(procedure);
    if (known != odbcCursorCalls_.constEnd()) return *known;
    // 1790: the refcursor type, among the function's arguments, OUT ones included.
    const bool cursor = executeOdbc("SELECT count(*) FROM pg_proc WHERE proname = ? AND "
                                    "1790 = ANY(coalesce(proallargtypes, proargtypes::oid[]))",
                                    {procedure})
                            .field(0)
                            .toInt() > 0;
    odbcCursorCalls_.insert(procedure, cursor);
    return cursor;
}

// One statement through the ODBC interface, its values typed by what they hold.
Recordset Connection::executeOdbc(const QString& sql, const QVariantList& params) {
    std::vector<OdbcValue> values;
    values.reserve(size_t(params.size()));
    for (const QVariant& v : params)
        values.push_back(OdbcValue::of(forProvider(info_.provider, v)));
    return odbcRun(odbc_, sql, values);
}

const pg_result* runPrepared(pg_conn* pg, StatementCache::Statement& s, const PgParams& values) {
    checkWidth(s, values.count());
    s.answer.reset();
    try {
        s.answer = pgChecked(pg, PQexecPrepared(pg, s.name.constData(), values.count(), values.values(),
                                                values.lengths(), values.formats(), 0));
    } catch (const DbError&) {
        s.stale = true;
        throw;
    }
    s.width = values.count();
    return s.answer.get();
}

void sendPrepared(pg_conn* pg, StatementCache::Statement& s, const PgParams& values) {
    checkWidth(s, values.count());
    s.answer.reset();
    if (!PQsendQueryPrepared(pg, s.name.constData(), values.count(), values.values(), values.lengths(),
                             values.formats(), 0)) {
        s.stale = true;
        pgChecked(pg, nullptr);
    }
    s.width = values.count();
}

void Connection::executeBatch(const QString& sql, const std::vector<QVariantList>& rows,
                              const QList<int>& columns) {
    requireOpen();
    if (rows.empty()) return;
    transaction([&] {
        if (pg_) {
            // Bounded row by row: a long batch that keeps going is not cut.
            CallDeadline deadline(PQsocket(pg_));
            try {
                StatementCache::Statement& s = statements_->get(pg_, sql);
                QVariantList values;
                for (const QVariantList& row : rows) {
                    const int n = columns.isEmpty() ? int(row.size()) : int(columns.size());
                    values.clear();
                    for (int i = 0; i < n; ++i)
                        values << forProvider(info_.provider, row.at(columns.isEmpty() ? i : columns[i]));
                    runPrepared(pg_, s, PgParams(values));
                    deadline.renew();
                }
            } catch (const DbError&) {
                if (deadline.expired()) throw deadline.error();
                throw;
            }
            return;
        }
        if (odbc_) {
            for (const QVariantList& row : rows) {
                const int n = columns.isEmpty() ? int(row.size()) : int(columns.size());
                QVariantList values;
                for (int i = 0; i < n; ++i)
                    values << row.at(columns.isEmpty() ? i : columns[i]);
                executeOdbc(sql, values);
            }
            return;
        }
        runLocalBatch(lite_, sql, rows, columns);
    });
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params) {
    Recordset rs = execute(sql, params);
    if (rs.eof() || rs.fieldCount() == 0) return {};
    return rs.field(0);
}

void Connection::transaction(const std::function<void()>& fn) {
    requireOpen();
    if (inTransaction_) {
        fn();
        return;
    }
    if (odbc_) {
        odbcBegin(odbc_);
        inTransaction_ = true;
        try {
            fn();
        } catch (...) {
            inTransaction_ = false;
            if (odbc_) odbcEnd(odbc_, false);
            throw;
        }
        inTransaction_ = false;
        odbcEnd(odbc_, true);
        return;
    }
    if (pg_) {
        pgTransaction(fn);
        return;
    }
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (!db.transaction()) throw DbError(errorText(db.lastError()), errorNumber(db.lastError()));
    inTransaction_ = true;
    try {
        fn();
    } catch (...) {
        inTransaction_ = false;
        db.rollback();
        throw;
    }
    inTransaction_ = false;
    if (!db.commit()) {
        const QSqlError e = db.lastError();
        db.rollback();
        throw DbError(errorText(e), errorNumber(e));
    }
}

// On PostgreSQL the transaction's statements go through libpq, as every call does: a failure to
// begin or end one on a connection the link left broken then reports libpq's own words and state
// (a lost link), where Qt's driver reports an empty error.
void Connection::pgTransaction(const std::function<void()>& fn) {
    const auto statement = [&](const char* sql) {
        CallDeadline::run(PQsocket(pg_), [&] { return pgChecked(pg_, PQexec(pg_, sql)); });
    };
    // The first failure is what the caller is told; a rollback adds nothing to it, and on a broken
    // link none is tried.
    const auto rollback = [&] {
        if (PQstatus(pg_) != CONNECTION_OK || PQtransactionStatus(pg_) == PQTRANS_IDLE) return;
        try {
            statement("ROLLBACK");
        } catch (const DbError&) {
        }
    };
    statement("BEGIN");
    inTransaction_ = true;
    try {
        fn();
    } catch (...) {
        inTransaction_ = false;
        rollback();
        throw;
    }
    inTransaction_ = false;
    try {
        statement("COMMIT");
    } catch (...) {
        rollback();
        throw;
    }
}

} // namespace db
