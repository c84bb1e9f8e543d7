#pragma once

#include "platform/ui/form.h"
#include "platform/ui/ui.h"

namespace app {

// "Loading Pls Wait....": shown over a screen's load. No code of its own: callers show and unload it.
class LoadingBox : public ui::Form {
public:
    LoadingBox();
    ui::Shape Shape1{this, "Shape1"};
    ui::Label Label1{this, "Label1"};
    ui::Label Label2{this, "Label2"};
};

} // namespace app
