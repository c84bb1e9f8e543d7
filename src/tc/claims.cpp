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
#include "transactions/indoubtclaims.h"
#include "transactions/linkfailure.h"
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
    bool inFlight = false; // the call is under way: its answer may be lost with the link
    try {
        inFlight = true;
        const tx::ClaimAnswer a = tx::claim(code, s.clientid);
        inFlight = false;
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
        if (inFlight && tx::isLinkFailure(e)) lostDuring({code, tx::InDoubtClaim::Kind::Claim});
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
    QString code;
    bool inFlight = false;
    try {
        const std::optional<tx::LocalTicket> last = tx::LocalStore::lastTicket();
        if (!last) {
            ui::forms().unload<app::frmprocess>();
            ui::msgbox("There is No any Last Ticket!!!", ui::vbInformation, "Vavoruv Edirizuzodu");
            return;
        }
        code = fmt::trim(last->barcode);
        inFlight = true;
        const tx::CancelAnswer a = tx::cancel(code, s.clientid);
        inFlight = false;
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
        if (inFlight && tx::isLinkFailure(e)) lostDuring({code, tx::InDoubtClaim::Kind::Cancel});
        ui::msgbox(app::describe(e), ui::vbOKOnly, "Vexomar");
    }
}

void main4d::autoclaim() {
    app::Session& s = app::session();
    // The tickets the settlement answered as winners of the draw shown, each once. What goes wrong
    // is said on the screen's hint line: no box holds up the clock of an unattended terminal.
    const QStringList tickets = winners_;
    winners_.clear();
    for (qsizetype k = 0; k < tickets.size(); ++k) {
        const QString& code = tickets[k];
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
            QString told =
                "Claim " + code + ": Your Network Error or Printer" + QString::number(d ? d->number() : -1);
            if (tx::isLinkFailure(e)) {
                // Paid or not, the server's word is fetched once the link is back; the tickets not
                // sent yet are left for the operator to claim.
                tx::InDoubtClaims::add({code, tx::InDoubtClaim::Kind::Claim});
                app::session().serverdb().close();
                if (k + 1 < tickets.size()) told += "; not claimed: " + tickets.mid(k + 1).join(", ");
                info.setCaption(told);
                ui::forms().get<app::conlost>().Show();
                return;
            }
            info.setCaption(told);
            ui::forms().get<app::conlost>().Show();
        }
    }
}

void main4d::lostDuring(const tx::InDoubtClaim& call) {
    tx::InDoubtClaims::add(call);
    // The clock opens the link again and then asks the server what it did.
    app::session().serverdb().close();
    const bool claim = call.kind == tx::InDoubtClaim::Kind::Claim;
    ui::msgbox("The link to the server was lost during the " + QString(claim ? "claim" : "cancel") +
                   " of ticket " + call.barcode + ": the server " + (claim ? "pays" : "refunds") +
                   " a ticket once, and what it did is fetched as soon as the link is back.",
               ui::vbExclamation, "Vexomar");
}

void main4d::resolveUncertain() {
    if (tx::InDoubtClaims::empty()) return;
    app::Session& s = app::session();
    tx::ClaimChecks resolved;
    try {
        resolved = tx::InDoubtClaims::resolve();
    } catch (const std::exception& e) {
        // Kept for the next tick; a lost link is opened again by the clock first.
        if (tx::isLinkFailure(e))
            s.serverdb().close();
        else
            info.setCaption("Claims in doubt: " + app::describe(e));
        return;
    }
    if (resolved.balance) {
        s.outletbal = *resolved.balance;
        showBalance();
    }
    for (const tx::ClaimCheck& c : resolved.checks) {
        // The automatic mode says it on the hint line: no box holds up an unattended terminal.
        if (s.autobuyclaim == 1)
            info.setCaption(c.report());
        else
            ui::msgbox(c.report(), ui::vbInformation, "Vexomar");
    }
}

} // namespace tc
