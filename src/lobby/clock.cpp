// The card lobby's half-second clock: the countdown of every game, the close of sales before a
// draw, the roll-over to the next draw, the result polls, the close of the day and the ticker.
#include "platform/os/clock.h"
#include "app/services.h"
#include "app/session.h"
#include "main.h"
#include "platform/os/internet.h"
#include "shared/drawplan.h"
#include "shared/formats.h"

namespace {

const QColor kRed(255, 0, 0), kBlack(0, 0, 0);
const QStringList kGames = {"frmcard12m2", "frmcard12m5", "frmcard16m2", "frmcard20m5",
                            "frmcard52m2", "frmcard52m5", "frma1b1m2",   "frmdigitm2"};

// The time of day in whole seconds, as the draw-time texts compare.
QTime wholeSeconds(const QTime& t) {
    return QTime(t.hour(), t.minute(), t.second());
}

void paint(boards::LobbyBoard& b, const QColor& c) {
    for (ui::Label* l : {&b.hoursLabel(), &b.minutesLabel(), &b.secondsLabel()})
        l->setForeColor(c);
}

// The countdown as the previous tick left it: "00", "00" and at most `seconds`.
bool within(boards::LobbyBoard& b, int seconds) {
    return b.minutesLabel().Caption() == "00" && b.hoursLabel().Caption() == "00" &&
           fmt::val(b.secondsLabel().Caption()) <= seconds;
}

} // namespace

bool main::fetched(const boards::LobbyBoard& board) const {
    const int i = int(kGames.indexOf(board.Name()));
    return i < 0 || fetched_[i];
}

void main::setFetched(const boards::LobbyBoard& board, bool on) {
    const int i = int(kGames.indexOf(board.Name()));
    if (i >= 0) fetched_[i] = on;
}

bool* main::lockOf(const boards::LobbyBoard& board) {
    bool* flags[] = {&c12m2lock, &c12m5lock, &c16m2lock,  &c20m5lock,
                     &c52m2lock, &c52m5lock, &c120m2lock, &digitlock};
    const int i = int(kGames.indexOf(board.Name()));
    return i >= 0 ? flags[i] : nullptr;
}

void main::setEntryLock(const boards::LobbyBoard& board, bool on) {
    if (bool* lock = lockOf(board)) *lock = on;
}

void main::timeleft_Timer() {
    app::Session& s = app::session();
    const QDateTime now = os::Clock::now();
    ctime.setCaption(fmt::time12(now.time()));
    if (fmt::screenDate(now.date()) != SYSTIME.Caption()) {
        Unload();
        return;
    }
    if (wholeSeconds(now.time()) >= QTime(23, 59, 15)) {
        frmsrv.setVisible(true);
        BALANCE.setCaption(QString::number(s.outletbal));
        return;
    }
    if (os::Internet::connectedState() != 1) {
        onoff.setCaption("Offline");
        onoff.setForeColor(kRed);
        timeleft.setEnabled(false);
        disablelist();
        BTNEXIT.setEnabled(true);
        return;
    }
    BALANCE.setCaption(QString::number(s.outletbal));
    BALANCE.setVisible(fmt::val(BALANCE.Caption()) > 500 ? true : !BALANCE.Visible());

    for (const GameButton& g : gameButtons_)
        for (const boards::BoardEntry& b : boards::lobbyBoards())
            if (b.form == g.form && !b.card16)
                if (boards::LobbyBoard* board = b.loaded()) gameStep(*board, *g.label, g.caption);

    if (!msgbar.Caption().isEmpty()) {
        if (msgbar.Left() + msgbar.Width() > 0)
            msgbar.setLeft(msgbar.Left() - 100);
        else
            msgbar.setLeft(screenw_ - 20);
    }
    ui::doevents();
}

void main::gameStep(boards::LobbyBoard& board, ui::Label& button, const QString& caption) {
    app::Session& s = app::session();
    const draws::drawplan& plan = *draws::findplan(board.gtype(), board.mrp());
    const QTime now = wholeSeconds(os::Clock::time());
    if (now < plan.closetime) {
        if (within(board, 10)) {
            loadResultMovie(board);
            board.winLabel().setCaption(board.winResetText());
            if (s.autobuyclaim == 1) {
                paint(board, kRed);
                // The automatic purchase before each draw is made by the automatic mode; one flag
                // for all games keeps it to one purchase until a result has been shown.
                if (!autobuydone) autobuydone = true;
                setEntryLock(board, true);
            }
        }
        if (within(board, 2)) {
            paint(board, kRed);
            rollover(board);
            if (s.autobuyclaim == 0) board.cleartext();
        }
        // Countdown to the draw on the board's draw-time label.
        const QTime draw = fmt::parseTime(board.drawTimeLabel().Caption());
        const int secs = int(qBound(-32768, now.secsTo(draw), 32767));
        if (secs < 60) {
            board.secondsLabel().setCaption(fmt::twoDigits(secs));
            board.minutesLabel().setCaption("00");
            board.hoursLabel().setCaption("00");
        } else {
            board.hoursLabel().setCaption(fmt::twoDigits(secs / 3600));
            board.minutesLabel().setCaption(fmt::twoDigits((secs % 3600) / 60));
            board.secondsLabel().setCaption(fmt::twoDigits(secs % 60));
        }
        // The game button blinks in the last minute.
        const bool lastMinute =
            board.minutesLabel().Caption() == "00" && board.hoursLabel().Caption() == "00";
        const double left = fmt::val(board.secondsLabel().Caption());
        if (lastMinute && left <= 0) {
            button.setCaption(caption);
            paint(board, kBlack);
        } else if (lastMinute && left <= 59) {
            button.setCaption(button.Caption() == caption ? QString() : caption);
        } else {
            button.setCaption(caption);
            paint(board, kBlack);
        }
        if (!fetched(board)) {
            card12m2result(int(fmt::val(board.drawNoLabel().Caption())) - 1, board.gtype(), board.mrp());
            board.stripToTime();
        }
        return;
    }
    if (board.gameNameLabel().Caption() != "Draw Closed") {
        card12m2result(int(fmt::val(board.drawNoLabel().Caption())), board.gtype(), board.mrp());
        board.stripToTime();
    }
    board.gameNameLabel().setCaption("Draw Closed");
    for (ui::Label* l : {&board.hoursLabel(), &board.minutesLabel(), &board.secondsLabel()})
        l->setCaption("X");
    board.drawTimeLabel().setCaption("X:X:X");
    if (ui::ListBox* list = board.drawList()) list->Clear();
    button.setCaption(caption);
}

// Moves the board on over every draw time that has passed, refilling its draw list each time.
void main::rollover(boards::LobbyBoard& board) {
    const draws::drawplan& plan = *draws::findplan(board.gtype(), board.mrp());
    QTime d = fmt::parseTime(board.drawTimeLabel().Caption());
    const QString t = fmt::time24(os::Clock::time());
    while (d.isValid() && t > fmt::time24(d)) {
        d = d.addSecs(plan.drawstep * 60);
        const int n = int(fmt::val(board.drawNoLabel().Caption())) + 1;
        board.drawNoLabel().setCaption(fmt::plain(n));
        board.gameNameLabel().setCaption(draws::drawname(plan, n));
        if (ui::ListBox* list = board.drawList()) {
            list->Clear();
            for (const QString& item : draws::advancedraws(plan, {n, d}))
                list->AddItem(item);
            if (list->ListCount() > 0) list->setSelected(0, true);
        }
        setFetched(board, false);
    }
    if (d.isValid()) board.drawTimeLabel().setCaption(fmt::time12(d));
}
