/*
 * Stops a call by throwing db::DbError when protocolfields::refusal returns a text; an empty one
 * passes.
 */
#include "fieldcheck.h"

#include "platform/db/dberror.h"

namespace app {

void checkField(protocolfields::Field field, const QString& text) {
    if (const QString why = protocolfields::refusal(field, text); !why.isEmpty())
        throw db::DbError(why, kUnfitValue);
}

} // namespace app
