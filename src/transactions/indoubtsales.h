#pragma once

#include "sale.h"
#include "shared/catalogue.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

namespace tx {

// A sale whose call failed without an answer: the server may have sold it or not.
struct InDoubtSale {
    SaleRequest request;
    QDate day;
    QString drawEntry; // the draw as the draw list showed it
    games::GameId game;
    // The outlet's tickets of the day the terminal knew when the call failed: none of them is the
    // lost one, whatever refresh copies the lost one in later.
    QSet<QString> known;
};

// What the server says of an in-doubt sale: sold (with the ticket's barcode) or not.
struct Resolution {
    InDoubtSale sale;
    std::optional<QString> barcode;
    bool sold() const { return barcode.has_value(); }
};

// The sales in doubt of this terminal. Nothing may sell again before they are resolved: a ticket
// the server sold but whose answer was lost must never be sold a second time.
class InDoubtSales {
public:
    // Adds a sale in doubt; its `known` is taken from the local tickets now.
    static void add(InDoubtSale sale);
    static bool empty();
    static const std::vector<InDoubtSale>& list();
    // Asks the server for the outlet's tickets of the day and resolves every sale in doubt: sold
    // when the server holds a ticket of it (same game, price, draw, bets, quantity and amount) that
    // the terminal does not know yet, which is then copied into the local tickets; unsold
    // otherwise. The list is emptied. Throws db::DbError, keeping the list, when the server
    // cannot be asked.
    static std::vector<Resolution> resolve();
    static void clear();
};

} // namespace tx
