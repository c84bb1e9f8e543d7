#include "localstore.h"

#include "app/session.h"

namespace tx {

void LocalStore::addTicket(const LocalTicket& t) {
    app::session().localdb().execute(
        "insert into lastten (TDATE, BARCODE, DRAWNO, DTIME, GTYPE, MRP, PLAYDETAILS, TQ, TAMT) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {t.day, t.barcode, t.drawNo, t.drawTime, t.gtype, t.price, t.playDetails, t.quantity, t.amount});
}

void LocalStore::applyWins(const std::vector<TicketWin>& tickets) {
    db::Connection& local = app::session().localdb();
    for (const TicketWin& w : tickets)
        local.execute(
            "update lastten set WINAMT = ?, RESULT = ?, JACKPOT = ?, WIN = ?, STATUS = ? where BARCODE = ?",
            {w.winAmount, w.result, w.jackpot, w.win, w.status, w.barcode});
}

void LocalStore::recordResult(const QDate& day, const DrawResult& r) {
    db::Connection& local = app::session().localdb();
    local.transaction([&] {
        local.execute(
            "delete from result_details where RDATE = ? and GAME_TYPE = ? and GMAE_MRP = ? and DRAW_NO = ?",
            {day, r.gtype, r.mrp, r.drawNo});
        local.execute(
            "insert into result_details (RDATE, DRAW_NO, DRAW_TIME, GAME_TYPE, GMAE_MRP, RESULT, JACKPOT) "
            "values (?, ?, ?, ?, ?, ?, ?)",
            {day, r.drawNo, r.drawTime, r.gtype, r.mrp, r.code, r.jackpot});
    });
}

std::set<int> LocalStore::unsettledDraws(const QDate& day, const QString& gtype, const QString& price) {
    std::set<int> draws;
    db::Recordset rs = app::session().localdb().execute(
        "select distinct DRAWNO from lastten where TDATE = ? and GTYPE = ? and MRP = ? and "
        "(RESULT is null or RESULT = '')",
        {day, gtype, price});
    for (; !rs.eof(); rs.moveNext())
        draws.insert(rs["DRAWNO"].toInt());
    return draws;
}

QString LocalStore::identity() {
    db::Recordset rs = app::session().localdb().execute("select * from setting");
    return rs.eof() ? QString() : rs["ID"].toString();
}

std::optional<LocalStore::StoredResult> LocalStore::storedResult(const QDate& day, const QString& gtype,
                                                                 const QString& price, int drawNo) {
    db::Recordset rs = app::session().localdb().execute("select RESULT, DRAW_NO, JACKPOT from result_details "
                                                        "where RDATE = ? and DRAW_NO = ? and GAME_TYPE = ? "
                                                        "and GMAE_MRP = ?",
                                                        {day, drawNo, gtype, price});
    if (rs.eof()) return std::nullopt;
    return StoredResult{rs["RESULT"].toString(), rs["JACKPOT"]};
}

std::optional<QTime> LocalStore::newestResultTime(const QDate& day, const QString& gtype,
                                                  const QString& price) {
    db::Recordset rs = app::session().localdb().execute(
        "select DRAW_TIME from result_details where RDATE = ? and GAME_TYPE = ? and GMAE_MRP = ? "
        "order by DRAW_NO desc",
        {day, gtype, price});
    if (rs.eof()) return std::nullopt;
    const QVariant t = rs["DRAW_TIME"];
    QTime time = t.toTime();
    if (!time.isValid()) time = t.toDateTime().time();
    if (!time.isValid()) time = QTime::fromString(t.toString().right(8), "HH:mm:ss");
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

namespace {
std::optional<LocalStore::StoredTicket> ticketOf(db::Recordset& rs) {
    if (rs.eof()) return std::nullopt;
    return LocalStore::StoredTicket{rs["BARCODE"].toString(), rs["GTYPE"].toString(),
                                    rs["PLAYDETAILS"].toString()};
}
} // namespace

std::optional<LocalStore::StoredTicket> LocalStore::ticket(const QString& barcode) {
    db::Recordset rs = app::session().localdb().execute(
        "select BARCODE, GTYPE, PLAYDETAILS from lastten where BARCODE = ? order by sl desc", {barcode});
    return ticketOf(rs);
}

std::optional<LocalStore::StoredTicket> LocalStore::lastTicket() {
    db::Recordset rs =
        app::session().localdb().execute("select BARCODE, GTYPE, PLAYDETAILS from lastten order by sl desc");
    return ticketOf(rs);
}

} // namespace tx
