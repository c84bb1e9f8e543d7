/*
 * Makes one call of the server's claim procedure and checks its output parameters in order, result
 * text first and amounts after, before they become a ClaimAnswer.
 */
#include "claim.h"

#include "app/fieldcheck.h"
#include "app/session.h"
#include "platform/db/command.h"

namespace tx {

ClaimAnswer claim(const QString& barcode, const QString& outletId) {
    app::checkField(protocolfields::Field::Barcode, barcode);
    app::checkField(protocolfields::Field::OutletId, outletId);
    db::Command cmd(app::session().serverdb(), "TER_tktclaimNEW");
    cmd.in("@tbarcode", db::adVarChar, kBarcodeLength, barcode)
        .in("@rid", db::adVarChar, 10, outletId)
        .out("@retbal", db::adDouble)
        .out("@netwin", db::adDouble)
        .out("@stupdate", db::adVarChar, 100)
        .out("@emsg", db::adVarChar, 100);
    cmd.execute();
    const QVariant emsg = cmd.value("@emsg");
    // Without this check a null would turn into an empty message and look like a refusal with
    // nothing to show.
    if (emsg.isNull()) throw db::DbError("The server answered no result text.");
    ClaimAnswer a;
    a.message = emsg.toString();
    // On a refusal the amounts are not read: balance and won stay 0, and storing that balance
    // would show the outlet as empty.
    if (!a.paid()) return a;
    const QVariant balance = cmd.value("@retbal"), won = cmd.value("@netwin");
    // A paid claim without its figures would leave the balance and the receipt to a guess.
    if (balance.isNull() || won.isNull()) throw db::DbError("The server paid the claim without its amounts.");
    a.balance = balance.toDouble();
    a.won = won.toDouble();
    // A null status passes as an empty string, since only the amounts are required.
    a.status = cmd.value("@stupdate").toString();
    return a;
}

} // namespace tx
