#pragma once

#include "rasi/frmtc2.h"
#include "rasi/rasi.h"
#include "support/screenfixture.h"

namespace testsupport {

// The "RASI" screen on the reference server (ScreenFixture); results are drawn only when a test
// sets them, so that a draw can wait for its result.
class RasiFixture : public ScreenFixture {
public:
    RasiFixture() : ScreenFixture(Results::WhenSet) { rasi::registerScreens(); }

    // Opens the screen as the chooser does, at a time of day. Null when it did not load.
    rasi::frmtc2* open(const QTime& time, int autobuy = 0, int mouse = 1) {
        app::session().mouseplay = mouse;
        return openGroup<rasi::frmtc2>("rasi", time, autobuy);
    }
    void setResult(int draw, const QString& code, const QString& jackpot = "n") {
        RefServer::get().admin("SELECT ref_set_result(?, 'RASI', 1, ?, ?, ?)", {kDay, draw, code, jackpot});
    }
};

} // namespace testsupport

// `frmtc2& name` bound to the screen that `opened` gives, or the running test fails here.
#define VX_RASI(name, opened) VX_LOADED(rasi::frmtc2, name, opened, "the RASI screen did not load")
