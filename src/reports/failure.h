#pragma once

#include <QString>
#include <exception>

namespace reports {

// What a report window says when its request failed: "Check Connectivity" while the game server
// is not connected, otherwise the error itself. Never the text of an empty report.
QString failureText(const std::exception& e);

} // namespace reports
