#include "drawscreenclock.h"

#include "app/drawscreen.h"
#include "app/services.h"
#include "luckynotice.h"
#include "shared/card16clock.h"
#include "shared/formats.h"

namespace app {

void DrawScreenClock::showTime(const QDateTime& now) {
    screen_.line_->time.setCaption(fmt::time12(fmt::wholeSeconds(now.time())));
}

void DrawScreenClock::dayChanged() {
    screen_.screen().Unload();
}

bool DrawScreenClock::restartNotice() {
    screen_.show_.restart->setVisible(true);
    screen_.showBalance();
    if (!screen_.dayover) return false;
    screen_.tools_->status.setEnabled(true);
    return true;
}

bool DrawScreenClock::link() {
    screen_.setLinkState(isconnected());
    return true;
}

double DrawScreenClock::balance() const {
    return session().outletbal;
}

bool DrawScreenClock::balanceVisible() const {
    return screen_.line_->balance.Visible();
}

void DrawScreenClock::setBalanceVisible(bool visible) {
    screen_.line_->balance.setVisible(visible);
}

bool DrawScreenClock::linked() {
    Session& s = session();
    if (screen_.online_) {
        try {
            ensureLocal();
            ensureServer();
        } catch (const std::exception&) {
            // Tried again on the next tick; what needs the server waits meanwhile.
        }
        if (!screen_.selling_ && s.serverdb().isOpen() && !screen_.linkOpen()) return false;
    }
    screen_.showBalance();
    return true;
}

bool DrawScreenClock::behind(const QTime& now) const {
    // Before the day's first result there is no bound.
    return card16clock::Card16Clock::loginAgain(now, screen_.draw_.lastResult());
}

void DrawScreenClock::backToLogin() {
    screen_.backToLogin();
}

bool DrawScreenClock::dayOver(const QTime&) const {
    return screen_.draw_.current().number > screen_.game_.plan.drawcount;
}

void DrawScreenClock::closeDay() {
    screen_.noMoreDraw();
}

void DrawScreenClock::ownSteps() {
    ui::MoviePlayer& coin = *screen_.show_.coin;
    if (coin.CurrentFrame() > 156) {
        coin.Stop();
        coin.setVisible(false);
    }
    screen_.endMovies();
}

bool DrawScreenClock::closing() const {
    // The previous tick showed ten seconds or less.
    return !screen_.draw_.closed() && screen_.draw_.within(10);
}

bool DrawScreenClock::closeSales(const QTime& now) {
    screen_.closeSales(now);
    return screen_.screen().isLoaded();
}

void DrawScreenClock::countdown(const QTime& now) {
    if (!screen_.nomoredraw) screen_.showCountdown(now);
}

void DrawScreenClock::fetchResults() {
    // The result of a closed draw, asked for on every tick until it is in; one display at a time.
    if (!screen_.pending_.empty() && !screen_.spinning && !screen_.winshow && screen_.online_)
        screen_.SPIN_Click();
}

bool DrawScreenClock::showResult() {
    if (screen_.spinning && screen_.show_.wheels->GetVariable("_root.tzigzag.allstop") == "y" &&
        !wheelsStopped())
        return false;
    if (screen_.winshow && !screen_.show_.marker->IsPlaying() && !markerEnded()) return false;
    return true;
}

bool DrawScreenClock::wheelsStopped() {
    const Session& s = session();
    screen_.spinning = false;
    screen_.winshow = true;
    screen_.showResult();
    if (s.autobuyclaim == 1 && s.lastwin > 0) screen_.autoclaim();
    return screen_.screen().isLoaded();
}

bool DrawScreenClock::markerEnded() {
    Session& s = session();
    screen_.winshow = false;
    screen_.endResult();
    if (!screen_.screen().isLoaded()) return false;
    screen_.betlock = false;
    if (s.luckyflag) {
        ui::forms().get<LuckyNotice>().Show(&screen_.screen());
        s.luckyflag = false;
    }
    // The day ends with its last result shown, not with an earlier draw's while one still waits.
    if (screen_.nomoredraw && screen_.pending_.empty()) screen_.dayover = true;
    return true;
}

} // namespace app
