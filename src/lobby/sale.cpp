// Buy: the sale of the stakes on the board on view, one ticket per selected draw, and its print;
// and the sales in doubt after a lost link.
#include "transactions/sale.h"
#include "app/conlost.h"
#include "app/frmprocess.h"
#include "app/services.h"
#include "app/session.h"
#include "lobbysaleview.h"
#include "main.h"
#include "platform/media/printer.h"
#include "platform/os/clock.h"
#include "shared/bettext.h"
#include "shared/formats.h"
#include "transactions/failure.h"
#include "transactions/indoubtclaims.h"
#include "transactions/indoubtflow.h"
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
    if (!inDoubtEmpty()) {
        settleInDoubt();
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

bool main::inDoubtEmpty() {
    try {
        return tx::InDoubtSales::empty() && tx::InDoubtClaims::empty();
    } catch (const std::exception&) {
        return false; // unreadable: the settling says why
    }
}

bool main::settleInDoubt() {
    LobbySaleView view(*this);
    const bool settled = tx::InDoubtFlow::settle(view);
    ui::forms().unload<app::frmprocess>();
    if (!settled) markLinkLost();
    return settled;
}

void main::soldInDoubt(const tx::InDoubtSale& sale, const QString& barcode) {
    const games::Game& game = games::game(sale.game);
    if (game.group != games::Group::Card && game.group != games::Group::Card16) return;
    state(game.id).lastBarcode = barcode;
    if (sale.automatic) return; // the automatic mode's stakes stand for the next draw
    const boards::BoardEntry* entry = boards::entryOf(game.window);
    boards::LobbyBoard* board = entry ? entry->loaded() : nullptr;
    if (!board) return;
    // The draw is sold: not offered again, and the stakes go from the board.
    if (ui::ListBox* list = board->drawList()) {
        for (int i = 0; i < list->ListCount(); ++i)
            if (list->List(i) == sale.drawEntry) list->setSelected(i, false);
        // As after a sale: the list offers the current draw again.
        if (list->SelCount() == 0 && list->ListCount() > 0) list->setSelected(0, true);
    }
    board->cleartext();
}

tx::TicketDraft main::ticketDraft(const boards::LobbyBoard& board, const tx::SaleRequest& r,
                                  const QString& entry,
                                  const QList<std::pair<QString, qint64>>& items) const {
    tx::TicketDraft d;
    d.form = tx::TicketDraft::Form::Lobby;
    d.game = board.game().id;
    d.productLine = app::kProduct;
    d.outletId = outletId_;
    d.drawTime = entry;
    d.drawNo = r.drawNo;
    d.items = items;
    d.quantity = fmt::plain(r.quantity);
    d.amount = fmt::amount(r.amount);
    return d;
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
    qint64 done = 0;            // the row of the ticket sold and handled last: it goes with the next one's
    std::vector<int> soldDraws; // the draws sold: they leave the selection however the Buy ends
    ui::ListBox* list = board.drawList();
    try {
        if (!s.localdb().isOpen()) app::openlocal();
        if (!s.serverdb().isOpen()) app::openserver();
        // The wait box is up: buy_Click showed and painted it before the sale.
        app::servertime();
        if (os::Clock::time() >= game.plan.closetime) {
            refuse("Draw Closed!!!", "Vexomar");
            return;
        }
        if (list->SelCount() == 0) {
            refuse("No DrawTime Selected!!!", "Vexomar");
            if (list->ListCount() > 0) list->setSelected(0, true);
            return;
        }
        const draws::DrawState& draw = board.drawState();
        tx::SaleRequest r = saleRequest(board);
        const QList<std::pair<QString, qint64>> items = board.stakedItems();
        std::optional<std::pair<QString, QString>> refused; // a check's refusal: text and caption
        std::optional<QString> serverRefusal;
        // Each draw's ticket is kept in the local file from before its call until it is printed,
        // so that neither a lost answer nor a stopped program loses it or prints it twice. Every
        // write of a selection costs the list a pass over all its draws, so a draw is written only
        // when its state changes and nothing is shown before the Buy ends.
        for (int i = list->ListCount() - 1; i >= 0; --i) {
            if (!list->Selected(i)) continue;
            if (!(draw.backTimeBound() < fmt::time24(os::Clock::time()))) {
                refused = {"Back Time Purchase Not Allowed!!!", "Vavoruv Edirizuzodu"};
                break;
            }
            if (r.quantity < 1) {
                refused = {"Buy atleast one ticket", "Vavoruv Edirizuzodu"};
                break;
            }
            if (const QString why = board.saleRefusal(); !why.isEmpty()) {
                refused = {why, "Vavoruv Edirizuzodu"};
                break;
            }
            const QString entry = list->List(i);
            const QTime chosen = fmt::parseTime(entry);
            if (!chosen.isValid()) throw db::DbError("A draw time cannot be read: " + entry, 13);
            r.drawNo = draw.numberAt(game.plan, chosen);
            // A byte holds the number, or the game's plan when it runs to more draws a day.
            if (r.drawNo < 0 || r.drawNo > std::max(255, game.plan.drawcount))
                throw db::DbError("Overflow", 6);
            r.drawTime = chosen;
            tx::InDoubtSale doubt{r,
                                  os::Clock::today(),
                                  entry,
                                  game.id,
                                  false,
                                  {os::Clock::today(),
                                   {},
                                   r.drawNo,
                                   entry,
                                   game.gtype,
                                   game.priceText(),
                                   r.played,
                                   r.quantity,
                                   r.amount},
                                  ticketDraft(board, r, entry, items),
                                  {}};
            // A text the server's field cannot take is told in words, before anything is sent.
            if (const QString why = tx::refusal(r); !why.isEmpty()) {
                refused = {why, "Vexomar"};
                break;
            }
            tx::checkRequest(r);
            const qint64 id = tx::InDoubtSales::begin(doubt, done);
            done = 0;
            inFlight = doubt;
            const tx::SaleAnswer a = tx::buy(r);
            inFlight.reset();
            if (!a.sold()) {
                tx::InDoubtSales::settle(id);
                serverRefusal = a.message;
                break;
            }
            soldBarcode = a.barcode;
            // The draw is sold: it is not offered to the next Buy again, whatever follows.
            soldDraws.push_back(i);
            state(game.id).lastBarcode = a.barcode;
            // The barcode's picture is drawn while the local copy waits for the disk.
            std::shared_future<QImage> bars;
            if (tp.Value() == 1) bars = tx::TicketPrinter::drawBarcode(a.barcode);
            step = "the local copy";
            tx::InDoubtSales::sold(id, a.barcode);
            done = id;
            step = "the balance";
            takeBalance(a);
            if (tp.Value() == 1) {
                step = "the print";
                SoldTicket t{&game,      a.barcode, entry,
                             r.drawNo,   items,     s.tktfullprint.compare("y", Qt::CaseInsensitive) == 0,
                             r.quantity, r.amount,  bars};
                printTicket(t);
            }
            soldBarcode.clear();
            step.clear();
        }
        if (done) tx::InDoubtSales::settle(done);
        done = 0;
        if (refused || serverRefusal) {
            for (const int i : soldDraws)
                list->setSelected(i, false);
        } else {
            // Sold in full: the list offers the current draw alone again.
            for (int i = list->ListCount() - 1; i > 0; --i)
                if (list->Selected(i)) list->setSelected(i, false);
            if (list->ListCount() > 0 && !list->Selected(0)) list->setSelected(0, true);
        }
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
        for (const int i : soldDraws)
            list->setSelected(i, false);
        if (!soldBarcode.isEmpty()) {
            // The server has sold this ticket: the stakes go from the board so that they are not
            // sold a second time by mistake; the operator is told, so it is no longer in doubt.
            btnclear_Click();
        }
        if (done) {
            try {
                tx::InDoubtSales::settle(done);
            } catch (const std::exception&) {
                // Told at the next settling as a ticket whose print is not known.
            }
        }
        saleFailed(e, inFlight, soldBarcode, step);
    }
}

void main::takeBalance(const tx::SaleAnswer& a) {
    app::Session& s = app::session();
    if (a.complete) {
        s.tktfullprint = a.fullPrint;
        s.outletbal = a.balance;
    } else if (const std::optional<double> balance = tx::outletBalance(s.loginid)) {
        // The server sold the ticket but left out its balance or print flag: the balance is
        // asked for, the print flag stays as the last sale gave it.
        s.outletbal = *balance;
    }
    showBalance();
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
    const bool link = tx::isLinkFailure(e);
    if (inFlight && link) {
        // The link went during the call: the server may have sold the ticket. It stays in the
        // local file, and nothing is sold again until the server has been asked.
        markLinkLost();
        tell(tx::InDoubtFlow::lostDuringSale(inFlight->drawEntry), ui::vbExclamation, "Vexomar");
    } else {
        if (link) markLinkLost();
        tell(tx::InDoubtFlow::failureText(e), ui::vbInformation, "Vexomar");
    }
    ui::forms().get<app::conlost>().Show();
}

} // namespace lobby
