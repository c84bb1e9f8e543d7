#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

namespace tx {

// A sold "RASI" ticket as it is printed.
struct RasiTicket {
    QImage logo; // painted at the top
    QString outletId;
    QString barcode;
    QString drawTime; // "HH:MM:SS"
    int drawNo = 0;
    QString price;                         // "1"
    bool fullPrint = false;                // the parts' headings and bet lines are printed
    QStringList singles, doubles, triples; // the parts' bet lines, empty for a part without bets
    QString amount;                        // "0.00"
    QDateTime printedAt;
};

// Prints the "RASI" screen's tickets. Throws media::PrintError.
class RasiTicketPrinter {
public:
    static void print(const RasiTicket& t);
};

} // namespace tx
