#pragma once

#include "platform/ui/ui.h"
#include "shared/boardmoves.h"

#include <QColor>
#include <functional>
#include <optional>

namespace boards {

// The stake entry every screen gives its stake boxes: the boards of the lobby, the TC screen and
// the RASI screen. Typing takes the digits alone, three at most, and nothing while the screen takes
// no stakes; a box that gets the focus has its whole text selected, in the screen's focus colour; a
// right press or Ctrl+V makes the box read-only until the next press or key, so that nothing can be
// pasted in; an arrow's move marks the box it reaches before that box takes the focus; the chips
// are those of one table. A screen holds one and calls it from its boxes' handlers.
class StakeBox {
public:
    // `locked` answers whether the screen takes no stakes now; `focus` is the colour of a box with
    // the focus, none for a screen whose boxes keep their colour.
    explicit StakeBox(std::function<bool()> locked, std::optional<QColor> focus = std::nullopt);

    // Whether the screen takes no stakes now.
    bool locked() const { return locked_(); }
    // The key filter of a typed character. A box without the typing limit (a lucky-pick count)
    // passes `limited` false.
    void keyPress(ui::TextBox& box, int& KeyAscii, bool limited = true) const;
    // The box gets the focus: its whole text selected, in the focus colour.
    void gotFocus(ui::TextBox& box) const;
    // A press on the box (or a move over it): read-only under the right button, editable under
    // any other.
    static void rightLock(ui::TextBox& box, int Button);
    // A key down on the box: read-only under Ctrl+V, editable under any other key.
    static void pasteLock(ui::TextBox& box, int KeyCode, int Shift);
    // An arrow's move reaches `target`: marked in `mark` (the focus colour when none), then focused.
    void moveTo(ui::TextBox& target, std::optional<QColor> mark = std::nullopt) const;
    // The boxes of a board's moves: its cells and its row and column boxes.
    struct Grid {
        ui::ControlArray<ui::TextBox>& cells;
        ui::ControlArray<ui::TextBox>& rows;
        ui::ControlArray<ui::TextBox>& columns;
        ui::TextBox& at(const boardmoves::Box& b) const;
    };
    // A key down in a box of such a board: the paste lock, then the move its table names for the
    // key. The key code is left as it is: the form kit hands a key that moved the focus to no box,
    // so the box reached keeps its text selected.
    void keyDown(ui::TextBox& box, int KeyCode, int Shift, const boardmoves::Box& from,
                 const boardmoves::MoveTable& moves, const Grid& grid) const;
    // Gives every box of an array the key filter, the focus and the right-button lock; `rest` is
    // the colour a box goes back to when it loses the focus.
    void fit(ui::ControlArray<ui::TextBox>& boxes, const QColor& rest) const;

    // A chip picked from the row of chips: it alone framed, its worth (its tag) shown in `shown`.
    // Answers the worth, which a press then adds to a stake or takes from it.
    static qint64 pickChip(ui::ControlArray<ui::Image>& chips, int index, ui::Label& shown);
    // A press with the chip `chip` on a box's button: the left button adds the chip; the right one
    // takes it from a stake above 0, and a stake it brings to 0 or below is emptied.
    static void chipOn(ui::TextBox& box, int Button, qint64 chip);

private:
    std::function<bool()> locked_;
    std::optional<QColor> focus_;
};

} // namespace boards
