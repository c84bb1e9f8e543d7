// The terminal's calls to the game server, each with the answer it must get, run on both ways a game
// server is reached: PostgreSQL through its own driver, and the SQL Server way (ODBC: the same
// connection text, "{CALL}" texts, bindings, output buffers and row reading as for a SQL Server)
// through a real ODBC driver, the PostgreSQL one, against the same reference server. One table
// serves both, so that the two cannot drift apart. A link cut during a sale on either way is seen as
// a lost link: the sale is asked about, never sold twice. The settlement's pass over a screen's
// pending draws writes the query mark unless its caller has, and reads the lucky-retailer notice once
// the game's lucky draw is settled.
#include "app/logincalls.h"
#include "app/serverlink.h"
#include "app/services.h"
#include "app/session.h"
#include "platform/db/connection.h"
#include "platform/os/clock.h"
#include "platform/os/settings.h"
#include "shared/reporttexts.h"
#include "support/faultproxy.h"
#include "support/terminalfixture.h"
#include "support/testmain.h"
#include "transactions/cancel.h"
#include "transactions/claim.h"
#include "transactions/duplicate.h"
#include "transactions/indoubtflow.h"
#include "transactions/indoubtsales.h"
#include "transactions/linkfailure.h"
#include "transactions/localstore.h"
#include "transactions/outlet.h"
#include "transactions/pending.h"
#include "transactions/pendingdraws.h"
#include "transactions/reports.h"
#include "transactions/results.h"
#include "transactions/sale.h"
#include "transactions/saleflow.h"
#include "transactions/settlement.h"
#include "transactions/stockistcancel.h"
#include "transactions/ticketlist.h"

#include <QRegularExpression>
#include <QtTest>
#include <functional>
#include <memory>

using testsupport::FaultProxy;
using testsupport::RefServer;
using testsupport::TerminalFixture;

namespace {

// How the terminal reaches the game server.
enum class Path { Postgres, Odbc };

// Bound, not copied: the fixture's date is read when a test runs. A copy made at static
// initialisation may be made before the fixture's own date is (clang orders them so) and be empty.
const QDate& kDay = TerminalFixture::kDay;

// A value as the table writes it, with its kind: a number that came back as a text, or a date as a
// date-time, shows.
QString shown(const QVariant& v) {
    // Tested before the type, because a null value can still carry a type: a NULL number column
    // would otherwise be written as i0 and pass for a real zero.
    if (v.isNull()) return "NULL";
    // Both integer widths get the same "i" mark, so a driver that returns a 64-bit number where
    // the other returns a 32-bit one gives the same answer. A number returned as a double gets "d"
    // and fails the comparison.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return "i" + QString::number(v.toLongLong());
    case QMetaType::Double:
        // Fifteen significant digits without trailing zeros: 80.0 is written d80, while a rounding
        // error within those digits would still show.
        return "d" + QString::number(v.toDouble(), 'g', 15);
    case QMetaType::Bool:
        return v.toBool() ? "true" : "false";
    case QMetaType::QString:
        return "'" + v.toString() + "'";
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QTime:
        return v.toTime().toString("HH:mm:ss.zzz");
    case QMetaType::QDateTime:
        return v.toDateTime().toString("yyyy-MM-dd HH:mm:ss.zzz");
    default:
        // A type outside the cases above is written with its type name, so an unexpected kind from
        // a driver fails the comparison and says what it was.
        return QString(v.typeName()) + ":" + v.toString();
    }
}

// An absent text is written as none without quotes, which keeps it apart from an empty text,
// written as two quotes, and from NULL in the overload above.
QString shown(const std::optional<QString>& v) {
    return v ? "'" + *v + "'" : QString("none");
}

QString shown(const tx::ListedTicket& t) {
    // The first six fields are joined as they stand. The five that depend on the draw's result go
    // through shown, so that a ticket still waiting reads "none" five times and not as five
    // blanks.
    return QStringList{t.barcode,      t.drawNo,           t.gtype,         t.price,          t.playDetails,
                       t.amount,       shown(t.winAmount), shown(t.result), shown(t.jackpot), shown(t.win),
                       shown(t.status)}
        .join(" | ");
}

// A sale as the screens send it, for one draw.
tx::SaleRequest cardSale(const QString& played, qint64 quantity, int drawNo, const QTime& at) {
    // The amount follows from the quantity at 2.00 a piece, so the balances in the table can be
    // checked by hand: quantity 3 costs 6.00 and takes an outlet from 10000.00 to 9994.00.
    tx::SaleRequest r;
    r.retailerId = "1001";
    r.stockistId = "S01";
    r.stockistName = "Demo Stockist";
    r.played = played;
    r.quantity = quantity;
    r.amount = 2.0 * double(quantity);
    r.gtype = "CARD12";
    r.mrp = 2;
    r.drawNo = drawNo;
    r.drawTime = at;
    return r;
}

tx::SaleRequest partsSale(const QString& gtype, const QString& s, const QString& d, const QString& t,
                          qint64 quantity, const QString& drawTime) {
    // Starts from a card sale for draw 301 with no played text and a null time, then replaces what
    // differs. The price becomes 1, so the amount equals the quantity, and the draw's time travels
    // as text in drawTimeText.
    tx::SaleRequest r = cardSale({}, quantity, 301, {});
    r.parts = tx::SaleRequest::Parts::Three;
    r.singles = s;
    r.doubles = d;
    r.triples = t;
    r.amount = double(quantity);
    r.gtype = gtype;
    r.mrp = 1;
    r.drawTimeText = drawTime;
    // RASI sales alone set the width of the triples field; a TC sale keeps the default of
    // SaleRequest. The longest-list call further down depends on it, since its triples text has
    // 11,999 characters.
    if (gtype == "RASI") r.triplesField = protocolfields::length(protocolfields::Field::RasiTriples);
    return r;
}

QString sold(const tx::SaleAnswer& a) {
    // A refused sale goes through the same line as a good one: the answer for a closed draw is its
    // message, 0.00, two blanks and "incomplete", which also proves that no barcode came with the
    // refusal.
    return QStringList{a.message, QString::number(a.balance, 'f', 2), a.barcode, a.fullPrint,
                       a.complete ? "complete" : "incomplete"}
        .join(" | ");
}

// What a window shows and does, as a list of what happened.
class RecordingView : public tx::SaleView {
public:
    // Texts and settled sales go into one list in the order they happen, so a test can check both
    // the first thing the view was told and that nothing was said at all.
    QStringList seen;
    int linksLost = 0;
    void show(const QString& text, tx::Notice, const QString&) override { seen << text; }
    void showBalance() override {}
    // Tells the flow that this view prints no tickets, so the tests need no printer.
    bool printsTickets() const override { return false; }
    // The prefix "sold " keeps this event apart from the notices in the same list; the link-cut
    // test compares the first entry with it to see that the doubtful sale was found on the server.
    void soldInDoubt(const tx::InDoubtSale&, const QString& barcode) override { seen << "sold " + barcode; }
    void linkLost() override { ++linksLost; }
    // Does nothing: the link-cut test starts the settling itself, and so decides when the sale is
    // asked about.
    void offerReconnect() override {}
    // Answers yes at once, with no window and no delay, so a flow that asks to wait goes straight
    // on.
    bool wait() override { return true; }
    void endWait() override {}
};

tx::SaleOrder cardOrder(const QString& played, qint64 quantity) {
    tx::SaleOrder o;
    // Draw number 0 and a null time stand in the request because the real draws are handed to
    // SaleFlow::sell separately. One order can then be sold for several draws, as the call with
    // draws 61, 62 and 63 does.
    o.request = cardSale(played, quantity, 0, {});
    // The local copy repeats the stake in its own form, with the price as the text "2.00". Its
    // figures must agree with the request above, or the local list would show something other than
    // what was sold.
    o.copy.gtype = "CARD12";
    o.copy.price = "2.00";
    o.copy.playDetails = played;
    o.copy.quantity = quantity;
    o.copy.amount = 2.0 * double(quantity);
    return o;
}

tx::SaleDraw draw(int number, const QTime& at) {
    // The same time is given as a QTime and as two texts. With AP in the format Qt counts hours to
    // 12, without it to 24: 10:10 gives "10:10:00 AM" and "10:10:00", and 14:05 would give
    // "02:05:00 PM" and "14:05:00".
    return {number, at, at.toString("hh:mm:ss AP"), {}, at.toString("hh:mm:ss")};
}

QStringList serverTickets() {
    QStringList out;
    // Ordered by sl, because the place in this list becomes the ticket's name, #1, #2 and so on,
    // in withTicketNames. The query goes through the reference server's admin call and not the
    // session's connection, so the link-cut test can use it after the cut.
    for (db::Recordset rs = RefServer::get().admin("SELECT barcode FROM trans_details ORDER BY sl");
         !rs.eof(); rs.moveNext())
        out << rs.field(0).toString().trimmed();
    return out;
}

// One call of the table: what it does (its steps may set the server up first) and the answer it
// must get, on either path.
struct Call {
    const char* name;
    // The steps may throw, on a failed preparation or a database error; tst_calls::call catches it
    // and fails that row with the text.
    std::function<QStringList()> run;
    QStringList answer;
};

// The value of an answer that must have one; its absence fails the call.
template <typename T> const T& must(const std::optional<T>& v, const char* what) {
    // The reference returned points into the optional that was passed in. Callers hand over
    // temporaries, so they copy the value, or use it within the same expression; a reference kept
    // to it would outlive the temporary.
    if (!v) throw std::runtime_error(std::string("no ") + what);
    return *v;
}

QStringList sellOrFail(const tx::SaleRequest& r) {
    // A preparation sale that is refused stops the call here with the server's message, instead of
    // surfacing later as a puzzling difference in the answer. The barcode comes back as a list of
    // one, from which callers take value(0).
    const tx::SaleAnswer a = tx::buy(r);
    if (!a.sold()) throw std::runtime_error(("not sold: " + a.message).toStdString());
    return {a.barcode};
}

QString settleDraw(const QString& gtype, int mrp, int drawNo, const QString& result, const QString& jackpot) {
    // The result goes in first, since settle refuses a draw that has none, as the call "settlement
    // before the result" shows. The cast to date gives the server the type of the first argument
    // on a bare placeholder.
    RefServer::get().admin("SELECT ref_set_result(?::date, ?, ?, ?, ?, ?)",
                           {kDay, gtype, mrp, drawNo, result, jackpot});
    const tx::Settlement s = tx::settle(kDay, "1001", drawNo, mrp, gtype);
    QStringList wins;
    for (const tx::TicketWin& t : s.tickets)
        wins << t.barcode + " " + shown(t.winAmount);
    return QString(s.ok ? "OK" : "refused") + " | " + wins.join(", ") + " | total " +
           QString::number(s.totalWin);
}

// A claim's status is the server clock's time of the claim, to the minute here.
QString claimed(const tx::ClaimAnswer& a) {
    // The status is cut to 16 characters, the length of "17/12/2026 10:10", which drops the
    // seconds: the server's clock may have moved on by a few of them.
    return QStringList{a.message, QString::number(a.balance, 'f', 2), QString::number(a.won, 'f', 2),
                       a.status.left(16)}
        .join(" | ");
}

// The RASI list of every triple at 999: 11,999 characters, the longest a ticket holds.
QString everyRasiTriple() {
    // 12 letters times 100 numbers make 1200 items such as "A00 * 999", 9 characters each. That is
    // 10,800 characters, and the 1199 commas bring it to 11,999.
    QStringList items;
    for (int s = 0; s < 12; ++s)
        for (int n = 0; n < 100; ++n)
            items << QString("%1%2 * 999").arg(QChar('A' + s)).arg(n, 2, 10, QChar('0'));
    return items.join(',');
}

const std::vector<Call>& calls() {
    // Built on the first use, once, and then kept: call_data stores positions in this table and
    // call looks them up again. Each entry starts from the state that init sets up, so balances
    // count from 10000 and draw 60 of CARD12 at 2 is already drawn.
    static const std::vector<Call> table = {
        {"login: the outlet's record",
         [] {
             // The record is copied out of the temporary optional. The unknown outlet 9999 is
             // asked for as well, because it must come back as "no record" and not as an error or
             // an empty record.
             const app::OutletRecord r = must(app::outletRecord("1001"), "outlet record");
             const std::optional<app::OutletRecord> none = app::outletRecord("9999");
             return QStringList{r.clientId,
                                r.password,
                                r.status,
                                r.stockistId,
                                r.stockistName,
                                r.printTicketFull,
                                QString::number(r.amount, 'f', 2),
                                r.creditLimit ? QString::number(*r.creditLimit, 'f', 2) : "no limit",
                                none ? "9999 found" : "9999 none"};
         },
         {"1001", "demo1001", "ACTIVE", "S01", "Demo Stockist", "Y", "10000.00", "500000.00", "9999 none"}},
        {"login: version, news line, exit password",
         [] {
             return QStringList{app::serverVersion(), app::newsLine(), app::exitPassword()};
         },
         {"3.1", "Welcome to the Vexomar network. Draws every 10 minutes, all day.", "maint2857"}},
        {"login: recorded (onoff_TER)",
         [] {
             // The time given here must reach client_info as the text "2026/12/17 10:00:05 AM".
             // The query below reads it beside the rows of login_log, which init emptied, so a
             // record count of 1 also proves that the login was logged exactly once.
             app::recordLogin("1001", 10000, QDateTime(kDay, QTime(10, 0, 5)));
             db::Recordset rs = RefServer::get().admin(
                 "SELECT (SELECT last_login FROM client_info WHERE clientid = '1001'), loginid, type "
                 "FROM login_log");
             return QStringList{rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(),
                                QString::number(rs.recordCount())};
         },
         {"2026/12/17 10:00:05 AM", "1001", "Retailor", "1"}},
        {"login: the directory's answer (db_con)",
         [] {
             // The directory is opened before its entry is read. Port, password and catalog belong
             // to the running reference server, so each is replaced by a plain word when it
             // matches; a wrong one is shown as it came and fails the comparison.
             app::openipserver();
             const app::DirectoryEntry e = app::directoryEntry();
             const db::ConnectionInfo game = RefServer::get().gameInfo();
             return QStringList{e.provider,
                                e.host,
                                e.port == QString::number(game.port) ? "port" : e.port,
                                e.user,
                                e.password == game.password ? "password" : e.password,
                                e.catalog == game.catalog ? "catalog" : e.catalog,
                                e.timeout};
         },
         {"postgres", "127.0.0.1", "port", "vxgame", "password", "catalog", "30"}},
        {"login: the server clock, balance and lucky retailer",
         [] {
             // Sets the terminal's clock from the server before os::Clock is read below. The
             // answer is compared to the minute, so the seconds that pass between the two steps do
             // not matter.
             app::servertime();
             // Finds the row that init puts into luckytab for the day. The answer shows its date
             // with slashes and the amount as the plain text 5000.
             const std::optional<tx::LuckyRetailer> lucky = tx::luckyRetailer(kDay);
             return QStringList{os::Clock::now().toString("yyyy-MM-dd HH:mm"),
                                QString::number(must(tx::outletBalance("1001"), "balance"), 'f', 2),
                                tx::outletBalance("9999") ? "9999 has a balance" : "9999 none",
                                lucky ? lucky->date + " " + lucky->id + " " + lucky->amount
                                      : "no lucky retailer"};
         },
         {"2026-12-17 10:00", "10000.00", "9999 none", "2026/12/17 1001 5000"}},
        {"sale of one draw",
         [] {
             return QStringList{sold(tx::buy(cardSale("KS * 1,QH * 2", 3, 61, QTime(10, 10)))),
                                serverTickets().join(",")};
         },
         {"ok | 9994.00 | #1 | Y | complete", "#1"}},
        {"sale refused (the draw is closed), no bet text is NULL",
         [] {
             // Draw 60 was at 10:00, init sets the server's clock to 10:00:05, and the draw
             // already has a result, so this sale must be refused. The ticket list at the end
             // shows that it left nothing behind.
             tx::SaleRequest late = cardSale("KS * 1", 1, 60, QTime(10, 0));
             // The second sale goes out in the Doubles form with its singles, doubles and triples
             // left as null strings. It must be taken all the same: 1.00 is paid, leaving 9999.00,
             // and it becomes #1 because the first sale stored no ticket.
             tx::SaleRequest digit = cardSale("A05 * 1", 1, 61, QTime(10, 8));
             digit.parts = tx::SaleRequest::Parts::Doubles;
             digit.gtype = "DIGIT";
             digit.mrp = 1;
             digit.amount = 1;
             return QStringList{sold(tx::buy(late)), sold(tx::buy(digit)), serverTickets().join(",")};
         },
         {"Draw Closed | 0.00 |  |  | incomplete", "ok | 9999.00 | #1 | Y | complete", "#1"}},
        {"sale of several draws",
         [] {
             RecordingView view;
             tx::SaleFlow flow(view);
             // One order, three draws, so three tickets of 4.00 each: 10000 less 12 leaves 9988.00
             // in the session's own balance. The outcome's 0 is the number of its end value.
             const tx::SaleOutcome out =
                 flow.sell(cardOrder("JC * 2", 2),
                           {draw(61, QTime(10, 10)), draw(62, QTime(10, 20)), draw(63, QTime(10, 30))});
             QStringList local;
             // Read from the terminal's own list, which gives the latest ticket first, while
             // serverTickets gives the oldest first. That is why the two expected texts run in
             // opposite directions.
             for (const tx::ListedTicket& t : tx::TicketList::today(kDay, {"CARD12"}))
                 local << t.barcode + " " + t.drawNo;
             return QStringList{QString::number(int(out.end)) + " sold " + QString::number(out.sold.size()),
                                QString::number(app::session().outletbal, 'f', 2),
                                serverTickets().join(","),
                                local.join(","),
                                view.seen.join(" / "),
                                tx::InDoubtSales::empty() ? "nothing in doubt" : "in doubt"};
         },
         {"0 sold 3", "9988.00", "#1,#2,#3", "#3 63,#2 62,#1 61", "", "nothing in doubt"}},
        {"settlement",
         [] {
             const QString win = sellOrFail(cardSale("KS * 2,QH * 1", 3, 61, QTime(10, 10))).value(0);
             const QString lose = sellOrFail(cardSale("JD * 1", 1, 61, QTime(10, 10))).value(0);
             // Draw 62 has a result but no tickets. Settling it is still a success with an empty
             // list and a total of 0, and the two tickets of draw 61 stay out of it.
             const QString none = settleDraw("CARD12", 2, 62, "KS", "n");
             // A stake of 2 on KS pays 40 without a jackpot, as the claim call shows; with "y2" it
             // is doubled to 80. The stake on QH adds nothing, and the ticket on JD is listed with
             // 0.
             const QString drawn = settleDraw("CARD12", 2, 61, "KS", "y2");
             // Settling the same draw again must not be refused: it returns the same two tickets
             // with the same winnings. This second answer is also the one whose result, jackpot,
             // win and status are checked.
             const tx::Settlement again = tx::settle(kDay, "1001", 61, 2, "CARD12");
             QStringList rows;
             for (const tx::TicketWin& t : again.tickets)
                 rows << QStringList{t.barcode,        shown(t.winAmount), shown(t.result),
                                     shown(t.jackpot), shown(t.win),       shown(t.status)}
                             .join(" ");
             return QStringList{none, drawn} + rows;
         },
         {"OK |  | total 0", "OK | #1 d80, #2 d0 | total 80", "#1 d80 'KS' 'y2' 'Y' 'WIN'",
          "#2 d0 'KS' 'y2' 'N' 'NO WIN'"}},
        {"settlement before the result",
         [] {
             // A ticket is sold first, so the empty list in the answer comes from the refusal and
             // not from a draw without tickets.
             sellOrFail(cardSale("KS * 1", 1, 61, QTime(10, 10)));
             const tx::Settlement s = tx::settle(kDay, "1001", 61, 2, "CARD12");
             return QStringList{s.ok ? "OK" : "refused", QString::number(s.tickets.size())};
         },
         {"refused", "0"}},
        {"claim",
         [] {
             const QString b = sellOrFail(cardSale("KS * 2", 2, 61, QTime(10, 10))).value(0);
             const QString lost = sellOrFail(cardSale("QD * 1", 1, 61, QTime(10, 10))).value(0);
             // Asked before the result is set, and kept in a variable for that reason: the same
             // claim made after the next line would be paid.
             const QString waiting = tx::claim(b, "1001").message;
             RefServer::get().admin("SELECT ref_set_result(?::date, 'CARD12', 2, 61, 'KS', 'n')", {kDay});
             // Moves the server past the draw's time of 10:10. The claim is stamped with this
             // clock, hence 10:10 in the expected status.
             RefServer::get().setClock(QDateTime(kDay, QTime(10, 10, 30)));
             // Two tickets of 4.00 and 2.00 leave 9994.00, and the winning 40.00 brings the
             // balance to 10034.00.
             const tx::ClaimAnswer paid = tx::claim(b, "1001");
             // A braced list is evaluated from left to right, so the repeated claim comes after
             // the paid one. Its message is cut to 36 characters, which ends right after the date.
             // The last claim comes from outlet 1002, which init blocks, and is refused for the
             // outlet and not for the ticket.
             return QStringList{waiting,
                                claimed(paid),
                                tx::claim(b, "1001").message.left(36),
                                tx::claim(lost, "1001").message,
                                tx::claim("123456789012345", "1001").message,
                                tx::claim(b, "1002").message};
         },
         {"Result Not Declared", "ok | 10034.00 | 40.00 | 17/12/2026 10:10",
          "Ticket Already Claimed On 17/12/2026", "Not A Winning Ticket", "Invalid Barcode",
          "Retailer Blocked,Contact Camp Office"}},
        {"cancel",
         [] {
             // Five pieces cost 10.00, so a balance of exactly 10000.00 after the cancel shows
             // that the whole amount was returned. The second cancel must not return it again: it
             // brings a message, 0.00 and no status.
             const QString b = sellOrFail(cardSale("KS * 1,QH * 4", 5, 61, QTime(10, 10))).value(0);
             const tx::CancelAnswer a = tx::cancel(b, "1001");
             const tx::CancelAnswer again = tx::cancel(b, "1001");
             return QStringList{a.message,     QString::number(a.balance, 'f', 2),     a.status,
                                again.message, QString::number(again.balance, 'f', 2), again.status};
         },
         {"ok", "10000.00", "CANCELLED", "Ticket Already Cancelled", "0.00", ""}},
        {"status list: today's tickets from the server (BARCODE_DETAILS)",
         [] {
             const QString a = sellOrFail(cardSale("KS * 1", 1, 61, QTime(10, 10))).value(0);
             sellOrFail(cardSale("QH * 2", 2, 62, QTime(10, 20)));
             // Cancelled before the draw is settled. The later result fills in the ticket's result
             // and win fields, but its status must remain CANCELLED and not turn into a losing
             // one.
             tx::cancel(a, "1001");
             settleDraw("CARD12", 2, 61, "QH", "n");
             // The refresh comes after the sale, the cancel and the settlement, so that the local
             // file takes in the outcome of all three.
             app::lasttenrefresh();
             QStringList out;
             for (const tx::ListedTicket& t : tx::TicketList::today(kDay, {"CARD12"}))
                 out << shown(t);
             // The raw rows are checked too, because the list above does not show the date, time
             // and quantity. Here the date and time are stored as texts, the quantity as a whole
             // number and the amount as a double. The order is by draw, the reverse of the list.
             db::Recordset local = app::session().localdb().execute(
                 "select TDATE, DTIME, TQ, TAMT from lastten order by DRAWNO");
             for (; !local.eof(); local.moveNext())
                 out << QStringList{shown(local["TDATE"]), shown(local["DTIME"]), shown(local["TQ"]),
                                    shown(local["TAMT"])}
                            .join(" ");
             return out;
         },
         {"#2 | 62 | CARD12 | 2.00 | QH * 2 | 4 | none | none | none | none | none",
          "#1 | 61 | CARD12 | 2.00 | KS * 1 | 2 | '0' | 'QH' | 'n' | 'N' | 'CANCELLED'",
          "'2026-12-17' '10:10:00' i1 d2", "'2026-12-17' '10:20:00' i2 d4"}},
        {"pending list (TER_PEND_BARCODE)",
         [] {
             // Three kinds of ticket: a winner not yet claimed, a loser, and one whose draw has no
             // result yet. The first and third are pending; #2, the loser, must be missing from
             // the answer.
             const QString win = sellOrFail(cardSale("KS * 1", 1, 61, QTime(10, 10))).value(0);
             sellOrFail(cardSale("QH * 1", 1, 61, QTime(10, 10)));
             sellOrFail(cardSale("JS * 3", 3, 62, QTime(10, 20)));
             settleDraw("CARD12", 2, 61, "KS", "n");
             const tx::PendingList list = tx::pendingTickets(kDay, "1001");
             // An unknown outlet is a refusal with a message, which the refused flag keeps apart
             // from a known outlet that has nothing pending.
             const tx::PendingList nobody = tx::pendingTickets(kDay, "9999");
             QStringList out{list.message + (list.refused ? " refused" : " listed")};
             for (const tx::ListedTicket& t : list.tickets)
                 out << shown(t);
             out << nobody.message + (nobody.refused ? " refused " : " listed ") +
                        QString::number(nobody.tickets.size());
             return out;
         },
         {"OK listed", "#1 | 61 | CARD12 | 2.00 | KS * 1 | 2 | '20' | 'KS' | 'n' | 'Y' | 'WIN'",
          "#3 | 62 | CARD12 | 2.00 | JS * 3 | 6 | none | none | none | none | none",
          "Invalid Retailer Id refused 0"}},
        {"duplicate of a ticket",
         [] {
             const QString b = sellOrFail(cardSale("KS * 1,QH * 2", 3, 61, QTime(10, 10))).value(0);
             const tx::DuplicateTicket t = must(tx::DuplicateTicket::find(b, "1001"), "ticket");
             // Another outlet asks for the same barcode and must get nothing, so a copy can be had
             // by the outlet that sold the ticket and not by 1003.
             const bool other = tx::DuplicateTicket::find(b, "1003").has_value();
             // Price, quantity and amount come back as texts: 3 pieces at 2.00 are "6". The bets
             // hold 4 entries for a card ticket too, although the card stake is in "played".
             return QStringList{t.day.toString(Qt::ISODate),
                                t.gametype,
                                t.price,
                                t.quantity,
                                t.amount,
                                t.drawNo,
                                t.bets.value("played"),
                                QString::number(t.bets.size()),
                                other ? "another outlet's found" : "mine only"};
         },
         {"2026-12-17", "CARD12", "2.00", "3", "6", "61", "KS * 1,QH * 2", "4", "mine only"}},
        {"reports: sales summary and detail",
         [] {
             // Sales of 10.00 and 2.00, the second cancelled, and a win of 5 times 20 that is
             // claimed. In the report this gives 12 sold, 2 cancelled, 10 left and 100 won, and
             // the last column is 10 less 100, which is -90.
             const QString b = sellOrFail(cardSale("KS * 5", 5, 61, QTime(10, 10))).value(0);
             const QString c = sellOrFail(cardSale("QH * 1", 1, 62, QTime(10, 20))).value(0);
             tx::cancel(c, "1001");
             settleDraw("CARD12", 2, 61, "KS", "n");
             tx::claim(b, "1001");
             QStringList out;
             // The summary gives one row with no date. The detail gives a row for the day and then
             // a total, again with no date. The day before is in the range but had no sales, so it
             // gets no row.
             for (const tx::SalesReportType type :
                  {tx::SalesReportType::Summary, tx::SalesReportType::Detail})
                 for (const tx::SalesRow& r : tx::salesReport(kDay.addDays(-1), kDay, "1001", type)) {
                     QStringList row{shown(r.date)};
                     for (const QVariant& v : r.amounts)
                         row << shown(v);
                     out << row.join(" ");
                 }
             // A range without sales must give no rows at all, not even a total of zeros.
             out << QString::number(
                 tx::salesReport(kDay.addDays(1), kDay.addDays(2), "1001", tx::SalesReportType::Detail)
                     .size());
             return out;
         },
         {"NULL d12 d2 d10 d10 d100 d10000 d0 d-90", "2026-12-17 d12 d2 d10 d10 d100 d10000 d0 d-90",
          "NULL d12 d2 d10 d10 d100 d10000 d0 d-90", "0"}},
        {"reports: results of a day",
         [] {
             // Two more results beside the one from init. Draw 61 at price 5 is at 10:06, while at
             // price 2 it is at 10:10: a draw's number fixes its time only together with the
             // price.
             RefServer::get().admin("SELECT ref_set_result(?::date, 'CARD12', 5, 61, 'JH', 'y3')", {kDay});
             RefServer::get().admin("SELECT ref_set_result(?::date, 'TC', 1, 300, '507', 'n')", {kDay});
             QStringList out;
             const auto report = [&](const reporttexts::ResultFilter& f) {
                 for (const tx::ResultRow& r : tx::resultReport(f))
                     out << QStringList{shown(r.drawNo), shown(r.drawTime), shown(r.game),
                                        shown(r.mrp),    shown(r.result),   shown(r.jackpot)}
                                .join(" ");
                 // Closes each report, so that rows cannot slip unnoticed from one report to the
                 // next and an empty report still leaves a mark. The last query, for the day
                 // before, leaves nothing but this.
                 out << "--";
             };
             // An absent game or price means no limit on it. The three queries for the day narrow
             // step by step: three results, then two for CARD12, then one at price 5.
             report({"2026/12/17", std::nullopt, std::nullopt, {}});
             report({"2026/12/17", QString("CARD12"), std::nullopt, {}});
             report({"2026/12/17", QString("CARD12"), 5, {}});
             report({"2026/12/16", std::nullopt, std::nullopt, {}});
             return out;
         },
         {"i60 10:00:00.000 'CARD12' '2' 'QH' 'n'", "i300 10:00:00.000 'TC' '1' '507' 'n'",
          "i61 10:06:00.000 'CARD12' '5' 'JH' 'y3'", "--", "i60 10:00:00.000 'CARD12' '2' 'QH' 'n'",
          "i61 10:06:00.000 'CARD12' '5' 'JH' 'y3'", "--", "i61 10:06:00.000 'CARD12' '5' 'JH' 'y3'", "--",
          "--"}},
        {"reports: a date the server cannot read is its error, not an empty report",
         [] {
             try {
                 // Month 13 cannot be read as a date. The terminal passes the text on, and the
                 // server's refusal has to arrive as an exception.
                 tx::resultReport({"2026/13/45", std::nullopt, std::nullopt, {}});
                 return QStringList{"no error"};
             } catch (const db::DbError& e) {
                 // Number and state must be the same on both paths, and the error must not count
                 // as a lost link, or a plain refusal would be handled as a cut line. The last
                 // item runs a good report on the same connection: it still works, and finds the
                 // one result from init.
                 return QStringList{QString::number(e.number()), e.state(),
                                    e.description().contains("out of range") ? "says out of range"
                                                                             : e.description(),
                                    tx::isLinkFailure(e) ? "link lost" : "refused by the server",
                                    QString::number(tx::resultReport({"2026/12/17", {}, {}, {}}).size())};
             }
         },
         {"22008", "22008", "says out of range", "refused by the server", "1"}},
        {"reports: the ledger",
         [] {
             const QString b = sellOrFail(cardSale("KS * 5", 5, 61, QTime(10, 10))).value(0);
             const QString c = sellOrFail(cardSale("QH * 1", 1, 62, QTime(10, 20))).value(0);
             tx::cancel(c, "1001");
             settleDraw("CARD12", 2, 61, "KS", "n");
             tx::claim(b, "1001");
             QStringList out;
             using Column = tx::Ledger::Column;
             // Four events come back, the latest first: the claim, the cancel, the sale of #2 and
             // the sale of #1. Each opening balance is therefore the closing balance of the row
             // below it: 10000 to 9990, to 9988, to 9990, to 10090.
             const tx::Ledger ledger = tx::partyLedger(kDay, kDay, "1001");
             for (int e = 0; e < ledger.size(); ++e) {
                 QStringList row{shown(ledger.value(e, Column::Date)),
                                 ledger.value(e, Column::Time).toTime().toString("HH:mm"),
                                 shown(ledger.value(e, Column::Barcode))};
                 // Walks the remaining columns by number, so it relies on the Column values
                 // running without a gap from OpeningBalance to the last one before kColumns. The
                 // loop's c hides the barcode c, which is no longer needed here.
                 for (int c = int(Column::OpeningBalance); c < tx::Ledger::kColumns; ++c)
                     row << shown(ledger.value(e, Column(c)));
                 out << row.join(" ");
             }
             out << QString::number(tx::partyLedger(kDay.addDays(1), kDay.addDays(1), "1001").size());
             return out;
         },
         {"2026-12-17 10:00 '#1' d9990 d0 d0 d100 d0 d0 d500000 d10090",
          "2026-12-17 10:00 '#2' d9988 d0 d0 d0 d2 d2 d500000 d9990",
          "2026-12-17 10:00 '#2' d9990 d2 d2 d0 d0 d0 d500000 d9988",
          "2026-12-17 10:00 '#1' d10000 d10 d10 d0 d0 d0 d500000 d9990", "0"}},
        {"results: a draw's result, the latest ones, the query mark",
         [] {
             // An earlier draw is added after draw 60 was, so the order of the latest results has
             // to come from the draw numbers or times and not from the order of entry.
             RefServer::get().admin("SELECT ref_set_result(?::date, 'CARD12', 2, 59, 'JS', 'y8')", {kDay});
             // An afternoon time is used to check the 12-hour form: 14:05:09 must be stored as
             // 02:05:09 PM.
             tx::markQuery("1001", QDateTime(kDay, QTime(14, 5, 9)));
             const tx::DrawResult r = must(tx::drawResult(kDay, "CARD12", 2, 60), "result");
             QStringList out{shown(r.gtype) + " " + shown(r.mrp) + " " + QString::number(r.drawNo) + " " +
                             r.drawTime.toString("HH:mm:ss") + " " + r.code + " " + shown(r.jackpot)};
             // A draw without a result gives an empty optional and not an error.
             out << (tx::drawResult(kDay, "CARD12", 2, 61) ? "61 drawn" : "61 not drawn");
             for (const tx::DrawResult& d : tx::latestResults(kDay, "CARD12", 2, 5))
                 out << QString::number(d.drawNo) + " " + d.code;
             out << RefServer::get()
                        .admin("SELECT last_qtime FROM client_info WHERE clientid = '1001'")
                        .field(0)
                        .toString();
             return out;
         },
         {"'CARD12' '2' 60 10:00:00 QH 'n'", "61 not drawn", "60 QH", "59 JS", "2026/12/17 02:05:09 PM"}},
        {"results: today's into the local file (TERGET_RESULT)",
         [] {
             RefServer::get().admin("SELECT ref_set_result(?::date, 'TC', 1, 300, '507', 'y2')", {kDay});
             // Copies the day's results into the local result_details table, which is then read
             // directly. GMAE_MRP is the column's actual spelling there, so the query has to use
             // it.
             app::resultrefresh();
             QStringList out;
             db::Recordset local = app::session().localdb().execute(
                 "select RDATE, DRAW_NO, DRAW_TIME, RESULT, GAME_TYPE, GMAE_MRP, JACKPOT from result_details "
                 "order by GAME_TYPE");
             for (; !local.eof(); local.moveNext()) {
                 QStringList row;
                 for (int i = 0; i < local.fieldCount(); ++i)
                     row << shown(local.field(i));
                 out << row.join(" ");
             }
             return out;
         },
         {"'2026-12-17' i60 '10:00:00' 'QH' 'CARD12' '2' 'n'",
          "'2026-12-17' i300 '10:00:00' '507' 'TC' '1' 'y2'"}},
        {"TC: sale, settlement, claim",
         [] {
             // The stakes add up to 2 + 1 + 1 + 1 = 5, which leaves 9995.00. With the result 507
             // the bets on 7, 07 and 507 match its ending, and 123 does not; the ticket gets one
             // sum for all of them.
             const tx::SaleAnswer a =
                 tx::buy(partsSale("TC", "7 * 2", "07 * 1", "507 * 1,123 * 1", 5, "10:02:00"));
             // Empty singles and triples must be accepted beside a doubles stake. This 4.00 brings
             // the balance to 9991.00, and the 3024.00 claimed later makes it 13015.00.
             const tx::SaleAnswer empty = tx::buy(partsSale("TC", "", "05 * 4", "", 4, "10:02:00"));
             const QString settled = settleDraw("TC", 1, 301, "507", "y3");
             RefServer::get().setClock(QDateTime(kDay, QTime(10, 2, 30)));
             const tx::ClaimAnswer paid = tx::claim(a.barcode, "1001");
             const tx::DuplicateTicket t = must(tx::DuplicateTicket::find(a.barcode, "1001"), "ticket");
             return QStringList{sold(a),
                                sold(empty),
                                settled,
                                claimed(paid),
                                t.bets.value("pur_sin"),
                                t.bets.value("pur_dbl"),
                                t.bets.value("pur_tpl")};
         },
         {"ok | 9995.00 | #1 | Y | complete", "ok | 9991.00 | #2 | Y | complete",
          "OK | #1 d3024, #2 d0 | total 3024", "ok | 13015.00 | 3024.00 | 17/12/2026 10:02", "7 * 2",
          "07 * 1", "507 * 1,123 * 1"}},
        {"RASI: sale, cancel with the stockist, settlement, claim",
         [] {
             const tx::SaleAnswer a =
                 tx::buy(partsSale("RASI", "B * 2", "B0 * 1", "B05 * 1,C05 * 1", 5, "10:01:00"));
             const tx::SaleAnswer b = tx::buy(partsSale("RASI", "C * 3", "", "", 3, "10:01:00"));
             // This cancel also takes the stockist's id. It returns the 3.00 of the second ticket,
             // from 9992.00 to 9995.00; the repeat is refused with a balance of 0.00.
             const tx::StockistCancelAnswer cancelled = tx::cancelWithStockist(b.barcode, "1001", "S01");
             const tx::StockistCancelAnswer again = tx::cancelWithStockist(b.barcode, "1001", "S01");
             // The cancelled ticket is still in the settlement's list, with 0. The first ticket's
             // 1232.00 is then claimed on top of 9995.00, giving 11227.00.
             const QString settled = settleDraw("RASI", 1, 301, "B05", "n");
             RefServer::get().setClock(QDateTime(kDay, QTime(10, 1, 30)));
             const tx::ClaimAnswer paid = tx::claim(a.barcode, "1001");
             return QStringList{sold(a),
                                sold(b),
                                cancelled.message + " " + QString::number(cancelled.balance, 'f', 2),
                                again.message + " " + QString::number(again.balance, 'f', 2),
                                settled,
                                claimed(paid)};
         },
         {"ok | 9995.00 | #1 | Y | complete", "ok | 9992.00 | #2 | Y | complete", "ok 9995.00",
          "Ticket Already Cancelled 0.00", "OK | #1 d1232, #2 d0 | total 1232",
          "ok | 11227.00 | 1232.00 | 17/12/2026 10:01"}},
        {"RASI: the longest triples list, there and back",
         [] {
             // The list costs 1200 times 999, or 1,198,800, far more than the usual 10000, so the
             // outlet is given 2,000,000 and 801,200 remains. init puts the balance and the limit
             // back before the next test.
             RefServer::get().admin(
                 "UPDATE client_info SET amount = 2000000, climit = NULL WHERE clientid = '1001'");
             const QString every = everyRasiTriple();
             const tx::SaleAnswer a = tx::buy(partsSale("RASI", "", "", every, 1200 * 999, "10:01:00"));
             // Brings the ticket into the local file, so that the long text is checked on two ways
             // back: from the local copy here and from the server's duplicate below.
             app::lasttenrefresh();
             const tx::LocalTicket local = must(tx::LocalStore::ticket(a.barcode), "local ticket");
             const tx::DuplicateTicket t = must(tx::DuplicateTicket::find(a.barcode, "1001"), "ticket");
             // The local details carry the prefix "TCR:", so their length is 11,999 plus 4.
             // Comparing the whole texts besides the lengths also catches characters changed on
             // the way.
             return QStringList{sold(a), QString::number(every.size()),
                                QString::number(local.playDetails.size()),
                                local.playDetails == "TCR:" + every ? "details whole" : "details changed",
                                t.bets.value("pur_tpl") == every ? "triples whole" : "triples changed"};
         },
         {"ok | 801200.00 | #1 | Y | complete", "11999", "12003", "details whole", "triples whole"}},
    };
    return table;
}

// What failed in a settlement's pass, for a failure message; empty when nothing did.
QString failure(const tx::PendingDraws::Pass& pass) {
    if (!pass.failure) return {};
    try {
        // The text of a stored exception can be reached only by throwing it again and catching it.
        std::rethrow_exception(pass.failure);
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    }
}

// The barcodes of an answer as #1, #2, ... in the order they were sold.
QStringList withTicketNames(QStringList lines) {
    // The tickets are read after the call has run, so all its sales are among them. A barcode the
    // server does not hold is left as it is and fails the comparison. Empty barcodes are skipped,
    // since an empty text would match everywhere in a line.
    const QStringList sold = serverTickets();
    for (QString& line : lines)
        for (int i = 0; i < sold.size(); ++i)
            if (!sold[i].isEmpty()) line.replace(sold[i], "#" + QString::number(i + 1));
    return lines;
}

} // namespace

// These types are carried in test rows as QVariant values. The macro specialises a Qt template, so
// it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Path)
Q_DECLARE_METATYPE(FaultProxy::Cut)
Q_DECLARE_METATYPE(tx::PendingDraws::Mark)

class tst_calls : public QObject {
    Q_OBJECT

    std::unique_ptr<TerminalFixture> terminal;

    // The session's game-server connection on a path, at a port (the server's own, or a proxy's).
    static void connect(Path path, int port) {
        // Everything but the port is the reference server's own, which lets a proxy be put in
        // between without the rest of the session noticing.
        db::ConnectionInfo info = RefServer::get().gameInfo();
        info.port = port;
        os::Settings& s = os::settings();
        if (path == Path::Odbc) {
            // The PostgreSQL driver hands a call's refcursor back as the call's rows and a boolean as
            // a bit; the rest is the terminal's own SQL Server provider.
            s.set("odbc/driver", "PostgreSQL Unicode");
            s.set("odbc/FetchRefcursors", "1");
            s.set("odbc/BoolsAsChar", "0");
            // The provider is changed in the settings and in the connection text alike, and in the
            // text both as a value and as the word that is written out; all of them have to name
            // the same way to the server.
            s.set("directory/provider", "sqloledb");
            info.provider = db::Provider::SqlOleDb;
            info.providerWord = "sqloledb";
        }
        // The text has to be in the session before the connection is reopened, so that the new
        // connection goes by this path and port.
        app::session().serverconnstr = info.toString();
        app::reopenserver();
    }

private slots:
    void init() {
        // The server is put into its starting state before the terminal exists, so the login below
        // already meets these values. Tests can then run in any order and each counts from the
        // same balance and the same single result.
        RefServer& s = RefServer::get();
        for (const char* table : {"trans_details", "result_details", "luckytab", "login_log", "party_ledger"})
            s.admin(QString("DELETE FROM %1").arg(table));
        // With automatic results on, a draw could get a result that no test has set, and the calls
        // that expect "not drawn" would depend on the time. cleanupTestCase turns them on again.
        s.admin("UPDATE server_clock SET auto_results = false");
        s.admin(
            "UPDATE client_info SET amount = 10000, climit = 500000, status = 'ACTIVE', pass = 'demo1001', "
            "print_tkt_full = 'Y', last_login = NULL, last_qtime = NULL WHERE clientid = '1001'");
        s.admin("UPDATE client_info SET status = 'BLOCKED' WHERE clientid = '1002'");
        s.admin("SELECT ref_set_result(?::date, 'CARD12', 2, 60, 'QH', 'n')", {kDay});
        s.admin("INSERT INTO luckytab VALUES (?, 'y', '1001', 5000)", {kDay});
        terminal = std::make_unique<TerminalFixture>();
        terminal->logIn();
        app::openlocal();
        // Draw 60 at 10:00 is now past, and the earliest draw sold below, RASI 301 at 10:01, is
        // still open. The calls for open and closed draws both rest on this time.
        s.setClock(QDateTime(kDay, QTime(10, 0, 5)));
    }
    // The old terminal is taken down here because assigning a new one in init would build it while
    // the old one still existed.
    void cleanup() { terminal.reset(); }
    void cleanupTestCase() { RefServer::get().admin("UPDATE server_clock SET auto_results = true"); }

    void call_data() {
        QTest::addColumn<Path>("path");
        QTest::addColumn<int>("call");
        // Each call gets one row per path, and the row carries the call's position in the table
        // rather than the call itself. The path stands first in the row's name, so a failure tells
        // at once which way it happened on.
        for (const auto& [path, name] :
             {std::pair{Path::Postgres, "PostgreSQL"}, std::pair{Path::Odbc, "ODBC"}})
            for (size_t i = 0; i < calls().size(); ++i)
                QTest::addRow("%s: %s", name, calls()[i].name) << path << int(i);
    }
    void call() {
        QFETCH(Path, path);
        QFETCH(int, call);
        connect(path, RefServer::get().gameInfo().port);
        // Makes sure that the row runs on the path it is named after; otherwise an ODBC row could
        // pass over the PostgreSQL driver and prove nothing.
        QCOMPARE(app::session().serverdb().provider(),
                 path == Path::Odbc ? db::Provider::SqlOleDb : db::Provider::Postgres);
        const Call& c = calls()[size_t(call)];
        QStringList answer;
        try {
            // The naming of tickets is inside the try as well, since it queries the server and can
            // throw too.
            answer = withTicketNames(c.run());
        } catch (const std::exception& e) {
            QFAIL(qPrintable(QString("the call failed: ") + QString::fromLocal8Bit(e.what())));
        }
        QCOMPARE(answer, c.answer);
    }

    // The link cut during a sale, on either path: the sale is seen as lost with the link, kept, and
    // asked about once the link is back; the local copy then holds exactly what the server sold, and
    // the same stakes are not sold a second time by the settling.
    void saleWithTheLinkCut_data() {
        QTest::addColumn<Path>("path");
        QTest::addColumn<FaultProxy::Cut>("cut");
        QTest::addColumn<int>("sold"); // tickets the server keeps; -1: either, as the path commits
        for (const auto& [path, name] :
             {std::pair{Path::Postgres, "PostgreSQL"}, std::pair{Path::Odbc, "ODBC"}}) {
            // The expected count follows from where the cut falls: before the call the server has
            // heard of no sale, after the commit it keeps one. In the middle of the answer either
            // is right, so -1 switches off the exact count and leaves the limit of one ticket.
            QTest::addRow("%s: before the call", name) << path << FaultProxy::Cut::BeforeCall << 0;
            QTest::addRow("%s: after the commit", name) << path << FaultProxy::Cut::AfterCommit << 1;
            QTest::addRow("%s: in the middle of the answer", name)
                << path << FaultProxy::Cut::MidAnswer << -1;
        }
    }
    void saleWithTheLinkCut() {
        QFETCH(Path, path);
        QFETCH(FaultProxy::Cut, cut);
        QFETCH(int, sold);
        FaultProxy proxy(RefServer::get().gameInfo().port);
        connect(path, proxy.port());
        RecordingView view;
        tx::SaleFlow flow(view);
        // Armed after the connection is made, so that nothing sent while connecting can set it
        // off.
        proxy.arm(cut, "Demo Stockist"); // only the sale sends the stockist's name
        const tx::SaleOutcome out = flow.sell(cardOrder("KS * 1", 1), {draw(61, QTime(10, 10))});
        // Without this check the test could go on with a link that was not cut at all.
        QVERIFY(proxy.fired());
        QCOMPARE(int(out.end), int(tx::SaleOutcome::End::Failed));
        // The view must be told of the loss once, not again for each step that fails after it, and
        // the sale must be kept as doubtful whether or not the server has it.
        QCOMPARE(view.linksLost, 1);
        QVERIFY2(!tx::InDoubtSales::empty(), qPrintable(view.seen.join(" / ")));
        // Taken before the settling and compared again afterwards: this list is what the server
        // sold on the first attempt.
        const QStringList onServer = serverTickets();
        if (sold >= 0) QCOMPARE(int(onServer.size()), sold);
        QVERIFY(onServer.size() <= 1);

        // The link is back: the sale is asked about, on the same path.
        view.seen.clear();
        // Nothing here reopens the connection, so the settling has to get back through the same
        // proxy by itself. The list was cleared just before, so its first entry is the settling's
        // own message.
        QVERIFY(tx::InDoubtFlow::settle(view));
        QCOMPARE(app::session().serverdb().provider(),
                 path == Path::Odbc ? db::Provider::SqlOleDb : db::Provider::Postgres);
        QVERIFY(tx::InDoubtSales::empty());
        QStringList local;
        for (const tx::ListedTicket& t : tx::TicketList::today(kDay, {"CARD12"}))
            local << t.barcode;
        // One comparison covers both outcomes: a ticket the server kept must now be in the local
        // list, and a sale it did not keep must leave no local copy.
        QCOMPARE(local, onServer);
        // If the settling had sent the sale again, the server would now hold one ticket more than
        // before.
        QCOMPARE(serverTickets(), onServer);
        if (onServer.isEmpty())
            QVERIFY2(view.seen.value(0).contains("it was not sold"), qPrintable(view.seen.join(" / ")));
        else
            QCOMPARE(view.seen.value(0), "sold " + onServer.value(0));
    }

    // A pass writes the query mark unless its caller has written it already this tick; either way it
    // settles the draw whose result is in.
    void pendingDraws_queryMark_data() {
        QTest::addColumn<tx::PendingDraws::Mark>("mark");
        QTest::addColumn<QString>("lastQuery");
        // The mark carries the time handed to the pass, 10:00:07, and not the server's clock,
        // which init set to 10:00:05. In the other row it stays empty, because init clears it and
        // the pass must leave it alone.
        QTest::newRow("written by the pass") << tx::PendingDraws::Mark::Write << "2026/12/17 10:00:07 AM";
        QTest::newRow("written by the caller") << tx::PendingDraws::Mark::Written << "";
    }
    void pendingDraws_queryMark() {
        QFETCH(tx::PendingDraws::Mark, mark);
        QFETCH(QString, lastQuery);
        connect(Path::Postgres, RefServer::get().gameInfo().port);
        // The pass works on the caller's set: draw 60 has its result from init and is taken out,
        // while 61 has none and stays for a later pass.
        std::set<int> pending{60, 61};
        const tx::PendingDraws::Pass pass =
            tx::PendingDraws("CARD12", 2)
                .settle(pending, "1001", "1001", QDateTime(kDay, QTime(10, 0, 7)), mark);
        // A draw without a result does not by itself set waiting: 61 is still open here, and the
        // flag must be false. If it is set, the stored failure gives the reason.
        QVERIFY2(!pass.waiting, qPrintable(failure(pass)));
        QVERIFY(pass.settled);
        QCOMPARE(pass.settled->result.drawNo, 60);
        QCOMPARE(pending, std::set<int>{61});
        // NULL and an empty text are read alike, so the row whose caller writes the mark can
        // expect an empty string.
        QCOMPARE(RefServer::get()
                     .admin("SELECT coalesce(last_qtime, '') FROM client_info WHERE clientid = '1001'")
                     .field(0)
                     .toString(),
                 lastQuery);
    }

    // The day's lucky-retailer notice is read once the game's lucky draw is settled: after draw 67
    // of CARD12 at 2, 330 of CARD16, 331 of TC and RASI; not while that draw waits for its result,
    // nor after another draw or the same draw of another price.
    void pendingDraws_luckyNotice_data() {
        QTest::addColumn<QString>("gtype");
        QTest::addColumn<int>("mrp");
        QTest::addColumn<int>("draw");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<bool>("noticed");
        // The rows around this one change one thing at a time: no result yet, the next draw, or
        // the same draw at another price. init puts the notice on the server for every row, so a
        // false in the last column means that it was not read.
        QTest::newRow("CARD12 at 2, draw 67") << "CARD12" << 2 << 67 << true << true;
        QTest::newRow("CARD12 at 2, draw 67 waiting") << "CARD12" << 2 << 67 << false << false;
        QTest::newRow("CARD12 at 2, draw 68") << "CARD12" << 2 << 68 << true << false;
        QTest::newRow("CARD12 at 5, draw 67") << "CARD12" << 5 << 67 << true << false;
        QTest::newRow("CARD16 at 1, draw 330") << "CARD16" << 1 << 330 << true << true;
        QTest::newRow("TC, draw 331") << "TC" << 1 << 331 << true << true;
        QTest::newRow("TC, draw 331 waiting") << "TC" << 1 << 331 << false << false;
        QTest::newRow("RASI, draw 331") << "RASI" << 1 << 331 << true << true;
        QTest::newRow("RASI, draw 330") << "RASI" << 1 << 330 << true << false;
    }
    void pendingDraws_luckyNotice() {
        QFETCH(QString, gtype);
        QFETCH(int, mrp);
        QFETCH(int, draw);
        QFETCH(bool, drawn);
        QFETCH(bool, noticed);
        connect(Path::Postgres, RefServer::get().gameInfo().port);
        // Each game has its own form of result, so the code has to fit the game: three digits for
        // TC, a letter and two digits for RASI, a card for the others.
        const QString code = gtype == "TC"       ? "507"
                             : gtype == "RASI"   ? "B05"
                             : gtype == "CARD16" ? "jd"
                                                 : "QD";
        // Without a result the draw stays pending, which makes the "waiting" rows. The jackpot is
        // left out of this call, as the notice does not turn on it.
        if (drawn)
            RefServer::get().admin("SELECT ref_set_result(?::date, ?, ?, ?, ?)",
                                   {kDay, gtype, mrp, draw, code});
        app::Session& s = app::session();
        // The flag must start out false, or a notice read earlier would be taken for one read by
        // this pass.
        QVERIFY(!s.luckyflag);
        std::set<int> pending{draw};
        const tx::PendingDraws::Pass pass =
            tx::PendingDraws(gtype, mrp).settle(pending, "1001", "1001", QDateTime(kDay, QTime(10, 0, 7)));
        QVERIFY2(!pass.waiting, qPrintable(failure(pass)));
        // With a result the draw is settled and leaves the set; without one neither happens, and
        // the pass still counts as free of failure.
        QCOMPARE(pass.settled.has_value(), drawn);
        QCOMPARE(pending.empty(), drawn);
        QCOMPARE(s.luckyflag, noticed);
        // The flag alone could be set without any data, so the outlet and the date are compared
        // with the row that init inserted.
        if (noticed) {
            QCOMPARE(s.luckyid, QString("1001"));
            QCOMPARE(s.luckydate, QString("2026/12/17"));
        }
    }
};

// The class with Q_OBJECT is declared in this .cpp, so the code that moc makes for it has to be
// included after it, at the end.
VX_TEST_MAIN(tst_calls)
#include "tst_calls.moc"
