#include "frmcard16m2.h"

#include "app/services.h"
#include "app/session.h"
#include "app/theme.h"
#include "platform/os/clock.h"
#include "platform/ui/dialogs.h"
#include "shared/formats.h"
#include "shared/wheelpanel.h"
#include "transactions/results.h"

namespace boards {

frmcard16m2::frmcard16m2()
    : GridBoard([] {
          GridSpec s{games::GameId::Card16m2, "AKQJ", {3, 2, 1, 0}, 14, strip::wheelslots, "WIN:-14.00"};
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
    // The win line: the total win and the jackpot of the last result.
    const double winTop = totwin.Top(), winHeight = totwin.Height(), left = totwin.Left();
    lblwinline.Move(left, winTop, 900, winHeight);
    lblwinline.setCaption("Win");
    totwin.setCaption(winResetText());
    totwin.Move(left + 900, winTop, 1800, winHeight);
    jackyn.Move(left + 2820, winTop, 2640, winHeight);
    jackyn.setCaption("JACKPOT=???");
    // The time of the last result shown, beside the lucky pick.
    lbllast.Move(1500, 1500, 2100, 360);
    lbllast.setCaption("LAST RESULT: ");
    last_result.Move(3600, 1500, 1200, 360);
    for (ui::Label* l : {&lblwinline, &jackyn, &lbllast, &last_result}) {
        l->setFont(theme::font, l == &lbllast || l == &last_result ? 11 : 13, true);
        l->setBackStyle(l == &last_result ? ui::vbOpaque : ui::vbTransparent);
        l->setForeColor(l == &jackyn ? theme::jackpotLine : theme::white);
    }
    last_result.setBackColor(theme::red);
    last_result.setAlignment(ui::vbCenter);
}

void frmcard16m2::Form_Load() {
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
    // Before the day's first result the label keeps its first draw time, which is no result: it is
    // not shown.
    if (!drawState().lastResult()) last_result.setCaption("00:01:00");
    for (ui::Label* l : {&lbllast, &last_result})
        l->setVisible(drawState().lastResult().has_value());
    for (int k = 1; k <= strip::wheelslots; ++k) {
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

void frmcard16m2::fillDrawList() {
    adraw.Clear();
    const draws::DrawState& d = drawState();
    if (!d.closed() && d.current().number <= game().plan.drawcount) {
        adraw.AddItem(fmt::time12pad(d.current().time));
        adraw.setSelected(0, true);
    }
}

QString frmcard16m2::winText(double total) const {
    return fmt::number(total);
}

void frmcard16m2::cleartext() {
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

void frmcard16m2::card16mrp2scroll() {
    try {
        fillPanel();
    } catch (const std::exception&) {
        ui::msgbox("Your NetWork Down", ui::vbInformation, "Vexomar");
    }
}

void frmcard16m2::fillPanel() {
    const std::vector<tx::DrawResult> rows =
        tx::latestResults(os::Clock::today(), gtype(), mrp(), strip::wheelslots);
    QList<int> numbers;
    for (const tx::DrawResult& r : rows)
        numbers << r.drawNo;
    int k = 1;
    for (const int i : strip::wheelslotrows(drawState().current().number, numbers)) {
        const tx::DrawResult& r = rows[size_t(i)];
        // A code that is not on the board names no picture: its slot stays empty.
        resultcard[k].setPicture(QPixmap());
        showResultPicture(k, r.code.toUpper());
        const strip::JackpotCaption c = strip::jackpotcaption(r.jackpot.toString());
        resulttime[k].setCaption(c.text);
        resulttime[k].setBackColor(c.jackpot ? theme::red : theme::black);
        ++k;
    }
}

} // namespace boards
