// The line bets and arrow-key moves of the "TC" screen against the reference server: one arrow
// move between two triple boxes (the target opened as its button would), and the fill of a whole
// row from its line box (ten cells written, each with its recount). Their floors are the same made
// bare on 1,110 plain line edits (barestakes.h): the focus moved from one to the next, and ten
// texts written, each counted.
#include "app/screens.h"
#include "app/session.h"
#include "barestakes.h"
#include "benchutil.h"
#include "tc/tc.h"
#include "tc/tcscreen.h"

#include <cstdio>

int main(int argc, char** argv) {
    return bench::onTerminal(
        argc, argv, QDateTime(QDate(2026, 12, 17), QTime(10, 0, 5)), tc::registerScreens,
        [](testsupport::TerminalFixture&, testsupport::ScriptedDialogs& boxes) {
            app::session().mouseplay = 0; // the keyboard mode, where the moves and typed lines work
            app::openGroupScreen("tc");
            tc::TcScreen* loaded = ui::forms().loaded<tc::TcScreen>();
            if (!loaded) {
                std::fprintf(stderr, "the TC screen did not load\n");
                return 1;
            }
            tc::TcScreen& screen = *loaded;
            screen.timeleft.setEnabled(false);
            screen.cmdtab_Click(4);
            // Right and Left in turn between 455 and 456, each a whole move.
            screen.cell_Click(tcbets::Part::Triple, 455);
            int at = 455, bareAt = 455;
            bench::BareStakes bare(1110);
            const auto [move, moveFloor] = bench::medianPairMicros(
                2000,
                [&] {
                    int key = at == 455 ? 39 : 37;
                    screen.teqty[at].KeyDown(key, 0);
                    at = at == 455 ? 456 : 455;
                },
                [&] {
                    bareAt = bareAt == 455 ? 456 : 455;
                    bare[bareAt].setFocus();
                });
            if (!screen.teqty[at].Visible()) std::fprintf(stderr, "the moves did not open their boxes\n");
            bench::reportAgainstFloor("one arrow move between triple boxes (median)", move,
                                      "the focus moved between two line edits, bare", moveFloor, 2.0, 1000);

            screen.t_hori_Click(5);
            int amount = 0;
            const auto [fill, fillFloor] = bench::medianPairMicros(
                500,
                [&] {
                    amount = amount % 9 + 1;
                    screen.t_txt_hori[45].setText(QString::number(amount));
                },
                [&] {
                    for (int c = 450; c < 460; ++c)
                        bare[c].setText(QString::number(amount));
                });
            if (screen.teqty[459].Text().isEmpty()) std::fprintf(stderr, "the row fill wrote nothing\n");
            bench::reportAgainstFloor("full-row line fill, ten cells with their recounts (median)", fill,
                                      "ten line edits written, each counted, bare", fillFloor, 2.0, 5000);
            screen.btnclear_Click();
            if (!boxes.texts().isEmpty()) std::fprintf(stderr, "the line bets asked something\n");
            ui::forms().unloadAll();
            return 0;
        });
}
