// Filling the ticket status window with 1,000, 10,000 and 100,000 of today's tickets from the local
// copy, and painting it, against two floors. The first is the least the fill must do: the same rows
// read through the sqlite3 C API, each value made the text a cell holds. The second adds what a list
// on screen must do besides: those texts put into a grid of the window's shape, resized once, and
// painted. A refill paints texts the grid has drawn before, where an operator's first opening draws
// every text for the first time: that is measured too, against the first floor, as a refill with
// texts that no run before had (against the first floor), as the first fill of a window made anew
// (against the second, its grid made anew too), and as the whole opening, the window's making with
// it (against the same widgets made bare and painted, and the rows read bare).
#include "app/session.h"
#include "barewindow.h"
#include "benchutil.h"
#include "platform/os/clock.h"
#include "support/scripteddialogs.h"
#include "support/terminalfixture.h"
#include "tickets/ticketstatuswindow.h"

#include <QApplication>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace {

void mustSqlite(sqlite3* db, int rc) {
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE) {
        std::fprintf(stderr, "sqlite3: %s\n", sqlite3_errmsg(db));
        std::abort();
    }
}

// A bare window with a grid as large as the status window's, for the second floor.
class gridfloor : public ui::Form {
public:
    gridfloor() : Form("gridfloor") {}
    ui::Grid list{this, "list"};
};

ui::Grid& floorGrid(const ui::Grid& like) {
    gridfloor& f = ui::forms().get<gridfloor>();
    f.Move(0, 0, 15360, 11520);
    f.list.Move(like.Left(), like.Top(), like.Width(), like.Height());
    f.list.setCols(like.Cols());
    f.list.setFixedRows(like.FixedRows());
    f.list.setFixedCols(like.FixedCols());
    f.list.setFont(like.FontName(), like.FontSize(), like.FontBold());
    for (int c = 0; c < like.Cols(); ++c)
        f.list.setColWidth(c, like.ColWidth(c));
    f.Show();
    QCoreApplication::processEvents();
    return f.list;
}

// Unloads a window and lets it go, as the program's event loop does once the window is closed: a
// window unloaded and not yet deleted would still hold its list's memory when the next one fills.
template <class Window> void unloaded() {
    ui::forms().unload<Window>();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    testsupport::ScriptedDialogs boxes;
    testsupport::InstallDialogs use(boxes);
    {
        testsupport::TerminalFixture t;
        t.logIn();
        const QDate today(2026, 12, 17);
        os::Clock::freeze(QDateTime(today, QTime(21, 0, 0)));
        const char* games[] = {"CARD12", "CARD20", "CARD52", "CARD120", "DIGIT"};
        app::session().screengroup = games::Group::Card;
        const auto window = [] { return &ui::forms().get<tickets::TicketStatusWindow>(); };
        window()->Show();
        QCoreApplication::processEvents();

        sqlite3* db = nullptr;
        mustSqlite(db, sqlite3_open_v2(t.install().pdevPath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY,
                                       nullptr));
        sqlite3_stmt* read = nullptr;
        mustSqlite(
            db, sqlite3_prepare_v3(db,
                                   "select BARCODE, DRAWNO, GTYPE, MRP, PLAYDETAILS, TAMT, WINAMT, RESULT, "
                                   "JACKPOT, WIN, STATUS from lastten where TDATE = ? and GTYPE in (?, ?, ?, "
                                   "?, ?) order by DRAWNO desc, sl desc",
                                   -1, SQLITE_PREPARE_PERSISTENT, &read, nullptr));
        long long cells = 0;
        // Each row's texts go to `cell`, then `row` is told the row is done.
        const auto readRows = [&](auto&& cell, auto&& row) {
            sqlite3_reset(read);
            sqlite3_bind_text(read, 1, "2026-12-17", -1, SQLITE_STATIC);
            for (int g = 0; g < 5; ++g)
                sqlite3_bind_text(read, g + 2, games[g], -1, SQLITE_STATIC);
            int rc;
            while ((rc = sqlite3_step(read)) == SQLITE_ROW) {
                for (int c = 0; c < 11; ++c)
                    if (const auto* text = sqlite3_column_text(read, c))
                        cell(c, QString::fromUtf8(reinterpret_cast<const char*>(text),
                                                  sqlite3_column_bytes(read, c)));
                row();
            }
            mustSqlite(db, rc);
        };
        const auto floor = [&] { readRows([&](int, QString text) { cells += text.size() > 0; }, [] {}); };
        ui::Grid* g = &floorGrid(window()->LASTTEN);
        int expected = 0;
        const auto gridFloor = [&] {
            g->setRedraw(false);
            // The rows of the last fill go first, as the window's do.
            g->setRows(2);
            g->setRows(expected + 1);
            int r = 1;
            readRows([&](int column, QString text) { g->setTextMatrix(r, column, std::move(text)); },
                     [&] { ++r; });
            g->setRedraw(true);
            QCoreApplication::processEvents();
        };

        int held = 0;
        int renamed = 0; // the runs that gave today's tickets texts of their own
        for (const int n : {1000, 10000, 100000}) {
            std::vector<QVariantList> rows;
            for (int i = held; i < n; ++i) {
                const bool settled = i % 3 != 0;
                rows.push_back({today, QString("%1").arg(4000000000000000LL + i), 1 + i % 82, "10:10:00 AM",
                                games[i % 5], "2.00", "KS * 2,QH * 5,JC * 1", 8, 16.0,
                                settled ? QVariant(i % 7 == 0 ? 40.0 : 0.0) : QVariant(),
                                settled ? QVariant("KS") : QVariant(),
                                settled ? QVariant(i % 50 == 0 ? "y3" : "N") : QVariant(),
                                settled ? QVariant(i % 7 == 0 ? "Y" : "N") : QVariant(),
                                settled ? QVariant(i % 7 == 0 ? "WIN" : "NO WIN") : QVariant()});
            }
            held = n;
            expected = n;
            t.local().executeBatch(
                "insert into lastten (TDATE, BARCODE, DRAWNO, DTIME, GTYPE, MRP, PLAYDETAILS, TQ, "
                "TAMT, WINAMT, RESULT, JACKPOT, WIN, STATUS) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?, ?, ?)",
                rows);
            tickets::TicketStatusWindow* w = window();
            const bench::PairedRounds m = bench::pairedRounds(
                3, n > 10000 ? 3 : 9,
                [&] {
                    w->FillToday(games::Group::Card);
                    QCoreApplication::processEvents(); // the one repaint after the fill
                },
                floor);
            if (w->LASTTEN.Rows() != n + 1) {
                std::fprintf(stderr, "the list holds %d rows, not %d\n", w->LASTTEN.Rows() - 1, n);
                return 1;
            }
            char what[96];
            std::snprintf(what, sizeof what, "status window filled with %d of today's tickets, painted", n);
            bench::reportAgainstFloor(what, m, "the same rows read as texts through the sqlite3 C API", 2.0);
            const bench::PairedRounds withGrid = bench::pairedRounds(
                3, n > 10000 ? 3 : 9,
                [&] {
                    w->FillToday(games::Group::Card);
                    QCoreApplication::processEvents();
                },
                gridFloor);
            bench::reportAgainstFloor(what, withGrid, "read as above, into a grid resized once, painted",
                                      2.0);
            if (g->Rows() != n + 1) {
                std::fprintf(stderr, "the floor's grid holds %d rows, not %d\n", g->Rows() - 1, n);
                return 1;
            }
            // An operator's first opening paints texts that no list drew before. Two ways to it:
            // the open window refilled with tickets whose texts no run before had (each run's
            // tickets given new barcodes, draw numbers, bets, prices, amounts, results and
            // statuses, untimed), and the first fill of a window made anew.
            const auto newTexts = [&] {
                ++renamed;
                const QString k = QString::number(renamed);
                t.local().execute(
                    "update lastten set BARCODE = ? || substr(BARCODE, 5), DRAWNO = DRAWNO % 1000 + ?, "
                    "PLAYDETAILS = ?, MRP = ?, TAMT = TAMT % 1000 + ?, WINAMT = WINAMT % 1000 + ?, RESULT = "
                    "case when RESULT is null then null else ? end, STATUS = case when STATUS is null then "
                    "null when STATUS = 'WIN' or STATUS like 'WIN %' then ? else ? end where TDATE = ?",
                    {QString("4%1").arg(renamed % 1000, 3, 10, QChar('0')), 1000 * renamed,
                     "KS * " + k + ",QH * 5,JC * 1", QString("%1.00").arg(2 + renamed), 1000 * renamed,
                     1000 * renamed, "KS" + k, "WIN " + k, "NO WIN " + k, today});
            };
            const auto fill = [&] {
                w->FillToday(games::Group::Card);
                QCoreApplication::processEvents();
            };
            const bench::PairedRounds renewed =
                bench::pairedRounds(3, n > 10000 ? 3 : 9, newTexts, fill, floor);
            if (w->LASTTEN.Rows() != n + 1 ||
                w->LASTTEN.TextMatrix(1, 0).trimmed().mid(1, 3).toInt() != renamed % 1000) {
                std::fprintf(stderr, "the list holds %d rows, not %d, or not the last texts\n",
                             w->LASTTEN.Rows() - 1, n);
                return 1;
            }
            std::snprintf(what, sizeof what, "status window refilled, %d tickets of new texts, painted", n);
            bench::reportAgainstFloor(what, renewed, "the same rows read as texts through the sqlite3 C API",
                                      2.0);
            // Made anew before each run (untimed) and opened on a day without tickets, the window
            // has drawn its heads only; the run lists today's tickets in it and paints them.
            const auto newWindow = [&] {
                unloaded<tickets::TicketStatusWindow>();
                os::Clock::freeze(QDateTime(today.addDays(1), QTime(21, 0, 0)));
                window()->Show();
                // Until the window is on screen and painted: its first expose comes late.
                for (int i = 0; i < 40; ++i) {
                    QCoreApplication::processEvents();
                    QThread::msleep(1);
                }
                os::Clock::freeze(QDateTime(today, QTime(21, 0, 0)));
                w = window();
                // The floor's grid made anew too: its first fill also lays out and paints every
                // text, and shows its scroll bar, for the first time.
                unloaded<gridfloor>();
                g = &floorGrid(w->LASTTEN);
            };
            const bench::PairedRounds fresh =
                bench::pairedRounds(3, n > 10000 ? 3 : 9, newWindow, fill, gridFloor);
            if (w->LASTTEN.Rows() != n + 1) {
                std::fprintf(stderr, "the new window's list holds %d rows, not %d\n", w->LASTTEN.Rows() - 1,
                             n);
                return 1;
            }
            std::snprintf(what, sizeof what, "status window's first fill of %d tickets, painted", n);
            bench::reportAgainstFloor(what, fresh, "read as above, into a grid made anew, painted", 2.0);
            // The whole opening, the window's making (its controls, its widgets, its load) with it,
            // against the same widgets made bare and painted and the rows read bare.
            bench::BareWindows bare({w});
            const bench::PairedRounds made = bench::pairedRounds(
                3, n > 10000 ? 3 : 9, [&] { unloaded<tickets::TicketStatusWindow>(); },
                [&] {
                    window()->Show();
                    QCoreApplication::processEvents();
                },
                [&] {
                    floor();
                    bare.open();
                    bare.close();
                });
            w = window();
            if (w->LASTTEN.Rows() != n + 1) {
                std::fprintf(stderr, "the opened list holds %d rows, not %d\n", w->LASTTEN.Rows() - 1, n);
                return 1;
            }
            std::snprintf(what, sizeof what, "status window made and opened with %d tickets, painted", n);
            bench::reportAgainstFloor(what, made, "its widgets bare and painted + the rows read bare", 2.0);
        }
        sqlite3_finalize(read);
        sqlite3_close(db);
        if (cells == 0) return 1;
        ui::forms().unloadAll();
    }
    testsupport::RefServer::dropAll();
    return 0;
}
