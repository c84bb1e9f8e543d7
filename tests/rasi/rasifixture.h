#pragma once

#include "app/screens.h"
#include "app/session.h"
#include "platform/media/movieplayer.h"
#include "platform/media/printer.h"
#include "platform/os/clock.h"
#include "platform/os/internet.h"
#include "platform/ui/timer.h"
#include "rasi/frmtc2.h"
#include "rasi/rasi.h"
#include "support/scripteddialogs.h"
#include "support/terminalfixture.h"
#include "transactions/indoubtclaims.h"
#include "transactions/indoubtsales.h"

#include <memory>

namespace testsupport {

// The "RASI" screen on the reference server, with the demo outlet logged in, scripted message boxes
// and a recording printer. reset() before each test brings the server's outlet, tickets and
// results back to the demo state and installs a fresh terminal; results are drawn only when a
// test sets them, so that a draw can wait for its result.
class RasiFixture {
public:
    ScriptedDialogs boxes;
    media::RecordingPrinter paper;
    static inline const QDate kDay{2026, 12, 17};

    RasiFixture() : use_(boxes) {
        rasi::registerScreens();
        media::setPrinter(&paper);
        // The tests tick the clock themselves, at the times they set.
        ui::Timer::holdAll(true);
    }
    ~RasiFixture() {
        ui::Timer::holdAll(false);
        media::setPrinter(nullptr);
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
    void tick(rasi::frmtc2& m, const QTime& time) {
        at(time);
        m.timeleft_Timer();
    }
    // Opens the screen as the chooser does, at a time of day. Null when it did not load.
    rasi::frmtc2* open(const QTime& time, int autobuy = 0, int mouse = 1) {
        at(time);
        app::session().autobuyclaim = autobuy;
        app::session().mouseplay = mouse;
        app::openGroupScreen("rasi");
        return ui::forms().loaded<rasi::frmtc2>();
    }
    void setResult(int draw, const QString& code, const QString& jackpot = "n") {
        RefServer::get().admin("SELECT ref_set_result(?, 'RASI', 1, ?, ?, ?)", {kDay, draw, code, jackpot});
    }
    int serverTickets() {
        return RefServer::get().admin("SELECT count(*) FROM trans_details").field(0).toInt();
    }
    // The demo outlet's balance, and a ticket's status ("" while it has none), as the server holds them.
    double serverBalance() {
        return RefServer::get()
            .admin("SELECT amount FROM client_info WHERE clientid = '1001'")
            .field(0)
            .toDouble();
    }
    QString serverStatus(const QString& barcode) {
        return RefServer::get()
            .admin("SELECT coalesce(status1, '') FROM trans_details WHERE barcode = ?", {barcode})
            .field(0)
            .toString();
    }

private:
    InstallDialogs use_;
    std::unique_ptr<TerminalFixture> terminal_;
};

} // namespace testsupport

// `main4d& name` bound to the screen that `opened` gives, or the running test fails here.
#define VX_RASI(name, opened)                                                                                \
    rasi::frmtc2* name##Loaded = (opened);                                                                   \
    QVERIFY2(name##Loaded, "the RASI screen did not load");                                                  \
    [[maybe_unused]] rasi::frmtc2& name = *name##Loaded
