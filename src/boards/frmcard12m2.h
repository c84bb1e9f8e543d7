#pragma once

#include "gridboard.h"

// "CARD12" at price 2: the board template with its own names.
class frmcard12m2 : public boards::GridBoard {
public:
    frmcard12m2();
    ui::ControlArray<ui::TextBox>& card122 = cells;
    ui::ControlArray<ui::TextBox>& card12_2allh = allh;
    ui::ControlArray<ui::TextBox>& card12_2allv = allv;
    ui::ControlArray<ui::TextBox>& card12_2_total = total;
    ui::ListBox& adraw_c12m2 = adraw;
    ui::ControlArray<ui::Image>& resultcard12_2 = resultcard;
    ui::VScrollBar& VScroll122 = VScroll;

    QString pur_details12m2() { return betText(); }
    void card12mrp2scroll() { ladder(); }
};

// "CARD12" at price 5.
class frmcard12m5 : public boards::GridBoard {
public:
    frmcard12m5();
    ui::ControlArray<ui::TextBox>& card12_5 = cells;
    ui::ControlArray<ui::TextBox>& card12_5allh = allh;
    ui::ControlArray<ui::TextBox>& card12_5allv = allv;
    ui::ControlArray<ui::TextBox>& card12_5_total = total;
    ui::Label& card125_mrp = MRP;
    ui::Label& card125_cdrawtime = CDRAW_TIME;
    ui::Label& card125_gamename = game_name;
    ui::Label& card125h = H;
    ui::Label& card125m = M;
    ui::Label& card125s = S;
    ui::ListBox& adraw_12cm5 = adraw;
    ui::ControlArray<ui::Image>& resultcard12_5 = resultcard;
    ui::VScrollBar& VScroll122 = VScroll;

    QString pur_details12m5() { return betText(); }
    void card12mrp5scroll() { ladder(); }
};
