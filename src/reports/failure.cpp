#include "failure.h"

#include "app/services.h"
#include "app/session.h"
#include "platform/ui/ui.h"

namespace reports {

QString failureText(const std::exception& e) {
    if (!app::session().serverdb().isOpen()) return "Check Connectivity";
    const QString text = app::describe(e);
    return text.trimmed().isEmpty() ? "Check Connectivity" : text;
}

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
