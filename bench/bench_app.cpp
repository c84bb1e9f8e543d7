// The local copy of a day's results: 5,000 result rows from the reference server into "pdev.dat",
// against its floor: the same rows fetched through bare libpq and written to the same file with the
// sqlite3 C API (one transaction, one prepared insert, the same journal mode and sync level), as the
// day's copy copies its results (dayfloor.h).
#include "app/serverlink.h"
#include "app/services.h"
#include "app/session.h"
#include "benchutil.h"
#include "dayfloor.h"
#include "support/scripteddialogs.h"
#include "support/terminalfixture.h"

#include <QApplication>
#include <cstdlib>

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
        bench::DayCopyFloor floor(server.gameInfo(), t.install().pdevPath());
        auto [refresh, least] = bench::medianPairMicros(
            15, [] { app::resultrefresh(); },
            [&] {
                if (floor.copyResults() != 5000) std::abort();
            });
        const int rows = app::session().localdb().scalar("select count(*) from result_details").toInt();
        if (rows != 5000) std::abort();
        bench::reportAgainstFloor("refresh of 5,000 result rows into the local file (median)", refresh,
                                  "libpq fetch + sqlite3 insert in one transaction", least, 2.0, 60000);
    }
    testsupport::RefServer::dropAll();
    return 0;
}
