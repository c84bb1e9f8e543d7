// The fixtures of the card lobby's tests: the lobby opened on the reference server at a time of day,
// in a mode, on a board (LobbyFixture), and the base of one board's tests (BoardFixture) with what
// those tests read of a board.
#pragma once

#include "app/session.h"
#include "boards/boardentry.h"
#include "boards/cardart.h"
#include "boards/gridboard.h"
#include "lobby/cardlobby.h"
#include "lobby/lobby.h"
#include "platform/ui/control.h"
#include "platform/ui/scaler.h"
#include "support/screenfixture.h"

#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QSize>
#include <QStringList>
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
    // The lobby at a time of day in a mode (mouse 1, keyboard 0), showing a game's board: the card
    // lobby as it loads when that is its first board, else switched to it as the operator switches
    // (a switch clears the board left); for a CARD16 board the lobby of its own group.
    lobby::CardLobby* openBoard(games::GameId game, const QTime& time, int autobuy, int mouse,
                                const QDate& day = kDay) {
        app::session().mouseplay = mouse;
        const boards::BoardEntry* entry = boards::entryOf(game);
        if (entry && entry->card16()) {
            app::session().card16mode = 1;
            return openGroup<lobby::CardLobby>("card16", time, autobuy, day);
        }
        app::session().card16mode = 0;
        lobby::CardLobby* m = open(time, autobuy, day);
        if (m && (!m->boardOnView() || m->boardOnView()->game().id != game)) m->switchTo(game);
        return m;
    }
    // One tick of the lobby's clock at a time of day (of the CARD16 clock in the CARD16 lobby); a
    // failure of the running test when no lobby is loaded.
    void tickAt(const QTime& time, const QDate& day = kDay) {
        at(time, day);
        if (lobby::CardLobby* m = ui::forms().loaded<lobby::CardLobby>()) {
            if (app::session().card16mode == 1)
                m->Timer16_Timer();
            else
                m->timeleft_Timer();
        } else {
            QTest::qFail("a tick came while no lobby was loaded", __FILE__, __LINE__);
        }
    }
    // One tick a second over a span of the day, both ends included.
    void ticks(const QTime& from, const QTime& to, const QDate& day = kDay) {
        if (from > to) return;
        for (QTime t = from;; t = t.addSecs(1)) {
            tickAt(t, day);
            if (t >= to) break; // the day's last second does not wrap round to midnight
        }
    }
    GridBoard& board12() { return boards::board<GridBoard>(games::GameId::Card12m2); }

    // A folder of the installed program's pictures ("card image", "result"), made when missing.
    QString pictureFolder(const QString& name) {
        const QString dir = terminal().install().programDir() + "/" + name;
        QDir().mkpath(dir);
        return dir;
    }
    // Our pictures of cards put into that folder as the installer puts them ("KS.jpg"); false when
    // one could not be written.
    bool saveCardPictures(const QString& folder, const QStringList& codes, QSize size) {
        const QString dir = pictureFolder(folder);
        for (const QString& code : codes)
            if (!boards::cardPicture(code, size).save(dir + "/" + code + ".jpg")) return false;
        return true;
    }
};

// The stake cells of a board that hold a text, as "index:text" in index order.
inline QStringList staked(boards::LobbyBoard& b) {
    QStringList out;
    for (int i = b.firstCell(); i <= b.lastCell(); ++i)
        if (!b.stakeCell(i).Text().isEmpty()) out << QString("%1:%2").arg(i).arg(b.stakeCell(i).Text());
    return out;
}
// The same, each cell named by its code: "code:text".
inline QStringList stakedCodes(boards::LobbyBoard& b) {
    QStringList out;
    for (int i = b.firstCell(); i <= b.lastCell(); ++i)
        if (!b.stakeCell(i).Text().isEmpty()) out << b.card_name(i) + ":" + b.stakeCell(i).Text();
    return out;
}
// A board's totals as it shows them: the quantity and amount of one draw in their boxes, then of
// the selected draws in their labels.
template <class Board> QStringList totals(Board& b) {
    if constexpr (requires { b.qty; })
        return {b.qty.Text(), b.amt.Text(), b.tq.Caption(), b.ta.Caption()};
    else
        return {b.total[0].Text(), b.total[1].Text(), b.tq.Caption(), b.ta.Caption()};
}

// The base of one board's tests: the lobby opened on the board of a game, on the 1024 x 768 screen
// the boards are designed for, in the entry mode its tests play in unless one says otherwise; the
// board reached by its game; the operator's clicks and sale, and the screen with the board over
// the lobby.
template <class Board> class BoardFixture : public LobbyFixture {
public:
    // The board of `game`, opened in the Mouse mode (`mouse` 1) or the Keyboard mode (0).
    BoardFixture(games::GameId game, int mouse) : game_(game), mouse_(mouse) {}

    // Before each test: a fresh terminal (ScreenFixture::reset) and the design's screen.
    void reset() {
        LobbyFixture::reset();
        ui::setScreenSizeForTest(1024, 768);
    }
    // After each test: the terminal dropped, the real screen and the card lobby's mode back.
    void done() {
        LobbyFixture::done();
        ui::setScreenSizeForTest(0, 0);
        app::session().card16mode = 0;
    }

    games::GameId game() const { return game_; }
    // The lobby at a time of day showing the board, in the tests' mode or in `mouse`; or showing
    // another game's board of the same class (the other price) in the tests' mode.
    using LobbyFixture::openBoard;
    lobby::CardLobby* openBoard(const QTime& time, int autobuy = 0) {
        return openBoard(game_, time, autobuy, mouse_);
    }
    lobby::CardLobby* openBoard(const QTime& time, int autobuy, int mouse) {
        return openBoard(game_, time, autobuy, mouse);
    }
    lobby::CardLobby* openBoard(games::GameId game, const QTime& time, int autobuy = 0) {
        return openBoard(game, time, autobuy, mouse_);
    }
    // The board, loaded on the first touch, or another game's board of its class.
    Board& board() { return boards::board<Board>(game_); }
    Board& board(games::GameId game) { return boards::board<Board>(game); }

    // A left click on a control, as the operator gives it.
    static void click(ui::Control& c) { QTest::mouseClick(c.widget(), Qt::LeftButton); }
    // The sale as the operator asks for it: F12 where the focus is. A box it shows fails the
    // running test, naming its text.
    void buy() {
        ui::Control* focused = ui::activeControl();
        QVERIFY2(focused, "no control has the focus to take F12");
        QTest::keyClick(focused->widget(), Qt::Key_F12);
        QVERIFY2(boxes.boxes().isEmpty(), qPrintable(boxes.texts().join('|')));
    }

    // The whole screen as the operator sees it, the lobby with the board's window laid over it
    // where it stands, saved as "<name>.png" in the folder that VX_SCREENSHOTS names; nothing when
    // it is not set.
    void screenshotLobby(lobby::CardLobby& m, const QString& name) {
        const QString shots = QString::fromLocal8Bit(qgetenv("VX_SCREENSHOTS"));
        if (shots.isEmpty()) return;
        QPixmap screen = m.widget()->grab();
        QPainter p(&screen);
        QWidget* b = board().widget();
        p.drawPixmap(b->mapToGlobal(QPoint()) - m.widget()->mapToGlobal(QPoint()), b->grab());
        p.end();
        screen.save(shots + "/" + name + ".png");
    }

private:
    games::GameId game_;
    int mouse_;
};

} // namespace testsupport

// `CardLobby& name` bound to the lobby that `opened` gives, or the running test fails here.
#define VX_LOBBY(name, opened) VX_LOADED(lobby::CardLobby, name, opened, "the card lobby did not load")
