#include "card52board.h"
#include "boardrows.h"

#include "app/theme.h"
#include "cardart.h"
#include "shared/cellcodes.h"
#include "shared/formats.h"
#include "shared/resultstrip.h"
#include "shared/stakechips.h"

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
    s.scaledScroll = true;
    s.focus = theme::stakeFocus;
    s.tabOrder = tabOrder;
    return s;
}

void caption(ui::Label& l, const QString& text, double left, double top, double width, double size) {
    l.Move(left, top, width, 420);
    l.setCaption(text);
    l.setFont(theme::font, size, true);
    l.setForeColor(Qt::white);
    l.setBackStyle(ui::vbTransparent);
}

} // namespace

Card52Board::Card52Board(games::GameId id, const QString& winText, const Card52Look& look)
    : GridBoard(card52spec(id, winText, look.tabOrder)), lblrank(this, "lblrank", 1, 13),
      card52img(this, "card52img", 8, 11) {
    layout(look);
    // A rank box locks itself while the pointer moves over it with the right button alone held,
    // and unlocks on any other movement; pressing a button on it changes nothing.
    allv.MouseDown = [](int, int, int, float, float) {};
    allv.MouseMove = [this](int Index, int Button, int, float, float) {
        StakeBox::rightLock(allv[Index], Button);
    };
}

Card52Board::Card52Board(games::GameId id) : Card52Board(id, card52Row(id).winText, card52Row(id).look) {}

QString Card52Board::winText(double total) const {
    // The total as a plain number, without fixed decimals ("180", "45").
    return fmt::number(total);
}

void Card52Board::layout(const Card52Look& look) {
    const cells::CodeTable& codes = game().codes();
    const lines::LineGrid grid = spec().grid();
    setBackColor(look.back);
    gridpanel.Move(120, 60, 4680, 8880);
    gridpanel.setFillStyle(ui::vbFSSolid);
    gridpanel.setFillColor(look.panel);
    gridpanel.setBorderStyle(ui::vbBSTransparent);
    gridpanel.ZOrder(1);

    // The grid: rank captions, suit pictures, cells with their buttons, rank and suit boxes.
    const QString rankLetters = "A23456789TJQK";
    for (int r = 0; r < grid.columns; ++r) {
        ui::Label& l = lblrank[r + 1];
        caption(l, QString(rankLetters[r]), 180, lineTop(r), 360, 13);
        l.Move(l.Left(), l.Top(), l.Width(), kBoxHeight);
        l.setAlignment(ui::vbCenter);
    }
    const int kSuitImage[4] = {9, 8, 10, 11}; // clubs, diamonds, hearts, spades from the left
    for (int c = 0; c < 4; ++c) {
        ui::Image& img = card52img[kSuitImage[c]];
        img.Move(kColumnLeft[c] + (kBoxWidth - 420) / 2, 150, 420, 420);
        img.setStretch(true);
        img.setPicture(suitPicture(QString("SHCD")[kSuitsAcross[c]], QSize(28, 28)));
    }
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < grid.columns; ++r) {
            const int i = grid.cell(kSuitsAcross[c], r);
            cells[i].Move(kColumnLeft[c], lineTop(r), kBoxWidth, kBoxHeight);
            btncard[i].Move(kColumnLeft[c], lineTop(r), kBoxWidth, kBoxHeight);
            btncard[i].setCaption(codes.code(i));
        }
    // The spare cell and its button stand outside the grid and are never seen.
    cells[0].Move(0, 0, kBoxWidth, kBoxHeight);
    cells[0].setVisible(false);
    cells[0].setTabStop(false);
    btncard[0].Move(0, 0, kBoxWidth, kBoxHeight);
    btncard[0].setCaption("AC");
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
    for (int r = 0; r < grid.columns; ++r) {
        allv[grid.first + r].Move(kColumnLeft[4], lineTop(r), kBoxWidth, kBoxHeight);
        horiall[grid.first + r].Move(kColumnLeft[4], lineTop(r), kBoxWidth, kBoxHeight);
        horiall[grid.first + r].setCaption("<<");
    }
    for (int c = 0; c < 4; ++c) {
        allh[grid.first + kSuitsAcross[c]].Move(kColumnLeft[c], kSuitLine, kBoxWidth, kBoxHeight);
        verall[grid.first + kSuitsAcross[c]].Move(kColumnLeft[c], kSuitLine, kBoxWidth, kBoxHeight);
        verall[grid.first + kSuitsAcross[c]].setCaption("^");
    }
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
    caption(lblallv, "ALL", kColumnLeft[4], 180, kBoxWidth, 11);
    lblallv.setAlignment(ui::vbCenter);
    caption(lblallh, "ALL", 150, kSuitLine, 420, 11);
    lblallh.Move(lblallh.Left(), kSuitLine, lblallh.Width(), kBoxHeight);
    lp.Move(kColumnLeft[4], kSuitLine, kBoxWidth, kBoxHeight);
    lp.setCaption("LP");
    lp.setFont(theme::font, 11, true);
    lp.setStyle(ui::vbButtonGraphical);
    lp.setBackColor(theme::lineButton);

    // The win frame, laid over the winning cell's button.
    frmfire.Move(0, 0, 1290, 960);
    frmfire.setBorderStyle(ui::vbFixedSingle);
    frmfire.setBackColor(theme::cellButton);
    frmfire.setVisible(false);
    winqty.Move(30, 30, 1200, 405);
    frmres.Move(30, 465, 1200, 405);
    for (ui::Label* l : {&winqty, &frmres}) {
        l->setFont(theme::font, 13, true);
        l->setAlignment(ui::vbCenter);
        l->setBackStyle(ui::vbTransparent);
    }
    winqty.setForeColor(theme::black);
    frmres.setForeColor(theme::red);
    smoke.Move(0, 0, 1290, 960);
    smoke.setLoop(false);

    // Middle: the draw, its countdown and the card reel; under them the chips and the totals.
    caption(lblgame, "GAME :-", 4920, 120, 1260, 13);
    caption(game_name, gtype() + "_1", 6180, 120, 2700, 13);
    caption(lbltime, "TIME :-", 4920, 570, 1260, 13);
    caption(CDRAW_TIME, "00:00:00 PM", 6180, 570, 2700, 13);
    caption(lbldraw, "DRAW NO.", 4920, 1020, 1560, 13);
    caption(cdrawno, "00", 6480, 1020, 1200, 13);
    for (ui::Label* l : {&game_name, &CDRAW_TIME, &cdrawno})
        l->setForeColor(theme::gold);
    const struct {
        ui::Label& l;
        const char* text;
        double left, width;
    } clock[] = {{H, "xx", 5700, 900},
                 {sep1, ":", 6600, 240},
                 {M, "xx", 6840, 900},
                 {sep2, ":", 7740, 240},
                 {S, "xx", 7980, 900}};
    for (const auto& c : clock) {
        caption(c.l, c.text, c.left, 1500, c.width, 24);
        c.l.Move(c.l.Left(), 1500, c.l.Width(), 720);
        c.l.setAlignment(ui::vbCenter);
    }
    c1.Move(4920, 2340, 5160, 4560);
    c1.setLoop(false);
    const auto& chipValues = stakechips::kWorths;
    for (int i = 0; i < 9; ++i) {
        chips[i].Move(4920 + i * 570, 7020, 500, 500);
        chips[i].setStretch(true);
        chips[i].setPicture(chipPicture(chipValues[i], QSize(34, 34)));
        chips[i].setTag(QString::number(chipValues[i]));
    }
    chips[0].setBorderStyle(ui::vbFixedSingle);
    selchip.setCaption("1");
    selchip.setVisible(false);
    caption(lblqty, "QTY.", 4920, 7650, 780, 11);
    total[0].Move(5700, 7650, 1080, 405);
    caption(lblamt, "AMT.", 6900, 7650, 780, 11);
    total[1].Move(7680, 7650, 1320, 405);
    for (int i = 0; i < 2; ++i) {
        total[i].setLocked(true);
        total[i].setBackColor(theme::totals);
        total[i].setFont(theme::font, 11, true);
    }
    caption(lbltq, "T.QTY:", 4920, 8190, 900, 11);
    caption(tq, "0", 5820, 8190, 1080, 11);
    caption(lblta, "T.AMT:", 6900, 8190, 900, 11);
    caption(ta, "0", 7800, 8190, 1800, 11);

    // Right: the draw list, the win and the price; under them the results strip.
    adraw.Move(10260, 60, 2040, 1110);
    adraw.setMultiSelect(ui::vbMultiSelectSimple);
    adraw.setFont(theme::font, 9);
    caption(lbltotwin, "Total Win", 12420, 60, 1380, 11);
    caption(totwin, "0.00", 13800, 60, 1500, 11);
    caption(lblmrp, "MRP:-", 12420, 420, 900, 11);
    caption(MRP, game().priceText(), 13320, 420, 1200, 11);
    caption(lblwin, spec().winText, 12420, 780, 2880, 11);
    for (ui::Label* l : {&lbltotwin, &totwin, &lblmrp, &MRP, &lblwin})
        l->Move(l->Left(), l->Top(), l->Width(), 390);
    for (ui::Label* l : {&totwin, &MRP, &lblwin})
        l->setForeColor(theme::gold);
    last_result.setCaption("8:50:00 AM");
    last_result.setVisible(false);

    stripWindow.Move(look.stripLeft, look.stripTop, 5115, 7155);
    stripWindow.setBorderStyle(ui::vbBSNone);
    stripWindow.setBackColor(look.panel);
    strip.Move(0, 0, 4815, 51780);
    strip.setBorderStyle(ui::vbBSNone);
    strip.setBackColor(look.panel);
    strip.setCaption("RESULT");
    const draws::drawplan& plan = game().plan;
    for (int n = 1; n <= spec().strip; ++n) {
        const double x = kSlotLeft[(n - 1) % 4], y = kSlotRowTop[(n - 1) / 4];
        resultcard[n].Move(x, y, 960, 930);
        resultcard[n].setStretch(true);
        resulttime[n].Move(x, y + 960, 945, 390);
        resulttime[n].setCaption(strip::slotlabel(plan, n));
        resulttime[n].setFont(theme::font, 11, true);
        resulttime[n].setForeColor(theme::white);
        resulttime[n].setBackColor(theme::black);
        resulttime[n].setAlignment(ui::vbCenter);
    }
    // Its frame's height less its top, so that the frame does not cut its lowest pixel row.
    VScroll.Move(4815, 15, 300, 7140);
    VScroll.setMax(strip::card52scrollmax);
    VScroll.setSmallChange(look.smallChange);
    VScroll.setLargeChange(look.largeChange);
}

qint64 Card52Board::autoBuyQuantity() {
    const ui::ListBox* list = drawList();
    return quantity() * (list ? list->SelCount() : 0);
}

} // namespace boards
