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

// A claim's receipt on the "TC" screen.
struct TcClaimReceipt {
    QString outletId, barcode, netWin, status;
};

// Prints the "TC" screen's tickets and claim receipts. Throws media::PrintError.
class TcTicketPrinter {
public:
    static void print(const TcTicket& t);
    static void print(const TcClaimReceipt& r);
};

} // namespace tx
