#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// The number, date and time formats every window uses.
namespace fmt {

// The number a text begins with: "007" -> 7, "12abc" -> 12, " -3.5x" -> -3.5, "" -> 0.
double val(const QString& text);

// Blanks (and only blanks) removed from both ends, as the classic Trim does: a tab or any other
// code stays, which matters for scrambled texts.
QString trim(const QString& text);

// Plain decimal text of a whole number: no blank, no leading zero ("12", "-3").
QString plain(qint64 n);
// An amount as plain decimal text, as the classic conversion writes it: no exponent, no trailing
// zeros, up to 15 significant digits: 123456.78, 10000.25, 1234567, 0.5, -3.
QString number(double x);
// Two decimals, rounded half away from zero: 1234.567 -> "1234.57", 2 -> "2.00".
QString amount(double x);
// At least two digits, with the sign in front: 5 -> "05", -5 -> "-05", 123 -> "123".
QString twoDigits(qint64 n);
// A number rounded half away from zero to two decimals.
double round2(double x);

// "HH:MM:SS" (24-hour, two digits each).
QString time24(const QTime& t);
// "H:MM:SS AM/PM" (12-hour, hour without a leading zero): 13:20:00 -> "1:20:00 PM".
QString time12(const QTime& t);
// "HH:MM:SS AM/PM" (12-hour, two-digit hour): 13:20:00 -> "01:20:00 PM".
QString time12pad(const QTime& t);
// Reads any of the three forms above; an invalid time for anything else.
QTime parseTime(const QString& text);
// The time of day without its milliseconds: the whole second that draw times compare with.
QTime wholeSeconds(const QTime& t);

// "yyyy/mm/dd", the form dates travel to the game server in.
QString serverDate(const QDate& d);
// "dd/mm/yyyy", the form dates are shown in.
QString screenDate(const QDate& d);

} // namespace fmt
