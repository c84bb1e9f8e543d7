#pragma once

#include "app/statusline.h"
#include "app/theme.h"
#include "app/toolrow.h"
#include "boards/stakebox.h"
#include "games/rasi/rasibets.h"
#include "games/rasi/rasicells.h"
#include "games/rasi/rasirules.h"
#include "platform/media/movieplayer.h"
#include "platform/ui/ui.h"
#include "tickets/screensale.h"
#include "tickets/sellingscreen.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <set>
#include <utility>
#include <vector>

namespace rasi {

// The "RASI" screen: the lettered game at price 1, twelve series A to L, each with one single, ten
// doubles and a hundred triples; its own draw clock, settlement and result display, and its own
// sale, claim, cancel and repeat.
class RasiScreen : public ui::Form, public tickets::SellingScreen {
public:
    RasiScreen();
    ~RasiScreen() override;

    // Status line: the game label "RASI", the draw and its countdown, the time, the id, the
    // balance, the link, the price, the last result and the automatic mode's notes; Exit at its end.
    app::StatusLine line{this,
                         {.game = "lblgame",
                          .drawCaption = "lbldraw",
                          .drawNo = "cdrawno",
                          .drawTime = "digit_cdrawtime",
                          .minutes = "digitm",
                          .seconds = "digits",
                          .idCaption = "lblid",
                          .balanceCaption = "lblbal",
                          .mrpCaption = "lblmrp",
                          .mrp = "card1210_mrp",
                          .lastCaption = "lbllast"}};
    ui::CommandButton exit1{this, "exit1"};

    // Singles: stake box, pointer button and letter of each series.
    ui::ControlArray<ui::Label> snum{this, "snum", 0, rasicells::kSingles - 1};
    ui::ControlArray<ui::TextBox> seqty{this, "seqty", 0, rasicells::kSingles - 1};
    ui::ControlArray<ui::CommandButton> btnsin{this, "btnsin", 0, rasicells::kSingles - 1};
    // Doubles "A0".."L9": a row per series, a column per digit, with their line boxes.
    ui::Frame Frame6{this, "Frame6"};
    ui::ControlArray<ui::Label> Lnumber{&Frame6, "Lnumber", 0,
                                        rasicells::kDoubles - 1}; // the names, under the boxes
    ui::ControlArray<ui::TextBox> deqty{&Frame6, "deqty", 0, rasicells::kDoubles - 1};
    ui::ControlArray<ui::CommandButton> btndbl{&Frame6, "btndbl", 0, rasicells::kDoubles - 1};
    ui::ControlArray<ui::TextBox> d_txt_hori{&Frame6, "d_txt_hori", 0, rasicells::kSeries - 1};
    ui::ControlArray<ui::CommandButton> horidbl{&Frame6, "horidbl", 0, rasicells::kSeries - 1};
    ui::ControlArray<ui::TextBox> d_txt_ver{&Frame6, "d_txt_ver", 0, rasicells::kDigits - 1};
    ui::ControlArray<ui::CommandButton> verdbl{&Frame6, "verdbl", 0, rasicells::kDigits - 1};
    ui::CommandButton lpdbl{&Frame6, "lpdbl"};

    // Triples: the series tabs and the twelve series frames, stacked at one place.
    ui::Frame Frame7{this, "Frame7"};
    ui::ControlArray<ui::TabButton> cmdtab{&Frame7, "cmdtab", 0, rasicells::kSeries - 1};
    ui::Frame TCRBACK{this, "TCRBACK"};
    ui::ControlArray<ui::Frame> frma{&TCRBACK, "frma", 0, rasicells::kSeries - 1};
    ui::ControlArray<ui::Label> lblseries{[this](int i) -> ui::Container* { return &frma[i]; }, "lblseries",
                                          0, rasicells::kSeries - 1};
    ui::ControlArray<ui::TextBox> teqty{[this](int i) -> ui::Container* { return &frma[i / 100]; }, "teqty",
                                        0, rasicells::kTriples - 1};
    ui::ControlArray<ui::CommandButton> btntpl{[this](int i) -> ui::Container* { return &frma[i / 100]; },
                                               "btntpl", 0, rasicells::kTriples - 1};
    ui::ControlArray<ui::TextBox> t_txt_hori{[this](int i) -> ui::Container* { return &frma[i / 10]; },
                                             "t_txt_hori", 0, rasicells::kTripleLines - 1};
    ui::ControlArray<ui::CommandButton> horitpl{[this](int i) -> ui::Container* { return &frma[i / 10]; },
                                                "horitpl", 0, rasicells::kTripleLines - 1};
    ui::ControlArray<ui::TextBox> t_txt_ver{[this](int i) -> ui::Container* { return &frma[i / 10]; },
                                            "t_txt_ver", 0, rasicells::kTripleLines - 1};
    ui::ControlArray<ui::CommandButton> vertpl{[this](int i) -> ui::Container* { return &frma[i / 10]; },
                                               "vertpl", 0, rasicells::kTripleLines - 1};
    ui::ControlArray<ui::CommandButton> lptpl{[this](int i) -> ui::Container* { return &frma[i]; }, "lptpl",
                                              0, rasicells::kSeries - 1};

    // Win markers of the drawn single, double and triple.
    ui::Frame fssin{this, "fssin"};
    ui::Label winsin{&fssin, "winsin"};
    ui::MoviePlayer smoke{&fssin, "smoke"};
    ui::Frame fsdbl{this, "fsdbl"};
    ui::Label windbl{&fsdbl, "windbl"};
    ui::MoviePlayer smoke2{&fsdbl, "smoke2"};
    ui::Frame fstpl{this, "fstpl"};
    ui::Label wintpl{&fstpl, "wintpl"};
    ui::MoviePlayer smoke3{&fstpl, "smoke3"}; // its end ends the win display

    // 0: the closed-sales movie's holder; 1: the last five results; 2: the chips and lucky picks.
    ui::ControlArray<ui::Frame> Frame1{this, "Frame1", 0, 2};
    ui::ControlArray<ui::Label> t{&Frame1[1], "t", 1, 5};
    ui::ControlArray<ui::Label> d{&Frame1[1], "d", 1, 5};
    ui::ControlArray<ui::Label> s{&Frame1[1], "s", 1, 5};
    ui::ControlArray<ui::Label> dt{&Frame1[1], "dt", 1, 5};
    ui::ControlArray<ui::Image> chips{&Frame1[2], "chips", 0, 8};
    ui::ControlArray<ui::Image> DLP{&Frame1[2], "DLP", 0, 6};
    ui::ControlArray<ui::Image> TLP{&Frame1[2], "TLP", 0, 6};
    ui::Label lbldlp{&Frame1[2], "lbldlp"}; // "Double LP"
    ui::Label lbltlp{&Frame1[2], "lbltlp"}; // "Triple LP"
    ui::Label selchip{this, "selchip"};
    ui::Label selqty{this, "selqty"};

    // Totals: "All", the win, the amount and the quantity.
    ui::Frame Frame2{this, "Frame2"};
    ui::CheckBox seriesall{&Frame2, "seriesall"};
    ui::Label tw{&Frame2, "tw"};
    ui::Label lblamt{&Frame2, "lblamt"}; // "Amt:"
    ui::Label ta{&Frame2, "ta"};
    ui::Label lblqty{&Frame2, "lblqty"}; // "Qty:"
    ui::Label tq{&Frame2, "tq"};

    // The result wheels, the closed-sales and win movie, the coin fall.
    ui::MoviePlayer wheels{this, "c1"};
    ui::MoviePlayer winMovie{this, "c4"};
    ui::MoviePlayer coin{this, "coin"};

    // The tool row, with Double and Ledger-L in it; the greyed Buy beneath Buy, and the claim
    // box's caption.
    app::ToolRow tools{this};
    ui::Image disbuy{this, "disbuy"};
    ui::SkinButton dblup{this, "dblup"};
    ui::SkinButton ledger{this, "ledger"};
    ui::Label lblclaim{this, "lblclaim"}; // "Claim(F2)"

    // Ticker and restart notice.
    ui::Frame Frame3{this, "Frame3"};
    ui::Label msgbar{&Frame3, "msgbar"};
    ui::Frame frmsrv{this, "frmsrv"};
    ui::Label lblsrv{&frmsrv, "lblsrv"};

    ui::Timer timeleft{this, "timeleft"};

    int winsinidx = 0, windblidx = 0, wintplidx = 0;

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

    // Series tabs: shows the series and hides the others.
    void showSeries(int tab);
    void cmdtab_Click(int Index);
    void seriesall_Click();
    // The name of triple cell i: "A00" .. "L99".
    static QString tplname(int i);
    // The twelve cells of the triple number of cell i, series L first.
    static std::array<int, 12> selectroom(int i);

    // The settlement of the awaited draws; starts the wheels once one is in.
    void SPIN_Click() override;
    // The last five results of today, from the local file.
    void showLastResults();
    // The win display: the drawn cells marked, their series shown, the smoke, win and coin movies.
    void markDrawnResult();
    void anihide();

    // The three bet lists of the stakes on the screen.
    QString singledigit() const;
    QString doubledigit() const;
    QString trippledigit() const;
    QStringList repeatTicket(const QString& details) override;

    // Stake entry.
    void btnclear_Click() override;
    void dblup_Click();
    // The single boxes white, and the double row boxes pale: the arrow moves among them put their
    // highlight back to rest before they mark the box they go to.
    void clearcol1();
    void clearcollsa();
    void chips_Click(int Index);
    // A press on a cell or line button: left adds the chip, right takes it away.
    void cell_MouseDown(rasibets::Part part, int cell, int Button);
    void line_MouseDown(ui::TextBox& box, int Button);
    void DLP_MouseDown(int Index, int Button);
    void TLP_MouseDown(int Index, int Button);
    void lpdbl_Click();
    void lptpl_Click(int Index);

    ui::CommandButton& cellButton(rasibets::Part part, int cell);
    // The ticket's quantity, as tq shows it, its amount at the game's price, and the triple total
    // of a series.
    qint64 quantity() const { return ticket_.quantity(); }
    qint64 amount() const override;
    qint64 seriesTotal(int series) const { return ticket_.series(series); }
    // The worth of the chip chosen, which the buttons and line buttons add or take away.
    int chipWorth() const { return chip_; }

private:
    void stake_Change(rasibets::Part part, int cell);
    void line_Change(rasicells::Line kind, int index);
    ui::TextBox& lineBox(rasicells::Line kind, int index);
    // An arrow key in a stake or line box moves the focus; a paste key makes the box read-only until
    // its next key down.
    void box_KeyDown(rasirules::Field field, int index, int KeyCode, int Shift);
    ui::TextBox& fieldBox(const rasirules::Focus& f);
    void wireStakes();
    void stake_KeyPress(ui::TextBox& box, int& KeyAscii);
    void stake_GotFocus(ui::TextBox& box);
    void teqty_KeyUp(int i);
    void refuseTotal();
    // The clock's hooks.
    ui::Form& screen() override { return *this; }
    void exitTaken() override;
    void enableStaking(bool on) override;
    void showResult() override;
    void endResult() override;
    void tickEnd() override;
    tickets::ScreenSale sale() override;
    void tellSkipped(const QStringList& skipped) override;
    QList<rasibets::BoxText> boxTexts(rasibets::Part part) const;
    QList<qint64> quantities(rasibets::Part part) const;
    // Empties the triple boxes and triple line boxes (the "All" box unticked).
    void clearTriples();

    // The layout, area by area, and the binding of the clock and the shared steps to the controls.
    void layStatusLine();
    void laySingles();
    void layDoubles();
    void layTripleTabs();
    void layTriples();
    void layMarkers();
    void layResults();
    void layTotals();
    void layChips();
    void layToolRow();
    void bindScreen();

    bool clearing_ = false;
    // The ticket as its boxes hold it, counted at every write.
    rasirules::Ticket ticket_;
    int refused_ = 0;
    int chip_ = 1;
    // The stake entry of the stake and line boxes: refused while the bets are locked.
    boards::StakeBox entry_{[this] { return betlock; }, theme::stakeFocus};
};

} // namespace rasi
