#include "refreshbalance.h"

#include "app/frmprocess.h"
#include "app/services.h"
#include "app/session.h"
#include "transactions/outlet.h"

#include <optional>

namespace tickets {

void refreshBalance(ui::Form& over, const std::function<void()>& show) {
    app::Session& s = app::session();
    ui::forms().get<app::frmprocess>().Show(&over);
    ui::doevents();
    try {
        if (!s.serverdb().isOpen()) app::openserver();
        if (const std::optional<double> balance = tx::outletBalance(s.loginid)) {
            s.outletbal = *balance;
            show();
        }
    } catch (const std::exception& e) {
        ui::forms().unload<app::frmprocess>();
        ui::msgbox(app::describe(e), ui::vbCritical, "Vexomar");
        return;
    }
    ui::forms().unload<app::frmprocess>();
}

} // namespace tickets
