// The report windows against the reference server, each asked and shown (the grid filled and
// painted): the party ledger of a day (1,667 entries) and of 100,000 entries, the month's sales
// report of an outlet with 50,000 tickets that month (and months of history, its own and other
// outlets'), and the result report of a day of 5,000 results. The floor of each is the same query
// or procedure run bare through libpq, its rows put as they come into a grid of the same size,
// resized once, and painted.
#include "app/serverlink.h"
#include "app/services.h"
#include "app/session.h"
#include "barelibpq.h"
#include "benchutil.h"
#include "reports/partyledgerwindow.h"
#include "reports/resultreportwindow.h"
#include "reports/salesreportwindow.h"
#include "support/scripteddialogs.h"
#include "support/terminalfixture.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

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

// A bare window with a grid as large as a report's, for the floor's fill.
class gridfloor : public ui::Form {
public:
    gridfloor() : Form("gridfloor") {}
    ui::Grid report{this, "report"};
};

// The floor's fill: the grid resized once to the rows, each cell the text the server sent for
// one of `columns`, and painted.
void fillBare(ui::Grid& g, PGresult* r, const std::vector<int>& columns) {
    const int n = PQntuples(r);
    g.setRedraw(false);
    // The rows of the last fill go first, as a report's do.
    g.setRows(1);
    g.setRows(n + 1);
    for (int row = 0; row < n; ++row)
        for (size_t c = 0; c < columns.size(); ++c)
            g.setTextMatrix(
                row + 1, int(c),
                QString::fromUtf8(PQgetvalue(r, row, columns[c]), PQgetlength(r, row, columns[c])));
    g.setRedraw(true);
    ui::doevents();
}

std::vector<int> columnsOf(PGresult* r, std::initializer_list<const char*> names) {
    std::vector<int> out;
    for (const char* n : names) {
        out.push_back(PQfnumber(r, n));
        if (out.back() < 0) {
            std::fprintf(stderr, "no column %s\n", n);
            std::abort();
        }
    }
    return out;
}

PGresult* mustRows(PGresult* r, int rows) {
    if (PQresultStatus(r) != PGRES_TUPLES_OK || (rows >= 0 && PQntuples(r) != rows)) {
        std::fprintf(stderr, "the bare query answered %s with %d rows\n", PQresStatus(PQresultStatus(r)),
                     PQntuples(r));
        std::abort();
    }
    return r;
}

// A grid floor shaped as the report grid it stands for.
ui::Grid& floorGrid(const ui::Grid& like) {
    gridfloor& f = ui::forms().get<gridfloor>();
    f.Move(0, 0, 15360, 11520);
    f.report.Move(like.Left(), like.Top(), like.Width(), like.Height());
    f.report.setCols(like.Cols());
    f.report.setFont(like.FontName(), like.FontSize(), like.FontBold());
    for (int c = 0; c < like.Cols(); ++c)
        f.report.setColWidth(c, like.ColWidth(c));
    f.Show();
    ui::doevents();
    return f.report;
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
        s.admin(
            "INSERT INTO result_details (rdate, draw_no, draw_time, result, game_type, gmae_mrp, jackpot) "
            "SELECT '2026-11-10', g, time '00:00:00' + g * interval '10 seconds', 'KS', 'CARD' || (g % 7), "
            "'2', 'y' || (2 + g % 7) FROM generate_series(1, 5000) g");
        s.admin("ANALYZE trans_details");
        s.admin("ANALYZE party_ledger");
        s.admin("ANALYZE result_details");
        s.admin("VACUUM trans_details");
        app::openserver();
        PGconn* bare = bench::connectBare(s.gameInfo());

        // The party ledger over a day and over as many days as make 100,000 entries.
        reports::PartyLedgerWindow& l = ui::forms().get<reports::PartyLedgerWindow>();
        l.Show();
        ui::Grid& ledgerFloor = floorGrid(l.report);
        struct Range {
            QDate from, to;
        };
        const QDate first(2026, 9, 1);
        const int dayEntries =
            s.admin("SELECT count(*) FROM party_ledger WHERE rid = '1001' AND tdate = '2026-11-10'")
                .field(0)
                .toInt();
        // The latest days whose entries reach 100,000.
        const QDate from100k =
            s.admin("SELECT min(tdate) FROM (SELECT tdate, sum(count(*)) OVER (ORDER BY tdate DESC) AS upto "
                    "FROM party_ledger WHERE rid = '1001' GROUP BY tdate) x WHERE upto <= 100000")
                .field(0)
                .toDate();
        const int manyEntries =
            s.admin("SELECT count(*) FROM party_ledger WHERE rid = '1001' AND tdate >= ?", {from100k})
                .field(0)
                .toInt();
        for (const auto& [range, entries] : {std::pair{Range{{2026, 11, 10}, {2026, 11, 10}}, dayEntries},
                                             std::pair{Range{from100k, {2026, 11, 30}}, manyEntries}}) {
            const std::string from = range.from.toString("yyyy/MM/dd").toStdString(),
                              to = range.to.toString("yyyy/MM/dd").toStdString();
            const char* values[] = {from.c_str(), to.c_str(), "1001"};
            const bench::PairedRounds m = bench::pairedRounds(
                entries > 10000 ? 3 : 5, entries > 10000 ? 3 : 9,
                [&] {
                    l.from.setValue(range.from);
                    l.to1.setValue(range.to);
                    l.submit_Click();
                    ui::doevents();
                    if (l.report.Rows() != entries + 1 || !boxes.boxes().isEmpty()) std::abort();
                },
                [&] {
                    PGresult* r = mustRows(
                        PQexecParams(bare,
                                     "select * from party_ledger where tdate between $1 and $2 and rid = $3 "
                                     "order by sl desc",
                                     3, nullptr, values, nullptr, nullptr, 0),
                        entries);
                    fillBare(ledgerFloor, r,
                             columnsOf(r, {"tdate", "ttime", "tbar", "opbal", "mrp", "pur", "claim",
                                           "cancelmrp", "cancelpur", "limit", "netbal"}));
                    PQclear(r);
                });
            char what[96];
            std::snprintf(what, sizeof what, "party ledger of %d entries: asked, shown, painted", entries);
            bench::reportAgainstFloor(what, m, "select bare (libpq), one resize and fill, painted", 2.0);
        }
        l.Unload();

        // The month's sales report, detail: a row a day and the totals.
        reports::SalesReportWindow& w = ui::forms().get<reports::SalesReportWindow>();
        w.Show();
        ui::Grid& salesFloor = floorGrid(w.report);
        w.from.setValue(QDate(2026, 11, 1));
        w.to1.setValue(QDate(2026, 11, 30));
        w.tc_Click();
        const bench::PairedRounds sales = bench::pairedRounds(
            3, 7,
            [&w, &boxes] {
                w.submit_Click();
                ui::doevents();
                if (w.report.Rows() != 32 || !boxes.boxes().isEmpty()) std::abort();
            },
            [&] {
                PGresult* r =
                    mustRows(PQexec(bare, "SELECT * FROM \"salerep_idNEW\"('2026/11/01', '2026/11/30', "
                                          "'1001', 'detail')"),
                             31);
                fillBare(salesFloor, r,
                         columnsOf(r, {"\"TDATE\"", "totalmrp", "\"CANCEL\"", "\"MRP\"", "netpurchase", "pwt",
                                       "opcash", "profit", "netpay"}));
                PQclear(r);
            });
        bench::reportAgainstFloor("month's sales report, 50,000 tickets: asked, shown, painted", sales,
                                  "salerep_idNEW bare (libpq), one resize and fill, painted", 2.0);
        w.Unload();

        // The result report of a day of 5,000 results, every game.
        reports::ResultReportWindow& rr = ui::forms().get<reports::ResultReportWindow>();
        rr.Show();
        ui::Grid& resultFloor = floorGrid(rr.report);
        const bench::PairedRounds results = bench::pairedRounds(
            3, 9,
            [&] {
                rr.fromdate.setValue(QDate(2026, 11, 10));
                rr.gametype.setText("ALL");
                rr.submit_Click();
                ui::doevents();
                if (rr.report.Rows() != 5001 || !boxes.boxes().isEmpty()) std::abort();
            },
            [&] {
                PGresult* r = mustRows(PQexec(bare, "SELECT * FROM \"TERGET_RESULT\"('2026/11/10')"), 5000);
                fillBare(
                    resultFloor, r,
                    columnsOf(r, {"draw_no", "draw_time", "game_type", "gmae_mrp", "result", "\"JACKPOT\""}));
                PQclear(r);
            });
        bench::reportAgainstFloor("result report of a day of 5,000 results: asked, shown, painted", results,
                                  "TERGET_RESULT bare (libpq), one resize and fill, painted", 2.0);
        PQfinish(bare);
        ui::forms().unloadAll();
    }
    testsupport::RefServer::dropAll();
    return 0;
}
