#include "boardclock.h"

#include "app/session.h"
#include "app/theme.h"
#include "cardlobby.h"
#include "shared/formats.h"

namespace lobby {

namespace {

// Colours the countdown; a label already in the colour is left alone (a colour write repaints).
void paint(boards::LobbyBoard& b, const QColor& c) {
    for (ui::Label* l : {&b.hoursLabel(), &b.minutesLabel(), &b.secondsLabel()})
        if (l->ForeColor() != c) l->setForeColor(c);
}

} // namespace

bool BoardClock::dayOver(const QTime& now) const {
    return now >= board_.game().plan.closetime;
}

void BoardClock::closeDay() {
    draws::DrawState& draw = board_.drawState();
    if (!draw.closed()) {
        // The day's last draw closes the sales; its result may come a little later.
        lobby_.state(board_.game().id).pending.insert(draw.current().number);
        draw.close();
    }
}

void BoardClock::dayClosed() {
    board_.gameNameLabel().setCaption("Draw Closed");
    for (ui::Label* l : {&board_.hoursLabel(), &board_.minutesLabel(), &board_.secondsLabel()})
        l->setCaption("X");
    board_.drawTimeLabel().setCaption("X:X:X");
    if (ui::ListBox* list = board_.drawList()) list->Clear();
    button_.setCaption(caption_);
}

bool BoardClock::closing() const {
    return board_.drawState().within(10);
}

bool BoardClock::closeSales(const QTime&) {
    const app::Session& s = app::session();
    // The reel of the last seconds; a result of the board still on its way to its win (a result
    // that came late) is left to end, not loaded over and stopped for good.
    if (!lobby_.showing(board_)) lobby_.loadResultMovie(board_);
    board_.winLabel().setCaption(board_.winResetText());
    if (s.autobuyclaim == 1) {
        // The automatic mode buys before each draw; the board takes no stakes until the draw's
        // result has been shown.
        paint(board_, theme::red);
        lobby_.autoBuyOnce(board_);
        lobby_.setEntryLock(board_, true);
    }
    if (board_.drawState().within(2)) {
        paint(board_, theme::red);
        lobby_.rollover(board_);
        if (s.autobuyclaim == 0) board_.cleartext();
    }
    return true;
}

void BoardClock::countdown(const QTime& now) {
    draws::DrawState& draw = board_.drawState();
    // Countdown to the current draw.
    const int secs = qBound(-32768, draw.secondsLeft(now), 32767);
    draw.show(secs);
    if (secs < 60) {
        board_.secondsLabel().setCaption(fmt::twoDigits(secs));
        board_.minutesLabel().setCaption("00");
        board_.hoursLabel().setCaption("00");
    } else {
        board_.hoursLabel().setCaption(fmt::twoDigits(secs / 3600));
        board_.minutesLabel().setCaption(fmt::twoDigits((secs % 3600) / 60));
        board_.secondsLabel().setCaption(fmt::twoDigits(secs % 60));
    }
    // The game button blinks in the last minute.
    GameState& g = lobby_.state(board_.game().id);
    if (secs <= 0 || secs >= 60) {
        g.blinkHidden = false;
        paint(board_, theme::black);
    } else {
        g.blinkHidden = !g.blinkHidden;
    }
    button_.setCaption(g.blinkHidden ? QString() : caption_);
}

void BoardClock::fetchResults() {
    lobby_.settlePending(board_);
}

} // namespace lobby
