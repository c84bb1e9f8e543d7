// The settlement call of one draw (TER_BARCODE_UPDATE), bound as the terminal binds it
// (transactions/settlement.cpp), for the server tests that settle what they sold.
#pragma once

#include "platform/db/command.h"
#include "platform/db/connection.h"

#include <QString>

namespace testsupport {

// What the server answered: its word ("OK", "Result Not Declared") and one row per ticket settled.
struct SettlementCall {
    QString emsg;
    db::Recordset rows;
};

inline SettlementCall settleDraw(db::Connection& game, const QString& outlet, int draw, int price,
                                 const QString& gameCode, const QString& day = "2026/12/17") {
    db::Command cmd(game, "TER_BARCODE_UPDATE");
    cmd.in("@tdate", db::adVarChar, 10, day)
        .in("@rid", db::adVarChar, 10, outlet)
        .in("@dno", db::adInteger, 0, draw)
        .in("@dmrp", db::adInteger, 0, price)
        .in("@gtype", db::adVarChar, 10, gameCode)
        .out("@emsg", db::adVarChar, 10);
    SettlementCall answer;
    answer.rows = cmd.execute();
    answer.emsg = cmd.value("@emsg").toString();
    return answer;
}

} // namespace testsupport
