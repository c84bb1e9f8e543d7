#include "internet.h"

#include <QFile>

namespace os {

namespace {

std::optional<int>& forced() {
    static std::optional<int> state;
    return state;
}

// The interface holding the default route in the kernel's routing table, or empty.
QString defaultRouteInterface() {
    QFile f("/proc/net/route");
    if (!f.open(QIODevice::ReadOnly)) return {};
    f.readLine(); // header
    while (!f.atEnd()) {
        const QList<QByteArray> cols = f.readLine().simplified().split(' ');
        // Iface Destination Gateway Flags ...; flags 0x1 = up
        if (cols.size() > 3 && cols[1] == "00000000" && (cols[3].toUInt(nullptr, 16) & 1))
            return QString::fromLatin1(cols[0]);
    }
    return {};
}

} // namespace

int Internet::connectedState() {
    if (forced()) return *forced();
    return defaultRouteInterface().isEmpty() ? 0 : 1;
}

QString Internet::connectionName() {
    return defaultRouteInterface().left(254);
}

void Internet::setStateForTest(std::optional<int> state) {
    forced() = state;
}

} // namespace os
