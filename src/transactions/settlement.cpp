/*
 * Asks the game server to settle one outlet's tickets of a draw and copies the rows it answers
 * into a Settlement.
 */
#include "settlement.h"

#include "app/session.h"
#include "platform/db/command.h"
#include "shared/formats.h"

namespace tx {

Settlement settle(const QDate& day, const QString& loginId, int drawNo, int mrp, const QString& gtype) {
    db::Command cmd(app::session().serverdb(), "TER_BARCODE_UPDATE");
    cmd.in("@tdate", db::adVarChar, 10, fmt::serverDate(day))
        .in("@rid", db::adVarChar, 10, loginId)
        .in("@dno", db::adInteger, 0, drawNo)
        .in("@dmrp", db::adInteger, 0, mrp)
        .in("@gtype", db::adVarChar, 10, gtype)
        .out("@emsg", db::adVarChar, 10);
    db::Recordset rows = cmd.execute();
    Settlement s;
    s.ok = cmd.value("@emsg").toString() == "OK";
    // A refusal or a null text ends here, with no tickets and a total of 0.
    if (!s.ok) return s;
    for (; !rows.eof(); rows.moveNext()) {
        s.tickets.push_back({fmt::trim(rows["barcode"].toString()), rows["winamt"], rows["result"],
                             rows["JACKPOT"], rows["WIN"], rows["status1"]});
        // T_WIN is assigned, not added up: the last row's value stands, and with no rows the total
        // stays 0.
        s.totalWin = rows["T_WIN"].toDouble();
    }
    return s;
}

} // namespace tx
