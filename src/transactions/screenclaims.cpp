#include "screenclaims.h"

#include "app/busy.h"
#include "app/conlost.h"
#include "app/frmprocess.h"
#include "app/services.h"
#include "app/session.h"
#include "cancel.h"
#include "claim.h"
#include "failure.h"
#include "indoubtflow.h"
#include "linkfailure.h"
#include "localstore.h"
#include "shared/formats.h"
#include "stockistcancel.h"
#include "ticketprinter.h"

#include <optional>

namespace tx {

namespace {
// What differs between the screens' claims and cancels, a row a screen.
struct Rules {
    ScreenGame game;
    const char* paidText;    // before the amount a paid claim is told with
    bool refuseLongBarcode;  // a text longer than any barcode is refused before the call
    bool recordClaim;        // the local copy takes the status of a ticket claimed by its barcode
    bool numberedFailure;    // a failed claim is told as "Your Network Error or Printer" with the
                             // error's number, and the lost-link window opens; else its description
    const char* claimFailed; // the caption a failed claim is told with
    bool cancelsLastSale;    // the screen's last sale, cancelled with the stockist (the local copy
                             // marks it); else the local copy's last ticket, which takes the status
    const char* cancelled;   // the caption of the server's answer to a cancel
};

constexpr Rules kRules[] = {
    {ScreenGame::Tc, "Claimed Amount Rs. \nTotal=Rs.", false, true, false, "Rolvanta", false, "Tessaly"},
    {ScreenGame::Rasi, "Claimed Amount Rs. \r\nTotal=Rs.", true, false, true, "Vexomar", true, "Vexomar"},
};

const Rules& rulesOf(ScreenGame game) {
    for (const Rules& r : kRules)
        if (r.game == game) return r;
    return kRules[0];
}
} // namespace

ScreenClaims::ScreenClaims(ScreenGame game, ui::Form& screen, bool& busy, ui::TextBox& box,
                           ui::CheckBox& print, ui::Label& info, const QString& outletId,
                           const QString& lastSale, std::function<void()> showBalance)
    : game_(game), screen_(screen), busy_(busy), box_(box), print_(print), info_(info), outletId_(outletId),
      lastSale_(lastSale), showBalance_(std::move(showBalance)) {}

void ScreenClaims::claimBox(int KeyCode) {
    const QString code = box_.Text();
    if (KeyCode != ui::vbKeyReturn || code.isEmpty()) return;
    app::Busy busy(busy_);
    if (!busy.acquired()) return;
    const Rules& rules = rulesOf(game_);
    if (rules.refuseLongBarcode && code.size() > kBarcodeLength) {
        // No barcode is that long: a mistyped or pasted text, told as such rather than as a link
        // failure.
        ui::msgbox(QString("A barcode has at most %1 characters.").arg(kBarcodeLength), ui::vbInformation,
                   "Vexomar");
        box_.setText(QString());
        return;
    }
    app::Session& s = app::session();
    ui::forms().get<app::frmprocess>().Show(&screen_);
    ui::doevents();
    if (!screen_.isLoaded()) return;
    bool inFlight = false; // the call is under way: its answer may be lost with the link
    qint64 id = 0;         // its row in the local file while its answer may be lost
    try {
        id = InDoubtClaims::begin({code, InDoubtClaim::Kind::Claim});
        inFlight = true;
        const ClaimAnswer a = claim(code, s.clientid);
        inFlight = false;
        InDoubtClaims::settle(id);
        ui::forms().unload<app::frmprocess>();
        if (!a.paid()) {
            ui::msgbox(a.message, ui::vbInformation, "Vexomar");
        } else {
            s.outletbal = a.balance;
            showBalance_();
            if (rules.recordClaim) LocalStore::setStatus(code, a.status);
            ui::msgbox(rules.paidText + fmt::number(a.won), ui::vbInformation, "Rolvanta");
            if (print_.Value() == 1) {
                ClaimReceipt r;
                r.form = ClaimReceipt::Form::Screen;
                r.outletId = outletId_;
                r.barcode = code;
                r.won = a.won;
                r.claimedOn = a.status;
                TicketPrinter::printClaim(r);
            }
        }
    } catch (const std::exception& e) {
        ui::forms().unload<app::frmprocess>();
        box_.setText(QString());
        if (inFlight && isLinkFailure(e)) {
            lostDuring({code, InDoubtClaim::Kind::Claim});
            if (rules.numberedFailure) ui::forms().get<app::conlost>().Show();
            return;
        }
        settleRow(id);
        if (rules.numberedFailure) {
            ui::msgbox("Your Network Error or Printer" + QString::number(Failure::of(e).number),
                       ui::vbInformation, rules.claimFailed);
            ui::forms().get<app::conlost>().Show();
        } else {
            ui::msgbox(app::describe(e), ui::vbInformation, rules.claimFailed);
        }
        return;
    }
    ui::forms().unload<app::frmprocess>();
    box_.setText(QString());
}

std::optional<QString> ScreenClaims::lastTicket() {
    const auto none = [](const QString& text, const QString& caption) {
        ui::forms().unload<app::frmprocess>();
        ui::msgbox(text, ui::vbInformation, caption);
        return std::optional<QString>();
    };
    if (!rulesOf(game_).cancelsLastSale) {
        const std::optional<LocalTicket> last = LocalStore::lastTicket();
        if (!last) return none("There is No any Last Ticket!!!", "Vavoruv Edirizuzodu");
        return fmt::trim(last->barcode);
    }
    if (lastSale_.isEmpty()) return none("Last Transaction Not Found,Goto Status!!!", "Vexomar");
    if (!LocalStore::ticket(lastSale_)) return none("There is No any Last Ticket!!!", "Vavoruv Edirizuzodu");
    return lastSale_;
}

CancelAnswer ScreenClaims::sendCancel(const QString& code) {
    const app::Session& s = app::session();
    if (!rulesOf(game_).cancelsLastSale) return cancel(code, s.clientid);
    const StockistCancelAnswer a = cancelWithStockist(code, s.clientid, s.stockistid);
    return {a.message, a.balance, QString()};
}

void ScreenClaims::cancelLast() {
    const Rules& rules = rulesOf(game_);
    app::Busy busy(busy_);
    if (!busy.acquired()) return;
    app::Session& s = app::session();
    ui::forms().get<app::frmprocess>().Show(&screen_);
    ui::doevents();
    if (!screen_.isLoaded()) return;
    QString code;
    bool inFlight = false;
    qint64 id = 0;
    try {
        const std::optional<QString> last = lastTicket();
        if (!last) return;
        code = *last;
        id = InDoubtClaims::begin({code, InDoubtClaim::Kind::Cancel});
        inFlight = true;
        const CancelAnswer a = sendCancel(code);
        inFlight = false;
        InDoubtClaims::settle(id);
        ui::forms().unload<app::frmprocess>();
        if (!a.cancelled()) {
            ui::msgbox(a.message, ui::vbInformation, rules.cancelled);
            return;
        }
        s.outletbal = a.balance;
        showBalance_();
        // The stockist's cancel answers no status: the local copy only marks the ticket.
        if (rules.cancelsLastSale)
            LocalStore::markCancelled(code);
        else
            LocalStore::setStatus(code, a.status);
        ui::msgbox("Ticket Cancelled Successfully!!!", ui::vbInformation, rules.cancelled);
    } catch (const std::exception& e) {
        ui::forms().unload<app::frmprocess>();
        if (inFlight && isLinkFailure(e)) {
            lostDuring({code, InDoubtClaim::Kind::Cancel});
            return;
        }
        settleRow(id);
        ui::msgbox(app::describe(e), ui::vbOKOnly, "Vexomar");
    }
}

void ScreenClaims::autoclaim(const QStringList& tickets) {
    app::Session& s = app::session();
    // Each ticket once. What goes wrong is said on the hint line: no box holds up the clock of an
    // unattended terminal.
    for (qsizetype k = 0; k < tickets.size(); ++k) {
        const QString& code = tickets[k];
        qint64 id = 0;
        try {
            id = InDoubtClaims::begin({code, InDoubtClaim::Kind::Claim});
            const ClaimAnswer a = claim(code, s.clientid);
            InDoubtClaims::settle(id);
            if (!a.paid()) {
                info_.setCaption("Claim " + code + ": " + a.message);
                continue;
            }
            s.outletbal = a.balance;
            showBalance_();
            LocalStore::setStatus(code, a.status);
            info_.setCaption("Claimed " + code + ": Rs." + fmt::number(a.won));
        } catch (const std::exception& e) {
            QString told = "Claim " + code + ": " + InDoubtFlow::failureText(e);
            if (id && isLinkFailure(e)) {
                // Paid or not, the server's word is fetched once the link is back; the tickets not
                // sent yet are left for the operator to claim.
                s.serverdb().close();
                told = "Claim " + code +
                       ": the link to the server was lost; what the server did is fetched once "
                       "the link is back";
                if (k + 1 < tickets.size()) told += "; not claimed: " + tickets.mid(k + 1).join(", ");
                info_.setCaption(told);
                ui::forms().get<app::conlost>().Show();
                return;
            }
            settleRow(id);
            info_.setCaption(told);
            ui::forms().get<app::conlost>().Show();
        }
    }
}

void ScreenClaims::lostDuring(const InDoubtClaim& call) {
    // Its row stays in the local file. The clock opens the link again and then asks the server
    // what it did.
    app::session().serverdb().close();
    ui::msgbox(InDoubtFlow::lostDuringClaim(call.barcode, call.kind == InDoubtClaim::Kind::Claim),
               ui::vbExclamation, "Vexomar");
}

void ScreenClaims::settleRow(qint64 id) {
    if (!id) return;
    try {
        InDoubtClaims::settle(id);
    } catch (const std::exception&) {
        // Asked about at the next settling: the server's status answers it then.
    }
}

} // namespace tx
