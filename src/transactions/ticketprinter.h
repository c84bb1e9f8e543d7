#pragma once

#include "shared/catalogue.h"

#include <QDateTime>
#include <QList>
#include <QString>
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
};

// Prints tickets on the installation's printer. Throws media::PrintError.
class TicketPrinter {
public:
    static void print(const Ticket& t);
    // The bet lines alone: each item as "  CODE  * 0Q  ", four a line.
    static void printBetLines(const QList<std::pair<QString, qint64>>& items);
};

} // namespace tx
