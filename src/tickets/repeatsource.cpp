/*
 * Reads one ticket back from the local copy by its barcode, telling the operator and answering
 * nullopt at the first check that fails.
 */
#include "repeatsource.h"

#include "app/services.h"
#include "platform/ui/ui.h"

namespace tickets {

std::optional<tx::LocalTicket> repeatSource(const QString& lastBarcode, const QString& gtype,
                                            const QString& otherGame) {
    if (lastBarcode.isEmpty()) {
        ui::msgbox("Last Transaction Not Found!!!", ui::vbInformation, "Vexomar");
        return std::nullopt;
    }
    std::optional<tx::LocalTicket> ticket;
    try {
        ticket = tx::LocalStore::ticket(lastBarcode);
    } catch (const std::exception& e) {
        ui::msgbox(app::describe(e), ui::vbOKOnly, "Vexomar");
        return std::nullopt;
    }
    if (!ticket) {
        ui::msgbox("Invalid selected Barcode!!!", ui::vbInformation, "Vexomar");
        return std::nullopt;
    }
    // Compared only once the ticket is known to exist: a TC screen handed a RASI barcode stops
    // here, with the caller's own words.
    if (ticket->gtype != gtype) {
        ui::msgbox(otherGame, ui::vbInformation, "Vexomar");
        return std::nullopt;
    }
    return ticket;
}

} // namespace tickets
