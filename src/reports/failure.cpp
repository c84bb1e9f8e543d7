#include "failure.h"

#include "app/services.h"
#include "app/session.h"

namespace reports {

QString failureText(const std::exception& e) {
    if (!app::session().serverdb().isOpen()) return "Check Connectivity";
    const QString text = app::describe(e);
    return text.trimmed().isEmpty() ? "Check Connectivity" : text;
}

} // namespace reports
