#include "screensale.h"

#include "app/conlost.h"
#include "app/frmprocess.h"
#include "app/services.h"
#include "app/session.h"
#include "failure.h"
#include "indoubtsales.h"
#include "linkfailure.h"
#include "localstore.h"
#include "outlet.h"
#include "platform/db/dberror.h"
#include "platform/os/clock.h"
#include "sale.h"
#include "shared/formats.h"

#include <QPainter>
#include <optional>

namespace tx {

namespace {

QImage ticketLogo(const QString& text) {
    QImage logo(240, 60, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter p(&logo);
    p.setPen(Qt::black);
    p.setFont(QFont("DejaVu Sans", 20, QFont::Bold));
    p.drawText(logo.rect(), Qt::AlignCenter, text);
    return logo;
}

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

void ScreenSale::resolveInDoubt() {
    app::Session& s = app::session();
    const std::vector<Resolution> resolved = InDoubtSales::resolve();
    closeWait();
    for (const Resolution& r : resolved) {
        if (r.sold()) {
            // The repeat's ticket only when it is this game's.
            if (r.sale.game == game_.id) screen_.lastBarcode = *r.barcode;
            tell("Ticket " + *r.barcode + " of the sale for " + r.sale.drawEntry +
                     " whose answer was lost is sold.",
                 ui::vbInformation, "Vexomar");
        } else {
            tell("The sale for " + r.sale.drawEntry + " whose answer was lost was not made.",
                 ui::vbInformation, "Vexomar");
        }
    }
    if (const std::optional<double> balance = outletBalance(s.loginid)) s.outletbal = *balance;
    screen_.showBalance();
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
    if (InDoubtSales::empty()) return true;
    automatic_ = app::session().autobuyclaim == 1;
    try {
        resolveInDoubt();
    } catch (const std::exception& e) {
        // Kept for the next tick; a lost link is opened again by the clock first.
        if (isLinkFailure(e))
            app::session().serverdb().close();
        else
            screen_.info.setCaption("Sales in doubt: " + Failure::of(e).description);
    }
    return screen_.form.isLoaded();
}

void ScreenSale::sell(bool automatic) {
    automatic_ = automatic;
    app::Session& s = app::session();
    QString soldBarcode; // set once the server has sold the ticket
    QString step;        // what was being done after the server sold it
    std::optional<InDoubtSale> inFlight;
    try {
        if (!s.localdb().isOpen()) app::openlocal();
        if (!s.serverdb().isOpen()) app::openserver();
        ui::forms().get<app::frmprocess>().Show(&screen_.form);
        ui::doevents();
        if (!screen_.form.isLoaded()) return;
        // A sale whose answer a lost link took and that the clock has not settled yet is settled
        // first: the operator then knows whether it was sold before anything is sold again.
        if (!InDoubtSales::empty()) {
            resolveInDoubt();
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
        InDoubtSale doubt{r, os::Clock::today(), storedTime, game_.id, {}};
        doubt.request.played = fmt::trim(stakes.played); // as the server lists the ticket
        inFlight = doubt;
        const SaleAnswer a = buy(r);
        inFlight.reset();
        if (!a.sold()) {
            tell(a.message, ui::vbOKOnly, "Vexomar");
            return;
        }
        soldBarcode = a.barcode;
        screen_.lastBarcode = a.barcode;
        if (!automatic) s.tktfullprint = a.fullPrint;
        if (a.complete) s.outletbal = a.balance;
        step = "the local copy";
        LocalStore::addTicket({os::Clock::today(), a.barcode, r.drawNo, storedTime, r.gtype, price,
                               stakes.details, r.quantity, r.amount});
        if (!a.complete) {
            step = "the balance";
            throw db::DbError("The server's answer is incomplete.");
        }
        screen_.showBalance();
        if (!automatic && screen_.print.Value() == 1) {
            step = "the print";
            ScreenTicket t;
            t.game = game_.ticket;
            t.logo = ticketLogo(game_.logo);
            t.outletId = r.retailerId; // the outlet logged in, as every call of the screen names it
            t.barcode = a.barcode;
            t.drawTime = fmt::time24(r.drawTime);
            t.drawNo = r.drawNo;
            t.price = price;
            t.fullPrint = a.fullPrint == "y" || a.fullPrint == "Y";
            t.singles = stakes.lines[0];
            t.doubles = stakes.lines[1];
            t.triples = stakes.lines[2];
            t.amount = stakes.amountText;
            t.printedAt = os::Clock::now();
            ScreenTicketPrinter::print(t);
        }
        if (!automatic) {
            screen_.clear();
            if (screen_.afterSale) screen_.afterSale();
        }
        closeWait();
    } catch (const std::exception& e) {
        const Failure f = Failure::of(e);
        closeWait();
        if (!soldBarcode.isEmpty()) {
            // The server has sold this ticket: say so, and take the stakes off the screen so that
            // they are not sold a second time by mistake.
            tell("Ticket " + soldBarcode + " is sold, but " + step + " failed: " + f.description,
                 ui::vbExclamation, "Vexomar");
            if (!automatic) screen_.clear();
            return;
        }
        if (inFlight && isLinkFailure(e)) {
            // The link went during the call: the server may have sold the ticket. It is asked
            // as soon as the link is back, and before anything is sold again.
            InDoubtSales::add(*inFlight);
            tell("The link to the server was lost during the sale for " + inFlight->drawEntry +
                     ": it is checked with the server as soon as the link is back.",
                 ui::vbExclamation, "Vexomar");
        }
        tell("Your Network Error or Printer" + QString::number(f.number), ui::vbInformation, "Vexomar");
        ui::forms().get<app::conlost>().Show();
    }
}

} // namespace tx
