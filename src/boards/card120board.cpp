#include "card120board.h"

#include "app/services.h"
#include "app/session.h"
#include "app/theme.h"
#include "boardhost.h"
#include "boardlayout.h"
#include "shared/cellcodes.h"
#include "shared/formats.h"
#include "shared/resultstrip.h"

#include <QRandomGenerator>
#include <cmath>

namespace boards {

namespace {

using card120::Group;
using card120::Line;

constexpr int kColumns = card120::columnCount;
constexpr int kRows = card120::rowsPerHalf;

// The grid: a caption column, the row boxes, twelve card columns, the boxes at the right and their
// captions. Fourteen lines from the top: the both-halves column boxes, rows A1 to A5, the half-A
// column boxes, rows B1 to B5, the half-B column boxes, the group boxes.
constexpr double kCaptionLeft = 60, kRowBoxLeft = 500, kFirstColumn = 1120, kPitch = 600, kBox = 560;
constexpr double kRightLeft = kFirstColumn + kColumns * kPitch, kRightCaption = kRightLeft + kBox + 30;
constexpr double kFirstLine = 420, kLinePitch = 570, kBoxHeight = 480;
// The right-hand panel: draw, countdown, list, movie, chips, totals and the results.
constexpr double kPanel = 9420;

double columnLeft(int c) {
    return kFirstColumn + (c - 1) * kPitch;
}
double lineTop(int line) {
    return kFirstLine + line * kLinePitch;
}
// The screen line of row r of a half.
int rowLine(card120::Half h, int r) {
    return h == card120::Half::A ? r : kRows + 1 + r;
}

// The results: seven draws a row in a grid seen through a view two rows high. A row stands where
// the ladder value that brings it to the top of the view puts it, so that at every band of the day
// the view holds the last row completed over the row now filling; the last row stands a row's
// height under the ladder's end, and the grid ends one view below that end.
constexpr int kSlotsPerRow = 7;
constexpr double kViewHeight = 2130, kSlotPitch = 800, kSlotRowPitch = 1200;
constexpr double kGridHeight = strip::card120scrollmax + kViewHeight;
// The grid's caption stands over its first row, which the ladder shows whole until its first band
// ends; the rows after it keep their places.
constexpr double kCaptionBand = 240;

double slotRowTop(const strip::Ladder& ladder, int row) {
    if (row == 0) return kCaptionBand;
    if (row <= ladder.values.size()) return ladder.values[row - 1];
    return ladder.end + (row - ladder.values.size() - 1) * kSlotRowPitch;
}

// The group boxes: each group's box at the right of a row (rank and half) or under an even column
// (suit and colour), with its caption and its button's look.
struct GroupPlace {
    Group group;
    int line;   // screen line
    int column; // 0: the right-hand slot
    const char* caption;
};
const GroupPlace kGroups[] = {
    {Group::Jacks, 1, 0, "J"},       {Group::Queens, 3, 0, "Q"},  {Group::Kings, 5, 0, "K"},
    {Group::HalfA, 7, 0, "A"},       {Group::HalfB, 9, 0, "B"},   {Group::Clubs, 13, 2, "C"},
    {Group::Diamonds, 13, 4, "D"},   {Group::Spades, 13, 6, "S"}, {Group::Hearts, 13, 8, "H"},
    {Group::Black, 13, 10, "BLACK"}, {Group::Red, 13, 12, "RED"},
};

// A stake box of the grid, and the button over it.
void placeBox(ui::TextBox& b, double left, double top, const QColor& back) {
    ui::lay({{b, left, top, kBox, kBoxHeight, {}, 11, true, {}, back}}, ui::LayoutUnit::Twips, theme::font);
    b.setAlignment(ui::vbCenter);
    b.setNoPaste(true);
}
void placeButton(ui::CommandButton& b, double left, double top, const QString& text, const QColor& back,
                 double points = 9) {
    ui::lay({{b, left, top, kBox, kBoxHeight, text, points, true, {}, back}}, ui::LayoutUnit::Twips,
            theme::font);
    b.setStyle(ui::vbButtonGraphical);
}

GridSpec card120spec() {
    GridSpec s{games::GameId::Card120m2, "JQK", {}, 0, 144, "WIN:-200.00"};
    s.shape = GridShape::Card120;
    s.ladder = strip::seventyminuteladder;
    s.scrollMax = strip::card120scrollmax;
    s.stripLength = strip::card120striplength;
    return s;
}

} // namespace

Card120Board::Card120Board()
    : GridBoard(card120spec()), carda_2allh(this, "carda_2allh", 1, kRows),
      cardb_2allh(this, "cardb_2allh", 1, kRows), carda_2allv(this, "carda_2allv", 1, kColumns),
      cardb_2allv(this, "cardb_2allv", 1, kColumns), card_2allv(this, "card_2allv", 1, kColumns),
      allha(this, "allha", 1, kRows), allhb(this, "allhb", 1, kRows), allva(this, "allva", 1, kColumns),
      allvb(this, "allvb", 1, kColumns), allv(this, "allv", 1, kColumns),
      lblcard(this, "lblcard", 1, kColumns), lblrow(this, "lblrow", 1, 2 * kRows + 3),
      lblgroup(this, "lblgroup", 0, int(std::size(kGroups))), resultgpm2(&strip, "resultgpm2", 1, 144) {
    cellValues_.fill(0, card120::cellCount);
    layout();
    bind();
}

ui::TextBox& Card120Board::groupBox(Group g) {
    switch (g) {
    case Group::HalfA:
        return alla;
    case Group::HalfB:
        return allb;
    case Group::Black:
        return allblack;
    case Group::Red:
        return allred;
    case Group::Jacks:
        return allj;
    case Group::Queens:
        return allq;
    case Group::Kings:
        return allk;
    case Group::Clubs:
        return allc;
    case Group::Diamonds:
        return alld;
    case Group::Spades:
        return alls;
    case Group::Hearts:
        break;
    }
    return allh;
}

ui::ControlArray<ui::TextBox>& Card120Board::lineArray(Line line) {
    switch (line) {
    case Line::RowA:
        return carda_2allh;
    case Line::RowB:
        return cardb_2allh;
    case Line::ColumnA:
        return carda_2allv;
    case Line::ColumnB:
        return cardb_2allv;
    case Line::Column:
        break;
    }
    return card_2allv;
}

ui::TextBox& Card120Board::boxOf(const boardmoves::Box& b) {
    switch (b.kind) {
    case boardmoves::BoxKind::RowBox:
        return carda_2allh[b.index];
    case boardmoves::BoxKind::RowBoxB:
        return cardb_2allh[b.index];
    case boardmoves::BoxKind::ColumnBox:
        return card_2allv[b.index];
    case boardmoves::BoxKind::ColumnBoxA:
        return carda_2allv[b.index];
    case boardmoves::BoxKind::ColumnBoxB:
        return cardb_2allv[b.index];
    case boardmoves::BoxKind::GroupBox:
        return groupBox(Group(b.index));
    case boardmoves::BoxKind::PickBox:
        return nopick;
    case boardmoves::BoxKind::SpareBox:
        return box;
    case boardmoves::BoxKind::Cell:
        break;
    }
    return cells[b.index];
}

void Card120Board::layout() {
    setBackColor(theme::felt);
    // The template's lucky-pick button: this board picks through its count box.
    lp.setVisible(false);
    lp.setTabStop(false);
    layoutGrid();
    layoutGroups();
    layoutWinFrame();
    layoutClock();
    layoutChipsAndTotals();
    layoutResults();
    orderTabs();
}

// The grid: the cards' captions over the columns, the rows' captions at the left, the cells with
// their buttons, the row boxes and the three lines of column boxes.
void Card120Board::layoutGrid() {
    const cells::CodeTable& codes = game().codes();
    for (int c = 1; c <= kColumns; ++c) {
        captions(
            {{lblcard[c], columnLeft(c), 30, kBox, 360, codes.code(c - 1).left(2), 11, true, theme::gold}});
        lblcard[c].setAlignment(ui::vbCenter);
    }
    // Captions at the left: the rows, and which half the column boxes serve.
    for (int line = 0; line <= 2 * kRows + 2; ++line) {
        QString text;
        if (line == 0)
            text = "ALL";
        else if (line == kRows + 1)
            text = "A";
        else if (line == 2 * kRows + 2)
            text = "B";
        else
            text = (line <= kRows ? "A" : "B") + QString::number(line <= kRows ? line : line - kRows - 1);
        captions(
            {{lblrow[line + 1], kCaptionLeft, lineTop(line) + 45, 420, 390, text, 10, true, theme::white}});
    }
    for (int i = 0; i < card120::cellCount; ++i) {
        const card120::Half h = card120::half(i);
        const double left = columnLeft(card120::column(i)), top = lineTop(rowLine(h, card120::row(i)));
        placeBox(cells[i], left, top, theme::white);
        placeButton(btncard[i], left, top, codes.code(i), theme::cellButton, 7);
    }
    for (int r = 1; r <= kRows; ++r) {
        placeBox(carda_2allh[r], kRowBoxLeft, lineTop(r), theme::card120Box);
        placeButton(allha[r], kRowBoxLeft, lineTop(r), ">", theme::card120Button);
        placeBox(cardb_2allh[r], kRowBoxLeft, lineTop(kRows + 1 + r), theme::card120Box);
        placeButton(allhb[r], kRowBoxLeft, lineTop(kRows + 1 + r), ">", theme::card120Button);
    }
    for (int c = 1; c <= kColumns; ++c) {
        placeBox(card_2allv[c], columnLeft(c), lineTop(0), theme::card120Box);
        placeButton(allv[c], columnLeft(c), lineTop(0), "+", theme::card120Button);
        placeBox(carda_2allv[c], columnLeft(c), lineTop(kRows + 1), theme::card120Box);
        placeButton(allva[c], columnLeft(c), lineTop(kRows + 1), "^", theme::card120Button);
        placeBox(cardb_2allv[c], columnLeft(c), lineTop(2 * kRows + 2), theme::card120Box);
        placeButton(allvb[c], columnLeft(c), lineTop(2 * kRows + 2), "^", theme::card120Button);
    }
}

// The group boxes with their buttons and captions, then the pick box, the hidden spare box and the
// count box down the right-hand slot.
void Card120Board::layoutGroups() {
    ui::CommandButton* groupButtons[] = {&btnj, &btnq, &btnk, &btna,  &btnb, &btnc,
                                         &btnd, &btns, &btnh, &btnbl, &btnr};
    for (size_t k = 0; k < std::size(kGroups); ++k) {
        const GroupPlace& g = kGroups[k];
        const double left = g.column == 0 ? kRightLeft : columnLeft(g.column);
        placeBox(groupBox(g.group), left, lineTop(g.line), theme::card120Box);
        const bool colour = g.group == Group::Black || g.group == Group::Red;
        placeButton(*groupButtons[k], left, lineTop(g.line), colour ? QString() : QString(g.caption),
                    g.group == Group::Black ? theme::black
                    : g.group == Group::Red ? theme::red
                                            : theme::card120Button);
        // The rank and half boxes are named at their right, the suit and colour boxes under them.
        ui::Label& l = lblgroup[int(k)];
        if (g.column == 0)
            captions({{l, kRightCaption, lineTop(g.line) + 45, 420, 390, g.caption, 10, true, theme::white}});
        else
            captions({{l, left - 60, lineTop(g.line) + kBoxHeight + 15, kBox + 120, 390, g.caption, 8, true,
                       theme::white}});
        l.setAlignment(g.column == 0 ? ui::vbLeftJustify : ui::vbCenter);
    }
    placeBox(nopick, kRightLeft, lineTop(2 * kRows + 1), theme::card120Box);
    placeButton(btnl, kRightLeft, lineTop(2 * kRows + 1), "L", theme::card120Button);
    captions({{lblgroup[int(std::size(kGroups))], kRightCaption, lineTop(2 * kRows + 1) + 45, 420, 390, "LP",
               10, true, theme::white}});
    placeBox(Text1, kRightLeft, lineTop(2 * kRows + 2), theme::card120Box);
    Text1.setVisible(false);
    Text1.setTabStop(false);
    placeBox(box, kRightLeft, lineTop(2 * kRows + 3), theme::card120Box);
    placeButton(btnx, kRightLeft, lineTop(2 * kRows + 3), "..", theme::card120Button);
}

// The win frame, laid over the winning cell.
void Card120Board::layoutWinFrame() {
    ui::lay({{frmfire, 0, 0, 2 * kBox + 40, 2 * kBoxHeight, {}, 0, false, {}, theme::cellButton},
             {winqty, 30, 30, 2 * kBox - 20, 420, {}, 12, true, theme::black},
             {frmres, 30, kBoxHeight, 2 * kBox - 20, 420, {}, 12, true, theme::red},
             {smoke, 0, 0, 2 * kBox + 40, 2 * kBoxHeight}},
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

// The draw and its countdown, the draw list at their right; under them the result movie, with the
// price, the win and the total win in its frame at its right.
void Card120Board::layoutClock() {
    const QColor white = theme::white, gold = theme::gold;
    captions({{lblgame, kPanel, 60, 1200, 390, "GAME :-", 12, true, white},
              {game_name, kPanel + 1200, 60, 2280, 390, gtype() + "_1", 12, true, gold},
              {lbltime, kPanel, 480, 1200, 390, "TIME :-", 12, true, white},
              {CDRAW_TIME, kPanel + 1200, 480, 2280, 390, "00:00:00 PM", 12, true, gold},
              {lbldraw, kPanel, 900, 1500, 390, "DRAW NO.", 12, true, white},
              {cdrawno, kPanel + 1500, 900, 1200, 390, "00", 12, true, gold},
              {H, kPanel + 180, 1350, 900, 720, "xx", 24, true, white},
              {sep1, kPanel + 1080, 1350, 240, 720, ":", 24, true, white},
              {M, kPanel + 1320, 1350, 900, 720, "xx", 24, true, white},
              {sep2, kPanel + 2220, 1350, 240, 720, ":", 24, true, white},
              {S, kPanel + 2460, 1350, 900, 720, "xx", 24, true, white},
              {lblmrp, kPanel + 3600, 2280, 900, 390, "MRP:", 11, true, white},
              {MRP, kPanel + 4500, 2280, 1380, 390, game().priceText(), 11, true, gold},
              {lblwin, kPanel + 3600, 2760, 2280, 390, spec().winText, 11, true, gold}});
    for (ui::Label* l : {&H, &sep1, &M, &sep2, &S})
        l->setAlignment(ui::vbCenter);
    ui::lay({{adraw, kPanel + 3600, 60, 2280, 2040, {}, 9},
             {c1, kPanel, 2220, 3480, 2280},
             {wintotal, kPanel + 3600, 3210, 2280, 1230, "Total Win", 10, true, theme::white, theme::felt}},
            ui::LayoutUnit::Twips, theme::font);
    adraw.setMultiSelect(ui::vbMultiSelectSimple);
    c1.setLoop(false);
    wintotal.setBorderStyle(ui::vbFixedSingle);
    totwin.setContainer(&wintotal);
    captions({{totwin, 90, 420, 2100, 480, winResetText(), 13, true, gold}});
    totwin.setAlignment(ui::vbCenter);
    last_result.setCaption("8:50:00 AM");
    last_result.setVisible(false);
}

// The chips and the chip chosen; the totals of one draw and of the draws selected.
void Card120Board::layoutChipsAndTotals() {
    layChips(chips, {.left = kPanel, .top = 4620, .pitch = 500, .side = 450, .pictureSide = 30});
    const QColor white = theme::white;
    captions({{lblchip, kPanel + 4560, 4650, 780, 390, "CHIP:", 10, true, white},
              {selchip, kPanel + 5340, 4650, 540, 390, "1", 10, true, theme::gold},
              {lblqty, kPanel, 5220, 780, 390, " QTY", 11, true, white},
              {lblamt, kPanel + 2100, 5220, 780, 390, " AMT", 11, true, white},
              {lbltq, kPanel, 5700, 1080, 390, "T. QTY:", 11, true, white},
              {tq, kPanel + 1080, 5700, 1020, 390, "0", 11, true, white},
              {lblta, kPanel + 2100, 5700, 1080, 390, "T. AMT:", 11, true, white},
              {ta, kPanel + 3180, 5700, 1620, 390, "0", 11, true, white}});
    ui::lay({{qty, kPanel + 780, 5190, 1200, 405, {}, 11, true, {}, theme::totals},
             {amt, kPanel + 2880, 5190, 1440, 405, {}, 11, true, {}, theme::totals}},
            ui::LayoutUnit::Twips, theme::font);
    for (ui::TextBox* t : {&qty, &amt}) {
        t->setLocked(true);
        t->setTabStop(false);
    }
}

// The results: a view onto the grid of the day's 144 draws, seven a row.
void Card120Board::layoutResults() {
    ui::lay({{stripWindow,
              kPanel,
              6240,
              kSlotsPerRow * kSlotPitch + 255,
              kViewHeight,
              {},
              0,
              false,
              {},
              theme::card120Results},
             {strip, 0, 0, kSlotsPerRow * kSlotPitch, kGridHeight, "RESULT", 8, true, theme::white,
              theme::card120Results},
             {VScroll, kSlotsPerRow * kSlotPitch, 0, 255, kViewHeight}},
            ui::LayoutUnit::Twips, theme::font);
    stripWindow.setBorderStyle(ui::vbBSNone);
    strip.setBorderStyle(ui::vbFixedSingle);
    const draws::drawplan& plan = game().plan;
    const strip::Ladder ladder = spec().ladder(plan);
    for (int n = 1; n <= spec().strip; ++n) {
        // The card, its half and row at its right, the draw's time under both.
        const double x = ((n - 1) % kSlotsPerRow) * kSlotPitch,
                     y = slotRowTop(ladder, (n - 1) / kSlotsPerRow);
        resultcard[n].Move(x + 30, y + 30, 420, 555);
        resultcard[n].setStretch(true);
        resultcard[n].setFit(ui::PictureFit::Fill); // a result fills its slot
        captions(
            {{resultgpm2[n], x + 465, y + 165, 300, 285, " ", 7, true, theme::white},
             {resulttime[n], x + 15, y + 600, 770, 270, strip::slotlabel(plan, n), 7, true, theme::white}});
        resulttime[n].setAlignment(ui::vbCenter);
    }
    VScroll.setMax(spec().scrollMax);
    VScroll.setSmallChange(int(kSlotRowPitch));
    VScroll.setLargeChange(int(kViewHeight));
}

// Tab: the list, then the board line by line as the arrow keys read it.
void Card120Board::orderTabs() {
    int t = 0;
    adraw.setTabIndex(t++);
    for (ui::TextBox& b : card_2allv)
        b.setTabIndex(t++);
    for (card120::Half h : {card120::Half::A, card120::Half::B}) {
        for (int r = 1; r <= kRows; ++r) {
            (h == card120::Half::A ? carda_2allh : cardb_2allh)[r].setTabIndex(t++);
            for (int c = 1; c <= kColumns; ++c)
                cells[card120::cellAt(h, r, c)].setTabIndex(t++);
            for (const GroupPlace& g : kGroups)
                if (g.column == 0 && g.line == rowLine(h, r)) groupBox(g.group).setTabIndex(t++);
            if (h == card120::Half::B && r == kRows) nopick.setTabIndex(t++);
        }
        for (ui::TextBox& b : h == card120::Half::A ? carda_2allv : cardb_2allv)
            b.setTabIndex(t++);
    }
    for (const GroupPlace& g : kGroups)
        if (g.column != 0) groupBox(g.group).setTabIndex(t++);
    box.setTabIndex(t++);
}

void Card120Board::bind() {
    bindCells();
    bindLines();
    bindGroups();
    bindStakeBox(nopick, boardmoves::Box{boardmoves::BoxKind::PickBox, 0});
    nopick.Change = [this] { nopick_Change(); };
    btnl.MouseDown = [this](int Button, int Shift, float X, float Y) { btnl_MouseDown(Button, Shift, X, Y); };
    box.Change = [this] { box_Change(); };
    box.KeyDown = [this](int& KeyCode, int Shift) { box_KeyDown(KeyCode, Shift); };
    box.LostFocus = [this] { box.setBackColor(theme::card120Box); };
}

// The cells, their buttons, and the draw list, whose selection recounts the ticket.
void Card120Board::bindCells() {
    cells.Change = [this](int Index) { card122_Change(Index); };
    cells.KeyPress = [this](int Index, int& KeyAscii) { stake_KeyPress(cells[Index], KeyAscii); };
    cells.KeyDown = [this](int Index, int& KeyCode, int Shift) {
        stake_KeyDown(cells[Index], KeyCode, Shift, boardmoves::cell(Index));
    };
    cells.GotFocus = [this](int Index) { stakes().gotFocus(cells[Index]); };
    cells.LostFocus = [this](int Index) { cells[Index].setBackColor(theme::white); };
    btncard.MouseDown = [this](int Index, int Button, int Shift, float X, float Y) {
        btncard_MouseDown(Index, Button, Shift, X, Y);
    };
    adraw.Click = [this] { card122_Change(0); };
}

// Each array of line boxes, the kind of box the moves know it by, and the buttons over it, which
// add or take off the chip.
void Card120Board::bindLines() {
    const struct {
        Line line;
        boardmoves::BoxKind kind;
        ui::ControlArray<ui::CommandButton>& buttons;
    } lines[] = {{Line::RowA, boardmoves::BoxKind::RowBox, allha},
                 {Line::RowB, boardmoves::BoxKind::RowBoxB, allhb},
                 {Line::ColumnA, boardmoves::BoxKind::ColumnBoxA, allva},
                 {Line::ColumnB, boardmoves::BoxKind::ColumnBoxB, allvb},
                 {Line::Column, boardmoves::BoxKind::ColumnBox, allv}};
    for (const auto& entry : lines) {
        const Line line = entry.line;
        const boardmoves::BoxKind kind = entry.kind;
        ui::ControlArray<ui::TextBox>& a = lineArray(line);
        a.Change = [this, line](int Index) { line_Change(line, Index); };
        stakes().fit(a, theme::card120Box);
        a.KeyDown = [this, &a, kind](int Index, int& KeyCode, int Shift) {
            stake_KeyDown(a[Index], KeyCode, Shift, boardmoves::Box{kind, Index});
        };
        entry.buttons.MouseDown = [this, &a](int Index, int Button, int, float, float) {
            if (!locked()) chipOn(a[Index], Button);
        };
    }
}

// The group boxes: each fills its cells, and its button adds or takes off the chip.
void Card120Board::bindGroups() {
    const std::pair<Group, ui::CommandButton*> groups[] = {
        {Group::HalfA, &btna},    {Group::HalfB, &btnb},  {Group::Black, &btnbl}, {Group::Red, &btnr},
        {Group::Jacks, &btnj},    {Group::Queens, &btnq}, {Group::Kings, &btnk},  {Group::Clubs, &btnc},
        {Group::Diamonds, &btnd}, {Group::Spades, &btns}, {Group::Hearts, &btnh}};
    for (const auto& entry : groups) {
        const Group g = entry.first;
        ui::TextBox& b = groupBox(g);
        b.Change = [this, g] { group_Change(g); };
        entry.second->MouseDown = [this, &b](int Button, int, float, float) {
            if (!locked()) chipOn(b, Button);
        };
        bindStakeBox(b, boardmoves::Box{boardmoves::BoxKind::GroupBox, int(g)});
    }
}

// A group box or the pick box: the key, focus and paste handling of the board's stake boxes.
void Card120Board::bindStakeBox(ui::TextBox& b, const boardmoves::Box& from) {
    b.KeyPress = [this, &b](int& KeyAscii) { stake_KeyPress(b, KeyAscii); };
    b.KeyDown = [this, &b, from](int& KeyCode, int Shift) { stake_KeyDown(b, KeyCode, Shift, from); };
    b.GotFocus = [this, &b] { stakes().gotFocus(b); };
    b.LostFocus = [&b] { b.setBackColor(theme::card120Box); };
    b.MouseDown = [&b](int Button, int, float, float) { StakeBox::rightLock(b, Button); };
}

void Card120Board::Form_Load() {
    GridBoard::Form_Load();
    if (app::session().mouseplay == 0) {
        for (ui::ControlArray<ui::CommandButton>* a : {&allha, &allhb, &allva, &allvb, &allv})
            for (ui::CommandButton& b : *a)
                b.setVisible(false);
        for (ui::CommandButton* b :
             {&btnj, &btnq, &btnk, &btna, &btnb, &btnl, &btnx, &btnc, &btnd, &btns, &btnh, &btnbl, &btnr})
            b->setVisible(false);
    }
}

bool Card120Board::locked() const {
    const BoardHost* h = host();
    return card120::boardlocked(app::session().autobuyclaim, h && h->entryLocked(*this));
}

QStringList Card120Board::cellTexts() const {
    return textsOf(cells);
}

card120::LineBoxes Card120Board::lineTexts() const {
    card120::LineBoxes b;
    auto read = [](const ui::ControlArray<ui::TextBox>& a, QStringList& out) {
        for (const ui::TextBox& x : a)
            out[x.Index() - 1] = x.Text();
    };
    read(carda_2allh, b.rowA);
    read(cardb_2allh, b.rowB);
    read(carda_2allv, b.columnA);
    read(cardb_2allv, b.columnB);
    read(card_2allv, b.column);
    return b;
}

// Every write of a cell recounts the whole ticket from the cells.
void Card120Board::card122_Change(int Index) {
    if (const auto fixed = fmt::unsignedtext(cells[Index].Text(), fmt::Fraction::Kept)) {
        cells[Index].setText(*fixed); // recounts inside the write
        return;
    }
    const int draws = adraw.SelCount();
    if (app::session().mouseplay == 1)
        btncard[Index].setCaption(cells[Index].Text().isEmpty() ? card_name(Index) : cells[Index].Text());
    // Every cell counts again, from the number each holds since its text last changed.
    cellValues_[Index] = fmt::stakeval(cells[Index].Text(), fmt::Fraction::Kept);
    const card120::Totals t = card120::totals(cellValues_, draws);
    quantity_ = fmt::val(t.qty);
    qty.setText(t.qty);
    amt.setText(t.amt);
    tq.setCaption(t.tq);
    ta.setCaption(t.ta);
}

void Card120Board::line_Change(Line line, int Index) {
    ui::TextBox& b = lineArray(line)[Index];
    if (const auto fixed = fmt::unsignedtext(b.Text(), fmt::Fraction::Kept)) {
        b.setText(*fixed); // the fill runs inside the write
        return;
    }
    for (const lineboxes::CellWrite& w : card120::linefill(line, Index, lineTexts()))
        cells[w.cell].setText(w.text);
}

void Card120Board::group_Change(Group g) {
    ui::TextBox& b = groupBox(g);
    if (const auto fixed = fmt::unsignedtext(b.Text(), fmt::Fraction::Kept)) {
        b.setText(*fixed);
        return;
    }
    for (int c : card120::groupcells(g))
        cells[c].setText(b.Text());
}

// The lucky pick: every cell emptied, then as many different cells as the count at 1, marked.
void Card120Board::nopick_Change() {
    if (const auto fixed = fmt::unsignedtext(nopick.Text(), fmt::Fraction::Kept)) {
        nopick.setText(*fixed);
        return;
    }
    const std::optional<int> count = card120::pickcount(nopick.Text());
    if (!count) {
        ui::msgbox("Enter Number Between 1-120", ui::vbInformation, "Vavoruv Edirizuzodu");
        return;
    }
    for (ui::TextBox& c : cells)
        c.setText(QString());
    clearcol();
    // Drawn whole before any cell is written: nothing runs on a half-built pick.
    for (int c : card120::luckypick(*count, *QRandomGenerator::global())) {
        cells[c].setBackColor(theme::card120Mark);
        cells[c].setText("1");
    }
}

void Card120Board::box_Change() {
    clearcolavb();
    box.setBackColor(theme::card120Mark);
}

// The pick box takes a count without the typing limit.
void Card120Board::stake_KeyPress(ui::TextBox& b, int& KeyAscii) {
    stakes().keyPress(b, KeyAscii, &b != &nopick);
}

// The paste guard, then an arrow's move: the highlights of the boxes of the kind left are reset
// and the target marked before it takes the focus. The key code is left as it is: the form kit
// hands a key that moved the focus to no box, so the box reached keeps its text selected.
void Card120Board::stake_KeyDown(ui::TextBox& b, int& KeyCode, int Shift, const boardmoves::Box& from) {
    StakeBox::pasteLock(b, KeyCode, Shift);
    const std::optional<boardmoves::Box> to = game().moves().target(from, KeyCode);
    if (!to) return;
    switch (from.kind) {
    case boardmoves::BoxKind::Cell:
        clearcol();
        break;
    case boardmoves::BoxKind::ColumnBox:
        clearcolav();
        break;
    case boardmoves::BoxKind::ColumnBoxA:
        clearcolava();
        break;
    case boardmoves::BoxKind::RowBox:
        clearcollsa();
        break;
    case boardmoves::BoxKind::RowBoxB:
        clearcolsb();
        break;
    case boardmoves::BoxKind::ColumnBoxB:
    case boardmoves::BoxKind::GroupBox:
    case boardmoves::BoxKind::PickBox:
    case boardmoves::BoxKind::SpareBox:
        clearcolavb();
        break;
    }
    stakes().moveTo(boxOf(*to), theme::card120Mark);
}

// The spare box takes every key and is never made read-only; its arrows move as the others'.
void Card120Board::box_KeyDown(int& KeyCode, int Shift) {
    const bool wasLocked = box.Locked();
    stake_KeyDown(box, KeyCode, Shift, boardmoves::Box{boardmoves::BoxKind::SpareBox, 0});
    box.setLocked(wasLocked);
}

void Card120Board::clearcol() {
    for (ui::TextBox& c : cells)
        c.setBackColor(theme::white);
}
void Card120Board::clearcolav() {
    for (ui::TextBox& b : card_2allv)
        b.setBackColor(theme::card120Box);
}
void Card120Board::clearcolava() {
    for (ui::TextBox& b : carda_2allv)
        b.setBackColor(theme::card120Box);
}
void Card120Board::clearcolavb() {
    for (ui::TextBox& b : cardb_2allv)
        b.setBackColor(theme::card120Box);
}
void Card120Board::clearcolsb() {
    for (ui::TextBox& b : cardb_2allh)
        b.setBackColor(theme::card120Box);
}
void Card120Board::clearcollsa() {
    for (ui::TextBox& b : carda_2allh)
        b.setBackColor(theme::card120Box);
}

// Left: the chip added to the box. Right: the chip taken off, rounded to a whole number (a half to
// the even one), the box emptied at 0 or below; nothing on a box holding nothing above 0.
void Card120Board::chipOn(ui::TextBox& b, int Button) {
    const double chip = fmt::val(selchip.Caption());
    const double value = fmt::val(b.Text());
    if (Button == ui::vbLeftButton) {
        b.setText(fmt::stakenumber(value + chip));
    } else if (Button == ui::vbRightButton && value > 0) {
        const double d = std::nearbyint(value - chip);
        b.setText(d <= 0 ? QString() : fmt::stakenumber(d));
    }
}

void Card120Board::btncard_MouseDown(int Index, int Button, int, float, float) {
    if (locked()) return;
    chipOn(cells[Index], Button);
    if (Button == ui::vbLeftButton) btncard[Index].setCaption(cells[Index].Text());
}

// The chip's value becomes the pick's count. The same count again picks again: the operator
// pressing L a second time expects new cells.
void Card120Board::btnl_MouseDown(int Button, int, float, float) {
    if (locked() || Button != ui::vbLeftButton) return;
    const QString count = fmt::stakenumber(fmt::val(selchip.Caption()));
    if (nopick.Text() == count)
        nopick_Change();
    else
        nopick.setText(count);
}

QString Card120Board::pur_details120m2() const {
    return card120::betlist(cellTexts());
}

qint64 Card120Board::quantity() const {
    return qint64(quantity_);
}

// The server takes each stake as a whole number: a fraction on the board is refused before
// anything is sold, never rounded away.
QString Card120Board::saleRefusal() const {
    for (int i = 0; i < card120::cellCount; ++i) {
        const double q = fmt::stakeval(cells[i].Text(), fmt::Fraction::Kept);
        if (q > 0 && q != std::floor(q))
            return "The stake " + fmt::stakenumber(q) + " on " + card_name(i) +
                   " is not a whole number: tickets are sold in whole quantities only.";
    }
    return {};
}

// The ticket prints exactly the items the bet text sells: a cell holding 0 is no item.
QList<std::pair<QString, qint64>> Card120Board::stakedItems() {
    QList<std::pair<QString, qint64>> items;
    for (int i = 0; i < card120::cellCount; ++i)
        if (const double q = fmt::stakeval(cells[i].Text(), fmt::Fraction::Kept); q > 0)
            items.append({card_name(i), qint64(q)});
    return items;
}

// Every text box of the board emptied, each write running its change handling; the start cell
// marked. The focus stays where it is.
void Card120Board::cleartext() {
    for (ui::TextBox* b : textBoxes())
        b->setText(QString());
    cells[startCell()].setBackColor(theme::card120Mark);
}

// The total win as a plain number, without fixed decimals: the frame's caption names it.
QString Card120Board::winText(double total) const {
    return fmt::number(total);
}

// A result's card picture ("result/QD.jpg") and its half and row (" B3") in the draw's slot. Only
// a code of this board names a picture file.
void Card120Board::showResultPicture(int slot, const QString& code) {
    if (slot < 1 || slot > spec().strip || !game().codes().contains(code)) return;
    resultcard[slot].setPicture(ui::LoadPicture(app::programFolder() + "/result/" + code.left(2) + ".jpg"));
    resultgpm2[slot].setCaption(" " + code.mid(2, 2));
}

} // namespace boards
