#pragma once

#include "gridboard.h"

// "CARD20" at price 5: the board template with its own names.
class frmcard20m5 : public boards::GridBoard {
public:
    frmcard20m5();
    ui::ControlArray<ui::TextBox>& cards16_10 = cells;
    ui::ControlArray<ui::TextBox>& cards16_10_total = total;
    ui::Label& card1610_mrp = MRP;
    ui::Label& card1610_cdrawtime = CDRAW_TIME;
    ui::Label& card1610_gamename = game_name;
    ui::Label& card1610h = H;
    ui::Label& card1610m = M;
    ui::Label& card1610s = S;
    ui::ListBox& adraw_20cm5 = adraw;
    ui::ControlArray<ui::Image>& resultcard20_5 = resultcard;

    QString pur_details20m5() { return betText(); }
    void card20mrp5scroll() { ladder(); }
};
