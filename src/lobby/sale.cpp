// Buy: the sale of the stakes on the board on view, one ticket per selected draw, and its print;
// and the sales in doubt after a lost link.
#include "transactions/sale.h"
#include "app/serverlink.h"
#include "app/services.h"
#include "app/session.h"
#include "app/waitbox.h"
#include "cardlobby.h"
#include "lobbysaleview.h"
#include "platform/os/clock.h"
#include "shared/formats.h"
#include "shared/salechecks.h"
#include "transactions/indoubtflow.h"
#include "transactions/indoubtsales.h"
#include "transactions/saleflow.h"

#include <algorithm>

namespace lobby {

void CardLobby::buy_Click() {
    // One Buy at a time: a key or click that arrives while the wait box paints sells nothing more.
    if (!buy.Enabled() || running()) return;
    busy_ = true;
    ui::forms().get<app::WaitBox>().Show(this);
    ui::doevents();
    // A sale whose answer was lost is settled before anything is sold again; the operator then
    // sees what the server had before deciding on the next sale.
    if (!inDoubtEmpty()) {
        settleInDoubt();
        ui::forms().unload<app::WaitBox>();
        busy_ = false;
        return;
    }
    if (boards::LobbyBoard* board = boardOnView())
        sell(*board);
    else
        ui::msgbox("Error occured in purchase", ui::vbOKOnly, "Vexomar");
    ui::forms().unload<app::WaitBox>();
    busy_ = false;
}

bool CardLobby::inDoubtEmpty() {
    try {
        return tx::InDoubtFlow::nothingInDoubt();
    } catch (const std::exception&) {
        return false; // unreadable: the settling says why
    }
}

bool CardLobby::settleInDoubt() {
    LobbySaleView view(*this);
    const bool settled = tx::InDoubtFlow::settle(view);
    ui::forms().unload<app::WaitBox>();
    if (!settled) markLinkLost();
    return settled;
}

void CardLobby::soldInDoubt(const tx::InDoubtSale& sale, const QString& barcode) {
    const games::Game& game = games::game(sale.game);
    if (game.group != games::Group::Card && game.group != games::Group::Card16) return;
    state(game.id).lastBarcode = barcode;
    if (sale.automatic) return; // the automatic mode's stakes stand for the next draw
    const boards::BoardEntry* entry = boards::entryOf(game.id);
    boards::LobbyBoard* board = entry ? entry->loaded() : nullptr;
    if (!board) return;
    // The draw is sold: not offered again, and the stakes go from the board.
    if (ui::ListBox* list = board->drawList()) {
        for (int i = 0; i < list->ListCount(); ++i)
            if (list->List(i) == sale.drawEntry) list->setSelected(i, false);
        // As after a sale: the list offers the current draw again.
        if (list->SelCount() == 0 && list->ListCount() > 0) list->setSelected(0, true);
    }
    board->cleartext();
}

tx::TicketDraft CardLobby::ticketDraft(const boards::LobbyBoard& board, const tx::SaleRequest& r,
                                       const QString& entry,
                                       const QList<std::pair<QString, qint64>>& items) const {
    tx::TicketDraft d;
    d.form = tx::TicketDraft::Form::Lobby;
    d.game = board.game().id;
    d.productLine = app::kProduct;
    d.outletId = outletId_;
    d.drawTime = entry;
    d.drawNo = r.drawNo;
    d.items = items;
    d.quantity = fmt::plain(r.quantity);
    d.amount = fmt::amount(r.amount);
    return d;
}

tx::SaleOrder CardLobby::saleOrder(boards::LobbyBoard& board, bool automatic) const {
    const games::Game& game = board.game();
    tx::SaleOrder order;
    order.request = saleRequest(board);
    order.game = game.id;
    order.automatic = automatic;
    order.print = !automatic && tp.Value() == 1;
    // The automatic mode takes the answer's print flag on the CARD120 board only.
    order.takesPrintFlag = !automatic || game.gtype == "CARD120";
    // The automatic sale closes its wait box before it tells a refusal; Buy tells it over the box.
    order.refusal = automatic ? tx::Wait::Closes : tx::Wait::Stays;
    order.copy = {{},
                  {},
                  0,
                  {},
                  game.gtype,
                  game.priceText(),
                  order.request.played,
                  order.request.quantity,
                  order.request.amount};
    order.draft = ticketDraft(board, order.request, {}, board.stakedItems());
    return order;
}

void CardLobby::sell(boards::LobbyBoard& board) {
    const games::Game& game = board.game();
    LobbySaleView view(*this);
    tx::SaleFlow flow(view);
    ui::ListBox* list = board.drawList();
    // The draws selected, from the latest to the earliest, with their places in the list.
    std::vector<tx::SaleDraw> draws;
    std::vector<int> places;
    try {
        app::ensureLocal();
        app::ensureServerOrTell();
        // The wait box is up: buy_Click showed and painted it before the sale.
        app::servertime();
        if (salechecks::closed(os::Clock::time(), game.plan.closetime, salechecks::Close::AtTheTime)) {
            view.tell("Draw Closed!!!", tx::Notice::Info, "Vexomar");
            return;
        }
        if (list->SelCount() == 0) {
            view.tell("No DrawTime Selected!!!", tx::Notice::Info, "Vexomar");
            if (list->ListCount() > 0) list->setSelected(0, true);
            return;
        }
        const draws::DrawState& draw = board.drawState();
        for (int i = list->ListCount() - 1; i >= 0; --i) {
            if (!list->Selected(i)) continue;
            const QString entry = list->List(i);
            const QTime chosen = fmt::parseTime(entry);
            if (!chosen.isValid()) throw db::DbError("A draw time cannot be read: " + entry, 13);
            const int number = draw.numberAt(game.plan, chosen);
            // A byte holds the number, or the game's plan when it runs to more draws a day.
            if (number < 0 || number > std::max(255, game.plan.drawcount)) throw db::DbError("Overflow", 6);
            // CARD16 keeps and prints its draw time as it is sent, on the 24-hour clock; the other
            // games keep and print the list's entry.
            const QString kept = game.group == games::Group::Card16 ? fmt::time24(chosen) : entry;
            draws.push_back({number, chosen, kept, {}, kept});
            places.push_back(i);
        }
    } catch (const std::exception& e) {
        flow.failedBefore(e);
        return;
    }
    const qint64 quantity = board.quantity();
    const tx::SaleOutcome out =
        flow.sell(saleOrder(board, false), draws, [&](size_t) -> tx::SaleFlow::Check::result_type {
            if (salechecks::backTime(board.drawState().lastResult(), os::Clock::time()))
                return std::pair{QString("Back Time Purchase Not Allowed!!!"),
                                 QString("Vavoruv Edirizuzodu")};
            if (salechecks::empty(quantity))
                return std::pair{QString("Buy atleast one ticket"), QString("Vavoruv Edirizuzodu")};
            if (const QString why = board.saleRefusal(); !why.isEmpty())
                return std::pair{why, QString("Vavoruv Edirizuzodu")};
            return std::nullopt;
        });
    if (!out.lastBarcode.isEmpty()) state(game.id).lastBarcode = out.lastBarcode;
    // The draws sold leave the selection, however the Buy ended: the next Buy cannot sell them again.
    // Sold in full, the list offers the current draw alone again: sold, it stays selected rather than
    // leaving and coming back, as each change of the selection recounts the board.
    const bool whole = out.end == tx::SaleOutcome::End::Sold;
    for (const size_t k : out.sold)
        if (!whole || places[k] != 0) list->setSelected(places[k], false);
    if (whole) {
        // Sold in full: the list offers the current draw alone again.
        for (int i = list->ListCount() - 1; i > 0; --i)
            if (list->Selected(i)) list->setSelected(i, false);
        if (list->ListCount() > 0 && !list->Selected(0)) list->setSelected(0, true);
        btnclear_Click();
    } else if (out.soldThenFailed) {
        // The server sold a ticket of these stakes: they go, so that they are not sold twice.
        btnclear_Click();
    }
    ui::forms().unload<app::WaitBox>();
}

tx::SaleRequest CardLobby::saleRequest(boards::LobbyBoard& board) const {
    tx::SaleRequest r;
    r.retailerId = client_id;
    r.stockistId = stockist_id;
    r.stockistName = stockist_name;
    r.played = board.betText();
    r.parts = board.game().doublesBet ? tx::SaleRequest::Parts::Doubles : tx::SaleRequest::Parts::Card;
    r.quantity = board.quantity();
    r.amount = board.amount();
    r.gtype = board.game().gtype;
    r.mrp = board.game().mrp;
    return r;
}

void CardLobby::tell(const QString& text, int style, const QString& caption) {
    if (app::session().autobuyclaim == 1)
        ui::notify(text, style, caption);
    else
        ui::msgbox(text, style, caption);
}

} // namespace lobby
