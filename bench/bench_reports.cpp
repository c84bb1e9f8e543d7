// The month's sales report of an outlet with 50,000 tickets that month (and months of history, its
// own and other outlets'), asked and shown by the report window, against the reference server.
// Floor: the same procedure called bare through libpq, its rows read.
#include "app/services.h"
#include "app/session.h"
#include "barelibpq.h"
#include "benchutil.h"
#include "reports/pledger.h"
#include "reports/salerep.h"
#include "support/scripteddialogs.h"
#include "support/terminalfixture.h"

#include <QApplication>

namespace {

// n tickets of an outlet, spread evenly over the days from `first` for `days` days, a tenth of
// them claimed and a fiftieth cancelled. Straight into the tables, as the superuser.
void seed(const QString& outlet, const QString& first, int days, int n) {
    testsupport::RefServer::get().admin(
        QString("INSERT INTO trans_details (rid, tdate, barcode, dr_no, dtime, gametype, draw_mrp, played, "
                "tplayed, tq, tamt, sold_at, status1, winamt, claimed_at, cancelled_at) "
                "SELECT '%1', d, '%1-' || to_char(date '%2', 'MM') || '-' || i, 1 + i % 140, '10:00:00', "
                "'CARD12', '2.00', 'KS * 1', "
                "'KS * 1', 1, 2, d + time '09:00', "
                "CASE WHEN i % 10 = 0 THEN 'CLAIMED' WHEN i % 50 = 1 THEN 'CANCELLED' ELSE 'NO WIN' END, "
                "CASE WHEN i % 10 = 0 THEN 20 ELSE 0 END, "
                "CASE WHEN i % 10 = 0 THEN d + time '20:00' END, "
                "CASE WHEN i % 50 = 1 AND i % 10 <> 0 THEN d + time '20:00' END "
                "FROM generate_series(1, %3) i, LATERAL (SELECT date '%2' + (i % %4) AS d) x")
            .arg(outlet, first)
            .arg(n)
            .arg(days));
}

} // namespace

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    testsupport::ScriptedDialogs boxes;
    testsupport::InstallDialogs use(boxes);
    {
        testsupport::TerminalFixture t;
        t.logIn();
        testsupport::RefServer& s = testsupport::RefServer::get();
        s.admin("DELETE FROM trans_details");
        s.admin("DELETE FROM party_ledger");
        for (const char* month : {"2026-09-01", "2026-10-01", "2026-11-01"})
            seed("1001", month, 30, 50000);
        for (const char* other : {"1002", "1003"})
            seed(other, "2026-09-01", 90, 100000);
        s.admin("ANALYZE trans_details");
        s.admin("ANALYZE party_ledger");
        s.admin("VACUUM trans_details");
        app::openserver();

        reports::salerep& w = ui::forms().get<reports::salerep>();
        w.Show();
        w.from.setValue(QDate(2026, 11, 1));
        w.to1.setValue(QDate(2026, 11, 30));
        w.tc_Click();
        PGconn* bare = bench::connectBare(s.gameInfo());
        const auto [whole, floor] = bench::medianPairMicros(
            15,
            [&w, &boxes] {
                w.submit_Click();
                if (w.report.Rows() != 32 || !boxes.boxes().isEmpty()) std::abort();
            },
            [bare] {
                PGresult* r =
                    PQexec(bare, "SELECT * FROM \"salerep_idNEW\"('2026/11/01', '2026/11/30', '1001', "
                                 "'detail')");
                if (PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) != 31) std::abort();
                PQclear(r);
            });
        bench::reportOverFloor("month's sales report, 50,000 tickets: asked and shown (median)", whole,
                               "salerep_idNEW bare through libpq", floor, 500000, false);

        reports::pledger& l = ui::forms().get<reports::pledger>();
        l.Show();
        const double day = bench::medianMicros(15, [&l, &boxes] {
            l.from.setValue(QDate(2026, 11, 10));
            l.to1.setValue(QDate(2026, 11, 10));
            l.submit_Click();
            if (l.report.Rows() < 1000 || !boxes.boxes().isEmpty()) std::abort();
        });
        bench::info("a day's party ledger, 1,667 entries: asked and shown (median)", day);
        PQfinish(bare);
        ui::forms().unloadAll();
    }
    testsupport::RefServer::dropAll();
    return 0;
}
