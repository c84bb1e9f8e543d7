#pragma once

#include "lobbyboard.h"
#include "shared/catalogue.h"

#include <QString>
#include <functional>
#include <vector>

namespace boards {

// A board of the lobby as the lobby registers it: its game's row and its window.
struct BoardEntry {
    const games::Game* game = nullptr;
    std::function<LobbyBoard&()> get;
    std::function<LobbyBoard*()> loaded;
    std::function<void()> unload;
    const QString& form() const { return game->window; }
    bool card16() const { return game->group == games::Group::Card16; }
};
// The boards of the lobby in the order the lobby tests them (Clear, Double, Buy).
const std::vector<BoardEntry>& lobbyBoards();
// The entry of a board's window, nullptr for a board the lobby does not hold.
const BoardEntry* entryOf(const QString& form);
// Refuses a board whose game row lacks a fact: throws std::logic_error naming them.
void checkRow(const games::Game& g);

template <class T> BoardEntry entryOf(games::GameId id) {
    const games::Game& g = games::game(id);
    checkRow(g);
    return {&g, []() -> LobbyBoard& { return ui::forms().get<T>(); },
            []() -> LobbyBoard* { return ui::forms().loaded<T>(); }, [] { ui::forms().unload<T>(); }};
}

} // namespace boards
