/*
 * Builds a screen's command controls on its form and places them in the design the screen gives.
 * The constructor sets the seven button captions, and the lay calls then only add place and type,
 * so a screen's own buttons need their captions from the screen.
 */
#include "toolrow.h"

#include "app/screenlayout.h"
#include "app/theme.h"

namespace app {

ToolRow::ToolRow(ui::Container* form)
    : buy(form, "buy"), cancel(form, "btncancel"), repeat(form, "timerx"), clear(form, "btnclear"),
      status(form, "btnstatus"), report(form, "btnreport"), result(form, "result"), print(form, "tp"),
      claim(form, "barcode") {
    const std::pair<ui::SkinButton*, const char*> captions[] = {
        {&buy, "Buy-F12"},     {&cancel, "Cancel-N"}, {&repeat, "Repeat"},  {&clear, "Clear-Z"},
        {&status, "Status-T"}, {&report, "Report-R"}, {&result, "Result-U"}};
    for (const auto& [button, caption] : captions)
        button->setCaption(caption);
}

void ToolRow::lay(const Row& row, std::initializer_list<ui::SkinButton*> order) {
    double left = row.left;
    for (ui::SkinButton* b : order) {
        ScreenLayout::lay({{*b, left, row.top, row.width, row.height, {}, 11, true}});
        b->setTakesFocus(false);
        // The step counts from left edge to left edge: with left 10 and step 90 the buttons stand
        // at 10, 100 and 190, and a step below the width makes them overlap.
        left += row.step;
    }
}

void ToolRow::layPrint(double left, double top, double width, double height) {
    ScreenLayout::lay({{print, left, top, width, height, "Print", 11, true, Qt::white, theme::windowBack}});
}

void ToolRow::layClaim(double left, double top, double width, double height, const QString& hint) {
    ScreenLayout::lay({{claim, left, top, width, height, hint, 11, true}});
    claim.setMaxLength(20);
    claim.setNoPaste(true);
}

} // namespace app
