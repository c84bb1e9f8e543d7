// The settlement of a closed draw: the query mark, the result, the outlet's tickets of the draw
// and the local copies.
#include "app/session.h"
#include "main.h"
#include "platform/db/command.h"
#include "platform/os/clock.h"
#include "shared/formats.h"

void main::card12m2result(int dno, const QString& gtype, int dmrp) {
    app::Session& s = app::session();
    const QDateTime now = os::Clock::now();
    const QString today = fmt::serverDate(now.date());
    try {
        s.serverdb().execute("update client_info set last_qtime = ? where clientid = ?",
                             {today + " " + fmt::time12pad(now.time()), client_id});
        db::Recordset result = s.serverdb().execute(
            "select * from result_details where rdate = ? and game_type = ? and gmae_mrp = ? and draw_no = ?",
            {now.date(), gtype, QString::number(dmrp), dno});
        if (result.eof()) {
            lastresgame.clear();
            lastresslot.clear();
            lastresmrp.clear();
            lastrescode.clear();
            return;
        }
        double total = 0;
        {
            db::Command cmd(s.serverdb(), "TER_BARCODE_UPDATE");
            cmd.in("@tdate", db::adVarChar, 10, today)
                .in("@rid", db::adVarChar, 10, s.loginid)
                .in("@dno", db::adInteger, 0, dno)
                .in("@dmrp", db::adInteger, 0, dmrp)
                .in("@gtype", db::adVarChar, 10, gtype)
                .out("@emsg", db::adVarChar, 10);
            db::Recordset rows = cmd.execute();
            if (cmd.value("@emsg").toString() == "OK" && !rows.isEmpty()) {
                for (; !rows.eof(); rows.moveNext()) {
                    s.localdb().execute("update lastten set WINAMT = ?, RESULT = ?, JACKPOT = ?, WIN = ?, "
                                        "STATUS = ? where BARCODE = ?",
                                        {rows["winamt"], rows["result"], rows["JACKPOT"], rows["WIN"],
                                         rows["status1"], fmt::trim(rows["barcode"].toString())});
                    total = rows["T_WIN"].toDouble();
                }
            }
        }
        const QString drawNo = fmt::trim(result["draw_no"].toString());
        const QString code = fmt::trim(result["result"].toString());
        const QTime drawTime = result["draw_time"].toTime();
        // A retry after a call that failed half-way must not record the draw twice.
        s.localdb().transaction([&] {
            s.localdb().execute(
                "delete from result_details where RDATE = ? and GAME_TYPE = ? and GMAE_MRP = ? and "
                "DRAW_NO = ?",
                {now.date(), result["game_type"], result["gmae_mrp"], drawNo.toInt()});
            s.localdb().execute(
                "insert into result_details (RDATE, DRAW_NO, DRAW_TIME, GAME_TYPE, GMAE_MRP, RESULT, "
                "JACKPOT) values (?, ?, ?, ?, ?, ?, ?)",
                {now.date(), drawNo.toInt(), drawTime, result["game_type"], result["gmae_mrp"], code,
                 result["JACKPOT"]});
        });
        const struct {
            const char* game;
            int mrp;
            double* total;
        } totals[] = {{"CARD12", 2, &totwin12m2}, {"CARD12", 5, &totwin12m5}, {"CARD16", 1, &totwin16m2},
                      {"CARD20", 5, &totwin20m5}, {"DIGIT", 1, &totwindigit}, {"CARD120", 2, &totwin120m2},
                      {"CARD52", 2, &totwin52m2}, {"CARD52", 5, &totwin52m5}};
        for (const auto& t : totals)
            if (gtype == t.game && dmrp == t.mrp) {
                *t.total = total;
                break;
            }
        if (gtype == "CARD12" && dmrp == 2 && dno == 67) {
            db::Recordset lucky =
                s.serverdb().execute("select * from luckytab where ldate = ?", {now.date()});
            if (!lucky.eof() && fmt::trim(lucky["lon"].toString()) == "y") {
                s.luckyflag = true;
                s.luckydate = fmt::serverDate(lucky["ldate"].toDate());
                s.luckyid = fmt::trim(lucky["lid"].toString());
                s.luckyamt = lucky["lamt"].toString();
            }
        }
        lastresgame = gtype;
        lastresslot = drawNo;
        lastresmrp = QString::number(dmrp);
        lastrescode = code;
        // The game's result is in: the clock stops asking for it.
        for (const boards::BoardEntry& b : boards::lobbyBoards())
            if (boards::LobbyBoard* board = b.loaded();
                board && board->gtype() == gtype && board->mrp() == dmrp)
                setFetched(*board, true);
    } catch (const db::DbError&) {
        // The clock asks again on its next tick while the draw stays unsettled; a failing server
        // neither stops the clock nor ends the program.
    }
}
