#pragma once

#include "results.h"
#include "settlement.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>
#include <optional>
#include <set>
#include <vector>

namespace tx {

// A ticket as the local copy of today's tickets (lastten) holds it.
struct LocalTicket {
    QDate day;
    QString barcode;
    int drawNo = 0;
    QString drawTime; // as the draw list showed it
    QString gtype;
    QString price; // "2.00"
    QString playDetails;
    qint64 quantity = 0;
    double amount = 0;
};

// The local tables of the terminal's file: today's tickets and results, the identity and the
// balance. Every write of a screen goes through here.
class LocalStore {
public:
    static void addTicket(const LocalTicket& t);
    // Today's ticket written last (the last sale of any screen, or the last row of a refresh).
    static std::optional<LocalTicket> lastTicket();
    // The ticket of a barcode; nothing when today's tickets do not hold it. Throws db::DbError for
    // a ticket whose bet text is longer than any ticket of its game keeps: it is never read back.
    static std::optional<LocalTicket> ticket(const QString& barcode);
    // The status text a claim or cancel answered, into the ticket's copy; no copy, no change.
    static void setStatus(const QString& barcode, const QString& status);
    // Marks a ticket's copy as taken back by a cancel that answers no status (its "print" column);
    // no copy, no change.
    static void markCancelled(const QString& barcode);
    // The status of a ticket's copy (empty while it has none); nothing without a copy.
    static std::optional<QString> status(const QString& barcode);
    // A settled draw into the local copy, in one local transaction: the server's settlement of each
    // ticket into its copy, then the draw's result, recorded once (a retry of the same draw replaces
    // its row).
    static void recordSettlement(const QDate& day, const DrawResult& r,
                                 const std::vector<TicketWin>& tickets);
    // The draws of a day with tickets of a game whose result is not in them yet.
    static std::set<int> unsettledDraws(const QDate& day, const QString& gtype, const QString& price);
    // A draw of an earlier day that local tickets still wait on.
    struct UnsettledDraw {
        QDate day;
        QString gtype;
        QString price; // as the ticket holds it: "2.00"
        int drawNo = 0;
    };
    // The draws of the days before `day` whose local tickets have no result yet, oldest first.
    static std::vector<UnsettledDraw> unsettledBefore(const QDate& day);
    // The scrambled identity of the terminal (setting.ID); empty without a row.
    static QString identity();
    // A draw's result as the local copy holds it: its code (as stored) and its jackpot code.
    struct StoredResult {
        QString code;
        QVariant jackpot;
    };
    static std::optional<StoredResult> storedResult(const QDate& day, const QString& gtype,
                                                    const QString& price, int drawNo);
    // A game's newest results of a day as the local copy holds them, newest (highest draw number)
    // first, at most `count`.
    static std::vector<DrawResult> latestResults(const QDate& day, const QString& gtype, const QString& price,
                                                 int count);
    // The newest result of a game on a day (highest draw number): its draw time.
    static std::optional<QTime> newestResultTime(const QDate& day, const QString& gtype,
                                                 const QString& price);
};

} // namespace tx
