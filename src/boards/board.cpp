#include "board.h"

#include "frmcard12m2.h"
#include "frmcard20m5.h"

namespace boards {

namespace {
BoardHost* theHost = nullptr;
}

void setHost(BoardHost* h) {
    theHost = h;
}
BoardHost* host() {
    return theHost;
}

LobbyBoard::LobbyBoard(const QString& name, const QString& gtype, int mrp)
    : Form(name), gtype_(gtype), mrp_(mrp) {}

std::vector<ui::TextBox*> LobbyBoard::textBoxes() {
    std::vector<ui::TextBox*> out;
    for (ui::Control* c : Controls())
        if (auto* t = dynamic_cast<ui::TextBox*>(c)) out.push_back(t);
    return out;
}

void LobbyBoard::focusStartCell() {
    const int start = startCell();
    if (start >= firstCell() && start <= lastCell()) stakeCell(start).SetFocus();
}

// The lobby's boards, in the order the lobby looks for the board on view. A new board is added here.
const std::vector<BoardEntry>& lobbyBoards() {
    static const std::vector<BoardEntry> list = {
        entryOf<frmcard12m2>("frmcard12m2", ui::vbKeyF1),
        entryOf<frmcard12m5>("frmcard12m5", ui::vbKeyF1 + 1),
        entryOf<frmcard20m5>("frmcard20m5", ui::vbKeyF1 + 3),
    };
    return list;
}

} // namespace boards
