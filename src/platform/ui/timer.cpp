/*
 * Runs a QTimer on behalf of a form. Changes of interval and enabling end in restart(), which
 * decides afresh whether to run. Each timeout passes through timeout(), which guards the handler.
 */
#include "platform/ui/timer.h"

#include "platform/ui/form.h"
#include "platform/ui/internal.h"

#include <QTimer>

namespace ui {

Timer::Timer(Container* parent, const QString& name) : Control(parent, name) {
    form().timers_.push_back(this);
    Tick.setForm(&form());
}

Timer::~Timer() {
    delete timer_;
}

void Timer::setInterval(int milliseconds) {
    interval_ = milliseconds < 0 ? 0 : milliseconds;
    restart();
}

namespace {
bool held = false;
} // namespace

void Timer::holdAll(bool on) {
    held = on;
}

void Timer::restart() {
    // An interval of 0 must not reach QTimer, which would then fire on every pass of the event
    // loop.
    const bool run = Enabled() && interval_ > 0 && form().isLoaded() && !held;
    if (!run) {
        if (timer_) timer_->stop();
        return;
    }
    if (!timer_) {
        // Made without a parent, so the destructor deletes it.
        timer_ = new QTimer;
        QObject::connect(timer_, &QTimer::timeout, [this] { timeout(); });
    }
    // Setting Interval or Enabled starts the count again, as on the classic toolkit.
    timer_->start(interval_);
}

void Timer::halt() {
    if (timer_) timer_->stop();
}

void Timer::timeout() {
    if (running_ || !form().isLoaded()) return;
    running_ = true;
    detail::Dispatch d(&form());
    Tick();
    running_ = false;
}

} // namespace ui
