#pragma once

#include "card52look.h"
#include "gridspec.h"
#include "lobbyboard.h"
#include "shared/catalogue.h"

#include <QString>
#include <functional>
#include <stdexcept>
#include <variant>
#include <vector>

namespace boards {

// A board of the lobby as the registry holds it: its game's row, its window and, for a board that
// its row alone makes, that row.
struct BoardEntry {
    const games::Game* game = nullptr;
    std::function<LobbyBoard&()> get;
    std::function<LobbyBoard*()> loaded;
    std::function<void()> unload;
    // The template board's shape (GridBoard) or the 52-card board's look (Card52Board); nothing for
    // a board of a class of its own.
    std::variant<std::monostate, GridSpec, Card52Look> row;
    games::GameId id() const { return game->id; }
    const QString& form() const { return game->window; }
    bool card16() const { return game->group == games::Group::Card16; }
};

// The boards of the lobby in the order the lobby tests them (Clear, Double, Buy): one registry row
// each, beside its game's row in the catalogue.
const std::vector<BoardEntry>& lobbyBoards();
// The entry of a game's board, nullptr for a game the lobby holds no board of.
const BoardEntry* entryOf(games::GameId id);
// A game's board, loaded on the first touch; throws std::logic_error for a game without a board.
LobbyBoard& board(games::GameId id);
// A game's board as its class (GridBoard, Card52Board, DigitBoard, ...); throws std::logic_error
// when it is not one.
template <class T> T& board(games::GameId id) {
    if (T* b = dynamic_cast<T*>(&board(id))) return *b;
    throw std::logic_error(
        QString("The board of %1 is of another class").arg(games::game(id).window).toStdString());
}
// The row of a board that its row alone makes; throws std::logic_error for a game without one.
const GridSpec& gridRow(games::GameId id);
const Card52Look& card52Look(games::GameId id);
// Refuses a board whose game row lacks a fact: throws std::logic_error naming them.
void checkRow(const games::Game& g);

} // namespace boards
