#pragma once

#include "localstore.h"
#include "sale.h"
#include "shared/catalogue.h"
#include "ticketdraft.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tx {

// A sale whose answer may be lost: the server may have sold it or not.
struct InDoubtSale {
    SaleRequest request; // `played` as the server lists the ticket
    QDate day;
    QString drawEntry; // the draw as the draw list showed it
    games::GameId game;
    bool automatic = false; // sold by the automatic mode: its stakes stand for the next draw
    LocalTicket copy;       // the local copy the ticket gets once sold (its barcode comes then)
    TicketDraft draft;      // what its ticket prints
    // The tickets of the same draw and game the terminal knew when the call went out: none of
    // them is the lost one, whatever refresh copies the lost one in later.
    QSet<QString> known;
    // When its row was kept, by the terminal's clock (set from the server's): a ticket sold before,
    // or later than a call may wait after, is not this sale. Null for a row kept before it was noted.
    QDateTime keptAt;
    qint64 id = 0; // its row in the local file
};

// What the server says of a sale in doubt: sold (with the ticket's barcode) or not.
struct Resolution {
    InDoubtSale sale;
    std::optional<QString> barcode;
    // Sold and copied before the terminal stopped: whether its ticket was printed is not known.
    bool printUnknown = false;
    // More than one ticket could be this sale (another counter of the outlet sold the same stakes
    // for the same draw meanwhile): none is taken for it.
    QStringList alike;
    bool sold() const { return barcode.has_value(); }
    bool ambiguous() const { return !alike.isEmpty(); }
};

// The sales in doubt of this terminal, kept in the local file from before their call goes out
// until the terminal knows what the server did, so that neither a lost link nor a stopped program
// loses one. Nothing may sell again before they are resolved: a ticket the server sold but whose
// answer was lost must never be sold a second time.
class InDoubtSales {
public:
    // Writes the sale as sent, in one local transaction that also removes the row `done` (a sale
    // just finished; 0 for none), before its call goes out. Returns its row. Throws db::DbError
    // when the local file cannot take it: then nothing may be sent.
    static qint64 begin(InDoubtSale& sale, qint64 done = 0);
    // The server sold it (the sale as written, its row `sale.id`): its local copy and the mark that
    // its print may follow, in one local transaction, which also removes the row `done` and writes
    // the sale `next` (the next draw of the same Buy) as sent: one sync to disk a ticket.
    static void sold(const InDoubtSale& sale, const QString& barcode, InDoubtSale* next = nullptr,
                     qint64 done = 0);
    // The terminal knows what became of it (refused, or sold and printed or told).
    static void settle(qint64 id);
    static bool empty();
    static std::vector<InDoubtSale> list();
    // Asks the server for the outlet's tickets of each sale's day and resolves every sale still
    // sent: sold when the server holds one ticket that can be it (same game, price, draw, bets,
    // quantity and amount; not known to the terminal when it was sent; sold, by the server's ledger,
    // between the row's keeping and the call's deadline after it), which is then copied into the
    // local tickets and marked sold; `ambiguous` when more than one can be, not sold when none can,
    // and removed either way. A sale already marked sold comes back with `printUnknown`. The sold
    // ones stay until the caller settles them. Throws db::DbError, keeping them all, when the server
    // cannot be asked.
    static std::vector<Resolution> resolve();
};

} // namespace tx
