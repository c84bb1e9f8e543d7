#include "formats.h"

#include <algorithm>
#include <cmath>

namespace fmt {

double val(const QString& text) {
    int i = 0;
    const int n = int(text.size());
    while (i < n && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    const int start = i;
    if (i < n && (text[i] == '-' || text[i] == '+')) ++i;
    bool digits = false;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        digits = true;
    }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            ++i;
            digits = true;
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
    const double r = round2(x);
    return QString::number(r == 0 ? 0.0 : r, 'f', 2);
}

QString twoDigits(qint64 n) {
    const QString digits = QString::number(n < 0 ? -n : n).rightJustified(2, '0');
    return n < 0 ? "-" + digits : digits;
}

QString time24(const QTime& t) {
    return t.toString("HH:mm:ss");
}

QString time12(const QTime& t) {
    const int h = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QString("%1:%2 %3").arg(h).arg(t.toString("mm:ss"), t.hour() < 12 ? "AM" : "PM");
}

QString time12pad(const QTime& t) {
    const int h = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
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
    return d.toString("yyyy/MM/dd");
}

QString screenDate(const QDate& d) {
    return d.toString("dd/MM/yyyy");
}

QString number(double x) {
    if (!std::isfinite(x)) return QStringLiteral("0");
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
