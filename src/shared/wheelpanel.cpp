#include "wheelpanel.h"

#include "formats.h"

namespace strip {

JackpotCaption jackpotcaption(const QString& value) {
    const QString v = fmt::trim(value);
    if (v.size() == 2 && v[0] == u'y' && v[1] >= u'2' && v[1] <= u'8')
        return {QStringLiteral("JAC=%1X").arg(v[1]), true};
    return {QStringLiteral("JAC=N"), false};
}

QList<int> wheelslotrows(int currentdraw, const QList<int>& rows) {
    QList<int> out;
    if (rows.isEmpty()) return out;
    int x = currentdraw;
    if (rows.first() < x) x = rows.first();
    for (qsizetype i = 0; i < rows.size() && out.size() < wheelslots; ++i) {
        if (rows[i] != x) continue;
        out << int(i);
        --x;
    }
    return out;
}

} // namespace strip
