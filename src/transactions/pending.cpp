/*
 * Calls the server's procedure, judges its @emsg answer before reading any row, then turns each
 * row into a ListedTicket with the text helpers of the ticket list.
 */
#include "pending.h"

#include "app/session.h"
#include "platform/db/command.h"
#include "shared/formats.h"

namespace tx {

PendingList pendingTickets(const QDate& day, const QString& clientId) {
    db::Command cmd(app::session().serverdb(), "TER_PEND_BARCODE");
    cmd.in("@tdate", db::adVarChar, 20, fmt::serverDate(day))
        .in("@rid", db::adVarChar, 10, clientId)
        .out("@emsg", db::adVarChar, 50);
    db::Recordset rows = cmd.execute();
    PendingList list;
    const QVariant emsg = cmd.value("@emsg");
    list.message = emsg.toString();
    // Null or exactly "OK" goes on to the rows; any other text returns with the message set and no
    // tickets.
    list.refused = !emsg.isNull() && list.message != "OK";
    if (list.refused) return list;
    list.tickets.reserve(size_t(rows.recordCount()));
    for (; !rows.eof(); rows.moveNext()) {
        const QVariant jackpot = rows["JACKPOT"];
        // The values fill ListedTicket by position, so their order must follow its fields. A null
        // jackpot becomes nullopt, distinct from a blank one.
        list.tickets.push_back(
            {listText(rows["barcode"]), listText(rows["dr_no"]), fmt::trim(listText(rows["gametype"])),
             fmt::trim(listText(rows["DRAW_MRP"])),
             listedBets(listText(rows["barcode"]), listText(rows["gametype"]), listText(rows["TPLAYED"])),
             listText(rows["tamt"]), settledText(rows["winamt"]), settledText(rows["result"]),
             jackpot.isNull() ? std::nullopt : std::optional<QString>(fmt::trim(listText(jackpot))),
             settledText(rows["WIN"]), settledText(rows["status1"])});
    }
    return list;
}

} // namespace tx
