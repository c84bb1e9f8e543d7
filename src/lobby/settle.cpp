// The settlement of a closed draw: the query mark, the result, the outlet's tickets of the draw
// and the local copies.
#include "app/conlost.h"
#include "app/services.h"
#include "app/session.h"
#include "main.h"
#include "platform/db/command.h"
#include "platform/os/clock.h"
#include "shared/cellcodes.h"
#include "shared/formats.h"

namespace {
// A movie of the movie folder of the system folder.
QString movieFile(const QString& name) {
    return app::sysfolder() + "\\fmp\\" + name;
}
} // namespace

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
        // The game's result is in: the clock stops asking for it, and its board shows it.
        for (const boards::BoardEntry& b : boards::lobbyBoards())
            if (boards::LobbyBoard* board = b.loaded();
                board && board->gtype() == gtype && board->mrp() == dmrp) {
                setFetched(*board, true);
                if (ui::MoviePlayer* movie = board->resultMovie()) {
                    loadResultMovie(*board);
                    movie->SetVariable("_root.rmt", code.toUpper());
                    movie->TPlay("_root.rcard");
                    card.setEnabled(true);
                }
            }
    } catch (const db::DbError&) {
        // The clock asks again on its next tick while the draw stays unsettled; a failing server
        // neither stops the clock nor ends the program.
    }
}

double* main::totalWinOf(const QString& gtype, int mrp) {
    const struct {
        const char* game;
        int mrp;
        double* total;
    } totals[] = {{"CARD12", 2, &totwin12m2}, {"CARD12", 5, &totwin12m5}, {"CARD16", 1, &totwin16m2},
                  {"CARD20", 5, &totwin20m5}, {"DIGIT", 1, &totwindigit}, {"CARD120", 2, &totwin120m2},
                  {"CARD52", 2, &totwin52m2}, {"CARD52", 5, &totwin52m5}};
    for (const auto& t : totals)
        if (gtype == t.game && mrp == t.mrp) return t.total;
    return nullptr;
}

void main::loadResultMovie(boards::LobbyBoard& board) {
    if (ui::MoviePlayer* movie = board.resultMovie()) {
        movie->LoadMovie(0, movieFile(board.movieFile()));
    }
}

// One tick of the result display: when the board's movie has stopped on the result, the win frame
// over the winning cell, the total win, the strip picture, the unlock and the effect; when the
// effect has ended, the board is cleared and the display ends.
void main::card_Timer() {
    boards::LobbyBoard* board = nullptr;
    for (const boards::BoardEntry& b : boards::lobbyBoards())
        if (boards::LobbyBoard* candidate = b.loaded(); candidate && candidate->gtype() == lastresgame &&
                                                        QString::number(candidate->mrp()) == lastresmrp &&
                                                        candidate->resultMovie())
            board = candidate;
    if (!board) return;
    moviestop = board->resultMovie()->GetVariable(board->stopVariable());
    const QString code = lastrescode.toUpper();
    if (moviestop == "y" && !winshown) {
        const cells::CodeTable* codes = cells::boardcodes(board->gtype());
        const std::optional<int> cell = codes ? codes->index(code) : std::nullopt;
        // A result that is not a cell of the board has no cell to frame.
        if (cell) {
            wincell = *cell;
            if (ui::Control* anchor = board->winAnchor(wincell))
                board->winFrame()->Move(anchor->Left(), anchor->Top());
            board->winQty()->setCaption(fmt::plain(qint64(fmt::val(board->stakeCell(wincell).Text()))));
            board->winCode()->setCaption(code);
            board->winFrame()->setVisible(true);
        }
        const double* total = totalWinOf(board->gtype(), board->mrp());
        board->winLabel().setCaption("Total Win:" + QString::number(total ? *total : 0));
        board->showResultPicture(lastresslot.toInt(), code);
        board->winEffect()->LoadMovie(0, movieFile("fire.swf"));
        board->winEffect()->Play();
        winshown = true;
        setEntryLock(*board, false);
        autobuydone = false;
    }
    if (!board->winEffect()->IsPlaying() && moviestop == "y") {
        board->winFrame()->setVisible(false);
        winshown = false;
        board->cleartext();
        card.setEnabled(false);
        app::Session& s = app::session();
        if (board->gtype() == "CARD12" && board->mrp() == 2 && s.luckyflag) {
            ui::forms().get<msglid>().Show();
            s.luckyflag = false;
        }
        moviestop = "N";
    }
}
