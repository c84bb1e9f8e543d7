#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

// The number, date and time formats every window uses.
namespace fmt {

// The number a text begins with: "007" -> 7, "12abc" -> 12, " -3.5x" -> -3.5, "" -> 0.
double val(const QString& text);

// The number a text of plain digits (none to 15 of them) stands for, read in place; false for any
// other text.
inline bool plaindigits(const QString& text, qint64& value) {
    const qsizetype n = text.size();
    if (n > 15) return false;
    const QChar* at = text.constData();
    qint64 whole = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = at[i].unicode();
        if (c < u'0' || c > u'9') return false;
        whole = 10 * whole + (c - u'0');
    }
    value = whole;
    return true;
}

// val, read in place for the texts stake boxes nearly always hold (plain digits) and by val for
// any other: the recounts read every box of a ticket on each change.
inline double digitsval(const QString& text) {
    qint64 whole = 0;
    return plaindigits(text, whole) ? double(whole) : val(text);
}

// How a board reads the number in a stake box: most boards count its whole part; the 120-cell
// board keeps a fraction, which its group boxes copy into the cells unchanged.
enum class Fraction { Dropped, Kept };
// The number a stake text stands for (val, its whole part when the fraction is dropped).
double stakeval(const QString& text, Fraction fraction);
// What a stake box whose number is below zero is rewritten to: the number without its sign, as
// plain text ("-5" -> "5", "-2.5" -> "2.5" or "2"). Nothing when the number is not negative.
std::optional<QString> unsignedtext(const QString& text, Fraction fraction);
// A number as the stake boxes hold it: digits alone for a whole number (no exponent however
// large), else the plain form of number() ("2.5").
QString stakenumber(double x);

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
