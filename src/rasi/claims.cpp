// The claim of a ticket by its barcode, the cancel of the last ticket sold here, and the automatic
// claim of a won draw's tickets.
#include "app/conlost.h"
#include "app/frmprocess.h"
#include "app/services.h"
#include "app/session.h"
#include "frmtc2.h"
#include "shared/formats.h"
#include "transactions/claim.h"
#include "transactions/localstore.h"
#include "transactions/stockistcancel.h"
#include "transactions/ticketprinter.h"

namespace rasi {

namespace {
// One of Buy, Cancel, Claim and Repeat at a time.
struct Running {
    // mine_ is worked out from the flag before the body sets it. With selling_ false the caller
    // gets mine_ true and owns the run; with selling_ already true it gets false and leaves at
    // once.
    explicit Running(bool& flag) : flag_(flag), mine_(!flag) { flag_ = true; }
    ~Running() {
        // Without this test a refused second call would clear the flag while the first is still at
        // work.
        if (mine_) flag_ = false;
    }
    bool& flag_;
    bool mine_;
};

// Gives the number of a database error, or -1 for any other exception, so the message has a figure
// either way.
int numberOf(const std::exception& e) {
    const auto* d = dynamic_cast<const db::DbError*>(&e);
    return d ? d->number() : -1;
}
} // namespace

// Return claims the code in the box. The box is emptied after an answer, paid or not, and after a
// failure; an empty box is passed over silently.
void frmtc2::barcode_KeyDown(int& KeyCode, int) {
    const QString code = barcode.Text();
    if (KeyCode != ui::vbKeyReturn || code.isEmpty()) return;
    Running running(selling_);
    if (!running.mine_) return;
    if (code.size() > tx::kBarcodeLength) {
        // No barcode is that long: a mistyped or pasted text, told as such rather than as a link
        // failure.
        ui::msgbox(QString("A barcode has at most %1 characters.").arg(tx::kBarcodeLength), ui::vbInformation,
                   "Vexomar");
        barcode.setText(QString());
        return;
    }
    app::Session& ss = app::session();
    ui::forms().get<app::frmprocess>().Show(this);
    ui::doevents();
    // doevents() lets the wait window paint but also runs other events, and one of them may have
    // unloaded this screen.
    if (!isLoaded()) return;
    try {
        const tx::ClaimAnswer a = tx::claim(code, ss.clientid);
        ui::forms().unload<app::frmprocess>();
        if (!a.paid()) {
            ui::msgbox(a.message, ui::vbInformation, "Vexomar");
        } else {
            // Taken over before the receipt is printed: a printing failure lands in the catch
            // below, and the balance is already right by then.
            ss.outletbal = a.balance;
            showBalance();
            ui::msgbox("Claimed Amount Rs. \r\nTotal=Rs." + fmt::number(a.won), ui::vbInformation,
                       "Rolvanta");
            if (tp.Value() == 1) {
                tx::ClaimReceipt r;
                r.form = tx::ClaimReceipt::Form::Screen;
                r.outletId = clientcopy;
                r.barcode = code;
                r.won = a.won;
                r.claimedOn = a.status;
                tx::TicketPrinter::printClaim(r);
            }
        }
    } catch (const std::exception& e) {
        ui::forms().unload<app::frmprocess>();
        barcode.setText(QString());
        ui::msgbox("Your Network Error or Printer" + QString::number(numberOf(e)), ui::vbInformation,
                   "Vexomar");
        ui::forms().get<app::conlost>().Show();
        return;
    }
    ui::forms().unload<app::frmprocess>();
    barcode.setText(QString());
}

// The handler looks at the button's state itself, so a direct call is refused too while Cancel is
// disabled.
void frmtc2::btncancel_Click() {
    if (!btncancel.Enabled()) return;
    Running running(selling_);
    if (!running.mine_) return;
    app::Session& ss = app::session();
    ui::forms().get<app::frmprocess>().Show(this);
    ui::doevents();
    if (!isLoaded()) return;
    try {
        if (lastbarcode.isEmpty()) {
            ui::forms().unload<app::frmprocess>();
            ui::msgbox("Last Transaction Not Found,Goto Status!!!", ui::vbInformation, "Vexomar");
            return;
        }
        // A ticket with no local record is turned down here, before the stockist is asked.
        if (!tx::LocalStore::ticket(lastbarcode)) {
            ui::forms().unload<app::frmprocess>();
            ui::msgbox("There is No any Last Ticket!!!", ui::vbInformation, "Vavoruv Edirizuzodu");
            return;
        }
        const tx::StockistCancelAnswer a = tx::cancelWithStockist(lastbarcode, ss.clientid, ss.stockistid);
        // The wait window is unloaded before a message box opens, on this path as on the others.
        ui::forms().unload<app::frmprocess>();
        if (!a.cancelled()) {
            ui::msgbox(a.message, ui::vbInformation, "Vexomar");
            return;
        }
        ss.outletbal = a.balance;
        showBalance();
        // Marked only once the stockist has agreed; a refusal or a failed call leaves the local
        // record as it was.
        tx::LocalStore::markCancelled(lastbarcode);
        ui::msgbox("Ticket Cancelled Successfully!!!", ui::vbInformation, "Vexomar");
    } catch (const std::exception& e) {
        ui::forms().unload<app::frmprocess>();
        ui::msgbox(app::describe(e), ui::vbOKOnly, "Vexomar");
    }
}

void frmtc2::autoclaim() {
    app::Session& ss = app::session();
    // The tickets the settlement answered as winners of the draw shown, each once. What goes wrong
    // is said on the status line: no box holds up the clock of an unattended terminal.
    const QStringList tickets = winners_;
    // Emptied before the loop, which works on its own copy: a ticket whose claim is refused or
    // fails is not tried again from this list.
    winners_.clear();
    for (const QString& code : tickets) {
        try {
            const tx::ClaimAnswer a = tx::claim(code, ss.clientid);
            if (!a.paid()) {
                info.setCaption("Claim " + code + ": " + a.message);
                continue;
            }
            ss.outletbal = a.balance;
            showBalance();
            tx::LocalStore::setStatus(code, a.status);
            info.setCaption("Claimed " + code + ": Rs." + fmt::number(a.won));
        } catch (const std::exception& e) {
            // The failure is caught inside the loop, so the tickets after this one still get their
            // turn.
            info.setCaption("Claim " + code + ": Your Network Error or Printer" +
                            QString::number(numberOf(e)));
            ui::forms().get<app::conlost>().Show();
        }
    }
}

} // namespace rasi
