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

} // namespace tx
