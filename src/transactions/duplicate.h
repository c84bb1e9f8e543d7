#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <optional>

namespace tx {

// The game server's record of a sold ticket (trans_details), as its duplicate prints it.
class DuplicateTicket {
public:
    QDate day;
    QString gametype; // as stored, blanks included
    QString price, quantity, amount, drawNo;
    // The stored bet texts by column (played, pur_sin, pur_dbl, pur_tpl); an empty one is absent.
    QHash<QString, QString> bets;

    // The outlet's ticket with that barcode; nothing when the server has no such ticket of this
    // outlet. Throws db::DbError when the lookup fails, and for a bet part longer than its sale's
    // field, which no ticket has: it is never cut into lines.
    static std::optional<DuplicateTicket> find(const QString& barcode, const QString& loginId);

    // Prints the duplicate: the product line, the outlet, the draw and game, the bet lines (with
    // full print on), quantity and amount, the time of printing, the notice and the barcode's
    // picture. A bet part with more items than its board has cells prints its heading alone.
    // Throws media::PrintError; the job is then abandoned.
    void print(const QString& barcode, const QString& loginId, bool fullPrint,
               const QDateTime& printedAt) const;
};

} // namespace tx
