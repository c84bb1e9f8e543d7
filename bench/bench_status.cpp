// Filling the ticket status window with 2,000 of today's tickets from the local copy. Its floor is
// the least the fill must do: the same rows read through the sqlite3 C API.
#include "app/session.h"
#include "benchutil.h"
#include "platform/os/clock.h"
#include "support/scripteddialogs.h"
#include "support/terminalfixture.h"
#include "tickets/status1.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace {

constexpr int kTickets = 2000;

void mustSqlite(sqlite3* db, int rc) {
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE) {
        std::fprintf(stderr, "sqlite3: %s\n", sqlite3_errmsg(db));
        std::abort();
    }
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
        std::vector<QVariantList> rows;
        for (int i = 0; i < kTickets; ++i) {
            const bool settled = i % 3 != 0;
            rows.push_back({today, QString("%1").arg(4000000000000000LL + i), 1 + i % 82, "10:10:00 AM",
                            games[i % 5], "2.00", "KS * 2,QH * 5,JC * 1", 8, 16.0,
                            settled ? QVariant(i % 7 == 0 ? 40.0 : 0.0) : QVariant(),
                            settled ? QVariant("KS") : QVariant(),
                            settled ? QVariant(i % 50 == 0 ? "y3" : "N") : QVariant(),
                            settled ? QVariant(i % 7 == 0 ? "Y" : "N") : QVariant(),
                            settled ? QVariant(i % 7 == 0 ? "WIN" : "NO WIN") : QVariant()});
        }
        t.local().executeBatch(
            "insert into lastten (TDATE, BARCODE, DRAWNO, DTIME, GTYPE, MRP, PLAYDETAILS, TQ, "
            "TAMT, WINAMT, RESULT, JACKPOT, WIN, STATUS) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?)",
            rows);
        app::session().gamename = "main";
        tickets::status1& w = ui::forms().get<tickets::status1>();
        w.Show();
        QCoreApplication::processEvents();
        if (w.LASTTEN.Rows() != kTickets + 1) {
            std::fprintf(stderr, "the list holds %d rows, not %d\n", w.LASTTEN.Rows() - 1, kTickets);
            return 1;
        }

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
        const auto floor = [&] {
            sqlite3_reset(read);
            sqlite3_bind_text(read, 1, "2026-12-17", -1, SQLITE_STATIC);
            for (int g = 0; g < 5; ++g)
                sqlite3_bind_text(read, g + 2, games[g], -1, SQLITE_STATIC);
            int rc;
            while ((rc = sqlite3_step(read)) == SQLITE_ROW)
                for (int c = 0; c < 11; ++c)
                    if (sqlite3_column_text(read, c)) ++cells;
            mustSqlite(db, rc);
        };
        const auto [fill, least] = bench::medianPairMicros(
            31,
            [&] {
                w.FillToday("main");
                QCoreApplication::processEvents(); // the one repaint after the fill
            },
            floor);
        bench::reportOverFloor("status window filled with 2,000 of today's tickets (median)", fill,
                               "the same rows read through the sqlite3 C API", least, 100000, false);
        sqlite3_finalize(read);
        sqlite3_close(db);
        if (cells == 0) return 1;
        ui::forms().unloadAll();
    }
    testsupport::RefServer::dropAll();
    return 0;
}
