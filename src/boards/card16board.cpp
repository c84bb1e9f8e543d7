#include "card16board.h"

#include "app/loadingbox.h"
#include "app/services.h"
#include "app/session.h"
#include "app/theme.h"
#include "cardart.h"
#include "platform/db/dberror.h"
#include "platform/os/clock.h"
#include "platform/ui/dialogs.h"
#include "shared/formats.h"
#include "shared/wheelpanel.h"
#include "transactions/results.h"

namespace boards {

Card16Board::Card16Board()
    : GridBoard([] {
          GridSpec s{games::GameId::Card16m2, "AKQJ", {3, 2, 1, 0}, 14, wheelpanel::wheelslots, "WIN:-14.00"};
          s.lockAlways = true;
          return s;
      }()) {
    // Tab: each rank line from the jacks down, its cells C, D, H, S and then its row box; the
    // column boxes.
    int t = 0;
    for (const int rank : {3, 2, 1, 0}) {
        for (const int suit : {2, 3, 1, 0})
            cells[rank * 4 + suit].setTabIndex(t++);
        allh[rank].setTabIndex(t++);
    }
    for (const int suit : {2, 3, 1, 0})
        allv[suit].setTabIndex(t++);
    lblwinline.setCaption("Win");
    totwin.setCaption(winResetText());
    jackyn.setCaption("JACKPOT=???");
    lbllast.setCaption("LAST RESULT: ");
    for (ui::Label* l : {&lblwinline, &jackyn, &lbllast, &last_result}) {
        l->setFont(theme::font, l == &lbllast || l == &last_result ? 11 : 13, true);
        l->setBackStyle(l == &lbllast ? ui::vbTransparent : ui::vbOpaque);
        l->setForeColor(l == &jackyn ? theme::jackpotLine : theme::white);
    }
    // The win line: "Win" and the total win white on black, the jackpot cyan on black.
    totwin.setFont(theme::font, 13, true);
    totwin.setForeColor(theme::white);
    totwin.setBackStyle(ui::vbOpaque);
    for (ui::Label* l : {&lblwinline, &totwin, &jackyn})
        l->setBackColor(theme::black);
    last_result.setBackColor(theme::red);
    last_result.setAlignment(ui::vbCenter);
    arrange();
}

// The board's own arrangement on a 1024 x 768 screen, in pixels: the results across the top, the
// wheel on the left, the cells on the right with the jacks at the top and the clubs on the left,
// the chips down the right edge.
void Card16Board::arrange() {
    arrangeCells();
    arrangeStrip();
    arrangeClock();
    arrangePictures();
}

void Card16Board::arrangeCells() {
    const cells::CodeTable& codes = game().codes();
    const double rowTops[4] = {513, 404, 294, 189};   // A, K, Q, J
    const double suitLefts[4] = {864, 779, 608, 693}; // S, H, C, D
    const double cellWidth = 71, cellHeight = 28, pictureHeight = 66, pictureWidth = 48;
    const auto px = ui::LayoutUnit::Pixels;
    for (int rank = 0; rank < 4; ++rank) {
        for (int suit = 0; suit < 4; ++suit) {
            const int i = 4 * rank + suit;
            const double x = suitLefts[suit], y = rowTops[rank];
            ui::lay({{cells[i], x, y, cellWidth, cellHeight},
                     {btncard[i], x, y, cellWidth, cellHeight},
                     {picture[i], x + (cellWidth - pictureWidth) / 2, y - pictureHeight - 4, pictureWidth,
                      pictureHeight}},
                    px);
            picture[i].setPicture(cardPicture(codes.code(i), QSize(int(pictureWidth), int(pictureHeight))));
        }
        // Narrower than the cells' 48 so that it keeps clear of the chips at 983. Each line button
        // is named for its line: the rank, or the suit.
        ui::lay({{allh[rank], 937, rowTops[rank], 44, cellHeight},
                 {horiall[rank], 937, rowTops[rank], 44, cellHeight, spec().ranks.mid(rank, 1)}},
                px);
    }
    for (int suit = 0; suit < 4; ++suit)
        ui::lay({{allv[suit], suitLefts[suit], 550, cellWidth, cellHeight},
                 {verall[suit], suitLefts[suit], 550, cellWidth, cellHeight, QString("SHCD").mid(suit, 1)}},
                px);
    ui::lay({{lblallv, 937, 160, 44, 24}, {lblallh, 937, 550, 44, cellHeight}}, px);
    for (int k = 0; k < 9; ++k)
        ui::lay({{chips[k], 983, 122.0 + k * 42, 40, 40}}, px);
}

// The results strip: slot 1, the newest, at the left.
void Card16Board::arrangeStrip() {
    ui::lay({{stripWindow, 0, 0, 1024, 86}, {strip, 0, 0, 1024, 86}}, ui::LayoutUnit::Pixels);
    for (int k = 1; k <= wheelpanel::wheelslots; ++k) {
        const double x = 4 + (k - 1) * 72.6;
        ui::lay({{resultcard[k], x, 2, 64, 62}, {resulttime[k], x, 65, 64, 19, {}, 8, true}},
                ui::LayoutUnit::Pixels, theme::font);
    }
    VScroll.setVisible(false);
}

// The clock: draw time and number at the top left, the countdown in the middle, the last result at
// the top right; under it the totals and the win line at the bottom left. The clock shows no game
// name and no win or price captions; the price is read, not shown.
void Card16Board::arrangeClock() {
    ui::lay({{c1, 140, 162, 289, 376},
             {lbltime, 6, 90, 84, 22, {}, 11, true},
             {CDRAW_TIME, 90, 90, 150, 22, {}, 11, true},
             {lbldraw, 6, 113, 84, 22, "DR.NO:", 11, true},
             {cdrawno, 90, 113, 80, 22, {}, 11, true},
             {M, 446, 96, 64, 44},
             {sep2, 510, 96, 16, 44},
             {S, 526, 96, 64, 44},
             {lp, 470, 260, 80, 34},
             {lbllast, 640, 90, 140, 24},
             {last_result, 780, 90, 90, 24},
             {lblqty, 6, 546, 52, 26},
             {total[0], 58, 546, 72, 26},
             {lblamt, 140, 546, 52, 26},
             {total[1], 192, 546, 90, 26},
             {lblwinline, 6, 575, 50, 26},
             {totwin, 58, 575, 120, 26},
             {jackyn, 190, 575, 200, 26}},
            ui::LayoutUnit::Pixels, theme::font);
    for (ui::Label* l : {&lblgame, &game_name, &lblmrp, &MRP, &lblwin})
        l->setVisible(false);
}

// The pictures: the backdrop behind every control, the pointer above the wheel, the jackpot star
// in its middle.
void Card16Board::arrangePictures() {
    setBackColor(theme::card16Board);
    ui::lay({{trfback, 0, 0, 1024, 602},
             {marker, 140 + (289 - 38) / 2.0, 162 - 26, 38, 52},
             {Image1, 462, 330, 124, 124}},
            ui::LayoutUnit::Pixels);
    // Painted for the board's size on the screen, its lattice of suits unstretched.
    trfback.setArt(boardBackdrop);
    trfback.ZOrder(1);
    marker.setPicture(wheelPointer(QSize(38, 52)));
    marker.ZOrder(0);
    Image1.setStretch(true);
    Image1.setPicture(jackpotStar(QSize(124, 124)));
}

void Card16Board::Form_Load() {
    GridBoard::Form_Load();
    app::Session& s = app::session();
    s.curgame = gtype();
    s.curmrp = mrp();
    adraw.setVisible(false);
    // No advance draws and no hours on a 2-minute clock; the panel stands at its top.
    for (ui::Label* l : {&lbltq, &tq, &lblta, &ta, &H, &sep1})
        l->setVisible(false);
    VScroll.setVisible(false);
    strip.setTop(0);
    // Before the day's first result the label shows the first draw time. It is shown only: the
    // sale's back-time bound and the clock's log-out test read the draw state, which holds no result.
    if (!drawState().lastResult()) last_result.setCaption("00:01:00");
    last_result.setVisible(true);
    for (int k = 1; k <= wheelpanel::wheelslots; ++k) {
        resultcard[k].setPicture(QPixmap());
        resulttime[k].setCaption("JAC=N");
        resulttime[k].setBackStyle(ui::vbOpaque);
        resulttime[k].setBackColor(theme::black);
    }
    totwin.setCaption(winResetText());
    jackyn.setCaption("JACKPOT=???");
    // The wheels stand at rest until a result turns them.
    c1.LoadMovie(0, app::sysfolder() + "\\fmp\\" + game().movie);
    for (const char* wheel : {"_root.wheel1", "_root.wheel2", "_root.wheel3"})
        c1.TGotoFrame(wheel, 43);
    card16mrp2scroll();
}

// The rest of the load goes on: the board opens on its draw, its modes and the panel from the
// server, with no last result shown.
void Card16Board::localResultsFailed(const std::exception& e) {
    const auto* d = dynamic_cast<const db::DbError*>(&e);
    ui::forms().unload<app::LoadingBox>();
    ui::msgbox("unknown Error" + QString::number(d ? d->number() : db::DbError::kGenericNumber),
               ui::vbInformation, "Vexomar");
}

void Card16Board::fillDrawList() {
    adraw.Clear();
    const draws::DrawState& d = drawState();
    if (!d.closed() && d.current().number <= game().plan.drawcount) {
        adraw.AddItem(fmt::time12pad(d.current().time));
        adraw.setSelected(0, true);
    }
}

QString Card16Board::winText(double total) const {
    return fmt::number(total);
}

void Card16Board::cleartext() {
    // Every box, in the board's control order: the column boxes, each rank's cells and row box,
    // the amount and the quantity last, so that the totals end empty.
    for (ui::TextBox& b : allv)
        b.setText(QString());
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            cells[4 * r + c].setText(QString());
        allh[r].setText(QString());
    }
    total[1].setText(QString());
    total[0].setText(QString());
    cells[startCell()].setBackColor(theme::focus);
}

void Card16Board::card16mrp2scroll() {
    try {
        fillPanel();
    } catch (const std::exception&) {
        ui::msgbox("Your NetWork Down", ui::vbInformation, "Vexomar");
    }
}

void Card16Board::fillPanel() {
    const std::vector<tx::DrawResult> rows =
        tx::latestResults(os::Clock::today(), gtype(), mrp(), wheelpanel::wheelslots);
    QList<int> numbers;
    for (const tx::DrawResult& r : rows)
        numbers << r.drawNo;
    int k = 1;
    for (const int i : wheelpanel::wheelslotrows(drawState().current().number, numbers)) {
        const tx::DrawResult& r = rows[size_t(i)];
        // A code that is not on the board names no picture: its slot stays empty.
        resultcard[k].setPicture(QPixmap());
        showResultPicture(k, r.code.toUpper());
        const wheelpanel::JackpotCaption c = wheelpanel::jackpotcaption(r.jackpot.toString());
        resulttime[k].setCaption(c.text);
        resulttime[k].setBackColor(c.jackpot ? theme::red : theme::black);
        ++k;
    }
}

} // namespace boards
