#include "reports.h"

#include "app/session.h"
#include "platform/db/command.h"
#include "shared/formats.h"

namespace tx {

std::vector<SalesRow> salesReport(const QDate& from, const QDate& to, const QString& loginId,
                                  SalesReportType type) {
    db::Command cmd(app::session().serverdb(), "salerep_idNEW");
    cmd.in("@fdate", db::adVarChar, 10, fmt::serverDate(from))
        .in("@tdate", db::adVarChar, 10, fmt::serverDate(to))
        .in("@rid", db::adVarChar, 10, loginId)
        .in("@type", db::adVarChar, 10, type == SalesReportType::Summary ? "summary" : "detail");
    db::Recordset rs = cmd.execute();
    static const char* const columns[] = {"totalmrp", "CANCEL", "MRP",    "netpurchase",
                                          "pwt",      "opcash", "profit", "netpay"};
    std::vector<SalesRow> rows;
    rows.reserve(size_t(rs.recordCount()));
    for (; !rs.eof(); rs.moveNext()) {
        SalesRow r;
        r.date = rs["TDATE"];
        for (size_t i = 0; i < r.amounts.size(); ++i)
            r.amounts[i] = rs[columns[i]];
        rows.push_back(std::move(r));
    }
    return rows;
}

std::vector<ResultRow> resultReport(const reporttexts::ResultFilter& filter) {
    db::Command cmd(app::session().serverdb(), "TERGET_RESULT");
    cmd.in("@Qdate", db::adVarChar, 20, filter.day);
    if (filter.game) {
        cmd.in("@gtype", db::adVarChar, 10, *filter.game);
        if (filter.mrp) cmd.in("@Dmrp", db::adInteger, 0, *filter.mrp);
    }
    db::Recordset rs = cmd.execute();
    std::vector<ResultRow> rows;
    rows.reserve(size_t(rs.recordCount()));
    for (; !rs.eof(); rs.moveNext())
        rows.push_back(
            {rs["draw_no"], rs["draw_time"], rs["game_type"], rs["gmae_mrp"], rs["result"], rs["JACKPOT"]});
    return rows;
}

std::vector<LedgerRow> partyLedger(const QDate& from, const QDate& to, const QString& loginId) {
    db::Recordset rs = app::session().serverdb().execute(
        "select * from party_ledger where tdate between ? and ? and rid = ? order by sl desc",
        {fmt::serverDate(from), fmt::serverDate(to), loginId});
    static const char* const columns[] = {"opbal",     "MRP",       "pur",   "CLAIM",
                                          "cancelmrp", "cancelpur", "limit", "netbal"};
    std::vector<LedgerRow> rows;
    rows.reserve(size_t(rs.recordCount()));
    for (; !rs.eof(); rs.moveNext()) {
        LedgerRow r{rs["TDATE"], rs["ttime"], rs["tbar"], {}};
        for (size_t i = 0; i < r.amounts.size(); ++i)
            r.amounts[i] = rs[columns[i]];
        rows.push_back(std::move(r));
    }
    return rows;
}

} // namespace tx
