#pragma once

#include "platform/ui/form.h"
#include "platform/ui/ui.h"

namespace app {

// The policy editor: switches the terminal PC's lock-down policies on or off one by one, writes
// them in one go and restarts the desktop shell. It reads nothing back: it opens with every box
// ticked.
class PolicyEditor : public ui::Form {
public:
    PolicyEditor();

    ui::Shape Shape1{this, "Shape1"}; // the frame around the boxes
    ui::Label Label1{this, "Label1"};
    ui::CheckBox nr{this, "nr"};
    ui::CheckBox tm{this, "tm"};
    ui::CheckBox re{this, "re"};
    ui::CheckBox ge{this, "ge"};
    ui::CheckBox sr{this, "sr"};
    ui::CheckBox nd{this, "nd"};
    ui::CheckBox nvd{this, "nvd"};
    ui::CheckBox up{this, "up"};
    ui::CheckBox sc{this, "sc"};
    ui::CheckBox nctp{this, "nctp"};
    ui::CheckBox ALL{this, "ALL"};
    ui::CommandButton update{this, "update"};
    ui::CommandButton cmdrefresh{this, "cmdrefresh"};
    ui::CommandButton exit{this, "exit"};

    void Form_Load() override;
    void ALL_Click();
    void update_Click();
    void cmdrefresh_Click();
    void exit_Click();

    // The box of a policy by its name ("nr", "sr", ...).
    ui::CheckBox& box(const QString& name);
};

} // namespace app
