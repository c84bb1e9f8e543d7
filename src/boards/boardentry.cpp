#include "boardentry.h"

#include "app/theme.h"
#include "card120board.h"
#include "card16board.h"
#include "card52board.h"
#include "digitboard.h"
#include "gridboard.h"
#include "rowboard.h"

namespace boards {

namespace {

using G = games::GameId;
using P = TabPart;
using Row = decltype(BoardEntry::row);

// The entry of game `id`'s board, window class `T`; a game row that lacks a fact stops the start.
template <class T> BoardEntry entry(G id, Row row = {}) {
    const games::Game& g = games::game(id);
    checkRow(g);
    return {&g, []() -> LobbyBoard& { return ui::forms().get<T>(); },
            []() -> LobbyBoard* { return ui::forms().loaded<T>(); }, [] { ui::forms().unload<T>(); },
            std::move(row)};
}

// A board of a class of its own: what it adds to the template is in its class.
template <class T> BoardEntry ownBoard(G id) {
    return entry<T>(id);
}

// A template board that is its row alone, Tab order included.
template <G Id> BoardEntry templateBoard(GridSpec spec) {
    spec.game = Id;
    return entry<RowBoard<GridBoard, Id>>(Id, std::move(spec));
}

// A 52-card board that is its look alone.
template <G Id> BoardEntry card52Board(Card52Look look) {
    return entry<RowBoard<Card52Board, Id>>(Id, std::move(look));
}

template <class R> const R& rowOf(G id) {
    const BoardEntry* e = entryOf(id);
    const R* row = e ? std::get_if<R>(&e->row) : nullptr;
    if (!row)
        throw std::logic_error(QString("No board row for %1").arg(games::game(id).window).toStdString());
    return *row;
}

} // namespace

// The lobby's boards, in the order the lobby looks for the board on view. A new board is one row
// here; its game's row is in the catalogue.
const std::vector<BoardEntry>& lobbyBoards() {
    static const std::vector<BoardEntry> list = {
        // Tab: the list; each rank line from the jacks down, its row box then its cells D, C, H, S;
        // the column boxes.
        templateBoard<G::Card12m2>({.ranks = "KQJ",
                                    .rowsOnScreen = {2, 1, 0},
                                    .startCell = 10,
                                    .strip = 143,
                                    .winText = "WIN:-20.00",
                                    .tabOrder = {{P::DrawList},
                                                 {P::RowBox, 2, 2},
                                                 {P::Cell, 11, 8},
                                                 {P::RowBox, 1, 1},
                                                 {P::Cell, 7, 4},
                                                 {P::RowBox, 0, 0},
                                                 {P::Cell, 3, 0},
                                                 {P::ColumnBox, 3, 0}}}),
        // Tab: the list, the lucky pick, the column boxes D, C, H, S, the row boxes from the jacks,
        // the cells 11 to 0.
        templateBoard<G::Card12m5>(
            {.ranks = "KQJ",
             .rowsOnScreen = {2, 1, 0},
             .startCell = 10,
             .strip = 144,
             .winText = "WIN:-50.00",
             .tabOrder =
                 {{P::DrawList}, {P::LuckyPick}, {P::ColumnBox, 3, 0}, {P::RowBox, 2, 0}, {P::Cell, 11, 0}}}),
        // Tab: each rank line from the jacks to the aces, its cells then its row box; the tens' row
        // box, the tens' cells 19 to 16; the column boxes.
        templateBoard<G::Card20m5>({.ranks = "AKQJT",
                                    .rowsOnScreen = {3, 2, 1, 0, 4},
                                    .startCell = 14,
                                    .strip = 144,
                                    .winText = "WIN:-85.00",
                                    .tabOrder = {{P::Cell, 12, 15},
                                                 {P::RowBox, 3, 3},
                                                 {P::Cell, 8, 11},
                                                 {P::RowBox, 2, 2},
                                                 {P::Cell, 4, 7},
                                                 {P::RowBox, 1, 1},
                                                 {P::Cell, 0, 3},
                                                 {P::RowBox, 0, 0},
                                                 {P::RowBox, 4, 4},
                                                 {P::Cell, 19, 16},
                                                 {P::ColumnBox, 0, 3}}}),
        ownBoard<DigitBoard>(G::Digitm2),
        // Tab: the list, the cells in index order, the rank boxes, the suit boxes, the lucky pick,
        // the totals; then the buttons of the Mouse mode.
        card52Board<G::Card52m2>({.winText = "WIN:-90.00",
                                  .back = theme::card52Back2,
                                  .panel = theme::card52Panel2,
                                  .stripLeft = 10215,
                                  .stripTop = 1230,
                                  .smallChange = 50,
                                  .largeChange = 100,
                                  .tabOrder = {{P::DrawList},
                                               {P::Cell, 1, 52},
                                               {P::ColumnBox, 1, 13},
                                               {P::RowBox, 1, 4},
                                               {P::LuckyPick},
                                               {P::Total, 0, 1},
                                               {P::CellButton, 1, 52},
                                               {P::SideButton, 1, 13},
                                               {P::BottomButton, 1, 4}}}),
        // Tab: the list, the totals, the lucky pick, the suit boxes 4 to 1, the rank boxes 13 to 1,
        // the cells 52 to 1; then the buttons of the Mouse mode.
        card52Board<G::Card52m5>({.winText = "WIN:-225.00",
                                  .back = theme::card52Back5,
                                  .panel = theme::card52Panel5,
                                  .stripLeft = 10200,
                                  .stripTop = 1350,
                                  .smallChange = 100,
                                  .largeChange = 200,
                                  .tabOrder = {{P::DrawList},
                                               {P::Total, 1, 0},
                                               {P::LuckyPick},
                                               {P::RowBox, 4, 1},
                                               {P::ColumnBox, 13, 1},
                                               {P::Cell, 52, 1},
                                               {P::CellButton, 1, 52},
                                               {P::SideButton, 1, 13},
                                               {P::BottomButton, 1, 4}}}),
        ownBoard<Card120Board>(G::Card120m2),
        ownBoard<Card16Board>(G::Card16m2),
    };
    return list;
}

const BoardEntry* entryOf(games::GameId id) {
    for (const BoardEntry& b : lobbyBoards())
        if (b.id() == id) return &b;
    return nullptr;
}

LobbyBoard& board(games::GameId id) {
    const BoardEntry* e = entryOf(id);
    if (!e)
        throw std::logic_error(
            QString("No board of %1 in the lobby").arg(games::game(id).window).toStdString());
    return e->get();
}

const GridSpec& gridRow(games::GameId id) {
    return rowOf<GridSpec>(id);
}

const Card52Look& card52Look(games::GameId id) {
    return rowOf<Card52Look>(id);
}

void checkRow(const games::Game& g) {
    const QStringList missing = games::missingFacts(g);
    if (!missing.isEmpty())
        throw std::logic_error(
            QString("The game row of %1 lacks: %2").arg(g.window, missing.join(", ")).toStdString());
}

} // namespace boards
