// The shared tests of the two-minute screens: claims, cancels, lost links, the draw clock, sales,
// repeats and the way back to the chooser.
#include "drawscreencontract.h"

#include "app/connectionlostdialog.h"
#include "app/groupchooser.h"
#include "app/session.h"
#include "app/startwindow.h"
#include "app/theme.h"
#include "app/waitbox.h"
#include "platform/db/calldeadline.h"
#include "platform/os/clock.h"
#include "platform/os/internet.h"
#include "platform/os/settings.h"
#include "reports/partyledgerwindow.h"
#include "reports/salesreportwindow.h"
#include "shared/drawplan.h"
#include "support/barcodes.h"
#include "support/clickat.h"
#include "support/hotkeys.h"
#include "support/receivedbuys.h"
#include "support/settlementanswer.h"
#include "support/ticketevents.h"
#include "support/typing.h"
#include "support/waitboxwatch.h"
#include "tickets/ticketstatuswindow.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

Q_DECLARE_METATYPE(testsupport::FaultProxy::Cut)

namespace testsupport {

DrawScreenContract::DrawScreenContract(ScreenFacts screenFacts) : facts(std::move(screenFacts)) {}

DrawScreenContract::~DrawScreenContract() = default;

const draws::drawplan& DrawScreenContract::plan() const {
    return games::game(facts.game).plan;
}

QTime DrawScreenContract::draw(int n, int secs) const {
    return draws::drawtime(plan(), n).addSecs(secs);
}

void DrawScreenContract::tick(const QTime& time, const QDate& day) {
    fx().at(time, day);
    screen().timeleft_Timer();
}

void DrawScreenContract::closeAndRollOver(int n) {
    for (int s : {-11, -10, -9, 0, 1})
        tick(draw(n, s));
}

void DrawScreenContract::showResult(int n, const QString& code, const QTime& at) {
    setResult(n, code);
    tick(at);
    QVERIFY(screen().spinning);
    wheels().finishForTest();
    tick(at.addSecs(1));
    QVERIFY(screen().winshow);
}

void DrawScreenContract::endDisplay(const QTime& at) {
    wheels().finishForTest();
    tick(at);
    marker().finishForTest();
    tick(at.addSecs(1));
    tick(at.addSecs(2));
}

void DrawScreenContract::autoBuy(int n) {
    closeAndRollOver(n);
}

QString DrawScreenContract::autoSoldWinnerSpinning() {
    if (!open(draw(301, -15), 1)) {
        QTest::qFail("the screen did not load", __FILE__, __LINE__);
        return {};
    }
    stakeToWin();
    for (int s : {-11, -10, -9})
        tick(draw(301, s));
    if (fx().serverTickets() != 1) {
        QTest::qFail("the automatic buy sold no single ticket", __FILE__, __LINE__);
        return {};
    }
    const QString code = screen().lastbarcode;
    tick(draw(301, 1));
    setResult(301, facts.winCode);
    tick(draw(301, 2));
    if (!screen().spinning) {
        QTest::qFail("the wheels do not turn to the result", __FILE__, __LINE__);
        return {};
    }
    return code;
}

void DrawScreenContract::press(Qt::Key key) {
    ui::Control* focused = ui::activeControl();
    QTest::keyClick(focused ? focused->widget() : form().widget(), key);
}

void DrawScreenContract::claimTyped(const QString& code) {
    ui::TextBox& box = tools().claim;
    type(box, code);
    QTest::keyClick(box.widget(), Qt::Key_Return);
}

void DrawScreenContract::clickBuy() {
    click(tools().buy);
}

QString DrawScreenContract::sellToWin() {
    stakeToWin();
    clickBuy();
    return screen().lastbarcode;
}

void DrawScreenContract::stake(const QList<ScreenFacts::Stake>& stakes) {
    for (const ScreenFacts::Stake& s : stakes)
        screen().stakeBox(s.part, s.cell).setText(QString::number(s.quantity));
}

void DrawScreenContract::clickRepeat() {
    click(tools().repeat);
}

int DrawScreenContract::storedResults() {
    return fx()
        .terminal()
        .local()
        .execute("select count(*) from result_details where GAME_TYPE = ?", {games::game(facts.game).gtype})
        .field(0)
        .toInt();
}

void DrawScreenContract::initTestCase() {
    ui::MoviePlayer::setInstantForTest(false);
}

void DrawScreenContract::init() {
    fx().reset();
}

void DrawScreenContract::cleanup() {
    fx().done();
    proxy_.reset();
    QCOMPARE(fx().boxes.pending(), 0);
}

// A claim by barcode: refused, paid with its receipt, refused again; the balance follows.
void DrawScreenContract::claim() {
    ScriptedDialogs& boxes = fx().boxes;
    QVERIFY(open(QTime(10, 0, 5)));
    const QString code = sellToWin();
    QVERIFY(!code.isEmpty());
    closeAndRollOver(301);
    showResult(301, facts.winCode, draw(301, 2));
    QCOMPARE(app::session().lastwin, facts.win);
    QCOMPARE(winLabel().Caption(), facts.winShown);
    QVERIFY(coin().Visible());
    fx().paper.clear();
    const double before = app::session().outletbal;
    claimTyped(""); // an empty box claims nothing
    QVERIFY(boxes.boxes().isEmpty());
    // The server's answers are read with the wait box still behind them; the box goes once each
    // is answered.
    WaitBoxWatch watch(boxes);
    boxes.answer(ui::vbOK);
    claimTyped("1234567890123456");
    QCOMPARE(watch.seen, QStringList{watch.over(boxes.last().text)});
    QVERIFY(!waitBoxShown());
    QCOMPARE(boxes.last().caption, QString("Vexomar"));
    QCOMPARE(tools().claim.Text(), QString());
    QCOMPARE(app::session().outletbal, before);
    boxes.answer(ui::vbOK);
    claimTyped(code);
    const QString paid = facts.paidText + QString::number(facts.win);
    QCOMPARE(watch.seen.value(1), watch.over(paid));
    QVERIFY(!waitBoxShown());
    QCOMPARE(boxes.last().text, paid);
    QCOMPARE(boxes.last().caption, QString("Rolvanta"));
    QCOMPARE(app::session().outletbal, before + facts.win);
    QCOMPARE(fx().paper.jobs().size(), 1);
    const QStringList receipt = {"Claimed ID:1001TNO:" + code,
                                 "Claimed Amount: Total=Rs." + QString::number(facts.win)};
    if (facts.recordsTypedClaim) {
        const QString status = fx().localTickets()["STATUS"].toString();
        QVERIFY(!status.isEmpty() && status != "WIN");
        QCOMPARE(fx().jobLines(0), receipt + QStringList{"Claimed On " + status});
    } else {
        QCOMPARE(fx().jobLines(0).mid(0, 2), receipt);
    }
    // Once paid, the server refuses it; its text is shown as it stands.
    boxes.answer(ui::vbOK);
    claimTyped(code);
    QCOMPARE(boxes.last().caption, QString("Vexomar"));
    QVERIFY(boxes.last().text.startsWith("Ticket Already Claimed"));
    QCOMPARE(watch.seen.value(2), watch.over(boxes.last().text));
    // A text longer than any barcode.
    // The box takes at most 20 characters typed: the longer text is put there whole.
    boxes.answer(ui::vbOK);
    QVERIFY(tools().claim.SetFocus());
    tools().claim.setText(QString(21, '1'));
    QTest::keyClick(tools().claim.widget(), Qt::Key_Return);
    if (facts.longBarcodeText.isEmpty()) {
        QCOMPARE(boxes.last().caption, facts.longBarcodeCaption);
    } else {
        // Refused before any call, not taken for a lost link.
        QCOMPARE(boxes.last().text, facts.longBarcodeText);
        QVERIFY(!ui::forms().loaded<app::ConnectionLostDialog>());
    }
    QCOMPARE(app::session().outletbal, before + facts.win);
}

// The cancel of the last ticket by its key, refused when there is none and the second time.
void DrawScreenContract::cancel_lastTicket() {
    ScriptedDialogs& boxes = fx().boxes;
    QVERIFY(open(QTime(10, 0, 5)));
    WaitBoxWatch watch(boxes);
    boxes.answer(ui::vbOK);
    press(Qt::Key_N);
    // No ticket is told over the wait box, which goes once it is answered.
    QCOMPARE(watch.seen, QStringList{watch.over(facts.nothingSoldHere)});
    QVERIFY(!waitBoxShown());
    if (!facts.nothingSoldHereCaption.isEmpty()) QCOMPARE(boxes.last().caption, facts.nothingSoldHereCaption);
    screen().stakeBox(cells::Part::Triple, 7).setText("5");
    clickBuy();
    const QString code = screen().lastbarcode;
    QCOMPARE(app::session().outletbal, 9995.0);
    ui::TextBox& staked = screen().stakeBox(cells::Part::Single, 1);
    staked.setText("1");
    boxes.answer(ui::vbOK);
    press(Qt::Key_N);
    QCOMPARE(boxes.last().text, QString("Ticket Cancelled Successfully!!!"));
    // The wait box goes as soon as the server has answered a cancel.
    QCOMPARE(watch.seen.value(1), watch.alone("Ticket Cancelled Successfully!!!"));
    QCOMPARE(boxes.last().caption, facts.cancelledCaption);
    QCOMPARE(app::session().outletbal, 10000.0);
    QVERIFY(!RefServer::get().admin("SELECT cancelled_at FROM trans_details").field(0).isNull());
    if (facts.cancelTakesStatus)
        QVERIFY(!fx().localTickets()["STATUS"].toString().isEmpty());
    else
        QCOMPARE(fx().localTickets()["print"].toString(), QString("Y"));
    QCOMPARE(staked.Text(), QString()); // the board is cleared after the cancel
    QCOMPARE(screen().lastbarcode, code);
    boxes.answer(ui::vbOK);
    press(Qt::Key_N);
    QVERIFY(boxes.last().text.startsWith("Ticket Already Cancelled"));
    QCOMPARE(boxes.last().caption, facts.cancelRefusedCaption);
    QCOMPARE(app::session().outletbal, 10000.0);
    // The last ticket gone from the local copy: that is told over the wait box too.
    fx().terminal().local().execute("delete from lastten");
    boxes.answer(ui::vbOK);
    press(Qt::Key_N);
    QCOMPARE(watch.seen.value(3), watch.over("There is No any Last Ticket!!!"));
    QCOMPARE(boxes.last().caption, QString("Vavoruv Edirizuzodu"));
    QVERIFY(!waitBoxShown());
    // In the closing seconds Cancel is shut and N does nothing.
    tick(draw(301, -10));
    tick(draw(301, -9));
    QVERIFY(!tools().cancel.Enabled());
    const int shown = int(boxes.boxes().size());
    press(Qt::Key_N);
    QCOMPARE(int(boxes.boxes().size()), shown);
}

// A claim by barcode or a cancel whose answer the link took: the operator is told in words, the
// clock asks the server once the link is open again, the balance and the local status are the
// server's, and sending it again moves the money once in all.
void DrawScreenContract::linkCut_claimAndCancel_data() {
    QTest::addColumn<bool>("claim");
    QTest::addColumn<FaultProxy::Cut>("cut");
    QTest::addColumn<bool>("done"); // the server carried the call out
    QTest::newRow("claim, before the call") << true << FaultProxy::Cut::BeforeCall << false;
    QTest::newRow("claim, after the commit") << true << FaultProxy::Cut::AfterCommit << true;
    // Cut in the middle of its answer, the call is rolled back with its transaction.
    QTest::newRow("claim, mid-answer") << true << FaultProxy::Cut::MidAnswer << false;
    QTest::newRow("cancel, before the call") << false << FaultProxy::Cut::BeforeCall << false;
    QTest::newRow("cancel, after the commit") << false << FaultProxy::Cut::AfterCommit << true;
    QTest::newRow("cancel, mid-answer") << false << FaultProxy::Cut::MidAnswer << false;
    // The link goes silent: the call never reaches the server and its deadline ends it.
    QTest::newRow("claim, link silent") << true << FaultProxy::Cut::Silent << false;
    QTest::newRow("cancel, link silent") << false << FaultProxy::Cut::Silent << false;
}
void DrawScreenContract::linkCut_claimAndCancel() {
    QFETCH(bool, claim);
    QFETCH(FaultProxy::Cut, cut);
    QFETCH(bool, done);
    ScriptedDialogs& boxes = fx().boxes;
    // A silent link is ended by the call's deadline, read when the server is opened.
    if (cut == FaultProxy::Cut::Silent) os::settings().set("server/command_timeout", "2");
    const auto deadline = qScopeGuard([] {
        os::settings().set("server/command_timeout", QString::number(db::CallDeadline::kDefaultSeconds));
    });
    proxy_ = fx().terminal().throughProxy();
    QVERIFY(open(QTime(10, 0, 5)));
    click(tools().print);
    QCOMPARE(tools().print.Value(), 0);
    const QString code = sellToWin();
    QVERIFY(!code.isEmpty());
    const double sold = 9999;
    const double moved = claim ? facts.win : 1; // the win, or the amount back
    QTime now(10, 0, 6);
    if (claim) {
        closeAndRollOver(301);
        showResult(301, facts.winCode, draw(301, 2));
        marker().finishForTest();
        tick(draw(301, 3));
        QVERIFY(!screen().winshow);
        now = draw(301, 4);
    }
    const QString what = claim ? "claim" : "cancel";
    auto send = [&] {
        if (claim)
            claimTyped(code);
        else
            click(tools().cancel);
    };
    proxy_->arm(cut, claim ? "TER_tktclaimNEW" : "TER_tktcancel");
    WaitBoxWatch watch(boxes);
    boxes.answer(ui::vbOK);
    send();
    QVERIFY(proxy_->fired());
    QCOMPARE(boxes.texts().size(), 1); // in words, no error number after it
    QVERIFY2(boxes.texts().at(0).startsWith("The link to the server was lost during the " + what +
                                            " of ticket " + code),
             qPrintable(boxes.texts().at(0)));
    // Told over the wait box, which goes once it is answered; a screen whose lost claim opens the
    // window that connects again tells it once the wait box has gone.
    const bool reconnects = claim && facts.lostClaimReconnects;
    QCOMPARE(watch.seen,
             QStringList{reconnects ? watch.alone(boxes.texts().at(0)) : watch.over(boxes.texts().at(0))});
    QVERIFY(!waitBoxShown());
    // The Enter that claims does not reach the window that connects again, which took the focus
    // while the key was handled: it stays for the operator to choose.
    QCOMPARE(ui::forms().loaded<app::ConnectionLostDialog>() != nullptr, reconnects);
    if (claim) QCOMPARE(tools().claim.Text(), QString());
    QCOMPARE(fx().serverBalance(), done ? sold + moved : sold);
    ui::forms().unload<app::ConnectionLostDialog>();

    // The next tick opens the link again and tells what the server did, once.
    boxes.clear();
    boxes.answer(ui::vbOK);
    tick(now);
    const QString status = fx().serverStatus(code);
    QCOMPARE(status.isEmpty() || status == "WIN", !done);
    // Found done, what the server paid or refunded is told, with the balance it gives.
    const QString balance = " The balance is Rs." + QString::number(fx().serverBalance()) + ".";
    QCOMPARE(boxes.texts(),
             QStringList{!done ? "The " + what + " of ticket " + code +
                                     " lost its answer. The server now shows the ticket's status as \"" +
                                     (status.isEmpty() ? QString("none") : status) + "\"."
                         : claim
                             ? "The claim of ticket " + code + " lost its answer. The server paid it: Rs." +
                                   QString::number(moved) + "." + balance
                             : "The cancel of ticket " + code +
                                   " lost its answer. The server cancelled it and refunded Rs." +
                                   QString::number(moved) + "." + balance});
    QCOMPARE(fx().localTickets()["STATUS"].toString(), status);
    QCOMPARE(app::session().outletbal, fx().serverBalance());
    boxes.clear();
    tick(now.addSecs(1));
    QVERIFY(boxes.boxes().isEmpty());

    // Sent again: the server decides, and the money moves once in all.
    boxes.answer(ui::vbOK);
    send();
    QCOMPARE(boxes.texts().size(), 1);
    QCOMPARE(boxes.texts().first().startsWith(claim ? "Ticket Already Claimed" : "Ticket Already Cancelled"),
             done);
    QCOMPARE(fx().serverBalance(), sold + moved);
    QCOMPARE(app::session().outletbal, fx().serverBalance());
    // Where the local copy takes no typed claim, the local ticket keeps the status the server gave
    // it: a claim typed here and the stockist's cancel leave it as it is.
    if (!facts.recordsTypedClaim) QCOMPARE(fx().localTickets()["STATUS"].toString(), status);
}

// The automatic claim that loses its answer: no box stops the clock, a later tick tells on the
// hint line what the server did, and the claim sent again is refused: paid once.
void DrawScreenContract::linkCut_autoClaim() {
    ScriptedDialogs& boxes = fx().boxes;
    proxy_ = fx().terminal().throughProxy();
    const QString code = autoSoldWinnerSpinning();
    QVERIFY(!code.isEmpty());
    proxy_->arm(FaultProxy::Cut::AfterCommit, "TER_tktclaimNEW");
    wheels().finishForTest();
    tick(draw(301, 3));
    QVERIFY(proxy_->fired());
    QVERIFY(boxes.boxes().isEmpty());
    QCOMPARE(line().info.Caption(),
             "Claim " + code +
                 ": the link to the server was lost; what the server did is fetched once "
                 "the link is back");
    tick(draw(301, 4));
    QVERIFY(boxes.boxes().isEmpty());
    const QString status = fx().serverStatus(code);
    QVERIFY(!status.isEmpty() && status != "WIN"); // paid before the link went
    QCOMPARE(line().info.Caption(), "The claim of ticket " + code +
                                        " lost its answer. The server paid it: Rs." +
                                        QString::number(facts.win) + ". The balance is Rs." +
                                        QString::number(fx().serverBalance()) + ".");
    QCOMPARE(fx().localTickets()["STATUS"].toString(), status);
    QCOMPARE(app::session().outletbal, fx().serverBalance());
    boxes.answer(ui::vbOK);
    claimTyped(code);
    QVERIFY(boxes.last().text.startsWith("Ticket Already Claimed"));
    QCOMPARE(fx().serverBalance(), 9999.0 + facts.win);
}

// The automatic claim that fails for another reason than the link (the server's own error): told on
// the hint line and left nothing in doubt, so that the next draw's automatic buy sells rather than
// tell a lost answer of it.
void DrawScreenContract::autoClaim_failedNotByTheLink() {
    ScriptedDialogs& boxes = fx().boxes;
    RefServer& server = RefServer::get();
    const QString code = autoSoldWinnerSpinning();
    QVERIFY(!code.isEmpty());
    server.admin("CREATE FUNCTION t_fail_claim() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                 "RAISE EXCEPTION 'the ticket cannot be written now'; END $$");
    server.admin("CREATE TRIGGER t_fail_claim BEFORE UPDATE OF claimed_at ON trans_details FOR EACH ROW "
                 "EXECUTE FUNCTION t_fail_claim()");
    const auto mend = [&] {
        server.admin("DROP TRIGGER t_fail_claim ON trans_details");
        server.admin("DROP FUNCTION t_fail_claim()");
    };
    auto failing = qScopeGuard(mend);
    wheels().finishForTest();
    tick(draw(301, 3));
    QVERIFY(boxes.boxes().isEmpty());
    QVERIFY2(line().info.Caption().startsWith("Claim " + code + ": Your Network Error or Printer"),
             qPrintable(line().info.Caption()));
    QCOMPARE(fx().serverStatus(code), QString("WIN")); // not paid
    failing.dismiss();
    mend();

    endDisplay(draw(301, 4));
    stakeToWin();
    autoBuy(302);
    QVERIFY(boxes.boxes().isEmpty());
    QVERIFY2(!line().info.Caption().contains("lost its answer"), qPrintable(line().info.Caption()));
    QCOMPARE(fx().serverTickets(), 2);
}

// The draw on sale when the screen opens, at the day's edges: shown, and given to the session for
// the other windows; sales open from the first tick, also at a draw's own second.
void DrawScreenContract::load_drawOnSale_data() {
    QTest::addColumn<QTime>("now");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("time");
    for (const ScreenFacts::OnSale& d : facts.drawsAtOpen)
        QTest::newRow(d.row) << d.now << d.number << d.time;
}
void DrawScreenContract::load_drawOnSale() {
    QFETCH(QTime, now);
    QVERIFY(open(now));
    QTEST(line().drawNo.Caption(), "number");
    QTEST(line().drawTime.Caption(), "time");
    QCOMPARE(QString::number(app::session().*facts.sessionDrawNo), line().drawNo.Caption());
    QCOMPARE(app::session().*facts.sessionDrawTime, line().drawTime.Caption());
    QVERIFY(app::session().screengroup == games::game(facts.game).group);
    // No result yet today: no back-time bound.
    QCOMPARE(line().lastResult.Caption(), facts.noResultShown);
    QVERIFY(line().drawTime.Visible() && line().minutes.Visible());
    tick(now);
    QVERIFY(tools().buy.Enabled());
    QVERIFY(!screen().betlock);
}

// Each mode opens with its outlet, its balance and the Print box ticked; the automatic mode shows
// no Buy, and F12 buys only where Buy shows.
void DrawScreenContract::load_modes_data() {
    QTest::addColumn<int>("autobuy");
    QTest::addColumn<int>("mouse");
    QTest::newRow("by hand, mouse") << 0 << 1;
    QTest::newRow("by hand, keyboard") << 0 << 0;
    QTest::newRow("automatic, mouse") << 1 << 1;
    QTest::newRow("automatic, keyboard") << 1 << 0;
}
void DrawScreenContract::load_modes() {
    QFETCH(int, autobuy);
    QFETCH(int, mouse);
    QVERIFY(open(QTime(10, 0, 5), autobuy, mouse));
    QCOMPARE(tools().buy.Visible(), autobuy == 0);
    QCOMPARE(tools().print.Value(), 1);
    QCOMPARE(line().id.Caption(), QString("1001"));
    QCOMPARE(line().balance.Caption(), QString("10000"));
    screen().stakeBox(cells::Part::Single, 3).setText("2");
    press(Qt::Key_F12);
    QCOMPARE(fx().serverTickets(), autobuy == 0 ? 1 : 0);
}

// At 1024 x 768 no two controls overlap and every caption fits.
void DrawScreenContract::layout() {
    ui::setScreenSizeForTest(1024, 768);
    const auto unscaled = qScopeGuard([] { ui::setScreenSizeForTest(0, 0); });
    QVERIFY(open(QTime(10, 0, 5)));
    QList<Placed> all = placed();
    app::StatusLine& l = line();
    for (ui::Label* label : {&l.game, &l.drawCaption, &l.drawNo, &l.drawTime, &l.minutes, &l.colon,
                             &l.seconds, &l.time, &l.date, &l.idCaption, &l.id, &l.balanceCaption, &l.balance,
                             &l.link, &l.lastCaption, &l.lastResult, &l.mrpCaption, &l.mrp, &l.info})
        all << Placed{label->Name(), label->widget(), label->Caption()};
    app::ToolRow& t = tools();
    for (ui::SkinButton* b : {&t.buy, &t.cancel, &t.repeat, &t.clear, &t.status, &t.report, &t.result})
        all << Placed{b->Name(), b->widget(), b->Caption()};
    all << Placed{t.print.Name(), t.print.widget()} << Placed{t.claim.Name(), t.claim.widget()};
    screenshot(form(), QString("%1-layout").arg(games::game(facts.game).gtype.toLower()));
    const QString fault = layoutFault(form().widget(), all);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// Opened after the day's last sale, the screen shows no countdown and sells nothing; the server's
// restart notice stands.
void DrawScreenContract::load_afterTheLastSale() {
    QVERIFY(open(facts.afterLastSale));
    QCOMPARE(line().drawNo.Caption(), facts.drawAfterLastSale);
    QCOMPARE(line().drawTime.Caption(), facts.drawTimeAfterLastSale);
    tick(facts.afterLastSale.addSecs(1));
    QCOMPARE(line().minutes.Caption() + line().seconds.Caption(), QString("XXXX"));
    QVERIFY(!tools().buy.Enabled());
    QVERIFY(!line().drawNo.Visible());
    QVERIFY(restartNotice().Visible());
}

// F2 puts the focus in the claim box; R, L, U and T, typed with the focus on a button (the Print
// box: the tool row takes no focus), open the sales report, the ledger, the result report and the
// status window. Leaving the screen closes them but the ledger.
void DrawScreenContract::hotKeys() {
    QVERIFY(open(QTime(10, 0, 5)));
    QVERIFY(tools().print.SetFocus());
    press(Qt::Key_F2);
    QVERIFY(tools().claim.hasFocus());
    for (Qt::Key key : {Qt::Key_R, Qt::Key_L, Qt::Key_U, Qt::Key_T}) {
        QVERIFY(tools().print.SetFocus());
        QTest::keyClick(tools().print.widget(), key);
    }
    QCOMPARE(openWindows(), (QStringList{"status", "sales", "ledger", "results"}));
    for (ui::Form* w : std::initializer_list<ui::Form*>{ui::forms().loaded<reports::SalesReportWindow>(),
                                                        ui::forms().loaded<reports::PartyLedgerWindow>(),
                                                        ui::forms().loaded<reports::ResultReportWindow>(),
                                                        ui::forms().loaded<tickets::TicketStatusWindow>()})
        QVERIFY(w->Visible());
    click(exit());
    QTRY_VERIFY(!loaded());
    QCOMPARE(openWindows(), QStringList{"ledger"});
    ui::forms().unload<reports::PartyLedgerWindow>();
}

// The letters act whatever the focus (a stake box, the claim box, a button), the claim box
// included, and are typed into no box; the claim box takes a digit and other letters as barcode
// text. In both modes.
void DrawScreenContract::hotKeys_byFocus_data() {
    QTest::addColumn<bool>("mouse");
    QTest::addColumn<QString>("focus"); // stake, claim, button (the Print box)
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("effect");
    // The focused box's text afterwards, alternatives split by "|"; "-" for a button, "*" for the
    // stake it held.
    QTest::addColumn<QString>("text");
    const QString cleared = facts.claimAfterClear.join('|');
    const struct {
        int key;
        const char* effect;
        const char* stake; // the first triple box's text afterwards
        QString claim;     // the claim box's (it held 12)
    } keys[] = {
        {Qt::Key_N, "cancel", "", cleared},
        {Qt::Key_Z, "clear", "", cleared},
        {Qt::Key_R, "sales", "*", facts.claimAfterWindow},
        {Qt::Key_L, "ledger", "*", facts.claimAfterWindow},
        {Qt::Key_U, "results", "*", facts.claimAfterWindow},
        {Qt::Key_T, "status", "*", facts.claimAfterWindow},
        {Qt::Key_A, "none", "*", "12a"},
        {Qt::Key_F2, "claim", "*", "12"},
        {Qt::Key_3, "none", nullptr, "123"}, // a stake in a stake box, the screen's own on a button
    };
    for (const bool mouse : {true, false})
        for (const char* focus : {"stake", "claim", "button"}) {
            const QString where(focus);
            if (mouse && where == "stake" && !facts.mouseModeStakeBoxes) continue;
            for (const auto& k : keys) {
                if (!k.stake && where != "claim") continue;
                const QString text = where == "claim" ? k.claim : where == "stake" ? k.stake : "-";
                QTest::addRow("%s, %s, %s", mouse ? "mouse" : "keyboard", focus,
                              qPrintable(QKeySequence(k.key).toString()))
                    << mouse << where << k.key << QString(k.effect) << text;
            }
        }
}
void DrawScreenContract::hotKeys_byFocus() {
    QFETCH(bool, mouse);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, effect);
    QFETCH(QString, text);
    ScriptedDialogs& boxes = fx().boxes;
    QVERIFY(open(QTime(10, 0, 5), 0, mouse ? 1 : 0));
    ui::TextBox& first = screen().stakeBox(cells::Part::Triple, 0);
    stakeFirstTriple(mouse);
    const QString staked = first.Text();
    if (focus == "claim" || facts.claimKeepsText) {
        click(tools().claim);
        QVERIFY(tools().claim.hasFocus());
        QTest::keyClicks(tools().claim.widget(), "12");
        QCOMPARE(tools().claim.Text(), QString("12"));
    }
    ui::TextBox* box = focus == "claim" ? &tools().claim : focus == "stake" ? &first : nullptr;
    QVERIFY(box ? box->SetFocus() : tools().print.SetFocus());
    if (effect == "cancel") boxes.answer(ui::vbOK);
    press(Qt::Key(key));
    if (box) {
        const QStringList texts = text.replace('*', staked).split('|');
        QVERIFY2(texts.contains(box->Text()), qPrintable(box->Text()));
    }
    const QStringList windows{"status", "sales", "ledger", "results"};
    QCOMPARE(openWindows(), windows.contains(effect) ? QStringList{effect} : QStringList{});
    QCOMPARE(boxes.texts(), effect == "cancel" ? QStringList{facts.nothingSoldHere} : QStringList{});
    const bool cleared = effect == "cancel" || effect == "clear";
    QCOMPARE(first.Text(), cleared ? QString() : staked);
    QCOMPARE(screen().stakeBox(cells::Part::Single, 3).Text(), QString());
    if (focus != "claim" && facts.claimKeepsText)
        QCOMPARE(tools().claim.Text(), cleared ? QString() : QString("12"));
    if (effect == "claim") QVERIFY(tools().claim.hasFocus());
}

// In the Keyboard mode the keys work from the opening: the first triple box is open with the
// focus, so digits stake and an arrow moves on, with no click first. The Mouse mode opens no box.
void DrawScreenContract::keyboardMode_keysWorkFromTheOpening() {
    QVERIFY(open(QTime(10, 0, 5), 0, 0));
    ui::TextBox& first = screen().stakeBox(cells::Part::Triple, 0);
    QVERIFY(first.Visible());
    QVERIFY(first.hasFocus());
    press(Qt::Key_4);
    press(Qt::Key_2);
    QCOMPARE(first.Text(), QString("42"));
    QCOMPARE(shownTotal(), QString("42"));
    press(Qt::Key_Right);
    ui::TextBox& next = screen().stakeBox(cells::Part::Triple, 1);
    QVERIFY(next.hasFocus());
    press(Qt::Key_7);
    QCOMPARE(next.Text(), QString("7"));
    QCOMPARE(shownTotal(), QString("49"));
    unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(open(QTime(10, 0, 5), 0, 1));
    for (int i = 0; i <= 99; ++i) {
        const ui::TextBox& b = screen().stakeBox(cells::Part::Triple, i);
        QVERIFY(!b.hasFocus());
        if (!facts.mouseModeStakeBoxes) QVERIFY(!b.Visible());
    }
}

// What the labels show is never read back: a label holding another text changes neither the
// clock nor what is sold and printed.
void DrawScreenContract::labels_onlyShow_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    for (const ScreenFacts::Scribble& s : facts.scribbles)
        QTest::newRow(s.row) << s.control << s.text;
}
void DrawScreenContract::labels_onlyShow() {
    QFETCH(QString, control);
    QFETCH(QString, text);
    ScriptedDialogs& boxes = fx().boxes;
    QVERIFY(open(QTime(10, 0, 5)));
    ui::Control* shown = nullptr;
    for (ui::Control* c : shownTexts())
        if (c->Name() == control) shown = c;
    QVERIFY2(shown, qPrintable(control));
    auto* box = dynamic_cast<ui::TextBox*>(shown);
    auto* label = dynamic_cast<ui::Label*>(shown);
    QVERIFY(box || label);
    const auto scribble = [&] {
        if (box)
            box->setText(text);
        else
            label->setCaption(text);
    };
    scribble();
    const QTime now(10, 0, 6);
    tick(now);
    QVERIFY(loaded());
    QVERIFY(line().balance.Visible());
    QVERIFY(!screen().betlock && tools().buy.Enabled());
    QCOMPARE(line().minutes.Caption() + ":" + line().seconds.Caption(),
             QTime(0, 0).addSecs(now.secsTo(draw(301))).toString("mm:ss"));
    stakeAmongScribbles(scribble);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(quantity(), facts.scribbledQuantity);
    scribble();
    clickBuy();
    QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(" / ")));
    db::Recordset rs = RefServer::get().admin("SELECT * FROM trans_details");
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs["dr_no"].toInt(), 301);
    QCOMPARE(rs["dtime"].toString(), draw(301).toString("HH:mm:ss"));
    QCOMPARE(rs["pur_tpl"].toString(), facts.scribbledTriples);
    QCOMPARE(rs["pur_sin"].toString(), facts.scribbledSingles);
    const QString doubles = rs["pur_dbl"].toString();
    QVERIFY2(QRegularExpression(facts.scribbledDoubles).match(doubles).hasMatch(), qPrintable(doubles));
    QCOMPARE(rs["tq"].toInt(), facts.scribbledQuantity);
    QCOMPARE(rs["tamt"].toDouble(), double(facts.scribbledQuantity));
    QCOMPARE(fx().localTickets()["MRP"].toString(), QString("1"));
    const QStringList lines = fx().jobLines(0);
    QCOMPARE(lines.value(7),
             "ID: 1001" + (facts.barcodeOnIdLine ? " Barcode: " + rs["barcode"].toString() : QString()));
    QVERIFY2(lines.contains(facts.drawLine), qPrintable(lines.join(" / ")));
    QVERIFY2(lines.contains(facts.playLine.arg(facts.scribbledQuantity)), qPrintable(lines.join(" / ")));
    QCOMPARE(app::session().outletbal, 10000.0 - facts.scribbledQuantity);
}

// The countdown, the close ten seconds before the draw and the roll-over a second after it; the
// result, awaited on every tick until it comes, shown and recorded once, and the end of its display.
void DrawScreenContract::clock_closeAndRollOver() {
    QVERIFY(open(draw(301, -15)));
    QCOMPARE(line().drawNo.Caption(), QString("301"));
    tick(draw(301, -11));
    QCOMPARE(line().minutes.Caption() + ":" + line().seconds.Caption(), QString("00:11"));
    QCOMPARE(line().seconds.ForeColor(), theme::countdownOpen);
    QVERIFY(tools().buy.Enabled());
    tick(draw(301, -10));
    QCOMPARE(line().seconds.Caption(), QString("10"));
    QVERIFY(tools().buy.Enabled() && !screen().betlock);
    tick(draw(301, -9));
    QVERIFY(screen().betlock);
    QVERIFY(!tools().buy.Enabled() && !tools().cancel.Enabled() && !tools().status.Enabled() &&
            !tools().result.Enabled());
    QVERIFY(tools().claim.Locked());
    QCOMPARE(line().seconds.ForeColor(), theme::red);
    QCOMPARE(line().seconds.Caption(), QString("09"));
    tick(draw(301));
    QCOMPARE(line().seconds.Caption(), QString("00"));
    QCOMPARE(line().drawNo.Caption(), QString("301"));
    tick(draw(301, 1));
    QCOMPARE(line().drawNo.Caption(), QString("302"));
    const QString next = draw(302).toString("h:mm:ss AP");
    QCOMPARE(line().drawTime.Caption(), next);
    QCOMPARE(line().minutes.Caption() + ":" + line().seconds.Caption(), QString("01:59"));
    QCOMPARE(line().seconds.ForeColor(), theme::countdownOpen);
    QVERIFY(tools().buy.Enabled() && !tools().claim.Locked());
    QVERIFY(screen().betlock); // until the result has been shown
    // The result is not there yet: the draw waits, asked for on every tick.
    QCOMPARE(screen().pending(), std::set<int>{301});
    QVERIFY(!screen().spinning);
    tick(draw(301, 2));
    QCOMPARE(screen().pending(), std::set<int>{301});
    setResult(301, facts.loseCode);
    tick(draw(301, 3));
    QVERIFY(screen().pending().empty());
    QVERIFY(screen().spinning);
    QCOMPARE(wheels().GetVariable("_root.rmt"), facts.loseCode);
    QCOMPARE(winLabel().Caption(), QString("Win:0"));
    QCOMPARE(app::session().*facts.sessionDrawNo, 302);
    QCOMPARE(app::session().*facts.sessionDrawTime, next);
    QVERIFY(app::session().resultdone);
    // The query mark was written with the outlet's time.
    QCOMPARE(RefServer::get()
                 .admin("SELECT last_qtime FROM client_info WHERE clientid = '1001'")
                 .field(0)
                 .toString(),
             ScreenFixture::kDay.toString("yyyy/MM/dd ") + draw(301, 3).toString("hh:mm:ss AP"));
    // Without a win the wheels end in the markers only.
    wheels().finishForTest();
    tick(draw(301, 4));
    QVERIFY(screen().winshow);
    QCOMPARE(winLabel().Caption(), QString("Win:0"));
    QVERIFY(!coin().Visible());
    QCOMPARE(newestResult().Caption(), facts.loseCode);
    marker().finishForTest();
    tick(draw(301, 5));
    QVERIFY(!screen().betlock && !screen().winshow);
    QCOMPARE(line().lastResult.Caption(), draw(301).toString("hh:mm:ss AP"));
    QCOMPARE(storedResults(), 1); // a local copy of the result, once
}

// A result that comes after the next draw has closed too: neither draw is skipped, none is
// settled twice.
void DrawScreenContract::clock_noDrawSkipped() {
    QVERIFY(open(draw(301, -15)));
    closeAndRollOver(301);
    for (int s : {-11, -9, 1})
        tick(draw(302, s));
    QCOMPARE(line().drawNo.Caption(), QString("303"));
    QCOMPARE(screen().pending(), (std::set<int>{301, 302}));
    // The later result is not held up by the earlier one, still missing.
    setResult(302, facts.otherCode);
    tick(draw(302, 2));
    QCOMPARE(screen().pending(), std::set<int>{301});
    QCOMPARE(wheels().GetVariable("_root.rmt"), facts.otherCode);
    // The earlier one waits for the display on screen to end, then has its own.
    setResult(301, facts.loseCode);
    tick(draw(302, 3));
    QCOMPARE(screen().pending(), std::set<int>{301});
    endDisplay(draw(302, 4));
    QVERIFY(screen().pending().empty());
    QCOMPARE(wheels().GetVariable("_root.rmt"), facts.loseCode);
    QCOMPARE(storedResults(), 2);
    // Shown in its turn, the earlier draw does not take the last result back.
    endDisplay(draw(302, 7));
    QVERIFY(!screen().spinning && !screen().winshow);
    QCOMPARE(line().lastResult.Caption(), draw(302).toString("hh:mm:ss AP"));
}

// Two draws whose results are found on one tick, in the automatic mode: each is shown with its
// own win, and the winning ticket of the first is claimed.
void DrawScreenContract::result_twoDrawsInOneTick_eachShownAndClaimed() {
    QVERIFY(open(draw(301, -15), 1));
    stakeToWin();
    autoBuy(301);
    const QString first = screen().lastbarcode;
    autoBuy(302);
    const QString second = screen().lastbarcode;
    QCOMPARE(fx().serverTickets(), 2);
    QVERIFY(first != second);
    QCOMPARE(screen().pending(), (std::set<int>{301, 302}));
    const double before = fx().serverBalance();
    setResult(301, facts.winCode);
    setResult(302, facts.loseCode);
    tick(draw(302, 2));
    QCOMPARE(wheels().GetVariable("_root.rmt"), facts.winCode);
    QCOMPARE(app::session().lastwin, facts.win);
    wheels().finishForTest();
    tick(draw(302, 3));
    QCOMPARE(winLabel().Caption(), facts.winShown);
    QVERIFY(fx().serverStatus(first) != "WIN"); // claimed
    QCOMPARE(fx().serverBalance(), before + facts.win);
    marker().finishForTest();
    tick(draw(302, 4));
    tick(draw(302, 5));
    QVERIFY(screen().pending().empty());
    QCOMPARE(wheels().GetVariable("_root.rmt"), facts.loseCode);
    QCOMPARE(app::session().lastwin, 0.0);
    QCOMPARE(fx().serverStatus(second), QString("NO WIN"));
}

// A settlement answered otherwise than "OK" changes no ticket and wins nothing, but the result is
// recorded and shown; a settlement that fails waits, named in the status line, and holds up no
// later draw.
void DrawScreenContract::result_oddSettlementAnswers() {
    QVERIFY(open(draw(301, -15)));
    stakeToWin();
    clickBuy();
    closeAndRollOver(301);
    for (int s : {-11, -9, 1})
        tick(draw(302, s));
    QCOMPARE(screen().pending(), (std::set<int>{301, 302}));
    setResult(301, facts.winCode);
    {
        SettlementAnswer lowerCase(301, SettlementAnswer::Kind::LowerCaseOk);
        tick(draw(302, 2));
    }
    QCOMPARE(screen().pending(), std::set<int>{302});
    QCOMPARE(wheels().GetVariable("_root.rmt"), facts.winCode);
    QCOMPARE(app::session().lastwin, 0.0);
    QVERIFY(fx().localTickets()["WINAMT"].isNull());
    QCOMPARE(storedResults(), 1);
    wheels().finishForTest();
    tick(draw(302, 3));
    QCOMPARE(winLabel().Caption(), QString("Win:0"));
    QCOMPARE(newestResult().Caption(), facts.winCode);
    marker().finishForTest();
    tick(draw(302, 4));

    for (int s : {-11, -9, 1})
        tick(draw(303, s));
    QCOMPARE(screen().pending(), (std::set<int>{302, 303}));
    setResult(302, facts.loseCode);
    setResult(303, facts.otherCode);
    {
        SettlementAnswer fails(302, SettlementAnswer::Kind::Fails);
        tick(draw(303, 2));
        QCOMPARE(screen().pending(), std::set<int>{302});
        QCOMPARE(wheels().GetVariable("_root.rmt"), facts.otherCode);
        QCOMPARE(line().link.Caption(), QString("Wait 302"));
        endDisplay(draw(303, 3));
        QCOMPARE(screen().pending(), std::set<int>{302});
    }
    tick(draw(303, 10));
    QVERIFY(screen().pending().empty());
    QCOMPARE(wheels().GetVariable("_root.rmt"), facts.loseCode);
    QCOMPARE(line().link.Caption(), QString("Online"));
    QCOMPARE(storedResults(), 3);
    QVERIFY(fx().boxes.boxes().isEmpty());
}

// The screen opened again after several draws, an earlier draw still waiting on a ticket of this
// terminal: the opening settles that draw without playing it on the wheels, and the last result
// shown stays the last one; the next draw is shown as ever. A winning ticket of it is claimed in
// the automatic mode all the same.
void DrawScreenContract::result_reopenedSettlesAnEarlierDrawUnseen_data() {
    QTest::addColumn<bool>("cancelled"); // the ticket was cancelled before its draw
    QTest::addColumn<int>("autobuy");    // the mode the screen opens in again
    QTest::newRow("a ticket cancelled before its draw") << true << 0;
    QTest::newRow("a winning ticket, automatic mode") << false << 1;
}
void DrawScreenContract::result_reopenedSettlesAnEarlierDrawUnseen() {
    QFETCH(bool, cancelled);
    QFETCH(int, autobuy);
    ScriptedDialogs& boxes = fx().boxes;
    QVERIFY(open(draw(326, -60)));
    const QString ticket = sellToWin();
    if (cancelled) {
        boxes.answer(ui::vbOK);
        press(Qt::Key_N);
        QCOMPARE(boxes.last().text, QString("Ticket Cancelled Successfully!!!"));
    }
    const int told = int(boxes.boxes().size());
    unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!loaded());
    // The draws go by while the screen is closed.
    setResult(326, facts.winCode);
    for (int n = 327; n <= 331; ++n)
        setResult(n, facts.loseCode);
    setResult(332, facts.otherCode);
    const QString lastTime = draw(332).toString("hh:mm:ss AP");
    const double balance = fx().serverBalance();
    QVERIFY(open(draw(332, 30), autobuy));
    QCOMPARE(line().lastResult.Caption(), lastTime);
    QCOMPARE(newestResult().Caption(), facts.otherCode);
    QCOMPARE(screen().pending(), std::set<int>{326});
    for (int s = 31; s <= 35; ++s) {
        tick(draw(332, s));
        QVERIFY(!screen().spinning && !screen().winshow);
        QVERIFY(wheels().GetVariable("_root.rmt") != facts.winCode);
        QCOMPARE(line().lastResult.Caption(), lastTime);
    }
    QVERIFY(screen().pending().empty());
    QCOMPARE(fx().localTickets()["RESULT"].toString(), facts.winCode); // settled all the same
    QCOMPARE(newestResult().Caption(), facts.otherCode);
    QCOMPARE(app::session().lastwin, 0.0); // no win on display
    if (cancelled) {
        QCOMPARE(fx().serverBalance(), balance);
    } else {
        QVERIFY(fx().serverStatus(ticket) != "WIN"); // claimed
        QCOMPARE(fx().serverBalance(), balance + facts.win);
    }
    // A draw after the opening is shown on the wheels, and is the last result then.
    closeAndRollOver(333);
    showResult(333, facts.loseCode, draw(333, 2));
    QCOMPARE(wheels().GetVariable("_root.rmt"), facts.loseCode);
    marker().finishForTest();
    tick(draw(333, 4));
    QVERIFY(!screen().winshow);
    QCOMPARE(line().lastResult.Caption(), draw(333).toString("hh:mm:ss AP"));
    QCOMPARE(int(boxes.boxes().size()), told);
}

// The day's last draw is settled once, whenever its result comes: under the restart notice after
// the draw before it was shown late, after midnight, or while no screen runs; a start on the next
// day settles what is still unsettled before its first sale, and keeps the ticket while the server
// has no result for it.
void DrawScreenContract::clock_lastDrawOfTheDay_data() {
    QTest::addColumn<QString>("resultComes"); // "restart", "midnight" or "second start"
    QTest::addColumn<bool>("screenStays");    // the screen runs through the draw and midnight
    // Y: the day's last ticket, P: the one before, T: the next day's first
    QTest::addColumn<QStringList>("events");
    const QStringList inTurn{"sold Y", "settled Y", "sold T"};
    QTest::newRow("under the restart notice, the draw before shown late")
        << "restart" << true << QStringList{"sold P", "sold Y", "settled P", "settled Y", "sold T"};
    QTest::newRow("after midnight") << "midnight" << true << inTurn;
    QTest::newRow("the terminal off over the draw") << "midnight" << false << inTurn;
    QTest::newRow("not yet at the next day's first start")
        << "second start" << true << QStringList{"sold Y", "sold T", "settled Y"};
}
void DrawScreenContract::clock_lastDrawOfTheDay() {
    QFETCH(QString, resultComes);
    QFETCH(bool, screenStays);
    QFETCH(QStringList, events);
    ScriptedDialogs& boxes = fx().boxes;
    TicketEvents::start();
    const QDate next = ScreenFixture::kDay.addDays(1);
    const int lastDraw = plan().drawcount;
    // The stake sold as the operator sells it; the new ticket's barcode.
    const auto sell = [&] {
        QTest::keyClick(stakeSingle().widget(), Qt::Key_F12);
        return RefServer::get()
            .admin("SELECT barcode FROM trans_details ORDER BY sold_clock DESC")
            .field(0)
            .toString();
    };
    const auto local = [&](const QString& barcode) {
        return fx().terminal().local().execute("select * from lastten where BARCODE = ?", {barcode});
    };
    // The ticket's copy holds its draw's result and its win.
    const auto settledLocally = [&](const QString& barcode) {
        db::Recordset r = local(barcode);
        QCOMPARE(r.recordCount(), 1);
        QCOMPARE(r["RESULT"].toString(), facts.singleCode);
        QCOMPARE(r["WINAMT"].toDouble(), facts.singleWin);
    };
    const bool drawBeforeLate = resultComes == "restart";
    // The tickets of a draw of the day.
    const auto ticketOf = [&](int n) {
        return RefServer::get()
            .admin("SELECT barcode FROM trans_details WHERE tdate = ? AND dr_no = ?",
                   {ScreenFixture::kDay, n})
            .field(0)
            .toString();
    };

    // Late results come with the automatic mode, which buys before each draw while the result of
    // the one before is still awaited.
    const int opened = drawBeforeLate ? lastDraw - 1 : lastDraw;
    QVERIFY(open(draw(opened, -30), drawBeforeLate ? 1 : 0, 0));
    QString last;
    if (drawBeforeLate) {
        tick(draw(opened, -29));
        stakeSingle();
        tick(draw(opened, -10));
        tick(draw(opened, -9)); // the draw before the last bought
        tick(draw(opened, 1));  // and closed, its result awaited
        QCOMPARE(screen().pending(), std::set<int>{lastDraw - 1});
    } else {
        tick(draw(opened, -29));
        last = sell();
        QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(" / ")));
    }
    if (screenStays) {
        for (int s : {-28, -11, -10, -9, 1})
            tick(draw(lastDraw, s));
        QVERIFY(screen().nomoredraw);
        last = ticketOf(lastDraw);
    }
    QCOMPARE(local(last)["DRAWNO"].toInt(), lastDraw);
    if (screenStays) {
        if (drawBeforeLate) {
            // The result of the draw before comes after the roll past the last draw: it is shown
            // while the last one's is still awaited, and the end of its display does not end the day.
            showResult(lastDraw - 1, facts.loseCode, draw(lastDraw, 5));
            marker().finishForTest();
            tick(draw(lastDraw, 7));
            QVERIFY(!screen().winshow);
            QCOMPARE(screen().pending(), std::set<int>{lastDraw});
            setResult(lastDraw, facts.singleCode);
        }
        tick(draw(lastDraw, 20));
        QVERIFY(restartNotice().Visible());
        if (drawBeforeLate)
            settledLocally(last);
        else
            QCOMPARE(local(last)["RESULT"].toString(), QString());
        tick(QTime(0, 0, 1), next);
    } else {
        unload(); // switched off before the draw
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!loaded());
    if (resultComes == "midnight") setResult(lastDraw, facts.singleCode);

    // The next day's first start, and its first sale.
    QVERIFY(open(QTime(0, 0, 30), 0, 0, next));
    tick(QTime(0, 0, 31), next);
    const QString first = sell();
    QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(" / ")));
    QVERIFY(first != last);
    if (resultComes == "second start") {
        // Nothing to settle it with yet: the ticket stays until a start can.
        QCOMPARE(local(last).recordCount(), 1);
        QCOMPARE(local(last)["RESULT"].toString(), QString());
        unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setResult(lastDraw, facts.singleCode);
        QVERIFY(open(QTime(0, 1, 0), 0, 0, next));
    }
    if (drawBeforeLate)
        QCOMPARE(local(last).recordCount(), 0); // settled the day before, its copy went with that day
    else
        settledLocally(last);
    QStringList seen = TicketEvents::seen();
    seen.replaceInStrings(last, "Y").replaceInStrings(first, "T");
    if (drawBeforeLate) seen.replaceInStrings(ticketOf(lastDraw - 1), "P");
    QCOMPARE(seen, events);
}

// A terminal clock set back before the last result: the operator logs in again, and the chooser
// does not stay behind the start window.
void DrawScreenContract::clock_loginTimeCheck() {
    ui::forms().get<app::GroupChooser>();
    QVERIFY(open(QTime(10, 0, 5)));
    screen().drawState().setLastResult(QTime(10, 2));
    fx().boxes.answer(ui::vbOK);
    tick(QTime(10, 0, 6));
    QCOMPARE(fx().boxes.last().text, QString("Login Time Greater Than Last Result,Login Again!!!"));
    QTRY_VERIFY(!loaded());
    QVERIFY(!ui::forms().loaded<app::GroupChooser>());
    QVERIFY(ui::forms().loaded<app::StartWindow>() && ui::forms().loaded<app::StartWindow>()->Visible());
}

// Offline the clock goes on with selling shut; selling comes back with the link.
void DrawScreenContract::clock_offlineKeepsTicking() {
    QVERIFY(open(draw(301, -20)));
    os::Internet::setStateForTest(0);
    tick(draw(301, -19));
    QCOMPARE(line().link.Caption(), QString("Offline"));
    for (ui::Control* c : selling())
        QVERIFY2(!c->Enabled(), qPrintable(c->Name()));
    QVERIFY(exit().Enabled());
    QCOMPARE(line().seconds.Caption(), QString("19"));
    os::Internet::setStateForTest(1);
    tick(draw(301, -18));
    QCOMPARE(line().link.Caption(), QString("Online"));
    for (ui::Control* c : selling())
        QVERIFY2(c->Enabled(), qPrintable(c->Name()));
    QCOMPARE(line().seconds.Caption(), QString("18"));
}

void DrawScreenContract::clock_dateChangeCloses() {
    QVERIFY(open(QTime(23, 59, 59)));
    RefServer::get().setClock(QDateTime(ScreenFixture::kDay.addDays(1), QTime(0, 0, 1)));
    os::Clock::freeze(QDateTime(ScreenFixture::kDay.addDays(1), QTime(0, 0, 1)));
    screen().timeleft_Timer();
    QTRY_VERIFY(!loaded());
}

// A part without bets goes to the server as an empty text, and the card bets as 0.
void DrawScreenContract::sale_partsWithoutBetsGoEmpty() {
    ReceivedBuys received;
    QVERIFY(open(QTime(10, 0, 5)));
    stakeToWin(); // a triple
    clickBuy();
    QVERIFY2(fx().boxes.boxes().isEmpty(), qPrintable(fx().boxes.texts().join(" / ")));
    const std::vector<QVariantMap> calls = received.calls();
    QCOMPARE(int(calls.size()), 1);
    for (const char* part : {"splayed", "dplayed"}) {
        QVERIFY2(!calls[0][part].isNull(), part);
        QCOMPARE(calls[0][part].toString(), QString());
    }
    QVERIFY(!calls[0]["tplayed"].toString().isEmpty());
    QCOMPARE(calls[0]["playedroom"].toString(), QString("0"));
}

// A sale the server made is told as sold when its print fails, never as a plain network error,
// and its stakes go.
void DrawScreenContract::sale_printFails() {
    ScriptedDialogs& boxes = fx().boxes;
    QVERIFY(open(QTime(10, 0, 5)));
    screen().stakeBox(cells::Part::Triple, 7).setText("3");
    fx().paper.failAfter(0, "Out of paper", 482);
    boxes.answer(ui::vbOK).answer(ui::vbOK);
    clickBuy();
    fx().paper.failAfter(-1);
    QCOMPARE(fx().serverTickets(), 1);
    const QString barcode = RefServer::get().admin("SELECT barcode FROM trans_details").field(0).toString();
    // Told as sold first; then, as every failed sale, the printer's number and the window that
    // connects again.
    QCOMPARE(boxes.texts(), (QStringList{"Ticket " + barcode + " is sold, but the print failed: Out of paper",
                                         "Your Network Error or Printer482"}));
    QVERIFY(ui::forms().loaded<app::ConnectionLostDialog>());
    QCOMPARE(fx().localTickets().recordCount(), 1);
    QCOMPARE(screen().lastbarcode, barcode);
    QCOMPARE(quantity(), 0);
}

// The screen's own refusals are told once the wait box has gone; the server's refusal is read
// with the wait box still behind it, which goes once the refusal is answered. Nothing is sold or
// printed, and the stakes stay. A second Buy meets the same refusal: a refused sale leaves nothing
// in doubt that would hold it up and tell a lost answer.
void DrawScreenContract::sale_refused_data() {
    QTest::addColumn<QTime>("opened");
    QTest::addColumn<QTime>("now");          // when Buy is clicked
    QTest::addColumn<QString>("lastResult"); // the last result's time the screen holds, or ""
    QTest::addColumn<int>("triples");        // how many triples from the first, each at the stake
    QTest::addColumn<QString>("stake");
    QTest::addColumn<bool>("held"); // the outlet held on the server
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("overWait");
    const QTime morning(10, 0, 5);
    QTest::newRow("empty board") << morning << morning << "" << 0 << "1" << false << "Buy atleast one ticket"
                                 << "Vavoruv Edirizuzodu" << false;
    QTest::newRow("the server refuses a held outlet")
        << morning << morning << "" << 1 << "1" << true << "Retailer Blocked,Contact Camp Office"
        << "Vexomar" << true;
    addRefusedSaleRows();
}
void DrawScreenContract::sale_refused() {
    QFETCH(QTime, opened);
    QFETCH(QTime, now);
    QFETCH(QString, lastResult);
    QFETCH(int, triples);
    QFETCH(QString, stake);
    QFETCH(bool, held);
    QFETCH(QString, text);
    QFETCH(bool, overWait);
    ScriptedDialogs& boxes = fx().boxes;
    QVERIFY(open(opened));
    fx().at(now);
    if (!lastResult.isEmpty()) screen().drawState().setLastResult(QTime::fromString(lastResult, "HH:mm:ss"));
    for (int i = 0; i < triples; ++i)
        screen().stakeBox(cells::Part::Triple, i).setText(stake);
    if (held) RefServer::get().admin("UPDATE client_info SET status = 'HOLD' WHERE clientid = '1001'");
    const qint64 staked = quantity();
    const QString first = screen().stakeBox(cells::Part::Triple, 0).Text();
    WaitBoxWatch watch(boxes);
    boxes.answer(ui::vbOK);
    clickBuy();
    QCOMPARE(watch.seen, QStringList{overWait ? watch.over(text) : watch.alone(text)});
    QCOMPARE(int(boxes.boxes().size()), 1);
    QVERIFY(!waitBoxShown());
    QTEST(boxes.last().caption, "caption");
    QCOMPARE(fx().serverTickets(), 0);
    QVERIFY(fx().paper.jobs().isEmpty());
    QCOMPARE(quantity(), staked); // the stakes stay
    QCOMPARE(screen().stakeBox(cells::Part::Triple, 0).Text(), first);
    QVERIFY(!ui::forms().loaded<app::WaitBox>());
    boxes.clear();
    boxes.answer(ui::vbOK);
    clickBuy();
    QCOMPARE(boxes.texts(), QStringList{text});
    QCOMPARE(fx().serverTickets(), 0);
    QCOMPARE(quantity(), staked);
}

// A ticket sold by Buy: the server and the local copy hold its bets (a box holding 0 is no bet),
// its draw and its quantity; the balance follows; the ticket printed names them, its lines end at
// the paper's edge and none runs off the roll, its barcode reads back; the board is cleared.
void DrawScreenContract::sale_ticket() {
    ScriptedDialogs& boxes = fx().boxes;
    const games::Game& game = games::game(facts.game);
    QVERIFY(open(QTime(10, 0, 5)));
    stake(facts.ticketStakes);
    int sold = 0;
    for (const ScreenFacts::Stake& s : facts.ticketStakes)
        sold += s.quantity;
    QCOMPARE(shownQuantity(), QString::number(sold));
    clickBuy();
    QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(" / ")));
    db::Recordset rs = RefServer::get().admin("SELECT * FROM trans_details");
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs["pur_sin"].toString(), facts.ticketSingles);
    QCOMPARE(rs["pur_dbl"].toString(), facts.ticketDoubles);
    QCOMPARE(rs["pur_tpl"].toString(), facts.ticketTriples);
    QCOMPARE(rs["tplayed"].toString(), facts.ticketDetails);
    QCOMPARE(rs["dr_no"].toInt(), 301);
    const QString drawn = draw(301).toString("HH:mm:ss");
    QCOMPARE(rs["dtime"].toString(), drawn);
    QCOMPARE(rs["tq"].toInt(), sold);
    QCOMPARE(rs["tamt"].toDouble(), double(sold));
    QCOMPARE(rs["gametype"].toString(), game.gtype);
    const QString barcode = rs["barcode"].toString();
    db::Recordset local = fx().localTickets();
    QCOMPARE(local.recordCount(), 1);
    QCOMPARE(local["BARCODE"].toString(), barcode);
    QCOMPARE(local["PLAYDETAILS"].toString(), facts.ticketDetails);
    QCOMPARE(local["DTIME"].toString(), drawn);
    QCOMPARE(local["GTYPE"].toString(), game.gtype);
    QCOMPARE(local["MRP"].toString(), QString("1"));
    QCOMPARE(local["DRAWNO"].toInt(), 301);
    QCOMPARE(local["TQ"].toInt(), sold);
    QCOMPARE(screen().lastbarcode, barcode);
    QCOMPARE(app::session().outletbal, 10000.0 - sold);
    media::RecordingPrinter& paper = fx().paper;
    QCOMPARE(paper.jobs().size(), 1);
    // The rule and the headings end at the paper's edge.
    const QString rule = fx().runToTheEdge(0, "", facts.ruleWidth);
    QVERIFY(rule.size() > 30);
    const QStringList lines = fx().jobLines(0);
    QCOMPARE(lines.mid(0, 7), QStringList(7, QString()));
    // The print time is the terminal clock's, set from the server's running clock at the sale.
    const QString printedOn = lines.value(7 + 12);
    QVERIFY2(QRegularExpression("^    PRINTED ON: 17/12/2026 10:00:(0[5-9]|1[0-9]) AM$")
                 .match(printedOn)
                 .hasMatch(),
             qPrintable(printedOn));
    QCOMPARE(lines.mid(7), ticketBody(barcode, rule, printedOn));
    const QList<media::PrintItem>& items = paper.jobs()[0].items;
    QVERIFY2(items.size() > 9, qPrintable(QString::number(items.size()) + " item(s) printed"));
    QCOMPARE(items[0].kind, media::PrintItem::Picture); // the logo first
    QCOMPARE(items[8].text, lines.value(7));
    // The body is printed at 8 points, or at the largest size below at which its lines fit.
    const double body = items[9].fontSize;
    QVERIFY(body <= 8.0);
    QVERIFY(body == 8.0 || fx().widestAt(0, body + 0.5) > paper.jobs()[0].setup.printableWidth());
    QCOMPARE(fx().clippedLines(0), QStringList());
    QCOMPARE(decodeCode39(paper.render(0)), QStringList{barcode});
    // The board is cleared.
    QCOMPARE(shownQuantity(), QString("0"));
    QCOMPARE(quantity(), 0);
    const ScreenFacts::Stake& first = facts.ticketStakes.first();
    QCOMPARE(screen().stakeBox(first.part, first.cell).Text(), QString());
    QVERIFY(!ui::forms().loaded<app::WaitBox>());
}

// The repeat puts the last ticket's stakes back, added to what stands on the board, whether the
// stakes are locked or not; it refuses when there is no last ticket, when it is another game's and
// when the local copy has none; items of its text that name no cell are skipped and said.
void DrawScreenContract::repeat_lastTicket() {
    ScriptedDialogs& boxes = fx().boxes;
    const QString gtype = games::game(facts.game).gtype;
    QVERIFY(open(QTime(10, 0, 5)));
    boxes.answer(ui::vbOK);
    clickRepeat();
    QCOMPARE(boxes.texts(), QStringList{"Last Transaction Not Found!!!"});
    boxes.clear();
    stake(facts.repeatSold);
    clickBuy();
    QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(" / ")));
    QCOMPARE(quantity(), 0);
    const ScreenFacts::Stake& standing = facts.repeatStanding;
    stake({standing});
    screen().betlock = true; // the repeat does not look at the lock
    clickRepeat();
    clickRepeat();
    screen().betlock = false;
    int total = standing.quantity;
    for (const ScreenFacts::Stake& s : facts.repeatSold) {
        const bool stood = s.part == standing.part && s.cell == standing.cell;
        const QString expected = QString::number(2 * s.quantity + (stood ? standing.quantity : 0));
        QCOMPARE(screen().stakeBox(s.part, s.cell).Text(), expected);
        QCOMPARE(shownStake(s.part, s.cell), expected);
        total += 2 * s.quantity;
    }
    QCOMPARE(quantity(), total);
    QVERIFY(boxes.boxes().isEmpty());
    db::Connection& local = fx().terminal().local();
    local.execute("update lastten set GTYPE = ?", {facts.otherGame});
    boxes.answer(ui::vbOK);
    clickRepeat();
    QCOMPARE(boxes.last().text, facts.repeatOtherGameText);
    local.execute("delete from lastten");
    boxes.answer(ui::vbOK);
    clickRepeat();
    QCOMPARE(boxes.last().text, QString("Invalid selected Barcode!!!"));
    QCOMPARE(quantity(), total);
    local.execute("insert into lastten (BARCODE, GTYPE, PLAYDETAILS) values (?, ?, ?)",
                  {screen().lastbarcode, gtype, facts.repeatSkipping});
    boxes.clear();
    boxes.answer(ui::vbOK);
    clickRepeat();
    QCOMPARE(boxes.texts(), QStringList{facts.repeatSkippedText});
    QCOMPARE(quantity(), total + facts.repeatKept); // nothing staked for the skipped items
}

// The ticket status window's repeat puts a ticket on the open screen, added to what stands there
// (facts.statusStakes hold the sums); items naming no cell are answered, not staked. Through the
// window itself, the sold ticket of its list goes back onto the emptied screen. With no screen open
// there is none to put it on.
void DrawScreenContract::statusRepeat() {
    ScriptedDialogs& boxes = fx().boxes;
    const QString gtype = games::game(facts.game).gtype;
    QVERIFY(open(QTime(10, 0, 5)));
    const ScreenFacts::Stake& standing = facts.repeatStanding;
    stake({standing});
    std::optional<QStringList> skipped = app::repeatOnScreen(gtype, facts.statusDetails);
    QVERIFY(skipped && skipped->isEmpty());
    int total = standing.quantity;
    for (const ScreenFacts::Stake& s : facts.statusStakes) {
        QCOMPARE(screen().stakeBox(s.part, s.cell).Text(), QString::number(s.quantity));
        QCOMPARE(shownStake(s.part, s.cell), QString::number(s.quantity));
        const bool stood = s.part == standing.part && s.cell == standing.cell;
        total += s.quantity - (stood ? standing.quantity : 0);
    }
    QCOMPARE(quantity(), total);
    skipped = app::repeatOnScreen(gtype, facts.statusSkipping);
    QVERIFY(skipped);
    QCOMPARE(*skipped, facts.statusSkipped);
    QCOMPARE(quantity(), total + facts.statusKept);
    QVERIFY(boxes.boxes().isEmpty());
    const qint64 sold = quantity();
    QStringList onBoard;
    for (const ScreenFacts::Stake& s : facts.statusStakes)
        onBoard << screen().stakeBox(s.part, s.cell).Text();
    clickBuy();
    QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(" / ")));
    QCOMPARE(quantity(), 0);
    click(tools().status);
    tickets::TicketStatusWindow* st = ui::forms().loaded<tickets::TicketStatusWindow>();
    QVERIFY(st && st->Visible());
    QCOMPARE(st->LASTTEN.Rows(), 2);
    // The operator picks the older ticket's row with the mouse, on its barcode.
    QPointF onBarcode(3 * ui::TwipsPerPixel, st->LASTTEN.RowHeight(0) + st->LASTTEN.RowHeight(1) / 2);
    for (int c = 0; c < tickets::TicketStatusWindow::Barcode; ++c)
        onBarcode.rx() += st->LASTTEN.ColWidth(c);
    clickAt(st->LASTTEN, onBarcode);
    QCOMPARE(st->LASTTEN.RowSel(), 1);
    QCOMPARE(st->barcode.Text(), screen().lastbarcode); // the row picked names the ticket just sold
    click(st->repeat);
    QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(" / ")));
    QCOMPARE(quantity(), sold);
    QStringList repeated;
    for (const ScreenFacts::Stake& s : facts.statusStakes)
        repeated << screen().stakeBox(s.part, s.cell).Text();
    QCOMPARE(repeated, onBoard);
    ui::forms().unload<tickets::TicketStatusWindow>();
    click(exit());
    QTRY_VERIFY(!loaded());
    QVERIFY(!app::repeatOnScreen(gtype, facts.statusDetails));
}

// A kept bet text longer than any ticket's is refused unread, in words: nothing of it is staked.
void DrawScreenContract::repeat_refusesATextLongerThanAnyTicket_data() {
    QTest::addColumn<QString>("details");
    QTest::addColumn<int>("most"); // 0: read
    addKeptTextRows();
}
void DrawScreenContract::repeat_refusesATextLongerThanAnyTicket() {
    QFETCH(QString, details);
    QFETCH(int, most);
    ScriptedDialogs& boxes = fx().boxes;
    QVERIFY(open(QTime(10, 0, 5)));
    const QString code = sellToWin();
    QVERIFY(!code.isEmpty());
    QCOMPARE(quantity(), 0);
    fx().terminal().local().execute("update lastten set PLAYDETAILS = ? where BARCODE = ?", {details, code});
    if (most) boxes.answer(ui::vbOK);
    click(tools().repeat);
    if (most) {
        QCOMPARE(boxes.texts(),
                 QStringList{QString("The bet text of ticket %1 has %2 characters, more than a "
                                     "ticket can hold (%3): it is not read.")
                                 .arg(code)
                                 .arg(details.size())
                                 .arg(most)});
        QCOMPARE(repeatProbe().Text(), QString());
        QCOMPARE(quantity(), 0);
    } else {
        QVERIFY(boxes.boxes().isEmpty());
        QCOMPARE(repeatProbe().Val(), facts.probeRead);
    }
}

void DrawScreenContract::exitReturnsToTheChooser() {
    app::GroupChooser& chooser = ui::forms().get<app::GroupChooser>();
    QVERIFY(open(QTime(10, 0, 5)));
    // The ledger by its key, the sales report by its button, as the operator opens them.
    press(Qt::Key_L);
    click(tools().report);
    reports::PartyLedgerWindow* ledger = ui::forms().loaded<reports::PartyLedgerWindow>();
    QVERIFY(ledger && ledger->Visible());
    QVERIFY(ui::forms().loaded<reports::SalesReportWindow>());
    click(exit());
    QTRY_VERIFY(!loaded());
    QVERIFY(chooser.Visible());
    QVERIFY(!ui::forms().loaded<reports::SalesReportWindow>());
    // The ledger outlives the screen.
    QCOMPARE(ui::forms().loaded<reports::PartyLedgerWindow>(), ledger);
    QVERIFY(ledger->Visible() && ledger->widget()->isVisible());
    ui::forms().unload<reports::PartyLedgerWindow>();
    QVERIFY(!app::session().localdb().isOpen());
    const QTime again(10, 3, 5);
    QVERIFY(open(again));
    QCOMPARE(line().drawNo.Caption(), QString::number(draws::currentdraw(plan(), again).number));
    QVERIFY(!screen().betlock && screen().lastbarcode.isEmpty());
}

} // namespace testsupport
