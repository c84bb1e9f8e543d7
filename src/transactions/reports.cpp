#include "reports.h"

#include "app/session.h"
#include "platform/db/command.h"
#include "shared/formats.h"

#include <vector>

namespace tx {

namespace {

// The columns a report reads from every row, found by name once.
struct Columns {
    Columns(const db::Recordset& rs, std::vector<const char*> names) : names(std::move(names)) {
        for (const char* name : this->names)
            index.push_back(rs.indexOf(name));
    }
    // Column i of the current row. A column the answer lacks is refused with its name, as reading
    // it by name refuses it.
    QVariant at(const db::Recordset& rs, size_t i) const {
        return index[i] < 0 ? rs.field(names[i]) : rs.field(index[i]);
    }
    std::vector<const char*> names;
    std::vector<int> index;
};

} // namespace

std::vector<SalesRow> salesReport(const QDate& from, const QDate& to, const QString& loginId,
                                  SalesReportType type) {
    db::Command cmd(app::session().serverdb(), "salerep_idNEW");
    cmd.in("@fdate", db::adVarChar, 10, fmt::serverDate(from))
        .in("@tdate", db::adVarChar, 10, fmt::serverDate(to))
        .in("@rid", db::adVarChar, 10, loginId)
        .in("@type", db::adVarChar, 10, type == SalesReportType::Summary ? "summary" : "detail");
    db::Recordset rs = cmd.execute();
    const Columns columns(
        rs, {"TDATE", "totalmrp", "CANCEL", "MRP", "netpurchase", "pwt", "opcash", "profit", "netpay"});
    std::vector<SalesRow> rows;
    rows.reserve(size_t(rs.recordCount()));
    for (; !rs.eof(); rs.moveNext()) {
        SalesRow r;
        r.date = columns.at(rs, 0);
        for (size_t i = 0; i < r.amounts.size(); ++i)
            r.amounts[i] = columns.at(rs, i + 1);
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
    const Columns columns(rs, {"draw_no", "draw_time", "game_type", "gmae_mrp", "result", "JACKPOT"});
    std::vector<ResultRow> rows;
    rows.reserve(size_t(rs.recordCount()));
    for (; !rs.eof(); rs.moveNext())
        rows.push_back({columns.at(rs, 0), columns.at(rs, 1), columns.at(rs, 2), columns.at(rs, 3),
                        columns.at(rs, 4), columns.at(rs, 5)});
    return rows;
}

std::vector<LedgerRow> partyLedger(const QDate& from, const QDate& to, const QString& loginId) {
    db::Recordset rs = app::session().serverdb().execute(
        "select * from party_ledger where tdate between ? and ? and rid = ? order by sl desc",
        {fmt::serverDate(from), fmt::serverDate(to), loginId});
    const Columns columns(rs, {"TDATE", "ttime", "tbar", "opbal", "MRP", "pur", "CLAIM", "cancelmrp",
                               "cancelpur", "limit", "netbal"});
    std::vector<LedgerRow> rows;
    rows.reserve(size_t(rs.recordCount()));
    for (; !rs.eof(); rs.moveNext()) {
        LedgerRow r{columns.at(rs, 0), columns.at(rs, 1), columns.at(rs, 2), {}};
        for (size_t i = 0; i < r.amounts.size(); ++i)
            r.amounts[i] = columns.at(rs, i + 3);
        rows.push_back(std::move(r));
    }
    return rows;
}

} // namespace tx
