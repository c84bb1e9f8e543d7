#pragma once

#include "gridboard.h"

namespace boards {

// "CARD16" at price 1, the board of the CARD16 lobby: the board template with ranks A, K, Q, J,
// sold for the current draw only, locked before each draw in every mode, cleared whole (line boxes
// and totals too), with a wheel that shows each result and a panel of the day's last results,
// read from the game server, in place of the day's strip.
class Card16Board : public GridBoard {
public:
    Card16Board();

    ui::Label jackyn{this, "jackyn"};      // the jackpot of the last result
    ui::Label lblwinline{this, "Label18"}; // "Win", before the total win
    ui::Label lbllast{this, "Label1"};     // "LAST RESULT: ", before its time
    // The pictures: the backdrop under the whole board, the pointer over the wheel's top edge and
    // the decoration between the wheel and the cells.
    ui::AlphaImage trfback{this, "trfback"};
    ui::AlphaImage marker{this, "marker"};
    ui::Image Image1{this, "Image1"};

    void Form_Load() override;
    void cleartext() override;
    // The panel stands still: it shows the newest results, whatever the time of day.
    void stripToTime() override {}
    // The current draw alone; nothing once the day's last draw has passed.
    void fillDrawList() override;
    QString winResetText() const override { return QStringLiteral("0.00"); }
    QString winText(double total) const override;
    QStringList resultTargets() const override {
        return {QStringLiteral("_root.wheel1"), QStringLiteral("_root.wheel2")};
    }

    // Fills the results panel from the game server: the newest results up to the current draw,
    // one slot each from the left, with their jackpot captions. Says so when the server cannot be
    // read.
    void card16mrp2scroll();
    // The same, for the lobby's clock: throws db::DbError and shows nothing.
    void fillPanel();

protected:
    // Says "unknown Error" and the error's number, and closes the lobby's wait box.
    void localResultsFailed(const std::exception& e) override;

private:
    void arrange();
    void arrangeCells();
    void arrangeStrip();
    void arrangeClock();
    void arrangePictures();
};

} // namespace boards
