#include "dialup.h"

#include "settings.h"

namespace os {

QStringList DialUp::entries() const {
    QStringList out;
    for (const QString& e : settings().value("dialup/entries").split(',', Qt::SkipEmptyParts))
        if (!e.trimmed().isEmpty()) out << e.trimmed();
    return out;
}

} // namespace os
