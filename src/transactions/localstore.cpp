/*
 * Reads and writes the terminal's tickets (lastten) and draw results (result_details) by SQL on
 * the session's local connection. A ticket goes in through addTicket() without a RESULT, and
 * recordSettlement() fills that in later along with the draw's own row. Until then a null or empty
 * RESULT is what makes the two unsettled queries report the ticket's draw. Tickets are found by
 * barcode or by the highest sl, results by day, game type, price and draw number. Reads that find
 * no row give nullopt or an empty value instead of throwing.
 */
#include "localstore.h"

#include "app/fieldcheck.h"
#include "app/session.h"
#include "platform/db/dberror.h"
#include "platform/os/clock.h"
#include "shared/formats.h"
#include "shared/protocolfields.h"

namespace tx {

// Plain insert with no check for a barcode already held, so a repeated call adds a second row. It
// names no sl, the column by which lastTicket() and ticket() order the rows.
void LocalStore::addTicket(const LocalTicket& t) {
    app::session().localdb().execute(
        "insert into lastten (TDATE, BARCODE, DRAWNO, DTIME, GTYPE, MRP, PLAYDETAILS, TQ, TAMT) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {t.day, t.barcode, t.drawNo, t.drawTime, t.gtype, t.price, t.playDetails, t.quantity, t.amount});
}

namespace {

// Reads the row the recordset stands on, so callers test eof() first.
LocalTicket ticketOf(const db::Recordset& rs) {
    LocalTicket t;
    // Only the first ten characters are the date: "2024-05-01" and "2024-05-01 00:00:00" give the
    // same day.
    t.day = QDate::fromString(rs["TDATE"].toString().left(10), Qt::ISODate);
    t.barcode = rs["BARCODE"].toString();
    t.drawNo = rs["DRAWNO"].toInt();
    t.drawTime = rs["DTIME"].toString();
    t.gtype = rs["GTYPE"].toString();
    t.price = rs["MRP"].toString();
    t.playDetails = rs["PLAYDETAILS"].toString();
    t.quantity = rs["TQ"].toLongLong();
    t.amount = rs["TAMT"].toDouble();
    return t;
}

} // namespace

// When no ticket is dated today or later, max(sl) is null, the comparison matches no row and the
// result is nullopt.
std::optional<LocalTicket> LocalStore::lastTicket() {
    // An earlier day's ticket kept until its draw is settled is no last ticket of today.
    db::Recordset rs = app::session().localdb().execute(
        "select * from lastten where sl = (select max(sl) from lastten where TDATE >= ?)",
        {os::Clock::today()});
    if (rs.eof()) return std::nullopt;
    return ticketOf(rs);
}

// If several rows share the barcode, the one with the lowest sl is returned.
std::optional<LocalTicket> LocalStore::ticket(const QString& barcode) {
    db::Recordset rs =
        app::session().localdb().execute("select * from lastten where BARCODE = ? order by sl", {barcode});
    if (rs.eof()) return std::nullopt;
    LocalTicket t = ticketOf(rs);
    // The limit depends on the game, so the trimmed game type picks it. A non-empty reason becomes
    // the error's text, and the ticket is not returned.
    const QString why = protocolfields::readRefusal(t.barcode, t.playDetails.size(),
                                                    protocolfields::largestDetails(fmt::trim(t.gtype)));
    if (!why.isEmpty()) throw db::DbError(why, app::kUnfitValue);
    return t;
}

void LocalStore::setStatus(const QString& barcode, const QString& status) {
    app::session().localdb().execute("update lastten set STATUS = ? where BARCODE = ?", {status, barcode});
}

void LocalStore::markCancelled(const QString& barcode) {
    app::session().localdb().execute("update lastten set print = ? where BARCODE = ?",
                                     {QStringLiteral("Y"), barcode});
}

// Keeps two cases apart: nullopt means no copy of the ticket, while an empty string means a copy
// whose STATUS is null or blank.
std::optional<QString> LocalStore::status(const QString& barcode) {
    db::Recordset rs = app::session().localdb().execute(
        "select STATUS from lastten where BARCODE = ? order by sl", {barcode});
    if (rs.eof()) return std::nullopt;
    return rs["STATUS"].toString();
}

// An empty `tickets` still records the draw's result but touches no ticket, which is how
// PendingDraws::settleDraw() uses it when the settlement was not "OK". Those tickets keep an empty
// RESULT, so unsettledDraws() goes on reporting their draw.
void LocalStore::recordSettlement(const QDate& day, const DrawResult& r,
                                  const std::vector<TicketWin>& tickets) {
    db::Connection& local = app::session().localdb();
    // One commit for the draw: each commit of the local file waits for the disk.
    local.transaction([&] {
        for (const TicketWin& w : tickets)
            local.execute("update lastten set WINAMT = ?, RESULT = ?, JACKPOT = ?, WIN = ?, STATUS = ? where "
                          "BARCODE = ?",
                          {w.winAmount, w.result, w.jackpot, w.win, w.status, w.barcode});
        // Deleting first keeps one row per day, game type, price and draw; without it a second
        // settlement of the draw would add a duplicate. The four values must be the ones the
        // insert writes, or the old row would stay.
        local.execute(
            "delete from result_details where RDATE = ? and GAME_TYPE = ? and GMAE_MRP = ? and DRAW_NO = ?",
            {day, r.gtype, r.mrp, r.drawNo});
        local.execute(
            "insert into result_details (RDATE, DRAW_NO, DRAW_TIME, GAME_TYPE, GMAE_MRP, RESULT, JACKPOT) "
            "values (?, ?, ?, ?, ?, ?, ?)",
            {day, r.drawNo, r.drawTime, r.gtype, r.mrp, r.code, r.jackpot});
    });
}

// Many tickets of one draw give one number. The set is in ascending order, the order in which
// PendingDraws::settle() walks its pending draws.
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

// Takes every game and price at once, so each entry carries its own. Within a day the order is
// game type, price, then draw number.
std::vector<LocalStore::UnsettledDraw> LocalStore::unsettledBefore(const QDate& day) {
    std::vector<UnsettledDraw> draws;
    db::Recordset rs = app::session().localdb().execute(
        "select distinct TDATE, GTYPE, MRP, DRAWNO from lastten where TDATE < ? and "
        "(RESULT is null or RESULT = '') order by TDATE, GTYPE, MRP, DRAWNO",
        {day});
    for (; !rs.eof(); rs.moveNext())
        draws.push_back({QDate::fromString(rs["TDATE"].toString().left(10), Qt::ISODate),
                         rs["GTYPE"].toString(), rs["MRP"].toString(), rs["DRAWNO"].toInt()});
    return draws;
}

QString LocalStore::identity() {
    db::Recordset rs = app::session().localdb().execute("select * from setting");
    return rs.eof() ? QString() : rs["ID"].toString();
}

// The code comes back untrimmed, unlike in latestResults(), and the jackpot stays a QVariant so
// that a null remains visible. settleDraw() calls this before recordSettlement(), since afterwards
// the row would be found every time.
std::optional<LocalStore::StoredResult> LocalStore::storedResult(const QDate& day, const QString& gtype,
                                                                 const QString& price, int drawNo) {
    db::Recordset rs = app::session().localdb().execute("select RESULT, DRAW_NO, JACKPOT from result_details "
                                                        "where RDATE = ? and DRAW_NO = ? and GAME_TYPE = ? "
                                                        "and GMAE_MRP = ?",
                                                        {day, drawNo, gtype, price});
    if (rs.eof()) return std::nullopt;
    return StoredResult{rs["RESULT"].toString(), rs["JACKPOT"]};
}

namespace {
// A stored draw time: the engine hands back a time, a date and time, or their text.
QTime timeOf(const QVariant& t) {
    QTime time = t.toTime();
    if (!time.isValid()) time = t.toDateTime().time();
    // Last resort for text that Qt converts to neither a time nor a date and time: "01/05/2024
    // 10:15:00" ends in "10:15:00". If this fails too, the returned time is invalid and the caller
    // has to check it.
    if (!time.isValid()) time = QTime::fromString(t.toString().right(8), "HH:mm:ss");
    return time;
}
} // namespace

// Fewer than `count` rows come back when the day has fewer results, and none gives an empty
// vector.
std::vector<DrawResult> LocalStore::latestResults(const QDate& day, const QString& gtype,
                                                  const QString& price, int count) {
    db::Recordset rs = app::session().localdb().execute(
        "select GAME_TYPE, GMAE_MRP, DRAW_NO, DRAW_TIME, RESULT, JACKPOT from result_details "
        "where RDATE = ? and GAME_TYPE = ? and GMAE_MRP = ? order by DRAW_NO desc limit ?",
        {day, gtype, price, count});
    std::vector<DrawResult> out;
    for (; !rs.eof(); rs.moveNext()) {
        DrawResult r;
        r.gtype = rs["GAME_TYPE"];
        r.mrp = rs["GMAE_MRP"];
        // Text that is not a number after trimming becomes draw 0; the row is still returned.
        r.drawNo = fmt::trim(rs["DRAW_NO"].toString()).toInt();
        r.drawTime = timeOf(rs["DRAW_TIME"]);
        r.code = fmt::trim(rs["RESULT"].toString());
        r.jackpot = rs["JACKPOT"];
        out.push_back(std::move(r));
    }
    return out;
}

// Looks at the first row only: if its time cannot be read the answer is nullopt, the same as with
// no results, and older draws are not tried.
std::optional<QTime> LocalStore::newestResultTime(const QDate& day, const QString& gtype,
                                                  const QString& price) {
    db::Recordset rs = app::session().localdb().execute(
        "select DRAW_TIME from result_details where RDATE = ? and GAME_TYPE = ? and GMAE_MRP = ? "
        "order by DRAW_NO desc",
        {day, gtype, price});
    if (rs.eof()) return std::nullopt;
    const QTime time = timeOf(rs["DRAW_TIME"]);
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

} // namespace tx
