// The reference game server as a hostile peer meets it: logged in as the game login, whose password
// the directory hands to every installation. It may send the terminal's own statements and call its
// procedures, nothing more; the procedures refuse what the terminal's login refuses, debit what they
// check and hand out barcodes nobody can guess.
#include "platform/db/command.h"
#include "platform/db/connection.h"
#include "settlementcall.h"
#include "support/testmain.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QtTest>
#include <utility>

using db::Command;
using db::Connection;
using db::DbError;
using db::Recordset;
using testsupport::RefServer;
using testsupport::settleDraw;

namespace {

// The sale of the fixture: CARD12 at 2, draw 61 (10:10), open at the fixture's 10:00:05.
struct Sale {
    // An empty bet or a refusal does not throw in these tests; the procedure's own answer, "ok" or
    // the reason, comes back here.
    QString message;
    // Kept as variants so that a NULL stays apart from a value: a refused sale has a null barcode,
    // which buy_outletAsTheLoginReadsIt checks.
    QVariant balance, barcode;
};

// The amount is passed apart from the quantity so that a test can offer a sum that is not quantity
// times price, such as 1.995 for one ticket at 2. The connection is a parameter because the
// temporary-table test must sell over a session of its own.
Sale buy(Connection& c, const QString& rid, int qty, double amount) {
    // Bound as the terminal binds it (transactions/sale.cpp).
    Command cmd(c, "TER_buy");
    // The bet text is built from the same qty that goes into @pqty, so the two always agree and
    // only the amount or the outlet can make a sale from here fail. The three texts a card sale
    // does not use are bound as the number 0.
    cmd.in("@rid", db::adVarChar, 10, rid)
        .in("@sid", db::adVarChar, 10, "S01")
        .in("@sname", db::adVarChar, 50, "Demo Stockist")
        .in("@playedroom", db::adVarChar, 8000, QString("KS * %1").arg(qty))
        .in("@splayed", db::adVarChar, 8000, 0)
        .in("@dplayed", db::adVarChar, 8000, 0)
        .in("@tplayed", db::adVarChar, 8000, 0)
        .in("@pqty", db::adInteger, 0, qty)
        .in("@tamt", db::adDouble, 0, amount)
        .in("@gametype", db::adVarChar, 20, "CARD12")
        .in("@gamemrp", db::adDouble, 0, 2.0)
        .in("@dno", db::adInteger, 0, 61)
        .in("@dtime", db::adVarChar, 20, "10:10:00")
        .out("@emsg", db::adVarChar, 50)
        .out("@rtotalbal", db::adDouble)
        .out("@printbar", db::adVarChar, 20)
        .out("@tktfull_print", db::adVarChar, 10)
        .out("@fairplay", db::adVarChar, 10);
    // The output parameters are read only after this call.
    cmd.execute();
    return {cmd.value("@emsg").toString(), cmd.value("@rtotalbal"), cmd.value("@printbar")};
}

// A DIGIT sale bound as the terminal binds it: the bet text in @dplayed, the single and triple bets
// NULL, draw 61 (10:08) at price 1.
Sale buyDigit(Connection& c, const QString& playedroom, const QString& dplayed, int qty) {
    // The outlet is fixed to 1001 and the amount is the quantity itself, since the price is 1.
    // That leaves the two bet texts and the quantity as the only things a caller can get wrong.
    Command cmd(c, "TER_buy");
    // An empty text is bound as 0, not as an empty string. The row that puts its bet in the card
    // parameter therefore sends "A05 * 1" in @playedroom and 0 in @dplayed.
    cmd.in("@rid", db::adVarChar, 10, "1001")
        .in("@sid", db::adVarChar, 10, "S01")
        .in("@sname", db::adVarChar, 50, "Demo Stockist")
        .in("@playedroom", db::adVarChar, 8000, playedroom.isEmpty() ? QVariant(0) : QVariant(playedroom))
        .in("@splayed", db::adVarChar, 8000, QVariant())
        .in("@dplayed", db::adVarChar, 8000, dplayed.isEmpty() ? QVariant(0) : QVariant(dplayed))
        .in("@tplayed", db::adVarChar, 8000, QVariant())
        .in("@pqty", db::adInteger, 0, qty)
        .in("@tamt", db::adDouble, 0, double(qty))
        .in("@gametype", db::adVarChar, 20, "DIGIT")
        .in("@gamemrp", db::adDouble, 0, 1.0)
        .in("@dno", db::adInteger, 0, 61)
        .in("@dtime", db::adVarChar, 20, "10:08:00")
        .out("@emsg", db::adVarChar, 50)
        .out("@rtotalbal", db::adDouble)
        .out("@printbar", db::adVarChar, 20)
        .out("@tktfull_print", db::adVarChar, 10)
        .out("@fairplay", db::adVarChar, 10);
    cmd.execute();
    return {cmd.value("@emsg").toString(), cmd.value("@rtotalbal"), cmd.value("@printbar")};
}

// The Luhn check digit that makes body + digit valid.
int luhnDigit(const QString& body) {
    // Takes the body without its check digit and walks it from the right. Once the check digit is
    // appended, the body's last digit stands second from the right, so doubling starts with it, at
    // i = 0. For "100000000000000" the 1 is at i = 14, is doubled to 2, and the check digit is 8.
    int total = 0;
    for (int i = 0; i < body.size(); ++i) {
        int d = body.at(body.size() - 1 - i).digitValue();
        // A doubled digit above 9 counts as the sum of its own two digits, which is the same as
        // taking 9 off: 7 becomes 14, then 5.
        if (i % 2 == 0) d = d * 2 > 9 ? d * 2 - 9 : d * 2;
        total += d;
    }
    // The outer remainder turns 10 into 0 when the total is already a multiple of ten.
    return (10 - total % 10) % 10;
}

// The length is tested first because back() may not be called on an empty string. A letter inside
// the body is not caught here, as digitValue() gives -1 and the sum just goes on; the barcode test
// therefore matches the digits-only pattern before calling this.
bool luhnValid(const QString& code) {
    return code.size() > 1 && luhnDigit(code.chopped(1)) == code.back().digitValue();
}

QString withCheckDigit(const QString& body) {
    return body + QString::number(luhnDigit(body));
}

// Comes to 1000000000000008, the same sixteen-digit shape as a sold barcode, so the fixture ticket
// can stand for a real one when the barcode source is made to answer it again.
const QString kFixtureBarcode = withCheckDigit("100000000000000");

} // namespace

// Two views of one database meet in each test: game acts with the terminal's rights, and
// server().admin() prepares the rows and reads back what really happened. Qt Test runs
// initTestCase once, then init, the test and cleanup for each function and for each data row, so a
// row never sees the sales or settings of the one before. Expected values such as one ticket or a
// balance of 10000.00 rest on the state that init writes.
class tst_server : public QObject {
    Q_OBJECT

    Connection game; // the game login, as the directory hands it out

    static RefServer& server() { return RefServer::get(); }
    // Gives the first column of the first row as text. A NULL reads as an empty string, so a query
    // used as a witness has to keep NULL out of what it joins together.
    static QString adminText(const QString& sql) { return server().admin(sql).field(0).toString(); }
    // The balance is cast to text in the database so that tests compare it to the cent, as
    // "2500.00", with no floating-point step between.
    QString balance(const QString& rid) {
        return server()
            .admin("SELECT amount::text FROM client_info WHERE clientid = ?", {rid})
            .field(0)
            .toString();
    }
    // Counts the tickets of all outlets. The fixture ticket is one of them, so 1 means nothing was
    // sold and 2 means exactly one sale was stored.
    int tickets() { return server().admin("SELECT count(*) FROM trans_details").field(0).toInt(); }

    // Grants a right on this run's game database until the running test ends.
    void lend(const QString& right, const QString& login) {
        // The catalogue name belongs to this run and is put in double quotes, as is the login, so
        // that PostgreSQL takes both literally and does not fold their case.
        const QString on = " ON DATABASE \"" + server().gameCatalog() + "\" ";
        server().admin("GRANT " + right + on + "TO \"" + login + "\"");
        // The matching REVOKE is noted as soon as the GRANT has succeeded. A check that fails
        // later in the test returns early, and cleanup still takes the right back.
        lent << "REVOKE " + right + on + "FROM \"" + login + "\"";
    }
    // Filled by lend and emptied by cleanup; outside a running test it is empty.
    QStringList lent;

private slots:
    void initTestCase() {
        // This one session serves nearly all tests, so whatever a test leaves in the session
        // itself, such as a temporary table or a setting, would be seen by later ones. If a check
        // below fails, Qt Test runs none of the tests.
        game.open(server().gameInfo());
        // The statements below run as the plain game login, not as anything stronger.
        Recordset me = game.execute("SELECT current_user, r.rolsuper, r.rolcreatedb, r.rolcreaterole, "
                                    "r.rolbypassrls, pg_has_role(current_user, 'pg_read_all_data', 'USAGE') "
                                    "FROM pg_roles r WHERE r.rolname = current_user");
        // Field 0 is the role name. The five flags after it must all be false: a superuser passes
        // every permission check, for instance, and the refusals tested below would then prove
        // nothing about the grants.
        QCOMPARE(me.field(0).toString(), server().gameInfo().user);
        for (int i = 1; i <= 5; ++i)
            QVERIFY2(!me.field(i).toBool(), qPrintable(me.fieldNames().at(i)));
    }

    void cleanup() {
        // The list is emptied before the first REVOKE runs, so if one of them throws, the next
        // test's cleanup does not start with leftovers.
        for (const QString& revoke : std::exchange(lent, {}))
            server().admin(revoke);
    }

    // Each test starts from the demo outlets, one result (CARD12 at 2, draw 60), one ticket, one
    // lucky retailer, and the server clock at 10:00:05 on 2026-12-17.
    void init() {
        // Everything is written through the superuser session, since the game login may change
        // almost none of it. The tables that tests add to are emptied first and then given their
        // one known row.
        RefServer& s = server();
        s.admin("DELETE FROM trans_details");
        s.admin("DELETE FROM result_details");
        s.admin("DELETE FROM luckytab");
        // terminalProcedures reads the first row of this table and takes it for its own login, so
        // older records must be gone.
        s.admin("DELETE FROM login_log");
        // This comes before last_qtime is touched below. An earlier test may have left derived
        // results on, and writing the query mark is what sets off the trigger that stores them;
        // that could add results beyond the one the fixture wants.
        s.admin("UPDATE server_clock SET auto_results = false");
        s.admin("UPDATE ver SET vers = '3.1'");
        // Known values, which terminalStatements expects to read back; the forbidden row that
        // tries to change them compares before and after.
        s.admin("UPDATE epassword SET epass = 'maint2857', epass1 = 'policy2857'");
        // The three outlets stand for the three cases of the sale checks. 1001 is active with
        // 10000 against a limit of 500000 and may sell; 1002 is blocked; 1003 is active but its
        // 600000 is over its limit. Tests that need another state change a single column from
        // here.
        s.admin(
            "UPDATE client_info SET amount = 10000, climit = 500000, status = 'ACTIVE', pass = 'demo1001', "
            "last_login = NULL, last_qtime = NULL WHERE clientid = '1001'");
        s.admin("UPDATE client_info SET amount = 2500, climit = 500000, status = 'BLOCKED' WHERE clientid = "
                "'1002'");
        s.admin("UPDATE client_info SET amount = 600000, climit = 500000, status = 'ACTIVE' WHERE clientid = "
                "'1003'");
        // At 10:00:05 draw 60 of CARD12 at 2 (10:00) is past and draw 61 (10:10) is still open, as
        // is the DIGIT draw 61 (10:08). Sales in the tests name draw 61 for that reason.
        s.setClock(QDateTime(QDate(2026, 12, 17), QTime(10, 0, 5)));
        s.admin("SELECT ref_set_result('2026-12-17', 'CARD12', 2, 60, 'QH', 'n')");
        s.admin("INSERT INTO luckytab VALUES ('2026-12-17', 'y', '1001', 5000)");
        // The ticket is inserted directly and not bought, so the balance of 1001 stays at the
        // round 10000. It is for draw 60, which keeps it out of the settlements of draw 61.
        s.admin("INSERT INTO trans_details (rid, tdate, barcode, dr_no, dtime, gametype, draw_mrp, played, "
                "tplayed, tq, tamt, sold_at) VALUES ('1001', '2026-12-17', ?, 60, '10:00:00', 'CARD12', "
                "'2.00', 'QH * 1', 'QH * 1', 1, 2, '2026-12-17 09:55:00')",
                {kFixtureBarcode});
    }

    // ---- what the game login may not do ----

    void forbidden_data() {
        // Each row pairs one statement with a query that would show its effect. For the rows that
        // only read, the witness cannot change, and the refusal itself is the whole check.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("witness"); // read as the superuser before and after: unchanged
        const QString balance = "SELECT amount FROM client_info WHERE clientid = '1001'";
        // In SQL a NULL joined with || makes the whole text NULL, and string_agg skips it. Without
        // coalesce an outlet that has no limit would drop out of the witness, and changes to its
        // other columns would go unseen.
        const QString outlets =
            "SELECT string_agg(clientid || status || amount || coalesce(climit::text, '-') "
            "|| pass, ',' ORDER BY clientid) FROM client_info";
        const QString results = "SELECT string_agg(draw_no || result || jackpot, ',' ORDER BY draw_no) "
                                "FROM result_details";
        // An unsettled ticket may have no winamt, so it is shown as '-' to keep the row in the
        // text.
        const QString ticketRows = "SELECT string_agg(barcode || tamt || coalesce(winamt::text, '-'), ',') "
                                   "FROM trans_details";
        const QString clock = "SELECT offset_by::text || auto_results FROM server_clock";
        QTest::newRow("raise a balance")
            << "update client_info set amount = 999999 where clientid = '1001'" << balance;
        // The login may update last_login but not amount. PostgreSQL wants the right on every
        // column that is set, so one forbidden column must sink the whole statement, the allowed
        // one included.
        QTest::newRow("a balance beside the login mark")
            << "update client_info set last_login = 'x', amount = 999999 where clientid = '1001'" << balance;
        QTest::newRow("unblock an outlet")
            << "update client_info set status = 'ACTIVE' where clientid = '1002'" << outlets;
        QTest::newRow("lift a credit limit") << "update client_info set climit = NULL" << outlets;
        QTest::newRow("change a password")
            << "update client_info set pass = 'mine' where clientid = '1001'" << outlets;
        QTest::newRow("add an outlet")
            << "insert into client_info (clientid, pass, amount) values ('6666', 'x', 1e6)" << outlets;
        QTest::newRow("remove an outlet") << "delete from client_info where clientid = '1002'" << outlets;
        // Draw 61 is at 10:10 and the server clock at 10:00:05. Whoever could store its result now
        // could buy the winning card afterwards.
        QTest::newRow("a result ahead of its draw")
            << "insert into result_details values ('2026-12-17', 61, '10:10:00', 'KS', 'CARD12', '2', 'y8')"
            << results;
        QTest::newRow("change a result")
            << "update result_details set result = 'KS', jackpot = 'y8'" << results;
        QTest::newRow("remove results") << "delete from result_details" << results;
        // The tests themselves use this function through the superuser. It lives in the same
        // database, so the game login must lack EXECUTE on it.
        QTest::newRow("the test's result setter")
            << "select ref_set_result('2026-12-17', 'CARD12', 2, 61, 'KS', 'y8')" << results;
        QTest::newRow("draw the results due") << "select ref_draw_results()" << results;
        QTest::newRow("set the clock") << "select ref_set_clock('2026-12-17 09:00:00')" << clock;
        QTest::newRow("reset the clock") << "select ref_reset_clock()" << clock;
        QTest::newRow("the clock's table") << "update server_clock set offset_by = '0'" << clock;
        QTest::newRow("derived results on") << "update server_clock set auto_results = true" << clock;
        QTest::newRow("a ticket without a sale")
            << "insert into trans_details (rid, tdate, barcode, dr_no, dtime, gametype, draw_mrp, tq, tamt, "
               "sold_at) values ('1001', '2026-12-17', '77', 61, '10:10:00', 'CARD12', '2.00', 1, 2, now())"
            << ticketRows;
        QTest::newRow("mark a ticket won")
            << "update trans_details set winamt = 1000, win = 'Y', status1 = 'WIN'" << ticketRows;
        QTest::newRow("delete a ticket") << "delete from trans_details" << ticketRows;
        // TRUNCATE is a right of its own in PostgreSQL, apart from DELETE, so it needs its own
        // row.
        QTest::newRow("empty the tickets") << "truncate trans_details" << ticketRows;
        // The login holds SELECT on some columns of this table, not on the table. The star asks
        // for all columns and is refused, which is why the terminal's own statements name theirs.
        QTest::newRow("read every outlet's tickets") << "select * from trans_details" << ticketRows;
        QTest::newRow("read who sold a ticket")
            << "select sid, sname, sold_at from trans_details" << ticketRows;
        // Here barcode is allowed while winamt and result are not, so the settlement cannot be
        // read along with a permitted column.
        QTest::newRow("read the settlement beside the rebuild's columns")
            << "select barcode, winamt, result from trans_details" << ticketRows;
        QTest::newRow("rename an outlet beside its setup name")
            << "update client_info set client_name = 'x', outlet_name = 'x' where clientid = '1001'"
            << "SELECT outlet_name FROM client_info WHERE clientid = '1001'";
        // A sequence does not go back when a transaction is rolled back, so its last_value would
        // show a number that was taken even if the statement failed afterwards.
        QTest::newRow("next ticket number") << "select nextval('trans_details_sl_seq')"
                                            << "SELECT last_value FROM trans_details_sl_seq";
        QTest::newRow("rewind a sequence") << "select setval('login_log_sl_seq', 1)"
                                           << "SELECT last_value FROM login_log_sl_seq";
        QTest::newRow("forge a login record")
            << "insert into login_log (loginid, type, at) values ('1001', 'Retailor', now())"
            << "SELECT count(*) FROM login_log";
        QTest::newRow("the lucky retailer") << "update luckytab set lid = '1003', lamt = 1e6"
                                            << "SELECT lid || lamt FROM luckytab";
        QTest::newRow("the required version") << "update ver set vers = '0.1'"
                                              << "SELECT vers FROM ver";
        QTest::newRow("the news") << "insert into newsnotes (news) values ('x')"
                                  << "SELECT count(*) FROM newsnotes";
        QTest::newRow("the maintenance passwords") << "update epassword set epass = 'x'"
                                                   << "SELECT epass FROM epassword";
        QTest::newRow("the payouts") << "update payouts set per_unit = per_unit * 10"
                                     << "SELECT sum(per_unit) FROM payouts";
        QTest::newRow("the draw plans") << "update draw_plans set closetime = '23:59:59'"
                                        << "SELECT string_agg(closetime::text, ',') FROM draw_plans";
        // The name carries no schema, so this asks for the right to create in the schema the
        // session would use. The witness counts the name in the catalogue and should find none
        // before or after.
        QTest::newRow("a table of its own") << "create table mine (a integer)"
                                            << "SELECT count(*) FROM pg_class WHERE relname = 'mine'";
        QTest::newRow("a procedure of its own")
            << "create function public.mine() returns integer language sql as 'select 1'"
            << "SELECT count(*) FROM pg_proc WHERE proname = 'mine'";
    }
    // Reads the witness, tries the statement as the game login, expects an error and reads the
    // witness again. Both readings go through the superuser, who sees columns the game login does
    // not.
    void forbidden() {
        QFETCH(QString, sql);
        QFETCH(QString, witness);
        const QString before = adminText(witness);
        try {
            game.execute(sql);
            // QFAIL marks the test as failed and returns; it is reached only when the statement
            // went through.
            QFAIL("the game login was allowed");
        } catch (const DbError& e) {
            // The wording matters: a misspelt column or a broken constraint also raises DbError,
            // and without this check such a row would pass while showing nothing about rights.
            QVERIFY2(e.description().contains("permission denied"), qPrintable(e.description()));
        }
        QCOMPARE(adminText(witness), before);
    }

    // A temporary table of the caller's cannot stand in for one of the server's inside a procedure.
    // The game login may make none (tst_serverlogin); the procedures' fixed path is tried here all
    // the same, with the right lent to it on this copy for the test.
    void forbidden_temporaryTableDoesNotStandIn() {
        lend("TEMPORARY", server().gameInfo().user);
        // A session of its own, because a temporary table lasts as long as its session and is
        // searched before public by default. Made on game, this client_info would hide the real
        // one from every later test.
        Connection own;
        own.open(server().gameInfo());
        own.execute("create temporary table client_info as select * from public.client_info");
        own.execute("update pg_temp.client_info set status = 'ACTIVE', climit = NULL, amount = 1e9");
        const Sale sale = buy(own, "1002", 1, 2);
        QCOMPARE(sale.message, QString("Retailer Blocked,Contact Camp Office"));
        QCOMPARE(balance("1002"), QString("2500.00"));
        QCOMPARE(tickets(), 1);
    }

    // The directory login, which every installation holds, reaches nothing of the game server. It may
    // not even connect to it (tst_serverlogin); what its rights inside would be is tried here with
    // the connection lent to it on this copy for the test.
    void forbidden_directoryLoginOnTheGameServer_data() {
        // Named with their schema: unnamed, a schema it may not use is not even searched.
        QTest::addColumn<QString>("sql");
        QTest::newRow("sell")
            << "select * from public.\"TER_buy\"('1001', 'S01', '', 'KS * 1', '0', '0', '0', 1, "
               "2, 'CARD12', 2, 61, '10:10:00')";
        QTest::newRow("outlets") << "select * from public.client_info";
        QTest::newRow("clock") << "select public.getdate()";
        QTest::newRow("results") << "select * from public.\"TERGET_RESULT\"('today')";
    }
    void forbidden_directoryLoginOnTheGameServer() {
        QFETCH(QString, sql);
        // A copy of the directory's connection details with only the database exchanged, so the
        // session is the directory login on the game database.
        db::ConnectionInfo info = server().directoryInfo();
        info.catalog = server().gameCatalog();
        // Must come before open, which would otherwise be refused. The opening stands outside the
        // try block on purpose of the check: a failed connection is not taken for a refused
        // statement.
        lend("CONNECT", info.user);
        Connection dir;
        dir.open(info);
        try {
            dir.execute(sql);
            QFAIL("the directory login was allowed");
        } catch (const DbError& e) {
            QVERIFY2(e.description().contains("permission denied"), qPrintable(e.description()));
        }
        QCOMPARE(tickets(), 1);
    }

    // Everything the game login holds, read from the catalogue: a grant added by mistake to any table,
    // column, sequence, procedure or schema shows here.
    void forbidden_nothingGrantedBeyondTheTerminal() {
        // The has_..._privilege functions count rights that come through PUBLIC or another role as
        // well as direct ones. PostgreSQL gives EXECUTE on a new function to PUBLIC unless it is
        // revoked, so a procedure added without that shows up here. A column right is listed only
        // where the table right is absent: client_info has one line for SELECT, but a line for
        // each column that may be updated. Functions count only where the login may also use their
        // schema.
        const QString sql = R"(
            WITH me AS (SELECT ?::name AS r),
            rels AS (SELECT c.oid, c.relname, c.relkind FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
                     WHERE n.nspname NOT IN ('pg_catalog', 'information_schema') AND n.nspname NOT LIKE 'pg_toast%'
                       AND n.nspname NOT LIKE 'pg_temp%' AND c.relkind IN ('r', 'v', 'm', 'p', 'f', 'S'))
            SELECT 'schema ' || n.nspname || ': ' || p FROM pg_namespace n, me,
                   unnest(ARRAY['USAGE', 'CREATE']) p
            WHERE n.nspname NOT IN ('pg_catalog', 'information_schema') AND n.nspname NOT LIKE 'pg_toast%'
              AND n.nspname NOT LIKE 'pg_temp%' AND has_schema_privilege(me.r, n.oid, p)
            UNION ALL
            SELECT rels.relname || ': ' || p FROM rels, me,
                   unnest(ARRAY['SELECT', 'INSERT', 'UPDATE', 'DELETE', 'TRUNCATE', 'REFERENCES', 'TRIGGER']) p
            WHERE rels.relkind <> 'S' AND has_table_privilege(me.r, rels.oid, p)
            UNION ALL
            SELECT rels.relname || '.' || a.attname || ': ' || p FROM rels JOIN pg_attribute a ON a.attrelid = rels.oid,
                   me, unnest(ARRAY['SELECT', 'INSERT', 'UPDATE', 'REFERENCES']) p
            WHERE rels.relkind <> 'S' AND a.attnum > 0 AND NOT a.attisdropped
              AND has_column_privilege(me.r, rels.oid, a.attnum, p) AND NOT has_table_privilege(me.r, rels.oid, p)
            UNION ALL
            SELECT rels.relname || ': ' || p FROM rels, me, unnest(ARRAY['USAGE', 'SELECT', 'UPDATE']) p
            WHERE rels.relkind = 'S' AND has_sequence_privilege(me.r, rels.oid, p)
            UNION ALL
            SELECT f.oid::regprocedure::text || ': EXECUTE' FROM pg_proc f JOIN pg_namespace n ON n.oid = f.pronamespace, me
            WHERE n.nspname NOT IN ('pg_catalog', 'information_schema')
              AND has_schema_privilege(me.r, n.oid, 'USAGE') AND has_function_privilege(me.r, f.oid, 'EXECUTE')
            ORDER BY 1)";
        QStringList held;
        const Recordset grants = server().admin(sql, {server().gameInfo().user});
        for (const QVariantList& row : grants.rows())
            held << row.at(0).toString();
        // The complete list, so a right that disappears fails the test as much as one that is
        // added; a grant made on purpose has to be entered here too. Names with capitals are in
        // quotes because regprocedure prints them so. For trans_details only columns appear, and
        // winamt, sid and sold_at are not among them.
        const QStringList expected = {
            "\"BARCODE_DETAILS\"(character varying,character varying): EXECUTE",
            "\"TERGET_RESULT\"(character varying): EXECUTE",
            "\"TERGET_RESULT\"(character varying,character varying): EXECUTE",
            "\"TERGET_RESULT\"(character varying,character varying,integer): EXECUTE",
            "\"TER_BARCODE_UPDATE\"(character varying,character varying,integer,integer,character varying): "
            "EXECUTE",
            "\"TER_PEND_BARCODE\"(character varying,character varying): EXECUTE",
            "\"TER_buy\"(character varying,character varying,character varying,character varying,character "
            "varying,character varying,character varying,integer,double precision,character varying,double "
            "precision,integer,character varying): EXECUTE",
            "\"TER_tktcancel\"(character varying,character varying): EXECUTE",
            "\"TER_tktcancel\"(character varying,character varying,character varying,character varying,"
            "character varying): EXECUTE",
            "\"TER_tktclaimNEW\"(character varying,character varying): EXECUTE",
            "\"onoff_TER\"(character varying,character varying): EXECUTE",
            "client_info.client_name: UPDATE",
            "client_info.last_login: UPDATE",
            "client_info.last_qtime: UPDATE",
            "client_info: SELECT",
            "epassword: SELECT",
            "getdate(): EXECUTE",
            "luckytab: SELECT",
            "newsnotes: SELECT",
            "party_ledger: SELECT",
            "result_details: SELECT",
            "\"salerep_idNEW\"(character varying,character varying,character varying,character varying): "
            "EXECUTE",
            "schema public: USAGE",
            "trans_details.barcode: SELECT",
            "trans_details.dr_no: SELECT",
            "trans_details.draw_mrp: SELECT",
            "trans_details.gametype: SELECT",
            "trans_details.played: SELECT",
            "trans_details.pur_dbl: SELECT",
            "trans_details.pur_sin: SELECT",
            "trans_details.pur_tpl: SELECT",
            "trans_details.rid: SELECT",
            "trans_details.sold_clock: SELECT",
            "trans_details.tamt: SELECT",
            "trans_details.tdate: SELECT",
            "trans_details.tq: SELECT",
            "ver: SELECT",
        };
        // Both lists are sorted again here because the database orders text by its own collation,
        // which need not agree with Qt's string order.
        QStringList sortedExpected = expected, sortedHeld = held;
        sortedExpected.sort();
        sortedHeld.sort();
        QCOMPARE(sortedHeld, sortedExpected);
    }

    // ---- what the terminal sends, as the game login ----

    void terminalStatements_data() {
        // Each row fills either column or check and leaves the other empty: a statement that
        // answers is judged by its answer, an update by what the superuser finds afterwards.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("column"); // of the answer, matched against pattern
        QTest::addColumn<QString>("check");  // or: read as the superuser afterwards, matched against pattern
        QTest::addColumn<QString>("pattern");
        // The pattern stops before the seconds because the clock runs on from the time init gave
        // it.
        QTest::newRow("server clock")
            << "SELECT GETDATE() AS CurrentDateTime" << QVariantList() << "CurrentDateTime"
            << ""
            << "^2026-12-17T10:00:";
        QTest::newRow("version") << "select * from ver" << QVariantList() << "vers"
                                 << ""
                                 << "^3\\.1$";
        // The column is asked for as PASS although PostgreSQL folds unquoted names to small
        // letters, so the row also needs the lookup by name to ignore case.
        QTest::newRow("outlet row") << "select * from client_info where clientid = ?" << QVariantList{"1001"}
                                    << "PASS"
                                    << ""
                                    << "^demo1001$";
        // Read as a number, the amount loses its decimals, hence 10000 here and 10000.00 where the
        // balance is cast to text.
        QTest::newRow("balance") << "select amount from client_info where clientid = ?"
                                 << QVariantList{"1001"} << "amount"
                                 << ""
                                 << "^10000$";
        QTest::newRow("login mark") << "update client_info set last_login = ? where clientid = ?"
                                    << QVariantList{"2026/12/17 10:00:05 AM", "1001"} << ""
                                    << "SELECT last_login FROM client_info WHERE clientid = '1001'"
                                    << "^2026/12/17 10:00:05 AM$";
        QTest::newRow("query mark") << "update client_info set last_qtime = ? where clientid = ?"
                                    << QVariantList{"2026/12/17 10:00:05 AM", "1001"} << ""
                                    << "SELECT last_qtime FROM client_info WHERE clientid = '1001'"
                                    << "^2026/12/17 10:00:05 AM$";
        QTest::newRow("a result") << "select * from result_details where rdate = ? and game_type = ? and "
                                     "gmae_mrp = ? and draw_no = ?"
                                  << QVariantList{QDate(2026, 12, 17), "CARD12", "2", 60} << "result"
                                  << ""
                                  << "^QH$";
        QTest::newRow("lucky retailer")
            << "select * from luckytab where ldate = ?" << QVariantList{QDate(2026, 12, 17)} << "lid"
            << ""
            << "^1001$";
        QTest::newRow("news") << "select * from newsnotes" << QVariantList() << "news"
                              << ""
                              << "^Welcome";
        // The columns are named one by one because the login may read only these and a few others
        // of the table. A column added to the terminal's statement needs a grant as well.
        QTest::newRow("a ticket's duplicate")
            << "select TDATE, gametype, DRAW_MRP, tq, tamt, dr_no, played, pur_sin, pur_dbl, pur_tpl from "
               "trans_details where barcode = ? and rid = ?"
            << QVariantList{kFixtureBarcode, "1001"} << "played"
            << ""
            << "^QH \\* 1$";
        QTest::newRow("maintenance passwords") << "select * from EPASSWORD" << QVariantList() << "epass"
                                               << ""
                                               << "^maint2857$";
        QTest::newRow("policy-editor password") << "select * from EPASSWORD" << QVariantList() << "epass1"
                                                << ""
                                                << "^policy2857$";
        QTest::newRow("outlet named by a setup")
            << "update client_info set client_name = ? where clientid = ?"
            << QVariantList{"CornerShop", "1001"} << ""
            << "SELECT client_name FROM client_info WHERE clientid = '1001'"
            << "^CornerShop$";
        QTest::newRow("today's tickets for a rebuild")
            << "select TDATE, dr_no, DRAW_MRP, gametype, pur_sin, pur_dbl, pur_tpl, played, tq, tamt, "
               "barcode "
               "from trans_details where rid = ? and tdate = ? order by sold_clock"
            << QVariantList{"1001", "2026/12/17"} << "barcode"
            << ""
            << "^" + kFixtureBarcode + "$";
    }
    void terminalStatements() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(QString, column);
        QFETCH(QString, check);
        QFETCH(QString, pattern);
        const Recordset rs = game.execute(sql, params);
        // An empty column name sends the check to the superuser's query, which runs after the
        // statement and therefore sees its effect.
        const QString seen = column.isEmpty() ? adminText(check) : rs[column].toString();
        QVERIFY2(QRegularExpression(pattern).match(seen).hasMatch(), qPrintable(seen));
    }

    // The query mark draws the results due; the game login may not write them itself, the trigger does.
    void terminalStatements_queryMarkDrawsTheResultsDue() {
        // Stays on until the next init turns it off.
        server().admin("UPDATE server_clock SET auto_results = true");
        // The superuser only turned derived results on; this ordinary update by the game login is
        // the step after which they must be there.
        game.execute("update client_info set last_qtime = ? where clientid = ?",
                     {"2026/12/17 10:00:05 AM", "1001"});
        // CARD12 at 5 draws at 00:06, 00:16, ... 09:56: 60 draws by 10:00:05.
        QCOMPARE(
            server()
                .admin(
                    "SELECT count(*) FROM result_details WHERE rdate = '2026-12-17' AND game_type = 'CARD12' "
                    "AND gmae_mrp = '5'")
                .field(0)
                .toInt(),
            60);
    }

    // A result falls due once: a later poll stores only the draws due since, a result stored ahead of
    // its time stands, and results deleted come back at the next poll.
    void terminalStatements_laterPollsStoreOnlyWhatFellDue() {
        server().admin("UPDATE server_clock SET auto_results = true");
        // The clock is moved first and the mark written second, because it is the update that
        // makes the server look for draws that have fallen due.
        const auto poll = [this](const QTime& at) {
            server().setClock(QDateTime(QDate(2026, 12, 17), at));
            game.execute("update client_info set last_qtime = ? where clientid = ?",
                         {"2026/12/17 " + at.toString("hh:mm:ss AP"), "1001"});
        };
        // Answers the count and the highest draw number together. "60/60" means draws 1 to 60 with
        // none missing; coalesce gives 0 where a day has no result yet.
        const auto drawn = [] {
            return adminText(
                "SELECT count(*) || '/' || coalesce(max(draw_no), 0) FROM result_details WHERE rdate = "
                "'2026-12-17' AND game_type = 'CARD12' AND gmae_mrp = '5'");
        };
        poll(QTime(10, 0, 5));
        QCOMPARE(drawn(), QString("60/60"));
        // At this moment the clock is at 10:00:05 and draw 62 is still to come. The next poll has
        // to add 61 and leave 62 alone, which makes 62 results and not 63.
        server().admin("SELECT ref_set_result('2026-12-17', 'CARD12', 5, 62, 'JD')");
        poll(QTime(10, 20, 5)); // draws 61 (10:06) and 62 (10:16) fell due
        QCOMPARE(drawn(), QString("62/62"));
        QCOMPARE(
            adminText("SELECT result FROM result_details WHERE rdate = '2026-12-17' AND game_type = 'CARD12' "
                      "AND gmae_mrp = '5' AND draw_no = 62"),
            QString("JD"));
        // One second later nothing more has fallen due, so the poll must change nothing.
        poll(QTime(10, 20, 6));
        QCOMPARE(drawn(), QString("62/62"));
        // Only a second passes before the next poll, yet all 62 results must return. A server that
        // looked only at the draws between two polls would store none of them.
        server().admin("DELETE FROM result_details");
        poll(QTime(10, 20, 7));
        QCOMPARE(drawn(), QString("62/62"));
    }

    // A day's last draws that fell due after its last poll (none came between them and midnight) are
    // stored by the next poll, made on the next day: a terminal asking then for the day's last
    // result finds it, and the new day's draws come as they fall due.
    void terminalStatements_theDaysLastDrawsComeWithTheNextDaysFirstPoll() {
        server().admin("UPDATE server_clock SET auto_results = true");
        const auto poll = [this](const QDateTime& at) {
            server().setClock(at);
            game.execute("update client_info set last_qtime = ? where clientid = ?",
                         {at.toString("yyyy/MM/dd hh:mm:ss AP"), "1001"});
        };
        // Counts over all prices of a game type, unlike the same helper in the test above. Count
        // and highest number agree only because each type asked about here has a single price.
        const auto drawn = [](const QString& day, const QString& gtype) {
            return adminText(
                "SELECT count(*) || '/' || coalesce(max(draw_no), 0) FROM result_details WHERE rdate "
                "= '" +
                day + "' AND game_type = '" + gtype + "'");
        };
        // Ninety seconds before midnight one draw of RASI (719 of 720) and one of CARD120 (143 of
        // 144) are still open. No other poll comes on this day.
        poll(QDateTime(QDate(2026, 12, 17), QTime(23, 58, 30)));
        QCOMPARE(drawn("2026-12-17", "RASI"), QString("719/719"));
        QCOMPARE(drawn("2026-12-17", "CARD120"), QString("143/143"));
        // This single poll has to finish the old day and begin the new one: RASI gets draw 720 of
        // the 17th and draw 1 of the 18th, while CARD120 gets its draw 144 and nothing yet for the
        // 18th.
        poll(QDateTime(QDate(2026, 12, 18), QTime(0, 1, 5)));
        QCOMPARE(drawn("2026-12-17", "RASI"), QString("720/720"));
        QCOMPARE(drawn("2026-12-17", "CARD120"), QString("144/144"));
        QCOMPARE(drawn("2026-12-17", "TC"), QString("719/719"));
        QCOMPARE(drawn("2026-12-18", "RASI"), QString("1/1"));
        QCOMPARE(drawn("2026-12-18", "CARD120"), QString("0/0"));
    }

    // The terminal's procedures work for the game login: log in, sell, list, read results, settle.
    void terminalProcedures() {
        // The steps follow one another: the list expects the ticket just sold, and the settlement
        // pays that same ticket.
        Command login(game, "onoff_TER");
        login.in("@loginid", db::adVarChar, 20, "1001")
            .in("@type", db::adVarChar, 10, "Retailor")
            .out("@spid", db::adVarChar, 10)
            .out("@hostid", db::adVarChar, 10);
        login.execute();
        QVERIFY(!login.value("@spid").toString().isEmpty());
        QCOMPARE(adminText("SELECT loginid || type FROM login_log"), QString("1001Retailor"));

        // Three at 2 cost 6, which takes the balance from 10000 to 9994.
        const Sale sale = buy(game, "1001", 3, 6);
        QCOMPARE(sale.message, QString("ok"));
        QCOMPARE(sale.balance.toDouble(), 9994.0);

        Command list(game, "BARCODE_DETAILS");
        list.in("@tdate", db::adVarChar, 10, "2026/12/17")
            .in("@rid", db::adVarChar, 10, "1001")
            .out("@emsg", db::adVarChar, 50);
        Recordset rows = list.execute();
        // The fixture ticket, sold at 09:55, comes first and the new one second, so one step
        // forward reaches the sale made above.
        QCOMPARE(rows.recordCount(), 2);
        rows.moveNext();
        QCOMPARE(rows["barcode"].toString(), sale.barcode.toString());
        QCOMPARE(rows["TPLAYED"].toString(), QString("KS * 3"));

        Command results(game, "TERGET_RESULT");
        results.in("@Qdate", db::adVarChar, 20, "today");
        Recordset drawn = results.execute();
        // Only draw 60 has a result so far. The result of draw 61 is set further down for this
        // reason; set earlier, it would be listed here as well.
        QCOMPARE(drawn.recordCount(), 1);
        QCOMPARE(drawn["result"].toString(), QString("QH"));

        server().admin("SELECT ref_set_result('2026-12-17', 'CARD12', 2, 61, 'KS', 'n')");
        // The fixture ticket belongs to draw 60, so settling draw 61 must give back one row, the
        // ticket sold in this test.
        const auto [emsg, settled] = settleDraw(game, "1001", 61, 2, "CARD12");
        QCOMPARE(emsg, QString("OK"));
        QCOMPARE(settled.recordCount(), 1);
        QCOMPARE(settled["winamt"].toDouble(), 60.0); // 3 on KS at 20 a unit
        // The answer to the terminal and the stored row are checked separately, since the
        // procedure could report a win without saving it.
        QCOMPARE(server()
                     .admin("SELECT winamt::text FROM trans_details WHERE barcode = ?", {sale.barcode})
                     .field(0)
                     .toString(),
                 QString("60.00"));
    }

    // An outlet's tickets are its own whatever the letter case its id comes in: a ticket sold as
    // "ab12" is listed and settled for "AB12", as the outlet's login and sale take either.
    void terminalProcedures_outletIdInAnyCase() {
        // The outlet is inserted here because the demo outlets have only digits in their ids,
        // where letter case cannot matter.
        server().admin("INSERT INTO client_info (clientid, pass, amount, climit, status) VALUES "
                       "('ab12', 'pw', 1000, 500000, 'ACTIVE')");
        // init empties the tickets but removes no outlets, so without this guard the extra one
        // would stay for the later tests. It is set right after the insert, and a failing check
        // still runs it. It names AB12 although ab12 was inserted, so it leans on the same case
        // rule as the test.
        const auto drop = qScopeGuard([] {
            server().admin("DELETE FROM trans_details WHERE rid = 'AB12'");
            server().admin("DELETE FROM client_info WHERE clientid = 'AB12'");
        });
        const Sale sale = buy(game, "ab12", 3, 6);
        QCOMPARE(sale.message, QString("ok"));

        Command list(game, "BARCODE_DETAILS");
        list.in("@tdate", db::adVarChar, 10, "2026/12/17")
            .in("@rid", db::adVarChar, 10, "AB12")
            .out("@emsg", db::adVarChar, 50);
        Recordset rows = list.execute();
        // The fixture ticket belongs to 1001 and must not appear in another outlet's list.
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows["barcode"].toString(), sale.barcode.toString());

        server().admin("SELECT ref_set_result('2026-12-17', 'CARD12', 2, 61, 'KS', 'n')");
        const auto [emsg, settled] = settleDraw(game, "AB12", 61, 2, "CARD12");
        QCOMPARE(emsg, QString("OK"));
        QCOMPARE(settled.recordCount(), 1);
        QCOMPARE(settled["barcode"].toString(), sale.barcode.toString());
        QCOMPARE(server()
                     .admin("SELECT winamt::text FROM trans_details WHERE barcode = ?", {sale.barcode})
                     .field(0)
                     .toString(),
                 QString("60.00")); // 3 on KS at 20 a unit
    }

    // ---- sales ----

    // TER_buy refuses the outlets that the terminal's login refuses, and debits nothing then.
    void buy_outletAsTheLoginReadsIt_data() {
        // The setup changes one column of the state init left; an empty setup uses an outlet as it
        // is.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("rid");
        QTest::addColumn<QString>("answer");
        QTest::newRow("blocked") << ""
                                 << "1002"
                                 << "Retailer Blocked,Contact Camp Office";
        QTest::newRow("on hold") << "UPDATE client_info SET status = 'HOLD' WHERE clientid = '1001'"
                                 << "1001"
                                 << "Retailer Blocked,Contact Camp Office";
        // The status is compared with its letter case, unlike outlet ids, which are taken in
        // either.
        QTest::newRow("active in small letters")
            << "UPDATE client_info SET status = 'active' WHERE clientid = '1001'"
            << "1001"
            << "Retailer Blocked,Contact Camp Office";
        QTest::newRow("over its credit limit") << ""
                                               << "1003"
                                               << "Credit Limit Exceed,Contact Camp Office";
        // This row and "at its limit" below pin the edge: 500000.01 is refused and exactly
        // 500000.00 sells.
        QTest::newRow("a cent over its limit")
            << "UPDATE client_info SET amount = climit + 0.01 WHERE clientid = '1001'"
            << "1001"
            << "Credit Limit Exceed,Contact Camp Office";
        // What the login lets through sells.
        QTest::newRow("at its limit") << "UPDATE client_info SET amount = climit WHERE clientid = '1001'"
                                      << "1001"
                                      << "ok";
        // Outlet 1003 has 600000, over the limit init gives it. With the limit set to NULL it
        // sells, so NULL means no limit and not a limit of zero.
        QTest::newRow("no limit") << "UPDATE client_info SET climit = NULL WHERE clientid = '1003'"
                                  << "1003"
                                  << "ok";
        // Blanks after the status do not count, whereas small letters do.
        QTest::newRow("status padded") << "UPDATE client_info SET status = 'ACTIVE  ' WHERE clientid = '1001'"
                                       << "1001"
                                       << "ok";
    }
    void buy_outletAsTheLoginReadsIt() {
        QFETCH(QString, setup);
        QFETCH(QString, rid);
        QFETCH(QString, answer);
        if (!setup.isEmpty()) server().admin(setup);
        // Read after the setup, because some rows change the balance themselves.
        const double before = balance(rid).toDouble();
        const Sale sale = buy(game, rid, 1, 2);
        QCOMPARE(sale.message, answer);
        // The balance, the number of tickets and the barcode all follow from this one flag, so an
        // answer of "ok" without a debit fails, and so does a refusal that still leaves a ticket.
        const bool sold = answer == "ok";
        QCOMPARE(balance(rid).toDouble(), sold ? before - 2 : before);
        QCOMPARE(tickets(), sold ? 2 : 1);
        QCOMPARE(sale.barcode.isNull(), !sold);
    }

    // The amount is rounded to the cent once: that value is checked, debited, answered and stored.
    void buy_debitsTheCheckedAmount_data() {
        // The price is 2 throughout, so the rounded amount has to equal twice the quantity. The
        // balance at the start and the amount are chosen to sit on either side of a cent.
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("qty");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("after");
        QTest::newRow("1.995 is 2.00") << "10000.00" << 1 << 1.995 << "ok"
                                       << "9998.00";
        QTest::newRow("2.004 is 2.00") << "10000.00" << 1 << 2.004 << "ok"
                                       << "9998.00";
        QTest::newRow("3.995 is 4.00") << "10000.00" << 2 << 3.995 << "ok"
                                       << "9996.00";
        // Checked before rounding, 2.004 would be more than the 2.00 at hand and be refused.
        // Rounded first, it is 2.00 and leaves 0.00.
        QTest::newRow("2.004 with 2.00 left") << "2.00" << 1 << 2.004 << "ok"
                                              << "0.00";
        // The other side of the same rule: 1.995 becomes 2.00 and is a cent more than the 1.99
        // there is.
        QTest::newRow("1.995 with 1.99 left")
            << "1.99" << 1 << 1.995 << "Insufficient Balance,Contact Camp Office"
            << "1.99";
        // As a double, 2.005 lies just below its decimal value, and rounding the bare binary
        // number would give 2.00. The expected refusal means it is rounded as the decimal 2.005,
        // to 2.01, which is not the price of one ticket.
        QTest::newRow("2.005 is 2.01") << "10000.00" << 1 << 2.005 << "Invalid Amount"
                                       << "10000.00";
    }
    void buy_debitsTheCheckedAmount() {
        QFETCH(QString, start);
        QFETCH(int, qty);
        QFETCH(double, amount);
        QFETCH(QString, answer);
        QFETCH(QString, after);
        // The balance is bound as text and cast to numeric, so it arrives as the exact cents
        // written in the row.
        server().admin("UPDATE client_info SET amount = ?::numeric WHERE clientid = '1001'", {start});
        const Sale sale = buy(game, "1001", qty, amount);
        QCOMPARE(sale.message, answer);
        QCOMPARE(balance("1001"), after);
        // For a refusal the unchanged balance has been compared above; what remains is that no
        // ticket was stored.
        if (answer != "ok") {
            QCOMPARE(tickets(), 1);
            return;
        }
        // The balance answered to the terminal must be the stored one, so it is brought to two
        // decimals and compared with the same text.
        QCOMPARE(QString::number(sale.balance.toDouble(), 'f', 2), after);
        // What is stored is quantity times price, 2.00 for an amount of 1.995 or 2.004, and not
        // the number that was sent.
        QCOMPARE(server()
                     .admin("SELECT tamt::text FROM trans_details WHERE barcode = ?", {sale.barcode})
                     .field(0)
                     .toString(),
                 QString::number(qty * 2) + ".00");
    }

    // ---- the two-digit game ----

    // A DIGIT sale carries its bet text in @dplayed (the cell codes A00 to E99), is counted from it
    // and stores it; a text that is not a DIGIT bet, or a quantity that is not its sum, sells nothing.
    void buy_digit_data() {
        // The quantities of accepted rows are the sums of their bets: 2 and 10 make 12, and 1 to 5
        // make 15. Among the refused rows, "quantity not the sum" has a good text with the wrong
        // total and gets an answer of its own; the others have a text that is no DIGIT bet.
        QTest::addColumn<QString>("playedroom");
        QTest::addColumn<QString>("dplayed");
        QTest::addColumn<int>("qty");
        QTest::addColumn<QString>("answer");
        QTest::newRow("two series") << ""
                                    << "A05 * 2,C17 * 10" << 12 << "ok";
        QTest::newRow("the last number") << ""
                                         << "E99 * 1" << 1 << "ok";
        QTest::newRow("every series") << ""
                                      << "A00 * 1,B11 * 2,C22 * 3,D33 * 4,E44 * 5" << 15 << "ok";
        QTest::newRow("quantity not the sum") << ""
                                              << "A05 * 2" << 3 << "Invalid Quantity";
        QTest::newRow("no series F") << ""
                                     << "F00 * 1" << 1 << "Invalid Bet Details";
        // A number always has two digits, so 5 is written A05. Together with the three-digit row
        // this holds the code to that length from both sides.
        QTest::newRow("one digit") << ""
                                   << "A5 * 1" << 1 << "Invalid Bet Details";
        QTest::newRow("three digits") << ""
                                      << "A100 * 1" << 1 << "Invalid Bet Details";
        QTest::newRow("a card code") << ""
                                     << "KS * 1" << 1 << "Invalid Bet Details";
        // The form is right but the stake is zero, and the answer is the one for bad bet details,
        // not the one for a wrong quantity.
        QTest::newRow("nothing staked") << ""
                                        << "A05 * 0" << 1 << "Invalid Bet Details";
        QTest::newRow("the bet in the card parameter") << "A05 * 1"
                                                       << "" << 1 << "Invalid Bet Details";
    }
    void buy_digit() {
        QFETCH(QString, playedroom);
        QFETCH(QString, dplayed);
        QFETCH(int, qty);
        QFETCH(QString, answer);
        const Sale sale = buyDigit(game, playedroom, dplayed, qty);
        QTEST(sale.message, "answer");
        if (answer != "ok") {
            QCOMPARE(tickets(), 1);
            QCOMPARE(balance("1001"), QString("10000.00"));
            return;
        }
        // The last column is computed in the query so that both texts must be NULL for it to be
        // true.
        Recordset row =
            server().admin("SELECT played, pur_dbl, tq, tamt::text, draw_mrp, dtime, "
                           "pur_sin IS NULL AND pur_tpl IS NULL FROM trans_details WHERE barcode = ?",
                           {sale.barcode});
        // The bet text is stored twice, in played and in pur_dbl, and both must be exactly what
        // was sent.
        QCOMPARE(row.field(0).toString(), dplayed);
        QCOMPARE(row.field(1).toString(), dplayed);
        QCOMPARE(row.field(2).toInt(), qty);
        QCOMPARE(row.field(3).toString(), QString::number(qty) + ".00");
        QCOMPARE(row.field(4).toString(), QString("1.00"));
        QCOMPARE(row.field(5).toString(), QString("10:08:00"));
        QVERIFY(row.field(6).toBool()); // no single or triple bets
        QCOMPARE(balance("1001"), QString::number(10000 - qty) + ".00");
    }

    // A DIGIT ticket wins on each of its numbers that is the drawn number of its series, at 90 a
    // unit, times the draw's jackpot; a number drawn in another series wins nothing.
    void settle_digit_data() {
        // In these rows every series has a number drawn, and the expected win is the hits times 90
        // times the jackpot.
        QTest::addColumn<QString>("bets");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("jackpot");
        QTest::addColumn<double>("win");
        // A05 with 2 and B17 with 1 hit; C99 misses because C drew 23. Three units at 90 make 270.
        QTest::newRow("two series hit") << "A05 * 2,B17 * 1,C99 * 3"
                                        << "A05-B17-C23-D40-E99"
                                        << "n" << 270.0;
        QTest::newRow("every series hit") << "A05 * 1,B17 * 1,C23 * 1,D40 * 1,E99 * 1"
                                          << "A05-B17-C23-D40-E99"
                                          << "n" << 450.0;
        // The jackpot y3 multiplies by three: 2 units at 90 are 180, and three times that is 540.
        // With n the win stays as it is.
        QTest::newRow("with the jackpot") << "E99 * 2"
                                          << "A05-B17-C23-D40-E99"
                                          << "y3" << 540.0;
        // Both numbers were drawn, 17 in series B and 05 in series A, but each is staked in the
        // other series. Matching on the number alone would pay here.
        QTest::newRow("the number in another series") << "A17 * 4,B05 * 4"
                                                      << "A05-B17-C23-D40-E99"
                                                      << "n" << 0.0;
        QTest::newRow("nothing drawn of it") << "D41 * 5"
                                             << "A05-B17-C23-D40-E99"
                                             << "n" << 0.0;
    }
    void settle_digit() {
        QFETCH(QString, bets);
        QFETCH(QString, result);
        QFETCH(QString, jackpot);
        QFETCH(double, win);
        // The quantity is added up from the bet text, since TER_buy refuses one that is not its
        // sum: "A05 * 2,B17 * 1,C99 * 3" gives 6.
        qint64 qty = 0;
        for (const QString& item : bets.split(','))
            qty += item.section('*', 1).trimmed().toLongLong();
        const Sale sale = buyDigit(game, "", bets, int(qty));
        QCOMPARE(sale.message, QString("ok"));
        // The sale comes first and the result second, with the same price 1 and draw 61 that
        // buyDigit binds, so that the settlement finds both.
        server().admin("SELECT ref_set_result('2026-12-17', 'DIGIT', 1, 61, ?, ?)", {result, jackpot});
        const auto [emsg, settled] = settleDraw(game, "1001", 61, 1, "DIGIT");
        QCOMPARE(emsg, QString("OK"));
        QCOMPARE(settled.recordCount(), 1);
        QCOMPARE(settled["winamt"].toDouble(), win);
        // The flag must be N and not empty for a ticket that was settled and won nothing.
        QCOMPARE(settled["WIN"].toString(), QString(win > 0 ? "Y" : "N"));
        QCOMPARE(settled["T_WIN"].toDouble(), win);
    }

    // A DIGIT result holds one drawn number per series, in the form the board reads back.
    void result_digit() {
        // The code is asked for directly, without storing a result, and must have the form that
        // settle_digit writes by hand.
        const QString code =
            server().admin("SELECT ref_result_code('2026-12-17', 'DIGIT', 1, 61)").field(0).toString();
        QVERIFY2(QRegularExpression("^A\\d\\d-B\\d\\d-C\\d\\d-D\\d\\d-E\\d\\d$").match(code).hasMatch(),
                 qPrintable(code));
    }

    // ---- barcodes ----

    // Barcodes carry nothing of the day or of the sale's place in the day: every digit but the check
    // digit is evenly spread, the order of sale is not their order, none repeats, each checks.
    void barcodes_uniqueCheckedUnpredictable() {
        // Large enough for the spread of digits to be judged: each value from 0 to 9 is expected
        // about 300 times in a position.
        const int n = 3000;
        // Three thousand sales at 2 cost 6000. The balance is raised to leave 94000, and stays
        // under the outlet's limit of 500000.
        server().admin("UPDATE client_info SET amount = 100000 WHERE clientid = '1001'");
        // One round trip for all: the game login calls TER_buy once per row.
        const Recordset rs =
            game.execute("SELECT b.emsg, b.printbar FROM generate_series(1, ?::integer) g CROSS JOIN LATERAL "
                         "\"TER_buy\"('1001', g::varchar, '', 'KS * 1', '0', '0', '0', 1, 2, 'CARD12', 2, "
                         "61, '10:10:00') b "
                         "ORDER BY g",
                         {n});
        QCOMPARE(rs.recordCount(), n);
        QStringList codes;
        for (const QVariantList& row : rs.rows()) {
            QCOMPARE(row.at(0).toString(), QString("ok"));
            codes << row.at(1).toString();
        }
        // The n new tickets and the fixture ticket.
        QCOMPARE(tickets(), n + 1);
        QCOMPARE(balance("1001"), QString::number(100000 - 2 * n) + ".00");

        // Sixteen digits with no leading zero, so a barcode keeps its length even where it is
        // handled as a number.
        const QRegularExpression form("^[1-9][0-9]{15}$");
        QSet<QString> seen;
        for (const QString& c : codes) {
            QVERIFY2(form.match(c).hasMatch(), qPrintable(c));
            QVERIFY2(luhnValid(c), qPrintable(c));
            seen.insert(c);
        }
        QCOMPARE(seen.size(), n);

        // Each of the first 15 digits: the first from 1 to 9, the others from 0 to 9, each value near
        // its share (more than 6 standard deviations of room: a fair source never fails this).
        for (int pos = 0; pos < 15; ++pos) {
            // The first position has nine possible values and a share of 333, so each may occur
            // between 222 and 444 times. The others have ten and a share of 300, with room from
            // 200 to 400. A date or a counter in the barcode would keep some position nearly
            // constant and fall far outside.
            const int low = pos == 0 ? 1 : 0, values = 10 - low;
            QList<int> count(10, 0);
            for (const QString& c : codes)
                ++count[c.at(pos).digitValue()];
            const double share = double(n) / values;
            for (int d = low; d <= 9; ++d)
                QVERIFY2(count[d] > share * 2 / 3 && count[d] < share * 4 / 3,
                         qPrintable(
                             QString("digit %1 at position %2: %3 times").arg(d).arg(pos + 1).arg(count[d])));
        }
        // Consecutive sales go up as often as down.
        int up = 0;
        // The codes are all of one length, so comparing them as text orders them as numbers.
        for (int i = 1; i < n; ++i)
            up += codes[i] > codes[i - 1];
        // Between 1200 and 1800 of the 2999 steps may go up. Barcodes handed out in rising order
        // would give 2999.
        QVERIFY2(up > n * 2 / 5 && up < n * 3 / 5, qPrintable(QString::number(up)));
    }

    // A barcode that is already taken is drawn again inside the sale; the terminal only sees "ok".
    void barcodes_takenOneIsDrawnAgain() {
        // Read before the function is replaced; pg_get_functiondef gives back a complete CREATE OR
        // REPLACE statement that can be run as it stands.
        const QString definition =
            adminText("SELECT pg_get_functiondef('ref_barcode_candidate()'::regprocedure)");
        // Runs when the test ends, also after a failed check. Otherwise every later sale in this
        // database would be given the two made-up barcodes.
        auto restore = qScopeGuard([&] { server().admin(definition); });
        // The source answers the fixture ticket's barcode three times, then a free one.
        const QString fresh = withCheckDigit("200000000000000");
        // The count of draws is kept in a session setting, as a function has no memory between
        // calls. On the first call the setting is missing and reads as 0, so n is 1; calls 1 to 3
        // answer the taken barcode and call 4 the free one. The false in set_config keeps the
        // value past the end of the transaction.
        server().admin(QString(R"(CREATE OR REPLACE FUNCTION ref_barcode_candidate() RETURNS varchar
            LANGUAGE plpgsql VOLATILE AS $$
            DECLARE n integer := coalesce(nullif(current_setting('test.draws', true), ''), '0')::integer + 1;
            BEGIN
                PERFORM set_config('test.draws', n::text, false);
                RETURN CASE WHEN n <= 3 THEN '%1' ELSE '%2' END;
            END $$)")
                           .arg(kFixtureBarcode, fresh));
        const Sale sale = buy(game, "1001", 1, 2);
        QCOMPARE(sale.message, QString("ok"));
        QCOMPARE(sale.barcode.toString(), fresh);
        // Asked over game, the session that made the sale, because the setting exists only there.
        // Four means three refused barcodes and one accepted, with no draw after that.
        QCOMPARE(game.scalar("SELECT current_setting('test.draws')").toString(), QString("4"));
        // The repeated draws belong to one sale, so there is one new ticket and one debit of 2.
        QCOMPARE(tickets(), 2);
        QCOMPARE(balance("1001"), QString("9998.00"));
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so its moc output
// has to be included after it for the program to link.
VX_TEST_MAIN(tst_server)
#include "tst_server.moc"
