// The 120-cell board's recount: each stake write recounts the whole ticket from the 120 cell texts
// (quantity, amount and both over the selected draws). Measured here on the board's rule alone, without the
// window. Its floor is the least a recount can do: the same writes, each followed by every cell text
// read as a number and summed, and the four totals the rule answers (quantity, amount, and both
// over the draws) written as texts, each the cheapest way Qt has: QString::number of a whole
// number (the amounts as whole cents).
#include "benchutil.h"
#include "shared/card120rules.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

int main(int argc, char** argv) {
    QCoreApplication qt(argc, argv);
    QStringList cells(card120::cellCount);
    qint64 sink = 0;
    long long bare = 0;
    const auto [thousand, floor] = bench::medianPairMicros(
        21,
        [&] {
            for (int k = 0; k < 1000; ++k) {
                cells[k % card120::cellCount] = QString::number(k % 999 + 1);
                const card120::Totals t = card120::totals(cells, 3);
                sink += t.qty.size();
            }
        },
        [&] {
            for (int k = 0; k < 1000; ++k) {
                cells[k % card120::cellCount] = QString::number(k % 999 + 1);
                const long long qty = bench::bareSum(cells);
                const long long cents = 100 * card120::price * qty;
                const QString shown[] = {QString::number(qty), QString::number(cents),
                                         QString::number(3 * qty), QString::number(3 * cents)};
                bare += qty + shown[0].size() + shown[1].size() + shown[2].size() + shown[3].size();
            }
        });
    if (sink == 0 || bare == 0) return 1; // keeps the work from being optimised away
    // 1,000 stake writes, each recounting every cell, take under 20 ms.
    bench::reportAgainstFloor("1000 stake writes with a full recount, rule alone (median)", thousand,
                              "the same writes, each cell text summed, totals as texts", floor, 2.0, 20000);
    return 0;
}
