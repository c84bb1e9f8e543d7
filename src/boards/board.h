#pragma once

#include "platform/media/movieplayer.h"
#include "platform/ui/ui.h"

#include <QString>
#include <functional>
#include <vector>

// What the lobby sees of each of its boards, and what a board needs of the lobby.
namespace boards {

class LobbyBoard;

// The lobby's side: its key handler (every key of a board goes there first) and the entry lock
// it holds for each board.
class BoardHost {
public:
    virtual ~BoardHost() = default;
    virtual void Form_KeyDown(int& KeyCode, int Shift) = 0;
    virtual bool entryLocked(const LobbyBoard& board) const = 0;
};
void setHost(BoardHost* host);
BoardHost* host();

// A board of the lobby: a window with stake cells, owned by the lobby.
class LobbyBoard : public ui::Form {
public:
    LobbyBoard(const QString& name, const QString& gtype, int mrp);

    const QString& gtype() const { return gtype_; }
    int mrp() const { return mrp_; }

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
    virtual ui::ListBox* drawList() = 0;        // the advance-draw list; nullptr without one
    virtual QString lastResultTime() const = 0; // "HH:MM:SS" of today's last result, "00:00:00" when none
    virtual QString stakeQuantityText() = 0;    // the text the stake test reads
    virtual QString quantityText() = 0;         // quantity of one draw
    virtual QString amountText() = 0;           // amount of one draw
    virtual QString priceCaption() = 0;         // the price label, "2.00"
    virtual QString drawTimeCaption() = 0;      // the current draw's time label, "H:MM:SS AM/PM"
    virtual QString drawNoCaption() = 0;        // the current draw's number label

    // The draw state the lobby's clock reads back and moves on, tick after tick.
    virtual ui::Label& hoursLabel() = 0;
    virtual ui::Label& minutesLabel() = 0;
    virtual ui::Label& secondsLabel() = 0;
    virtual ui::Label& drawTimeLabel() = 0;
    virtual ui::Label& drawNoLabel() = 0;
    virtual ui::Label& gameNameLabel() = 0;
    virtual ui::Label& winLabel() = 0;
    virtual QString winResetText() const { return "Total Win:0.00"; }
    // Moves the results strip to the time of day; boards without a strip do nothing.
    virtual void stripToTime() {}

    // The result display: the result movie, its file and stop variable, the win frame with its
    // quantity, code and effect, the control the frame stands on for a cell, and the strip slot.
    virtual ui::MoviePlayer* resultMovie() { return nullptr; }
    virtual QString movieFile() const { return {}; }
    virtual QString stopVariable() const { return {}; }
    virtual ui::Frame* winFrame() { return nullptr; }
    virtual ui::Label* winQty() { return nullptr; }
    virtual ui::Label* winCode() { return nullptr; }
    virtual ui::MoviePlayer* winEffect() { return nullptr; }
    virtual ui::Control* winAnchor(int /*cell*/) { return nullptr; }
    // Puts a result's picture into the strip slot of its draw; a code not of this game is refused.
    virtual void showResultPicture(int /*slot*/, const QString& /*code*/) {}

    // Every text box of the board in its control order (the lobby's Clear empties them all).
    std::vector<ui::TextBox*> textBoxes();
    // Gives the start cell the focus.
    void focusStartCell();

private:
    QString gtype_;
    int mrp_;
};

// The boards of the lobby in the order the lobby tests them (Clear, Double, Buy), with the key that
// shows each in the card lobby (0: none).
struct BoardEntry {
    QString form;
    int key = 0;
    bool card16 = false; // the board of the CARD16 lobby
    std::function<LobbyBoard&()> get;
    std::function<LobbyBoard*()> loaded;
    std::function<void()> unload;
};
const std::vector<BoardEntry>& lobbyBoards();

template <class T> BoardEntry entryOf(const QString& form, int key, bool card16 = false) {
    return {form,
            key,
            card16,
            []() -> LobbyBoard& { return ui::forms().get<T>(); },
            []() -> LobbyBoard* { return ui::forms().loaded<T>(); },
            [] { ui::forms().unload<T>(); }};
}

} // namespace boards
