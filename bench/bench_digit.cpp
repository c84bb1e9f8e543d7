// The two-digit board: clearing it when every one of its 500 cells and 100 line boxes holds a
// stake, each cell's emptying recounting the whole ticket, in the real card lobby.
#include "app/screens.h"
#include "app/session.h"
#include "benchutil.h"
#include "boards/frmdigitm2.h"
#include "lobby/lobby.h"
#include "lobby/main.h"

#include <QElapsedTimer>

namespace {

// Median wall time in microseconds of `fn` over n runs, each after `prepare` (not timed).
double medianAfter(int n, const std::function<void()>& prepare, const std::function<void()>& fn) {
    std::vector<double> t;
    QElapsedTimer clock;
    for (int i = 0; i < n + 3; ++i) {
        prepare();
        clock.start();
        fn();
        if (i >= 3) t.push_back(clock.nsecsElapsed() / 1000.0);
    }
    return bench::median(t);
}

} // namespace

int main(int argc, char** argv) {
    return bench::onTerminal(
        argc, argv, lobby::registerScreens, [](testsupport::TerminalFixture&, testsupport::ScriptedDialogs&) {
            app::session().mouseplay = 1; // every cell mirrored on its button as well
            app::openGroupScreen("card");
            auto* lobby = ui::forms().loaded<lobby::main>();
            if (!lobby) std::abort();
            lobby->switchTo("frmdigitm2");
            boards::frmdigitm2& board = ui::forms().get<boards::frmdigitm2>();
            // Stakes everywhere, within what the fields hold: 1 on every line box, so 2 on every cell.
            const auto stake = [&board] {
                for (ui::TextBox& box : board.carda_2allh)
                    box.setText("1");
                for (ui::TextBox& box : board.carda_2allv)
                    box.setText("1");
                if (board.quantity() != 1000) std::abort();
            };
            const double clearBoard = medianAfter(
                15, [&] { stake(); },
                [&] {
                    lobby->btnclear_Click();
                    if (board.quantity() != 0) std::abort();
                });
            bench::report("the lobby's Clear of a full DIGIT board (median)", clearBoard, 20000);
            const double cleartext = medianAfter(
                15, [&] { stake(); },
                [&] {
                    board.cleartext();
                    if (board.quantity() != 0) std::abort();
                });
            bench::report("cleartext of a full DIGIT board (median)", cleartext, 20000);
            ui::forms().unloadAll();
            return 0;
        });
}
