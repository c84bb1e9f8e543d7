// A sale stopped at each of its steps, by a lost link or by the program itself being stopped, on
// the card lobby and on both two-minute screens: after the restart exactly one ticket is sold or
// none, it is recorded locally, printed at most once, and the operator is told which.
#include "app/services.h"
#include "app/session.h"
#include "boards/gridboard.h"
#include "lobby/cardlobby.h"
#include "lobby/lobby.h"
#include "rasi/rasi.h"
#include "rasi/rasiscreen.h"
#include "support/faultproxy.h"
#include "support/hotkeys.h"
#include "support/screenfixture.h"
#include "support/testmain.h"
#include "tc/tc.h"
#include "tc/tcscreen.h"
#include "transactions/indoubtsales.h"

#include <QJsonDocument>
#include <QtTest>

using testsupport::FaultProxy;
using testsupport::RefServer;
using testsupport::TerminalFixture;

namespace {

// Where the sale stops.
enum class Stop {
    BeforeCall, // the link goes before the call reaches the server
    AnswerLost, // the server sells, its answer never arrives
    AfterCopy,  // the program stops once the local copy is written, before the ticket prints
    AfterPrint, // the program stops once the ticket has printed
    CopyFails,  // the server sells, the local file refuses the copy; then the program stops
};

// The program stopping where it stands: no handler of the terminal catches it.
struct ProgramStopped {};

// A ticket printer that stops the program at its first operation, or once its job has printed.
class StoppingPrinter : public media::RecordingPrinter {
public:
    enum class At { Never, FirstOperation, Delivered };
    At at = At::Never;

protected:
    void operation() override {
        if (at == At::FirstOperation) {
            at = At::Never;
            throw ProgramStopped{};
        }
        RecordingPrinter::operation();
    }
    void deliver(const media::PrintJob& job) override {
        RecordingPrinter::deliver(job);
        if (at == At::Delivered) {
            at = At::Never;
            throw ProgramStopped{};
        }
    }
};

// A left click on a control, as the operator gives it.
void click(ui::Control& c) {
    QTest::mouseClick(c.widget(), Qt::LeftButton);
}

// What differs between the screens: how each opens, takes its stakes and sells. Every screen sells
// on F12 typed where the focus is and cancels its last ticket on a click of its Cancel button.
struct Screen {
    QString group;
    QString drawEntry; // the draw as the screen names it
    std::function<void()> stake;
    std::function<void()> buy;
    std::function<void()> cancelLast;
};

Screen screenOf(const QString& group) {
    if (group == "card")
        return {group, "10:10:00 AM",
                [] { boards::board<boards::GridBoard>(games::GameId::Card12m2).cells[0].setText("2"); },
                [] { testsupport::press(Qt::Key_F12); },
                [] { click(ui::forms().get<lobby::CardLobby>().BTNCANCEL); }};
    if (group == "tc")
        return {group, "10:02:00", [] { ui::forms().get<tc::TcScreen>().teqty[123].setText("2"); },
                [] { testsupport::press(Qt::Key_F12); },
                [] { click(ui::forms().get<tc::TcScreen>().tools.cancel); }};
    return {group, "10:01:00", [] { ui::forms().get<rasi::RasiScreen>().teqty[1142].setText("2"); },
            [] { testsupport::press(Qt::Key_F12); },
            [] { click(ui::forms().get<rasi::RasiScreen>().tools.cancel); }};
}

} // namespace

Q_DECLARE_METATYPE(Stop)

class TestInDoubt : public QObject {
    Q_OBJECT

    testsupport::ScreenFixture f{testsupport::ScreenFixture::Results::WhenSet};
    testsupport::ScriptedDialogs& boxes = f.boxes;
    StoppingPrinter paper;
    std::unique_ptr<FaultProxy> proxy;

    bool open(const QString& group) {
        f.at(QTime(10, 0, 5));
        app::session().autobuyclaim = 0;
        app::openGroupScreen(group);
        return ui::forms().loaded<lobby::CardLobby>() || ui::forms().loaded<tc::TcScreen>() ||
               ui::forms().loaded<rasi::RasiScreen>();
    }
    // The program ends where it stands and starts again on the same installation: what it held in
    // memory is gone; the local file and the server keep what they had.
    void restart() {
        ui::forms().unloadAll();
        app::session().reset();
        f.terminal().logIn();
        proxy.reset();
    }
    int localTickets() { return f.terminal().local().scalar("select count(*) from lastten").toInt(); }
    int rowsInDoubt() { return f.terminal().local().scalar("select count(*) from indoubt").toInt(); }
    QStringList serverBarcodes() {
        QStringList out;
        db::Recordset rs = RefServer::get().admin("SELECT barcode FROM trans_details ORDER BY sl");
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString().trimmed();
        return out;
    }
    int printsOf(const QString& barcode) {
        int n = 0;
        for (const media::PrintJob& job : paper.jobs())
            if (testsupport::jobText(job).contains(barcode)) ++n;
        return n;
    }

private slots:
    void initTestCase() {
        lobby::registerScreens();
        tc::registerScreens();
        rasi::registerScreens();
    }
    void init() {
        f.reset();
        media::setPrinter(&paper);
        paper.clear();
        paper.at = StoppingPrinter::At::Never;
    }
    void cleanup() {
        f.done();
        proxy.reset();
        media::setPrinter(&f.paper);
    }

    void saleStoppedAndRestarted_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<Stop>("stop");
        QTest::addColumn<bool>("soldBefore"); // the same stakes were sold for the draw just before
        for (const char* group : {"card", "tc", "rasi"}) {
            const auto row = [&](const char* name, Stop stop, bool before) {
                QTest::addRow("%s, %s", group, name) << QString(group) << stop << before;
            };
            row("before the call", Stop::BeforeCall, false);
            row("answer lost", Stop::AnswerLost, false);
            row("stopped after the local copy", Stop::AfterCopy, false);
            row("stopped after the print", Stop::AfterPrint, false);
            row("local copy failed", Stop::CopyFails, false);
            row("before the call, the same stakes sold before", Stop::BeforeCall, true);
            row("answer lost, the same stakes sold before", Stop::AnswerLost, true);
        }
    }
    void saleStoppedAndRestarted() {
        QFETCH(QString, group);
        QFETCH(Stop, stop);
        QFETCH(bool, soldBefore);
        const Screen screen = screenOf(group);
        proxy = f.terminal().throughProxy();
        QVERIFY(open(group));
        QString earlier;
        if (soldBefore) {
            screen.stake();
            screen.buy();
            QCOMPARE(boxes.texts(), QStringList());
            earlier = serverBarcodes().value(0);
            QVERIFY(!earlier.isEmpty());
        }
        const int printsBefore = int(paper.jobs().size());
        screen.stake();
        bool stopped = false;
        switch (stop) {
        case Stop::BeforeCall:
        case Stop::AnswerLost:
            proxy->arm(stop == Stop::BeforeCall ? FaultProxy::Cut::BeforeCall : FaultProxy::Cut::AfterCommit,
                       // Only the sale sends the stockist's name; a call prepared before no longer
                       // sends its procedure's name.
                       "Demo Stockist");
            boxes.answer(ui::vbOK);
            screen.buy();
            QVERIFY(proxy->fired());
            break;
        case Stop::CopyFails:
            f.terminal().local().execute("create trigger full_disk before insert on lastten begin "
                                         "select raise(abort, 'database or disk is full'); end");
            boxes.answer(ui::vbOK).answer(ui::vbOK);
            screen.buy();
            f.terminal().local().execute("drop trigger full_disk");
            QVERIFY2(!serverBarcodes().isEmpty(), "the server sold the ticket");
            // Told as sold, never as a plain failure that invites a second sale; nothing printed.
            QVERIFY2(boxes.texts().value(0).startsWith("Ticket " + serverBarcodes().last() +
                                                       " is sold, but the local copy failed"),
                     qPrintable(boxes.texts().join(" / ")));
            QCOMPARE(int(paper.jobs().size()), printsBefore);
            break;
        case Stop::AfterCopy:
        case Stop::AfterPrint:
            paper.at = stop == Stop::AfterCopy ? StoppingPrinter::At::FirstOperation
                                               : StoppingPrinter::At::Delivered;
            try {
                screen.buy();
            } catch (const ProgramStopped&) {
                stopped = true;
            }
            QVERIFY(stopped);
            break;
        }
        const bool sold = stop != Stop::BeforeCall;
        const QStringList onServer = serverBarcodes();
        QCOMPARE(onServer.size(), (soldBefore ? 1 : 0) + (sold ? 1 : 0));
        const QString lost = sold ? onServer.last() : QString();
        QCOMPARE(rowsInDoubt(), 1); // the stopped sale is in the local file

        restart();
        boxes.clear();
        boxes.answer(ui::vbOK);
        QVERIFY(open(group)); // the screen settles it at its load
        QCOMPARE(rowsInDoubt(), 0);
        QCOMPARE(serverBarcodes(), onServer); // nothing sold again
        QCOMPARE(localTickets(), int(onServer.size()));
        QString told;
        if (!sold)
            told = "The server has no ticket of the sale for " + screen.drawEntry +
                   " whose answer was lost: it was not sold.";
        else if (stop == Stop::AnswerLost || stop == Stop::CopyFails)
            told = "Ticket " + lost + " of the sale for " + screen.drawEntry +
                   " whose answer was lost is sold: its ticket is printed now.";
        else
            told =
                "Ticket " + lost + " of the sale for " + screen.drawEntry +
                " was sold before the terminal stopped; whether its ticket was printed is not known. If it "
                "did not come out, print a duplicate from the status window.";
        QCOMPARE(boxes.texts(), QStringList{told});
        // Printed at most once: by the sale itself, or by the settling after the restart.
        if (sold) QCOMPARE(printsOf(lost), stop == Stop::AfterCopy ? 0 : 1);
        if (soldBefore) QCOMPARE(printsOf(earlier), 1); // never taken for the lost one
        QCOMPARE(int(paper.jobs().size()) - printsBefore, sold && stop != Stop::AfterCopy ? 1 : 0);
        if (stop == Stop::AnswerLost || stop == Stop::CopyFails)
            QVERIFY(testsupport::jobText(paper.jobs().last()).contains("SOLD - CHECKED AFTER A LOST ANSWER"));

        // Settled once: a second restart tells and prints nothing.
        const int jobs = int(paper.jobs().size());
        restart();
        boxes.clear();
        QVERIFY(open(group));
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(int(paper.jobs().size()), jobs);
    }

    // A cancel whose answer was lost, then the program stopped: after the restart the screen tells
    // what the server shows of the ticket, once, and the money moved once.
    void cancelStoppedAndRestarted_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("done"); // the server carried the cancel out
        for (const char* group : {"card", "tc", "rasi"}) {
            QTest::addRow("%s, before the call", group) << QString(group) << false;
            QTest::addRow("%s, answer lost", group) << QString(group) << true;
        }
    }
    void cancelStoppedAndRestarted() {
        QFETCH(QString, group);
        QFETCH(bool, done);
        const Screen screen = screenOf(group);
        proxy = f.terminal().throughProxy();
        QVERIFY(open(group));
        screen.stake();
        screen.buy();
        const QString barcode = serverBarcodes().value(0);
        QVERIFY(!barcode.isEmpty());
        const double afterSale = f.serverBalance();
        // The cancel is the only call that sends the ticket's barcode.
        proxy->arm(done ? FaultProxy::Cut::AfterCommit : FaultProxy::Cut::BeforeCall, barcode.toUtf8());
        boxes.answer(ui::vbOK);
        screen.cancelLast();
        QVERIFY(proxy->fired());
        QVERIFY2(boxes.texts().value(0).startsWith(
                     "The link to the server was lost during the cancel of ticket " + barcode),
                 qPrintable(boxes.texts().join(" / ")));
        QCOMPARE(rowsInDoubt(), 1);

        restart();
        boxes.clear();
        boxes.answer(ui::vbOK);
        QVERIFY(open(group));
        const QString status = f.serverStatus(barcode);
        QCOMPARE(f.serverBalance() > afterSale, done);
        // Found done, the cancel is told with what came back and the balance the server gives.
        QCOMPARE(boxes.texts(),
                 QStringList{done ? "The cancel of ticket " + barcode +
                                        " lost its answer. The server cancelled it and refunded Rs." +
                                        QString::number(f.serverBalance() - afterSale) +
                                        ". The balance is Rs." + QString::number(f.serverBalance()) + "."
                                  : "The cancel of ticket " + barcode +
                                        " lost its answer. The server now shows the ticket's status as \"" +
                                        (status.isEmpty() ? QString("none") : status) + "\"."});
        QCOMPARE(rowsInDoubt(), 0);
        QCOMPARE(app::session().outletbal, f.serverBalance());
        restart();
        boxes.clear();
        QVERIFY(open(group));
        QCOMPARE(boxes.texts(), QStringList());
    }

    // A claim the server paid whose answer was lost, then the program stopped: after the restart
    // the lobby tells the amount paid and the balance, and prints the receipt the claim box would
    // have printed; the money moved once, and a second restart tells nothing.
    void claimStoppedAndRestarted() {
        proxy = f.terminal().throughProxy();
        QVERIFY(open("card"));
        screenOf("card").stake(); // KS * 2
        screenOf("card").buy();
        const QString barcode = serverBarcodes().value(0);
        QVERIFY(!barcode.isEmpty());
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD12', 2, 61, 'KS', 'n')");
        f.at(QTime(10, 10, 5));
        const double afterSale = f.serverBalance();
        proxy->arm(FaultProxy::Cut::AfterCommit, "TER_tktclaimNEW");
        auto& lobby = ui::forms().get<lobby::CardLobby>();
        boxes.answer(ui::vbOK);
        QTest::keyClick(boards::board<boards::GridBoard>(games::GameId::Card12m2).cells[0].widget(),
                        Qt::Key_Y);
        QVERIFY(lobby.BARCODE.hasFocus());
        QTest::keyClicks(lobby.BARCODE.widget(), barcode);
        QTest::keyClick(lobby.BARCODE.widget(), Qt::Key_Return);
        QVERIFY(proxy->fired());
        QCOMPARE(f.serverBalance(), afterSale + 40); // KS * 2 at 20 each: paid before the answer went
        QCOMPARE(rowsInDoubt(), 1);
        const int jobs = int(paper.jobs().size());

        restart();
        boxes.clear();
        boxes.answer(ui::vbOK);
        f.at(QTime(10, 11, 0));
        app::session().autobuyclaim = 0;
        app::openGroupScreen("card");
        QVERIFY(ui::forms().loaded<lobby::CardLobby>());
        QCOMPARE(boxes.texts(),
                 QStringList{"The claim of ticket " + barcode +
                             " lost its answer. The server paid it: Rs.40. The balance is Rs." +
                             QString::number(afterSale + 40) + "."});
        QCOMPARE(int(paper.jobs().size()), jobs + 1);
        QCOMPARE(testsupport::jobText(paper.jobs().back()),
                 "Claimed ID:1001TNO.:" + barcode +
                     "\nClaimed Amount: Total=Rs.40\nClaimed On 17/12/2026 10:11:00 AM");
        QCOMPARE(rowsInDoubt(), 0);
        QCOMPARE(f.serverBalance(), afterSale + 40);
        QCOMPARE(app::session().outletbal, f.serverBalance());

        restart();
        boxes.clear();
        app::openGroupScreen("card");
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(int(paper.jobs().size()), jobs + 1);
    }

    // The server sells but leaves the balance and the print flag out of its answer: the ticket is
    // still recorded, printed and its balance asked for, never shown as 0.00.
    void saleAnswerWithoutBalance_data() {
        QTest::addColumn<QString>("group");
        QTest::newRow("card") << "card";
        QTest::newRow("tc") << "tc";
        QTest::newRow("rasi") << "rasi";
    }
    void saleAnswerWithoutBalance() {
        QFETCH(QString, group);
        const Screen screen = screenOf(group);
        RefServer& server = RefServer::get();
        server.admin(
            R"(ALTER FUNCTION "TER_buy"(varchar, varchar, varchar, varchar, varchar, varchar, varchar,
                        integer, double precision, varchar, double precision, integer, varchar)
                        RENAME TO ter_buy_whole)");
        server.admin(R"(CREATE FUNCTION "TER_buy"(p_rid varchar, p_sid varchar, p_sname varchar,
                        p_playedroom varchar, p_splayed varchar, p_dplayed varchar, p_tplayed varchar,
                        p_pqty integer, p_tamt double precision, p_gametype varchar,
                        p_gamemrp double precision, p_dno integer, p_dtime varchar, OUT emsg varchar,
                        OUT rtotalbal double precision, OUT printbar varchar, OUT tktfull_print varchar,
                        OUT fairplay varchar)
                        LANGUAGE sql SECURITY DEFINER AS $$
                        SELECT w.emsg, NULL::double precision, w.printbar, NULL::varchar, w.fairplay
                        FROM ter_buy_whole(p_rid, p_sid, p_sname, p_playedroom, p_splayed, p_dplayed, p_tplayed,
                                           p_pqty, p_tamt, p_gametype, p_gamemrp, p_dno, p_dtime) w $$)");
        server.admin(R"(GRANT EXECUTE ON FUNCTION "TER_buy"(varchar, varchar, varchar, varchar, varchar,
                        varchar, varchar, integer, double precision, varchar, double precision, integer,
                        varchar) TO PUBLIC)");
        const auto restore = qScopeGuard([&] {
            server.admin(R"(DROP FUNCTION "TER_buy"(varchar, varchar, varchar, varchar, varchar, varchar,
                            varchar, integer, double precision, varchar, double precision, integer, varchar))");
            server.admin(R"(ALTER FUNCTION ter_buy_whole(varchar, varchar, varchar, varchar, varchar, varchar,
                            varchar, integer, double precision, varchar, double precision, integer, varchar)
                            RENAME TO "TER_buy")");
        });
        QVERIFY(open(group));
        screen.stake();
        screen.buy();
        const QStringList onServer = serverBarcodes();
        QCOMPARE(onServer.size(), 1);
        QCOMPARE(localTickets(), 1);
        QCOMPARE(printsOf(onServer[0]), 1);
        const double balance =
            server.admin("SELECT amount FROM client_info WHERE clientid = '1001'").field(0).toDouble();
        QVERIFY(balance < 10000);
        QCOMPARE(app::session().outletbal, balance);
        QCOMPARE(rowsInDoubt(), 0);
    }

    // A sale kept before its call names every ticket of its draw and game the terminal already
    // held, whatever their barcodes hold, so that none of them is taken for the lost one; the kept
    // text is the JSON writer's own.
    void keptSaleNamesTheTicketsKnown_data() {
        QTest::addColumn<QStringList>("barcodes");
        QStringList many;
        for (int i = 0; i < 300; ++i)
            many << QString("6%1").arg(i, 11, 10, QChar('0'));
        QTest::newRow("none") << QStringList();
        QTest::newRow("one") << QStringList{"600000000001"};
        QTest::newRow("300") << many;
        QTest::newRow("a quote and a backslash among plain ones")
            << QStringList{"600000000001", "6\"01", "6\\02", "600000000002"};
        QTest::newRow("a control character and DEL")
            << QStringList{"6\t01", QString("6") + QChar(0x7f) + "02", "600000000003"};
        QTest::newRow("beyond ASCII") << QStringList{QString::fromUtf8("6\u00e901"), "600000000004"};
    }
    void keptSaleNamesTheTicketsKnown() {
        QFETCH(QStringList, barcodes);
        const QDate kDay = TerminalFixture::kDay;
        db::Connection& local = f.terminal().local();
        const QString insert =
            "insert into lastten (TDATE, BARCODE, DRAWNO, DTIME, GTYPE, MRP, PLAYDETAILS, TQ, "
            "TAMT) values (?, ?, ?, '10:20 AM', ?, '2', 'KS * 2', 2, 4)";
        for (const QString& b : barcodes)
            local.execute(insert, {kDay, b, 77, QString("CARD12")});
        // Tickets of another draw, game or day are not of this sale.
        local.execute(insert, {kDay, QString("699999999991"), 78, QString("CARD12")});
        local.execute(insert, {kDay, QString("699999999992"), 77, QString("CARD20")});
        local.execute(insert, {kDay.addDays(-1), QString("699999999993"), 77, QString("CARD12")});
        app::openlocal();
        tx::InDoubtSale sale;
        sale.request.gtype = "CARD12";
        sale.request.drawNo = 77;
        sale.day = kDay;
        sale.game = games::GameId::Card12m2;
        const qint64 id = tx::InDoubtSales::begin(sale);
        const QString text = local.scalar("select call from indoubt where id = ?", {id}).toString();
        QCOMPARE(QString::fromUtf8(QJsonDocument::fromJson(text.toUtf8()).toJson(QJsonDocument::Compact)),
                 text);
        const std::vector<tx::InDoubtSale> kept = tx::InDoubtSales::list();
        QCOMPARE(kept.size(), size_t(1));
        QCOMPARE(kept[0].known, QSet<QString>(barcodes.begin(), barcodes.end()));
        QCOMPARE(kept[0].request.drawNo, 77);
        tx::InDoubtSales::settle(id);
    }
};

VX_TEST_MAIN(TestInDoubt)
#include "tst_indoubt.moc"
