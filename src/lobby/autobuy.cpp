// The automatic mode: each board's stakes are sold in the last seconds before its draw, and the
// draw's winning tickets are claimed once its result has been shown. Nobody may be at the counter,
// so no message here stops the clock.
#include "app/serverlink.h"
#include "app/services.h"
#include "app/session.h"
#include "app/waitbox.h"
#include "cardlobby.h"
#include "lobbysaleview.h"
#include "platform/os/clock.h"
#include "shared/formats.h"
#include "shared/salechecks.h"
#include "transactions/claimflow.h"
#include "transactions/indoubtclaims.h"
#include "transactions/indoubtsales.h"
#include "transactions/linkfailure.h"
#include "transactions/localstore.h"
#include "transactions/outlet.h"
#include "transactions/sale.h"
#include "transactions/saleflow.h"
#include "transactions/ticketdraft.h"

#include <QScopeGuard>

namespace lobby {

void CardLobby::autoBuyOnce(boards::LobbyBoard& board) {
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

void CardLobby::autobuy(boards::LobbyBoard& board) {
    const games::Game& game = board.game();
    const draws::DrawState& draw = board.drawState();
    busy_ = true;
    const auto done = qScopeGuard([this] {
        ui::forms().unload<app::WaitBox>();
        busy_ = false;
    });
    LobbySaleView view(*this);
    tx::SaleFlow flow(view);
    try {
        app::ensureLocal();
        app::ensureServerOrTell();
        ui::forms().get<app::WaitBox>().Show(this);
        ui::doevents();
        app::servertime();
    } catch (const std::exception& e) {
        flow.failedBefore(e);
        return;
    }
    // At the closing time itself the sale goes on.
    if (salechecks::closed(os::Clock::time(), game.plan.closetime, salechecks::Close::AfterTheTime)) {
        view.tell("Draw Closed!!!", tx::Notice::Info, "Vexomar");
        return;
    }
    // What the board holds now is what is sold: input may have come in while the box painted.
    const draws::Draw& d = draw.current();
    // The draw as the board's label shows it: kept, sent and printed so.
    const QString entry = fmt::time12(d.time);
    const tx::SaleOutcome out =
        flow.sell(saleOrder(board, true), {{d.number, d.time, entry, entry, entry}},
                  [&](size_t) -> tx::SaleFlow::Check::result_type {
                      if (salechecks::backTime(draw.lastResult(), os::Clock::time()))
                          return std::pair{QString("Back Time Purchase Not Allowed!!!"),
                                           QString("Vavoruv Edirizuzodu")};
                      if (salechecks::empty(board.autoBuyQuantity()))
                          return std::pair{QString("Buy atleast one ticket"), QString("Vavoruv Edirizuzodu")};
                      if (const QString why = board.saleRefusal(); !why.isEmpty())
                          return std::pair{why, QString("Vavoruv Edirizuzodu")};
                      return std::nullopt;
                  });
    if (!out.lastBarcode.isEmpty()) state(game.id).lastBarcode = out.lastBarcode;
}

void CardLobby::claimWinners(boards::LobbyBoard& board) {
    claimAll(state(board.game().id));
}

void CardLobby::claimLeftWinners() {
    for (GameState& g : states_)
        claimAll(g);
}

void CardLobby::claimAll(GameState& g) {
    // Each is taken off the list before its claim: a tick or the lobby's close that comes while
    // the claim's wait box paints claims only the others, and each once.
    while (!g.toClaim.empty()) {
        const QString barcode = g.toClaim.front();
        g.toClaim.erase(g.toClaim.begin());
        autoclaim(barcode);
    }
}

void CardLobby::autoclaim(const QString& barcode) {
    busy_ = true;
    LobbySaleView view(*this);
    tx::ClaimFlow(view, tx::ClaimWindow::Lobby).autoclaim({barcode}, client_id);
    busy_ = false;
}

} // namespace lobby
