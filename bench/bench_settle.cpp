// The clock tick that finds a draw's result and settles the outlet's tickets of it, on the card
// lobby (the 2-rupee 12-card board), the TC screen and the RASI screen, each on a real day (1,000
// of the outlet's tickets today, 2,000 results) with 100 tickets in the draw settled. The floor is
// the same work done bare: the statements the settlement sends through bare libpq (the query mark,
// the result query, the settlement call and the fetch of its rows) and the local copy's writes
// through the sqlite3 C API (each ticket's win, the draw's result), in one transaction. Each run of
// either finds the draw's tickets unsettled, on the server and in the local copy, as the tick
// finds them on a real day. A person waits on that tick: it must fit in a frame of the screen.
#include "app/screens.h"
#include "app/session.h"
#include "benchutil.h"
#include "boards/gridboard.h"
#include "dayfloor.h"
#include "lobby/cardlobby.h"
#include "lobby/lobby.h"
#include "platform/os/clock.h"
#include "rasi/rasi.h"
#include "rasi/rasiscreen.h"
#include "shared/formats.h"
#include "tc/tc.h"
#include "tc/tcscreen.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kDrawTickets = 100;

// n of the outlet's tickets of one draw, unsettled, straight into the server's table.
void seedDraw(const QDate& day, const QString& gtype, const QString& mrp, int dno, const QString& played,
              const QString& sin, const QString& dbl, const QString& tpl) {
    testsupport::RefServer::get().admin(
        QString("INSERT INTO trans_details (rid, tdate, barcode, dr_no, dtime, gametype, draw_mrp, played, "
                "tplayed, tq, tamt, pur_sin, pur_dbl, pur_tpl, sold_at) "
                "SELECT '1001', ?, 'S' || ? || '-' || i, ?, '10:00:00', ?, ?, ?, ?, 4, 8, ?, ?, ?, "
                "?::date + time '09:00' + i * interval '1 millisecond' FROM generate_series(1, %1) i")
            .arg(kDrawTickets),
        {day, gtype, dno, gtype, mrp, played, played, sin.isEmpty() ? QVariant() : sin,
         dbl.isEmpty() ? QVariant() : dbl, tpl.isEmpty() ? QVariant() : tpl, day});
    testsupport::RefServer::get().admin("ANALYZE trans_details");
}

// The least a settlement costs: its statements bare, and the local copy's writes in one transaction.
class SettleFloor {
public:
    SettleFloor(const db::ConnectionInfo& server, const QString& localFile)
        : links_(server, localFile), win_(links_.prepare("update lastten set WINAMT = ?, RESULT = ?, JACKPOT "
                                                         "= ?, WIN = ?, STATUS = ? where BARCODE = ?")),
          dropResult_(
              links_.prepare("delete from result_details where RDATE = ? and GAME_TYPE = ? and GMAE_MRP = "
                             "? and DRAW_NO = ?")),
          addResult_(
              links_.prepare("insert into result_details (RDATE, DRAW_NO, DRAW_TIME, GAME_TYPE, GMAE_MRP, "
                             "RESULT, JACKPOT) values (?, ?, ?, ?, ?, ?, ?)")),
          unsettle_(
              links_.prepare("update lastten set WINAMT = NULL, RESULT = NULL, JACKPOT = NULL, WIN = NULL, "
                             "STATUS = NULL where TDATE = ? and GTYPE = ? and DRAWNO = ?")) {}

    // The draw's tickets back to unsettled, on the server and in the terminal's local copy: what a
    // settlement finds before it runs (untimed).
    void unsettle(const QDate& day, const QString& gtype, int dno) {
        testsupport::RefServer::get().admin(
            "UPDATE trans_details SET winamt = NULL, result = NULL, jackpot = "
            "NULL, win = NULL, status1 = NULL WHERE tdate = ? AND gametype = ? "
            "AND dr_no = ?",
            {day, gtype, dno});
        const std::string iso = day.toString("yyyy-MM-dd").toStdString(), game = gtype.toStdString();
        sqlite3_bind_text(unsettle_, 1, iso.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(unsettle_, 2, game.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(unsettle_, 3, dno);
        links_.step(unsettle_);
    }

    // Settles a draw; returns the tickets the settlement answered.
    int run(const QDateTime& now, const QString& gtype, int mrp, int dno) {
        const std::string mark =
            (fmt::serverDate(now.date()) + " " + fmt::time12pad(now.time())).toStdString();
        const std::string iso = now.date().toString("yyyy-MM-dd").toStdString();
        const std::string server = fmt::serverDate(now.date()).toStdString();
        const std::string game = gtype.toStdString(), price = std::to_string(mrp), draw = std::to_string(dno);
        links_.send("update client_info set last_qtime = $1 where clientid = $2", {mark.c_str(), "1001"});
        PGresult* result = links_.fetch("select * from result_details where rdate = $1 and game_type = $2 "
                                        "and gmae_mrp = $3 and draw_no = $4",
                                        {iso.c_str(), game.c_str(), price.c_str(), draw.c_str()});
        if (PQntuples(result) != 1) std::abort();
        links_.send("BEGIN");
        PGresult* call = links_.fetch("SELECT * FROM \"TER_BARCODE_UPDATE\"($1::varchar, $2::varchar, "
                                      "$3::integer, $4::integer, $5::varchar)",
                                      {server.c_str(), "1001", draw.c_str(), price.c_str(), game.c_str()});
        const std::string cursor = PQgetvalue(call, 0, PQfnumber(call, "rs"));
        PQclear(call);
        PGresult* rows = links_.fetch(("FETCH ALL FROM \"" + cursor + "\"").c_str());
        links_.send("COMMIT");

        links_.exec("BEGIN");
        const int n = PQntuples(rows);
        for (int r = 0; r < n; ++r) {
            // WINAMT, RESULT, JACKPOT, WIN, STATUS by the barcode.
            for (const auto& [at, column] : {std::pair{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 0}})
                bench::BareLinks::bind(win_, at, rows, r, column);
            links_.step(win_);
        }
        sqlite3_bind_text(dropResult_, 1, iso.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(dropResult_, 2, game.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(dropResult_, 3, price.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(dropResult_, 4, dno);
        links_.step(dropResult_);
        sqlite3_bind_text(addResult_, 1, iso.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(addResult_, 2, dno);
        for (const auto& [at, column] :
             {std::pair{3, "draw_time"}, {4, "game_type"}, {5, "gmae_mrp"}, {6, "result"}, {7, "jackpot"}})
            bench::BareLinks::bind(addResult_, at, result, 0, PQfnumber(result, column));
        links_.step(addResult_);
        links_.exec("COMMIT");
        PQclear(rows);
        PQclear(result);
        return n;
    }

private:
    bench::BareLinks links_;
    sqlite3_stmt* win_;
    sqlite3_stmt* dropResult_;
    sqlite3_stmt* addResult_;
    sqlite3_stmt* unsettle_;
};

void setClocks(const QDateTime& at) {
    testsupport::RefServer::get().setClock(at);
    os::Clock::freeze(at);
}

void reportTick(const char* what, const std::pair<double, double>& m) {
    bench::reportAgainstFloor(what, m.first, "the settlement's statements and local writes, bare", m.second,
                              2.0, 16700);
}

// A two-minute screen: opened before its draw and ticked into the close of sales, untimed; the
// tick one second after the draw time rolls the draw over and settles it.
template <class Screen>
std::pair<double, double> screenTick(const char* group, const QString& gtype, int mrp, const QString& result,
                                     const QTime& drawAt, SettleFloor& floor) {
    const QDate day = os::Clock::today();
    const QDateTime before(day, drawAt.addSecs(-5)), after(day, drawAt.addSecs(1));
    Screen* screen = nullptr;
    int settled = 0;
    const auto m = bench::medianPairMicros(
        15,
        [&] {
            floor.unsettle(day, gtype, 301);
            // The result comes after the screen has opened: a result ahead of the clock would send
            // the operator back to the login.
            testsupport::RefServer::get().admin(
                "DELETE FROM result_details WHERE rdate = ? AND game_type = ? AND draw_no = 301",
                {day, gtype});
            ui::forms().unloadAll();
            setClocks(before);
            app::openGroupScreen(group);
            screen = ui::forms().loaded<Screen>();
            if (!screen) std::abort();
            screen->timeleft.setEnabled(false);
            screen->timeleft_Timer();
            testsupport::RefServer::get().admin("SELECT ref_set_result(?, ?, ?, 301, ?)",
                                                {day, gtype, mrp, result});
            setClocks(after);
        },
        [&] {
            screen->timeleft_Timer();
            if (!screen->spinning || !screen->pending().empty()) {
                std::fprintf(stderr, "the %s tick settled nothing: %zu pending, draw %d, %s\n", group,
                             screen->pending().size(), screen->drawState().current().number,
                             screen->spinning ? "spinning" : "still");
                std::abort();
            }
        },
        [&] { floor.unsettle(day, gtype, 301); }, [&] { settled = floor.run(after, gtype, mrp, 301); });
    if (settled < kDrawTickets) std::abort();
    ui::forms().unloadAll();
    return m;
}

} // namespace

int main(int argc, char** argv) {
    const QDateTime start(QDate(2026, 12, 17), QTime(10, 12, 5));
    return bench::onTerminal(
        argc, argv, start,
        [] {
            lobby::registerScreens();
            tc::registerScreens();
            rasi::registerScreens();
        },
        [&](testsupport::TerminalFixture& t, testsupport::ScriptedDialogs& boxes) {
            testsupport::RefServer& server = testsupport::RefServer::get();
            const QDate day = start.date();
            bench::seedDay(day, 1000, 2000);
            SettleFloor floor(server.gameInfo(), t.install().pdevPath());

            // The card lobby at 10:12:05: the 2-rupee 12-card board's draw of 10:10 waits for its
            // result, which the server draws at the query mark.
            {
                const int dno = 61; // 10:10 on the 2-rupee 12-card plan
                seedDraw(day, "CARD12", "2.00", dno, "KS * 2,QH * 1,JC * 1", {}, {}, {});
                server.admin("SELECT ref_set_result(?, 'CARD12', 2, ?, 'KS')", {day, dno});
                lobby::CardLobby* cardLobby = nullptr;
                boards::GridBoard* board = nullptr;
                std::set<int>* pending = nullptr;
                int second = 0, settled = 0;
                const auto m = bench::medianPairMicros(
                    21,
                    [&] {
                        // The lobby opened afresh, its first tick run, then the draw awaited.
                        floor.unsettle(day, "CARD12", dno);
                        ui::forms().unloadAll();
                        second = (second + 1) % 50;
                        setClocks(start.addSecs(second));
                        app::openGroupScreen("card");
                        cardLobby = ui::forms().loaded<lobby::CardLobby>();
                        if (!cardLobby) std::abort();
                        cardLobby->timeleft.setEnabled(false);
                        board = &boards::board<boards::GridBoard>(games::GameId::Card12m2);
                        if (board->drawState().current().number - 1 != dno) {
                            std::fprintf(stderr, "the board's last draw is %d, not %d\n",
                                         board->drawState().current().number - 1, dno);
                            std::abort();
                        }
                        pending = &cardLobby->state(board->game().id).pending;
                        pending->clear();
                        cardLobby->timeleft_Timer();
                        pending->insert(dno);
                    },
                    [&] {
                        cardLobby->timeleft_Timer();
                        if (!pending->empty()) {
                            std::fprintf(stderr, "the lobby's tick settled nothing\n");
                            std::abort();
                        }
                    },
                    [&] { floor.unsettle(day, "CARD12", dno); },
                    [&] { settled = floor.run(start.addSecs(second), "CARD12", 2, dno); });
                if (settled < kDrawTickets) return 1;
                reportTick("card lobby: the tick that settles a draw of 100 tickets (median)", m);
                ui::forms().unloadAll();
            }

            // TC: draw 301 at 10:02:00; RASI: draw 301 at 10:01:00.
            seedDraw(day, "TC", "1.00", 301, "1 * 2,12 * 1,123 * 1", "1 * 2", "12 * 1", "123 * 1");
            reportTick("TC screen: the tick that settles a draw of 100 tickets (median)",
                       screenTick<tc::TcScreen>("tc", "TC", 1, "123", QTime(10, 2, 0), floor));
            seedDraw(day, "RASI", "1.00", 301, "A * 2,B3 * 1,C45 * 1", "A * 2", "B3 * 1", "C45 * 1");
            reportTick("RASI screen: the tick that settles a draw of 100 tickets (median)",
                       screenTick<rasi::RasiScreen>("rasi", "RASI", 1, "C45", QTime(10, 1, 0), floor));
            if (!boxes.boxes().isEmpty()) {
                std::fprintf(stderr, "a screen said: %s\n", qPrintable(boxes.last().text));
                return 1;
            }
            return 0;
        });
}
