// The day's copy: the lobby's and the screens' refresh of today's results and tickets into the local
// file (the results of the day, then the outlet's tickets of the day, each table replaced in one
// transaction), with 1,000, 10,000 and 100,000 tickets, against its floor from the same run: the
// same rows fetched through bare libpq and written with the sqlite3 C API (dayfloor.h). The cost per
// ticket at each size shows whether the copy grows faster than the day.
#include "app/serverlink.h"
#include "app/services.h"
#include "app/session.h"
#include "benchutil.h"
#include "dayfloor.h"
#include "platform/os/clock.h"
#include "support/scripteddialogs.h"
#include "support/terminalfixture.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    testsupport::ScriptedDialogs boxes;
    testsupport::InstallDialogs use(boxes);
    {
        testsupport::TerminalFixture t;
        testsupport::RefServer& server = testsupport::RefServer::get();
        const QDateTime now(testsupport::TerminalFixture::kDay, QTime(21, 0, 0));
        server.setClock(now);
        os::Clock::freeze(now);
        t.logIn();
        app::openlocal();
        app::openserver();
        bench::DayCopyFloor floor(server.gameInfo(), t.install().pdevPath());
        const QDate today = now.date();
        for (const int n : {1000, 10000, 100000}) {
            bench::seedDay(today, n, 2000);
            int copied = 0;
            const bench::PairedRounds m = bench::pairedRounds(
                3, n > 10000 ? 3 : 9,
                [] {
                    app::resultrefresh();
                    app::lasttenrefresh();
                },
                [&] { copied = floor.run(today); });
            const int local = t.local().scalar("select count(*) from lastten").toInt();
            if (copied != n || local != n || !boxes.boxes().isEmpty()) {
                std::fprintf(stderr, "the copy holds %d tickets, the floor %d, not %d\n", local, copied, n);
                return 1;
            }
            char what[96];
            std::snprintf(what, sizeof what, "results and %d tickets of the day copied (median)", n);
            bench::reportAgainstFloor(what, m, "libpq fetch + sqlite3 insert, a transaction a table", 1.5);
            std::printf("  %-56s %10.2f us   floor %.2f us\n", "a ticket", m.micros / n, m.floorMicros / n);
        }
    }
    testsupport::RefServer::dropAll();
    return 0;
}
