// The CARD16 lobby's half-second clock: the 2-minute countdown of its one board, the last seconds
// before each draw (board locked and ticket commands closed in every mode), the roll-over, the
// settlement of each closed draw, the wheel display of its result and the end of the day.
#include "app/luckynotice.h"
#include "app/session.h"
#include "app/theme.h"
#include "boards/card16board.h"
#include "card16boardclock.h"
#include "cardlobby.h"
#include "platform/db/dberror.h"
#include "platform/os/clock.h"
#include "reports/resultreportwindow.h"
#include "shared/card16clock.h"
#include "shared/drawclock.h"
#include "shared/formats.h"
#include "tickets/ticketstatuswindow.h"

namespace lobby {

using boards::Card16Board;

namespace {

// Colours the countdown and its separator; a label already in the colour is left alone.
void paint(Card16Board& b, const QColor& c) {
    for (ui::Label* l : {&b.M, &b.sep2, &b.S})
        if (l->ForeColor() != c) l->setForeColor(c);
}

} // namespace

void CardLobby::Timer16_Timer() {
    // Once the day's last result has been shown, the restart notice is all that is left to do.
    const bool goes = clockHead(Timer16, [this] {
        if (!c16m2dayend) return false;
        BTNTSTATUS.setEnabled(true);
        return true;
    });
    if (!goes) return;
    if (Card16Board* board = ui::forms().loaded<Card16Board>()) {
        // After the day's last draw the countdown reads "XX": no lock window, no draw to buy. A
        // roll-over past the day's last draw in this tick already ends with the day-over labels.
        Card16BoardClock clock(*this, *board);
        if (!draws::DrawClock::step(clock, fmt::wholeSeconds(os::Clock::time()))) return;
    }
    clockTail();
}

void CardLobby::dayOver16(Card16Board& b) {
    for (ui::Label* l : {&b.CDRAW_TIME, &b.cdrawno, &b.game_name})
        l->setVisible(false);
    b.M.setCaption("XX");
    b.S.setCaption("XX");
    buy.setEnabled(false);
    lblbuy.setEnabled(false);
}

void CardLobby::lockWindow16(Card16Board& b) {
    app::Session& s = app::session();
    draws::DrawState& draw = b.drawState();
    setEntryLock(b, true);
    // The win line is reset once for each draw, so that the result of the day's last draw stays on
    // view once it has been shown.
    if (resetDraw16_ != draw.current().number) {
        resetDraw16_ = draw.current().number;
        b.jackyn.setCaption("JACKPOT=???");
        b.totwin.setCaption(b.winResetText());
    }
    paint(b, theme::red);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&buy, &BTNCANCEL, &BTNTSTATUS, &BTNRESULT,
                                                              &lblbuy, &lblcancel, &lblstatus, &lblresult})
        c->setEnabled(false);
    // A window whose command is still under way closes on a later tick of the same seconds.
    if (!running()) ui::forms().unload<tickets::TicketStatusWindow>();
    ui::forms().unload<app::LuckyNotice>();
    ui::forms().unload<reports::ResultReportWindow>();
    BARCODE.setLocked(true);
    if (s.autobuyclaim == 1) autoBuyOnce(b);
    rollover(b);
}

void CardLobby::countdown16(Card16Board& b, const QTime& now) {
    draws::DrawState& draw = b.drawState();
    // A count of seconds as the labels hold it: it fits 16 bits.
    const int secs = qBound(-32768, draw.secondsLeft(now), 32767);
    const card16clock::Card16Clock::Countdown c = card16clock::Card16Clock::countdown(secs);
    b.M.setCaption(c.minutes);
    b.S.setCaption(c.seconds);
    draw.show(secs);
    if (card16clock::Card16Clock::locks(secs)) return;
    // The draw is open: the ticket commands come back (Buy only in the Normal mode). The board
    // itself stays locked until the result of the closed draw has been shown.
    paint(b, theme::white);
    if (app::session().autobuyclaim == 0) {
        buy.setEnabled(true);
        lblbuy.setEnabled(true);
    }
    for (ui::Control* c : std::initializer_list<ui::Control*>{&BTNCANCEL, &BTNTSTATUS, &BTNRESULT, &lblcancel,
                                                              &lblstatus, &lblresult})
        c->setEnabled(true);
    BARCODE.setLocked(false);
}

void CardLobby::wheelStep16(Card16Board& b) {
    app::Session& s = app::session();
    GameState& g = state(b.game().id);
    if (c16m2spin) {
        const QString stop = b.c1.GetVariable(b.game().stopVariable);
        // The claims wait for a transaction under way (its wait box lets this clock tick).
        if (stop == "y" && busy_ && !g.toClaim.empty()) return;
        moviestop = stop;
        if (moviestop == "y") {
            // The wheels have stopped: the board is cleared and shows the result.
            b.cleartext();
            try {
                b.fillPanel();
            } catch (const db::DbError&) {
                // Nobody may be at the counter: the clock shows the link lost and goes on.
                markLinkLost();
            }
            // The last result stays the newest: a draw shown in its turn after a later one's does
            // not take it back.
            const std::optional<QTime>& last = b.drawState().lastResult();
            if (!last || *last < lastresulttime) b.drawState().setLastResult(lastresulttime);
            b.last_result.setCaption(fmt::time24(*b.drawState().lastResult()));
            b.lbllast.setVisible(true);
            b.last_result.setVisible(true);
            jackblink = false;
            b.jackyn.setVisible(true);
            b.jackyn.setCaption(jackpottext);
            const QString code = lastrescode.toUpper();
            // A result that is not a cell of the board has no cell to frame.
            const std::optional<int> cell = b.game().codes().index(code);
            if (cell) {
                wincell = *cell;
                if (ui::Control* anchor = b.winAnchor(wincell)) b.frmfire.Move(anchor->Left(), anchor->Top());
            }
            b.winqty.setCaption(fmt::number(g.totalWin));
            b.frmres.setCaption(code);
            b.totwin.setCaption(b.winText(g.totalWin));
            c16m2spin = false;
            if (s.autobuyclaim == 1) claimWinners(b);
            b.frmfire.setVisible(cell.has_value());
            b.smoke.LoadMovie(0, movieFile(b.game().winEffect));
            b.smoke.Play();
            setEntryLock(b, false);
        }
    }
    if (!b.smoke.IsPlaying() && moviestop == "y") {
        // The win effect has ended.
        b.frmfire.setVisible(false);
        moviestop = "N";
        // The day ends with its last result shown, not with an earlier draw's while one still waits.
        if (card16clock::Card16Clock(b.game().plan).dayOver(b.drawState().current()) &&
            state(b.game().id).pending.empty())
            c16m2dayend = true;
        if (s.luckyflag) {
            ui::forms().get<app::LuckyNotice>().Show();
            s.luckyflag = false;
        }
    }
}

} // namespace lobby
