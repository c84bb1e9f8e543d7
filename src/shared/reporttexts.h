#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

// The texts of the report windows and of the printed sales report: cells, range captions, the
// result report's filter and the lines of the print.
namespace reporttexts {

// "Report:01/10/2024  To  05/10/2024", the sales report's range.
QString salesRange(const QDate& from, const QDate& to);
// "Report Date Range:01/10/2024  To  03/10/2024", the ledger's range.
QString ledgerRange(const QDate& from, const QDate& to);

// A server amount as a cell shows it: "0.00" (1234.5 -> "1234.50"); empty for a missing value.
QString amountCell(const QVariant& v);
// A server date as "dd/mm/yyyy"; empty for a missing value.
QString dateCell(const QVariant& v);
// A server time as "HH:MM:SS AM/PM"; empty for a missing value.
QString timeCell(const QVariant& v);
// The same three cells from the text the server wrote for the value, where that text already is
// the cell, or is it with its parts moved: an amount of two decimals ("1234.50", "-0.50": up to
// twelve whole digits, no zero ahead of another digit, no "-" on zero), a date "yyyy-mm-dd" (a real
// day of a four-digit year), a time "hh:mm:ss" (up to 23:59:59). Any other text gives a null text:
// the cell is then made from the value. A report reads these by the hundred thousand.
QString amountCellOfText(QByteArrayView text);
QString dateCellOfText(QByteArrayView text);
QString timeCellOfText(QByteArrayView text);
// A server value as text, blanks trimmed; a time as "HH:MM:SS", a date as "dd/mm/yyyy"; empty for a
// missing value.
QString textCell(const QVariant& v);
// The jackpot code of a result: "y2" to "y8" (blanks trimmed, letter case counts) give "2X" to
// "8X"; anything else, a missing value included, gives "N".
QString jackpotText(const QVariant& v);

// An amount with thousands separated: "##,##0.00" (1234.5 -> "1,234.50", -20 -> "-20.00").
QString thousands(double x);
// The amount as thousands() writes it, after as many blanks as make it end where "888,888.00"
// would end, measured by `width` (twips, each width rounded to a whole twip); none for a wider
// amount.
QString rightAlign(double amount, const std::function<double(const QString&)>& width);

// The filter of a result report, or why it is refused before any server call.
struct ResultFilter {
    QString day;                 // "yyyy/mm/dd"
    std::optional<QString> game; // the game code; none for every game
    std::optional<int> mrp;      // the price; none for every price
    QString refusal;             // not empty: the message that refuses the request
};
inline const QString kGameTooLong = QStringLiteral("Game Type Too Long!!!");
inline const QString kMrpOutOfRange = QStringLiteral("MRP Out Of Range!!!");
// "ALL" exactly asks for every game and price; another game text is sent trimmed, and refused
// beyond the 10 characters the server takes; a price text that is not empty sends the number it
// begins with (0 when none), rounded to a whole number, and is refused outside the 32-bit range.
ResultFilter resultFilter(const QDate& day, const QString& game, const QString& mrp);

// One line of a printed report.
struct PrintLine {
    QString text;
    double fontSize = 8;
};
// The printed sales report: the heading lines, eleven lines per row (its date, then its eight
// amounts, each as the grid shows it), and the time of printing. An empty amount prints its label
// without a number.
QList<PrintLine> salesPrint(const QString& loginId, const QString& range, const QList<QStringList>& rows,
                            const QDateTime& printedAt, const std::function<double(const QString&)>& width);

} // namespace reporttexts
