#pragma once

#include "gridhead.h"
#include "platform/ui/ui.h"
#include "request.h"

namespace reports {

// The result report: the draw results of one day, of one game and price, of one game at every
// price, or of every game.
class ResultReportWindow : public ui::Form {
public:
    ResultReportWindow();

    ui::Label Label1{this, "Label1"};
    ui::Frame Frame1{this, "Frame1"}; // the input strip
    ui::Label Label2{&Frame1, "Label2"};
    ui::DatePicker fromdate{&Frame1, "fromdate"};
    ui::Label Label4{&Frame1, "Label4"};
    ui::ComboBox gametype{&Frame1, "gametype"};
    ui::Label Label5{&Frame1, "Label5"};
    ui::ComboBox mrp{&Frame1, "mrp"};
    ui::CommandButton submit{this, "submit"};
    ui::CommandButton exit{this, "exit"};
    ui::Label rdate{this, "rdate"};
    ui::Grid report{this, "report"};
    ui::Frame pfrm{this, "pfrm"};
    ui::Label lblm{&pfrm, "lblm"};

    void Form_Load() override;

    void fromdate_Change();
    void gametype_Click();
    void submit_Click();
    void exit_Click();

private:
    GridHead head_;
    Request request_;
};

} // namespace reports
