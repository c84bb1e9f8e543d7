// The lobby's sale on the reference server: what the server receives, the local copy, the printed
// ticket (on the recording printer and as a PDF file, with a barcode that scans), several draws, the
// refusals, a lost link, a printer or the local file failing part-way, and a Buy that never runs
// twice at once.
#include "app/connectionlostdialog.h"
#include "app/loadingbox.h"
#include "app/screens.h"
#include "app/services.h"
#include "app/session.h"
#include "app/waitbox.h"
#include "lobby/cardlobby.h"
#include "lobby/lobby.h"
#include "platform/media/printer.h"
#include "platform/media/qtprinter.h"
#include "platform/os/clock.h"
#include "platform/os/settings.h"
#include "support/barcodes.h"
#include "support/hotkeys.h"
#include "support/lobbyfixture.h"
#include "support/pdfreader.h"
#include "support/scripteddialogs.h"
#include "support/terminalfixture.h"
#include "support/testmain.h"
#include "support/waitboxwatch.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

using lobby::CardLobby;

using app::ConnectionLostDialog;
using app::WaitBox;

using testsupport::press;
using testsupport::RefServer;

class TestSale : public QObject {
    Q_OBJECT

    testsupport::LobbyFixture f;
    testsupport::ScriptedDialogs& boxes = f.boxes;
    media::RecordingPrinter& paper = f.paper;

    CardLobby* lobbyAt(const QTime& time) { return f.open(time); }
    GridBoard& board12() { return boards::board<GridBoard>(games::GameId::Card12m2); }
    int serverTickets() { return f.serverTickets(); }
    QStringList jobLines(int job) { return f.jobLines(job); }

    // Measures as the printer did for a recorded line: its face, size and paper.
    media::RecordingPrinter probe;
    double widthOf(const media::PrintItem& item, const QString& text, double points = 0) {
        probe.setPageSetup(paper.jobs()[0].setup);
        probe.setFontName(item.fontName);
        probe.setFontSize(points > 0 ? points : item.fontSize);
        probe.setFontBold(item.bold);
        return probe.TextWidth(text);
    }
    // The line fits the printable width at its size, and would not at half a point more (unless it
    // already has the size it is meant to have).
    bool largestFitting(const media::PrintItem& item, double nominal) {
        const double room = paper.jobs()[0].setup.printableWidth();
        return widthOf(item, item.text) <= room &&
               (item.fontSize == nominal || widthOf(item, item.text, item.fontSize + 0.5) > room);
    }
    // A rule as long as the paper holds.
    bool fullRule(const media::PrintItem& item) {
        const double room = paper.jobs()[0].setup.printableWidth();
        return item.text == QString(item.text.size(), '-') && widthOf(item, item.text) <= room &&
               widthOf(item, item.text + "-") > room;
    }

private slots:
    void init() { f.reset(); }
    void cleanup() {
        f.done();
        QCOMPARE(boxes.pending(), 0);
    }

    void sell_oneDraw() {
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        GridBoard& b = board12();
        b.cells[0].setText("2");
        b.cells[5].setText("5");
        b.cells[3].setText("0"); // sold as nothing, so printed as nothing
        QTest::keyClick(b.cells[10].widget(), Qt::Key_F12);
        QVERIFY(boxes.boxes().isEmpty());
        // The server got every value by its position.
        db::Recordset rs = RefServer::get().admin("SELECT * FROM trans_details");
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs["rid"].toString(), QString("1001"));
        QCOMPARE(rs["sid"].toString(), QString("S01"));
        QCOMPARE(rs["sname"].toString(), QString("Demo Stockist"));
        QCOMPARE(rs["played"].toString(), QString("KS * 2,QH * 5"));
        QCOMPARE(rs["pur_sin"].toString(), QString("0"));
        QCOMPARE(rs["tq"].toInt(), 7);
        QCOMPARE(rs["tamt"].toDouble(), 14.0);
        QCOMPARE(rs["gametype"].toString(), QString("CARD12"));
        QCOMPARE(rs["draw_mrp"].toString(), QString("2.00"));
        QCOMPARE(rs["dr_no"].toInt(), 61);
        QCOMPARE(rs["dtime"].toString(), QString("10:10:00"));
        const QString barcode = rs["barcode"].toString();
        QVERIFY(barcode.size() > 0 && barcode.size() <= 20);
        // The local copy, the balance, the last barcode.
        db::Recordset local = f.terminal().local().execute("select * from lastten");
        QCOMPARE(local.recordCount(), 1);
        QCOMPARE(local["BARCODE"].toString(), barcode);
        QCOMPARE(local["TDATE"].toString(), QString("2026-12-17"));
        QCOMPARE(local["DRAWNO"].toInt(), 61);
        QCOMPARE(local["DTIME"].toString(), QString("10:10:00 AM"));
        QCOMPARE(local["GTYPE"].toString(), QString("CARD12"));
        QCOMPARE(local["MRP"].toString(), QString("2.00"));
        QCOMPARE(local["PLAYDETAILS"].toString(), QString("KS * 2,QH * 5"));
        QCOMPARE(local["TQ"].toInt(), 7);
        QCOMPARE(local["TAMT"].toDouble(), 14.0);
        QVERIFY(local["WINAMT"].isNull());
        QCOMPARE(app::session().outletbal, 9986.0);
        QCOMPARE(m.BALANCE.Caption(), QString("9986"));
        QCOMPARE(m.state(games::GameId::Card12m2).lastBarcode, barcode);
        QCOMPARE(app::session().tktfullprint, QString("Y"));
        // The ticket.
        QCOMPARE(paper.jobs().size(), 1);
        const QStringList lines = jobLines(0);
        QCOMPARE(lines.value(0), QString("    Vexomar"));
        QCOMPARE(lines.value(1), "ID: 1001 Barcode: " + barcode);
        QCOMPARE(lines.value(2), QString("Draw On:  17/12/2026   DTIME: 10:10:00 AM"));
        QCOMPARE(lines.value(3), QString("GAME: CARD12   MRP: 2.00    DNO: 61"));
        const QString rule = lines.value(6);
        QCOMPARE(lines.value(4), "Played Details:" + QString(rule.size() - 19, '-'));
        QCOMPARE(lines.value(5), QString("  KS  * 02    QH  * 05  "));
        QVERIFY(fullRule(paper.jobs()[0].items[6]));
        QCOMPARE(lines.value(7), QString("     Qty.:7          Amt Rs.:14.00"));
        QCOMPARE(lines.value(8), rule);
        QVERIFY(lines.value(9).startsWith("    PRINTED ON: 17/12/2026 "));
        QCOMPARE(lines.mid(10, 4), QStringList({"", "", "", ""}));
        QCOMPARE(lines.value(14), QString(17, ' ') + barcode);
        // Each line at its own size, or the largest below it that fits the paper.
        const QList<double> sizes{20, 10, 8, 8, 8, 8, 8, 8, 8, 8};
        for (int i = 0; i < sizes.size(); ++i)
            QVERIFY2(largestFitting(paper.jobs()[0].items[i], sizes[i]), qPrintable(lines.value(i)));
        QCOMPARE(paper.jobs()[0].items[0].fontSize, 20.0);
        QCOMPARE(paper.jobs()[0].items[2].fontSize, 8.0);
        // Rendered as it prints, the barcode reads back as the ticket's barcode.
        QCOMPARE(testsupport::decodeCode39(paper.render(0)), QStringList{barcode});
        // The board is cleared and the first draw selected again.
        QCOMPARE(b.cells[0].Text(), QString());
        QCOMPARE(b.adraw.SelCount(), 1);
        QVERIFY(b.adraw.Selected(0));
        QVERIFY(!ui::forms().loaded<WaitBox>());
    }

    // The demo terminal's printer: the real PDF printer writing into the folder of the settings.
    // A reader of the PDF file finds the ticket's lines and a barcode that scans as the one sold.
    void sell_printsThroughThePdfPrinter() {
        QTemporaryDir spool;
        os::settings().set("printer/pdf_folder", spool.path() + "/tickets");
        media::setPrinter(nullptr);
        const auto recordingAgain = qScopeGuard([&] { media::setPrinter(&paper); });
        QVERIFY(dynamic_cast<media::QtPrinter*>(&media::printer()));
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        GridBoard& b = board12();
        b.cells[0].setText("2");
        b.cells[5].setText("5");
        press(Qt::Key_F12);
        QVERIFY(boxes.boxes().isEmpty());
        QCOMPARE(serverTickets(), 1);
        const QString barcode =
            RefServer::get().admin("SELECT barcode FROM trans_details").field(0).toString();
        QVERIFY(!barcode.isEmpty());
        const QStringList files = QDir(spool.path() + "/tickets").entryList({"*.pdf"}, QDir::Files);
        QCOMPARE(files.size(), 1);
        const QString pdf = spool.path() + "/tickets/" + files[0];

        QString error;
        const QStringList lines = testsupport::pdfLines(pdf, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The rule is as long as the paper holds, the same as on the recording printer.
        const QString rule = lines.value(6);
        QVERIFY2(rule.size() > 30 && rule == QString(rule.size(), '-'), qPrintable(rule));
        QCOMPARE(
            lines.mid(0, 9),
            QStringList({"Vexomar", "ID: 1001 Barcode: " + barcode, "Draw On: 17/12/2026 DTIME: 10:10:00 AM",
                         "GAME: CARD12 MRP: 2.00 DNO: 61", "Played Details:" + QString(rule.size() - 19, '-'),
                         "KS * 02 QH * 05", rule, "Qty.:7 Amt Rs.:14.00", rule}));
        QVERIFY2(lines.value(9).startsWith("PRINTED ON: 17/12/2026 10:00:"), qPrintable(lines.value(9)));
        QCOMPARE(lines.mid(10), QStringList{barcode});
        for (int dpi : {203, 600}) {
            const QImage page = testsupport::pdfPage(pdf, dpi, &error);
            QVERIFY2(!page.isNull(), qPrintable(error));
            QCOMPARE(testsupport::decodeCode39(page), QStringList{barcode});
        }
    }

    void sell_threeDrawsLatestFirst() {
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        GridBoard& b = board12();
        b.adraw.setSelected(1, true);
        b.adraw.setSelected(3, true);
        b.cells[10].setText("1");
        b.cells[11].setText("2");
        b.cells[9].setText("0");
        QCOMPARE(b.tq.Caption(), QString("9"));
        QTest::mouseClick(m.lblbuy.widget(), Qt::LeftButton); // one click, one Buy
        QCOMPARE(serverTickets(), 3);
        db::Recordset local = f.terminal().local().execute("select * from lastten order by sl");
        QList<int> draws;
        QStringList barcodes;
        for (; !local.eof(); local.moveNext()) {
            draws << local["DRAWNO"].toInt();
            barcodes << local["BARCODE"].toString();
        }
        QCOMPARE(draws, QList<int>({64, 62, 61}));
        QCOMPARE(m.state(games::GameId::Card12m2).lastBarcode, barcodes.last());
        QCOMPARE(app::session().outletbal, 10000.0 - 18);
        QCOMPARE(paper.jobs().size(), 3);
        QCOMPARE(jobLines(0).value(3), QString("GAME: CARD12   MRP: 2.00    DNO: 64"));
        QCOMPARE(jobLines(2).value(3), QString("GAME: CARD12   MRP: 2.00    DNO: 61"));
        // A cell holding 0 is not sold, so it is not printed either.
        QCOMPARE(jobLines(0).value(5), QString("  JC  * 01    JD  * 02  "));
        QCOMPARE(jobLines(0).value(1), "ID: 1001 Barcode: " + barcodes[0]);
    }

    void sell_betLinesFourToALine() {
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        GridBoard& b = board12();
        for (int i = 0; i < 5; ++i)
            b.cells[i].setText(QString::number(i + 7));
        b.cells[6].setText("100");
        press(Qt::Key_F12);
        QCOMPARE(paper.jobs().size(), 1);
        const QStringList lines = jobLines(0);
        QCOMPARE(lines.value(5), QString("  KS  * 07    KH  * 08    KC  * 09    KD  * 10  "));
        // Every item ends with two blanks, a three-digit quantity too.
        QCOMPARE(lines.value(6), QString("  QS  * 11    QC  * 100  "));
        QVERIFY(fullRule(paper.jobs()[0].items[7]));
    }

    // Tickets print in a fixed-pitch face: on the paper the bet items stand in columns, each "*"
    // straight under the one above, and no line runs past the printable width, where the printer
    // cuts it.
    void sell_ticketColumnsLineUp() {
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        GridBoard& b = board12();
        for (int i = 0; i < 9; ++i)
            b.cells[i].setText(QString::number(i + 3));
        b.cells[11].setText("100");
        press(Qt::Key_F12);
        QCOMPARE(paper.jobs().size(), 1);
        const media::PrintJob& job = paper.jobs()[0];
        const double room = job.setup.printableWidth();
        QList<const media::PrintItem*> bets;
        for (const media::PrintItem& item : job.items) {
            if (item.kind != media::PrintItem::Text) continue;
            QVERIFY2(item.x + widthOf(item, item.text) <= room, qPrintable(item.text));
            if (item.text.contains('*')) bets << &item;
        }
        QCOMPARE(bets.size(), 3);
        QCOMPARE(bets[2]->text.count('*'), 2);

        const double dotsPerTwip = media::RecordingPrinter::kThermalDpi / media::kTwipsPerInch;
        // The "*" of each column: where the first line has it, every line has it, a whole item
        // width apart.
        const media::PrintItem& first = *bets[0];
        const int itemChars = first.text.indexOf('*', first.text.indexOf('*') + 1) - first.text.indexOf('*');
        const double itemWidth = widthOf(first, first.text.left(itemChars));
        const double tolerance = 1 / dotsPerTwip;
        for (const media::PrintItem* line : bets) {
            QCOMPARE(line->fontSize, first.fontSize);
            int column = 0;
            for (int at = line->text.indexOf('*'); at >= 0; at = line->text.indexOf('*', at + 1), ++column) {
                const double x = line->x + widthOf(*line, line->text.left(at));
                const double expected =
                    first.x + widthOf(first, first.text.left(first.text.indexOf('*'))) + column * itemWidth;
                QVERIFY2(qAbs(x - expected) <= tolerance, qPrintable(QString("%1: column %2 at %3, not %4")
                                                                         .arg(line->text)
                                                                         .arg(column)
                                                                         .arg(x)
                                                                         .arg(expected)));
            }
            QCOMPARE(column, line == bets[2] ? 2 : 4);
        }
        // And on the paper: each "*" is inked in the character cell it was measured in.
        const QImage shot = paper.render(0);
        const double margin = job.setup.marginMm * media::RecordingPrinter::kThermalDpi / 25.4;
        for (const media::PrintItem* line : bets)
            for (int at = line->text.indexOf('*'); at >= 0; at = line->text.indexOf('*', at + 1)) {
                const int x0 = int(margin + (line->x + widthOf(*line, line->text.left(at))) * dotsPerTwip);
                const int x1 =
                    int(margin + (line->x + widthOf(*line, line->text.left(at + 1))) * dotsPerTwip);
                const int y0 = int(margin + line->y * dotsPerTwip);
                const int y1 = int(margin + (line->y + line->height) * dotsPerTwip);
                bool ink = false;
                for (int y = y0; y < y1 && !ink; ++y)
                    for (int x = x0 + 1; x < x1 && !ink; ++x)
                        ink = qGray(shot.pixel(x, y)) < 128;
                QVERIFY2(ink, qPrintable(QString("%1: no \"*\" drawn at %2").arg(line->text).arg(at)));
            }
    }

    void sell_noFullPrintAndNoPrint_data() {
        QTest::addColumn<QString>("full");
        QTest::addColumn<int>("ticked");
        QTest::addColumn<bool>("betLines");
        QTest::newRow("y with blanks") << " y " << 1 << true;
        QTest::newRow("N") << "N" << 1 << false;
        QTest::newRow("yes") << "yes" << 1 << false;
        QTest::newRow("print off") << "Y" << 0 << false;
    }
    void sell_noFullPrintAndNoPrint() {
        QFETCH(QString, full);
        QFETCH(int, ticked);
        QFETCH(bool, betLines);
        RefServer::get().admin("UPDATE client_info SET print_tkt_full = ? WHERE clientid = '1001'", {full});
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        m.tp.setValue(ticked);
        board12().cells[0].setText("1");
        press(Qt::Key_F12);
        QCOMPARE(serverTickets(), 1);
        QCOMPARE(f.terminal().local().scalar("select count(*) from lastten").toInt(), 1);
        if (!ticked) {
            QCOMPARE(paper.jobs().size(), 0);
            return;
        }
        QCOMPARE(jobLines(0).value(4).startsWith("Played Details:"), betLines);
    }

    // The terminal's own refusals are told once the wait box has gone; the server's refusal is read
    // with the wait box still behind it, which goes once the refusal is answered. A second Buy
    // meets the same refusal: a refused sale leaves nothing in doubt that would hold it up.
    void sell_refusals_data() {
        QTest::addColumn<QTime>("clock");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("overWait");
        QTest::newRow("no draw selected") << QTime(10, 0, 5) << "deselect"
                                          << "No DrawTime Selected!!!"
                                          << "Vexomar" << false;
        QTest::newRow("no stake") << QTime(10, 0, 5) << "no stake"
                                  << "Buy atleast one ticket"
                                  << "Vavoruv Edirizuzodu" << false;
        QTest::newRow("back time") << QTime(10, 0, 5) << "result now"
                                   << "Back Time Purchase Not Allowed!!!"
                                   << "Vavoruv Edirizuzodu" << false;
        QTest::newRow("closed") << QTime(23, 50, 0) << "close"
                                << "Draw Closed!!!"
                                << "Vexomar" << false;
        QTest::newRow("server refusal") << QTime(10, 0, 5) << "blocked"
                                        << "Retailer Blocked,Contact Camp Office"
                                        << "Vexomar" << true;
    }
    void sell_refusals() {
        QFETCH(QTime, clock);
        QFETCH(QString, setup);
        QFETCH(QString, message);
        QFETCH(QString, caption);
        QFETCH(bool, overWait);
        if (setup == "result now") {
            // Today's last result is at the time the clock will show.
            f.terminal().local().execute(
                "insert into result_details (RDATE, DRAW_NO, DRAW_TIME, RESULT, GAME_TYPE, GMAE_MRP) "
                "values ('2026-12-17', 60, '10:00:05', 'KS', 'CARD12', '2')");
            RefServer::get().admin(
                "INSERT INTO result_details VALUES ('2026-12-17', 60, '10:00:05', 'KS', 'CARD12', "
                "'2', 'n')");
        }
        VX_LOBBY(m, lobbyAt(setup == "close" ? QTime(23, 49, 0) : clock));
        GridBoard& b = board12();
        if (setup != "no stake") b.cells[0].setText("3");
        if (setup == "deselect") b.adraw.setSelected(0, false);
        if (setup == "close" || setup == "result now")
            RefServer::get().setClock(QDateTime(QDate(2026, 12, 17), clock));
        if (setup == "blocked")
            RefServer::get().admin("UPDATE client_info SET status = 'HOLD' WHERE clientid = '1001'");
        testsupport::WaitBoxWatch watch(boxes);
        boxes.answer(ui::vbOK);
        QTest::keyClick(b.cells[0].widget(), Qt::Key_F12);
        QCOMPARE(watch.seen, QStringList{overWait ? watch.over(message) : watch.alone(message)});
        QCOMPARE(boxes.last().caption, caption);
        QCOMPARE(serverTickets(), 0);
        QCOMPARE(f.terminal().local().scalar("select count(*) from lastten").toInt(), 0);
        QCOMPARE(paper.jobs().size(), 0);
        QVERIFY(!ui::forms().loaded<WaitBox>());
        if (setup == "deselect") QVERIFY(b.adraw.Selected(0));
        if (setup != "no stake") QCOMPARE(b.cells[0].Text(), QString("3")); // the stakes stay
        if (setup == "deselect") return; // the list offers the current draw again: Buy would sell
        boxes.clear();
        boxes.answer(ui::vbOK);
        QTest::keyClick(b.cells[0].widget(), Qt::Key_F12);
        QCOMPARE(boxes.texts(), QStringList{message});
        QCOMPARE(serverTickets(), 0);
    }

    // A board without a result today puts no back-time bound on its sales.
    void sell_noResultTodayNoBound() {
        VX_LOBBY(m, lobbyAt(QTime(0, 5, 0)));
        board12().cells[0].setText("1");
        press(Qt::Key_F12);
        QVERIFY(boxes.boxes().isEmpty());
        QCOMPARE(serverTickets(), 1);
    }

    // The server refuses the second draw: the first stays sold and is not offered again.
    void sell_secondDrawRefused() {
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        GridBoard& b = board12();
        b.adraw.setSelected(2, true);
        b.cells[0].setText("1");
        // Enough balance for one ticket only.
        RefServer::get().admin("UPDATE client_info SET amount = 3 WHERE clientid = '1001'");
        boxes.answer(ui::vbOK);
        press(Qt::Key_F12);
        QCOMPARE(boxes.last().text, QString("Insufficient Balance,Contact Camp Office"));
        QCOMPARE(serverTickets(), 1);
        QCOMPARE(f.terminal().local().scalar("select drawno from lastten").toInt(), 63);
        QVERIFY(!b.adraw.Selected(2));
        QVERIFY(b.adraw.Selected(0));
        QCOMPARE(b.cells[0].Text(), QString("1"));
        QCOMPARE(paper.jobs().size(), 1);
    }

    void sell_lostConnection() {
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        board12().cells[0].setText("1");
        app::session().serverdb().close();
        app::session().serverconnstr = "Provider=postgres;Data Source=127.0.0.1,1;Connect Timeout=2";
        boxes.answer(ui::vbOK).answer(ui::vbOK);
        press(Qt::Key_F12);
        QCOMPARE(boxes.texts().value(0), QString("Unable to Connect With Server DB,Check Network"));
        // A lost link is told in words, not as an error number.
        QCOMPARE(boxes.texts().value(1),
                 QString("The link to the server is lost. The terminal connects again (Re-Connect); what was "
                         "under way is checked with the server once the link is back."));
        ConnectionLostDialog* lost = ui::forms().loaded<ConnectionLostDialog>();
        QVERIFY(lost && lost->Visible());
        QCOMPARE(serverTickets(), 0);
        QVERIFY(!ui::forms().loaded<WaitBox>());
    }

    // The printer fails on the second ticket: the operator learns that it was sold, the third draw
    // is not sold and the stakes leave the board.
    void sell_printerFailsOnTheSecondTicket() {
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        GridBoard& b = board12();
        b.adraw.setSelected(1, true);
        b.adraw.setSelected(2, true);
        b.cells[0].setText("1");
        paper.failAfter(20); // a ticket takes more than ten operations
        boxes.answer(ui::vbOK).answer(ui::vbOK);
        press(Qt::Key_F12);
        QCOMPARE(serverTickets(), 2);
        QCOMPARE(f.terminal().local().scalar("select count(*) from lastten").toInt(), 2);
        const QString second =
            f.terminal().local().scalar("select barcode from lastten order by sl desc").toString();
        QVERIFY2(boxes.texts().value(0).startsWith("Ticket " + second + " is sold, but the print failed"),
                 qPrintable(boxes.texts().value(0)));
        QVERIFY(boxes.texts().value(1).startsWith("Your Network Error or Printer"));
        QVERIFY(ui::forms().loaded<ConnectionLostDialog>());
        QCOMPARE(paper.jobs().size(), 1);
        QCOMPARE(b.cells[0].Text(), QString());
        QVERIFY(!b.adraw.Selected(2) && !b.adraw.Selected(1));
        QCOMPARE(m.state(games::GameId::Card12m2).lastBarcode, second);
        paper.failAfter(-1);
    }

    // The printer fails on the Buy's last ticket, which prints after the local copies are
    // committed: the copy is kept and the operator learns that the ticket was sold.
    void sell_printerFailsOnTheLastTicket() {
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        GridBoard& b = board12();
        b.adraw.setSelected(1, true);
        b.cells[0].setText("1");
        paper.failAfter(20); // the first ticket prints, the second does not
        boxes.answer(ui::vbOK).answer(ui::vbOK);
        press(Qt::Key_F12);
        paper.failAfter(-1);
        QCOMPARE(serverTickets(), 2);
        QCOMPARE(f.terminal().local().scalar("select count(*) from lastten").toInt(), 2);
        const QString last =
            f.terminal().local().scalar("select barcode from lastten where drawno = 61").toString();
        QVERIFY2(boxes.texts().value(0).startsWith("Ticket " + last + " is sold, but the print failed"),
                 qPrintable(boxes.texts().value(0)));
        QVERIFY(boxes.texts().value(1).startsWith("Your Network Error or Printer"));
        QCOMPARE(paper.jobs().size(), 1);
        QCOMPARE(b.cells[0].Text(), QString());
        QVERIFY(!b.adraw.Selected(0) && !b.adraw.Selected(1));
        QCOMPARE(m.state(games::GameId::Card12m2).lastBarcode, last);
    }

    // The local file refuses the copy of the second ticket: the first ticket's copy stays, the
    // operator learns that the second was sold, and the third draw is not sold.
    void sell_localCopyFailsOnTheSecondTicket() {
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        GridBoard& b = board12();
        b.adraw.setSelected(1, true);
        b.adraw.setSelected(2, true);
        b.cells[0].setText("1");
        f.terminal().local().execute("create trigger full_disk before insert on lastten "
                                     "when (select count(*) from lastten) >= 1 "
                                     "begin select raise(abort, 'database or disk is full'); end");
        boxes.answer(ui::vbOK).answer(ui::vbOK);
        press(Qt::Key_F12);
        f.terminal().local().execute("drop trigger full_disk");
        QCOMPARE(serverTickets(), 2);
        QCOMPARE(f.terminal().local().scalar("select count(*) from lastten").toInt(), 1);
        QCOMPARE(f.terminal().local().scalar("select drawno from lastten").toInt(), 63);
        const QString second = RefServer::get()
                                   .admin("SELECT barcode FROM trans_details WHERE dr_no = 62")
                                   .field(0)
                                   .toString()
                                   .trimmed();
        QVERIFY2(
            boxes.texts().value(0).startsWith("Ticket " + second + " is sold, but the local copy failed"),
            qPrintable(boxes.texts().value(0)));
        QVERIFY(boxes.texts().value(1).startsWith("Your Network Error or Printer"));
        QCOMPARE(paper.jobs().size(), 1);
        QCOMPARE(b.cells[0].Text(), QString());
        QVERIFY(!b.adraw.Selected(2) && !b.adraw.Selected(1));
    }

    void sell_twentyCardTicket() {
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        m.switchTo(games::GameId::Card20m5);
        GridBoard& b = boards::board<GridBoard>(games::GameId::Card20m5);
        b.cells[16].setText("3");
        QTest::keyClick(b.cells[14].widget(), Qt::Key_F12);
        QCOMPARE(m.state(games::GameId::Card20m5).lastBarcode,
                 RefServer::get().admin("SELECT barcode FROM trans_details").field(0).toString());
        const QStringList lines = jobLines(0);
        QCOMPARE(lines.value(2), QString("Draw On:  17/12/2026  DTIME: 10:02:00 AM"));
        QCOMPARE(lines.value(3), QString("GAME: CARD20   MRP: 5.00    DNO: 61"));
        QCOMPARE(lines.value(5), QString("  TS  * 03  "));
        QCOMPARE(lines.mid(10, 4),
                 QStringList({"", "", "", QString(17, ' ') + m.state(games::GameId::Card20m5).lastBarcode}));
    }

    // An F12 that arrives while the wait box paints does not start a second, nested sale.
    void sell_noSecondBuyWhileOneRuns() {
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        board12().cells[0].setText("1");
        QWidget* cell = board12().cells[0].widget();
        QCoreApplication::postEvent(cell, new QKeyEvent(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier));
        QCoreApplication::postEvent(cell, new QKeyEvent(QEvent::KeyRelease, Qt::Key_F12, Qt::NoModifier));
        press(Qt::Key_F12);
        QCoreApplication::processEvents();
        QCOMPARE(serverTickets(), 1);
        QVERIFY(boxes.boxes().isEmpty());
    }

    void sell_disabledBuyDoesNothing() {
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        board12().cells[0].setText("1");
        m.buy.setEnabled(false);
        // Neither the button nor its caption over it sells, nor F12.
        QTest::mouseClick(m.buy.widget(), Qt::LeftButton);
        QTest::mouseClick(m.lblbuy.widget(), Qt::LeftButton);
        QTest::keyClick(board12().cells[0].widget(), Qt::Key_F12);
        QCOMPARE(serverTickets(), 0);
        QVERIFY(boxes.boxes().isEmpty());
    }
};

VX_TEST_MAIN(TestSale)
#include "tst_sale.moc"
