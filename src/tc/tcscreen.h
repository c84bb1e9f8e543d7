#pragma once

#include "app/statusline.h"
#include "app/toolrow.h"
#include "boards/stakebox.h"
#include "games/tc/tcbets.h"
#include "games/tc/tclines.h"
#include "games/tc/tcmoves.h"
#include "platform/media/movieplayer.h"
#include "platform/ui/ui.h"
#include "shared/drawstate.h"
#include "shared/lineboxes.h"
#include "shared/stakerules.h"
#include "tickets/screensale.h"
#include "tickets/sellingscreen.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace tc {

// The "TC" screen: the three-digit game at price 1, with singles 0 to 9, doubles 00 to 99 and
// triples 000 to 999 in ten rooms of 100; its own draw clock, settlement and result display, and
// its own sale, claim, cancel and repeat.
class TcScreen : public ui::Form, public tickets::SellingScreen {
public:
    TcScreen();
    ~TcScreen() override;

    // Status line: the game label "TC" ("No More Draw" after the day's last draw), the draw and its
    // countdown, the time, the id, the balance (a click refreshes it, as on Image8), the link, the
    // price, the last result and the hints.
    app::StatusLine line{this,
                         {.game = "Label2",
                          .drawCaption = "Label3",
                          .drawNo = "d_no",
                          .drawTime = "dtime",
                          .minutes = "min",
                          .seconds = "Sec",
                          .idCaption = "Label5",
                          .balanceCaption = "Label6",
                          .mrpCaption = "Label7",
                          .mrp = "MRP",
                          .lastCaption = "Label18"}};
    ui::Image Image8{this, "Image8"}; // the balance refresh's second target

    // Singles and doubles, on the form itself.
    ui::Image image3{this, "image3"}; // the board's back; pointer movement over it resets the hints
    ui::ControlArray<ui::CommandButton> ns{this, "ns", 0, 9};
    ui::ControlArray<ui::Frame> sfm{this, "sfm", 0, 9};
    ui::ControlArray<ui::Image> simg{[this](int i) -> ui::Container* { return &sfm[i]; }, "simg", 0, 9};
    ui::ControlArray<ui::Label> slbl2{[this](int i) -> ui::Container* { return &sfm[i]; }, "slbl2", 0, 9};
    ui::ControlArray<ui::Label> slbl{[this](int i) -> ui::Container* { return &sfm[i]; }, "slbl", 0, 9};
    ui::ControlArray<ui::TextBox> seqty{this, "seqty", 0, 9};
    ui::ControlArray<ui::CommandButton> n{this, "n", 0, 99};
    ui::ControlArray<ui::Frame> dfm{this, "dfm", 0, 99};
    ui::ControlArray<ui::Image> dimg{[this](int i) -> ui::Container* { return &dfm[i]; }, "dimg", 0, 99};
    ui::ControlArray<ui::Label> dlbln{[this](int i) -> ui::Container* { return &dfm[i]; }, "dlbln", 0, 99};
    ui::ControlArray<ui::Label> dlbl{[this](int i) -> ui::Container* { return &dfm[i]; }, "dlbl", 0, 99};
    ui::ControlArray<ui::TextBox> deqty{this, "deqty", 0, 99};
    // Double line bets: row and column pictures and their entry boxes.
    ui::ControlArray<ui::Image> d_hori{this, "d_hori", 0, 9};
    ui::ControlArray<ui::Image> d_ver{this, "d_ver", 0, 9};
    ui::ControlArray<ui::TextBox> d_txt_hori{this, "d_txt_hori", 0, 9};
    ui::ControlArray<ui::TextBox> d_txt_ver{this, "d_txt_ver", 0, 9};

    // The triples: the room tabs and the ten rooms, stacked at one place.
    ui::Frame tmainfrm{this, "tmainfrm"};
    ui::Frame roomTabStrip{&tmainfrm, "Frame1"};
    ui::ControlArray<ui::TabButton> cmdtab{&roomTabStrip, "cmdtab", 0, tcmoves::kRooms - 1};
    ui::ControlArray<ui::Frame> frmtab{&tmainfrm, "frmtab", 0, tcmoves::kRooms - 1};
    ui::ControlArray<ui::CommandButton> nt{[this](int i) -> ui::Container* { return &frmtab[i / 100]; }, "nt",
                                           0, 100 * tcmoves::kRooms - 1};
    ui::ControlArray<ui::Frame> tfm{[this](int i) -> ui::Container* { return &frmtab[i / 100]; }, "tfm", 0,
                                    100 * tcmoves::kRooms - 1};
    ui::ControlArray<ui::Image> timg{[this](int i) -> ui::Container* { return &tfm[i]; }, "timg", 0,
                                     100 * tcmoves::kRooms - 1};
    ui::ControlArray<ui::Label> tlbln{[this](int i) -> ui::Container* { return &tfm[i]; }, "tlbln", 0,
                                      100 * tcmoves::kRooms - 1};
    ui::ControlArray<ui::Label> tlbl{[this](int i) -> ui::Container* { return &tfm[i]; }, "tlbl", 0,
                                     100 * tcmoves::kRooms - 1};
    ui::ControlArray<ui::TextBox> teqty{[this](int i) -> ui::Container* { return &frmtab[i / 100]; }, "teqty",
                                        0, 100 * tcmoves::kRooms - 1};
    // Triple line bets of the room on view, and the entry boxes of every room (10 a room), the
    // rooms' boxes of a line stacked at one place over its button.
    ui::ControlArray<ui::Image> t_hori{&tmainfrm, "t_hori", 0, 9};
    ui::ControlArray<ui::Image> t_ver{&tmainfrm, "t_ver", 0, 9};
    ui::ControlArray<ui::TextBox> t_txt_hori{&tmainfrm, "t_txt_hori", 0, 10 * tcmoves::kRooms - 1};
    ui::ControlArray<ui::TextBox> t_txt_ver{&tmainfrm, "t_txt_ver", 0, 10 * tcmoves::kRooms - 1};
    // The triple marker of the win display.
    ui::Frame ft{&tmainfrm, "ft"};
    ui::Label lblt{&ft, "lblt"};
    ui::MoviePlayer smoke3{&ft, "smoke3"};

    // The single and double markers.
    ui::Frame fs{this, "fs"};
    ui::Label lbls{&fs, "lbls"};
    ui::MoviePlayer smoke{&fs, "smoke"};
    ui::Frame fd{this, "fd"};
    ui::Label lbld{&fd, "lbld"};
    ui::MoviePlayer smoke2{&fd, "smoke2"};

    // The last-results panel: five slots, the newest at the left, and its paging arrows.
    ui::Frame frmres{this, "frmres"};
    ui::ControlArray<ui::Label> tcresjac{&frmres, "tcresjac", 1, 5};
    ui::ControlArray<ui::Label> t{&frmres, "t", 1, 5};
    ui::ControlArray<ui::Label> d{&frmres, "d", 1, 5};
    ui::ControlArray<ui::Label> S{&frmres, "S", 1, 5};
    ui::Label prevres{this, "prevres"};
    ui::Label fwdres{this, "fwdres"};

    // The result wheels, the closed-sales and win movie, the coin fall, the win amount.
    ui::MoviePlayer wheels{this, "c1"};
    ui::MoviePlayer winMovie{this, "c4"};
    ui::Label tw{this, "tw"};
    // Jackpot: the blinking texts, the steady text after the display, and the jackpot movies.
    ui::ControlArray<ui::Frame> frmjac{this, "frmjac", 0, 2};
    ui::ControlArray<ui::Label> Lbljac{[this](int i) -> ui::Container* { return &frmjac[i]; }, "Lbljac", 0,
                                       2};
    ui::Frame frmrjac{this, "frmrjac"};
    ui::Label rjac{&frmrjac, "rjac"};
    ui::Frame frmdbljac{this, "frmdbljac"};
    ui::MoviePlayer dbljac{&frmdbljac, "dbljac"};
    ui::Frame frmtpljac{this, "frmtpljac"};
    ui::MoviePlayer tpljac{&frmtpljac, "tpljac"};

    // Chips, lucky picks, totals and hints.
    ui::ControlArray<ui::Image> chips{this, "chips", 0, 8};
    ui::ControlArray<ui::Image> TLP{this, "TLP", 0, 6};
    ui::ControlArray<ui::Image> DLP{this, "DLP", 0, 6};
    ui::Label qtyCaption{this, "Label8"}; // "Qty:"
    ui::TextBox qty{this, "qty"};
    ui::Label amtCaption{this, "Label9"}; // "Amt:"
    ui::Label amt{this, "amt"};
    ui::Label selqty{this, "selqty"};
    ui::Frame fplayed{this, "fplayed"}; // the popup of a cell's stake
    ui::Label pno{&fplayed, "pno"};     // the cell
    ui::Label plamt{&fplayed, "plamt"}; // its stake
    ui::Label wamt{&fplayed, "wamt"};   // what it may win
    ui::CheckBox sall{this, "sall"};
    ui::Image dblup{this, "dblup"};       // doubles every stake of the ticket
    ui::Label allCaption{this, "Label4"}; // "All", beside sall

    // Commands: the tool row, Exit in it, and the ledger's text beside it.
    app::ToolRow tools{this};
    ui::Label pled{this, "pled"};
    ui::SkinButton exit1{this, "exit1"};

    // Ticker, restart notice, the coin fall over the board.
    ui::Frame Frame3{this, "Frame3"};
    ui::Label msgbar{&Frame3, "msgbar"};
    ui::Frame frmsrv{this, "frmsrv"};
    ui::Label lblsrvres{&frmsrv, "lblsrvres"};
    ui::MoviePlayer coin{this, "coin"};

    ui::Timer timeleft{this, "timeleft"};
    ui::Timer Timerjac{this, "Timerjac"};

    // The screen's own state beside its clock's.
    bool jackblink = false;
    QString tcstockistid, tcstockistname; // the stockist taken at the load
    int bcodefocus = 0;
    int lineclick = 0;
    bool hoversnd = false;
    int pagetop = 0;
    int pagedraw = 0;

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

    void clearcol();
    // Clears every stake of the screen and its markers and overlays.
    void btnclear_Click() override;
    // In the Keyboard mode, the first stake box of the room on view stands open with the focus, as
    // a press on its number button leaves it; nothing in the Mouse mode.
    void openFirstBox();

    // The settlement of the draw whose result is awaited; starts the wheels once it is in.
    void SPIN_Click() override;
    // The last five results of today, from the game server.
    void showLastResults();
    void Timerjac_Timer();
    void prevres_Click();
    void fwdres_Click();
    // The win display: the result's markers, its room, the win and coin movies; and their end.
    void markDrawnResult();
    void anihide();

    void BALANCE_Click();
    // The three bet lists of the stakes on the board.
    QString singledigit() const;
    QString doubledigit() const;
    QString trippledigit() const;
    // Adds the stakes of a ticket's bet text to the boxes (the last ticket's repeat, and the status
    // window's); answers the items that name no cell of their part.
    QStringList repeatTicket(const QString& details) override;

    // Room tabs: shows the room of triples (hundreds digit) and hides the others.
    void showRoom(int room);
    void cmdtab_Click(int Index);

    // Stake entry. A chip click chooses the chip worth the number buttons, overlays and lucky
    // picks add.
    void chips_Click(int Index);
    // A number button (nt, ns, n): Mouse mode adds the chip and lays the overlay on the button;
    // Keyboard mode opens the cell's stake box.
    void cell_Click(tcbets::Part part, int cell);
    // A press on a cell's chip overlay: left adds the chip, right takes it away.
    void overlay_MouseDown(tcbets::Part part, int cell, int Button);
    // The lucky picks: the triple ones in the room on view, the double ones among 00 to 99.
    void TLP_MouseDown(int Index, int Button);
    void DLP_MouseDown(int Index, int Button);
    // Ticked: copies each ending's triple stake to all ten rooms; unticked: empties the triples.
    void sall_Click();
    // Doubles every stake above 0.
    void dblup_Click();

    // The pointer side of the stake entry. A press plays its sound only when the pointer has moved
    // over a control of the entry since the last press; a movement lets the next press sound.
    void pressSound(const QString& wave);
    void pointerMoved() { hoversnd = false; }
    // Over a number button or its overlay: the popup of the cell's stake and possible win.
    void cell_MouseMove(tcbets::Part part, int cell);
    // Over a chip or a lucky pick: that one drawn enlarged, the others of its strip at rest.
    void chips_MouseMove(int Index);
    void TLP_MouseMove(int Index);
    void DLP_MouseMove(int Index);
    // Over the board's back: the hint, the popup and the strips back at rest.
    void image3_MouseMove();
    // Line bets (lines.cpp): Keyboard mode opens the line with its box, Mouse mode adds the chip
    // (after a left press); a right press takes the chip off the line in either mode.
    void d_hori_Click(int Index);
    void d_ver_Click(int Index);
    void t_hori_Click(int Index);
    void t_ver_Click(int Index);
    void line_MouseDown(tclines::Part part, tclines::Side side, int Index, int Button);
    void line_Click(tclines::Part part, tclines::Side side, int Index);
    ui::TextBox& lineBox(tclines::Part part, tclines::Side side, int box);

    // The totals of the stakes on the board, as qty and amt show them.
    qint64 quantity() const { return tally_.total(); }
    // The ticket's amount: its quantity at the game's price.
    qint64 amount() const override;
    // The worth of the chip chosen, which the number buttons, overlays and lucky picks add.
    int chipWorth() const { return chip_; }

private:
    void stake_Change(tcbets::Part part, int cell);
    // The handlers of the stake entry, set up by the constructor.
    void wireStakes();
    void wirePointer();
    // A chip or lucky-pick image at rest or enlarged.
    void restSize(ui::Image& image, bool enlarged);
    void stake_KeyPress(tcbets::Part part, int cell, int& KeyAscii);
    void stake_GotFocus(tcbets::Part part, int cell);
    void luckyPress(tcbets::Part part, int first, int count, int Button);
    // The line bets and the arrow-key moves (lines.cpp, moves.cpp).
    void wireLines();
    void wireMoves();
    void lineBox_Change(tclines::Part part, tclines::Side side, int box);
    void lineBox_GotFocus(tclines::Part part, tclines::Side side, int box);
    void lineBox_KeyPress(tclines::Part part, tclines::Side side, int box, int& KeyAscii);
    void lineBox_KeyDown(tclines::Part part, tclines::Side side, int box, int& KeyCode, int Shift);
    void stake_KeyDown(tcbets::Part part, int cell, int& KeyCode, int Shift);
    std::optional<tclines::Line> buttonLine(tclines::Part part, tclines::Side side, int Index) const;
    QStringList lineTexts(const tclines::Line& line, tclines::Side side);
    // Writes a fill's texts into the cells, or refuses it whole when the ticket could not carry it.
    bool writeFill(tcbets::Part part, const QList<lineboxes::CellWrite>& writes);
    void closeStakeBoxes(tcbets::Part part);
    ui::CommandButton& numberButton(tcbets::Part part, int cell);
    // Every box of the part closed and its button shown, but the box `except`; `always` shows the
    // buttons of boxes that were closed already too.
    void closeBoxes(tcbets::Part part, int except, bool always);
    // A part's chip overlays: the frame over the number button, holding the chip picture, the
    // cell's number and its stake. The three parts' overlays are laid out and wired alike.
    struct Overlays {
        ui::ControlArray<ui::Frame>& frame;
        ui::ControlArray<ui::Image>& chip;
        ui::ControlArray<ui::Label>& number;
        ui::ControlArray<ui::Label>& stake;
    };
    Overlays overlays(tcbets::Part part);
    // The layout, area by area, and the binding of the clock and the shared steps to the controls.
    void layStatusLine();
    void layNumbers();
    void layLines();
    void layRooms();
    void layMarkers();
    void layResults();
    void layJackpots();
    void layStakeTools();
    void layTotals();
    void layToolRow();
    void bindScreen();
    // Lays out a cell's overlay over its number button (design pixels): the chip fills the frame,
    // the number stands in its upper half and the stake in its lower half.
    void layOverlay(tcbets::Part part, int cell, double x, double y, double w, double h, double points);
    ui::Frame& overlay(tcbets::Part part, int cell) { return overlays(part).frame[cell]; }
    ui::Label& overlayLabel(tcbets::Part part, int cell) { return overlays(part).stake[cell]; }
    // Lays a cell's overlay on its number button, showing its stake.
    void showOverlay(tcbets::Part part, int cell);
    void setChip(int worth);
    // A stake that would take the ticket beyond what a sale can carry: told once per operator step.
    void refuseTotal();
    // Runs a step that writes many boxes, showing the totals and telling a refusal once at its end.
    template <typename Step> void bulk(Step step);
    // The ticket's quantity and amount into qty and amt.
    void showTotals();
    // The clock's hooks.
    ui::Form& screen() override { return *this; }
    void enableStaking(bool on) override;
    void endMovies() override;
    void closeDay() override;
    void showResult() override;
    void endResult() override;
    void fillSlot(int slot, const QString& code, const QVariant& jackpot);
    void pageFill(bool forward);
    // After a ticket sold by hand and the clear that follows it.
    void soldByHand();
    tickets::ScreenSale sale() override;
    void tellSkipped(const QStringList& skipped) override;
    QList<tcbets::BoxText> boxTexts(tcbets::Part part) const;
    // Where a cell's number button stands on the form, in twips.
    QPointF buttonPlace(tcbets::Part part, int cell) const;

    int chip_ = 1;
    bool clearing_ = false;
    // The whole quantity of every box as the ticket sells it; the ticket counted in its groups.
    std::array<std::vector<qint64>, 3> stakes_;
    std::array<std::vector<QString>, 3> counted_; // the text each box was last counted with
    bool bulk_ = false;
    bool totalsDue_ = false; // a box changed in a bulk step: the totals are shown at its end
    int refused_ = 0;
    bool quietUntick_ = false; // unticking sall without its wipe
    // The text each line box last filled its line with, and a refused one going back to it.
    std::map<const ui::TextBox*, QString> lineCounted_;
    bool restoringLine_ = false;
    stakerules::Tally tally_{stakerules::tcLayout()};
    // The stake entry of the stake and line boxes: refused while the bets are locked; the boxes keep
    // their colour under the focus.
    boards::StakeBox entry_{[this] { return betlock; }};
    // A box's place in the tally: the singles, the doubles, then the triples.
    static int tallyBox(tcbets::Part part, int cell);
};

} // namespace tc
