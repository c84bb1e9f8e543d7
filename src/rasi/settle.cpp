// The settlement of each closed draw, the wheel movie, the last-results panel and the win display.
#include "app/connectionlostdialog.h"
#include "app/session.h"
#include "app/theme.h"
#include "platform/os/clock.h"
#include "rasiscreen.h"
#include "shared/formats.h"
#include "transactions/failure.h"
#include "transactions/localstore.h"
#include "transactions/pendingdraws.h"

namespace rasi {

namespace {
// From this win on the coins fall over the screen.
constexpr double kCoinFall = 1100;
} // namespace

void RasiScreen::SPIN_Click() {
    const std::optional<tx::PendingDraws::Settled> shown = settleNext();
    if (!shown) return;
    tw.setCaption("Win:0");
    app::session().lastresult = shown->result.code;
    spinTo(shown->result.code, "circlerasi.swf");
}

void RasiScreen::showLastResults() {
    try {
        const std::vector<tx::DrawResult> rows =
            tx::LocalStore::latestResults(os::Clock::today(), "RASI", "1", 5);
        int slot = 1;
        for (const tx::DrawResult& r : rows) {
            if (slot == 6) break;
            t[slot].setCaption(r.code);
            d[slot].setCaption(r.code.left(2));
            s[slot].setCaption(r.code.left(1));
            dt[slot].setCaption(r.drawTime.toString("h:mm"));
            if (slot == 1) {
                drawState().setLastResult(r.drawTime);
                line.lastResult.setCaption(fmt::time12(r.drawTime));
            }
            ++slot;
        }
    } catch (const std::exception& e) {
        // The panel keeps what it showed; the operator is told as for any failed statement of the
        // screen, once a display, and offered to connect again.
        ui::msgbox("Your Network Error or Printer" + QString::number(tx::Failure::of(e).number),
                   ui::vbInformation, "Vexomar");
        if (isLoaded()) ui::forms().get<app::ConnectionLostDialog>().Show();
    }
}

void RasiScreen::markDrawnResult() {
    app::Session& ss = app::session();
    const std::optional<rasibets::ResultCells> cells = rasibets::resultcells(ss.lastresult);
    if (cells) {
        // The drawn cells are marked; a result that names no cell marks nothing.
        winsinidx = cells->single;
        windblidx = cells->dbl;
        wintplidx = cells->triple;
        const ui::CommandButton& bs = btnsin[winsinidx];
        btnsin[winsinidx].setBackColor(theme::red);
        fssin.Move(bs.Left() + bs.Width() * 0.8, bs.Top() + bs.Height() * 0.2 - fssin.Height());
        winsin.setCaption(ss.lastresult.left(1));
        fssin.setVisible(true);
        fssin.ZOrder(0);
        smoke.Play();
        const ui::CommandButton& bd = btndbl[windblidx];
        btndbl[windblidx].setBackColor(theme::red);
        fsdbl.Move(Frame6.Left() + bd.Left() + bd.Width() / 2, Frame6.Top() + bd.Top() + 95 - fsdbl.Height());
        windbl.setCaption(ss.lastresult.left(2));
        fsdbl.setVisible(true);
        fsdbl.ZOrder(0);
        smoke2.Play();
        showSeries(winsinidx);
        const ui::CommandButton& bt = btntpl[wintplidx];
        btntpl[wintplidx].setBackColor(theme::red);
        fstpl.Move(TCRBACK.Left() + bt.Left() + bt.Width() * 0.8,
                   TCRBACK.Top() + bt.Top() + bt.Height() * 0.2 - fstpl.Height());
        wintpl.setCaption(ss.lastresult);
        fstpl.setVisible(true);
        fstpl.ZOrder(0);
        smoke3.Play();
    }
    playWin(ss.lastwin, kCoinFall);
}

void RasiScreen::showResult() {
    markDrawnResult();
    showLastResults();
    tw.setCaption("Win:" + fmt::number(app::session().lastwin));
}

void RasiScreen::endResult() {
    anihide();
    btnclear_Click();
}

void RasiScreen::anihide() {
    const bool mouse = app::session().mouseplay == 1;
    // The drawn cells go back to the colour of what they show.
    auto rest = [&](rasibets::Part part, int cell) {
        ui::CommandButton& b = cellButton(part, cell);
        b.setBackColor(mouse && !stakeBox(part, cell).Text().isEmpty() ? theme::roomEmpty : theme::cellName);
    };
    rest(rasibets::Part::Single, winsinidx);
    rest(rasibets::Part::Double, windblidx);
    rest(rasibets::Part::Triple, wintplidx);
    for (ui::Frame* f : {&fssin, &fsdbl, &fstpl})
        f->setVisible(false);
    smoke.Stop();
    smoke2.Stop();
    smoke3.Stop();
    showSeries(0);
}

} // namespace rasi
