#pragma once

#include "saleview.h"

#include <QString>
#include <exception>

namespace tx {

// The one way every window settles the sales, claims and cancels whose answer was lost, before it
// sells anything, when the link comes back and after a restart: each sale found sold is copied,
// taken off its board, printed once (marked as such) and told; one not sold is told, its stakes
// left standing; each claim and cancel is told with the status the server now shows.
class InDoubtFlow {
public:
    // The note a ticket found sold prints above its own lines.
    static const QString kTicketNote;

    // Whether a settling that cannot reach the server says so: a Buy does; a clock that tries
    // again on its next tick does not.
    enum class Unreachable { Tell, Quiet };
    // Nothing in doubt, or all of it settled: true. False when the server cannot be asked (the
    // operator is told, and everything is kept for the next try): nothing may be sold meanwhile.
    static bool settle(SaleView& view, Unreachable unreachable = Unreachable::Tell);
    // Whether no sale, claim or cancel waits for its lost answer: one look at the local file, as
    // every tick of a screen's clock asks it. Throws db::DbError.
    static bool nothingInDoubt();

    // What the operator is told when the link went during a sale, claim or cancel.
    static QString lostDuringSale(const QString& drawEntry);
    static QString lostDuringClaim(const QString& barcode, bool claim);
    // What the operator is told of a failure that is not the server's answer: a lost link in
    // words (what happened and what the terminal does next), anything else with its description.
    static QString failureText(const std::exception& e);
};

} // namespace tx
