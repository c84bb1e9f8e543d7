// The claim box, the cancel of the last ticket and the repeat of the board's last ticket; and the
// claims and cancels whose answer a lost link took.
#include "app/services.h"
#include "app/session.h"
#include "app/startwindow.h"
#include "cardlobby.h"
#include "lobbysaleview.h"
#include "shared/formats.h"
#include "transactions/claimflow.h"
#include "transactions/localstore.h"

namespace lobby {

void CardLobby::BARCODE_KeyPress(int& KeyAscii) {
    app::letterDigitFilter(KeyAscii);
}

void CardLobby::BARCODE_MouseDown(int Button, int, float, float) {
    // Locked while the right button is down, so that its menu cannot paste into the box.
    BARCODE.setLocked(Button == ui::vbRightButton);
}

void CardLobby::BARCODE_KeyUp(int& KeyCode, int) {
    if (KeyCode == ui::vbKeyReturn) claimBarcode();
}

void CardLobby::claimBarcode() {
    if (running()) return;
    // An empty box sends nothing.
    const QString barcode = fmt::trim(BARCODE.Text());
    if (barcode.isEmpty()) return;
    busy_ = true;
    LobbySaleView view(*this);
    tx::ClaimFlow(view, tx::ClaimWindow::Lobby).claim(barcode, client_id, client_id);
    BARCODE.setText(QString());
    busy_ = false;
}

void CardLobby::btncancel_Click() {
    if (running()) return;
    busy_ = true;
    LobbySaleView view(*this);
    tx::ClaimFlow(view, tx::ClaimWindow::Lobby).cancelLast();
    busy_ = false;
}

void CardLobby::btnrepeat_Click() {
    if (running()) return;
    boards::LobbyBoard* board = boardOnView();
    if (!board) return;
    const QString barcode = state(board->game().id).lastBarcode;
    if (barcode.isEmpty()) return;
    busy_ = true;
    QStringList skipped;
    try {
        app::ensureLocal();
        if (const std::optional<tx::LocalTicket> t = tx::LocalStore::ticket(barcode))
            skipped = board->addStakes(t->playDetails);
    } catch (const std::exception& e) {
        busy_ = false;
        ui::msgbox("The last ticket cannot be read: " + app::describe(e), ui::vbExclamation, "Vexomar");
        return;
    }
    busy_ = false;
    if (!skipped.isEmpty())
        ui::msgbox("Not on this board, so not repeated: " + skipped.join(", "), ui::vbInformation, "Vexomar");
}

} // namespace lobby
