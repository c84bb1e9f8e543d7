/*
 * Makes one call of the server's cancel procedure and turns its output parameters into a
 * CancelAnswer, whose message decides whether the other fields count.
 */
#include "cancel.h"

#include "app/fieldcheck.h"
#include "app/session.h"
#include "claim.h"
#include "platform/db/command.h"

namespace tx {

CancelAnswer cancel(const QString& barcode, const QString& outletId) {
    app::checkField(protocolfields::Field::Barcode, barcode);
    app::checkField(protocolfields::Field::OutletId, outletId);
    db::Command cmd(app::session().serverdb(), "TER_tktcancel");
    cmd.in("@tbarcode", db::adVarChar, kBarcodeLength, barcode)
        .in("@rid", db::adVarChar, 10, outletId)
        .out("@retbal", db::adDouble)
        .out("@stupdate", db::adVarChar, 50)
        .out("@emsg", db::adVarChar, 50);
    cmd.execute();
    const QVariant emsg = cmd.value("@emsg");
    // A null text is neither "ok" nor a refusal to show, so it must not pass as an empty message.
    if (emsg.isNull()) throw db::DbError("The server answered no result text.");
    CancelAnswer a;
    a.message = emsg.toString();
    // A refusal returns with balance still 0, so callers test cancelled() before taking it.
    if (!a.cancelled()) return a;
    const QVariant balance = cmd.value("@retbal");
    if (balance.isNull()) throw db::DbError("The server cancelled the ticket without its new balance.");
    a.balance = balance.toDouble();
    // Unlike the balance, a null status does not throw; it becomes an empty string.
    a.status = cmd.value("@stupdate").toString();
    return a;
}

} // namespace tx
