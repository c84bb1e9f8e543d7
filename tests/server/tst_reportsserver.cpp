// The reports of the reference game server as the game login meets them: the sales figures of
// salerep_idNEW and the party ledger that the ticket table's triggers keep, through the real sale
// and through claims and cancels marked as their procedures mark them.
#include "platform/db/command.h"
#include "platform/db/connection.h"
#include "support/testmain.h"

#include <QtTest>

using db::Connection;
using db::DbError;
using db::Recordset;
using testsupport::RefServer;

class tst_reportsserver : public QObject {
    Q_OBJECT

    Connection game;

    static RefServer& server() { return RefServer::get(); }
    QString balance() {
        return server()
            .admin("SELECT amount::text FROM client_info WHERE clientid = '1001'")
            .field(0)
            .toString();
    }
    // Sells KS * qty of CARD12 at 2 for draw 61, as the terminal does.
    QString buy(int qty) {
        db::Command cmd(game, "TER_buy");
        cmd.in("@rid", db::adVarChar, 10, "1001")
            .in("@sid", db::adVarChar, 10, "S01")
            .in("@sname", db::adVarChar, 50, "Demo Stockist")
            .in("@playedroom", db::adVarChar, 8000, QString("KS * %1").arg(qty))
            .in("@splayed", db::adVarChar, 8000, 0)
            .in("@dplayed", db::adVarChar, 8000, 0)
            .in("@tplayed", db::adVarChar, 8000, 0)
            .in("@pqty", db::adInteger, 0, qty)
            .in("@tamt", db::adDouble, 0, 2.0 * qty)
            .in("@gametype", db::adVarChar, 20, "CARD12")
            .in("@gamemrp", db::adDouble, 0, 2.0)
            .in("@dno", db::adInteger, 0, 61)
            .in("@dtime", db::adVarChar, 20, "10:10:00")
            .out("@emsg", db::adVarChar, 50)
            .out("@rtotalbal", db::adDouble)
            .out("@printbar", db::adVarChar, 20)
            .out("@tktfull_print", db::adVarChar, 10)
            .out("@fairplay", db::adVarChar, 10);
        cmd.execute();
        if (cmd.value("@emsg").toString() != "ok") return QString();
        return cmd.value("@printbar").toString();
    }
    // The outlet's ledger as the terminal asks for it: tbar, opbal, pur, claim, cancelpur, netbal.
    QList<QStringList> ledger() {
        Recordset rs = game.execute("select * from party_ledger where tdate between ? and ? and rid = ? "
                                    "order by sl desc",
                                    {"2026/12/17", "2026/12/17", "1001"});
        QList<QStringList> rows;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList row{rs["tbar"].toString(), rs["ttime"].toTime().toString("hh:mm")};
            for (const char* c : {"opbal", "pur", "claim", "cancelpur", "netbal"})
                row << QString::number(rs[c].toDouble(), 'f', 2);
            rows << row;
        }
        return rows;
    }
    QList<QStringList> figures(const QString& type) {
        db::Command cmd(game, "salerep_idNEW");
        cmd.in("@fdate", db::adVarChar, 10, "2026/12/01")
            .in("@tdate", db::adVarChar, 10, "2026/12/31")
            .in("@rid", db::adVarChar, 10, "1001")
            .in("@type", db::adVarChar, 10, type);
        Recordset rs = cmd.execute();
        QList<QStringList> rows;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList row{rs["TDATE"].toDate().toString("yyyy-MM-dd")};
            for (const char* c :
                 {"totalmrp", "CANCEL", "MRP", "netpurchase", "pwt", "opcash", "profit", "netpay"})
                row << QString::number(rs[c].toDouble(), 'f', 2);
            rows << row;
        }
        return rows;
    }

private slots:
    void initTestCase() { game.open(server().gameInfo()); }
    void init() {
        RefServer& s = server();
        s.admin("DELETE FROM trans_details");
        s.admin("DELETE FROM party_ledger");
        s.admin("UPDATE client_info SET amount = 10000, climit = 500000, status = 'ACTIVE' WHERE clientid = "
                "'1001'");
        s.setClock(QDateTime(QDate(2026, 12, 17), QTime(10, 0, 5)));
    }

    // A sale, a claim and a cancel each leave one entry with the balance before and after; a
    // settlement, or a status written again, leaves none.
    void ledger_followsTheBalance() {
        const QString won = buy(3), lost = buy(1);
        QVERIFY(!won.isEmpty() && !lost.isEmpty());
        QCOMPARE(balance(), QString("9992.00"));
        RefServer& s = server();
        s.admin("UPDATE trans_details SET status1 = 'WIN', winamt = 60 WHERE barcode = ?", {won});
        s.setClock(QDateTime(QDate(2026, 12, 17), QTime(10, 30)));
        // Marked first, then credited, as the claim and the cancel do it.
        s.admin("UPDATE trans_details SET claimed_at = getdate(), status1 = '17/12/2026 10:30:00' WHERE "
                "barcode = ?",
                {won});
        s.admin("UPDATE client_info SET amount = amount + 60 WHERE clientid = '1001'");
        s.admin("UPDATE trans_details SET status1 = 'CLAIMED' WHERE barcode = ?", {won});
        s.setClock(QDateTime(QDate(2026, 12, 17), QTime(10, 40)));
        s.admin("UPDATE trans_details SET cancelled_at = getdate(), status1 = 'CANCELLED' WHERE barcode = ?",
                {lost});
        s.admin("UPDATE client_info SET amount = amount + 2 WHERE clientid = '1001'");
        QCOMPARE(ledger(),
                 QList<QStringList>({{lost, "10:40", "10052.00", "0.00", "0.00", "2.00", "10054.00"},
                                     {won, "10:30", "9992.00", "0.00", "60.00", "0.00", "10052.00"},
                                     {lost, "10:00", "9994.00", "2.00", "0.00", "0.00", "9992.00"},
                                     {won, "10:00", "10000.00", "6.00", "0.00", "0.00", "9994.00"}}));
        // The day's figures: both tickets sold, one cancelled, one win paid; the day opened at 10000.
        const QStringList total{"", "8.00", "2.00", "6.00", "6.00", "60.00", "10000.00", "0.00", "-54.00"};
        QStringList day = total;
        day[0] = "2026-12-17";
        QCOMPARE(figures("detail"), QList<QStringList>({day, total}));
        QCOMPARE(figures("summary"), QList<QStringList>({total}));
    }

    void figures_refusedAndEmpty() {
        QCOMPARE(figures("detail"), QList<QStringList>());
        QCOMPARE(figures("summary"), QList<QStringList>());
        for (const char* type : {"weekly", ""}) {
            try {
                figures(type);
                QFAIL(type);
            } catch (const DbError& e) {
                QVERIFY2(e.description().contains("Invalid Report Type"), qPrintable(e.description()));
            }
        }
    }

    // The ledger is the triggers' alone: the game login can neither write nor remove entries.
    void ledger_notWritableByTheGameLogin() {
        QVERIFY(!buy(1).isEmpty());
        for (const char* sql : {"insert into party_ledger (rid, tdate, ttime, tbar, netbal) values ('1001', "
                                "'2026-12-17', '10:00', 'x', 99999)",
                                "update party_ledger set netbal = 99999", "delete from party_ledger"}) {
            try {
                game.execute(sql);
                QFAIL(sql);
            } catch (const DbError& e) {
                QVERIFY2(e.description().contains("permission denied"), qPrintable(e.description()));
            }
        }
        QCOMPARE(ledger().size(), 1);
    }
};

VX_TEST_MAIN(tst_reportsserver)
#include "tst_reportsserver.moc"
