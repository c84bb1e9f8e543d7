/*
 * Brings calls with a lost answer to an end through a SaleView: it resolves them with the server,
 * tells the operator the outcome and prints what is still owed. InDoubtFlow::settle first looks at
 * the local file and goes to the server only if a row waits there. Sales are resolved before
 * claims, and both results are held back until the balance is updated, unless a failure cuts the
 * run short. Its return value is the gate for selling: false means something may still be open.
 * The remaining functions supply wording for the moment a call fails.
 */
#include "indoubtflow.h"

#include "app/services.h"
#include "app/session.h"
#include "failure.h"
#include "indoubtclaims.h"
#include "indoubtsales.h"
#include "linkfailure.h"
#include "outlet.h"
#include "platform/os/clock.h"
#include "ticketprinter.h"

namespace tx {

const QString InDoubtFlow::kTicketNote = QStringLiteral("SOLD - CHECKED AFTER A LOST ANSWER");

namespace {

// Runs fn against the server; a connection a lost link left behind gets one fresh try.
template <typename Fn> auto withServer(Fn fn) {
    // fn may run twice, so it must be able to start over. Both resolve functions can: they read
    // their rows from the local file again, and change those rows only after the server has
    // answered. A failure of the second run goes to the caller.
    try {
        app::ensureServer();
        return fn();
    } catch (const std::exception& e) {
        if (!isLinkFailure(e)) throw;
        app::reopenserver();
        return fn();
    }
}

// Exactly one of four outcomes is told: ambiguous, not sold, sold with its print unknown, or sold
// just now. The barcode is read only after the first two are ruled out, since
// InDoubtSales::resolve leaves it unset for both.
void tellSale(SaleView& view, const Resolution& r) {
    app::Session& s = app::session();
    const InDoubtSale& sale = r.sale;
    if (r.ambiguous()) {
        // Two counters of one outlet look alike to the server: printing either ticket as this sale
        // could hand out another counter's ticket a second time.
        view.tell("The sale for " + sale.drawEntry +
                      " whose answer was lost cannot be told apart from another sale of the same stakes for "
                      "the same draw: tickets " +
                      r.alike.join(", ") +
                      " were sold while its call was under way. Nothing is printed for it; check them in the "
                      "status window before selling it again.",
                  Notice::Warning, "Vexomar");
        InDoubtSales::settle(sale.id);
        return;
    }
    // No row is settled here: InDoubtSales::resolve has already deleted that of a sale without a
    // ticket.
    if (!r.sold()) {
        view.tell("The server has no ticket of the sale for " + sale.drawEntry +
                      " whose answer was lost: it was not sold.",
                  Notice::Info, "Vexomar");
        return;
    }
    const QString& barcode = *r.barcode;
    view.soldInDoubt(sale, barcode);
    // The row was already marked sold when it was read, so an earlier run got that far and did not
    // finish. Printing again could put a second ticket in circulation.
    if (r.printUnknown) {
        view.tell("Ticket " + barcode + " of the sale for " + sale.drawEntry +
                      " was sold before the terminal stopped; whether its ticket was printed is not known. "
                      "If it did not come out, print a duplicate from the status window.",
                  Notice::Warning, "Vexomar");
        InDoubtSales::settle(sale.id);
        return;
    }
    // Marked as printing before it prints: stopped half-way, it is never printed twice.
    const bool print = view.printsTickets() && !sale.automatic;
    view.tell("Ticket " + barcode + " of the sale for " + sale.drawEntry + " whose answer was lost is sold" +
                  (print ? QString(": its ticket is printed now.") : QString(".")),
              Notice::Info, "Vexomar");
    if (print) {
        try {
            sale.draft.print(barcode, s.tktfullprint == "y" || s.tktfullprint == "Y", os::Clock::now(),
                             InDoubtFlow::kTicketNote);
        } catch (const std::exception& e) {
            // Caught here so that one failed print doesn't keep the sales after it from being
            // told.
            view.tell("Ticket " + barcode + " is sold, but the print failed: " + Failure::of(e).description +
                          ". Print a duplicate from the status window.",
                      Notice::Warning, "Vexomar");
        }
    }
    // The row goes whether the print worked or not, as the operator has been told of a failure. If
    // the program stops before this, the row stays marked sold and the next run reports its print
    // as unknown.
    InDoubtSales::settle(sale.id);
}

} // namespace

bool InDoubtFlow::settle(SaleView& view, Unreachable unreachable) {
    app::Session& s = app::session();
    try {
        app::ensureLocal();
        if (nothingInDoubt()) return true;
    } catch (const std::exception& e) {
        view.tell("The calls whose answer was lost cannot be read from the local file: " + app::describe(e) +
                      ". Nothing is sold until it can be read.",
                  Notice::Warning, "Vexomar");
        return false;
    }
    // Declared outside the try so that the handler can still reach the sales when only the claims
    // fail.
    std::vector<Resolution> sales;
    ClaimChecks claims;
    try {
        sales = withServer([] { return InDoubtSales::resolve(); });
        // If two sales were resolved and this throws, both are told below, the claims keep their
        // rows and the result is false. If the sales themselves fail, the list is empty and
        // nothing is told of them.
        claims = withServer([] { return InDoubtClaims::resolve(); });
    } catch (const std::exception& e) {
        const QString why = isLinkFailure(e) ? QString("the server cannot be reached") : app::describe(e);
        // What was resolved before the failure is told now; the rest waits.
        for (const Resolution& r : sales)
            tellSale(view, r);
        // Quiet silences a lost link only; other failures are told even to a clock that tries
        // again.
        if (unreachable == Unreachable::Quiet && isLinkFailure(e)) return false;
        view.tell("A sale, claim or cancel whose answer was lost cannot be checked yet: " + why +
                      ". Nothing is sold until the link to the server is back.",
                  Notice::Warning, "Vexomar");
        return false;
    }
    // The balance the server holds now, whatever it did.
    try {
        // The claims bring a balance only if there were some to resolve. With sales alone it is
        // unset and is asked for here.
        if (claims.balance)
            s.outletbal = *claims.balance;
        else if (const std::optional<double> balance = outletBalance(s.loginid))
            s.outletbal = *balance;
    } catch (const std::exception&) {
        // Shown again with the next answer that carries it.
    }
    // Also runs when the balance could not be fetched; the session then still holds its former
    // figure.
    view.showBalance();
    for (const Resolution& r : sales)
        tellSale(view, r);
    for (const ClaimCheck& c : claims.checks) {
        view.tell(c.report(), Notice::Info, "Vexomar");
        // A claim found paid prints the receipt it would have printed.
        if (c.done() && c.call.kind == InDoubtClaim::Kind::Claim && c.call.receipt && view.printsTickets()) {
            // The receipt bears the time of this printing, not that of the claim. Its row is
            // already gone, so a failed print is told and not tried again.
            try {
                TicketPrinter::printClaim(c.receipt(os::Clock::now()));
            } catch (const std::exception& e) {
                view.tell("Ticket " + c.call.barcode +
                              " is claimed, but the receipt's print failed: " + Failure::of(e).description,
                          Notice::Warning, "Vexomar");
            }
        }
    }
    return true;
}

// Exists yields 1 as soon as one row matches, and 0 otherwise: a single waiting cancel gives 1, so
// the answer is false.
bool InDoubtFlow::nothingInDoubt() {
    // With its kinds bound, the statement is prepared once.
    return app::session()
               .localdb()
               .scalar("select exists (select 1 from indoubt where kind in (?, ?, ?))",
                       {QStringLiteral("sale"), QStringLiteral("claim"), QStringLiteral("cancel")})
               .toInt() == 0;
}

QString InDoubtFlow::lostDuringSale(const QString& drawEntry) {
    return "The link to the server was lost during the sale for " + drawEntry +
           ": it is checked with the server as soon as the link is back, and nothing is sold until then.";
}

QString InDoubtFlow::lostDuringClaim(const QString& barcode, bool claim) {
    return "The link to the server was lost during the " + QString(claim ? "claim" : "cancel") +
           " of ticket " + barcode + ": the server " + (claim ? "pays" : "refunds") +
           " a ticket once, and what it did is fetched as soon as the link is back.";
}

// A lost link is tested first, as it has its own wording. Other failures show only their number:
// one that is neither a print nor a database error has -1, and the text ends in "Printer-1".
QString InDoubtFlow::failureText(const std::exception& e) {
    if (isLinkFailure(e))
        return "The link to the server is lost. The terminal connects again (Re-Connect); what was under way "
               "is checked with the server once the link is back.";
    return "Your Network Error or Printer" + QString::number(Failure::of(e).number);
}

} // namespace tx
