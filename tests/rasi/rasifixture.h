// The fixture of the RASI screen's tests: the screen opened on the reference server, its results set
// by the test.
#pragma once

#include "rasi/rasi.h"
#include "rasi/rasiscreen.h"
#include "support/screenfixture.h"

namespace testsupport {

// The "RASI" screen on the reference server (ScreenFixture); results are drawn only when a test
// sets them, so that a draw can wait for its result.
class RasiFixture : public ScreenFixture {
public:
    RasiFixture() : ScreenFixture(Results::WhenSet) { rasi::registerScreens(); }

    // Opens the screen as the chooser does, at a time of day. Null when it did not load.
    rasi::RasiScreen* open(const QTime& time, int autobuy = 0, int mouse = 1) {
        app::session().mouseplay = mouse;
        return openGroup<rasi::RasiScreen>("rasi", time, autobuy);
    }
    void setResult(int draw, const QString& code, const QString& jackpot = "n") {
        RefServer::get().admin("SELECT ref_set_result(?, 'RASI', 1, ?, ?, ?)", {kDay, draw, code, jackpot});
    }
};

} // namespace testsupport

// `RasiScreen& name` bound to the screen that `opened` gives, or the running test fails here.
#define VX_RASI(name, opened) VX_LOADED(rasi::RasiScreen, name, opened, "the RASI screen did not load")
