// The two-digit board: clearing it when every one of its 500 cells and 100 line boxes holds a
// stake, each cell's emptying recounting the whole ticket, in the real card lobby. The floor is the
// same 600 boxes made bare, full, emptied one by one, each emptying counted (barestakes.h).
#include "app/screens.h"
#include "app/session.h"
#include "barestakes.h"
#include "benchutil.h"
#include "boards/digitboard.h"
#include "lobby/cardlobby.h"
#include "lobby/lobby.h"

int main(int argc, char** argv) {
    return bench::onTerminal(
        argc, argv, lobby::registerScreens, [](testsupport::TerminalFixture&, testsupport::ScriptedDialogs&) {
            app::session().mouseplay = 1; // every cell mirrored on its button as well
            app::openGroupScreen("card");
            auto* lobby = ui::forms().loaded<lobby::CardLobby>();
            if (!lobby) std::abort();
            lobby->switchTo(games::GameId::Digitm2);
            boards::DigitBoard& board = ui::forms().get<boards::DigitBoard>();
            // Stakes everywhere, within what the fields hold: 1 on every line box, so 2 on every cell.
            const auto stake = [&board] {
                for (ui::TextBox& box : board.carda_2allh)
                    box.setText("1");
                for (ui::TextBox& box : board.carda_2allv)
                    box.setText("1");
                if (board.quantity() != 1000) std::abort();
            };
            bench::BareStakes bare(600);
            const auto full = [&] {
                stake();
                bare.bulk([&] {
                    for (int i = 0; i < bare.size(); ++i)
                        bare[i].setText(i < 500 ? "2" : "1");
                });
            };
            const auto bareClear = [&] {
                bare.clear();
                if (bare.total() != 0) std::abort();
            };
            const auto [clearBoard, clearFloor] = bench::medianPairMicros(
                15, full,
                [&] {
                    lobby->btnclear_Click();
                    if (board.quantity() != 0) std::abort();
                },
                bareClear);
            bench::reportAgainstFloor("the lobby's Clear of a full DIGIT board (median)", clearBoard,
                                      "600 boxes bare emptied, each counted", clearFloor, 2.0, 20000);
            const auto [cleartext, cleartextFloor] = bench::medianPairMicros(
                15, full,
                [&] {
                    board.cleartext();
                    if (board.quantity() != 0) std::abort();
                },
                bareClear);
            bench::reportAgainstFloor("cleartext of a full DIGIT board (median)", cleartext,
                                      "600 boxes bare emptied, each counted", cleartextFloor, 2.0, 20000);
            ui::forms().unloadAll();
            return 0;
        });
}
