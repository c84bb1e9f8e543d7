// The sale of the stakes on the screen as the RASI screen makes it: its facts, its stakes, and the
// repeat's stakes back on the boxes.
#include "app/session.h"
#include "rasiscreen.h"
#include "shared/formats.h"
#include "tickets/screensale.h"
#include "transactions/localstore.h"

namespace rasi {

using rasibets::Part;

// Built from the texts ticket_ has counted, through quantities(), not from the boxes themselves,
// so a stake enters the list only once stake_Change has counted it.
QString RasiScreen::singledigit() const {
    return rasibets::betlist(Part::Single, quantities(Part::Single));
}
QString RasiScreen::doubledigit() const {
    return rasibets::betlist(Part::Double, quantities(Part::Double));
}
QString RasiScreen::trippledigit() const {
    return rasibets::betlist(Part::Triple, quantities(Part::Triple));
}

// The facts are read from game() at this call, whereas the stakes are a callback that reads the
// ticket afresh whenever it runs. The callbacks capture this, so the returned sale must not
// outlive the screen.
tickets::ScreenSale RasiScreen::sale() {
    const tickets::ScreenSale::Game facts{
        .id = games::GameId::RASI,
        .ticket = tx::ScreenGame::Rasi,
        .logo = "RASI",
        .gtype = game().gtype,
        .mrp = game().mrp,
        .closeTime = game().plan.closetime,
        .closedByHand = "Draw Closed!!!",
        .closedAutomatic = "All Draw Purchase Closed!!!",
        .backTimeBound = true,
        .fields = {rasibets::fieldOf(Part::Single), rasibets::fieldOf(Part::Double),
                   rasibets::fieldOf(Part::Triple)},
        .fieldRefusal =
            "The stakes make a bet list of %1 characters; this part of a ticket takes at most %2. "
            "Sell them in smaller tickets.",
    };
    auto stakes = [this](bool automatic) {
        const app::Session& ss = app::session();
        tickets::ScreenSale::Stakes t;
        t.retailerId = ss.clientid;
        t.stockistId = ss.stockistid;
        t.stockistName = ss.stockistname;
        // Single, double, triple: the same order as the facts' fields and the lines below.
        // playdetails and autodetails take the lists by position, so a reordering has to be made
        // everywhere at once.
        t.lists = {singledigit(), doubledigit(), trippledigit()};
        t.lines = {rasibets::betlines(Part::Single, boxTexts(Part::Single)),
                   rasibets::betlines(Part::Double, boxTexts(Part::Double)),
                   rasibets::betlines(Part::Triple, boxTexts(Part::Triple))};
        t.played = rasibets::playdetails(t.lists[0], t.lists[1], t.lists[2]);
        // The automatic buy keeps the bare lists.
        t.details = automatic ? rasibets::autodetails(t.lists[0], t.lists[1], t.lists[2]) : t.played;
        t.staked = quantity();
        t.quantity = ticket_.quantity();
        t.amount = amount();
        t.amountText = ticket_.ta();
        return t;
    };
    return tickets::ScreenSale(facts, {.form = *this,
                                       .info = line.info,
                                       .print = tools.print,
                                       .draw = drawState(),
                                       .lastBarcode = lastbarcode,
                                       .stakes = stakes,
                                       .showBalance = [this] { showBalance(); },
                                       .clear = [this] { btnclear_Click(); },
                                       .afterSale = {}});
}

void RasiScreen::tellSkipped(const QStringList& skipped) {
    ui::msgbox("Not on this screen, so not repeated: " + skipped.join(", "), ui::vbExclamation, "Vexomar");
}

// Adds the old ticket's stakes to what the boxes already hold; nothing is cleared first. Each
// write runs stake_Change, which counts it or puts the earlier text back when the total goes too
// far.
QStringList RasiScreen::repeatTicket(const QString& details) {
    const rasibets::Ticket read = rasibets::readdetails(details);
    // refuseTotal speaks only at the first refusal after this reset, so a repeat with several
    // refused stakes shows one message.
    refused_ = 0;
    for (const Part part : {Part::Single, Part::Double, Part::Triple})
        for (const bets::Stake& stake : read.part(part)) {
            ui::TextBox& box = stakeBox(part, stake.cell);
            // The box is read again for each stake, so a cell named twice adds up: 5 on view, then
            // 10 and 10, ends at 25.
            box.setText(fmt::plain(bets::quantity(box.Text()) + stake.quantity));
        }
    return read.skipped;
}

} // namespace rasi
