#pragma once

#include "platform/ui/ui.h"

namespace reports {

// The range of days a report asks for: both dates valid and in order. Otherwise the refusal is
// said and the date to mend takes the focus.
bool rangeAccepted(ui::DatePicker& from, ui::DatePicker& to1);

} // namespace reports
