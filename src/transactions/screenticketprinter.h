#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

namespace tx {

// The game screens whose tickets carry single, double and triple parts.
enum class ScreenGame { Tc, Rasi };

// A sold ticket of the "TC" or "RASI" screen as it is printed.
struct ScreenTicket {
    ScreenGame game = ScreenGame::Tc;
    QImage logo; // painted at the top
    QString outletId;
    QString barcode;
    QString drawTime; // "HH:MM:SS"
    int drawNo = 0;
    QString price;                         // "1"; printed on the RASI ticket
    bool fullPrint = false;                // the parts' headings and bet lines are printed
    QStringList singles, doubles, triples; // the parts' bet lines, empty for a part without bets
    QString amount;
    QDateTime printedAt;
    // A line printed above the identity: the ticket of a sale whose answer was lost.
    QString note;
};

// Prints the tickets of the "TC" and "RASI" screens: the same ticket, with each game's own head
// and rule. Throws media::PrintError.
class ScreenTicketPrinter {
public:
    static void print(const ScreenTicket& t);
};

} // namespace tx
