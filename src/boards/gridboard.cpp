#include "gridboard.h"
#include "app/theme.h"
#include "boardentry.h"
#include "boardlayout.h"

#include "app/services.h"
#include "app/session.h"
#include "cardart.h"
#include "platform/os/clock.h"
#include "shared/bettext.h"
#include "shared/cellcodes.h"
#include "shared/drawplan.h"
#include "shared/formats.h"
#include "shared/lineboxes.h"
#include "shared/resultstrip.h"

#include <QRandomGenerator>

#include <QDir>
#include <QFileInfo>

namespace boards {

namespace {

// The rows of the template's results strip, from one row's top to the next.
constexpr double kStripRowPitch = 1500;

// Suits on screen from the left: clubs, diamonds, hearts, spades (suit index in S, H, C, D).
const int kSuitsOnScreen[4] = {2, 3, 1, 0};

int cellCount(const GridSpec& s) {
    return int(s.ranks.size()) * 4;
}

// The highest index of the cell array (the spare cell 0 of a board counted from 1 included).
int lastIndex(const GridSpec& s) {
    const lineboxes::LineGrid g = s.grid();
    return g.first + g.rows * g.columns - 1;
}

// The line boxes and their buttons: rows and columns of the grid; on screen the buttons beside the
// lines (`horiall`) and under them (`verall`).
int sideButtons(const GridSpec& s) {
    if (!s.templateLines()) return 0;
    return s.shape == GridShape::SuitRows ? s.grid().columns : s.grid().rows;
}
int bottomButtons(const GridSpec& s) {
    if (!s.templateLines()) return 0;
    return s.shape == GridShape::SuitRows ? s.grid().rows : s.grid().columns;
}
int rowBoxes(const GridSpec& s) {
    return s.templateLines() ? s.grid().rows : 0;
}
int columnBoxes(const GridSpec& s) {
    return s.templateLines() ? s.grid().columns : 0;
}

const draws::drawplan& planOf(const GridSpec& s) {
    return games::game(s.game).plan;
}

// The board's own cell-code table.
const cells::CodeTable& codesOf(const GridSpec& s) {
    return games::game(s.game).codes();
}

} // namespace

GridBoard::GridBoard(GridSpec spec)
    : LobbyBoard(spec.game),
      picture(this, "picture", 0, spec.shape == GridShape::RankRows ? cellCount(spec) - 1 : -1),
      cells(this, "cells", 0, lastIndex(spec)), btncard(this, "btncard", 0, lastIndex(spec)),
      allh(this, "allh", spec.lineBase(), spec.lineBase() + rowBoxes(spec) - 1),
      allv(this, "allv", spec.lineBase(), spec.lineBase() + columnBoxes(spec) - 1),
      horiall(this, "horiall", spec.lineBase(), spec.lineBase() + sideButtons(spec) - 1),
      verall(this, "verall", spec.lineBase(), spec.lineBase() + bottomButtons(spec) - 1),
      chips(this, "chips", 0, 8), total(this, "total", 0, 1), resultcard(&strip, "resultcard", 1, spec.strip),
      resulttime(&strip, "resulttime", 1, spec.strip), spec_(std::move(spec)) {
    setBorderStyle(ui::vbBSNone);
    Move(0, 2205, 15360, 9030);
    setBackColor(theme::felt);
    setKeyPreview(true);
    // A board of another shape lays itself out.
    if (spec_.shape == GridShape::RankRows) layout();

    cells.Change = [this](int Index) { cells_Change(Index); };
    cells.KeyPress = [this](int Index, int& KeyAscii) { cells_KeyPress(Index, KeyAscii); };
    cells.GotFocus = [this](int Index) { cells_GotFocus(Index); };
    cells.LostFocus = [this](int Index) { cells_LostFocus(Index); };
    cells.MouseDown = [this](int Index, int Button, int Shift, float X, float Y) {
        cells_MouseDown(Index, Button, Shift, X, Y);
    };
    cells.KeyDown = [this](int Index, int& KeyCode, int Shift) { cells_KeyDown(Index, KeyCode, Shift); };
    allh.Change = [this](int Index) { allh_Change(Index); };
    allv.Change = [this](int Index) { allv_Change(Index); };
    allh.KeyDown = [this](int Index, int& KeyCode, int Shift) {
        lines_KeyDown(allh[Index], KeyCode, Shift, boardmoves::rowbox(Index));
    };
    allv.KeyDown = [this](int Index, int& KeyCode, int Shift) {
        lines_KeyDown(allv[Index], KeyCode, Shift, boardmoves::columnbox(Index));
    };
    for (ui::ControlArray<ui::TextBox>* a : {&allh, &allv})
        stakes_.fit(*a, theme::lineBox);
    chips.Click = [this](int Index) { chips_Click(Index); };
    btncard.MouseDown = [this](int Index, int Button, int Shift, float X, float Y) {
        btncard_MouseDown(Index, Button, Shift, X, Y);
    };
    horiall.MouseDown = [this](int Index, int Button, int Shift, float X, float Y) {
        horiall_MouseDown(Index, Button, Shift, X, Y);
    };
    verall.MouseDown = [this](int Index, int Button, int Shift, float X, float Y) {
        verall_MouseDown(Index, Button, Shift, X, Y);
    };
    lp.Click = [this] { lp_Click(); };
    adraw.Click = [this] { adraw_Click(); };
    VScroll.Change = [this] { VScroll_Change(); };
    VScroll.Scroll = [this] { VScroll_Change(); };
    setTabOrder();
}

GridBoard::GridBoard(games::GameId id) : GridBoard(gridRow(id)) {}

void GridBoard::setTabOrder() {
    int t = 0;
    for (const TabRun& run : spec_.tabOrder) {
        const int step = run.last < run.first ? -1 : 1;
        for (int i = run.first;; i += step) {
            tabStop(run.part, i).setTabIndex(t++);
            if (i == run.last) break;
        }
    }
}

ui::Control& GridBoard::tabStop(TabPart part, int index) {
    switch (part) {
    case TabPart::DrawList:
        return adraw;
    case TabPart::LuckyPick:
        return lp;
    case TabPart::Total:
        return total[index];
    case TabPart::Cell:
        return cells[index];
    case TabPart::RowBox:
        return allh[index];
    case TabPart::ColumnBox:
        return allv[index];
    case TabPart::CellButton:
        return btncard[index];
    case TabPart::SideButton:
        return horiall[index];
    case TabPart::BottomButton:
        break;
    }
    return verall[index];
}

void GridBoard::layout() {
    layoutGrid();
    layoutChipsAndTotals();
    layoutClock();
    layoutWinFrame();
    layoutStrip();
}

// The price and the win over the board; the board: each rank's row of card pictures over their
// cells, its row box at the right, the column boxes under the last row.
void GridBoard::layoutGrid() {
    const int rows = int(spec_.ranks.size());
    const double top = 2220, rowHeight = 5400.0 / rows, cellHeight = 405;
    const double pictureHeight = std::min(1500.0, rowHeight - cellHeight - 90);
    const double pictureWidth = std::min(1080.0, pictureHeight * 0.72);
    const cells::CodeTable& codes = codesOf(spec_);
    const QColor green(0x2E, 0x9E, 0x4F);
    captions({{lblmrp, 240, 300, 900, 420, "MRP:-", 12, true, Qt::white},
              {MRP, 1140, 300, 1080, 420, game().priceText(), 12, true, theme::gold},
              {lblwin, 2400, 300, 2400, 420, spec_.winText, 12, true, theme::gold}});
    for (int r = 0; r < rows; ++r) {
        const int rank = spec_.rowsOnScreen[r];
        const double y = top + r * rowHeight, cellTop = y + pictureHeight + 45;
        for (int c = 0; c < 4; ++c) {
            const int i = rank * 4 + kSuitsOnScreen[c];
            const double x = 240 + c * 1260;
            ui::lay({{picture[i], x + (1140 - pictureWidth) / 2, y, pictureWidth, pictureHeight},
                     {cells[i], x, cellTop, 1140, cellHeight},
                     {btncard[i], x, cellTop, 1140, cellHeight, codes.code(i), 10, true, {}, green}},
                    ui::LayoutUnit::Twips, theme::font);
            picture[i].setStretch(true);
            picture[i].setPicture(
                cardPicture(codes.code(i), QSize(int(pictureWidth / 15), int(pictureHeight / 15))));
        }
        ui::lay({{allh[rank], 5280, cellTop, 810, cellHeight},
                 {horiall[rank], 5280, cellTop, 810, cellHeight, "<<"}});
    }
    const double bottom = top + rows * rowHeight + 60;
    for (int c = 0; c < 4; ++c)
        ui::lay({{allv[kSuitsOnScreen[c]], 240.0 + c * 1260, bottom, 1140, 405},
                 {verall[kSuitsOnScreen[c]], 240.0 + c * 1260, bottom, 1140, 405, "^"}});
    for (ui::ControlArray<ui::CommandButton>* a : {&horiall, &verall})
        for (ui::CommandButton& b : *a) {
            b.setFont(theme::font, 10, true);
            b.setBackColor(green);
        }
    // The second caption heads the column of row boxes, clear of the totals under the board.
    captions({{lblallh, 5280, bottom, 810, 390, "ALL", 11, true, Qt::white},
              {lblallv, 5280, top + pictureHeight + 45 - 360, 810, 345, "ALL", 11, true, Qt::white}});
    for (ui::Label* l : {&lblallh, &lblallv})
        l->setAlignment(ui::vbCenter);
    for (int i = 0; i < cellCount(spec_); ++i) {
        cells[i].setFont(theme::font, 12, true);
        cells[i].setAlignment(ui::vbCenter);
        cells[i].setBackColor(theme::white);
        cells[i].setNoPaste(true);
    }
    for (int i = 0; i < rows; ++i)
        allh[i].setBackColor(theme::lineBox);
    for (int i = 0; i < 4; ++i)
        allv[i].setBackColor(theme::lineBox);
    for (int i = 0; i < rows; ++i)
        allh[i].setNoPaste(true);
    for (int i = 0; i < 4; ++i)
        allv[i].setNoPaste(true);
}

// The chips over the board, the lucky pick and the draw list; the totals under it.
void GridBoard::layoutChipsAndTotals() {
    layChips(chips, {.left = 240, .top = 750, .pitch = 540, .side = 500, .pictureSide = 34});
    selchip.setCaption("1");
    selchip.setVisible(false);
    ui::lay({{lp, 240, 1440, 900, 480, "LP", 11, true},
             {adraw, 5055, 675, 1530, 1410, {}, 9},
             {total[0], 1020, 8475, 1080, 405, {}, 11, true, {}, theme::totals},
             {total[1], 2940, 8475, 1200, 405, {}, 11, true, {}, theme::totals}},
            ui::LayoutUnit::Twips, theme::font);
    adraw.setMultiSelect(ui::vbMultiSelectSimple);
    for (int i = 0; i < 2; ++i) {
        total[i].setLocked(true);
        total[i].setTabStop(false);
    }
    // The whole board's totals stand on one line between the column boxes' row and the amounts'
    // row, touching neither.
    captions({{lblqty, 240, 8475, 780, 420, " QTY.", 11, true, Qt::white},
              {lblamt, 2160, 8475, 780, 420, " AMT.", 11, true, Qt::white},
              {lbltq, 4200, 8085, 900, 390, "T.QTY:", 10, true, Qt::white},
              {tq, 5100, 8085, 1440, 390, "0", 10, true, Qt::white},
              {lblta, 4200, 8475, 900, 420, "T. AMT:", 10, true, Qt::white},
              {ta, 5100, 8475, 1440, 420, "0", 10, true, Qt::white}});
}

// Middle: the draw, its countdown and the result movie; the total win under it.
void GridBoard::layoutClock() {
    const QColor white = Qt::white, gold = theme::gold;
    captions({{lblgame, 6720, 240, 1260, 420, "GAME :-", 13, true, white},
              {game_name, 7980, 240, 2400, 420, gtype() + "_10", 13, true, gold},
              {lbltime, 6720, 720, 1260, 420, "TIME :-", 13, true, white},
              {CDRAW_TIME, 7980, 720, 2400, 420, "00:00:00 PM", 13, true, gold},
              {lbldraw, 6720, 1200, 1500, 420, "DRAW NO.", 13, true, white},
              {cdrawno, 7980, 1200, 1200, 420, "00", 13, true, gold},
              {H, 7680, 1800, 900, 720, "xx", 24, true, white},
              {sep1, 8580, 1800, 240, 720, ":", 24, true, white},
              {M, 8820, 1800, 900, 720, "xx", 24, true, white},
              {sep2, 9720, 1800, 240, 720, ":", 24, true, white},
              {S, 9960, 1800, 900, 720, "xx", 24, true, white},
              {totwin, 6720, 8475, 5160, 420, "Total Win:0.00", 13, true, gold}});
    for (ui::Label* l : {&H, &M, &S, &sep1, &sep2})
        l->setAlignment(ui::vbCenter);
    c1.Move(6720, 2640, 5160, 5640);
    c1.setLoop(false);
}

// The win frame, placed over the winning cell when a result comes.
void GridBoard::layoutWinFrame() {
    ui::lay({{frmfire, 0, 0, 1140, 1260, {}, 0, false, {}, QColor(0xB0, 0x1E, 0x1E)},
             {winqty, 60, 60, 1020, 405, {}, 13, true, theme::gold},
             {frmres, 60, 465, 1020, 405, {}, 13, true, theme::gold},
             {smoke, 0, 0, 1140, 1260}},
            ui::LayoutUnit::Twips, theme::font);
    frmfire.setBorderStyle(ui::vbFixedSingle);
    frmfire.setVisible(false);
    // It stands over the winning cell's button and what lies below it while the effect plays; the
    // board takes stakes again then, so a click goes through it to the button under it.
    frmfire.setPointerThrough(true);
    for (ui::Label* l : {&winqty, &frmres}) {
        l->setAlignment(ui::vbCenter);
        l->setBackStyle(ui::vbTransparent);
    }
    smoke.setLoop(false);
    last_result.setCaption("8:50:00 AM");
    last_result.setVisible(false);
}

// Right: the results strip, three slots a row, one per draw of the day. Its frame is as high as
// the board, whose bottom would cut the last pixel row of a taller frame.
void GridBoard::layoutStrip() {
    const QColor back(0x06, 0x2A, 0x16);
    ui::lay({{stripWindow, 12000, 0, 3360, 9030, {}, 0, false, {}, back},
             {strip, 0, 0, 3150, 72270, "RESULT", 0, false, {}, back},
             {VScroll, 3150, 0, 210, 9030}});
    stripWindow.setBorderStyle(ui::vbBSNone);
    strip.setBorderStyle(ui::vbBSNone);
    const draws::drawplan& plan = planOf(spec_);
    stripRowPitch_ = kStripRowPitch;
    for (int n = 1; n <= spec_.strip; ++n) {
        const int row = (n - 1) / 3, col = (n - 1) % 3;
        const double x = col == 0 ? 60 : col == 1 ? 1095 : 2115, y = 45 + row * kStripRowPitch;
        resultcard[n].Move(x, y, 960, 930);
        resultcard[n].setStretch(true);
        resultcard[n].setFit(ui::PictureFit::Fill); // a result fills its slot
        captions({{resulttime[n], x + 15, y + 960, 945, 390, strip::slotlabel(plan, n), 9, true, Qt::white}});
        resulttime[n].setAlignment(ui::vbCenter);
    }
    VScroll.setMax(strip::scrollmax);
    VScroll.setSmallChange(750);
    VScroll.setLargeChange(3000);
}

void GridBoard::Form_Load() {
    loadBoard([this] { showResults(); }, {&btncard, &horiall, &verall});
    ladder();
}

// Today's local results of this game and price: pictures into the strip, the last time kept.
void GridBoard::showResults() {
    db::Recordset rs = todaysResults();
    for (; !rs.eof(); rs.moveNext()) {
        // Results may be stored in lower case; the code table and the pictures are in capitals.
        showResultPicture(rs["DRAW_NO"].toInt(), fmt::trim(rs["RESULT"].toString()).toUpper());
        const QTime t = fmt::parseTime(rs["DRAW_TIME"].toString());
        if (t.isValid()) {
            last_result.setCaption(fmt::time24(t));
            drawState().setLastResult(t);
        }
    }
}

void GridBoard::ladder() {
    VScroll.setValue(strip::scrollvalue(spec_.ladder(planOf(spec_)), os::Clock::time()));
}

void GridBoard::VScroll_Change() {
    VScroll.setMax(spec_.scrollMax);
    // The ladder's values are places of the design layout: on a taller screen the strip's rows
    // stand further apart, and so does the place that shows a row.
    const float top = strip::striptop(VScroll.Value(), spec_.stripLength, ui::scaley, spec_.scrollMax);
    strip.setTop(strip::wholerowtop(top, stripRowPitch_ * ui::scaley));
}

QString GridBoard::betText() {
    QList<qint64> q;
    for (int i = firstCell(); i <= lastCell(); ++i)
        q << bets::quantity(cells[i].Text());
    return bets::betlist(codesOf(spec_), q);
}

QString GridBoard::card_name(int index) const {
    return codesOf(spec_).code(index);
}

void GridBoard::cleartext() {
    for (ui::TextBox& cell : cells)
        cell.setText(QString());
    cells[spec_.startCell].setBackColor(theme::focus);
}

void GridBoard::cells_Change(int Index) {
    if (const auto fixed = fmt::unsignedtext(cells[Index].Text(), fmt::Fraction::Dropped))
        cells[Index].setText(*fixed);
    const int d = adraw.SelCount();
    if (app::session().mouseplay == 1)
        btncard[Index].setCaption(cells[Index].Text().isEmpty() ? card_name(Index) : cells[Index].Text());
    qint64 quantity = 0;
    for (int i = firstCell(); i <= lastCell(); ++i)
        quantity += qint64(fmt::val(cells[i].Text()));
    quantity_ = quantity;
    total[0].setText(fmt::plain(quantity));
    total[1].setText(fmt::amount(amount()));
    tq.setCaption(fmt::plain(quantity * d));
    ta.setCaption(fmt::plain(qint64(d * fmt::val(total[1].Text()))));
}

void GridBoard::adraw_Click() {
    cells_Change(0);
}

void GridBoard::cells_KeyPress(int Index, int& KeyAscii) {
    stakes_.keyPress(cells[Index], KeyAscii);
}

void GridBoard::cells_GotFocus(int Index) {
    stakes_.gotFocus(cells[Index]);
}

void GridBoard::cells_LostFocus(int Index) {
    cells[Index].setBackColor(theme::white);
}

void GridBoard::cells_MouseDown(int Index, int Button, int, float, float) {
    StakeBox::rightLock(cells[Index], Button);
}

} // namespace boards

namespace boards {

bool GridBoard::locked() const {
    return entryLocked(spec_.lockAlways);
}

const boardmoves::MoveTable& GridBoard::moves() const {
    return game().moves();
}

QStringList GridBoard::rowTexts() const {
    return textsOf(allh);
}

QStringList GridBoard::columnTexts() const {
    return textsOf(allv);
}

void GridBoard::allh_Change(int Index) {
    if (const auto fixed = lineboxes::absolutetext(allh[Index].Text())) allh[Index].setText(*fixed);
    for (const lineboxes::CellWrite& w :
         lineboxes::rowfill(spec_.grid(), Index - spec_.lineBase(), rowTexts(), columnTexts()))
        cells[w.cell].setText(w.text);
}

void GridBoard::allv_Change(int Index) {
    if (const auto fixed = lineboxes::absolutetext(allv[Index].Text())) allv[Index].setText(*fixed);
    for (const lineboxes::CellWrite& w :
         lineboxes::columnfill(spec_.grid(), Index - spec_.lineBase(), rowTexts(), columnTexts()))
        cells[w.cell].setText(w.text);
}

// The paste guard and the arrow-key moves, the same in every box of the board.
void GridBoard::lines_KeyDown(ui::TextBox& box, int& KeyCode, int Shift, const boardmoves::Box& from) {
    stakes_.keyDown(box, KeyCode, Shift, from, moves(), {cells, allh, allv});
}

void GridBoard::cells_KeyDown(int Index, int& KeyCode, int Shift) {
    lines_KeyDown(cells[Index], KeyCode, Shift, boardmoves::cell(Index));
}

void GridBoard::chips_Click(int Index) {
    chip_ = StakeBox::pickChip(chips, Index, selchip);
}

void GridBoard::chipOn(ui::TextBox& box, int Button) {
    StakeBox::chipOn(box, Button, chip_);
}

void GridBoard::btncard_MouseDown(int Index, int Button, int, float, float) {
    if (locked()) return;
    chipOn(cells[Index], Button);
    if (Button == ui::vbLeftButton) btncard[Index].setCaption(cells[Index].Text());
}

// The buttons beside the lines act on the boxes beside them, those under the columns on the boxes
// under them.
void GridBoard::horiall_MouseDown(int Index, int Button, int, float, float) {
    if (!locked()) chipOn(spec_.shape == GridShape::SuitRows ? allv[Index] : allh[Index], Button);
}

void GridBoard::verall_MouseDown(int Index, int Button, int, float, float) {
    if (!locked()) chipOn(spec_.shape == GridShape::SuitRows ? allh[Index] : allv[Index], Button);
}

int GridBoard::lprnd() const {
    return firstCell() + int(QRandomGenerator::global()->bounded(lastCell() - firstCell() + 1));
}

void GridBoard::lp_Click() {
    if (locked()) return;
    for (ui::TextBox* box : textBoxes())
        box->setText(QString());
    const int k = lprnd();
    cells[k].SetFocus();
    cells[k].setBackColor(theme::focus);
    cells[k].setText("1");
}

} // namespace boards

namespace boards {

ui::Control* GridBoard::winAnchor(int cell) {
    return cell >= firstCell() && cell <= lastCell() ? &btncard[cell] : nullptr;
}

// Only a code of this game names a picture file.
void GridBoard::showResultPicture(int slot, const QString& code) {
    if (slot < 1 || slot > spec_.strip || !codesOf(spec_).contains(code)) return;
    resultcard[slot].setPicture(ui::LoadPicture(app::programFolder() + "/card image/" + code + ".jpg"));
}

} // namespace boards
