// The report windows against the reference server, with a month of one outlet's sales, claims,
// cancels and results (month.sql): each report's rows and columns, the printed sales report, the
// refusals before a call and the failures of a call.
#include "reports/partyledgerwindow.h"
#include "reports/resultreportwindow.h"
#include "reports/salesreportwindow.h"
#include "support/hotkeys.h"
#include "support/lobbyfixture.h"
#include "support/pdfreader.h"
#include "support/screens.h"
#include "support/testmain.h"

#include "app/serverlink.h"
#include "app/services.h"
#include "app/session.h"
#include "platform/media/qtprinter.h"
#include "platform/os/settings.h"
#include "platform/ui/scaler.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <map>

using reports::PartyLedgerWindow;
using reports::ResultReportWindow;
using reports::SalesReportWindow;
using testsupport::RefServer;

namespace {

const QDate kFirst(2026, 11, 1);

QString money(double x) {
    return QString::number(x, 'f', 2);
}

// What month.sql records, worked out day by day: each day's figures, and every ledger entry.
struct Day {
    QDate day;
    double sold = 0, cancelled = 0, paid = 0, opening = 0;
};
struct Entry {
    QDate day;
    QTime time;
    QString barcode;
    double opbal = 0, mrp = 0, claim = 0, cancel = 0, netbal = 0;
};
struct Month {
    std::vector<Day> days;
    std::vector<Entry> entries; // in the order they were written
    Month() {
        double balance = 10000;
        for (int i = 1; i <= 30; ++i) {
            const QDate d = kFirst.addDays(i - 1);
            const int n = 1 + i % 3;
            Day day{d, 0, 0, 0, balance};
            const QString stem = d.toString("yyyyMMdd");
            for (int k = 1; k <= n; ++k) {
                const double price = 2.0 * k;
                entries.push_back({d, QTime(9, k), stem + QString("%1").arg(k, 2, 10, QChar('0')), balance,
                                   price, 0, 0, balance - price});
                balance -= price;
                day.sold += price;
            }
            if (i % 2 == 0 && n >= 2) {
                entries.push_back({d, QTime(20, 0), stem + "02", balance, 0, 20, 0, balance + 20});
                balance += 20;
                day.paid = 20;
            }
            if (i % 5 == 0) {
                entries.push_back({d, QTime(20, 0), stem + "01", balance, 0, 0, 2, balance + 2});
                balance += 2;
                day.cancelled = 2;
            }
            days.push_back(day);
        }
    }
    // The sales report's grid rows for a range: the days (detail only), then the total.
    QList<QStringList> sales(const QDate& from, const QDate& to, bool detail) const {
        QList<QStringList> rows;
        const Day* first = nullptr;
        Day total;
        for (const Day& d : days) {
            if (d.day < from || d.day > to) continue;
            if (!first) first = &d;
            const double net = d.sold - d.cancelled;
            if (detail)
                rows << QStringList{d.day.toString("dd/MM/yyyy"),
                                    money(d.sold),
                                    money(d.cancelled),
                                    money(net),
                                    money(net),
                                    money(d.paid),
                                    money(d.opening),
                                    "0.00",
                                    money(net - d.paid)};
            total.sold += d.sold;
            total.cancelled += d.cancelled;
            total.paid += d.paid;
        }
        if (!first) return rows;
        const double net = total.sold - total.cancelled;
        rows << QStringList{"",
                            money(total.sold),
                            money(total.cancelled),
                            money(net),
                            money(net),
                            money(total.paid),
                            money(first->opening),
                            "0.00",
                            money(net - total.paid)};
        return rows;
    }
    // The ledger's grid rows for a range, latest entry first.
    QList<QStringList> ledger(const QDate& from, const QDate& to) const {
        QList<QStringList> rows;
        for (auto e = entries.rbegin(); e != entries.rend(); ++e)
            if (e->day >= from && e->day <= to)
                rows << QStringList{e->day.toString("dd/MM/yyyy"),
                                    e->time.toString("hh:mm:ss AP"),
                                    e->barcode,
                                    money(e->opbal),
                                    money(e->mrp),
                                    money(e->mrp),
                                    money(e->claim),
                                    money(e->cancel),
                                    money(e->cancel),
                                    "500000.00",
                                    money(e->netbal)};
        return rows;
    }
};

const Month& month() {
    static const Month m;
    return m;
}

// The rows of a grid under its heading.
QList<QStringList> gridRows(const ui::Grid& g) {
    QList<QStringList> rows;
    for (int r = 1; r < g.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < g.Cols(); ++c)
            cells << g.TextMatrix(r, c);
        rows << cells;
    }
    return rows;
}

QStringList heading(const ui::Grid& g) {
    QStringList cells;
    for (int c = 0; c < g.Cols(); ++c)
        cells << g.TextMatrix(0, c);
    return cells;
}

// The plans of the games, as the result report shows their draw times.
struct Plan {
    QString game, mrp;
    QTime first;
    int step;
};
const QList<Plan> kPlans{{"CARD12", "2", QTime(0, 10), 10}, {"CARD12", "5", QTime(0, 6), 10},
                         {"CARD16", "1", QTime(0, 1), 2},   {"CARD20", "5", QTime(0, 2), 10},
                         {"CARD52", "2", QTime(0, 4), 10},  {"CARD52", "5", QTime(0, 7), 10},
                         {"CARD120", "2", QTime(0, 9), 10}, {"DIGIT", "1", QTime(0, 8), 10},
                         {"TC", "1", QTime(0, 2), 2},       {"RASI", "1", QTime(0, 1), 2}};

// The result rows of the seeded day for one game (all when empty) and price (all when empty), in
// the server's order: by draw time, game and price.
QList<QStringList> resultRows(const QString& game, const QString& mrp) {
    struct Row {
        QTime time;
        QStringList cells;
    };
    std::vector<Row> rows;
    for (const Plan& p : kPlans) {
        if ((!game.isEmpty() && p.game != game) || (!mrp.isEmpty() && p.mrp != mrp)) continue;
        for (int n = 1; n <= 3; ++n) {
            const QTime t = p.first.addSecs((n - 1) * p.step * 60);
            rows.push_back({t,
                            {QString::number(n), t.toString("hh:mm:ss"), p.game, p.mrp,
                             p.game + "-" + p.mrp + "-" + QString::number(n),
                             n == 1   ? "2X"
                             : n == 2 ? "5X"
                                      : "N"}});
        }
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return std::tie(a.time, a.cells[2], a.cells[3]) < std::tie(b.time, b.cells[2], b.cells[3]);
    });
    QList<QStringList> out;
    for (const Row& r : rows)
        out << r.cells;
    return out;
}

} // namespace

class TestReports : public QObject {
    Q_OBJECT

    testsupport::LobbyFixture f;
    testsupport::ScriptedDialogs& boxes = f.boxes;
    media::RecordingPrinter& paper = f.paper;

    static void seed() {
        RefServer& s = RefServer::get();
        s.admin("DELETE FROM party_ledger");
        QFile sql(QStringLiteral(VX_SOURCE_DIR) + "/tests/reports/month.sql");
        QVERIFY(sql.open(QIODevice::ReadOnly));
        s.admin(QString::fromUtf8(sql.readAll()));
        s.admin(
            "SELECT ref_set_result('2026-11-10', p.gtype, p.mrp, g.n, p.gtype || '-' || p.mrp || '-' || g.n, "
            "CASE g.n WHEN 1 THEN 'y2' WHEN 2 THEN ' y5 ' ELSE 'n' END) "
            "FROM draw_plans p, generate_series(1, 3) g(n)");
    }

    SalesReportWindow& openSales() {
        SalesReportWindow& w = ui::forms().get<SalesReportWindow>();
        w.Show();
        return w;
    }
    // The dates set, the type and Submit clicked, as the operator picks and clicks them.
    static void click(ui::Control& c) { QTest::mouseClick(c.widget(), Qt::LeftButton); }
    // An item picked from a combo box's list as the operator picks it: a click on the box's arrow
    // opens the list, the arrow keys move to the item from the top, Enter takes it and closes the list.
    static void pickFromList(ui::ComboBox& box, int item) {
        auto* combo = qobject_cast<QComboBox*>(box.widget());
        QVERIFY(combo);
        QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 4, combo->height() / 2));
        QAbstractItemView* list = combo->view();
        QTRY_VERIFY(list->isVisible());
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < item; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentIndex().row(), item);
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(box.ListIndex(), item);
    }
    void runSales(SalesReportWindow& w, const QDate& from, const QDate& to, bool detail) {
        w.from.setValue(from);
        w.to1.setValue(to);
        click(detail ? w.tc : w.SS);
        click(w.submit);
    }
    PartyLedgerWindow& openLedger() {
        PartyLedgerWindow& w = ui::forms().get<PartyLedgerWindow>();
        w.Show();
        return w;
    }
    void runLedger(PartyLedgerWindow& w, const QDate& from, const QDate& to) {
        w.from.setValue(from);
        w.to1.setValue(to);
        click(w.submit);
    }
    QStringList jobLines(int job) const { return f.jobLines(job); }

private slots:
    void initTestCase() {
        f.reset();
        seed();
        f.done();
    }
    void init() {
        // The month stays; each test gets a fresh terminal, logged in, on the fixture's day.
        RefServer::get().admin("UPDATE client_info SET status = 'ACTIVE' WHERE clientid = '1001'");
        terminal_ = std::make_unique<testsupport::TerminalFixture>();
        terminal_->logIn();
        // As the login leaves it: the game server connected.
        app::openserver();
        f.at(QTime(10, 0, 5));
        paper.clear();
        boxes.clear();
    }
    void cleanup() {
        ui::forms().unloadAll();
        terminal_.reset();
        ui::setScreenSizeForTest(0, 0);
        ui::resetScale();
        QCOMPARE(boxes.pending(), 0);
    }

    // Detail: one row per day with tickets and the total last, in bold; summary: the total alone.
    // Only outlet 1001's tickets count; a cancelled ticket's price and a claimed ticket's win
    // count, a settled win that was not claimed does not.
    void sales_rows_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<bool>("detail");
        QTest::addColumn<int>("rows");
        QTest::newRow("one day, detail") << QDate(2026, 11, 10) << QDate(2026, 11, 10) << true << 2;
        QTest::newRow("one day, summary") << QDate(2026, 11, 10) << QDate(2026, 11, 10) << false << 1;
        QTest::newRow("month, detail") << kFirst << QDate(2026, 11, 30) << true << 31;
        QTest::newRow("month, summary") << kFirst << QDate(2026, 11, 30) << false << 1;
        QTest::newRow("across the month's end") << QDate(2026, 11, 27) << QDate(2026, 12, 3) << true << 5;
        QTest::newRow("week, detail") << QDate(2026, 11, 5) << QDate(2026, 11, 11) << true << 8;
    }
    void sales_rows() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(bool, detail);
        QFETCH(int, rows);
        SalesReportWindow& w = openSales();
        runSales(w, from, to, detail);
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(heading(w.report), QStringList({"DATE", "MRP", "CANCEL", "NETMRP", "PURCHASE", "PAYOUT",
                                                 "OP CASH", "PROFIT", "NET CASH"}));
        const QList<QStringList> shown = gridRows(w.report);
        QCOMPARE(shown.size(), rows);
        QCOMPARE(shown, month().sales(from, to, detail));
        for (int r = 1; r < w.report.Rows(); ++r)
            for (int c = 0; c < 9; ++c)
                QCOMPARE(w.report.CellFontBold(r, c), r == w.report.Rows() - 1);
        QVERIFY(w.range.Visible());
        QCOMPARE(w.range.Caption(),
                 "Report:" + from.toString("dd/MM/yyyy") + "  To  " + to.toString("dd/MM/yyyy"));
        QVERIFY(!w.pfrm.Visible());
    }

    // A shorter report after a longer one shows exactly its own rows, none of them bold but its last.
    void sales_shorterAfterLonger() {
        SalesReportWindow& w = openSales();
        runSales(w, kFirst, QDate(2026, 11, 30), true);
        QCOMPARE(w.report.Rows(), 32);
        runSales(w, QDate(2026, 11, 2), QDate(2026, 11, 3), true);
        QCOMPARE(gridRows(w.report), month().sales(QDate(2026, 11, 2), QDate(2026, 11, 3), true));
        QVERIFY(!w.report.CellFontBold(1, 0));
        QVERIFY(w.report.CellFontBold(3, 0));
        // A range without sales leaves the heading alone: no earlier row under the new range.
        runSales(w, QDate(2026, 10, 1), QDate(2026, 10, 31), true);
        QCOMPARE(w.report.Rows(), 1);
        QCOMPARE(w.report.TextMatrix(0, 8), QString("NET CASH"));
        QCOMPARE(boxes.texts(), QStringList());
    }

    // The checks come before any request: nothing changes on screen.
    void sales_checks() {
        SalesReportWindow& w = openSales();
        runSales(w, QDate(2026, 11, 2), QDate(2026, 11, 3), true);
        const QList<QStringList> before = gridRows(w.report);
        const QString range = w.range.Caption();
        w.from.setValue(QDate(2026, 11, 4));
        w.to1.setValue(QDate(2026, 11, 3));
        boxes.answer(ui::vbOK).answer(ui::vbOK);
        click(w.submit);
        QCOMPARE(boxes.last().text, QString("To date is Less than from date"));
        QCOMPARE(boxes.last().style, int(ui::vbInformation));
        QCOMPARE(boxes.last().caption, QString("Vexomar"));
        QVERIFY(w.from.hasFocus());
        w.from.setValue(QDate(2026, 11, 3));
        w.detail.setValue(false);
        w.summary.setValue(false);
        click(w.submit);
        QCOMPARE(boxes.last().text, QString("Select one Option"));
        QCOMPARE(gridRows(w.report), before);
        QCOMPARE(w.range.Caption(), range);
        QCOMPARE(boxes.boxes().size(), 2);
    }

    // Both range reports refuse a last day before the first before any request, whatever the
    // focus, and the first day takes the focus.
    void ranges_refusedBeforeAnyRequest_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::newRow("a day before") << QDate(2026, 11, 4) << QDate(2026, 11, 3);
        QTest::newRow("across the year's end") << QDate(2027, 1, 1) << QDate(2026, 12, 31);
    }
    void ranges_refusedBeforeAnyRequest() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        const auto check = [&](auto& w) {
            w.from.setValue(from);
            w.to1.setValue(to);
            boxes.clear();
            boxes.answer(ui::vbOK);
            QVERIFY(w.to1.SetFocus());
            QTest::keyClick(w.to1.widget(), Qt::Key_Return);
            QCOMPARE(boxes.texts(), QStringList{"To date is Less than from date"});
            QCOMPARE(boxes.last().caption, QString("Vexomar"));
            QCOMPARE(boxes.last().style, int(ui::vbInformation));
            QVERIFY(w.from.hasFocus());
            QVERIFY(!w.range.Visible());
            QCOMPARE(w.report.TextMatrix(0, 0), QString());
        };
        check(openSales());
        check(openLedger());
    }

    // A sales report whose load stopped at "Check Connectivity" has its dates but no type: Submit
    // asks for the type, by click or by Enter, and once a type is clicked the report runs.
    void sales_loadCutShort_asksForAType() {
        app::session().localdb().close();
        const QString pdev = terminal_->install().pdevPath();
        QVERIFY(QFile::rename(pdev, pdev + ".away"));
        const auto back = qScopeGuard([pdev] { QFile::rename(pdev + ".away", pdev); });
        boxes.answer(ui::vbOK);
        SalesReportWindow& w = openSales();
        QCOMPARE(boxes.texts(), QStringList{"Check Connectivity"});
        QCOMPARE(boxes.last().style, int(ui::vbOKOnly));
        QCOMPARE(boxes.last().caption, QString());
        QVERIFY(!w.summary.Value() && !w.detail.Value());
        boxes.clear();
        boxes.answer(ui::vbOK).answer(ui::vbOK);
        click(w.submit);
        QVERIFY(w.to1.SetFocus());
        QTest::keyClick(w.to1.widget(), Qt::Key_Return);
        QCOMPARE(boxes.texts(), (QStringList{"Select one Option", "Select one Option"}));
        QCOMPARE(boxes.last().style, int(ui::vbInformation));
        QCOMPARE(boxes.last().caption, QString("Vexomar"));
        QVERIFY(!w.range.Visible());
        QCOMPARE(w.report.TextMatrix(0, 0), QString());
        boxes.clear();
        click(w.SS);
        click(w.submit);
        QCOMPARE(boxes.texts(), QStringList());
        QVERIFY(w.range.Visible());
        QCOMPARE(w.range.Caption(), QString("Report:17/12/2026  To  17/12/2026"));
        QCOMPARE(heading(w.report).value(0), QString("DATE"));
    }

    // A failed request, whatever the driver said, is "Check Connectivity" alone (OK only, no icon,
    // no caption of its own): never the driver's text, never the empty report's. The figures on view
    // stay, the range names the new request, and Print refuses to put the old figures under it;
    // the next request that is answered shows the new range's rows.
    void sales_failure_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("server not connected") << "closed";
        QTest::newRow("permission denied (42501)") << "revoked";
        QTest::newRow("link cut during the call") << "cut";
    }
    void sales_failure() {
        QFETCH(QString, fault);
        RefServer& s = RefServer::get();
        std::unique_ptr<testsupport::FaultProxy> proxy;
        if (fault == "cut") {
            proxy = terminal_->throughProxy();
            app::openserver();
        }
        SalesReportWindow& w = openSales();
        runSales(w, kFirst, QDate(2026, 11, 30), true);
        const QList<QStringList> before = gridRows(w.report);
        QCOMPARE(before, month().sales(kFirst, QDate(2026, 11, 30), true));
        const auto grant = [&s] {
            s.admin(
                "GRANT EXECUTE ON FUNCTION \"salerep_idNEW\"(varchar, varchar, varchar, varchar) TO vxgame");
        };
        const auto restore = qScopeGuard(grant);
        if (fault == "closed")
            app::session().serverdb().close();
        else if (fault == "revoked")
            s.admin("REVOKE EXECUTE ON FUNCTION \"salerep_idNEW\"(varchar, varchar, varchar, varchar) FROM "
                    "vxgame");
        else
            proxy->arm(testsupport::FaultProxy::Cut::BeforeCall, "2026/11/03");
        boxes.answer(ui::vbOK).answer(ui::vbOK);
        runSales(w, QDate(2026, 11, 2), QDate(2026, 11, 3), true);
        if (proxy) QVERIFY(proxy->fired());
        QCOMPARE(boxes.texts(), QStringList{"Check Connectivity"});
        QCOMPARE(boxes.last().style, int(ui::vbOKOnly));
        QCOMPARE(boxes.last().caption, QString());
        QCOMPARE(gridRows(w.report), before);
        QCOMPARE(heading(w.report).value(0), QString("DATE"));
        QCOMPARE(w.range.Caption(), QString("Report:02/11/2026  To  03/11/2026"));
        QVERIFY(!w.pfrm.Visible());
        click(w.printsalerep);
        QCOMPARE(boxes.last().text, QString("Pls Click Submit Button to Get Report!!!"));
        QCOMPARE(paper.jobs().size(), 0);
        QCOMPARE(paper.operations(), 0);

        grant();
        app::reopenserver();
        boxes.clear();
        runSales(w, QDate(2026, 11, 2), QDate(2026, 11, 3), true);
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(gridRows(w.report), month().sales(QDate(2026, 11, 2), QDate(2026, 11, 3), true));
    }

    // The print: before any report only a message; then exactly the report on view, every row of it,
    // over as many pages as it takes.
    void sales_print() {
        SalesReportWindow& w = openSales();
        boxes.answer(ui::vbOK);
        click(w.printsalerep);
        QCOMPARE(boxes.texts(), QStringList{"Pls Click Submit Button to Get Report!!!"});
        QCOMPARE(paper.operations(), 0);
        runSales(w, kFirst, QDate(2026, 11, 30), true);
        click(w.printsalerep);
        QCOMPARE(paper.jobs().size(), 1);
        const media::PrintJob& job = paper.jobs()[0];
        QVERIFY2(job.pages > 1, qPrintable(QString::number(job.pages)));
        const QStringList lines = jobLines(0);
        QCOMPARE(lines.size(), 4 + 11 * 31 + 1);
        QCOMPARE(lines.mid(0, 3),
                 QStringList({"  Vexomar", "Report of ID :1001", "Report:01/11/2026  To  30/11/2026"}));
        QCOMPARE(job.items[0].fontSize, 20.0);
        QCOMPARE(job.items.last().fontSize, 8.0);
        const QList<QStringList> rows = month().sales(kFirst, QDate(2026, 11, 30), true);
        for (int r = 0; r < rows.size(); ++r) {
            QCOMPARE(lines[4 + 11 * r], "DATE         :          " + rows[r][0]);
            // Each amount as the grid shows it, with thousands separated.
            const auto figure = [&](int line) { return lines[line + 11 * r].section(':', 1).trimmed(); };
            const auto separated = [](const QString& cell) {
                return cell.size() > 6 ? cell.left(cell.size() - 6) + "," + cell.right(6) : cell;
            };
            QVERIFY2(lines[6 + 11 * r].startsWith("MRP          :   "), qPrintable(lines[6 + 11 * r]));
            for (int a = 0; a < 8; ++a)
                QCOMPARE(figure(6 + a), separated(rows[r][1 + a]));
        }
        QVERIFY2(lines.last().startsWith("Printed On:17/12/2026 10:00:"), qPrintable(lines.last()));
        // Every line lies on a page, below the one before it or at the top of the next page.
        QList<media::PrintItem> texts;
        for (const media::PrintItem& item : job.items)
            if (item.kind == media::PrintItem::Text) texts << item;
        for (int i = 1; i < texts.size(); ++i) {
            const media::PrintItem& a = texts[i - 1];
            const media::PrintItem& b = texts[i];
            QVERIFY2(b.page == a.page ? b.y > a.y : b.page == a.page + 1 && b.y < a.y,
                     qPrintable(QString("%1: page %2 y %3 after page %4 y %5")
                                    .arg(i)
                                    .arg(b.page)
                                    .arg(b.y)
                                    .arg(a.page)
                                    .arg(a.y)));
        }
        // A shorter report afterwards prints only itself.
        runSales(w, QDate(2026, 11, 2), QDate(2026, 11, 2), false);
        click(w.printsalerep);
        QCOMPARE(paper.jobs().size(), 2);
        QCOMPARE(jobLines(1).size(), 4 + 11 + 1);
        QCOMPARE(jobLines(1)[4], QString("DATE         :          "));
        QCOMPARE(boxes.boxes().size(), 1);
    }

    // A printer that fails half way: the operator is told, nothing half printed is sent, and the
    // window stays as it was.
    void sales_printerFailure() {
        SalesReportWindow& w = openSales();
        runSales(w, kFirst, QDate(2026, 11, 30), true);
        paper.failAfter(40, "Paper out", media::PrintError::kPrinterError);
        boxes.answer(ui::vbOK);
        click(w.printsalerep);
        QCOMPARE(boxes.boxes().size(), 1);
        QVERIFY2(boxes.last().text.contains("Paper out"), qPrintable(boxes.last().text));
        QCOMPARE(paper.jobs().size(), 0);
        QCOMPARE(paper.abandonedJobs().size(), 1);
        QVERIFY(ui::forms().loaded<SalesReportWindow>());
        QCOMPARE(w.report.Rows(), 32);
        // The printer back, the same report prints whole.
        paper.failAfter(-1);
        click(w.printsalerep);
        QCOMPARE(paper.jobs().size(), 1);
        QCOMPARE(jobLines(0).size(), 4 + 11 * 31 + 1);
    }

    // The same print through the PDF printer of an installation: read back from the file, every row
    // is there, on several pages.
    void sales_printToPdf() {
        QTemporaryDir spool;
        os::settings().set("printer/pdf_folder", spool.path() + "/reports");
        media::setPrinter(nullptr);
        const auto recordingAgain = qScopeGuard([&] { media::setPrinter(&paper); });
        QVERIFY(dynamic_cast<media::QtPrinter*>(&media::printer()));
        SalesReportWindow& w = openSales();
        runSales(w, kFirst, QDate(2026, 11, 30), true);
        click(w.printsalerep);
        QCOMPARE(boxes.texts(), QStringList());
        const QStringList files = QDir(spool.path() + "/reports").entryList({"*.pdf"}, QDir::Files);
        QCOMPARE(files.size(), 1);
        const QString pdf = spool.path() + "/reports/" + files[0];
        QString error;
        const QStringList lines = testsupport::pdfLines(pdf, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(lines.mid(0, 3),
                 QStringList({"Vexomar", "Report of ID :1001", "Report:01/11/2026 To 30/11/2026"}));
        QStringList dates;
        int netpays = 0;
        for (const QString& l : lines) {
            if (l.startsWith("DATE :")) dates << l.mid(6).trimmed();
            if (l.startsWith("NETPAY :")) ++netpays;
        }
        QStringList expected;
        for (const QStringList& row : month().sales(kFirst, QDate(2026, 11, 30), true))
            expected << row[0];
        QCOMPARE(dates, expected);
        QCOMPARE(netpays, 31);
        QVERIFY2(lines.last().startsWith("Printed On:17/12/2026"), qPrintable(lines.last()));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const qsizetype pages =
            QString::fromLatin1(file.readAll()).count(QRegularExpression("/Type\\s*/Page[^s]"));
        QVERIFY2(pages > 1, qPrintable(QString::number(pages)));
    }

    // On a screen other than the design's, every report gives the grid the same height, font and
    // widths: the factors apply once.
    void sales_scalingDoesNotCompound() {
        ui::setScreenSizeForTest(1280, 1024);
        SalesReportWindow& w = openSales();
        const auto near = [](double a, double b) { return qAbs(a - b) < 0.01; };
        const double height = w.report.Height();
        QVERIFY2(near(height, 144 * 15 * 1024.0 / 768), qPrintable(QString::number(height)));
        for (int i = 0; i < 3; ++i) {
            runSales(w, QDate(2026, 11, 1), QDate(2026, 11, 3), true);
            QCOMPARE(w.report.Height(), height);
            QVERIFY2(near(w.report.FontSize(), 8.25 * (1.25 + 1024.0 / 768) / 2),
                     qPrintable(QString::number(w.report.FontSize())));
            QCOMPARE(w.report.ColWidth(0), 1500.0);
            QCOMPARE(w.report.ColWidth(4), 1562.0);
        }
        PartyLedgerWindow& l = openLedger();
        for (int i = 0; i < 2; ++i) {
            runLedger(l, QDate(2026, 11, 1), QDate(2026, 11, 1));
            QVERIFY(near(l.report.FontSize(), 8.25 * (1.25 + 1024.0 / 768) / 2));
            for (int c = 0; c < 11; ++c)
                QCOMPARE(l.report.ColWidth(c), c == 2 ? 2250.0 : 1425.0);
        }
    }

    // The scaler leaves a report grid's font as designed: at load each grid shows its design size,
    // on any screen; a report scales that size once.
    void grids_keepTheirFontAtLoad_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("design");
        for (const QSize screen : {QSize(1024, 768), QSize(1280, 1024)}) {
            const QString on = QString(" %1 x %2").arg(screen.width()).arg(screen.height());
            QTest::newRow(qPrintable("salerep" + on)) << "salerep" << screen << 8.25;
            QTest::newRow(qPrintable("resultreport" + on)) << "resultreport" << screen << 18.0;
            QTest::newRow(qPrintable("pledger" + on)) << "pledger" << screen << 8.25;
        }
    }
    void grids_keepTheirFontAtLoad() {
        QFETCH(QString, window);
        QFETCH(QSize, screen);
        QFETCH(double, design);
        ui::setScreenSizeForTest(screen.width(), screen.height());
        const double fontscale = (screen.width() / 1024.0 + screen.height() / 768.0) / 2;
        ui::Grid* grid = nullptr;
        std::function<void()> report;
        if (window == "salerep") {
            SalesReportWindow& w = openSales();
            grid = &w.report;
            report = [this, &w] { runSales(w, kFirst, QDate(2026, 11, 3), true); };
        } else if (window == "resultreport") {
            ResultReportWindow& w = ui::forms().get<ResultReportWindow>();
            w.Show();
            grid = &w.report;
            report = [&w] {
                w.fromdate.setValue(QDate(2026, 11, 10));
                w.gametype.setText("CARD12");
                click(w.submit);
            };
        } else {
            PartyLedgerWindow& w = openLedger();
            grid = &w.report;
            report = [this, &w] { runLedger(w, kFirst, QDate(2026, 11, 3)); };
        }
        QCOMPARE(grid->FontSize(), design);
        for (int i = 0; i < 2; ++i) {
            report();
            QCOMPARE(boxes.texts(), QStringList());
            QVERIFY(grid->Rows() > 2);
            QVERIFY2(qAbs(grid->FontSize() - design * fontscale) < 0.01,
                     qPrintable(QString::number(grid->FontSize())));
        }
    }

    void sales_keys() {
        SalesReportWindow& w = openSales();
        w.from.setValue(QDate(2026, 11, 4));
        w.to1.setValue(QDate(2026, 11, 4));
        w.from.SetFocus();
        QTest::keyClick(w.from.widget(), Qt::Key_Return);
        QCOMPARE(gridRows(w.report), month().sales(QDate(2026, 11, 4), QDate(2026, 11, 4), true));
        QTest::keyClick(w.report.widget(), Qt::Key_F5);
        QCOMPARE(paper.jobs().size(), 1);
        QTest::keyClick(w.from.widget(), Qt::Key_Escape);
        QTRY_VERIFY(!ui::forms().loaded<SalesReportWindow>());
    }

    // The result report of each game of its list, of every price or of one, and of every game.
    void results_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("mrp");
        QTest::addColumn<QString>("game");
        const QStringList games{"CARD12", "CARD16", "CARD20", "CARD52", "CARD120",
                                "DIGIT",  "TC",     "RASI",   "ALL"};
        for (int i = 0; i < games.size(); ++i)
            QTest::addRow("%s", qPrintable(games[i])) << i << "" << (games[i] == "ALL" ? "" : games[i]);
        QTest::newRow("CARD12 at 5") << 0 << "5"
                                     << "CARD12";
        QTest::newRow("CARD52 at 2") << 3 << "2"
                                     << "CARD52";
        QTest::newRow("ALL with a price") << 8 << "5"
                                          << "";
    }
    void results() {
        QFETCH(int, item);
        QFETCH(QString, mrp);
        QFETCH(QString, game);
        ResultReportWindow& w = ui::forms().get<ResultReportWindow>();
        w.Show();
        QCOMPARE(w.gametype.Text(), QString("CARD12"));
        QCOMPARE(w.mrp.Text(), QString("2"));
        w.fromdate.setValue(QDate(2026, 11, 10));
        QCOMPARE(w.gametype.Text(), QString());
        QCOMPARE(w.mrp.Text(), QString());
        w.mrp.setText("2");
        pickFromList(w.gametype, item);
        QCOMPARE(w.mrp.Text(), QString()); // a game chosen from the list asks for every price
        w.mrp.setText(mrp);
        click(w.submit);
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(heading(w.report), QStringList({"DNO", "TIME", "GAME", "MRP", "RESULT", "JACKPOT"}));
        const QList<QStringList> expected = resultRows(game, game.isEmpty() ? "" : mrp);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(gridRows(w.report), expected);
        QVERIFY(w.report.Visible());
        QVERIFY(w.rdate.Visible());
        QCOMPARE(w.rdate.Caption(), QString("Result Of Date: 10/11/2026  "));
    }

    // Refused before any call (the server connection is closed to show that none is made);
    // an empty answer; a failed one.
    void results_refusedEmptyAndFailed() {
        ResultReportWindow& w = ui::forms().get<ResultReportWindow>();
        w.Show();
        w.fromdate.setValue(QDate(2026, 11, 10));
        w.gametype.setText("CARD12");
        w.mrp.setText("2");
        click(w.submit);
        QCOMPARE(w.report.Rows(), 4);
        app::session().serverdb().close();
        const struct {
            const char* game;
            const char* mrp;
            QString message;
        } refusals[] = {{"CARD120CARD", "2", "Game Type Too Long!!!"},
                        {"CARD12", "2147483648", "MRP Out Of Range!!!"},
                        {"CARD12", "-99999999999", "MRP Out Of Range!!!"}};
        for (const auto& r : refusals) {
            boxes.clear();
            w.gametype.setText(r.game);
            w.mrp.setText(r.mrp);
            boxes.answer(ui::vbOK);
            click(w.submit);
            QCOMPARE(boxes.texts(), QStringList{r.message});
            QCOMPARE(w.report.Rows(), 4);
        }
        // The connection gone, the request fails: said so, and the earlier day's rows stay.
        boxes.clear();
        w.gametype.setText("CARD12");
        w.mrp.setText("2");
        boxes.answer(ui::vbOK);
        click(w.submit);
        QCOMPARE(boxes.texts(), QStringList{"Check Connectivity"});
        QCOMPARE(boxes.last().caption, QString("Vexomar"));
        QCOMPARE(w.report.Rows(), 4);
        QVERIFY(!w.pfrm.Visible());
        // Back on line, a day without results.
        app::openserver();
        boxes.clear();
        w.fromdate.setValue(QDate(2026, 11, 11));
        w.gametype.setText("CARD12");
        boxes.answer(ui::vbOK);
        click(w.submit);
        QCOMPARE(boxes.texts(), QStringList{"No Result Found"});
        QCOMPARE(boxes.last().caption, QString("Rolvanta"));
        QVERIFY(!w.report.Visible());
        QCOMPARE(w.rdate.Caption(), QString("Result Of Date: 11/11/2026"));
        // The next answer with rows shows the grid again.
        boxes.clear();
        w.fromdate.setValue(QDate(2026, 11, 10));
        w.gametype.setText("ALL");
        click(w.submit);
        QCOMPARE(boxes.texts(), QStringList());
        QVERIFY(w.report.Visible());
        QCOMPARE(w.report.Rows(), 31);
    }

    // A failed request says "Check Connectivity" (information icon, "Vexomar"), never the driver's
    // text: the rows and the day on view stay as they were, and the window stays usable.
    void results_failure_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("server not connected") << "closed";
        QTest::newRow("permission denied (42501)") << "revoked";
        QTest::newRow("link cut during the call") << "cut";
    }
    void results_failure() {
        QFETCH(QString, fault);
        RefServer& s = RefServer::get();
        std::unique_ptr<testsupport::FaultProxy> proxy;
        if (fault == "cut") {
            proxy = terminal_->throughProxy();
            app::openserver();
        }
        ResultReportWindow& w = ui::forms().get<ResultReportWindow>();
        w.Show();
        w.fromdate.setValue(QDate(2026, 11, 10));
        w.gametype.setText("CARD12");
        w.mrp.setText("2");
        click(w.submit);
        const QList<QStringList> before = gridRows(w.report);
        QCOMPARE(before, resultRows("CARD12", "2"));
        const QString function = "FUNCTION \"TERGET_RESULT\"(varchar, varchar, integer)";
        const auto grant = [&s, function] { s.admin("GRANT EXECUTE ON " + function + " TO vxgame"); };
        const auto restore = qScopeGuard(grant);
        if (fault == "closed")
            app::session().serverdb().close();
        else if (fault == "revoked")
            s.admin("REVOKE EXECUTE ON " + function + " FROM vxgame");
        else
            // The call was prepared by the first request: its new game marks the run.
            proxy->arm(testsupport::FaultProxy::Cut::BeforeCall, "CARD52");
        w.gametype.setText("CARD52");
        w.mrp.setText("5");
        boxes.answer(ui::vbOK);
        click(w.submit);
        if (proxy) QVERIFY(proxy->fired());
        QCOMPARE(boxes.texts(), QStringList{"Check Connectivity"});
        QCOMPARE(boxes.last().style, int(ui::vbInformation));
        QCOMPARE(boxes.last().caption, QString("Vexomar"));
        QCOMPARE(gridRows(w.report), before);
        QVERIFY(w.report.Visible());
        QCOMPARE(w.rdate.Caption(), QString("Result Of Date: 10/11/2026  "));
        QVERIFY(w.rdate.Visible());
        QVERIFY(!w.pfrm.Visible());

        grant();
        app::reopenserver();
        boxes.clear();
        click(w.submit);
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(gridRows(w.report), resultRows("CARD52", "5"));
    }

    // The ledger of one day and of a range, latest entry first, only the outlet's own.
    void ledger_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::newRow("one day") << QDate(2026, 11, 10) << QDate(2026, 11, 10);
        QTest::newRow("a week") << QDate(2026, 11, 4) << QDate(2026, 11, 10);
        QTest::newRow("the month") << kFirst << QDate(2026, 11, 30);
    }
    void ledger() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        PartyLedgerWindow& w = openLedger();
        runLedger(w, from, to);
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(heading(w.report), QStringList({"DATE", "TIME", "BARCODE", "OPBAL", "MRP", "PURCHASE",
                                                 "CLAIM", "CANCEL", "CAN PUR", "LIMIT", "NET BAL"}));
        const QList<QStringList> expected = month().ledger(from, to);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(gridRows(w.report), expected);
        QCOMPARE(w.range.Caption(),
                 "Report Date Range:" + from.toString("dd/MM/yyyy") + "  To  " + to.toString("dd/MM/yyyy"));
        for (int r = 1; r < w.report.Rows(); ++r)
            QVERIFY(!w.report.CellFontBold(r, 3));
    }

    // No entry in the range, or no answer at all, says "No Sale For This Date!!!": the rows on view
    // stay (before any answer, the grid as designed) under the new range, and the window stays usable.
    void ledger_emptyOrFailed_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("rowsBefore");
        QTest::newRow("no entry, first OK") << "none" << false;
        QTest::newRow("no entry") << "none" << true;
        QTest::newRow("table renamed away") << "renamed" << true;
        QTest::newRow("link cut") << "cut" << true;
        QTest::newRow("server not connected") << "closed" << true;
    }
    void ledger_emptyOrFailed() {
        QFETCH(QString, fault);
        QFETCH(bool, rowsBefore);
        RefServer& s = RefServer::get();
        std::unique_ptr<testsupport::FaultProxy> proxy;
        if (fault == "cut") {
            proxy = terminal_->throughProxy();
            app::openserver();
        }
        PartyLedgerWindow& w = openLedger();
        if (rowsBefore) runLedger(w, kFirst, QDate(2026, 11, 3));
        const QList<QStringList> before = gridRows(w.report);
        const QStringList heading0 = heading(w.report);
        QCOMPARE(before.size(), rowsBefore ? int(month().ledger(kFirst, QDate(2026, 11, 3)).size()) : 1);
        bool renamed = false;
        const auto undo = [&s, &renamed] {
            if (renamed) s.admin("ALTER TABLE party_ledger_away RENAME TO party_ledger");
            renamed = false;
        };
        const auto restore = qScopeGuard(undo);
        QDate from(2026, 11, 2), to(2026, 11, 5);
        if (fault == "none") {
            from = QDate(2026, 10, 1);
            to = QDate(2026, 10, 31);
        } else if (fault == "renamed") {
            s.admin("ALTER TABLE party_ledger RENAME TO party_ledger_away");
            renamed = true;
        } else if (fault == "cut") {
            // The query was prepared by the first OK: its new last day marks the run.
            proxy->arm(testsupport::FaultProxy::Cut::BeforeCall, "2026/11/05");
        } else {
            app::session().serverdb().close();
        }
        boxes.answer(ui::vbOK);
        runLedger(w, from, to);
        QCOMPARE(boxes.texts(), QStringList{"No Sale For This Date!!!"});
        QCOMPARE(boxes.last().style, int(ui::vbInformation));
        QCOMPARE(boxes.last().caption, QString("Vexomar"));
        if (proxy) QVERIFY(proxy->fired());
        QCOMPARE(gridRows(w.report), before);
        QCOMPARE(heading(w.report), heading0);
        QCOMPARE(w.range.Caption(),
                 "Report Date Range:" + from.toString("dd/MM/yyyy") + "  To  " + to.toString("dd/MM/yyyy"));
        QVERIFY(w.range.Visible());
        QVERIFY(!w.pfrm.Visible());
        // The fault gone, the next OK shows the new range's entries.
        undo();
        if (fault == "closed" || fault == "cut") app::reopenserver();
        boxes.clear();
        runLedger(w, QDate(2026, 11, 2), QDate(2026, 11, 5));
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(gridRows(w.report), month().ledger(QDate(2026, 11, 2), QDate(2026, 11, 5)));
    }

    // A login id is a value of the query, never part of its text.
    void ledger_loginIdWithQuote() {
        RefServer& s = RefServer::get();
        s.admin("INSERT INTO client_info (clientid, pass) VALUES ('O''1', 'x') ON CONFLICT DO NOTHING");
        s.admin("INSERT INTO party_ledger (rid, tdate, ttime, tbar, opbal, mrp, pur, netbal) "
                "VALUES ('O''1', '2026-11-10', '11:00', 'Q1', 50, 2, 2, 48)");
        const auto gone = qScopeGuard([&s] {
            s.admin("DELETE FROM party_ledger WHERE rid = 'O''1'");
            s.admin("DELETE FROM client_info WHERE clientid = 'O''1'");
        });
        app::session().loginid = "O'1";
        PartyLedgerWindow& w = openLedger();
        runLedger(w, QDate(2026, 11, 10), QDate(2026, 11, 10));
        QCOMPARE(gridRows(w.report), QList<QStringList>({{"10/11/2026", "11:00:00 AM", "Q1", "50.00", "2.00",
                                                          "2.00", "0.00", "0.00", "0.00", "", "48.00"}}));
    }

    // Values the server writes in other forms than the everyday ones (a time with a fraction of a
    // second, missing values) show as their values make them, next to the everyday ones at their
    // ends (midnight, the largest amounts, a cent below zero); a barcode shows as it is stored.
    void ledger_valuesInEveryForm() {
        RefServer& s = RefServer::get();
        s.admin(
            "INSERT INTO party_ledger (rid, tdate, ttime, tbar, opbal, mrp, pur, claim, cancelmrp, "
            "cancelpur, \"limit\", netbal) VALUES "
            "('1001', '2026-12-05', '23:59:59.75', ' B 1 ', NULL, 1234567.5, 0.005, 20, 0, 0, NULL, -0.5), "
            "('1001', '2026-12-05', '00:00:00', 'B2', 999999999999.99, 2, 2, 0, 0, 0, 500000, "
            "-999999999999.99)");
        const auto gone = qScopeGuard(
            [&s] { s.admin("DELETE FROM party_ledger WHERE rid = '1001' AND tdate = '2026-12-05'"); });
        PartyLedgerWindow& w = openLedger();
        runLedger(w, QDate(2026, 12, 5), QDate(2026, 12, 5));
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(gridRows(w.report),
                 QList<QStringList>({{"05/12/2026", "12:00:00 AM", "B2", "999999999999.99", "2.00", "2.00",
                                      "0.00", "0.00", "0.00", "500000.00", "-999999999999.99"},
                                     {"05/12/2026", "11:59:59 PM", " B 1 ", "", "1234567.50", "0.01", "20.00",
                                      "0.00", "0.00", "", "-0.50"}}));
    }

    // At 1024 x 768 a ticket's barcode stands whole in its cell of the ledger, in the grid's own
    // font: neither cut short with "..." nor drawn smaller.
    void ledger_barcodeShownWhole() {
        ui::setScreenSizeForTest(1024, 768);
        RefServer& s = RefServer::get();
        const QString barcode = "7711077705542671";
        s.admin("INSERT INTO party_ledger (rid, tdate, ttime, tbar, opbal, mrp, pur, netbal) "
                "VALUES ('1001', '2026-12-05', '11:00', ?, 50, 2, 2, 48)",
                {barcode});
        const auto gone = qScopeGuard(
            [&s] { s.admin("DELETE FROM party_ledger WHERE rid = '1001' AND tdate = '2026-12-05'"); });
        PartyLedgerWindow& w = openLedger();
        runLedger(w, QDate(2026, 12, 5), QDate(2026, 12, 5));
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(w.report.TextMatrix(1, 2), barcode);
        QWidget* view = static_cast<QAbstractScrollArea*>(w.report.widget())->viewport();
        const QImage shot = view->grab().toImage();
        const auto px = [](double twips) { return int(twips / 15 + 0.5); };
        const QRect cell(px(w.report.ColWidth(0)) + px(w.report.ColWidth(1)), px(w.report.RowHeight(0)),
                         px(w.report.ColWidth(2)), px(w.report.RowHeight(1)));
        // The text's ink, inside the cell's edges and its focus mark.
        QRect ink;
        for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y)
            for (int x = cell.left() + 3; x < cell.right() - 2; ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (c.red() + c.green() + c.blue() < 300) ink |= QRect(x, y, 1, 1);
            }
        const int whole = QFontMetrics(w.report.widget()->font()).tightBoundingRect(barcode).width();
        QVERIFY2(qAbs(ink.width() - whole) <= 2,
                 qPrintable(QString("the barcode's cell shows %1 pixels of text; the whole barcode is %2")
                                .arg(ink.width())
                                .arg(whole)));
    }

    void ledger_keys() {
        PartyLedgerWindow& w = openLedger();
        w.from.setValue(QDate(2026, 11, 10));
        w.to1.setValue(QDate(2026, 11, 10));
        w.to1.SetFocus();
        QTest::keyClick(w.to1.widget(), Qt::Key_F5);
        QCOMPARE(w.report.TextMatrix(0, 0), QString());
        QTest::keyClick(w.to1.widget(), Qt::Key_Return);
        QCOMPARE(gridRows(w.report), month().ledger(QDate(2026, 11, 10), QDate(2026, 11, 10)));
        QTest::keyClick(w.report.widget(), Qt::Key_Escape);
        QTRY_VERIFY(!ui::forms().loaded<PartyLedgerWindow>());
    }

    // The lobby opens each window by its key, typed as the operator types it, and closes them when
    // it closes.
    void lobby_opensAndCloses() {
        terminal_.reset();
        f.reset();
        const auto reseed = qScopeGuard([] { seed(); });
        VX_LOBBY(m, f.open(QTime(10, 0, 5)));
        const struct {
            int key;
            std::function<ui::Form*()> loaded;
        } keys[] = {{'S', [] { return ui::forms().loaded<SalesReportWindow>(); }},
                    {'U', [] { return ui::forms().loaded<ResultReportWindow>(); }},
                    {'L', [] { return ui::forms().loaded<PartyLedgerWindow>(); }}};
        for (const auto& k : keys) {
            QVERIFY(!k.loaded());
            // Typed where the operator types stakes, back in the lobby after the window before.
            QVERIFY(f.board12().cells[0].SetFocus());
            testsupport::press(k.key);
            QVERIFY(k.loaded());
            QVERIFY(k.loaded()->Visible());
            QCOMPARE(f.board12().cells[0].Text(), QString()); // the letter typed into no box
        }
        // Closed by its Exit key, answered Yes.
        QVERIFY(f.board12().cells[0].SetFocus());
        boxes.answer(ui::vbYes);
        testsupport::press(Qt::Key_Q);
        QCOMPARE(boxes.texts(), QStringList{"Do You Want To Exit?"});
        QTRY_VERIFY(!ui::forms().loaded<lobby::CardLobby>());
        for (const auto& k : keys)
            QVERIFY(!k.loaded());
        f.done();
    }

    // The three windows on the design screen: nothing overlaps, every caption fits. With
    // VX_SCREENSHOTS set, their pictures are saved there.
    void screenshots() {
        ui::setScreenSizeForTest(1024, 768);
        const QString dir = QString::fromLocal8Bit(qgetenv("VX_SCREENSHOTS"));
        SalesReportWindow& s = openSales();
        runSales(s, QDate(2026, 11, 1), QDate(2026, 11, 5), true);
        ResultReportWindow& r = ui::forms().get<ResultReportWindow>();
        r.Show();
        r.fromdate.setValue(QDate(2026, 11, 10));
        r.gametype.setText("CARD12");
        click(r.submit);
        PartyLedgerWindow& l = openLedger();
        runLedger(l, QDate(2026, 11, 10), QDate(2026, 11, 10));
        QCOMPARE(boxes.texts(), QStringList());
        const struct {
            ui::Form* form;
            QString name;
            QList<ui::Control*> controls;
        } windows[] = {
            {&s,
             "salerep",
             {&s.Label1, &s.tc, &s.SS, &s.Label2[0], &s.Label2[1], &s.from, &s.to1, &s.submit,
              &s.printsalerep, &s.range, &s.report, &s.exit}},
            {&r, "resultreport", {&r.Label1, &r.Frame1, &r.submit, &r.exit, &r.rdate, &r.report}},
            {&l,
             "pledger",
             {&l.exit, &l.Label1, &l.Label2[0], &l.Label2[1], &l.from, &l.to1, &l.submit, &l.range,
              &l.report}},
        };
        // The ledger's title, and its eleven columns in the room of eleven of 80 pixels: the barcode's
        // 120 pixels, the others 76.
        QCOMPARE(l.Label1.widget()->geometry(), QRect(473, 83, 126, 26));
        for (int c = 0; c < 11; ++c)
            QCOMPARE(l.report.ColWidth(c), c == 2 ? 1800.0 : 1140.0);
        for (const auto& w : windows) {
            QList<testsupport::Placed> placed;
            for (ui::Control* c : w.controls) {
                QString text;
                if (auto* label = dynamic_cast<ui::Label*>(c)) text = label->Caption();
                if (auto* button = dynamic_cast<ui::SkinButton*>(c)) text = button->Caption();
                if (auto* button = dynamic_cast<ui::CommandButton*>(c)) text = button->Caption();
                placed << testsupport::Placed{c->Name() + QString::number(c->Index()), c->widget(), text};
            }
            // A maximized window takes the test screen's size: here the design screen's.
            if (w.form->WindowState() == ui::vbMaximized) {
                w.form->widget()->setWindowState(Qt::WindowNoState);
                w.form->widget()->setGeometry(0, 0, 1024, 768);
            }
            if (!dir.isEmpty()) w.form->widget()->grab().save(dir + "/" + w.name + ".png");
            const QString fault = testsupport::layoutFault(w.form->widget(), placed);
            QVERIFY2(fault.isEmpty(), qPrintable(w.name + ": " + fault));
        }
    }

private:
    std::unique_ptr<testsupport::TerminalFixture> terminal_;
};

VX_TEST_MAIN(TestReports)
#include "tst_reports.moc"
