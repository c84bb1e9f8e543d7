#include "indoubtsales.h"

#include "app/session.h"
#include "localstore.h"
#include "platform/db/calldeadline.h"
#include "platform/db/command.h"
#include "platform/os/clock.h"
#include "shared/formats.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace tx {

namespace {

constexpr const char* kSent = "sent";
constexpr const char* kSold = "sold";

QJsonObject requestJson(const SaleRequest& r) {
    return {{"rid", r.retailerId},
            {"sid", r.stockistId},
            {"sname", r.stockistName},
            {"played", r.played},
            {"singles", r.singles},
            {"doubles", r.doubles},
            {"triples", r.triples},
            {"parts", int(r.parts)},
            {"triplesField", r.triplesField},
            {"quantity", r.quantity},
            {"amount", r.amount},
            {"gtype", r.gtype},
            {"mrp", r.mrp},
            {"drawNo", r.drawNo},
            {"drawTime", r.drawTime.toString("HH:mm:ss")},
            {"drawTimeText", r.drawTimeText}};
}

SaleRequest requestOf(const QJsonObject& o) {
    SaleRequest r;
    r.retailerId = o["rid"].toString();
    r.stockistId = o["sid"].toString();
    r.stockistName = o["sname"].toString();
    r.played = o["played"].toString();
    r.singles = o["singles"].toString();
    r.doubles = o["doubles"].toString();
    r.triples = o["triples"].toString();
    // A call kept before the parts were written down names only a game sold as double bets.
    r.parts = o.contains("parts")       ? SaleRequest::Parts(o["parts"].toInt())
              : o["asDoubles"].toBool() ? SaleRequest::Parts::Doubles
                                        : SaleRequest::Parts::Card;
    r.triplesField = o["triplesField"].toInt(kBetField);
    r.quantity = o["quantity"].toInteger();
    r.amount = o["amount"].toDouble();
    r.gtype = o["gtype"].toString();
    r.mrp = o["mrp"].toInt();
    r.drawNo = o["drawNo"].toInt();
    r.drawTime = QTime::fromString(o["drawTime"].toString(), "HH:mm:ss");
    r.drawTimeText = o["drawTimeText"].toString();
    return r;
}

QJsonObject copyJson(const LocalTicket& t) {
    return {{"drawTime", t.drawTime}, {"gtype", t.gtype},       {"price", t.price},
            {"play", t.playDetails},  {"quantity", t.quantity}, {"amount", t.amount}};
}

LocalTicket copyOf(const QJsonObject& o, const InDoubtSale& sale) {
    LocalTicket t;
    t.day = sale.day;
    t.drawNo = sale.request.drawNo;
    t.drawTime = o["drawTime"].toString();
    t.gtype = o["gtype"].toString();
    t.price = o["price"].toString();
    t.playDetails = o["play"].toString();
    t.quantity = o["quantity"].toInteger();
    t.amount = o["amount"].toDouble();
    return t;
}

// A text the JSON writer writes as it stands: printable ASCII without a quote or a backslash.
bool plainJson(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() >= 0x20 && c.unicode() < 0x7f && c != u'"' && c != u'\\';
    });
}

QString saleText(const InDoubtSale& s) {
    // The known tickets run to every ticket of the draw on the terminal, hundreds on a busy one.
    // Plain barcodes are written into the text straight, as the writer would write them, in the
    // set's order; any other goes through the writer with the rest.
    const bool plain = std::all_of(s.known.begin(), s.known.end(), plainJson);
    QJsonArray known;
    if (!plain)
        for (const QString& b : s.known)
            known.append(b);
    const QJsonObject o{{"request", requestJson(s.request)},
                        {"day", s.day.toString(Qt::ISODate)},
                        {"entry", s.drawEntry},
                        {"game", int(s.game)},
                        {"automatic", s.automatic},
                        {"copy", copyJson(s.copy)},
                        {"draft", s.draft.toJson()},
                        {"kept", s.keptAt.toString(Qt::ISODate)},
                        {"known", known}};
    QByteArray text = QJsonDocument(o).toJson(QJsonDocument::Compact);
    if (plain && !s.known.isEmpty()) {
        QByteArray list;
        for (const QString& b : s.known) {
            list += list.isEmpty() ? "\"" : ",\"";
            list += b.toLatin1();
            list += '"';
        }
        // The only key of that name (the keys are in order, no inner object has it); a text
        // holding it would have its quotes escaped.
        static const QByteArray empty = "\"known\":[]";
        text.insert(text.indexOf(empty) + empty.size() - 1, list);
    }
    return QString::fromUtf8(text);
}

InDoubtSale saleOf(qint64 id, const QString& text) {
    const QJsonObject o = QJsonDocument::fromJson(text.toUtf8()).object();
    InDoubtSale s;
    s.id = id;
    s.request = requestOf(o["request"].toObject());
    s.day = QDate::fromString(o["day"].toString(), Qt::ISODate);
    s.drawEntry = o["entry"].toString();
    s.game = games::GameId(o["game"].toInt());
    s.automatic = o["automatic"].toBool();
    s.copy = copyOf(o["copy"].toObject(), s);
    s.draft = TicketDraft::fromJson(o["draft"].toObject());
    s.keptAt = QDateTime::fromString(o["kept"].toString(), Qt::ISODate);
    for (const QJsonValue& b : o["known"].toArray())
        s.known.insert(b.toString());
    return s;
}

struct Row {
    InDoubtSale sale;
    QString state, barcode;
};

std::vector<Row> rows() {
    std::vector<Row> out;
    for (db::Recordset rs = app::session().localdb().execute(
             "select id, state, barcode, call from indoubt where kind = 'sale' order by id");
         !rs.eof(); rs.moveNext())
        out.push_back({saleOf(rs["id"].toLongLong(), rs["call"].toString()), rs["state"].toString(),
                       fmt::trim(rs["barcode"].toString())});
    return out;
}

// The terminal's clock and the server's differ by what the last setting from the server left.
constexpr int kClockSlackSeconds = 5;

// Whether the ticket was sold while the call could still reach the server: after the row was kept
// and no later than the call's deadline after it, by the time the server's ledger gives its sale.
// A ticket the ledger does not time, or a row kept before its time was noted, is not bounded.
bool soldWithinCall(const InDoubtSale& sale, const QString& barcode) {
    if (!sale.keptAt.isValid()) return true;
    const db::Recordset rs = app::session().serverdb().execute(
        "select ttime, pur from party_ledger where tdate = ? and rid = ? and tbar = ?",
        {fmt::serverDate(sale.day), sale.request.retailerId, barcode});
    QTime soldAt;
    for (const QVariantList& row : rs.rows()) {
        const QTime t = row[0].toTime();
        if (!t.isValid()) continue;
        // The sale's own entry debits the price; a claim's or a cancel's comes later.
        if (row[1].toDouble() > 0) {
            soldAt = t;
            break;
        }
        if (!soldAt.isValid() || t < soldAt) soldAt = t;
    }
    if (!soldAt.isValid()) return true;
    const QDateTime sold(sale.day, soldAt);
    const int deadline =
        db::CallDeadline::seconds() > 0 ? db::CallDeadline::seconds() : db::CallDeadline::kDefaultSeconds;
    return sold >= sale.keptAt.addSecs(-kClockSlackSeconds) &&
           sold <= sale.keptAt.addSecs(deadline + kClockSlackSeconds);
}

// The local copy of a sold ticket, unless a refresh brought it in already.
void copyLocally(const InDoubtSale& sale, const QString& barcode) {
    if (LocalStore::ticket(barcode)) return;
    LocalTicket t = sale.copy;
    t.barcode = barcode;
    LocalStore::addTicket(t);
}

} // namespace

qint64 InDoubtSales::begin(InDoubtSale& sale, qint64 done) {
    db::Connection& local = app::session().localdb();
    sale.known.clear();
    sale.keptAt = os::Clock::now();
    local.transaction([&] {
        if (done) local.execute("delete from indoubt where id = ?", {done});
        const db::Recordset known =
            local.execute("select BARCODE from lastten where TDATE = ? and DRAWNO = ? and GTYPE = ?",
                          {sale.day, sale.request.drawNo, sale.request.gtype});
        sale.known.reserve(known.recordCount());
        for (const QVariantList& row : known.rows())
            sale.known.insert(fmt::trim(row.front().toString()));
        local.execute("insert into indoubt (kind, state, call) values ('sale', ?, ?)",
                      {QString(kSent), saleText(sale)});
        sale.id = local.scalar("select last_insert_rowid()").toLongLong();
    });
    return sale.id;
}

void InDoubtSales::sold(const InDoubtSale& sale, const QString& barcode, InDoubtSale* next, qint64 done) {
    db::Connection& local = app::session().localdb();
    local.transaction([&] {
        if (done) local.execute("delete from indoubt where id = ?", {done});
        // The copy comes from the sale as the caller wrote it, not read back from its row; the row
        // is only asked whether it still stands.
        if (!local.execute("select id from indoubt where id = ?", {sale.id}).eof()) {
            copyLocally(sale, barcode);
            local.execute("update indoubt set state = ?, barcode = ? where id = ?",
                          {QString(kSold), barcode, sale.id});
        }
        if (next) begin(*next);
    });
}

void InDoubtSales::settle(qint64 id) {
    app::session().localdb().execute("delete from indoubt where id = ?", {id});
}

bool InDoubtSales::empty() {
    // The sales alone; a clock's tick asks for every kind at once (InDoubtFlow::nothingInDoubt).
    return app::session()
               .localdb()
               .scalar("select count(*) from indoubt where kind = ?", {QStringLiteral("sale")})
               .toInt() == 0;
}

std::vector<InDoubtSale> InDoubtSales::list() {
    std::vector<InDoubtSale> out;
    for (Row& r : rows())
        out.push_back(std::move(r.sale));
    return out;
}

std::vector<Resolution> InDoubtSales::resolve() {
    std::vector<Resolution> out;
    const std::vector<Row> pending = rows();
    if (pending.empty()) return out;
    app::Session& s = app::session();
    // The tickets each day's sales are matched against: taken by one sale, a ticket is not
    // another's.
    QSet<QString> taken;
    for (const Row& r : pending)
        if (r.state == kSold) taken.insert(r.barcode);
    std::vector<std::pair<QDate, db::Recordset>> days;
    for (const Row& row : pending) {
        const InDoubtSale& sale = row.sale;
        if (row.state == kSold) {
            out.push_back({sale, row.barcode, true, {}});
            continue;
        }
        auto day = std::find_if(days.begin(), days.end(), [&](const auto& d) { return d.first == sale.day; });
        if (day == days.end()) {
            db::Command cmd(s.serverdb(), "BARCODE_DETAILS");
            cmd.in("@tdate", db::adVarChar, 10, fmt::serverDate(sale.day))
                .in("@rid", db::adVarChar, 10, sale.request.retailerId)
                .out("@emsg", db::adVarChar, 50);
            days.emplace_back(sale.day, cmd.execute());
            day = days.end() - 1;
        }
        Resolution r{sale, std::nullopt, false, {}};
        const SaleRequest& q = sale.request;
        const db::Recordset& rs = day->second;
        QStringList alike;
        for (const QVariantList& ticket : rs.rows()) {
            const QString barcode = fmt::trim(ticket[rs.indexOf("barcode")].toString());
            if (sale.known.contains(barcode) || taken.contains(barcode)) continue;
            if (fmt::trim(ticket[rs.indexOf("gametype")].toString()) != q.gtype ||
                fmt::val(ticket[rs.indexOf("DRAW_MRP")].toString()) != q.mrp ||
                ticket[rs.indexOf("dr_no")].toInt() != q.drawNo ||
                fmt::trim(ticket[rs.indexOf("TPLAYED")].toString()) != fmt::trim(q.played) ||
                ticket[rs.indexOf("tq")].toLongLong() != q.quantity ||
                fmt::round2(ticket[rs.indexOf("tamt")].toDouble()) != fmt::round2(q.amount))
                continue;
            if (!soldWithinCall(sale, barcode)) continue;
            alike << barcode;
        }
        if (alike.size() == 1) {
            r.barcode = alike.front();
            taken.insert(alike.front());
        } else if (alike.size() > 1) {
            r.alike = alike;
        }
        out.push_back(r);
    }
    // What the server said, in one local transaction: the sold ones copied and marked, the others
    // gone.
    s.localdb().transaction([&] {
        for (const Resolution& r : out) {
            if (r.printUnknown) continue;
            if (r.sold() && !r.ambiguous()) {
                copyLocally(r.sale, *r.barcode);
                s.localdb().execute("update indoubt set state = ?, barcode = ? where id = ?",
                                    {QString(kSold), *r.barcode, r.sale.id});
            } else {
                s.localdb().execute("delete from indoubt where id = ?", {r.sale.id});
            }
        }
    });
    return out;
}

} // namespace tx
