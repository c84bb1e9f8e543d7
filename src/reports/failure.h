#pragma once

#include <QString>

namespace reports {

// The caption of the report windows' messages.
inline const QString kCaption = QStringLiteral("Vexomar");

// Opens the local file and the game server where they are closed, as a report window's load does;
// false, after "Check Connectivity", when either fails.
bool openConnections();

} // namespace reports
