// Sales on the lobby that the server really sells: a one-draw Buy and a Buy of every draw left in
// the day (82), each with its local copies and printed tickets. The floor of each is the same
// server calls made bare (the clock query and one sale call a draw, with the same values); the
// difference is the terminal's own work (checks, local copies, print, screen).
#include "app/screens.h"
#include "app/services.h"
#include "app/session.h"
#include "benchutil.h"
#include "boards/frmcard12m2.h"
#include "lobby/lobby.h"
#include "lobby/main.h"
#include "platform/db/command.h"
#include "platform/media/printer.h"
#include "platform/os/clock.h"
#include "platform/os/settings.h"
#include "shared/formats.h"
#include "support/scripteddialogs.h"
#include "support/terminalfixture.h"

using boards::frmcard12m2;
using lobby::main;

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace {

// A draw as the floor sells it: its number and time.
struct DrawCall {
    int number;
    QTime time;
};

// The bare server calls of a Buy of the given draws: the clock query, then one TER_buy a draw.
void bareSale(db::Connection& c, const std::vector<DrawCall>& draws) {
    c.execute("SELECT GETDATE() AS CurrentDateTime");
    for (const DrawCall& d : draws) {
        db::Command cmd(c, "TER_buy");
        cmd.in("@rid", db::adVarChar, 10, "1001").in("@sid", db::adVarChar, 10, "S01");
        cmd.in("@sname", db::adVarChar, 50, "Demo Stockist")
            .in("@playedroom", db::adVarChar, 8000, "KS * 2,QH * 5");
        cmd.in("@splayed", db::adVarChar, 8000, 0).in("@dplayed", db::adVarChar, 8000, 0);
        cmd.in("@tplayed", db::adVarChar, 8000, 0).in("@pqty", db::adInteger, 0, 7);
        cmd.in("@tamt", db::adDouble, 0, 14.0).in("@gametype", db::adVarChar, 20, "CARD12");
        cmd.in("@gamemrp", db::adDouble, 0, 2.0).in("@dno", db::adInteger, 0, d.number);
        cmd.in("@dtime", db::adVarChar, 20, fmt::time24(d.time));
        cmd.out("@emsg", db::adVarChar, 50)
            .out("@rtotalbal", db::adDouble)
            .out("@printbar", db::adVarChar, 20);
        cmd.out("@tktfull_print", db::adVarChar, 10).out("@fairplay", db::adVarChar, 10);
        cmd.execute();
        if (cmd.value("@emsg").toString() != "ok") {
            std::fprintf(stderr, "the bare sale was refused: %s\n",
                         qPrintable(cmd.value("@emsg").toString()));
            std::_Exit(1);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    testsupport::ScriptedDialogs boxes;
    testsupport::InstallDialogs use(boxes);
    media::RecordingPrinter paper;
    media::setPrinter(&paper);
    {
        testsupport::TerminalFixture t;
        testsupport::RefServer& server = testsupport::RefServer::get();
        server.admin("UPDATE client_info SET amount = 10000000, climit = 100000000 WHERE clientid = '1001'");
        // Five seconds after a draw of the 2-rupee 12-card game: its next draw (10:20) and the 81
        // after it are on sale for the whole run.
        const QDateTime start(QDate(2026, 12, 17), QTime(10, 10, 5));
        server.setClock(start);
        os::Clock::freeze(start);
        lobby::registerScreens();
        t.logIn();
        app::openGroupScreen("card");
        class main& lobby = *ui::forms().loaded<class main>();
        lobby.timeleft.setEnabled(false);
        frmcard12m2& board = ui::forms().get<frmcard12m2>();
        ui::ListBox& list = board.adraw;
        db::Connection& c = app::session().serverdb();

        std::vector<DrawCall> all;
        for (int i = 0; i < list.ListCount(); ++i) {
            const QTime at = fmt::parseTime(list.List(i));
            all.push_back({board.drawState().numberAt(board.game().plan, at), at});
        }
        if (all.size() != 82) {
            std::fprintf(stderr, "the draw list holds %zu draws, not 82\n", all.size());
            return 1;
        }

        // Every timed Buy must sell and print all its draws, with no message box: a refused sale
        // would time nothing but a refusal.
        long buys = 0, tickets = 0;
        // The operator's part, untimed: the stakes and the draws.
        auto stake = [&](int draws) {
            board.cells[0].setText("2");
            board.cells[5].setText("5");
            for (int i = 0; i < draws; ++i)
                list.setSelected(i, true);
            // The screen is painted between the operator's actions, as the terminal's event loop
            // paints it: the Buy's figure does not carry the paint of the stakes or of the last Buy.
            ui::doevents();
        };
        auto buy = [&](int draws) {
            lobby.buy_Click();
            if (!boxes.boxes().isEmpty() || paper.jobs().size() != draws) {
                std::fprintf(stderr, "a Buy of %d draws printed %lld tickets; message: %s\n", draws,
                             qint64(paper.jobs().size()),
                             boxes.boxes().isEmpty() ? "none" : qPrintable(boxes.last().text));
                std::_Exit(1);
            }
            ++buys;
            tickets += draws;
            paper.clear();
        };
        const int soldBefore = server.admin("SELECT count(*) FROM trans_details").field(0).toInt();

        const auto [one, oneFloor] = bench::medianPairMicros(
            200, [&] { stake(1); }, [&] { buy(1); }, [&] { bareSale(c, {all.front()}); });
        bench::reportOverFloor("one-draw Buy with its local copy and print (median)", one,
                               "GETDATE and one TER_buy, bare", oneFloor, 3000, true);

        const auto [many, manyFloor] = bench::medianPairMicros(
            15, [&] { stake(82); }, [&] { buy(82); }, [&] { bareSale(c, all); });
        bench::reportOverFloor("82-draw Buy with its local copies and prints (median)", many,
                               "GETDATE and 82 TER_buy calls, bare", manyFloor, 100000, true);

        const int soldByBuys =
            server.admin("SELECT count(*) FROM trans_details").field(0).toInt() - soldBefore;
        const int local = t.local().scalar("select count(*) from lastten").toInt();
        std::printf(
            "checked: %ld Buys sold and printed %ld tickets; the local file holds %d; the server sold "
            "%d in all (floors included)\n",
            buys, tickets, local, soldByBuys);
        if (local != tickets) return 1;
    }
    media::setPrinter(nullptr);
    testsupport::RefServer::dropAll();
    return 0;
}
