#pragma once

#include "platform/ui/ui.h"

#include <functional>

namespace tickets {

// The balance button of a screen: reads the outlet's balance from the game server under the wait box
// shown over `over`, keeps it in the session and has the screen show it; a failure is told in a box.
void refreshBalance(ui::Form& over, const std::function<void()>& show);

} // namespace tickets
