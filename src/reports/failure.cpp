#include "failure.h"

#include "app/serverlink.h"
#include "app/services.h"
#include "app/session.h"
#include "platform/ui/ui.h"

namespace reports {

bool openConnections() {
    app::Session& s = app::session();
    try {
        if (!s.localdb().isOpen()) app::openlocal();
        if (!s.serverdb().isOpen()) app::openserver();
    } catch (const std::exception&) {
        ui::msgbox("Check Connectivity");
        return false;
    }
    return true;
}

} // namespace reports
