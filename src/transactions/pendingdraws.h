#pragma once

#include "results.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <set>

// The settlement of a screen's closed draws, oldest first: the server is marked so that it draws
// what is due, then each draw's result is fetched, the outlet's tickets settled, the local copies
// given their wins and the result recorded. A draw not drawn yet, or whose settlement the server
// does not answer "OK", stays pending with every later one and is asked for again on the next
// tick; a settled draw leaves the set, so none is settled twice or skipped.
namespace tx {

class PendingDraws {
public:
    struct Settled {
        DrawResult result;   // the newest draw settled by the call
        double win = 0;      // the outlet's total win in it
        QStringList winners; // its winning tickets, each once
    };

    PendingDraws(QString gtype, int mrp) : gtype_(std::move(gtype)), mrp_(mrp) {}

    // Settles what it can of `pending`. Throws db::DbError; the draws settled before the failure
    // have left the set. The day's lucky-retailer notice comes with the result of draw 331.
    std::optional<Settled> settle(std::set<int>& pending, const QString& clientId, const QString& loginId,
                                  const QDateTime& now) const;

private:
    QString gtype_;
    int mrp_;
};

} // namespace tx
