// The sale of the stakes on the board for the draw on display (Buy, and the automatic buy), its
// print, the balance refresh and the repeat of the last ticket.
#include "transactions/sale.h"
#include "app/busy.h"
#include "app/conlost.h"
#include "app/frmprocess.h"
#include "app/services.h"
#include "app/session.h"
#include "main4d.h"
#include "platform/media/printer.h"
#include "platform/os/clock.h"
#include "shared/formats.h"
#include "tickets/repeatsource.h"
#include "transactions/failure.h"
#include "transactions/indoubtsales.h"
#include "transactions/linkfailure.h"
#include "transactions/localstore.h"
#include "transactions/outlet.h"
#include "transactions/screenticketprinter.h"

#include <QPainter>

namespace tc {

using tcbets::Part;

namespace {

const QTime kLastSale(23, 58, 0);

// The ticket's logo.
QImage ticketLogo() {
    QImage logo(240, 60, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter p(&logo);
    p.setPen(Qt::black);
    p.setFont(QFont("DejaVu Sans", 20, QFont::Bold));
    p.drawText(logo.rect(), Qt::AlignCenter, "TRIPLE CHANCE");
    return logo;
}

QList<qint64> quantities(const std::vector<qint64>& stakes) {
    return QList<qint64>(stakes.begin(), stakes.end());
}

} // namespace

QString main4d::singledigit() const {
    return tcbets::betlist(Part::Single, quantities(stakes_[0]));
}
QString main4d::doubledigit() const {
    return tcbets::betlist(Part::Double, quantities(stakes_[1]));
}
QString main4d::trippledigit() const {
    return tcbets::betlist(Part::Triple, quantities(stakes_[2]));
}

QList<tcbets::BoxText> main4d::boxTexts(Part part) const {
    // Only the items sold: a box holding 0 is not on the ticket.
    QList<tcbets::BoxText> out;
    const std::vector<qint64>& stakes = stakes_[size_t(part)];
    for (size_t i = 0; i < stakes.size(); ++i)
        if (stakes[i] > 0) out.append({int(i), fmt::plain(stakes[i])});
    return out;
}

void main4d::buy_Click() {
    if (!buy.Enabled()) return;
    app::Busy busy(selling_);
    if (!busy.acquired()) return;
    sell(false);
}

void main4d::autobuy() {
    app::Busy busy(selling_);
    if (!busy.acquired()) return;
    sell(true);
}

void main4d::sell(bool automatic) {
    app::Session& s = app::session();
    auto closeWait = [] { ui::forms().unload<app::frmprocess>(); };
    // The automatic mode's notes go to the status line: no box holds up an unattended terminal.
    auto tell = [&](const QString& text, int style, const QString& caption) {
        closeWait();
        if (automatic)
            info.setCaption(text);
        else
            ui::msgbox(text, style, caption);
    };
    QString soldBarcode; // set once the server has sold the ticket
    QString step;        // what was being done after the server sold it
    std::optional<tx::InDoubtSale> inFlight;
    try {
        if (!s.localdb().isOpen()) app::openlocal();
        if (!s.serverdb().isOpen()) app::openserver();
        ui::forms().get<app::frmprocess>().Show(this);
        ui::doevents();
        if (!isLoaded()) return;
        // A sale whose answer a lost link took is settled first: the operator then knows whether
        // it was sold before anything is sold again.
        if (!tx::InDoubtSales::empty()) {
            const std::vector<tx::Resolution> resolved = tx::InDoubtSales::resolve();
            closeWait();
            for (const tx::Resolution& r : resolved) {
                if (r.sold()) {
                    lastbarcode = *r.barcode;
                    tell("Ticket " + *r.barcode + " of the sale for " + r.sale.drawEntry +
                             " whose answer was lost is sold.",
                         ui::vbInformation, "Vexomar");
                } else {
                    tell("The sale for " + r.sale.drawEntry + " whose answer was lost was not made.",
                         ui::vbInformation, "Vexomar");
                }
            }
            if (const std::optional<double> balance = tx::outletBalance(s.loginid)) s.outletbal = *balance;
            showBalance();
            return;
        }
        app::servertime();
        if (os::Clock::time() > kLastSale.addMSecs(999)) {
            tell("All Draw Purchase Closed!!!", ui::vbInformation, "Vexomar");
            return;
        }
        tx::SaleRequest r;
        r.singles = singledigit();
        r.doubles = doubledigit();
        r.triples = trippledigit();
        const QString details = tcbets::playdetails(r.singles, r.doubles, r.triples);
        if (!automatic && amount() < 1) {
            tell("Buy atleast one ticket", ui::vbInformation, "Vavoruv Edirizuzodu");
            return;
        }
        // A list cut short by its field would sell another ticket than the one on the board.
        for (const QString* list : {&r.singles, &r.doubles, &r.triples})
            if (list->size() > tcbets::kListField) {
                tell(QString("The stakes make a bet list of %1 characters; a ticket takes at most %2 in each "
                             "part. Sell them in smaller tickets.")
                         .arg(list->size())
                         .arg(tcbets::kListField),
                     ui::vbInformation, "Vexomar");
                return;
            }
        r.retailerId = tcclientid;
        r.stockistId = tcstockistid;
        r.stockistName = tcstockistname;
        const games::Game& game = games::game(games::GameId::TC);
        r.quantity = total_;
        r.amount = double(amount());
        r.gtype = game.gtype;
        r.mrp = game.plan.mrp;
        r.drawNo = draw_.current().number;
        r.drawTime = draw_.current().time;
        // The automatic buy sends and keeps the draw time in the screen's 12-hour form.
        if (automatic) r.drawTimeText = fmt::time12(r.drawTime);
        const QString storedTime = automatic ? r.drawTimeText : fmt::time24(r.drawTime);
        const QStringList lines[] = {tcbets::betlines(Part::Single, boxTexts(Part::Single)),
                                     tcbets::betlines(Part::Double, boxTexts(Part::Double)),
                                     tcbets::betlines(Part::Triple, boxTexts(Part::Triple))};
        tx::InDoubtSale doubt{r, os::Clock::today(), storedTime, games::GameId::TC, {}};
        doubt.request.played = fmt::trim(details); // as the server lists the ticket
        inFlight = doubt;
        const tx::SaleAnswer a = tx::buy(r);
        inFlight.reset();
        if (!a.sold()) {
            tell(a.message, ui::vbOKOnly, "Vexomar");
            return;
        }
        soldBarcode = a.barcode;
        lastbarcode = a.barcode;
        step = "the balance";
        if (!automatic) s.tktfullprint = a.fullPrint;
        if (a.complete) s.outletbal = a.balance;
        step = "the local copy";
        tx::LocalStore::addTicket({os::Clock::today(), a.barcode, r.drawNo, storedTime, game.gtype,
                                   fmt::plain(game.plan.mrp), details, r.quantity, r.amount});
        if (!a.complete) {
            step = "the balance";
            throw db::DbError("The server's answer is incomplete.");
        }
        showBalance();
        if (!automatic && tp.Value() == 1) {
            step = "the print";
            tx::ScreenTicket t;
            t.game = tx::ScreenGame::Tc;
            t.logo = ticketLogo();
            t.outletId = tcclientid; // the outlet logged in, as every call of the screen names it
            t.barcode = a.barcode;
            t.drawTime = fmt::time24(r.drawTime);
            t.drawNo = r.drawNo;
            t.fullPrint = a.fullPrint == "y" || a.fullPrint == "Y";
            t.singles = lines[0];
            t.doubles = lines[1];
            t.triples = lines[2];
            t.amount = fmt::plain(amount());
            t.printedAt = os::Clock::now();
            tx::ScreenTicketPrinter::print(t);
        }
        if (!automatic) {
            btnclear_Click();
            sall.setValue(0);
        }
        closeWait();
    } catch (const std::exception& e) {
        const tx::Failure f = tx::Failure::of(e);
        closeWait();
        if (!soldBarcode.isEmpty()) {
            // The server has sold this ticket: say so, and take the stakes off the board so that
            // they are not sold a second time by mistake.
            tell("Ticket " + soldBarcode + " is sold, but " + step + " failed: " + f.description,
                 ui::vbExclamation, "Vexomar");
            if (!automatic) btnclear_Click();
            return;
        }
        if (inFlight && tx::isLinkFailure(e)) {
            // The link went during the call: the server may have sold the ticket. It is asked
            // before anything is sold again.
            tx::InDoubtSales::add(*inFlight);
            tell("The link to the server was lost during the sale for " + inFlight->drawEntry +
                     ": it is checked with the server before the next sale.",
                 ui::vbExclamation, "Vexomar");
        }
        tell("Your Network Error or Printer" + QString::number(f.number), ui::vbInformation, "Vexomar");
        ui::forms().get<app::conlost>().Show();
    }
}

void main4d::BALANCE_Click() {
    app::Session& s = app::session();
    ui::forms().get<app::frmprocess>().Show(this);
    ui::doevents();
    try {
        if (!s.serverdb().isOpen()) app::openserver();
        if (const std::optional<double> balance = tx::outletBalance(s.loginid)) {
            s.outletbal = *balance;
            showBalance();
        }
    } catch (const std::exception& e) {
        ui::forms().unload<app::frmprocess>();
        ui::msgbox(app::describe(e), ui::vbCritical, "Vexomar");
        return;
    }
    ui::forms().unload<app::frmprocess>();
}

void main4d::timerx_Click() {
    app::Busy busy(selling_);
    if (!busy.acquired()) return;
    const std::optional<tx::LocalTicket> ticket =
        tickets::repeatSource(lastbarcode, "TC", "Repeat Option is only for Tripple Chance Game!!!");
    if (!ticket) return;
    const QStringList skipped = repeatTicket(ticket->playDetails);
    if (!skipped.isEmpty())
        ui::msgbox(QString("%1 bet(s) of the last ticket are not on this board and were not placed back.")
                       .arg(skipped.size()),
                   ui::vbExclamation, "Vexomar");
}

QStringList main4d::repeatTicket(const QString& details) {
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
            box.setText(fmt::number(box.Val() + double(stake.quantity)));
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
            label.setCaption(box.Text());
        }
    }
    return skipped;
}

} // namespace tc
