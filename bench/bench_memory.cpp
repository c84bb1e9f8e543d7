// Memory over a day of sales: the heap in use after a warm-up and after thousands of sales and
// settlements on the lobby; what a sale leaves behind, per sale, must be nothing. Its floor, from the
// same run, is the heap growth of the same number of sales made bare: the sale call through bare
// libpq and the ticket's local row through the sqlite3 C API. A growth of nothing has no ratio: the
// figure is the growth above the floor's.
#include "app/screens.h"
#include "app/session.h"
#include "barelibpq.h"
#include "boards/gridboard.h"
#include "lobby/cardlobby.h"
#include "lobby/lobby.h"
#include "platform/media/printer.h"
#include "platform/os/clock.h"
#include "support/scripteddialogs.h"
#include "support/terminalfixture.h"

#include <QApplication>
#include <cstdio>
#include <libpq-fe.h>
#include <malloc.h>
#include <sqlite3.h>
#include <string>

using boards::GridBoard;

namespace {
size_t heapInUse() {
    // Windows closed meanwhile are gone only once their deferred deletes ran.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    malloc_trim(0);
    return mallinfo2().uordblks;
}
// A sale made bare: one TER_buy of the board's current draw, and its ticket's row in the local file.
class BareSale {
public:
    BareSale(const db::ConnectionInfo& server, const QString& localFile) : pg_(bench::connectBare(server)) {
        sqlite3_open_v2(localFile.toUtf8().constData(), &local_, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_prepare_v3(local_,
                           "insert into lastten (TDATE, BARCODE, DRAWNO, DTIME, GTYPE, MRP, PLAYDETAILS, TQ, "
                           "TAMT) values (?, ?, ?, ?, 'CARD12', '2.00', 'KS * 2,QH * 5', 7, 14)",
                           -1, SQLITE_PREPARE_PERSISTENT, &insert_, nullptr);
    }
    ~BareSale() {
        sqlite3_finalize(insert_);
        sqlite3_close(local_);
        PQfinish(pg_);
    }
    void sell(const QDate& day, int draw, const QTime& at) {
        const std::string dno = std::to_string(draw), time = at.toString("HH:mm:ss").toStdString();
        const char* values[] = {"1001",   "S01", "Demo Stockist", "KS * 2,QH * 5", "0", "0", "0", "7", "14",
                                "CARD12", "2",   dno.c_str(),     time.c_str()};
        PGresult* r = PQexecParams(pg_,
                                   "SELECT * FROM \"TER_buy\"($1::varchar, $2::varchar, $3::varchar, "
                                   "$4::varchar, $5::varchar, $6::varchar, $7::varchar, $8::integer, "
                                   "$9::double precision, $10::varchar, $11::double precision, $12::integer, "
                                   "$13::varchar)",
                                   13, nullptr, values, nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK ||
            std::string(PQgetvalue(r, 0, PQfnumber(r, "emsg"))) != "ok") {
            std::fprintf(stderr, "the bare sale failed: %s %s", PQerrorMessage(pg_),
                         PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "");
            std::abort();
        }
        const std::string barcode = PQgetvalue(r, 0, PQfnumber(r, "printbar"));
        PQclear(r);
        const std::string iso = day.toString("yyyy-MM-dd").toStdString();
        sqlite3_bind_text(insert_, 1, iso.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert_, 2, barcode.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert_, 3, draw);
        sqlite3_bind_text(insert_, 4, time.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(insert_) != SQLITE_DONE) std::abort();
        sqlite3_reset(insert_);
    }

private:
    PGconn* pg_;
    sqlite3* local_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
};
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
        // Room for every sale: a balance and no credit limit that a day of sales could reach.
        server.admin("UPDATE client_info SET amount = 100000000, climit = NULL WHERE clientid = '1001'");
        lobby::registerScreens();
        t.logIn();
        const QDateTime start(QDate(2026, 12, 17), QTime(0, 10, 5));
        server.setClock(start);
        os::Clock::freeze(start);
        app::openGroupScreen("card");
        lobby::CardLobby& lobby = *ui::forms().loaded<lobby::CardLobby>();
        GridBoard& board = boards::board<GridBoard>(games::GameId::Card12m2);
        // Sales through the day: every fortieth sale the clock moves on by a draw, which is then settled.
        int sales = 0;
        QDateTime at = start;
        const auto run = [&](int n) {
            for (int i = 0; i < n; ++i, ++sales) {
                board.cells[0].setText("2");
                board.cells[5].setText("5");
                lobby.buy_Click();
                paper.clear();
                if (sales % 40 == 39 && !qEnvironmentVariableIsSet("VX_NO_SETTLE")) {
                    at = at.addSecs(600);
                    server.admin("SELECT ref_set_result(?, 'CARD12', 2, ?, 'KS')",
                                 {at.date(), lobby.state(games::GameId::Card12m2).pending.empty()
                                                 ? board.drawState().current().number
                                                 : *lobby.state(games::GameId::Card12m2).pending.begin()});
                    server.setClock(at);
                    os::Clock::freeze(at);
                    lobby.timeleft_Timer(); // shows the draw passed
                    at = at.addSecs(1);
                    server.setClock(at);
                    os::Clock::freeze(at);
                    lobby.timeleft_Timer(); // moves the board on to the next draw
                    lobby.card.setEnabled(false);
                }
            }
        };
        run(300);
        // Three rounds: what a warm cache still takes shows in the first, a leak in every one.
        const int measured = 400;
        const int rounds =
            qEnvironmentVariableIntValue("VX_ROUNDS") > 0 ? qEnvironmentVariableIntValue("VX_ROUNDS") : 3;
        double perSale = 0, total = 0, floorTotal = 0;
        BareSale bare(server.gameInfo(), t.install().pdevPath());
        int bareSold = 0;
        for (int i = 0; i < 100; ++i, ++bareSold) // the floor's warm-up
            bare.sell(at.date(), board.drawState().current().number, board.drawState().current().time);
        for (int round = 1; round <= rounds; ++round) {
            const size_t before = heapInUse();
            const sqlite3_int64 cacheBefore = sqlite3_memory_used();
            run(measured);
            const size_t after = heapInUse();
            const sqlite3_int64 cacheAfter = sqlite3_memory_used();
            // The local file's page cache grows with the day's tickets up to its bound; the rest
            // of the heap must not grow at all.
            const double cache = double(cacheAfter - cacheBefore) / measured;
            perSale = (double(after) - double(before)) / measured - cache;
            total += perSale;
            std::printf("%-58s %10.0f B (round %d: %zu kB to %zu kB; local page cache %+.0f B a sale)\n",
                        "heap growth per sale, the local page cache apart", perSale, round, before / 1024,
                        after / 1024, cache);
            // The same number of sales made bare, measured alike.
            const size_t bareBefore = heapInUse();
            const sqlite3_int64 bareCacheBefore = sqlite3_memory_used();
            for (int i = 0; i < measured; ++i, ++bareSold)
                bare.sell(at.date(), board.drawState().current().number, board.drawState().current().time);
            const double bareCache = double(sqlite3_memory_used() - bareCacheBefore) / measured;
            const double barePerSale = (double(heapInUse()) - double(bareBefore)) / measured - bareCache;
            floorTotal += barePerSale;
            std::printf("  floor: %-50s %10.0f B\n", "heap growth per bare sale, page cache apart",
                        barePerSale);
        }
        // Every Buy must have sold: a refused one shows a box, and the boxes kept would be measured.
        const int sold = server.admin("SELECT count(*) FROM trans_details").field(0).toInt() - bareSold;
        const QByteArray first = boxes.boxes().isEmpty() ? QByteArray() : boxes.boxes().first().text.toUtf8();
        std::printf("%-58s %d sold of %d, %lld message boxes %s\n", "checked:", sold, sales,
                    qint64(boxes.boxes().size()), first.constData());
        // One round is noisy (the allocator keeps and returns blocks in its own rhythm); the mean
        // over the rounds is the figure.
        const double mean = total / rounds, floorMean = floorTotal / rounds;
        const bool real = sold == sales && boxes.boxes().isEmpty(); // else it measured refusals
        std::printf("%-58s %10.0f B   target < 64 B   %s\n", "mean growth per sale over the rounds", mean,
                    real && mean < 64 ? "met" : "NOT MET");
        std::printf("  floor: %-50s %10.0f B\n", "mean growth per bare sale over the rounds", floorMean);
        std::printf("  %-56s %10.0f B   target < 64 B   %s\n", "growth above the floor's", mean - floorMean,
                    real && mean - floorMean < 64 ? "met" : "NOT MET");
    }
    media::setPrinter(nullptr);
    testsupport::RefServer::dropAll();
    return 0;
}
