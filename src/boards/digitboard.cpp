/*
 * Builds the board of five series of a hundred two-digit numbers and keeps its stakes. Typing,
 * chips, line boxes, the lucky pick and added text all end as writes to cells of card122, whose
 * change handler tests the limit, copies the stake to the ticked series and recounts the ticket.
 * takes() tries a change on a copy of the texts, and refuse() puts the earlier text back. Since
 * writes set off further handlers, these are told what to skip: puttingBack_ marks a restored
 * text, checked_ writes already tested, emptying_ a clearing, copiesHeld_ writes that must not be
 * copied.
 */
#include "digitboard.h"

#include "app/services.h"
#include "app/session.h"
#include "app/theme.h"
#include "boardhost.h"
#include "boardlayout.h"
#include "platform/os/clock.h"
#include "shared/bettext.h"
#include "shared/cellcodes.h"
#include "shared/formats.h"
#include "shared/lineboxes.h"

#include <QRandomGenerator>

#include <cmath>

namespace boards {

namespace {

constexpr int kSeries = digit::seriesCount;
// In each block of 120, 0 to 99 are the numbers over the cells, 100 to 109 the ranges over the row
// boxes and 110 to 119 the tens digits at the left.
constexpr int kCaptions = 120; // the caption labels of one series

// A series' grid in its frame: a column every 720 twips, a row every 720 with the number above
// each cell; the row boxes at the right, the column boxes below.
constexpr double kColumnPitch = 720, kRowPitch = 720, kGridLeft = 330, kGridTop = 420, kCaptionHeight = 210;
constexpr double kBoxWidth = 660, kBoxHeight = 390;
constexpr double kRowBoxLeft = kGridLeft + 10 * kColumnPitch + 30, kRowBoxWidth = 840;
constexpr double kColumnBoxTop = kGridTop + 10 * kRowPitch + 30;
// The frame comes to 8490 by 8130, so the panel starts at 8790 and its five series at 1260 each
// end at 15090, inside the board's width of 15360.
constexpr double kFrameWidth = kRowBoxLeft + kRowBoxWidth + 90,
                 kFrameHeight = kColumnBoxTop + kBoxHeight + 90;
// The panel at the right of the series; its series buttons, copy boxes and results stand a
// series apart.
constexpr double kPanelLeft = kFrameWidth + 300, kSeriesPitch = 1260;

const QColor kGreen(0, 255, 0), kRed(255, 0, 0), kCyan(0, 255, 255), kYellow(255, 255, 0);
// A line box at rest.
const QColor kLineBox(255, 192, 255);

double cellLeft(int column) {
    return kGridLeft + column * kColumnPitch;
}
double captionTop(int row) {
    return kGridTop + row * kRowPitch;
}
// Row 0 has its caption at 420 and its box at 630. The box is 390 high, so 120 twips are left
// before the caption of row 1 at 1140.
double cellTop(int row) {
    return captionTop(row) + kCaptionHeight;
}

// A stake box of a series and the Mouse mode's button over it.
void placeBox(ui::TextBox& box, ui::CommandButton& button, double left, double top, double width,
              const QString& caption, const QColor& boxBack, const QColor& buttonBack) {
    ui::lay({{box, left, top, width, kBoxHeight, {}, 11, true, {}, boxBack},
             {button, left, top, width, kBoxHeight, caption, 10, true, {}, buttonBack}},
            ui::LayoutUnit::Twips, theme::font);
    box.setAlignment(ui::vbCenter);
    box.setNoPaste(true);
    button.setStyle(ui::vbButtonGraphical);
}

QString twoDigits(int n) {
    return QString("%1").arg(n, 2, 10, QChar('0'));
}

} // namespace

// Each control array finds a control's page from its index: cells count 100 to a page and line
// boxes 10, so cell 237 and row box 23 both lie on Frame6[2]. The layout and the handlers use the
// same numbering, so a change to it has to be made in all of them.
DigitBoard::DigitBoard()
    : LobbyBoard(games::GameId::Digitm2),
      card122([this](int i) -> ui::Container* { return &Frame6[i / 100]; }, "card122", 0,
              digit::cellCount - 1),
      carda_2allh([this](int i) -> ui::Container* { return &Frame6[i / 10]; }, "carda_2allh", 0,
                  digit::boxCount - 1),
      carda_2allv([this](int i) -> ui::Container* { return &Frame6[i / 10]; }, "carda_2allv", 0,
                  digit::boxCount - 1),
      btncard([this](int i) -> ui::Container* { return &Frame6[i / 100]; }, "btncard", 0,
              digit::cellCount - 1),
      allhori([this](int i) -> ui::Container* { return &Frame6[i / 10]; }, "allhori", 0, digit::boxCount - 1),
      allver([this](int i) -> ui::Container* { return &Frame6[i / 10]; }, "allver", 0, digit::boxCount - 1),
      Label18(
          [this](int i) -> ui::Container* {
              // Label 3 is the caption of the first page and 16 to 19 those of the other four; the
              // rest stand on the board itself.
              if (i == 3) return &Frame6[0];
              if (i >= 16) return &Frame6[i - 15];
              return this;
          },
          "Label18", 0, 19),
      Lnumber([this](int i) -> ui::Container* { return &Frame6[i / kCaptions]; }, "Lnumber", 0,
              kSeries* kCaptions - 1) {
    setBorderStyle(ui::vbBSNone);
    Move(0, 2205, 15360, 9030);
    setBackColor(theme::felt);
    setKeyPreview(true);
    // Layout comes before the handlers below are attached, so what it sets does not run them.
    layout();

    stakes_.fit(card122, theme::white);
    card122.Change = [this](int Index) { card122_Change(Index); };
    card122.KeyDown = [this](int Index, int& KeyCode, int Shift) {
        keyDown(card122[Index], KeyCode, Shift, boardmoves::cell(Index));
    };
    carda_2allh.Change = [this](int Index) { carda_2allh_Change(Index); };
    carda_2allv.Change = [this](int Index) { carda_2allv_Change(Index); };
    carda_2allh.KeyDown = [this](int Index, int& KeyCode, int Shift) {
        keyDown(carda_2allh[Index], KeyCode, Shift, boardmoves::rowbox(Index));
    };
    carda_2allv.KeyDown = [this](int Index, int& KeyCode, int Shift) {
        keyDown(carda_2allv[Index], KeyCode, Shift, boardmoves::columnbox(Index));
    };
    for (ui::ControlArray<ui::TextBox>* a : {&carda_2allh, &carda_2allv})
        stakes_.fit(*a, kLineBox);
    // The lucky-pick count: the key filter without the typing limit, and the locks.
    nopick.Change = [this] { nopick_Change(); };
    nopick.KeyPress = [this](int& KeyAscii) { stakes_.keyPress(nopick, KeyAscii, false); };
    nopick.KeyDown = [this](int& KeyCode, int Shift) { StakeBox::pasteLock(nopick, KeyCode, Shift); };
    nopick.MouseDown = [this](int Button, int, float, float) { StakeBox::rightLock(nopick, Button); };
    adraw_digcm2.Click = [this] { adraw_digcm2_Click(); };
    SALL.Click = [this] { SALL_Click(); };
    for (int s = 0; s < kSeries; ++s)
        seriesButton(s).Click = [this, s] { showSeries(s); };
    chips.Click = [this](int Index) { chips_Click(Index); };
    btncard.MouseDown = [this](int Index, int Button, int Shift, float X, float Y) {
        btncard_MouseDown(Index, Button, Shift, X, Y);
    };
    allhori.MouseDown = [this](int Index, int Button, int Shift, float X, float Y) {
        allhori_MouseDown(Index, Button, Shift, X, Y);
    };
    allver.MouseDown = [this](int Index, int Button, int Shift, float X, float Y) {
        allver_MouseDown(Index, Button, Shift, X, Y);
    };
}

void DigitBoard::layout() {
    // The series, each on its own page.
    digitback.Move(120, 60, kFrameWidth, kFrameHeight);
    digitback.setBorderStyle(ui::vbBSNone);
    digitback.setBackColor(theme::felt);
    for (int s = 0; s < kSeries; ++s)
        layoutSeries(s);
    layoutPanel();
    layoutSeriesControls();
}

// A series' page: its caption; at each row's left its tens digit, over each cell its number and
// over the row box the row's numbers; the cells with their buttons, the row boxes at the right and
// the column boxes below.
void DigitBoard::layoutSeries(int s) {
    const cells::CodeTable& codes = game().codes();
    const QColor white = theme::white, gold = theme::gold;
    ui::Frame& f = Frame6[s];
    // All the pages have the same place, so just one may be visible: the first at the start, then
    // the one showSeries() picks.
    f.Move(0, 0, kFrameWidth, kFrameHeight);
    f.setBorderStyle(ui::vbFixedSingle);
    f.setBackColor(theme::panel);
    captions({{Label18[s == 0 ? 3 : 15 + s], 120, 30, 3000, 360, QString("SERIES  ") + QChar('A' + s), 13,
               true, gold}});
    const int first = s * kCaptions;
    for (int r = 0; r < 10; ++r) {
        captions(
            {{Lnumber[first + 110 + r], 60, cellTop(r), 240, kBoxHeight, QString::number(r), 12, true, gold},
             {Lnumber[first + 100 + r], kRowBoxLeft, captionTop(r), kRowBoxWidth, kCaptionHeight,
              twoDigits(r * 10) + "-" + twoDigits(r * 10 + 9), 7, true, white}});
        for (int c = 0; c < 10; ++c) {
            // Row 3, column 7 of series 2 is number 37 and cell 237; its caption is Lnumber[240 +
            // 37].
            const int n = r * 10 + c, i = s * 100 + n;
            captions({{Lnumber[first + n], cellLeft(c), captionTop(r), kBoxWidth, kCaptionHeight,
                       twoDigits(n), 7, true, white}});
            // The button shows the code without its first character; card122_Change() puts the
            // same text back when the cell is emptied.
            placeBox(card122[i], btncard[i], cellLeft(c), cellTop(r), kBoxWidth, codes.code(i).mid(1),
                     theme::white, kGreen);
        }
        placeBox(carda_2allh[s * 10 + r], allhori[s * 10 + r], kRowBoxLeft, cellTop(r), kRowBoxWidth, "<<",
                 kLineBox, kCyan);
    }
    for (int c = 0; c < 10; ++c)
        placeBox(carda_2allv[s * 10 + c], allver[s * 10 + c], cellLeft(c), kColumnBoxTop, kBoxWidth, "^",
                 kLineBox, kCyan);
    for (int k = 0; k < kCaptions; ++k)
        Lnumber[first + k].setAlignment(ui::vbCenter);
    f.setVisible(s == 0);
}

// The panel at the right, from the top: the game, its price and win, the draw and its countdown;
// "ALL SERIES", the chips and the draw list; today's result and the total win; the ticket of one
// draw, of the draws selected, and the lucky pick.
void DigitBoard::layoutPanel() {
    const double x = kPanelLeft;
    const QColor white = theme::white, gold = theme::gold;
    captions({{Label18[0], x, 90, 2700, 480, "TWO DIGIT", 18, true, gold},
              {Label1[2], x + 2880, 150, 900, 390, "MRP:-", 12, true, white},
              {card1210_mrp, x + 3780, 150, 900, 390, game().priceText(), 12, true, gold},
              {Label1[1], x + 4740, 150, 1500, 390, "WIN:-90.00", 12, true, gold},
              {Label18[10], x, 660, 1140, 390, "GAME :-", 12, true, white},
              {digit_gamename, x + 1140, 660, 1920, 390, gtype() + "_1", 12, true, gold},
              {Label18[4], x + 3180, 660, 1080, 390, "TIME :-", 12, true, white},
              {digit_cdrawtime, x + 4260, 660, 2040, 390, "00:00:00 PM", 12, true, gold},
              {lbld, x, 1140, 1440, 390, "DRAW NO.", 12, true, white},
              {cdrawno, x + 1440, 1140, 900, 390, "00", 12, true, gold},
              {digith, x + 3180, 1080, 840, 600, "xx", 22, true, white},
              {Label18[8], x + 4020, 1080, 240, 600, ":", 22, true, white},
              {digitm, x + 4260, 1080, 840, 600, "xx", 22, true, white},
              {Label18[9], x + 5100, 1080, 240, 600, ":", 22, true, white},
              {digits, x + 5340, 1080, 840, 600, "xx", 22, true, white},
              {Label1[0], x, 4380, 2400, 420, "Today Result", 13, true, gold},
              {rtime, x + 2520, 4380, 2400, 420, "xx:xx:xx xM", 13, true, gold},
              {totwin, x, 5700, 5400, 480, "Total Win:0.00", 15, true, gold},
              {Label18[6], x, 6420, 720, 390, " QTY", 11, true, white},
              {Label18[7], x + 2040, 6420, 720, 390, " AMT", 11, true, white},
              {Label18[1], x + 4380, 6420, 480, 390, "LP", 11, true, white},
              {Label18[5], x, 6960, 1080, 390, "T. QTY:", 11, true, white},
              {tq, x + 1080, 6960, 1440, 390, "0", 11, true, gold},
              {Label18[2], x + 2640, 6960, 1080, 390, "T. AMT:", 11, true, white},
              {ta, x + 3720, 6960, 1800, 390, "0", 11, true, gold}});
    ui::lay({{SALL, x, 2400, 2400, 420, "ALL SERIES", 11, true, white, theme::felt},
             {adraw_digcm2, x + 4500, 2400, 1800, 1740, {}, 9},
             {qty, x + 720, 6420, 1200, 390, {}, 11, true, {}, theme::totals},
             {amt, x + 2760, 6420, 1440, 390, {}, 11, true, {}, theme::totals},
             {nopick, x + 4860, 6420, 900, 390, {}, 11, true}},
            ui::LayoutUnit::Twips, theme::font);
    for (ui::Label* l : {&digith, &Label18[8], &digitm, &Label18[9], &digits})
        l->setAlignment(ui::vbCenter);
    layChips(chips,
             {.left = x + 2520, .top = 2400, .pitch = 600, .side = 540, .pictureSide = 36, .across = 3});
    selchip.setCaption("1");
    selchip.setVisible(false);
    adraw_digcm2.setMultiSelect(ui::vbMultiSelectSimple);
    // Both are filled by recount(), so they are closed to typing and left out of the Tab order.
    for (ui::TextBox* t : {&qty, &amt}) {
        t->setLocked(true);
        t->setTabStop(false);
    }
    nopick.setAlignment(ui::vbCenter);
    nopick.setNoPaste(true);
    last_result.setCaption("8:50:00 AM");
    last_result.setVisible(false);
}

// What the panel holds for each series, a series apart: its page's button with the copy box at
// its right, and today's result for it under the draw list.
void DigitBoard::layoutSeriesControls() {
    for (int s = 0; s < kSeries; ++s) {
        const double left = kPanelLeft + s * kSeriesPitch;
        const QString letter(QChar('A' + s));
        ui::lay({{seriesButton(s), left, 1800, 840, 480, letter, 14, true, {}, theme::gameButton},
                 {copyBox(s), left + 870, 1860, 330, 360, {}, 0, false, {}, theme::felt}},
                ui::LayoutUnit::Twips, theme::font);
        seriesButton(s).setStyle(ui::vbButtonGraphical);
        ui::Label& result = resultLabel(s);
        captions({{Label18[11 + s], left, 4920, 360, 600, letter, 18, true, theme::white},
                  {result, left + 360, 4920, 840, 600, "xx", 22, true, kYellow, theme::band}});
        result.setBackStyle(ui::vbOpaque);
        result.setAlignment(ui::vbCenter);
    }
}

void DigitBoard::Form_Load() {
    digitseries = 0;
    loadBoard([this] { showToday(); }, {&btncard, &allhori, &allver});
}

// Today's last result of the game from the local copy: its numbers and its time.
void DigitBoard::showToday() {
    db::Recordset rs = todaysResults();
    std::optional<std::pair<int, QVariantList>> last;
    for (; !rs.eof(); rs.moveNext()) {
        // The rows may come in any order, so the highest draw number is looked for: 3, 12, 7
        // leaves draw 12. Of two rows with the same number the first is kept.
        const int n = rs["DRAW_NO"].toInt();
        if (!last || n > last->first) last = {n, {rs["DRAW_TIME"], rs["RESULT"]}};
    }
    if (!last) return;
    const QTime t = fmt::parseTime(last->second[0].toString());
    // A time that cannot be read leaves the time captions and the draw state as they are, but the
    // numbers below are still shown.
    if (t.isValid()) {
        last_result.setCaption(fmt::time24(t));
        rtime.setCaption(fmt::time12pad(t));
        drawState().setLastResult(t);
    }
    const QStringList numbers = digit::resultNumbers(last->second[1].toString());
    // value() gives an empty string past the end of the list, so a result with too few numbers
    // blanks the labels left over.
    for (int s = 0; s < kSeries; ++s)
        resultLabel(s).setCaption(numbers.value(s));
}

ui::Label& DigitBoard::resultLabel(int series) {
    // The order has to be that of the series, A to E. The array takes its length from kSeries, so
    // a higher count without a new label would leave a null pointer here, and likewise in
    // copyBox(), seriesButton() and ticks().
    ui::Label* labels[kSeries] = {&ra, &rb, &rc, &rd, &re};
    return *labels[series];
}

ui::CheckBox& DigitBoard::copyBox(int series) {
    ui::CheckBox* boxes[kSeries] = {&sa, &sb, &sc, &sd, &se};
    return *boxes[series];
}

ui::CommandButton& DigitBoard::seriesButton(int series) {
    ui::CommandButton* buttons[kSeries] = {&btna, &btnb, &btnc, &btnd, &btne};
    return *buttons[series];
}

QString DigitBoard::card_name(int index) const {
    return game().codes().code(index);
}

QString DigitBoard::doubledigit() const {
    // One quantity for every cell, empty ones too, so that a position in the list is the cell's
    // index.
    QList<qint64> q;
    q.reserve(digit::cellCount);
    for (const ui::TextBox& cell : card122)
        q << bets::quantity(cell.Text());
    return bets::betlist(game().codes(), q);
}

QString DigitBoard::limitText() {
    return QString("A series or the ticket holds at most %1: not taken!!!").arg(digit::maxQuantity);
}

// ---- series pages and copy boxes ----------------------------------------------------------------

void DigitBoard::showSeries(int series) {
    for (int s = 0; s < kSeries; ++s)
        Frame6[s].setVisible(s == series);
    // nopick_Change() fills the series named here, so it has to change along with the page.
    digitseries = series;
    ui::TextBox& first = card122[series * digit::numbersPerSeries];
    first.SetFocus();
    first.setBackColor(kGreen);
}

void DigitBoard::SALL_Click() {
    const int v = SALL.Value() == 1 ? 1 : 0;
    for (int s = 0; s < kSeries; ++s)
        copyBox(s).setValue(v);
}

digit::Ticks DigitBoard::ticks() const {
    digit::Ticks t{};
    // While copies are held no series counts as ticked, whatever the boxes show.
    if (copiesHeld_ > 0) return t;
    const ui::CheckBox* boxes[kSeries] = {&sa, &sb, &sc, &sd, &se};
    for (int s = 0; s < kSeries; ++s)
        t[std::size_t(s)] = boxes[s]->Value() == 1;
    return t;
}

// ---- cells and totals ----------------------------------------------------------------------------

QStringList DigitBoard::cellTexts() const {
    return textsOf(card122);
}

// A trial on a copy of the texts: the writes are made in order, with their copies to the ticked
// series if asked, and just the end state is tested. No control is touched, so a refusal has
// nothing to undo in the cells.
bool DigitBoard::takes(const QList<lineboxes::CellWrite>& writes, bool copies) const {
    QStringList cells = cellTexts();
    const digit::Ticks none{};
    for (const lineboxes::CellWrite& w : writes)
        cells = digit::written(std::move(cells), w.cell, w.text, copies ? ticks() : none);
    return digit::totals(cells).fits();
}

void DigitBoard::refuse(ui::TextBox& box, const QString& earlier) {
    // setText() runs the box's change handler; under this flag it notes the text and returns,
    // without a second test or message.
    puttingBack_ = true;
    box.setText(earlier);
    puttingBack_ = false;
    ui::msgbox(limitText(), ui::vbInformation, "Vexomar");
}

void DigitBoard::card122_Change(int Index) {
    ui::TextBox& cell = card122[Index];
    // The refused text was never counted, so the totals still fit the one put back.
    if (puttingBack_) {
        heldCells_[std::size_t(Index)] = cell.Text();
        return;
    }
    // A negative entry becomes its magnitude; that write runs all that follows.
    if (const std::optional<QString> fixed = lineboxes::absolutetext(cell.Text())) {
        cell.setText(*fixed);
        return;
    }
    const QString text = cell.Text();
    // An entry that would take a series or the ticket past what the fields hold is not taken. An
    // emptying is always taken.
    if (checked_ == 0 && !text.isEmpty() && !takes({{Index, text}}, true)) {
        refuse(cell, heldCells_[std::size_t(Index)]);
        return;
    }
    heldCells_[std::size_t(Index)] = text;
    // The copies have been tested together with the entry, so their handlers must not test again:
    // halfway through, the cells hold a mix of old and new stakes that is not the end state.
    ++checked_;
    // Each copy runs this handler for its own cell. A target that already has the text is passed
    // over, so copies that point back at each other come to an end.
    for (const int target : digit::copyTargets(Index, ticks()))
        if (card122[target].Text() != text) card122[target].setText(text);
    --checked_;
    if (app::session().mouseplay == 1) {
        btncard[Index].setCaption(text.isEmpty() ? card_name(Index).mid(1) : text);
        btncard[Index].setBackColor(text.isEmpty() ? kGreen : kRed);
    }
    // cleartext() empties every cell and counts once at its end.
    if (!emptying_) recount();
}

void DigitBoard::adraw_digcm2_Click() {
    recount();
}

void DigitBoard::recount() {
    std::array<double, digit::cellCount> values;
    for (int i = 0; i < digit::cellCount; ++i)
        values[std::size_t(i)] = card122[i].Val();
    // quantity_ is for a single draw; the ticket is that times the draws selected. 30 with 4 draws
    // gives qty 30 and tq 120, and with no draw selected tq is 0.
    quantity_ = digit::totals(values).quantity;
    const qint64 draws = adraw_digcm2.SelCount();
    qty.setText(fmt::plain(quantity_));
    amt.setText(fmt::amount(amount()));
    tq.setCaption(fmt::plain(quantity_ * draws));
    ta.setCaption(fmt::amount(amount() * double(draws)));
    // The copy boxes can be changed just while the ticket total is 0, that is with no stake or no
    // draw: 30 staked and nothing selected leaves them open, selecting one draw shuts them.
    const bool open = !(quantity_ * draws > 0);
    for (int s = 0; s < kSeries; ++s)
        copyBox(s).setEnabled(open);
    SALL.setEnabled(open);
}

// ---- line boxes ----------------------------------------------------------------------------------

QStringList DigitBoard::rowTexts() const {
    return textsOf(carda_2allh);
}

QStringList DigitBoard::columnTexts() const {
    return textsOf(carda_2allv);
}

void DigitBoard::lineChange(ui::TextBox& box, QString& held, const QList<lineboxes::CellWrite>& writes) {
    // The whole fill is tested before the first cell is written, so a line is taken or refused as
    // one. An emptied box is not tested.
    if (checked_ == 0 && !box.Text().isEmpty() && !takes(writes, true)) {
        refuse(box, held);
        return;
    }
    held = box.Text();
    // Each cell still copies and recounts by itself; what it leaves out is the test.
    ++checked_;
    for (const lineboxes::CellWrite& w : writes)
        card122[w.cell].setText(w.text);
    --checked_;
}

void DigitBoard::carda_2allh_Change(int Index) {
    ui::TextBox& box = carda_2allh[Index];
    // A text put back has not changed the cells, and on a clearing cleartext() empties them
    // itself, so in both cases there is nothing to fill.
    if (puttingBack_ || emptying_) {
        heldRows_[std::size_t(Index)] = box.Text();
        return;
    }
    if (const std::optional<QString> fixed = lineboxes::absolutetext(box.Text())) {
        box.setText(*fixed);
        return;
    }
    // The box already holds its new text, so rowTexts() brings it to rowFill() along with the
    // column boxes.
    lineChange(box, heldRows_[std::size_t(Index)], digit::rowFill(Index, rowTexts(), columnTexts()));
}

void DigitBoard::carda_2allv_Change(int Index) {
    ui::TextBox& box = carda_2allv[Index];
    if (puttingBack_ || emptying_) {
        heldColumns_[std::size_t(Index)] = box.Text();
        return;
    }
    if (const std::optional<QString> fixed = lineboxes::absolutetext(box.Text())) {
        box.setText(*fixed);
        return;
    }
    lineChange(box, heldColumns_[std::size_t(Index)], digit::columnFill(Index, rowTexts(), columnTexts()));
}

// ---- lucky pick ----------------------------------------------------------------------------------

void DigitBoard::nopick_Change() {
    if (puttingBack_) {
        heldPick_ = nopick.Text();
        return;
    }
    const std::optional<int> count = digit::pickCount(nopick.Text());
    if (!count) {
        // The count stays in the box; the series keeps its stakes.
        ui::msgbox("Enter Number Between 1-100", ui::vbInformation, "Vexomar");
        return;
    }
    const int s = digitseries;
    // Drawn once and used for both the test and the writing; a second draw would put stakes in
    // cells that were not tested.
    const QList<int> picks = digit::luckyPick(s, *count, *QRandomGenerator::global());
    QList<lineboxes::CellWrite> writes;
    // The emptyings come first because takes() applies the list in order: a pick emptied
    // afterwards would be lost. For series 1 that is cells 100 to 199 empty, then the picks among
    // them at 1.
    for (int k = 0; k < digit::numbersPerSeries; ++k)
        writes.append({s * digit::numbersPerSeries + k, QString()});
    for (const int cell : picks)
        writes.append({cell, "1"});
    if (checked_ == 0 && *count > 0 && !takes(writes, true)) {
        refuse(nopick, heldPick_);
        return;
    }
    heldPick_ = nopick.Text();
    ++checked_;
    for (int k = 0; k < digit::numbersPerSeries; ++k) {
        ui::TextBox& cell = card122[s * digit::numbersPerSeries + k];
        cell.setText(QString());
        cell.setBackColor(theme::white);
    }
    for (const int cell : picks) {
        card122[cell].setBackColor(kGreen);
        card122[cell].setText("1");
    }
    --checked_;
}

// ---- keys -----------------------------------------------------------------------------------------

bool DigitBoard::locked() const {
    return entryLocked();
}

void DigitBoard::keyDown(ui::TextBox& box, int& KeyCode, int Shift, const boardmoves::Box& from) {
    stakes_.keyDown(box, KeyCode, Shift, from, game().moves(), {card122, carda_2allh, carda_2allv});
}

// ---- chips and buttons ---------------------------------------------------------------------------

void DigitBoard::chips_Click(int Index) {
    chip_ = StakeBox::pickChip(chips, Index, selchip);
}

void DigitBoard::chipOn(ui::TextBox& box, int Button) {
    StakeBox::chipOn(box, Button, chip_);
}

void DigitBoard::btncard_MouseDown(int Index, int Button, int, float, float) {
    if (locked()) return;
    chipOn(card122[Index], Button);
    // The chip has changed the cell's text and its change handler has run by now. That handler
    // sets the caption only when mouseplay is 1, so it is set here as well; after a refused stake
    // it shows the text put back.
    if (Button == ui::vbLeftButton && !card122[Index].Text().isEmpty())
        btncard[Index].setCaption(card122[Index].Text());
}

void DigitBoard::allhori_MouseDown(int Index, int Button, int, float, float) {
    if (!locked()) chipOn(carda_2allh[Index], Button);
}

void DigitBoard::allver_MouseDown(int Index, int Button, int, float, float) {
    if (!locked()) chipOn(carda_2allv[Index], Button);
}

// ---- members the lobby calls -----------------------------------------------------------------------

// Every text box emptied, the ticket fields last. The end is that of emptying each box in turn with
// all its change handling (every cell and line box empty, the totals those of an empty board), in
// one count instead of one for every cell that a line box refills on its way.
void DigitBoard::cleartext() {
    emptying_ = true;
    // With the flag up the line boxes note their text without refilling cells, so the cells
    // emptied next stay empty.
    for (ui::ControlArray<ui::TextBox>* a : {&carda_2allh, &carda_2allv})
        for (ui::TextBox& box : *a)
            box.setText(QString());
    for (ui::TextBox& cell : card122)
        cell.setText(QString());
    emptying_ = false;
    recount();
    // recount() has just written its zeros into qty and amt, so they are emptied after it.
    for (ui::TextBox* box : {&nopick, &qty, &amt})
        box->setText(QString());
}

void DigitBoard::clearBoxes() {
    // The ticks go first, so that emptying the cells has nothing to copy.
    SALL.setValue(0);
    for (int s = 0; s < kSeries; ++s)
        copyBox(s).setValue(0);
    cleartext();
}

QStringList DigitBoard::addStakes(const QString& text) {
    const bets::Placement p = bets::placement(game().codes(), gtype(), text);
    QList<lineboxes::CellWrite> writes;
    std::array<qint64, digit::cellCount> added{};
    // The text may name a cell more than once, so its stakes are summed before the test: a cell at
    // 10 with 3 and 4 to come is tested at 17.
    for (const bets::Stake& s : p.stakes)
        added[std::size_t(s.cell)] += s.quantity;
    for (int i = 0; i < digit::cellCount; ++i)
        if (added[std::size_t(i)] > 0)
            writes.append({i, fmt::plain(qint64(card122[i].Val()) + added[std::size_t(i)])});
    // The stakes are taken all or none, and tested without copies as they will be written without
    // them. The skipped entries go back to the caller either way.
    if (!takes(writes, false)) {
        ui::msgbox(limitText(), ui::vbInformation, "Vexomar");
        return p.skipped;
    }
    // The boxes stay unticked afterwards, so later entries are not copied until a box is ticked
    // again.
    SALL.setValue(0);
    for (int s = 0; s < kSeries; ++s)
        copyBox(s).setValue(0);
    ++copiesHeld_;
    ++checked_;
    // The cell is read afresh for each stake, so a repeated cell adds up: 10, then 13, then 17.
    for (const bets::Stake& s : p.stakes)
        card122[s.cell].setText(fmt::plain(qint64(card122[s.cell].Val()) + s.quantity));
    --checked_;
    --copiesHeld_;
    return p.skipped;
}

void DigitBoard::doubleStakes() {
    QList<lineboxes::CellWrite> writes;
    for (int i = 0; i < digit::cellCount; ++i)
        if (const double v = card122[i].Val(); v > 0) writes.append({i, fmt::plain(qint64(v) * 2)});
    if (!takes(writes, false)) {
        ui::msgbox(limitText(), ui::vbInformation, "Vexomar");
        return;
    }
    // The ticks stay set here, so copying has to be held: otherwise the double in one series could
    // be written over the stake of another.
    ++copiesHeld_;
    ++checked_;
    for (const lineboxes::CellWrite& w : writes)
        card122[w.cell].setText(w.text);
    --checked_;
    --copiesHeld_;
}

// ---- the rolling result ------------------------------------------------------------------------------

void DigitBoard::startRoll(const QString& code, const QTime& drawTime) {
    roll_ = digit::Roll(code);
    rolling_ = true;
    // A draw without a valid time keeps the time already shown.
    if (drawTime.isValid()) rtime.setCaption(fmt::time12pad(drawTime));
}

bool DigitBoard::rollTick() {
    // True means that nothing is left to roll, so a call with no roll under way answers true at
    // once.
    if (!rolling_) return true;
    for (const digit::Roll::Show& s : roll_.step(*QRandomGenerator::global()))
        resultLabel(s.series).setCaption(s.text);
    // The last texts are on the labels before the end is reported.
    if (!roll_.done()) return false;
    rolling_ = false;
    return true;
}

} // namespace boards
