/*
 * Works on stakes as text: a press or a double-up reads the box's number, computes, and writes a
 * new text, while an empty optional tells the caller to leave the box alone. luckypick stands
 * apart and changes only the generator it is given.
 */
#include "stakechips.h"

#include "formats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace stakechips {

std::optional<Chip> chip(int index) {
    if (index < 0 || index >= kCount) return std::nullopt;
    return Chip{kWorths[size_t(index)], QStringLiteral("Chips %1 Selected").arg(kWorths[size_t(index)])};
}

QString added(const QString& stake, int worth) {
    return fmt::number(fmt::val(stake) + worth);
}

std::optional<QString> pressed(const QString& stake, int worth, Button button) {
    switch (button) {
    case Button::Left:
        return added(stake, worth);
    case Button::Right: {
        const double v = fmt::val(stake);
        if (!(v > 0)) return std::nullopt;
        // Rounded before the test, so 5.4 less a chip of 5 gives 0 and empties the box. That empty
        // text is a change to the box, unlike nullopt.
        const double left = std::nearbyint(v - worth);
        return left <= 0 ? QString() : fmt::number(left);
    }
    case Button::Middle:
        break;
    }
    return std::nullopt;
}

std::optional<QString> doubled(const QString& text) {
    const double v = fmt::val(text);
    if (!(v > 0)) return std::nullopt;
    return fmt::number(v + v);
}

QList<int> luckypick(QRandomGenerator& random, int first, int span, int count) {
    count = std::clamp(count, 0, std::max(span, 0));
    QList<int> cells(std::max(span, 0));
    std::iota(cells.begin(), cells.end(), first);
    // Returns before any draw, so the generator does not advance.
    if (count == span) return cells;
    // A partial shuffle: each draw takes one of the cells not drawn yet, so no draw repeats.
    for (int k = 0; k < count; ++k) {
        // With span 10 and k = 2, j runs from 2 to 9, since the cells before k are already drawn.
        // count is below span here, so the bound is never 0.
        const int j = k + int(random.bounded(quint32(span - k)));
        std::swap(cells[k], cells[j]);
    }
    cells.resize(count);
    return cells;
}

} // namespace stakechips
