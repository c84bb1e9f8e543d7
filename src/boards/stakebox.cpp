/*
 * Turns key, focus and mouse events on a stake box into changes of the box: key code, length
 * limit, colour, selection, read-only state and text. The object keeps the screen's lock question
 * and an optional focus colour; what needs neither is static. The right-button lock and the paste
 * lock set the same read-only state, so the later event decides it.
 */
#include "stakebox.h"

#include "shared/boardmoves.h"
#include "shared/formats.h"
#include "shared/stakerules.h"

#include <utility>

namespace boards {

StakeBox::StakeBox(std::function<bool()> locked, std::optional<QColor> focus)
    : locked_(std::move(locked)), focus_(std::move(focus)) {}

void StakeBox::keyPress(ui::TextBox& box, int& KeyAscii, bool limited) const {
    const stakerules::Typed typed = stakerules::keyfilter(KeyAscii, locked());
    KeyAscii = typed.key;
    // The limit holds typing only: a longer text written by the program stays as it is.
    if (typed.limit && limited) box.setMaxLength(stakerules::kTypedLength);
}

void StakeBox::gotFocus(ui::TextBox& box) const {
    box.setSelStart(0);
    box.setSelLength(int(box.Text().size()));
    if (focus_) box.setBackColor(*focus_);
}

void StakeBox::rightLock(ui::TextBox& box, int Button) {
    // Read-only, the box's own menu pastes nothing.
    box.setLocked(Button == ui::vbRightButton);
}

void StakeBox::pasteLock(ui::TextBox& box, int KeyCode, int Shift) {
    box.setLocked(boardmoves::pastelock(KeyCode, Shift));
}

void StakeBox::moveTo(ui::TextBox& target, std::optional<QColor> mark) const {
    if (!mark) mark = focus_;
    // With neither a mark nor a focus colour, the box keeps its colour and just takes the focus.
    if (mark) target.setBackColor(*mark);
    target.SetFocus();
}

ui::TextBox& StakeBox::Grid::at(const boardmoves::Box& b) const {
    switch (b.kind) {
    case boardmoves::BoxKind::RowBox:
        return rows[b.index];
    case boardmoves::BoxKind::ColumnBox:
        return columns[b.index];
    case boardmoves::BoxKind::Cell:
    // Kinds of the 120-cell board only.
    case boardmoves::BoxKind::RowBoxB:
    case boardmoves::BoxKind::ColumnBoxA:
    case boardmoves::BoxKind::ColumnBoxB:
    case boardmoves::BoxKind::GroupBox:
    case boardmoves::BoxKind::PickBox:
    case boardmoves::BoxKind::SpareBox:
        break;
    }
    // Whatever is no row or column box is answered as a cell by its index alone, so a move table
    // used with this grid must not lead to the other kinds.
    return cells[b.index];
}

void StakeBox::keyDown(ui::TextBox& box, int KeyCode, int Shift, const boardmoves::Box& from,
                       const boardmoves::MoveTable& moves, const Grid& grid) const {
    pasteLock(box, KeyCode, Shift);
    if (const std::optional<boardmoves::Box> to = moves.target(from, KeyCode)) moveTo(grid.at(*to));
}

void StakeBox::fit(ui::ControlArray<ui::TextBox>& boxes, const QColor& rest) const {
    // The handlers hold this object and the array by reference, so both must outlive them; `rest`
    // is copied. No key-down handler is set here: a screen that wants the paste lock or the moves
    // connects it itself.
    boxes.KeyPress = [this, &boxes](int Index, int& KeyAscii) { keyPress(boxes[Index], KeyAscii); };
    boxes.GotFocus = [this, &boxes](int Index) { gotFocus(boxes[Index]); };
    boxes.LostFocus = [&boxes, rest](int Index) { boxes[Index].setBackColor(rest); };
    boxes.MouseDown = [&boxes](int Index, int Button, int, float, float) { rightLock(boxes[Index], Button); };
}

qint64 StakeBox::pickChip(ui::ControlArray<ui::Image>& chips, int index, ui::Label& shown) {
    for (ui::Image& chip : chips)
        chip.setBorderStyle(ui::vbBSNone);
    shown.setCaption(chips[index].Tag());
    chips[index].setBorderStyle(ui::vbFixedSingle);
    return qint64(fmt::val(chips[index].Tag()));
}

// With a chip of 50, a right press turns 120 into 70, and 30 into an empty box rather than -20. An
// empty box or a stake of 0 ignores the right button.
void StakeBox::chipOn(ui::TextBox& box, int Button, qint64 chip) {
    const qint64 value = qint64(fmt::val(box.Text()));
    if (Button == ui::vbLeftButton) {
        box.setText(fmt::plain(value + chip));
    } else if (Button == ui::vbRightButton && value > 0) {
        const qint64 left = value - chip;
        box.setText(left <= 0 ? QString() : fmt::plain(left));
    }
}

} // namespace boards
