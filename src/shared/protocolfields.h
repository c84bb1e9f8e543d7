#pragma once

#include <QString>

// The lengths of the texts the terminal sends to the game server, as the server's procedure
// parameters and columns take them, and the refusal of a text that does not fit, in the terminal's
// words: a text is checked here before any call, so that the operator never meets the server's own
// error for it. The largest bet text a real ticket can store follows from the same fields; readers
// refuse anything longer before they parse it.
namespace protocolfields {

enum class Field {
    OutletId,       // @rid of every call; client_info.clientid
    AgentCode,      // the outlet id as the first-run setup asks for it
    OutletName,     // the outlet name a setup records (client_info.client_name)
    Password,       // the outlet's password (client_info.pass)
    ServerPassword, // the maintenance passwords the server holds (epassword)
    StockistId,     // @sid of a sale
    StockistName,   // @sname of a sale
    GameType,       // @gametype of a sale; trans_details.gametype
    Barcode,        // @tbarcode of a claim or cancel; @printbar of a sale
    BetList,        // @playedroom, @splayed, @dplayed and @tplayed of a sale
    RasiTriples,    // @tplayed of a RASI sale
};

constexpr int length(Field f) {
    switch (f) {
    case Field::OutletId:
    case Field::AgentCode:
    case Field::StockistId:
        return 10;
    case Field::OutletName:
    case Field::StockistName:
        return 50;
    case Field::Password:
    case Field::GameType:
    case Field::Barcode:
        return 20;
    case Field::ServerPassword:
        return 30;
    case Field::BetList:
        return 8000;
    case Field::RasiTriples:
        return 12000;
    }
    return 0;
}

// The position (from 0) of the first control character of a text (a code below 32, tabs and line
// breaks among them, or DEL), or -1 when it has none.
qsizetype controlAt(const QString& text);

// Empty when the text fits its field; otherwise why it does not, to tell the operator: a text
// longer than its field, or holding a control character. A password is never repeated in the
// answer, and a text too long or too odd to show is named by its length.
QString refusal(Field f, const QString& text);

// The longest bet text a ticket of a game can store (its play details): the game's parts at their
// full fields with the tags and separators of its longest stored form. The second form is the
// longest of any game.
int largestDetails(const QString& gtype);
int largestDetails();

// Empty when a bet text of `size` characters, read back for a ticket, can be a real one: at most
// `most` characters (largestDetails for a stored ticket's, a field's length for one list);
// otherwise why it is not read.
QString readRefusal(const QString& barcode, qsizetype size, int most);

} // namespace protocolfields
