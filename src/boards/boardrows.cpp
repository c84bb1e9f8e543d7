#include "boardrows.h"

#include "app/theme.h"

#include <map>
#include <stdexcept>

namespace boards {

namespace {

using G = games::GameId;
using P = TabPart;

template <class Row> const Row& rowOf(const std::map<G, Row>& rows, G id) {
    const auto it = rows.find(id);
    if (it == rows.end())
        throw std::logic_error(QString("No board row for %1").arg(games::game(id).window).toStdString());
    return it->second;
}

GridSpec withTabs(GridSpec s, QList<TabRun> tabs) {
    s.tabOrder = std::move(tabs);
    return s;
}

} // namespace

const GridSpec& gridRow(games::GameId id) {
    static const std::map<G, GridSpec> rows = {
        // Tab: the list; each rank line from the jacks down, its row box then its cells D, C, H, S;
        // the column boxes.
        {G::Card12m2,
         withTabs({G::Card12m2, "KQJ", {2, 1, 0}, 10, 143, "WIN:-20.00"}, {{P::DrawList},
                                                                           {P::RowBox, 2, 2},
                                                                           {P::Cell, 11, 8},
                                                                           {P::RowBox, 1, 1},
                                                                           {P::Cell, 7, 4},
                                                                           {P::RowBox, 0, 0},
                                                                           {P::Cell, 3, 0},
                                                                           {P::ColumnBox, 3, 0}})},
        // Tab: the list, the lucky pick, the column boxes D, C, H, S, the row boxes from the jacks,
        // the cells 11 to 0.
        {G::Card12m5,
         withTabs(
             {G::Card12m5, "KQJ", {2, 1, 0}, 10, 144, "WIN:-50.00"},
             {{P::DrawList}, {P::LuckyPick}, {P::ColumnBox, 3, 0}, {P::RowBox, 2, 0}, {P::Cell, 11, 0}})},
        // Tab: each rank line from the jacks to the aces, its cells then its row box; the tens' row
        // box, the tens' cells 19 to 16; the column boxes.
        {G::Card20m5,
         withTabs({G::Card20m5, "AKQJT", {3, 2, 1, 0, 4}, 14, 144, "WIN:-85.00"}, {{P::Cell, 12, 15},
                                                                                   {P::RowBox, 3, 3},
                                                                                   {P::Cell, 8, 11},
                                                                                   {P::RowBox, 2, 2},
                                                                                   {P::Cell, 4, 7},
                                                                                   {P::RowBox, 1, 1},
                                                                                   {P::Cell, 0, 3},
                                                                                   {P::RowBox, 0, 0},
                                                                                   {P::RowBox, 4, 4},
                                                                                   {P::Cell, 19, 16},
                                                                                   {P::ColumnBox, 0, 3}})},
    };
    return rowOf(rows, id);
}

const Card52Row& card52Row(games::GameId id) {
    static const std::map<G, Card52Row> rows = {
        // Tab: the list, the cells in index order, the rank boxes, the suit boxes, the lucky pick,
        // the totals; then the buttons of the Mouse mode.
        {G::Card52m2,
         {"WIN:-90.00",
          {theme::card52Back2,
           theme::card52Panel2,
           10215,
           1230,
           50,
           100,
           {{P::DrawList},
            {P::Cell, 1, 52},
            {P::ColumnBox, 1, 13},
            {P::RowBox, 1, 4},
            {P::LuckyPick},
            {P::Total, 0, 1},
            {P::CellButton, 1, 52},
            {P::SideButton, 1, 13},
            {P::BottomButton, 1, 4}}}}},
        // Tab: the list, the totals, the lucky pick, the suit boxes 4 to 1, the rank boxes 13 to 1,
        // the cells 52 to 1; then the buttons of the Mouse mode.
        {G::Card52m5,
         {"WIN:-225.00",
          {theme::card52Back5,
           theme::card52Panel5,
           10200,
           1350,
           100,
           200,
           {{P::DrawList},
            {P::Total, 1, 0},
            {P::LuckyPick},
            {P::RowBox, 4, 1},
            {P::ColumnBox, 13, 1},
            {P::Cell, 52, 1},
            {P::CellButton, 1, 52},
            {P::SideButton, 1, 13},
            {P::BottomButton, 1, 4}}}}},
    };
    return rowOf(rows, id);
}

} // namespace boards
