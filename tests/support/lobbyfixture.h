#pragma once

#include "app/screens.h"
#include "app/session.h"
#include "boards/frmcard12m2.h"
#include "boards/frmcard12m5.h"
#include "boards/frmcard20m5.h"
#include "lobby/lobby.h"
#include "lobby/main.h"
#include "platform/media/printer.h"
#include "platform/os/clock.h"
#include "platform/ui/timer.h"
#include "support/scripteddialogs.h"
#include "support/terminalfixture.h"
#include "transactions/indoubtclaims.h"
#include "transactions/indoubtsales.h"

#include <memory>

using boards::frmcard12m2;
using boards::frmcard12m5;
using boards::frmcard20m5;

namespace testsupport {

// The card lobby on the reference server, with the demo outlet logged in, scripted message boxes
// and a recording printer. reset() before each test brings the server's outlet, tickets, results
// and lucky notice back to the demo state and installs a fresh terminal.
class LobbyFixture {
public:
    ScriptedDialogs boxes;
    media::RecordingPrinter paper;

    LobbyFixture() : use_(boxes) {
        lobby::registerScreens();
        media::setPrinter(&paper);
        // The tests tick the clocks themselves, at the times they set.
        ui::Timer::holdAll(true);
    }
    ~LobbyFixture() {
        ui::Timer::holdAll(false);
        media::setPrinter(nullptr);
    }

    void reset() {
        RefServer& s = RefServer::get();
        s.admin("DELETE FROM trans_details");
        s.admin("DELETE FROM result_details");
        s.admin("DELETE FROM luckytab");
        s.admin("UPDATE client_info SET amount = 10000, status = 'ACTIVE', print_tkt_full = 'Y', last_qtime "
                "= NULL "
                "WHERE clientid = '1001'");
        tx::InDoubtSales::clear();
        tx::InDoubtClaims::clear();
        terminal_ = std::make_unique<TerminalFixture>();
        terminal_->logIn();
        paper.clear();
        boxes.clear();
    }
    void done() { terminal_.reset(); }
    TerminalFixture& terminal() { return *terminal_; }

    // Moves the server's and the terminal's clocks to a time of the fixture's day.
    void at(const QTime& time) {
        RefServer::get().setClock(QDateTime(QDate(2026, 12, 17), time));
        os::Clock::freeze(QDateTime(QDate(2026, 12, 17), time));
    }
    // Opens the card lobby as the chooser does, at a time of day. Null when it did not load: take
    // it with VX_LOBBY, which fails the test then.
    lobby::main* open(const QTime& time, int autobuy = 0) {
        at(time);
        app::session().autobuyclaim = autobuy;
        app::openGroupScreen("card");
        return ui::forms().loaded<lobby::main>();
    }
    frmcard12m2& board12() { return ui::forms().get<frmcard12m2>(); }
    int serverTickets() {
        return RefServer::get().admin("SELECT count(*) FROM trans_details").field(0).toInt();
    }

private:
    InstallDialogs use_;
    std::unique_ptr<TerminalFixture> terminal_;
};

} // namespace testsupport

// `main& name` bound to the lobby that `opened` gives, or the running test fails and ends here
// when the lobby did not load (the boxes it showed are failures of their own).
#define VX_LOBBY(name, opened)                                                                               \
    lobby::main* name##Loaded = (opened);                                                                    \
    QVERIFY2(name##Loaded, "the card lobby did not load");                                                   \
    [[maybe_unused]] lobby::main& name = *name##Loaded
