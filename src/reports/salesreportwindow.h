#pragma once

#include "gridhead.h"
#include "platform/ui/ui.h"
#include "request.h"

namespace reports {

// The sales report: the outlet's figures over a range of days, in summary or in detail, as the game
// server computes them, and their print.
class SalesReportWindow : public ui::Form {
public:
    SalesReportWindow();

    ui::Label Label1{this, "Label1"};
    ui::Shape Shape1{this, "Shape1"}; // frames the type buttons
    ui::Shape Shape2{this, "Shape2"}; // frames the dates
    ui::Shape Shape3{this, "Shape3"}; // frames Submit and Print
    ui::SkinButton tc{this, "tc"};    // selects "detail"
    ui::SkinButton SS{this, "SS"};    // selects "summary"
    ui::OptionButton summary{this, "summary"};
    ui::OptionButton detail{this, "detail"};
    ui::ControlArray<ui::Label> Label2{this, "Label2", 0, 1};
    ui::DatePicker from{this, "from"};
    ui::DatePicker to1{this, "to1"};
    ui::SkinButton submit{this, "submit"};
    ui::SkinButton printsalerep{this, "printsalerep"};
    ui::Label range{this, "range"};
    ui::Grid report{this, "report"};
    ui::Frame pfrm{this, "pfrm"};
    ui::Label lblm{&pfrm, "lblm"};
    ui::SkinButton exit{this, "exit"};

    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

    void submit_Click();
    void printsalerep_Click();
    void exit_Click();
    void SS_Click();
    void tc_Click();

private:
    void showType();

    GridHead head_;
    Request request_;
    // A report is on view: the last request was answered (with rows or without).
    bool onView_ = false;
};

} // namespace reports
