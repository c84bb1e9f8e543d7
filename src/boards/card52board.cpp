#include "card52board.h"
#include "boardentry.h"
#include "boardlayout.h"

#include "app/theme.h"
#include "cardart.h"
#include "shared/cellcodes.h"
#include "shared/formats.h"
#include "shared/resultstrip.h"

namespace boards {

namespace {

// Suits on screen from the left, as suit rows of the grid (S, H, C, D): clubs, diamonds, hearts, spades.
const int kSuitsAcross[4] = {2, 3, 1, 0};
// The columns' left edges, the rank boxes' column last.
const double kColumnLeft[5] = {570, 1425, 2280, 3135, 4035};
constexpr double kBoxWidth = 645, kBoxHeight = 480;
// Rank lines from the ace at 660 to the king at 7695; the suit boxes under them.
constexpr double kFirstLine = 660, kLastLine = 7695, kSuitLine = 8370;

double lineTop(int rank) {
    return kFirstLine + rank * (kLastLine - kFirstLine) / 12;
}

// The results strip: four slots a row; the rows' tops follow the strip's uneven spacing, which
// the scroll ladder's values are measured on.
const double kSlotLeft[4] = {60, 1290, 2550, 3795};
const double kSlotRowTop[36] = {45,    1440,  2895,  4320,  5745,  7155,  8565,  10005, 11430,
                                12855, 14295, 15750, 17205, 18645, 20085, 21510, 22965, 24420,
                                25845, 27285, 28725, 30150, 31605, 33030, 34470, 35910, 37335,
                                38790, 40245, 41670, 43110, 44550, 45990, 47430, 48870, 50340};

GridSpec card52spec(games::GameId id, const QString& winText, const QList<TabRun>& tabOrder) {
    GridSpec s{id, "A23456789TJQK", {}, 27, 144, winText};
    s.shape = GridShape::SuitRows;
    s.ladder = strip::fortyminuteladder;
    s.scrollMax = strip::card52scrollmax;
    s.stripLength = strip::card52striplength;
    s.focus = theme::stakeFocus;
    s.tabOrder = tabOrder;
    return s;
}

} // namespace

Card52Board::Card52Board(games::GameId id, const Card52Look& look)
    : GridBoard(card52spec(id, look.winText, look.tabOrder)), lblrank(this, "lblrank", 1, 13),
      card52img(this, "card52img", 8, 11) {
    layout(look);
    // A rank box locks itself while the pointer moves over it with the right button alone held,
    // and unlocks on any other movement; pressing a button on it changes nothing.
    allv.MouseDown = [](int, int, int, float, float) {};
    allv.MouseMove = [this](int Index, int Button, int, float, float) {
        StakeBox::rightLock(allv[Index], Button);
    };
}

Card52Board::Card52Board(games::GameId id) : Card52Board(id, card52Look(id)) {}

QString Card52Board::winText(double total) const {
    // The total as a plain number, without fixed decimals ("180", "45").
    return fmt::number(total);
}

void Card52Board::layout(const Card52Look& look) {
    setBackColor(look.back);
    gridpanel.Move(120, 60, 4680, 8880);
    gridpanel.setFillStyle(ui::vbFSSolid);
    gridpanel.setFillColor(look.panel);
    gridpanel.setBorderStyle(ui::vbBSTransparent);
    gridpanel.ZOrder(1);
    layoutGrid();
    layoutLines();
    layoutWinFrame();
    layoutClock();
    layoutChipsAndTotals();
    layoutStrip(look);
}

// The grid: rank captions, suit pictures, cells with their buttons.
void Card52Board::layoutGrid() {
    const cells::CodeTable& codes = game().codes();
    const lineboxes::LineGrid grid = spec().grid();
    const QString rankLetters = "A23456789TJQK";
    for (int r = 0; r < grid.columns; ++r) {
        captions({{lblrank[r + 1], 180, lineTop(r), 360, kBoxHeight, QString(rankLetters[r]), 13, true,
                   Qt::white}});
        lblrank[r + 1].setAlignment(ui::vbCenter);
    }
    const int kSuitImage[4] = {9, 8, 10, 11}; // clubs, diamonds, hearts, spades from the left
    for (int c = 0; c < 4; ++c) {
        ui::Image& img = card52img[kSuitImage[c]];
        ui::lay({{img, kColumnLeft[c] + (kBoxWidth - 420) / 2, 150, 420, 420}});
        img.setStretch(true);
        img.setPicture(suitPicture(QString("SHCD")[kSuitsAcross[c]], QSize(28, 28)));
    }
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < grid.columns; ++r) {
            const int i = grid.cell(kSuitsAcross[c], r);
            ui::lay({{cells[i], kColumnLeft[c], lineTop(r), kBoxWidth, kBoxHeight},
                     {btncard[i], kColumnLeft[c], lineTop(r), kBoxWidth, kBoxHeight, codes.code(i)}});
        }
    // The spare cell and its button stand outside the grid and are never seen.
    ui::lay({{cells[0], 0, 0, kBoxWidth, kBoxHeight}, {btncard[0], 0, 0, kBoxWidth, kBoxHeight, "AC"}});
    cells[0].setVisible(false);
    cells[0].setTabStop(false);
    btncard[0].setVisible(false);
    for (ui::CommandButton& b : btncard) {
        b.setFont(theme::font, 9, true);
        b.setStyle(ui::vbButtonGraphical); // drawn in its own colour
        b.setBackColor(theme::cellButton);
    }
    for (ui::TextBox& cell : cells) {
        cell.setFont(theme::font, 12, true);
        cell.setAlignment(ui::vbCenter);
        cell.setBackColor(theme::white);
        cell.setNoPaste(true);
    }
}

// The rank boxes at the right of the grid, the suit boxes under it, with their buttons and captions.
void Card52Board::layoutLines() {
    const lineboxes::LineGrid grid = spec().grid();
    for (int r = 0; r < grid.columns; ++r)
        ui::lay({{allv[grid.first + r], kColumnLeft[4], lineTop(r), kBoxWidth, kBoxHeight},
                 {horiall[grid.first + r], kColumnLeft[4], lineTop(r), kBoxWidth, kBoxHeight, "<<"}});
    for (int c = 0; c < 4; ++c)
        ui::lay(
            {{allh[grid.first + kSuitsAcross[c]], kColumnLeft[c], kSuitLine, kBoxWidth, kBoxHeight},
             {verall[grid.first + kSuitsAcross[c]], kColumnLeft[c], kSuitLine, kBoxWidth, kBoxHeight, "^"}});
    for (ui::ControlArray<ui::TextBox>* a : {&allh, &allv})
        for (ui::TextBox& box : *a) {
            box.setFont(theme::font, 12, true);
            box.setAlignment(ui::vbCenter);
            box.setBackColor(theme::lineBox);
            box.setNoPaste(true);
        }
    for (ui::ControlArray<ui::CommandButton>* a : {&horiall, &verall})
        for (ui::CommandButton& b : *a) {
            b.setFont(theme::font, 10, true);
            b.setStyle(ui::vbButtonGraphical);
            b.setBackColor(theme::lineButton);
        }
    captions({{lblallv, kColumnLeft[4], 180, kBoxWidth, 420, "ALL", 11, true, Qt::white},
              {lblallh, 150, kSuitLine, 420, kBoxHeight, "ALL", 11, true, Qt::white}});
    lblallv.setAlignment(ui::vbCenter);
    ui::lay({{lp, kColumnLeft[4], kSuitLine, kBoxWidth, kBoxHeight, "LP", 11, true, {}, theme::lineButton}},
            ui::LayoutUnit::Twips, theme::font);
    lp.setStyle(ui::vbButtonGraphical);
}

// The win frame, laid over the winning cell's button.
void Card52Board::layoutWinFrame() {
    ui::lay({{frmfire, 0, 0, 1290, 960, {}, 0, false, {}, theme::cellButton},
             {winqty, 30, 30, 1200, 405, {}, 13, true, theme::black},
             {frmres, 30, 465, 1200, 405, {}, 13, true, theme::red},
             {smoke, 0, 0, 1290, 960}},
            ui::LayoutUnit::Twips, theme::font);
    frmfire.setBorderStyle(ui::vbFixedSingle);
    frmfire.setVisible(false);
    // Clicks go through it to the buttons it lies over, which take stakes again while it is up.
    frmfire.setPointerThrough(true);
    for (ui::Label* l : {&winqty, &frmres}) {
        l->setAlignment(ui::vbCenter);
        l->setBackStyle(ui::vbTransparent);
    }
    smoke.setLoop(false);
}

// Middle: the draw, its countdown and the card reel.
void Card52Board::layoutClock() {
    const QColor white = Qt::white, gold = theme::gold;
    captions({{lblgame, 4920, 120, 1260, 420, "GAME :-", 13, true, white},
              {game_name, 6180, 120, 2700, 420, gtype() + "_1", 13, true, gold},
              {lbltime, 4920, 570, 1260, 420, "TIME :-", 13, true, white},
              {CDRAW_TIME, 6180, 570, 2700, 420, "00:00:00 PM", 13, true, gold},
              {lbldraw, 4920, 1020, 1560, 420, "DRAW NO.", 13, true, white},
              {cdrawno, 6480, 1020, 1200, 420, "00", 13, true, gold},
              {H, 5700, 1500, 900, 720, "xx", 24, true, white},
              {sep1, 6600, 1500, 240, 720, ":", 24, true, white},
              {M, 6840, 1500, 900, 720, "xx", 24, true, white},
              {sep2, 7740, 1500, 240, 720, ":", 24, true, white},
              {S, 7980, 1500, 900, 720, "xx", 24, true, white}});
    for (ui::Label* l : {&H, &sep1, &M, &sep2, &S})
        l->setAlignment(ui::vbCenter);
    c1.Move(4920, 2340, 5160, 4560);
    c1.setLoop(false);
}

// Under the reel: the chips and the totals.
void Card52Board::layoutChipsAndTotals() {
    layChips(chips, {.left = 4920, .top = 7020, .pitch = 570, .side = 500, .pictureSide = 34});
    selchip.setCaption("1");
    selchip.setVisible(false);
    const QColor white = Qt::white;
    captions({{lblqty, 4920, 7650, 780, 420, "QTY.", 11, true, white},
              {lblamt, 6900, 7650, 780, 420, "AMT.", 11, true, white},
              {lbltq, 4920, 8190, 900, 420, "T.QTY:", 11, true, white},
              {tq, 5820, 8190, 1080, 420, "0", 11, true, white},
              {lblta, 6900, 8190, 900, 420, "T.AMT:", 11, true, white},
              {ta, 7800, 8190, 1800, 420, "0", 11, true, white}});
    ui::lay({{total[0], 5700, 7650, 1080, 405, {}, 11, true, {}, theme::totals},
             {total[1], 7680, 7650, 1320, 405, {}, 11, true, {}, theme::totals}},
            ui::LayoutUnit::Twips, theme::font);
    for (int i = 0; i < 2; ++i)
        total[i].setLocked(true);
}

// Right: the draw list, the win and the price; under them the results strip.
void Card52Board::layoutStrip(const Card52Look& look) {
    const QColor white = Qt::white, gold = theme::gold;
    ui::lay({{adraw, 10260, 60, 2040, 1110, {}, 9}}, ui::LayoutUnit::Twips, theme::font);
    adraw.setMultiSelect(ui::vbMultiSelectSimple);
    captions({{lbltotwin, 12420, 60, 1380, 390, "Total Win", 11, true, white},
              {totwin, 13800, 60, 1500, 390, "0.00", 11, true, gold},
              {lblmrp, 12420, 420, 900, 390, "MRP:-", 11, true, white},
              {MRP, 13320, 420, 1200, 390, game().priceText(), 11, true, gold},
              {lblwin, 12420, 780, 2880, 390, spec().winText, 11, true, gold}});
    last_result.setCaption("8:50:00 AM");
    last_result.setVisible(false);

    // Its scroll bar as high as its frame less its top, so that the frame does not cut its lowest
    // pixel row.
    ui::lay({{stripWindow, look.stripLeft, look.stripTop, 5115, 7155, {}, 0, false, {}, look.panel},
             {strip, 0, 0, 4815, 51780, "RESULT", 0, false, {}, look.panel},
             {VScroll, 4815, 15, 300, 7140}});
    stripWindow.setBorderStyle(ui::vbBSNone);
    strip.setBorderStyle(ui::vbBSNone);
    const draws::drawplan& plan = game().plan;
    for (int n = 1; n <= spec().strip; ++n) {
        const double x = kSlotLeft[(n - 1) % 4], y = kSlotRowTop[(n - 1) / 4];
        resultcard[n].Move(x, y, 960, 930);
        resultcard[n].setStretch(true);
        resultcard[n].setFit(ui::PictureFit::Fill); // a result fills its slot
        ui::lay({{resulttime[n], x, y + 960, 945, 390, strip::slotlabel(plan, n), 11, true, theme::white,
                  theme::black}},
                ui::LayoutUnit::Twips, theme::font);
        resulttime[n].setAlignment(ui::vbCenter);
    }
    VScroll.setMax(strip::card52scrollmax);
    VScroll.setSmallChange(look.smallChange);
    VScroll.setLargeChange(look.largeChange);
}

qint64 Card52Board::autoBuyQuantity() {
    const ui::ListBox* list = drawList();
    return quantity() * (list ? list->SelCount() : 0);
}

} // namespace boards
