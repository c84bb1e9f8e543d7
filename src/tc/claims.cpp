// The claim of a ticket by its barcode, the cancel of the last ticket, and the automatic claim of
// a won draw's tickets.
#include "app/conlost.h"
#include "app/frmprocess.h"
#include "app/services.h"
#include "app/session.h"
#include "main4d.h"
#include "shared/formats.h"
#include "transactions/cancel.h"
#include "transactions/claim.h"
#include "transactions/localstore.h"
#include "transactions/ticketprinter.h"

namespace tc {

namespace {
// One of Buy, Cancel, Claim and Repeat at a time.
struct Running {
    explicit Running(bool& flag) : flag_(flag), mine_(!flag) { flag_ = true; }
    ~Running() {
        if (mine_) flag_ = false;
    }
    bool& flag_;
    bool mine_;
};
} // namespace

void main4d::barcode_KeyDown(int& KeyCode, int) {
    const QString code = barcode.Text();
    if (KeyCode != ui::vbKeyReturn || code.isEmpty()) return;
    Running running(selling_);
    if (!running.mine_) return;
    app::Session& s = app::session();
    ui::forms().get<app::frmprocess>().Show(this);
    ui::doevents();
    if (!isLoaded()) return;
    try {
        const tx::ClaimAnswer a = tx::claim(code, s.clientid);
        ui::forms().unload<app::frmprocess>();
        if (!a.paid()) {
            ui::msgbox(a.message, ui::vbInformation, "Vexomar");
        } else {
            s.outletbal = a.balance;
            showBalance();
            tx::LocalStore::setStatus(code, a.status);
            ui::msgbox("Claimed Amount Rs. \nTotal=Rs." + fmt::number(a.won), ui::vbInformation, "Rolvanta");
            if (tp.Value() == 1) {
                tx::ClaimReceipt r;
                r.form = tx::ClaimReceipt::Form::Screen;
                r.outletId = tcclientid;
                r.barcode = code;
                r.won = a.won;
                r.claimedOn = a.status;
                tx::TicketPrinter::printClaim(r);
            }
        }
    } catch (const std::exception& e) {
        ui::forms().unload<app::frmprocess>();
        ui::msgbox(app::describe(e), ui::vbInformation, "Rolvanta");
    }
    ui::forms().unload<app::frmprocess>();
    barcode.setText(QString());
}

void main4d::btncancel_Click() {
    if (!btncancel.Enabled()) return;
    Running running(selling_);
    if (!running.mine_) return;
    app::Session& s = app::session();
    ui::forms().get<app::frmprocess>().Show(this);
    ui::doevents();
    if (!isLoaded()) return;
    try {
        const std::optional<tx::LocalTicket> last = tx::LocalStore::lastTicket();
        if (!last) {
            ui::forms().unload<app::frmprocess>();
            ui::msgbox("There is No any Last Ticket!!!", ui::vbInformation, "Vavoruv Edirizuzodu");
            return;
        }
        const QString code = fmt::trim(last->barcode);
        const tx::CancelAnswer a = tx::cancel(code, s.clientid);
        ui::forms().unload<app::frmprocess>();
        if (!a.cancelled()) {
            ui::msgbox(a.message, ui::vbInformation, "Tessaly");
            return;
        }
        s.outletbal = a.balance;
        showBalance();
        tx::LocalStore::setStatus(code, a.status);
        ui::msgbox("Ticket Cancelled Successfully!!!", ui::vbInformation, "Tessaly");
    } catch (const std::exception& e) {
        ui::forms().unload<app::frmprocess>();
        ui::msgbox(app::describe(e), ui::vbOKOnly, "Vexomar");
    }
}

void main4d::autoclaim() {
    app::Session& s = app::session();
    // The tickets the settlement answered as winners of the draw shown, each once. What goes wrong
    // is said on the screen's hint line: no box holds up the clock of an unattended terminal.
    const QStringList tickets = winners_;
    winners_.clear();
    for (const QString& code : tickets) {
        try {
            const tx::ClaimAnswer a = tx::claim(code, s.clientid);
            if (!a.paid()) {
                info.setCaption("Claim " + code + ": " + a.message);
                continue;
            }
            s.outletbal = a.balance;
            showBalance();
            tx::LocalStore::setStatus(code, a.status);
            info.setCaption("Claimed " + code + ": Rs." + fmt::number(a.won));
        } catch (const std::exception& e) {
            const auto* d = dynamic_cast<const db::DbError*>(&e);
            info.setCaption("Claim " + code + ": Your Network Error or Printer" +
                            QString::number(d ? d->number() : -1));
            ui::forms().get<app::conlost>().Show();
        }
    }
}

} // namespace tc
