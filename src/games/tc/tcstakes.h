#pragma once

#include "shared/cellcodes.h"
#include "shared/stakechips.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The stake entry rules of the "TC" screen: the ticket total's range, the number buttons'
// checkerboard, the double lucky picks, the copy of the triples to all rooms and the wins; the
// chips, presses, picks and double-up are the shared ones (shared/stakechips.h). The screen only applies them
// to its boxes.
namespace tcstakes {

using Part = cells::Part;

// Most a ticket may count: the sale sends its quantity as a signed 32-bit integer.
constexpr qint64 kMaxTotal = 2147483647;

// The resting shade of a number button, by the sum of the digits of the cell's last two places:
// Odd or Even; the hundreds play no part. Nothing for a cell outside the part.
enum class Shade { Even, Odd };
std::optional<Shade> shade(Part part, int cell);

// How many cells each lucky-pick picture of the doubles stakes among 00 to 99; the triples' pick
// in the room on view by the shared counts (stakechips::kLuckyPicks).
constexpr int kDoublePicks[] = {5, 10, 15, 20, 25, 50, 75};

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

} // namespace tcstakes
