// The game login's reach beyond the game's tables and procedures (tst_server holds those). The
// directory hands its password to every installation, so it may make nothing of its own on the
// server (no temporary objects, no large objects), connect to no database but the game's and write
// no column but the terminal's three marks, while every call the terminal makes still works. The
// databases here are copies of the templates made as every test makes them, so the rights tried are
// those a copy gets.
#include "platform/db/connection.h"
#include "support/testmain.h"

#include <QTemporaryFile>
#include <QtTest>
#include <libpq-fe.h>
#include <memory>

using db::Connection;
using db::DbError;
using testsupport::RefServer;

namespace {

// The fixture's tickets of outlet 1001, CARD12 at 2: a winner of draw 60 (result KS), two open
// tickets of draw 61 (10:10) for the two cancels.
const QString kWinner = "9000000000000011";
// Cancelled by the two-argument TER_tktcancel row, while kOpenToo goes to the five-argument row.
// init inserts both afresh before each data row, so neither cancel meets the other's effect.
const QString kOpen = "9000000000000045";
const QString kOpenToo = "9000000000000052";

} // namespace

// One connection, game, carries the rights under test; fixtures and checks go through the
// superuser's admin(), so a statement the game login was wrongly refused or allowed cannot hide
// behind its own reading. refused pairs a forbidden statement with a superuser query that must
// read the same before and after it, and terminalCalls runs the permitted statements and matches
// what they answered or wrote.
class tst_serverlogin : public QObject {
    Q_OBJECT

    Connection game;     // the game login, as the directory hands it out
    // Kept as the oid's text so that named() can splice it into SQL. It is made once in
    // initTestCase and init does not renew it, so all rows share the one object and depend on its
    // removal being refused.
    QString largeObject; // a superuser's large object, which the game login must not reach

    static RefServer& server() { return RefServer::get(); }
    // Reads one field only, so a witness has to fold what it watches into a single value, by a
    // count, an aggregate or a concatenation.
    static QString adminText(const QString& sql) { return server().admin(sql).field(0).toString(); }

    // The names a row of a table stands for: this run's copies and the superuser's large object.
    QString named(QString text) const {
        // The argument is taken by value because replace() edits in place. Text without a
        // placeholder comes back as it was, so connections() can pass a plain database name
        // through here too; with an oid of 16500, "select lo_get({lo})" becomes "select
        // lo_get(16500)".
        return text.replace("{game}", server().gameCatalog())
            .replace("{directory}", server().directoryCatalog())
            .replace("{lo}", largeObject);
    }

private slots:
    void initTestCase() {
        game.open(server().gameInfo());
        // An oid of 0 lets the server choose a free one. Whoever creates a large object owns it,
        // so it has to be made through the superuser for the game login to be a stranger to it.
        largeObject = adminText("SELECT lo_from_bytea(0, 'the superuser''s')::text");
    }

    // QtTest runs this before each test function and again before each data row, so a row may
    // sell, claim or cancel without changing what the next row finds.
    void init() {
        RefServer& s = server();
        s.admin("DELETE FROM trans_details");
        s.admin("DELETE FROM result_details");
        s.admin("DELETE FROM luckytab");
        s.admin("UPDATE server_clock SET auto_results = false");
        // The three marks go back to NULL so that a mark read back in terminalCalls can only come
        // from that row's own update. The flag, stockist and amount are set to known values for
        // the outlet witness.
        s.admin(
            "UPDATE client_info SET amount = 10000, climit = 500000, status = 'ACTIVE', print_tkt_full = "
            "'Y', "
            "stockistid = 'S01', last_login = NULL, last_qtime = NULL, client_name = NULL WHERE clientid = "
            "'1001'");
        // Five seconds past draw 60 (10:00:00) and almost ten minutes ahead of draw 61 (10:10:00):
        // the first can have a result and a claim, while the second is still open for a sale and
        // the cancels.
        s.setClock(QDateTime(QDate(2026, 12, 17), QTime(10, 0, 5)));
        // Set here, not in a row, because the claim, the settlement and the result queries each
        // start from a fresh init and cannot lean on an earlier row to declare it.
        s.admin("SELECT ref_set_result('2026-12-17', 'CARD12', 2, 60, 'KS', 'n')");
        s.admin("INSERT INTO luckytab VALUES ('2026-12-17', 'y', '1001', 5000)");
        // The placeholders are barcode, draw number, draw time, played and tplayed. The rest is
        // fixed, so each ticket is a quantity of 1 at price 2 with an amount of 2, a sum the sales
        // report row relies on.
        const QString ticket =
            "INSERT INTO trans_details (rid, tdate, barcode, dr_no, dtime, gametype, draw_mrp, "
            "played, tplayed, tq, tamt, sold_at) VALUES ('1001', '2026-12-17', ?, ?, ?, "
            "'CARD12', '2.00', ?, ?, 1, 2, '2026-12-17 09:55:00')";
        s.admin(ticket, {kWinner, 60, "10:00:00", "KS * 1", "KS * 1"});
        s.admin(ticket, {kOpen, 61, "10:10:00", "QH * 1", "QH * 1"});
        s.admin(ticket, {kOpenToo, 61, "10:10:00", "QH * 1", "QH * 1"});
    }

    // ---- what the game login may not do ----

    void refused_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("witness"); // read as the superuser before and after: unchanged
        // One witness serves the table, copy, view and sequence rows, since pg_class lists all
        // these kinds of relation, those in temporary schemas included, and each row names its
        // object "mine".
        const QString relation = "SELECT count(*) FROM pg_class WHERE relname = 'mine'";
        // A count catches both directions: an object created raises it and one removed lowers it.
        const QString objects = "SELECT count(*) FROM pg_largeobject_metadata";
        // Reads the content, so a write shows even though the number of objects stays the same:
        // putting 'mine' at offset 0 would turn "the superuser's" into "minesuperuser's".
        const QString theObject = "SELECT encode(lo_get({lo}), 'escape')";
        // The watched columns are joined into one value because adminText reads a single field,
        // and the ordering keeps the row it reads the same on both readings.
        const QString outlet = "SELECT clientid || print_tkt_full || stockistid || amount FROM client_info "
                               "ORDER BY clientid";
        QTest::newRow("a temporary table") << "create temporary table mine (a integer)" << relation;
        // The select alone is permitted, as the outlet row of terminalCalls shows, so what is
        // refused here is making the temporary table.
        QTest::newRow("a temporary copy of the outlets")
            << "create temp table mine as select * from client_info" << relation;
        QTest::newRow("a temporary view") << "create temporary view mine as select 1 as a" << relation;
        QTest::newRow("a temporary sequence") << "create temporary sequence mine" << relation;
        // Functions are not relations, so this row needs pg_proc for its witness instead of
        // pg_class.
        QTest::newRow("a function of its temporary schema")
            << "create function pg_temp.mine() returns integer language sql as 'select 1'"
            << "SELECT count(*) FROM pg_proc WHERE proname = 'mine'";
        QTest::newRow("a large object") << "select lo_create(0)" << objects;
        // PostgreSQL holds the right to execute for each function separately, so a refusal of
        // lo_create proves nothing about lo_creat or lo_from_bytea; each way of making an object
        // gets its own row.
        QTest::newRow("a large object, the old call") << "select lo_creat(-1)" << objects;
        QTest::newRow("a large object from bytes") << "select lo_from_bytea(0, 'mine')" << objects;
        QTest::newRow("a server file into a large object") << "select lo_import('/etc/hostname')" << objects;
        QTest::newRow("read another's large object") << "select lo_get({lo})" << theObject;
        QTest::newRow("open another's large object") << "select lo_open({lo}, 262144)" << theObject;
        QTest::newRow("write another's large object") << "select lo_put({lo}, 0, 'mine')" << theObject;
        // Watched by count and not by content: had the object gone, lo_get in the witness would
        // raise an error in place of giving a value to compare.
        QTest::newRow("remove another's large object") << "select lo_unlink({lo})" << objects;
        QTest::newRow("a large object into a server file")
            << "select lo_export({lo}, '/tmp/vexomar-lo-export')" << theObject;
        // This and the next two rows each touch one column of a table whose last_login, last_qtime
        // and client_name the same login does update in terminalCalls, so the line being tested
        // runs between columns, not tables.
        QTest::newRow("an outlet's receipt flag")
            << "update client_info set print_tkt_full = 'N' where clientid = '1001'" << outlet;
        QTest::newRow("an outlet's stockist")
            << "update client_info set stockistid = 'S99' where clientid = '1001'" << outlet;
        QTest::newRow("an outlet's id")
            << "update client_info set clientid = '6001' where clientid = '1001'" << outlet;
        // There is no WHERE, so if it were allowed all three fixture tickets would move and the
        // witness would go from "1001,1001,1001" to "1003,1003,1003".
        QTest::newRow("a ticket to another outlet") << "update trans_details set rid = '1003'"
                                                    << "SELECT string_agg(rid, ',') FROM trans_details";
        QTest::newRow("a ledger entry away") << "delete from party_ledger"
                                             << "SELECT count(*) FROM party_ledger";
    }
    void refused() {
        QFETCH(QString, sql);
        QFETCH(QString, witness);
        // Must be read before the attempt, as it is the only record of the state the statement
        // should have left alone.
        const QString before = adminText(named(witness));
        try {
            game.execute(named(sql));
            QFAIL("the game login was allowed");
        } catch (const DbError& e) {
            // The reason is checked as well as the failure: a misspelt statement or an absent
            // object would also throw DbError, and would otherwise pass for a refusal.
            QVERIFY2(e.description().contains("permission denied"), qPrintable(e.description()));
        }
        QCOMPARE(adminText(named(witness)), before);
    }

    // The client library's own import, as any program holding the password could send it: a file of
    // the caller's becomes no large object on the server.
    void refused_largeObjectFromAClientFile() {
        // close() flushes the bytes but leaves the file on disk until this object is destroyed, so
        // lo_import can open it by name further down.
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write("a file of the caller's");
        file.close();
        const db::ConnectionInfo info = server().gameInfo();
        // User, password and catalog go into one arg() call, which fills its places in a single
        // pass; with separate calls, a "%5" inside a password would be taken for the next
        // placeholder.
        const QByteArray conninfo = QString("host=%1 port=%2 user=%3 password=%4 dbname=%5 connect_timeout=5")
                                        .arg(info.host)
                                        .arg(info.port)
                                        .arg(info.user, info.password, info.catalog)
                                        .toUtf8();
        // PQconnectdb hands back a connection object even when connecting fails, and it still has
        // to be finished. The deleter sees to that on every way out, including the early return of
        // a failing QVERIFY.
        const std::unique_ptr<PGconn, void (*)(PGconn*)> conn(PQconnectdb(conninfo.constData()), PQfinish);
        QVERIFY2(PQstatus(conn.get()) == CONNECTION_OK, PQerrorMessage(conn.get()));
        const QString before = adminText("SELECT count(*) FROM pg_largeobject_metadata");
        // Large object descriptors live only inside a transaction, and the client's lo_import
        // opens one to write through, so without BEGIN the call could fail for a reason that has
        // nothing to do with rights.
        PQclear(PQexec(conn.get(), "BEGIN"));
        // Unlike the SQL lo_import of refused_data, which names a file on the server, this libpq
        // function reads the file on the client and sends its bytes through separate large object
        // calls.
        const Oid made = lo_import(conn.get(), QFile::encodeName(file.fileName()).constData());
        // Copied before the ROLLBACK, because libpq keeps only the message of the latest command
        // on the connection.
        const QString error = QString::fromUtf8(PQerrorMessage(conn.get()));
        // Ends the transaction that the refused call has aborted. It would also undo an import
        // that had succeeded, so the check on the returned oid is the one that tells, ahead of the
        // count.
        PQclear(PQexec(conn.get(), "ROLLBACK"));
        QCOMPARE(made, Oid(InvalidOid));
        QVERIFY2(error.contains("permission denied"), qPrintable(error));
        QCOMPARE(adminText("SELECT count(*) FROM pg_largeobject_metadata"), before);
    }

    // Each login connects to the databases it serves and to no other: not the directory, the
    // maintenance database, the templates the tests copy, or the other login's.
    void connections_data() {
        QTest::addColumn<bool>("gameLogin"); // or the directory login
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("says"); // empty: it connects
        const QString denied = "permission denied for database";
        QTest::newRow("game login: its game database") << true << "{game}"
                                                       << "";
        QTest::newRow("game login: the demo's game database") << true << "vexomar"
                                                              << "";
        QTest::newRow("game login: the directory") << true << "{directory}" << denied;
        QTest::newRow("game login: db_ipserver") << true << "db_ipserver" << denied;
        QTest::newRow("game login: postgres") << true << "postgres" << denied;
        QTest::newRow("game login: template1") << true << "template1" << denied;
        // The server turns connections to template0 away by a setting of that database, before any
        // right is looked at, hence wording of its own.
        QTest::newRow("game login: template0") << true << "template0"
                                               << "not currently accepting";
        QTest::newRow("game login: the game template") << true << "game_tpl" << denied;
        QTest::newRow("game login: the directory template") << true << "db_ipserver_tpl" << denied;
        QTest::newRow("directory login: its directory") << false << "{directory}"
                                                        << "";
        QTest::newRow("directory login: db_ipserver") << false << "db_ipserver"
                                                      << "";
        QTest::newRow("directory login: the game database") << false << "{game}" << denied;
        QTest::newRow("directory login: vexomar") << false << "vexomar" << denied;
        QTest::newRow("directory login: postgres") << false << "postgres" << denied;
        QTest::newRow("directory login: the game template") << false << "game_tpl" << denied;
    }
    void connections() {
        QFETCH(bool, gameLogin);
        QFETCH(QString, database);
        QFETCH(QString, says);
        db::ConnectionInfo info = gameLogin ? server().gameInfo() : server().directoryInfo();
        // Only the database changes; host, port and credentials stay those of the chosen login, so
        // the answer depends on that login's right to connect.
        info.catalog = named(database);
        Connection c;
        try {
            c.open(info);
        } catch (const DbError& e) {
            // Has to come before the comparison of the text: every string contains the empty
            // string, so a row that expects to connect would otherwise pass on any connection
            // error.
            QVERIFY2(!says.isEmpty(), qPrintable(e.description()));
            QVERIFY2(e.description().contains(says), qPrintable(e.description()));
            return;
        }
        QVERIFY2(says.isEmpty(), "it connected");
        // Asks the server itself, so that a login which landed in some other database does not
        // count as connected to this one.
        QCOMPARE(c.scalar("SELECT current_database()").toString(), info.catalog);
    }

    // ---- what the game login still does: every call the terminal makes ----

    void terminalCalls_data() {
        // A row fills either column or check, never both: a query is judged by a field of its
        // answer, while an update returns no row and is judged by what the superuser reads
        // afterwards.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("column"); // of the answer, matched against pattern
        QTest::addColumn<QString>("check");  // or: read as the superuser afterwards
        QTest::addColumn<QString>("pattern");
        const QVariantList outlet = {"1001"};
        // The pattern leaves the seconds open, so a clock that has moved on from init's 10:00:05
        // within the same minute still matches.
        QTest::newRow("the server clock")
            << "SELECT GETDATE() AS CurrentDateTime" << QVariantList() << "CurrentDateTime"
            << ""
            << "^2026-12-17T10:00:";
        QTest::newRow("the outlet row") << "select * from client_info where clientid = ?" << outlet << "pass"
                                        << ""
                                        << "^demo1001$";
        QTest::newRow("the login mark") << "update client_info set last_login = ? where clientid = ?"
                                        << QVariantList{"2026/12/17 10:00:05 AM", "1001"} << ""
                                        << "SELECT last_login FROM client_info WHERE clientid = '1001'"
                                        << "^2026/12/17 10:00:05 AM$";
        QTest::newRow("the query mark") << "update client_info set last_qtime = ? where clientid = ?"
                                        << QVariantList{"2026/12/17 10:00:05 AM", "1001"} << ""
                                        << "SELECT last_qtime FROM client_info WHERE clientid = '1001'"
                                        << "^2026/12/17 10:00:05 AM$";
        QTest::newRow("the setup's outlet name")
            << "update client_info set client_name = ? where clientid = ?"
            << QVariantList{"CornerShop", "1001"} << ""
            << "SELECT client_name FROM client_info WHERE clientid = '1001'"
            << "^CornerShop$";
        QTest::newRow("the version") << "select * from ver" << QVariantList() << "vers"
                                     << ""
                                     << "^3\\.1$";
        QTest::newRow("the news") << "select * from newsnotes" << QVariantList() << "news"
                                  << ""
                                  << "^Welcome";
        QTest::newRow("the maintenance passwords") << "select * from EPASSWORD" << QVariantList() << "epass"
                                                   << ""
                                                   << "^maint2857$";
        QTest::newRow("the lucky retailer")
            << "select * from luckytab where ldate = ?" << QVariantList{QDate(2026, 12, 17)} << "lid"
            << ""
            << "^1001$";
        QTest::newRow("a result") << "select * from result_details where rdate = ? and game_type = ? and "
                                     "gmae_mrp = ? and draw_no = ?"
                                  << QVariantList{QDate(2026, 12, 17), "CARD12", "2", 60} << "result"
                                  << ""
                                  << "^KS$";
        QTest::newRow("a duplicate") << "select TDATE, gametype, DRAW_MRP, tq, tamt, dr_no, played, pur_sin, "
                                        "pur_dbl, pur_tpl from trans_details where barcode = ? and rid = ?"
                                     << QVariantList{kWinner, "1001"} << "played"
                                     << ""
                                     << "^KS \\* 1$";
        // All three fixture tickets begin with these thirteen digits, so the match does not depend
        // on which of them the ordering puts first.
        QTest::newRow("the barcode rebuild")
            << "select TDATE, dr_no, DRAW_MRP, gametype, pur_sin, pur_dbl, pur_tpl, played, tq, tamt, "
               "barcode "
               "from trans_details where rid = ? and tdate = ? order by sold_clock"
            << QVariantList{"1001", "2026/12/17"} << "barcode"
            << ""
            << "^9000000000000";
        QTest::newRow("the ledger") << "select * from party_ledger where tdate between ? and ? and rid = ? "
                                       "order by sl desc"
                                    << QVariantList{QDate(2026, 12, 17), QDate(2026, 12, 17), "1001"}
                                    << "tbar"
                                    << ""
                                    << "^9000000000000";
        // PostgreSQL folds unquoted names to lower case, so procedures with capitals in their
        // names must be quoted here and in the rows below.
        QTest::newRow("a login record")
            << "select spid from \"onoff_TER\"(?, ?)" << QVariantList{"1001", "Retailor"} << "spid"
            << ""
            << "^[0-9]+$";
        // After the stockist come the four bet lists, with 0 for each unused one, then quantity 1
        // and amount 2, which agree with "KS * 1" at price 2. Draw 61 at 10:10:00 is still open on
        // init's clock.
        QTest::newRow("a sale")
            << "select emsg from \"TER_buy\"(?, 'S01', 'Demo Stockist', 'KS * 1', '0', '0', '0', 1, 2, "
               "'CARD12', 2, 61, '10:10:00')"
            << outlet << "emsg"
            << ""
            << "^ok$";
        // Execute rights belong to a signature, so a right on one form says nothing of another
        // with the same name; each argument count is called. KS is the one result init leaves in
        // the table, whichever filter applies.
        QTest::newRow("the day's results")
            << "select result from \"TERGET_RESULT\"('today')" << QVariantList() << "result"
            << ""
            << "^KS$";
        QTest::newRow("the day's results of a game")
            << "select result from \"TERGET_RESULT\"('today', 'CARD12')" << QVariantList() << "result"
            << ""
            << "^KS$";
        QTest::newRow("the day's results of a game and price")
            << "select result from \"TERGET_RESULT\"('today', 'CARD12', 2)" << QVariantList() << "result"
            << ""
            << "^KS$";
        QTest::newRow("the day's tickets")
            << "select emsg from \"BARCODE_DETAILS\"('2026/12/17', ?)" << outlet << "emsg"
            << ""
            << "^OK$";
        // Draw 60 already has its result from init, so the answer is OK. The patterns mind
        // capitals: the settlement and ticket lists answer "OK", the sale, claim and cancels "ok".
        QTest::newRow("a settlement")
            << "select emsg from \"TER_BARCODE_UPDATE\"('2026/12/17', ?, 60, 2, 'CARD12')" << outlet << "emsg"
            << ""
            << "^OK$";
        QTest::newRow("the pending tickets")
            << "select emsg from \"TER_PEND_BARCODE\"('2026/12/17', ?)" << outlet << "emsg"
            << ""
            << "^OK$";
        QTest::newRow("a claim") << "select emsg from \"TER_tktclaimNEW\"(?, '1001')" << QVariantList{kWinner}
                                 << "emsg"
                                 << ""
                                 << "^ok$";
        QTest::newRow("a cancel") << "select emsg from \"TER_tktcancel\"(?, '1001')" << QVariantList{kOpen}
                                  << "emsg"
                                  << ""
                                  << "^ok$";
        // The extra arguments are the outlet's own stockist and two commissions of zero; another
        // stockist or a commission of 5 is refused by this form.
        QTest::newRow("a cancel of the RASI screen")
            << "select emsg from \"TER_tktcancel\"(?, '1001', 'S01', '0', '0')" << QVariantList{kOpenToo}
            << "emsg"
            << ""
            << "^ok$";
        // Three tickets of 2 each make 6, and the pattern takes it with or without decimals. The
        // sale row adds nothing here, as init has cleared its ticket.
        QTest::newRow("the sales report")
            << "select totalmrp from \"salerep_idNEW\"('2026/12/17', '2026/12/17', ?, 'summary')" << outlet
            << "totalmrp"
            << ""
            << "^6(\\.00)?$";
    }
    void terminalCalls() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(QString, column);
        QFETCH(QString, check);
        QFETCH(QString, pattern);
        // Nothing catches DbError here, so a call the login has lost the right to make fails its
        // row before any pattern is tried.
        const db::Recordset rs = game.execute(sql, params);
        // The recordset is touched only when a column is named, since an update leaves no row to
        // read. The pattern is searched for anywhere in the text, so exactness comes from its own
        // ^ and $.
        const QString seen = column.isEmpty() ? adminText(check) : rs[column].toString();
        QVERIFY2(QRegularExpression(pattern).match(seen).hasMatch(), qPrintable(seen));
    }
};

// The .moc include that follows supplies the meta-object code Q_OBJECT needs for a class defined
// in a .cpp; QtTest finds the test slots through it.
VX_TEST_MAIN(tst_serverlogin)
#include "tst_serverlogin.moc"
