// A one-draw sale on the lobby: the whole Buy, the server's part of it (the clock query and the sale
// call, made alone) and the difference, which is the terminal's own work (checks, local copy, print).
#include "app/screens.h"
#include "app/services.h"
#include "app/session.h"
#include "benchutil.h"
#include "boards/frmcard12m2.h"
#include "lobby/lobby.h"
#include "lobby/main.h"
#include "platform/db/command.h"
#include "platform/media/printer.h"
#include "platform/os/settings.h"
#include "shared/formats.h"
#include "support/scripteddialogs.h"
#include "support/terminalfixture.h"

using boards::frmcard12m2;
using lobby::main;

#include <QApplication>

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    testsupport::ScriptedDialogs boxes;
    testsupport::InstallDialogs use(boxes);
    media::RecordingPrinter paper;
    media::setPrinter(&paper);
    {
        testsupport::TerminalFixture t;
        testsupport::RefServer& server = testsupport::RefServer::get();
        server.admin("UPDATE client_info SET amount = 100000000 WHERE clientid = '1001'");
        lobby::registerScreens();
        t.logIn();
        app::openGroupScreen("card");
        class main& lobby = *ui::forms().loaded<class main>();
        frmcard12m2& board = ui::forms().get<frmcard12m2>();
        const double whole = bench::medianMicros(200, [&] {
            board.cells[0].setText("2");
            board.cells[5].setText("5");
            lobby.buy_Click();
            paper.clear();
        });
        db::Connection& c = app::session().serverdb();
        const double alone = bench::medianMicros(200, [&] {
            c.execute("SELECT GETDATE() AS CurrentDateTime");
            db::Command cmd(c, "TER_buy");
            cmd.in("@rid", db::adVarChar, 10, "1001").in("@sid", db::adVarChar, 10, "S01");
            cmd.in("@sname", db::adVarChar, 50, "Demo")
                .in("@playedroom", db::adVarChar, 8000, "KS * 2,QH * 5");
            cmd.in("@splayed", db::adVarChar, 8000, 0).in("@dplayed", db::adVarChar, 8000, 0);
            cmd.in("@tplayed", db::adVarChar, 8000, 0).in("@pqty", db::adInteger, 0, "7");
            cmd.in("@tamt", db::adDouble, 0, "14.00").in("@gametype", db::adVarChar, 20, "CARD12");
            cmd.in("@gamemrp", db::adDouble, 0, "2.00").in("@dno", db::adInteger, 0, board.cdrawno.Caption());
            cmd.in("@dtime", db::adVarChar, 20, fmt::time24(fmt::parseTime(board.CDRAW_TIME.Caption())));
            cmd.out("@emsg", db::adVarChar, 50)
                .out("@rtotalbal", db::adDouble)
                .out("@printbar", db::adVarChar, 20);
            cmd.out("@tktfull_print", db::adVarChar, 10).out("@fairplay", db::adVarChar, 10);
            cmd.execute();
        });
        bench::info("one-draw Buy with its print (median)", whole);
        bench::info("its server round trips alone (median)", alone);
        bench::report("the sale's own terminal-side work (difference)", whole - alone, 5000);
    }
    media::setPrinter(nullptr);
    testsupport::RefServer::dropAll();
    return 0;
}
