// The sale of the stakes on the board as the TC screen makes it: its facts, its stakes, the step
// after a sale by hand, the balance refresh and the repeat's stakes back on the board.
#include "app/session.h"
#include "shared/formats.h"
#include "tcscreen.h"
#include "tickets/refreshbalance.h"
#include "tickets/screensale.h"
#include "transactions/localstore.h"

namespace tc {

using tcbets::Part;

namespace {

// Given to the sale as its closing time: 23:58:00, two minutes before midnight.
const QTime kLastSale(23, 58, 0);

// Copies every stake in order, zeros included, so an element's index in the list is still its
// index in the stakes.
QList<qint64> quantities(const std::vector<qint64>& stakes) {
    return QList<qint64>(stakes.begin(), stakes.end());
}

} // namespace

// Index 0 goes with Part::Single, 1 with Part::Double and 2 with Part::Triple in these three
// methods. boxTexts() reaches the same vectors through size_t(part), so the order of the Part
// values and these indexes must agree.
QString TcScreen::singledigit() const {
    return tcbets::betlist(Part::Single, quantities(stakes_[0]));
}
QString TcScreen::doubledigit() const {
    return tcbets::betlist(Part::Double, quantities(stakes_[1]));
}
QString TcScreen::trippledigit() const {
    return tcbets::betlist(Part::Triple, quantities(stakes_[2]));
}

// Pairs each stake above zero with its index, in rising order: stakes of 0, 5, 0, 20 give entries
// for cells 1 and 3 only. An empty board gives an empty list.
QList<tcbets::BoxText> TcScreen::boxTexts(Part part) const {
    // Only the items sold: a box holding 0 is not on the ticket.
    QList<tcbets::BoxText> out;
    const std::vector<qint64>& stakes = stakes_[size_t(part)];
    for (size_t i = 0; i < stakes.size(); ++i)
        if (stakes[i] > 0) out.append({int(i), fmt::plain(stakes[i])});
    return out;
}

// Joins the game's fixed facts to the screen's controls and actions. The lambdas hold this, so the
// returned object must not be used once the screen is gone.
tickets::ScreenSale TcScreen::sale() {
    // The fields entry has as many items as the lists filled in below, one each for singles,
    // doubles and triples.
    const tickets::ScreenSale::Game facts{
        .id = games::GameId::TC,
        .ticket = tx::ScreenGame::Tc,
        .logo = "TRIPLE CHANCE",
        .gtype = game().gtype,
        .mrp = game().plan.mrp,
        .closeTime = kLastSale,
        .closedByHand = "All Draw Purchase Closed!!!",
        .closedAutomatic = "All Draw Purchase Closed!!!",
        .backTimeBound = false,
        .fields = {tcbets::kListField, tcbets::kListField, tcbets::kListField},
        .fieldRefusal =
            "The stakes make a bet list of %1 characters; a ticket takes at most %2 in each part. "
            "Sell them in smaller tickets.",
    };
    // Runs when the sale calls it, not when sale() does, so it reads the board as it stands at
    // that moment. The bool argument is ignored.
    auto stakes = [this](bool) {
        tickets::ScreenSale::Stakes t;
        t.retailerId = outletAtLoad_;
        t.stockistId = tcstockistid;
        t.stockistName = tcstockistname;
        t.lists = {singledigit(), doubledigit(), trippledigit()};
        t.lines = {tcbets::betlines(Part::Single, boxTexts(Part::Single)),
                   tcbets::betlines(Part::Double, boxTexts(Part::Double)),
                   tcbets::betlines(Part::Triple, boxTexts(Part::Triple))};
        t.played = tcbets::playdetails(t.lists[0], t.lists[1], t.lists[2]);
        t.details = t.played;
        // The staked sum, the amount and its text all come from amount(), so the three agree as
        // long as the board is not changed in between.
        t.staked = amount();
        t.quantity = quantity();
        t.amount = amount();
        t.amountText = fmt::plain(amount());
        return t;
    };
    return tickets::ScreenSale(facts, {.form = *this,
                                       .info = line.info,
                                       .print = tools.print,
                                       .draw = draw_,
                                       .lastBarcode = lastbarcode,
                                       .stakes = stakes,
                                       .showBalance = [this] { showBalance(); },
                                       .clear = [this] { btnclear_Click(); },
                                       .afterSale = [this] { soldByHand(); }});
}

// Handed to ScreenSale as its afterSale step.
void TcScreen::soldByHand() {
    sall.setValue(0);
    // The clear closed the box typed into; the next ticket is typed from the room's first box.
    openFirstBox();
}

void TcScreen::BALANCE_Click() {
    tickets::refreshBalance(*this, [this] { showBalance(); });
}

// Reports only the number of bets, not which they were. An empty list would still bring up the
// message, with a count of 0, so check before calling.
void TcScreen::tellSkipped(const QStringList& skipped) {
    ui::msgbox(QString("%1 bet(s) of the last ticket are not on this board and were not placed back.")
                   .arg(skipped.size()),
               ui::vbExclamation, "Vexomar");
}

// Puts the bets of a details text back part by part and returns those that could not be read,
// singles first, then doubles, then triples. It shows no message itself, and it does not clear the
// board first.
QStringList TcScreen::repeatTicket(const QString& details) {
    const tcbets::PartTexts parts = tcbets::splitdetails(details);
    const std::pair<Part, QString> texts[] = {
        {Part::Single, parts.singles}, {Part::Double, parts.doubles}, {Part::Triple, parts.triples}};
    const bool mouse = app::session().mouseplay == 1;
    QStringList skipped;
    for (const auto& [part, text] : texts) {
        const tcbets::ReadBack read = tcbets::readpart(part, text);
        skipped += read.skipped;
        for (const tcbets::Stake& stake : read.stakes) {
            ui::TextBox& box = stakeBox(part, stake.cell);
            // Adds to what the box holds instead of replacing it: a box at 5 given a stake of 10
            // ends at 15, and a cell that comes twice gets both quantities.
            box.setText(fmt::number(box.Val() + double(stake.quantity)));
            // The overlays are placed only in mouse play; otherwise the filled box is all that
            // changes here.
            if (!mouse) continue;
            ui::Frame& overlay = part == Part::Single   ? sfm[stake.cell]
                                 : part == Part::Double ? dfm[stake.cell]
                                                        : tfm[stake.cell];
            ui::Label& label = part == Part::Single   ? slbl[stake.cell]
                               : part == Part::Double ? dlbl[stake.cell]
                                                      : tlbl[stake.cell];
            const QPointF at = buttonPlace(part, stake.cell);
            overlay.Move(at.x(), at.y());
            overlay.setVisible(true);
            // Taken from the box after the addition, so the label shows the cell's total, 15 in
            // the case above, and not just the stake put back.
            label.setCaption(box.Text());
        }
    }
    return skipped;
}

} // namespace tc
