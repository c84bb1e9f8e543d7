/*
 * Turns database values and dates into the texts that reports show and print. The cell functions
 * for a QVariant give an empty text for null and fall back to the trimmed text when a value does
 * not convert. Their OfText counterparts work on the raw bytes and take one exact form only,
 * returning a null string for anything else. resultFilter checks what a results query is asked
 * for, and salesPrint lays out the sales report, using rightAlign and thousands for its figures.
 */
#include "reporttexts.h"

#include "formats.h"

#include <cmath>
#include <initializer_list>
#include <limits>

namespace reporttexts {

namespace {

QString rangeOf(const QString& head, const QDate& from, const QDate& to) {
    return head + fmt::screenDate(from) + "  To  " + fmt::screenDate(to);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number of the two digits at text[0..1].
int twoDigits(const char* text) {
    return (text[0] - '0') * 10 + (text[1] - '0');
}

// Whether text holds a digit at each of these places.
bool digitsAt(const char* text, std::initializer_list<int> places) {
    for (const int i : places)
        if (!isDigit(text[i])) return false;
    return true;
}

// Whole twips, halves to the even neighbour.
double wholeTwips(double twips) {
    return std::nearbyint(twips);
}

} // namespace

QString salesRange(const QDate& from, const QDate& to) {
    return rangeOf("Report:", from, to);
}

QString ledgerRange(const QDate& from, const QDate& to) {
    return rangeOf("Report Date Range:", from, to);
}

QString amountCell(const QVariant& v) {
    if (v.isNull()) return QString();
    bool ok = false;
    const double x = v.toDouble(&ok);
    return ok ? fmt::amount(x) : fmt::trim(v.toString());
}

QString dateCell(const QVariant& v) {
    if (v.isNull()) return QString();
    const QDate d = v.toDate();
    return d.isValid() ? fmt::screenDate(d) : fmt::trim(v.toString());
}

QString timeCell(const QVariant& v) {
    if (v.isNull()) return QString();
    QTime t = v.toTime();
    // A value that does not convert by itself may still be a 12-hour text, which parseTime reads.
    if (!t.isValid()) t = fmt::parseTime(fmt::trim(v.toString()));
    return t.isValid() ? fmt::time12pad(t) : fmt::trim(v.toString());
}

// Up to twelve whole digits, the value's cents stay below 10^14, where the amount as a number is
// written back with exactly these digits.
QString amountCellOfText(QByteArrayView text) {
    const char* t = text.data();
    const qsizetype n = text.size();
    const qsizetype sign = n > 0 && t[0] == '-' ? 1 : 0;
    // What is left after the sign and the three places of ".dd": "-12.50" has 6 characters, so 6 -
    // 1 - 3 = 2 whole digits.
    const qsizetype whole = n - sign - 3;
    // The length is tested first; for a shorter text t[n - 3] could lie before its start.
    if (whole < 1 || whole > 12 || t[n - 3] != '.') return {};
    // A leading zero would not survive a conversion to a number and back, so "012.50" is not
    // taken, while "0.50" is.
    if (whole > 1 && t[sign] == '0') return {};
    bool zero = true;
    for (qsizetype i = sign; i < n; ++i) {
        if (i == n - 3) continue;
        if (!isDigit(t[i])) return {};
        zero = zero && t[i] == '0';
    }
    // A negative zero such as "-0.00" is left out.
    if (sign && zero) return {};
    return QString::fromLatin1(t, n);
}

QString dateCellOfText(QByteArrayView text) {
    const char* t = text.data();
    // The size test comes first, so every place read after it exists.
    if (text.size() != 10 || t[4] != '-' || t[7] != '-' || !digitsAt(t, {0, 1, 2, 3, 5, 6, 8, 9})) return {};
    const int year = twoDigits(t) * 100 + twoDigits(t + 2);
    if (year < 1000 || !QDate::isValid(year, twoDigits(t + 5), twoDigits(t + 8))) return {};
    QString out(10, Qt::Uninitialized);
    QChar* at = out.data();
    // The places of the source in output order, day, month, year, with -1 standing for a slash.
    for (const int i : {8, 9, -1, 5, 6, -1, 0, 1, 2, 3})
        *at++ = i < 0 ? QChar('/') : QChar(t[i]);
    return out;
}

QString timeCellOfText(QByteArrayView text) {
    const char* t = text.data();
    if (text.size() != 8 || t[2] != ':' || t[5] != ':' || !digitsAt(t, {0, 1, 3, 4, 6, 7})) return {};
    const int h = twoDigits(t);
    if (h > 23 || twoDigits(t + 3) > 59 || twoDigits(t + 6) > 59) return {};
    // Hours 0 and 12 both show as 12, and 13 shows as 1: "00:05:09" becomes "12:05:09 AM".
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    QString out(11, Qt::Uninitialized);
    QChar* at = out.data();
    *at++ = QChar('0' + h12 / 10);
    *at++ = QChar('0' + h12 % 10);
    // Minutes and seconds are copied with their colons. Two hour digits, these six characters and
    // the three of " AM" or " PM" fill the 11 reserved.
    for (int i = 2; i < 8; ++i)
        *at++ = QChar(t[i]);
    *at++ = ' ';
    *at++ = h < 12 ? 'A' : 'P';
    *at++ = 'M';
    return out;
}

QString textCell(const QVariant& v) {
    if (v.isNull()) return QString();
    switch (v.typeId()) {
    case QMetaType::QTime:
        return fmt::time24(v.toTime());
    case QMetaType::QDate:
        return fmt::screenDate(v.toDate());
    default:
        return fmt::trim(v.toString());
    }
}

QString jackpotText(const QVariant& v) {
    const QString code = textCell(v);
    // "y2" to "y8" become "2X" to "8X"; every other code, an empty one included, becomes "N".
    if (code.size() == 2 && code[0] == 'y' && code[1] >= '2' && code[1] <= '8') return code[1] + QString("X");
    return "N";
}

QString thousands(double x) {
    const QString plain = fmt::amount(x);
    // The sign is set aside while grouping, or "-123" would get a comma right after its minus.
    const bool negative = plain.startsWith('-');
    const QString digits = plain.mid(negative ? 1 : 0);
    const qsizetype point = digits.indexOf('.');
    QString whole = digits.left(point);
    // Works from the right, so an insertion does not shift the places still to come: 1234567 gets
    // commas at 4 and 1, giving "1,234,567".
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, ',');
    return (negative ? "-" : "") + whole + digits.mid(point);
}

QString rightAlign(double amount, const std::function<double(const QString&)>& width) {
    const QString text = thousands(amount);
    const double blank = width(" ");
    // Guards the division below against a blank without width.
    if (blank <= 0) return text;
    const double room = wholeTwips(width("888,888.00")) - wholeTwips(width(text));
    // With a room of 15 and a blank of 4, 3.75 rounds to 4 blanks. An amount wider than the model
    // figure gets none and runs over.
    const int blanks = int(std::nearbyint(room / blank));
    return blanks > 0 ? QString(blanks, ' ') + text : text;
}

ResultFilter resultFilter(const QDate& day, const QString& game, const QString& mrp) {
    ResultFilter f;
    f.day = fmt::serverDate(day);
    // For "ALL" the game stays unset and the price is not looked at.
    if (game == "ALL") return f;
    f.game = fmt::trim(game);
    if (f.game->size() > 10) {
        f.refusal = kGameTooLong;
        return f;
    }
    if (mrp.isEmpty()) return f;
    // Rounded as the classic conversion to an integer rounds: halves to the even neighbour.
    const double price = std::nearbyint(fmt::val(fmt::trim(mrp)));
    // The range is tested before the cast to int, which is undefined outside it. In this negated
    // form a NaN is refused as well.
    if (!(price >= std::numeric_limits<int>::min() && price <= std::numeric_limits<int>::max())) {
        f.refusal = kMrpOutOfRange;
        return f;
    }
    f.mrp = int(price);
    return f;
}

QList<PrintLine> salesPrint(const QString& loginId, const QString& range, const QList<QStringList>& rows,
                            const QDateTime& printedAt, const std::function<double(const QString&)>& width) {
    // The dashed line that closes the heading and frames the amounts of each row.
    const QString rule(48, '-');
    QList<PrintLine> lines{{"  Vexomar", 20}, {"Report of ID :" + loginId}, {range}, {rule}};
    // The printed labels of the eight amount columns and the blanks after each.
    static const struct {
        const char* label;
        int blanks;
    } amounts[] = {{"MRP", 10},  {"CANCEL", 5},  {"NETMRP", 5}, {"PURCHASE", 2},
                   {"CLAIM", 8}, {"OP.CASH", 5}, {"PROFIT", 6}, {"NETPAY", 6}};
    for (const QStringList& row : rows) {
        lines << PrintLine{"DATE" + QString(9, ' ') + ":" + QString(10, ' ') + row.value(0)}
              << PrintLine{rule};
        // Column 0 of a row is its date, so label i belongs to column i + 1; the labels must keep
        // the order of the columns. A missing or empty column prints its label without a figure,
        // not as 0.00.
        for (int i = 0; i < 8; ++i) {
            const QString cell = fmt::trim(row.value(i + 1));
            const QString figure = cell.isEmpty() ? QString() : rightAlign(fmt::val(cell), width);
            lines << PrintLine{amounts[i].label + QString(amounts[i].blanks, ' ') + ":   " + figure};
        }
        lines << PrintLine{rule};
    }
    lines << PrintLine{"Printed On:" + fmt::screenDate(printedAt.date()) + " " +
                       fmt::time12pad(printedAt.time())};
    return lines;
}

} // namespace reporttexts
