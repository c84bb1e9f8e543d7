#include "claimflow.h"

#include "app/services.h"
#include "app/session.h"
#include "cancel.h"
#include "claim.h"
#include "failure.h"
#include "indoubtclaims.h"
#include "indoubtflow.h"
#include "linkfailure.h"
#include "localstore.h"
#include "platform/os/clock.h"
#include "shared/formats.h"
#include "stockistcancel.h"
#include "ticketprinter.h"

#include <QScopeGuard>
#include <optional>

namespace tx {

namespace {

// How a failed claim or cancel is told: the failure in words (a lost link said as such, anything
// else with its number) or with its description; and whether the window that connects again opens.
struct Failing {
    bool inWords;
    Notice notice;
    const char* caption;
    bool reconnect; // also after a call whose answer the link took
    Wait wait;      // the wait box stays behind the failure until it is answered, or goes first
};

// A barcode longer than the protocol carries: sent (the call refuses it, told as a failure), or
// refused before the call, naming the text or not.
enum class LongBarcode { Sent, Refused, RefusedNamed };

// The ticket a cancel takes: the local copy's last ticket, or the window's last sale, cancelled with
// the stockist (whose answer carries no status: the local copy only marks the ticket).
enum class LastTicket { LocalLast, WindowLastSale };

} // namespace

// What differs between the windows' claims and cancels, a row a window.
struct ClaimRules {
    ClaimWindow window;
    bool opensLinks; // opens the local file and the server before a call; a screen's clock keeps them
    LongBarcode longBarcode;
    const char* paidText;       // before the amount a paid claim is told with
    bool recordsTypedClaim;     // the local copy takes the status of a claim typed in
    ClaimReceipt::Form receipt; // the lobby's receipt prints the terminal's time, a screen's the status
    Failing claimFailing;       // ... of a claim typed in
    LastTicket lastTicket;      // the ticket the cancel takes
    const char* cancelRefused;  // the caption of the server's refusal of a cancel
    const char* cancelled;      // ... and of its success
    Failing cancelFailing;      // ... of a cancel
    bool notesPerTicket;        // the automatic claim tells each ticket on the hint line, with no
                                // wait box, and stops at a lost link naming the tickets left
};

namespace {

constexpr ClaimRules kRules[] = {
    {ClaimWindow::Lobby,
     true,
     LongBarcode::RefusedNamed,
     "Claimed Amount Rs. \r\nTotal=Rs.",
     true,
     ClaimReceipt::Form::Lobby,
     {true, Notice::Info, "Vexomar", true, Wait::Closes},
     LastTicket::LocalLast,
     "Vexomar",
     "Rolvanta",
     {true, Notice::Info, "Vexomar", true, Wait::Closes},
     false},
    {ClaimWindow::Tc,
     false,
     LongBarcode::Sent,
     "Claimed Amount Rs. \nTotal=Rs.",
     true,
     ClaimReceipt::Form::Screen,
     {false, Notice::Info, "Rolvanta", false, Wait::Stays},
     LastTicket::LocalLast,
     "Tessaly",
     "Tessaly",
     {false, Notice::Plain, "Vexomar", false, Wait::Stays},
     true},
    {ClaimWindow::Rasi,
     false,
     LongBarcode::Refused,
     "Claimed Amount Rs. \r\nTotal=Rs.",
     false,
     ClaimReceipt::Form::Screen,
     {true, Notice::Info, "Vexomar", true, Wait::Closes},
     LastTicket::WindowLastSale,
     "Vexomar",
     "Vexomar",
     {false, Notice::Plain, "Vexomar", false, Wait::Stays},
     true},
};

const ClaimRules& rulesOf(ClaimWindow window) {
    for (const ClaimRules& r : kRules)
        if (r.window == window) return r;
    return kRules[0];
}

void openLinks(const ClaimRules& rules) {
    if (!rules.opensLinks) return;
    app::ensureLocal();
    app::ensureServer(); // a failure is the flow's to tell
}

// Removes a call's row once its answer is handled.
void settleRow(qint64 id) {
    if (!id) return;
    try {
        InDoubtClaims::settle(id);
    } catch (const std::exception&) {
        // Asked about at the next settling: the server's status answers it then.
    }
}

} // namespace

ClaimFlow::ClaimFlow(SaleView& view, ClaimWindow window) : view_(view), rules_(rulesOf(window)) {}

void ClaimFlow::claim(const QString& barcode, const QString& outletId, const QString& receiptId) {
    if (barcode.size() > kBarcodeLength && rules_.longBarcode != LongBarcode::Sent) {
        // No barcode is that long: a mistyped or pasted text, told as such rather than as a failure.
        QString text = QString("A barcode has at most %1 characters").arg(kBarcodeLength);
        text += rules_.longBarcode == LongBarcode::RefusedNamed
                    ? QString(": %1 is not a ticket's barcode.").arg(barcode)
                    : QString(".");
        view_.tell(text, Notice::Info, "Vexomar");
        return;
    }
    if (!view_.wait()) return;
    const auto done = qScopeGuard([this] { view_.endWait(); });
    claimOne(barcode, outletId, receiptId, false);
}

void ClaimFlow::claimOne(const QString& barcode, const QString& outletId, const QString& receiptId,
                         bool automatic) {
    app::Session& s = app::session();
    bool inFlight = false; // the call is under way: its answer may be lost with the link
    QString step;          // what was being done after the server paid it
    qint64 id = 0;         // the claim's row in the local file while its answer may be lost
    try {
        openLinks(rules_);
        id =
            InDoubtClaims::begin({barcode, InDoubtClaim::Kind::Claim, !automatic, rules_.receipt, receiptId});
        inFlight = true;
        const ClaimAnswer a = tx::claim(barcode, outletId);
        inFlight = false;
        InDoubtClaims::settle(id);
        // The answer is read with the wait box still behind it; the box goes once it is answered.
        if (!a.paid()) {
            view_.tell(a.message, Notice::Info, "Vexomar", Wait::Stays);
            return;
        }
        step = "the balance";
        s.outletbal = a.balance;
        view_.showBalance();
        if (rules_.recordsTypedClaim || automatic) {
            step = "the local copy";
            LocalStore::setStatus(barcode, a.status);
        }
        step.clear();
        if (automatic) return;
        view_.tell(rules_.paidText + fmt::number(a.won), Notice::Info, "Rolvanta", Wait::Stays);
        if (view_.printsTickets()) {
            step = "the receipt's print";
            TicketPrinter::printClaim(
                ClaimReceipt::of(rules_.receipt, receiptId, barcode, a.won, a.status, os::Clock::now()));
            step.clear();
        }
    } catch (const std::exception& e) {
        failed(e, barcode, true, inFlight, id, step);
    }
}

void ClaimFlow::cancelLast(const QString& lastSale) {
    app::Session& s = app::session();
    if (!view_.wait()) return;
    const auto done = qScopeGuard([this] { view_.endWait(); });
    QString barcode;
    bool inFlight = false;
    QString step;
    qint64 id = 0;
    try {
        openLinks(rules_);
        // No ticket to cancel is told over the wait box, which goes once it is answered.
        if (rules_.lastTicket == LastTicket::LocalLast) {
            const std::optional<LocalTicket> last = LocalStore::lastTicket();
            if (!last) {
                view_.tell("There is No any Last Ticket!!!", Notice::Info, "Vavoruv Edirizuzodu",
                           Wait::Stays);
                return;
            }
            barcode = fmt::trim(last->barcode);
        } else {
            if (lastSale.isEmpty()) {
                view_.tell("Last Transaction Not Found,Goto Status!!!", Notice::Info, "Vexomar", Wait::Stays);
                return;
            }
            if (!LocalStore::ticket(lastSale)) {
                view_.tell("There is No any Last Ticket!!!", Notice::Info, "Vavoruv Edirizuzodu",
                           Wait::Stays);
                return;
            }
            barcode = lastSale;
        }
        id = InDoubtClaims::begin({barcode, InDoubtClaim::Kind::Cancel, false, rules_.receipt, QString()});
        inFlight = true;
        CancelAnswer a;
        if (rules_.lastTicket == LastTicket::LocalLast) {
            a = cancel(barcode, s.clientid);
        } else {
            const StockistCancelAnswer c = cancelWithStockist(barcode, s.clientid, s.stockistid);
            a = {c.message, c.balance, QString()};
        }
        inFlight = false;
        InDoubtClaims::settle(id);
        view_.endWait();
        if (!a.cancelled()) {
            view_.tell(a.message, Notice::Info, rules_.cancelRefused);
            return;
        }
        step = "the balance";
        s.outletbal = a.balance;
        view_.showBalance();
        step = "the local copy";
        if (rules_.lastTicket == LastTicket::LocalLast)
            LocalStore::setStatus(barcode, a.status);
        else
            LocalStore::markCancelled(barcode);
        step.clear();
        view_.tell("Ticket Cancelled Successfully!!!", Notice::Info, rules_.cancelled);
    } catch (const std::exception& e) {
        failed(e, barcode, false, inFlight, id, step);
    }
}

void ClaimFlow::autoclaim(const QStringList& tickets, const QString& outletId) {
    if (!rules_.notesPerTicket) {
        for (const QString& barcode : tickets) {
            view_.wait();
            claimOne(barcode, outletId, outletId, true);
            view_.endWait();
        }
        return;
    }
    app::Session& s = app::session();
    // Each ticket once. What goes wrong is said on the hint line: no box holds up the clock of an
    // unattended terminal.
    for (qsizetype k = 0; k < tickets.size(); ++k) {
        const QString& code = tickets[k];
        qint64 id = 0;
        try {
            openLinks(rules_);
            id = InDoubtClaims::begin({code, InDoubtClaim::Kind::Claim, false, rules_.receipt, outletId});
            const ClaimAnswer a = tx::claim(code, outletId);
            InDoubtClaims::settle(id);
            if (!a.paid()) {
                view_.tell("Claim " + code + ": " + a.message, Notice::Info, "Vexomar");
                continue;
            }
            s.outletbal = a.balance;
            view_.showBalance();
            LocalStore::setStatus(code, a.status);
            view_.tell("Claimed " + code + ": Rs." + fmt::number(a.won), Notice::Info, "Vexomar");
        } catch (const std::exception& e) {
            if (id && isLinkFailure(e)) {
                // Paid or not, the server's word is fetched once the link is back; the tickets not
                // sent yet are left for the operator to claim.
                view_.linkLost();
                QString told = "Claim " + code +
                               ": the link to the server was lost; what the server did is fetched once "
                               "the link is back";
                if (k + 1 < tickets.size()) told += "; not claimed: " + tickets.mid(k + 1).join(", ");
                view_.tell(told, Notice::Info, "Vexomar");
                view_.offerReconnect();
                return;
            }
            settleRow(id);
            view_.tell("Claim " + code + ": " + InDoubtFlow::failureText(e), Notice::Info, "Vexomar");
            view_.offerReconnect();
        }
    }
}

void ClaimFlow::failed(const std::exception& e, const QString& barcode, bool claim, bool inFlight, qint64 id,
                       const QString& step) {
    const Failing& how = claim ? rules_.claimFailing : rules_.cancelFailing;
    if (!step.isEmpty()) {
        // The server has paid or refunded: said, so that the ticket is not taken for unpaid.
        view_.tell("Ticket " + barcode + (claim ? " is claimed" : " is cancelled") + ", but " + step +
                       " failed: " + Failure::of(e).description,
                   Notice::Warning, "Vexomar", how.wait);
    }
    const bool link = isLinkFailure(e);
    // A call whose answer the link took keeps its row: the server is asked once the link is back.
    if (!(inFlight && link)) settleRow(id);
    if (link) view_.linkLost();
    if (inFlight && link)
        view_.tell(InDoubtFlow::lostDuringClaim(barcode, claim), Notice::Warning, "Vexomar", how.wait);
    else
        view_.tell(how.inWords ? InDoubtFlow::failureText(e) : app::describe(e), how.notice, how.caption,
                   how.wait);
    if (how.reconnect) view_.offerReconnect();
}

} // namespace tx
