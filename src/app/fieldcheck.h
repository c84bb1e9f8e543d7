#pragma once

#include "shared/protocolfields.h"

#include <QString>

namespace app {

// The number of a value refused because it does not fit what the server takes, as the call's own
// check of its parameters numbers it.
constexpr int kUnfitValue = 3421;

// The last check of a text before a call sends it: throws db::DbError with the field's refusal in
// the operator's words (protocolfields::refusal) when the text does not fit the field.
void checkField(protocolfields::Field field, const QString& text);

} // namespace app
