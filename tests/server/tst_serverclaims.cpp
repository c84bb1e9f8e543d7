// Claims and cancels on the reference game server, called as the terminal calls them with the game
// login: a claim pays a settled winner of the outlet once, a cancel refunds an open ticket once, every
// refusal is an answer text that moves nothing, and a settlement that runs again leaves a claimed or
// cancelled ticket as it is.
#include "platform/db/command.h"
#include "platform/db/connection.h"
#include "support/testmain.h"

#include <QtTest>
#include <atomic>
#include <thread>
#include <vector>

using db::Command;
using db::Connection;
using testsupport::RefServer;

namespace {

// What one call handed back. emsg is "ok" on success and the refusal text otherwise. The two
// amounts stay QVariant so that a NULL output can be told apart from a returned 0, which the
// refusal tests depend on.
struct Answer {
    QString emsg, status;
    QVariant balance, won;
};

// Bound as the terminal binds them (transactions/claim.cpp, transactions/cancel.cpp).
Answer claim(Connection& c, const QString& barcode, const QString& rid) {
    Command cmd(c, "TER_tktclaimNEW");
    cmd.in("@tbarcode", db::adVarChar, 20, barcode)
        .in("@rid", db::adVarChar, 10, rid)
        .out("@retbal", db::adDouble)
        .out("@netwin", db::adDouble)
        .out("@stupdate", db::adVarChar, 100)
        .out("@emsg", db::adVarChar, 100);
    // The output parameters have their values only after the command has run, so the answer is
    // built from them below.
    cmd.execute();
    return {cmd.value("@emsg").toString(), cmd.value("@stupdate").toString(), cmd.value("@retbal"),
            cmd.value("@netwin")};
}

// Differs from claim in having no win output and in its shorter text parameters. The won field of
// the answer is left an invalid QVariant, so tests of a cancel have nothing to check there.
Answer cancel(Connection& c, const QString& barcode, const QString& rid) {
    Command cmd(c, "TER_tktcancel");
    cmd.in("@tbarcode", db::adVarChar, 20, barcode)
        .in("@rid", db::adVarChar, 10, rid)
        .out("@retbal", db::adDouble)
        .out("@stupdate", db::adVarChar, 50)
        .out("@emsg", db::adVarChar, 50);
    cmd.execute();
    return {cmd.value("@emsg").toString(), cmd.value("@stupdate").toString(), cmd.value("@retbal"), {}};
}

// The fixture's tickets, all CARD12 at 2. Draw 60 (10:00) has the result QH; draw 61 (10:10) is open.
const QString kWinner = "9000000000000011";    // 1001, draw 60, QH * 2: wins 40 once settled
const QString kLoser = "9000000000000029";     // 1001, draw 60, KS * 1
const QString kUnsettled = "9000000000000037"; // 1001, draw 60, QH * 1: drawn, not settled yet
const QString kOpen = "9000000000000045";      // 1001, draw 61, KS * 3: sold for 6
const QString kOther = "9000000000000052";     // 1003, draw 60, QH * 1
const QString kOtherOpen = "9000000000000060"; // 1003, draw 61, KS * 1

} // namespace

class tst_serverclaims : public QObject {
    Q_OBJECT

    Connection game; // the game login, as the directory hands it out

    static RefServer& server() { return RefServer::get(); }
    // The queries passed here yield one row with one column, so field(0) is the whole result.
    static QString text(const QString& sql, const QVariantList& params = {}) {
        return server().admin(sql, params).field(0).toString();
    }
    // Reads the stored balance, independently of what the procedure returned. The text form makes
    // the comparison exact, including the two decimals, as in "10040.00".
    static QString balance(const QString& rid) {
        return text("SELECT amount::text FROM client_info WHERE clientid = ?", {rid});
    }
    // Shows status and win as one string, with "-" for NULL. Without coalesce a single NULL would
    // turn the whole concatenation into NULL. An untouched ticket reads "-/-", a claimed winner
    // "17/12/2026 10:00:05/40.00".
    static QString ticket(const QString& barcode) {
        return text("SELECT coalesce(status1, '-') || '/' || coalesce(winamt::text, '-') FROM trans_details "
                    "WHERE barcode = ?",
                    {barcode});
    }
    // Date, price and game are fixed to those of the fixture's tickets; only the draw varies.
    // Tests call it again on a draw that init already settled to check that a repeat changes
    // nothing.
    static void settle(int draw) {
        server().admin("SELECT \"TER_BARCODE_UPDATE\"('2026/12/17', '1001', ?, 2, 'CARD12')", {draw});
    }
    // The amount is qty * 2, so kOpen with qty 3 is stored at 6. Draw 60 gets the time 10:00:00
    // and any other number 10:10:00. qty must agree with the count written inside played, since
    // nothing here derives one from the other.
    static void addTicket(const QString& barcode, const QString& rid, int draw, const QString& played,
                          int qty) {
        server().admin(
            "INSERT INTO trans_details (rid, tdate, barcode, dr_no, dtime, gametype, draw_mrp, "
            "played, tplayed, tq, tamt, sold_at) VALUES (?, '2026-12-17', ?, ?, ?, 'CARD12', '2.00', "
            "?, ?, ?, ?, '2026-12-17 09:55:00')",
            {rid, barcode, draw, draw == 60 ? "10:00:00" : "10:10:00", played, played, qty, qty * 2});
    }

private slots:
    // Runs once, before the first init. The tests then share this link, except the concurrent one,
    // which opens a link per thread.
    void initTestCase() { game.open(server().gameInfo()); }

    // QtTest runs this before each test function and again before each data row, so a row's setup
    // may change tickets or the clock without affecting the next row.
    void init() {
        RefServer& s = server();
        s.admin("DELETE FROM trans_details");
        s.admin("DELETE FROM result_details");
        // The draws get their results from the explicit ref_set_result calls in these tests.
        s.admin("UPDATE server_clock SET auto_results = false");
        // The starting 10000 is the base of the expected balances: 10040 after a win of 40, 10020
        // after a win of 20, 10006 after a refund of 6.
        s.admin("UPDATE client_info SET amount = 10000, climit = NULL, status = 'ACTIVE' WHERE clientid IN "
                "('1001', '1003')");
        // Outlet 1002 owns no ticket at first; the blocked-outlet rows move one to it.
        s.admin("UPDATE client_info SET amount = 2500, status = 'BLOCKED' WHERE clientid = '1002'");
        // Five seconds after draw 60 and well before draw 61 at 10:10:00, so one draw is over and
        // the other still open. This time also appears in the claim texts.
        s.setClock(QDateTime(QDate(2026, 12, 17), QTime(10, 0, 5)));
        s.admin("SELECT ref_set_result('2026-12-17', 'CARD12', 2, 60, 'QH', 'n')");
        addTicket(kWinner, "1001", 60, "QH * 2", 2);
        addTicket(kLoser, "1001", 60, "KS * 1", 1);
        addTicket(kOpen, "1001", 61, "KS * 3", 3);
        addTicket(kOther, "1003", 60, "QH * 1", 1);
        addTicket(kOtherOpen, "1003", 61, "KS * 1", 1);
        settle(60);
        // Has to come after settle(60): inserted earlier, it would already carry its win and
        // claim_settlesADrawnTicketFirst would test nothing.
        addTicket(kUnsettled, "1001", 60, "QH * 1", 1); // sold after the settlement ran
    }

    // A winner is paid its win once; the second claim is refused with the time of the first, and a
    // settlement that runs over the draw again does not make the ticket payable again.
    void claim_paysAWinnerOnce() {
        // The stake is QH * 2 and each unit wins 20, so the claim pays 40 on top of 10000.
        const Answer paid = claim(game, kWinner, "1001");
        QCOMPARE(paid.emsg, QString("ok"));
        QCOMPARE(paid.won.toDouble(), 40.0);
        QCOMPARE(paid.balance.toDouble(), 10040.0);
        QCOMPARE(paid.status, QString("17/12/2026 10:00:05"));
        QCOMPARE(balance("1001"), QString("10040.00"));
        QCOMPARE(ticket(kWinner), "17/12/2026 10:00:05/40.00");

        // The settlement must keep both the claim time in the status and the win amount, or the
        // next claim could pay again.
        settle(60);
        QCOMPARE(ticket(kWinner), "17/12/2026 10:00:05/40.00");
        const Answer again = claim(game, kWinner, "1001");
        QCOMPARE(again.emsg, QString("Ticket Already Claimed On 17/12/2026 10:00:05"));
        // A refused claim returns no balance at all, not the unchanged one.
        QVERIFY(again.balance.isNull());
        QCOMPARE(balance("1001"), QString("10040.00"));
    }

    // A ticket whose draw has its result but that no settlement has reached is settled by its claim.
    void claim_settlesADrawnTicketFirst() {
        // Establishes that the ticket really is unsettled, so the win paid below can only come
        // from the claim itself.
        QCOMPARE(ticket(kUnsettled), QString("-/-"));
        const Answer paid = claim(game, kUnsettled, "1001");
        QCOMPARE(paid.emsg, QString("ok"));
        QCOMPARE(paid.won.toDouble(), 20.0);
        QCOMPARE(balance("1001"), QString("10020.00"));
    }

    // Claims of one ticket from several terminals at once: one is paid, the others see it claimed.
    void claim_concurrentClaimsPayOnce() {
        constexpr int kTerminals = 6;
        // Sized before the threads start and never resized, so each thread can write its own
        // element without a lock.
        std::vector<Answer> answers(kTerminals);
        std::atomic<int> ready{0};
        std::vector<std::thread> terminals;
        const db::ConnectionInfo info = server().gameInfo();
        // The index is captured by value because the loop changes it; the rest is captured by
        // reference and outlives the threads, which are joined below.
        for (int i = 0; i < kTerminals; ++i)
            terminals.emplace_back([&, i] {
                // Each opens its link first; then all call together.
                Connection c;
                // An exception that escaped a std::thread would end the whole process. Its text is
                // kept as the answer instead, and the check after the join then fails with that
                // text.
                try {
                    c.open(info);
                } catch (const std::exception& e) {
                    answers[i].emsg = e.what();
                }
                // Counted even when the open failed; otherwise the other threads would wait
                // forever for the full number.
                ++ready;
                while (ready < kTerminals)
                    std::this_thread::yield();
                // A thread without a link leaves only here, after the wait, and keeps its error
                // text as its answer.
                if (!answers[i].emsg.isEmpty()) return;
                try {
                    answers[i] = claim(c, kWinner, "1001");
                } catch (const std::exception& e) {
                    answers[i].emsg = e.what();
                }
            });
        // Joined before any check: the answers are complete only then, and a failing QVERIFY2
        // returns from the function, which must not happen while threads are still joinable.
        for (std::thread& t : terminals)
            t.join();
        int paid = 0;
        for (const Answer& a : answers) {
            if (a.emsg == "ok")
                ++paid;
            else
                QVERIFY2(a.emsg.startsWith("Ticket Already Claimed On "), qPrintable(a.emsg));
        }
        QCOMPARE(paid, 1);
        // A second payment would show here as 10080.00, even if only one caller had been told
        // "ok".
        QCOMPARE(balance("1001"), QString("10040.00"));
    }

    // The setup column is SQL run before the claim, empty when the fixture already fits the case.
    void claim_refusals_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QString>("rid");
        QTest::addColumn<QString>("answer");
        QTest::newRow("a loser") << "" << kLoser << "1001"
                                 << "Not A Winning Ticket";
        QTest::newRow("draw not drawn") << "" << kOpen << "1001"
                                        << "Result Not Declared";
        // The stake is on the drawn card, so ownership is what stands in the way.
        QTest::newRow("another outlet's winner") << "" << kOther << "1001"
                                                 << "Ticket Of Another Retailer";
        QTest::newRow("unknown barcode") << ""
                                         << "9999999999999999"
                                         << "1001"
                                         << "Invalid Barcode";
        QTest::newRow("empty barcode") << ""
                                       << ""
                                       << "1001"
                                       << "Invalid Barcode";
        // init has already settled this ticket as a winner, so the setup also clears its result
        // and win, leaving it in the state of a ticket cancelled before the draw.
        QTest::newRow("a cancelled ticket that would have won")
            << "UPDATE trans_details SET cancelled_at = '2026-12-17 09:58:00', status1 = 'CANCELLED', "
               "result = NULL, winamt = NULL WHERE barcode = '" +
                   kWinner + "'"
            << kWinner << "1001"
            << "Ticket Cancelled";
        // The ticket is moved to 1002 so that the outlet owns it and the block is the reason for
        // the refusal.
        QTest::newRow("a blocked outlet")
            << "UPDATE trans_details SET rid = '1002' WHERE barcode = '" + kWinner + "'" << kWinner << "1002"
            << "Retailer Blocked,Contact Camp Office";
        // Outlet 7777 does not own the ticket either, so this row also fixes which of the two
        // refusals is given.
        QTest::newRow("an unknown outlet") << "" << kWinner << "7777"
                                           << "Invalid Retailer Id";
    }
    void claim_refusals() {
        QFETCH(QString, setup);
        QFETCH(QString, barcode);
        QFETCH(QString, rid);
        QFETCH(QString, answer);
        // Run before the snapshots below, so its changes are not mistaken for the claim's.
        if (!setup.isEmpty()) server().admin(setup);
        // Covers every outlet, so money credited to the wrong one is caught too. The fixed order
        // keeps the two strings comparable.
        const QString before =
            text("SELECT string_agg(clientid || amount, ',' ORDER BY clientid) FROM client_info");
        // string_agg skips NULL values, so without coalesce a ticket lacking a status or a win
        // would drop out of the snapshot unnoticed.
        const QString tickets =
            "SELECT string_agg(barcode || coalesce(status1, '-') || coalesce(winamt::text, "
            "'-'), ',' ORDER BY barcode) FROM trans_details";
        const QString ticketsBefore = text(tickets);
        const Answer a = claim(game, barcode, rid);
        QCOMPARE(a.emsg, answer);
        QVERIFY(a.balance.isNull() && a.won.isNull());
        QCOMPARE(text("SELECT string_agg(clientid || amount, ',' ORDER BY clientid) FROM client_info"),
                 before);
        QCOMPARE(text(tickets), ticketsBefore);
    }

    // A cancel refunds the ticket's amount once, and its draw's settlement gives it no win later.
    void cancel_refundsAnOpenTicketOnce() {
        const Answer done = cancel(game, kOpen, "1001");
        QCOMPARE(done.emsg, QString("ok"));
        QCOMPARE(done.status, QString("CANCELLED"));
        // Three units at 2 were sold for 6, which comes back on top of 10000.
        QCOMPARE(done.balance.toDouble(), 10006.0);
        QCOMPARE(balance("1001"), QString("10006.00"));

        const Answer again = cancel(game, kOpen, "1001");
        QCOMPARE(again.emsg, QString("Ticket Already Cancelled"));
        QCOMPARE(balance("1001"), QString("10006.00"));

        // KS is drawn: the cancelled ticket's stake on it wins nothing, and the draw's total says so.
        server().admin("SELECT ref_set_result('2026-12-17', 'CARD12', 2, 61, 'KS', 'n')");
        // Moves the clock past draw 61's time of 10:10:00 before that draw is settled.
        server().setClock(QDateTime(QDate(2026, 12, 17), QTime(10, 10, 5)));
        settle(61);
        // The win of 0.00 instead of "-" shows that the settlement did reach the ticket;
        // uncancelled, KS * 3 would have won 60.
        QCOMPARE(ticket(kOpen), QString("CANCELLED/0.00"));
        QCOMPARE(claim(game, kOpen, "1001").emsg, QString("Ticket Cancelled"));
        QCOMPARE(balance("1001"), QString("10006.00"));
    }

    void cancel_refusals_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QString>("rid");
        QTest::addColumn<QString>("answer");
        // Set to exactly the draw time: the ticket counts as closed from that second on, not only
        // after it.
        QTest::newRow("draw time passed") << "SELECT ref_set_clock('2026-12-17 10:10:00')" << kOpen << "1001"
                                          << "Draw Closed";
        QTest::newRow("drawn ticket") << "" << kLoser << "1001"
                                      << "Draw Closed";
        // The clock is still at 10:00:05, so here the existing result alone closes the draw.
        QTest::newRow("result out ahead of its time")
            << "SELECT ref_set_result('2026-12-17', 'CARD12', 2, 61, 'KS', 'n')" << kOpen << "1001"
            << "Draw Closed";
        // By time of day draw 61 is still ahead; the ticket's date is what closes it.
        QTest::newRow("a ticket of an earlier day")
            << "UPDATE trans_details SET tdate = '2026-12-16' WHERE barcode = '" + kOpen + "'" << kOpen
            << "1001"
            << "Draw Closed";
        // This ticket's draw is open, which leaves ownership as the reason to refuse.
        QTest::newRow("another outlet's ticket") << "" << kOtherOpen << "1001"
                                                 << "Ticket Of Another Retailer";
        // Only claimed_at is set and the status stays NULL, so the refusal has to come from the
        // claim time.
        QTest::newRow("claimed")
            << "UPDATE trans_details SET claimed_at = '2026-12-17 10:00:01' WHERE barcode = '" + kOpen + "'"
            << kOpen << "1001"
            << "Ticket Already Claimed";
        QTest::newRow("unknown barcode") << ""
                                         << "9999999999999999"
                                         << "1001"
                                         << "Invalid Barcode";
        QTest::newRow("a blocked outlet")
            << "UPDATE trans_details SET rid = '1002' WHERE barcode = '" + kOpen + "'" << kOpen << "1002"
            << "Retailer Blocked,Contact Camp Office";
    }
    void cancel_refusals() {
        QFETCH(QString, setup);
        QFETCH(QString, barcode);
        QFETCH(QString, rid);
        QFETCH(QString, answer);
        if (!setup.isEmpty()) server().admin(setup);
        // Kept as query text because the same query runs before and after the cancel.
        const QString outlets =
            "SELECT string_agg(clientid || amount, ',' ORDER BY clientid) FROM client_info";
        const QString tickets = "SELECT string_agg(barcode || coalesce(status1, '-'), ',' ORDER BY barcode) "
                                "FROM trans_details";
        const QString before = text(outlets), ticketsBefore = text(tickets);
        const Answer a = cancel(game, barcode, rid);
        QCOMPARE(a.emsg, answer);
        // Only the balance is checked, as a cancel has no win output.
        QVERIFY(a.balance.isNull());
        QCOMPARE(text(outlets), before);
        QCOMPARE(text(tickets), ticketsBefore);
    }
};

// The moc include after it is needed because the Q_OBJECT class is defined in this source file and
// not in a header.
VX_TEST_MAIN(tst_serverclaims)
#include "tst_serverclaims.moc"
