// The ticket status window from the lobby on the reference server: today's list and its colours, the
// commands on the ticket picked (claim, cancel, duplicate print, repeat), the play details, the
// unpaid tickets of a date, the barcode box and hostile input, the settlement's failures, and its
// pictures.
#include "app/connectionlostdialog.h"
#include "app/session.h"
#include "app/waitbox.h"
#include "platform/media/printer.h"
#include "platform/ui/scaler.h"
#include "support/barcodes.h"
#include "support/betlists.h"
#include "support/hotkeys.h"
#include "support/lobbyfixture.h"
#include "support/screens.h"
#include "support/testmain.h"
#include "support/typing.h"
#include "tickets/ticketstatuswindow.h"

#include <QAbstractScrollArea>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>
#include <map>

using testsupport::RefServer;
using tickets::TicketStatusWindow;

namespace {

// A row of the local copy of the day's tickets; the settlement's columns null unless given.
struct Local {
    QString day, barcode;
    int drawNo;
    QString gtype, mrp, play;
    double amount;
    QVariant winAmount = {}, result = {}, jackpot = {}, win = {}, status = {};
};

// A ticket of the game server.
struct Sold {
    QString rid, day, barcode;
    int drawNo;
    QString gtype, play;
    QVariant winAmount = {}, result = {}, jackpot = {}, win = {}, status = {};
};

} // namespace

class TestStatus : public QObject {
    Q_OBJECT

    testsupport::LobbyFixture f;
    testsupport::ScriptedDialogs& boxes = f.boxes;
    media::RecordingPrinter& paper = f.paper;

    void addLocal(const QList<Local>& rows) {
        for (const Local& r : rows)
            f.terminal().local().execute(
                "insert into lastten (TDATE, BARCODE, DRAWNO, DTIME, GTYPE, MRP, PLAYDETAILS, TQ, TAMT, "
                "WINAMT, "
                "RESULT, JACKPOT, WIN, STATUS) values (?, ?, ?, '10:10:00 AM', ?, ?, ?, 1, ?, ?, ?, ?, ?, ?)",
                {r.day, r.barcode, r.drawNo, r.gtype, r.mrp, r.play, r.amount, r.winAmount, r.result,
                 r.jackpot, r.win, r.status});
    }
    void addSold(const QList<Sold>& rows) {
        for (const Sold& r : rows)
            RefServer::get().admin(
                "INSERT INTO trans_details (rid, tdate, barcode, dr_no, dtime, gametype, draw_mrp, played, "
                "tplayed, tq, tamt, sold_at, winamt, result, jackpot, win, status1) VALUES ($1, $2::date, "
                "$3, $4, "
                "'10:10:00', $5, '2.00', $6, $6, 7, 14, $2::date + time '09:00', $7, $8, $9, $10, $11)",
                {r.rid, r.day, r.barcode, r.drawNo, r.gtype, r.play, r.winAmount, r.result, r.jackpot, r.win,
                 r.status});
    }
    QStringList column(const TicketStatusWindow& w, int col) {
        QStringList texts;
        for (int r = 1; r < w.LASTTEN.Rows(); ++r)
            texts << w.LASTTEN.TextMatrix(r, col);
        return texts;
    }
    QStringList row(const TicketStatusWindow& w, int r) {
        QStringList texts;
        for (int c = 0; c < TicketStatusWindow::kColumns; ++c)
            texts << w.LASTTEN.TextMatrix(r, c);
        return texts;
    }
    QStringList jobLines(int job) { return f.jobLines(job); }
    // Sells the stakes on the 12-card board at price 2 for the current draw, typed into its empty
    // cells and bought with a click on Buy; its barcode.
    QString sell12(lobby::CardLobby& m, const QList<std::pair<int, int>>& stakes) {
        GridBoard& b = f.board12();
        for (const auto& [cell, qty] : stakes) {
            if (!b.cells[cell].Text().isEmpty())
                QTest::qFail(
                    qPrintable("stake cell " + QString::number(cell) + " holds " + b.cells[cell].Text()),
                    __FILE__, __LINE__);
            testsupport::type(b.cells[cell], QString::number(qty));
        }
        click(m.lblbuy);
        return m.state(games::GameId::Card12m2).lastBarcode;
    }
    // The status the game server holds for a ticket.
    static QString serverStatus(const QString& code) {
        return RefServer::get()
            .admin("SELECT status1 FROM trans_details WHERE barcode = ?", {code})
            .field(0)
            .toString();
    }
    // Whether the game server holds a ticket claimed or cancelled.
    static bool serverTaken(const QString& code) {
        return RefServer::get()
            .admin("SELECT claimed_at IS NOT NULL OR cancelled_at IS NOT NULL FROM trans_details WHERE "
                   "barcode = ?",
                   {code})
            .field(0)
            .toBool();
    }
    // The window opened with a click on the lobby's Status button.
    TicketStatusWindow& statusWindow(lobby::CardLobby& m) {
        click(m.BTNTSTATUS);
        if (!ui::forms().loaded<TicketStatusWindow>())
            QTest::qFail("a click on Status opened no status window", __FILE__, __LINE__);
        return ui::forms().get<TicketStatusWindow>();
    }
    static QWidget* viewport(TicketStatusWindow& w) {
        return static_cast<QAbstractScrollArea*>(w.LASTTEN.widget())->viewport();
    }
    // A point just inside the left edge of a cell on view, in the grid's viewport.
    static QPoint cellPoint(const TicketStatusWindow& w, int r, int c) {
        int x = 0, y = 0;
        for (int i = 0; i < c; ++i)
            x += int(w.LASTTEN.ColWidth(i) / 15 + 0.5);
        for (int i = 0; i < r; ++i)
            y += int(w.LASTTEN.RowHeight(i) / 15 + 0.5);
        return {x + 3, y + int(w.LASTTEN.RowHeight(r) / 15 / 2)};
    }
    // The operator picks a grid row with the mouse, on its barcode (the grid's fixed column).
    void pick(TicketStatusWindow& w, int r) {
        QTest::mouseClick(viewport(w), Qt::LeftButton, {}, cellPoint(w, r, TicketStatusWindow::Barcode));
        QCOMPARE(w.LASTTEN.RowSel(), r);
    }
    // A control clicked as the operator clicks it.
    static void click(ui::Control& c, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(c.widget(), button);
    }
    // A command button pressed as the operator presses it.
    static void press(ui::CommandButton& button) { click(button); }
    // The lobby shows a board by the game's key, typed with the focus on the board on view.
    static void showBoard(lobby::CardLobby& m, games::GameId id) {
        boards::LobbyBoard* onView = m.boardOnView();
        QVERIFY(onView);
        QVERIFY(onView->stakeCell(onView->startCell()).SetFocus());
        const games::Game& g = games::game(id);
        QVERIFY(g.fkey >= ui::vbKeyF1);
        testsupport::press(Qt::Key_F1 + (g.fkey - ui::vbKeyF1));
        QVERIFY(m.boardOnView() && m.boardOnView()->game().id == id);
    }

private slots:
    void init() { f.reset(); }
    void cleanup() {
        f.done();
        QCOMPARE(boxes.pending(), 0);
    }

    // Today's list of each group: its own games only, today only, the highest draw first (the
    // latest sale first within a draw), and nothing selected after the fill.
    void todayList_holdsTheGroupsTicketsOfToday_data() {
        QTest::addColumn<games::Group>("group");
        QTest::addColumn<QStringList>("barcodes");
        QTest::newRow("card games") << games::Group::Card
                                    << QStringList{"2222", "4444", "3333", "8888", "1111"};
        QTest::newRow("CARD16") << games::Group::Card16 << QStringList{"5555"};
        QTest::newRow("TC") << games::Group::TC << QStringList{"6666"};
        QTest::newRow("RASI, none") << games::Group::RASI << QStringList{""};
    }
    void todayList_holdsTheGroupsTicketsOfToday() {
        QFETCH(games::Group, group);
        QFETCH(QStringList, barcodes);
        VX_LOBBY(m, f.open(QTime(10, 0, 5)));
        addLocal({{"2026-12-17", "1111", 61, "CARD12", "2.00", "KS * 2", 4},
                  {"2026-12-17", "2222", 65, "CARD20", "5.00", "AS * 1", 5},
                  {"2026-12-17", "3333", 63, "CARD52", "2.00", "AS * 1", 2},
                  {"2026-12-17", "4444", 63, "DIGIT", "1.00", "A05 * 1", 1},
                  {"2026-12-17", "5555", 70, "CARD16", "1.00", "AS * 1", 1},
                  {"2026-12-17", "6666", 80, "TC", "1.00", "SC:1 * 1 | ", 1},
                  {"2026-12-16", "7777", 90, "CARD12", "2.00", "KS * 1", 2},
                  {"2026-12-17", "8888", 61, "CARD120", "2.00", "JCA1 * 1", 2}});
        app::session().screengroup = group;
        TicketStatusWindow& w = statusWindow(m);
        QVERIFY(w.Visible());
        QCOMPARE(column(w, TicketStatusWindow::Barcode), barcodes);
        QCOMPARE(row(w, 0), QStringList({"BARCODE", "DNO", "GAME", "MRP", "PLAY DETAILS", "AMT", "WAMT",
                                         "RESULT", "JAC", "WIN", "STATUS"}));
        QVERIFY(w.tdbar.Value());
        QVERIFY(w.bdate.Enabled());
        QVERIFY(w.repeat.Enabled());
        QVERIFY(!w.btnsub.Enabled());
        QCOMPARE(w.tr_date.Caption(), QString("17/12/2026"));
        // The head row is no ticket: nothing is selected until the operator picks a row.
        QCOMPARE(w.LASTTEN.RowSel(), 0);
        QCOMPARE(w.selectedBarcode(), QString());
        QVERIFY(boxes.boxes().isEmpty());
    }

    // A settled ticket shows its win, result, jackpot and status, with the jackpot in red (black
    // for none) and the WIN cell green for a winner, red otherwise; an unsettled one "NA" and the
    // grid's own colours.
    void todayList_showsSettlementsInTheirColours() {
        VX_LOBBY(m, f.open(QTime(10, 0, 5)));
        addLocal({{"2026-12-17", "1111", 64, "CARD12", "2.00", "KS * 2", 4, 40, "KS", "y3", "Y", "WIN"},
                  {"2026-12-17", "2222", 63, "CARD12", "2.00", "KH * 1", 2, 0, "KS", "N", "N", "NO WIN"},
                  {"2026-12-17", "3333", 62, "CARD12", "2.00", "KS * 1", 2, 20, "KS", " n ", "Y ", "WIN"},
                  {"2026-12-17", "4444", 61, "CARD12", "2.00", "QH * 1", 2.5}});
        TicketStatusWindow& w = statusWindow(m);
        QCOMPARE(row(w, 1),
                 QStringList({"1111", "64", "CARD12", "2.00", "KS * 2", "4", "40", "KS", "y3", "Y", "WIN"}));
        QCOMPARE(row(w, 2),
                 QStringList({"2222", "63", "CARD12", "2.00", "KH * 1", "2", "0", "KS", "N", "N", "NO WIN"}));
        QCOMPARE(row(w, 3).mid(8, 2), QStringList({"n", "Y "}));
        QCOMPARE(row(w, 4), QStringList({"4444", "61", "CARD12", "2.00", "QH * 1", "2.5", "NA", "NA", "NA",
                                         "NA", "NA"}));
        const QColor red(255, 0, 0), green(0, 255, 0), black(0, 0, 0);
        QCOMPARE(w.LASTTEN.CellForeColor(1, TicketStatusWindow::Jackpot), red);
        QCOMPARE(w.LASTTEN.CellForeColor(2, TicketStatusWindow::Jackpot), black);
        QCOMPARE(w.LASTTEN.CellForeColor(3, TicketStatusWindow::Jackpot), red); // "n" is no "N"
        QCOMPARE(w.LASTTEN.CellBackColor(1, TicketStatusWindow::Win), green);
        QCOMPARE(w.LASTTEN.CellBackColor(2, TicketStatusWindow::Win), red);
        QCOMPARE(w.LASTTEN.CellBackColor(3, TicketStatusWindow::Win), red); // "Y " is not "Y"
        QVERIFY(!w.LASTTEN.CellForeColor(4, TicketStatusWindow::Jackpot).isValid());
        QVERIFY(!w.LASTTEN.CellBackColor(4, TicketStatusWindow::Win).isValid());
        // Drawn in those colours.
        const QImage shot = viewport(w)->grab().toImage();
        QCOMPARE(shot.pixelColor(cellPoint(w, 1, TicketStatusWindow::Win)), green);
        QCOMPARE(shot.pixelColor(cellPoint(w, 2, TicketStatusWindow::Win)), red);
    }

    // Each fill starts from an empty grid: no row, text or colour of the list before stays.
    void fill_leavesNothingOfTheListBefore() {
        VX_LOBBY(m, f.open(QTime(10, 0, 5)));
        addLocal({{"2026-12-17", "1111", 64, "CARD12", "2.00", "KS * 2", 4, 40, "KS", "y3", "Y", "WIN"},
                  {"2026-12-17", "2222", 63, "CARD12", "2.00", "KH * 1", 2, 0, "KS", "N", "N", "NO WIN"}});
        TicketStatusWindow& w = statusWindow(m);
        QCOMPARE(w.LASTTEN.Rows(), 3);
        app::session().screengroup = games::Group::RASI; // a group without tickets today
        click(w.dwub);
        click(w.tdbar); // today's list again, filled anew
        QVERIFY(w.tdbar.Value());
        QCOMPARE(w.LASTTEN.Rows(), 2);
        QCOMPARE(row(w, 1), QStringList(TicketStatusWindow::kColumns, QString()));
        for (int c = 0; c < TicketStatusWindow::kColumns; ++c) {
            QVERIFY(!w.LASTTEN.CellForeColor(1, c).isValid());
            QVERIFY(!w.LASTTEN.CellBackColor(1, c).isValid());
        }
        QCOMPARE(w.selectedBarcode(), QString());
    }

    // Key W shows the window once; showing it again neither reloads nor refills it; the lobby
    // takes it along when it closes.
    void lobby_keyWShowsTheWindowOnce() {
        VX_LOBBY(m, f.open(QTime(10, 0, 5)));
        addLocal({{"2026-12-17", "1111", 64, "CARD12", "2.00", "KS * 2", 4}});
        QTest::keyClick(f.board12().cells[0].widget(), Qt::Key_W);
        TicketStatusWindow* w = ui::forms().loaded<TicketStatusWindow>();
        QVERIFY(w);
        QVERIFY(w->Visible());
        QCOMPARE(column(*w, 0), QStringList{"1111"});
        addLocal({{"2026-12-17", "2222", 65, "CARD12", "2.00", "KS * 1", 2}});
        QTest::keyClick(f.board12().cells[0].widget(), Qt::Key_W);
        QCOMPARE(ui::forms().loaded<TicketStatusWindow>(), w);
        QCOMPARE(column(*w, 0), QStringList{"1111"});
        // Typed into the lobby's barcode box, W opens it too, and is no part of the barcode.
        ui::forms().unload<TicketStatusWindow>();
        QVERIFY(m.BARCODE.SetFocus());
        QTest::keyClick(m.BARCODE.widget(), Qt::Key_W);
        QVERIFY(ui::forms().loaded<TicketStatusWindow>());
        QCOMPARE(m.BARCODE.Text(), QString());
        ui::forms().unload<TicketStatusWindow>();
        click(m.lblstatus); // the caption over the Status button
        QVERIFY(ui::forms().loaded<TicketStatusWindow>());
        // Closed by its Exit key, answered Yes.
        QVERIFY(f.board12().cells[0].SetFocus());
        boxes.answer(ui::vbYes);
        testsupport::press(Qt::Key_Q);
        QCOMPARE(boxes.texts(), QStringList{"Do You Want To Exit?"});
        QTRY_VERIFY(!ui::forms().loaded<lobby::CardLobby>());
        QVERIFY(!ui::forms().loaded<TicketStatusWindow>());
    }

    // A click on a ticket's barcode (the grid's fixed column) picks that ticket's row before any
    // command runs, while another ticket was picked: each command acts on the ticket clicked, never
    // on the one picked before. A click on the head row picks no ticket: each command asks for one
    // and acts on none.
    void commands_actOnTheTicketClicked_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("onHead"); // the click is on the head row's BARCODE, no ticket picked
        QTest::addColumn<QString>("asked");
        const struct {
            const char* command;
            const char* asked;
        } commands[] = {{"CANCEL", "Select Barcode To Cancel Ticket"},
                        {"CLAIM", "Select Barcode To Claim Ticket"},
                        {"PLAY DETAILS", "No Details Of Barcode Found Contact Disrtibutor"},
                        {"PRINT", "Select Barcode To Reprint Ticket"},
                        {"REPEAT", "Invalid selected Barcode!!!"}};
        for (const auto& c : commands) {
            QTest::addRow("%s, the barcode of another ticket than the one picked", c.command)
                << c.command << false << "";
            QTest::addRow("%s, the head row", c.command) << c.command << true << c.asked;
        }
    }
    void commands_actOnTheTicketClicked() {
        QFETCH(QString, command);
        QFETCH(bool, onHead);
        QFETCH(QString, asked);
        VX_LOBBY(m, f.open(QTime(10, 0, 5)));
        const QString a = sell12(m, {{1, 3}});         // KH * 3: no win on KS
        const QString b = sell12(m, {{0, 1}, {5, 2}}); // KS * 1 wins 20 on KS
        QVERIFY(!a.isEmpty() && !b.isEmpty());
        if (command == "CLAIM") {
            f.at(QTime(10, 10, 30));
            RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD12', 2, 61, 'KS', 'n')");
        }
        paper.clear();
        app::session().printflag = true;
        app::session().tktfullprint = "Y";
        TicketStatusWindow& w = statusWindow(m);
        QCOMPARE(column(w, TicketStatusWindow::Barcode), QStringList({b, a}));
        const QString aListed = w.LASTTEN.TextMatrix(2, TicketStatusWindow::Status);
        if (onHead) {
            QTest::mouseClick(viewport(w), Qt::LeftButton, {}, cellPoint(w, 0, TicketStatusWindow::Barcode));
            QCOMPARE(w.selectedBarcode(), QString());
        } else {
            // A is picked on one of its other cells, then B's barcode is clicked.
            QTest::mouseClick(viewport(w), Qt::LeftButton, {}, cellPoint(w, 2, TicketStatusWindow::Game));
            QCOMPARE(w.selectedBarcode(), a);
            QTest::mouseClick(viewport(w), Qt::LeftButton, {}, cellPoint(w, 1, TicketStatusWindow::Barcode));
            QCOMPARE(w.LASTTEN.RowSel(), 1);
            QCOMPARE(w.selectedBarcode(), b);
            QCOMPARE(w.barcode.Text(), b);
        }
        const std::map<QString, ui::CommandButton*> buttons{{"CANCEL", &w.CANCEL},
                                                            {"CLAIM", &w.CLAIM},
                                                            {"PLAY DETAILS", &w.vpd},
                                                            {"PRINT", &w.btnreprint},
                                                            {"REPEAT", &w.repeat}};
        const bool says = onHead || command == "CANCEL" || command == "CLAIM";
        if (says) boxes.answer(ui::vbOK);
        press(*buttons.at(command));
        // Ticket A is never touched: not on the server, not in the list.
        QVERIFY(!serverTaken(a));
        QCOMPARE(w.LASTTEN.TextMatrix(2, TicketStatusWindow::Status), aListed);
        if (onHead) {
            QCOMPARE(boxes.texts(), QStringList{asked});
            QVERIFY(!serverTaken(b));
            QVERIFY(paper.jobs().isEmpty());
            QVERIFY(!w.frmpd.Visible());
            QCOMPARE(f.board12().quantity(), qint64(0));
            return;
        }
        if (command == "CANCEL" || command == "CLAIM") {
            QCOMPARE(boxes.texts(), QStringList{command == "CANCEL" ? "Ticket Cancelled Successfully!!!"
                                                                    : "Claimed Amount Rs. \r\nTotal=Rs.20"});
            QVERIFY(serverTaken(b));
            QCOMPARE(w.LASTTEN.TextMatrix(1, TicketStatusWindow::Status), serverStatus(b));
        } else {
            QVERIFY(boxes.boxes().isEmpty());
            QVERIFY(!serverTaken(b));
        }
        if (command == "PLAY DETAILS") {
            QVERIFY(w.frmpd.Visible());
            QCOMPARE(w.txtpd.Caption(), w.LASTTEN.TextMatrix(1, TicketStatusWindow::PlayDetails));
            QVERIFY(w.txtpd.Caption().contains("KS * 1"));
        }
        if (command == "PRINT") {
            QCOMPARE(paper.jobs().size(), 1);
            QCOMPARE(testsupport::decodeCode39(paper.render(0)), QStringList{b});
        }
        if (command == "REPEAT") {
            QCOMPARE(f.board12().cells[0].Text(), QString("1"));
            QCOMPARE(f.board12().cells[5].Text(), QString("2"));
            QCOMPARE(f.board12().cells[1].Text(), QString());
        }
    }

    // The list filled again while a cancel waits for the server (its wait frame painting): the
    // status goes on the cancelled ticket's row where it now stands, no other row's.
    void cancel_statusOnTheTicketsRowAfterARefill() {
        VX_LOBBY(m, f.open(QTime(10, 0, 5)));
        const QString code = sell12(m, {{0, 2}});
        QVERIFY(!code.isEmpty());
        TicketStatusWindow& w = statusWindow(m);
        pick(w, 1);
        // A ticket of a later draw comes in and is listed first when the list is filled again.
        addLocal({{"2026-12-17", "1111", 70, "CARD12", "2.00", "KH * 1", 2}});
        bool refilled = false;
        // A timer of this test's own: when the cancel waits for nothing, it goes with the test
        // instead of clicking into the next one.
        QTimer during;
        during.setSingleShot(true);
        connect(&during, &QTimer::timeout, this, [&] {
            QTest::mouseClick(w.dwub.widget(), Qt::LeftButton);
            QTest::mouseClick(w.tdbar.widget(), Qt::LeftButton);
            refilled = true;
        });
        during.start(0);
        boxes.answer(ui::vbOK);
        press(w.CANCEL);
        QVERIFY(refilled);
        QCOMPARE(boxes.texts(), QStringList{"Ticket Cancelled Successfully!!!"});
        QCOMPARE(column(w, TicketStatusWindow::Barcode), QStringList({"1111", code}));
        QCOMPARE(w.LASTTEN.TextMatrix(1, TicketStatusWindow::Status), QString("NA"));
        QCOMPARE(w.LASTTEN.TextMatrix(2, TicketStatusWindow::Status), serverStatus(code));
        QVERIFY(!serverStatus(code).isEmpty());
    }

    // A row the operator picks fills the barcode box; PLAY DETAILS shows the ticket's stored bet
    // text, the close box hides it; a barcode without a local ticket is said so.
    void playDetails_ofThePickedRow() {
        VX_LOBBY(m, f.open(QTime(10, 0, 5)));
        addLocal({{"2026-12-17", "1111", 64, "CARD12", "2.00", "KS * 2,QH * 5", 14}});
        TicketStatusWindow& w = statusWindow(m);
        QCOMPARE(w.barcode.Text(), QString("Enter Barcode For PLay Details"));
        boxes.answer(ui::vbOK);
        press(w.vpd);
        QCOMPARE(boxes.texts(), QStringList{"No Details Of Barcode Found Contact Disrtibutor"});
        QCOMPARE(boxes.last().caption, QString("Rolvanta"));
        QVERIFY(!w.frmpd.Visible());
        QTest::mouseClick(viewport(w), Qt::LeftButton, {}, cellPoint(w, 1, TicketStatusWindow::Game));
        QCOMPARE(w.LASTTEN.RowSel(), 1);
        QCOMPARE(w.barcode.Text(), QString("1111"));
        QCOMPARE(w.barcode.ForeColor(), QColor(0, 0, 0));
        QCOMPARE(w.selectedBarcode(), QString("1111"));
        press(w.vpd);
        QCOMPARE(boxes.boxes().size(), 1);
        QVERIFY(w.frmpd.Visible());
        QCOMPARE(w.txtpd.Caption(), QString("KS * 2,QH * 5"));
        click(w.frmclose);
        QVERIFY(!w.frmpd.Visible());
        // Clicking into the box clears it.
        click(w.barcode);
        QVERIFY(w.barcode.hasFocus());
        QCOMPARE(w.barcode.Text(), QString());
        boxes.answer(ui::vbOK);
        press(w.vpd);
        QCOMPARE(boxes.boxes().size(), 2);
    }

    // Esc closes the window from the keyboard, as it closes the reports, whichever of its controls
    // has the focus; with the play details up, the first Esc closes them and the window stays.
    void escape_closesTheWindow_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("details");
        QTest::newRow("on the options") << "tdbar" << false;
        QTest::newRow("in the barcode box") << "barcode" << false;
        QTest::newRow("on the list") << "LASTTEN" << false;
        QTest::newRow("on a command") << "CLAIM" << false;
        QTest::newRow("over the play details") << "LASTTEN" << true;
    }
    void escape_closesTheWindow() {
        QFETCH(QString, focus);
        QFETCH(bool, details);
        VX_LOBBY(m, f.open(QTime(10, 0, 5)));
        addLocal({{"2026-12-17", "1111000000000001", 64, "CARD12", "2.00", "KS * 2", 4}});
        TicketStatusWindow& w = statusWindow(m);
        QVERIFY(w.Visible());
        pick(w, 1);
        if (details) {
            press(w.vpd);
            QVERIFY(w.frmpd.Visible());
        }
        ui::Control* target = focus == "tdbar"     ? static_cast<ui::Control*>(&w.tdbar)
                              : focus == "barcode" ? static_cast<ui::Control*>(&w.barcode)
                              : focus == "CLAIM"   ? static_cast<ui::Control*>(&w.CLAIM)
                                                   : static_cast<ui::Control*>(&w.LASTTEN);
        QVERIFY(target->SetFocus());
        const auto escape = [] {
            ui::Control* focused = ui::activeControl();
            QVERIFY2(focused && focused->hasWidget(), "nothing has the keyboard");
            QTest::keyClick(focused->widget(), Qt::Key_Escape);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        if (details) {
            escape();
            QCOMPARE(ui::forms().loaded<TicketStatusWindow>(), &w);
            QVERIFY(!w.frmpd.Visible());
            QVERIFY(w.LASTTEN.SetFocus());
        }
        escape();
        QVERIFY(!ui::forms().loaded<TicketStatusWindow>());
        QVERIFY(m.Visible());
        QCOMPARE(boxes.texts(), QStringList());
    }

    // The list's heads grow with the screen as the window does: on a 1920 x 1080 screen the
    // letters of a head stand taller than on the 1024 x 768 design by the screen's scale.
    void heads_growWithTheScreen() {
        VX_LOBBY(m, f.open(QTime(10, 0, 5)));
        const auto unscaled = qScopeGuard([] { ui::setScreenSizeForTest(0, 0); });
        // The height of the red letters of the head "BARCODE" as the list shows them.
        const auto head = [&](QSize screen) {
            ui::setScreenSizeForTest(screen.width(), screen.height());
            TicketStatusWindow& w = statusWindow(m);
            const QImage shot = viewport(w)->grab().toImage();
            const QRect cell(0, 0, int(w.LASTTEN.ColWidth(0) / 15 + 0.5),
                             int(w.LASTTEN.RowHeight(0) / 15 + 0.5));
            QRect ink;
            for (int y = cell.top(); y <= cell.bottom() && y < shot.height(); ++y)
                for (int x = cell.left(); x <= cell.right() && x < shot.width(); ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    if (c.red() > 180 && c.green() < 90 && c.blue() < 90) ink |= QRect(x, y, 1, 1);
                }
            ui::forms().unload<TicketStatusWindow>();
            return ink.height();
        };
        const int design = head(QSize(1024, 768)), wide = head(QSize(1920, 1080));
        QVERIFY2(design > 5 && wide >= design * 1.35,
                 qPrintable(QString("the head's letters are %1 pixels high at 1024 x 768, %2 at 1920 x 1080")
                                .arg(design)
                                .arg(wide)));
    }

    // Typed into the barcode box after "12": letters and digits go in, Backspace takes one back,
    // anything else is dropped; Tab goes on to the next control.
    void barcodeBox_takesLettersAndDigitsOnly_data() {
        QTest::addColumn<int>("key");      // the key struck
        QTest::addColumn<QString>("text"); // the character it carries
        QTest::addColumn<int>("ascii");    // its KeyAscii
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QString>("after"); // the box's text afterwards
        QTest::newRow("digit") << int(Qt::Key_7) << "7" << int('7') << true << "127";
        QTest::newRow("upper") << int(Qt::Key_K) << "K" << int('K') << true << "12K";
        QTest::newRow("lower") << int(Qt::Key_Q) << "q" << int('q') << true << "12q";
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << "\b" << 8 << true << "1";
        QTest::newRow("tab") << int(Qt::Key_Tab) << "\t" << 9 << true << "12";
        QTest::newRow("enter") << int(Qt::Key_Return) << "\r" << 13 << false << "12";
        QTest::newRow("blank") << int(Qt::Key_Space) << " " << int(' ') << false << "12";
        QTest::newRow("star") << int(Qt::Key_Asterisk) << "*" << int('*') << false << "12";
        QTest::newRow("comma") << int(Qt::Key_Comma) << "," << int(',') << false << "12";
    }
    void barcodeBox_takesLettersAndDigitsOnly() {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, ascii);
        QFETCH(bool, passes);
        QFETCH(QString, after);
        VX_LOBBY(m, f.open(QTime(10, 0, 5)));
        TicketStatusWindow& w = statusWindow(m);
        click(w.barcode);
        QTest::keyClicks(w.barcode.widget(), "12");
        QCOMPARE(w.barcode.Text(), QString("12"));
        QTest::sendKeyEvent(QTest::Click, w.barcode.widget(), Qt::Key(key), text, Qt::NoModifier);
        QCOMPARE(w.barcode.Text(), after);
        QCOMPARE(w.barcode.hasFocus(), key != Qt::Key_Tab);
        // The filter's own rule, called directly: Enter and Tab leave no trace in the text (Tab
        // raises no KeyPress at all), so only the handler shows which of them it passes.
        if (key == Qt::Key_Return || key == Qt::Key_Tab) {
            int keyAscii = ascii;
            w.barcode_KeyPress(keyAscii);
            QCOMPARE(keyAscii, passes ? ascii : 0);
        }
        // A right press locks it, a left one unlocks it.
        click(w.barcode, Qt::RightButton);
        QVERIFY(w.barcode.Locked());
        click(w.barcode, Qt::LeftButton);
        QVERIFY(!w.barcode.Locked());
    }

    // A typed barcode longer than any ticket's, and a bet text kept here or on the server longer than
    // any ticket's: each is refused in words before a lookup or a parse, and nothing is shown,
    // staked or printed from it.
    void hostileInput_data() {
        QTest::addColumn<QString>("step"); // details, repeat, reprint
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");   // the local copy's bet text
        QTest::addColumn<QString>("served"); // the server's bet text
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("caption");
        const QString fine = "KS * 2,QH * 5";
        const QString huge = testsupport::betListOfLength("KS", 1'000'000);
        const QString hugeRefused = "The bet text of ticket 1111 has 1000000 characters, more than a ticket "
                                    "can hold (8007): it is not "
                                    "read.";
        QTest::newRow("typed barcode of 21 characters")
            << "details"
            << "ABCDEFGHIJ12345678901" << fine << fine
            << "A barcode has at most 20 characters: ABCDEFGHIJ12345678901 is not a ticket's barcode."
            << "Rolvanta";
        QTest::newRow("typed barcode of 40 characters")
            << "details" << QString(40, '7') << fine << fine
            << "A barcode has at most 20 characters: " + QString(40, '7') + " is not a ticket's barcode."
            << "Rolvanta";
        QTest::newRow("kept text of a megabyte, its details")
            << "details"
            << "" << huge << fine << hugeRefused << "Rolvanta";
        QTest::newRow("kept text of a megabyte, its repeat")
            << "repeat"
            << "" << huge << fine << hugeRefused << "Rolvanta";
        QTest::newRow("server's text one over its field, its duplicate")
            << "reprint"
            << "" << fine << testsupport::betListOfLength("KS", 8001)
            << "The bet text of ticket 1111 has 8001 characters, more than a ticket can hold (8000): it is "
               "not "
               "read."
            << "Vavoruv Edirizuzodu";
    }
    void hostileInput() {
        QFETCH(QString, step);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, served);
        QFETCH(QString, message);
        VX_LOBBY(m, f.open(QTime(10, 0, 5)));
        addLocal({{"2026-12-17", "1111", 64, "CARD12", "2.00", kept, 14}});
        addSold({{"1001", "2026-12-17", "1111", 64, "CARD12", served}});
        app::session().printflag = true;
        app::session().tktfullprint = "Y";
        paper.clear();
        TicketStatusWindow& w = statusWindow(m);
        // A kept text too long to be a ticket's is not listed either: the list says why.
        QCOMPARE(w.LASTTEN.TextMatrix(1, TicketStatusWindow::PlayDetails),
                 kept.size() > 8007 ? message : kept);
        if (typed.isEmpty()) {
            QTest::mouseClick(viewport(w), Qt::LeftButton, {}, cellPoint(w, 1, TicketStatusWindow::Game));
            QCOMPARE(w.selectedBarcode(), QString("1111"));
        } else {
            QTest::mouseClick(w.barcode.widget(), Qt::LeftButton);
            QVERIFY(w.barcode.hasFocus());
            QTest::keyClicks(w.barcode.widget(), typed);
            QCOMPARE(w.barcode.Text(), typed);
        }
        ui::CommandButton& button = step == "details" ? w.vpd : step == "repeat" ? w.repeat : w.btnreprint;
        boxes.answer(ui::vbOK);
        QTest::mouseClick(button.widget(), Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList{message});
        QTEST(boxes.last().caption, "caption");
        QVERIFY(!w.frmpd.Visible());
        QCOMPARE(f.board12().quantity(), qint64(0));
        QVERIFY(paper.jobs().isEmpty());
    }

    // The pending tickets of a date: the outlet's unsettled tickets and unclaimed winners of that
    // day, in the order sold; never a loser, a claimed or cancelled ticket, another outlet's or
    // another day's.
    void pending_listsTheDatesUnpaidTickets() {
        addSold({{"1001", "2026-12-16", "900001", 61, "CARD12", "KS * 2"},
                 {"1001", "2026-12-16", "900002", 62, "CARD12", "KS * 1", 40, "KS", "y3", "Y", "WIN"},
                 {"1001", "2026-12-16", "900003", 63, "CARD12", "KH * 1", 0, "KS", "N", "N", "NO WIN"},
                 {"1001", "2026-12-16", "900004", 64, "CARD12", "KS * 1", 20, "KS", "N", "Y", "CLAIMED"},
                 {"1001", "2026-12-16", "900005", 65, "CARD12", "KS * 1", {}, {}, {}, {}, "CANCELLED"},
                 {"1002", "2026-12-16", "900006", 66, "CARD12", "KS * 1"},
                 {"1001", "2026-12-15", "900007", 67, "CARD12", "KS * 1"}});
        RefServer::get().admin("UPDATE trans_details SET claimed_at = sold_at WHERE barcode = '900004'");
        RefServer::get().admin("UPDATE trans_details SET cancelled_at = sold_at WHERE barcode = '900005'");
        VX_LOBBY(m, f.open(QTime(10, 0, 5)));
        addLocal({{"2026-12-17", "1111", 64, "CARD12", "2.00", "KS * 2", 4, 40, "KS", "y3", "Y", "WIN"},
                  {"2026-12-17", "2222", 63, "CARD12", "2.00", "KH * 1", 2},
                  {"2026-12-17", "3333", 62, "CARD12", "2.00", "KH * 1", 2}});
        TicketStatusWindow& w = statusWindow(m);
        click(w.dwub);
        QVERIFY(w.dwub.Value());
        QVERIFY(w.btnsub.Enabled());
        QVERIFY(w.bdate.Enabled());
        QVERIFY(!w.repeat.Enabled());
        QCOMPARE(column(w, 0), QStringList({"1111", "2222", "3333"})); // until VIEW PENDING
        w.bdate.setValue(QDate(2026, 12, 16));
        press(w.btnsub);
        QVERIFY(boxes.boxes().isEmpty());
        QCOMPARE(w.LASTTEN.Rows(), 3);
        QCOMPARE(row(w, 1), QStringList({"900001", "61", "CARD12", "2.00", "KS * 2", "14", "NA", "NA", "NA",
                                         "NA", "NA"}));
        QCOMPARE(row(w, 2), QStringList({"900002", "62", "CARD12", "2.00", "KS * 1", "14", "40", "KS", "y3",
                                         "Y", "WIN"}));
        QCOMPARE(w.LASTTEN.CellForeColor(2, TicketStatusWindow::Jackpot), QColor(255, 0, 0));
        QCOMPARE(w.LASTTEN.CellBackColor(2, TicketStatusWindow::Win), QColor(0, 255, 0));
        // The colours of the list before are gone from the rows now on view.
        QVERIFY(!w.LASTTEN.CellForeColor(1, TicketStatusWindow::Jackpot).isValid());
        QVERIFY(!w.LASTTEN.CellBackColor(1, TicketStatusWindow::Win).isValid());
        QCOMPARE(w.selectedBarcode(), QString());
        QVERIFY(!ui::forms().loaded<app::WaitBox>());
        // Back to today's list.
        click(w.tdbar);
        QCOMPARE(column(w, 0), QStringList({"1111", "2222", "3333"}));
        QVERIFY(!w.btnsub.Enabled());
        QVERIFY(!w.bdate.Enabled());
        QVERIFY(w.repeat.Enabled());
    }

    // A date without pending tickets, a refusal and a failed call each say so and leave an
    // empty list: never the list before, never "no tickets" for a failure.
    void pending_answersWithoutTickets_data() {
        QTest::addColumn<int>("how");
        QTest::addColumn<QString>("message");
        QTest::newRow("none that day") << 0 << "No Pending Barcode on This Date!!!";
        QTest::newRow("refused") << 1 << "Invalid Retailer Id";
        QTest::newRow("call failed") << 2 << "";
    }
    void pending_answersWithoutTickets() {
        QFETCH(int, how);
        QFETCH(QString, message);
        addSold({{"1001", "2026-12-16", "900001", 61, "CARD12", "KS * 2"}});
        VX_LOBBY(m, f.open(QTime(10, 0, 5)));
        addLocal({{"2026-12-17", "1111", 64, "CARD12", "2.00", "KS * 2", 4, 40, "KS", "y3", "Y", "WIN"}});
        TicketStatusWindow& w = statusWindow(m);
        click(w.dwub);
        w.bdate.setValue(how == 0 ? QDate(2026, 12, 10) : QDate(2026, 12, 16));
        if (how == 1) app::session().clientid = "9999";
        if (how == 2) app::session().serverdb().close();
        boxes.answer(ui::vbOK);
        press(w.btnsub);
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.last().caption, QString("Vexomar"));
        if (message.isEmpty()) {
            QVERIFY(!boxes.last().text.isEmpty());
            QVERIFY(boxes.last().text != "No Pending Barcode on This Date!!!");
        } else {
            QCOMPARE(boxes.last().text, message);
        }
        QCOMPARE(w.LASTTEN.Rows(), 2);
        QCOMPARE(row(w, 1), QStringList(TicketStatusWindow::kColumns, QString()));
        QVERIFY(!w.LASTTEN.CellBackColor(1, TicketStatusWindow::Win).isValid());
        QCOMPARE(row(w, 0).value(0), QString("BARCODE"));
        QVERIFY(!ui::forms().loaded<app::WaitBox>());
    }

    // The duplicate of a ticket sold here: its lines from the server's record, its bet lines
    // with full print on, and a barcode that reads back as the ticket's.
    void duplicate_printsTheServersRecord_data() {
        QTest::addColumn<QString>("fullPrint");
        QTest::addColumn<bool>("betLines");
        QTest::newRow("Y") << "Y" << true;
        QTest::newRow("y") << "y" << true;
        QTest::newRow("N") << "N" << false;
        QTest::newRow("yes") << "yes" << false;
        QTest::newRow("empty") << "" << false;
    }
    void duplicate_printsTheServersRecord() {
        QFETCH(QString, fullPrint);
        QFETCH(bool, betLines);
        VX_LOBBY(m, f.open(QTime(10, 0, 5)));
        const QString code = sell12(m, {{0, 2}, {5, 5}, {6, 1}, {1, 3}, {8, 4}});
        QVERIFY(!code.isEmpty());
        paper.clear();
        app::session().printflag = true;
        app::session().tktfullprint = fullPrint;
        TicketStatusWindow& w = statusWindow(m);
        pick(w, 1);
        press(w.btnreprint);
        QVERIFY(boxes.boxes().isEmpty());
        QVERIFY(!w.pfrm.Visible());
        QCOMPARE(paper.jobs().size(), 1);
        const QString rule(56, '-');
        QStringList expected{"    Vexomar", "ID: 1001", "Draw On: 17/12/2026     MRP:2.00",
                             "Draw No.61          GAME: CARD12"};
        if (betLines)
            expected << rule << "KS * 2    KH * 3    QH * 5    QC * 1    "
                     << "JS * 4";
        expected << rule << "  QTY.:15     PLAY RS.:30" << rule;
        const QStringList lines = jobLines(0);
        QCOMPARE(lines.mid(0, expected.size()), expected);
        QVERIFY2(lines.value(expected.size()).startsWith("  PRINT:17/12/2026 10:00:"),
                 qPrintable(lines.value(expected.size())));
        QCOMPARE(lines.mid(expected.size() + 1),
                 QStringList({"  This is Duplicate Ticket of Orginal!!!", "", "", ""}));
        QCOMPARE(paper.jobs()[0].items[0].fontSize, 20.0);
        QCOMPARE(paper.jobs()[0].items[1].fontSize, 10.0);
        QCOMPARE(paper.jobs()[0].items[2].fontSize, 8.0);
        QCOMPARE(testsupport::decodeCode39(paper.render(0)), QStringList{code});
    }

    // Nothing selected, Print off, another outlet's ticket, a failed lookup: each is said (or,
    // with Print off, nothing printed) and a failure is never taken for a missing ticket.
    void duplicate_withoutATicketToPrint_data() {
        QTest::addColumn<int>("how");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("no row picked") << 0 << QStringList{"Select Barcode To Reprint Ticket"};
        QTest::newRow("print off") << 1 << QStringList{};
        QTest::newRow("another outlet's") << 2 << QStringList{"No Ticket To Reprint!!!"};
        QTest::newRow("lookup failed") << 3 << QStringList{"*"};
    }
    void duplicate_withoutATicketToPrint() {
        QFETCH(int, how);
        QFETCH(QStringList, messages);
        VX_LOBBY(m, f.open(QTime(10, 0, 5)));
        const QString code = sell12(m, {{0, 2}});
        paper.clear();
        app::session().printflag = how != 1;
        TicketStatusWindow& w = statusWindow(m);
        if (how != 0) pick(w, 1);
        if (how == 2) RefServer::get().admin("UPDATE trans_details SET rid = '1002'");
        if (how == 3) app::session().serverdb().close();
        if (!messages.isEmpty()) boxes.answer(ui::vbOK);
        press(w.btnreprint);
        if (messages == QStringList{"*"}) {
            QCOMPARE(boxes.boxes().size(), 1);
            QVERIFY(!boxes.last().text.isEmpty());
            QVERIFY(boxes.last().text != "No Ticket To Reprint!!!");
        } else {
            QCOMPARE(boxes.texts(), messages);
        }
        for (const auto& b : boxes.boxes())
            QCOMPARE(b.caption, QString("Vavoruv Edirizuzodu"));
        QVERIFY(paper.jobs().isEmpty());
        QVERIFY(!paper.openJob());
        QVERIFY(!w.pfrm.Visible());
    }

    // A claim from the window: a drawn winner is paid once (its amount said, the status in the
    // list and the local copy, the balance, the receipt when the lobby's Print is ticked); an
    // undrawn ticket, a second claim and a failed call are said and change nothing.
    void claim_paysADrawnWinnerOnce_data() {
        QTest::addColumn<bool>("printTicked");
        QTest::newRow("Print ticked") << true;
        QTest::newRow("Print not ticked") << false;
    }
    void claim_paysADrawnWinnerOnce() {
        QFETCH(bool, printTicked);
        VX_LOBBY(m, f.open(QTime(10, 0, 5)));
        const QString code = sell12(m, {{0, 2}}); // KS * 2 for draw 61 (10:10)
        QVERIFY(!code.isEmpty());
        QCOMPARE(app::session().outletbal, 9996.0);
        QCOMPARE(m.tp.Value(), 1); // ticked as the lobby opens
        if (!printTicked) click(m.tp);
        QCOMPARE(m.tp.Value(), printTicked ? 1 : 0);
        paper.clear();
        TicketStatusWindow& w = statusWindow(m);
        boxes.answer(ui::vbOK);
        press(w.CLAIM); // no row picked yet
        QCOMPARE(boxes.texts(), QStringList{"Select Barcode To Claim Ticket"});
        pick(w, 1);
        boxes.answer(ui::vbOK);
        press(w.CLAIM);
        QCOMPARE(boxes.last().text, QString("Result Not Declared"));
        QCOMPARE(boxes.last().caption, QString("Rolvanta"));
        QCOMPARE(w.LASTTEN.TextMatrix(1, TicketStatusWindow::Status), QString("NA"));
        QCOMPARE(app::session().outletbal, 9996.0);

        f.at(QTime(10, 10, 30));
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD12', 2, 61, 'KS', 'n')");
        boxes.clear();
        boxes.answer(ui::vbOK);
        press(w.CLAIM);
        QCOMPARE(boxes.texts(), QStringList{"Claimed Amount Rs. \r\nTotal=Rs.40"});
        QCOMPARE(boxes.last().caption, QString("Rolvanta"));
        QVERIFY(!w.pfrm.Visible());
        const QString status = RefServer::get()
                                   .admin("SELECT status1 FROM trans_details WHERE barcode = ?", {code})
                                   .field(0)
                                   .toString();
        QVERIFY(!status.isEmpty());
        QCOMPARE(w.LASTTEN.TextMatrix(1, TicketStatusWindow::Status), status);
        QCOMPARE(
            f.terminal().local().scalar("select STATUS from lastten where BARCODE = ?", {code}).toString(),
            status);
        QCOMPARE(app::session().outletbal, 10036.0);
        if (printTicked) {
            QCOMPARE(paper.jobs().size(), 1);
            QStringList lines;
            for (const media::PrintItem& item : paper.jobs()[0].items)
                lines << item.text;
            QCOMPARE(lines, QStringList({"Claimed ID:1001TNO:" + code, "Claimed Amount: Total=Rs.40",
                                         "Claimed On " + status}));
        } else {
            QVERIFY(paper.jobs().isEmpty());
        }

        // A second claim is the server's to refuse; nothing moves.
        boxes.clear();
        boxes.answer(ui::vbOK);
        press(w.CLAIM);
        QVERIFY2(boxes.last().text.startsWith("Ticket Already Claimed"), qPrintable(boxes.last().text));
        QCOMPARE(app::session().outletbal, 10036.0);
        // A failed call shows its reason in the window, with no lost-connection dialog.
        app::session().serverdb().close();
        boxes.clear();
        boxes.answer(ui::vbOK);
        press(w.CLAIM);
        QCOMPARE(boxes.boxes().size(), 1);
        QVERIFY(!boxes.last().text.isEmpty());
        QCOMPARE(boxes.last().caption, QString("Rolvanta"));
        QVERIFY(!ui::forms().loaded<app::ConnectionLostDialog>());
        QVERIFY(!w.pfrm.Visible());
        QCOMPARE(paper.jobs().size(), printTicked ? 1 : 0);
    }

    // While a claim waits for the server (its wait frame painting), a second click on CLAIM and a
    // Buy in the lobby both wait their turn: the ticket is claimed once and nothing is sold.
    void claim_runsOncePerClickAndAlone() {
        VX_LOBBY(m, f.open(QTime(10, 0, 5)));
        const QString code = sell12(m, {{0, 2}});
        QVERIFY(!code.isEmpty());
        f.at(QTime(10, 10, 30));
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD12', 2, 61, 'KS', 'n')");
        TicketStatusWindow& w = statusWindow(m);
        pick(w, 1);
        testsupport::type(f.board12().cells[3], "4");
        const int sold = f.serverTickets();
        bool nestedRan = false;
        // A timer of this test's own: when the claim waits for nothing, it goes with the test
        // instead of clicking into the next one.
        QTimer during;
        during.setSingleShot(true);
        connect(&during, &QTimer::timeout, this, [&] {
            nestedRan = true;
            press(w.CLAIM);
            click(m.lblbuy);
        });
        during.start(0);
        boxes.answer(ui::vbOK);
        press(w.CLAIM);
        QVERIFY(nestedRan);
        QCOMPARE(boxes.texts(), QStringList{"Claimed Amount Rs. \r\nTotal=Rs.40"});
        QCOMPARE(f.serverTickets(), sold);
        QCOMPARE(f.board12().cells[3].Text(), QString("4"));
        QCOMPARE(app::session().outletbal, 10036.0);
        // A sale's wait box on screen keeps the window's commands from starting.
        ui::forms().get<app::WaitBox>().Show();
        press(w.CLAIM);
        press(w.CANCEL);
        press(w.btnreprint);
        QCOMPARE(boxes.boxes().size(), 1);
        ui::forms().unload<app::WaitBox>();
    }

    // A cancel from the window: the amount comes back and the status shows; a second cancel and a
    // ticket whose draw has closed are refused with the server's text.
    void cancel_refundsAnOpenTicketOnce() {
        VX_LOBBY(m, f.open(QTime(10, 0, 5)));
        const QString first = sell12(m, {{0, 2}});
        const QString second = sell12(m, {{1, 1}});
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        QCOMPARE(app::session().outletbal, 9994.0);
        TicketStatusWindow& w = statusWindow(m);
        QCOMPARE(column(w, 0), QStringList({second, first}));
        boxes.answer(ui::vbOK);
        press(w.CANCEL);
        QCOMPARE(boxes.texts(), QStringList{"Select Barcode To Cancel Ticket"});
        pick(w, 2);
        boxes.clear();
        boxes.answer(ui::vbOK);
        press(w.CANCEL);
        QCOMPARE(boxes.texts(), QStringList{"Ticket Cancelled Successfully!!!"});
        QCOMPARE(boxes.last().caption, QString("Rolvanta"));
        QCOMPARE(app::session().outletbal, 9998.0);
        QCOMPARE(w.LASTTEN.TextMatrix(2, TicketStatusWindow::Status), QString("CANCELLED"));
        QCOMPARE(w.LASTTEN.TextMatrix(1, TicketStatusWindow::Status), QString("NA"));
        QCOMPARE(
            f.terminal().local().scalar("select STATUS from lastten where BARCODE = ?", {first}).toString(),
            QString("CANCELLED"));
        boxes.clear();
        boxes.answer(ui::vbOK);
        press(w.CANCEL);
        QCOMPARE(boxes.texts(), QStringList{"Ticket Already Cancelled"});
        QCOMPARE(app::session().outletbal, 9998.0);
        // Once its draw has closed, the other ticket stays sold.
        f.at(QTime(10, 10, 30));
        pick(w, 1);
        boxes.clear();
        boxes.answer(ui::vbOK);
        press(w.CANCEL);
        QCOMPARE(boxes.texts(), QStringList{"Draw Closed"});
        QCOMPARE(w.LASTTEN.TextMatrix(1, TicketStatusWindow::Status), QString("NA"));
        QCOMPARE(app::session().outletbal, 9998.0);
        QVERIFY(paper.jobs().size() == 2); // the two sales' tickets, nothing for the cancels
    }

    // A claim or a cancel that fails: before the server's answer it shows the error; after the
    // server has settled the ticket (its local copy failing) it says the ticket is settled and the
    // balance and the list follow the server. Each command says it under its own caption.
    void settle_failures_data() {
        QTest::addColumn<bool>("claim");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("said");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("caption");
        QTest::newRow("claim, server") << true << "server"
                                       << "" << int(ui::vbInformation) << "Rolvanta";
        QTest::newRow("claim, local copy") << true << "local"
                                           << "is claimed, but " << int(ui::vbInformation) << "Rolvanta";
        QTest::newRow("cancel, server") << false << "server"
                                        << "" << int(ui::vbOKOnly) << "Vexomar";
        QTest::newRow("cancel, local copy") << false << "local"
                                            << "is cancelled, but " << int(ui::vbOKOnly) << "Vexomar";
    }
    void settle_failures() {
        QFETCH(bool, claim);
        QFETCH(QString, fault);
        QFETCH(QString, said);
        QFETCH(int, style);
        QFETCH(QString, caption);
        VX_LOBBY(m, f.open(QTime(10, 0, 5)));
        const QString code = sell12(m, {{0, 2}}); // KS * 2 for draw 61 (10:10)
        QVERIFY(!code.isEmpty());
        QCOMPARE(app::session().outletbal, 9996.0);
        if (claim) {
            f.at(QTime(10, 10, 30));
            RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD12', 2, 61, 'KS', 'n')");
        }
        TicketStatusWindow& w = statusWindow(m);
        pick(w, 1);
        if (fault == "server")
            app::session().serverdb().close();
        else
            f.terminal().local().execute("create trigger keep_status before update on lastten "
                                         "begin select raise(abort, 'disk I/O error'); end");
        const auto dropped =
            qScopeGuard([&] { f.terminal().local().execute("drop trigger if exists keep_status"); });
        boxes.answer(ui::vbOK);
        press(claim ? w.CLAIM : w.CANCEL);
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.last().style, style);
        QCOMPARE(boxes.last().caption, caption);
        QVERIFY(!boxes.last().text.isEmpty());
        QVERIFY(!w.pfrm.Visible());
        QVERIFY(!w.busy());
        if (fault == "server") {
            QVERIFY2(!boxes.last().text.startsWith("Ticket "), qPrintable(boxes.last().text));
            QCOMPARE(app::session().outletbal, 9996.0);
            QCOMPARE(w.LASTTEN.TextMatrix(1, TicketStatusWindow::Status), QString("NA"));
            return;
        }
        QVERIFY2(boxes.last().text.startsWith("Ticket " + code + " " + said), qPrintable(boxes.last().text));
        // The local file's failure in words, never the driver's text.
        QVERIFY2(boxes.last().text.endsWith(", but Database Error 1811,Contact Camp Office!!!"),
                 qPrintable(boxes.last().text));
        QCOMPARE(app::session().outletbal, claim ? 10036.0 : 10000.0);
        const QString status = serverStatus(code);
        QVERIFY(!status.isEmpty());
        QCOMPARE(w.LASTTEN.TextMatrix(1, TicketStatusWindow::Status), status);
    }

    // REPEAT adds the selected ticket's stakes onto its board when that board is on view; the
    // board's totals follow; another board on view is named instead.
    void repeat_ontoTheBoardOnView_data() {
        QTest::addColumn<games::GameId>("game");
        QTest::addColumn<QString>("gtype");
        QTest::addColumn<QString>("mrp");
        QTest::addColumn<QString>("play");
        QTest::addColumn<QList<int>>("cells"); // cell, stake after one repeat, ...
        QTest::addColumn<qint64>("quantity");  // the board's quantity after one repeat
        QTest::newRow("CARD12 at 2") << games::GameId::Card12m2 << "CARD12"
                                     << "2.00"
                                     << "KS * 2,QH * 5" << QList<int>{0, 2, 5, 5} << qint64(7);
        QTest::newRow("CARD12 at 5") << games::GameId::Card12m5 << "CARD12"
                                     << "5.00"
                                     << "JD * 3," << QList<int>{11, 3} << qint64(3);
        QTest::newRow("CARD20 at 5") << games::GameId::Card20m5 << "CARD20"
                                     << "5.00"
                                     << "AS * 1,TD * 3,AS * 2" << QList<int>{0, 3, 19, 3} << qint64(6);
        QTest::newRow("CARD120 at 2")
            << games::GameId::Card120m2 << "CARD120"
            << "2.00"
            << "JCA1 * 2,KHB5 * 3,QDB3 * 1" << QList<int>{0, 2, 119, 3, 89, 1} << qint64(6);
    }
    void repeat_ontoTheBoardOnView() {
        QFETCH(games::GameId, game);
        QFETCH(QString, gtype);
        QFETCH(QString, mrp);
        QFETCH(QString, play);
        QFETCH(QList<int>, cells);
        QFETCH(qint64, quantity);
        VX_LOBBY(m, f.open(QTime(10, 0, 5)));
        addLocal({{"2026-12-17", "1111", 64, gtype, mrp, play, 14}});
        TicketStatusWindow& w = statusWindow(m);
        pick(w, 1);
        // Another board on view: the ticket's board is named and nothing is staked.
        showBoard(m, game == games::GameId::Card20m5 ? games::GameId::Card12m2 : games::GameId::Card20m5);
        boards::LobbyBoard* other = m.boardOnView();
        QVERIFY(other);
        boxes.answer(ui::vbOK);
        press(w.repeat);
        QCOMPARE(boxes.texts(),
                 QStringList{"Go to: " + gtype + " Mrp: " + QString::number(int(mrp.toDouble())) +
                             " then Click Repeat Option!!!"});
        QCOMPARE(boxes.last().caption, QString("Vexomar"));
        QCOMPARE(other->quantity(), qint64(0));

        showBoard(m, game);
        boards::LobbyBoard* board = m.boardOnView();
        QVERIFY(board && board->game().id == game);
        press(w.repeat);
        for (int i = 0; i < cells.size(); i += 2)
            QCOMPARE(board->stakeCell(cells[i]).Text(), QString::number(cells[i + 1]));
        QCOMPARE(board->quantity(), quantity);
        // Again: every stake doubles.
        press(w.repeat);
        for (int i = 0; i < cells.size(); i += 2)
            QCOMPARE(board->stakeCell(cells[i]).Text(), QString::number(2 * cells[i + 1]));
        QCOMPARE(board->quantity(), 2 * quantity);
        QCOMPARE(boxes.boxes().size(), 1);
    }

    // Nothing picked, a code the board does not have, and the date-wise list.
    void repeat_withoutAStakeToPut() {
        VX_LOBBY(m, f.open(QTime(10, 0, 5)));
        addLocal({{"2026-12-17", "1111", 64, "CARD12", "2.00", "KS * 2,XX * 4", 14}});
        TicketStatusWindow& w = statusWindow(m);
        boxes.answer(ui::vbOK);
        press(w.repeat);
        QCOMPARE(boxes.texts(), QStringList{"Invalid selected Barcode!!!"});
        QCOMPARE(boxes.last().caption, QString("Rolvanta"));
        pick(w, 1);
        boxes.clear();
        boxes.answer(ui::vbOK);
        press(w.repeat);
        // The known code is staked; the unknown one lands on no cell and is named.
        QCOMPARE(boxes.texts(), QStringList{"Not on this board, so not repeated: XX"});
        QCOMPARE(f.board12().cells[0].Text(), QString("2"));
        QCOMPARE(f.board12().quantity(), qint64(2));
        click(w.dwub);
        QVERIFY(!w.repeat.Enabled());
    }

    // The window at the design size with today's list and with a pending list: every control
    // in its place, no caption cut.
    void screenshots() {
        ui::setScreenSizeForTest(1024, 768);
        const auto unscaled = qScopeGuard([] { ui::setScreenSizeForTest(0, 0); });
        addSold({{"1001", "2026-12-16", "900001", 61, "CARD12", "KS * 2"},
                 {"1001", "2026-12-16", "900002", 62, "CARD12", "KS * 1", 40, "KS", "y3", "Y", "WIN"}});
        VX_LOBBY(m, f.open(QTime(10, 0, 5)));
        addLocal({{"2026-12-17", "1111000000000001", 64, "CARD12", "2.00", "KS * 2,QH * 5", 14, 40, "KS",
                   "y3", "Y", "WIN"},
                  {"2026-12-17", "1111000000000002", 63, "CARD20", "5.00", "AS * 1", 5, 0, "TD", "N", "N",
                   "NO WIN"},
                  {"2026-12-17", "1111000000000003", 65, "CARD52", "2.00", "AS * 1", 2}});
        TicketStatusWindow& w = statusWindow(m);
        const QString dir = QString::fromLocal8Bit(qgetenv("VX_SCREENSHOTS"));
        auto check = [&](const QString& name) {
            QList<testsupport::Placed> placed;
            for (ui::OptionButton* o : {&w.tdbar, &w.dwub})
                placed << testsupport::Placed{o->Name(), o->widget(), o->Caption()};
            for (ui::CommandButton* b : {&w.btnsub, &w.CLAIM, &w.CANCEL, &w.vpd, &w.btnreprint, &w.repeat})
                placed << testsupport::Placed{b->Name(), b->widget(), b->Caption()};
            for (ui::Label* l : {&w.Label1_1, &w.tr_date, &w.Label1_2})
                placed << testsupport::Placed{l->Name(), l->widget(), l->Caption()};
            placed << testsupport::Placed{"bdate", w.bdate.widget()}
                   << testsupport::Placed{"barcode", w.barcode.widget()}
                   << testsupport::Placed{"LASTTEN", w.LASTTEN.widget()};
            const QImage shot = w.widget()->grab().toImage();
            QCOMPARE(shot.width(), 1015);
            if (!dir.isEmpty()) shot.save(dir + "/status1-" + name + ".png");
            const QString fault = testsupport::layoutFault(w.widget(), placed);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        };
        check("today");
        QVERIFY(!QTest::currentTestFailed());
        click(w.dwub);
        w.bdate.setValue(QDate(2026, 12, 16));
        press(w.btnsub);
        QCOMPARE(w.LASTTEN.Rows(), 3);
        check("pending");
    }
};

VX_TEST_MAIN(TestStatus)
#include "tst_status.moc"
