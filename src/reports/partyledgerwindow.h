#pragma once

#include "gridhead.h"
#include "platform/ui/ui.h"
#include "request.h"

namespace reports {

// The party ledger: the outlet's ledger entries over a range of days, latest first, as the game
// server keeps them.
class PartyLedgerWindow : public ui::Form {
public:
    PartyLedgerWindow();

    ui::SkinButton exit{this, "exit"};
    ui::Label Label1{this, "Label1"};
    ui::Shape Shape1{this, "Shape1"}; // frames the title
    ui::Shape Shape2{this, "Shape2"}; // frames the dates
    ui::Shape Shape3{this, "Shape3"}; // frames OK
    ui::ControlArray<ui::Label> Label2{this, "Label2", 0, 1};
    ui::DatePicker from{this, "from"};
    ui::DatePicker to1{this, "to1"};
    ui::SkinButton submit{this, "submit"};
    ui::Label range{this, "range"};
    ui::Grid report{this, "report"};
    ui::Frame pfrm{this, "pfrm"};
    ui::Label lblm{&pfrm, "lblm"};

    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

    void submit_Click();
    void exit_Click();

private:
    GridHead head_;
    Request request_;
};

} // namespace reports
