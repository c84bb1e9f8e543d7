#pragma once

#include "drawplan.h"

#include <QList>
#include <QString>
#include <QTime>

// The results strip of a lobby board: one picture slot per draw of the day, scrolled by a ladder
// that moves it to a fixed position for each band of the day, so that the slots of the draws now
// being settled stay in view.
namespace strip {

// A ladder: up to `base` the strip stands at its top (0); in band k (after base + (k - 1) x
// `bandminutes`, up to base + k x `bandminutes`) the k-th value; after the last band `end`. A time
// exactly on a limit belongs to the earlier band. Times count in whole seconds.
struct Ladder {
    QTime base;
    int bandminutes = 30;
    QList<int> values;
    int end = 0;
};

int scrollvalue(const Ladder& ladder, const QTime& t);

// The half-hour ladder of the 12- and 20-card boards. Its base is the time of draw 18, when the
// sixth row of slots (draws 16 to 18) is complete: 03:00:00 for "CARD12" price 2, 02:56:00 for
// price 5, 02:52:00 for "CARD20". The values follow the rows' uneven spacing, not a formula.
Ladder halfhourladder(const draws::drawplan& plan);

// Largest scroll value of the 12- and 20-card strips, and the strip length the bar's range maps to.
constexpr int scrollmax = 31900;
constexpr double striplength = 73000;

// The 52-card strips: four slots a row, 36 rows, and a 40-minute ladder. Its base is the time of
// draw 20 (03:14:00 at price 2, 03:17:00 at price 5); band k brings slot row k + 1 to the top of
// the view, so the row now filling is the bottom one in view. Values as measured on the strip's
// uneven rows, not a formula.
Ladder fortyminuteladder(const draws::drawplan& plan);
constexpr int card52scrollmax = 24320;
constexpr double card52striplength = 60000;

// The 120-cell board's results: 144 slots, a 70-minute ladder whose base is the time of draw 14
// (02:19:00), its values twips of the design layout. The bar's range is the grid's height less the
// view's; the grid is as tall as the ladder's end and a view, so that every value of the ladder is
// a place of the bar. The value is the grid's offset in twips itself: a length of 32767 maps it one
// to one.
Ladder seventyminuteladder(const draws::drawplan& plan);
constexpr int card120scrollmax = 22731;
constexpr double card120striplength = 32767;

// Top of the strip for a scroll value: -(length / 32767) x value, times the screen's vertical
// scale, held at single precision. A value outside 0 to `maximum` is taken as the nearer end.
float striptop(int value, double length = striplength, float scale = 1, int maximum = scrollmax);

// The strip's top moved down to the top of the row that the view's edge falls in, for a strip
// whose rows of slots stand `pitch` apart from its top: the ladder's values do not follow the
// 12- and 20-card strips' rows, and a position between two row tops would cut the top row of the
// view. `top` is 0 or below, as striptop gives it; a pitch of 0 leaves it.
float wholerowtop(float top, double pitch);

// Caption under slot n: the draw's hour and minute on the 12-hour clock, two digits each, with no
// AM or PM, the hours before one o'clock written "00" ("00:10", "12:00", "01:00", "11:50").
QString slotlabel(const draws::drawplan& plan, int n);

} // namespace strip
