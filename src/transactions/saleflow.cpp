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
    // The request and its row for draw i, as the local file keeps it until its answer is handled.
    const auto requestFor = [&](size_t i) {
        SaleRequest r = order.request;
        r.drawNo = draws[i].number;
        r.drawTime = draws[i].time;
        r.drawTimeText = draws[i].sentTime;
        return r;
    };
    const auto doubtFor = [&](size_t i) {
        const SaleDraw& d = draws[i];
        InDoubtSale doubt;
        doubt.request = requestFor(i);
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
        return doubt;
    };
    QString soldBarcode; // set once the server has sold the ticket being handled
    QString step;        // what was being done after the server sold it
    qint64 id = 0;       // the row of the ticket being sold
    qint64 next = 0;     // the row of the next draw, written with this ticket's copy, not sent yet
    qint64 done = 0;     // the row of the ticket sold and handled last: it goes with the next commit
    std::optional<QString> inFlight; // the draw whose call is under way
    try {
        for (size_t i = 0; i < draws.size(); ++i) {
            if (check) {
                if (const auto why = check(i)) {
                    view_.tell(why->first, Notice::Info, why->second);
                    out.end = SaleOutcome::End::Refused;
                    break;
                }
            }
            const SaleRequest r = requestFor(i);
            // A text the server's field cannot take is told in words, before anything is sent.
            if (const QString why = refusal(r); !why.isEmpty()) {
                view_.tell(why, Notice::Info, "Vexomar");
                out.end = SaleOutcome::End::Refused;
                break;
            }
            checkRequest(r);
            InDoubtSale doubt = doubtFor(i);
            if (next) {
                id = next; // written with the ticket before
                doubt.id = id;
                next = 0;
            } else {
                id = InDoubtSales::begin(doubt, done);
                done = 0;
            }
            inFlight = draws[i].entry;
            const SaleAnswer a = buy(r);
            inFlight.reset();
            if (!a.sold()) {
                InDoubtSales::settle(id);
                view_.tell(a.message, Notice::Plain, "Vexomar", order.refusal);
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
            // One sync to disk a ticket: its copy and mark, the row of the ticket before it gone,
            // and the next draw's row written before its call.
            step = "the local copy";
            std::optional<InDoubtSale> following;
            if (i + 1 < draws.size()) following = doubtFor(i + 1);
            InDoubtSales::sold(doubt, a.barcode, following ? &*following : nullptr, done);
            done = id;
            if (following) next = following->id;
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
        settleQuietly({done, next});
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
        const bool link = isLinkFailure(e);
        // What is told is no longer in doubt; a ticket whose local copy failed stays, and the
        // server's word settles it once more (and prints it then, as it has not printed). A sale
        // whose call lost the link stays until the server is asked.
        const bool keep = (inFlight && link) || step == "the local copy";
        settleQuietly({done, next, keep ? 0 : id});
        if (link) view_.linkLost();
        if (inFlight && link) {
            // The link went during the call: the server may have sold the ticket. It stays in the
            // local file, and nothing is sold again until the server has been asked.
            view_.tell(InDoubtFlow::lostDuringSale(*inFlight), Notice::Warning, "Vexomar");
        } else {
            view_.tell(InDoubtFlow::failureText(e), Notice::Info, "Vexomar");
        }
        view_.offerReconnect();
        return out;
    }
}

void SaleFlow::settleQuietly(std::initializer_list<qint64> ids) {
    for (const qint64 id : ids) {
        if (!id) continue;
        try {
            InDoubtSales::settle(id);
        } catch (const std::exception&) {
            // Told again at the next settling, as a ticket whose print is not known.
        }
    }
}

} // namespace tx
