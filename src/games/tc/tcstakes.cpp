/*
 * Holds the stake rules that need no screen: button shades, the copy of triple stakes across
 * rooms, and the wins. Each function works from its arguments alone and returns its answer.
 */
#include "tcstakes.h"

#include "shared/formats.h"

#include <algorithm>

namespace tcstakes {

std::optional<Shade> shade(Part part, int cell) {
    const int size = cells::tccodes(part).size();
    if (cell < 0 || cell >= size) return std::nullopt;
    // Cell 347 leaves 47, and 4 + 7 = 11 makes it Odd.
    const int last = cell % 100;
    return (last / 10 + last % 10) % 2 == 1 ? Shade::Odd : Shade::Even;
}

RoomCopy copyToAllRooms(const QStringList& texts, int rooms) {
    const int cells = 100 * std::max(rooms, 0);
    RoomCopy out;
    out.texts = texts;
    // Pads or cuts the list to 100 texts a room, so that the writes by cell number below stay
    // inside it.
    out.texts.resize(cells);
    for (int ending = 0; ending < 100 && ending < cells; ++ending) {
        int source = -1;
        for (int cell = ending; cell < cells; cell += 100)
            if (fmt::val(texts.value(cell)) > 0) {
                source = cell;
                break;
            }
        // An ending without a stake in any room keeps its texts as they were.
        if (source < 0) continue;
        out.any = true;
        const QString text = texts.value(source);
        const double value = fmt::val(text);
        for (int cell = ending; cell < cells; cell += 100) {
            const double was = fmt::val(texts.value(cell));
            // Values are compared, not spellings: "5" giving way to "05" is not reported. With 5
            // in cell 7 and 8 in cell 107, cell 107 is.
            if (was > 0 && was != value) out.replaced.append(cell);
            out.texts[cell] = text;
        }
    }
    // The loop runs ending by ending, so cell 201 may be added before cell 102; sorting restores
    // cell order.
    std::sort(out.replaced.begin(), out.replaced.end());
    return out;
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

// A stake of "5" on a double gives 5 * 90 = "450".
QString possibleWin(Part part, const QString& stake) {
    return fmt::number(fmt::val(stake) * payout(part));
}

} // namespace tcstakes
