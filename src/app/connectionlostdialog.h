#pragma once

#include "platform/ui/form.h"
#include "platform/ui/ui.h"

namespace app {

// Shown after a transaction with the game server failed: reconnect, or leave the games.
class ConnectionLostDialog : public ui::Form {
public:
    ConnectionLostDialog();
    ui::Image Image1{this, "Image1"};
    ui::Label Label1{this, "Label1"};
    ui::Label Label2{this, "Label2"};
    ui::Label Label3{this, "Label3"};
    ui::Label Label4{this, "Label4"};
    ui::CommandButton Recon{this, "Recon"};
    ui::CommandButton eg{this, "eg"};

    void Recon_Click();
    void eg_Click();
};

} // namespace app
