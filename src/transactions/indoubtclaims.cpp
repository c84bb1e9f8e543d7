/*
 * Keeps each claim or cancel as a row of the local table indoubt while its answer is outstanding,
 * and turns rows left behind into something the operator can be told. begin writes the row before
 * the call goes out, and settle deletes it once the answer is handled. What remains is read by
 * list, and resolve matches it against the server's ledger and the refreshed local tickets, then
 * empties it. The resulting ClaimCheck words its own report and builds its own receipt. Sales
 * share the table, so the statements that touch several rows name the two kinds.
 */
#include "indoubtclaims.h"

#include "app/services.h"
#include "app/session.h"
#include "localstore.h"
#include "outlet.h"
#include "platform/db/dberror.h"
#include "shared/formats.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace tx {

namespace {
const char* kindText(InDoubtClaim::Kind k) {
    return k == InDoubtClaim::Kind::Claim ? "claim" : "cancel";
}
} // namespace

// The ledger's amount outranks the status: once money moved, the status adds nothing. With
// neither, the operator is told to send the call again.
QString ClaimCheck::report() const {
    const bool claim = call.kind == InDoubtClaim::Kind::Claim;
    const QString what = claim ? "claim" : "cancel";
    if (amount) {
        const QString left = balance ? " The balance is Rs." + fmt::number(*balance) + "." : QString();
        return claim ? "The claim of ticket " + call.barcode + " lost its answer. The server paid it: Rs." +
                           fmt::number(*amount) + "." + left
                     : "The cancel of ticket " + call.barcode +
                           " lost its answer. The server cancelled it and refunded Rs." +
                           fmt::number(*amount) + "." + left;
    }
    if (status)
        return "The " + what + " of ticket " + call.barcode +
               " lost its answer. The server now shows the ticket's status as \"" +
               (status->isEmpty() ? QString("none") : *status) + "\".";
    return "The " + what + " of ticket " + call.barcode + " lost its answer. " +
           (claim ? "Claim it again: the server pays a ticket once."
                  : "Cancel it again: the server refunds a ticket once.");
}

// Meant for a claim whose done() is true; without an amount the receipt would be made out for 0.
ClaimReceipt ClaimCheck::receipt(const QDateTime& now) const {
    return ClaimReceipt::of(call.receiptForm, call.receiptId, call.barcode, amount.value_or(0),
                            status.value_or(QString()), now);
}

qint64 InDoubtClaims::begin(const InDoubtClaim& call) {
    db::Connection& local = app::session().localdb();
    qint64 id = 0;
    const QJsonObject receipt{{"receipt", call.receipt},
                              {"form", call.receiptForm == ClaimReceipt::Form::Lobby ? "lobby" : "screen"},
                              {"outlet", call.receiptId}};
    // Insert and row number share one transaction, so the number read back is this call's own.
    local.transaction([&] {
        local.execute("insert into indoubt (kind, state, barcode, call) values (?, 'sent', ?, ?)",
                      {QString(kindText(call.kind)), call.barcode,
                       QString::fromUtf8(QJsonDocument(receipt).toJson(QJsonDocument::Compact))});
        id = local.scalar("select last_insert_rowid()").toLongLong();
    });
    return id;
}

void InDoubtClaims::settle(qint64 id) {
    app::session().localdb().execute("delete from indoubt where id = ?", {id});
}

// A ticket both claimed and cancelled gives two entries. Each carries its lowest row number, so
// deleting by that id leaves a repeated call's later rows; clear takes them all.
std::vector<InDoubtClaim> InDoubtClaims::list() {
    std::vector<InDoubtClaim> out;
    // The same call lost twice is asked about once.
    for (db::Recordset rs = app::session().localdb().execute(
             "select min(id) as id, kind, barcode, min(call) as call from indoubt where kind in ('claim', "
             "'cancel') group by kind, barcode order by min(id)");
         !rs.eof(); rs.moveNext()) {
        InDoubtClaim c;
        c.barcode = rs["barcode"].toString();
        c.kind = rs["kind"].toString() == "claim" ? InDoubtClaim::Kind::Claim : InDoubtClaim::Kind::Cancel;
        // A row kept before its receipt was noted prints none.
        const QJsonObject o = QJsonDocument::fromJson(rs["call"].toString().toUtf8()).object();
        c.receipt = o["receipt"].toBool();
        c.receiptForm =
            o["form"].toString() == "screen" ? ClaimReceipt::Form::Screen : ClaimReceipt::Form::Lobby;
        c.receiptId = o["outlet"].toString();
        c.id = rs["id"].toLongLong();
        out.push_back(c);
    }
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
    // The connection and the refresh come first because the status below is read from the local
    // copy.
    app::ensureServer();
    // Today's tickets as the server holds them, and the balance: the server's word on each call.
    app::lasttenrefresh();
    out.balance = outletBalance(s.loginid);
    for (const InDoubtClaim& c : calls) {
        ClaimCheck check{c, std::nullopt, std::nullopt, out.balance};
        try {
            check.status = LocalStore::status(c.barcode);
        } catch (const db::DbError&) {
            // Unreadable here: the operator is told to send it again, and the server decides.
            check.status.reset();
        }
        // The ledger names what the server paid or refunded for the ticket, whatever words its
        // status takes.
        const db::Recordset rs = s.serverdb().execute(
            "select claim, cancelmrp from party_ledger where rid = ? and tbar = ?", {s.loginid, c.barcode});
        // A null or zero column is no payment and is passed over. With rows of 0 and 250 the
        // amount is 250; with no positive row it stays unset and done() is false.
        for (const QVariantList& row : rs.rows()) {
            const double v = (c.kind == InDoubtClaim::Kind::Claim ? row[0] : row[1]).toDouble();
            if (v > 0) check.amount = v;
        }
        out.checks.push_back(check);
    }
    // Reached only after each call has its check. A throw before this keeps the rows, so a second
    // run starts from the same list.
    clear();
    return out;
}

} // namespace tx
