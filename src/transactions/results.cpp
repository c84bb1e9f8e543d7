/*
 * Reads draw results from the server's result_details table and records when an outlet last asked.
 * Both readers turn a row into a DrawResult through rowOf; neither calls markQuery, so recording
 * the request is left to the caller.
 */
#include "results.h"

#include "app/session.h"
#include "shared/formats.h"

namespace tx {

void markQuery(const QString& clientId, const QDateTime& at) {
    app::session().serverdb().execute(
        "update client_info set last_qtime = ? where clientid = ?",
        {fmt::serverDate(at.date()) + " " + fmt::time12pad(at.time()), clientId});
}

namespace {
DrawResult rowOf(const db::Recordset& rs) {
    DrawResult r;
    r.gtype = rs["game_type"];
    r.mrp = rs["gmae_mrp"];
    // A null or non-numeric draw number becomes 0, which is what toInt gives when it fails.
    r.drawNo = fmt::trim(rs["draw_no"].toString()).toInt();
    r.drawTime = rs["draw_time"].toTime();
    r.code = fmt::trim(rs["result"].toString());
    r.jackpot = rs["JACKPOT"];
    return r;
}
} // namespace

std::optional<DrawResult> drawResult(const QDate& day, const QString& gtype, int mrp, int drawNo) {
    db::Recordset rs = app::session().serverdb().execute(
        "select * from result_details where rdate = ? and game_type = ? and gmae_mrp = ? and draw_no = ?",
        {day, gtype, QString::number(mrp), drawNo});
    // No row means the server has no result yet, which is an answer and not an error.
    if (rs.eof()) return std::nullopt;
    return rowOf(rs);
}

std::vector<DrawResult> latestResults(const QDate& day, const QString& gtype, int mrp, int count) {
    // Ordered by the number, not its text: draw 10 is newer than draw 9.
    db::Recordset rs =
        app::session().serverdb().execute("select * from result_details where rdate = ? and game_type = ? "
                                          "and gmae_mrp = ? order by draw_no desc",
                                          {day, gtype, QString::number(mrp)});
    std::vector<DrawResult> out;
    // The limit is applied here and not in the query: with draws 1 to 10 and a count of 3, draws
    // 10, 9 and 8 are returned. A count of 0 or less gives an empty list.
    for (; !rs.eof() && int(out.size()) < count; rs.moveNext())
        out.push_back(rowOf(rs));
    return out;
}

} // namespace tx
