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
    // The answer's rows, handed over for their values to move on into the report's rows (none is
    // shared on the way: a report runs to a hundred thousand rows, and every share and release of
    // a value touches it once more). A column the answer lacks is refused first, as above.
    std::vector<QVariantList> take(db::Recordset& rs) const {
        if (!rs.eof())
            for (size_t i = 0; i < index.size(); ++i)
                if (index[i] < 0) rs.field(names[i]);
        return rs.takeRows();
    }
    // Column i of a row handed over; each column is taken once.
    static QVariant taken(QVariantList& row, int column) { return std::move(row.data()[column]); }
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
    std::vector<QVariantList> answer = columns.take(rs);
    std::vector<ResultRow> rows;
    rows.reserve(answer.size());
    for (QVariantList& row : answer) {
        const std::vector<int>& c = columns.index;
        rows.push_back({Columns::taken(row, c[0]), Columns::taken(row, c[1]), Columns::taken(row, c[2]),
                        Columns::taken(row, c[3]), Columns::taken(row, c[4]), Columns::taken(row, c[5])});
        row = QVariantList();
    }
    return rows;
}

Ledger partyLedger(const QDate& from, const QDate& to, const QString& loginId) {
    return Ledger(db::executeInPlace(
        app::session().serverdb(),
        "select * from party_ledger where tdate between ? and ? and rid = ? order by sl desc",
        {fmt::serverDate(from), fmt::serverDate(to), loginId}));
}

} // namespace tx
