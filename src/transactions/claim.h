#pragma once

#include "shared/protocolfields.h"

#include <QString>

// The claim of a winning ticket on the game server (TER_tktclaimNEW).
namespace tx {

// The longest barcode the protocol carries; a longer one is refused before any call.
constexpr int kBarcodeLength = protocolfields::length(protocolfields::Field::Barcode);

struct ClaimAnswer {
    QString message;    // "ok" when paid; otherwise the server's refusal, shown as it stands
    double balance = 0; // the outlet's balance after the claim
    double won = 0;     // the amount paid for the ticket
    QString status;     // the ticket's new status, which its local copy takes
    bool paid() const { return message == "ok"; }
};

// Claims a ticket for the outlet. Throws db::DbError on a failed call, an answer without its result
// text or a paid claim without its amounts, and, before any call, a barcode or outlet id that does
// not fit its field (protocolfields).
ClaimAnswer claim(const QString& barcode, const QString& outletId);

} // namespace tx
