// The RASI screen's stake rules on a full ticket: one stake write with its count, the count of all
// 1,332 boxes afresh (what a sale re-checks), a line fill with its limit check, and one arrow move.
// Each against the least it can do, bare, in the same run: a write read as a number and added to a
// running total; every text read and summed; the line read and its ten writes tried against the
// limits, then made; the next box read from a bare table. The fill and the move take well under a
// microsecond: they are judged where the operator meets them, with the key or the line box's
// write that runs them and the paint that shows them (bench_rasi); here they are shown as parts.
#include "benchutil.h"
#include "games/rasi/rasicells.h"
#include "games/rasi/rasirules.h"
#include "shared/stakerules.h"

#include <QStringList>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

int main() {
    using rasicells::Box;
    using rasicells::Part;
    // Every box holds a stake, well inside the limits: 12 x 5 + 120 x 5 + 1200 x 5 = 6,660.
    rasirules::Ticket ticket;
    QStringList texts;
    for (int flat = 0; flat < rasicells::kBoxes; ++flat) {
        const Box b = *rasicells::box(flat);
        if (ticket.stakeChanged(b, "5").act != rasirules::Act::Count) std::abort();
        texts << "5";
    }

    int stake = 0;
    long long running = 0;
    QStringList bareTexts = texts;
    const auto [write, writeFloor] = bench::medianPairMicros(
        20000,
        [&] {
            stake = stake % 9 + 1;
            if (ticket.stakeChanged({Part::Triple, 645}, QString::number(stake)).act != rasirules::Act::Count)
                std::abort();
        },
        [&] {
            const long long before = bench::bareNumber(bareTexts[645]);
            bareTexts[645] = QString::number(stake);
            running += bench::bareNumber(bareTexts[645]) - before;
        });
    bench::reportAgainstFloor("one triple stake write with its count, full ticket (median)", write,
                              "the text read and added to a running total, bare", writeFloor, 2.0, 100);

    long long sum = 0;
    const auto [recount, recountFloor] = bench::medianPairMicros(
        2000,
        [&] {
            if (!rasirules::recount(texts)) std::abort();
        },
        [&] { sum += bench::bareSum(texts); });
    bench::reportAgainstFloor("all 1,332 boxes counted afresh from their texts (median)", recount,
                              "every text read as a number and summed, bare", recountFloor, 2.0, 100);

    int amount = 0;
    long long bareSeries = 100 * 5; // the triple series of the row, every box at 5
    const auto [fill, fillFloor] = bench::medianPairMicros(
        5000,
        [&] {
            amount = amount % 9 + 1;
            const rasirules::LineReply r =
                ticket.lineChanged({rasicells::Line::TripleRow, 57}, QString::number(amount));
            if (r.act != rasirules::Act::Count) std::abort();
            // Each box written with the text the fill counted it with, as the screen writes it.
            for (const int cell : r.cells)
                ticket.stakeChanged({Part::Triple, cell}, ticket.text({Part::Triple, cell}));
        },
        [&] {
            // The line's text read, its ten writes tried against the series' and the ticket's
            // limits before any is made, then made.
            const QString text = QString::number(amount);
            const long long value = bench::bareNumber(text);
            long long series = bareSeries, total = running;
            for (int c = 570; c < 580; ++c) {
                const long long change = value - bench::bareNumber(bareTexts[c]);
                series += change;
                total += change;
            }
            if (series > stakerules::rasiLayout().groupLimit || total > stakerules::rasiLayout().totalLimit)
                std::abort();
            for (int c = 570; c < 580; ++c)
                bareTexts[c] = text;
            running = total;
            bareSeries = series;
        });
    bench::reportPart("a triple row fill with its check and its ten counted writes (median)", fill,
                      "the line read, ten writes tried against the limits, then made, bare", fillFloor,
                      "bench_rasi's row fill");

    // A move costs a few nanoseconds: each timed run makes a batch of them, so that the clock's
    // own reads do not make up the figure. The floor reads the next box from a bare table of every
    // box's four moves, laid out before the run.
    constexpr int kBatch = 200;
    const int keys[] = {37, 38, 39, 40};
    std::vector<std::array<int, 4>> next(1200);
    for (int b = 0; b < 1200; ++b)
        for (int key = 0; key < 4; ++key) {
            const std::optional<rasirules::Focus> to =
                rasirules::move({rasirules::Field::Triple, b}, keys[key]);
            next[size_t(b)][size_t(key)] = to && to->field == rasirules::Field::Triple ? to->index : -1;
        }
    int k = 0, box = 0, bareBox = 0;
    long long moves = 0;
    const auto [move, moveFloor] = bench::medianPairMicros(
        2000,
        [&] {
            for (int i = 0; i < kBatch; ++i) {
                box = (box + 37) % 1200;
                k = (k + 1) % 4;
                moves += rasirules::move({rasirules::Field::Triple, box}, keys[k]).has_value();
            }
        },
        [&] {
            for (int i = 0; i < kBatch; ++i) {
                box = (box + 37) % 1200;
                k = (k + 1) % 4;
                bareBox += next[size_t(box)][size_t(k)] >= 0;
            }
        });
    bench::reportPart("one arrow move in the triple grid, the rule alone (median)", move / kBatch,
                      "the next box read from a bare table of moves", moveFloor / kBatch,
                      "bench_rasi's arrow move");
    if (running == 0 || sum == 0 || bareBox <= 0 || moves <= 0) std::abort();
    return 0;
}
