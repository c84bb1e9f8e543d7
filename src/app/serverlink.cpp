#include "serverlink.h"

#include "platform/db/dberror.h"
#include "platform/ui/dialogs.h"
#include "services.h"
#include "session.h"

namespace app {

void openserver() {
    try {
        connectserver();
    } catch (const db::DbError&) {
        ui::msgbox(kServerUnreachable, ui::vbInformation, kProduct);
    }
}

void openipserver() {
    try {
        connectipserver();
    } catch (const db::DbError&) {
        // Told here, under the directory's own caption; the caller sees the connection closed and
        // stops, so the driver's text does not follow.
        ui::msgbox("Unable to Connect With Server DBIP,Check Network", ui::vbInformation, "Rolvanta");
    }
}

bool ensureServerOrTell() {
    // A connection whose link went (the server restarted meanwhile) gives way to a new one.
    if (session().serverdb().linkBroken()) session().dropServerdb();
    if (!session().serverdb().isOpen()) openserver();
    return session().serverdb().isOpen();
}

bool ensureIpServerOrTell() {
    if (!session().ipserverdb().isOpen()) openipserver();
    return session().ipserverdb().isOpen();
}

} // namespace app
