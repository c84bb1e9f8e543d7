/*
 * Turns stakes into ticket text and reads such text back. betlist writes items with betitem;
 * readbets splits them again, and stakes and placement match the codes read to cells of a board.
 * placement first narrows the text to one game's list with listOf. betlines builds printed lines
 * from raw box texts instead.
 */
#include "bettext.h"

#include "formats.h"
#include "protocolfields.h"

#include <cmath>
#include <limits>

namespace bets {

qint64 quantity(const QString& text) {
    const double v = std::trunc(fmt::val(text));
    // Beyond what 64 bits hold the count saturates rather than wraps.
    constexpr double top = 9.2e18;
    // The limits are tested before the cast because converting a double outside the range of
    // qint64 is undefined; 9.2e18 lies just below 2^63.
    if (v >= top) return std::numeric_limits<qint64>::max();
    if (v <= -top) return std::numeric_limits<qint64>::min();
    return qint64(v);
}

QString betitem(const QString& code, qint64 quantity) {
    return code + " * " + fmt::plain(quantity);
}

QString betlist(const cells::CodeTable& codes, const QList<qint64>& quantities) {
    QStringList items;
    // Cells without a quantity count as unstaked.
    const qsizetype n = std::min<qsizetype>(quantities.size(), codes.size());
    for (qsizetype k = 0; k < n; ++k)
        if (quantities[k] > 0) items << betitem(codes.code(codes.first() + int(k)), quantities[k]);
    return items.join(',');
}

// Quantities of 0 or less are kept here; placement drops them itself.
QList<Bet> readbets(const QString& text) {
    QList<Bet> bets;
    if (text.size() > protocolfields::largestDetails()) return bets;
    for (const QString& item : text.split(',')) {
        const qsizetype star = item.indexOf('*');
        if (star < 0) continue;
        bets.append({fmt::trim(item.left(star)), quantity(item.mid(star + 1))});
    }
    return bets;
}

QList<Stake> stakes(const cells::CodeTable& codes, const QString& text) {
    QList<Stake> found;
    for (const Bet& b : readbets(text))
        if (const auto cell = codes.index(b.code)) found.append({*cell, b.quantity});
    return found;
}

QString listOf(const QString& text, const QString& gtype) {
    const QString tag = gtype + ':';
    const qsizetype at = text.indexOf(tag, 0, Qt::CaseInsensitive);
    // An empty gtype would make the tag a bare ":" and match any colon, so it returns the whole
    // text. With "digit", "DIGIT:05 * 2|..." gives from = 6 and bar = 12, hence "05 * 2".
    if (gtype.isEmpty() || at < 0) return text;
    const qsizetype from = at + tag.size();
    const qsizetype bar = text.indexOf('|', from);
    return text.mid(from, bar < 0 ? -1 : bar - from);
}

Placement placement(const cells::CodeTable& codes, const QString& gtype, const QString& text) {
    Placement p;
    if (text.size() > protocolfields::largestDetails(gtype)) return p;
    for (const Bet& b : readbets(listOf(text, gtype))) {
        // Tested before the code is looked up, so an unknown code staking nothing is not reported
        // as skipped.
        if (b.quantity <= 0) continue;
        if (const auto cell = codes.index(b.code))
            p.stakes.append({*cell, b.quantity});
        else
            p.skipped << b.code;
    }
    return p;
}

QStringList betlines(const cells::CodeTable& codes, cells::Part part, const QList<BoxText>& boxes) {
    const QString star = part == cells::Part::Single ? "  * " : "  *  ";
    QStringList lines;
    QString line;
    int onLine = 0;
    for (const BoxText& b : boxes) {
        if (b.text.isEmpty()) continue;
        line += "  " + codes.code(b.cell) + star + fmt::twoDigits(quantity(b.text)) + "  ";
        if (++onLine == 4) {
            lines << line;
            line.clear();
            onLine = 0;
        }
    }
    // Five filled boxes give a line of four and this last line of one.
    if (onLine > 0) lines << line;
    return lines;
}

} // namespace bets
