// The line bets and arrow-key moves of the "TC" screen against the reference server: one arrow
// move between two triple boxes (the target opened as its button would), and the fill of a whole
// row from its line box (ten cells written, each with its recount). Their floors are the same made
// bare. The move's: in a room of a hundred plain line edits over their push buttons, the box left
// closed over its button, the next one's button hidden and its box shown, coloured, selected and
// focused. The fill's: ten texts written on 1,110 plain line edits (barestakes.h), each counted. A
// move and a fill are timed with the event pass that paints them, as the operator sees them, and
// start from a settled queue, as a key does.
#include "app/screens.h"
#include "app/session.h"
#include "barestakes.h"
#include "benchutil.h"
#include "tc/tc.h"
#include "tc/tcscreen.h"

#include <QFrame>
#include <QPushButton>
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
            // The move's floor: a room's hundred boxes bare in a frame of the room's place and
            // size, over their number buttons, the first box open over its hidden button.
            const QRect room = screen.frmtab[4].widget()->geometry();
            QFrame frame(&bare.window());
            frame.setGeometry(room);
            std::vector<QLineEdit*> roomBoxes;
            std::vector<QPushButton*> roomButtons;
            for (int i = 0; i < 100; ++i) {
                const QRect at = screen.teqty[400 + i].widget()->geometry();
                auto* button = new QPushButton(QString::number(400 + i), &frame);
                button->setGeometry(at);
                auto* box = new QLineEdit(&frame);
                box->setGeometry(at);
                box->setVisible(i == 55);
                button->setVisible(i != 55);
                roomBoxes.push_back(box);
                roomButtons.push_back(button);
            }
            frame.show();
            roomBoxes[55]->setFocus();
            const auto settle = [] { QCoreApplication::processEvents(); };
            const auto [move, moveFloor] = bench::medianPairMicros(
                2000, settle,
                [&] {
                    int key = at == 455 ? 39 : 37;
                    screen.teqty[at].KeyDown(key, 0);
                    at = at == 455 ? 456 : 455;
                    QCoreApplication::processEvents();
                },
                settle,
                [&] {
                    QLineEdit& left = *roomBoxes[size_t(bareAt - 400)];
                    QPushButton& leftButton = *roomButtons[size_t(bareAt - 400)];
                    bareAt = bareAt == 455 ? 456 : 455;
                    QLineEdit& reached = *roomBoxes[size_t(bareAt - 400)];
                    left.setPalette(QPalette());
                    left.hide();
                    leftButton.show();
                    roomButtons[size_t(bareAt - 400)]->hide();
                    reached.show();
                    QPalette white = reached.palette();
                    white.setColor(QPalette::Base, Qt::white);
                    reached.setPalette(white);
                    reached.selectAll();
                    reached.setFocus();
                    QCoreApplication::processEvents();
                });
            if (!screen.teqty[at].Visible()) std::fprintf(stderr, "the moves did not open their boxes\n");
            bench::reportAgainstFloor("one arrow move between triple boxes (median)", move,
                                      "the box left closed, the next opened and focused, painted, bare",
                                      moveFloor, 2.0, 1000);

            screen.t_hori_Click(5);
            int amount = 0;
            const auto [fill, fillFloor] = bench::medianPairMicros(
                500, settle,
                [&] {
                    amount = amount % 9 + 1;
                    screen.t_txt_hori[45].setText(QString::number(amount));
                    QCoreApplication::processEvents();
                },
                settle,
                [&] {
                    for (int c = 450; c < 460; ++c)
                        bare[c].setText(QString::number(amount));
                    QCoreApplication::processEvents();
                });
            if (screen.teqty[459].Text().isEmpty()) std::fprintf(stderr, "the row fill wrote nothing\n");
            bench::reportAgainstFloor("full-row line fill, ten cells with their recounts (median)", fill,
                                      "ten line edits written, each counted, painted, bare", fillFloor, 2.0,
                                      5000);
            screen.btnclear_Click();
            if (!boxes.texts().isEmpty()) std::fprintf(stderr, "the line bets asked something\n");
            ui::forms().unloadAll();
            return 0;
        });
}
