// The "TC" screen's half-second clock: the time and balance, the countdown, the close of sales
// ten seconds before each draw, the roll-over to the next draw, the result fetch, the end of the
// result and win display, the automatic buy and claim, the close of the day and the ticker.
#include "platform/os/clock.h"
#include "app/chstatus.h"
#include "app/login.h"
#include "app/msglid.h"
#include "app/services.h"
#include "app/session.h"
#include "app/theme.h"
#include "main4d.h"
#include "reports/resultreport.h"
#include "shared/formats.h"
#include "tickets/status1.h"

namespace tc {

namespace {

constexpr double kPx = ui::TwipsPerPixel;
const QTime kRestart(23, 58, 15);
constexpr int kLastDraw = 719;

void paint(std::initializer_list<ui::Label*> labels, const QColor& c) {
    for (ui::Label* l : labels)
        if (l->ForeColor() != c) l->setForeColor(c);
}

} // namespace

void main4d::noMoreDraw() {
    Label2.setCaption("No More Draw");
    min.setCaption("XX");
    Sec.setCaption("XX");
    d_no.setVisible(false);
    dtime.setVisible(false);
    buy.setEnabled(false);
    salesOpen_ = false;
}

void main4d::setLinkState(bool online) {
    if (online == online_) return;
    online_ = online;
    onoff.setCaption(online ? "Online" : "Offline");
    onoff.setForeColor(online ? theme::online : theme::red);
    // Offline nothing can be staked or sold; the clock goes on, and selling comes back with the link.
    for (ui::CommandButton& b : ns)
        b.setEnabled(online);
    for (ui::CommandButton& b : n)
        b.setEnabled(online);
    for (ui::CommandButton& b : nt)
        b.setEnabled(online);
    buy.setEnabled(online && salesOpen_);
    exit1.setEnabled(true);
}

void main4d::timeleft_Timer() {
    app::Session& s = app::session();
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
            if (!s.localdb().isOpen()) app::openlocal();
            if (!s.serverdb().isOpen()) app::reopenserver();
        } catch (const std::exception&) {
            // Tried again on the next tick; what needs the server waits meanwhile.
        }
    }
    showBalance();
    if (fmt::val(d_no.Caption()) > kLastDraw) noMoreDraw();

    // A terminal clock set back before the last result shown: the operator logs in again.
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
    if (!dbljac.IsPlaying()) {
        frmdbljac.setVisible(false);
        frmtpljac.setVisible(false);
        dbljac.Stop();
        tpljac.Stop();
    }

    // Close of sales: the previous tick showed ten seconds or less.
    if (min.Caption() == "00" && fmt::val(Sec.Caption()) <= 10) {
        betlock = true;
        salesOpen_ = false;
        if (s.autobuyclaim == 1 && !autobuydone) {
            autobuydone = true;
            // Offline nothing is sold: the draw counts as handled.
            if (fmt::val(amt.Caption()) > 0 && online_) autobuy();
            if (!isLoaded()) return;
        }
        paint({&min, &Sec, &sep}, theme::red);
        for (ui::SkinButton* b : {&buy, &btncancel, &btnstatus, &result})
            b->setEnabled(false);
        ui::forms().unload<tickets::status1>();
        ui::forms().unload<app::msglid>();
        ui::forms().unload<reports::resultreport>();
        barcode.setLocked(true);
        c4.LoadMovie(0, movieFile("nomore.swf"));
        s.resultdone = false;
        // Roll-over, one second after the draw: every draw passed is awaited in its turn.
        QTime draw = fmt::parseTime(dtime.Caption());
        int number = int(fmt::val(d_no.Caption()));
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
    if (!nomoredraw && fmt::val(d_no.Caption()) <= kLastDraw) {
        const int left = int(nowT.secsTo(fmt::parseTime(dtime.Caption())));
        if (left < 60 || left >= 3600) {
            Sec.setCaption(fmt::twoDigits(left));
            min.setCaption("00");
        } else {
            min.setCaption(fmt::twoDigits(left / 60));
            Sec.setCaption(fmt::twoDigits(left % 60));
        }
        if (fmt::val(min.Caption()) > 0 || fmt::val(Sec.Caption()) > 10) {
            paint({&min, &Sec, &sep}, theme::countdownOpen);
            salesOpen_ = true;
            buy.setEnabled(online_);
            for (ui::SkinButton* b : {&btncancel, &btnstatus, &result})
                b->setEnabled(true);
            barcode.setLocked(false);
            if (s.autobuyclaim == 1) autobuydone = false;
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
        if (s.autobuyclaim == 1 && s.lastwin > 0) autoclaim();
    }

    // The single marker's movie has ended: the display ends and the stakes open again.
    if (winshow && !smoke.IsPlaying()) {
        winshow = false;
        btnclear_Click();
        anihide();
        sall.setValue(0);
        betlock = false;
        if (jackblink) {
            jackblink = false;
            Timerjac.setEnabled(false);
            for (ui::Frame& f : frmjac)
                f.setVisible(false);
            frmrjac.setVisible(true);
        }
        if (s.luckyflag) {
            ui::forms().get<app::msglid>().Show(this);
            s.luckyflag = false;
        }
        if (nomoredraw) dayover = true;
    }

    if (fmt::val(d_no.Caption()) > kLastDraw) noMoreDraw();

    if (!msgbar.Caption().isEmpty()) {
        if (msgbar.Left() + msgbar.Width() > 0)
            msgbar.setLeft(msgbar.Left() - 10 * kPx);
        else
            msgbar.setLeft((screenpx - 20) * kPx);
    }
    ui::doevents();
}

} // namespace tc
