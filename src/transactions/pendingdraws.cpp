#include "pendingdraws.h"

#include "app/session.h"
#include "linkfailure.h"
#include "localstore.h"
#include "outlet.h"
#include "settlement.h"

#include <vector>

namespace tx {

namespace {
constexpr int kLuckyDraw = 331;
} // namespace

bool PendingDraws::Pass::linkLost() const {
    if (!failure) return false;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return isLinkFailure(e);
    } catch (...) {
        return false;
    }
}

PendingDraws::Pass PendingDraws::settle(std::set<int>& pending, const QString& clientId,
                                        const QString& loginId, const QDateTime& now) const {
    app::Session& s = app::session();
    const QDate today = now.date();
    Pass pass;
    if (pending.empty()) return pass;
    auto failed = [&pass](int dno) {
        if (!pass.waiting) {
            pass.waiting = dno;
            pass.failure = std::current_exception();
        }
    };
    try {
        markQuery(clientId, now);
    } catch (const std::exception&) {
        failed(*pending.begin());
        return pass;
    }
    const std::vector<int> draws(pending.begin(), pending.end());
    for (const int dno : draws) {
        try {
            if (dno == kLuckyDraw)
                if (const std::optional<LuckyRetailer> lucky = luckyRetailer(today)) {
                    s.luckyflag = true;
                    s.luckydate = lucky->date;
                    s.luckyid = lucky->id;
                    s.luckyamt = lucky->amount;
                }
            std::optional<Settled> it = settleDraw(dno, loginId, today);
            if (!it) continue;
            pending.erase(dno);
            pass.settled = std::move(it);
            return pass;
        } catch (const std::exception& e) {
            failed(dno);
            // Without the link no later draw can be asked for either.
            if (isLinkFailure(e)) return pass;
        }
    }
    return pass;
}

std::optional<PendingDraws::Settled> PendingDraws::settleDraw(int dno, const QString& loginId,
                                                              const QDate& day) const {
    const std::optional<DrawResult> r = drawResult(day, gtype_, mrp_, dno);
    if (!r) return std::nullopt;
    const bool copiedBefore = LocalStore::storedResult(day, gtype_, r->mrp.toString(), dno).has_value();
    const Settlement settled = tx::settle(day, loginId, dno, mrp_, gtype_);
    // Any answer but "OK" settled no ticket: the draw is shown without a win all the same.
    // A retry of the same draw replaces its row: it is never recorded twice.
    LocalStore::recordSettlement(day, *r, settled.ok ? settled.tickets : std::vector<TicketWin>{});
    Settled it{*r, settled.ok ? settled.totalWin : 0, {}, copiedBefore};
    if (settled.ok)
        for (const TicketWin& t : settled.tickets)
            if (t.winAmount.toDouble() > 0 && !t.barcode.isEmpty() && !it.winners.contains(t.barcode))
                it.winners << t.barcode;
    return it;
}

} // namespace tx
