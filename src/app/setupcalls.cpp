/*
 * Runs the setup and maintenance calls against two databases: passwords, outlet names and sold
 * tickets are read or written on the game server, the identity and the ticket copy in the local
 * file. Both connections come from the session, and nothing here opens them, so callers do that
 * first. Outlet codes and names pass checkField before the first statement. Local replacements
 * pair a delete with an insert in one transaction.
 */
#include "setupcalls.h"

#include "fieldcheck.h"
#include "platform/db/command.h"
#include "services.h"
#include "session.h"
#include "shared/formats.h"
#include "shared/scramble.h"

#include <vector>

namespace app {

std::optional<QVariant> outletPassword(const QString& agentCode) {
    checkField(protocolfields::Field::AgentCode, agentCode);
    db::Recordset rs = session().serverdb().execute(
        "select clientid, PASS from client_info where clientid = ?", {agentCode});
    if (rs.eof()) return std::nullopt;
    return rs["PASS"];
}

void recordOutletName(const QString& agentCode, const QString& outletName) {
    checkField(protocolfields::Field::AgentCode, agentCode);
    checkField(protocolfields::Field::OutletName, outletName);
    session().serverdb().execute("update client_info set client_name = ? where clientid = ?",
                                 {outletName, agentCode});
}

void storeIdentity(const QString& agentCode, const QString& outletName) {
    // The identity is sent as the outlet id of every later call.
    checkField(protocolfields::Field::AgentCode, agentCode);
    // Both checks precede the transaction, so a name that does not fit leaves the old identity row
    // in place.
    checkField(protocolfields::Field::OutletName, outletName);
    db::Connection& local = session().localdb();
    local.transaction([&] {
        local.execute("delete from setting");
        local.execute("insert into setting (brand_name, id, outlet_name) values (?, ?, ?)",
                      {scramble(kProduct), scramble(agentCode), scramble(outletName)});
    });
}

void clearIdentity() {
    session().localdb().execute("delete from setting");
}

QString policyPassword() {
    db::Recordset rs = session().serverdb().execute("select * from EPASSWORD");
    return fmt::trim(rs["epass1"].toString());
}

int rebuildLastTen(const QString& outletId, const QDate& day) {
    checkField(protocolfields::Field::OutletId, outletId);
    db::Recordset rs = session().serverdb().execute(
        "select TDATE, dr_no, DRAW_MRP, gametype, pur_sin, pur_dbl, pur_tpl, played, tq, tamt, barcode "
        "from trans_details where rid = ? and tdate = ? order by sold_clock",
        {outletId, fmt::serverDate(day)});
    // The server's rows are all collected before the local table is touched, so a link lost midway
    // leaves the old tickets.
    std::vector<QVariantList> rows;
    auto text = [](const QVariant& v) { return v.isNull() ? QVariant(QString()) : v; };
    for (; !rs.eof(); rs.moveNext()) {
        // The day goes in as every local ticket's day is stored, so the purge at login and the
        // ticket lists find it.
        rows.push_back({rs["TDATE"].isNull() ? QVariant(QString()) : QVariant(rs["TDATE"].toDate()),
                        text(rs["dr_no"]), text(rs["DRAW_MRP"]), text(rs["pur_sin"]), text(rs["pur_dbl"]),
                        text(rs["pur_tpl"]), text(rs["played"]), text(rs["tq"]), text(rs["tamt"]),
                        fmt::trim(rs["barcode"].toString()), fmt::trim(rs["gametype"].toString())});
    }
    if (rows.empty()) return 0;
    db::Connection& local = session().localdb();
    local.transaction([&] {
        local.execute("delete from lastten");
        // The values follow this column list, not the select's order: gametype is fourth in the
        // select but goes in last, as GTYPE.
        local.executeBatch(
            "insert into lastten (TDATE, DRAWNO, MRP, pur_sin, pur_dbl, pur_tpl, bets, TQ, TAMT, "
            "BARCODE, GTYPE) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            rows);
    });
    return int(rows.size());
}

} // namespace app
