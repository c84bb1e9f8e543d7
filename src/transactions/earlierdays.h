#pragma once

#include <QDateTime>
#include <QString>

// The draws of earlier days that the terminal's own tickets still wait on. A screen closes at
// midnight and the card lobby stops asking at the server's restart notice, so the day's last result
// may come when no screen asks for it, or the terminal may be off when it comes. Each such draw is
// settled with the server's answer for its own date when a screen of a later day opens, before
// anything is sold there.
namespace tx {

class EarlierDays {
public:
    struct Outcome {
        int settled = 0; // draws settled now
        int waiting = 0; // draws the server has no result or no settlement for yet: asked again later
    };

    // Settles them, oldest first, and writes each ticket's win into its local copy and the result
    // under its own day. Throws db::DbError; the draws settled before the failure stay settled.
    static Outcome settle(const QDate& today, const QString& clientId, const QString& loginId,
                          const QDateTime& now);
};

} // namespace tx
