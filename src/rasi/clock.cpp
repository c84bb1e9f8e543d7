// The RASI screen's half-second clock: the time and balance, the countdown, the close of sales ten
// seconds before each draw, the roll-over to the next draw, the result fetch, the end of the result
// and win display, the automatic buy and claim, the close of the day and the ticker.
#include "platform/os/clock.h"
#include "app/chstatus.h"
#include "app/login.h"
#include "app/msglid.h"
#include "app/services.h"
#include "app/session.h"
#include "app/theme.h"
#include "frmtc2.h"
#include "reports/resultreport.h"
#include "shared/formats.h"
#include "tickets/status1.h"

namespace rasi {

namespace {

constexpr double kPx = ui::TwipsPerPixel;
const QTime kRestart(23, 59, 15);
constexpr int kLastDraw = 720;

void paint(std::initializer_list<ui::Label*> labels, const QColor& c) {
    for (ui::Label* l : labels)
        if (l->ForeColor() != c) l->setForeColor(c);
}

} // namespace

void frmtc2::noMoreDraw() {
    digitm.setCaption("XX");
    digits.setCaption("XX");
    cdrawno.setVisible(false);
    digit_cdrawtime.setVisible(false);
    buy.setEnabled(false);
    salesOpen_ = false;
}

void frmtc2::setLinkState(bool online) {
    if (online == online_) return;
    online_ = online;
    onoff.setCaption(online ? "Online" : "Offline");
    onoff.setForeColor(online ? theme::online : theme::red);
    // Offline nothing can be staked by pointer or sold; the clock goes on, and selling comes back
    // with the link.
    for (ui::ControlArray<ui::CommandButton>* a :
         {&btnsin, &btndbl, &btntpl, &horidbl, &verdbl, &horitpl, &vertpl})
        for (ui::CommandButton& b : *a)
            b.setEnabled(online);
    for (ui::CommandButton& b : lptpl)
        b.setEnabled(online);
    lpdbl.setEnabled(online);
    buy.setEnabled(online && salesOpen_);
    exit1.setEnabled(true);
}

void frmtc2::timeleft_Timer() {
    app::Session& ss = app::session();
    const QDateTime now = os::Clock::now();
    const QTime nowT = fmt::wholeSeconds(now.time());
    SYSTIME.setCaption(fmt::time12(nowT));
    if (now.date() != day_) {
        Unload();
        return;
    }
    if (nowT >= kRestart) {
        frmsrv.setVisible(true);
        showBalance();
        if (dayover) {
            btnstatus.setEnabled(true);
            return;
        }
    }
    setLinkState(app::isconnected());
    // At 500 or below the balance blinks.
    BALANCE.setVisible(fmt::val(BALANCE.Caption()) > 500 ? true : !BALANCE.Visible());
    if (online_) {
        try {
            if (!ss.localdb().isOpen()) app::openlocal();
            if (!ss.serverdb().isOpen()) app::reopenserver();
        } catch (const std::exception&) {
            // Tried again on the next tick; what needs the server waits meanwhile.
        }
    }
    showBalance();
    if (fmt::val(cdrawno.Caption()) > kLastDraw) noMoreDraw();

    // A terminal clock set back before the last result shown: the operator logs in again. Before
    // the day's first result there is no bound.
    const QTime last = fmt::parseTime(last_result.Caption());
    if (last.isValid() && fmt::time24(nowT) < fmt::time24(last)) {
        ui::msgbox("Login Time Greater Than Last Result,Login Again!!!", ui::vbInformation, "Vexomar");
        funload();
        // Back to the start window: the chooser goes too, so no logged-in window stays behind it.
        toLogin_ = true;
        Unload();
        ui::forms().unload<app::chstatus>();
        ui::forms().get<app::login>().Show();
        return;
    }

    if (coin.CurrentFrame() > 156) {
        coin.Stop();
        coin.setVisible(false);
    }

    // Close of sales: the previous tick showed ten seconds or less.
    if (!nomoredraw && digitm.Caption() == "00" && fmt::val(digits.Caption()) <= 10) {
        betlock = true;
        salesOpen_ = false;
        if (ss.autobuyclaim == 1 && !autobought) {
            autobought = true;
            // Offline nothing is sold: the draw counts as handled.
            if (fmt::val(ta.Caption()) > 0 && online_) autobuy();
            if (!isLoaded()) return;
        }
        paint({&digitm, &digits, &sep}, theme::red);
        for (ui::SkinButton* b : {&buy, &btncancel, &btnstatus, &result})
            b->setEnabled(false);
        ui::forms().unload<tickets::status1>();
        ui::forms().unload<app::msglid>();
        ui::forms().unload<reports::resultreport>();
        barcode.setLocked(true);
        c4.LoadMovie(0, movieFile("nomore.swf"));
        ss.resultdone = false;
        // Roll-over, one second after the draw: every draw passed is awaited in its turn.
        QTime draw = fmt::parseTime(digit_cdrawtime.Caption());
        int number = int(fmt::val(cdrawno.Caption()));
        const QString nowText = fmt::time24(nowT);
        while (!nomoredraw && draw.isValid() && nowText > fmt::time24(draw)) {
            pending_.insert(number);
            if (number == kLastDraw) nomoredraw = true;
            draw = draw.addSecs(120);
            ++number;
        }
        showDraw(number, draw);
        c4.Stop();
    }

    // Countdown to the draw on display.
    if (!nomoredraw && fmt::val(cdrawno.Caption()) <= kLastDraw) {
        const qint64 left = nowT.secsTo(fmt::parseTime(digit_cdrawtime.Caption()));
        if (left < 60 || left > 3599) {
            digits.setCaption(fmt::twoDigits(left));
            digitm.setCaption("00");
        } else {
            digitm.setCaption(fmt::twoDigits(left / 60));
            digits.setCaption(fmt::twoDigits(left % 60));
        }
        if (fmt::val(digitm.Caption()) > 0 || fmt::val(digits.Caption()) > 10) {
            paint({&digitm, &digits, &sep}, theme::countdownOpen);
            salesOpen_ = true;
            buy.setEnabled(online_);
            for (ui::SkinButton* b : {&btncancel, &btnstatus, &result})
                b->setEnabled(true);
            barcode.setLocked(false);
            if (ss.autobuyclaim == 1) autobought = false;
        }
    }

    // The result of a closed draw, asked for on every tick until it is in; one display at a time.
    if (!pending_.empty() && !spinning && !winshow && online_) SPIN_Click();

    // The wheels have stopped: the win display, the panel, the automatic claim.
    if (spinning && c1.GetVariable("_root.tzigzag.allstop") == "y") {
        aniplay();
        spinning = false;
        winshow = true;
        last5result();
        tw.setCaption("Win:" + fmt::number(ss.lastwin));
        if (ss.autobuyclaim == 1 && ss.lastwin > 0) autoclaim();
        if (!isLoaded()) return;
    }

    // The triple marker's movie has ended: the display ends and the stakes open again.
    if (winshow && !smoke3.IsPlaying()) {
        anihide();
        winshow = false;
        btnclear_Click();
        if (!isLoaded()) return;
        betlock = false;
        if (ss.luckyflag) {
            ui::forms().get<app::msglid>().Show(this);
            ss.luckyflag = false;
        }
        if (nomoredraw) dayover = true;
    }

    if (fmt::val(cdrawno.Caption()) > kLastDraw) noMoreDraw();

    if (!msgbar.Caption().isEmpty()) {
        if (msgbar.Left() + msgbar.Width() > 0)
            msgbar.setLeft(msgbar.Left() - 100);
        else
            msgbar.setLeft((screenpx_ - 20) * kPx);
    }
    if (!ss.framesshown) {
        // One repaint of the tabs and totals after an opening.
        Frame7.setVisible(false);
        Frame7.setVisible(true);
        Frame2.setVisible(false);
        Frame2.setVisible(true);
        ss.framesshown = true;
    }
    ui::doevents();
}

} // namespace rasi
