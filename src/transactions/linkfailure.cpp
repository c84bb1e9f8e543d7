#include "linkfailure.h"

#include "platform/db/dberror.h"

#include <QStringList>

namespace tx {

bool isLinkFailure(const std::exception& e) {
    const auto* d = dynamic_cast<const db::DbError*>(&e);
    if (!d) return false;
    if (d->number() == 3704) return true; // the connection object is closed
    // SQLSTATE class 08, "connection exception": what an ODBC driver reports, whatever its words.
    if (d->state().startsWith("08")) return true;
    // "Timeout expired": the call passed its deadline (ours on PostgreSQL, the driver's on ODBC);
    // whether the server carried it out is not known, as with a dropped link.
    if (d->state() == "HYT00" || d->state() == "HYT01") return true;
    // What the drivers say when the link goes: libpq (PostgreSQL) and the SQL Server ODBC drivers.
    static const QStringList kLinkTexts = {
        "server closed the connection",
        "no connection to the server",
        "could not receive data",
        "could not send data",
        "connection to server",
        "could not connect",
        "connection refused",
        "connection reset",
        "broken pipe",
        "ssl syscall",
        "terminating connection",
        "eof detected",
        "communication link failure",
        "general network error",
        "tcp provider",
        "unable to connect",
    };
    const QString text = d->description().toLower();
    for (const QString& t : kLinkTexts)
        if (text.contains(t)) return true;
    return false;
}

} // namespace tx
