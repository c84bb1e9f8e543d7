#include "pendingdraws.h"

#include "app/session.h"
#include "linkfailure.h"
#include "localstore.h"
#include "outlet.h"
#include "settlement.h"
#include "shared/catalogue.h"

#include <vector>

namespace tx {

PendingDraws::PendingDraws(QString gtype, int mrp) : gtype_(std::move(gtype)), mrp_(mrp) {
    if (const games::Game* g = games::find(gtype_, mrp_)) luckyDraw_ = g->luckyDraw;
}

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
                                        const QString& loginId, const QDateTime& now, Mark mark) const {
    const QDate today = now.date();
    Pass pass;
    if (pending.empty()) return pass;
    auto failed = [&pass](int dno) {
        if (!pass.waiting) {
            pass.waiting = dno;
            pass.failure = std::current_exception();
        }
    };
    if (mark == Mark::Write) {
        try {
            markQuery(clientId, now);
        } catch (const std::exception&) {
            failed(*pending.begin());
            return pass;
        }
    }
    const std::vector<int> draws(pending.begin(), pending.end());
    for (const int dno : draws) {
        try {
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
    // The day's lucky retailer is known once the game's lucky draw is settled. A failed read fails
    // the draw: it stays pending and its next settlement finds it recorded already.
    if (luckyDraw_ != 0 && dno == luckyDraw_)
        if (const std::optional<LuckyRetailer> lucky = luckyRetailer(day)) {
            app::Session& s = app::session();
            s.luckyflag = true;
            s.luckydate = lucky->date;
            s.luckyid = lucky->id;
            s.luckyamt = lucky->amount;
        }
    return it;
}

} // namespace tx
