// The "TC" sale and settlement on the reference game server, called as the terminal calls them with
// the game login: each part list is checked for its own codes, the ticket keeps its lists and its
// tagged play details, and a settlement pays singles, doubles and triples at their prizes times the
// jackpot; every other game's sale goes on as before.
#include "platform/db/command.h"
#include "platform/db/connection.h"
#include "settlementcall.h"
#include "support/testmain.h"

#include <QtTest>

using db::Command;
using db::Connection;
using testsupport::RefServer;

// Sells tickets and settles draws through the reference server's stored procedures, then checks
// their answers and the rows they leave. Sales and settlements use one connection opened with the
// game login in initTestCase, while server().admin prepares and inspects the tables. init runs
// before each data row and empties tickets and results, so a ticket found afterwards is one the
// test sold itself. buy returns the answer first and the barcode second. A settlement needs this
// order: a sale answered ok, a result for the same day and draw, then the settling call.
class tst_servertc : public QObject {
    Q_OBJECT

    Connection game; // the game login, as the directory hands it out

    static RefServer& server() { return RefServer::get(); }

    // Bound as the terminal binds them (transactions/sale.cpp); an empty part is sent as 0.
    QStringList buy(const QString& gtype, const QString& room, const QString& s, const QString& d,
                    const QString& t, int qty, int dno, const QString& dtime) {
        // The total and the unit price both depend on the game: CARD12 costs 2 a unit and anything
        // else 1, so 2 units of CARD12 send a total of 4.
        Command cmd(game, "TER_buy");
        // The 0 is an integer although the parameter is a text, so an empty part is sent neither
        // as an empty text nor as NULL. sale checks that empty singles are still stored as NULL.
        auto list = [](const QString& x) { return x.isEmpty() ? QVariant(0) : QVariant(x); };
        cmd.in("@rid", db::adVarChar, 10, "1001")
            .in("@sid", db::adVarChar, 10, "S01")
            .in("@sname", db::adVarChar, 50, "Demo Stockist")
            .in("@playedroom", db::adVarChar, 8000, list(room))
            .in("@splayed", db::adVarChar, 8000, list(s))
            .in("@dplayed", db::adVarChar, 8000, list(d))
            .in("@tplayed", db::adVarChar, 8000, list(t))
            .in("@pqty", db::adInteger, 0, qty)
            .in("@tamt", db::adDouble, 0, double(qty) * (gtype == "CARD12" ? 2 : 1))
            .in("@gametype", db::adVarChar, 20, gtype)
            .in("@gamemrp", db::adDouble, 0, gtype == "CARD12" ? 2.0 : 1.0)
            .in("@dno", db::adInteger, 0, dno)
            .in("@dtime", db::adVarChar, 20, dtime)
            .out("@emsg", db::adVarChar, 50)
            .out("@rtotalbal", db::adDouble)
            .out("@printbar", db::adVarChar, 20)
            .out("@tktfull_print", db::adVarChar, 10)
            .out("@fairplay", db::adVarChar, 10);
        cmd.execute();
        return {cmd.value("@emsg").toString(), cmd.value("@printbar").toString()};
    }

private slots:
    void initTestCase() { game.open(server().gameInfo()); }
    void init() {
        server().admin("DELETE FROM trans_details");
        server().admin("DELETE FROM result_details");
        // The switch stays off between the tests and goes back on in cleanupTestCase, since the
        // server is shared through RefServer::get().
        server().admin("UPDATE server_clock SET auto_results = false");
        server().admin(
            "UPDATE client_info SET amount = 10000, climit = NULL, status = 'ACTIVE' WHERE clientid = "
            "'1001'");
        // The clock stands before the draws the sales name, 10:02 and 10:10. Its date must stay
        // the one settlement passes to ref_set_result, or ticket and result would fall on
        // different days.
        server().setClock(QDateTime(QDate(2026, 12, 17), QTime(10, 0, 5)));
    }
    void cleanupTestCase() { server().admin("UPDATE server_clock SET auto_results = true"); }

    void sale_data() {
        QTest::addColumn<QString>("s");
        QTest::addColumn<QString>("d");
        QTest::addColumn<QString>("t");
        QTest::addColumn<int>("qty");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("details"); // the ticket's play details when sold
        // The quantity is the sum over all three lists: 2 + 1, then 1, then 1 + 2 make 7.
        QTest::newRow("three parts") << "3 * 2,7 * 1"
                                     << "05 * 1"
                                     << "123 * 1,456 * 2" << 7 << "ok"
                                     << "SC:3 * 2,7 * 1 | DC:05 * 1 | TC:123 * 1,456 * 2";
        // Empty parts leave out their tags, but the bar after the doubles stays even with no
        // triples behind it.
        QTest::newRow("doubles only") << ""
                                      << "05 * 4"
                                      << "" << 4 << "ok"
                                      << "DC:05 * 4 | ";
        QTest::newRow("no bet") << ""
                                << ""
                                << "" << 0 << "Invalid Bet Details"
                                << "";
        // The quantity agrees with the list here, so the refusal can only come from the code's
        // length.
        QTest::newRow("a single of two digits") << "33 * 1"
                                                << ""
                                                << "" << 1 << "Invalid Bet Details"
                                                << "";
        QTest::newRow("a triple of two digits") << ""
                                                << ""
                                                << "12 * 1" << 1 << "Invalid Bet Details"
                                                << "";
        // A quantity of 0 matches the list's sum, which leaves the stake itself as the reason for
        // the refusal.
        QTest::newRow("a stake of 0") << "3 * 0"
                                      << ""
                                      << "" << 0 << "Invalid Bet Details"
                                      << "";
        // The codes are valid, but 2 + 1 is 3 and not 4, so this case gets the other message.
        QTest::newRow("quantity not the lists'") << "3 * 2"
                                                 << ""
                                                 << "123 * 1" << 4 << "Invalid Quantity"
                                                 << "";
    }
    void sale() {
        QFETCH(QString, s);
        QFETCH(QString, d);
        QFETCH(QString, t);
        QFETCH(int, qty);
        QFETCH(QString, answer);
        QFETCH(QString, details);
        const QStringList a = buy("TC", "", s, d, t, qty, 301, "10:02:00");
        QCOMPARE(a.value(0), answer);
        db::Recordset rs = server().admin("SELECT * FROM trans_details");
        // A refused sale must leave no ticket behind. The count is exact because init emptied the
        // table.
        QCOMPARE(rs.recordCount(), answer == "ok" ? 1 : 0);
        if (answer != "ok") return;
        QCOMPARE(rs["barcode"].toString(), a.value(1));
        QCOMPARE(rs["tplayed"].toString(), details);
        QCOMPARE(rs["pur_sin"].isNull(), s.isEmpty());
        QCOMPARE(rs["tq"].toInt(), qty);
    }

    // The automatic buy sends the draw time as its screen shows it; a room list is no TC bet.
    void sale_forms() {
        QCOMPARE(buy("TC", "", "1 * 1", "", "", 1, 301, "10:02:00 AM").value(0), QString("ok"));
        QCOMPARE(buy("TC", "1 * 1", "1 * 1", "", "", 1, 301, "10:02:00").value(0),
                 QString("Invalid Bet Details"));
        // Another game's sale is the general one.
        QCOMPARE(buy("CARD12", "KS * 2", "", "", "", 2, 61, "10:10:00").value(0), QString("ok"));
    }

    void settlement_data() {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("jackpot");
        QTest::addColumn<double>("win");
        // The ticket: 2 on single 7, 1 on double 07, 1 on triple 507, 1 on triple 123.
        QTest::newRow("all three parts, jackpot 3X") << "507"
                                                     << "y3" << 3024.0;
        QTest::newRow("all three parts") << "507"
                                         << "n" << 1008.0;
        QTest::newRow("single and double") << "107"
                                           << "n" << 108.0;
        QTest::newRow("single only") << "997"
                                     << "n" << 18.0;
        // The last digit 3 and the last two, 23, were not staked, so the triple pays alone.
        QTest::newRow("a triple that is no single") << "123"
                                                    << "n" << 900.0;
        QTest::newRow("nothing") << "000"
                                 << "y8" << 0.0;
        // If Y5 counted as a jackpot, the win would be 90 instead of 18.
        QTest::newRow("an upper-case jackpot is none") << "997"
                                                       << "Y5" << 18.0;
    }
    void settlement() {
        QFETCH(QString, result);
        QFETCH(QString, jackpot);
        QFETCH(double, win);
        QCOMPARE(buy("TC", "", "7 * 2", "07 * 1", "507 * 1,123 * 1", 5, 301, "10:02:00").value(0),
                 QString("ok"));
        server().admin("SELECT ref_set_result('2026-12-17', 'TC', 1, 301, ?, ?)", {result, jackpot});
        const auto [emsg, rows] = testsupport::settleDraw(game, "1001", 301, 1, "TC");
        QCOMPARE(emsg, QString("OK"));
        QCOMPARE(rows.recordCount(), 1);
        // The win is reported in two columns that must agree, and the flag follows from it: a win
        // of 0 is N even when the result carries a jackpot, as in the row with y8.
        QCOMPARE(rows["winamt"].toDouble(), win);
        QCOMPARE(rows["T_WIN"].toDouble(), win);
        QCOMPARE(rows["WIN"].toString(), QString(win > 0 ? "Y" : "N"));
    }

    // The game login reaches the helpers of the sale and the settlement only through the procedures.
    void renamedNotGranted() {
        for (const char* sql : {"SELECT ref_parts_bet('TC', '0', '1 * 1', '', '')",
                                "SELECT * FROM ref_draw_wins('1001', current_date, 'TC', 301, 1, '507')"}) {
            try {
                game.execute(sql);
                // Reached only when the statement went through, which is the failure looked for.
                QFAIL(sql);
            } catch (const db::DbError& e) {
                // The text is checked because a misspelt helper name would raise a DbError too,
                // and the test would then pass without proving anything about rights.
                QVERIFY2(e.description().contains("permission denied"), qPrintable(e.description()));
            }
        }
    }
};

VX_TEST_MAIN(tst_servertc)
#include "tst_servertc.moc"
