#include "screensale.h"

#include "app/conlost.h"
#include "app/frmprocess.h"
#include "app/services.h"
#include "app/session.h"
#include "failure.h"
#include "indoubtclaims.h"
#include "indoubtflow.h"
#include "indoubtsales.h"
#include "linkfailure.h"
#include "localstore.h"
#include "outlet.h"
#include "platform/db/dberror.h"
#include "platform/os/clock.h"
#include "sale.h"
#include "shared/formats.h"

#include <optional>

namespace tx {

namespace {

void closeWait() {
    ui::forms().unload<app::frmprocess>();
}

} // namespace

ScreenSale::ScreenSale(Game game, Screen screen) : game_(std::move(game)), screen_(std::move(screen)) {}

void ScreenSale::tell(const QString& text, int style, const QString& caption) {
    closeWait();
    if (automatic_)
        screen_.info.setCaption(text);
    else
        ui::msgbox(text, style, caption);
}

void ScreenSale::tell(const QString& text, Notice notice, const QString& caption) {
    tell(text, notice == Notice::Warning ? ui::vbExclamation : ui::vbInformation, caption);
}

void ScreenSale::showBalance() {
    screen_.showBalance();
}

bool ScreenSale::printsTickets() const {
    return screen_.print.Value() == 1;
}

void ScreenSale::soldInDoubt(const InDoubtSale& sale, const QString& barcode) {
    // Another game's sale leaves this screen's stakes alone.
    if (sale.game != game_.id) return;
    screen_.lastBarcode = barcode;
    if (!sale.automatic) screen_.clear();
}

bool ScreenSale::refused(const Stakes& stakes, const QTime& now) {
    // No result yet today puts no bound on the sale.
    const std::optional<QTime>& last = screen_.draw.lastResult();
    if (game_.backTimeBound && !automatic_ && last && !(fmt::time24(*last) < fmt::time24(now))) {
        tell("Back Time Purchase Not Allowed!!!", ui::vbInformation, "Vavoruv Edirizuzodu");
        return true;
    }
    if (!automatic_ && stakes.staked < 1) {
        tell("Buy atleast one ticket", ui::vbInformation, "Vavoruv Edirizuzodu");
        return true;
    }
    // A list cut short by its field would sell another ticket than the one on the screen.
    for (size_t part = 0; part < stakes.lists.size(); ++part)
        if (stakes.lists[part].size() > game_.fields[part]) {
            tell(game_.fieldRefusal.arg(stakes.lists[part].size()).arg(game_.fields[part]), ui::vbInformation,
                 "Vexomar");
            return true;
        }
    return false;
}

bool ScreenSale::linkOpen() {
    automatic_ = app::session().autobuyclaim == 1;
    // Kept for the next tick when the server cannot be asked; a lost link is opened again by the
    // clock first.
    if (!InDoubtFlow::settle(*this, InDoubtFlow::Unreachable::Quiet)) app::session().serverdb().close();
    return screen_.form.isLoaded();
}

void ScreenSale::settleAtLoad() {
    automatic_ = app::session().autobuyclaim == 1;
    InDoubtFlow::settle(*this);
}

void ScreenSale::sell(bool automatic) {
    automatic_ = automatic;
    app::Session& s = app::session();
    QString soldBarcode; // set once the server has sold the ticket
    QString step;        // what was being done after the server sold it
    std::optional<InDoubtSale> inFlight;
    qint64 id = 0; // the sale's row in the local file
    try {
        if (!s.localdb().isOpen()) app::openlocal();
        if (!s.serverdb().isOpen()) app::openserver();
        ui::forms().get<app::frmprocess>().Show(&screen_.form);
        ui::doevents();
        if (!screen_.form.isLoaded()) return;
        // A sale whose answer was lost and that the clock has not settled yet is settled first:
        // the operator then knows whether it was sold before anything is sold again.
        if (!InDoubtSales::empty() || !InDoubtClaims::empty()) {
            InDoubtFlow::settle(*this);
            closeWait();
            return;
        }
        app::servertime();
        const QTime now = fmt::wholeSeconds(os::Clock::time());
        if (now > game_.closeTime) {
            tell(automatic ? game_.closedAutomatic : game_.closedByHand, ui::vbInformation, "Vexomar");
            return;
        }
        const Stakes stakes = screen_.stakes(automatic);
        if (refused(stakes, now)) return;
        SaleRequest r;
        r.singles = stakes.lists[0];
        r.doubles = stakes.lists[1];
        r.triples = stakes.lists[2];
        r.triplesField = game_.fields[2];
        r.retailerId = stakes.retailerId;
        r.stockistId = stakes.stockistId;
        r.stockistName = stakes.stockistName;
        r.quantity = stakes.quantity;
        r.amount = double(stakes.amount);
        r.gtype = game_.gtype;
        r.mrp = game_.mrp;
        const QString price = fmt::plain(game_.mrp);
        r.drawNo = screen_.draw.current().number;
        r.drawTime = screen_.draw.current().time;
        // The automatic buy sends and keeps the draw time in the screen's 12-hour form.
        if (automatic) r.drawTimeText = fmt::time12(r.drawTime);
        const QString storedTime = automatic ? r.drawTimeText : fmt::time24(r.drawTime);
        // A text the server's field cannot take is told in words, before anything is sent.
        if (const QString why = refusal(r); !why.isEmpty()) {
            tell(why, ui::vbInformation, "Vexomar");
            return;
        }
        checkRequest(r);
        InDoubtSale doubt;
        doubt.request = r;
        doubt.request.played = fmt::trim(stakes.played); // as the server lists the ticket
        doubt.day = os::Clock::today();
        doubt.drawEntry = storedTime;
        doubt.game = game_.id;
        doubt.automatic = automatic;
        doubt.copy = {doubt.day,      {},         r.drawNo, storedTime, r.gtype, price,
                      stakes.details, r.quantity, r.amount};
        doubt.draft.form = TicketDraft::Form::Screen;
        doubt.draft.game = game_.id;
        doubt.draft.screen = game_.ticket;
        doubt.draft.logo = game_.logo;
        doubt.draft.outletId = r.retailerId; // the outlet logged in, as every call of the screen names it
        doubt.draft.drawTime = fmt::time24(r.drawTime);
        doubt.draft.drawNo = r.drawNo;
        doubt.draft.price = price;
        doubt.draft.lines = stakes.lines;
        doubt.draft.amount = stakes.amountText;
        id = InDoubtSales::begin(doubt);
        inFlight = doubt;
        const SaleAnswer a = buy(r);
        inFlight.reset();
        if (!a.sold()) {
            InDoubtSales::settle(id);
            tell(a.message, ui::vbOKOnly, "Vexomar");
            return;
        }
        soldBarcode = a.barcode;
        screen_.lastBarcode = a.barcode;
        step = "the local copy";
        InDoubtSales::sold(id, a.barcode);
        step = "the balance";
        if (a.complete) {
            if (!automatic) s.tktfullprint = a.fullPrint;
            s.outletbal = a.balance;
        } else if (const std::optional<double> balance = outletBalance(s.loginid)) {
            // The server sold the ticket but left out its balance or print flag: the balance is
            // asked for, the print flag stays as the last sale gave it.
            s.outletbal = *balance;
        }
        screen_.showBalance();
        if (!automatic && screen_.print.Value() == 1) {
            step = "the print";
            doubt.draft.print(a.barcode, s.tktfullprint == "y" || s.tktfullprint == "Y", os::Clock::now());
        }
        step.clear();
        InDoubtSales::settle(id);
        if (!automatic) {
            screen_.clear();
            if (screen_.afterSale) screen_.afterSale();
        }
        closeWait();
    } catch (const std::exception& e) {
        closeWait();
        if (!soldBarcode.isEmpty()) {
            // The server has sold this ticket: say so, and take the stakes off the screen so that
            // they are not sold a second time by mistake.
            tell("Ticket " + soldBarcode + " is sold, but " + (step.isEmpty() ? QString("its end") : step) +
                     " failed: " + Failure::of(e).description,
                 ui::vbExclamation, "Vexomar");
            if (!automatic) screen_.clear();
            // Told: no longer in doubt, unless its local copy failed (then the server's word
            // settles it once more, and prints it then).
            if (step != "the local copy") {
                try {
                    InDoubtSales::settle(id);
                } catch (const std::exception&) {
                    // Told again at the next settling as a ticket whose print is not known.
                }
            }
            return;
        }
        const bool link = isLinkFailure(e);
        if (inFlight && link) {
            // The link went during the call: the server may have sold the ticket. It stays in the
            // local file, and is asked about as soon as the link is back, before anything is sold.
            s.serverdb().close();
            tell(InDoubtFlow::lostDuringSale(inFlight->drawEntry), ui::vbExclamation, "Vexomar");
        } else {
            if (id) {
                try {
                    InDoubtSales::settle(id); // the server answered with an error: nothing sold
                } catch (const std::exception&) {
                }
            }
            tell(InDoubtFlow::failureText(e), ui::vbInformation, "Vexomar");
        }
        ui::forms().get<app::conlost>().Show();
    }
}

} // namespace tx
