// The database layer: connection strings and the ODBC texts, procedure calls and plain queries on
// the reference server through libpq and through the PostgreSQL ODBC driver, the round trips a call
// costs on the wire, batches, rows handed over as they arrive, and the local SQLite file (its
// journal, codes, values, refusals and transactions).
#include "platform/db/answer.h"
#include "platform/db/command.h"
#include "platform/db/connection.h"
#include "platform/db/localrowinsert.h"
#include "platform/db/pq.h"
#include "platform/db/statementcache.h"
#include "support/refserver.h"
#include "support/tempinstall.h"
#include "support/testmain.h"
#include "wirelog.h"

#include <QDate>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <functional>
#include <memory>
#include <utility>

using namespace db;
using testsupport::RefServer;

class TestDb : public QObject {
    Q_OBJECT

private:
    // One value bound as a parameter comes back as it went, NULL included.
    static void boundAsItIs(Connection& c, const QString& type, const QVariant& value) {
        const QString sql = "select ?::" + type + " AS v, ?::" + type + " IS NULL AS missing";
        Recordset rs = c.execute(sql, {value, value});
        QCOMPARE(rs["missing"].toBool(), value.isNull());
        if (value.isNull()) {
            QVERIFY(rs["v"].isNull());
            return;
        }
        QVERIFY(!rs["v"].isNull());
        if (type == "numeric" || type == "bigint")
            QCOMPARE(rs["v"].toDouble(), value.toDouble());
        else
            QCOMPARE(rs["v"], value);
    }

    // A text that breaks naive quoting and naive connection strings.
    const QString tricky = "O'Brien; DROP TABLE x;--=\"\\";

    void openGame(Connection& c) { c.open(RefServer::get().gameInfo()); }

    // The game server through the SQL Server provider's ODBC path, with the PostgreSQL ODBC driver
    // in place of FreeTDS; it answers a call's refcursor as the call's rows, and a boolean as a bit
    // (as SQL Server's bit), not as a text.
    static void openOdbc(Connection& c, int port = 0) {
        OdbcDriver driver;
        driver.name = "PostgreSQL Unicode";
        driver.attributes = {{"FetchRefcursors", "1"}, {"BoolsAsChar", "0"}};
        Connection::setOdbcDriver(driver);
        ConnectionInfo info = RefServer::get().gameInfo();
        info.provider = Provider::SqlOleDb;
        info.providerWord = "sqloledb";
        if (port) {
            info.host = "127.0.0.1";
            info.port = port;
        }
        c.open(info);
        Connection::setOdbcDriver(OdbcDriver{});
    }

    // A game-server connection whose traffic goes through a WireLog.
    void openLogged(Connection& c, WireLog& wire) {
        ConnectionInfo info = RefServer::get().gameInfo();
        info.host = "127.0.0.1";
        info.port = wire.port();
        c.open(info);
        wire.take(); // the driver's own settings at open
    }

    // The first word of each simple query, and each exchange of the extended protocol whole, in
    // the order sent.
    static QStringList verbs(const QStringList& statements) {
        static const QStringList extended{"PARSE", "BIND", "PARSE BIND", "SYNC"};
        QStringList out;
        for (const QString& s : statements)
            out << (extended.contains(s) ? s : s.section(' ', 0, 0).toUpper());
        return out;
    }

    // What Qt's own PostgreSQL driver answers for a statement, as the layer answered before it
    // read the server's answers itself: the first row's values, NULL as a null value.
    static QVariantList qtDriverRow(const QString& sql, const QVariantList& params) {
        QVariantList out;
        {
            const ConnectionInfo info = RefServer::get().gameInfo();
            QSqlDatabase raw = QSqlDatabase::addDatabase("QPSQL", "tst_db_qpsql");
            raw.setHostName(info.host);
            raw.setPort(info.port);
            raw.setUserName(info.user);
            raw.setPassword(info.password);
            raw.setDatabaseName(info.catalog);
            if (!raw.open()) qFatal("%s", qPrintable(raw.lastError().text()));
            QSqlQuery q(raw);
            if (!q.prepare(sql)) qFatal("%s", qPrintable(q.lastError().text()));
            for (int i = 0; i < params.size(); ++i)
                q.bindValue(i, params[i]);
            if (!q.exec() || !q.next()) qFatal("%s", qPrintable(q.lastError().text()));
            for (int i = 0; i < q.record().count(); ++i)
                out << (q.isNull(i) ? QVariant() : q.value(i));
        }
        QSqlDatabase::removeDatabase("tst_db_qpsql");
        return out;
    }

    static QString shownTyped(const QVariant& v) { return QString(v.typeName()) + " " + v.toString(); }

    // Both integers of 64 bits count as one type: Qt's driver reads a positive one as unsigned.
    static int typeOf(const QVariant& v) {
        return v.typeId() == QMetaType::ULongLong ? int(QMetaType::LongLong) : v.typeId();
    }

    static QString localText(const QString& path) {
        return "DBQ=" + path + "; Driver={Microsoft Access Driver (*.mdb)};";
    }

    // The journal mode a database file's header records: 1 rollback journal, 2 write-ahead log.
    static int headerJournalMode(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return -1;
        const QByteArray head = f.read(20);
        return head.size() == 20 && head[18] == head[19] ? int(head[18]) : -1;
    }

    // What Qt's own SQLite driver answers for a statement on a local file, as the layer answered
    // before it read the file itself: the column names and the first row's values, NULL as a null
    // value.
    static std::pair<QStringList, QVariantList> qtLocalRow(const QString& path, const QString& sql,
                                                           const QVariantList& params) {
        QStringList names;
        QVariantList values;
        {
            QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "tst_db_qsqlite");
            raw.setDatabaseName(path);
            if (!raw.open()) qFatal("%s", qPrintable(raw.lastError().text()));
            QSqlQuery q(raw);
            if (!q.prepare(sql)) qFatal("%s", qPrintable(q.lastError().text()));
            for (int i = 0; i < params.size(); ++i)
                q.bindValue(i, params[i]);
            if (!q.exec() || !q.next()) qFatal("%s", qPrintable(q.lastError().text()));
            for (int i = 0; i < q.record().count(); ++i) {
                names << q.record().fieldName(i);
                values << (q.isNull(i) ? QVariant() : q.value(i));
            }
        }
        QSqlDatabase::removeDatabase("tst_db_qsqlite");
        return {names, values};
    }

    // Runs SQL on a local file through Qt's driver alone, as another program would.
    static void rawLocal(const QString& path, const QStringList& sql) {
        {
            QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "tst_db_raw");
            raw.setDatabaseName(path);
            QVERIFY(raw.open());
            QSqlQuery q(raw);
            for (const QString& s : sql)
                QVERIFY2(q.exec(s), qPrintable(s));
        }
        QSqlDatabase::removeDatabase("tst_db_raw");
    }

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
        s.admin(R"(CREATE FUNCTION "T_div"(p_by integer, OUT quotient integer)
                   LANGUAGE sql AS $$ SELECT 10 / p_by $$)");
        s.admin(R"(CREATE FUNCTION "T_shape"(p_n integer, OUT a integer) LANGUAGE sql AS $$ SELECT p_n $$)");
        s.admin("CREATE TABLE t_batch (name varchar(40) NOT NULL, n integer, amount double precision)");
        s.admin("GRANT ALL ON t_batch TO vxgame");
        s.admin(R"(CREATE FUNCTION "T_fail"() RETURNS integer LANGUAGE plpgsql AS $$
                   BEGIN RAISE EXCEPTION 'refused by the test server'; END $$)");
        s.admin("CREATE TABLE t_texts (id serial PRIMARY KEY, body varchar(100), amount double precision)");
        s.admin("GRANT ALL ON t_texts, t_texts_id_seq TO vxgame");
        s.admin(R"(CREATE FUNCTION "T_note"(p_text varchar, OUT echoed varchar) LANGUAGE plpgsql AS $$
                   BEGIN INSERT INTO t_texts (body) VALUES (p_text); echoed := p_text; END $$)");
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
                 QString("DRIVER={FreeTDS};SERVER=srv;PORT=1433;DATABASE=game;UID=sa;PWD={a;b}}c};"
                         "TDS_Version=7.4;ClientCharset=UTF-8"));

        Connection unopened;
        Command cmd(unopened, "TER_buy");
        cmd.in("@rid", adVarChar, 10, "1001")
            .in("@pqty", adInteger, 0, "12")
            .in("@tamt", adDouble, 0, "24.00");
        cmd.out("@emsg", adVarChar, 50).out("@rtotalbal", adDouble);
        QCOMPARE(cmd.callText(Provider::SqlOleDb), QString("{CALL TER_buy(?,?,?,?,?)}"));
        QCOMPARE(cmd.callText(Provider::SqlOleDb, '"'), QString("{CALL \"TER_buy\"(?,?,?,?,?)}"));
        QCOMPARE(cmd.callText(Provider::Postgres),
                 QString("SELECT * FROM \"TER_buy\"(?::varchar, ?::integer, ?::double precision)"));
    }

    // The driver and its attributes come from the installation; the connection's own fields never
    // do, and no value can start another attribute.
    void odbc_driverSettings_data() {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QStringList>("attributes"); // name, value, name, value, ...
        QTest::addColumn<QString>("text");           // empty: refused
        const QString fields = "SERVER=srv;PORT=1433;DATABASE=game;UID=sa;PWD=pw";
        QTest::newRow("another driver, its own attribute")
            << "PostgreSQL Unicode" << QStringList{"FetchRefcursors", "1"}
            << "DRIVER={PostgreSQL Unicode};" + fields + ";FetchRefcursors=1";
        QTest::newRow("no attributes") << "FreeTDS" << QStringList{} << "DRIVER={FreeTDS};" + fields;
        QTest::newRow("a value with a separator") << "FreeTDS" << QStringList{"Language", "us;english"}
                                                  << "DRIVER={FreeTDS};" + fields + ";Language={us;english}";
        QTest::newRow("a value with a brace")
            << "FreeTDS" << QStringList{"X", "a}b"} << "DRIVER={FreeTDS};" + fields + ";X={a}}b}";
        QTest::newRow("the server again") << "FreeTDS" << QStringList{"Server", "evil"} << "";
        QTest::newRow("the login again") << "FreeTDS" << QStringList{"uid", "sa"} << "";
        QTest::newRow("the password again") << "FreeTDS" << QStringList{"Password", "x"} << "";
        QTest::newRow("a data source") << "FreeTDS" << QStringList{"DSN", "other"} << "";
        QTest::newRow("a name that holds a separator") << "FreeTDS" << QStringList{"a;SERVER", "evil"} << "";
        QTest::newRow("a driver name that ends the braces") << "a};SERVER=evil;X={" << QStringList{} << "";
        QTest::newRow("no driver") << " " << QStringList{} << "";
    }
    void odbc_driverSettings() {
        QFETCH(QString, driver);
        QFETCH(QStringList, attributes);
        QFETCH(QString, text);
        OdbcDriver d;
        d.name = driver;
        d.attributes.clear();
        for (int i = 0; i + 1 < attributes.size(); i += 2)
            d.attributes.append({attributes[i], attributes[i + 1]});
        ConnectionInfo info;
        info.host = "srv";
        info.port = 1433;
        info.user = "sa";
        info.password = "pw";
        info.catalog = "game";
        try {
            QCOMPARE(d.connectString(info), text);
            QVERIFY2(!text.isEmpty(), "accepted");
        } catch (const DbError& e) {
            QVERIFY2(text.isEmpty(), qPrintable(e.description()));
        }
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
            QCOMPARE(e.description(),
                     QString("T_echo takes at most %1 characters in @p_text: the value has %2.")
                         .arg(size)
                         .arg(value.size()));
            QVERIFY(cmd.value("@emsg").isNull());
        }
    }

    // Every kind of value the server answers comes back with the type and value Qt's driver gave
    // it, from a prepared statement, from a statement sent as it stands and as a procedure's output.
    void postgres_valuesTypedAsBefore_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("literal");
        QTest::newRow("integer") << "integer"
                                 << "'-2147483648'";
        QTest::newRow("smallint") << "smallint"
                                  << "12";
        QTest::newRow("bigint") << "bigint"
                                << "9007199254740993";
        QTest::newRow("negative bigint") << "bigint"
                                         << "'-5'";
        QTest::newRow("numeric") << "numeric(10,2)"
                                 << "12.5";
        QTest::newRow("double") << "double precision"
                                << "0.1";
        QTest::newRow("real") << "real"
                              << "2.5";
        QTest::newRow("varchar") << "varchar"
                                 << "'O''Brien \u00e9'";
        QTest::newRow("padded char") << "char(5)"
                                     << "'ab'";
        QTest::newRow("empty text") << "text"
                                    << "''";
        QTest::newRow("null text") << "varchar"
                                   << "NULL";
        QTest::newRow("null number") << "integer"
                                     << "NULL";
        QTest::newRow("null date") << "date"
                                   << "NULL";
        QTest::newRow("date") << "date"
                              << "'2026-12-17'";
        QTest::newRow("time") << "time"
                              << "'23:59:15'";
        QTest::newRow("time with a fraction") << "time"
                                              << "'07:08:09.25'";
        QTest::newRow("timestamp") << "timestamp"
                                   << "'2026-12-17 08:05:01.250'";
        QTest::newRow("timestamp with zone") << "timestamptz"
                                             << "'2026-12-17 08:05:01+05:30'";
        QTest::newRow("boolean") << "boolean"
                                 << "true";
        QTest::newRow("bytes") << "bytea"
                               << "'a\\000b'";
    }
    void postgres_valuesTypedAsBefore() {
        QFETCH(QString, type);
        QFETCH(QString, literal);
        const QString value = literal + "::" + type;
        const QString sql = "select " + value + " AS v, ?::integer AS k";
        const QVariant want = qtDriverRow(sql, {1}).value(0);
        RefServer::get().admin(R"(DROP FUNCTION IF EXISTS "T_value"(integer))");
        RefServer::get().admin(QString(R"(CREATE FUNCTION "T_value"(p integer, OUT v %1, OUT k integer)
                                          LANGUAGE sql AS $$ SELECT %2, p $$)")
                                   .arg(type, value));
        Connection c;
        openGame(c);
        Command call(c, "T_value");
        call.in("@p", adInteger, 0, 1).out("@V", adVarChar, 50).out("@k", adInteger);
        call.execute();
        const Answer inPlace[] = {executeInPlace(c, sql, {1}),
                                  executeInPlace(c, QString(sql).replace("?", "1"), {})};
        const QVariant got[] = {c.execute(sql, {1})["v"], c.execute(QString(sql).replace("?", "1"))["v"],
                                call.value("v"), inPlace[0].value(0, inPlace[0].column("V")),
                                inPlace[1].value(0, inPlace[1].column("V"))};
        for (const QVariant& g : got) {
            QCOMPARE(g.isNull(), want.isNull());
            QCOMPARE(typeOf(g), typeOf(want));
            QCOMPARE(g, want);
        }
        QCOMPARE(call.value("@K").toInt(), 1);
        // Read in place, a value also has the text the server wrote for it, the same on both paths.
        const QByteArray text = c.execute("select format('%s', " + value + ")").field(0).toString().toUtf8();
        for (const Answer& a : inPlace) {
            QCOMPARE(a.rowCount(), 1);
            QCOMPARE(a.text(0, 0).isNull(), want.isNull());
            if (!want.isNull()) QCOMPARE(a.text(0, 0).toByteArray(), text);
        }
    }

    // A value bound to a statement reaches the server as it is and comes back equal, a NULL as
    // NULL, an empty text as an empty text.
    void postgres_valuesBoundAsTheyAre_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariant>("value");
        QString every; // every code but 0, which the server cannot hold
        for (int code = 1; code < 0x800; ++code)
            every += QChar(code);
        QTest::newRow("integer") << "integer" << QVariant(-2147483647);
        QTest::newRow("integer from a 64-bit one") << "bigint" << QVariant(qint64(1) << 53);
        QTest::newRow("double, shortest form") << "double precision" << QVariant(0.1 + 0.2);
        QTest::newRow("tiny double") << "double precision" << QVariant(4.9e-324);
        QTest::newRow("double as numeric") << "numeric" << QVariant(24.5);
        QTest::newRow("text") << "varchar" << QVariant(tricky);
        QTest::newRow("every code") << "text" << QVariant(every);
        QTest::newRow("empty text") << "varchar" << QVariant(QString(""));
        QTest::newRow("null") << "varchar" << QVariant();
        QTest::newRow("typed null") << "integer" << QVariant(QMetaType(QMetaType::Int));
        QTest::newRow("boolean") << "boolean" << QVariant(true);
        QTest::newRow("date") << "date" << QVariant(QDate(2026, 12, 17));
        QTest::newRow("time") << "time" << QVariant(QTime(23, 59, 15, 120));
        QTest::newRow("time, whole seconds") << "time" << QVariant(QTime(8, 5, 1));
        QTest::newRow("midnight") << "time" << QVariant(QTime(0, 0, 0));
        QTest::newRow("date, first day") << "date" << QVariant(QDate(2027, 1, 1));
        QTest::newRow("date and time")
            << "timestamp" << QVariant(QDateTime(QDate(2026, 12, 17), QTime(8, 5, 1, 250)));
        QTest::newRow("bytes") << "bytea" << QVariant(QByteArray("a\0b\xff", 4));
    }
    void postgres_valuesBoundAsTheyAre() {
        QFETCH(QString, type);
        QFETCH(QVariant, value);
        Connection c;
        openGame(c);
        boundAsItIs(c, type, value);
    }

    // Dates and times that the server writes in other forms than the everyday ones read as the
    // driver reads them.
    void postgres_unusualDatesAndTimes() {
        Connection c;
        openGame(c);
        Recordset rs = c.execute("select '24:00:00'::time AS day_end, '12:30:05.25'::time AS fraction, "
                                 "'0999-02-03'::date AS early, '12:00:00+02'::timetz AS zoned");
        QCOMPARE(rs["day_end"], QVariant(QTime::fromString("24:00:00", Qt::ISODate)));
        QCOMPARE(rs["fraction"], QVariant(QTime(12, 30, 5, 250)));
        QCOMPARE(rs["early"], QVariant(QDate(999, 2, 3)));
        QCOMPARE(rs["zoned"], QVariant(QTime::fromString("12:00:00+02", Qt::ISODate)));
    }

    void placeholders_numbered_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("numbered");
        QTest::addColumn<int>("count");
        QTest::newRow("none") << "select 1"
                              << "select 1" << 0;
        QTest::newRow("two") << "a = ? and b = ?"
                             << "a = $1 and b = $2" << 2;
        QTest::newRow("with a cast") << "?::integer"
                                     << "$1::integer" << 1;
        QTest::newRow("in a text") << "x = '?' and y = ?"
                                   << "x = '?' and y = $1" << 1;
        QTest::newRow("doubled quote") << "x = 'it''s ?' || ?"
                                       << "x = 'it''s ?' || $1" << 1;
        QTest::newRow("in a quoted name") << "select \"why?\" from t where a = ?"
                                          << "select \"why?\" from t where a = $1" << 1;
        QTest::newRow("ten and more") << "?,?,?,?,?,?,?,?,?,?,?"
                                      << "$1,$2,$3,$4,$5,$6,$7,$8,$9,$10,$11" << 11;
    }
    void placeholders_numbered() {
        QFETCH(QString, sql);
        int count = -1;
        QTEST(numberedPlaceholders(sql, &count), "numbered");
        QTEST(count, "count");
    }

    // Read row after row by name, as the reports read it: every spelling of a name finds its
    // column on every row, a missing one is refused with its name on every row, and a record set
    // given other rows finds the columns of those.
    void recordset_namesFoundOnEveryRow() {
        Recordset rs({"TDATE", "amount", "amount2"}, {{"a", 1, 10}, {"b", 2, 20}});
        QStringList seen;
        for (; !rs.eof(); rs.moveNext()) {
            seen << rs["tdate"].toString() + rs["TDate"].toString() + rs[QString("TDATE")].toString();
            QCOMPARE(rs["AMOUNT"].toInt() * 10, rs.field("Amount2").toInt());
            QCOMPARE(rs.indexOf("amount2"), 2);
            for (const QString& missing : {QString("amoun"), QString("NO_SUCH")}) {
                try {
                    rs.field(missing);
                    QFAIL("a missing column was read");
                } catch (const DbError& e) {
                    QCOMPARE(e.number(), 3265);
                    QVERIFY2(e.description().endsWith("(" + missing + ")"), qPrintable(e.description()));
                }
            }
            QCOMPARE(rs.indexOf("NO_SUCH"), -1);
        }
        QCOMPARE(seen, QStringList({"aaa", "bbb"}));
        rs = Recordset({"amount2", "TDATE"}, {{30, "c"}});
        QCOMPARE(rs["tdate"].toString(), QString("c"));
        QCOMPARE(rs.indexOf("AMOUNT2"), 0);
        QCOMPARE(rs.indexOf("amount"), -1);
    }

    // An answer read in place is its own: the statement that answered it runs again (and the
    // connection's other statements run) while the first answer is still read. Columns are found
    // as a record set finds them; a missing one is refused when the answer has rows.
    void answer_keptWhileItsStatementRunsAgain() {
        Connection c;
        openGame(c);
        const QString sql = "select g AS Num, 'row ' || g AS label from generate_series(1, ?::integer) g";
        const Answer first = executeInPlace(c, sql, {3});
        const Answer second = executeInPlace(c, sql, {2});
        QCOMPARE(c.execute(sql, {1}).recordCount(), 1);
        QCOMPARE(first.rowCount(), 3);
        QCOMPARE(second.rowCount(), 2);
        for (int r = 0; r < 3; ++r) {
            QCOMPARE(first.value(r, first.column("NUM")), QVariant(r + 1));
            QCOMPARE(first.text(r, first.column("Label")).toByteArray(), "row " + QByteArray::number(r + 1));
        }
        QCOMPARE(second.value(1, second.column("label")), QVariant("row 2"));
        QCOMPARE(first.indexOf("no_such"), -1);
        try {
            first.column("no_such");
            QFAIL("a missing column was read");
        } catch (const DbError& e) {
            QCOMPARE(e.number(), 3265);
            QVERIFY2(e.description().endsWith("(no_such)"), qPrintable(e.description()));
        }
        const Answer none = executeInPlace(c, sql, {0});
        QCOMPARE(none.rowCount(), 0);
        QCOMPARE(none.column("no_such"), -1);
        // A closed connection refuses as execute does.
        c.close();
        try {
            executeInPlace(c, sql, {1});
            QFAIL("a closed connection answered");
        } catch (const DbError& e) {
            QCOMPARE(e.number(), 3704);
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

    // ---- game server through ODBC (the SQL Server provider's path, on a real driver) ----

    // Outputs come back by name with their declared types, NULL as NULL, and a call's refcursor
    // rows with its output.
    void odbc_procedureOutputsAndRows() {
        Connection c;
        openOdbc(c);
        QVERIFY(c.procedureQuote() == '"'); // the server folds names: "T_echo" is quoted
        Command cmd(c, "T_echo");
        cmd.in("@p_text", adVarChar, 50, tricky)
            .in("@p_n", adInteger, 0, "12")
            .in("@p_d", adDouble, 0, "24.50")
            .out("@emsg", adVarChar, 50)
            .out("@twice", adInteger)
            .out("@half", adDouble)
            .out("@echoed", adVarChar, 50)
            .out("@nothing", adVarChar, 10);
        cmd.execute();
        QCOMPARE(cmd.value("@emsg"), QVariant("ok"));
        QCOMPARE(cmd.value("@TWICE"), QVariant(24));
        QCOMPARE(cmd.value("half"), QVariant(12.25));
        QCOMPARE(cmd.value("@echoed"), QVariant(tricky));
        QVERIFY(cmd.value("@nothing").isNull());

        Command rows(c, "T_rows");
        rows.in("@count", adInteger, 0, 3).out("@emsg", adVarChar, 50);
        Recordset rs = rows.execute();
        QCOMPARE(rows.value("@emsg").toString(), QString("OK"));
        QStringList seen;
        for (; !rs.eof(); rs.moveNext()) {
            seen << shownTyped(rs["draw_no"]) + shownTyped(rs["RESULT"]);
            QVERIFY(rs["jackpot"].isNull());
        }
        QCOMPARE(seen, QStringList({"int 1QString r1", "int 2QString r2", "int 3QString r3"}));
    }

    // A call runs in autocommit, as SQL Server's procedures expect (one that begins and rolls back
    // its own transaction fails inside the caller's); only a call whose rows come through a cursor
    // living as long as its transaction gets one around it. Seen by what reaches the server.
    void odbc_transactionOnlyAroundACursor() {
        WireLog wire(RefServer::get().gameInfo().host, RefServer::get().gameInfo().port);
        Connection c;
        openOdbc(c, wire.port());
        wire.take();
        const auto begun = [](const QStringList& sent) { return sent.contains("BEGIN"); };
        for (int run = 1; run <= 2; ++run) { // the first call of each asks how it answers; the second knows
            Command echo(c, "T_echo");
            echo.in("@p_text", adVarChar, 50, "x")
                .in("@p_n", adInteger, 0, 1)
                .in("@p_d", adDouble, 0, 1.0)
                .out("@emsg", adVarChar, 50)
                .out("@twice", adInteger)
                .out("@half", adDouble)
                .out("@echoed", adVarChar, 50);
            echo.execute();
            QCOMPARE(echo.value("@twice").toInt(), 2);
            QStringList sent = wire.take();
            QVERIFY2(!begun(sent), qPrintable(sent.join(" | ")));

            Command rows(c, "T_rows");
            rows.in("@count", adInteger, 0, 3).out("@emsg", adVarChar, 50);
            QCOMPARE(rows.execute().recordCount(), 3);
            sent = wire.take();
            QVERIFY2(begun(sent) && sent.contains("COMMIT"), qPrintable(sent.join(" | ")));
        }
        // Inside the caller's transaction a call joins it, and opens none of its own.
        c.transaction([&] {
            wire.take();
            Command rows(c, "T_rows");
            rows.in("@count", adInteger, 0, 1).out("@emsg", adVarChar, 50);
            QCOMPARE(rows.execute().recordCount(), 1);
            const QStringList sent = wire.take();
            QVERIFY2(!sent.contains("COMMIT"), qPrintable(sent.join(" | ")));
        });
    }

    // An empty text and a NULL go and come back as they are.
    void odbc_emptyAndNullTexts() {
        Connection c;
        openOdbc(c);
        for (const QVariant& sent : {QVariant(QString("")), QVariant()}) {
            Command cmd(c, "T_echo");
            cmd.in("@p_text", adVarChar, 50, sent)
                .in("@p_n", adInteger, 0, 1)
                .in("@p_d", adDouble, 0, 1.0)
                .out("@emsg", adVarChar, 50)
                .out("@twice", adInteger)
                .out("@half", adDouble)
                .out("@echoed", adVarChar, 50);
            cmd.execute();
            QCOMPARE(cmd.value("@echoed").isNull(), sent.isNull());
            QCOMPARE(cmd.value("@echoed").toString(), QString(""));
        }
    }

    // A text output takes its declared size, the size the call declares to the server: a longer
    // answer comes back cut to it, as SQL Server cuts it itself; the call is done all the same.
    void odbc_outputTakesItsDeclaredSize_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("read");
        QTest::newRow("at its size") << "12345" << 5 << "12345";
        QTest::newRow("one above") << "123456" << 5 << "12345";
        QTest::newRow("far above") << QString(90, 'x') << 10 << QString(10, 'x');
        QTest::newRow("accented, above")
            << QString::fromUtf8("\xc3\xa9\xc3\xa9\xc3\xa9") << 2 << QString::fromUtf8("\xc3\xa9\xc3\xa9");
        QTest::newRow("size 1") << "ab" << 1 << "a";
        QTest::newRow("empty") << "" << 5 << "";
    }
    void odbc_outputTakesItsDeclaredSize() {
        QFETCH(QString, text);
        QFETCH(int, size);
        QFETCH(QString, read);
        Connection c;
        openOdbc(c);
        Command cmd(c, "T_note");
        cmd.in("@p_text", adVarChar, 300, text).out("@echoed", adVarChar, size);
        cmd.execute();
        QCOMPARE(cmd.value("@echoed"), QVariant(read));
        QCOMPARE(
            RefServer::get().admin("SELECT count(*) FROM t_texts WHERE body = ?", {text}).field(0).toInt(),
            1);
        RefServer::get().admin("DELETE FROM t_texts WHERE body = ?", {text});
    }

    // Every kind of value the server answers comes back through ODBC as the PostgreSQL path gives
    // it: the same type, the same value.
    void odbc_valuesReadAsOnPostgres_data() { postgres_valuesTypedAsBefore_data(); }
    void odbc_valuesReadAsOnPostgres() {
        QFETCH(QString, type);
        QFETCH(QString, literal);
        const QString sql = "select " + literal + "::" + type + " AS v, ?::integer AS k";
        Connection pg, odbc;
        openGame(pg);
        openOdbc(odbc);
        const QVariant want = pg.execute(sql, {1})["v"];
        const Answer inPlace = executeInPlace(odbc, sql, {1});
        for (const QVariant& got :
             {odbc.execute(sql, {1})["v"], odbc.execute(QString(sql).replace("?", "1"))["v"],
              inPlace.value(0, inPlace.column("v"))}) {
            QCOMPARE(got.isNull(), want.isNull());
            QCOMPARE(typeOf(got), typeOf(want));
            QCOMPARE(got, want);
        }
        // Values come typed through ODBC: an answer read in place has no texts, its readers use the values.
        QVERIFY(inPlace.text(0, 0).isNull());
    }

    void odbc_valuesBoundAsTheyAre_data() { postgres_valuesBoundAsTheyAre_data(); }
    void odbc_valuesBoundAsTheyAre() {
        QFETCH(QString, type);
        QFETCH(QVariant, value);
        Connection c;
        openOdbc(c);
        boundAsItIs(c, type, value);
    }

    // A failure carries the driver's text and, as on the PostgreSQL path, the SQLSTATE and its
    // number; the connection stays usable.
    void odbc_failuresAsOnPostgres_data() { postgres_failuresCarryTheDriverText_data(); }
    void odbc_failuresAsOnPostgres() {
        QFETCH(QString, what);
        QFETCH(QString, says);
        const auto fail = [&](Connection& c) -> DbError {
            try {
                if (what.startsWith("select"))
                    c.execute(what);
                else
                    Command(c, what).execute();
            } catch (const DbError& e) {
                return e;
            }
            return DbError("no error", 0);
        };
        Connection pg, odbc;
        openGame(pg);
        openOdbc(odbc);
        const DbError want = fail(pg), got = fail(odbc);
        QVERIFY2(got.description().contains(says), qPrintable(got.description()));
        QVERIFY(!got.state().isEmpty());
        QCOMPARE(got.state(), want.state());
        QCOMPARE(got.number(), want.number());
        QCOMPARE(odbc.scalar("SELECT 1 + 1").toInt(), 2);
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

    // ---- round trips (what a call sends, seen on the wire) ----

    void postgres_oneRoundTripPerCall_data() {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("later");
        const QStringList one{"BIND"};
        const QStringList learn{"PARSE", "BEGIN", "BIND", "COMMIT"};
        QTest::newRow("procedure with outputs") << learn << one;
        QTest::newRow("procedure answering rows") << learn << one;
        QTest::newRow("procedure answering a cursor")
            << QStringList{"PARSE", "BEGIN", "BIND", "FETCH", "COMMIT"}
            << QStringList{"BEGIN", "BIND", "FETCH", "COMMIT"};
        QTest::newRow("cursor in the caller's transaction")
            << QStringList{"BEGIN", "PARSE", "BIND", "FETCH", "COMMIT"}
            << QStringList{"BEGIN", "BIND", "FETCH", "COMMIT"};
        QTest::newRow("plain query with values") << QStringList{"PARSE", "BIND"} << one;
        QTest::newRow("plain query without values") << QStringList{"SELECT"} << QStringList{"SELECT"};
    }
    // The statement is prepared once per connection; every later call is that one statement alone,
    // with a transaction only around a cursor. Each run has its own values, and answers them.
    void postgres_oneRoundTripPerCall() {
        QFETCH(QStringList, first);
        QFETCH(QStringList, later);
        const QString what = QTest::currentDataTag();
        WireLog wire(RefServer::get().gameInfo().host, RefServer::get().gameInfo().port);
        Connection c;
        openLogged(c, wire);
        auto cursorCall = [&](int n) {
            Command cmd(c, "T_rows");
            cmd.in("@count", adInteger, 0, n).out("@emsg", adVarChar, 50);
            Recordset rs = cmd.execute();
            QCOMPARE(cmd.value("@emsg").toString(), QString("OK"));
            QCOMPARE(rs.recordCount(), n);
        };
        for (int n = 1; n <= 3; ++n) {
            if (what == "procedure with outputs") {
                Command cmd(c, "T_echo");
                cmd.in("@p_text", adVarChar, 50, tricky + QString::number(n))
                    .in("@p_n", adInteger, 0, n)
                    .in("@p_d", adDouble, 0, n)
                    .out("@twice", adInteger)
                    .out("@echoed", adVarChar, 60);
                cmd.execute();
                QCOMPARE(cmd.value("@twice").toInt(), 2 * n);
                QCOMPARE(cmd.value("@echoed").toString(), tricky + QString::number(n));
            } else if (what == "procedure answering rows") {
                Command cmd(c, "T_set");
                cmd.in("@from", adInteger, 0, n);
                Recordset rs = cmd.execute();
                QCOMPARE(rs.recordCount(), 3);
                QCOMPARE(rs["n"].toInt(), n);
            } else if (what == "procedure answering a cursor") {
                cursorCall(n);
            } else if (what == "cursor in the caller's transaction") {
                c.transaction([&] { cursorCall(n); });
            } else if (what == "plain query with values") {
                QCOMPARE(c.scalar("select ?::integer * 2 AS twice", {n}).toInt(), 2 * n);
            } else {
                QCOMPARE(c.scalar("select 2 AS two").toInt(), 2);
            }
            const QStringList sent = wire.take();
            QVERIFY2(verbs(sent) == (n == 1 ? first : later), qPrintable(sent.join(" | ")));
        }
    }

    // A value that cannot be sent, or a run with too few values, is refused before anything
    // reaches the server.
    void postgres_refusedValueSendsNothing() {
        WireLog wire(RefServer::get().gameInfo().host, RefServer::get().gameInfo().port);
        Connection c;
        openLogged(c, wire);
        Command cmd(c, "T_echo");
        cmd.in("@p_text", adVarChar, 3, "long").in("@p_n", adInteger, 0, 1).in("@p_d", adDouble, 0, 1);
        QVERIFY_THROWS_EXCEPTION(DbError, cmd.execute());
        QVERIFY_THROWS_EXCEPTION(DbError, c.execute("select ?::varchar", {QString("a") + QChar(0)}));
        QCOMPARE(wire.take(), QStringList());
        // The driver keeps the last run's values: a later run with fewer must not reuse them.
        QCOMPARE(c.scalar("select ?::integer + ?::integer", {1, 2}).toInt(), 3);
        wire.take();
        QVERIFY_THROWS_EXCEPTION(DbError, c.execute("select ?::integer + ?::integer", {5}));
        QCOMPARE(wire.take(), QStringList());
    }

    // A prepared statement that failed, whose procedure was redefined, or whose server session
    // died does not keep the connection from working.
    void postgres_preparedStatementsRecover() {
        Connection c;
        openGame(c);
        auto divide = [&](int by) {
            Command cmd(c, "T_div");
            cmd.in("@by", adInteger, 0, by).out("@quotient", adInteger);
            cmd.execute();
            return cmd.value("@quotient").toInt();
        };
        QCOMPARE(divide(2), 5);
        try {
            divide(0);
            QFAIL("divided by zero");
        } catch (const DbError& e) {
            QVERIFY2(e.description().contains("division by zero"), qPrintable(e.description()));
        }
        QCOMPARE(divide(5), 2);
        // Inside the caller's transaction: the failure undoes it, and the next call works.
        QVERIFY_THROWS_EXCEPTION(DbError, c.transaction([&] {
            c.execute("INSERT INTO t_texts (body) VALUES (?)", {"undone"});
            divide(0);
        }));
        QCOMPARE(c.scalar("select count(*) from t_texts where body = ?", {"undone"}).toInt(), 0);
        QCOMPARE(divide(1), 10);

        // A procedure redefined with other outputs while the connection holds its statement.
        Command before(c, "T_shape");
        before.in("@n", adInteger, 0, 7).out("@a", adInteger);
        before.execute();
        QCOMPARE(before.value("@a").toInt(), 7);
        RefServer::get().admin(R"(DROP FUNCTION "T_shape"(integer))");
        RefServer::get().admin(R"(CREATE FUNCTION "T_shape"(p_n integer, OUT a integer, OUT b varchar)
                                  LANGUAGE sql AS $$ SELECT p_n + 1, 'b' || p_n $$)");
        auto reshaped = [&] {
            Command after(c, "T_shape");
            after.in("@n", adInteger, 0, 7).out("@a", adInteger).out("@b", adVarChar, 10);
            after.execute();
            QCOMPARE(after.value("@a").toInt(), 8);
            QCOMPARE(after.value("@b").toString(), QString("b7"));
        };
        try {
            reshaped(); // the server may refuse the old plan once
        } catch (const DbError&) {
        }
        reshaped();
        // A statement prepared again after a failure does not leave the old one on the server.
        QCOMPARE(c.scalar("select count(*) from pg_prepared_statements").toInt(), c.statements().size());

        // The server session ends under the connection: the call fails with the server's word, and
        // the reopened connection prepares its statements afresh.
        const int pid = c.scalar("select pg_backend_pid()").toInt();
        RefServer::get().admin("SELECT pg_terminate_backend(?)", {pid});
        QVERIFY_THROWS_EXCEPTION(DbError, divide(5));
        c.close();
        openGame(c);
        QCOMPARE(divide(5), 2);
        QCOMPARE(c.scalar("select ?::integer + 1", {41}).toInt(), 42);
    }

    // More distinct statements than a connection keeps prepared: the oldest are released and
    // prepared again when they come back.
    void postgres_manyDistinctStatements() {
        Connection c;
        openGame(c);
        for (int round = 0; round < 2; ++round)
            for (int i = 0; i < 150; ++i)
                QCOMPARE(c.scalar(QString("select ?::integer + %1").arg(i), {round}).toInt(), i + round);
        // The released ones are gone from the server too.
        QCOMPARE(c.scalar("select count(*) from pg_prepared_statements").toInt(), c.statements().size());
        QVERIFY(c.statements().size() <= 64);
    }

    // ---- batches: one statement over many rows ----

    void batch_writesEveryRowOrNone_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("local file") << "local";
        QTest::newRow("game server") << "postgres";
        QTest::newRow("game server through ODBC") << "odbc";
    }
    void batch_writesEveryRowOrNone() {
        QFETCH(QString, where);
        testsupport::TempInstall inst;
        Connection c;
        if (where == "local") {
            c.open(localText(inst.pdevPath()));
            c.execute("CREATE TABLE t_batch (name varchar(40) NOT NULL, n integer, amount double precision)");
        } else {
            if (where == "odbc")
                openOdbc(c);
            else
                openGame(c);
            c.execute("DELETE FROM t_batch");
        }
        const QString insert = "insert into t_batch (name, n, amount) values (?, ?, ?)";
        c.execute(insert, {"old", 0, 0.0});
        // Rows as a server answers them; the statement takes three of their columns, reordered.
        const std::vector<QVariantList> rows{
            {1.5, "ignored", 1, tricky}, {2.25, "x", 2, "b"}, {QVariant(), "y", 3, "c"}};
        c.executeBatch(insert, rows, {3, 2, 0});
        Recordset rs = c.execute("select name, n, amount from t_batch where n > ? order by n", {0});
        QCOMPARE(rs.recordCount(), 3);
        QCOMPARE(rs["name"].toString(), tricky);
        QCOMPARE(rs["amount"].toDouble(), 1.5);
        rs.moveNext();
        rs.moveNext();
        QCOMPARE(rs["name"].toString(), QString("c"));
        QVERIFY(rs["amount"].isNull());

        // The third row breaks a rule: no row of the batch stays, the earlier rows are kept.
        c.execute("delete from t_batch where n > ?", {0});
        try {
            c.executeBatch(insert, {{"d", 4, 1.0}, {"e", 5, 1.0}, {QVariant(), 6, 1.0}});
            QFAIL("a NULL name was accepted");
        } catch (const DbError& e) {
            QVERIFY2(e.description().contains("null", Qt::CaseInsensitive), qPrintable(e.description()));
        }
        QCOMPARE(c.scalar("select count(*) from t_batch").toInt(), 1);
        // Inside the caller's transaction the batch is undone with it.
        QVERIFY_THROWS_EXCEPTION(DbError, c.transaction([&] {
            c.executeBatch(insert, {{"f", 7, 1.0}, {"g", 8, 1.0}});
            c.execute("insert into t_batch (no_such_column) values (?)", {1});
        }));
        QCOMPARE(c.scalar("select count(*) from t_batch").toInt(), 1);
        // The statement is usable again after the failures; a row of the wrong width is refused.
        c.executeBatch(insert, {{"h", 9, 1.0}});
        QCOMPARE(c.scalar("select count(*) from t_batch").toInt(), 2);
        QVERIFY_THROWS_EXCEPTION(DbError, c.executeBatch(insert, {{"i", 10}}));
        QCOMPARE(c.scalar("select count(*) from t_batch").toInt(), 2);
    }

    void local_batchStoresValuesAsExecuteDoes_data() {
        QTest::addColumn<QVariant>("value");
        QString every;
        for (int code = 0; code < 256; ++code)
            every += QChar(code);
        QTest::newRow("null") << QVariant();
        QTest::newRow("typed null") << QVariant(QMetaType(QMetaType::Int));
        QTest::newRow("integer") << QVariant(-42);
        QTest::newRow("64-bit integer") << QVariant(qint64(1) << 40);
        QTest::newRow("double") << QVariant(24.5);
        QTest::newRow("bool") << QVariant(true);
        QTest::newRow("every code, 0 included") << QVariant(every);
        QTest::newRow("empty text") << QVariant(QString(""));
        QTest::newRow("date") << QVariant(QDate(2026, 12, 17));
        QTest::newRow("time") << QVariant(QTime(23, 59, 15));
        QTest::newRow("date and time") << QVariant(QDateTime(QDate(2026, 12, 17), QTime(8, 5, 1)));
        QTest::newRow("bytes") << QVariant(QByteArray("a\0b", 3));
    }
    // The batch writes the local file through SQLite's own interface: a value must be stored with
    // the same type and bytes as the single-row path stores it.
    void local_batchStoresValuesAsExecuteDoes() {
        QFETCH(QVariant, value);
        testsupport::TempInstall inst;
        Connection c;
        c.open(localText(inst.pdevPath()));
        c.execute("CREATE TABLE t_probe (via TEXT, v)");
        c.execute("insert into t_probe (via, v) values (?, ?)", {"one", value});
        c.executeBatch("insert into t_probe (via, v) values (?, ?)", {{"batch", value}});
        Recordset rs = c.execute("select typeof(v) AS t, hex(v) AS h, v from t_probe order by via desc");
        QCOMPARE(rs.recordCount(), 2);
        const QString type = rs["t"].toString(), bytes = rs["h"].toString();
        const QVariant read = rs["v"];
        rs.moveNext();
        QCOMPARE(rs["t"].toString(), type);
        QCOMPARE(rs["h"].toString(), bytes);
        QCOMPARE(rs["v"], read);
    }

    // ---- rows handed over as they arrive ----

    // A call's rows reach the caller one at a time, in order, after the word that they were asked
    // for and after the columns (also when it answers none), with the values execute() answers: rows the call
    // answers itself, rows of its cursor (its outputs read as well), and on the ODBC path rows of the whole
    // answer.
    void each_rowsInOrderAfterTheColumns_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<int>("count");
        for (const char* where : {"postgres", "odbc"}) {
            QTest::addRow("%s, rows of its own", where) << where << "T_set" << 3;
            for (const int count : {0, 1, 2500})
                QTest::addRow("%s, %d rows of a cursor", where, count) << where << "T_rows" << count;
        }
    }
    void each_rowsInOrderAfterTheColumns() {
        QFETCH(QString, where);
        QFETCH(QString, procedure);
        QFETCH(int, count);
        Connection c;
        where == "odbc" ? openOdbc(c) : openGame(c);
        const auto call = [&](Command& cmd) -> Command& {
            if (procedure == "T_set") return cmd.in("@from", adInteger, 0, 7);
            return cmd.in("@count", adInteger, 0, count)
                .out("@emsg", adVarChar, 50)
                .out("@rs", adVarChar, 100);
        };
        Command whole(c, procedure);
        const Recordset want = call(whole).execute();
        for (int round = 0; round < 2; ++round) { // the second run finds the call prepared
            Command each(c, procedure);
            QStringList columns;
            std::vector<QVariantList> rows;
            int sent = 0;
            call(each).executeEach(
                [&] {
                    QVERIFY(rows.empty() && columns.isEmpty());
                    ++sent;
                },
                [&](const Recordset& answer) {
                    QCOMPARE(sent, 1);
                    QVERIFY(rows.empty() && columns.isEmpty());
                    QVERIFY(answer.isEmpty());
                    columns = answer.fieldNames();
                    columns << "(seen)";
                },
                [&](const AnswerRow& row) {
                    QVERIFY(!columns.isEmpty());
                    QVariantList values;
                    for (int i = 0; i < row.size(); ++i)
                        values << row.value(i);
                    rows.push_back(values);
                });
            QCOMPARE(columns, want.fieldNames() + QStringList{"(seen)"});
            QCOMPARE(int(rows.size()), want.recordCount());
            QCOMPARE(int(rows.size()), count);
            QVERIFY(rows == want.rows());
            if (procedure == "T_rows") QCOMPARE(each.value("@emsg").toString(), QString("OK"));
            QVERIFY(!c.inTransaction());
        }
        QCOMPARE(c.scalar("select ?::integer + 1", {41}).toInt(), 42);
    }

    // A failure part-way through the rows ends the call with its error: the server's (a row it
    // cannot make), or the caller's (a row or the columns it refuses), on a call that answers its
    // rows itself or through a cursor. Whatever was left of the answer is read away: the
    // connection is out of the call's transaction and takes the next call, which answers every row.
    void each_failureEndsTheCallAndLeavesTheConnectionUsable_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<int>("seen");
        QTest::newRow("server fails at a row") << "server"
                                               << "T_breaks" << 1999;
        QTest::newRow("caller refuses a row") << "row"
                                              << "T_breaks" << 3;
        QTest::newRow("caller refuses a row of a cursor") << "row"
                                                          << "T_breaksLater" << 3;
        QTest::newRow("caller refuses the columns of a cursor") << "columns"
                                                                << "T_breaksLater" << 0;
    }
    void each_failureEndsTheCallAndLeavesTheConnectionUsable() {
        QFETCH(QString, failure);
        QFETCH(QString, procedure);
        QFETCH(int, seen);
        // Made as a query of the caller's (inlined), the rows go out one by one as they are made,
        // and the row that divides by zero fails after the ones before it were sent.
        RefServer::get().admin(R"(CREATE OR REPLACE FUNCTION "T_breaks"(p_at integer)
                                  RETURNS TABLE (g integer, q integer) LANGUAGE sql STABLE AS $$
                                    SELECT g, 1000 / (p_at - g) FROM generate_series(1, 3000) g $$)");
        RefServer::get().admin(R"(CREATE OR REPLACE FUNCTION "T_breaksLater"(p_at integer, OUT emsg varchar,
                                    OUT rs refcursor) LANGUAGE plpgsql AS $$
                                  BEGIN
                                    emsg := 'OK';
                                    OPEN rs FOR SELECT g, 1000 / (p_at - g) AS q FROM generate_series(1, 3000) g;
                                  END $$)");
        Connection c;
        openGame(c);
        const auto call = [&](int at, const std::function<void(const Recordset&)>& columns,
                              const std::function<void(const AnswerRow&)>& row) {
            Command cmd(c, procedure);
            cmd.in("@at", adInteger, 0, at);
            if (procedure == "T_breaksLater") cmd.out("@emsg", adVarChar, 50).out("@rs", adVarChar, 100);
            cmd.executeEach({}, columns, row);
        };
        int rows = 0;
        try {
            call(
                failure == "server" ? 2000 : 5000,
                [&](const Recordset&) {
                    if (failure == "columns") throw DbError("columns refused by the test");
                },
                [&](const AnswerRow& row) {
                    ++rows;
                    if (failure == "row" && row.value(0).toInt() == 3)
                        throw DbError("row refused by the test");
                });
            QFAIL("the call did not fail");
        } catch (const DbError& e) {
            const QString want = failure == "server" ? "division by zero" : failure + " refused by the test";
            QVERIFY2(e.description().contains(want), qPrintable(e.description()));
        }
        QCOMPARE(rows, seen);
        QVERIFY(!c.inTransaction());
        QVERIFY(c.scalar("select transaction_timestamp() = statement_timestamp()").toBool());
        rows = 0;
        call(
            5000, [](const Recordset&) {}, [&](const AnswerRow&) { ++rows; });
        QCOMPARE(rows, 3000);
    }

    // A server's row written by LocalRowInsert is stored with the same type and bytes as the
    // record set's row written by executeBatch, whichever way the value is bound.
    void each_localInsertStoresAsTheBatch_data() {
        postgres_valuesTypedAsBefore_data();
        QTest::newRow("text beyond ASCII") << "text"
                                           << "'caf\u00e9 \u20ac5'";
        QTest::newRow("padded char beyond ASCII") << "char(6)"
                                                  << "'\u00e9'";
        QTest::newRow("numeric, not a number") << "numeric"
                                               << "'NaN'";
        QTest::newRow("numeric beyond a double") << "numeric"
                                                 << "'1e400'";
        QTest::newRow("infinite double") << "double precision"
                                         << "'-Infinity'";
        QTest::newRow("integer at its end") << "integer"
                                            << "2147483647";
        QTest::newRow("day of a leap year") << "date"
                                            << "'2028-02-29'";
        QTest::newRow("date before the year 1000") << "date"
                                                   << "'0999-02-03'";
        QTest::newRow("date past the year 9999") << "date"
                                                 << "'12026-12-17'";
        QTest::newRow("date without end") << "date"
                                          << "'infinity'";
        QTest::newRow("day's end") << "time"
                                   << "'24:00:00'";
        QTest::newRow("midnight") << "time"
                                  << "'00:00:00'";
        QTest::newRow("time with a zone") << "timetz"
                                          << "'12:00:00+02'";
    }
    void each_localInsertStoresAsTheBatch() {
        QFETCH(QString, type);
        QFETCH(QString, literal);
        RefServer::get().admin(R"(DROP FUNCTION IF EXISTS "T_values"(integer))");
        RefServer::get().admin(
            QString(R"(CREATE FUNCTION "T_values"(p integer) RETURNS TABLE (k integer, v %1)
                                          LANGUAGE sql AS $$ SELECT p, %2::%1 UNION ALL SELECT p + 1, NULL $$)")
                .arg(type, literal));
        Connection server;
        openGame(server);
        testsupport::TempInstall inst;
        Connection local;
        local.open(localText(inst.pdevPath()));
        local.execute("CREATE TABLE t_probe (via TEXT, k, v)");
        Command whole(server, "T_values");
        const Recordset rs = whole.in("@p", adInteger, 0, 1).execute();
        std::vector<QVariantList> rows = rs.rows();
        for (QVariantList& row : rows)
            row.prepend("batch");
        local.executeBatch("insert into t_probe (via, v, k) values (?, ?, ?)", rows, {0, 2, 1});
        QVERIFY_THROWS_EXCEPTION(DbError, LocalRowInsert(local, "t_probe", {"v", "k"}, {1, 0}));
        local.transaction([&] {
            LocalRowInsert each(local, "t_probe", {"v", "k"}, {1, 0});
            Command cmd(server, "T_values");
            cmd.in("@p", adInteger, 0, 1)
                .executeEach(
                    {}, [](const Recordset&) {}, [&](const AnswerRow& row) { each.add(row); });
            each.finish();
        });
        local.execute("update t_probe set via = 'each' where via is null");
        Recordset stored =
            local.execute("select via, typeof(v) || ' ' || hex(v) AS v from t_probe order by k, via");
        QStringList seen;
        for (; !stored.eof(); stored.moveNext())
            seen << stored["via"].toString() + ": " + stored["v"].toString();
        QCOMPARE(seen.size(), 4);
        QCOMPARE(seen[1], QString(seen[0]).replace("batch:", "each:"));
        QCOMPARE(seen[3], QString(seen[2]).replace("batch:", "each:"));
        QCOMPARE(seen[2], QString("batch: null "));
    }

    // Rows written several to a statement land in the order they came, with the numbers the
    // table's own counter gives them, as the batch writes them: none, fewer than a statement takes,
    // exactly that many, and more.
    void each_localInsertKeepsEveryRowInOrder_data() {
        QTest::addColumn<int>("count");
        for (const int count : {0, 1, 49, 50, 51, 100, 137})
            QTest::addRow("%d rows", count) << count;
    }
    void each_localInsertKeepsEveryRowInOrder() {
        QFETCH(int, count);
        RefServer::get().admin(R"(CREATE OR REPLACE FUNCTION "T_many"(p_count integer)
                                  RETURNS TABLE (n integer, label varchar, amount numeric, day date)
                                  LANGUAGE sql AS $$
                                    SELECT g, CASE WHEN g % 5 <> 0 THEN 'L' || g END, g * 1.25,
                                           date '2026-12-17' + g FROM generate_series(1, p_count) g $$)");
        Connection server;
        openGame(server);
        testsupport::TempInstall inst;
        Connection local;
        local.open(localText(inst.pdevPath()));
        for (const char* table : {"t_batch", "t_each"})
            local.execute(
                QString("CREATE TABLE %1 (sl INTEGER PRIMARY KEY AUTOINCREMENT, n, label, amount, day)")
                    .arg(table));
        Command whole(server, "T_many");
        local.executeBatch("insert into t_batch (day, n, label, amount) values (?, ?, ?, ?)",
                           whole.in("@count", adInteger, 0, count).execute().rows(), {3, 0, 1, 2});
        local.transaction([&] {
            LocalRowInsert each(local, "t_each", {"day", "n", "label", "amount"}, {3, 0, 1, 2});
            Command cmd(server, "T_many");
            cmd.in("@count", adInteger, 0, count)
                .executeEach(
                    {}, [](const Recordset&) {}, [&](const AnswerRow& row) { each.add(row); });
            each.finish();
        });
        const auto stored = [&](const QString& table) {
            QStringList out;
            for (Recordset rs = local.execute("select sl, n, quote(label), quote(amount), quote(day) from " +
                                              table + " order by sl");
                 !rs.eof(); rs.moveNext())
                out << QStringList{rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(),
                                   rs.field(3).toString(), rs.field(4).toString()}
                           .join(' ');
            return out;
        };
        const QStringList want = stored("t_batch");
        QCOMPARE(want.size(), count);
        QCOMPARE(stored("t_each"), want);
        if (count >= 5) QCOMPARE(want[4], QString("5 5 NULL 6.25 '2026-12-22'"));
    }

    // ---- the local file's journal ----

    void local_fileRunsInWriteAheadLogModeWithFullSync_data() {
        QTest::addColumn<bool>("asInstalled");
        QTest::newRow("as the installer made it") << true;
        QTest::newRow("switched back to a rollback journal") << false;
    }
    void local_fileRunsInWriteAheadLogModeWithFullSync() {
        QFETCH(bool, asInstalled);
        testsupport::TempInstall inst;
        if (!asInstalled) rawLocal(inst.pdevPath(), {"PRAGMA journal_mode=DELETE"});
        QCOMPARE(headerJournalMode(inst.pdevPath()), asInstalled ? 2 : 1);
        Connection c;
        c.open(localText(inst.pdevPath()));
        QCOMPARE(c.scalar("PRAGMA journal_mode").toString(), QString("wal"));
        QCOMPARE(c.scalar("PRAGMA synchronous").toInt(), 2); // FULL: a commit syncs the log
        c.execute("insert into mainbal (balance) values (?)", {"12"});
        QVERIFY(QFile::exists(inst.pdevPath() + "-wal"));
        c.close();
        QCOMPARE(headerJournalMode(inst.pdevPath()), 2);
    }

    // A log left beside an old file (a terminal that stopped without closing it) is not replayed
    // into the file the installer makes in its place.
    void local_installerDropsALeftOverLog() {
        testsupport::TempInstall inst;
        const QString path = inst.pdevPath(), log = path + "-wal", kept = inst.root() + "/kept-wal";
        {
            Connection c;
            c.open(localText(path));
            c.execute("PRAGMA wal_autocheckpoint=0");
            c.execute("insert into lastten (BARCODE) values (?)", {"left over"});
            QVERIFY(QFile::copy(log, kept));
        }
        QVERIFY(!QFile::exists(log)); // the last connection folds the log in and removes it
        QVERIFY(QFile::copy(kept, log));
        testsupport::makePdev(path);
        Connection c;
        c.open(localText(path));
        QCOMPARE(c.scalar("select count(*) from lastten").toInt(), 0);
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

    // The local file is read through SQLite's own interface: every value comes back with the type
    // and value Qt's driver gave it, texts byte for byte, ill-formed ones included.
    void local_valuesReadAsQtsDriverReadThem_data() {
        QTest::addColumn<QString>("expression");
        // char() takes a limited number of codes: four calls of 64.
        QStringList codes;
        for (int code = 0; code < 256; ++code)
            codes << (code % 64 == 0 ? ") || char(" : ",") + QString::number(code);
        const QString every = codes.join("").mid(5) + ")";
        QTest::newRow("null") << "NULL";
        QTest::newRow("integer") << "-42";
        QTest::newRow("64-bit integer") << "1099511627776";
        QTest::newRow("real") << "24.5";
        QTest::newRow("real of a whole number") << "2.0";
        QTest::newRow("empty text") << "''";
        QTest::newRow("every code, 0 included") << every;
        QTest::newRow("beyond 16 bits") << "char(128512, 233)";
        QTest::newRow("byte-order mark first") << "char(65279) || 'x'";
        QTest::newRow("replacement character") << "char(65533)";
        QTest::newRow("ill-formed bytes") << "CAST(X'41C328FF42' AS TEXT)";
        QTest::newRow("a surrogate's bytes") << "CAST(X'EDA080' AS TEXT)";
        QTest::newRow("date as stored") << "date('2026-12-17')";
        QTest::newRow("bytes") << "X'00FF10'";
        QTest::newRow("no bytes") << "X''";
    }
    void local_valuesReadAsQtsDriverReadThem() {
        QFETCH(QString, expression);
        testsupport::TempInstall inst;
        const QString sql = "select " + expression + " AS v, ? AS \"k\"\"ey\"";
        const auto [names, want] = qtLocalRow(inst.pdevPath(), sql, {1});
        Connection c;
        c.open(localText(inst.pdevPath()));
        // Prepared with values, and sent as it stands.
        for (const Recordset& rs : {c.execute(sql, {1}), c.execute(QString(sql).replace("?", "1"))}) {
            QCOMPARE(rs.fieldNames(), names);
            QCOMPARE(rs.recordCount(), 1);
            for (int i = 0; i < want.size(); ++i) {
                QCOMPARE(rs.field(i).isNull(), want[i].isNull());
                QCOMPARE(rs.field(i).typeId(), want[i].typeId());
                QCOMPARE(rs.field(i), want[i]);
            }
        }
    }

    // A value bound to a statement on the local file is stored with the type and bytes Qt's driver
    // stored it with: a null text as NULL, texts as given, whatever their code units.
    void local_valuesBoundAsQtsDriverBoundThem_data() {
        QTest::addColumn<QVariant>("value");
        QString every;
        for (int code = 0; code < 256; ++code)
            every += QChar(code);
        QTest::newRow("null") << QVariant();
        QTest::newRow("typed null") << QVariant(QMetaType(QMetaType::Int));
        QTest::newRow("null text") << QVariant(QString());
        QTest::newRow("empty text") << QVariant(QString(""));
        QTest::newRow("every code, 0 included") << QVariant(every);
        QTest::newRow("a lone surrogate") << QVariant(QString(QChar(0xD800)) + "x");
        QTest::newRow("integer") << QVariant(-42);
        QTest::newRow("unsigned") << QVariant(4000000000u);
        QTest::newRow("64-bit integer") << QVariant(qint64(1) << 40);
        QTest::newRow("unsigned 64-bit integer") << QVariant(quint64(1) << 63);
        QTest::newRow("double") << QVariant(24.5);
        QTest::newRow("float") << QVariant(2.5f);
        QTest::newRow("bool") << QVariant(true);
        QTest::newRow("date") << QVariant(QDate(2026, 12, 17));
        QTest::newRow("bytes") << QVariant(QByteArray("a\0b", 3));
        QTest::newRow("null bytes") << QVariant(QByteArray());
    }
    void local_valuesBoundAsQtsDriverBoundThem() {
        QFETCH(QVariant, value);
        testsupport::TempInstall inst;
        rawLocal(inst.pdevPath(), {"CREATE TABLE t_probe (via TEXT, v)"});
        {
            QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "tst_db_raw");
            raw.setDatabaseName(inst.pdevPath());
            QVERIFY(raw.open());
            QSqlQuery q(raw);
            QVERIFY(q.prepare("insert into t_probe (via, v) values (?, ?)"));
            q.bindValue(0, "qt");
            q.bindValue(1, value);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        QSqlDatabase::removeDatabase("tst_db_raw");
        Connection c;
        c.open(localText(inst.pdevPath()));
        c.execute("insert into t_probe (via, v) values (?, ?)", {"layer", value});
        Recordset rs = c.execute("select via, typeof(v) AS t, hex(v) AS h from t_probe order by via");
        QCOMPARE(rs.recordCount(), 2);
        QCOMPARE(rs["via"].toString(), QString("layer"));
        const QString type = rs["t"].toString(), bytes = rs["h"].toString();
        rs.moveNext();
        QCOMPARE(type, rs["t"].toString());
        QCOMPARE(bytes, rs["h"].toString());
    }

    // Refusals come back as SQLite words them, and the statement serves again afterwards.
    void local_refusalsAreSqlitesWords() {
        testsupport::TempInstall inst;
        Connection c;
        c.open(localText(inst.pdevPath()));
        c.execute("CREATE TABLE t_once (k integer PRIMARY KEY)");
        const QString insert = "insert into t_once (k) values (?)";
        c.execute(insert, {1});
        try {
            c.execute(insert, {1});
            QFAIL("a second row with the same key was accepted");
        } catch (const DbError& e) {
            QVERIFY2(e.description().contains("UNIQUE constraint failed"), qPrintable(e.description()));
            QCOMPARE(e.number() & 0xff, 19); // SQLITE_CONSTRAINT
        }
        c.execute(insert, {2});
        QCOMPARE(c.scalar("select count(*) from t_once").toInt(), 2);
        const auto refused = [&](const QString& sql, const QVariantList& values, const QString& words) {
            try {
                c.execute(sql, values);
                QFAIL(qPrintable("accepted: " + sql));
            } catch (const DbError& e) {
                QVERIFY2(e.description().contains(words), qPrintable(e.description()));
            }
        };
        refused("select * from no_such_table", {}, "no such table");
        refused(insert, {}, "Parameter count mismatch");
        refused(insert, {3, 4}, "Parameter count mismatch");
        // Two statements in one text are refused whole: neither runs.
        refused("insert into t_once (k) values (5); insert into t_once (k) values (6)", {}, "");
        QCOMPARE(c.scalar("select count(*) from t_once").toInt(), 2);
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
