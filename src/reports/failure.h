#pragma once

#include <QString>
#include <exception>

namespace reports {

// The caption of the report windows' messages.
inline const QString kCaption = QStringLiteral("Vexomar");

// What a report window says when its request failed: "Check Connectivity" while the game server
// is not connected, otherwise the error itself. Never the text of an empty report.
QString failureText(const std::exception& e);

// Opens the local file and the game server where they are closed, as a report window's load does;
// false, after "Check Connectivity", when either fails.
bool openConnections();

} // namespace reports
