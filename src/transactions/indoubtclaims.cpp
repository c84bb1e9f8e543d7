#include "indoubtclaims.h"

#include "app/services.h"
#include "app/session.h"
#include "localstore.h"
#include "outlet.h"
#include "platform/db/dberror.h"

namespace tx {

namespace {
std::vector<InDoubtClaim>& calls() {
    static std::vector<InDoubtClaim> list;
    return list;
}
} // namespace

QString ClaimCheck::report() const {
    const bool claim = call.kind == InDoubtClaim::Kind::Claim;
    const QString what = claim ? "claim" : "cancel";
    if (status)
        return "The " + what + " of ticket " + call.barcode +
               " lost its answer. The server now shows the ticket's status as \"" +
               (status->isEmpty() ? QString("none") : *status) + "\".";
    return "The " + what + " of ticket " + call.barcode + " lost its answer. " +
           (claim ? "Claim it again: the server pays a ticket once."
                  : "Cancel it again: the server refunds a ticket once.");
}

void InDoubtClaims::add(InDoubtClaim call) {
    // The same call lost twice is asked about once.
    for (const InDoubtClaim& c : calls())
        if (c.barcode == call.barcode && c.kind == call.kind) return;
    calls().push_back(std::move(call));
}

bool InDoubtClaims::empty() {
    return calls().empty();
}

const std::vector<InDoubtClaim>& InDoubtClaims::list() {
    return calls();
}

void InDoubtClaims::clear() {
    calls().clear();
}

ClaimChecks InDoubtClaims::resolve() {
    ClaimChecks out;
    if (calls().empty()) return out;
    app::Session& s = app::session();
    if (!s.serverdb().isOpen()) app::reopenserver();
    // Today's tickets as the server holds them, and the balance: the server's word on each call.
    app::lasttenrefresh();
    out.balance = outletBalance(s.loginid);
    for (const InDoubtClaim& c : calls()) {
        ClaimCheck check{c, std::nullopt};
        try {
            check.status = LocalStore::status(c.barcode);
        } catch (const db::DbError&) {
            // Unreadable here: the operator is told to send it again, and the server decides.
            check.status.reset();
        }
        out.checks.push_back(check);
    }
    calls().clear();
    return out;
}

} // namespace tx
