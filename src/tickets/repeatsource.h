#pragma once

#include "transactions/localstore.h"

#include <QString>
#include <optional>

namespace tickets {

// The last ticket a game screen sold, read from the local copy for its Repeat. Tells the operator
// and answers nothing when there is none, it is not found, or it is of another game
// (`otherGame`, the screen's own words for that).
std::optional<tx::LocalTicket> repeatSource(const QString& lastBarcode, const QString& gtype,
                                            const QString& otherGame);

} // namespace tickets
