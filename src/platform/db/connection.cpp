#include "connection.h"

#include "internal.h"

#include <QAtomicInt>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>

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

// Braces an ODBC attribute value so that ";" or "}" inside it stays part of it.
QString odbcValue(const QString& v) {
    return '{' + QString(v).replace("}", "}}") + '}';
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

Connection::Connection() : name_(nextName()) {}

Connection::~Connection() {
    close();
}

void Connection::setFileMapper(std::function<QString(const QString&)> mapper) {
    fileMapper() = std::move(mapper);
}

QString Connection::odbcConnectString(const ConnectionInfo& info) {
    QString s = "DRIVER={FreeTDS};SERVER=" + odbcValue(info.host);
    if (info.port) s += ";PORT=" + QString::number(info.port);
    s += ";DATABASE=" + odbcValue(info.catalog) + ";UID=" + odbcValue(info.user) +
         ";PWD=" + odbcValue(info.password) + ";TDS_Version=7.4;ClientCharset=UTF-8";
    return s;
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
        if (info.connectTimeout) db.setConnectOptions(QString("connect_timeout=%1").arg(info.connectTimeout));
        break;
    case Provider::SqlOleDb:
        if (info.host.isEmpty())
            throw DbError("Server does not exist or access denied (no data source named).", 17);
        db = QSqlDatabase::addDatabase("QODBC", name_);
        db.setDatabaseName(odbcConnectString(info));
        if (info.connectTimeout)
            db.setConnectOptions(QString("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(info.connectTimeout));
        break;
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
    open_ = true;
}

void Connection::close() {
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

void Connection::requireOpen() const {
    if (!open_) throw DbError("Operation is not allowed when the object is closed.", 3704);
}

namespace {

// Local dates and times are stored as ISO text.
QVariant forProvider(Provider provider, const QVariant& v) {
    if (v.isNull()) return v;
    if (provider == Provider::LocalFile) {
        switch (v.typeId()) {
        case QMetaType::QDate:
            return v.toDate().toString("yyyy-MM-dd");
        case QMetaType::QDateTime:
            return v.toDateTime().toString("yyyy-MM-dd HH:mm:ss");
        case QMetaType::QTime:
            return v.toTime().toString("HH:mm:ss");
        default:
            return v;
        }
    }
    if (v.typeId() == QMetaType::QString) checkTextForProvider(provider, v.toString(), "A query value");
    return v;
}

} // namespace

Recordset readRows(QSqlQuery& q) {
    QStringList columns;
    std::vector<QVariantList> rows;
    if (!q.isSelect()) return {};
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        columns << rec.fieldName(i);
    while (q.next()) {
        QVariantList row;
        row.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant v = q.value(i);
            row << (v.isNull() ? QVariant() : v);
        }
        rows.push_back(std::move(row));
    }
    return Recordset(columns, std::move(rows));
}

Recordset Connection::execute(const QString& sql, const QVariantList& params) {
    requireOpen();
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok;
    if (params.isEmpty()) {
        ok = q.exec(sql);
    } else {
        if (!q.prepare(sql)) throw DbError(errorText(q.lastError()), errorNumber(q.lastError()));
        for (int i = 0; i < params.size(); ++i)
            q.bindValue(i, forProvider(info_.provider, params[i]));
        ok = q.exec();
    }
    if (!ok) throw DbError(errorText(q.lastError()), errorNumber(q.lastError()));
    return readRows(q);
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params) {
    Recordset rs = execute(sql, params);
    if (rs.eof() || rs.fieldCount() == 0) return {};
    return rs.field(0);
}

void Connection::transaction(const std::function<void()>& fn) {
    requireOpen();
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (!db.transaction()) throw DbError(errorText(db.lastError()), errorNumber(db.lastError()));
    try {
        fn();
    } catch (...) {
        db.rollback();
        throw;
    }
    if (!db.commit()) {
        const QSqlError e = db.lastError();
        db.rollback();
        throw DbError(errorText(e), errorNumber(e));
    }
}

} // namespace db
