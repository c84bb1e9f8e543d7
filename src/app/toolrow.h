#pragma once

#include "platform/ui/ui.h"

#include <QString>
#include <array>
#include <initializer_list>

namespace app {

// The commands of a two-minute screen: Buy, Cancel, Repeat, Clear, the status window, the sales
// and result reports, the Print switch and the claim box. Their names on the form, their captions
// and their keys are one on every screen; each screen places them on its own design, with buttons
// of its own in the row.
class ToolRow {
public:
    explicit ToolRow(ui::Container* form);

    ui::SkinButton buy;    // Buy-F12
    ui::SkinButton cancel; // Cancel-N: the last ticket sold here
    ui::SkinButton repeat; // the stakes of the last ticket back on the board
    ui::SkinButton clear;  // Clear-Z
    ui::SkinButton status; // Status-T: the ticket status window
    ui::SkinButton report; // Report-R: the sales report
    ui::SkinButton result; // Result-U: the result report
    ui::CheckBox print;    // ticked: a sale by hand prints its ticket
    ui::TextBox claim;     // the barcode of a ticket to claim (F2)

    // A row of buttons of one size, each `step` right of the one before.
    struct Row {
        double left = 0, top = 0, width = 0, height = 0, step = 0;
    };
    // Lays the buttons in the order given: the row's own with their captions, a screen's own with
    // the caption it gave them. They are pictures: a click runs the command and leaves the focus in
    // the box the operator types into.
    void lay(const Row& row, std::initializer_list<ui::SkinButton*> order);
    // The Print switch and the claim box at their places, in pixels of the design; the box shows
    // `hint` until it is typed into.
    void layPrint(double left, double top, double width, double height);
    void layClaim(double left, double top, double width, double height, const QString& hint);
    // The buttons open only while the draw on sale is open.
    std::array<ui::SkinButton*, 3> drawButtons() { return {&cancel, &status, &result}; }
};

} // namespace app
