#pragma once

#include "card52look.h"
#include "gridboard.h"

namespace boards {

// "CARD52": the board template in its suit-row shape. 52 cells in thirteen rank lines (ace at the
// top) of four suits (clubs, diamonds, hearts, spades from the left), a rank box at the end of each
// line and a suit box under each column; the results strip holds the 144 draws of a day, four a row.
// The win label holds the total win alone: the words "Total Win" stand in a label of their own.
class Card52Board : public GridBoard {
public:
    Card52Board(games::GameId id, const Card52Look& look);
    // The board of a game whose registry row (boardentry.cpp) is all it is.
    explicit Card52Board(games::GameId id);

    ui::ControlArray<ui::Label> lblrank;    // the rank letter at the left of each line
    ui::ControlArray<ui::Image> card52img;  // the suits over the columns: 8 D, 9 C, 10 H, 11 S
    ui::Label lbltotwin{this, "lbltotwin"}; // "Total Win"
    ui::Shape gridpanel{this, "gridpanel"}; // the panel under the cells

    QString winResetText() const override { return "0.00"; }
    QString winText(double total) const override;
    // The quantity of all the draws selected (T.QTY): with no draw selected nothing is bought.
    qint64 autoBuyQuantity() override;

private:
    void layout(const Card52Look& look);
    void layoutGrid();
    void layoutLines();
    void layoutWinFrame();
    void layoutClock();
    void layoutChipsAndTotals();
    void layoutStrip(const Card52Look& look);
};

} // namespace boards
