#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

// The settlement of the outlet's tickets of a drawn draw on the game server (TER_BARCODE_UPDATE).
namespace tx {

struct TicketWin {
    QString barcode;
    QVariant winAmount, result, jackpot, win, status;
};

struct Settlement {
    bool ok = false; // the server answered "OK"
    std::vector<TicketWin> tickets;
    double totalWin = 0; // the outlet's total win in the draw
};

// Throws db::DbError.
Settlement settle(const QDate& day, const QString& loginId, int drawNo, int mrp, const QString& gtype);

} // namespace tx
