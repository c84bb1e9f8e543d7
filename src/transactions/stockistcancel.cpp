/*
 * Cancels one ticket on the game server, checking the three texts before the command is built and
 * reading the result text before the balance.
 */
#include "stockistcancel.h"

#include "app/fieldcheck.h"
#include "app/session.h"
#include "claim.h"
#include "platform/db/command.h"

namespace tx {

StockistCancelAnswer cancelWithStockist(const QString& barcode, const QString& outletId,
                                        const QString& stockistId) {
    app::checkField(protocolfields::Field::Barcode, barcode);
    app::checkField(protocolfields::Field::OutletId, outletId);
    app::checkField(protocolfields::Field::StockistId, stockistId);
    db::Command cmd(app::session().serverdb(), "TER_tktcancel");
    cmd.in("@tbarcode", db::adVarChar, kBarcodeLength, barcode)
        .in("@rid", db::adVarChar, 10, outletId)
        .in("@sid", db::adVarChar, 10, stockistId)
        .in("@scom", db::adVarChar, 10, QStringLiteral("0"))
        .in("@rcom", db::adVarChar, 10, QStringLiteral("0"))
        .out("@retbal", db::adDouble)
        .out("@emsg", db::adVarChar, 50);
    cmd.execute();
    const QVariant emsg = cmd.value("@emsg");
    // Without this a null would turn into an empty message and pass for a refusal.
    if (emsg.isNull()) throw db::DbError("The server answered no result text.");
    StockistCancelAnswer a;
    a.message = emsg.toString();
    // A refused cancel keeps the default balance of 0, so callers must test cancelled() before
    // using it.
    if (!a.cancelled()) return a;
    const QVariant balance = cmd.value("@retbal");
    // Thrown after the server said "ok": this error doesn't mean that the ticket still stands.
    if (balance.isNull()) throw db::DbError("The server cancelled the ticket without its new balance.");
    a.balance = balance.toDouble();
    return a;
}

} // namespace tx
