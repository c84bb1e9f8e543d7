#include "sellingscreen.h"

#include "app/busy.h"
#include "platform/os/clock.h"
#include "shared/formats.h"
#include "tickets/repeatsource.h"
#include "transactions/localstore.h"

#include <utility>

namespace tickets {

SellingScreen::SellingScreen(games::GameId game, Facts facts) : DrawScreen(game), facts_(std::move(facts)) {}

void SellingScreen::buy_Click() {
    if (!toolRow().buy.Enabled()) return;
    app::Busy busy(selling_);
    if (!busy.acquired()) return;
    sale().sell(false);
}

void SellingScreen::autobuy() {
    app::Busy busy(selling_);
    if (!busy.acquired()) return;
    sale().sell(true);
}

void SellingScreen::barcode_KeyDown(int& KeyCode, int) {
    ui::TextBox& box = toolRow().claim;
    const QString code = box.Text();
    if (KeyCode != ui::vbKeyReturn || code.isEmpty()) return;
    app::Busy busy(selling_);
    if (!busy.acquired()) return;
    ScreenSale view = sale();
    // The receipt carries the outlet id the screen took at load.
    tx::ClaimFlow(view, facts_.claims).claim(code, app::session().clientid, outletAtLoad_);
    if (screen().isLoaded()) box.setText(QString());
}

void SellingScreen::btncancel_Click() {
    if (!toolRow().cancel.Enabled()) return;
    app::Busy busy(selling_);
    if (!busy.acquired()) return;
    ScreenSale view = sale();
    tx::ClaimFlow(view, facts_.claims).cancelLast(lastbarcode);
}

void SellingScreen::autoclaim() {
    ScreenSale view = sale();
    view.setAutomatic(true);
    tx::ClaimFlow(view, facts_.claims).autoclaim(std::exchange(winners_, {}), app::session().clientid);
}

void SellingScreen::repeat_Click() {
    app::Busy busy(selling_);
    if (!busy.acquired()) return;
    const std::optional<tx::LocalTicket> ticket =
        repeatSource(lastbarcode, game().gtype, facts_.repeatRefusal);
    if (!ticket) return;
    if (const QStringList skipped = repeatTicket(ticket->playDetails); !skipped.isEmpty())
        tellSkipped(skipped);
}

std::optional<tx::PendingDraws::Settled> SellingScreen::settleNext() {
    app::Session& s = app::session();
    if (pending_.empty()) return std::nullopt;
    s.*facts_.drawNo = *pending_.begin();
    tx::PendingDraws::Pass pass = tx::PendingDraws(game().gtype, game().mrp)
                                      .settle(pending_, outletAtLoad_, s.loginid, os::Clock::now());
    if (pass.waiting) {
        // The draw stays pending and the next tick asks again; the status line names it rather
        // than a message on every tick.
        showSettleWait(*pass.waiting);
        if (pass.linkLost()) s.serverdb().close();
    } else {
        showSettled();
    }
    if (!pass.settled) return std::nullopt;
    const draws::Draw& onSale = draw_.current();
    const int nextDraw = pending_.empty() ? onSale.number : *pending_.begin();
    if (pass.settled->unseen(draw_.lastResult())) {
        // Found waiting at the opening, older than the last result: settled unseen, the wheels,
        // the win and the last result stay on the newest. In the automatic mode its winners are
        // claimed all the same.
        s.*facts_.drawNo = nextDraw;
        if (s.autobuyclaim == 1 && !pass.settled->winners.isEmpty()) {
            winners_ = pass.settled->winners;
            autoclaim();
        }
        return std::nullopt;
    }
    s.resultdone = true;
    s.lastwin = pass.settled->win;
    s.lastresulttime = pass.settled->result.drawTime;
    winners_ = pass.settled->winners;
    s.*facts_.drawTime = fmt::time12(onSale.time);
    s.*facts_.drawNo = nextDraw;
    return pass.settled;
}

} // namespace tickets
