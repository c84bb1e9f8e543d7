#include "lobbyboard.h"

#include "shared/formats.h"

namespace boards {

LobbyBoard::LobbyBoard(games::GameId id) : Form(games::game(id).window), game_(games::game(id)) {}

QString LobbyBoard::winText(double total) const {
    return "Total Win:" + fmt::number(total);
}

void LobbyBoard::showDraw() {
    const draws::Draw& d = draw_.current();
    drawTimeLabel().setCaption(fmt::time12(d.time));
    drawNoLabel().setCaption(fmt::plain(d.number));
    gameNameLabel().setCaption(draws::drawname(game_.plan, d.number));
}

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

} // namespace boards
