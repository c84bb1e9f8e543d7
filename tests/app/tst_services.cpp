// The shared services: a failure told in the operator's words whatever the driver said, the local
// file's opening, the connections to the directory and the game server (the ODBC settings too), the
// server clock, and the local refreshes of results and tickets, which keep the old rows when they
// fail.
#include "app/fieldcheck.h"
#include "app/serverlink.h"
#include "app/services.h"
#include "app/session.h"
#include "platform/db/command.h"
#include "platform/os/clock.h"
#include "platform/os/internet.h"
#include "platform/os/registry.h"
#include "platform/os/settings.h"
#include "shared/protocolfields.h"
#include "support/scripteddialogs.h"
#include "support/terminalfixture.h"
#include "support/testmain.h"

#include <QTemporaryDir>
#include <QtTest>

using testsupport::RefServer;

// Each private slot is a test run by Qt Test, and a slot whose name ends in _data fills the rows
// for the test of the same name. The cases share the scripted boxes, the reference server and
// app::session(), so a test builds its own TerminalFixture first, then opens the connections it
// needs, and only then sets up rows and calls the service. Tests of the refreshes write and read
// the local file through the fixture's own connection, while the services work through the
// session's.
class TestServices : public QObject {
    Q_OBJECT

    testsupport::ScriptedDialogs boxes;
    // Declared after boxes, so it is destroyed before the object it was built on.
    std::unique_ptr<testsupport::InstallDialogs> use;

    // Opens both connections for a test that already holds a TerminalFixture. The connection
    // string has to be in the session before openserver runs, because that is where openserver
    // finds it. A failed openserver shows a box and returns normally, hence the check of isOpen().
    // QVERIFY returns from this helper only: the test is marked as failed, but its remaining lines
    // still run.
    void openBoth() {
        app::openlocal();
        app::session().serverconnstr = RefServer::get().gameInfo().toString();
        app::openserver();
        QVERIFY(app::session().serverdb().isOpen());
    }

private slots:
    void initTestCase() { use = std::make_unique<testsupport::InstallDialogs>(boxes); }
    // Runs before every data row, not just once per test function. The reference server outlives
    // the single cases, so rows left by an earlier one would be copied by the next refresh and
    // upset its counts.
    void init() {
        boxes.clear();
        RefServer::get().admin("DELETE FROM result_details");
        RefServer::get().admin("DELETE FROM trans_details");
    }
    // An answer queued for a box that never came fails the test that queued it.
    void cleanup() { QCOMPARE(boxes.pending(), 0); }

    // What the operator is shown of a failure, for the texts the drivers give (libpq, the ODBC
    // driver manager with FreeTDS or Microsoft's driver, SQLite, and the connection layer's own):
    // a lost or refused link in openserver's words, the server's refusal and a database's failure
    // by their code for the camp office; never the driver's text.
    void describe_driverTextsInWords_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("shown");
        // Stands for "the driver gave no number of its own". With it, a row can be told apart only
        // by its SQLSTATE or, where that is empty too, not at all; those last rows expect the link
        // message.
        const int generic = db::DbError::kGenericNumber;
        const QString link = "Unable to Connect With Server DB,Check Network";
        QTest::newRow("libpq: server closed the connection")
            << "server closed the connection unexpectedly\n\tThis probably means the server terminated "
               "abnormally\n\tbefore or while processing the request.\n()"
            << generic << "" << link;
        QTest::newRow("libpq: connection refused")
            << "could not connect to server: Connection refused\n\tIs the server running on host "
               "\"127.0.0.1\" and accepting\n\tTCP/IP connections on port 2858?\nQPSQL: Unable to connect"
            << generic << "" << link;
        QTest::newRow("libpq 15: connection refused")
            << "connection to server at \"127.0.0.1\", port 2858 failed: Connection refused\n\tIs the "
               "server running on that host and accepting TCP/IP connections?\nQPSQL: Unable to connect"
            << generic << "" << link;
        // A refused login at connect carries neither a number nor a state, just like an
        // unreachable host, so the operator gets the same network message for both.
        QTest::newRow("libpq: login refused at connect")
            << "connection to server at \"127.0.0.1\", port 2858 failed: FATAL:  password authentication "
               "failed for user \"vxgame\"\nQPSQL: Unable to connect"
            << generic << "" << link;
        // State 57P01 lies outside SQLSTATE class 08, the connection exceptions, yet the link is
        // gone all the same. A test for class 08 alone would show this as a server error.
        QTest::newRow("libpq: server shut down") << "FATAL:  terminating connection due to administrator "
                                                    "command\n(57P01)"
                                                 << generic << "57P01" << link;
        // Here the number is specific and the state empty, the same shape as the local file's
        // failures further down. Without a case of its own, 3704 would come out as "Database Error
        // 3704".
        QTest::newRow("connection closed")
            << "Operation is not allowed when the object is closed." << 3704 << "" << link;
        // 08S01 here and 08001 in the next row both belong to SQLSTATE class 08, so the state
        // decides although the number is the generic one.
        QTest::newRow("ODBC: communication link failure")
            << "[unixODBC][FreeTDS][SQL Server]Communication link failure" << generic << "08S01" << link;
        QTest::newRow("ODBC: unable to connect")
            << "[unixODBC][FreeTDS][SQL Server]Unable to connect to data source" << generic << "08001"
            << link;
        QTest::newRow("ODBC: TCP provider error")
            << "[Microsoft][ODBC Driver 18 for SQL Server]TCP Provider: Error code 0x68" << generic << "08S01"
            << link;
        QTest::newRow("libpq: permission denied")
            << "ERROR:  permission denied for function salerep_idNEW\n(42501)" << 42501 << "42501"
            << "Server Error 42501,Contact Camp Office!!!";
        QTest::newRow("libpq: no such function")
            << "ERROR:  function \"TER_buy\"(character varying) does not exist\n(42883)" << 42883 << "42883"
            << "Server Error 42883,Contact Camp Office!!!";
        // The number is generic, so the code shown has to come from the state: 42000. In the two
        // libpq rows above, number and state agree and would not reveal which one was used.
        QTest::newRow("ODBC: permission denied")
            << "[unixODBC][FreeTDS][SQL Server]The EXECUTE permission was denied on the object 'TER_buy'"
            << generic << "42000"
            << "Server Error 42000,Contact Camp Office!!!";
        // An empty state with a specific number gives "Database Error" and that number, where a
        // row with a state outside the link cases gives "Server Error".
        QTest::newRow("SQLite: table missing") << "no such table: result_details" << 1 << ""
                                               << "Database Error 1,Contact Camp Office!!!";
        QTest::newRow("SQLite: disk failing") << "disk I/O error" << 10 << ""
                                              << "Database Error 10,Contact Camp Office!!!";
        // The sign belongs to the code: the operator reads -1811, not 1811.
        QTest::newRow("local file missing")
            << "Could not find file 'C:\\windows\\system32\\pdev.dat'." << -1811 << ""
            << "Database Error -1811,Contact Camp Office!!!";
        QTest::newRow("a column the answer lacks")
            << "Item cannot be found in the collection corresponding to the requested name or ordinal."
            << 3265 << ""
            << "Database Error 3265,Contact Camp Office!!!";
        // The terminal's own refusal before a call is already in the operator's words.
        const QString refusal = protocolfields::refusal(protocolfields::Field::OutletName, QString(200, 'a'));
        // Makes sure that a name of 200 letters really is refused. With an empty text the row
        // below would compare nothing with nothing and prove little.
        QVERIFY(!refusal.isEmpty());
        QTest::newRow("a refusal before the call") << refusal << app::kUnfitValue << "" << refusal;
    }
    void describe_driverTextsInWords() {
        QFETCH(QString, text);
        QFETCH(int, number);
        QFETCH(QString, state);
        // The error is built by hand from the row's three values, so no driver or connection is
        // needed to check the wording. QTEST compares the result with the column named here.
        QTEST(app::describe(db::DbError(text, number, state)), "shown");
    }

    // A failure that is not the database's is the terminal's own words, shown as they stand.
    void describe_otherFailuresAsTheyStand() {
        // RegistryError takes a std::string and is not a DbError, so describe has no number or
        // state to turn into a code. The text must come back unchanged, with the path and its
        // backslash.
        const QString registry = "Permission denied: the registry value HKLM\\x could not be written.";
        QCOMPARE(app::describe(os::RegistryError(registry.toStdString())), registry);
    }

    // Only the drive is taken from the configured Windows folder. D:\WINDOWS gives
    // D:\windows\system32 and D:, and C:\WINNT still gives C:\windows\system32, because the folder
    // part is fixed.
    void paths_data() {
        QTest::addColumn<QString>("windowsDir");
        QTest::addColumn<QString>("sysfolder");
        QTest::addColumn<QString>("sysdrive");
        QTest::newRow("C") << "C:\\WINDOWS"
                           << "C:\\windows\\system32"
                           << "C:";
        QTest::newRow("D") << "D:\\WINDOWS"
                           << "D:\\windows\\system32"
                           << "D:";
        QTest::newRow("other folder name") << "C:\\WINNT"
                                           << "C:\\windows\\system32"
                                           << "C:";
    }
    void paths() {
        QFETCH(QString, windowsDir);
        testsupport::TerminalFixture t;
        os::settings().set("system/windows_dir", windowsDir);
        QTEST(app::sysfolder(), "sysfolder");
        QTEST(app::sysdrive(), "sysdrive");
    }

    void openlocal_replacesTheConnection() {
        testsupport::TerminalFixture t;
        app::openlocal();
        // The pointer is used only before the second opening. Afterwards localdb() is asked
        // afresh, so the test holds whether the session keeps the connection object or makes
        // another.
        db::Connection* first = &app::session().localdb();
        QVERIFY(first->isOpen());
        app::openlocal();
        QVERIFY(app::session().localdb().isOpen());
        QCOMPARE(app::session().localdb().scalar("select count(*) from mainbal").toInt(), 1);
        // SQLite by default creates a database file that is missing. The exception shows that
        // openlocal does not let an empty file take the place of the lost one, and the last check
        // shows that the earlier connection is not left open in the session.
        QFile::remove(t.install().pdevPath());
        QVERIFY_THROWS_EXCEPTION(db::DbError, app::openlocal());
        QVERIFY(!app::session().localdb().isOpen());
    }

    // A local file made before the index of a draw's tickets was delivered gets it at its next
    // open, with its tickets kept; the next open finds it there and changes nothing.
    void openlocal_addsTheDrawIndexToAnOlderFile() {
        testsupport::TerminalFixture t;
        // The fixture's file comes with the index, so dropping it produces the older layout. A
        // plain "drop index" would itself fail if the index were not there.
        t.local().execute("drop index lastten_draw");
        t.local().execute("insert into lastten (TDATE, BARCODE, DRAWNO, GTYPE) values (?, ?, ?, ?)",
                          {QDate(2026, 12, 17), QString("B1"), 61, QString("CARD12")});
        const QString index =
            "select count(*) from sqlite_master where type = 'index' and name = 'lastten_draw'";
        QCOMPARE(t.local().scalar(index).toInt(), 0);
        // The first pass has to create the index and the second has to cope with finding it. The
        // ticket count of 1 in both passes shows that the table was neither rebuilt empty nor
        // filled twice.
        for (int open = 0; open < 2; ++open) {
            app::openlocal();
            QCOMPARE(app::session().localdb().scalar(index).toInt(), 1);
            QCOMPARE(app::session().localdb().scalar("select count(*) from lastten").toInt(), 1);
        }
    }

    void openserver_emptyStringReportsAndServertimeFails() {
        testsupport::TerminalFixture t;
        // An empty string leaves openserver nothing to connect to. The answer is queued before the
        // call because the box comes up inside it.
        app::session().serverconnstr.clear();
        boxes.answer(ui::vbOK);
        app::openserver();
        QCOMPARE(boxes.last().text, QString("Unable to Connect With Server DB,Check Network"));
        QCOMPARE(boxes.last().caption, QString("Vexomar"));
        QCOMPARE(boxes.last().style, int(ui::vbInformation));
        QVERIFY(!app::session().serverdb().isOpen());
        // openserver reports its failure in a box and returns, but servertime throws on the closed
        // connection, so its callers have to expect a DbError.
        QVERIFY_THROWS_EXCEPTION(db::DbError, app::servertime());
    }

    // [odbc] of the installation settings: the driver and its attributes; FreeTDS with TDS 7.4 in
    // UTF-8 unless a driver is named.
    void odbcDriver_fromTheSettings_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("driver"); // name, then the attributes as "k=v;k=v"
        QTest::newRow("none") << ""
                              << "FreeTDS|TDS_Version=7.4;ClientCharset=UTF-8";
        QTest::newRow("another driver") << "[odbc]\ndriver=PostgreSQL Unicode\nFetchRefcursors=1\n"
                                        << "PostgreSQL Unicode|FetchRefcursors=1";
        // Setting one attribute without naming a driver keeps the other default. The order is part
        // of the expectation: the replaced TDS_Version now follows ClientCharset, while in the row
        // "none" it comes first.
        QTest::newRow("FreeTDS, another version") << "[odbc]\nTDS_Version=8.0\n"
                                                  << "FreeTDS|ClientCharset=UTF-8;TDS_Version=8.0";
        // Naming a driver drops all the default attributes, even when the name is FreeTDS itself.
        // Nothing follows the bar because the section gives no attributes.
        QTest::newRow("a driver alone") << "[odbc]\ndriver=FreeTDS\n"
                                        << "FreeTDS|";
        QTest::newRow("another section's keys") << "[other]\ndriver=X\nY=1\n"
                                                << "FreeTDS|TDS_Version=7.4;ClientCharset=UTF-8";
    }
    void odbcDriver_fromTheSettings() {
        QFETCH(QString, section);
        QTemporaryDir dir;
        QFile ini(dir.filePath("vexomar.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // Every row's file starts with a [local] section, so "none" means a file without [odbc],
        // not an empty file. The file is closed before load() so that the buffered text is on disk
        // when it is read.
        ini.write(("[local]\npassword=x\n" + section).toUtf8());
        ini.close();
        os::settings().load(ini.fileName());
        const db::OdbcDriver d = app::odbcDriver();
        QStringList attributes;
        // The attributes are joined in the order odbcDriver returns them, so the comparison covers
        // order as well as content.
        for (const auto& [key, value] : d.attributes)
            attributes << key + "=" + value;
        QTEST(d.name + "|" + attributes.join(';'), "driver");
    }

    // An attribute that would name the connection's own server is refused: the opening reports it
    // and nothing opens.
    void openserver_refusesAnOdbcAttributeForTheServer() {
        testsupport::TerminalFixture t;
        os::settings().set("odbc/driver", "PostgreSQL Unicode");
        os::settings().set("odbc/Servername", "elsewhere");
        db::ConnectionInfo info = RefServer::get().gameInfo();
        // The provider is switched so that the string goes the ODBC way and the [odbc] settings
        // apply. The rest of info still describes the reference server, so the string itself names
        // a proper target.
        info.provider = db::Provider::SqlOleDb;
        info.providerWord = "sqloledb";
        app::session().serverconnstr = info.toString();
        boxes.answer(ui::vbOK);
        app::openserver();
        QCOMPARE(boxes.texts(), QStringList{"Unable to Connect With Server DB,Check Network"});
        QVERIFY(!app::session().serverdb().isOpen());
        // The same refusal has two outcomes: openserver turns it into a box, while reopenserver
        // lets the DbError out to its caller.
        QVERIFY_THROWS_EXCEPTION(db::DbError, app::reopenserver());
    }

    void openipserver_refusedLoginReports() {
        testsupport::TerminalFixture t;
        // The directory's login comes from the settings, not from session().serverconnstr, so a
        // wrong password there is enough to make the opening fail. The message and the caption
        // both differ from those of openserver.
        os::settings().set("directory/password", "wrong");
        boxes.answer(ui::vbOK);
        app::openipserver();
        QCOMPARE(boxes.texts(), QStringList{"Unable to Connect With Server DBIP,Check Network"});
        QCOMPARE(boxes.last().style, int(ui::vbInformation));
        QCOMPARE(boxes.last().caption, QString("Rolvanta"));
        QVERIFY(!app::session().ipserverdb().isOpen());
    }

    void servertime_setsTheTerminalClock() {
        testsupport::TerminalFixture t;
        openBoth();
        // The two clocks are set months apart, so the date checked below can only have come from
        // the server. 23:59:15 leaves 45 seconds before midnight, enough for the date not to
        // change during the test.
        RefServer::get().setClock(QDateTime(QDate(2027, 1, 2), QTime(23, 59, 15)));
        os::Clock::freeze(QDateTime(QDate(2026, 5, 5), QTime(1, 1, 1)));
        app::servertime();
        const QDateTime now = os::Clock::now();
        QCOMPARE(now.date(), QDate(2027, 1, 2));
        // The window of two seconds allows for time passing between the server's answer and the
        // reading of the clock.
        QVERIFY(now.time() >= QTime(23, 59, 15) && now.time() <= QTime(23, 59, 17));
    }

    void isconnected_onlyOne() {
        // Only 1 means connected. The values 2 and -1 would pass a plain test for non-zero, so
        // they guard against the comparison being loosened.
        for (int state : {0, 1, 2, -1}) {
            os::Internet::setStateForTest(state);
            QCOMPARE(app::isconnected(), state == 1);
        }
    }

    void resultrefresh_replacesToday() {
        testsupport::TerminalFixture t;
        openBoth();
        RefServer& s = RefServer::get();
        // Today's two rows are inserted with the later draw first, and the third row belongs to
        // the day before. The two share draw number 1 but differ in game type, and both must be
        // copied.
        s.admin("INSERT INTO result_details VALUES ('2026-12-17', 1, '00:10:00', 'KS', 'CARD12', '2', 'y2'),"
                "('2026-12-17', 1, '00:02:00', 'AH', 'CARD20', '5', 'n'),"
                "('2026-12-16', 143, '23:50:00', 'QD', 'CARD12', '2', 'n')");
        // An old row of an earlier day goes as well: the results table is replaced as a whole,
        // unlike lastten, where unsettled earlier tickets stay.
        t.local().execute("insert into result_details (RDATE, RESULT) values ('2026-12-16', 'old')");
        app::resultrefresh();
        app::resultrefresh(); // twice: no duplicates
        // Sorting by draw_time puts 00:02:00 (AH) before 00:10:00 (KS), the reverse of the order
        // on the server. The count of 2 covers three things at once: yesterday's server row, the
        // old local row and the second refresh added nothing.
        db::Recordset rs = t.local().execute("select * from result_details order by draw_time");
        QCOMPARE(rs.recordCount(), 2);
        QCOMPARE(rs["RDATE"].toString(), QString("2026-12-17"));
        QCOMPARE(rs["DRAW_TIME"].toString(), QString("00:02:00"));
        QCOMPARE(rs["RESULT"].toString(), QString("AH"));
        QCOMPARE(rs["GAME_TYPE"].toString(), QString("CARD20"));
        QCOMPARE(rs["GMAE_MRP"].toString(), QString("5"));
        rs.moveNext();
        QCOMPARE(rs["JACKPOT"].toString(), QString("y2"));
        QCOMPARE(rs["DRAW_NO"].toInt(), 1);

        // An empty answer is a success, not a failure, so it clears the local table instead of
        // keeping the old rows.
        s.admin("DELETE FROM result_details");
        app::resultrefresh();
        QCOMPARE(t.local().scalar("select count(*) from result_details").toInt(), 0);
    }

    // A refresh that fails keeps every old row: when the server cannot be asked, and when the
    // server's answer breaks off half-way through the local copy (a row the local file refuses,
    // after the old rows were deleted and a first new row was written).
    void refresh_failureKeepsOldRows_data() {
        // Two tables and two ways to fail give four rows, named for example "lastten, row
        // refused".
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("failure");
        for (const char* table : {"result_details", "lastten"})
            for (const char* failure : {"server closed", "row refused"})
                QTest::addRow("%s, %s", table, failure) << table << failure;
    }
    void refresh_failureKeepsOldRows() {
        QFETCH(QString, table);
        QFETCH(QString, failure);
        testsupport::TerminalFixture t;
        openBoth();
        app::session().clientid = "1001";
        db::Connection& local = t.local();
        const bool results = table == "result_details";
        // The column that identifies a row in either table, so that one test body can serve both
        // refreshes. The server's rows carry BAD in the matching place, the result of one table
        // and the barcode of the other.
        const QString key = results ? "RESULT" : "BARCODE";
        for (const char* old : {"old1", "old2"})
            local.execute("insert into " + table + " (" + (results ? "RDATE" : "TDATE") + ", " + key +
                              ") values ('2026-12-17', ?)",
                          {old});
        // The local file refuses the server's second row; the first one is written before it.
        local.execute("create trigger refuse_bad before insert on " + table + " when new." + key +
                      " = 'BAD' begin select raise(abort, 'refused by the test'); end");
        RefServer& s = RefServer::get();
        s.admin("INSERT INTO result_details VALUES ('2026-12-17', 1, '00:10:00', 'KS', 'CARD12', '2', 'n'),"
                "('2026-12-17', 2, '00:20:00', 'BAD', 'CARD12', '2', 'n')");
        s.admin(
            "INSERT INTO trans_details (rid, tdate, barcode, dr_no, dtime, gametype, draw_mrp, tplayed, tq, "
            "tamt, sold_at) VALUES ('1001', '2026-12-17', 'GOOD', 61, '10:10:00', 'CARD12', '2.00', 'KS * "
            "1', "
            "1, 2, now()), ('1001', '2026-12-17', 'BAD', 61, '10:10:00', 'CARD12', '2.00', 'KS * 1', 1, 2, "
            "now())");
        // Only the session's server connection is closed, so the local file stays usable and the
        // refusing trigger is never reached in this case.
        if (failure == "server closed") app::session().serverdb().close();
        try {
            results ? app::resultrefresh() : app::lasttenrefresh();
            QFAIL("the refresh did not fail");
        } catch (const db::DbError& e) {
            // The text shows that the failure came from the trigger, after the deletion had begun,
            // and not from some earlier fault that would leave the old rows alone anyway. For a
            // closed server, any DbError will do.
            if (failure == "row refused")
                QVERIFY2(e.description().contains("refused by the test"), qPrintable(e.description()));
        }
        QStringList kept;
        for (db::Recordset rs = local.execute("select " + key + " from " + table + " order by 1"); !rs.eof();
             rs.moveNext())
            kept << rs.field(0).toString();
        // raise(abort) undoes only the statement that failed and leaves the transaction open, so
        // the old rows return only if the refresh itself rolls back. An exact list also shows that
        // the good first row went with it.
        QCOMPARE(kept, QStringList({"old1", "old2"}));
        // The terminal's own connection is not left inside the failed transaction: its next write
        // lands for every reader.
        app::session().localdb().execute("insert into " + table + " (" + key + ") values ('after')");
        // Two old rows and "after" make 3. The count is taken through the fixture's connection,
        // which would not see a write still held in an open transaction and would find 2.
        QCOMPARE(local.scalar("select count(*) from " + table).toInt(), 3);
    }

    // The tickets of an earlier day still waiting for their draw's settlement stay through the refresh
    // of today's tickets (a ticket without a day or a result counts as waiting); every other old row
    // goes, whether some row stays or none does. Each old row is "day barcode result", "-" for none.
    void lasttenrefresh_keepsOnlyEarlierUnsettledTickets_data() {
        QTest::addColumn<QStringList>("old");
        QTest::addColumn<QStringList>("kept");
        // Each row fails the rule in its own way: TODAY and LATER are unsettled but not of an
        // earlier day, SETTLED is earlier but has a result, and WON is neither earlier nor
        // unsettled.
        QTest::newRow("none stays") << QStringList{"2026-12-17 TODAY -", "2026-12-16 SETTLED KS",
                                                   "2026-12-18 LATER -", "2026-12-17 WON QH"}
                                    << QStringList{};
        // The text for BLANK ends in a space, so its result is an empty string, while that of
        // WAITING is null. Both count as unsettled.
        QTest::newRow("earlier unsettled stay") << QStringList{"2026-12-16 WAITING -", "2026-12-15 BLANK ",
                                                               "2026-12-16 SETTLED KS", "2026-12-17 TODAY -"}
                                                << QStringList{"BLANK", "WAITING"};
        // In SQL a comparison with a null day is neither true nor false, so such a ticket needs
        // handling of its own. NODAY stays, but a result is enough to let NODAYSETTLED go.
        QTest::newRow("no day") << QStringList{"- NODAY -", "- NODAYSETTLED KS", "2026-12-17 TODAY -"}
                                << QStringList{"NODAY"};
        QTest::newRow("empty table") << QStringList{} << QStringList{};
    }
    void lasttenrefresh_keepsOnlyEarlierUnsettledTickets() {
        QFETCH(QStringList, old);
        QFETCH(QStringList, kept);
        testsupport::TerminalFixture t;
        openBoth();
        app::session().clientid = "1001";
        RefServer::get().admin(
            "INSERT INTO trans_details (rid, tdate, barcode, dr_no, dtime, gametype, "
            "draw_mrp, tplayed, tq, tamt, sold_at) VALUES ('1001', '2026-12-17', 'NEW', 61, "
            "'10:10:00', 'CARD12', '2.00', 'KS * 1', 1, 2, now())");
        // split keeps empty parts, so "2026-12-15 BLANK " still yields three fields, the last one
        // empty. Every text therefore needs exactly two spaces, or f[2] would be out of range.
        for (const QString& row : old) {
            const QStringList f = row.split(' ');
            const auto value = [](const QString& v) { return v == "-" ? QVariant() : QVariant(v); };
            t.local().execute("insert into lastten (TDATE, BARCODE, RESULT) values (?, ?, ?)",
                              {value(f[0]), f[1], value(f[2])});
        }
        app::lasttenrefresh();
        QStringList after;
        for (db::Recordset rs = t.local().execute("select BARCODE from lastten order by 1"); !rs.eof();
             rs.moveNext())
            after << rs.field(0).toString();
        // The server's ticket of today is expected in every row, even where no old one stays,
        // which proves that the refresh really ran. Sorting puts it where the query does, for
        // example BLANK, NEW, WAITING.
        kept << "NEW";
        kept.sort();
        QCOMPARE(after, kept);
    }

    // BARCODE_DETAILS gets the day and the outlet by position: rows of other days and outlets stay out.
    void lasttenrefresh_copiesTheOutletsTicketsOfToday() {
        testsupport::TerminalFixture t;
        openBoth();
        app::session().clientid = "1001";
        // Of these four tickets, B1 and B2 match both day and outlet. OLD has the right outlet but
        // the wrong day, and OTHER the right day but the wrong outlet, so swapping or dropping
        // either argument changes the result.
        RefServer::get().admin("INSERT INTO trans_details (rid, tdate, barcode, dr_no, dtime, gametype, "
                               "draw_mrp, tplayed, tq, tamt, "
                               "winamt, result, jackpot, win, status1, sold_at) VALUES "
                               "('1001', '2026-12-17', 'B1', 61, '10:10:00', 'CARD12', '2.00', 'KS * 2,QH * "
                               "5', 7, 14, NULL, NULL, NULL,"
                               " NULL, 'It''s pending', now()),"
                               "('1001', '2026-12-17', 'B2', 62, '10:20:00', 'CARD20', '5.00', 'AS * 1', 1, "
                               "5, 45, 'AS', 'y2', 'Y',"
                               " 'WIN', now()),"
                               "('1001', '2026-12-16', 'OLD', 1, '00:10:00', 'CARD12', '2.00', 'KS * 1', 1, "
                               "2, 0, 'QD', 'n', 'N', 'LOSE',"
                               " now()),"
                               "('1002', '2026-12-17', 'OTHER', 61, '10:10:00', 'CARD12', '2.00', 'KS * 1', "
                               "1, 2, NULL, NULL, NULL,"
                               " NULL, NULL, now())");
        // A ticket of today that the server does not list must disappear from the local copy.
        t.local().execute("insert into lastten (TDATE, BARCODE) values ('2026-12-17', 'gone')");
        app::lasttenrefresh();
        db::Recordset rs = t.local().execute("select * from lastten order by sl");
        QCOMPARE(rs.recordCount(), 2);
        QCOMPARE(rs["BARCODE"].toString(), QString("B1"));
        QCOMPARE(rs["TDATE"].toString(), QString("2026-12-17"));
        QCOMPARE(rs["DRAWNO"].toInt(), 61);
        QCOMPARE(rs["PLAYDETAILS"].toString(), QString("KS * 2,QH * 5"));
        // The doubled quote in the SQL above is a single apostrophe in the stored text, and it has
        // to survive the copy into the local file.
        QCOMPARE(rs["STATUS"].toString(), QString("It's pending"));
        // Nulls must arrive as nulls, not as 0 or an empty text: B1 has no winnings or result yet,
        // while B2 below carries 45.
        QVERIFY(rs["WINAMT"].isNull());
        QVERIFY(rs["RESULT"].isNull());
        rs.moveNext();
        QCOMPARE(rs["WINAMT"].toDouble(), 45.0);
        QCOMPARE(rs["MRP"].toString(), QString("5.00"));
        QCOMPARE(rs["WIN"].toString(), QString("Y"));
    }
};

// The class is declared in a source file and not in a header, so the moc output included below has
// to come after its definition.
VX_TEST_MAIN(TestServices)
#include "tst_services.moc"
