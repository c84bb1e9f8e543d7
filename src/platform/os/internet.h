#pragma once

#include <QString>
#include <optional>

namespace os {

// The PC's internet state as the platform reports it: 1 when a default route is up, 0 otherwise.
// Tests set any value the platform call could return.
class Internet {
public:
    static int connectedState();
    static QString connectionName(); // the interface of the default route, up to 254 characters
    static void setStateForTest(std::optional<int> state);
};

} // namespace os
