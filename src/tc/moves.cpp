#include "app/theme.h"
#include "games/tc/tcmoves.h"
#include "tcscreen.h"

// The arrow-key moves of the TC screen: round the row of single cells, among the double cells,
// among the triple cells of a room, and among the line boxes of the doubles and of a room. A move
// shows the box it reaches, whitens and focuses it, then clicks it open as its button would; the
// same table-driven rule serves every grid of the screen.
namespace tc {

using tcbets::Part;
using tclines::Side;

void TcScreen::wireMoves() {
    seqty.KeyDown = [this](int i, int& k, int shift) { stake_KeyDown(Part::Single, i, k, shift); };
    deqty.KeyDown = [this](int i, int& k, int shift) { stake_KeyDown(Part::Double, i, k, shift); };
    teqty.KeyDown = [this](int i, int& k, int shift) { stake_KeyDown(Part::Triple, i, k, shift); };
}

void TcScreen::stake_KeyDown(Part part, int cell, int& KeyCode, int Shift) {
    const tcmoves::KeyDown key = tcmoves::keydown(part, boardmoves::cell(cell), KeyCode, Shift);
    stakeBox(part, cell).setLocked(key.locked);
    if (!key.to) return;
    ui::TextBox& target = stakeBox(part, key.to->index);
    target.setVisible(true);
    entry_.moveTo(target, theme::white);
    cell_Click(part, key.to->index);
    // Handled: passed on, the arrow would move the caret in the box just opened.
    KeyCode = 0;
}

void TcScreen::lineBox_KeyDown(Part part, Side side, int box, int& KeyCode, int Shift) {
    const boardmoves::Box from = side == Side::Row ? boardmoves::rowbox(box) : boardmoves::columnbox(box);
    const tcmoves::KeyDown key = tcmoves::keydown(part, from, KeyCode, Shift);
    lineBox(part, side, box).setLocked(key.locked);
    if (!key.to) return;
    if (key.whitens) clearcol();
    ui::TextBox& target = lineBox(part, side, key.to->index);
    target.setVisible(true);
    entry_.moveTo(target, theme::white);
    // The click opens the line of that index in the room on view.
    line_Click(part, side, key.to->index % 10);
    KeyCode = 0;
}

} // namespace tc
