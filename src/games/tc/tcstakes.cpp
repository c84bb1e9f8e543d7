#include "tcstakes.h"

#include "shared/formats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tcstakes {

std::optional<Shade> shade(Part part, int cell) {
    const int size = cells::tccodes(part).size();
    if (cell < 0 || cell >= size) return std::nullopt;
    const int last = cell % 100;
    return (last / 10 + last % 10) % 2 == 1 ? Shade::Odd : Shade::Even;
}

std::optional<Chip> chip(int index) {
    const auto& worths = stakechips::kWorths;
    if (index < 0 || index >= kChips) return std::nullopt;
    return Chip{worths[index], QStringLiteral("Chips %1 Selected").arg(worths[index])};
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
        const double left = std::nearbyint(v - worth);
        return left <= 0 ? QString() : fmt::number(left);
    }
    case Button::Middle:
        break;
    }
    return std::nullopt;
}

QList<int> luckypick(QRandomGenerator& random, int first, int span, int count) {
    count = std::clamp(count, 0, std::max(span, 0));
    QList<int> cells(std::max(span, 0));
    std::iota(cells.begin(), cells.end(), first);
    if (count == span) return cells;
    // A partial shuffle: each draw takes one of the cells not drawn yet, so no draw repeats.
    for (int k = 0; k < count; ++k) {
        const int j = k + int(random.bounded(quint32(span - k)));
        std::swap(cells[k], cells[j]);
    }
    cells.resize(count);
    return cells;
}

RoomCopy copyToAllRooms(const QStringList& texts, int rooms) {
    const int cells = 100 * std::max(rooms, 0);
    RoomCopy out;
    out.texts = texts;
    out.texts.resize(cells);
    for (int ending = 0; ending < 100 && ending < cells; ++ending) {
        int source = -1;
        for (int cell = ending; cell < cells; cell += 100)
            if (fmt::val(texts.value(cell)) > 0) {
                source = cell;
                break;
            }
        if (source < 0) continue;
        out.any = true;
        const QString text = texts.value(source);
        const double value = fmt::val(text);
        for (int cell = ending; cell < cells; cell += 100) {
            const double was = fmt::val(texts.value(cell));
            if (was > 0 && was != value) out.replaced.append(cell);
            out.texts[cell] = text;
        }
    }
    std::sort(out.replaced.begin(), out.replaced.end());
    return out;
}

std::optional<QString> doubled(const QString& text) {
    const double v = fmt::val(text);
    if (!(v > 0)) return std::nullopt;
    return fmt::number(v + v);
}

int payout(Part part) {
    switch (part) {
    case Part::Single:
        return 9;
    case Part::Double:
        return 90;
    case Part::Triple:
        break;
    }
    return 900;
}

QString possibleWin(Part part, const QString& stake) {
    return fmt::number(fmt::val(stake) * payout(part));
}

} // namespace tcstakes
