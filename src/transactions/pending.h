#pragma once

#include "ticketlist.h"

#include <QDate>
#include <QString>
#include <vector>

// The outlet's pending tickets of a date on the game server (TER_PEND_BARCODE).
namespace tx {

struct PendingList {
    // The server's answer: "OK" (or no answer text at all) lists the tickets; any other text is
    // a refusal to show as it stands.
    QString message;
    bool refused = false;
    std::vector<ListedTicket> tickets;
};

// Throws db::DbError when the call fails.
PendingList pendingTickets(const QDate& day, const QString& clientId);

} // namespace tx
