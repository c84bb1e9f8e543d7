#pragma once

#include "shared/catalogue.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <future>
#include <utility>

namespace tx {

// A sold ticket as it is printed.
struct Ticket {
    QString productLine; // the line printed large at the top
    QString outletId;
    QString barcode;
    QString drawTime; // as the draw list showed it
    int drawNo = 0;
    const games::Game* game = nullptr;
    QList<std::pair<QString, qint64>> items; // code and quantity of every staked cell
    bool fullPrint = false;                  // the bet lines are printed
    QString quantity, amount;
    QDateTime printedAt;
    // A line printed under the product line: the ticket of a sale whose answer was lost.
    QString note;
    // The barcode's picture when drawBarcode began it ahead; drawn by print otherwise.
    std::shared_future<QImage> bars;
};

// The receipt of a paid claim. The lobby's claim box prints its own form of it; the status window
// and the TC and RASI screens print the other.
struct ClaimReceipt {
    enum class Form { Lobby, Screen };
    Form form = Form::Lobby;
    QString outletId;
    QString barcode;
    double won = 0;
    // After "Claimed On ": the terminal's date and time (lobby) or the status the claim answered.
    QString claimedOn;

    // The receipt of a claim paid `won`, with the status the server gave it, printed at `now`.
    static ClaimReceipt of(Form form, const QString& outletId, const QString& barcode, double won,
                           const QString& status, const QDateTime& now);
};

// Prints tickets on the installation's printer. Throws media::PrintError.
class TicketPrinter {
public:
    static void print(const Ticket& t);
    // Begins drawing a barcode's picture on a worker thread, so that the picture (the slowest part
    // of a ticket) is drawn while the caller records the sale. Its failure is print's (PrintError).
    static std::shared_future<QImage> drawBarcode(const QString& barcode);
    // The bet lines alone: each item as "  CODE  * 0Q  " (with the game's blanks after the "*"),
    // four a line.
    static void printBetLines(const QList<std::pair<QString, qint64>>& items, const QString& starGap = " ");
    // A claim's receipt: three lines from the left margin.
    static void printClaim(const ClaimReceipt& r);
};

} // namespace tx
