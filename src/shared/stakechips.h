#pragma once

#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <array>
#include <optional>

// The stake entry rules every stake screen shares (the boards, the TC screen and the RASI screen):
// the nine chips and a chip press on a stake, the double-up of a stake and the lucky picks. A
// screen applies them to its own boxes.
namespace stakechips {

// The worth a chip press adds to a stake, chip 0 to chip 8.
constexpr int kCount = 9;
constexpr std::array<int, kCount> kWorths = {1, 2, 5, 10, 20, 30, 40, 50, 100};

// A chip: its worth and the hint naming it ("Chips 5 Selected").
struct Chip {
    int worth = 0;
    QString info;
};
// Chip 0 to 8; nothing for another index.
std::optional<Chip> chip(int index);

// The pointer buttons as the press handlers receive them.
enum class Button { Left = 1, Right = 2, Middle = 4 };

// The text of a stake box after a press with the chip `worth`: the left button adds the chip; the
// right one takes it away from a stake above 0, and a stake it brings to 0 or below is emptied.
// Nothing when the press leaves the stake as it is.
std::optional<QString> pressed(const QString& stake, int worth, Button button);
// The text after a chip is added (a number-button click, a digit key): the stake plus the chip.
QString added(const QString& stake, int worth);

// The text of a box after a double-up: twice its value, written plainly ("600" -> "1200"); nothing
// for a box whose value is 0 or below.
std::optional<QString> doubled(const QString& text);

// How many cells each lucky-pick picture stakes, picture 0 to 6 (the last takes a room of 100
// whole).
constexpr std::array<int, 7> kLuckyPicks = {5, 10, 15, 20, 25, 50, 100};
// `count` distinct cells from first to first + span - 1, in the order drawn; every cell in
// ascending order when count is the whole span. count is clamped to 0..span.
QList<int> luckypick(QRandomGenerator& random, int first, int span, int count);

} // namespace stakechips
