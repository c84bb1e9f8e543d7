#pragma once

#include "platform/db/recordset.h"
#include "platform/media/movieplayer.h"
#include "platform/ui/ui.h"
#include "shared/catalogue.h"
#include "shared/drawstate.h"

#include <QString>
#include <QStringList>
#include <QTime>
#include <exception>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace boards {

// A board of the lobby: a window with stake cells, owned by the lobby.
class LobbyBoard : public ui::Form {
public:
    explicit LobbyBoard(games::GameId id);

    // The board's game: its row of the catalogue.
    const games::Game& game() const { return game_; }
    const QString& gtype() const { return game_.gtype; }
    int mrp() const { return game_.mrp; }
    // The board's draws as its lobby's clock moves them.
    draws::DrawState& drawState() { return draw_; }
    const draws::DrawState& drawState() const { return draw_; }

    // The stake cells, first to last index, and the cell the lobby focuses after a switch and Clear.
    virtual int firstCell() const = 0;
    virtual int lastCell() const = 0;
    virtual ui::TextBox& stakeCell(int index) = 0;
    virtual int startCell() const = 0;
    // The colour Clear paints the start cell.
    virtual QColor startColour() const { return QColor(0, 255, 0); }

    // The board's members: its bet text, the code of a cell, and the clearing of its stakes.
    virtual QString betText() = 0;
    virtual QString card_name(int index) const = 0;
    virtual void cleartext() = 0;

    // What a sale reads of the board.
    virtual ui::ListBox* drawList() = 0; // the advance-draw list; nullptr without one
    // Refills the draw list for the current draw, the first item selected; the clock calls it at
    // each roll-over. By default the list runs from the current draw to the day's last.
    virtual void fillDrawList();
    virtual qint64 quantity() const = 0; // quantity of one draw
    virtual double amount() const = 0;   // amount of one draw
    // The quantity the automatic sale checks before it sells (at least 1 to sell).
    virtual qint64 autoBuyQuantity() { return quantity(); }
    // The staked cells in index order: code and quantity of every cell holding a stake text. By
    // default read as the bet text reads them: a cell holding 0 is sold, and printed, as nothing.
    virtual QList<std::pair<QString, qint64>> stakedItems();
    // Why the stakes as they stand cannot be sold (the sale carries whole quantities only); empty
    // when they can.
    virtual QString saleRefusal() const { return {}; }

    // Where the lobby's clock shows the draw state, tick after tick.
    virtual ui::Label& hoursLabel() = 0;
    virtual ui::Label& minutesLabel() = 0;
    virtual ui::Label& secondsLabel() = 0;
    virtual ui::Label& drawTimeLabel() = 0;
    virtual ui::Label& drawNoLabel() = 0;
    virtual ui::Label& gameNameLabel() = 0;
    virtual ui::Label& winLabel() = 0;
    virtual QString winResetText() const { return "Total Win:0.00"; }
    // The win label's text for the outlet's total win in a result.
    virtual QString winText(double total) const;
    // Shows the current draw of the draw state: its time, number and name.
    virtual void showDraw();
    // Moves the results strip to the time of day; boards without a strip do nothing.
    virtual void stripToTime() {}

    // The result display: the result movie, the win frame with its quantity, code and effect, the
    // control the frame stands on for a cell, and the strip slot. The movie file and its stop
    // variable are the game's.
    virtual ui::MoviePlayer* resultMovie() { return nullptr; }
    virtual ui::Frame* winFrame() { return nullptr; }
    virtual ui::Label* winQty() { return nullptr; }
    virtual ui::Label* winCode() { return nullptr; }
    virtual ui::MoviePlayer* winEffect() { return nullptr; }
    virtual ui::Control* winAnchor(int /*cell*/) { return nullptr; }
    // The timeline targets of the result movie that play a result.
    virtual QStringList resultTargets() const { return {QStringLiteral("_root.rcard")}; }
    // Puts a result's picture into the strip slot of its draw; a code not of this game is refused.
    virtual void showResultPicture(int /*slot*/, const QString& /*code*/) {}
    // A board that shows its result on its own rolling labels instead of a movie: the roll starts
    // with a result code and its draw time; each tick of the display moves it on, true once the
    // result stands (and at once on a board that rolls nothing).
    virtual void startRoll(const QString& /*code*/, const QTime& /*drawTime*/) {}
    virtual bool rollTick() { return true; }
    virtual bool rolling() const { return false; }

    // Puts a stored ticket's stakes back on the board, each added to what its cell holds; every
    // write runs the cell's change handling, which recounts the board's totals. The bet text is the
    // bare list the sales store ("KS * 2,QH * 5") or the list behind the game's tag. Answers the
    // codes that are not on this board: they are left out.
    virtual QStringList addStakes(const QString& betText);
    // Double: every cell staked above 0 is written with twice its stake.
    virtual void doubleStakes();

    // The lobby's Clear: every check box unticked and every text box emptied.
    virtual void clearBoxes();
    // Every text box of the board in its control order (the lobby's Clear empties them all).
    std::vector<ui::TextBox*> textBoxes();
    // Every check box of the board in its control order (the lobby's Clear unticks them all).
    std::vector<ui::CheckBox*> checkBoxes();
    // Gives the start cell the focus.
    void focusStartCell();

    // Every key of the board goes to the lobby's key handler first.
    void Form_KeyDown(int& KeyCode, int Shift) override;

protected:
    // The steps of a board's load: the form scaled, today's results read by `readResults` (a
    // failure reported, the load going on), the draw state at the time of day, the draw shown and
    // the draw list filled; the list is fixed in the automatic mode and the Mouse mode's buttons
    // are hidden in the Keyboard mode.
    void loadBoard(const std::function<void()>& readResults,
                   std::initializer_list<ui::ControlArray<ui::CommandButton>*> mouseButtons);
    // The texts of a row of boxes, in index order.
    static QStringList textsOf(const ui::ControlArray<ui::TextBox>& boxes);
    // Today's results of the board's game and price in the local copy, by draw number.
    db::Recordset todaysResults();
    // Whether the board takes no stakes now: the lobby holds its entry lock, in the automatic mode
    // or, with `always`, in every mode.
    bool entryLocked(bool always = false) const;

    // The load could not read today's results from the local file: the board says so and its load
    // goes on without them, so that it opens with its draw, its list and its modes in place.
    virtual void localResultsFailed(const std::exception& e);

private:
    const games::Game& game_;
    draws::DrawState draw_;
};

} // namespace boards
