#pragma once

#include "ticketprinter.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace tx {

// A claim or cancel whose call failed without an answer: the server may have paid or refunded the
// ticket, or not.
struct InDoubtClaim {
    enum class Kind { Claim, Cancel };
    QString barcode;
    Kind kind = Kind::Claim;
    // The receipt a claim paid prints, as the claim would have printed it: none for the automatic
    // mode's claims.
    bool receipt = false;
    ClaimReceipt::Form receiptForm = ClaimReceipt::Form::Lobby;
    QString receiptId; // the outlet the receipt names
    qint64 id = 0;     // its row in the local file
};

// What the server now shows of a claim or cancel in doubt.
struct ClaimCheck {
    InDoubtClaim call;
    // The ticket's status in the server's list of today's tickets (empty while it has none);
    // nothing when the ticket is not in that list.
    std::optional<QString> status;
    // What the server's ledger shows it paid for the claim, or refunded for the cancel; nothing
    // when the ledger shows neither.
    std::optional<double> amount;
    // The outlet's balance as the server gives it now.
    std::optional<double> balance;
    bool done() const { return amount.has_value(); }
    // What the operator is told of it.
    QString report() const;
    // The receipt of a claim found paid, as its claim would have printed it.
    ClaimReceipt receipt(const QDateTime& now) const;
};

// The server's word on every claim and cancel in doubt, and the outlet's balance fetched with it.
struct ClaimChecks {
    std::vector<ClaimCheck> checks;
    std::optional<double> balance;
};

// The claims and cancels in doubt of this terminal, whatever screen made them, kept in the local
// file from before their call goes out until its answer is handled, so that neither a lost link
// nor a stopped program loses one. The server pays and refunds a ticket once, so none is sent again
// on its own: once the link is back, the local tickets are refreshed from the server and each call
// in doubt is told with the status the server now shows.
class InDoubtClaims {
public:
    // Writes the call before it goes out; returns its row. Throws db::DbError when the local file
    // cannot take it: then nothing may be sent.
    static qint64 begin(const InDoubtClaim& call);
    // Its answer is handled.
    static void settle(qint64 id);
    static std::vector<InDoubtClaim> list();
    // Refreshes today's tickets from the server and reads the outlet's balance, then answers each
    // call in doubt with its ticket's status and what the server's ledger shows it paid or refunded
    // for it; the list is emptied. Throws, keeping the list, when
    // the server cannot be asked.
    static ClaimChecks resolve();
    static void clear();
};

} // namespace tx
