// The flows the RASI screen shares with the TC screen (DrawScreenContract), run on the RASI screen.
#include "rasi/rasiscreen.h"
#include "rasifixture.h"
#include "support/betlists.h"
#include "support/drawscreensettings.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QtTest>

namespace {

using Part = cells::Part;

// Draw n falls at minute 2n - 1 of the day, which ties the draw numbers here to their times: 301
// is minute 601, 10:01; 362 is minute 723, 12:03; 720 is minute 1439, 23:59. A draw's own second
// still offers that draw, and one second later the next is shown. After the last sale the number
// runs on to 721, at 12:01 AM, and does not start again at 1.
testsupport::ScreenFacts rasiFacts() {
    // Designated initializers must follow the order in which ScreenFacts declares its members, so
    // a new fact goes in at its declared place. Cells count by letter from A = 0: a single is the
    // letter alone, a double is letter * 10 + digit, a triple is letter * 100 + number. So double
    // 13 is B3 and triple 1199 is L99. The ticket stakes include a zero on single B, which must
    // leave no trace in the expected texts. The five lucky doubles get a pattern, since their
    // cells are not fixed.
    return {
        .game = games::GameId::RASI,
        .winCode = "L42", // one on triple L42 wins 1100
        .win = 1100,
        .winShown = "Win:1100",
        .loseCode = "A00",
        .otherCode = "B12",
        .singleCode = "B05", // 2 on single B win 22
        .singleWin = 22,
        .paidText = "Claimed Amount Rs. \r\nTotal=Rs.",
        .longBarcodeText = "A barcode has at most 20 characters.",
        .probeRead = 1500, // the probe's triple, 1500 items of 1
        .lostClaimReconnects = true,
        .recordsTypedClaim = false,
        .nothingSoldHere = "Last Transaction Not Found,Goto Status!!!",
        .cancelledCaption = "Vexomar",
        .cancelRefusedCaption = "Vexomar",
        .mouseModeStakeBoxes = true,
        .claimKeepsText = true,
        .claimAfterWindow = "12",
        .claimAfterClear = {""},
        .cancelTakesStatus = false,
        .sessionDrawNo = &app::Session::rasidrawno,
        .sessionDrawTime = &app::Session::rasidtime,
        .afterLastSale = QTime(23, 59, 30),
        .drawAfterLastSale = "721",
        .drawTimeAfterLastSale = "12:01:00 AM",
        .scribbles = {{"draw number", "cdrawno", "720"},
                      {"draw time", "digit_cdrawtime", "11:59:00 PM"},
                      {"seconds left", "digits", "05"},
                      {"minutes left", "digitm", "00"},
                      {"amount", "ta", "0"},
                      {"amount, formatted", "ta", "1,000"},
                      {"quantity", "tq", "0"},
                      {"price", "card1210_mrp", "5"},
                      {"chip", "selchip", "100"},
                      {"lucky stake", "selqty", "9"},
                      {"outlet id", "ID", "9999"},
                      {"last result", "last_result", "11:59:00 PM"},
                      {"balance", "BALANCE", "0"}},
        .scribbledSingles = "E * 3",
        .scribbledTriples = "A23 * 5",
        .scribbledDoubles = "^[A-L][0-9] \\* 1(,[A-L][0-9] \\* 1){4}$", // five lucky doubles
        .scribbledQuantity = 13,
        .barcodeOnIdLine = true,
        .drawLine = "GAME: RASI  MRP: 1     DNO: 301",
        .playLine = "     Play Rs.:%1.00",
        .drawsAtOpen = {{"before the first draw", QTime(0, 0, 30), "1", "12:01:00 AM"},
                        {"a draw's own second", QTime(12, 3, 0), "362", "12:03:00 PM"},
                        {"a second after it", QTime(12, 3, 1), "363", "12:05:00 PM"},
                        {"the last draw's own second", QTime(23, 59, 0), "720", "11:59:00 PM"}},
        .noResultShown = "",
        .ticketStakes = {{Part::Single, 11, 12},
                         {Part::Single, 0, 5},
                         {Part::Double, 13, 10},
                         {Part::Triple, 5, 2},
                         {Part::Triple, 1199, 25},
                         {Part::Single, 1, 0}},
        .ticketSingles = "A * 5,L * 12",
        .ticketDoubles = "B3 * 10",
        .ticketTriples = "A05 * 2,L99 * 25",
        .ticketDetails = "SCR:A * 5,L * 12 | DCR:B3 * 10 | TCR:A05 * 2,L99 * 25",
        .ruleWidth = 65,
        .repeatSold = {{Part::Single, 0, 1},
                       {Part::Double, 0, 1},
                       {Part::Triple, 0, 1},
                       {Part::Triple, 998, 3}},
        .repeatStanding = {Part::Single, 0, 4},
        .otherGame = "TC",
        .repeatOtherGameText = "Repeat Option is only for RASI Game!!!",
        .repeatSkipping = "SCR:a * 2 | TCR:A05 * 1", // never staked in series A
        .repeatSkippedText = "Not on this screen, so not repeated: a",
        .repeatKept = 1,
        .statusDetails = "SCR:L * 2 | DCR:A0 * 1 | TCR:L99 * 3",
        .statusStakes = {{Part::Single, 11, 2}, {Part::Double, 0, 1}, {Part::Triple, 1199, 3}},
        .statusSkipping = "SCR:a * 1 | TCR:A05 * 1",
        .statusSkipped = {"a"},
        .statusKept = 1,
    };
}

} // namespace

// The overrides only supply this screen's controls, rows and expected texts; the test flows
// themselves come from the base, as do m, the screen being driven, and fixture.
class TestRasiContract : public testsupport::DrawScreenSettings<rasi::RasiScreen, testsupport::RasiFixture> {
    Q_OBJECT

public:
    TestRasiContract() : DrawScreenSettings(rasiFacts(), "rasi") {}

protected:
    // Triple L42 is cell 11 * 100 + 42 = 1142, the winCode of the facts. A stake of 1 there has to
    // win their 1100, so cell, code and win change together.
    void stakeToWin() override { m->teqty[1142].setText("1"); }
    // 2 on single B, typed as the operator types it.
    ui::TextBox& stakeSingle() override {
        // Cell 1 is B, which singleCode B05 wins on: the stake of 2 brings the 22 in singleWin, 11
        // for each 1 staked.
        testsupport::type(m->seqty[1], "2");
        return m->seqty[1];
    }
    void addKeptTextRows() override {
        using testsupport::betListOfLength;
        // The three lists and their tags add up to the limit used below: 4 + 8000, 7 + 8000 and 7
        // + 12000 make 28018 characters.
        const QString longest = "SCR:" + betListOfLength("B", 8000) +
                                " | DCR:" + betListOfLength("B0", 8000) +
                                " | TCR:" + betListOfLength("A05", 12000);
        // The second column is 0 for a text that fits and the limit for one that doesn't. It is
        // not the text's length: the row of three million characters expects the same 28018 as the
        // row that is one character over.
        QTest::newRow("the longest a ticket keeps") << longest << 0;
        QTest::newRow("one more") << longest + "0" << 28018;
        QTest::newRow("three megabytes, no tags") << betListOfLength("A05", 3'000'000) + ";" << 28018;
    }
    // Cell 5 is A05, the triple that repeatSkipping names next to the unknown single a. The single
    // is skipped, while A05 still gets its 1, as repeatKept says.
    ui::TextBox& repeatProbe() override { return m->teqty[5]; }
    QList<ui::Control*> selling() override {
        return {&m->tools.buy, &m->btnsin[0], &m->btntpl[1199], &m->lpdbl};
    }
    // These follow the order of the scribbles in the facts, where ta appears twice, once with a
    // plain and once with a formatted amount. A control added to one list belongs in the other
    // too.
    QList<ui::Control*> shownTexts() override {
        return {&m->line.drawNo,
                &m->line.drawTime,
                &m->line.seconds,
                &m->line.minutes,
                &m->ta,
                &m->tq,
                &m->line.mrp,
                &m->selchip,
                &m->selqty,
                &m->line.id,
                &m->line.lastResult,
                &m->line.balance};
    }
    // The chip chosen (5) on a triple by its button, five lucky doubles, three typed on a single.
    void stakeAmongScribbles(const std::function<void()>& scribble) override {
        // The chip has to be chosen before scribble() runs, because the scribbles write 100 over
        // the chip's shown text. The stakes that follow must still use 5, which proves that the
        // screen doesn't read its state back from its captions.
        QTest::mouseClick(m->chips[2].widget(), Qt::LeftButton);
        // On a mismatch QCOMPARE returns from this helper only, so nothing is scribbled or staked,
        // and the caller carries on.
        QCOMPARE(m->chipWorth(), 5);
        scribble();
        // Cell 23 is A23 and takes the chip's 5. With five doubles at 1 each, although the lucky
        // stake was scribbled as 9, and 3 on E, the quantity comes to 5 + 5 + 3 = 13, the
        // scribbledQuantity.
        QTest::mouseClick(m->btntpl[23].widget(), Qt::LeftButton);
        QTest::mouseClick(m->DLP[0].widget(), Qt::LeftButton);
        testsupport::type(m->seqty[4], "3");
    }
    QString shownQuantity() override { return m->tq.Caption(); }
    QString shownTotal() override { return m->tq.Caption(); }
    // A stake shows on its cell's button.
    QString shownStake(Part part, int cell) override {
        // The cell number means something different for each part: 11 is L among the singles, B1
        // among the doubles and A11 among the triples.
        return (part == Part::Single   ? m->btnsin[cell]
                : part == Part::Double ? m->btndbl[cell]
                                       : m->btntpl[cell])
            .Caption();
    }
    QStringList ticketBody(const QString& barcode, const QString& rule, const QString& printedOn) override {
        // These lines spell out the ticketStakes of the facts, so the two must change together.
        // Stakes print with at least two digits, 5 as 05, and the zero on B is left out. The total
        // is 5 + 12 + 10 + 2 + 25 = 54. The barcode is expected twice, on the ID line and again at
        // the foot after 17 spaces.
        return {"ID: 1001 Barcode: " + barcode,
                "Draw On:  17/12/2026   DTIME: 10:01:00",
                "GAME: RASI  MRP: 1     DNO: 301",
                fixture.runToTheEdge(0, "Single:", 56),
                "  A  * 05    L  * 12  ",
                fixture.runToTheEdge(0, "Double:", 55),
                "  B3  *  10  ",
                fixture.runToTheEdge(0, "Tripple:", 55),
                "  A05  *  02    L99  *  25  ",
                rule,
                "     Play Rs.:54.00",
                rule,
                printedOn,
                "",
                "",
                "",
                "",
                QString(17, ' ') + barcode};
    }
    QList<testsupport::Placed> placed() override {
        QList<testsupport::Placed> placed;
        placed << testsupport::Placed{m->lblclaim.Name(), m->lblclaim.widget(), m->lblclaim.Caption()};
        for (ui::SkinButton* b : {&m->dblup, &m->ledger})
            placed << testsupport::Placed{b->Name(), b->widget(), b->Caption()};
        // The list type is written out so that each pointer converts to ui::Control*; a bare brace
        // list can't be deduced from pointers of different types. These entries carry no caption,
        // unlike the label and buttons above.
        for (ui::Control* c : std::initializer_list<ui::Control*>{&m->Frame6, &m->Frame7, &m->TCRBACK,
                                                                  &m->Frame1[1], &m->Frame1[2], &m->Frame2,
                                                                  &m->wheels, &m->winMovie, &m->exit1})
            placed << testsupport::Placed{c->Name(), c->widget()};
        // One entry for each single, A to L, with the index in its name to keep the twelve apart.
        for (int i = 0; i <= 11; ++i)
            placed << testsupport::Placed{"btnsin" + QString::number(i), m->btnsin[i].widget(),
                                          m->btnsin[i].Caption()};
        return placed;
    }
    void addRefusedSaleRows() override {
        // The last column is true only in the row that the server refuses. That row also expects
        // the shorter text "Draw Closed", without the exclamation marks of the other two.
        QTest::newRow("back time") << QTime(10, 0, 4) << QTime(10, 0, 5) << "10:00:05" << 1 << "1" << false
                                   << "Back Time Purchase Not Allowed!!!"
                                   << "Vavoruv Edirizuzodu" << false;
        // Opened at a draw's own second, the screen still offers that draw; the server has closed it.
        QTest::newRow("the server closes a draw at its own second")
            << QTime(12, 3, 0) << QTime(12, 3, 0) << "" << 1 << "1" << false << "Draw Closed"
            << "Vexomar" << true;
        // Draw 720 at 23:59:00 is the last of the day, so one second past it is enough for the
        // refusal.
        QTest::newRow("after the last sale time")
            << QTime(23, 59, 0) << QTime(23, 59, 1) << "" << 1 << "1" << false << "Draw Closed!!!"
            << "Vexomar" << false;
    }
};

// The moc include has to stay below, since a class with Q_OBJECT defined in a .cpp file needs its
// generated code compiled into the same file.
VX_TEST_MAIN(TestRasiContract)
#include "tst_rasicontract.moc"
