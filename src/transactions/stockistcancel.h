#pragma once

#include <QString>

// The cancel of a sold ticket with the stockist and the two commissions (TER_tktcancel, its
// seven-parameter list), as the RASI screen sends it.
namespace tx {

struct StockistCancelAnswer {
    QString message;    // "ok" when cancelled; otherwise the server's refusal, shown as it stands
    double balance = 0; // the outlet's balance after the cancel
    bool cancelled() const { return message == "ok"; }
};

// Cancels a ticket of the outlet; the commissions go as "0", as no commission is paid back. Throws
// db::DbError on a failed call, an answer without its result text or a cancel without the new
// balance, and, before any call, a barcode, outlet id or stockist id that does not fit its field.
StockistCancelAnswer cancelWithStockist(const QString& barcode, const QString& outletId,
                                        const QString& stockistId);

} // namespace tx
