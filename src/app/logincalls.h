#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

// The calls of the start window: the directory lookup, the terminal's identity, the server's
// version, the outlet's record, what a login records, the news line and the exit password. The
// window collects what the operator typed, calls these and shows the answer. Each throws
// db::DbError on a failed call, and, before any call, for an outlet id that does not fit the
// server's field (protocolfields).
namespace app {

// The seven fields the directory answers for the product (provider, host, port, user, password,
// catalog, timeout); empty texts when it has no row.
struct DirectoryEntry {
    QString provider, host, port, user, password, catalog, timeout;
    // The game server's connection string: each field written as one value, so that a field
    // holding ";" or "=" cannot become another field.
    QString connectionString() const;
};
DirectoryEntry directoryEntry();

// The terminal's identity as stored (scrambled), or nothing without a setting row (first run);
// a row whose id is NULL answers a null value.
std::optional<QVariant> storedIdentity();

// The version the game server expects, blanks trimmed.
QString serverVersion();

// The outlet's record on the game server.
struct OutletRecord {
    QString clientId, password, status, stockistId, stockistName, printTicketFull;
    double amount = 0;
    std::optional<double> creditLimit;
};
std::optional<OutletRecord> outletRecord(const QString& loginId);

// What a successful login records: the balance in the local file, the login time on the server,
// the outlet's terminal as on (onoff_TER), and the settled local tickets of earlier days purged.
void recordLogin(const QString& loginId, double amount, const QDateTime& at);

// The news line shown in the lobby's ticker; empty when there is none.
QString newsLine();
// The exit password the game server holds, blanks trimmed.
QString exitPassword();

} // namespace app
