// Buy: the sale of the stakes on the board on view, one ticket per selected draw, and its print.
#include "app/conlost.h"
#include "app/frmload.h"
#include "app/services.h"
#include "app/session.h"
#include "main.h"
#include "platform/db/command.h"
#include "platform/media/code39.h"
#include "platform/media/printer.h"
#include "platform/os/clock.h"
#include "shared/drawplan.h"
#include "shared/formats.h"

namespace {

// What a ticket of each board prints besides the common lines.
struct TicketLayout {
    QString form, gameLabel, timeLabel, dnoLabel;
    int blankLines;
};
const TicketLayout kLayouts[] = {
    {"frmcard12m2", "GAME: CARD12   ", "   DTIME: ", "    DNO: ", 4},
    {"frmcard12m5", "GAME: CARD12   ", "   DTIME: ", "    DNO: ", 3},
    {"frmcard20m5", "GAME: CARD20   ", "  DTIME: ", "    DNO: ", 3},
};

const TicketLayout* layoutOf(const QString& form) {
    for (const TicketLayout& l : kLayouts)
        if (l.form == form) return &l;
    return nullptr;
}

// A failure of the sale that is not the server's answer.
struct Failure {
    QString description;
    int number;
};

Failure failureOf(const std::exception& e) {
    if (auto* d = dynamic_cast<const db::DbError*>(&e)) return {d->description(), d->number()};
    if (auto* p = dynamic_cast<const media::PrintError*>(&e))
        return {QString::fromLocal8Bit(p->what()), p->number()};
    return {QString::fromLocal8Bit(e.what()), -1};
}

} // namespace

struct main::Sold {
    QString barcode, drawTime, fullPrint;
    int drawNo = 0;
};

QString* main::lastbarOf(const QString& form) {
    if (form == "frmcard12m2") return &lastbar12m2;
    if (form == "frmcard12m5") return &lastbar12m5;
    if (form == "frmcard16m2") return &lastbar16m2;
    if (form == "frmcard20m5") return &lastbar20m5;
    if (form == "frmcard52m2") return &lastbar52m2;
    if (form == "frmcard52m5") return &lastbar52m5;
    if (form == "frma1b1m2") return &lastbar120m2;
    if (form == "frmdigitm2") return &lastbardigit;
    return nullptr;
}

void main::buy_Click() {
    // One Buy at a time: a key or click that arrives while the wait box paints sells nothing more.
    if (!buy.Enabled() || selling_) return;
    selling_ = true;
    ui::forms().get<frmprocess>().Show();
    ui::doevents();
    if (boards::LobbyBoard* board = boardOnView())
        sell(board->Name());
    else
        ui::msgbox("Error occured in purchase", ui::vbOKOnly, "Vexomar");
    ui::forms().unload<frmprocess>();
    selling_ = false;
}

void main::sell(const QString& form) {
    boards::LobbyBoard* found = nullptr;
    for (const boards::BoardEntry& b : boards::lobbyBoards())
        if (b.form == form) found = b.loaded();
    const TicketLayout* layout = layoutOf(form);
    if (!found || !layout) return;
    boards::LobbyBoard& board = *found;
    app::Session& s = app::session();
    auto refuse = [](const QString& text, const QString& caption) {
        ui::forms().unload<frmprocess>();
        ui::msgbox(text, ui::vbInformation, caption);
    };
    QString soldBarcode; // set once the server has sold the ticket being handled
    QString step;        // what was being done after the server sold it
    try {
        if (!s.localdb().isOpen()) app::openlocal();
        if (!s.serverdb().isOpen()) app::openserver();
        ui::forms().get<frmprocess>().Show();
        ui::doevents();
        app::servertime();
        const draws::drawplan& plan = *draws::findplan(board.gtype(), board.mrp());
        if (os::Clock::time() >= plan.closetime) {
            refuse("Draw Closed!!!", "Vexomar");
            return;
        }
        ui::ListBox& list = *board.drawList();
        if (list.SelCount() == 0) {
            refuse("No DrawTime Selected!!!", "Vexomar");
            if (list.ListCount() > 0) list.setSelected(0, true);
            return;
        }
        const QString bet = board.betText();
        for (int i = list.ListCount() - 1; i >= 0; --i) {
            if (!list.Selected(i)) continue;
            if (!(board.lastResultTime() < fmt::time24(os::Clock::time()))) {
                refuse("Back Time Purchase Not Allowed!!!", "Vavoruv Edirizuzodu");
                return;
            }
            if (fmt::val(board.stakeQuantityText()) < 1) {
                refuse("Buy atleast one ticket", "Vavoruv Edirizuzodu");
                return;
            }
            const QString entry = list.List(i);
            const QTime chosen = fmt::parseTime(entry), current = fmt::parseTime(board.drawTimeCaption());
            if (!chosen.isValid() || !current.isValid())
                throw db::DbError("A draw time cannot be read: " + entry, 13);
            Sold t;
            t.drawNo = draws::getdno(plan, {int(fmt::val(board.drawNoCaption())), current}, chosen);
            if (t.drawNo < 0 || t.drawNo > 255) throw db::DbError("Overflow", 6);
            t.drawTime = entry;
            db::Command cmd(s.serverdb(), "TER_buy");
            cmd.in("@rid", db::adVarChar, 10, client_id)
                .in("@sid", db::adVarChar, 10, stockist_id)
                .in("@sname", db::adVarChar, 50, stockist_name)
                .in("@playedroom", db::adVarChar, 8000, bet)
                .in("@splayed", db::adVarChar, 8000, 0)
                .in("@dplayed", db::adVarChar, 8000, 0)
                .in("@tplayed", db::adVarChar, 8000, 0)
                .in("@pqty", db::adInteger, 0, board.quantityText())
                .in("@tamt", db::adDouble, 0, board.amountText())
                .in("@gametype", db::adVarChar, 20, board.gtype())
                .in("@gamemrp", db::adDouble, 0, board.priceCaption())
                .in("@dno", db::adInteger, 0, t.drawNo)
                .in("@dtime", db::adVarChar, 20, fmt::time24(chosen))
                .out("@emsg", db::adVarChar, 50)
                .out("@rtotalbal", db::adDouble)
                .out("@printbar", db::adVarChar, 20)
                .out("@tktfull_print", db::adVarChar, 10)
                .out("@fairplay", db::adVarChar, 10);
            cmd.execute();
            const QVariant emsg = cmd.value("@emsg");
            if (emsg.isNull()) throw db::DbError("The server answered no result text.");
            if (emsg.toString() != "ok") {
                ui::msgbox(emsg.toString(), ui::vbOKOnly, "Vexomar");
                return;
            }
            const QVariant balance = cmd.value("@rtotalbal"), barcode = cmd.value("@printbar"),
                           full = cmd.value("@tktfull_print");
            if (barcode.isNull()) throw db::DbError("The server sold a ticket without a barcode.");
            soldBarcode = barcode.toString();
            // The draw is sold: it is not offered to the next Buy again, whatever follows.
            list.setSelected(i, false);
            step = "the balance";
            if (balance.isNull() || full.isNull()) throw db::DbError("The server's answer is incomplete.");
            t.barcode = soldBarcode;
            t.fullPrint = fmt::trim(full.toString());
            s.tktfullprint = t.fullPrint;
            if (QString* last = lastbarOf(form)) *last = soldBarcode;
            step = "the local copy";
            s.localdb().execute(
                "insert into lastten (TDATE, BARCODE, DRAWNO, DTIME, GTYPE, MRP, PLAYDETAILS, TQ, TAMT) "
                "values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {os::Clock::today(), soldBarcode, t.drawNo, entry, board.gtype(), board.priceCaption(), bet,
                 qint64(fmt::val(board.quantityText())), fmt::val(board.amountText())});
            s.outletbal = balance.toDouble();
            BALANCE.setCaption(QString::number(s.outletbal));
            step = "the print";
            if (tp.Value() == 1) printTicket(board, t);
            soldBarcode.clear();
            step.clear();
        }
        for (int i = list.ListCount() - 1; i >= 0; --i)
            list.setSelected(i, false);
        if (list.ListCount() > 0) list.setSelected(0, true);
        btnclear_Click();
        ui::forms().unload<frmprocess>();
    } catch (const std::exception& e) {
        const Failure f = failureOf(e);
        ui::forms().unload<frmprocess>();
        if (!soldBarcode.isEmpty()) {
            // The server has sold this ticket: say so, and take the stakes off the board so that
            // they are not sold a second time by mistake.
            ui::msgbox("Ticket " + soldBarcode + " is sold, but " + step + " failed: " + f.description,
                       ui::vbExclamation, "Vexomar");
            btnclear_Click();
        }
        ui::msgbox("Your Network Error or Printer" + QString::number(f.number), ui::vbInformation, "Vexomar");
        ui::forms().get<conlost>().Show();
    }
}

void main::printTicket(boards::LobbyBoard& board, const Sold& t) {
    const TicketLayout& layout = *layoutOf(board.Name());
    media::Printer& p = media::printer();
    const QDateTime now = os::Clock::now();
    p.setFontSize(20);
    p.Print("    " + Label18.Caption());
    p.setFontSize(10);
    p.Print("ID: " + ID.Caption() + " Barcode: " + t.barcode);
    p.setFontSize(8);
    p.Print("Draw On:  " + fmt::screenDate(now.date()) + layout.timeLabel + t.drawTime);
    p.Print(layout.gameLabel + "MRP: " + board.priceCaption() + layout.dnoLabel + fmt::plain(t.drawNo));
    if (t.fullPrint == "y" || t.fullPrint == "Y") {
        p.Print("Played Details:" + QString(46, '-'));
        printBetLines(board.Name());
    }
    p.Print(QString(65, '-'));
    p.Print("     Qty.:" + board.quantityText() + QString(10, ' ') + "Amt Rs.:" + board.amountText());
    p.Print(QString(65, '-'));
    p.Print("    PRINTED ON: " + fmt::screenDate(now.date()) + " " + fmt::time12(now.time()));
    const QImage bars = media::code39(fmt::trim(t.barcode));
    p.PaintPicture(bars, p.CurrentX(), p.CurrentY());
    for (int i = 0; i < layout.blankLines; ++i)
        p.Print("");
    p.Print(QString(17, ' ') + fmt::trim(t.barcode));
    p.EndDoc();
}

// The bet lines: one item per cell holding text, four items a line.
void main::printBetLines(const QString& form) {
    boards::LobbyBoard* board = nullptr;
    for (const boards::BoardEntry& b : boards::lobbyBoards())
        if (b.form == form) board = b.loaded();
    if (!board) return;
    QStringList items;
    for (int i = board->firstCell(); i <= board->lastCell(); ++i) {
        const QString text = board->stakeCell(i).Text();
        if (text.isEmpty()) continue;
        items << "  " + board->card_name(i) + "  * " + fmt::twoDigits(qint64(fmt::val(text))) + "  ";
    }
    media::Printer& p = media::printer();
    for (int i = 0; i < items.size(); i += 4)
        p.Print(items.mid(i, 4).join(QString()));
}
