// The RASI screen's stake rules on a full ticket: one stake write with its count, the count of all
// 1,332 boxes afresh (what a sale re-checks), a line fill with its limit check, and one arrow move.
#include "benchutil.h"
#include "shared/rasicells.h"
#include "shared/rasirules.h"

#include <QStringList>
#include <cstdio>
#include <cstdlib>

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
    const double write = bench::medianMicros(20000, [&] {
        stake = stake % 9 + 1;
        if (ticket.stakeChanged({Part::Triple, 645}, QString::number(stake)).act != rasirules::Act::Count)
            std::abort();
    });
    bench::report("one triple stake write with its count, full ticket (median)", write, 100);

    const double recount = bench::medianMicros(2000, [&] {
        if (!rasirules::recount(texts)) std::abort();
    });
    bench::report("all 1,332 boxes counted afresh from their texts (median)", recount, 100);

    int amount = 0;
    const double fill = bench::medianMicros(5000, [&] {
        amount = amount % 9 + 1;
        const rasirules::LineReply r =
            ticket.lineChanged({rasicells::Line::TripleRow, 57}, QString::number(amount));
        if (r.act != rasirules::Act::Count) std::abort();
        for (const lines::CellWrite& w : r.writes)
            ticket.stakeChanged({Part::Triple, w.cell}, w.text);
    });
    bench::info("a triple row fill with its check and its ten counted writes (median)", fill);

    const int keys[] = {37, 38, 39, 40};
    int k = 0, box = 0;
    const double move = bench::medianMicros(20000, [&] {
        box = (box + 37) % 1200;
        k = (k + 1) % 4;
        volatile bool moved = rasirules::move({rasirules::Field::Triple, box}, keys[k]).has_value();
        (void)moved;
    });
    bench::report("one arrow move in the triple grid (median)", move, 1000);
    return 0;
}
