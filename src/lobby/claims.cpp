// The claim box, the cancel of the last ticket and the repeat of the board's last ticket; and the
// claims and cancels whose answer a lost link took.
#include "app/conlost.h"
#include "app/frmprocess.h"
#include "app/login.h"
#include "app/services.h"
#include "app/session.h"
#include "main.h"
#include "platform/os/clock.h"
#include "shared/formats.h"
#include "transactions/cancel.h"
#include "transactions/claim.h"
#include "transactions/failure.h"
#include "transactions/indoubtclaims.h"
#include "transactions/indoubtflow.h"
#include "transactions/linkfailure.h"
#include "transactions/localstore.h"
#include "transactions/outlet.h"
#include "transactions/ticketprinter.h"

namespace lobby {

void main::BARCODE_KeyPress(int& KeyAscii) {
    app::letterDigitFilter(KeyAscii);
}

void main::BARCODE_MouseDown(int Button, int, float, float) {
    // Locked while the right button is down, so that its menu cannot paste into the box.
    BARCODE.setLocked(Button == ui::vbRightButton);
}

void main::BARCODE_KeyUp(int& KeyCode, int) {
    if (KeyCode == ui::vbKeyReturn) claimBarcode();
}

void main::claimBarcode() {
    if (running()) return;
    const QString barcode = fmt::trim(BARCODE.Text());
    // An empty box sends nothing; a barcode longer than the protocol carries is refused here.
    if (barcode.isEmpty()) return;
    if (barcode.size() > tx::kBarcodeLength) {
        BARCODE.setText(QString());
        ui::msgbox(QString("A barcode has at most %1 characters: %2 is not a ticket's barcode.")
                       .arg(tx::kBarcodeLength)
                       .arg(barcode),
                   ui::vbInformation, "Vexomar");
        return;
    }
    busy_ = true;
    app::Session& s = app::session();
    ui::forms().get<app::frmprocess>().Show(this);
    ui::doevents();
    bool inFlight = false; // the call is under way: its answer may be lost with the link
    bool paid = false;     // the server has paid the claim
    QString step;          // what was being done after the server paid it
    qint64 id = 0;         // the claim's row in the local file while its answer may be lost
    try {
        if (!s.localdb().isOpen()) app::openlocal();
        if (!s.serverdb().isOpen()) app::openserver();
        id = tx::InDoubtClaims::begin({barcode, tx::InDoubtClaim::Kind::Claim});
        inFlight = true;
        const tx::ClaimAnswer a = tx::claim(barcode, client_id);
        inFlight = false;
        tx::InDoubtClaims::settle(id);
        if (!a.paid()) {
            ui::msgbox(a.message, ui::vbInformation, "Vexomar");
        } else {
            paid = true;
            s.outletbal = a.balance;
            showBalance();
            step = "the local copy";
            tx::LocalStore::setStatus(barcode, a.status);
            step.clear();
            ui::msgbox("Claimed Amount Rs. \r\nTotal=Rs." + fmt::number(a.won), ui::vbInformation,
                       "Rolvanta");
            if (tp.Value() == 1) {
                step = "the receipt's print";
                const QDateTime now = os::Clock::now();
                tx::TicketPrinter::printClaim({tx::ClaimReceipt::Form::Lobby, client_id, barcode, a.won,
                                               fmt::screenDate(now.date()) + " " + fmt::time12(now.time())});
                step.clear();
            }
        }
    } catch (const std::exception& e) {
        BARCODE.setText(QString());
        busy_ = false;
        if (id && !(inFlight && tx::isLinkFailure(e))) settleClaim(id);
        claimFailed(e, barcode, inFlight, paid, step);
        return;
    }
    ui::forms().unload<app::frmprocess>();
    BARCODE.setText(QString());
    busy_ = false;
}

void main::claimFailed(const std::exception& e, const QString& barcode, bool inFlight, bool paid,
                       const QString& step) {
    const tx::Failure f = tx::Failure::of(e);
    ui::forms().unload<app::frmprocess>();
    if (paid) {
        // The server has paid: say so, so that the ticket is not taken for unpaid.
        tell("Ticket " + barcode + " is claimed, but " + step + " failed: " + f.description,
             ui::vbExclamation, "Vexomar");
    }
    const bool link = tx::isLinkFailure(e);
    if (link) markLinkLost();
    if (inFlight && link)
        tell(tx::InDoubtFlow::lostDuringClaim(barcode, true), ui::vbExclamation, "Vexomar");
    else
        tell(tx::InDoubtFlow::failureText(e), ui::vbInformation, "Vexomar");
    ui::forms().get<app::conlost>().Show();
}

void main::btncancel_Click() {
    if (running()) return;
    busy_ = true;
    app::Session& s = app::session();
    ui::forms().get<app::frmprocess>().Show(this);
    ui::doevents();
    QString barcode;
    bool inFlight = false;
    bool cancelled = false;
    qint64 id = 0;
    try {
        if (!s.localdb().isOpen()) app::openlocal();
        if (!s.serverdb().isOpen()) app::openserver();
        const std::optional<tx::LocalTicket> last = tx::LocalStore::lastTicket();
        if (!last) {
            ui::forms().unload<app::frmprocess>();
            ui::msgbox("There is No any Last Ticket!!!", ui::vbInformation, "Vavoruv Edirizuzodu");
            busy_ = false;
            return;
        }
        barcode = fmt::trim(last->barcode);
        id = tx::InDoubtClaims::begin({barcode, tx::InDoubtClaim::Kind::Cancel});
        inFlight = true;
        const tx::CancelAnswer a = tx::cancel(barcode, s.clientid);
        inFlight = false;
        tx::InDoubtClaims::settle(id);
        ui::forms().unload<app::frmprocess>();
        if (!a.cancelled()) {
            ui::msgbox(a.message, ui::vbInformation, "Vexomar");
        } else {
            cancelled = true;
            s.outletbal = a.balance;
            showBalance();
            tx::LocalStore::setStatus(barcode, a.status);
            ui::msgbox("Ticket Cancelled Successfully!!!", ui::vbInformation, "Rolvanta");
        }
    } catch (const std::exception& e) {
        const tx::Failure f = tx::Failure::of(e);
        ui::forms().unload<app::frmprocess>();
        if (cancelled)
            ui::msgbox("Ticket " + barcode + " is cancelled, but the local copy failed: " + f.description,
                       ui::vbExclamation, "Vexomar");
        const bool link = tx::isLinkFailure(e);
        if (id && !(inFlight && link)) settleClaim(id);
        if (link) markLinkLost();
        if (inFlight && link)
            ui::msgbox(tx::InDoubtFlow::lostDuringClaim(barcode, false), ui::vbExclamation, "Vexomar");
        else
            ui::msgbox(tx::InDoubtFlow::failureText(e), ui::vbInformation, "Vexomar");
        busy_ = false;
        ui::forms().get<app::conlost>().Show();
        return;
    }
    busy_ = false;
}

void main::btnrepeat_Click() {
    if (running()) return;
    boards::LobbyBoard* board = boardOnView();
    if (!board) return;
    const QString barcode = state(board->game().id).lastBarcode;
    if (barcode.isEmpty()) return;
    busy_ = true;
    QStringList skipped;
    try {
        app::Session& s = app::session();
        if (!s.localdb().isOpen()) app::openlocal();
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

void main::settleClaim(qint64 id) {
    try {
        tx::InDoubtClaims::settle(id);
    } catch (const std::exception&) {
        // Asked about at the next settling: the server's status answers it then.
    }
}

} // namespace lobby
