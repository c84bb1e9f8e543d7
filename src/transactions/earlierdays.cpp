#include "earlierdays.h"

#include "localstore.h"
#include "results.h"
#include "settlement.h"
#include "shared/formats.h"

namespace tx {

EarlierDays::Outcome EarlierDays::settle(const QDate& today, const QString& clientId, const QString& loginId,
                                         const QDateTime& now) {
    Outcome out;
    const std::vector<LocalStore::UnsettledDraw> draws = LocalStore::unsettledBefore(today);
    if (draws.empty()) return out;
    // The mark has the server draw what is due, an earlier day's last draws included.
    markQuery(clientId, now);
    for (const LocalStore::UnsettledDraw& d : draws) {
        const int mrp = int(fmt::val(d.price));
        const std::optional<DrawResult> r = drawResult(d.day, d.gtype, mrp, d.drawNo);
        if (!r) {
            ++out.waiting;
            continue;
        }
        const Settlement settled = tx::settle(d.day, loginId, d.drawNo, mrp, d.gtype);
        // Any answer but "OK" settled nothing: the tickets wait for a later start.
        if (!settled.ok) {
            ++out.waiting;
            continue;
        }
        LocalStore::recordSettlement(d.day, *r, settled.tickets);
        ++out.settled;
    }
    return out;
}

} // namespace tx
