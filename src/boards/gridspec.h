#pragma once

#include "app/theme.h"
#include "shared/catalogue.h"
#include "shared/lineboxes.h"
#include "shared/resultstrip.h"

#include <QColor>
#include <QList>
#include <QString>

namespace boards {

// How a board's cells are counted and stand on screen.
enum class GridShape {
    // One row of cells per rank and one column per suit: rank index = cell index div 4 (suits S,
    // H, C, D); the row boxes `allh` are the ranks, the column boxes `allv` the suits; a card
    // picture over each cell.
    RankRows,
    // The 52-card boards: cells counted suit by suit from 1 (cell 0 a hidden spare), the suit boxes
    // `allh` and the rank boxes `allv` counted from 1; on screen the ranks run down and the suits
    // across, so the rank buttons `horiall` stand beside the rank boxes and the suit buttons
    // `verall` under the suit boxes. The board lays itself out.
    SuitRows,
    // The 120-cell board: cells 0 to 119 and none of the template's line boxes or their buttons;
    // the board adds its own line, group and pick boxes and lays itself out.
    Card120,
};

// The controls of a board that take a place in its Tab order: the draw list, the lucky pick, the
// totals, the cells, the line boxes (`allh`, `allv`) and the Mouse mode's buttons (`btncard`,
// `horiall`, `verall`).
enum class TabPart {
    DrawList,
    LuckyPick,
    Total,
    Cell,
    RowBox,
    ColumnBox,
    CellButton,
    SideButton,
    BottomButton
};

// A run of a board's Tab order: the controls of one part from index `first` to `last`, downwards
// when `last` is below `first` (a part of one control runs from 0 to 0).
struct TabRun {
    TabPart part;
    int first = 0;
    int last = 0;
};

// The shape of a card board: its game, its cells' ranks and how they stand on screen.
struct GridSpec {
    games::GameId game{};    // a registry row of a template board sets its own game
    QString ranks;           // rank letters by rank index: "KQJ", "AKQJ", "AKQJT"
    QList<int> rowsOnScreen; // rank indexes from the top line down
    int startCell = 0;
    int strip = 0; // slots of the results strip (the draws of a day)
    QString winText;
    GridShape shape = GridShape::RankRows;
    // The results strip's scroll: its ladder, the bar's maximum and the strip length the bar's
    // range maps to. The offset follows the screen's vertical scale, as the strip's rows do.
    strip::Ladder (*ladder)(const draws::drawplan&) = strip::halfhourladder;
    int scrollMax = strip::scrollmax;
    double stripLength = strip::striplength;
    QColor focus = theme::focus; // a stake box with the focus
    // The board's entry lock holds in every mode, not only in the automatic one.
    bool lockAlways = false;
    // The board's Tab order from its first place on; the controls it leaves out follow in the
    // order they were made. Empty: that order alone.
    QList<TabRun> tabOrder = {};

    // The cells and line boxes as rows and columns (lineboxes::LineGrid), and the first index of the
    // line-box arrays.
    lineboxes::LineGrid grid() const {
        if (shape == GridShape::Card120) return {10, 12, 0};
        return shape == GridShape::SuitRows ? lineboxes::card52grid
                                            : lineboxes::LineGrid{int(ranks.size()), 4, 0};
    }
    // Whether the template's row and column boxes (`allh`, `allv`) and their buttons are the board's.
    bool templateLines() const { return shape != GridShape::Card120; }
    int lineBase() const { return shape == GridShape::SuitRows ? 1 : 0; }
};

} // namespace boards
