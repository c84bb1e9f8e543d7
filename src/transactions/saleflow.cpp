#include "saleflow.h"

#include "app/session.h"
#include "failure.h"
#include "indoubtflow.h"
#include "indoubtsales.h"
#include "linkfailure.h"
#include "outlet.h"
#include "platform/os/clock.h"
#include "ticketprinter.h"

namespace tx {

void SaleFlow::failedBefore(const std::exception& e) {
    if (isLinkFailure(e)) view_.linkLost();
    view_.tell(InDoubtFlow::failureText(e), Notice::Info, "Vexomar");
    view_.offerReconnect();
}

SaleOutcome SaleFlow::sell(const SaleOrder& order, const std::vector<SaleDraw>& draws, const Check& check) {
    app::Session& s = app::session();
    SaleOutcome out;
    SaleRequest r = order.request;
    QString soldBarcode; // set once the server has sold the ticket being handled
    QString step;        // what was being done after the server sold it
    qint64 id = 0;       // the row of the ticket being sold
    qint64 done = 0;     // the row of the ticket sold and handled last: it goes with the next one's
    std::optional<QString> inFlight; // the draw whose call is under way
    try {
        for (size_t i = 0; i < draws.size(); ++i) {
            const SaleDraw& d = draws[i];
            if (check) {
                if (const auto why = check(i)) {
                    view_.tell(why->first, Notice::Info, why->second);
                    out.end = SaleOutcome::End::Refused;
                    break;
                }
            }
            r.drawNo = d.number;
            r.drawTime = d.time;
            r.drawTimeText = d.sentTime;
            // A text the server's field cannot take is told in words, before anything is sent.
            if (const QString why = refusal(r); !why.isEmpty()) {
                view_.tell(why, Notice::Info, "Vexomar");
                out.end = SaleOutcome::End::Refused;
                break;
            }
            checkRequest(r);
            InDoubtSale doubt;
            doubt.request = r;
            if (!order.played.isEmpty()) doubt.request.played = order.played;
            doubt.day = os::Clock::today();
            doubt.drawEntry = d.entry;
            doubt.game = order.game;
            doubt.automatic = order.automatic;
            doubt.copy = order.copy;
            doubt.copy.day = doubt.day;
            doubt.copy.drawNo = d.number;
            doubt.copy.drawTime = d.entry;
            doubt.draft = order.draft;
            doubt.draft.drawNo = d.number;
            doubt.draft.drawTime = d.printedTime;
            id = InDoubtSales::begin(doubt, done);
            done = 0;
            inFlight = d.entry;
            const SaleAnswer a = buy(r);
            inFlight.reset();
            if (!a.sold()) {
                InDoubtSales::settle(id);
                view_.tell(a.message, Notice::Plain, "Vexomar");
                out.end = SaleOutcome::End::Refused;
                break;
            }
            soldBarcode = a.barcode;
            out.sold.push_back(i);
            out.lastBarcode = a.barcode;
            // The barcode's picture is drawn while the local copy waits for the disk.
            std::shared_future<QImage> bars;
            if (order.print && doubt.draft.form == TicketDraft::Form::Lobby)
                bars = TicketPrinter::drawBarcode(a.barcode);
            step = "the local copy";
            InDoubtSales::sold(id, a.barcode);
            done = id;
            step = "the balance";
            if (a.complete) {
                if (order.takesPrintFlag) s.tktfullprint = a.fullPrint;
                s.outletbal = a.balance;
            } else if (const std::optional<double> balance = outletBalance(s.loginid)) {
                // The server sold the ticket but left out its balance or print flag: the balance
                // is asked for, the print flag stays as the last sale gave it.
                s.outletbal = *balance;
            }
            view_.showBalance();
            if (order.print) {
                step = "the print";
                doubt.draft.print(a.barcode, s.tktfullprint.compare("y", Qt::CaseInsensitive) == 0,
                                  os::Clock::now(), {}, bars);
            }
            soldBarcode.clear();
            step.clear();
        }
        if (done) InDoubtSales::settle(done);
        return out;
    } catch (const std::exception& e) {
        out.end = SaleOutcome::End::Failed;
        const Failure f = Failure::of(e);
        if (!soldBarcode.isEmpty()) {
            // The server has sold this ticket: told with its barcode, so that it is not taken for
            // unsold; its stakes leave the board.
            out.soldThenFailed = true;
            view_.tell("Ticket " + soldBarcode + " is sold, but " + step + " failed: " + f.description,
                       Notice::Warning, "Vexomar");
        }
        // Told, so no longer in doubt; a ticket whose local copy failed stays, and the server's
        // word settles it once more (and prints it then, as it has not printed).
        try {
            if (done) InDoubtSales::settle(done);
            if (id && id != done && !inFlight && step != "the local copy") InDoubtSales::settle(id);
        } catch (const std::exception&) {
            // Told again at the next settling, as a ticket whose print is not known.
        }
        const bool link = isLinkFailure(e);
        if (link) view_.linkLost();
        if (inFlight && link) {
            // The link went during the call: the server may have sold the ticket. It stays in the
            // local file, and nothing is sold again until the server has been asked.
            view_.tell(InDoubtFlow::lostDuringSale(*inFlight), Notice::Warning, "Vexomar");
        } else {
            if (inFlight && id) {
                try {
                    InDoubtSales::settle(id); // the server refused the call itself: nothing sold
                } catch (const std::exception&) {
                }
            }
            view_.tell(InDoubtFlow::failureText(e), Notice::Info, "Vexomar");
        }
        view_.offerReconnect();
        return out;
    }
}

} // namespace tx
