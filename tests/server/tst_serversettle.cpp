// The settlement of every game on the reference game server, called as the terminal calls it with
// the game login: one ticket of each game and price is sold and settled on a result, and wins what
// that game's payouts give (the drawn card, the drawn number of each DIGIT series, the last digits
// of a TC result, the first characters of a RASI result) times the jackpot; a settlement that runs
// again leaves a claimed ticket of any game as it was paid.
#include "platform/db/command.h"
#include "platform/db/connection.h"
#include "settlementcall.h"
#include "support/testmain.h"

#include <QtTest>

using db::Command;
using db::Connection;
using testsupport::RefServer;

namespace {

// What a sale sends and on which draw: the draws are those open at the fixture's 10:00:05.
struct Ticket {
    QString game;
    int price;
    int draw;
    QString dtime;
    QString room, s, d, t; // the bet lists as the game's screen binds them; an empty one goes as 0
    int qty;
};

} // namespace

Q_DECLARE_METATYPE(Ticket)

class tst_serversettle : public QObject {
    Q_OBJECT

    Connection game; // the game login, as the directory hands it out

    static RefServer& server() { return RefServer::get(); }

    // The sale is not what these tests look at: the owner sells, as the game login would.
    static QString buy(const Ticket& k) {
        const db::Recordset sold =
            server().admin("SELECT emsg, printbar FROM \"TER_buy\"('1001', 'S01', 'Demo Stockist', ?, ?, ?, "
                           "?, ?, ?, ?, ?, ?, ?)",
                           {k.room.isEmpty() ? "0" : k.room, k.s.isEmpty() ? "0" : k.s,
                            k.d.isEmpty() ? "0" : k.d, k.t.isEmpty() ? "0" : k.t, k.qty,
                            double(k.qty) * k.price, k.game, double(k.price), k.draw, k.dtime});
        return sold.field(0).toString() == "ok" ? sold.field(1).toString() : QString();
    }

    db::Recordset settle(const Ticket& k, QString* emsg) {
        testsupport::SettlementCall answer = testsupport::settleDraw(game, "1001", k.draw, k.price, k.game);
        *emsg = answer.emsg;
        return answer.rows;
    }

    void setResult(const Ticket& k, const QString& result, const QString& jackpot) {
        server().admin("SELECT ref_set_result('2026-12-17', ?, ?, ?, ?, ?)",
                       {k.game, k.price, k.draw, result, jackpot});
    }

private slots:
    void initTestCase() { game.open(server().gameInfo()); }
    void init() {
        server().admin("DELETE FROM trans_details");
        server().admin("DELETE FROM result_details");
        server().admin("UPDATE server_clock SET auto_results = false");
        server().admin("UPDATE client_info SET amount = 100000, climit = NULL, status = 'ACTIVE' WHERE "
                       "clientid = '1001'");
        server().setClock(QDateTime(QDate(2026, 12, 17), QTime(10, 0, 5)));
    }
    void cleanupTestCase() { server().admin("UPDATE server_clock SET auto_results = true"); }

    void settle_everyGame_data() {
        QTest::addColumn<Ticket>("ticket");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("jackpot");
        QTest::addColumn<double>("win");
        QTest::newRow("CARD12 at 2") << Ticket{"CARD12", 2, 61, "10:10:00", "KS * 3,QH * 1", "", "", "", 4}
                                     << "KS"
                                     << "n" << 60.0;
        QTest::newRow("CARD12 at 2, a result in small letters")
            << Ticket{"CARD12", 2, 61, "10:10:00", "KS * 3,QH * 1", "", "", "", 4} << "qh"
            << "y3" << 60.0;
        QTest::newRow("CARD12 at 5") << Ticket{"CARD12", 5, 61, "10:06:00", "JD * 2", "", "", "", 2} << "JD"
                                     << "n" << 100.0;
        QTest::newRow("CARD16") << Ticket{"CARD16", 1, 301, "10:01:00", "AS * 4,KH * 1", "", "", "", 5}
                                << "KH"
                                << "n" << 14.0;
        QTest::newRow("CARD20") << Ticket{"CARD20", 5, 61, "10:02:00", "TC * 2", "", "", "", 2} << "TC"
                                << "n" << 170.0;
        QTest::newRow("CARD52 at 2") << Ticket{"CARD52", 2, 61, "10:04:00", "2H * 3,AS * 1", "", "", "", 4}
                                     << "2H"
                                     << "n" << 270.0;
        QTest::newRow("CARD52 at 2, another card")
            << Ticket{"CARD52", 2, 61, "10:04:00", "2H * 3,AS * 1", "", "", "", 4} << "3H"
            << "y8" << 0.0;
        QTest::newRow("CARD52 at 5, jackpot 4X")
            << Ticket{"CARD52", 5, 61, "10:07:00", "QD * 1", "", "", "", 1} << "QD"
            << "y4" << 900.0;
        QTest::newRow("CARD120") << Ticket{"CARD120", 2, 61, "10:09:00", "KHB5 * 2,JCA1 * 1", "", "", "", 3}
                                 << "KHB5"
                                 << "n" << 400.0;
        // 2 on A05 and 1 on B17 win; A17 is no win, as 17 was drawn in series B.
        QTest::newRow("DIGIT") << Ticket{"DIGIT", 1, 61, "10:08:00", "", "", "A05 * 2,B17 * 1,A17 * 4", "", 7}
                               << "A05-B17-C23-D40-E99"
                               << "n" << 270.0;
        QTest::newRow("TC, jackpot 3X")
            << Ticket{"TC", 1, 301, "10:02:00", "", "7 * 2", "07 * 1", "507 * 1,123 * 1", 5} << "507"
            << "y3" << 3024.0;
        QTest::newRow("TC, the single only")
            << Ticket{"TC", 1, 301, "10:02:00", "", "7 * 2", "07 * 1", "507 * 1,123 * 1", 5} << "997"
            << "n" << 18.0;
        QTest::newRow("RASI") << Ticket{"RASI", 1, 301, "10:01:00", "", "B * 2", "B0 * 1", "B05 * 1,C05 * 1",
                                        5}
                              << "B05"
                              << "n" << 1232.0;
        QTest::newRow("RASI, the triple only")
            << Ticket{"RASI", 1, 301, "10:01:00", "", "B * 2", "B0 * 1", "B05 * 1,C05 * 1", 5} << "C05"
            << "n" << 1100.0;
    }
    void settle_everyGame() {
        QFETCH(Ticket, ticket);
        QFETCH(QString, result);
        QFETCH(QString, jackpot);
        QFETCH(double, win);
        QVERIFY(!buy(ticket).isEmpty());
        QString emsg;
        QCOMPARE(settle(ticket, &emsg).recordCount(), 0);
        QCOMPARE(emsg, QString("Result Not Declared"));
        setResult(ticket, result, jackpot);
        db::Recordset rows = settle(ticket, &emsg);
        QCOMPARE(emsg, QString("OK"));
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows["winamt"].toDouble(), win);
        QCOMPARE(rows["T_WIN"].toDouble(), win);
        QCOMPARE(rows["WIN"].toString(), QString(win > 0 ? "Y" : "N"));
        QCOMPARE(rows["status1"].toString(), QString(win > 0 ? "WIN" : "NO WIN"));
        QCOMPARE(rows["result"].toString(), result);
    }

    // A draw's tickets are settled together, each on its own bets, with the outlet's total of the
    // draw on every row; the outlet's ticket of another draw and another outlet's ticket of the same
    // draw are left unsettled.
    void settle_wholeDraw() {
        const Ticket sold[] = {
            {"TC", 1, 301, "10:02:00", "", "7 * 2", "07 * 1", "507 * 1,123 * 1", 5}, // 18 + 90 + 900
            {"TC", 1, 301, "10:02:00", "", "1 * 3", "", "", 3},                      // nothing
            {"TC", 1, 301, "10:02:00", "", "", "07 * 2", "", 2},                     // 180
        };
        const double wins[] = {2016, 0, 360}; // jackpot 2X
        QStringList barcodes;
        for (const Ticket& k : sold) {
            barcodes << buy(k);
            QVERIFY(!barcodes.back().isEmpty());
        }
        const QString later = buy({"TC", 1, 302, "10:04:00", "", "7 * 1", "", "", 1});
        QVERIFY(!later.isEmpty());
        server().admin(
            "INSERT INTO trans_details (rid, tdate, barcode, dr_no, dtime, gametype, draw_mrp, "
            "pur_sin, tplayed, tq, tamt, sold_at) VALUES ('1002', '2026-12-17', 'OTHER-OUTLET', 301, "
            "'10:02:00', 'TC', '1.00', '7 * 5', 'SC:7 * 5', 5, 5, '2026-12-17 10:00:00')");
        setResult(sold[0], "507", "y2");
        QString emsg;
        db::Recordset rows = settle(sold[0], &emsg);
        QCOMPARE(emsg, QString("OK"));
        QCOMPARE(rows.recordCount(), 3);
        for (int i = 0; i < 3; ++i, rows.moveNext()) {
            QCOMPARE(rows["barcode"].toString().trimmed(), barcodes[i]);
            QCOMPARE(rows["winamt"].toDouble(), wins[i]);
            QCOMPARE(rows["WIN"].toString(), QString(wins[i] > 0 ? "Y" : "N"));
            QCOMPARE(rows["status1"].toString(), QString(wins[i] > 0 ? "WIN" : "NO WIN"));
            QCOMPARE(rows["T_WIN"].toDouble(), 2376.0);
        }
        for (const QString& untouched : {later, QString("OTHER-OUTLET")}) {
            const db::Recordset t = server().admin(
                "SELECT winamt, result, win, status1 FROM trans_details WHERE barcode = ?", {untouched});
            for (int c = 0; c < 4; ++c)
                QVERIFY2(t.field(c).isNull(), qPrintable(untouched));
        }
    }

    // A game with two prices draws each price on its own: the settlement of CARD12 at 2 leaves the
    // outlet's ticket at 5 of the same draw number unsettled, and that price's settlement on its own
    // result leaves the ticket at 2 as its own result settled it.
    void settle_onlyItsPrice() {
        const Ticket at2{"CARD12", 2, 61, "10:10:00", "KS * 3", "", "", "", 3};
        const Ticket at5{"CARD12", 5, 61, "10:06:00", "KS * 2", "", "", "", 2};
        const QString two = buy(at2), five = buy(at5);
        QVERIFY(!two.isEmpty() && !five.isEmpty());
        const auto ticket = [](const QString& barcode) {
            return server().admin("SELECT winamt, result, win, status1 FROM trans_details WHERE barcode = ?",
                                  {barcode});
        };
        setResult(at2, "KS", "n");
        QString emsg;
        db::Recordset rows = settle(at2, &emsg);
        QCOMPARE(emsg, QString("OK"));
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows["barcode"].toString().trimmed(), two);
        QCOMPARE(rows["T_WIN"].toDouble(), 60.0);
        const db::Recordset untouched = ticket(five);
        for (int c = 0; c < 4; ++c)
            QVERIFY2(untouched.field(c).isNull(), qPrintable(untouched.fieldNames().at(c)));

        setResult(at5, "QH", "n");
        rows = settle(at5, &emsg);
        QCOMPARE(emsg, QString("OK"));
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows["barcode"].toString().trimmed(), five);
        QCOMPARE(rows["status1"].toString(), QString("NO WIN"));
        const db::Recordset kept = ticket(two);
        QCOMPARE(kept["winamt"].toDouble(), 60.0);
        QCOMPARE(kept["result"].toString(), QString("KS"));
        QCOMPARE(kept["status1"].toString(), QString("WIN"));
    }

    // A claimed winner keeps its status and win when its draw is settled again on another result.
    void settle_againKeepsAClaim_data() {
        QTest::addColumn<Ticket>("ticket");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("other");
        QTest::newRow("CARD12") << Ticket{"CARD12", 2, 61, "10:10:00", "KS * 3", "", "", "", 3} << "KS"
                                << "QH";
        QTest::newRow("DIGIT") << Ticket{"DIGIT", 1, 61, "10:08:00", "", "", "A05 * 2", "", 2}
                               << "A05-B17-C23-D40-E99"
                               << "A06-B17-C23-D40-E99";
        QTest::newRow("TC") << Ticket{"TC", 1, 301, "10:02:00", "", "7 * 2", "", "", 2} << "507"
                            << "500";
        QTest::newRow("RASI") << Ticket{"RASI", 1, 301, "10:01:00", "", "B * 2", "", "", 2} << "B05"
                              << "C05";
    }
    void settle_againKeepsAClaim() {
        QFETCH(Ticket, ticket);
        QFETCH(QString, result);
        QFETCH(QString, other);
        const QString barcode = buy(ticket);
        QVERIFY(!barcode.isEmpty());
        setResult(ticket, result, "n");
        QString emsg;
        const double won = settle(ticket, &emsg)["winamt"].toDouble();
        QVERIFY(won > 0);
        Command claim(game, "TER_tktclaimNEW");
        claim.in("@tbarcode", db::adVarChar, 20, barcode)
            .in("@rid", db::adVarChar, 10, "1001")
            .out("@retbal", db::adDouble)
            .out("@netwin", db::adDouble)
            .out("@stupdate", db::adVarChar, 30)
            .out("@emsg", db::adVarChar, 50);
        claim.execute();
        QCOMPARE(claim.value("@emsg").toString(), QString("ok"));
        const QString claimedOn = claim.value("@stupdate").toString();
        setResult(ticket, other, "n");
        db::Recordset rows = settle(ticket, &emsg);
        QCOMPARE(emsg, QString("OK"));
        QCOMPARE(rows["status1"].toString(), claimedOn);
        QCOMPARE(rows["winamt"].toDouble(), won);
        QCOMPARE(rows["WIN"].toString(), QString("Y"));
    }
};

VX_TEST_MAIN(tst_serversettle)
#include "tst_serversettle.moc"
