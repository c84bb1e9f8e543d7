// The card lobby on the reference server: its load on the first board, the board switch, Clear,
// Double, balance, Exit, print switch and offline state; each card game's board registered whole;
// and the layout and pictures of the lobby and its boards on the screens terminals have. Each
// board's own behaviour is tested in tests/boards.
#include "app/groupchooser.h"
#include "app/loadingbox.h"
#include "app/screens.h"
#include "app/services.h"
#include "app/session.h"
#include "app/waitbox.h"
#include "boards/boardentry.h"
#include "boards/card52board.h"
#include "boards/cardart.h"
#include "boards/digitboard.h"
#include "boards/gridboard.h"
#include "lobby/cardlobby.h"
#include "lobby/lobby.h"
#include "platform/media/printer.h"
#include "platform/os/clock.h"
#include "platform/os/settings.h"
#include "platform/ui/scaler.h"
#include "support/lobbyfixture.h"
#include "support/screens.h"
#include "support/scripteddialogs.h"
#include "support/terminalfixture.h"
#include "support/testmain.h"

#include <QPainter>
#include <QScopeGuard>
#include <QtTest>
#include <tuple>

using app::GroupChooser;
using app::LoadingBox;
using app::WaitBox;

using lobby::CardLobby;

using testsupport::RefServer;

namespace {

// A left click on a control, as the operator gives it.
void click(ui::Control& c) {
    // The press and release go to the Qt widget itself, at its centre, so the control's own event
    // handling runs as it would for the operator; no handler is called directly.
    QTest::mouseClick(c.widget(), Qt::LeftButton);
}

} // namespace

// Qt Test runs initTestCase once, then init and cleanup around each test function and around each
// row of its data. A test opens the lobby through lobbyAt, drives it by keys, clicks or direct
// calls, and reads the outcome from the forms, the boards, app::session() and the scripted
// dialogs. Those are reached through global accessors, as is the reference server, so init and
// lobbyAt have to put them into a known state before a test looks at them.
class TestLobby : public QObject {
    Q_OBJECT

    testsupport::ScriptedDialogs boxes;
    // Declared after boxes, which it refers to: members are destroyed in reverse order, so the
    // installation goes before the dialogs it was given.
    std::unique_ptr<testsupport::InstallDialogs> use;
    std::unique_ptr<testsupport::TerminalFixture> t;

    // The lobby as the chooser opens it, at a time of day; null when it did not load (VX_LOBBY).
    CardLobby* lobbyAt(const QTime& time, int autobuy = 0, int mouse = 1) {
        // The clock and the session's modes are set before the screen opens, because the tests
        // check what the load makes of them. The day is fixed: the date caption "17/12/2026" and
        // the result rows of lobby_picturesShowTheBoard depend on it. Setting the modes on each
        // call keeps a test from running with those of the one before.
        RefServer::get().setClock(QDateTime(QDate(2026, 12, 17), time));
        app::Session& s = app::session();
        s.autobuyclaim = autobuy;
        s.mouseplay = mouse;
        s.card16mode = 0;
        app::openGroupScreen("card");
        return ui::forms().loaded<CardLobby>();
    }
    // Short for the board that is on view right after the load. The type given has to be the
    // board's real kind; lobby_eachCardGameHasItsBoard shows that another one throws.
    GridBoard& board12() { return boards::board<GridBoard>(games::GameId::Card12m2); }

private slots:
    void initTestCase() {
        // Installed once for the whole run, so that a question asked by the program takes its
        // answer from boxes and does not wait for an operator. The screens are registered here
        // too, before a test opens one by its group name.
        use = std::make_unique<testsupport::InstallDialogs>(boxes);
        lobby::registerScreens();
    }
    void init() {
        t = std::make_unique<testsupport::TerminalFixture>();
        // A card image folder with three real pictures is put into the terminal's program
        // directory before the login. The result strip is later compared with these same files, so
        // their names have to be the result codes the tests use. A picture that cannot be saved
        // fails init, and Qt Test then skips the test function.
        const QString pictures = t->install().programDir() + "/card image";
        QDir().mkpath(pictures);
        for (const QString code : {"KS", "JC", "AH"})
            QVERIFY(boards::cardPicture(code, QSize(48, 66)).save(pictures + "/" + code + ".jpg"));
        t->logIn();
        // Results inserted by a test would otherwise still be on the server for the next one and
        // show up in its strip.
        RefServer::get().admin("DELETE FROM result_details");
        // Comes last in the setup, so that dialogs from the login cannot be taken for those of the
        // test.
        boxes.clear();
    }
    void cleanup() {
        // The terminal goes first, so that a question asked while it closes still counts. An
        // answer left over after that means that a dialog the test expected was not shown, and
        // fails the test.
        t.reset();
        QCOMPARE(boxes.pending(), 0);
    }

    // ---- the lobby ----

    void lobby_loadShowsTheFirstBoard() {
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 0)));
        const app::Session& s = app::session();
        QVERIFY(m.Visible());
        QVERIFY(s.screengroup == games::Group::Card);
        QVERIFY(board12().Visible());
        QVERIFY(!boards::board<GridBoard>(games::GameId::Card12m5).Visible());
        QVERIFY(!boards::board<GridBoard>(games::GameId::Card20m5).Visible());
        // Cell 10 is where entry starts on the 12 card board; the 20 card board starts at cell 14.
        // Clear brings the focus back to the same cells.
        QVERIFY(board12().cells[10].hasFocus());
        QCOMPARE(s.curgame, QString("CARD12"));
        QCOMPARE(s.curmrp, 2);
        QCOMPARE(m.ID.Caption(), QString("1001"));
        QCOMPARE(m.client_id, QString("1001"));
        QCOMPARE(m.stockist_id, QString("S01"));
        QCOMPARE(m.SYSTIME.Caption(), QString("17/12/2026"));
        QCOMPARE(m.tp.Value(), 1);
        QCOMPARE(m.msgbar.Caption(), QString("Welcome"));
        // Red marks the button of the board on view; the switch test checks that the caption of
        // the board left turns black.
        QCOMPARE(m.lblbtncard12m2.ForeColor(), QColor(255, 0, 0));
        QVERIFY(m.timeleft.Enabled());
        QVERIFY(m.buy.Enabled());
        // The loading box must be gone by the time openGroupScreen returns, as no event loop runs
        // between the opening and this check.
        QVERIFY(!ui::forms().loaded<LoadingBox>());
        QVERIFY(!m.state(games::GameId::Card12m2).entryLock && !m.state(games::GameId::Card20m5).entryLock);
    }

    void lobby_automaticModeDisablesBuy() {
        // The second argument is autobuyclaim: with 1 both the Buy button and the caption lying
        // over it must be disabled, since a click may land on either.
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 0), 1));
        QVERIFY(!m.buy.Enabled());
        QVERIFY(!m.lblbuy.Enabled());
    }

    void lobby_switchByKeyAndButton_data() {
        QTest::addColumn<int>("autobuy");
        // The value is passed to lobbyAt as autobuyclaim. The two rows run the same steps and
        // differ in what is left in the cells of a board after the switch.
        QTest::newRow("normal") << 0;
        QTest::newRow("automatic") << 1;
    }
    void lobby_switchByKeyAndButton() {
        QFETCH(int, autobuy);
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 0), autobuy));
        // A stake is typed before the board is left, so that the check after the switch can tell a
        // board that was emptied from one that kept its entries.
        board12().cells[0].setText("4");
        QTest::keyClick(board12().cells[10].widget(), Qt::Key_F4);
        GridBoard& twenty = boards::board<GridBoard>(games::GameId::Card20m5);
        QVERIFY(twenty.Visible());
        QVERIFY(!board12().Visible());
        QVERIFY(twenty.cells[14].hasFocus());
        QCOMPARE(app::session().curgame, QString("CARD20"));
        QCOMPARE(app::session().curmrp, 5);
        QCOMPARE(m.lblbtncard20m5.ForeColor(), QColor(255, 0, 0));
        QCOMPARE(m.lblbtncard12m2.ForeColor(), QColor(0, 0, 0));
        // The board left keeps its stakes only in the automatic mode.
        QCOMPARE(board12().cells[0].Text(), autobuy ? QString("4") : QString());
        // The second switch repeats the check from another board and by the other way in, a click
        // on the caption in place of a function key. Both boards have the value 5 in curmrp, so it
        // is the visible board that proves the switch.
        twenty.cells[0].setText("2");
        QTest::mouseClick(m.lblbtncard12m5.widget(), Qt::LeftButton);
        QVERIFY(boards::board<GridBoard>(games::GameId::Card12m5).Visible());
        QCOMPARE(app::session().curmrp, 5);
        QCOMPARE(twenty.cells[0].Text(), autobuy ? QString("2") : QString());
        // A key that names no board does nothing.
        QTest::keyClick(boards::board<GridBoard>(games::GameId::Card12m5).cells[10].widget(), Qt::Key_F3);
        QVERIFY(boards::board<GridBoard>(games::GameId::Card12m5).Visible());
    }

    void lobby_clearEmptiesEveryBoxOfTheBoardOnView() {
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 0)));
        GridBoard& b = board12();
        // Both a cell and a line box are filled, and the focus is moved off the starting cell, so
        // that Clear has text to remove and a focus to bring back. X is sent to a stake cell: it
        // must act as a command there and not end up as text.
        b.cells[3].setText("5");
        b.allv[1].setText("2");
        b.cells[0].SetFocus();
        QTest::keyClick(b.cells[0].widget(), Qt::Key_X);
        for (ui::TextBox* box : b.textBoxes())
            QCOMPARE(box->Text(), QString());
        QVERIFY(b.cells[10].hasFocus());
        QCOMPARE(b.cells[10].BackColor(), QColor(0, 255, 0));
        // Clear leaves one draw selected in the list; it does not empty the selection along with
        // the boxes.
        QCOMPARE(b.adraw.SelCount(), 1);
        // The second half uses another board and the mouse, which shows that Clear follows the
        // board on view and is not tied to the first one.
        m.switchTo(games::GameId::Card20m5);
        GridBoard& twenty = boards::board<GridBoard>(games::GameId::Card20m5);
        twenty.cells[19].setText("3");
        click(m.lblclear);
        QCOMPARE(twenty.cells[19].Text(), QString());
        QVERIFY(twenty.cells[14].hasFocus());
    }

    void lobby_doubleOncePerClick() {
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 0)));
        GridBoard& b = board12();
        b.allh[1].setText("9"); // fills cells 4 to 7 first
        b.cells[0].setText("3");
        b.cells[2].setText("0");
        b.cells[3].setText("12");
        m.state(games::GameId::Card12m2).entryLock = true; // Double acts while the board is locked
        QTest::mouseClick(m.lbldbl.widget(), Qt::LeftButton);
        // One click doubles once: 3 becomes 6, where a click handled twice would give 12. An empty
        // cell stays empty and does not turn into 0, and a 0 stays 0.
        QCOMPARE(b.cells[0].Text(), QString("6"));
        QCOMPARE(b.cells[1].Text(), QString());
        QCOMPARE(b.cells[2].Text(), QString("0"));
        QCOMPARE(b.cells[3].Text(), QString("24"));
        QCOMPARE(b.cells[4].Text(), QString("18"));
        QCOMPARE(b.allh[1].Text(), QString("9")); // a line box keeps its amount
        // The first total adds up the doubled cells: 6 + 0 + 24 from cells 0 to 3, and 4 x 18 = 72
        // from cells 4 to 7, which makes 102. The 9 in the line box is not counted on top.
        QCOMPARE(b.total[0].Text(), QString("102"));
    }

    void lobby_balance() {
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 0)));
        // Three decimals on the server show that the balance is rounded to two, 1234.567 to
        // 1234.57, both in the session and in the caption.
        RefServer::get().admin("UPDATE client_info SET amount = 1234.567 WHERE clientid = '1001'");
        click(m.BALANCE);
        // The amount is put back before the first check, because a failing QCOMPARE leaves the
        // function at once and would skip it. It also serves the last check: a second read of
        // client 1001 would now give 10000.
        RefServer::get().admin("UPDATE client_info SET amount = 10000 WHERE clientid = '1001'");
        QCOMPARE(app::session().outletbal, 1234.57);
        QCOMPARE(m.BALANCE.Caption(), QString("1234.57"));
        QVERIFY(!ui::forms().loaded<WaitBox>());
        // With a login id other than the client's, the click must leave the last known balance
        // standing and not replace it by zero or by another amount.
        app::session().loginid = "9999";
        click(m.BALANCE);
        QCOMPARE(app::session().outletbal, 1234.57);
    }

    // Balances keep every digit: no rounding to six figures, no exponent.
    void lobby_balanceShowsEveryDigit_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("shown");
        // Written with six significant digits this would read 123457, and the row below would lose
        // its last digit.
        QTest::newRow("cents") << "123456.78"
                               << "123456.78";
        QTest::newRow("quarter") << "10000.25"
                                 << "10000.25";
        // Seven digits before the point are where a six digit format changes to an exponent,
        // 1.23457e+06. A whole amount is also shown without decimals.
        QTest::newRow("million") << "1234567"
                                 << "1234567";
    }
    void lobby_balanceShowsEveryDigit() {
        QFETCH(QString, amount);
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 0)));
        RefServer::get().admin("UPDATE client_info SET amount = ? WHERE clientid = '1001'", {amount});
        click(m.BALANCE);
        QTEST(m.BALANCE.Caption(), "shown");
        // The timer's handler is called directly, so the test need not wait for a tick. It is
        // checked separately because the caption has to keep its digits after a tick as well as
        // after a click.
        m.timeleft_Timer();
        QTEST(m.BALANCE.Caption(), "shown");
    }

    // A board is registered only with a complete game row: a missing fact stops the start, naming
    // what is missing, instead of a sale that returns without a word.
    void lobby_incompleteGameRowFailsAtStart() {
        for (const boards::BoardEntry& b : boards::lobbyBoards())
            QCOMPARE(games::missingFacts(*b.game), QStringList());
        // This is a copy of the catalogue's row, so emptying its ticket layout leaves the real
        // game complete for the other tests.
        games::Game g = games::game(games::GameId::Card20m5);
        g.ticket = {};
        QVERIFY_THROWS_EXCEPTION(std::logic_error, boards::checkRow(g));
        // The macro above checks only the type of the exception. The second call catches it to
        // read the text, which must give the window's name and the missing fact.
        try {
            boards::checkRow(g);
        } catch (const std::logic_error& e) {
            QCOMPARE(QString(e.what()), QString("The game row of frmcard20m5 lacks: ticket layout"));
        }
    }

    // Every game the card lobbies sell has its one board, reached by its game: the board of that
    // game in its window, the one the lobby shows for it; TC and RASI have none in the lobby.
    void lobby_eachCardGameHasItsBoard() {
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 0)));
        for (const games::Game& g : games::catalogue()) {
            const bool card = g.group == games::Group::Card || g.group == games::Group::Card16;
            // The link between catalogue and boards is checked in both directions: a card game
            // without a board fails here, and so does a board registered for a game of another
            // group.
            QCOMPARE(boards::entryOf(g.id) != nullptr, card);
            if (!card) {
                QVERIFY_THROWS_EXCEPTION(std::logic_error, boards::board(g.id));
                continue;
            }
            boards::LobbyBoard& b = boards::board(g.id);
            // Addresses are compared, not contents: the board has to refer to the catalogue's own
            // row. For this the loop variable must stay a reference.
            QCOMPARE(&b.game(), &g);
            QCOMPARE(b.Name(), g.window);
            if (g.group == games::Group::Card16) continue; // its own lobby shows it
            m.switchTo(g.id);
            QCOMPARE(m.boardOnView(), &b);
        }
        // Asking for a board as the wrong kind throws, so the caller does not get a reference to
        // an object of another type.
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
                                 boards::board<boards::DigitBoard>(games::GameId::Card12m2));
    }

    void lobby_exitAsksFirst() {
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 0)));
        // Each answer is queued before the key or click that brings up the question, as the dialog
        // takes it while the event is still being handled.
        boxes.answer(ui::vbNo);
        QTest::keyClick(board12().cells[10].widget(), Qt::Key_Q);
        QCOMPARE(boxes.last().text, QString("Do You Want To Exit?"));
        QCOMPARE(boxes.last().caption, QString("Lottery Alert"));
        // The low three bits of a message box style hold its set of buttons; the icon and the
        // default button are coded in higher bits and are masked out here.
        QCOMPARE(boxes.last().style & 7, int(ui::vbYesNo));
        QVERIFY(ui::forms().loaded<CardLobby>());
        // Yes is ignored while a transaction's wait box is up.
        ui::forms().get<WaitBox>().Show();
        boxes.answer(ui::vbYes);
        click(m.lblexit);
        QVERIFY(ui::forms().loaded<CardLobby>() && ui::forms().loaded<CardLobby>()->isLoaded());
        // With the wait box gone the same click and the same answer must go through, which shows
        // that it was the box that held the exit back.
        ui::forms().unload<WaitBox>();
        // The chooser is brought into being but not shown, so that its being visible after the
        // exit is the work of the exit.
        ui::forms().get<GroupChooser>();
        boxes.answer(ui::vbYes);
        click(m.lblexit);
        // Objects released with deleteLater wait for the event loop, which does not run inside a
        // test function. Sending their delete events by hand lets the checks below see the state
        // after the exit has finished.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!ui::forms().loaded<CardLobby>());
        QVERIFY(!boards::entryOf(games::GameId::Card12m2)->loaded());
        QVERIFY(!ui::forms().loaded<WaitBox>());
        QVERIFY(ui::forms().loaded<GroupChooser>()->Visible());
        QVERIFY(!app::session().localdb().isOpen());
    }

    void lobby_printSwitch() {
        // Set before the lobby opens, to catch a load that writes the flag while it ticks the box.
        app::session().printflag = false;
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 0)));
        QCOMPARE(m.tp.Value(), 1);
        QVERIFY(!app::session().printflag); // ticked at load, the flag keeps its value
        // The box is already ticked by the load, so it is cleared first; setting it to 1
        // afterwards is then a real change, and that change must raise the flag.
        m.tp.setValue(0);
        QVERIFY(!app::session().printflag);
        m.tp.setValue(1);
        QVERIFY(app::session().printflag);
    }

    void lobby_offlineState() {
        VX_LOBBY(m, lobbyAt(QTime(10, 0, 0)));
        // The offline state is entered by the direct call, with the server still running. Of the
        // controls tested, those for selling, reports, results and switching boards must be off,
        // while leaving, doubling, repeating, the balance and the print switch stay on. The
        // control's name is given with each check to tell which one failed.
        m.disablelist();
        for (ui::Control* c : std::initializer_list<ui::Control*>{
                 &m.buy, &m.BTNCLEAR, &m.btnsalerep, &m.BTNCANCEL, &m.BTNTSTATUS, &m.BTNRESULT, &m.Ledger,
                 &m.btncard12m2, &m.btna1b1m1, &m.BARCODE})
            QVERIFY2(!c->Enabled(), qPrintable(c->Name()));
        for (ui::Control* c : std::initializer_list<ui::Control*>{&m.BTNEXIT, &m.lblexit, &m.dblup,
                                                                  &m.btnrepeat, &m.BALANCE, &m.tp})
            QVERIFY2(c->Enabled(), qPrintable(c->Name()));
        // X still clears.
        board12().cells[0].setText("5");
        // BTNCLEAR is among the disabled controls above, so the key must reach Clear without going
        // through the button's enabled state.
        QTest::keyClick(board12().cells[0].widget(), Qt::Key_X);
        QCOMPARE(board12().cells[0].Text(), QString());
    }

    // On the screens terminals have, after scaling: no two controls of the lobby or of a board
    // overlap (a caption lies inside its button, its line in the button's middle), every caption
    // fits its control, and the barcode box shows 20 characters whole.
    void lobby_controlsKeepApartAndCaptionsFit_data() {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1366x768") << QSize(1366, 768);
    }
    void lobby_controlsKeepApartAndCaptionsFit() {
        QFETCH(QSize, screen);
        // The size has to be set before the lobby opens, as its controls are scaled to the screen.
        // The guard on the next line puts it back even when a failing check returns early, so that
        // later tests do not inherit it.
        ui::setScreenSizeForTest(screen.width(), screen.height());
        const auto unscaled = qScopeGuard([] { ui::setScreenSizeForTest(0, 0); });
        VX_LOBBY(m, lobbyAt(QTime(12, 10, 0)));
        QCOMPARE(m.widget()->size(), screen);
        QList<testsupport::Placed> lobby;
        // The optional widget is the button a caption lies on. It is passed along so that this one
        // overlap is accepted, while labels standing alone get null and may overlap nothing.
        auto label = [](ui::Label& l, QWidget* over = nullptr) {
            return testsupport::Placed{l.Name(), l.widget(), l.Caption(), over};
        };
        for (ui::Label* l : {&m.lbldate, &m.SYSTIME, &m.ctime, &m.lblid, &m.ID, &m.Label10, &m.BALANCE,
                             &m.onoff, &m.Label13})
            lobby << label(*l);
        // The barcode box is measured with twenty digits in place of its present text, which is
        // how the rule about 20 characters is checked. The print switch is placed without a text.
        lobby << testsupport::Placed{"BARCODE", m.BARCODE.widget(), QString(20, u'8')}
              << testsupport::Placed{"tp", m.tp.widget()};
        const std::pair<ui::SkinButton*, ui::Label*> captioned[] = {{&m.btncard12m2, &m.lblbtncard12m2},
                                                                    {&m.btncard12m5, &m.lblbtncard12m5},
                                                                    {&m.btncard20m5, &m.lblbtncard20m5},
                                                                    {&m.btncard52m2, &m.lblbtncard52m2},
                                                                    {&m.btncard52m5, &m.lblbtncard52m5},
                                                                    {&m.btna1b1m2, &m.lblbtna1b1m2},
                                                                    {&m.btna1b1m1, &m.lblbtna1b1m1},
                                                                    {&m.buy, &m.lblbuy},
                                                                    {&m.btnrepeat, &m.lblrepeat},
                                                                    {&m.dblup, &m.lbldbl},
                                                                    {&m.BTNCLEAR, &m.lblclear},
                                                                    {&m.BTNCANCEL, &m.lblcancel},
                                                                    {&m.btnsalerep, &m.lblsalerep},
                                                                    {&m.BTNTSTATUS, &m.lblstatus},
                                                                    {&m.BTNRESULT, &m.lblresult},
                                                                    {&m.Ledger, &m.lblledger},
                                                                    {&m.BTNEXIT, &m.lblexit}};
        for (const auto& [button, caption] : captioned) {
            // A button whose caption is hidden is left out together with it.
            if (!caption->Visible()) continue;
            lobby << testsupport::Placed{button->Name(), button->widget()}
                  << label(*caption, button->widget());
            // The caption's line stands in the button's middle.
            const QRect b = testsupport::rectIn(button->widget(), m.widget());
            const QRect c = testsupport::rectIn(caption->widget(), m.widget());
            // The middle of the text is worked out from the label's top and the font's height, as
            // a label may be taller than its one line. For example, a button at 100 with height 40
            // has its middle at 120; a label at 113 with a 16 pixel font has its line at 121,
            // which is within the 2 pixels allowed.
            const double line = c.top() + QFontMetricsF(caption->widget()->font()).height() / 2;
            QVERIFY2(qAbs(line - (b.top() + b.height() / 2.0)) <= 2,
                     qPrintable(QString("%1: its line is at %2, the button's middle at %3")
                                    .arg(caption->Name())
                                    .arg(line)
                                    .arg(b.top() + b.height() / 2.0)));
        }
        QString fault = testsupport::layoutFault(m.widget(), lobby);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // The date reads "Date: 17/12/2026": a gap between the label's text and the date.
        const int dateEnd = testsupport::rectIn(m.lbldate.widget(), m.widget()).left() + 1 +
                            QFontMetrics(m.lbldate.widget()->font()).horizontalAdvance(m.lbldate.Caption());
        // The gap runs from the end of the label's text, not from the edge of its widget, which
        // may be wider. The 1 added on both sides cancels out, and the gap must be at least one
        // space in the date's font.
        QVERIFY2(testsupport::rectIn(m.SYSTIME.widget(), m.widget()).left() + 1 - dateEnd >=
                     QFontMetrics(m.SYSTIME.widget()->font()).horizontalAdvance(u' '),
                 "no space between \"Date:\" and the date");

        for (const games::GameId game :
             {games::GameId::Card12m2, games::GameId::Card12m5, games::GameId::Card20m5}) {
            const QString form = games::game(game).window;
            m.switchTo(game);
            // The lobby hands out its board by the common base type. The cast gives null for a
            // board of another kind, so it is checked before use.
            auto* board = dynamic_cast<boards::GridBoard*>(m.boardOnView());
            QVERIFY(board);
            board->tq.setCaption("15100"); // a busy day's quantity
            QList<testsupport::Placed> placed;
            for (ui::Label* l : {&board->lblallh, &board->lblallv, &board->lbltq, &board->tq, &board->lblta,
                                 &board->ta, &board->lblqty, &board->lblamt, &board->totwin})
                placed << label(*l);
            for (ui::TextBox& b : board->allh)
                placed << testsupport::Placed{b.Name(), b.widget()};
            for (ui::TextBox& b : board->allv)
                placed << testsupport::Placed{b.Name(), b.widget()};
            for (ui::TextBox& b : board->total)
                placed << testsupport::Placed{b.Name(), b.widget()};
            // Both ends are included: the board's own range decides which cells and pictures take
            // part in the layout.
            for (int i = board->firstCell(); i <= board->lastCell(); ++i)
                placed << testsupport::Placed{board->cells[i].Name(), board->cells[i].widget()}
                       << testsupport::Placed{board->picture[i].Name(), board->picture[i].widget()};
            placed << testsupport::Placed{"adraw", board->adraw.widget()};
            fault = testsupport::layoutFault(board->widget(), placed);
            QVERIFY2(fault.isEmpty(), qPrintable(QString(form) + ": " + fault));
        }
    }

    // On screens of other proportions than the design's the boards' pictures keep their own: each
    // card over its cell, each chip (the one picked aside, which its border marks) and each suit
    // sign shows as wide for its height as its picture is.
    void lobby_picturesKeepTheirProportions_data() {
        // Both screens are wider for their height than 1024 x 768, about 1.78 against 1.33, so a
        // picture simply stretched with its board would come out too wide.
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void lobby_picturesKeepTheirProportions() {
        QFETCH(QSize, screen);
        ui::setScreenSizeForTest(screen.width(), screen.height());
        const auto unscaled = qScopeGuard([] { ui::setScreenSizeForTest(0, 0); });
        VX_LOBBY(m, lobbyAt(QTime(12, 10, 0)));
        for (const boards::BoardEntry& entry : boards::lobbyBoards()) {
            // Boards of the 16 card games are registered in the same list but belong to another
            // lobby, so this one is not asked to switch to them.
            if (entry.card16()) continue;
            m.switchTo(entry.id());
            boards::LobbyBoard* board = m.boardOnView();
            QVERIFY(board);
            // The board itself does take the full width. Without this check the pictures could
            // keep their proportions merely because nothing had been scaled.
            QCOMPARE(board->widget()->width(), screen.width());
            std::vector<ui::Image*> pictures;
            if (auto* grid = dynamic_cast<boards::GridBoard*>(board)) {
                for (ui::Image& card : grid->picture)
                    pictures.push_back(&card);
                // Counting starts at 1 to leave out chip 0, the one picked after the load; its
                // border changes the picture's outline.
                for (int i = 1; i < grid->chips.Count(); ++i)
                    pictures.push_back(&grid->chips[i]);
            }
            if (auto* digit = dynamic_cast<boards::DigitBoard*>(board))
                for (int i = 1; i < digit->chips.Count(); ++i)
                    pictures.push_back(&digit->chips[i]);
            if (auto* card52 = dynamic_cast<boards::Card52Board*>(board))
                for (ui::Image& suit : card52->card52img)
                    pictures.push_back(&suit);
            // A board that matches none of the casts above would have nothing to check and pass
            // unseen; this makes it fail.
            QVERIFY2(!pictures.empty(), qPrintable(entry.form()));
            for (ui::Image* picture : pictures) {
                const QString fault = testsupport::proportionsFault(*picture, picture->Picture());
                QVERIFY2(fault.isEmpty(), qPrintable(entry.form() + " " + fault));
            }
        }
    }

    // The lobby at 1024 x 768 shows each board under its top band; every stake cell at its place
    // with the picture of its own card right above it; today's results in the strip, each card
    // picture in the slot above its draw's time.
    void lobby_picturesShowTheBoard() {
        t->local().execute(
            "insert into result_details (RDATE, DRAW_NO, DRAW_TIME, RESULT, GAME_TYPE, GMAE_MRP) values "
            "('2026-12-17', 71, '11:50:00', 'JC', 'CARD12', '2'), ('2026-12-17', 72, '12:00:00', 'KS', "
            "'CARD12', "
            "'2')");
        // The same two results go to the server as to the local database, so both agree whichever
        // one the strip is filled from. Draws follow each other every ten minutes from midnight:
        // draw 71 is 710 minutes, 11:50, and draw 72 is 12:00. The lobby opens at 12:10, after
        // both.
        RefServer::get().admin(
            "INSERT INTO result_details VALUES ('2026-12-17', 71, '11:50:00', 'JC', 'CARD12', "
            "'2', 'n'), ('2026-12-17', 72, '12:00:00', 'KS', 'CARD12', '2', 'n')");
        ui::setScreenSizeForTest(1024, 768);
        const auto unscaled = qScopeGuard([] { ui::setScreenSizeForTest(0, 0); });
        VX_LOBBY(m, lobbyAt(QTime(12, 10, 0), 0, 0)); // keyboard play: the cells themselves are on view
        // When the variable is not set the path is empty and no screenshots are saved; the checks
        // are the same either way.
        const QString dir = QString::fromLocal8Bit(qgetenv("VX_SCREENSHOTS"));
        const QString pictures = t->install().programDir() + "/card image/";
        for (const games::GameId game :
             {games::GameId::Card12m2, games::GameId::Card12m5, games::GameId::Card20m5}) {
            const QString form = games::game(game).window;
            m.switchTo(game);
            auto* board = dynamic_cast<boards::GridBoard*>(m.boardOnView());
            QVERIFY(board);
            QCOMPARE(board->Name(), QString(form));
            QStringList codes;
            for (int i = board->firstCell(); i <= board->lastCell(); ++i) {
                board->stakeCell(i).setText(QString::number(i + 1)); // every cell looks different
                // The codes are gathered in cell order and read back below as codes[i], which
                // holds as long as the first cell is 0.
                codes << board->card_name(i);
            }
            // The board's place is taken relative to the lobby. 2205 / 15 is 147, so it starts at
            // the left edge, 147 pixels down. The same offset is added to each rectangle below to
            // find it in the screenshot.
            const QPoint at = board->widget()->geometry().topLeft() - m.widget()->geometry().topLeft();
            QCOMPARE(at, QPoint(0, 2205 / 15));
            QImage shot(1024, 768, QImage::Format_RGB32);
            shot.fill(Qt::black);
            QPainter p(&shot);
            // The lobby is drawn first and the board over it at its offset, as they lie on the
            // screen. The painter must be ended before the image is saved or read.
            m.widget()->render(&p);
            board->widget()->render(&p, at);
            p.end();
            if (!dir.isEmpty()) shot.save(dir + "/" + form + ".png");

            for (int i = board->firstCell(); i <= board->lastCell(); ++i) {
                const QString what = QString("%1 cell %2 (%3)").arg(form).arg(i).arg(codes[i]);
                QWidget* cellWidget = board->cells[i].widget();
                const QRect cell = testsupport::rectIn(cellWidget, board->widget()).translated(at);
                // The piece cut from the whole screenshot is compared with the cell drawn alone. A
                // cell that is covered or drawn elsewhere differs, because each holds a number of
                // its own.
                QVERIFY2(testsupport::pictureDifference(shot.copy(cell), cellWidget->grab().toImage()) < 1,
                         qPrintable(what + " is not shown at its place"));
                const QRect picture =
                    testsupport::rectIn(board->picture[i].widget(), board->widget()).translated(at);
                // QRect::bottom() is the last row inside the rectangle: a picture 66 high from row
                // 100 ends at 165, and a cell right under it starts at 166, a difference of 1. Up
                // to 10 is accepted.
                QVERIFY2(picture.bottom() < cell.top() && cell.top() - picture.bottom() <= 10 &&
                             qAbs(picture.center().x() - cell.center().x()) <= 1,
                         qPrintable(what + ": its picture does not stand right above it"));
                // The picture shown there is this cell's card, not another of the board.
                QImage felt(picture.size(), QImage::Format_RGB32);
                // The candidates are laid over the board's own colour, so that the parts where it
                // shows through a card do not count as a difference.
                felt.fill(board->BackColor());
                const QImage shown = shot.copy(picture);
                QString closest;
                // The start value lies above 255, the largest step between two 8 bit colour
                // values, so that the first candidate replaces it.
                double best = 256;
                for (const QString& code : codes) {
                    const double d = testsupport::pictureDifference(
                        shown, testsupport::stretchedOver(boards::cardPicture(code, picture.size()),
                                                          picture.size(), felt));
                    if (d < best) {
                        best = d;
                        closest = code;
                    }
                }
                // Both conditions are needed: a blank picture also has some closest card, and a
                // small difference alone could come from a card that looks much alike.
                QVERIFY2(closest == codes[i] && best < 8,
                         qPrintable(QString("%1 shows %2 (difference %3)").arg(what, closest).arg(best)));
            }
            // Each chip shows its own worth: no two of a board alike.
            for (int i = 0; i < board->chips.Count(); ++i)
                for (int j = 0; j < i; ++j)
                    QVERIFY2(board->chips[i].Picture().toImage() != board->chips[j].Picture().toImage(),
                             qPrintable(QString("%1: chips %2 and %3 show the same picture")
                                            .arg(form, board->chips[i].Tag(), board->chips[j].Tag())));
            // The inserted results belong to CARD12 at 2, so the strip is checked on that board
            // alone.
            if (game != games::GameId::Card12m2) continue;
            const QRect window =
                testsupport::rectIn(board->stripWindow.widget(), board->widget()).translated(at);
            // The slots are numbered by draw, so the arrays are indexed with the DRAW_NO of the
            // inserted rows. The caption shows the time without its seconds.
            for (const auto& [slot, code, time] :
                 {std::tuple{71, "JC", "11:50"}, std::tuple{72, "KS", "12:00"}}) {
                const QString what = QString("result slot %1").arg(slot);
                QCOMPARE(board->resulttime[slot].Caption(), QString(time));
                const QRect label =
                    testsupport::rectIn(board->resulttime[slot].widget(), board->widget()).translated(at);
                const QRect picture =
                    testsupport::rectIn(board->resultcard[slot].widget(), board->widget()).translated(at);
                // A slot may exist and still lie outside the strip's window; the whole picture has
                // to be inside it to count as shown.
                QVERIFY2(window.contains(picture), qPrintable(what + " is not on view"));
                QVERIFY2(label.top() > picture.bottom() && label.top() - picture.bottom() <= 5 &&
                             qAbs(label.center().x() - picture.center().x()) <= 2,
                         qPrintable(what + ": the picture does not stand above its time"));
                QString closest;
                double best = 256;
                // The candidates are the files saved by init. AH is not among the results, so it
                // serves as a wrong answer that must not win.
                for (const QString candidate : {"KS", "JC", "AH"}) {
                    const double d = testsupport::pictureDifference(
                        shot.copy(picture),
                        testsupport::stretchedOver(QPixmap(pictures + candidate + ".jpg"), picture.size()));
                    if (d < best) {
                        best = d;
                        closest = candidate;
                    }
                }
                // JPEG compression and scaling change the colours a little, so the match is by
                // closeness below 8 and not by equality.
                QVERIFY2(closest == code && best < 8,
                         qPrintable(QString("%1 shows %2 (difference %3)").arg(what, closest).arg(best)));
            }
        }
    }
};

VX_TEST_MAIN(TestLobby)
#include "tst_lobby.moc"
