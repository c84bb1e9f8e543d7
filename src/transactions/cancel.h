#pragma once

#include <QString>

// The cancel of a sold ticket on the game server (TER_tktcancel, its five-parameter list).
namespace tx {

struct CancelAnswer {
    QString message;    // "ok" when cancelled; otherwise the server's refusal, shown as it stands
    double balance = 0; // the outlet's balance after the cancel
    QString status;     // the ticket's new status, which its local copy takes
    bool cancelled() const { return message == "ok"; }
};

// Cancels a ticket of the outlet. Throws db::DbError on a failed call, an answer without its result
// text or a cancel without the new balance, and, before any call, a barcode or outlet id that does
// not fit its field (protocolfields).
CancelAnswer cancel(const QString& barcode, const QString& outletId);

} // namespace tx
