#include "indoubtsales.h"

#include "app/session.h"
#include "localstore.h"
#include "platform/db/command.h"
#include "shared/formats.h"

#include <QSet>

namespace tx {

namespace {
std::vector<InDoubtSale>& sales() {
    static std::vector<InDoubtSale> list;
    return list;
}
} // namespace

void InDoubtSales::add(InDoubtSale sale) {
    sale.known.clear();
    try {
        for (db::Recordset local = app::session().localdb().execute("select BARCODE from lastten");
             !local.eof(); local.moveNext())
            sale.known.insert(fmt::trim(local["BARCODE"].toString()));
    } catch (const db::DbError&) {
        // Without the local list any matching ticket counts as the lost one: better to report a
        // sale made than to sell it twice.
        sale.known.clear();
    }
    sales().push_back(std::move(sale));
}

bool InDoubtSales::empty() {
    return sales().empty();
}

const std::vector<InDoubtSale>& InDoubtSales::list() {
    return sales();
}

void InDoubtSales::clear() {
    sales().clear();
}

std::vector<Resolution> InDoubtSales::resolve() {
    std::vector<Resolution> out;
    if (sales().empty()) return out;
    app::Session& s = app::session();
    QSet<QString> taken; // tickets matched to an earlier sale of the list
    std::vector<std::pair<QDate, db::Recordset>> days;
    for (const InDoubtSale& sale : sales()) {
        auto day = std::find_if(days.begin(), days.end(), [&](const auto& d) { return d.first == sale.day; });
        if (day == days.end()) {
            db::Command cmd(s.serverdb(), "BARCODE_DETAILS");
            cmd.in("@tdate", db::adVarChar, 10, fmt::serverDate(sale.day))
                .in("@rid", db::adVarChar, 10, sale.request.retailerId)
                .out("@emsg", db::adVarChar, 50);
            days.emplace_back(sale.day, cmd.execute());
            day = days.end() - 1;
        }
        Resolution r{sale, std::nullopt};
        const SaleRequest& q = sale.request;
        for (const QVariantList& row : day->second.rows()) {
            const db::Recordset& rs = day->second;
            const QString barcode = fmt::trim(row[rs.indexOf("barcode")].toString());
            if (sale.known.contains(barcode) || taken.contains(barcode)) continue;
            if (fmt::trim(row[rs.indexOf("gametype")].toString()) != q.gtype ||
                fmt::val(row[rs.indexOf("DRAW_MRP")].toString()) != q.mrp ||
                row[rs.indexOf("dr_no")].toInt() != q.drawNo ||
                fmt::trim(row[rs.indexOf("TPLAYED")].toString()) != q.played ||
                row[rs.indexOf("tq")].toLongLong() != q.quantity ||
                fmt::round2(row[rs.indexOf("tamt")].toDouble()) != fmt::round2(q.amount))
                continue;
            r.barcode = barcode;
            taken.insert(barcode);
            break;
        }
        out.push_back(r);
    }
    // Record the sold ones locally; the list goes only once all of it is known.
    s.localdb().transaction([&] {
        for (const Resolution& r : out)
            if (r.sold())
                LocalStore::addTicket({r.sale.day, *r.barcode, r.sale.request.drawNo, r.sale.drawEntry,
                                       r.sale.request.gtype, fmt::amount(r.sale.request.mrp),
                                       r.sale.request.played, r.sale.request.quantity,
                                       r.sale.request.amount});
    });
    sales().clear();
    return out;
}

} // namespace tx
