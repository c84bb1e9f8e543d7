#pragma once

#include "localstore.h"
#include "sale.h"
#include "saleview.h"
#include "shared/catalogue.h"
#include "ticketdraft.h"

#include <QString>
#include <QTime>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace tx {

// One ticket as a window hands it over to be sold for one or more draws.
struct SaleOrder {
    SaleRequest request; // the stakes, the outlet and the game; the draw is set for each draw
    QString played;      // the bet text as the server lists the ticket; empty: request.played
    games::GameId game = games::GameId::Card12m2;
    bool automatic = false;
    bool print = false;         // each ticket sold prints
    bool takesPrintFlag = true; // the answer's print flag becomes the terminal's
    // The server's refusal is read with the wait box still behind it, which goes once the refusal
    // is answered; or the box goes first.
    Wait refusal = Wait::Stays;
    LocalTicket copy;  // its local copy, but for its day, barcode and draw
    TicketDraft draft; // what it prints, but for its draw
};

// A draw to sell the ticket for.
struct SaleDraw {
    int number = 0;
    QTime time;
    QString entry;       // as the window shows it: kept in the local copy and told
    QString sentTime;    // sent in place of "HH:MM:SS" when not empty
    QString printedTime; // as the ticket prints it
};

// How a sale of one or more draws ended.
struct SaleOutcome {
    enum class End { Sold, Refused, Failed };
    End end = End::Sold;
    std::vector<size_t> sold; // the draws sold, in the order sold
    QString lastBarcode;      // the last ticket sold
    // A ticket was sold whose later step failed (told): its stakes leave the board all the same.
    bool soldThenFailed = false;
};

// The one sale of every window, by hand or automatic: for each draw in turn, the checks, the sale
// kept in the local file from before its call, the server's sale, the local copy, the balance and
// the print, and what a refusal or a failure tells. A ticket the server sold is never sold twice,
// never lost, and printed at most once.
class SaleFlow {
public:
    // A check made before each draw's sale: the refusal's text and caption, or nothing.
    using Check = std::function<std::optional<std::pair<QString, QString>>(size_t draw)>;

    explicit SaleFlow(SaleView& view) : view_(view) {}
    // Sells the order for each draw in turn, until one is refused or fails.
    SaleOutcome sell(const SaleOrder& order, const std::vector<SaleDraw>& draws, const Check& check = {});
    // Tells a failure that stopped a sale before any draw was sent (opening the links, the server's
    // clock, reading the draws).
    void failedBefore(const std::exception& e);

private:
    // Removes rows whose sale is told or was never sent; a failure leaves them for the next
    // settling.
    static void settleQuietly(std::initializer_list<qint64> ids);

    SaleView& view_;
};

} // namespace tx
