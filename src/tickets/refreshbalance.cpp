/*
 * Reads the outlet's balance into the session behind a wait box, then calls the caller's show to
 * display it.
 */
#include "refreshbalance.h"

#include "app/serverlink.h"
#include "app/services.h"
#include "app/session.h"
#include "app/waitbox.h"
#include "transactions/outlet.h"

#include <optional>

namespace tickets {

void refreshBalance(ui::Form& over, const std::function<void()>& show) {
    app::Session& s = app::session();
    ui::forms().get<app::WaitBox>().Show(&over);
    // Lets the wait box paint before the balance is read.
    ui::doevents();
    try {
        app::ensureServerOrTell();
        // With no balance returned, the session keeps its old figure and show is not called.
        if (const std::optional<double> balance = tx::outletBalance(s.loginid)) {
            s.outletbal = *balance;
            show();
        }
    } catch (const std::exception& e) {
        // Unloaded before the message, or the wait box would stay up until the operator answers.
        ui::forms().unload<app::WaitBox>();
        ui::msgbox(app::describe(e), ui::vbCritical, "Vexomar");
        return;
    }
    ui::forms().unload<app::WaitBox>();
}

} // namespace tickets
