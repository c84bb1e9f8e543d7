#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace tx {

// A ticket as the status window lists it, from the local copy (today's list) or from the game
// server (the pending list). Numbers are in their plain text form; the five columns a settlement
// fills are empty (nothing) until the draw is settled.
struct ListedTicket {
    QString barcode, drawNo, gtype, price, playDetails, amount;
    std::optional<QString> winAmount, result, jackpot, win, status;
};

// A stored value as a list shows it: a number in its plain form, a text as stored; and the same
// for a column a settlement fills, nothing while it is empty.
QString listText(const QVariant& v);
std::optional<QString> settledText(const QVariant& v);
// A ticket's bet text as a list shows it: the text, or, when it is longer than any ticket of its
// game keeps, why it is not shown.
QString listedBets(const QString& barcode, const QString& gtype, const QString& text);

// The local copy of today's tickets (lastten) as the status window reads it.
class TicketList {
public:
    // The tickets of a day of the given games, the highest draw first and, within a draw, the
    // latest sale first. Throws db::DbError.
    static std::vector<ListedTicket> today(const QDate& day, const QStringList& gtypes);
};

} // namespace tx
