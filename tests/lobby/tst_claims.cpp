// The lobby's claim box, its cancel of the last ticket and its repeat of the board's last ticket,
// against the reference server; and claims and cancels whose link is cut.
#include "app/connectionlostdialog.h"
#include "app/session.h"
#include "lobby/cardlobby.h"
#include "platform/db/calldeadline.h"
#include "platform/os/settings.h"
#include "support/betlists.h"
#include "support/faultproxy.h"
#include "support/hotkeys.h"
#include "support/lobbyfixture.h"
#include "support/testmain.h"
#include "support/typing.h"
#include "support/waitboxwatch.h"

#include <QScopeGuard>
#include <QtTest>
#include <functional>

using lobby::CardLobby;
using testsupport::FaultProxy;
using testsupport::press;
using testsupport::RefServer;
using testsupport::WaitBoxWatch;

Q_DECLARE_METATYPE(FaultProxy::Cut)

namespace {

// Message boxes that run a step of the test the first time one comes up, as an operator's click
// that arrives while the box of a running transaction is on screen; then the scripted answers.
class StepInBox : public ui::Dialogs {
public:
    StepInBox(ui::Dialogs& inner, std::function<void()> step) : inner_(inner), step_(std::move(step)) {}
    int msgbox(const QString& text, int style, const QString& caption) override {
        if (auto step = std::exchange(step_, nullptr)) step();
        return inner_.msgbox(text, style, caption);
    }
    QString inputbox(const QString& prompt, const QString& caption, bool masked) override {
        return inner_.inputbox(prompt, caption, masked);
    }

private:
    ui::Dialogs& inner_;
    std::function<void()> step_;
};

// A left click on a control, as the operator gives it.
void click(ui::Control& c) {
    QTest::mouseClick(c.widget(), Qt::LeftButton);
}

} // namespace

class TestClaims : public QObject {
    Q_OBJECT

    testsupport::LobbyFixture f;
    testsupport::ScriptedDialogs& boxes = f.boxes;
    media::RecordingPrinter& paper = f.paper;
    std::unique_ptr<FaultProxy> proxy;

    // The lobby at a time of day; through a proxy that can cut the link when asked.
    CardLobby* lobbyAt(const QTime& time, bool viaProxy = false) {
        if (viaProxy) {
            proxy = std::make_unique<FaultProxy>(RefServer::get().gameInfo().port);
            db::ConnectionInfo info = RefServer::get().gameInfo();
            info.port = proxy->port();
            app::Session& s = app::session();
            s.dropServerdb();
            s.serverconnstr = info.toString();
        }
        return f.open(time);
    }
    static double serverBalance() {
        return RefServer::get()
            .admin("SELECT amount FROM client_info WHERE clientid = '1001'")
            .field(0)
            .toDouble();
    }
    static QString serverStatus(const QString& barcode) {
        return RefServer::get()
            .admin("SELECT coalesce(status1, '') FROM trans_details WHERE barcode = ?", {barcode})
            .field(0)
            .toString();
    }
    QString localStatus(const QString& barcode) {
        return f.terminal()
            .local()
            .scalar("select STATUS from lastten where BARCODE = ?", {barcode})
            .toString();
    }
    // Sells the stakes on the board on view (cell index and quantity) and answers the ticket's barcode.
    QString sell(CardLobby& m, boards::LobbyBoard& board, const QList<std::pair<int, int>>& stakes) {
        for (const auto& [cell, qty] : stakes)
            board.stakeCell(cell).setText(QString::number(qty));
        press(Qt::Key_F12);
        if (!boxes.texts().isEmpty()) {
            qWarning() << "the sale showed" << boxes.texts();
            return {};
        }
        return m.state(board.game().id).lastBarcode;
    }
    // Types the barcode into the claim box as an operator does: Y, the characters, Enter.
    void typeClaim(CardLobby& m, const QString& text) {
        QTest::keyClick(f.board12().cells[0].widget(), Qt::Key_Y);
        QVERIFY(m.BARCODE.hasFocus());
        QTest::keyClicks(m.BARCODE.widget(), text);
        QTest::keyClick(m.BARCODE.widget(), Qt::Key_Return);
    }
    QStringList jobLines(int job) { return f.jobLines(job); }
    void reconnect() {
        app::ConnectionLostDialog* dialog = ui::forms().loaded<app::ConnectionLostDialog>();
        QVERIFY(dialog && dialog->Visible());
        click(dialog->Recon);
    }

private slots:
    void init() { f.reset(); }
    void cleanup() {
        os::settings().set("server/command_timeout", QString::number(db::CallDeadline::kDefaultSeconds));
        f.done();
        proxy.reset();
        QCOMPARE(boxes.pending(), 0);
    }

    // A winning ticket scanned into the box is paid: the amount shown, the balance and the local
    // status taken from the server's answer, the receipt printed when Print is ticked, the box emptied.
    void claim_winnerFromTheBox_data() {
        QTest::addColumn<bool>("print");
        QTest::newRow("Print ticked") << true;
        QTest::newRow("Print not ticked") << false;
    }
    void claim_winnerFromTheBox() {
        QFETCH(bool, print);
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        const QString barcode = sell(m, f.board12(), {{0, 2}, {5, 5}}); // KS * 2, QH * 5 for 10:10
        QVERIFY(!barcode.isEmpty());
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD12', 2, 61, 'QH', 'n')");
        f.at(QTime(10, 10, 5));
        if (!print) m.tp.setValue(0);
        paper.clear();
        WaitBoxWatch watch(boxes);
        boxes.answer(ui::vbOK);
        typeClaim(m, barcode);
        // The amount is read with the wait box still behind it; the box goes once it is answered.
        QCOMPARE(watch.seen, QStringList{watch.over("Claimed Amount Rs. \r\nTotal=Rs.100")}); // 5 on QH at 20
        QVERIFY(!testsupport::waitBoxShown());
        QCOMPARE(boxes.last().caption, QString("Rolvanta"));
        QCOMPARE(serverBalance(), 9986.0 + 100);
        QCOMPARE(app::session().outletbal, serverBalance());
        QCOMPARE(localStatus(barcode), QString("17/12/2026 10:10:05"));
        QCOMPARE(serverStatus(barcode), localStatus(barcode));
        QCOMPARE(m.BARCODE.Text(), QString());
        QCOMPARE(paper.jobs().size(), print ? 1 : 0);
        if (print) {
            QCOMPARE(m.client_id, QString("1001"));
            QCOMPARE(jobLines(0),
                     (QStringList{"Claimed ID:1001TNO.:" + barcode, "Claimed Amount: Total=Rs.100",
                                  "Claimed On 17/12/2026 10:10:05 AM"}));
            // Every line whole on the roll: none runs past the printable width.
            media::RecordingPrinter probe;
            probe.setPageSetup(paper.jobs()[0].setup);
            for (const media::PrintItem& item : paper.jobs()[0].items) {
                probe.setFontName(item.fontName);
                probe.setFontSize(item.fontSize);
                QVERIFY2(probe.TextWidth(item.text) <= paper.jobs()[0].setup.printableWidth(),
                         qPrintable(item.text));
            }
            if (const QString dir = QString::fromLocal8Bit(qgetenv("VX_SCREENSHOTS")); !dir.isEmpty())
                paper.render(0).save(dir + "/claim-receipt.png");
        }
    }

    // A refused claim shows the server's text and changes nothing here: balance, status, paper.
    void claim_refused_data() {
        QTest::addColumn<QString>("result"); // of the ticket's draw; none when empty
        QTest::addColumn<QString>("setup");  // on the server, before the claim
        QTest::addColumn<bool>("claimFirst");
        QTest::addColumn<QString>("answer");
        QTest::newRow("a loser") << "JD"
                                 << "" << false << "Not A Winning Ticket";
        QTest::newRow("not drawn yet") << ""
                                       << "" << false << "Result Not Declared";
        QTest::newRow("another outlet's ticket")
            << "QH"
            << "UPDATE trans_details SET rid = '1003'" << false << "Ticket Of Another Retailer";
        QTest::newRow("claimed already") << "QH"
                                         << "" << true << "Ticket Already Claimed On 17/12/2026 10:10:05";
    }
    void claim_refused() {
        QFETCH(QString, result);
        QFETCH(QString, setup);
        QFETCH(bool, claimFirst);
        QFETCH(QString, answer);
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        const QString barcode = sell(m, f.board12(), {{0, 2}, {5, 5}});
        QVERIFY(!barcode.isEmpty());
        if (!result.isEmpty())
            RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD12', 2, 61, ?, 'n')", {result});
        if (!setup.isEmpty()) RefServer::get().admin(setup);
        f.at(QTime(10, 10, 5));
        if (claimFirst) {
            boxes.answer(ui::vbOK);
            typeClaim(m, barcode);
            boxes.clear();
        }
        const double balance = serverBalance();
        const QString status = localStatus(barcode);
        paper.clear();
        WaitBoxWatch watch(boxes);
        boxes.answer(ui::vbOK);
        typeClaim(m, barcode);
        // The server's word is read with the wait box still behind it; the box goes once it is
        // answered.
        QCOMPARE(watch.seen, QStringList{watch.over(answer)});
        QVERIFY(!testsupport::waitBoxShown());
        QCOMPARE(boxes.last().caption, QString("Vexomar"));
        QCOMPARE(serverBalance(), balance);
        QCOMPARE(app::session().outletbal, balance);
        QCOMPARE(localStatus(barcode), status);
        QCOMPARE(paper.jobs().size(), 0);
        QCOMPARE(m.BARCODE.Text(), QString());
    }

    // The box takes letters and digits only; an empty box sends nothing, and a barcode longer than
    // 20 characters is refused before any call.
    void claim_boxInput_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("held");      // what the box holds before Enter
        QTest::addColumn<QStringList>("texts"); // the boxes shown
        QTest::newRow("punctuation and blanks dropped") << "12-34 5.6/7"
                                                        << "1234567" << QStringList{"Invalid Barcode"};
        QTest::newRow("letters pass") << "Ab12"
                                      << "Ab12" << QStringList{"Invalid Barcode"};
        QTest::newRow("empty box") << ""
                                   << "" << QStringList();
        QTest::newRow("only blanks") << "   "
                                     << "" << QStringList();
        QTest::newRow("21 characters")
            << "123456789012345678901"
            << "123456789012345678901"
            << QStringList{
                   "A barcode has at most 20 characters: 123456789012345678901 is not a ticket's barcode."};
    }
    void claim_boxInput() {
        QFETCH(QString, typed);
        QFETCH(QString, held);
        QFETCH(QStringList, texts);
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        QTest::keyClick(f.board12().cells[0].widget(), Qt::Key_Y);
        QTest::keyClicks(m.BARCODE.widget(), typed);
        QCOMPARE(m.BARCODE.Text(), held);
        for (int i = 0; i < texts.size(); ++i)
            boxes.answer(ui::vbOK);
        QTest::keyClick(m.BARCODE.widget(), Qt::Key_Return);
        QCOMPARE(boxes.texts(), texts);
        QCOMPARE(m.BARCODE.Text(), QString());
        QCOMPARE(serverBalance(), 10000.0);
    }

    // M cancels the last ticket written here: the amount comes back, the status is the server's,
    // and the board on view is cleared; a second M sends the same ticket and shows the refusal.
    void cancel_lastTicket() {
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        const QString first = sell(m, f.board12(), {{0, 1}});
        const QString last = sell(m, f.board12(), {{0, 2}, {5, 5}});
        QVERIFY(!first.isEmpty() && !last.isEmpty());
        QCOMPARE(serverBalance(), 10000.0 - 2 - 14);
        f.board12().cells[3].setText("4");
        WaitBoxWatch watch(boxes);
        boxes.answer(ui::vbOK);
        QTest::keyClick(f.board12().cells[3].widget(), Qt::Key_M);
        QCOMPARE(boxes.texts(), QStringList{"Ticket Cancelled Successfully!!!"});
        // The wait box goes as soon as the server has answered a cancel.
        QCOMPARE(watch.seen, QStringList{watch.alone("Ticket Cancelled Successfully!!!")});
        QCOMPARE(boxes.last().caption, QString("Rolvanta"));
        QCOMPARE(serverBalance(), 10000.0 - 2);
        QCOMPARE(app::session().outletbal, serverBalance());
        QCOMPARE(localStatus(last), QString("CANCELLED"));
        QCOMPARE(serverStatus(last), QString("CANCELLED"));
        QCOMPARE(localStatus(first), QString());
        QCOMPARE(f.board12().cells[3].Text(), QString());

        boxes.clear();
        f.board12().cells[3].setText("4");
        boxes.answer(ui::vbOK);
        QTest::keyClick(f.board12().cells[3].widget(), Qt::Key_M);
        QCOMPARE(boxes.texts(), QStringList{"Ticket Already Cancelled"});
        QCOMPARE(boxes.last().caption, QString("Vexomar"));
        QCOMPARE(serverBalance(), 10000.0 - 2);
        QCOMPARE(f.board12().cells[3].Text(), QString());
    }

    // A refused cancel shows why and moves no money, once its wait box has gone; with no ticket at
    // all nothing is sent, and that is told over the wait box, which goes once it is answered.
    void cancel_refused_data() {
        QTest::addColumn<bool>("sale");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QTime>("at");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("overWait");
        QTest::newRow("draw closed") << true << "" << QTime(10, 10, 0) << "Draw Closed"
                                     << "Vexomar" << false;
        QTest::newRow("another outlet's ticket") << true << "UPDATE trans_details SET rid = '1003'"
                                                 << QTime(10, 0, 6) << "Ticket Of Another Retailer"
                                                 << "Vexomar" << false;
        QTest::newRow("claimed") << true << "UPDATE trans_details SET claimed_at = '2026-12-17 10:00:05'"
                                 << QTime(10, 0, 6) << "Ticket Already Claimed"
                                 << "Vexomar" << false;
        QTest::newRow("no ticket yet") << false << "" << QTime(10, 0, 6) << "There is No any Last Ticket!!!"
                                       << "Vavoruv Edirizuzodu" << true;
    }
    void cancel_refused() {
        QFETCH(bool, sale);
        QFETCH(QString, setup);
        QFETCH(QTime, at);
        QFETCH(QString, answer);
        QFETCH(QString, caption);
        QFETCH(bool, overWait);
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        QString barcode;
        if (sale) {
            barcode = sell(m, f.board12(), {{0, 2}});
            QVERIFY(!barcode.isEmpty());
        }
        if (!setup.isEmpty()) RefServer::get().admin(setup);
        f.at(at);
        const double balance = serverBalance();
        WaitBoxWatch watch(boxes);
        boxes.answer(ui::vbOK);
        QTest::keyClick(f.board12().cells[0].widget(), Qt::Key_M);
        QCOMPARE(watch.seen, QStringList{overWait ? watch.over(answer) : watch.alone(answer)});
        QVERIFY(!testsupport::waitBoxShown());
        QCOMPARE(boxes.last().caption, caption);
        QCOMPARE(serverBalance(), balance);
        QCOMPARE(app::session().outletbal, balance);
        if (sale) QCOMPARE(localStatus(barcode), QString());
    }

    // Repeat adds the board's last ticket to what the board holds, on the 12- and the 20-card
    // board, and the board's totals follow; a second repeat adds it again.
    void repeat_lastTicket_data() {
        QTest::addColumn<games::GameId>("game");
        QTest::addColumn<QList<int>>("sold");  // cell, quantity, cell, quantity ...
        QTest::addColumn<QList<int>>("held");  // on the board before the repeat
        QTest::addColumn<QList<int>>("after"); // every cell after one repeat, from the board's first
        QTest::addColumn<qint64>("quantity");
        QTest::newRow("12 cards") << games::GameId::Card12m2 << QList<int>{0, 2, 5, 5}
                                  << QList<int>{0, 3, 7, 1} << QList<int>{5, 0, 0, 0, 0, 5, 0, 1, 0, 0, 0, 0}
                                  << qint64(11);
        QTest::newRow("20 cards") << games::GameId::Card20m5 << QList<int>{0, 1, 19, 4, 6, 2}
                                  << QList<int>{19, 1}
                                  << QList<int>{1, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}
                                  << qint64(8);
        QList<int> card52(52, 0); // cells 1 to 52
        card52[0] = 2;
        card52[26] = 4;
        QTest::newRow("52 cards") << games::GameId::Card52m5 << QList<int>{1, 2, 27, 3} << QList<int>{27, 1}
                                  << card52 << qint64(6);
    }
    void repeat_lastTicket() {
        QFETCH(games::GameId, game);
        QFETCH(QList<int>, sold);
        QFETCH(QList<int>, held);
        QFETCH(QList<int>, after);
        QFETCH(qint64, quantity);
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        m.switchTo(game);
        boards::LobbyBoard* board = m.boardOnView();
        QVERIFY(board && board->game().id == game);
        QList<std::pair<int, int>> stakes;
        for (int i = 0; i < sold.size(); i += 2)
            stakes.append({sold[i], sold[i + 1]});
        QVERIFY(!sell(m, *board, stakes).isEmpty());
        QCOMPARE(board->quantity(), qint64(0)); // the sale cleared the board
        for (int i = 0; i < held.size(); i += 2)
            board->stakeCell(held[i]).setText(QString::number(held[i + 1]));
        click(m.lblrepeat);
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(board->lastCell() - board->firstCell() + 1, after.size());
        for (int c = 0; c < after.size(); ++c)
            QCOMPARE(board->stakeCell(board->firstCell() + c).Text(),
                     after[c] ? QString::number(after[c]) : QString());
        QCOMPARE(board->quantity(), quantity);
        click(m.btnrepeat);
        qint64 ticket = 0;
        for (int i = 1; i < sold.size(); i += 2)
            ticket += sold[i];
        QCOMPARE(board->quantity(), quantity + ticket);
    }

    // The stored text is read as the board's list: the bare list, or the list behind the game's
    // tag; a code not on the board is left out and named.
    void repeat_storedTexts_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QList<int>>("after"); // cells 0 to 11
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("a code of another board")
            << "KS * 2,AS * 4,QH * 1" << QList<int>{2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}
            << QStringList{"Not on this board, so not repeated: AS"};
        QTest::newRow("tagged list") << "CARD12:JD * 3 | rest"
                                     << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3} << QStringList();
        QTest::newRow("closing comma")
            << "KD * 2," << QList<int>{0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0} << QStringList();
        QTest::newRow("same code twice")
            << "KS * 2,KS * 1" << QList<int>{3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0} << QStringList();
    }
    void repeat_storedTexts() {
        QFETCH(QString, stored);
        QFETCH(QList<int>, after);
        QFETCH(QStringList, texts);
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        const QString barcode = sell(m, f.board12(), {{0, 1}});
        QVERIFY(!barcode.isEmpty());
        f.terminal().local().execute("update lastten set PLAYDETAILS = ? where BARCODE = ?",
                                     {stored, barcode});
        for (int i = 0; i < texts.size(); ++i)
            boxes.answer(ui::vbOK);
        click(m.btnrepeat);
        QCOMPARE(boxes.texts(), texts);
        for (int c = 0; c < after.size(); ++c)
            QCOMPARE(f.board12().cells[c].Text(), after[c] ? QString::number(after[c]) : QString());
    }

    // A kept bet text longer than any ticket of the board's game is refused unread, in words:
    // nothing of it is staked.
    void repeat_refusesATextLongerThanAnyTicket_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("read");
        const QString longest = "CARD12:" + testsupport::betListOfLength("KS", 8000);
        QTest::newRow("the longest a ticket keeps") << longest << true;
        QTest::newRow("one more") << longest + "0" << false;
        QTest::newRow("four megabytes") << testsupport::betListOfLength("KS", 4'000'000) << false;
    }
    void repeat_refusesATextLongerThanAnyTicket() {
        QFETCH(QString, stored);
        QFETCH(bool, read);
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        const QString barcode = sell(m, f.board12(), {{0, 1}});
        QVERIFY(!barcode.isEmpty());
        f.terminal().local().execute("update lastten set PLAYDETAILS = ? where BARCODE = ?",
                                     {stored, barcode});
        if (!read) boxes.answer(ui::vbOK);
        QTest::mouseClick(m.btnrepeat.widget(), Qt::LeftButton);
        if (read) {
            QVERIFY(boxes.boxes().isEmpty());
            QVERIFY(f.board12().cells[0].Val() > 1000);
            return;
        }
        QCOMPARE(boxes.texts(),
                 QStringList{QString("The last ticket cannot be read: The bet text of ticket %1 has "
                                     "%2 characters, more than a ticket can hold (8007): it is not "
                                     "read.")
                                 .arg(barcode)
                                 .arg(stored.size())});
        QCOMPARE(f.board12().cells[0].Text(), QString());
    }

    // While a claim's box is up, a click on Repeat, Buy or Cancel, the key M or Enter in the claim
    // box starts nothing: one transaction at a time.
    void guard_oneTransactionAtATime() {
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        const QString barcode = sell(m, f.board12(), {{5, 5}});
        QVERIFY(!barcode.isEmpty());
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD12', 2, 61, 'QH', 'n')");
        f.at(QTime(10, 10, 5));
        f.board12().cells[0].setText("1");
        StepInBox step(boxes, [&] {
            click(m.lblrepeat);
            click(m.lblbuy);
            QVERIFY(m.BARCODE.hasFocus());
            QCOMPARE(m.BARCODE.Text(), barcode);
            press(Qt::Key_M);
            press(Qt::Key_Return);
            click(m.BTNCANCEL); // last: the button takes the focus
        });
        testsupport::InstallDialogs use(step);
        boxes.answer(ui::vbOK);
        typeClaim(m, barcode);
        QCOMPARE(boxes.texts(), QStringList{"Claimed Amount Rs. \r\nTotal=Rs.100"});
        QCOMPARE(f.board12().cells[0].Text(), QString("1")); // not cleared
        QCOMPARE(f.board12().cells[5].Text(), QString());    // not repeated
        QCOMPARE(f.serverTickets(), 1);
        QCOMPARE(serverBalance(), 9990.0 + 100);
        QCOMPARE(serverStatus(barcode), QString("17/12/2026 10:10:05"));
    }

    // A link cut during a claim or a cancel: the server's record is fetched once the link is back
    // (Re-Connect; a restart is tst_indoubt's), the balance and the
    // local status are the server's; a claim the server paid is told with its amount and prints the
    // receipt it would have printed, a cancel with the balance; trying again never pays twice.
    void link_cut_data() {
        QTest::addColumn<bool>("claim");
        QTest::addColumn<FaultProxy::Cut>("cut");
        QTest::addColumn<bool>("done"); // the server carried the call out
        QTest::newRow("claim, before the call") << true << FaultProxy::Cut::BeforeCall << false;
        QTest::newRow("claim, after the commit") << true << FaultProxy::Cut::AfterCommit << true;
        QTest::newRow("cancel, before the call") << false << FaultProxy::Cut::BeforeCall << false;
        QTest::newRow("cancel, after the commit") << false << FaultProxy::Cut::AfterCommit << true;
        // The link goes silent: the call never reaches the server and nothing answers; its
        // deadline ends it as a lost link.
        QTest::newRow("claim, link silent") << true << FaultProxy::Cut::Silent << false;
        QTest::newRow("cancel, link silent") << false << FaultProxy::Cut::Silent << false;
    }
    void link_cut() {
        QFETCH(bool, claim);
        QFETCH(FaultProxy::Cut, cut);
        QFETCH(bool, done);
        // A silent link is ended by the call's deadline, set before the server is opened.
        if (cut == FaultProxy::Cut::Silent) os::settings().set("server/command_timeout", "2");
        CardLobby* lobby = lobbyAt(QTime(10, 0, 5), true);
        QVERIFY(lobby);
        const QString barcode = sell(*lobby, f.board12(), {{5, 5}}); // QH * 5, 10 debited
        QVERIFY(!barcode.isEmpty());
        const double sold = 10000.0 - 10;
        const double moved = claim ? 100 : 10; // the win, or the amount back
        if (claim) {
            RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD12', 2, 61, 'QH', 'n')");
            f.at(QTime(10, 10, 5));
        }
        proxy->arm(cut, claim ? "TER_tktclaimNEW" : "TER_tktcancel");
        WaitBoxWatch watch(boxes);
        boxes.answer(ui::vbOK);
        if (claim)
            typeClaim(*lobby, barcode);
        else
            testsupport::press(Qt::Key_M);
        QVERIFY(proxy->fired());
        // One box that says what happened and what comes next; no error number. The lobby closes
        // its wait box before it tells a failure.
        QCOMPARE(boxes.texts().size(), 1);
        QCOMPARE(watch.seen, QStringList{watch.alone(boxes.texts().at(0))});
        QVERIFY(boxes.texts().at(0).startsWith("The link to the server was lost during the " +
                                               QString(claim ? "claim" : "cancel") + " of ticket " +
                                               barcode));
        QCOMPARE(serverBalance(), done ? sold + moved : sold);
        QCOMPARE(lobby->linkLost(), true);

        paper.clear();
        boxes.clear();
        boxes.answer(ui::vbOK);
        reconnect();
        CardLobby& m = *lobby;
        const QString status = serverStatus(barcode);
        QCOMPARE(status.isEmpty() || status == "WIN", !done);
        const QString told =
            !done ? "The " + QString(claim ? "claim" : "cancel") + " of ticket " + barcode +
                        " lost its answer. The server now shows the ticket's status as \"" +
                        (status.isEmpty() ? QString("none") : status) + "\"."
            : claim ? "The claim of ticket " + barcode +
                          " lost its answer. The server paid it: Rs.100. The balance is Rs." +
                          QString::number(sold + moved) + "."
                    : "The cancel of ticket " + barcode +
                          " lost its answer. The server cancelled it and refunded Rs.10. The balance is Rs." +
                          QString::number(sold + moved) + ".";
        QVERIFY2(boxes.texts().contains(told), qPrintable(boxes.texts().join(" | ")));
        QCOMPARE(localStatus(barcode), status);
        QCOMPARE(app::session().outletbal, serverBalance());
        // The receipt a paid claim prints, as the claim box would have printed it.
        QCOMPARE(paper.jobs().size(), done && claim ? 1 : 0);
        if (done && claim)
            QCOMPARE(jobLines(0),
                     (QStringList{"Claimed ID:1001TNO.:" + barcode, "Claimed Amount: Total=Rs.100",
                                  "Claimed On 17/12/2026 10:10:05 AM"}));

        // Trying again: the server decides, and the money moves once in all.
        boxes.clear();
        boxes.answer(ui::vbOK);
        if (claim)
            typeClaim(m, barcode);
        else
            testsupport::press(Qt::Key_M);
        QCOMPARE(boxes.texts().size(), 1);
        if (done)
            QVERIFY(boxes.texts().value(0).startsWith(claim ? "Ticket Already Claimed"
                                                            : "Ticket Already Cancelled"));
        QCOMPARE(serverBalance(), sold + moved);
        QCOMPARE(app::session().outletbal, serverBalance());
    }

    // A claim or cancel whose call fails for another reason than the link (the server's own error)
    // is told as that failure and leaves nothing in doubt: Re-Connect and the next Buy tell no lost
    // answer of it, and the Buy sells.
    void failedNotByTheLink_leavesNothingInDoubt_data() {
        QTest::addColumn<bool>("claim");
        QTest::newRow("claim") << true;
        QTest::newRow("cancel") << false;
    }
    void failedNotByTheLink_leavesNothingInDoubt() {
        QFETCH(bool, claim);
        RefServer& server = RefServer::get();
        // A winner of the draw before, to claim.
        const QString winner = "600000000060";
        server.admin("SELECT ref_set_result('2026-12-17', 'CARD12', 2, 60, 'QH', 'n')");
        server.admin(
            "INSERT INTO trans_details (rid, tdate, barcode, dr_no, dtime, gametype, draw_mrp, played, "
            "tplayed, tq, tamt, sold_at) VALUES ('1001', '2026-12-17', ?, 60, '10:00:00', 'CARD12', "
            "'2.00', 'QH * 1', 'QH * 1', 1, 2, '2026-12-17 09:55:00')",
            {winner});
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        GridBoard& b = f.board12();
        testsupport::type(b.cells[5], "5"); // QH
        QTest::keyClick(b.cells[5].widget(), Qt::Key_F12);
        QCOMPARE(boxes.texts(), QStringList());
        const QString sold = m.state(games::GameId::Card12m2).lastBarcode;
        QCOMPARE(f.serverTickets(), 2);
        const QString barcode = claim ? winner : sold;

        // The server fails the call once it is under way.
        server.admin("CREATE FUNCTION t_fail_final() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                     "RAISE EXCEPTION 'the ticket cannot be written now'; END $$");
        server.admin("CREATE TRIGGER t_fail_final BEFORE UPDATE OF claimed_at, cancelled_at ON trans_details "
                     "FOR EACH ROW EXECUTE FUNCTION t_fail_final()");
        const auto mend = [&] {
            server.admin("DROP TRIGGER t_fail_final ON trans_details");
            server.admin("DROP FUNCTION t_fail_final()");
        };
        auto failing = qScopeGuard(mend);
        const double before = serverBalance();
        boxes.answer(ui::vbOK);
        if (claim)
            typeClaim(m, barcode);
        else
            QTest::keyClick(b.cells[0].widget(), Qt::Key_M);
        QCOMPARE(boxes.texts().size(), 1);
        QVERIFY2(boxes.texts().at(0).startsWith("Your Network Error or Printer"),
                 qPrintable(boxes.texts().at(0)));
        QVERIFY(!m.linkLost());
        QCOMPARE(serverStatus(barcode), QString()); // neither paid nor refunded
        QCOMPARE(serverBalance(), before);
        failing.dismiss();
        mend();

        boxes.clear();
        if (app::ConnectionLostDialog* dialog = ui::forms().loaded<app::ConnectionLostDialog>())
            QTest::mouseClick(dialog->Recon.widget(), Qt::LeftButton);
        testsupport::type(b.cells[0], "1"); // KS
        QTest::keyClick(b.cells[0].widget(), Qt::Key_F12);
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(f.serverTickets(), 3);
        QCOMPARE(app::session().outletbal, serverBalance());
    }
};

VX_TEST_MAIN(TestClaims)
#include "tst_claims.moc"
