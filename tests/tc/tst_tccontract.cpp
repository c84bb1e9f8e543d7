// The flows the TC screen shares with the RASI screen (DrawScreenContract), run on the TC screen.
#include "support/betlists.h"
#include "support/drawscreensettings.h"
#include "support/testmain.h"
#include "support/typing.h"
#include "tc/tcscreen.h"
#include "tcfixture.h"

#include <QtTest>

namespace {

using Part = cells::Part;

// Collects the values expected of the TC screen and supplies the hooks that let the shared
// draw-screen tests run on it. The facts built here go to the base class once, at construction.
// The class below declares no test slots of its own: the inherited tests call its overrides to
// stake, to read what the screen shows and to add data rows. Facts and hooks depend on each other,
// since a stake made in a hook must give the win, ticket text or quantity written here, so change
// them together.
testsupport::ScreenFacts tcFacts() {
    // Draws come every two minutes from 12:02 AM, so a draw's number is its minute of the day
    // divided by two: 1:06 PM is minute 786, draw 393, and midnight closes the day as draw 720. A
    // screen opened at a draw's exact second still offers that draw; one second later it offers
    // the next. In the detail strings a single of 12 has no cell, as singles run from 0 to 9, so
    // it counts as skipped while the valid bets beside it are kept. A cell listed twice adds up: 5
    // * 1 and 5 * 2 give 3.
    return {
        .game = games::GameId::TC,
        .winCode = "507", // one on triple 507 wins 900
        .win = 900,
        .winShown = "Win: 900",
        .loseCode = "000",
        .otherCode = "123",
        .singleCode = "123", // 2 on single 3 win 18
        .singleWin = 18,
        .paidText = "Claimed Amount Rs. \nTotal=Rs.",
        .longBarcodeCaption = "Rolvanta",
        .probeRead = 1000, // the probe's triple, 1000 items of 1
        .lostClaimReconnects = false,
        .recordsTypedClaim = true,
        .nothingSoldHere = "There is No any Last Ticket!!!",
        .cancelledCaption = "Tessaly",
        .cancelRefusedCaption = "Tessaly",
        .nothingSoldHereCaption = "Vavoruv Edirizuzodu",
        .mouseModeStakeBoxes = false,
        .claimKeepsText = false,
        .claimAfterWindow = "Claim Ticket(F2)",
        .claimAfterClear = {"12", ""},
        .cancelTakesStatus = true,
        .sessionDrawNo = &app::Session::tcdrawno,
        .sessionDrawTime = &app::Session::tcdrawtime,
        .afterLastSale = QTime(23, 58, 30),
        .drawAfterLastSale = "720",
        .drawTimeAfterLastSale = "12:00:00 AM",
        .scribbles = {{"draw number", "d_no", "719"},
                      {"draw time", "dtime", "11:58:00 PM"},
                      {"seconds left", "Sec", "05"},
                      {"minutes left", "min", "00"},
                      {"amount", "amt", "0"},
                      {"amount, formatted", "amt", "1,000"},
                      {"quantity", "qty", "0"},
                      {"price", "MRP", "5"},
                      {"chip", "selqty", "100"},
                      {"outlet id", "ID", "9999"},
                      {"last result", "last_result", "11:59:00 PM"},
                      {"balance", "BALANCE", "0"}},
        .scribbledSingles = "4 * 2",
        .scribbledTriples = "023 * 2",
        .scribbledDoubles = "^$",
        .scribbledQuantity = 4,
        .barcodeOnIdLine = false,
        .drawLine = "Draw On:  17/12/2026" + QString(16, ' ') + "DNO: TC301",
        .playLine = "PLAY RS.:%1",
        .drawsAtOpen = {{"before the first draw", QTime(0, 0, 30), "1", "12:02:00 AM"},
                        {"the first draw's second", QTime(0, 2, 0), "1", "12:02:00 AM"},
                        {"a second after it", QTime(0, 2, 1), "2", "12:04:00 AM"},
                        {"afternoon", QTime(13, 4, 59), "393", "1:06:00 PM"},
                        {"afternoon draw second", QTime(13, 6, 0), "393", "1:06:00 PM"}},
        .noResultShown = "00:00:00",
        .ticketStakes = {{Part::Single, 3, 2},
                         {Part::Single, 7, 1},
                         {Part::Double, 5, 1},
                         {Part::Triple, 123, 1},
                         {Part::Triple, 456, 2},
                         {Part::Single, 9, 0}},
        .ticketSingles = "3 * 2,7 * 1",
        .ticketDoubles = "05 * 1",
        .ticketTriples = "123 * 1,456 * 2",
        .ticketDetails = "SC:3 * 2,7 * 1 | DC:05 * 1 | TC:123 * 1,456 * 2",
        .ruleWidth = 61,
        .repeatSold = {{Part::Single, 3, 2},
                       {Part::Single, 7, 1},
                       {Part::Double, 5, 4},
                       {Part::Triple, 123, 5}},
        .repeatStanding = {Part::Double, 5, 1},
        .otherGame = "RASI",
        .repeatOtherGameText = "Repeat Option is only for Tripple Chance Game!!!",
        .repeatSkipping = "SC:12 * 1,4 * 1 | TC:123 * 1",
        .repeatSkippedText = "1 bet(s) of the last ticket are not on this board and were not placed back.",
        .repeatKept = 2,
        .statusDetails = "SC:5 * 1,5 * 2 | DC:05 * 1 | TC:007 * 2",
        .statusStakes = {{Part::Single, 5, 3}, {Part::Double, 5, 2}, {Part::Triple, 7, 2}},
        .statusSkipping = "SC:12 * 1 | TC:999 * 1",
        .statusSkipped = {"12"},
        .statusKept = 1,
    };
}

} // namespace

// The hooks reach the screen through the inherited m and the fixture, so they may run only while a
// screen is open.
class TestTcContract : public testsupport::DrawScreenSettings<tc::TcScreen, testsupport::TcFixture> {
    Q_OBJECT

public:
    TestTcContract() : DrawScreenSettings(tcFacts(), "tc") {}

protected:
    // Writes the box directly, without focus or keys. The cell has to stay the number in winCode,
    // and the stake of 1 is what makes the expected win 900.
    void stakeToWin() override { m->teqty[507].setText("1"); }
    // 2 on single 3 as the operator stakes it: its button opens its box.
    ui::TextBox& stakeSingle() override {
        QTest::mouseClick(m->ns[3].widget(), Qt::LeftButton);
        // The stake of 2 is the one singleWin is reckoned from: 18 for 2.
        testsupport::type(m->seqty[3], "2");
        return m->seqty[3];
    }
    void addKeptTextRows() override {
        using testsupport::betListOfLength;
        // Each part is filled to its own limit of 8000 characters. With the prefixes the whole
        // text is 3 + 8000 + 6 + 8000 + 6 + 8000 = 24015 characters, the figure that the two
        // longer rows expect.
        const QString longest = "SC:" + betListOfLength("3", 8000) + " | DC:" + betListOfLength("05", 8000) +
                                " | TC:" + betListOfLength("007", 8000);
        QTest::newRow("the longest a ticket keeps") << longest << 0;
        // The extra digit makes 24016 characters, one past the longest text, so the row tests the
        // limit at its exact edge.
        QTest::newRow("one more") << longest + "0" << 24015;
        QTest::newRow("three megabytes") << "TC:" + betListOfLength("007", 3'000'000) << 24015;
    }
    ui::TextBox& repeatProbe() override { return m->teqty[7]; }
    // Buy and one number button from each part: ns holds the singles, n the doubles and nt the
    // triples, where 999 is the last cell.
    QList<ui::Control*> selling() override { return {&m->tools.buy, &m->ns[0], &m->n[55], &m->nt[999]}; }
    // These are the controls whose texts the scribbles in tcFacts overwrite, in the same order.
    // The amount is scribbled twice, plain and formatted, but stands here once.
    QList<ui::Control*> shownTexts() override {
        return {&m->line.drawNo, &m->line.drawTime, &m->line.seconds, &m->line.minutes, &m->amt,
                &m->qty,         &m->line.mrp,      &m->selqty,       &m->line.id,      &m->line.lastResult,
                &m->line.balance};
    }
    // The chip of the mouse entry (2) on a triple and on a single.
    void stakeAmongScribbles(const std::function<void()>& scribble) override {
        // The scribble has to come before the clicks, so that the stakes are taken with the false
        // texts already on view. The expected lists, 023 * 2 and 4 * 2 with a quantity of 4, show
        // that the chip of 2 counts and not the 100 written over its label.
        scribble();
        QTest::mouseClick(m->nt[23].widget(), Qt::LeftButton);
        QTest::mouseClick(m->ns[4].widget(), Qt::LeftButton);
    }
    QString shownQuantity() override { return m->qty.Text(); }
    QString shownTotal() override { return m->amt.Caption(); }
    // The Mouse mode's chip (2) by the triple's button; the Keyboard mode's box holds the focus.
    void stakeFirstTriple(bool mouse) override {
        // The mouse path is complete here and returns early; only the keyboard path goes on to the
        // base class.
        if (mouse) {
            QTest::mouseClick(m->nt[0].widget(), Qt::LeftButton);
            QCOMPARE(m->teqty[0].Text(), QString("2"));
            return;
        }
        // Nothing is clicked in this mode, so the box must already have the focus before the base
        // class makes the stake.
        QVERIFY(m->teqty[0].hasFocus());
        DrawScreenSettings::stakeFirstTriple(false);
    }
    // In the Mouse mode a stake shows on its cell's chip.
    QString shownStake(Part part, int cell) override {
        ui::Frame& chip = part == Part::Single   ? m->sfm[cell]
                          : part == Part::Double ? m->dfm[cell]
                                                 : m->tfm[cell];
        ui::Label& text = part == Part::Single   ? m->slbl[cell]
                          : part == Part::Double ? m->dlbl[cell]
                                                 : m->tlbl[cell];
        // The frame decides whether a stake is on view: a caption left on the label of a hidden
        // chip reads as an empty string.
        return chip.Visible() ? text.Caption() : QString();
    }
    // The printed time is the sale's second to the letter: the screen opened at that second.
    QStringList ticketBody(const QString& barcode, const QString& rule, const QString&) override {
        // The lines follow from ticketStakes: the stakes 2, 1, 1, 1 and 2 make PLAY RS.:7, and the
        // single 9 with a stake of 0 is not printed. Amounts are padded to two digits. A sale at
        // 10:00:05 goes to the 10:02 draw, which is minute 602 and so draw 301. The last parameter
        // is unnamed because this ticket does not use it.
        return {"ID: 1001",
                "Draw On:  17/12/2026" + QString(16, ' ') + "DNO: TC301",
                "GAME: Tripple Chance    DTIME: 10:02:00",
                fixture.runToTheEdge(0, "Single:", 56),
                "  3  * 02    7  * 01  ",
                fixture.runToTheEdge(0, "Double:", 55),
                "  05  *  01  ",
                fixture.runToTheEdge(0, "Tripple:", 55),
                "  123  *  01    456  *  02  ",
                rule,
                "PLAY RS.:7",
                rule,
                "    PRINTED ON: 17/12/2026 10:00:05 AM",
                "",
                "",
                "",
                "",
                QString(17, ' ') + barcode};
    }
    // The status line's and the tool row's own, the panel and the number buttons.
    QList<testsupport::Placed> placed() override {
        QList<testsupport::Placed> placed;
        // Labels and the exit button are listed with their captions, so their text can be compared
        // as well as their place; the controls in the next loop give only a name and a widget.
        for (ui::Label* l : {&m->selqty, &m->fwdres, &m->prevres, &m->tw, &m->qtyCaption, &m->amtCaption,
                             &m->amt, &m->allCaption, &m->pled})
            placed << testsupport::Placed{l->Name(), l->widget(), l->Caption()};
        placed << testsupport::Placed{m->exit1.Name(), m->exit1.widget(), m->exit1.Caption()};
        for (ui::Control* c : std::initializer_list<ui::Control*>{&m->tmainfrm, &m->frmres, &m->wheels,
                                                                  &m->qty, &m->sall, &m->Image8})
            placed << testsupport::Placed{c->Name(), c->widget()};
        // The index is added to the name to tell the ten buttons apart in the list.
        for (int i = 0; i <= 9; ++i)
            placed << testsupport::Placed{m->ns[i].Name() + QString::number(i), m->ns[i].widget(),
                                          m->ns[i].Caption()};
        for (int i = 0; i <= 8; ++i)
            placed << testsupport::Placed{"chips" + QString::number(i), m->chips[i].widget()};
        return placed;
    }
    void addRefusedSaleRows() override {
        // One second separates this row from the next. At 23:58:01 draw 719 has passed and the
        // sale is refused as closed for the day; at 23:58:00 the screen still offers 719 and the
        // refusal is the server's. The last column is true in just the two rows where the server
        // refuses.
        QTest::newRow("after the last draw, the close comes first")
            << QTime(23, 58, 1) << QTime(23, 58, 1) << "" << 0 << "1" << false
            << "All Draw Purchase Closed!!!"
            << "Vexomar" << false;
        QTest::newRow("the server closes its draw")
            << QTime(23, 58, 0) << QTime(23, 58, 0) << "" << 1 << "1" << false << "Draw Closed"
            << "Vexomar" << true;
        // Opened at a draw's own second, the screen still offers that draw; the server has closed it.
        QTest::newRow("the server closes a draw at its own second")
            << QTime(13, 6, 0) << QTime(13, 6, 0) << "" << 1 << "1" << false << "Draw Closed"
            << "Vexomar" << true;
        // Each item, such as 123 * 1234567, takes 13 characters, so 1000 items and the 999 commas
        // between them make the 13999 in the message, well over the 8000 a part may hold.
        QTest::newRow("a list longer than its field")
            << QTime(10, 0, 5) << QTime(10, 0, 5) << "" << 1000 << "1234567" << false
            << "The stakes make a bet list of 13999 characters; a ticket takes at most 8000 in each part. "
               "Sell them in smaller tickets."
            << "Vexomar" << false;
    }
};

// The moc include has to follow the class, because a Q_OBJECT class defined in a .cpp file needs
// its generated code compiled in the same file.
VX_TEST_MAIN(TestTcContract)
#include "tst_tccontract.moc"
