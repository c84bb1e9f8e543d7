// The local copy of a day's results: 5,000 result rows from the reference server into "pdev.dat".
#include "app/services.h"
#include "app/session.h"
#include "benchutil.h"
#include "support/scripteddialogs.h"
#include "support/terminalfixture.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    testsupport::ScriptedDialogs boxes;
    testsupport::InstallDialogs use(boxes);
    {
        testsupport::TerminalFixture t;
        testsupport::RefServer& server = testsupport::RefServer::get();
        server.admin(
            "INSERT INTO result_details (rdate, draw_no, draw_time, result, game_type, gmae_mrp, jackpot) "
            "SELECT '2026-12-17', g, time '00:00:00' + g * interval '10 seconds', 'KS', 'CARD' || (g % 7), "
            "'2', 'n' FROM generate_series(1, 5000) g");
        app::openlocal();
        app::session().serverconnstr = server.gameInfo().toString();
        app::openserver();
        const double refresh = bench::medianMicros(15, [] { app::resultrefresh(); });
        const int rows = app::session().localdb().scalar("select count(*) from result_details").toInt();
        if (rows != 5000) std::abort();
        bench::report("refresh of 5,000 result rows into the local file (median)", refresh, 200000);
    }
    testsupport::RefServer::dropAll();
    return 0;
}
