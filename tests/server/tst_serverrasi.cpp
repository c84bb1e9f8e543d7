// The "RASI" sale, settlement and cancel on the reference game server, called as the terminal calls
// them with the game login: each part list is checked for its own codes, the triples list may run
// to 12,000 characters, the ticket keeps its tagged play details, a settlement pays singles,
// doubles and triples at their prizes times the jackpot, and the cancel with the stockist refunds
// an open ticket of the outlet's own stockist only.
#include "platform/db/command.h"
#include "platform/db/connection.h"
#include "settlementcall.h"
#include "support/testmain.h"

#include <QtTest>

using db::Command;
using db::Connection;
using testsupport::RefServer;

// Sales, settlements and cancels go through the game login, while the superuser clears tables,
// sets the clock and results, and reads back what was stored. Each test sells its own tickets
// through buy(), whose second value, the barcode, is what cancel() takes.
class tst_serverrasi : public QObject {
    Q_OBJECT

    Connection game; // the game login, as the directory hands it out

    static RefServer& server() { return RefServer::get(); }

    // Bound as the terminal binds them (transactions/sale.cpp); an empty part is sent as 0.
    QStringList buy(const QString& s, const QString& d, const QString& t, qint64 qty, int dno = 301,
                    const QString& dtime = "10:01:00") {
        Command cmd(game, "TER_buy");
        // An empty list becomes the number 0, not an empty string: buy("C * 2", "", "", 2) sends 0
        // for both the doubles and the triples.
        auto list = [](const QString& x) { return x.isEmpty() ? QVariant(0) : QVariant(x); };
        // The size of the triples grows with the list: 11,999 characters are bound at 12,000, but
        // 12,007 at 12,007, so an overlong list arrives uncut and the refusal is the server's. The
        // amount equals the quantity because the price is 1.
        cmd.in("@rid", db::adVarChar, 10, "1001")
            .in("@sid", db::adVarChar, 10, "S01")
            .in("@sname", db::adVarChar, 50, "Demo Stockist")
            .in("@playedroom", db::adVarChar, 8000, QVariant(0))
            .in("@splayed", db::adVarChar, 8000, list(s))
            .in("@dplayed", db::adVarChar, 8000, list(d))
            .in("@tplayed", db::adVarChar, std::max(12000, int(t.size())),
                list(t)) // a longer list reaches the server
            .in("@pqty", db::adInteger, 0, qty)
            .in("@tamt", db::adDouble, 0, double(qty))
            .in("@gametype", db::adVarChar, 20, "RASI")
            .in("@gamemrp", db::adDouble, 0, 1.0)
            .in("@dno", db::adInteger, 0, dno)
            .in("@dtime", db::adVarChar, 20, dtime)
            .out("@emsg", db::adVarChar, 50)
            .out("@rtotalbal", db::adDouble)
            .out("@printbar", db::adVarChar, 20)
            .out("@tktfull_print", db::adVarChar, 10)
            .out("@fairplay", db::adVarChar, 10);
        cmd.execute();
        // The answer comes first and the barcode second. Output parameters hold the procedure's
        // values only once execute() has returned.
        return {cmd.value("@emsg").toString(), cmd.value("@printbar").toString()};
    }

    // Bound as transactions/stockistcancel.cpp binds them.
    QStringList cancel(const QString& barcode, const QString& sid, const QString& scom = "0") {
        Command cmd(game, "TER_tktcancel");
        // The outlet is fixed at 1001 and its own commission at 0, so a test varies only the
        // ticket, the stockist and the stockist's commission. The balance is returned as text, and
        // callers convert it.
        cmd.in("@tbarcode", db::adVarChar, 20, barcode)
            .in("@rid", db::adVarChar, 10, "1001")
            .in("@sid", db::adVarChar, 10, sid)
            .in("@scom", db::adVarChar, 10, scom)
            .in("@rcom", db::adVarChar, 10, "0")
            .out("@retbal", db::adDouble)
            .out("@emsg", db::adVarChar, 50);
        cmd.execute();
        return {cmd.value("@emsg").toString(), cmd.value("@retbal").toString()};
    }

private slots:
    void initTestCase() { game.open(server().gameInfo()); }
    void init() {
        server().admin("DELETE FROM trans_details");
        server().admin("DELETE FROM result_details");
        server().admin("UPDATE server_clock SET auto_results = false");
        // The balance has to cover the largest sale here, 1200 triples at 999 each, which is
        // 1,198,800 at price 1. It is also the figure the cancel test expects to get back.
        server().admin("UPDATE client_info SET amount = 2000000, climit = NULL, status = 'ACTIVE' WHERE "
                       "clientid = '1001'");
        // Draw 301 is at 10:01:00, so 55 seconds remain in which to sell and cancel.
        server().setClock(QDateTime(QDate(2026, 12, 17), QTime(10, 0, 5)));
    }
    // init switches this off on the reference server, so it is put back on once the last test is
    // done.
    void cleanupTestCase() { server().admin("UPDATE server_clock SET auto_results = true"); }

    void sale_data() {
        QTest::addColumn<QString>("s");
        QTest::addColumn<QString>("d");
        QTest::addColumn<QString>("t");
        QTest::addColumn<int>("qty");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("details"); // the ticket's play details when sold
        // The quantity must be the sum over all three lists: 5 + 12 + 10 + 2 + 25 = 54.
        QTest::newRow("three parts") << "A * 5,L * 12"
                                     << "B3 * 10"
                                     << "A05 * 2,L99 * 25" << 54 << "ok"
                                     << "SCR:A * 5,L * 12 | DCR:B3 * 10 | TCR:A05 * 2,L99 * 25";
        // An absent part leaves no tag of its own, but the separator after the singles stays, so
        // the expected text ends in " | ".
        QTest::newRow("singles only") << "C * 2"
                                      << ""
                                      << "" << 2 << "ok"
                                      << "SCR:C * 2 | ";
        QTest::newRow("no bet") << ""
                                << ""
                                << "" << 0 << "Invalid Bet Details"
                                << "";
        // B3 is a good code for a double; it is refused because each list is checked against the
        // codes of its own part.
        QTest::newRow("a double among singles") << "B3 * 1"
                                                << ""
                                                << "" << 1 << "Invalid Bet Details"
                                                << "";
        QTest::newRow("a series beyond L") << ""
                                           << ""
                                           << "M05 * 1" << 1 << "Invalid Bet Details"
                                           << "";
        QTest::newRow("a digit code") << ""
                                      << ""
                                      << "105 * 1" << 1 << "Invalid Bet Details"
                                      << "";
        // The code is valid and the amount follows the quantity, so the one thing wrong is 3
        // against the 2 in the list, and the answer differs from that for a bad code.
        QTest::newRow("quantity not the lists'") << "A * 2"
                                                 << ""
                                                 << "" << 3 << "Invalid Quantity"
                                                 << "";
    }
    void sale() {
        QFETCH(QString, s);
        QFETCH(QString, d);
        QFETCH(QString, t);
        QFETCH(int, qty);
        QFETCH(QString, answer);
        QFETCH(QString, details);
        const QStringList a = buy(s, d, t, qty);
        QCOMPARE(a.value(0), answer);
        db::Recordset rs = server().admin("SELECT * FROM trans_details");
        // init emptied the table, so the count belongs to this sale alone: a refused sale must
        // store nothing.
        QCOMPARE(rs.recordCount(), answer == "ok" ? 1 : 0);
        // A refused sale has no row, so the fields below could not be read.
        if (answer != "ok") return;
        QCOMPARE(rs["barcode"].toString(), a.value(1));
        QCOMPARE(rs["tplayed"].toString(), details);
        QCOMPARE(rs["tq"].toInt(), qty);
    }

    // Every triple at 999: 11,999 characters are sold whole; a list past 12,000 is refused.
    void sale_longTriples() {
        QStringList items;
        // Runs through A00 to L99, 1200 codes, with the number padded to two digits. Each item,
        // such as "A05 * 999", has 9 characters, which gives 10,800, and the 1199 commas bring it
        // to 11,999.
        for (int s = 0; s < 12; ++s)
            for (int n = 0; n < 100; ++n)
                items << QString("%1%2 * 999").arg(QChar('A' + s)).arg(n, 2, 10, QChar('0'));
        const QString full = items.join(',');
        QCOMPARE(full.size(), 11999);
        QCOMPARE(buy("", "", full, 1200 * 999).value(0), QString("ok"));
        // An "ok" alone would not show a list cut short on its way into the table, so the stored
        // length is checked too.
        QCOMPARE(server().admin("SELECT length(pur_tpl) FROM trans_details").field(0).toInt(), 11999);
        const QString longer = full + ",A00 * 1";
        // The quantity rises by the 1 that the extra item adds, so the sum still agrees with the
        // list and a wrong quantity cannot be what is refused.
        QCOMPARE(buy("", "", longer, 1200 * 999 + 1).value(0), QString("Invalid Bet Details"));
    }

    void settlement_data() {
        // A unit pays 11 on a single, 110 on a double and 1100 on a triple. Result B05 matches B,
        // B0 and B05, so the win is 2 * 11 + 110 + 1100 = 1232, and a jackpot of "y2" doubles it
        // to 2464.
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("jackpot");
        QTest::addColumn<double>("win");
        // The ticket: 2 on single B, 1 on double B0, 1 on triple B05, 1 on triple C05.
        QTest::newRow("all three parts") << "B05"
                                         << "n" << 22.0 + 110 + 1100;
        QTest::newRow("all three parts, jackpot 2X") << "B05"
                                                     << "y2" << 2 * (22.0 + 110 + 1100);
        // B07 shares the letter and the first digit with the ticket but not the last, leaving 22 +
        // 110 = 132.
        QTest::newRow("single and double") << "B07"
                                           << "n" << 132.0;
        QTest::newRow("single only") << "B15"
                                     << "n" << 22.0;
        // Only the triple C05 wins: the ticket's single and double are of series B, so they pay
        // nothing on a C result.
        QTest::newRow("the number in another series") << "C05"
                                                      << "n" << 1100.0;
        QTest::newRow("nothing") << "A05"
                                 << "n" << 0.0;
    }
    void settlement() {
        QFETCH(QString, result);
        QFETCH(QString, jackpot);
        QFETCH(double, win);
        QCOMPARE(buy("B * 2", "B0 * 1", "B05 * 1,C05 * 1", 5).value(0), QString("ok"));
        // Comes after the sale, as a ticket is sold on an open draw, and before the settlement,
        // which needs a declared result. The price precedes the draw number here, while settleDraw
        // takes the draw first.
        server().admin("SELECT ref_set_result('2026-12-17', 'RASI', 1, 301, ?, ?)", {result, jackpot});
        const auto [emsg, rows] = testsupport::settleDraw(game, "1001", 301, 1, "RASI");
        QCOMPARE(emsg, QString("OK"));
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows["winamt"].toDouble(), win);
        // T_WIN is the outlet's total for the draw; with a single ticket sold it equals that
        // ticket's own win.
        QCOMPARE(rows["T_WIN"].toDouble(), win);
        QCOMPARE(rows["WIN"].toString(), QString(win > 0 ? "Y" : "N"));
    }

    // The drawn results are a letter A to L and two digits.
    void drawnResults() {
        // Counts the codes that break the pattern over draws 1 to 300, so zero means that all of
        // them fit.
        const db::Recordset rs = server().admin("SELECT count(*) FROM generate_series(1, 300) n WHERE "
                                                "ref_result_code('2026-12-17', 'RASI', 1, n) "
                                                "!~ '^[A-L][0-9]{2}$'");
        QCOMPARE(rs.field(0).toInt(), 0);
    }

    // The cancel with the stockist: refused for another stockist or a commission, then done once.
    void cancelWithStockist() {
        const QStringList sold = buy("A * 4", "", "", 4);
        QCOMPARE(sold.value(0), QString("ok"));
        const QString code = sold.value(1);
        // Both refusals are tried while the ticket is still open; after the real cancel the answer
        // would be about the ticket, not about the stockist or the commission.
        QCOMPARE(cancel(code, "S99").value(0), QString("Invalid Stockist Id"));
        QCOMPARE(cancel(code, "S01", "5").value(0), QString("Invalid Commission"));
        QVERIFY(server().admin("SELECT cancelled_at FROM trans_details").field(0).isNull());
        const QStringList done = cancel(code, "S01");
        QCOMPARE(done.value(0), QString("ok"));
        // The sale took 4 from the 2,000,000 set in init and the cancel gives the same 4 back, so
        // the full balance returns.
        QCOMPARE(done.value(1).toDouble(), 2000000.0);
        QCOMPARE(cancel(code, "S01").value(0), QString("Ticket Already Cancelled"));
    }

    void renamedNotGranted() {
        // Both calls use names and argument types that must exist on the server: PostgreSQL
        // reports an unknown function as not existing, which would fail the check for "permission
        // denied".
        for (const char* sql : {"SELECT ref_drawn_codes('B05', '^..')",
                                "SELECT ref_parts_details('RASI', 'A * 1', NULL, NULL)"}) {
            // The try stands inside the loop so that the expected refusal of the first call does
            // not keep the second from being tried.
            try {
                game.execute(sql);
                QFAIL(sql);
            } catch (const db::DbError& e) {
                QVERIFY2(e.description().contains("permission denied"), qPrintable(e.description()));
            }
        }
    }
};

VX_TEST_MAIN(tst_serverrasi)
#include "tst_serverrasi.moc"
