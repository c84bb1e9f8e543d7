#include "screensale.h"

#include "app/connectionlostdialog.h"
#include "app/serverlink.h"
#include "app/services.h"
#include "app/session.h"
#include "app/waitbox.h"
#include "platform/db/dberror.h"
#include "platform/os/clock.h"
#include "shared/formats.h"
#include "shared/salechecks.h"
#include "transactions/failure.h"
#include "transactions/indoubtflow.h"
#include "transactions/indoubtsales.h"
#include "transactions/linkfailure.h"
#include "transactions/localstore.h"
#include "transactions/outlet.h"
#include "transactions/sale.h"
#include "transactions/saleflow.h"

#include <optional>

namespace tickets {

using namespace tx;

namespace {

void closeWait() {
    ui::forms().unload<app::WaitBox>();
}

} // namespace

ScreenSale::ScreenSale(Game game, Screen screen) : game_(std::move(game)), screen_(std::move(screen)) {}

void ScreenSale::show(const QString& text, Notice notice, const QString& caption) {
    const int style = notice == Notice::Warning ? ui::vbExclamation
                      : notice == Notice::Info  ? ui::vbInformation
                                                : ui::vbOKOnly;
    if (automatic_)
        screen_.info.setCaption(text);
    else
        ui::msgbox(text, style, caption);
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
    if (game_.backTimeBound && !automatic_ && salechecks::backTime(screen_.draw.lastResult(), now)) {
        tell("Back Time Purchase Not Allowed!!!", Notice::Info, "Vavoruv Edirizuzodu");
        return true;
    }
    if (!automatic_ && salechecks::empty(stakes.staked)) {
        tell("Buy atleast one ticket", Notice::Info, "Vavoruv Edirizuzodu");
        return true;
    }
    // A list cut short by its field would sell another ticket than the one on the screen.
    for (size_t part = 0; part < stakes.lists.size(); ++part)
        if (stakes.lists[part].size() > game_.fields[part]) {
            tell(game_.fieldRefusal.arg(stakes.lists[part].size()).arg(game_.fields[part]), Notice::Info,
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

void ScreenSale::linkLost() {
    // The clock opens the link again before anything else needs it.
    app::session().serverdb().close();
}

void ScreenSale::offerReconnect() {
    ui::forms().get<app::ConnectionLostDialog>().Show();
}

bool ScreenSale::wait() {
    ui::forms().get<app::WaitBox>().Show(&screen_.form);
    ui::doevents();
    return screen_.form.isLoaded();
}

void ScreenSale::endWait() {
    closeWait();
}

void ScreenSale::sell(bool automatic) {
    automatic_ = automatic;
    SaleFlow flow(*this);
    try {
        app::ensureLocal();
        app::ensureServerOrTell();
        ui::forms().get<app::WaitBox>().Show(&screen_.form);
        ui::doevents();
        if (!screen_.form.isLoaded()) return;
        // A sale whose answer was lost and that the clock has not settled yet is settled first:
        // the operator then knows whether it was sold before anything is sold again.
        if (!InDoubtFlow::nothingInDoubt()) {
            InDoubtFlow::settle(*this);
            closeWait();
            return;
        }
        app::servertime();
    } catch (const std::exception& e) {
        closeWait();
        flow.failedBefore(e);
        return;
    }
    const QTime now = fmt::wholeSeconds(os::Clock::time());
    if (salechecks::closed(now, game_.closeTime, salechecks::Close::AfterTheTime)) {
        tell(automatic ? game_.closedAutomatic : game_.closedByHand, Notice::Info, "Vexomar");
        return;
    }
    const Stakes stakes = screen_.stakes(automatic);
    if (refused(stakes, now)) return;
    SaleOrder order;
    SaleRequest& r = order.request;
    r.singles = stakes.lists[0];
    r.doubles = stakes.lists[1];
    r.triples = stakes.lists[2];
    r.triplesField = game_.fields[2];
    r.parts = SaleRequest::Parts::Three;
    r.retailerId = stakes.retailerId;
    r.stockistId = stakes.stockistId;
    r.stockistName = stakes.stockistName;
    r.quantity = stakes.quantity;
    r.amount = double(stakes.amount);
    r.gtype = game_.gtype;
    r.mrp = game_.mrp;
    order.played = fmt::trim(stakes.played); // as the server lists the ticket
    order.game = game_.id;
    order.automatic = automatic;
    order.print = !automatic && screen_.print.Value() == 1;
    order.takesPrintFlag = !automatic;
    const QString price = fmt::plain(game_.mrp);
    order.copy = {{}, {}, 0, {}, r.gtype, price, stakes.details, r.quantity, r.amount};
    order.draft.form = TicketDraft::Form::Screen;
    order.draft.game = game_.id;
    order.draft.screen = game_.ticket;
    order.draft.logo = game_.logo;
    order.draft.outletId = r.retailerId; // the outlet logged in, as every call of the screen names it
    order.draft.price = price;
    order.draft.lines = stakes.lines;
    order.draft.amount = stakes.amountText;
    const draws::Draw& d = screen_.draw.current();
    // The automatic buy sends and keeps the draw time in the screen's 12-hour form.
    const QString sent = automatic ? fmt::time12(d.time) : QString();
    const QString kept = automatic ? sent : fmt::time24(d.time);
    const SaleOutcome out = flow.sell(order, {{d.number, d.time, kept, sent, fmt::time24(d.time)}});
    if (!out.lastBarcode.isEmpty()) screen_.lastBarcode = out.lastBarcode;
    if (!automatic && (out.end == SaleOutcome::End::Sold || out.soldThenFailed)) {
        // Sold: the stakes leave the screen, so that they are not sold a second time by mistake.
        screen_.clear();
        if (out.end == SaleOutcome::End::Sold && screen_.afterSale) screen_.afterSale();
    }
    closeWait();
}

} // namespace tickets
