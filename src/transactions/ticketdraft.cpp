/*
 * Turns a ticket draft into JSON and back, and prints it once the sale's barcode is known. The
 * form decides in toJson, fromJson and print alike which fields count: the lobby's product line
 * and items, or the screen's logo, price and three lists of lines. A field added to one of the
 * three has to be added to the others, or it is lost between keeping and printing.
 */
#include "ticketdraft.h"

#include "ticketprinter.h"

#include <QFont>
#include <QJsonArray>
#include <QPainter>

namespace tx {

namespace {
QJsonArray strings(const QStringList& list) {
    return QJsonArray::fromStringList(list);
}
QStringList stringsOf(const QJsonValue& v) {
    QStringList out;
    for (const QJsonValue& s : v.toArray())
        out << s.toString();
    return out;
}
} // namespace

QImage ticketLogo(const QString& text) {
    QImage logo(240, 60, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the white ground has to be painted before the text.
    logo.fill(Qt::white);
    QPainter p(&logo);
    p.setPen(Qt::black);
    p.setFont(QFont("DejaVu Sans", 20, QFont::Bold));
    p.drawText(logo.rect(), Qt::AlignCenter, text);
    return logo;
}

// The game is kept as its enum number, so renumbering GameId would change the meaning of drafts
// already kept.
QJsonObject TicketDraft::toJson() const {
    QJsonObject o{{"form", form == Form::Lobby ? "lobby" : "screen"},
                  {"game", int(game)},
                  {"outlet", outletId},
                  {"drawTime", drawTime},
                  {"drawNo", drawNo}};
    if (form == Form::Lobby) {
        QJsonArray list;
        // Each item becomes a pair read back by position: code "A" with quantity 3 is kept as
        // ["A", 3].
        for (const auto& [code, qty] : items)
            list.append(QJsonArray{code, qty});
        o.insert("product", productLine);
        o.insert("items", list);
        o.insert("quantity", quantity);
    } else {
        o.insert("screen", screen == ScreenGame::Tc ? "tc" : "rasi");
        o.insert("logo", logo);
        o.insert("price", price);
        // The lists have no names, only their order of singles, doubles, triples; an empty one is
        // still written to hold its place.
        o.insert("lines", QJsonArray{strings(lines[0]), strings(lines[1]), strings(lines[2])});
    }
    o.insert("amount", amount);
    return o;
}

// Nothing is refused here: a missing key gives an empty text or 0, and an unknown form reads as
// Lobby.
TicketDraft TicketDraft::fromJson(const QJsonObject& o) {
    TicketDraft d;
    d.form = o["form"].toString() == "screen" ? Form::Screen : Form::Lobby;
    d.game = games::GameId(o["game"].toInt());
    d.outletId = o["outlet"].toString();
    d.drawTime = o["drawTime"].toString();
    d.drawNo = o["drawNo"].toInt();
    d.amount = o["amount"].toString();
    if (d.form == Form::Lobby) {
        d.productLine = o["product"].toString();
        for (const QJsonValue& item : o["items"].toArray())
            d.items.append({item[0].toString(), item[1].toInteger()});
        d.quantity = o["quantity"].toString();
    } else {
        d.screen = o["screen"].toString() == "rasi" ? ScreenGame::Rasi : ScreenGame::Tc;
        d.logo = o["logo"].toString();
        d.price = o["price"].toString();
        const QJsonArray parts = o["lines"].toArray();
        // A kept array with fewer than three lists leaves the remaining parts empty, as at() past
        // the end gives an undefined value.
        for (size_t i = 0; i < d.lines.size(); ++i)
            d.lines[i] = stringsOf(parts.at(qsizetype(i)));
    }
    return d;
}

// The draft stays unchanged, so it can be printed again with another note or time. The bars serve
// the lobby form alone.
void TicketDraft::print(const QString& barcode, bool fullPrint, const QDateTime& at, const QString& note,
                        std::shared_future<QImage> bars) const {
    if (form == Form::Lobby) {
        Ticket t;
        t.productLine = productLine;
        t.outletId = outletId;
        t.barcode = barcode;
        t.drawTime = drawTime;
        t.drawNo = drawNo;
        t.game = &games::game(game);
        t.items = items;
        t.fullPrint = fullPrint;
        t.quantity = quantity;
        t.amount = amount;
        t.printedAt = at;
        t.note = note;
        t.bars = std::move(bars);
        TicketPrinter::print(t);
        return;
    }
    ScreenTicket t;
    t.game = screen;
    // The draft keeps the logo as text, and its picture is drawn anew for each print.
    t.logo = ticketLogo(logo);
    t.outletId = outletId;
    t.barcode = barcode;
    t.drawTime = drawTime;
    t.drawNo = drawNo;
    t.price = price;
    t.fullPrint = fullPrint;
    t.singles = lines[0];
    t.doubles = lines[1];
    t.triples = lines[2];
    t.amount = amount;
    t.printedAt = at;
    t.note = note;
    ScreenTicketPrinter::print(t);
}

} // namespace tx
