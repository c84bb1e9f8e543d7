#include "failure.h"

#include "app/services.h"
#include "platform/db/dberror.h"
#include "platform/media/printer.h"

namespace tx {

Failure Failure::of(const std::exception& e) {
    if (auto* p = dynamic_cast<const media::PrintError*>(&e))
        return {QString::fromLocal8Bit(p->what()), p->number()};
    // A database's failure in the operator's words, never the driver's text.
    if (auto* d = dynamic_cast<const db::DbError*>(&e)) return {app::describe(e), d->number()};
    return {app::describe(e), -1};
}

} // namespace tx
