// The automatic mode: each board's stakes are sold in the last seconds before its draw, and the
// draw's winning tickets are claimed once its result has been shown. Nobody may be at the counter,
// so no message here stops the clock.
#include "app/frmprocess.h"
#include "app/services.h"
#include "app/session.h"
#include "main.h"
#include "platform/os/clock.h"
#include "shared/formats.h"
#include "transactions/claim.h"
#include "transactions/indoubtclaims.h"
#include "transactions/indoubtsales.h"
#include "transactions/linkfailure.h"
#include "transactions/localstore.h"
#include "transactions/outlet.h"
#include "transactions/sale.h"
#include "transactions/ticketdraft.h"

#include <QScopeGuard>

namespace lobby {

void main::autoBuyOnce(boards::LobbyBoard& board) {
    GameState& g = state(board.game().id);
    const int drawNo = board.drawState().current().number;
    // Each board has its own record of the draw it bought: another board's result display has no
    // say in it. A lost link or a transaction under way leaves the sale to a later tick of the
    // same last seconds.
    if (g.autoBoughtDraw == drawNo || linkLost_ || busy_) return;
    if (!inDoubtEmpty() && !settleInDoubt()) return;
    g.autoBoughtDraw = drawNo;
    // An empty board sells nothing and says nothing; its draw is spent all the same.
    if (!(board.amount() > 0)) return;
    autobuy(board);
}

void main::autobuy(boards::LobbyBoard& board) {
    app::Session& s = app::session();
    const games::Game& game = board.game();
    const draws::DrawState& draw = board.drawState();
    busy_ = true;
    const auto done = qScopeGuard([this] {
        ui::forms().unload<app::frmprocess>();
        busy_ = false;
    });
    auto refuse = [this](const QString& text, const QString& caption) {
        ui::forms().unload<app::frmprocess>();
        tell(text, ui::vbInformation, caption);
    };
    std::optional<tx::InDoubtSale> inFlight;
    QString soldBarcode, step;
    qint64 id = 0;
    try {
        if (!s.localdb().isOpen()) app::openlocal();
        if (!s.serverdb().isOpen()) app::openserver();
        ui::forms().get<app::frmprocess>().Show(this);
        ui::doevents();
        app::servertime();
        const QTime now = os::Clock::time();
        // At the closing time itself the sale goes on.
        if (fmt::wholeSeconds(now) > game.plan.closetime) {
            refuse("Draw Closed!!!", "Vexomar");
            return;
        }
        // What the board holds now is what is sold: input may have come in while the box painted.
        tx::SaleRequest r = saleRequest(board);
        if (!(draw.backTimeBound() < fmt::time24(now))) {
            refuse("Back Time Purchase Not Allowed!!!", "Vavoruv Edirizuzodu");
            return;
        }
        if (board.autoBuyQuantity() < 1) {
            refuse("Buy atleast one ticket", "Vavoruv Edirizuzodu");
            return;
        }
        if (const QString why = board.saleRefusal(); !why.isEmpty()) {
            refuse(why, "Vavoruv Edirizuzodu");
            return;
        }
        const draws::Draw& d = draw.current();
        r.drawNo = d.number;
        r.drawTime = d.time;
        const QString entry = fmt::time12(d.time); // the draw as the board's label shows it
        tx::InDoubtSale doubt{r,
                              os::Clock::today(),
                              entry,
                              game.id,
                              true,
                              {os::Clock::today(),
                               {},
                               r.drawNo,
                               entry,
                               game.gtype,
                               game.priceText(),
                               r.played,
                               r.quantity,
                               r.amount},
                              ticketDraft(board, r, entry, board.stakedItems()),
                              {}};
        if (const QString why = tx::refusal(r); !why.isEmpty()) {
            refuse(why, "Vexomar");
            return;
        }
        tx::checkRequest(r);
        id = tx::InDoubtSales::begin(doubt);
        inFlight = doubt;
        const tx::SaleAnswer a = tx::buy(r);
        inFlight.reset();
        if (!a.sold()) {
            tx::InDoubtSales::settle(id);
            ui::forms().unload<app::frmprocess>();
            tell(a.message, ui::vbOKOnly, "Vexomar");
            return;
        }
        soldBarcode = a.barcode;
        state(game.id).lastBarcode = a.barcode;
        step = "the local copy";
        tx::InDoubtSales::sold(id, a.barcode);
        step = "the balance";
        if (a.complete) {
            if (game.gtype == "CARD120") s.tktfullprint = a.fullPrint.trimmed();
            s.outletbal = a.balance;
        } else if (const std::optional<double> balance = tx::outletBalance(s.loginid)) {
            s.outletbal = *balance; // the answer left it out
        }
        tx::InDoubtSales::settle(id); // nothing prints in the automatic mode
    } catch (const std::exception& e) {
        if (id && !soldBarcode.isEmpty()) {
            try {
                tx::InDoubtSales::settle(id);
            } catch (const std::exception&) {
                // Told at the next settling as a ticket whose print is not known.
            }
        }
        saleFailed(e, inFlight, soldBarcode, step);
    }
}

void main::claimWinners(boards::LobbyBoard& board) {
    // Taken off the list first: a tick that comes while a claim's wait box paints finds nothing.
    std::vector<QString> due;
    due.swap(state(board.game().id).toClaim);
    for (const QString& barcode : due)
        autoclaim(barcode);
}

void main::autoclaim(const QString& barcode) {
    app::Session& s = app::session();
    busy_ = true;
    bool inFlight = false, paid = false;
    QString step;
    qint64 id = 0;
    try {
        ui::forms().get<app::frmprocess>().Show(this);
        ui::doevents();
        if (!s.localdb().isOpen()) app::openlocal();
        if (!s.serverdb().isOpen()) app::openserver();
        id = tx::InDoubtClaims::begin({barcode, tx::InDoubtClaim::Kind::Claim});
        inFlight = true;
        const tx::ClaimAnswer a = tx::claim(barcode, client_id);
        inFlight = false;
        tx::InDoubtClaims::settle(id);
        if (!a.paid()) {
            ui::forms().unload<app::frmprocess>();
            tell(a.message, ui::vbInformation, "Vexomar");
        } else {
            paid = true;
            step = "the local copy";
            tx::LocalStore::setStatus(barcode, a.status);
            s.outletbal = a.balance;
        }
    } catch (const std::exception& e) {
        busy_ = false;
        if (id && !(inFlight && tx::isLinkFailure(e))) settleClaim(id);
        claimFailed(e, barcode, inFlight, paid, step);
        return;
    }
    ui::forms().unload<app::frmprocess>();
    busy_ = false;
}

} // namespace lobby
