#include "platform/db/command.h"
#include "platform/db/connection.h"
#include "support/refserver.h"
#include "support/tempinstall.h"
#include "support/testmain.h"

#include <QDate>
#include <QtTest>

using namespace db;
using testsupport::RefServer;

class TestDb : public QObject {
    Q_OBJECT

private:
    // A text that breaks naive quoting and naive connection strings.
    const QString tricky = "O'Brien; DROP TABLE x;--=\"\\";

    void openGame(Connection& c) { c.open(RefServer::get().gameInfo()); }

private slots:
    void initTestCase() {
        RefServer& s = RefServer::get();
        s.admin(R"(CREATE FUNCTION "T_echo"(p_text varchar, p_n integer, p_d double precision,
                     OUT emsg varchar, OUT "Twice" integer, OUT half double precision, OUT echoed varchar,
                     OUT nothing varchar)
                   LANGUAGE plpgsql AS $$
                   BEGIN
                     emsg := 'ok'; "Twice" := p_n * 2; half := p_d / 2; echoed := p_text; nothing := NULL;
                   END $$)");
        s.admin(R"(CREATE FUNCTION "T_rows"(p_count integer, OUT emsg varchar, OUT rs refcursor)
                   LANGUAGE plpgsql AS $$
                   BEGIN
                     emsg := 'OK';
                     OPEN rs FOR SELECT g AS "Draw_No", 'r' || g AS result, NULL::varchar AS "JACKPOT"
                                 FROM generate_series(1, p_count) g ORDER BY g;
                   END $$)");
        s.admin(R"(CREATE FUNCTION "T_set"(p_from integer)
                   RETURNS TABLE (n integer, "Label" varchar) LANGUAGE sql AS $$
                     SELECT g, 'n' || g FROM generate_series(p_from, p_from + 2) g $$)");
        s.admin(R"(CREATE FUNCTION "T_fail"() RETURNS integer LANGUAGE plpgsql AS $$
                   BEGIN RAISE EXCEPTION 'refused by the test server'; END $$)");
        s.admin("CREATE TABLE t_texts (id serial PRIMARY KEY, body varchar(100), amount double precision)");
        s.admin("GRANT ALL ON t_texts, t_texts_id_seq TO vxgame");
    }

    // ---- connection strings ----

    void connectionString_parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("provider");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("catalog");
        QTest::addColumn<int>("timeout");
        QTest::newRow("classic") << "Provider=sqloledb;Data Source=10.0.0.5,1433;User Id=sa;Password=pw;"
                                    "Initial Catalog=game;Connect Timeout=30"
                                 << int(Provider::SqlOleDb) << "10.0.0.5" << 1433 << "sa"
                                 << "pw"
                                 << "game" << 30;
        QTest::newRow("case and blanks") << " provider = POSTGRES ; data source = host ; user id = u ; "
                                            "PASSWORD = p ; initial catalog = c ; connect timeout = 5 ;"
                                         << int(Provider::Postgres) << "host" << 0 << "u"
                                         << "p"
                                         << "c" << 5;
        QTest::newRow("quoted password")
            << "Provider=postgres;Data Source=h,1;Password=\"a;Initial Catalog=x\";"
               "Initial Catalog=real"
            << int(Provider::Postgres) << "h" << 1 << ""
            << "a;Initial Catalog=x"
            << "real" << 0;
        QTest::newRow("doubled quote")
            << "Provider=postgres;Data Source=h;Password='it''s'" << int(Provider::Postgres) << "h" << 0 << ""
            << "it's"
            << "" << 0;
        QTest::newRow("empty fields")
            << "Provider=postgres;Data Source=,;User Id=;Password=;Initial Catalog=;"
               "Connect Timeout="
            << int(Provider::Postgres) << "" << 0 << ""
            << ""
            << "" << 0;
        QTest::newRow("local file")
            << "DBQ=C:\\windows\\system32\\pdev.dat; Driver={Microsoft Access Driver (*.mdb)};"
            << int(Provider::LocalFile) << "" << 0 << ""
            << ""
            << "" << 0;
    }
    void connectionString_parse() {
        QFETCH(QString, text);
        const ConnectionInfo info = ConnectionInfo::parse(text);
        QTEST(int(info.provider), "provider");
        QTEST(info.host, "host");
        QTEST(info.port, "port");
        QTEST(info.user, "user");
        QTEST(info.password, "password");
        QTEST(info.catalog, "catalog");
        QTEST(info.connectTimeout, "timeout");
    }

    void connectionString_refused_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("says");
        QTest::newRow("unknown provider") << "Provider=msdasql;Data Source=h"
                                          << "Provider cannot be found";
        QTest::newRow("no provider") << "Data Source=h;User Id=u"
                                     << "Provider cannot be found";
        QTest::newRow("empty provider") << "Provider=;Data Source=,;User Id="
                                        << "Provider cannot be found";
        QTest::newRow("field twice") << "Provider=postgres;Initial Catalog=a;Initial Catalog=b"
                                     << "twice";
        QTest::newRow("spliced password")
            << "Provider=postgres;Password=a;Initial Catalog=x;Initial Catalog=real"
            << "twice";
        QTest::newRow("open quote") << "Provider=postgres;Password=\"abc"
                                    << "not closed";
        QTest::newRow("bad port") << "Provider=postgres;Data Source=h,12x"
                                  << "port";
        QTest::newRow("no equals") << "Provider=postgres;garbage"
                                   << "no \"=\"";
    }
    void connectionString_refused() {
        QFETCH(QString, text);
        QFETCH(QString, says);
        try {
            ConnectionInfo::parse(text);
            QFAIL("accepted");
        } catch (const DbError& e) {
            QVERIFY2(e.description().contains(says), qPrintable(e.description()));
        }
    }

    // Any value survives writing and reading the string, and changes no other field.
    void connectionString_roundTrip_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("spliced field") << ";Initial Catalog=x";
        QTest::newRow("equals") << "u=1";
        QTest::newRow("double quote") << "\"";
        QTest::newRow("double quote inside") << "pa\"ss;word";
        QTest::newRow("two double quotes") << "\"\"";
        QTest::newRow("single quote") << "'";
        QTest::newRow("single-quoted") << "'x'";
        QTest::newRow("double-quoted") << "\"x\"";
        QTest::newRow("braced") << "{x}";
        QTest::newRow("open brace") << "{";
        QTest::newRow("close brace") << "}";
        QTest::newRow("leading blank") << " pw";
        QTest::newRow("trailing blank") << "pw ";
        QTest::newRow("blank only") << " ";
        QTest::newRow("semicolon at the end") << "pw;";
        QTest::newRow("all at once") << " {\"a';b=c}\"; ";
        QTest::newRow("empty") << "";
    }
    void connectionString_roundTrip() {
        QFETCH(QString, value);
        ConnectionInfo info;
        info.provider = Provider::Postgres;
        info.providerWord = "postgres";
        info.host = "db.example";
        info.port = 2857;
        info.user = value;
        info.password = value;
        info.catalog = value;
        info.connectTimeout = 30;
        const QString text = info.toString();
        ConnectionInfo back;
        try {
            back = ConnectionInfo::parse(text);
        } catch (const DbError& e) {
            QFAIL(qPrintable(text + ": " + e.description()));
        }
        QCOMPARE(back.provider, Provider::Postgres);
        QCOMPARE(back.host, QString("db.example"));
        QCOMPARE(back.port, 2857);
        QCOMPARE(back.user, value);
        QCOMPARE(back.password, value);
        QCOMPARE(back.catalog, value);
        QCOMPARE(back.connectTimeout, 30);
    }

    void odbc_texts() {
        ConnectionInfo info;
        info.host = "srv";
        info.port = 1433;
        info.user = "sa";
        info.password = "a;b}c";
        info.catalog = "game";
        QCOMPARE(Connection::odbcConnectString(info),
                 QString("DRIVER={FreeTDS};SERVER={srv};PORT=1433;DATABASE={game};UID={sa};PWD={a;b}}c};"
                         "TDS_Version=7.4;ClientCharset=UTF-8"));

        Connection unopened;
        Command cmd(unopened, "TER_buy");
        cmd.in("@rid", adVarChar, 10, "1001")
            .in("@pqty", adInteger, 0, "12")
            .in("@tamt", adDouble, 0, "24.00");
        cmd.out("@emsg", adVarChar, 50).out("@rtotalbal", adDouble);
        QCOMPARE(cmd.callText(Provider::SqlOleDb), QString("{CALL TER_buy(?,?,?,?,?)}"));
        QCOMPARE(cmd.callText(Provider::Postgres),
                 QString("SELECT * FROM \"TER_buy\"(?::varchar, ?::integer, ?::double precision)"));
    }

    // ---- game server (PostgreSQL) ----

    void postgres_procedureOutputsByName() {
        Connection c;
        openGame(c);
        Command cmd(c, "T_echo");
        cmd.in("@p_text", adVarChar, 50, tricky)
            .in("@p_n", adInteger, 0, "12")
            .in("@p_d", adDouble, 0, "24.50")
            .out("@emsg", adVarChar, 50)
            .out("@twice", adInteger)
            .out("@half", adDouble)
            .out("@echoed", adVarChar, 50)
            .out("@nothing", adVarChar, 10);
        const Recordset rs = cmd.execute();
        QVERIFY(rs.isEmpty());
        QCOMPARE(cmd.value("@emsg").toString(), QString("ok"));
        QCOMPARE(cmd.value("@TWICE").toInt(), 24); // the server spells it "Twice"
        QCOMPARE(cmd.value("half").toDouble(), 12.25);
        QCOMPARE(cmd.value("@echoed").toString(), tricky);
        QVERIFY(cmd.value("@nothing").isNull());
        QVERIFY_THROWS_EXCEPTION(DbError, cmd.value("@missing"));
    }

    void postgres_procedureRowsAndOutput() {
        Connection c;
        openGame(c);
        Command cmd(c, "T_rows");
        cmd.in("@count", adInteger, 0, 3).out("@emsg", adVarChar, 50).out("@rs", adVarChar, 100);
        Recordset rs = cmd.execute();
        QCOMPARE(cmd.value("@emsg").toString(), QString("OK"));
        QCOMPARE(rs.recordCount(), 3);
        QStringList seen;
        for (; !rs.eof(); rs.moveNext()) {
            seen << rs["draw_no"].toString() + rs["RESULT"].toString();
            QVERIFY(rs["jackpot"].isNull());
        }
        QCOMPARE(seen, QStringList({"1r1", "2r2", "3r3"}));
        QVERIFY_THROWS_EXCEPTION(DbError, rs["draw_no"]); // past the last row
    }

    void postgres_procedureRowsOnly() {
        Connection c;
        openGame(c);
        Command cmd(c, "T_set");
        cmd.in("@from", adInteger, 0, 7);
        Recordset rs = cmd.execute();
        QCOMPARE(rs.recordCount(), 3);
        QCOMPARE(rs.field(1).toString(), QString("n7"));
        QCOMPARE(rs["label"].toString(), QString("n7"));
    }

    void postgres_valuesThatDoNotFit_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("size");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("text too long") << int(adVarChar) << 5 << QVariant("123456");
        QTest::newRow("text with code 0") << int(adVarChar) << 50 << QVariant(QString("a") + QChar(0) + "b");
        QTest::newRow("integer from letters") << int(adInteger) << 0 << QVariant("12a");
        QTest::newRow("integer too big") << int(adInteger) << 0 << QVariant("3000000000");
        QTest::newRow("double from empty") << int(adDouble) << 0 << QVariant("");
    }
    // A value that cannot be sent as declared is an error, never a silently changed value.
    void postgres_valuesThatDoNotFit() {
        QFETCH(int, type);
        QFETCH(int, size);
        QFETCH(QVariant, value);
        Connection c;
        openGame(c);
        Command cmd(c, "T_echo");
        cmd.in("@p_text", adVarChar, 50, "x").in("@p_n", adInteger, 0, 1).in("@p_d", adDouble, 0, 1.0);
        cmd.out("@emsg", adVarChar, 50);
        const int slot = type == adVarChar ? 0 : type == adInteger ? 1 : 2;
        Command bad(c, "T_echo");
        for (int i = 0; i < 3; ++i) {
            const Parameter& p = cmd.parameters()[i];
            bad.in(p.name, i == slot ? DataType(type) : p.type, i == slot ? size : p.size,
                   i == slot ? value : p.value);
        }
        bad.out("@emsg", adVarChar, 50);
        QVERIFY_THROWS_EXCEPTION(DbError, bad.execute());
        QVERIFY(bad.value("@emsg").isNull());
    }

    // A text parameter takes exactly its declared size in characters (not bytes): at the size it is
    // sent and comes back whole, one character more is refused before the call.
    void postgres_textUpToItsSize_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("at the size") << 5 << "12345" << true;
        QTest::newRow("one above") << 5 << "123456" << false;
        QTest::newRow("accented, at the size")
            << 5 << QString::fromUtf8("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9") << true;
        QTest::newRow("accented, one above")
            << 5 << QString::fromUtf8("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9") << false;
        QTest::newRow("size 1") << 1 << "x" << true;
        QTest::newRow("size 1, two") << 1 << "xy" << false;
        QTest::newRow("empty") << 5 << "" << true;
    }
    void postgres_textUpToItsSize() {
        QFETCH(int, size);
        QFETCH(QString, value);
        QFETCH(bool, accepted);
        Connection c;
        openGame(c);
        Command cmd(c, "T_echo");
        cmd.in("@p_text", adVarChar, size, value).in("@p_n", adInteger, 0, 1).in("@p_d", adDouble, 0, 1.0);
        cmd.out("@emsg", adVarChar, 50).out("@echoed", adVarChar, 50);
        try {
            cmd.execute();
            QVERIFY2(accepted, "a text longer than its size was sent");
            QCOMPARE(cmd.value("@emsg").toString(), QString("ok"));
            QCOMPARE(cmd.value("@echoed").toString(), value);
        } catch (const DbError& e) {
            QVERIFY2(!accepted, qPrintable(e.description()));
            QVERIFY2(e.description().contains(QString("longer than %1 characters").arg(size)),
                     qPrintable(e.description()));
            QVERIFY(cmd.value("@emsg").isNull());
        }
    }

    void postgres_plainQueryRoundTrip() {
        Connection c;
        openGame(c);
        c.execute("INSERT INTO t_texts (body, amount) VALUES (?, ?)", {tricky, 12.5});
        c.execute("INSERT INTO t_texts (body, amount) VALUES (?, ?)", {QVariant(), QVariant()});
        Recordset rs = c.execute("SELECT body AS \"Body\", amount FROM t_texts WHERE body = ?", {tricky});
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs["BODY"].toString(), tricky);
        QCOMPARE(rs["Amount"].toDouble(), 12.5);
        rs = c.execute("SELECT body, amount FROM t_texts WHERE body IS NULL");
        QCOMPARE(rs.recordCount(), 1);
        QVERIFY(rs["body"].isNull());
        QVERIFY(rs["amount"].isNull());
        // GETDATE() is the server clock, which a test can move.
        RefServer::get().setClock(QDateTime(QDate(2026, 3, 4), QTime(23, 59, 15)));
        const QDateTime now = c.scalar("SELECT GETDATE() AS CurrentDateTime").toDateTime();
        QCOMPARE(now.date(), QDate(2026, 3, 4));
        QVERIFY(now.time() >= QTime(23, 59, 15) && now.time() < QTime(23, 59, 20));
        RefServer::get().admin("SELECT ref_reset_clock()");
    }

    void postgres_failuresCarryTheDriverText_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("says");
        QTest::newRow("unknown procedure") << "TER_nothing"
                                           << "TER_nothing";
        QTest::newRow("server raises") << "T_fail"
                                       << "refused by the test server";
        QTest::newRow("sql error") << "select * from no_such_table"
                                   << "no_such_table";
    }
    void postgres_failuresCarryTheDriverText() {
        QFETCH(QString, what);
        QFETCH(QString, says);
        Connection c;
        openGame(c);
        try {
            if (what.startsWith("select"))
                c.execute(what);
            else
                Command(c, what).execute();
            QFAIL("no error");
        } catch (const DbError& e) {
            QVERIFY2(e.description().contains(says), qPrintable(e.description()));
        }
        // The connection stays usable after a failed call.
        QCOMPARE(c.scalar("SELECT 1 + 1").toInt(), 2);
    }

    void postgres_refusedLogin() {
        ConnectionInfo info = RefServer::get().gameInfo();
        info.password = "wrong";
        Connection c;
        try {
            c.open(info);
            QFAIL("opened with a wrong password");
        } catch (const DbError& e) {
            QVERIFY2(e.description().contains("password authentication failed"), qPrintable(e.description()));
        }
        QCOMPARE(c.state(), int(Connection::adStateClosed));
    }

    // The password cannot smuggle another catalog into the connection: the server gets the whole
    // text as the password and refuses it, and the right password still reaches the game catalog.
    void postgres_passwordCannotChangeCatalog() {
        ConnectionInfo info = RefServer::get().gameInfo();
        info.password += ";Initial Catalog=postgres";
        Connection c;
        try {
            c.open(info.toString());
            QFAIL("opened with a password that is not the role's");
        } catch (const DbError& e) {
            QVERIFY2(e.description().contains("password authentication failed"), qPrintable(e.description()));
        }
        info = RefServer::get().gameInfo();
        Connection good;
        good.open(info.toString());
        QCOMPARE(good.scalar("SELECT current_database()").toString(), RefServer::get().gameCatalog());
    }

    void directory_dbConAnswersTheGameServer() {
        Connection c;
        c.open(RefServer::get().directoryInfo());
        Command cmd(c, "db_con");
        cmd.in("@db_name", adVarChar, 20, "Vexomar");
        Recordset rs = cmd.execute();
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.field(1).toString(), QString("postgres"));
        QCOMPARE(rs.field(6).toString(), RefServer::get().gameCatalog());
        // The directory login reads nothing but db_con's answer.
        QVERIFY_THROWS_EXCEPTION(DbError, c.execute("SELECT * FROM db_servers"));
    }

    void closedConnection_reportsAndDoesNotCrash() {
        Connection c;
        QCOMPARE(c.state(), int(Connection::adStateClosed));
        QVERIFY_THROWS_EXCEPTION(DbError, c.execute("SELECT 1"));
        QVERIFY_THROWS_EXCEPTION(DbError, Command(c, "TER_buy").execute());
        openGame(c);
        c.close();
        try {
            c.execute("SELECT 1");
            QFAIL("ran on a closed connection");
        } catch (const DbError& e) {
            QCOMPARE(e.number(), 3704);
        }
        c.close(); // closing twice is harmless
        QVERIFY_THROWS_EXCEPTION(DbError, Connection().open("Provider=oracle;Data Source=h"));
    }

    // ---- local file (SQLite) ----

    void local_roundTripsEveryCode() {
        testsupport::TempInstall inst;
        Connection c;
        c.open("DBQ=" + inst.pdevPath() + "; Driver={Microsoft Access Driver (*.mdb)};", "Admin", "pw");
        QString all;
        for (int code = 0; code < 256; ++code)
            all += QChar(code);
        const QString withNul = tricky + QChar(0) + "end";
        c.execute("INSERT INTO setting (brand_name, id, outlet_name) VALUES (?, ?, ?)",
                  {all, withNul, QVariant()});
        Recordset rs = c.execute("select * from setting");
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs["BRAND_NAME"].toString(), all);
        QCOMPARE(rs["id"].toString(), withNul);
        QVERIFY(rs["outlet_name"].isNull());
        QCOMPARE(c.scalar("select balance from mainbal").toString(), QString("0"));

        c.execute("insert into lastten (TDATE, BARCODE, TQ, TAMT) values (?, ?, ?, ?)",
                  {QDate(2026, 12, 16), "B'1", 3, 6.0});
        c.execute("insert into lastten (TDATE, BARCODE, TQ, TAMT) values (?, ?, ?, ?)",
                  {QDate(2026, 12, 17), "B2", 1, 2.0});
        QCOMPARE(c.scalar("select count(*) from lastten where tdate < ?", {QDate(2026, 12, 17)}).toInt(), 1);
        QCOMPARE(c.scalar("select tdate from lastten where barcode = ?", {"B'1"}).toString(),
                 QString("2026-12-16"));
        QVERIFY_THROWS_EXCEPTION(DbError, Command(c, "TER_buy").execute());
    }

    void local_transactionKeepsOldRowsOnFailure() {
        testsupport::TempInstall inst;
        Connection c;
        c.open("DBQ=" + inst.pdevPath() + ";Driver={Microsoft Access Driver (*.mdb)}");
        c.execute("insert into result_details (RDATE, DRAW_NO, RESULT) values (?, ?, ?)",
                  {"2026-12-17", 1, "KS"});
        QVERIFY_THROWS_EXCEPTION(DbError, c.transaction([&] {
            c.execute("delete from result_details");
            c.execute("insert into result_details (no_such_column) values (1)");
        }));
        QCOMPARE(c.scalar("select result from result_details").toString(), QString("KS"));
        c.transaction([&] {
            c.execute("delete from result_details");
            c.execute("insert into result_details (RESULT) values (?)", {"QH"});
        });
        QCOMPARE(c.scalar("select result from result_details").toString(), QString("QH"));
    }

    void local_missingFileIsAnError() {
        testsupport::TempInstall inst;
        Connection c;
        const QString missing = inst.systemDir() + "/nothing.dat";
        try {
            c.open("DBQ=" + missing + ";Driver={Microsoft Access Driver (*.mdb)}");
            QFAIL("opened a missing file");
        } catch (const DbError& e) {
            QVERIFY(e.description().contains("Could not find file"));
        }
        QVERIFY(!QFile::exists(missing)); // and did not create it
    }

    void local_fileMapperMapsWindowsPaths() {
        testsupport::TempInstall inst;
        const QString sys = inst.systemDir();
        Connection::setFileMapper([sys](const QString& p) {
            return p.startsWith("C:\\windows\\system32\\", Qt::CaseInsensitive) ? sys + "/" + p.mid(20) : p;
        });
        Connection c;
        c.open("DBQ=C:\\windows\\system32\\pdev.dat; Driver={Microsoft Access Driver (*.mdb)};");
        QCOMPARE(c.scalar("select count(*) from mainbal").toInt(), 1);
        Connection::setFileMapper({});
    }
};

VX_TEST_MAIN(TestDb)
#include "tst_db.moc"
