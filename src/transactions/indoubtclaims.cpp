#include "indoubtclaims.h"

#include "app/services.h"
#include "app/session.h"
#include "localstore.h"
#include "outlet.h"
#include "platform/db/dberror.h"

namespace tx {

namespace {
const char* kindText(InDoubtClaim::Kind k) {
    return k == InDoubtClaim::Kind::Claim ? "claim" : "cancel";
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

qint64 InDoubtClaims::begin(const InDoubtClaim& call) {
    db::Connection& local = app::session().localdb();
    qint64 id = 0;
    local.transaction([&] {
        local.execute("insert into indoubt (kind, state, barcode) values (?, 'sent', ?)",
                      {QString(kindText(call.kind)), call.barcode});
        id = local.scalar("select last_insert_rowid()").toLongLong();
    });
    return id;
}

void InDoubtClaims::settle(qint64 id) {
    app::session().localdb().execute("delete from indoubt where id = ?", {id});
}

std::vector<InDoubtClaim> InDoubtClaims::list() {
    std::vector<InDoubtClaim> out;
    // The same call lost twice is asked about once.
    for (db::Recordset rs = app::session().localdb().execute(
             "select min(id) as id, kind, barcode from indoubt where kind in ('claim', 'cancel') "
             "group by kind, barcode order by min(id)");
         !rs.eof(); rs.moveNext())
        out.push_back(
            {rs["barcode"].toString(),
             rs["kind"].toString() == "claim" ? InDoubtClaim::Kind::Claim : InDoubtClaim::Kind::Cancel,
             rs["id"].toLongLong()});
    return out;
}

void InDoubtClaims::clear() {
    app::session().localdb().execute("delete from indoubt where kind in ('claim', 'cancel')");
}

ClaimChecks InDoubtClaims::resolve() {
    ClaimChecks out;
    const std::vector<InDoubtClaim> calls = list();
    if (calls.empty()) return out;
    app::Session& s = app::session();
    if (!s.serverdb().isOpen()) app::reopenserver();
    // Today's tickets as the server holds them, and the balance: the server's word on each call.
    app::lasttenrefresh();
    out.balance = outletBalance(s.loginid);
    for (const InDoubtClaim& c : calls) {
        ClaimCheck check{c, std::nullopt};
        try {
            check.status = LocalStore::status(c.barcode);
        } catch (const db::DbError&) {
            // Unreadable here: the operator is told to send it again, and the server decides.
            check.status.reset();
        }
        out.checks.push_back(check);
    }
    clear();
    return out;
}

} // namespace tx
