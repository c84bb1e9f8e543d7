#pragma once

#include "app/screens.h"
#include "app/session.h"
#include "platform/media/movieplayer.h"
#include "platform/media/printer.h"
#include "platform/media/sound.h"
#include "platform/os/clock.h"
#include "platform/os/internet.h"
#include "platform/ui/timer.h"
#include "support/scripteddialogs.h"
#include "support/terminalfixture.h"
#include "tc/main4d.h"
#include "tc/tc.h"
#include "transactions/indoubtclaims.h"
#include "transactions/indoubtsales.h"

#include <memory>

namespace testsupport {

// The "TC" screen on the reference server, with the demo outlet logged in, scripted message boxes
// and a recording printer. reset() before each test brings the server's outlet, tickets and
// results back to the demo state and installs a fresh terminal; results are drawn only when a
// test sets them, so that a draw can wait for its result.
class TcFixture {
public:
    ScriptedDialogs boxes;
    media::RecordingPrinter paper;
    QStringList sounds; // every wave file the screen asked to play
    static inline const QDate kDay{2026, 12, 17};

    TcFixture() : use_(boxes) {
        tc::registerScreens();
        media::setPrinter(&paper);
        media::setSoundLog(&sounds);
        // The tests tick the clock themselves, at the times they set.
        ui::Timer::holdAll(true);
    }
    ~TcFixture() {
        ui::Timer::holdAll(false);
        media::setPrinter(nullptr);
        media::setSoundLog(nullptr);
    }

    void reset() {
        RefServer& s = RefServer::get();
        s.admin("DELETE FROM trans_details");
        s.admin("DELETE FROM result_details");
        s.admin("DELETE FROM luckytab");
        s.admin("UPDATE server_clock SET auto_results = false");
        s.admin("UPDATE client_info SET amount = 10000, status = 'ACTIVE', print_tkt_full = 'Y', last_qtime "
                "= NULL WHERE clientid = '1001'");
        tx::InDoubtSales::clear();
        tx::InDoubtClaims::clear();
        terminal_ = std::make_unique<TerminalFixture>();
        terminal_->logIn();
        paper.clear();
        boxes.clear();
        sounds.clear();
    }
    void done() {
        terminal_.reset();
        RefServer::get().admin("UPDATE server_clock SET auto_results = true");
    }
    TerminalFixture& terminal() { return *terminal_; }

    // Moves the server's and the terminal's clocks to a time of the fixture's day.
    void at(const QTime& time) {
        RefServer::get().setClock(QDateTime(kDay, time));
        os::Clock::freeze(QDateTime(kDay, time));
    }
    // One tick of the screen's clock at a time of day.
    void tick(tc::main4d& m, const QTime& time) {
        at(time);
        m.timeleft_Timer();
    }
    // Opens the screen as the chooser does, at a time of day. Null when it did not load.
    tc::main4d* open(const QTime& time, int autobuy = 0, int mouse = 1) {
        at(time);
        app::session().autobuyclaim = autobuy;
        app::session().mouseplay = mouse;
        app::openGroupScreen("tc");
        return ui::forms().loaded<tc::main4d>();
    }
    void setResult(int draw, const QString& code, const QString& jackpot = "n") {
        RefServer::get().admin("SELECT ref_set_result(?, 'TC', 1, ?, ?, ?)", {kDay, draw, code, jackpot});
    }
    int serverTickets() {
        return RefServer::get().admin("SELECT count(*) FROM trans_details").field(0).toInt();
    }

private:
    InstallDialogs use_;
    std::unique_ptr<TerminalFixture> terminal_;
};

} // namespace testsupport

// `main4d& name` bound to the screen that `opened` gives, or the running test fails here.
#define VX_TC(name, opened)                                                                                  \
    tc::main4d* name##Loaded = (opened);                                                                     \
    QVERIFY2(name##Loaded, "the TC screen did not load");                                                    \
    [[maybe_unused]] tc::main4d& name = *name##Loaded
