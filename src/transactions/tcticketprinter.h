#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

namespace tx {

// A sold "TC" ticket as it is printed.
struct TcTicket {
    QImage logo; // painted at the top
    QString outletId;
    QString barcode;
    QString drawTime; // "HH:MM:SS"
    int drawNo = 0;
    bool fullPrint = false;                // the parts' headings and bet lines are printed
    QStringList singles, doubles, triples; // the parts' bet lines, empty for a part without bets
    QString amount;
    QDateTime printedAt;
};

// Prints the "TC" screen's tickets. Throws media::PrintError.
class TcTicketPrinter {
public:
    static void print(const TcTicket& t);
};

} // namespace tx
