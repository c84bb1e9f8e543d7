#pragma once

#include <QList>
#include <QString>

// The CARD16 board's results panel: the newest results of the day, one slot each from the left,
// with their jackpot multipliers.
namespace wheelpanel {

constexpr int wheelslots = 14;

// The caption under a slot: "JAC=2X" to "JAC=8X" for a jackpot value "y2" to "y8" (blanks around
// it ignored, lower case only), with `jackpot` set so that the slot is marked; "JAC=N" otherwise.
struct JackpotCaption {
    QString text;
    bool jackpot = false;
    bool operator==(const JackpotCaption&) const = default;
};
JackpotCaption jackpotcaption(const QString& value);
// The board's jackpot line for a result: "JACKPOT=2X" to "JACKPOT=8X", "JACKPOT=No" otherwise (the
// same reading of the value as the panel's caption).
QString jackpottext(const QString& value);

// Which rows fill the slots, given the board's current draw and the draw numbers of the rows,
// newest first: positions in `rows`, slot 1 first. The run starts at the newest row when it lies
// below the current draw (else at the current draw, newer rows being passed over) and follows
// consecutive draws down; a missing draw ends it, and later slots keep what they showed.
QList<int> wheelslotrows(int currentdraw, const QList<int>& rows);

} // namespace wheelpanel
