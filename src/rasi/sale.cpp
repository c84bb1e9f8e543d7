// The sale of the stakes on the screen for the draw on sale (Buy, and the automatic buy), its print
// and the repeat of the last ticket.
#include "transactions/sale.h"
#include "app/busy.h"
#include "app/conlost.h"
#include "app/frmprocess.h"
#include "app/services.h"
#include "app/session.h"
#include "frmtc2.h"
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

namespace rasi {

using rasibets::Part;

namespace {

// The ticket's logo.
QImage ticketLogo() {
    QImage logo(240, 60, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter p(&logo);
    p.setPen(Qt::black);
    p.setFont(QFont("DejaVu Sans", 20, QFont::Bold));
    p.drawText(logo.rect(), Qt::AlignCenter, "RASI");
    return logo;
}

} // namespace

QString frmtc2::singledigit() const {
    return rasibets::betlist(Part::Single, quantities(Part::Single));
}
QString frmtc2::doubledigit() const {
    return rasibets::betlist(Part::Double, quantities(Part::Double));
}
QString frmtc2::trippledigit() const {
    return rasibets::betlist(Part::Triple, quantities(Part::Triple));
}

void frmtc2::buy_Click() {
    if (!buy.Enabled()) return;
    app::Busy busy(selling_);
    if (!busy.acquired()) return;
    sell(false);
}

void frmtc2::autobuy() {
    app::Busy busy(selling_);
    if (!busy.acquired()) return;
    sell(true);
}

void frmtc2::sell(bool automatic) {
    app::Session& ss = app::session();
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
        if (!ss.localdb().isOpen()) app::openlocal();
        if (!ss.serverdb().isOpen()) app::openserver();
        ui::forms().get<app::frmprocess>().Show(this);
        ui::doevents();
        if (!isLoaded()) return;
        // A sale whose answer a lost link took is settled first: the operator then knows whether it
        // was sold before anything is sold again.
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
            if (const std::optional<double> balance = tx::outletBalance(ss.loginid)) ss.outletbal = *balance;
            showBalance();
            return;
        }
        app::servertime();
        const QTime now = fmt::wholeSeconds(os::Clock::time());
        if (now > game().plan.closetime) {
            tell(automatic ? "All Draw Purchase Closed!!!" : "Draw Closed!!!", ui::vbInformation, "Vexomar");
            return;
        }
        tx::SaleRequest r;
        r.singles = singledigit();
        r.doubles = doubledigit();
        r.triples = trippledigit();
        r.triplesField = rasibets::kTripleField;
        const QString details = automatic ? rasibets::autodetails(r.singles, r.doubles, r.triples)
                                          : rasibets::playdetails(r.singles, r.doubles, r.triples);
        // No result yet today puts no bound on the sale.
        const std::optional<QTime>& last = drawState().lastResult();
        if (!automatic && last && !(fmt::time24(*last) < fmt::time24(now))) {
            tell("Back Time Purchase Not Allowed!!!", ui::vbInformation, "Vavoruv Edirizuzodu");
            return;
        }
        if (!automatic && quantity() < 1) {
            tell("Buy atleast one ticket", ui::vbInformation, "Vavoruv Edirizuzodu");
            return;
        }
        // A list cut short by its field would sell another ticket than the one on the screen.
        for (const Part part : {Part::Single, Part::Double, Part::Triple}) {
            const QString& list = part == Part::Single   ? r.singles
                                  : part == Part::Double ? r.doubles
                                                         : r.triples;
            if (list.size() > rasibets::fieldOf(part)) {
                tell(QString(
                         "The stakes make a bet list of %1 characters; this part of a ticket takes at most "
                         "%2. Sell them in smaller tickets.")
                         .arg(list.size())
                         .arg(rasibets::fieldOf(part)),
                     ui::vbInformation, "Vexomar");
                return;
            }
        }
        r.retailerId = ss.clientid;
        r.stockistId = ss.stockistid;
        r.stockistName = ss.stockistname;
        r.quantity = ticket_.quantity();
        r.amount = double(amount());
        r.gtype = game().gtype;
        r.mrp = game().mrp;
        const QString price = fmt::plain(game().mrp);
        r.drawNo = drawState().current().number;
        r.drawTime = drawState().current().time;
        // The automatic buy sends and keeps the draw time as the screen shows it.
        if (automatic) r.drawTimeText = fmt::time12(r.drawTime);
        const QString storedTime = automatic ? fmt::time12(r.drawTime) : fmt::time24(r.drawTime);
        const QStringList lines[] = {rasibets::betlines(Part::Single, boxTexts(Part::Single)),
                                     rasibets::betlines(Part::Double, boxTexts(Part::Double)),
                                     rasibets::betlines(Part::Triple, boxTexts(Part::Triple))};
        const QString amountText = ticket_.ta();
        tx::InDoubtSale doubt{r, os::Clock::today(), storedTime, games::GameId::RASI, {}};
        // As the server lists the ticket.
        doubt.request.played = fmt::trim(rasibets::playdetails(r.singles, r.doubles, r.triples));
        inFlight = doubt;
        const tx::SaleAnswer a = tx::buy(r);
        inFlight.reset();
        if (!a.sold()) {
            tell(a.message, ui::vbOKOnly, "Vexomar");
            return;
        }
        soldBarcode = a.barcode;
        lastbarcode = a.barcode;
        if (!automatic) ss.tktfullprint = a.fullPrint;
        if (a.complete) ss.outletbal = a.balance;
        step = "the local copy";
        tx::LocalStore::addTicket({os::Clock::today(), a.barcode, r.drawNo, storedTime, r.gtype, price,
                                   details, r.quantity, r.amount});
        if (!a.complete) {
            step = "the balance";
            throw db::DbError("The server's answer is incomplete.");
        }
        showBalance();
        if (!automatic && tp.Value() == 1) {
            step = "the print";
            tx::ScreenTicket tk;
            tk.game = tx::ScreenGame::Rasi;
            tk.logo = ticketLogo();
            tk.outletId = ss.clientid;
            tk.barcode = a.barcode;
            tk.drawTime = fmt::time24(r.drawTime);
            tk.drawNo = r.drawNo;
            tk.price = price;
            tk.fullPrint = a.fullPrint == "y" || a.fullPrint == "Y";
            tk.singles = lines[0];
            tk.doubles = lines[1];
            tk.triples = lines[2];
            tk.amount = amountText;
            tk.printedAt = os::Clock::now();
            tx::ScreenTicketPrinter::print(tk);
        }
        if (!automatic) btnclear_Click();
        closeWait();
    } catch (const std::exception& e) {
        const tx::Failure f = tx::Failure::of(e);
        closeWait();
        if (!soldBarcode.isEmpty()) {
            // The server has sold this ticket: say so, and take the stakes off the screen so that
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

void frmtc2::timerx_Click() {
    app::Busy busy(selling_);
    if (!busy.acquired()) return;
    const std::optional<tx::LocalTicket> ticket =
        tickets::repeatSource(lastbarcode, "RASI", "Repeat Option is only for RASI Game!!!");
    if (!ticket) return;
    const QStringList skipped = repeatTicket(ticket->playDetails);
    if (!skipped.isEmpty())
        ui::msgbox("Not on this screen, so not repeated: " + skipped.join(", "), ui::vbExclamation,
                   "Vexomar");
}

QStringList frmtc2::repeatTicket(const QString& details) {
    const rasibets::Ticket read = rasibets::readdetails(details);
    refused_ = 0;
    for (const Part part : {Part::Single, Part::Double, Part::Triple})
        for (const bets::Stake& stake : read.part(part)) {
            ui::TextBox& box = stakeBox(part, stake.cell);
            box.setText(fmt::plain(bets::quantity(box.Text()) + stake.quantity));
        }
    return read.skipped;
}

} // namespace rasi
