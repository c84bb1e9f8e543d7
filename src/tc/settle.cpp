// The settlement of each closed draw, the wheel movie, the last-results panel with its paging and
// jackpot blink, and the win display.
#include "app/session.h"
#include "app/theme.h"
#include "platform/os/clock.h"
#include "shared/formats.h"
#include "tcscreen.h"
#include "transactions/localstore.h"
#include "transactions/pendingdraws.h"
#include "transactions/results.h"

namespace tc {

namespace {
// From this win on the coins fall over the board.
constexpr double kCoinFall = 900;
} // namespace

void TcScreen::SPIN_Click() {
    const std::optional<tx::PendingDraws::Settled> settled = settleNext();
    if (!settled) return;
    app::Session& s = app::session();
    const tx::DrawResult& shown = settled->result;
    frmrjac.setVisible(false);
    if (const QString text = tcbets::jackpottext(shown.jackpot); !text.isEmpty()) {
        jackblink = true;
        Timerjac.setEnabled(true);
        for (ui::Label& l : Lbljac)
            l.setCaption(text);
        rjac.setCaption(text);
    }
    tw.setCaption("Win:0");
    // The result's three endings, as the win display marks them.
    const QString code = shown.code;
    s.lastresult = code.mid(0, 1);
    s.resdigit2 = code.mid(1, 1);
    s.resdigit3 = code.mid(2, 1);
    spinTo(code, "circletc.swf");
}

void TcScreen::fillSlot(int slot, const QString& code, const QVariant& jackpot) {
    t[slot].setCaption(code);
    d[slot].setCaption(code.mid(1, 2));
    S[slot].setCaption(code.mid(2, 1));
    tcresjac[slot].setCaption(tcbets::jackpotmark(jackpot));
    const QColor fore = tcbets::jackpot(jackpot) ? theme::red : theme::black;
    for (ui::Label* l : {&t[slot], &d[slot], &S[slot], &tcresjac[slot]})
        l->setForeColor(fore);
}

void TcScreen::showLastResults() {
    pagetop = 0;
    pagedraw = 0;
    int newest = draw_.current().number;
    try {
        const std::vector<tx::DrawResult> rows = tx::latestResults(os::Clock::today(), "TC", 1, 5);
        if (rows.empty()) return;
        if (rows.front().drawNo <= newest) newest = rows.front().drawNo;
        int slot = 1;
        for (const tx::DrawResult& r : rows) {
            if (slot == 6) break;
            // An unbroken run of draws: the filling ends at the first one missing.
            if (r.drawNo != newest) continue;
            fillSlot(slot, r.code, r.jackpot);
            --newest;
            ++slot;
        }
    } catch (const std::exception&) {
        ui::msgbox("Your NetWork Down", ui::vbInformation, "Vexomar");
    }
}

void TcScreen::Timerjac_Timer() {
    if (!frmjac[0].Visible())
        for (ui::Frame& f : frmjac)
            f.setVisible(true);
    const bool on = !Lbljac[0].Visible();
    for (ui::Label& l : Lbljac)
        l.setVisible(on);
}

void TcScreen::prevres_Click() {
    const int onSale = draw_.current().number;
    if (pagetop == 0) {
        pagetop = pagedraw = onSale - 2;
        if (pagetop < 6) {
            pagetop = pagedraw = 0;
            return;
        }
    } else {
        if (pagetop < 6) return;
        pagetop = pagedraw = pagetop - 1;
    }
    pageFill(false);
}

void TcScreen::fwdres_Click() {
    const int onSale = draw_.current().number;
    if (pagetop != 0 && onSale - 1 > pagetop) {
        pagetop = pagedraw = pagetop + 1;
        pageFill(true);
        return;
    }
    pagetop = pagedraw = 0;
}

void TcScreen::pageFill(bool forward) {
    for (int i = 1; i <= 5; ++i)
        for (ui::Label* l : {&t[i], &d[i], &S[i]})
            l->setCaption(QString());
    const QDate today = os::Clock::today();
    for (int i = 1; i <= 5; ++i, --pagedraw) {
        std::optional<tx::LocalStore::StoredResult> r;
        try {
            r = tx::LocalStore::storedResult(today, "TC", "1", pagedraw);
        } catch (const std::exception&) {
            // The local file cannot be read: the slot stays empty, the screen goes on.
            continue;
        }
        if (r) {
            fillSlot(i, r->code, r->jackpot);
        } else if (forward) {
            t[i].setCaption("???");
            d[i].setCaption("??");
            S[i].setCaption("?");
            tcresjac[i].setCaption("?");
            for (ui::Label* l : {&t[i], &d[i], &S[i], &tcresjac[i]})
                l->setForeColor(theme::black);
        }
    }
}

void TcScreen::markDrawnResult() {
    app::Session& s = app::session();
    // The result's three endings, as the settlement kept them.
    const QString singleCode = s.resdigit3;
    const QString doubleCode = s.resdigit2 + singleCode;
    const QString tripleCode = s.lastresult + doubleCode;
    t[1].setCaption(tripleCode);
    d[1].setCaption(doubleCode);
    S[1].setCaption(singleCode);
    const int single = std::clamp(int(fmt::val(singleCode)), 0, 9);
    const int dbl = std::clamp(int(fmt::val(doubleCode)), 0, 99);
    const int triple = std::clamp(int(fmt::val(tripleCode)), 0, 999);
    fs.Move(ns[single].Left(), ns[single].Top());
    lbls.setCaption(singleCode);
    fs.setVisible(true);
    smoke.Play();
    fd.Move(n[dbl].Left(), n[dbl].Top());
    lbld.setCaption(doubleCode);
    fd.setVisible(true);
    smoke2.Play();
    showRoom(triple / 100);
    // The button's place in its room, lowered by the tab strip over the rooms.
    ft.Move(nt[triple].Left(), nt[triple].Top() + roomTabStrip.Height());
    lblt.setCaption(tripleCode);
    ft.setVisible(true);
    smoke3.Play();
    if (s.lastwin > 0) {
        tw.setCaption("Win: " + fmt::number(s.lastwin));
        tw.setVisible(true);
    }
    playWin(s.lastwin, kCoinFall);
}

void TcScreen::showResult() {
    markDrawnResult();
    showLastResults();
}

void TcScreen::endResult() {
    btnclear_Click();
    anihide();
    sall.setValue(0);
    if (!jackblink) return;
    jackblink = false;
    Timerjac.setEnabled(false);
    for (ui::Frame& f : frmjac)
        f.setVisible(false);
    frmrjac.setVisible(true);
}

void TcScreen::anihide() {
    for (ui::Frame* f : {&fs, &fd, &ft})
        f->setVisible(false);
    app::session().curroom = 0;
    cmdtab_Click(0);
    // The last result stays the newest: a draw shown in its turn after a later one's does not
    // take it back.
    const QTime shown = app::session().lastresulttime;
    if (!draw_.lastResult() || *draw_.lastResult() < shown) draw_.setLastResult(shown);
    line.lastResult.setCaption(fmt::time12(*draw_.lastResult()));
}

} // namespace tc
