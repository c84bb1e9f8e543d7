#include "pendingdraws.h"

#include "app/session.h"
#include "localstore.h"
#include "outlet.h"
#include "settlement.h"

namespace tx {

namespace {
constexpr int kLuckyDraw = 331;
} // namespace

std::optional<PendingDraws::Settled> PendingDraws::settle(std::set<int>& pending, const QString& clientId,
                                                          const QString& loginId,
                                                          const QDateTime& now) const {
    app::Session& s = app::session();
    const QDate today = now.date();
    std::optional<Settled> shown;
    markQuery(clientId, now);
    while (!pending.empty()) {
        const int dno = *pending.begin();
        if (dno == kLuckyDraw)
            if (const std::optional<LuckyRetailer> lucky = luckyRetailer(today)) {
                s.luckyflag = true;
                s.luckydate = lucky->date;
                s.luckyid = lucky->id;
                s.luckyamt = lucky->amount;
            }
        const std::optional<DrawResult> r = drawResult(today, gtype_, mrp_, dno);
        if (!r) break;
        const Settlement settled = tx::settle(today, loginId, dno, mrp_, gtype_);
        // An answer other than "OK" settled nothing: rather than shown as a draw without a win.
        if (!settled.ok) break;
        LocalStore::applyWins(settled.tickets);
        // A retry of the same draw replaces its row: it is never recorded twice.
        LocalStore::recordResult(today, *r);
        pending.erase(pending.begin());
        Settled it{*r, settled.totalWin, {}};
        for (const TicketWin& t : settled.tickets)
            if (t.winAmount.toDouble() > 0 && !t.barcode.isEmpty()) it.winners << t.barcode;
        shown = std::move(it);
    }
    return shown;
}

} // namespace tx
