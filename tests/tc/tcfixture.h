// The fixture of the TC screen's tests: the screen opened on the reference server, its results set
// by the test, its sounds logged.
#pragma once

#include "platform/media/sound.h"
#include "support/screenfixture.h"
#include "tc/tc.h"
#include "tc/tcscreen.h"

namespace testsupport {

// The "TC" screen on the reference server (ScreenFixture); results are drawn only when a test sets
// them, so that a draw can wait for its result. The wave files the screen plays are logged.
class TcFixture : public ScreenFixture {
public:
    QStringList sounds; // every wave file the screen asked to play

    TcFixture() : ScreenFixture(Results::WhenSet) {
        tc::registerScreens();
        media::setSoundLog(&sounds);
    }
    ~TcFixture() { media::setSoundLog(nullptr); }
    TcFixture(const TcFixture&) = delete;
    TcFixture& operator=(const TcFixture&) = delete;

    void reset() {
        ScreenFixture::reset();
        sounds.clear();
    }
    // Opens the screen as the chooser does, at a time of day. Null when it did not load.
    tc::TcScreen* open(const QTime& time, int autobuy = 0, int mouse = 1) {
        app::session().mouseplay = mouse;
        return openGroup<tc::TcScreen>("tc", time, autobuy);
    }
    void setResult(int draw, const QString& code, const QString& jackpot = "n") {
        RefServer::get().admin("SELECT ref_set_result(?, 'TC', 1, ?, ?, ?)", {kDay, draw, code, jackpot});
    }
};

} // namespace testsupport

// `TcScreen& name` bound to the screen that `opened` gives, or the running test fails here.
#define VX_TC(name, opened) VX_LOADED(tc::TcScreen, name, opened, "the TC screen did not load")
