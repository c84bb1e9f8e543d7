/*
 * Opens the local file, then the server; an exception from either becomes one message and a false
 * result.
 */
#include "failure.h"

#include "app/serverlink.h"
#include "app/services.h"
#include "app/session.h"
#include "platform/ui/ui.h"

namespace reports {

bool openConnections() {
    try {
        app::ensureLocal();
        app::ensureServerOrTell();
    } catch (const std::exception&) {
        ui::msgbox("Check Connectivity");
        return false;
    }
    return true;
}

} // namespace reports
