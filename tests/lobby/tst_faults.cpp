// The sale and the settlement under a lost link: a loopback proxy between the terminal and the
// reference server cuts the link before a call, after the server committed it, or mid-answer.
#include "app/connectionlostdialog.h"
#include "app/session.h"
#include "lobby/cardlobby.h"
#include "platform/db/calldeadline.h"
#include "platform/os/settings.h"
#include "support/faultproxy.h"
#include "support/hotkeys.h"
#include "support/lobbyfixture.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using lobby::CardLobby;
using testsupport::FaultProxy;
using testsupport::RefServer;

Q_DECLARE_METATYPE(FaultProxy::Cut)

class TestFaults : public QObject {
    Q_OBJECT

    testsupport::LobbyFixture f;
    testsupport::ScriptedDialogs& boxes = f.boxes;
    std::unique_ptr<FaultProxy> proxy;

    // The lobby at a time of day, its game-server link through the proxy.
    CardLobby* lobbyAt(const QTime& time, int autobuy = 0) {
        proxy = std::make_unique<FaultProxy>(RefServer::get().gameInfo().port);
        db::ConnectionInfo info = RefServer::get().gameInfo();
        info.port = proxy->port();
        app::Session& s = app::session();
        s.dropServerdb();
        s.serverconnstr = info.toString();
        return f.open(time, autobuy);
    }
    int localTickets() { return f.terminal().local().scalar("select count(*) from lastten").toInt(); }
    double serverBalance() {
        return RefServer::get()
            .admin("SELECT amount FROM client_info WHERE clientid = '1001'")
            .field(0)
            .toDouble();
    }
    QString serverBarcode() {
        return RefServer::get().admin("SELECT barcode FROM trans_details").field(0).toString().trimmed();
    }
    void stake(CardLobby& m) {
        Q_UNUSED(m);
        f.board12().cells[0].setText("2"); // KS
        f.board12().cells[5].setText("5"); // QH
    }
    // Re-Connect in the connection-lost dialog.
    void reconnect() {
        app::ConnectionLostDialog* dialog = ui::forms().loaded<app::ConnectionLostDialog>();
        QVERIFY(dialog && dialog->Visible());
        QTest::mouseClick(dialog->Recon.widget(), Qt::LeftButton);
    }

private slots:
    void init() { f.reset(); }
    void cleanup() {
        os::settings().set("server/command_timeout", QString::number(db::CallDeadline::kDefaultSeconds));
        f.done();
        proxy.reset();
        QCOMPARE(boxes.pending(), 0);
    }

    // A sale cut anywhere is never doubled, and every ticket the server sold is recorded locally
    // and told to the operator once the link is back.
    void sale_cutIsNeverDoubled_data() {
        QTest::addColumn<FaultProxy::Cut>("cut");
        QTest::addColumn<bool>("sold");
        QTest::newRow("before the call") << FaultProxy::Cut::BeforeCall << false;
        QTest::newRow("after the server committed") << FaultProxy::Cut::AfterCommit << true;
    }
    void sale_cutIsNeverDoubled() {
        QFETCH(FaultProxy::Cut, cut);
        QFETCH(bool, sold);
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        stake(m);
        proxy->arm(cut, "TER_buy");
        boxes.answer(ui::vbOK);
        testsupport::press(Qt::Key_F12);
        QVERIFY(proxy->fired());
        QCOMPARE(boxes.texts().value(0),
                 QString("The link to the server was lost during the sale for 10:10:00 AM: it is "
                         "checked with the server as soon as the link is back, and nothing is sold until "
                         "then."));
        QCOMPARE(boxes.texts().size(), 1); // no error number after it
        QCOMPARE(f.serverTickets(), sold ? 1 : 0);
        QCOMPARE(localTickets(), 0);
        QCOMPARE(f.paper.jobs().size(), 0);

        boxes.clear();
        boxes.answer(ui::vbOK);
        reconnect();
        QCOMPARE(boxes.texts().size(), 1);
        if (sold) {
            const QString barcode = serverBarcode();
            QCOMPARE(boxes.texts().value(0),
                     "Ticket " + barcode +
                         " of the sale for 10:10:00 AM whose answer was lost is sold: "
                         "its ticket is printed now.");
            QCOMPARE(f.terminal().local().scalar("select BARCODE from lastten").toString(), barcode);
            QCOMPARE(m.state(games::GameId::Card12m2).lastBarcode, barcode);
            QCOMPARE(f.board12().cells[0].Text(), QString()); // the stakes are off the board
            QCOMPARE(f.paper.jobs().size(), 1);               // its ticket is printed
            QVERIFY(f.paper.jobs()[0].items.last().text.trimmed() == barcode);
        } else {
            QCOMPARE(
                boxes.texts().value(0),
                QString("The server has no ticket of the sale for 10:10:00 AM whose answer was lost: it was "
                        "not sold."));
            QCOMPARE(f.board12().cells[0].Text(), QString("2")); // the stakes wait for the operator
            QCOMPARE(f.paper.jobs().size(), 0);
        }
        QCOMPARE(localTickets(), f.serverTickets());
        QCOMPARE(app::session().outletbal, serverBalance());
        QCOMPARE(serverBalance(), sold ? 10000.0 - 14 : 10000.0);

        // Buying the same stakes again is the operator's new sale, and it is sold once.
        boxes.clear();
        stake(m);
        testsupport::press(Qt::Key_F12);
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(f.serverTickets(), sold ? 2 : 1);
        QCOMPARE(localTickets(), f.serverTickets());
        QCOMPARE(serverBalance(), 10000.0 - 14 * f.serverTickets());
    }

    // Half an answer is a lost answer: whatever the server did, both sides agree afterwards.
    void sale_cutMidAnswerKeepsBothSidesEqual() {
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        stake(m);
        proxy->arm(FaultProxy::Cut::MidAnswer, "TER_buy");
        boxes.answer(ui::vbOK);
        testsupport::press(Qt::Key_F12);
        QVERIFY(proxy->fired());
        boxes.clear();
        boxes.answer(ui::vbOK);
        reconnect();
        QCOMPARE(localTickets(), f.serverTickets());
        QCOMPARE(app::session().outletbal, serverBalance());
        QCOMPARE(boxes.texts().size(), 1);
        QCOMPARE(boxes.texts().value(0).startsWith("Ticket "), f.serverTickets() == 1);
    }

    // A Buy of two draws loses its link on the second sale after the server committed it: the
    // first ticket is in the local file before the loss is told, and the lost one is found as the
    // second ticket, not mistaken for the first.
    void sale_cutOnALaterDrawKeepsTheTicketsSoldBefore() {
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        stake(m);
        f.board12().adraw.setSelected(1, true); // 10:20 is sold first, then 10:10
        proxy->arm(FaultProxy::Cut::AfterCommit, "'10:10:00'");
        boxes.answer(ui::vbOK);
        testsupport::press(Qt::Key_F12);
        QVERIFY(proxy->fired());
        QCOMPARE(boxes.texts().value(0),
                 QString("The link to the server was lost during the sale for 10:10:00 AM: it is "
                         "checked with the server as soon as the link is back, and nothing is sold until "
                         "then."));
        QCOMPARE(f.serverTickets(), 2);
        QCOMPARE(localTickets(), 1);
        QCOMPARE(f.terminal().local().scalar("select DRAWNO from lastten").toInt(), 62);
        QCOMPARE(f.paper.jobs().size(), 1);

        boxes.clear();
        boxes.answer(ui::vbOK);
        reconnect();
        const QString lost = RefServer::get()
                                 .admin("SELECT barcode FROM trans_details WHERE dr_no = 61")
                                 .field(0)
                                 .toString()
                                 .trimmed();
        QCOMPARE(boxes.texts(), QStringList{"Ticket " + lost +
                                            " of the sale for 10:10:00 AM whose answer was lost is sold: its "
                                            "ticket is printed now."});
        QCOMPARE(localTickets(), 2);
        QCOMPARE(f.terminal().local().scalar("select count(distinct BARCODE) from lastten").toInt(), 2);
        QCOMPARE(f.terminal().local().scalar("select BARCODE from lastten where DRAWNO = 61").toString(),
                 lost);
        QCOMPARE(app::session().outletbal, serverBalance());
    }

    // A Buy of two draws loses the answer of its first sale, the later draw's (10:20): found sold once
    // the link is back, that draw leaves the selection, so that the next Buy sells the current draw
    // alone and never the draw found sold a second time.
    void sale_lostOnALaterDrawLeavesItUnselected() {
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        GridBoard& b = f.board12();
        auto* list = qobject_cast<QListWidget*>(b.adraw.widget());
        QVERIFY(list);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(1)).center());
        QVERIFY(b.adraw.Selected(0) && b.adraw.Selected(1)); // 10:10 and 10:20
        testsupport::type(b.cells[0], "2");                  // KS
        proxy->arm(FaultProxy::Cut::AfterCommit, "'10:20:00'");
        boxes.answer(ui::vbOK);
        QTest::keyClick(b.cells[0].widget(), Qt::Key_F12);
        QVERIFY(proxy->fired());
        QCOMPARE(boxes.texts(),
                 QStringList{"The link to the server was lost during the sale for 10:20:00 AM: it is checked "
                             "with the server as soon as the link is back, and nothing is sold until then."});
        QCOMPARE(f.serverTickets(), 1); // the sale for 10:20; the one for 10:10 never went

        boxes.clear();
        boxes.answer(ui::vbOK);
        app::ConnectionLostDialog* dialog = ui::forms().loaded<app::ConnectionLostDialog>();
        QVERIFY(dialog && dialog->Visible());
        QTest::mouseClick(dialog->Recon.widget(), Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList{"Ticket " + serverBarcode() +
                                            " of the sale for 10:20:00 AM whose answer was lost is sold: its "
                                            "ticket is printed now."});
        QVERIFY(!b.adraw.Selected(1));
        QVERIFY(b.adraw.Selected(0));
        QCOMPARE(b.cells[0].Text(), QString());

        boxes.clear();
        testsupport::type(b.cells[0], "2");
        QTest::keyClick(b.cells[0].widget(), Qt::Key_F12);
        QCOMPARE(boxes.texts(), QStringList());
        const auto soldFor = [](int draw) {
            return RefServer::get()
                .admin("SELECT count(*) FROM trans_details WHERE dr_no = ?", {draw})
                .field(0)
                .toInt();
        };
        QCOMPARE(soldFor(62), 1); // 10:20, once
        QCOMPARE(soldFor(61), 1); // 10:10
        QCOMPARE(localTickets(), 2);
        QCOMPARE(app::session().outletbal, serverBalance());
    }

    // While the server cannot be asked, Buy sells nothing; once it can, Buy first tells what became
    // of the lost sale and sells nothing in the same click.
    void buy_waitsForTheSaleInDoubt() {
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        stake(m);
        proxy->arm(FaultProxy::Cut::AfterCommit, "TER_buy");
        boxes.answer(ui::vbOK);
        testsupport::press(Qt::Key_F12);
        ui::forms().unload<app::ConnectionLostDialog>();
        proxy->setDown(true);
        boxes.clear();
        boxes.answer(ui::vbOK);
        stake(m);
        testsupport::press(Qt::Key_F12);
        QVERIFY(boxes.texts().value(0).startsWith(
            "A sale, claim or cancel whose answer was lost cannot be checked yet: the server cannot be "
            "reached."));
        QCOMPARE(f.serverTickets(), 1);
        proxy->setDown(false);
        boxes.clear();
        boxes.answer(ui::vbOK);
        testsupport::press(Qt::Key_F12);
        QCOMPARE(boxes.texts(), QStringList{"Ticket " + serverBarcode() +
                                            " of the sale for 10:10:00 AM whose answer was lost is sold: its "
                                            "ticket is printed now."});
        QCOMPARE(f.serverTickets(), 1);
        QCOMPARE(localTickets(), 1);
    }

    // A link that goes silent mid-call (no reset: the connection stays up, nothing more comes) holds
    // the Buy no longer than the call's deadline: the sale is then in doubt like any lost answer, and
    // is settled once the link is back.
    void sale_silentLinkEndsAtTheDeadline_data() {
        QTest::addColumn<FaultProxy::Cut>("cut");
        QTest::newRow("silent before the call") << FaultProxy::Cut::Silent;
        QTest::newRow("silent mid-answer") << FaultProxy::Cut::SilentMidAnswer;
    }
    void sale_silentLinkEndsAtTheDeadline() {
        QFETCH(FaultProxy::Cut, cut);
        constexpr int kDeadline = 2;
        os::settings().set("server/command_timeout", QString::number(kDeadline));
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        stake(m);
        proxy->arm(cut, "TER_buy");
        boxes.answer(ui::vbOK);
        QElapsedTimer held;
        held.start();
        testsupport::press(Qt::Key_F12);
        const qint64 ms = held.elapsed();
        QVERIFY(proxy->fired());
        QVERIFY2(ms >= kDeadline * 1000 && ms < (kDeadline + 1) * 1000, qPrintable(QString::number(ms)));
        QCOMPARE(boxes.texts(),
                 QStringList{"The link to the server was lost during the sale for 10:10:00 AM: it is "
                             "checked with the server as soon as the link is back, and nothing is sold until "
                             "then."});
        QCOMPARE(f.paper.jobs().size(), 0);
        // Half an answer may come before the server has committed: what it did is asked afterwards.
        const int sold = f.serverTickets();
        QVERIFY(sold <= 1);
        if (cut == FaultProxy::Cut::Silent) QCOMPARE(sold, 0);

        boxes.clear();
        boxes.answer(ui::vbOK);
        reconnect();
        QCOMPARE(boxes.texts().size(), 1);
        QCOMPARE(
            boxes.texts().value(0),
            sold
                ? "Ticket " + serverBarcode() +
                      " of the sale for 10:10:00 AM whose answer was lost is sold: its ticket is printed now."
                : QString("The server has no ticket of the sale for 10:10:00 AM whose answer was lost: "
                          "it was not sold."));
        QCOMPARE(f.paper.jobs().size(), sold);
        QCOMPARE(f.serverTickets(), sold);
        QCOMPARE(localTickets(), sold);
        QCOMPARE(app::session().outletbal, serverBalance());
    }

    // Cut before the call went out, the connection is left broken: with the link back, the next
    // Buy opens it again and settles the sale in doubt, instead of telling a failure without a reason.
    void buy_afterACutBeforeTheCallOpensTheLinkAgain() {
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        stake(m);
        proxy->arm(FaultProxy::Cut::BeforeCall, "TER_buy");
        boxes.answer(ui::vbOK);
        testsupport::press(Qt::Key_F12);
        QVERIFY(proxy->fired());
        ui::forms().unload<app::ConnectionLostDialog>();
        boxes.clear();
        boxes.answer(ui::vbOK);
        testsupport::press(Qt::Key_F12);
        QCOMPARE(boxes.texts(),
                 QStringList{"The server has no ticket of the sale for 10:10:00 AM whose answer "
                             "was lost: it was not sold."});
        QCOMPARE(f.serverTickets(), 0);
        QCOMPARE(f.board12().cells[0].Text(), QString("2")); // the stakes wait for the operator
        boxes.clear();
        testsupport::press(Qt::Key_F12);
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(f.serverTickets(), 1);
    }

    // Two counters logged in with one outlet id, each with its own local file: the server's
    // tickets tell them apart only by when they were sold. A ticket of the same stakes sold by the
    // other counter after this one's call could no longer reach the server is not this sale; two
    // sold while the call was under way cannot be told apart, and neither is printed as this sale.
    void sale_twoCountersOfOneOutlet_data() {
        QTest::addColumn<FaultProxy::Cut>("cut");
        QTest::addColumn<QTime>("other"); // when the other counter sells
        QTest::newRow("the other sells after the call's time")
            << FaultProxy::Cut::BeforeCall << QTime(10, 0, 50);
        QTest::newRow("both sold within the call's time") << FaultProxy::Cut::AfterCommit << QTime(10, 0, 15);
    }
    void sale_twoCountersOfOneOutlet() {
        QFETCH(FaultProxy::Cut, cut);
        QFETCH(QTime, other);
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        stake(m);
        proxy->arm(cut, "TER_buy");
        boxes.answer(ui::vbOK);
        testsupport::press(Qt::Key_F12);
        QVERIFY(proxy->fired());
        ui::forms().unload<app::ConnectionLostDialog>();
        const QStringList before =
            cut == FaultProxy::Cut::AfterCommit ? QStringList{serverBarcode()} : QStringList();

        QProcess counter;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(RefServer::kSharedVariable, RefServer::get().sharedValue());
        env.insert("VX_SECOND_COUNTER_AT", other.toString("HH:mm:ss"));
        counter.setProcessEnvironment(env);
        counter.start(VX_SECONDCOUNTER, {});
        QVERIFY2(counter.waitForFinished(120000), "the second counter did not end");
        const QString out = QString::fromLocal8Bit(counter.readAllStandardOutput());
        QVERIFY2(counter.exitCode() == 0, qPrintable(out + counter.readAllStandardError()));
        const QRegularExpressionMatch sold =
            QRegularExpression("^sold (\\S+)$", QRegularExpression::MultilineOption).match(out);
        QVERIFY2(sold.hasMatch(), qPrintable(out));
        QCOMPARE(f.serverTickets(), before.size() + 1);

        f.at(other.addSecs(5));
        boxes.clear();
        boxes.answer(ui::vbOK);
        testsupport::press(Qt::Key_F12);
        if (cut == FaultProxy::Cut::BeforeCall)
            QCOMPARE(boxes.texts(), QStringList{"The server has no ticket of the sale for 10:10:00 AM whose "
                                                "answer was lost: it was not sold."});
        else
            QCOMPARE(boxes.texts(),
                     QStringList{"The sale for 10:10:00 AM whose answer was lost cannot be told apart from "
                                 "another sale of the same stakes for the same draw: tickets " +
                                 before.front() + ", " + sold.captured(1) +
                                 " were sold while its call was under way. Nothing is printed for it; check "
                                 "them in the status window before selling it again."});
        QCOMPARE(f.paper.jobs().size(), 0); // nothing printed as this sale
        QCOMPARE(localTickets(), 0);
        QCOMPARE(f.serverTickets(), before.size() + 1); // and nothing sold in the same press
    }

    // A Re-Connect tried while the link is still down fails; the lobby goes on trying by itself,
    // a few seconds apart, and is back online soon after the link is.
    void reconnect_afterAFailedReConnectWithinSeconds() {
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 5)));
        stake(m);
        proxy->arm(FaultProxy::Cut::BeforeCall, "TER_buy");
        boxes.answer(ui::vbOK);
        testsupport::press(Qt::Key_F12);
        proxy->setDown(true);
        app::ConnectionLostDialog* dialog = ui::forms().loaded<app::ConnectionLostDialog>();
        QVERIFY(dialog && dialog->Visible());
        boxes.clear();
        boxes.answer(ui::vbOK);
        QTest::mouseClick(dialog->Recon.widget(), Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList{"Unable to Connect With Server DB,Check Network"});
        QVERIFY(m.linkLost());
        QTime t(10, 0, 6);
        for (; t <= QTime(10, 0, 45); t = t.addSecs(1))
            f.tickAt(t);
        QCOMPARE(m.onoff.Caption(), QString("Offline"));
        proxy->setDown(false);
        boxes.clear();
        boxes.answer(ui::vbOK);
        const QTime back = t;
        for (; t <= back.addSecs(5) && m.linkLost(); t = t.addSecs(1))
            f.tickAt(t);
        QVERIFY2(!m.linkLost(), "still offline five seconds after the link came back");
        QCOMPARE(m.onoff.Caption(), QString("Online"));
        // Back online, the sale in doubt is settled first.
        QVERIFY(boxes.texts().contains("The server has no ticket of the sale for 10:10:00 AM whose answer "
                                       "was lost: it was not sold."));
    }

    // The link goes around a draw: the lobby shows itself offline, tries again on its own and,
    // once the link is back, settles the draw that closed meanwhile.
    void clock_reconnectsAndSettlesTheDrawClosedMeanwhile() {
        VX_LOBBY(m, lobbyAt(QTime(10, 9, 50)));
        stake(m);
        testsupport::press(Qt::Key_F12);
        QCOMPARE(localTickets(), 1);
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD12', 2, 61, 'QH')");
        proxy->setDown(true);
        const auto tick = [&](const QTime& t) {
            f.at(t);
            m.timeleft_Timer();
        };
        tick(QTime(10, 9, 59));
        tick(QTime(10, 10, 0));
        tick(QTime(10, 10, 1)); // draw 61 closes and cannot be settled
        QCOMPARE(m.onoff.Caption(), QString("Offline"));
        QVERIFY(m.linkLost());
        for (int s = 2; s <= 40; ++s) {
            tick(QTime(10, 10, s)); // retries, all refused
            // The status line says when the link is tried next, never more than a few seconds on.
            const QString note = m.retrynote.Caption();
            QVERIFY2(QRegularExpression("^Retry in [0-5] s$").match(note).hasMatch(), qPrintable(note));
        }
        QCOMPARE(m.onoff.Caption(), QString("Offline"));
        QVERIFY(f.terminal().local().scalar("select WINAMT from lastten").isNull());
        QCOMPARE(f.board12().cdrawno.Caption(), QString("62")); // the countdown went on
        proxy->setDown(false);
        // The retries back off, but to no more than five seconds apart.
        QTime t(10, 10, 41);
        for (; t <= QTime(10, 10, 46) && m.linkLost(); t = t.addSecs(1))
            tick(t);
        QVERIFY(!m.linkLost());
        QCOMPARE(m.retrynote.Caption(), QString());
        QCOMPARE(m.onoff.Caption(), QString("Online"));
        QVERIFY(m.fetched(f.board12()));
        QCOMPARE(f.terminal().local().scalar("select WINAMT from lastten").toDouble(), 5 * 20.0);
        QCOMPARE(m.lastresslot, QString("61"));
        QCOMPARE(boxes.texts(), QStringList()); // the clock never stopped on a message
    }

    // The link cut in the settlement's own call, after the tick's query mark went through: the
    // lobby shows itself offline, keeps the draw pending and settles it once, with its win, when
    // the link is back.
    void clock_settlementCutKeepsTheDrawPending_data() {
        QTest::addColumn<FaultProxy::Cut>("cut");
        QTest::newRow("before the call") << FaultProxy::Cut::BeforeCall;
        QTest::newRow("after the commit") << FaultProxy::Cut::AfterCommit;
    }
    void clock_settlementCutKeepsTheDrawPending() {
        QFETCH(FaultProxy::Cut, cut);
        VX_LOBBY(m, lobbyAt(QTime(10, 9, 50)));
        stake(m);
        testsupport::press(Qt::Key_F12);
        QCOMPARE(localTickets(), 1);
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD12', 2, 61, 'QH')");
        proxy->arm(cut, "TER_BARCODE_UPDATE");
        f.tickAt(QTime(10, 9, 59));
        f.tickAt(QTime(10, 10, 0));
        f.tickAt(QTime(10, 10, 1)); // draw 61 closes; its settlement's call is cut
        QVERIFY(proxy->fired());
        QVERIFY(m.linkLost());
        QCOMPARE(m.onoff.Caption(), QString("Offline"));
        QVERIFY(!m.fetched(f.board12()));
        QVERIFY(f.terminal().local().scalar("select WINAMT from lastten").isNull());
        QTime t(10, 10, 2);
        for (; t <= QTime(10, 10, 8) && !m.fetched(f.board12()); t = t.addSecs(1))
            f.tickAt(t);
        QVERIFY(!m.linkLost());
        QVERIFY(m.fetched(f.board12()));
        QCOMPARE(m.lastresslot, QString("61"));
        QCOMPARE(f.terminal().local().scalar("select WINAMT from lastten").toDouble(), 5 * 20.0);
        QCOMPARE(
            f.terminal().local().scalar("select count(*) from result_details where DRAW_NO = 61").toInt(), 1);
        QCOMPARE(boxes.texts(), QStringList()); // the clock never stopped on a message
    }

    // The automatic mode's sale cut anywhere: the draw is never bought twice, the clock brings the
    // link back by itself, and the sale is then told as sold (and recorded) or as not made, without a
    // box that would stop an unattended terminal.
    void autobuy_cutIsNeverDoubled_data() {
        QTest::addColumn<FaultProxy::Cut>("cut");
        QTest::addColumn<int>("sold"); // tickets the server sold; -1 when either may be
        QTest::newRow("before the call") << FaultProxy::Cut::BeforeCall << 0;
        QTest::newRow("after the server committed") << FaultProxy::Cut::AfterCommit << 1;
        QTest::newRow("mid-answer") << FaultProxy::Cut::MidAnswer << -1;
    }
    void autobuy_cutIsNeverDoubled() {
        QFETCH(FaultProxy::Cut, cut);
        QFETCH(int, sold);
        VX_LOBBY(m, lobbyAt(QTime(10, 9, 45), 1));
        m.card.setInterval(3600000); // no result display in this stretch
        stake(m);
        proxy->arm(cut, "TER_buy");
        QTime t(10, 9, 45);
        for (; t <= QTime(10, 9, 52) && !proxy->fired(); t = t.addSecs(1)) {
            f.at(t);
            m.timeleft_Timer();
        }
        QVERIFY(proxy->fired());
        QVERIFY(m.linkLost());
        if (sold >= 0) QCOMPARE(f.serverTickets(), sold);
        for (; t <= QTime(10, 10, 30); t = t.addSecs(1)) {
            f.at(t);
            m.timeleft_Timer();
        }
        QVERIFY(!m.linkLost());
        const int onServer = f.serverTickets();
        QVERIFY(onServer <= 1);
        QCOMPARE(localTickets(), onServer);
        QCOMPARE(app::session().outletbal, serverBalance());
        QCOMPARE(serverBalance(), 10000.0 - 14 * onServer);
        QStringList told;
        for (const testsupport::ScriptedDialogs::Box& b : boxes.boxes()) {
            QVERIFY2(b.notice, qPrintable("a box waited for an answer: " + b.text));
            told << b.text;
        }
        QVERIFY(
            told.contains("The link to the server was lost during the sale for 10:10:00 AM: it is checked "
                          "with the server as soon as the link is back, and nothing is sold until then."));
        if (onServer == 1) {
            const QString barcode = serverBarcode();
            QVERIFY(told.contains("Ticket " + barcode +
                                  " of the sale for 10:10:00 AM whose answer was lost is sold."));
            QCOMPARE(m.state(games::GameId::Card12m2).lastBarcode, barcode);
        } else {
            QVERIFY(told.contains(
                "The server has no ticket of the sale for 10:10:00 AM whose answer was lost: it "
                "was not sold."));
        }
    }
};

VX_TEST_MAIN(TestFaults)
#include "tst_faults.moc"
