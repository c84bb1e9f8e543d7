#pragma once

#include "results.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <exception>
#include <optional>
#include <set>

// The settlement of a screen's closed draws: the server is marked so that it draws what is due,
// then each pending draw's result is asked for, oldest first, until one is in. That draw has the
// outlet's tickets settled, the local copies given their wins (only when the server answers "OK":
// any other answer changes no ticket and counts as no win) and its result recorded, and it leaves
// the set: one draw a pass, so each is shown and claimed in its turn. A draw not drawn yet, or
// whose calls fail, stays pending and is asked for again on the next pass; it never holds up the
// draws after it. A settled draw that is its game's lucky draw (the catalogue's) has the day's
// lucky-retailer notice read.
namespace tx {

class PendingDraws {
public:
    struct Settled {
        DrawResult result;   // the draw settled
        double win = 0;      // the outlet's total win in it
        QStringList winners; // its winning tickets, each once
        // Its result was in the local copy of the day's results before this settlement: it came
        // with the copy a screen takes when it opens, so the draw was waiting then.
        bool copiedBefore = false;

        // A draw that was waiting when the screen opened and is older than the last result the
        // screen shows is settled without being shown, so that what the screen shows as the last
        // result stays the last. A draw closed while the screen runs is shown in its turn.
        bool unseen(const std::optional<QTime>& lastShown) const {
            return copiedBefore && lastShown && result.drawTime < *lastShown;
        }
    };

    struct Pass {
        std::optional<Settled> settled; // the oldest draw whose result was in
        std::optional<int> waiting;     // the oldest draw whose calls failed, asked for again later
        std::exception_ptr failure;     // what failed for it

        bool linkLost() const; // the failure was the link's, not the server's answer
    };

    // Whether a pass writes the query mark itself, or its caller has written it already: one mark
    // serves every set the caller settles in the same tick.
    enum class Mark { Write, Written };

    PendingDraws(QString gtype, int mrp);

    // Settles the oldest draw of `pending` whose result is in. Throws nothing: a failure comes back
    // in the pass. With `Mark::Written`, `clientId` is not used.
    Pass settle(std::set<int>& pending, const QString& clientId, const QString& loginId, const QDateTime& now,
                Mark mark = Mark::Write) const;

    // Settles one draw of `day` once its result is in, as a pass does, after the query mark:
    // nullopt while the server has none. Throws what its calls throw; a failure after the result
    // was recorded (the lucky notice unread) leaves the draw to be settled again, recorded once.
    std::optional<Settled> settleDraw(int dno, const QString& loginId, const QDate& day) const;

private:
    QString gtype_;
    int mrp_;
    int luckyDraw_ = 0;
};

} // namespace tx
