// Over-long and hostile input reaching the calls of the terminal: refused in the terminal's words
// before anything goes to the game server, and bet texts read back refused above the largest a real
// ticket holds, before they are parsed.
#include "app/logincalls.h"
#include "app/serverlink.h"
#include "app/services.h"
#include "app/session.h"
#include "app/setupcalls.h"
#include "platform/db/dberror.h"
#include "shared/protocolfields.h"
#include "support/betlists.h"
#include "support/scripteddialogs.h"
#include "support/terminalfixture.h"
#include "support/testmain.h"
#include "transactions/cancel.h"
#include "transactions/claim.h"
#include "transactions/duplicate.h"
#include "transactions/localstore.h"
#include "transactions/pending.h"
#include "transactions/sale.h"
#include "transactions/stockistcancel.h"

#include <QtTest>
#include <functional>

using testsupport::RefServer;
using testsupport::TerminalFixture;

using testsupport::betListOfLength;

namespace {

// A sale of the 12-card board at price 2 that the server takes at 10:00:05 of the test day.
tx::SaleRequest cardSale() {
    // The parts agree with each other: 2 + 5 bets give the quantity of 7, and 7 at price 2 give
    // the amount of 14. Keep them in step when changing the list, because the refusal rows start
    // from this request and must differ from a sale that works in one respect only. The list is 13
    // characters long, which the positions in the expected messages rely on.
    tx::SaleRequest r;
    r.retailerId = "1001";
    r.stockistId = "S01";
    r.stockistName = "Demo Stockist";
    r.played = "KS * 2,QH * 5";
    r.quantity = 7;
    r.amount = 14;
    r.gtype = "CARD12";
    r.mrp = 2;
    r.drawNo = 61;
    r.drawTime = QTime(10, 10);
    return r;
}

// Counts the whole table, for every outlet. The absolute numbers 0 and 1 compared against it hold
// only because init() empties the table before each row.
int serverTickets() {
    return RefServer::get().admin("SELECT count(*) FROM trans_details").field(0).toInt();
}

// One character over the limit of 10. The refusal messages quote the value itself, so changing it
// here means changing those texts too.
const QString kLongId = "10010010010"; // 11 characters

} // namespace

// QtTest keeps table cells in QVariant, so a type of our own needs this declaration before
// addColumn and QFETCH can use it. The macro specializes a Qt template and therefore has to stand
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(protocolfields::Field)
using Change = std::function<void(tx::SaleRequest&)>;
using Call = std::function<void()>;
// The alias is the name that addColumn and QFETCH use as well, so the same short name serves the
// declaration, the data table and the test.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Call)

class TestInputs : public QObject {
    Q_OBJECT

    testsupport::ScriptedDialogs boxes;
    // Declared after boxes, which it is built on: members are destroyed in reverse order, so it
    // goes first and boxes outlives it.
    std::unique_ptr<testsupport::InstallDialogs> use;
    // Rebuilt by init() and dropped by cleanup() for each data row. It is empty while the _data
    // functions run, so those must not touch it.
    std::unique_ptr<TerminalFixture> t;

private slots:
    // QtTest calls this once, before the first test, so the same boxes serve every row that
    // follows.
    void initTestCase() { use = std::make_unique<testsupport::InstallDialogs>(boxes); }
    // Runs before every test function and again before each of its data rows. The server's rows
    // are put back first, then the terminal logs in and opens both databases. Later checks lean on
    // these starting values: no tickets, a balance of 10000 and a NULL outlet name. The login_log
    // table is not emptied here.
    void init() {
        RefServer& s = RefServer::get();
        s.admin("DELETE FROM trans_details");
        s.admin("UPDATE client_info SET amount = 10000, client_name = NULL WHERE clientid = '1001'");
        // Puts the server's time at 10:00:05, before the 10:10 draw that cardSale() bets on. It is
        // set before the login so that the whole row runs on the same clock.
        s.setClock(QDateTime(TerminalFixture::kDay, QTime(10, 0, 5)));
        t = std::make_unique<TerminalFixture>();
        t->logIn();
        app::openlocal();
        app::openserver();
        // When this check fails, QtTest does not run the test function, so no row can pass on a
        // refusal caused by a closed server connection.
        QVERIFY(app::session().serverdb().isOpen());
    }
    // The fixture is torn down before the count is compared: a failing QCOMPARE returns at once
    // and would otherwise leave the fixture alive. The count matters because boxes is shared, so
    // anything still pending would carry over into the next row.
    void cleanup() {
        t.reset();
        QCOMPARE(boxes.pending(), 0);
    }

    // The lengths the terminal checks are the lengths of the server's columns that keep the texts.
    void fieldLengths_areTheServersColumns_data() {
        // A field that is kept in several columns has a row for each of them. OutletId is compared
        // with both client_info.clientid and trans_details.rid, so a change to the length of just
        // one column fails here.
        QTest::addColumn<protocolfields::Field>("field");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        using protocolfields::Field;
        QTest::newRow("outlet id") << Field::OutletId << "client_info"
                                   << "clientid";
        QTest::newRow("outlet id of a ticket") << Field::OutletId << "trans_details"
                                               << "rid";
        QTest::newRow("agent code") << Field::AgentCode << "client_info"
                                    << "clientid";
        QTest::newRow("outlet name") << Field::OutletName << "client_info"
                                     << "client_name";
        QTest::newRow("password") << Field::Password << "client_info"
                                  << "pass";
        QTest::newRow("exit password") << Field::ServerPassword << "epassword"
                                       << "epass";
        QTest::newRow("policy password") << Field::ServerPassword << "epassword"
                                         << "epass1";
        QTest::newRow("stockist id") << Field::StockistId << "trans_details"
                                     << "sid";
        QTest::newRow("stockist name") << Field::StockistName << "trans_details"
                                       << "sname";
        QTest::newRow("barcode") << Field::Barcode << "trans_details"
                                 << "barcode";
        QTest::newRow("game code") << Field::GameType << "trans_details"
                                   << "gametype";
    }
    void fieldLengths_areTheServersColumns() {
        QFETCH(protocolfields::Field, field);
        QFETCH(QString, table);
        QFETCH(QString, column);
        // The length comes from the database's own catalogue, so the expected number is not
        // written down a second time. The names are compared as plain text and must be spelled as
        // the catalogue stores them.
        const db::Recordset rs = RefServer::get().admin(
            "SELECT character_maximum_length FROM information_schema.columns WHERE table_name = ? AND "
            "column_name = ?",
            {table, column});
        // A misspelled table or column gives no row at all. This stops the test there, before a
        // field is read from an empty result.
        QVERIFY(!rs.eof());
        QCOMPARE(protocolfields::length(field), rs.field(0).toInt());
    }

    // The sale as it stands sells: each row below changes one thing of it.
    void sale_theBaseSells() {
        // The control for the refusal rows: since this request is answered "ok" and leaves exactly
        // one ticket, a refusal there comes from the row's change and not from the base request.
        const tx::SaleAnswer a = tx::buy(cardSale());
        QCOMPARE(a.message, QString("ok"));
        QCOMPARE(serverTickets(), 1);
    }

    void sale_refusedBeforeTheCall_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("message");
        const QString control = "A bet list may not hold a tab, a line break or another control character: ";
        // Positions in the messages count from 1. "KS * 2" fills characters 1 to 6, so the tab
        // after it is character 7.
        QTest::newRow("tab in the bet text")
            << Change([](tx::SaleRequest& r) { r.played = "KS * 2\t,QH * 5"; })
            << control + "character 7 is one (code 9).";
        QTest::newRow("line break in the bet text")
            << Change([](tx::SaleRequest& r) { r.played = "KS * 2\n,QH * 5"; })
            << control + "character 7 is one (code 10).";
        // The list has 13 characters, so the carriage return is number 14. The row shows that a
        // trailing control character is refused and not trimmed away.
        QTest::newRow("carriage return at the end")
            << Change([](tx::SaleRequest& r) { r.played = "KS * 2,QH * 5\r"; })
            << control + "character 14 is one (code 13).";
        // Code 127 lies above the printable range, so a check for codes below 32 alone would let
        // this row through.
        QTest::newRow("DEL in a code") << Change([](tx::SaleRequest& r) { r.played = "KS\x7f * 2,QH * 5"; })
                                       << control + "character 3 is one (code 127).";
        // A hex escape runs on for as long as hex digits follow. K is not one, so this is code 1
        // followed by "KS"; a code starting with A to F would be swallowed into the escape.
        QTest::newRow("code 1") << Change([](tx::SaleRequest& r) { r.played = QString("\x01KS * 2,QH * 5"); })
                                << control + "character 1 is one (code 1).";
        // Moves the bets from played to triples to show that this list is checked too. "007 * 7"
        // has 7 characters, which makes the added code 31 character 8.
        QTest::newRow("code 31 in a TC triples list") << Change([](tx::SaleRequest& r) {
            r.played.clear();
            r.gtype = "TC";
            r.mrp = 1;
            r.triples = "007 * 7\x1f";
        }) << control + "character 8 is one (code 31).";
        QTest::newRow("outlet id of 11 characters")
            << Change([](tx::SaleRequest& r) { r.retailerId = kLongId; })
            << "An outlet id has at most 10 characters: 10010010010 is not an outlet's id.";
        QTest::newRow("stockist id of 11 characters")
            << Change([](tx::SaleRequest& r) { r.stockistId = "S0000000001"; })
            << "A stockist id has at most 10 characters: S0000000001 is not a stockist's id.";
        // Unlike the ids, an over-long name is not repeated in the message; only its length is
        // given.
        QTest::newRow("stockist name of 51 characters")
            << Change([](tx::SaleRequest& r) { r.stockistName = QString(51, 'n'); })
            << "A stockist name has at most 50 characters: this one has 51.";
        QTest::newRow("stockist name with a line break")
            << Change([](tx::SaleRequest& r) { r.stockistName = "Demo\nStockist"; })
            << "A stockist name may not hold a tab, a line break or another control character: character 5 "
               "is one (code 10).";
        // One character over the limit, so the row also fails if the comparison is off by one.
        QTest::newRow("bet list of 8001 characters")
            << Change([](tx::SaleRequest& r) { r.played = betListOfLength("KS", 8001); })
            << "A bet list of a ticket takes at most 8000 characters: this one has 8001, and a list cut "
               "short "
               "would sell another ticket.";
        QTest::newRow("RASI triples of 12001 characters")
            << Change([](tx::SaleRequest& r) {
                   r.played.clear();
                   r.gtype = "RASI";
                   r.mrp = 1;
                   // 12001 characters would exceed a limit of 8000 as well. The expected message
                   // names 12000, so the row passes only when the longer limit of this list is the
                   // one applied.
                   r.triplesField = 12000;
                   r.triples = betListOfLength("B05", 12001);
               })
            << "A bet list of a ticket takes at most 12000 characters: this one has 12001, and a list cut "
               "short would sell another ticket.";
    }
    void sale_refusedBeforeTheCall() {
        QFETCH(Change, change);
        QFETCH(QString, message);
        tx::SaleRequest r = cardSale();
        change(r);
        // The starting text and the "<answered ...>" form cannot be mistaken for a refusal. If a
        // sale goes through, the failed comparison shows what the call answered.
        QString said = "<no refusal>";
        try {
            const tx::SaleAnswer a = tx::buy(r);
            said = "<answered " + a.message + ">";
        } catch (const db::DbError& e) {
            said = e.description();
        }
        QCOMPARE(said, message);
        // The right message is not enough: the server must also hold no ticket and the outlet's
        // balance must still be the 10000 set by init().
        QCOMPARE(serverTickets(), 0);
        QCOMPARE(RefServer::get()
                     .admin("SELECT amount FROM client_info WHERE clientid = '1001'")
                     .field(0)
                     .toDouble(),
                 10000.0);
    }

    // The calls of the start window and of claims, cancels and lists refuse what the server cannot
    // take with the terminal's words, never the server's.
    void calls_refuseBeforeTheServer_data() {
        // The cells hold calls that have not been made yet. QtTest runs this function before
        // init(), when there is no fixture or login, so each lambda runs only inside the test
        // itself.
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("message");
        const QString longId = "An outlet id has at most 10 characters: 10010010010 is not an outlet's id.";
        const QString longBarcode =
            "A barcode has at most 20 characters: 123456789012345678901 is not a ticket's barcode.";
        QTest::newRow("login: the outlet's record") << Call([] { app::outletRecord(kLongId); }) << longId;
        QTest::newRow("login: recording it")
            << Call([] { app::recordLogin(kLongId, 100, QDateTime(TerminalFixture::kDay, QTime(10, 0))); })
            << longId;
        QTest::newRow("setup: the agent code")
            << Call([] { app::outletPassword("AGENT000001"); })
            << "An agent code has at most 10 characters: AGENT000001 is not an outlet's code.";
        QTest::newRow("setup: an outlet name of 51 characters")
            << Call([] { app::recordOutletName("1001", QString(51, 'a')); })
            << "An outlet name has at most 50 characters: this one has 51.";
        // "Corner" takes characters 1 to 6, so the line break is character 7. The outlet id is
        // valid here, which leaves the name as the only thing to refuse.
        QTest::newRow("setup: an outlet name with a line break")
            << Call([] { app::recordOutletName("1001", "Corner\nShop"); })
            << "An outlet name may not hold a tab, a line break or another control character: character 7 is "
               "one (code 10).";
        QTest::newRow("setup: storing an agent code of 11 characters")
            << Call([] { app::storeIdentity("AGENT000001", "Corner Shop"); })
            << "An agent code has at most 10 characters: AGENT000001 is not an outlet's code.";
        QTest::newRow("rebuild: the outlet id")
            << Call([] { app::rebuildLastTen(kLongId, TerminalFixture::kDay); }) << longId;
        QTest::newRow("claim: a barcode of 21")
            << Call([] { tx::claim("123456789012345678901", "1001"); }) << longBarcode;
        // The barcode is short enough to pass, so the refusal has to come from the outlet id. The
        // barcode rows do the reverse and pair 21 characters with a valid outlet.
        QTest::newRow("claim: the outlet id") << Call([] { tx::claim("1234", kLongId); }) << longId;
        QTest::newRow("cancel: a barcode of 21")
            << Call([] { tx::cancel("123456789012345678901", "1001"); }) << longBarcode;
        QTest::newRow("stockist cancel: a barcode of 21")
            << Call([] { tx::cancelWithStockist("123456789012345678901", "1001", "S01"); }) << longBarcode;
        // This refusal is worded differently: it names the procedure and its parameter, not the
        // outlet id, so the shared longId text does not fit.
        QTest::newRow("pending list: the outlet id, by the call's own sizes")
            << Call([] { tx::pendingTickets(TerminalFixture::kDay, kLongId); })
            << "TER_PEND_BARCODE takes at most 10 characters in @rid: the value has 11.";
    }
    void calls_refuseBeforeTheServer() {
        QFETCH(Call, call);
        QFETCH(QString, message);
        // Emptied here, after the login in init(), so that the count of 0 below speaks only of the
        // call under test.
        RefServer::get().admin("DELETE FROM login_log");
        QString said = "<no refusal>";
        try {
            call();
        } catch (const db::DbError& e) {
            said = e.description();
        }
        QCOMPARE(said, message);
        // The name was set to NULL by init(), so any value here would mean that a refused call had
        // still written it.
        QVERIFY(RefServer::get()
                    .admin("SELECT client_name FROM client_info WHERE clientid = '1001'")
                    .field(0)
                    .isNull());
        QCOMPARE(RefServer::get().admin("SELECT count(*) FROM login_log").field(0).toInt(), 0);
        // The local side is checked as well: the setting table must still have its one row after a
        // refused storeIdentity.
        QCOMPARE(t->local().scalar("select count(*) from setting").toInt(), 1);
    }

    // A ticket's kept bet text is read at the longest a real ticket stores, and refused, unread,
    // above it.
    void localTicket_readUpToTheLargestTicket_data() {
        QTest::addColumn<QString>("gtype");
        QTest::addColumn<QString>("details");
        QTest::addColumn<QString>("message");
        // The limit includes the prefix: "CARD12:" is 7 characters, and 7 + 8000 gives the 8007
        // named in the messages.
        const QString cards = "CARD12:" + betListOfLength("KS", 8000);
        QTest::newRow("card, the longest") << "CARD12" << cards << "";
        QTest::newRow("card, one more") << "CARD12" << cards + "0"
                                        << "The bet text of ticket 5555 has 8008 characters, more than a "
                                           "ticket can hold (8007): it is not "
                                           "read.";
        QTest::newRow("card, four megabytes") << "CARD12" << betListOfLength("KS", 4'000'000)
                                              << "The bet text of ticket 5555 has 4000000 characters, more "
                                                 "than a ticket can hold (8007): it is "
                                                 "not read.";
        // Three lists with their labels: 3 + 8000 for "SC:", then 6 + 8000 each for " | DC:" and "
        // | TC:", which makes 24015. The next row but one adds a single character to reach 24016.
        const QString tc = "SC:" + betListOfLength("7", 8000) + " | DC:" + betListOfLength("07", 8000) +
                           " | TC:" + betListOfLength("007", 8000);
        QTest::newRow("TC, the longest") << "TC" << tc << "";
        QTest::newRow("TC, one more")
            << "TC" << tc + "0"
            << "The bet text of ticket 5555 has 24016 characters, more than a ticket can hold (24015): it is "
               "not read.";
        // The triples list may be 12000 long here, so the total is 4 + 8000 + 7 + 8000 + 7 + 12000
        // = 28018. A limit taken from the TC ticket would wrongly refuse it.
        QTest::newRow("RASI, the longest")
            << "RASI"
            << "SCR:" + betListOfLength("B", 8000) + " | DCR:" + betListOfLength("B0", 8000) +
                   " | TCR:" + betListOfLength("B05", 12000)
            << "";
    }
    void localTicket_readUpToTheLargestTicket() {
        QFETCH(QString, gtype);
        QFETCH(QString, details);
        QFETCH(QString, message);
        // The row is written straight into the table, so a text of any length gets there without
        // passing through a sale. Quantity and amount stay at 1 and 2 whatever the list says.
        t->local().execute(
            "insert into lastten (TDATE, BARCODE, DRAWNO, DTIME, GTYPE, MRP, PLAYDETAILS, TQ, TAMT) "
            "values (?, '5555', 61, '10:10:00', ?, '2.00', ?, 1, 2)",
            {TerminalFixture::kDay, gtype, details});
        // Stays empty when the ticket is read, which is why the rows that must succeed expect an
        // empty message.
        QString said;
        try {
            const std::optional<tx::LocalTicket> ticket = tx::LocalStore::ticket("5555");
            QVERIFY(ticket);
            // Compares the whole text, so a ticket that was read but cut short fails too.
            QCOMPARE(ticket->playDetails, details);
        } catch (const db::DbError& e) {
            said = e.description();
        }
        QCOMPARE(said, message);
    }

    // The server's bet texts of a ticket to reprint are refused above the part's field before the
    // duplicate cuts them into lines.
    void duplicate_refusesAListLongerThanItsField_data() {
        QTest::addColumn<QString>("gtype");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("bets");
        QTest::addColumn<QString>("message");
        // Here the limit is that of the bare column, 8000, with no "CARD12:" in front as in the
        // local ticket's text.
        QTest::newRow("card, the longest") << "CARD12"
                                           << "played" << betListOfLength("KS", 8000) << "";
        QTest::newRow("card, one more") << "CARD12"
                                        << "played" << betListOfLength("KS", 8001)
                                        << "The bet text of ticket 777 has 8001 characters, more than a "
                                           "ticket can hold (8000): it is not "
                                           "read.";
        QTest::newRow("card, megabytes")
            << "CARD12"
            << "played" << betListOfLength("KS", 3'000'000)
            << "The bet text of ticket 777 has 3000000 characters, more than a ticket can hold (8000): it is "
               "not read.";
        QTest::newRow("RASI triples, the longest") << "RASI"
                                                   << "pur_tpl" << betListOfLength("B05", 12000) << "";
        QTest::newRow("RASI triples, one more")
            << "RASI"
            << "pur_tpl" << betListOfLength("B05", 12001)
            << "The bet text of ticket 777 has 12001 characters, more than a ticket can hold (12000): it is "
               "not read.";
    }
    void duplicate_refusesAListLongerThanItsField() {
        QFETCH(QString, gtype);
        QFETCH(QString, column);
        QFETCH(QString, bets);
        QFETCH(QString, message);
        // The column name is put in with arg() because a bound parameter can only stand for a
        // value. $3 is used twice, so the same text goes into the chosen column and into tplayed.
        // The outlet and barcode must match those given to find() below.
        RefServer::get().admin(
            QString("INSERT INTO trans_details (rid, tdate, barcode, dr_no, dtime, gametype, "
                    "draw_mrp, %1, tplayed, tq, tamt, sold_at) VALUES ('1001', $1::date, "
                    "'777', 61, '10:10:00', $2, '2.00', $3, $3, 1, 2, now())")
                .arg(column),
            {TerminalFixture::kDay.toString(Qt::ISODate), gtype, bets});
        QString said;
        try {
            const std::optional<tx::DuplicateTicket> ticket = tx::DuplicateTicket::find("777", "1001");
            QVERIFY(ticket);
            // The bets are looked up by the column's name, so this shows both that the text is
            // complete and that it is kept under the right part.
            QCOMPARE(ticket->bets.value(column), bets);
        } catch (const db::DbError& e) {
            said = e.description();
        }
        QCOMPARE(said, message);
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included at the end, after the full definition.
VX_TEST_MAIN(TestInputs)
#include "tst_inputs.moc"
