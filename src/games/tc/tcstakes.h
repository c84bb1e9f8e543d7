#pragma once

#include "shared/cellcodes.h"
#include "shared/stakechips.h"

#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <optional>

// The stake entry rules of the "TC" screen: the ticket total's range, the number buttons'
// checkerboard, the chips, a chip press on a cell, the lucky picks, the copy of the triples to all
// rooms and the double-up. The screen only applies them to its boxes.
namespace tcstakes {

using Part = cells::Part;

// Most a ticket may count: the sale sends its quantity as a signed 32-bit integer.
constexpr qint64 kMaxTotal = 2147483647;

// The resting shade of a number button, by the sum of the digits of the cell's last two places:
// Odd or Even; the hundreds play no part. Nothing for a cell outside the part.
enum class Shade { Even, Odd };
std::optional<Shade> shade(Part part, int cell);

// A chip: its worth and the hint naming it ("Chips 5 Selected").
struct Chip {
    int worth = 0;
    QString info;
};
constexpr int kChips = stakechips::kCount;
// Chip 0 to 8; nothing for another index.
std::optional<Chip> chip(int index);

// The pointer buttons as the press handlers receive them.
enum class Button { Left = 1, Right = 2, Middle = 4 };

// The text of a stake box after a press on its chip overlay with the chip `worth`: the left button
// adds the chip; the right one takes it away from a stake above 0, and a stake it brings to 0 or
// below is emptied. Nothing when the press leaves the stake as it is.
std::optional<QString> pressed(const QString& stake, int worth, Button button);
// The text after a chip is added (a number-button click, a digit key): the stake plus the chip.
QString added(const QString& stake, int worth);

// How many cells each lucky-pick image stakes: the triple ones pick in the room on view (the last
// takes the whole room), the double ones among 00 to 99.
constexpr int kTriplePicks[] = {5, 10, 15, 20, 25, 50, 100};
constexpr int kDoublePicks[] = {5, 10, 15, 20, 25, 50, 75};
// `count` distinct cells from first to first + span - 1, in the order drawn; every cell in
// ascending order when count is the whole span. count is clamped to 0..span.
QList<int> luckypick(QRandomGenerator& random, int first, int span, int count);

// The copy of the triple stakes to all rooms (the RASI screen's series are its rooms). For each
// ending 00 to 99 the lowest room holding a stake above 0 gives its text to every room.
struct RoomCopy {
    QStringList texts;   // the triple texts of all rooms after the copy
    QList<int> replaced; // cells whose stake above 0 gave way to another room's different stake
    bool any = false;    // some triple held a stake above 0
};
RoomCopy copyToAllRooms(const QStringList& texts, int rooms = 10);

// What one unit wins when its cell comes up: 9 on a single, 90 on a double, 900 on a triple.
int payout(Part part);
// The possible win the popup over a cell shows: the stake's value times the part's payout, as plain
// decimal text ("" and "abc" count as 0).
QString possibleWin(Part part, const QString& stake);

// The text of a box after a double-up: twice its value, written plainly ("600" -> "1200"); nothing
// for a box whose value is 0 or below.
std::optional<QString> doubled(const QString& text);

} // namespace tcstakes
