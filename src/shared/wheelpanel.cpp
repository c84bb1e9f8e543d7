/*
 * Turns a result's jackpot value into caption texts, both through one parse, and picks the result
 * rows that fill the panel's slots by walking down consecutive draw numbers.
 */
#include "wheelpanel.h"

#include "formats.h"

#include <optional>

namespace wheelpanel {

namespace {
// The multiplier digit of a jackpot value "y2" to "y8" (blanks around it ignored, lower case only).
std::optional<QChar> multiplier(const QString& value) {
    const QString v = fmt::trim(value);
    if (v.size() == 2 && v[0] == u'y' && v[1] >= u'2' && v[1] <= u'8') return v[1];
    return std::nullopt;
}
} // namespace

JackpotCaption jackpotcaption(const QString& value) {
    if (const std::optional<QChar> m = multiplier(value)) return {QStringLiteral("JAC=%1X").arg(*m), true};
    return {QStringLiteral("JAC=N"), false};
}

QString jackpottext(const QString& value) {
    if (const std::optional<QChar> m = multiplier(value)) return QStringLiteral("JACKPOT=%1X").arg(*m);
    return QStringLiteral("JACKPOT=No");
}

QList<int> wheelslotrows(int currentdraw, const QList<int>& rows) {
    QList<int> out;
    if (rows.isEmpty()) return out;
    int x = currentdraw;
    if (rows.first() < x) x = rows.first();
    // With current draw 50 and rows 52, 51, 50, 49, 47, x starts at 50 and positions 2 and 3 are
    // taken; x is then 48, which no later, lower row matches.
    for (qsizetype i = 0; i < rows.size() && out.size() < wheelslots; ++i) {
        if (rows[i] != x) continue;
        out << int(i);
        --x;
    }
    return out;
}

} // namespace wheelpanel
