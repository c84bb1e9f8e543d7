// The 120-cell board's recount: each stake write recounts the whole ticket from the 120 cell texts
// (quantity, amount and both over the selected draws). Measured here on the board's rule alone, without the
// window.
#include "benchutil.h"
#include "shared/card120rules.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

int main(int argc, char** argv) {
    QCoreApplication qt(argc, argv);
    QStringList cells(card120::cellCount);
    qint64 sink = 0;
    const double thousand = bench::medianMicros(21, [&] {
        for (int k = 0; k < 1000; ++k) {
            cells[k % card120::cellCount] = QString::number(k % 999 + 1);
            const card120::Totals t = card120::totals(cells, 3);
            sink += t.qty.size();
        }
    });
    if (sink == 0) return 1; // keeps the work from being optimised away
    // 1,000 stake writes, each recounting every cell, take under 20 ms.
    bench::report("1000 stake writes with a full recount, rule alone (median)", thousand, 20000);
    return 0;
}
