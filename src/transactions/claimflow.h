#pragma once

#include "saleview.h"

#include <QString>
#include <QStringList>
#include <exception>

namespace tx {

// The windows that claim and cancel tickets, each with its own row of rules.
enum class ClaimWindow { Lobby, Tc, Rasi };

struct ClaimRules;

// The one claim and cancel of every window: the claim of a barcode the operator typed, the cancel of
// the window's last ticket, and the automatic claim of a settled draw's winners. Each call is kept in
// the local file from before it goes out until its answer is handled, so that a lost link or a
// stopped program leaves it to be asked about, never sent twice. What differs between the windows
// (texts, captions, which ticket is the last, what the local copy takes) is the window's row.
class ClaimFlow {
public:
    ClaimFlow(SaleView& view, ClaimWindow window);

    // Claims the ticket of a barcode; outletId is the outlet the call names, receiptId the one its
    // receipt prints.
    void claim(const QString& barcode, const QString& outletId, const QString& receiptId);
    // Cancels the window's last ticket; lastSale is the window's last ticket sold, for a window
    // that cancels that one.
    void cancelLast(const QString& lastSale = QString());
    // Claims each of the tickets a settlement answered as winners. Nobody may be at the counter.
    void autoclaim(const QStringList& tickets, const QString& outletId);

private:
    // One claim, told as the operator's (or, automatic, without its paid box and receipt).
    void claimOne(const QString& barcode, const QString& outletId, const QString& receiptId, bool automatic);
    // A claim or cancel stopped by a failure: what the server did is told first, then why.
    void failed(const std::exception& e, const QString& barcode, bool claim, bool inFlight, qint64 id,
                const QString& step);

    SaleView& view_;
    const ClaimRules& rules_;
};

} // namespace tx
