#pragma once

#include <QStringList>

namespace os {

// Dial-up connections of the PC: the entries an installation lists in its settings
// ("dialup/entries", names separated by ",").
class DialUp {
public:
    QStringList entries() const;
};

} // namespace os
