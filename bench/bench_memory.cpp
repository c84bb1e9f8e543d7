// Memory over a day of sales: the heap in use after a warm-up and after thousands of sales and
// settlements on the lobby; what a sale leaves behind, per sale, must be nothing.
#include "app/screens.h"
#include "app/session.h"
#include "boards/frmcard12m2.h"
#include "lobby/lobby.h"
#include "lobby/main.h"
#include "platform/media/printer.h"
#include "platform/os/clock.h"
#include "support/scripteddialogs.h"
#include "support/terminalfixture.h"

#include <QApplication>
#include <cstdio>
#include <malloc.h>
#include <sqlite3.h>

using boards::frmcard12m2;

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
        lobby::main& lobby = *ui::forms().loaded<lobby::main>();
        frmcard12m2& board = ui::forms().get<frmcard12m2>();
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
        double perSale = 0, total = 0;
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
        }
        // Every Buy must have sold: a refused one shows a box, and the boxes kept would be measured.
        const int sold = server.admin("SELECT count(*) FROM trans_details").field(0).toInt();
        const QByteArray first = boxes.boxes().isEmpty() ? QByteArray() : boxes.boxes().first().text.toUtf8();
        std::printf("%-58s %d sold of %d, %lld message boxes %s\n", "checked:", sold, sales,
                    qint64(boxes.boxes().size()), first.constData());
        // One round is noisy (the allocator keeps and returns blocks in its own rhythm); the mean
        // over the rounds is the figure.
        const double mean = total / rounds;
        const bool real = sold == sales && boxes.boxes().isEmpty(); // else it measured refusals
        std::printf("%-58s %10.0f B   target < 64 B   %s\n", "mean growth per sale over the rounds", mean,
                    real && mean < 64 ? "met" : "NOT MET");
    }
    media::setPrinter(nullptr);
    testsupport::RefServer::dropAll();
    return 0;
}
