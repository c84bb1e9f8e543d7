// The 16-card wheel board in the real CARD16 lobby on the reference server: its load at the day's
// edges, stake entry by keys and line boxes, the lock that holds in every mode, its clearing and
// the results panel read from the game server.
#include "app/groupchooser.h"
#include "app/loadingbox.h"
#include "app/luckynotice.h"
#include "app/screens.h"
#include "app/session.h"
#include "app/startwindow.h"
#include "boards/card16board.h"
#include "lobby/cardlobby.h"
#include "platform/os/clock.h"
#include "platform/os/internet.h"
#include "platform/ui/scaler.h"
#include "reports/resultreportwindow.h"
#include "support/boardkeys.h"
#include "support/hotkeys.h"
#include "support/lobbyfixture.h"
#include "support/receivedbuys.h"
#include "support/screens.h"
#include "support/testmain.h"
#include "support/ticketevents.h"
#include "support/typing.h"
#include "tickets/ticketstatuswindow.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

using boards::Card16Board;
using lobby::CardLobby;
using testsupport::press;
using testsupport::RefServer;
using testsupport::screenshot;
using testsupport::stakedCodes;
using testsupport::type;

namespace {

const QColor kGreen(0, 255, 0), kRed(255, 0, 0), kBlack(0, 0, 0), kWhite(255, 255, 255);

} // namespace

class TestCard16 : public QObject {
    Q_OBJECT

    // The CARD16 board in its own lobby, in the Keyboard mode unless a test says otherwise.
    testsupport::BoardFixture<Card16Board> f{games::GameId::Card16m2, 0};
    testsupport::ScriptedDialogs& boxes = f.boxes;

    QStringList countdown(Card16Board& b) { return {b.M.Caption(), b.S.Caption()}; }
    // The ticket commands the clock closes before a draw: Buy, Cancel, Status, Result and the
    // claim box open to typing, as "on"/"off".
    QStringList commands(CardLobby& m) {
        QStringList out;
        for (ui::Control* c :
             std::initializer_list<ui::Control*>{&m.buy, &m.BTNCANCEL, &m.BTNTSTATUS, &m.BTNRESULT})
            out << (c->Enabled() ? "on" : "off");
        out << (m.BARCODE.Locked() ? "off" : "on");
        return out;
    }
    bool locked(CardLobby& m) { return m.state(games::GameId::Card16m2).entryLock; }
    int serverTickets(const QString& where = "TRUE") {
        return RefServer::get().admin("SELECT count(*) FROM trans_details WHERE " + where).field(0).toInt();
    }

private slots:
    void init() { f.reset(); }
    void cleanup() {
        f.done();
        QCOMPARE(boxes.pending(), 0);
    }

    void load_atTheDaysEdges_data() {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("drawTime");
        QTest::newRow("before draw 1") << QTime(0, 0, 30) << 1 << "12:01:00 AM";
        QTest::newRow("on draw 2") << QTime(0, 3, 0) << 2 << "12:03:00 AM";
        QTest::newRow("a second past draw 2") << QTime(0, 3, 1) << 3 << "12:05:00 AM";
        QTest::newRow("the last draw") << QTime(23, 58, 30) << 720 << "11:59:00 PM";
    }
    void load_atTheDaysEdges() {
        QFETCH(QTime, now);
        VX_LOBBY(m, f.openBoard(now));
        Card16Board& b = f.board();
        QVERIFY(b.Visible());
        QTEST(b.drawState().current().number, "number");
        QTEST(b.cdrawno.Caption().toInt(), "number");
        QTEST(b.CDRAW_TIME.Caption(), "drawTime");
        QCOMPARE(app::session().curgame, QString("CARD16"));
        QCOMPARE(app::session().curmrp, 1);
        // No result yet today: the label shows the first draw time, but no back-time bound is set.
        QCOMPARE(b.last_result.Caption(), QString("00:01:00"));
        QVERIFY(b.last_result.Visible());
        QCOMPARE(b.drawState().backTimeBound(), QString("00:00:00"));
        // Only the current draw is sold.
        QVERIFY(b.drawList());
        QCOMPARE(b.drawList()->ListCount(), 1);
        QCOMPARE(b.drawList()->SelCount(), 1);
        QVERIFY(!b.adraw.Visible());
        QCOMPARE(boxes.texts(), QStringList());
    }

    // A load that cannot read today's results from the local file says "unknown Error" with the
    // error's number and closes the lobby's wait box; the board still opens on its own draw, with
    // no last result, its panel read from the server, and it sells.
    void load_localResultsUnreadable() {
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD16', 1, 300, 'qh', 'y3')");
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        QCOMPARE(boxes.texts(), QStringList());
        // The board loads again as the lobby loads it, under its wait box, with the local result
        // table gone.
        boards::entryOf(f.game())->unload();
        f.terminal().local().execute("alter table result_details rename to result_gone");
        ui::forms().get<app::LoadingBox>().Show(&m);
        boxes.answer(ui::vbOK);
        f.board().Show(&m);
        Card16Board& b = f.board();
        QCOMPARE(boxes.texts(), QStringList{"unknown Error1"}); // SQLite's number for an SQL error
        QCOMPARE(boxes.last().style, int(ui::vbInformation));
        QCOMPARE(boxes.last().caption, QString("Vexomar"));
        QVERIFY(!ui::forms().loaded<app::LoadingBox>());
        QCOMPARE(b.CDRAW_TIME.Caption(), QString("10:01:00 AM"));
        QCOMPARE(b.cdrawno.Caption(), QString("301"));
        QCOMPARE(b.game_name.Caption(), QString("CARD16_301"));
        QCOMPARE(b.drawList()->SelCount(), 1);
        QVERIFY(!b.drawState().lastResult());
        QCOMPARE(b.last_result.Caption(), QString("00:01:00"));
        QCOMPARE(b.resulttime[1].Caption(), QString("JAC=3X"));
        type(b.cells[5], "2"); // KH
        QCOMPARE(b.total[0].Text(), QString("2"));
        QTest::keyClick(b.cells[5].widget(), Qt::Key_F12);
        QCOMPARE(serverTickets(), 1);
        QCOMPARE(boxes.texts().size(), 1);
    }

    // The board's pictures are drawn where they stand: the backdrop under every control, the
    // pointer over the wheel's top edge and above the wheel, the decoration; the win line is "Win"
    // and the total win white on black, the jackpot cyan on black.
    void pictures_andTheWinLine() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        Card16Board& b = f.board();
        QWidget* w = b.widget();
        const QImage shown = w->grab().toImage();
        // The share of an area's pixels that change when a picture is taken away.
        const auto drawnShare = [&](ui::Control& picture, const QRect& area) {
            picture.setVisible(false);
            const QImage without = w->grab().toImage();
            picture.setVisible(true);
            int changed = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    changed += shown.pixel(x, y) != without.pixel(x, y) ? 1 : 0;
            return double(changed) / (area.width() * area.height());
        };
        QVERIFY(drawnShare(b.trfback, QRect(QPoint(), w->size())) > 0.3);
        const QRect pointer = testsupport::rectIn(b.marker.widget(), w);
        const QRect wheel = testsupport::rectIn(b.c1.widget(), w);
        QVERIFY(pointer.top() < wheel.top() && pointer.bottom() > wheel.top());
        QVERIFY(drawnShare(b.marker, pointer) > 0.3);
        QVERIFY(drawnShare(b.marker, pointer & wheel) > 0.3); // above the wheel, not under it
        QVERIFY(drawnShare(b.Image1, testsupport::rectIn(b.Image1.widget(), w)) > 0.3);
        // The backdrop lies under the controls: a cell is seen in its own colour.
        const QRect cell = testsupport::rectIn(b.cells[0].widget(), w);
        QCOMPARE(QColor(shown.pixel(cell.center().x() - cell.width() / 3, cell.center().y())),
                 b.cells[0].BackColor());

        QCOMPARE(b.lblwinline.ForeColor(), kWhite);
        QCOMPARE(b.totwin.ForeColor(), kWhite);
        QCOMPARE(b.jackyn.ForeColor(), QColor(0, 255, 255));
        for (ui::Label* l : {&b.lblwinline, &b.totwin, &b.jackyn}) {
            QVERIFY(l->Visible());
            QCOMPARE(l->BackStyle(), ui::vbOpaque);
            QCOMPARE(l->BackColor(), kBlack);
            const QRect r = testsupport::rectIn(l->widget(), w);
            QCOMPARE(QColor(shown.pixel(r.left() + 1, r.top() + 1)), kBlack);
            // Its text is drawn in its colour.
            int inked = 0;
            const QColor ink = l->ForeColor();
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    const QColor c(shown.pixel(x, y));
                    inked += qAbs(c.red() - ink.red()) + qAbs(c.green() - ink.green()) +
                                         qAbs(c.blue() - ink.blue()) <
                                     60
                                 ? 1
                                 : 0;
                }
            QVERIFY2(inked > 10, qPrintable(l->Name()));
        }
        screenshot(b, "card16-board");
    }

    // On screens of other proportions than the design's the board's pictures keep their own: the
    // cards, the chips (the one picked aside, which its border marks), the jackpot star and the
    // pointer over the wheel.
    void pictures_keepTheirProportions_data() {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void pictures_keepTheirProportions() {
        QFETCH(QSize, screen);
        ui::setScreenSizeForTest(screen.width(), screen.height());
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5), 0, 1));
        Card16Board& b = f.board();
        QCOMPARE(b.widget()->width(), screen.width());
        std::vector<std::pair<ui::Control*, QPixmap>> pictures;
        for (ui::Image& card : b.picture)
            pictures.push_back({&card, card.Picture()});
        for (int i = 1; i < b.chips.Count(); ++i)
            pictures.push_back({&b.chips[i], b.chips[i].Picture()});
        pictures.push_back({&b.Image1, b.Image1.Picture()});
        pictures.push_back({&b.marker, b.marker.Picture()});
        for (const auto& [control, picture] : pictures) {
            const QString fault = testsupport::proportionsFault(*control, picture);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
    }

    void mouseMode_buttonsShown_data() {
        QTest::addColumn<int>("mouse");
        QTest::newRow("keyboard") << 0;
        QTest::newRow("mouse") << 1;
    }
    void mouseMode_buttonsShown() {
        QFETCH(int, mouse);
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5), 0, mouse));
        Card16Board& b = f.board();
        int shown = 0;
        for (ui::CommandButton& c : b.btncard)
            shown += c.Visible() ? 1 : 0;
        for (ui::CommandButton& c : b.horiall)
            shown += c.Visible() ? 1 : 0;
        for (ui::CommandButton& c : b.verall)
            shown += c.Visible() ? 1 : 0;
        QCOMPARE(shown, mouse ? 24 : 0);
    }

    // At 1024 x 768 the board stands in its own arrangement: the fourteen result slots in one row
    // across the top, newest at the left; the wheel left of the cells; the jacks' row at the top and
    // the clubs' column at the left; nothing overlaps and every caption fits.
    void arrangement_stripAcrossTopWheelLeft() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5), 0, 0));
        Card16Board& b = f.board();
        QWidget* w = b.widget();
        QCOMPARE(w->size(), QSize(1024, 602));
        const QRect strip = testsupport::rectIn(b.stripWindow.widget(), w);
        QVERIFY(b.stripWindow.widget()->isVisible());
        int lastRight = -1;
        for (int k = 1; k <= 14; ++k) {
            const QRect card = testsupport::rectIn(b.resultcard[k].widget(), w);
            const QRect time = testsupport::rectIn(b.resulttime[k].widget(), w);
            QVERIFY2(card.isValid() && b.resultcard[k].widget()->isVisible(), qPrintable(QString::number(k)));
            QVERIFY2(strip.contains(card) && strip.contains(time), qPrintable(QString::number(k)));
            QCOMPARE(card.top(), testsupport::rectIn(b.resultcard[1].widget(), w).top());
            QVERIFY2(time.top() > card.bottom() && qAbs(time.left() - card.left()) <= 1,
                     qPrintable(QString::number(k)));
            QVERIFY2(card.left() > lastRight,
                     qPrintable(QString("slot %1 is not right of slot %2").arg(k).arg(k - 1)));
            lastRight = card.right();
        }
        QVERIFY(lastRight < w->width());
        const QRect wheel = testsupport::rectIn(b.c1.widget(), w);
        QVERIFY(wheel.top() > strip.bottom());
        for (int i = 0; i <= 15; ++i) {
            const QRect cell = testsupport::rectIn(b.cells[i].widget(), w);
            QVERIFY2(cell.left() > wheel.right(), qPrintable(b.card_name(i)));
            QVERIFY2(cell.top() > strip.bottom(), qPrintable(b.card_name(i)));
        }
        // Jacks on top, aces at the bottom; clubs at the left, spades at the right.
        QVERIFY(b.cells[12].widget()->y() < b.cells[0].widget()->y());
        QVERIFY(b.cells[14].widget()->x() < b.cells[12].widget()->x());

        b.jackyn.setCaption("JACKPOT=100X");
        QList<testsupport::Placed> placed;
        auto label = [](ui::Label& l) { return testsupport::Placed{l.Name(), l.widget(), l.Caption()}; };
        for (ui::Label* l : {&b.lbltime, &b.CDRAW_TIME, &b.lbldraw, &b.cdrawno, &b.M, &b.sep2, &b.S,
                             &b.lbllast, &b.last_result, &b.lblqty, &b.lblamt, &b.lblwinline, &b.totwin,
                             &b.jackyn, &b.lblallh, &b.lblallv})
            placed << label(*l);
        for (int i = 0; i <= 15; ++i)
            placed << testsupport::Placed{b.cells[i].Name(), b.cells[i].widget()}
                   << testsupport::Placed{b.picture[i].Name(), b.picture[i].widget()};
        for (ui::ControlArray<ui::TextBox>* a : {&b.allh, &b.allv, &b.total})
            for (ui::TextBox& t : *a)
                placed << testsupport::Placed{t.Name(), t.widget()};
        for (ui::Image& c : b.chips)
            placed << testsupport::Placed{c.Name(), c.widget()};
        placed << testsupport::Placed{"c1", b.c1.widget()} << testsupport::Placed{"lp", b.lp.widget(), "LP"}
               << testsupport::Placed{"strip", b.stripWindow.widget()};
        const QString fault = testsupport::layoutFault(w, placed);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        screenshot(b, "card16-board");
    }

    // The board's captions: each rank button names its rank and each suit button its suit, and a
    // press on one stakes that line; the clock area holds the draw time, the draw number, the
    // countdown and the last result, which reads 00:01:00 until the day's first result and that
    // result's time after it; no game, price or win caption of the other boards is shown.
    void captions_lineButtonsAndClockArea() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5), 0, 1));
        Card16Board& b = f.board();
        QWidget* w = b.widget();
        QStringList ranks, suits;
        QList<testsupport::Placed> placed;
        for (int i = 0; i < 4; ++i) {
            ranks << b.horiall[i].Caption();
            suits << b.verall[i].Caption();
            placed << testsupport::Placed{b.horiall[i].Name(), b.horiall[i].widget(), b.horiall[i].Caption()}
                   << testsupport::Placed{b.verall[i].Name(), b.verall[i].widget(), b.verall[i].Caption()};
        }
        QCOMPARE(ranks, QStringList({"A", "K", "Q", "J"}));
        QCOMPARE(suits, QStringList({"S", "H", "C", "D"}));
        const QString fault = testsupport::layoutFault(w, placed);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // A press on the button named K stakes the kings, on the one named C the clubs.
        const auto named = [](ui::ControlArray<ui::CommandButton>& a, const QString& text) {
            for (ui::CommandButton& x : a)
                if (x.Caption() == text) return x.widget();
            return static_cast<QWidget*>(nullptr);
        };
        QTest::mouseClick(named(b.horiall, "K"), Qt::LeftButton);
        QTest::mouseClick(named(b.verall, "C"), Qt::LeftButton);
        QCOMPARE(stakedCodes(b), (QStringList{"AC:1", "KS:1", "KH:1", "KC:2", "KD:1", "QC:1", "JC:1"}));

        // The labels shown on the board, by caption.
        const auto shownCaptions = [&b] {
            QStringList out;
            for (ui::Control* c : b.Controls())
                if (auto* l = dynamic_cast<ui::Label*>(c); l && l->Visible() && l->widget()->isVisible())
                    out << l->Caption();
            return out;
        };
        QStringList shown = shownCaptions();
        for (const char* absent : {"GAME :-", "MRP:-", "WIN:-14.00", "CARD16_301", "1.00"})
            QVERIFY2(!shown.contains(absent), qPrintable(absent));
        for (const char* present :
             {"TIME :-", "DR.NO:", "LAST RESULT: ", "00:01:00", "Win", " QTY.", " AMT."})
            QVERIFY2(shown.contains(present), qPrintable(present));
        QVERIFY(b.lbllast.widget()->isVisible() && b.last_result.widget()->isVisible());
        QCOMPARE(b.last_result.Caption(), QString("00:01:00"));
        screenshot(b, "card16-captions-load");

        // Draw 301's result: the last result reads its time, in the same place.
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD16', 1, 301, 'kh', 'n')");
        f.ticks(QTime(10, 0, 49), QTime(10, 1, 1));
        b.c1.finishForTest();
        f.tickAt(QTime(10, 1, 2));
        QVERIFY(!m.c16m2spin);
        QCOMPARE(b.last_result.Caption(), QString("10:01:00"));
        QVERIFY(b.lbllast.widget()->isVisible() && b.last_result.widget()->isVisible());
        shown = shownCaptions();
        for (const char* absent : {"GAME :-", "MRP:-", "WIN:-14.00"})
            QVERIFY2(!shown.contains(absent), qPrintable(absent));
        QCOMPARE(boxes.texts(), QStringList());
        screenshot(b, "card16-captions-result");
    }

    // Typed stakes and line boxes add up into the totals, with no factor for advance draws.
    void typing_andLineBoxes() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        Card16Board& b = f.board();
        type(b.cells[14], "12");
        QCOMPARE(b.total[0].Text(), QString("12"));
        QCOMPARE(b.total[1].Text(), QString("12.00"));
        type(b.cells[14], "-. ");
        QCOMPARE(b.cells[14].Text(), QString("12"));
        type(b.allh[0], "5");
        type(b.allv[0], "2");
        QCOMPARE(stakedCodes(b),
                 (QStringList{"AS:7", "AH:5", "AC:5", "AD:5", "KS:2", "QS:2", "JS:2", "JC:12"}));
        QCOMPARE(b.total[0].Text(), QString("40"));
        QCOMPARE(b.total[1].Text(), QString("40.00"));
        QCOMPARE(b.betText(), QString("AS * 7,AH * 5,AC * 5,AD * 5,KS * 2,QS * 2,JS * 2,JC * 12"));
        f.screenshotLobby(m, "card16-stakes");
    }

    // The board's lock holds in the Normal mode too: typing and pointer entry stop, arrow moves,
    // chips and the lobby's own writes go on.
    void lock_holdsInEveryMode_data() {
        QTest::addColumn<int>("autobuy");
        QTest::newRow("normal") << 0;
        QTest::newRow("automatic") << 1;
    }
    void lock_holdsInEveryMode() {
        QFETCH(int, autobuy);
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5), autobuy, 1));
        Card16Board& b = f.board();
        b.cells[5].setText("3");
        m.setEntryLock(b, true);
        type(b.cells[5], "9");
        QCOMPARE(b.cells[5].Text(), QString("3"));
        type(b.allh[1], "4");
        QCOMPARE(b.allh[1].Text(), QString());
        f.click(b.btncard[7]);
        QCOMPARE(b.cells[7].Text(), QString());
        f.click(b.lp);
        QCOMPARE(stakedCodes(b), QStringList{"KH:3"});
        f.click(b.chips[2]);
        QCOMPARE(b.selchip.Caption(), QString("5"));
        QVERIFY(b.cells[5].SetFocus());
        QTest::keyClick(b.cells[5].widget(), Qt::Key_Up);
        QVERIFY(b.cells[9].hasFocus());
        b.cells[9].setText("6");
        QCOMPARE(b.total[0].Text(), QString("9"));
        m.setEntryLock(b, false);
        f.click(b.btncard[7]);
        QCOMPARE(b.cells[7].Text(), QString("5"));
    }

    // The arrow keys walk the board as it stands on screen (ranks J, Q, K, A from the top, suits C,
    // D, H, S from the left), wrapping at its edges; the box reached has its whole stake selected,
    // so the digit typed next replaces it. Home, End and the other keys move nothing. Boxes: "c"
    // cell, "h" row box (0 A to 3 J), "v" column box (0 S, 1 H, 2 C, 3 D), with the index; a row
    // whose target is its source moves nothing.
    void moves_leaveTheTargetSelected_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("to");
        const auto row = [](const char* name, const QString& from, Qt::Key key, const QString& to,
                            Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::newRow(name) << from << int(key) << int(modifiers) << to;
        };
        row("AC right", "c2", Qt::Key_Right, "c3");
        row("AH right", "c1", Qt::Key_Right, "c0");
        row("AS right to its row box", "c0", Qt::Key_Right, "h0");
        row("row box A right to the column boxes", "h0", Qt::Key_Right, "v2");
        row("JC left to its own row box", "c14", Qt::Key_Left, "h3");
        row("AC left to row box K", "c2", Qt::Key_Left, "h1");
        row("JD left", "c15", Qt::Key_Left, "c14");
        row("JH up to its column box", "c13", Qt::Key_Up, "v1");
        row("column box H down to JH", "v1", Qt::Key_Down, "c13");
        row("AD down to its column box", "c3", Qt::Key_Down, "v3");
        row("KH up", "c5", Qt::Key_Up, "c9");
        row("QC down", "c10", Qt::Key_Down, "c6");
        row("row box J up round to row box A", "h3", Qt::Key_Up, "h0");
        row("row box A down round to row box J", "h0", Qt::Key_Down, "h3");
        row("row box K left to KS", "h1", Qt::Key_Left, "c4");
        row("row box K right to AC", "h1", Qt::Key_Right, "c2");
        row("column box C left to row box A", "v2", Qt::Key_Left, "h0");
        row("column box S right round to C", "v0", Qt::Key_Right, "v2");
        row("column box D up to AD", "v3", Qt::Key_Up, "c3");
        row("shifted", "c7", Qt::Key_Right, "c5", Qt::ShiftModifier);
        row("with Ctrl", "h2", Qt::Key_Down, "h1", Qt::ControlModifier);
        row("Home", "c14", Qt::Key_Home, "c14");
        row("End", "h2", Qt::Key_End, "h2");
        row("Page Up", "v0", Qt::Key_PageUp, "v0");
        row("Enter", "c9", Qt::Key_Return, "c9");
    }
    void moves_leaveTheTargetSelected() {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, to);
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        Card16Board& b = f.board();
        auto box = [&b](const QString& name) -> ui::TextBox& {
            const int i = name.mid(1).toInt();
            return name[0] == 'h' ? b.allh[i] : name[0] == 'v' ? b.allv[i] : b.cells[i];
        };
        if (from == to) {
            testsupport::keyMovesNothing(box(from), key, Qt::KeyboardModifiers(modifiers), b.textBoxes());
            return;
        }
        testsupport::keyThenDigit(box(from), key, Qt::KeyboardModifiers(modifiers), box(to));
        if (QTest::currentTestFailed()) return;
        QCOMPARE(box(to).BackColor(), kGreen);
        QCOMPARE(box(from).BackColor(), from[0] == 'c' ? kWhite : QColor(192, 192, 255));
    }

    // The board's clearing empties every box, line boxes and totals included, and paints the start
    // cell without moving the focus.
    void cleartext_emptiesEveryBox() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        Card16Board& b = f.board();
        type(b.allh[2], "5");
        type(b.allv[3], "7");
        type(b.cells[0], "2");
        QVERIFY(b.cells[0].hasFocus());
        b.cleartext();
        QCOMPARE(stakedCodes(b), QStringList());
        for (ui::TextBox& t : b.allh)
            QCOMPARE(t.Text(), QString());
        for (ui::TextBox& t : b.allv)
            QCOMPARE(t.Text(), QString());
        QCOMPARE(b.total[0].Text(), QString());
        QCOMPARE(b.total[1].Text(), QString());
        QCOMPARE(b.cells[14].BackColor(), kGreen);
        QVERIFY(b.cells[0].hasFocus());
    }

    // The panel shows the newest results up to the current draw from the left; a missing draw ends
    // the run; the jackpot captions follow the server's value.
    void panel_fromTheServer_data() {
        QTest::addColumn<QList<int>>("onServer");
        QTest::addColumn<QStringList>("captions"); // slots 1.. as shown
        QTest::newRow("none yet") << QList<int>{} << QStringList{"JAC=N", "JAC=N", "JAC=N"};
        QTest::newRow("newest three")
            << QList<int>{298, 299, 300} << QStringList{"JAC=3X", "JAC=N", "JAC=3X"};
        QTest::newRow("a gap") << QList<int>{297, 299, 300} << QStringList{"JAC=3X", "JAC=N", "JAC=N"};
    }
    void panel_fromTheServer() {
        QFETCH(QList<int>, onServer);
        for (int n : onServer)
            RefServer::get().admin(QString("SELECT ref_set_result('2026-12-17', 'CARD16', 1, %1, 'qh', '%2')")
                                       .arg(n)
                                       .arg(n % 2 == 0 ? " y3 " : "n"));
        // Draw 301 at 10:01:00 is current.
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        Card16Board& b = f.board();
        QStringList captions;
        for (int k = 1; k <= 3; ++k)
            captions << b.resulttime[k].Caption();
        QTEST(captions, "captions");
        for (int k = 1; k <= 3; ++k)
            QCOMPARE(b.resulttime[k].BackColor(), b.resulttime[k].Caption() == "JAC=N" ? kBlack : kRed);
        screenshot(b, "card16-panel");
    }

    // The countdown runs down to the draw; the first tick after it has shown 10 seconds closes the
    // board and the ticket commands in both modes; the draw time's passing rolls the board over,
    // the commands come back (Buy in the Normal mode only) and the board stays locked with its
    // stakes until the closed draw's result has been shown.
    void clock_lockWindowAndRollOver_data() {
        QTest::addColumn<int>("autobuy");
        QTest::newRow("normal") << 0;
        QTest::newRow("automatic") << 1;
    }
    void clock_lockWindowAndRollOver() {
        QFETCH(int, autobuy);
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 45), autobuy));
        Card16Board& b = f.board();
        const QString buy = autobuy ? "off" : "on";
        f.tickAt(QTime(10, 0, 46));
        QCOMPARE(countdown(b), (QStringList{"00", "14"}));
        f.tickAt(QTime(10, 0, 49));
        QCOMPARE(countdown(b), (QStringList{"00", "11"}));
        QCOMPARE(commands(m), (QStringList{buy, "on", "on", "on", "on"}));
        QCOMPARE(b.S.ForeColor(), kWhite);
        f.tickAt(QTime(10, 0, 50));
        QCOMPARE(countdown(b), (QStringList{"00", "10"}));
        QVERIFY(!locked(m)); // the labels' 10 locks from the next tick on
        b.totwin.setCaption("84");
        f.tickAt(QTime(10, 0, 51));
        QVERIFY(locked(m));
        QCOMPARE(commands(m), (QStringList{"off", "off", "off", "off", "off"}));
        QCOMPARE(b.jackyn.Caption(), QString("JACKPOT=???"));
        QCOMPARE(b.totwin.Caption(), QString("0.00"));
        for (ui::Label* l : {&b.M, &b.sep2, &b.S})
            QCOMPARE(l->ForeColor(), kRed);
        // Typing stops in the Normal mode too.
        type(b.cells[5], "4");
        QCOMPARE(b.cells[5].Text(), QString());
        b.cells[5].setText("2"); // the stakes a sale left on the board
        f.ticks(QTime(10, 0, 52), QTime(10, 1, 0));
        QCOMPARE(b.cdrawno.Caption(), QString("301")); // the draw time itself is not past
        QCOMPARE(countdown(b), (QStringList{"00", "00"}));
        f.tickAt(QTime(10, 1, 1));
        QCOMPARE(b.cdrawno.Caption(), QString("302"));
        QCOMPARE(b.CDRAW_TIME.Caption(), QString("10:03:00 AM"));
        QCOMPARE(b.drawState().current().number, 302);
        QCOMPARE(b.adraw.ListCount(), 1);
        QCOMPARE(b.adraw.List(0), QString("10:03:00 AM"));
        QCOMPARE(countdown(b), (QStringList{"01", "59"}));
        QCOMPARE(commands(m), (QStringList{buy, "on", "on", "on", "on"}));
        QCOMPARE(b.S.ForeColor(), kWhite);
        QVERIFY(locked(m));
        QCOMPARE(b.cells[5].Text(), QString("2"));
        QCOMPARE(boxes.texts(), QStringList());
    }

    // A sale, the draw's result on the wheels and the win shown on the board: the board stays
    // locked and the jackpot caption blinks while the wheels turn; when they stop the board is
    // cleared and unlocked, the win frame stands on the winning cell with the total win, the
    // panel and the last-result time follow the result; the frame goes when the effect ends.
    void result_wheelDisplayAndWin() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 30)));
        Card16Board& b = f.board();
        type(b.cells[5], "2"); // KH
        type(b.cells[14], "1");
        press(Qt::Key_F12);
        QCOMPARE(serverTickets(), 1);
        QCOMPARE(f.paper.jobs().size(), 1);
        QCOMPARE(stakedCodes(b), QStringList());
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD16', 1, 301, 'kh', 'y3')");
        b.cells[0].setText("1"); // a stake left unsold: the result display clears it
        f.ticks(QTime(10, 0, 49), QTime(10, 1, 0));
        f.tickAt(QTime(10, 1, 1)); // roll-over and settlement
        QVERIFY(m.c16m2spin);
        QCOMPARE(b.c1.GetVariable("_root.rmt"), QString("KH"));
        QCOMPARE(b.c1.GetVariable("_root.tzigzag.allstop") == "y", false);
        const bool shown = b.jackyn.Visible();
        f.tickAt(QTime(10, 1, 2));
        QCOMPARE(b.jackyn.Visible(), !shown); // it blinks
        QCOMPARE(b.jackyn.Caption(), QString("JACKPOT=???"));
        QVERIFY(locked(m));
        b.c1.advanceForTest(20);
        f.screenshotLobby(m, "card16-wheels");
        b.c1.finishForTest();
        QCOMPARE(b.c1.GetVariable("_root.tzigzag.allstop"), QString("y"));
        f.tickAt(QTime(10, 1, 3));
        QVERIFY(!m.c16m2spin);
        QVERIFY(!locked(m));
        QVERIFY(b.jackyn.Visible());
        QCOMPARE(b.jackyn.Caption(), QString("JACKPOT=3X"));
        // 2 on KH, 14 a unit, jackpot 3X.
        QCOMPARE(b.totwin.Caption(), QString("84"));
        QCOMPARE(b.winqty.Caption(), QString("84"));
        QCOMPARE(b.frmres.Caption(), QString("KH"));
        QVERIFY(b.frmfire.Visible());
        QCOMPARE(b.frmfire.Left(), b.btncard[5].Left());
        QCOMPARE(b.frmfire.Top(), b.btncard[5].Top());
        QCOMPARE(m.wincell, 5);
        QCOMPARE(b.last_result.Caption(), QString("10:01:00"));
        QVERIFY(b.last_result.Visible());
        QCOMPARE(b.drawState().backTimeBound(), QString("10:01:00"));
        QCOMPARE(stakedCodes(b), QStringList()); // cleared when the wheels stopped
        QCOMPARE(b.resulttime[1].Caption(), QString("JAC=3X"));
        QVERIFY(b.smoke.IsPlaying());
        f.screenshotLobby(m, "card16-win");
        QCOMPARE(f.terminal().local().scalar("select WINAMT from lastten").toDouble(), 84.0);
        f.tickAt(QTime(10, 1, 4));
        QVERIFY(b.frmfire.Visible()); // until the effect ends
        b.smoke.finishForTest();
        f.tickAt(QTime(10, 1, 5));
        QVERIFY(!b.frmfire.Visible());
        QCOMPARE(m.moviestop, QString("N"));
        QCOMPARE(b.jackyn.Caption(), QString("JACKPOT=3X"));
        QCOMPARE(boxes.texts(), QStringList());
    }

    // While the win frame stands over the winning cell's button and the line button below it (a
    // result in the bottom row), the board takes stakes again: a click on either, where the frame
    // covers it, reaches the button and puts the chip on its box.
    void result_clicksGoThroughTheWinFrame() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 30), 0, 1));
        Card16Board& b = f.board();
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD16', 1, 301, 'ah', 'n')");
        f.ticks(QTime(10, 0, 49), QTime(10, 1, 0));
        f.tickAt(QTime(10, 1, 1)); // roll-over and settlement
        b.c1.finishForTest();
        f.tickAt(QTime(10, 1, 2));
        QVERIFY(b.frmfire.Visible());
        QVERIFY(!locked(m));
        const int ah = 1;
        QCOMPARE(b.card_name(ah), QString("AH"));
        const QRect frame = testsupport::rectIn(b.frmfire.widget(), b.widget());
        int reached = 0;
        const auto through = [&](ui::CommandButton& button, ui::TextBox& box) {
            const QRect covered = testsupport::rectIn(button.widget(), b.widget()) & frame;
            if (covered.isEmpty() || !button.Visible()) return;
            const QString before = box.Text();
            QCOMPARE(testsupport::clickAt(b.widget(), covered.center()), button.widget());
            QVERIFY2(box.Text() != before, qPrintable(testsupport::controlName(box) + " took no chip"));
            ++reached;
        };
        through(b.btncard[ah], b.cells[ah]);
        for (int i = b.verall.LBound(); i <= b.verall.UBound(); ++i)
            through(b.verall[i], b.allv[i]);
        QVERIFY2(reached == 2, qPrintable(QString("%1 buttons under the frame").arg(reached)));
        b.smoke.finishForTest();
        f.tickAt(QTime(10, 1, 3));
        QVERIFY(!b.frmfire.Visible());
    }

    // A result late on the server: the clock asks on every tick, the board stays locked with
    // "JACKPOT=???" standing still, and the wheels start once the result is there.
    void result_late() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 58)));
        Card16Board& b = f.board();
        f.ticks(QTime(10, 0, 59), QTime(10, 1, 6));
        QVERIFY(!m.c16m2spin);
        QVERIFY(locked(m));
        QVERIFY(b.jackyn.Visible());
        QCOMPARE(b.jackyn.Caption(), QString("JACKPOT=???"));
        QCOMPARE(m.state(games::GameId::Card16m2).pending, std::set<int>{301});
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD16', 1, 301, 'qd', 'n')");
        f.tickAt(QTime(10, 1, 7));
        QVERIFY(m.c16m2spin);
        QVERIFY(m.state(games::GameId::Card16m2).pending.empty());
        QCOMPARE(b.c1.GetVariable("_root.rmt"), QString("QD"));
    }

    // A result that names no cell of the board frames no cell (never cell 0); the rest of the
    // display goes on.
    void result_codeNotOnTheBoard() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 58)));
        Card16Board& b = f.board();
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD16', 1, 301, 'zz', 'n')");
        f.tickAt(QTime(10, 0, 59));
        f.tickAt(QTime(10, 1, 1));
        QVERIFY(m.c16m2spin);
        b.c1.finishForTest();
        f.tickAt(QTime(10, 1, 2));
        QVERIFY(!b.frmfire.Visible());
        QCOMPARE(b.frmres.Caption(), QString("ZZ"));
        QCOMPARE(b.jackyn.Caption(), QString("JACKPOT=No"));
        QVERIFY(!locked(m));
    }

    // The automatic mode buys the board's stakes once in a draw's last seconds however many ticks
    // they last, buys nothing from an empty board, and claims the draw's winner when the wheels
    // stop; no box stops the clock.
    void automatic_buysOnceAndClaims() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 45), 1));
        Card16Board& b = f.board();
        f.ticks(QTime(10, 0, 46), QTime(10, 0, 58)); // an empty board: nothing bought
        QCOMPARE(serverTickets(), 0);
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD16', 1, 301, 'qs', 'n')");
        f.ticks(QTime(10, 0, 59), QTime(10, 1, 2));
        b.c1.finishForTest();
        f.tickAt(QTime(10, 1, 3));
        b.smoke.finishForTest();
        f.tickAt(QTime(10, 1, 4));
        QVERIFY(!locked(m));
        type(b.cells[14], "3"); // JC
        type(b.cells[0], "1");
        f.ticks(QTime(10, 2, 45), QTime(10, 3, 0));
        QCOMPARE(serverTickets(), 1);
        QCOMPARE(f.paper.jobs().size(), 0); // the automatic sale prints nothing
        QCOMPARE(stakedCodes(b), (QStringList{"AS:1", "JC:3"}));
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD16', 1, 302, 'jc', 'n')");
        f.tickAt(QTime(10, 3, 1));
        QVERIFY(m.c16m2spin);
        b.c1.finishForTest();
        f.tickAt(QTime(10, 3, 2));
        // 3 on JC, 14 a unit.
        QCOMPARE(b.totwin.Caption(), QString("42"));
        QCOMPARE(serverTickets("claimed_at IS NOT NULL"), 1);
        QCOMPARE(boxes.texts(), QStringList());
    }

    // The draw time of a sale: by hand it is sent, kept and printed on the 24-hour clock; the
    // automatic sale sends and keeps the draw-time label's text.
    void drawTime_sentKeptAndPrinted_data() {
        QTest::addColumn<int>("autobuy");
        QTest::addColumn<QString>("time");
        QTest::newRow("by hand") << 0 << "10:01:00";
        QTest::newRow("automatic") << 1 << "10:01:00 AM";
    }
    void drawTime_sentKeptAndPrinted() {
        QFETCH(int, autobuy);
        QFETCH(QString, time);
        testsupport::ReceivedBuys received;
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 30), autobuy));
        Card16Board& b = f.board();
        type(b.cells[0], "1");
        if (autobuy)
            f.ticks(QTime(10, 0, 45), QTime(10, 0, 52));
        else
            press(Qt::Key_F12);
        QCOMPARE(serverTickets(), 1);
        const std::vector<QVariantMap> calls = received.calls();
        QCOMPARE(int(calls.size()), 1);
        QCOMPARE(calls[0]["dtime"].toString(), time);
        QCOMPARE(f.terminal().local().scalar("select DTIME from lastten").toString(), time);
        if (!autobuy) {
            QCOMPARE(f.paper.jobs().size(), 1);
            QVERIFY(testsupport::jobText(f.paper.jobs()[0]).contains("DTIME: 10:01:00\n"));
        }
    }

    // The day's last draw: at 23:59:01 the board rolls over past draw 720, hides its draw, reads
    // "XX" and sells no more; draw 720's result is still shown and stays on view; once its
    // effect has ended, the ticks from 23:59:15 only show the restart notice and the balance and
    // open Status.
    void endOfTheDay_data() {
        QTest::addColumn<int>("autobuy");
        QTest::newRow("normal") << 0;
        // The automatic mode buys draw 720 once and tries no draw after it.
        QTest::newRow("automatic") << 1;
    }
    void endOfTheDay() {
        QFETCH(int, autobuy);
        VX_LOBBY(m, f.openBoard(QTime(23, 58, 45), autobuy));
        Card16Board& b = f.board();
        if (autobuy) type(b.cells[0], "1");
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD16', 1, 720, 'ad', 'y2')");
        f.ticks(QTime(23, 58, 46), QTime(23, 59, 1));
        QCOMPARE(b.drawState().current().number, 721);
        QVERIFY(!b.cdrawno.Visible());
        QVERIFY(!b.CDRAW_TIME.Visible());
        QCOMPARE(countdown(b), (QStringList{"XX", "XX"}));
        QVERIFY(!m.buy.Enabled());
        QCOMPARE(b.adraw.ListCount(), 0);
        QVERIFY(m.c16m2spin);
        f.tickAt(QTime(23, 59, 2));
        b.c1.finishForTest();
        f.tickAt(QTime(23, 59, 3));
        QCOMPARE(b.jackyn.Caption(), QString("JACKPOT=2X"));
        QVERIFY(b.frmfire.Visible());
        f.tickAt(QTime(23, 59, 4));
        // The last result stays on view; the board sells nothing more.
        QCOMPARE(b.jackyn.Caption(), QString("JACKPOT=2X"));
        QCOMPARE(commands(m), (QStringList{"off", "off", "off", "off", "off"}));
        QCOMPARE(countdown(b), (QStringList{"XX", "XX"}));
        b.smoke.finishForTest();
        f.tickAt(QTime(23, 59, 5));
        QVERIFY(m.c16m2dayend);
        QVERIFY(!m.frmsrv.Visible());
        const double ticker = m.msgbar.Left();
        f.tickAt(QTime(23, 59, 15));
        QVERIFY(m.frmsrv.Visible());
        QVERIFY(m.BTNTSTATUS.Enabled());
        QCOMPARE(m.msgbar.Left(), ticker); // nothing after the notice
        QVERIFY(ui::forms().loaded<CardLobby>());
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(serverTickets(), autobuy);
    }

    // The day's last draw (720 at 23:59:00) is settled once, whenever its result comes: under the
    // restart notice after the draw before it was shown late (that display does not end the day), or
    // after midnight, by the next day's start before its first sale.
    void lastDrawOfTheDay_data() {
        QTest::addColumn<QString>("resultComes"); // "restart" or "midnight"
        // Y: the day's last ticket, P: the one before, T: the next day's first
        QTest::addColumn<QStringList>("events");
        QTest::newRow("under the restart notice, the draw before shown late")
            << "restart" << QStringList{"sold P", "sold Y", "settled P", "settled Y", "sold T"};
        QTest::newRow("after midnight") << "midnight" << QStringList{"sold Y", "settled Y", "sold T"};
    }
    void lastDrawOfTheDay() {
        QFETCH(QString, resultComes);
        QFETCH(QStringList, events);
        // The automatic results would draw 720 at the first poll after 23:59:00.
        RefServer& server = RefServer::get();
        const bool autoResultsWere = server.admin("SELECT auto_results FROM server_clock").field(0).toBool();
        server.admin("UPDATE server_clock SET auto_results = false");
        const auto autoResults =
            qScopeGuard([&] { server.admin("UPDATE server_clock SET auto_results = ?", {autoResultsWere}); });
        testsupport::TicketEvents::start();
        const QDate next = testsupport::LobbyFixture::kDay.addDays(1);
        // 1 on the board's first cell, sold as the operator sells it: its barcode and code.
        const auto sell = [&] {
            type(f.board().cells[0], "1");
            QTest::keyClick(f.board().cells[0].widget(), Qt::Key_F12);
            return server.admin("SELECT barcode, played FROM trans_details ORDER BY sold_clock DESC");
        };
        const auto local = [&](const QString& barcode) {
            return f.terminal().local().execute("select * from lastten where BARCODE = ?", {barcode});
        };
        // The ticket's copy holds its draw's result and its win.
        const auto settledLocally = [&](const QString& barcode, const QString& result) {
            db::Recordset r = local(barcode);
            QCOMPARE(r.recordCount(), 1);
            QCOMPARE(r["RESULT"].toString().toUpper(), result);
            QCOMPARE(r["WINAMT"].toDouble(), 14.0); // 1 unit at 14
        };
        const bool drawBeforeLate = resultComes == "restart";

        // The tickets of a draw of the day.
        const auto ticketOf = [&](int draw) {
            return server.admin("SELECT barcode, played FROM trans_details WHERE tdate = ? AND dr_no = ?",
                                {testsupport::LobbyFixture::kDay, draw});
        };

        // Late results come with the automatic mode, which buys before each draw while the result of
        // the one before is still awaited.
        VX_LOBBY(m,
                 f.openBoard(drawBeforeLate ? QTime(23, 56, 50) : QTime(23, 58, 30), drawBeforeLate ? 1 : 0));
        Card16Board& b = f.board();
        if (drawBeforeLate) {
            type(b.cells[0], "1");
            f.ticks(QTime(23, 56, 51), QTime(23, 57, 1)); // draw 719 bought and closed, its result awaited
            QCOMPARE(m.state(games::GameId::Card16m2).pending, std::set<int>{719});
            f.tickAt(QTime(23, 58, 31));
        } else {
            f.tickAt(QTime(23, 58, 31));
            sell();
            QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(" / ")));
        }
        f.ticks(QTime(23, 58, 46), QTime(23, 59, 1));
        QVERIFY(!m.fetched(b));
        db::Recordset sold = ticketOf(720);
        QCOMPARE(sold.recordCount(), 1);
        const QString last = sold["barcode"].toString();
        const QString code = sold["played"].toString().section('*', 0, 0).trimmed();
        QCOMPARE(local(last)["DRAWNO"].toInt(), 720);
        if (drawBeforeLate) {
            // Draw 719's result comes after the roll past the last draw, a card the ticket does not
            // hold: it is shown while 720's is still awaited.
            server.admin("SELECT ref_set_result('2026-12-17', 'CARD16', 1, 719, ?, 'n')",
                         {code == "KS" ? "QH" : "KS"});
            f.tickAt(QTime(23, 59, 5));
            QVERIFY(m.c16m2spin);
            b.c1.finishForTest();
            f.tickAt(QTime(23, 59, 6));
            b.smoke.finishForTest();
            f.tickAt(QTime(23, 59, 7));
            QVERIFY(!m.c16m2dayend);
            server.admin("SELECT ref_set_result('2026-12-17', 'CARD16', 1, 720, ?, 'n')", {code});
        }
        // The automatic mode's notice that the day's draws are closed is all it says.
        QVERIFY2(boxes.texts().filter(QRegularExpression("^(?!Draw Closed!!!$)")).isEmpty(),
                 qPrintable(boxes.texts().join(" / ")));
        boxes.clear();
        f.tickAt(QTime(23, 59, 20));
        QVERIFY(m.frmsrv.Visible());
        if (drawBeforeLate)
            settledLocally(last, code);
        else
            QCOMPARE(local(last)["RESULT"].toString(), QString());
        f.at(QTime(0, 0, 1), next);
        m.Timer16_Timer();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!ui::forms().loaded<CardLobby>());
        if (!drawBeforeLate)
            server.admin("SELECT ref_set_result('2026-12-17', 'CARD16', 1, 720, ?, 'n')", {code});

        // The next day's first start, and its first sale.
        app::session().card16mode = 1;
        VX_LOBBY(again, f.openGroup<CardLobby>("card16", QTime(0, 0, 20), 0, next));
        f.at(QTime(0, 0, 21), next);
        again.Timer16_Timer();
        const QString first = sell()["barcode"].toString();
        QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join(" / ")));
        QVERIFY(first != last);
        if (drawBeforeLate)
            QCOMPARE(local(last).recordCount(), 0); // settled the day before, its copy went with that day
        else
            settledLocally(last, code);
        QStringList seen = testsupport::TicketEvents::seen();
        seen.replaceInStrings(last, "Y").replaceInStrings(first, "T");
        if (drawBeforeLate) seen.replaceInStrings(ticketOf(719)["barcode"].toString(), "P");
        QCOMPARE(seen, events);
    }

    // Opened after the day's last draw, the board shows the end of the day at once.
    void endOfTheDay_openedLate() {
        VX_LOBBY(m, f.openBoard(QTime(23, 59, 30)));
        Card16Board& b = f.board();
        f.tickAt(QTime(23, 59, 31));
        QCOMPARE(countdown(b), (QStringList{"XX", "XX"}));
        QVERIFY(!b.cdrawno.Visible());
        QVERIFY(!m.buy.Enabled());
        QVERIFY(m.frmsrv.Visible());
        QCOMPARE(boxes.texts(), QStringList());
    }

    // With no result yet today the clock neither logs the operator out nor refuses draw 1; a clock
    // set back before the last result shown does log out.
    void clockBehind() {
        ui::forms().get<app::GroupChooser>(); // the chooser under the lobby
        VX_LOBBY(m, f.openBoard(QTime(0, 0, 20)));
        Card16Board& b = f.board();
        f.tickAt(QTime(0, 0, 21));
        QVERIFY(ui::forms().loaded<CardLobby>());
        type(b.cells[14], "1");
        press(Qt::Key_F12);
        QCOMPARE(serverTickets(), 1);
        QCOMPARE(boxes.texts(), QStringList());
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD16', 1, 1, 'as', 'n')");
        f.ticks(QTime(0, 0, 49), QTime(0, 1, 1));
        b.c1.finishForTest();
        f.tickAt(QTime(0, 1, 2));
        QCOMPARE(b.last_result.Caption(), QString("00:01:00"));
        boxes.answer(ui::vbOK);
        f.tickAt(QTime(0, 0, 59));
        QCOMPARE(boxes.texts(), QStringList{"Login Time Greater Than Last Result,Login Again!!!"});
        boxes.clear();
        QVERIFY(!ui::forms().loaded<CardLobby>());
        QVERIFY(ui::forms().loaded<app::StartWindow>());
        QVERIFY(!ui::forms().loaded<app::GroupChooser>());
    }

    // The lucky-retailer notice read after draw 330 is shown when that draw's win effect ends, and
    // closed by the next draw's last seconds.
    void luckyNotice_afterDraw330() {
        RefServer::get().admin("INSERT INTO luckytab VALUES ('2026-12-17', 'y', '1001 ', 500)");
        // Draw 330 at 10:59:00.
        VX_LOBBY(m, f.openBoard(QTime(10, 58, 58)));
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD16', 1, 330, 'jd', 'n')");
        Card16Board& b = f.board();
        f.ticks(QTime(10, 58, 59), QTime(10, 59, 1));
        QVERIFY(app::session().luckyflag);
        b.c1.finishForTest();
        f.tickAt(QTime(10, 59, 2));
        QVERIFY(!ui::forms().loaded<app::LuckyNotice>());
        b.smoke.finishForTest();
        f.tickAt(QTime(10, 59, 3));
        QVERIFY(ui::forms().loaded<app::LuckyNotice>());
        QVERIFY(!app::session().luckyflag);
        f.ticks(QTime(11, 0, 49), QTime(11, 0, 51));
        QVERIFY(!ui::forms().loaded<app::LuckyNotice>());
    }

    // Repeat puts the last ticket sold on the board back on it.
    void repeat_lastTicket() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        Card16Board& b = f.board();
        type(b.allh[3], "2"); // the jacks
        type(b.cells[0], "5");
        press(Qt::Key_F12);
        QCOMPARE(serverTickets(), 1);
        QCOMPARE(stakedCodes(b), QStringList());
        f.click(m.lblrepeat);
        QCOMPARE(stakedCodes(b), (QStringList{"AS:5", "JS:2", "JH:2", "JC:2", "JD:2"}));
        QCOMPARE(b.total[0].Text(), QString("13"));
        QCOMPARE(boxes.texts(), QStringList());
    }

    // Found offline, the clock shows it, stops for good and closes the selling commands; Exit
    // stays.
    void offline_stopsTheClock() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        os::Internet::setStateForTest(0);
        const auto online = qScopeGuard([] { os::Internet::setStateForTest(std::nullopt); });
        f.tickAt(QTime(10, 0, 6));
        QCOMPARE(m.onoff.Caption(), QString("Offline"));
        QCOMPARE(m.onoff.ForeColor(), kRed);
        QVERIFY(!m.Timer16.Enabled());
        QCOMPARE(commands(m), (QStringList{"off", "off", "off", "off", "on"}));
        QVERIFY(!m.BARCODE.Enabled());
        QVERIFY(m.BTNEXIT.Enabled());
    }

    // A balance of 500 or less blinks, one flip a tick; above 500 it stands.
    void balance_blinks_data() {
        QTest::addColumn<double>("balance");
        QTest::addColumn<bool>("blinks");
        QTest::newRow("500") << 500.0 << true;
        QTest::newRow("12") << 12.0 << true;
        QTest::newRow("500.5") << 500.5 << false;
    }
    void balance_blinks() {
        QFETCH(double, balance);
        QFETCH(bool, blinks);
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        app::session().outletbal = balance;
        QList<bool> seen;
        for (int i = 0; i < 3; ++i) {
            f.tickAt(QTime(10, 0, 6 + i));
            seen << m.BALANCE.Visible();
        }
        QCOMPARE(seen[0] != seen[1] && seen[1] != seen[2], blinks);
        if (!blinks) QCOMPARE(seen, (QList<bool>{true, true, true}));
    }

    // The news ticker moves left a step a tick and comes back in from the right edge; an empty
    // one stands.
    void ticker() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 5)));
        m.msgbar.setCaption("News");
        const double left = m.msgbar.Left();
        f.tickAt(QTime(10, 0, 6));
        QCOMPARE(m.msgbar.Left(), left - 100);
        m.msgbar.setLeft(-m.msgbar.Width());
        f.tickAt(QTime(10, 0, 7));
        QCOMPARE(m.msgbar.Left(), double(ui::screenWidth() - 20));
        m.msgbar.setCaption(QString());
        f.tickAt(QTime(10, 0, 8));
        QCOMPARE(m.msgbar.Left(), double(ui::screenWidth() - 20));
    }

    // The last seconds before a draw close the status and result-report windows.
    void lockWindow_closesWindows() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 45)));
        f.click(m.lblstatus);
        f.click(m.lblresult);
        QVERIFY(ui::forms().loaded<tickets::TicketStatusWindow>());
        QVERIFY(ui::forms().loaded<reports::ResultReportWindow>());
        f.ticks(QTime(10, 0, 49), QTime(10, 0, 50));
        QVERIFY(ui::forms().loaded<tickets::TicketStatusWindow>());
        f.tickAt(QTime(10, 0, 51));
        QVERIFY(!ui::forms().loaded<tickets::TicketStatusWindow>());
        QVERIFY(!ui::forms().loaded<reports::ResultReportWindow>());
    }

    // A clock that jumps over several draw times rolls over all of them in one tick; every closed
    // draw is settled and shown in its turn.
    void clockJump_settlesEveryDraw() {
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 58)));
        Card16Board& b = f.board();
        type(b.cells[0], "1"); // AS
        press(Qt::Key_F12);
        QCOMPARE(serverTickets(), 1);
        for (int n = 301; n <= 304; ++n)
            RefServer::get().admin(
                QString("SELECT ref_set_result('2026-12-17', 'CARD16', 1, %1, 'as', 'n')").arg(n));
        f.tickAt(QTime(10, 0, 59));
        f.tickAt(QTime(10, 7, 30));
        QCOMPARE(b.cdrawno.Caption(), QString("305"));
        QCOMPARE(b.CDRAW_TIME.Caption(), QString("10:09:00 AM"));
        // The oldest first; each of the others once the display before it has ended.
        QCOMPARE(m.state(games::GameId::Card16m2).pending, (std::set<int>{302, 303, 304}));
        QCOMPARE(m.lastresslot, QString("301"));
        QVERIFY(m.c16m2spin);
        // The ticket of draw 301 is settled: 1 on AS wins 14.
        QCOMPARE(f.terminal().local().scalar("select WINAMT from lastten").toDouble(), 14.0);
        QTime at(10, 7, 31);
        for (const QString slot : {"302", "303", "304"}) {
            b.c1.finishForTest();
            f.tickAt(at);
            QVERIFY(!m.c16m2spin);
            QCOMPARE(m.lastresslot, QString::number(slot.toInt() - 1));
            b.smoke.finishForTest();
            f.tickAt(at.addSecs(1));
            f.tickAt(at.addSecs(2));
            QCOMPARE(m.lastresslot, slot);
            QVERIFY(m.c16m2spin);
            at = at.addSecs(3);
        }
        QVERIFY(m.state(games::GameId::Card16m2).pending.empty());
        QCOMPARE(boxes.texts(), QStringList());
    }

    // A draw that closed while no lobby was open is settled by the first tick of the next lobby,
    // and its result shown on the wheels.
    void closedBeforeTheLobbyOpened_isSettled() {
        {
            VX_LOBBY(m, f.openBoard(QTime(10, 0, 30)));
            type(f.board().cells[4], "2"); // KS
            press(Qt::Key_F12);
            QCOMPARE(serverTickets(), 1);
            m.Unload();
        }
        QVERIFY(!ui::forms().loaded<CardLobby>());
        RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD16', 1, 301, 'ks', 'n')");
        VX_LOBBY(m, f.openBoard(QTime(10, 1, 30)));
        Card16Board& b = f.board();
        QCOMPARE(b.cdrawno.Caption(), QString("302"));
        f.tickAt(QTime(10, 1, 31));
        QVERIFY(m.c16m2spin);
        QCOMPARE(b.c1.GetVariable("_root.rmt"), QString("KS"));
        QCOMPARE(f.terminal().local().scalar("select WINAMT from lastten").toDouble(), 28.0);
        b.c1.finishForTest();
        f.tickAt(QTime(10, 1, 32));
        QCOMPARE(b.totwin.Caption(), QString("28"));
        QCOMPARE(boxes.texts(), QStringList());
    }

    // The lobby opened again after several draws, a ticket cancelled before its draw still waiting
    // on an earlier draw: the opening settles that draw without turning the wheels, and the last
    // result shown stays the last one.
    void reopened_settlesAnEarlierDrawUnseen() {
        {
            VX_LOBBY(m, f.openBoard(QTime(10, 0, 30)));
            type(f.board().cells[4], "2"); // KS
            QTest::keyClick(f.board().cells[4].widget(), Qt::Key_F12);
            QCOMPARE(serverTickets(), 1);
            boxes.answer(ui::vbOK);
            QTest::keyClick(f.board().cells[4].widget(), Qt::Key_M);
            QCOMPARE(boxes.texts(), QStringList{"Ticket Cancelled Successfully!!!"});
            m.Unload();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!ui::forms().loaded<CardLobby>());
        for (int n = 301; n <= 305; ++n)
            RefServer::get().admin("SELECT ref_set_result('2026-12-17', 'CARD16', 1, ?, ?, 'n')",
                                   {n, n == 301 ? "ks" : "qd"});
        VX_LOBBY(m, f.openBoard(QTime(10, 9, 30)));
        Card16Board& b = f.board();
        QCOMPARE(b.last_result.Caption(), QString("10:09:00"));
        QCOMPARE(m.state(games::GameId::Card16m2).pending, std::set<int>{301});
        for (const QTime& t : {QTime(10, 9, 31), QTime(10, 9, 32), QTime(10, 9, 33)}) {
            f.tickAt(t);
            QVERIFY(!m.c16m2spin);
            QCOMPARE(b.last_result.Caption(), QString("10:09:00"));
        }
        QVERIFY(m.state(games::GameId::Card16m2).pending.empty());
        QCOMPARE(f.terminal().local().scalar("select RESULT from lastten").toString(), QString("ks"));
        QCOMPARE(b.drawState().backTimeBound(), QString("10:09:00"));
    }

    // An earlier draw whose result comes after a later one's is shown in its turn, but does not
    // take the last result back.
    void result_anEarlierDrawShownLateKeepsTheLastResult() {
        RefServer& server = RefServer::get();
        VX_LOBBY(m, f.openBoard(QTime(10, 0, 58)));
        Card16Board& b = f.board();
        f.tickAt(QTime(10, 0, 59));
        f.tickAt(QTime(10, 3, 1));
        QCOMPARE(m.state(games::GameId::Card16m2).pending, (std::set<int>{301, 302}));
        server.admin("SELECT ref_set_result('2026-12-17', 'CARD16', 1, 302, 'qd', 'n')");
        f.tickAt(QTime(10, 3, 2));
        QCOMPARE(b.c1.GetVariable("_root.rmt"), QString("QD"));
        b.c1.finishForTest();
        f.tickAt(QTime(10, 3, 3));
        QCOMPARE(b.last_result.Caption(), QString("10:03:00"));
        b.smoke.finishForTest();
        f.tickAt(QTime(10, 3, 4));
        server.admin("SELECT ref_set_result('2026-12-17', 'CARD16', 1, 301, 'ks', 'n')");
        f.tickAt(QTime(10, 3, 5));
        QCOMPARE(b.c1.GetVariable("_root.rmt"), QString("KS"));
        b.c1.finishForTest();
        f.tickAt(QTime(10, 3, 6));
        QVERIFY(!m.c16m2spin);
        QCOMPARE(b.frmres.Caption(), QString("KS"));
        QCOMPARE(b.last_result.Caption(), QString("10:03:00"));
        QCOMPARE(b.drawState().backTimeBound(), QString("10:03:00"));
    }
};

VX_TEST_MAIN(TestCard16)
#include "tst_card16.moc"
