#pragma once

#include "platform/ui/form.h"
#include "platform/ui/ui.h"

namespace app {

// "Processing Pls Wait...": shown over a ticket transaction.
class WaitBox : public ui::Form {
public:
    WaitBox();
    ui::Label Label1{this, "Label1"};
};

} // namespace app
