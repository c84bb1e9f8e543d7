#include "formats.h"

#include <algorithm>
#include <cmath>

namespace fmt {

namespace {

// Writes n (0 to 99) as two digits.
inline void put2(QChar*& at, int n) {
    *at++ = QChar('0' + n / 10);
    *at++ = QChar('0' + n % 10);
}

// "HH:mm:ss" (hours as given, 0 to 99) into `at`.
inline void putClock(QChar*& at, int h, int m, int s) {
    put2(at, h);
    *at++ = ':';
    put2(at, m);
    *at++ = ':';
    put2(at, s);
}

// A date with its two separators, d/m/y or y/m/d, for the years of four digits; Qt's own writing
// otherwise.
QString dateText(const QDate& d, bool dayFirst, const char* format) {
    if (!d.isValid() || d.year() < 1000 || d.year() > 9999) return d.toString(QString::fromLatin1(format));
    QString out(10, Qt::Uninitialized);
    QChar* at = out.data();
    const auto year = [&at](int y) {
        put2(at, y / 100);
        put2(at, y % 100);
    };
    if (dayFirst) {
        put2(at, d.day());
        *at++ = '/';
        put2(at, d.month());
        *at++ = '/';
        year(d.year());
    } else {
        year(d.year());
        *at++ = '/';
        put2(at, d.month());
        *at++ = '/';
        put2(at, d.day());
    }
    return out;
}

} // namespace

double val(const QString& text) {
    int i = 0;
    const int n = int(text.size());
    while (i < n && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    const int start = i;
    const bool minus = i < n && text[i] == '-';
    if (i < n && (text[i] == '-' || text[i] == '+')) ++i;
    bool digits = false;
    // Whole numbers of up to 15 digits (every stake a box holds) are added up here: exact in a
    // double, and without the text copy of the general read, which recounts call by the thousand.
    qint64 whole = 0;
    int count = 0;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        if (count < 15) whole = whole * 10 + (text[i].unicode() - '0');
        ++count;
        ++i;
        digits = true;
    }
    if (digits && count <= 15 && (i >= n || text[i] != '.')) return minus ? -double(whole) : double(whole);
    if (i < n && text[i] == '.') {
        ++i;
        const int fraction = i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            ++i;
            digits = true;
        }
        // Up to 15 digits in all (an amount as "0.00" writes it): the digits as one whole number
        // over a power of ten, both exact in a double, so the one rounding of the division gives
        // the double nearest the decimal, as the general read does.
        const int places = i - fraction;
        if (digits && count + places <= 15) {
            static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
            qint64 all = whole;
            for (int k = fraction; k < i; ++k)
                all = all * 10 + (text[k].unicode() - '0');
            const double v = double(all) / kTens[places];
            return minus ? -v : v;
        }
    }
    if (!digits) return 0;
    return text.mid(start, i - start).toDouble();
}

QString trim(const QString& text) {
    qsizetype a = 0, b = text.size();
    while (a < b && text[a] == ' ')
        ++a;
    while (b > a && text[b - 1] == ' ')
        --b;
    return text.mid(a, b - a);
}

QString plain(qint64 n) {
    return QString::number(n);
}

// Rounded on the decimal value the number stands for: 2.675 is stored as 2.67499999... and still
// rounds to 2.68, as a cashier expects.
double round2(double x) {
    const double cents = QString::number(x * 100.0, 'f', 6).toDouble();
    return std::round(cents) / 100.0;
}

QString amount(double x) {
    // Reports write amounts by the hundred thousand: the cents are worked out without text where the
    // six-decimal reading of round2 cannot change them, that is away from a half cent. A whole
    // number of cents below 10^14 is then written exactly as its fixed two-decimal text.
    const double y = x * 100.0;
    if (std::fabs(y) < 1e14) {
        const double whole = std::floor(y);
        const double fraction = y - whole;
        if (std::fabs(fraction - 0.5) > 1e-5) {
            const qint64 cents = qint64(fraction < 0.5 ? whole : whole + 1);
            quint64 magnitude = quint64(cents < 0 ? -cents : cents);
            char text[24];
            char* at = text + sizeof text;
            *--at = char('0' + magnitude % 10);
            *--at = char('0' + magnitude / 10 % 10);
            *--at = '.';
            magnitude /= 100;
            do {
                *--at = char('0' + magnitude % 10);
                magnitude /= 10;
            } while (magnitude > 0);
            if (cents < 0) *--at = '-';
            return QString::fromLatin1(at, text + sizeof text - at);
        }
    }
    const double r = round2(x);
    return QString::number(r == 0 ? 0.0 : r, 'f', 2);
}

QString twoDigits(qint64 n) {
    const QString digits = QString::number(n < 0 ? -n : n).rightJustified(2, '0');
    return n < 0 ? "-" + digits : digits;
}

QString time24(const QTime& t) {
    if (!t.isValid()) return t.toString("HH:mm:ss");
    QString out(8, Qt::Uninitialized);
    QChar* at = out.data();
    putClock(at, t.hour(), t.minute(), t.second());
    return out;
}

QString time12(const QTime& t) {
    const int h = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QString("%1:%2 %3").arg(h).arg(t.toString("mm:ss"), t.hour() < 12 ? "AM" : "PM");
}

QString time12pad(const QTime& t) {
    const int h = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    if (t.isValid()) {
        QString out(11, Qt::Uninitialized);
        QChar* at = out.data();
        putClock(at, h, t.minute(), t.second());
        *at++ = ' ';
        *at++ = t.hour() < 12 ? 'A' : 'P';
        *at++ = 'M';
        return out;
    }
    return QString("%1:%2 %3")
        .arg(h, 2, 10, QChar('0'))
        .arg(t.toString("mm:ss"), t.hour() < 12 ? "AM" : "PM");
}

QTime parseTime(const QString& text) {
    const QString s = text.trimmed().toUpper();
    QString clock = s;
    int pm = -1;
    if (s.endsWith("AM") || s.endsWith("PM")) {
        pm = s.endsWith("PM") ? 1 : 0;
        clock = s.left(s.size() - 2).trimmed();
    }
    const QStringList parts = clock.split(':');
    if (parts.size() != 3) return {};
    bool okh, okm, oks;
    int h = parts[0].toInt(&okh);
    const int m = parts[1].toInt(&okm), sec = parts[2].toInt(&oks);
    if (!okh || !okm || !oks || parts[1].size() != 2 || parts[2].size() != 2) return {};
    if (pm >= 0) {
        if (h < 1 || h > 12) return {};
        h = h % 12 + (pm ? 12 : 0);
    }
    return QTime(h, m, sec);
}

QString serverDate(const QDate& d) {
    return dateText(d, false, "yyyy/MM/dd");
}

QString screenDate(const QDate& d) {
    return dateText(d, true, "dd/MM/yyyy");
}

double stakeval(const QString& text, Fraction fraction) {
    const double v = val(text);
    return fraction == Fraction::Kept ? v : std::trunc(v);
}

std::optional<QString> unsignedtext(const QString& text, Fraction fraction) {
    const double v = val(text);
    if (!(v < 0)) return std::nullopt;
    return stakenumber(fraction == Fraction::Kept ? -v : std::trunc(-v));
}

QString stakenumber(double x) {
    if (x == std::trunc(x) && std::fabs(x) < 9.0e18) return plain(qint64(x));
    return number(x);
}

QString number(double x) {
    if (!std::isfinite(x)) return QStringLiteral("0");
    // A whole number (most stakes and amounts) has no decimals to trim: its digits, and "0" for -0.
    if (x == std::trunc(x) && std::fabs(x) < 1e15) return QString::number(qint64(x));
    // Fixed notation with the digits a double holds, then no trailing zeros or point.
    const int whole = std::abs(x) >= 1 ? int(std::floor(std::log10(std::abs(x)))) + 1 : 1;
    QString s = QString::number(x, 'f', std::clamp(15 - whole, 0, 15));
    if (s.contains('.')) {
        while (s.endsWith('0'))
            s.chop(1);
        if (s.endsWith('.')) s.chop(1);
    }
    if (s == "-0") s = "0";
    return s;
}

QTime wholeSeconds(const QTime& t) {
    return QTime(t.hour(), t.minute(), t.second());
}

} // namespace fmt
