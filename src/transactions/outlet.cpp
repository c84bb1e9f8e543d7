/*
 * Two single-query reads on the session's server connection; each uses the first row and gives
 * nullopt without one.
 */
#include "outlet.h"

#include "app/session.h"
#include "shared/formats.h"

namespace tx {

std::optional<double> outletBalance(const QString& loginId) {
    db::Recordset rs =
        app::session().serverdb().execute("select amount from client_info where clientid = ?", {loginId});
    if (rs.eof()) return std::nullopt;
    return fmt::round2(rs["amount"].toDouble());
}

std::optional<LuckyRetailer> luckyRetailer(const QDate& day) {
    db::Recordset rs = app::session().serverdb().execute("select * from luckytab where ldate = ?", {day});
    // The notice is on only when lon, once trimmed, is exactly a lower-case "y"; "Y" or null gives
    // nothing.
    if (rs.eof() || fmt::trim(rs["lon"].toString()) != "y") return std::nullopt;
    return LuckyRetailer{fmt::serverDate(rs["ldate"].toDate()), fmt::trim(rs["lid"].toString()),
                         rs["lamt"].toString()};
}

} // namespace tx
