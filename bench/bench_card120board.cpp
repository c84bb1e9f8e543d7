// The 120-cell board in the card lobby, against the reference server: every stake write into a
// cell runs its change handling, which recounts the whole ticket from the 120 cells and shows
// the stake on the cell's button in the Mouse mode. Its floor is the same writes on 120 plain line
// edits, each recounting every one (barestakes.h).
#include "app/screens.h"
#include "app/session.h"
#include "barestakes.h"
#include "benchutil.h"
#include "boards/card120board.h"
#include "lobby/cardlobby.h"
#include "lobby/lobby.h"

int main(int argc, char** argv) {
    return bench::onTerminal(
        argc, argv, lobby::registerScreens, [](testsupport::TerminalFixture&, testsupport::ScriptedDialogs&) {
            app::session().mouseplay = 1;
            app::openGroupScreen("card");
            if (!ui::forms().loaded<lobby::CardLobby>()) return 1;
            boards::Card120Board& b = ui::forms().get<boards::Card120Board>();
            int k = 0;
            // Each write changes its cell's text, so each one recounts.
            auto writes = [&] {
                for (int n = 0; n < 1000; ++n, ++k)
                    b.card122[k % 120].setText(QString::number(k % 997 + 1));
            };
            bench::BareStakes bare(120, bench::BareStakes::Count::Afresh);
            int bareK = 0;
            const auto bareWrites = [&] {
                for (int n = 0; n < 1000; ++n, ++bareK)
                    bare[bareK % 120].setText(QString::number(bareK % 997 + 1));
            };
            const auto [mouse, mouseFloor] = bench::medianPairMicros(21, writes, bareWrites);
            app::session().mouseplay = 0; // no cell buttons to caption
            const auto [keyboard, keyboardFloor] = bench::medianPairMicros(21, writes, bareWrites);
            if (b.quantity() <= 0 || bare.total() <= 0) return 1;
            // 1,000 stake writes on this board, each recounting every cell, take under 20 ms.
            bench::reportAgainstFloor(
                "1000 stake writes on the CARD120 board, Mouse mode, each with a full recount (median)",
                mouse, "the same on 120 line edits, each recounting, bare", mouseFloor, 2.0, 20000);
            bench::reportAgainstFloor(
                "1000 stake writes on the CARD120 board, Keyboard mode, each with a full recount (median)",
                keyboard, "the same on 120 line edits, each recounting, bare", keyboardFloor, 2.0, 20000);
            ui::forms().unloadAll();
            return 0;
        });
}
