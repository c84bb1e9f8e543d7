// Buy: the sale of the stakes on the board on view, one ticket per selected draw, and its print;
// and the sales in doubt after a lost link.
#include "transactions/sale.h"
#include "app/conlost.h"
#include "app/frmprocess.h"
#include "app/services.h"
#include "app/session.h"
#include "main.h"
#include "platform/media/printer.h"
#include "platform/os/clock.h"
#include "shared/bettext.h"
#include "shared/formats.h"
#include "transactions/failure.h"
#include "transactions/indoubtsales.h"
#include "transactions/linkfailure.h"
#include "transactions/localstore.h"
#include "transactions/outlet.h"
#include "transactions/ticketprinter.h"

#include <QStringList>
#include <algorithm>
#include <exception>

namespace lobby {

struct main::SoldTicket {
    const games::Game* game = nullptr;
    QString barcode, drawEntry;
    int drawNo = 0;
    QList<std::pair<QString, qint64>> items;
    bool fullPrint = false;
    qint64 quantity = 0;
    double amount = 0;
    std::shared_future<QImage> bars; // the barcode's picture, when begun ahead
};

void main::printTicket(const SoldTicket& s) {
    tx::Ticket t;
    t.productLine = app::kProduct;
    t.outletId = outletId_;
    t.barcode = s.barcode;
    t.drawTime = s.drawEntry;
    t.drawNo = s.drawNo;
    t.game = s.game;
    t.items = s.items;
    t.fullPrint = s.fullPrint;
    t.quantity = fmt::plain(s.quantity);
    t.amount = fmt::amount(s.amount);
    t.printedAt = os::Clock::now();
    t.bars = s.bars;
    tx::TicketPrinter::print(t);
}

void main::buy_Click() {
    // One Buy at a time: a key or click that arrives while the wait box paints sells nothing more.
    if (!buy.Enabled() || running()) return;
    busy_ = true;
    ui::forms().get<app::frmprocess>().Show(this);
    ui::doevents();
    // A sale whose answer was lost is settled before anything is sold again; the operator then
    // sees what the server had before deciding on the next sale.
    if (!tx::InDoubtSales::empty()) {
        resolveInDoubt();
        ui::forms().unload<app::frmprocess>();
        busy_ = false;
        return;
    }
    if (boards::LobbyBoard* board = boardOnView())
        sell(*board);
    else
        ui::msgbox("Error occured in purchase", ui::vbOKOnly, "Vexomar");
    ui::forms().unload<app::frmprocess>();
    busy_ = false;
}

bool main::resolveInDoubt() {
    if (tx::InDoubtSales::empty()) return true;
    app::Session& s = app::session();
    std::vector<tx::Resolution> resolved;
    try {
        try {
            if (!s.serverdb().isOpen()) app::reopenserver();
            resolved = tx::InDoubtSales::resolve();
        } catch (const std::exception& e) {
            // The connection the link left behind is dead: one fresh one is worth a try.
            if (!tx::isLinkFailure(e)) throw;
            app::reopenserver();
            resolved = tx::InDoubtSales::resolve();
        }
    } catch (const std::exception& e) {
        ui::forms().unload<app::frmprocess>();
        const QString why = tx::isLinkFailure(e) ? QString("the server cannot be reached") : app::describe(e);
        tell("A sale whose answer was lost cannot be checked yet: " + why +
                 ". Nothing is sold until the link to the server is back.",
             ui::vbExclamation, "Vexomar");
        return false;
    }
    ui::forms().unload<app::frmprocess>();
    // The balance the server holds now, sold or not.
    try {
        if (const std::optional<double> balance = tx::outletBalance(s.loginid)) {
            s.outletbal = *balance;
            showBalance();
        }
    } catch (const db::DbError&) {
        markLinkLost();
    }
    for (const tx::Resolution& r : resolved) {
        const games::Game& game = games::game(r.sale.game);
        boards::LobbyBoard* board = nullptr;
        if (const boards::BoardEntry* b = boards::entryOf(game.window)) board = b->loaded();
        if (!r.sold()) {
            tell("The server has no ticket of the sale for " + r.sale.drawEntry +
                     " whose answer was lost: it was not sold.",
                 ui::vbInformation, "Vexomar");
            continue;
        }
        state(game.id).lastBarcode = *r.barcode;
        // The draw is sold: not offered again, and the stakes go from the board.
        if (board) {
            if (ui::ListBox* list = board->drawList()) {
                for (int i = 0; i < list->ListCount(); ++i)
                    if (list->List(i) == r.sale.drawEntry) list->setSelected(i, false);
                // As after a sale: the list offers the current draw again.
                if (list->SelCount() == 0 && list->ListCount() > 0) list->setSelected(0, true);
            }
            board->cleartext();
        }
        tell("Ticket " + *r.barcode + " is sold", ui::vbInformation, "Vexomar");
        if (tp.Value() != 1) continue;
        SoldTicket t;
        t.game = &game;
        t.barcode = *r.barcode;
        t.drawEntry = r.sale.drawEntry;
        t.drawNo = r.sale.request.drawNo;
        for (const bets::Bet& b : bets::readbets(r.sale.request.played))
            t.items.append({b.code, b.quantity});
        t.fullPrint = s.tktfullprint == "y" || s.tktfullprint == "Y";
        t.quantity = r.sale.request.quantity;
        t.amount = r.sale.request.amount;
        try {
            printTicket(t);
        } catch (const std::exception& e) {
            tell("Ticket " + *r.barcode + " is sold, but the print failed: " + tx::Failure::of(e).description,
                 ui::vbExclamation, "Vexomar");
        }
    }
    return true;
}

void main::sell(boards::LobbyBoard& board) {
    app::Session& s = app::session();
    const games::Game& game = board.game();
    auto refuse = [](const QString& text, const QString& caption) {
        ui::forms().unload<app::frmprocess>();
        ui::msgbox(text, ui::vbInformation, caption);
    };
    QString soldBarcode;                     // set once the server has sold the ticket being handled
    QString step;                            // what was being done after the server sold it
    std::optional<tx::InDoubtSale> inFlight; // the sale whose call is under way
    try {
        if (!s.localdb().isOpen()) app::openlocal();
        if (!s.serverdb().isOpen()) app::openserver();
        // The wait box is up: buy_Click showed and painted it before the sale.
        app::servertime();
        if (os::Clock::time() >= game.plan.closetime) {
            refuse("Draw Closed!!!", "Vexomar");
            return;
        }
        ui::ListBox& list = *board.drawList();
        if (list.SelCount() == 0) {
            refuse("No DrawTime Selected!!!", "Vexomar");
            if (list.ListCount() > 0) list.setSelected(0, true);
            return;
        }
        const draws::DrawState& draw = board.drawState();
        tx::SaleRequest r = saleRequest(board);
        const QList<std::pair<QString, qint64>> items = board.stakedItems();
        // The Buy's local copies share one local transaction (one sync to disk, not one a ticket).
        // Whatever stops the Buy half-way is only told once that transaction has committed the
        // tickets sold before it: every ticket the server sold stays known to the terminal, and a
        // sale in doubt is then told apart from them.
        std::exception_ptr failure;
        std::optional<std::pair<QString, QString>> refused; // a check's refusal: text and caption
        std::optional<QString> serverRefusal;
        QStringList copied; // the tickets whose local copy waits for the commit
        // The draws sold: they leave the selection when the Buy ends, however it ends. Every write
        // of a selection costs the list a pass over all its draws, so a draw is written only when
        // its state changes and nothing is shown before the Buy ends.
        std::vector<int> soldDraws;
        // A ticket prints before the next draw is sold (a printer that fails stops the Buy there);
        // the Buy's last ticket prints once the local copies are committed, its barcode picture
        // drawn on a worker thread while the commit waits for the disk.
        std::optional<SoldTicket> toPrint;
        auto printPending = [&] {
            if (!toPrint) return;
            const SoldTicket t = std::move(*toPrint);
            toPrint.reset();
            soldBarcode = t.barcode;
            step = "the print";
            printTicket(t);
            soldBarcode.clear();
            step.clear();
        };
        int lastDraw = -1; // the Buy's last draw: the first selected in the list
        for (int i = 0; i < list.ListCount() && lastDraw < 0; ++i)
            if (list.Selected(i)) lastDraw = i;
        auto sellDraws = [&] {
            for (int i = list.ListCount() - 1; i >= 0; --i) {
                if (!list.Selected(i)) continue;
                printPending();
                if (!(draw.backTimeBound() < fmt::time24(os::Clock::time()))) {
                    refused = {"Back Time Purchase Not Allowed!!!", "Vavoruv Edirizuzodu"};
                    return;
                }
                if (r.quantity < 1) {
                    refused = {"Buy atleast one ticket", "Vavoruv Edirizuzodu"};
                    return;
                }
                if (const QString why = board.saleRefusal(); !why.isEmpty()) {
                    refused = {why, "Vavoruv Edirizuzodu"};
                    return;
                }
                const QString entry = list.List(i);
                const QTime chosen = fmt::parseTime(entry);
                if (!chosen.isValid()) throw db::DbError("A draw time cannot be read: " + entry, 13);
                r.drawNo = draw.numberAt(game.plan, chosen);
                // A byte holds the number, or the game's plan when it runs to more draws a day.
                if (r.drawNo < 0 || r.drawNo > std::max(255, game.plan.drawcount))
                    throw db::DbError("Overflow", 6);
                r.drawTime = chosen;
                inFlight = tx::InDoubtSale{r, os::Clock::today(), entry, game.id, {}};
                const tx::SaleAnswer a = tx::buy(r);
                inFlight.reset();
                if (!a.sold()) {
                    serverRefusal = a.message;
                    return;
                }
                soldBarcode = a.barcode;
                // The draw is sold: it is not offered to the next Buy again, whatever follows.
                soldDraws.push_back(i);
                step = "the balance";
                if (!a.complete) throw db::DbError("The server's answer is incomplete.");
                s.tktfullprint = a.fullPrint;
                state(game.id).lastBarcode = a.barcode;
                step = "the local copy";
                tx::LocalStore::addTicket({os::Clock::today(), a.barcode, r.drawNo, entry, game.gtype,
                                           game.priceText(), r.played, r.quantity, r.amount});
                copied << a.barcode;
                s.outletbal = a.balance;
                showBalance();
                if (tp.Value() == 1) {
                    toPrint = SoldTicket{&game,
                                         a.barcode,
                                         entry,
                                         r.drawNo,
                                         items,
                                         a.fullPrint == "y" || a.fullPrint == "Y",
                                         r.quantity,
                                         r.amount,
                                         i == lastDraw ? tx::TicketPrinter::drawBarcode(a.barcode)
                                                       : std::shared_future<QImage>()};
                }
                soldBarcode.clear();
                step.clear();
            }
        };
        std::exception_ptr commitFailure;
        try {
            s.localdb().transaction([&] {
                try {
                    sellDraws();
                } catch (const std::exception&) {
                    failure = std::current_exception();
                }
            });
        } catch (const std::exception&) {
            commitFailure = std::current_exception();
        }
        if (!failure) {
            try {
                printPending();
            } catch (const std::exception&) {
                failure = std::current_exception();
            }
        }
        if (commitFailure && !failure) {
            // The commit failed: the local copies of this Buy's tickets are lost.
            failure = commitFailure;
            soldBarcode = copied.join(", ");
            step = "the local copy";
        }
        if (failure || refused || serverRefusal) {
            for (const int i : soldDraws)
                list.setSelected(i, false);
        } else {
            // Sold in full: the list offers the current draw alone again.
            for (int i = list.ListCount() - 1; i > 0; --i)
                if (list.Selected(i)) list.setSelected(i, false);
            if (list.ListCount() > 0 && !list.Selected(0)) list.setSelected(0, true);
        }
        if (failure) std::rethrow_exception(failure);
        if (refused) {
            refuse(refused->first, refused->second);
            return;
        }
        if (serverRefusal) {
            ui::msgbox(*serverRefusal, ui::vbOKOnly, "Vexomar");
            return;
        }
        btnclear_Click();
        ui::forms().unload<app::frmprocess>();
    } catch (const std::exception& e) {
        if (!soldBarcode.isEmpty()) {
            // The server has sold this ticket: the stakes go from the board so that they are not
            // sold a second time by mistake.
            btnclear_Click();
        }
        saleFailed(e, inFlight, soldBarcode, step);
    }
}

tx::SaleRequest main::saleRequest(boards::LobbyBoard& board) const {
    tx::SaleRequest r;
    r.retailerId = client_id;
    r.stockistId = stockist_id;
    r.stockistName = stockist_name;
    r.played = board.betText();
    r.playedAsDoubles = board.game().doublesBet;
    r.quantity = board.quantity();
    r.amount = board.amount();
    r.gtype = board.game().gtype;
    r.mrp = board.game().mrp;
    return r;
}

void main::tell(const QString& text, int style, const QString& caption) {
    if (app::session().autobuyclaim == 1)
        ui::notify(text, style, caption);
    else
        ui::msgbox(text, style, caption);
}

void main::saleFailed(const std::exception& e, const std::optional<tx::InDoubtSale>& inFlight,
                      const QString& soldBarcode, const QString& step) {
    const tx::Failure f = tx::Failure::of(e);
    ui::forms().unload<app::frmprocess>();
    if (!soldBarcode.isEmpty())
        tell("Ticket " + soldBarcode + " is sold, but " + step + " failed: " + f.description,
             ui::vbExclamation, "Vexomar");
    if (inFlight && tx::isLinkFailure(e)) {
        // The link went during the call: the server may have sold the ticket. Nothing is sold
        // again until the server has been asked.
        tx::InDoubtSales::add(*inFlight);
        markLinkLost();
        tell("The link to the server was lost during the sale for " + inFlight->drawEntry +
                 ": it is checked with the server as soon as the link is back.",
             ui::vbExclamation, "Vexomar");
    }
    tell("Your Network Error or Printer" + QString::number(f.number), ui::vbInformation, "Vexomar");
    ui::forms().get<app::conlost>().Show();
}

} // namespace lobby
