// The fixture of the card lobby's tests: the lobby opened on the reference server at a time of day,
// in a mode, on a board.
#pragma once

#include "boards/boardentry.h"
#include "boards/gridboard.h"
#include "lobby/cardlobby.h"
#include "lobby/lobby.h"
#include "support/screenfixture.h"

#include <QTest>

using boards::GridBoard;

namespace testsupport {

// The card lobby on the reference server (ScreenFixture); the server draws the results as their
// times pass.
class LobbyFixture : public ScreenFixture {
public:
    LobbyFixture() : ScreenFixture(Results::AsTimePasses) { lobby::registerScreens(); }

    // Opens the card lobby as the chooser does, at a time of day. Null when it did not load: take
    // it with VX_LOBBY, which fails the test then.
    lobby::CardLobby* open(const QTime& time, int autobuy = 0, const QDate& day = kDay) {
        return openGroup<lobby::CardLobby>("card", time, autobuy, day);
    }
    // The card lobby at a time of day in a mode (mouse 1, keyboard 0), showing a game's board.
    lobby::CardLobby* openBoard(games::GameId game, const QTime& time, int autobuy, int mouse,
                                const QDate& day = kDay) {
        app::session().mouseplay = mouse;
        app::session().card16mode = 0;
        lobby::CardLobby* m = open(time, autobuy, day);
        if (m) m->switchTo(game);
        return m;
    }
    // One tick of the lobby's clock at a time of day; a failure of the running test when no lobby
    // is loaded.
    void tickAt(const QTime& time, const QDate& day = kDay) {
        at(time, day);
        if (lobby::CardLobby* m = ui::forms().loaded<lobby::CardLobby>())
            m->timeleft_Timer();
        else
            QTest::qFail("a tick came while no lobby was loaded", __FILE__, __LINE__);
    }
    GridBoard& board12() { return boards::board<GridBoard>(games::GameId::Card12m2); }
};

} // namespace testsupport

// `CardLobby& name` bound to the lobby that `opened` gives, or the running test fails here.
#define VX_LOBBY(name, opened) VX_LOADED(lobby::CardLobby, name, opened, "the card lobby did not load")
