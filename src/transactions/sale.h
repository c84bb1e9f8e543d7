#pragma once

#include "shared/protocolfields.h"

#include <QString>
#include <QTime>

// The sale of one ticket for one draw on the game server (TER_buy).
namespace tx {

// Characters a bet text may hold in one field of the sale.
constexpr int kBetField = protocolfields::length(protocolfields::Field::BetList);

struct SaleRequest {
    QString retailerId, stockistId, stockistName;
    // The bet texts of the parts a game sells; card games fill `played`.
    QString played, singles, doubles, triples;
    // How the bet texts go to the server.
    enum class Parts {
        Card,    // `played` as the card bets; single, double and triple bets 0
        Doubles, // `played` as the double bets; card bets 0, single and triple bets NULL ("DIGIT")
        Three,   // single, double and triple bets, an empty text for a part without bets; card bets 0
    };
    Parts parts = Parts::Card;
    // The triples field: 8000 characters, 12000 for a RASI ticket.
    int triplesField = kBetField;
    qint64 quantity = 0;
    double amount = 0;
    QString gtype;
    int mrp = 0;
    int drawNo = 0;
    QTime drawTime;
    // The draw time sent as it stands instead of drawTime's "HH:MM:SS", for a sale that sends the
    // time as its screen shows it.
    QString drawTimeText;
};

struct SaleAnswer {
    QString message; // "ok" when sold; otherwise the server's refusal, shown as it stands
    double balance = 0;
    QString barcode;
    QString fullPrint; // "y" or "Y": the ticket prints its bet lines
    // False when the server sold the ticket (its barcode is here) but left out the balance or the
    // print flag: the ticket exists, and the caller says so.
    bool complete = false;
    bool sold() const { return message == "ok"; }
};

// Why the server must not be sent the sale, in the operator's words; empty when it may. A text
// longer than its field (an outlet or stockist id, the stockist's name, a bet text: one cut short
// would sell another ticket) or one holding a control character (a tab, a line break, any code
// below 32 or DEL) is refused.
QString refusal(const SaleRequest& r);

// Refuses, before any call, a quantity beyond the protocol's integer or a request that refusal()
// refuses (db::DbError).
void checkRequest(const SaleRequest& r);

// Sells one ticket. Throws db::DbError on a failed call, an answer without its result text, an "ok"
// without a barcode, and (before any call) a quantity beyond the protocol's integer or a request
// that refusal() refuses.
SaleAnswer buy(const SaleRequest& r);

} // namespace tx
