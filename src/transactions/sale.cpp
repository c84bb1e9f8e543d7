/*
 * Checks a sale request, sends it to the server as one TER_buy call and reads the answer from the
 * call's output parameters. buy runs checkRequest itself, and that runs refusal, so an unfit
 * request throws before the command is built. A caller that wants the reason as text instead of an
 * exception asks refusal first.
 */
#include "sale.h"

#include "app/fieldcheck.h"
#include "app/session.h"
#include "platform/db/command.h"
#include "shared/formats.h"

namespace tx {

QString refusal(const SaleRequest& r) {
    using protocolfields::Field;
    // Pointers into the request, so no bet text is copied. The order decides which reason is told
    // when several texts are unfit. A triplesField of 8000 checks the triples as an ordinary bet
    // list, 12000 as RASI triples.
    const std::pair<Field, const QString*> texts[] = {
        {Field::OutletId, &r.retailerId},
        {Field::StockistId, &r.stockistId},
        {Field::StockistName, &r.stockistName},
        {Field::GameType, &r.gtype},
        {Field::BetList, &r.played},
        {Field::BetList, &r.singles},
        {Field::BetList, &r.doubles},
        {r.triplesField > kBetField ? Field::RasiTriples : Field::BetList, &r.triples}};
    for (const auto& [field, text] : texts)
        if (QString why = protocolfields::refusal(field, *text); !why.isEmpty()) return why;
    return {};
}

void checkRequest(const SaleRequest& r) {
    // The quantity is held in 64 bits but sent as a 32-bit integer: 2147483647 still passes,
    // 2147483648 is refused instead of wrapping round. 0 passes too.
    if (r.quantity < 0 || r.quantity > 2147483647) throw db::DbError("Overflow", 6);
    if (const QString why = refusal(r); !why.isEmpty()) throw db::DbError(why, app::kUnfitValue);
}

SaleAnswer buy(const SaleRequest& r) {
    checkRequest(r);
    // A card game's empty bet text goes as 0; a game that sells its bet text as the double bets
    // sends no single or triple bets at all (NULL); the TC and RASI screens send each part as it is.
    const auto card = [](const QString& text) { return text.isEmpty() ? QVariant(0) : QVariant(text); };
    using Parts = SaleRequest::Parts;
    // Each part starts as 0, and a case below replaces only those it sends differently.
    QVariant room = QVariant(0), singles = QVariant(0), doubles = QVariant(0), triples = QVariant(0);
    switch (r.parts) {
    case Parts::Card:
        room = card(r.played);
        break;
    case Parts::Doubles:
        singles = triples = QVariant();
        doubles = card(r.played);
        break;
    case Parts::Three: {
        // An empty text, never NULL: the database layer would send a null text as NULL.
        const auto text = [](const QString& t) { return QVariant(t.isEmpty() ? QString("") : t); };
        // With bets on doubles alone, singles and triples go as empty texts and the card bets stay
        // 0.
        singles = text(r.singles);
        doubles = text(r.doubles);
        triples = text(r.triples);
        break;
    }
    }
    db::Command cmd(app::session().serverdb(), "TER_buy");
    // The size given for the triples is the request's own triplesField, the same value refusal
    // chose its limit by, so the two must stay in step.
    cmd.in("@rid", db::adVarChar, 10, r.retailerId)
        .in("@sid", db::adVarChar, 10, r.stockistId)
        .in("@sname", db::adVarChar, 50, r.stockistName)
        .in("@playedroom", db::adVarChar, 8000, room)
        .in("@splayed", db::adVarChar, 8000, singles)
        .in("@dplayed", db::adVarChar, 8000, doubles)
        .in("@tplayed", db::adVarChar, r.triplesField, triples)
        .in("@pqty", db::adInteger, 0, r.quantity)
        .in("@tamt", db::adDouble, 0, r.amount)
        .in("@gametype", db::adVarChar, 20, r.gtype)
        .in("@gamemrp", db::adDouble, 0, r.mrp)
        .in("@dno", db::adInteger, 0, r.drawNo)
        .in("@dtime", db::adVarChar, 20, r.drawTimeText.isEmpty() ? fmt::time24(r.drawTime) : r.drawTimeText)
        .out("@emsg", db::adVarChar, 50)
        .out("@rtotalbal", db::adDouble)
        .out("@printbar", db::adVarChar, 20)
        .out("@tktfull_print", db::adVarChar, 10)
        .out("@fairplay", db::adVarChar, 10);
    cmd.execute();
    const QVariant emsg = cmd.value("@emsg");
    // A null text would otherwise read as a refusal with nothing to show the operator.
    if (emsg.isNull()) throw db::DbError("The server answered no result text.");
    SaleAnswer a;
    a.message = emsg.toString();
    // A refusal carries its message only; the balance stays 0 and the barcode empty.
    if (!a.sold()) return a;
    const QVariant balance = cmd.value("@rtotalbal"), barcode = cmd.value("@printbar"),
                   full = cmd.value("@tktfull_print");
    if (barcode.isNull()) throw db::DbError("The server sold a ticket without a barcode.");
    a.barcode = barcode.toString();
    // A null balance converts to 0 below, so complete is what tells a missing balance from a real
    // 0. The sale flow asks for the balance separately when it is false.
    a.complete = !balance.isNull() && !full.isNull();
    a.balance = balance.toDouble();
    a.fullPrint = fmt::trim(full.toString());
    return a;
}

} // namespace tx
