/*
 * Checks a report's two dates in turn and stops at the first refusal, with a message and the
 * focus.
 */
#include "daterange.h"

#include "failure.h"

namespace reports {

bool rangeAccepted(ui::DatePicker& from, ui::DatePicker& to1) {
    // Validity comes before order, so two invalid dates give one message, about from.
    const struct {
        bool refused;
        const char* text;
        ui::DatePicker& mend;
    } checks[] = {{!from.Value().isValid(), "Not a Valid Date!!!", from},
                  {!to1.Value().isValid(), "Not a Valid Date!!!", to1},
                  {from.Value() > to1.Value(), "To date is Less than from date", from}};
    for (const auto& c : checks) {
        if (!c.refused) continue;
        ui::msgbox(c.text, ui::vbInformation, kCaption);
        c.mend.SetFocus();
        return false;
    }
    return true;
}

} // namespace reports
