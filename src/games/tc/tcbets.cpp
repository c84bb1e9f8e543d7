/*
 * Writes the stakes of a ticket as text and reads that text back, and words a result's jackpot. On
 * the way out, betlist makes one list per part and playdetails joins the lists under their tags.
 * On the way back, splitdetails cuts the parts apart and readpart turns each into cell numbers and
 * quantities. The codes of cells::tccodes serve both ways, and nothing is kept between calls.
 */
#include "tcbets.h"

#include "shared/bettext.h"
#include "shared/formats.h"

#include <cmath>

namespace tcbets {

QString betlist(Part part, const QList<qint64>& quantities) {
    return bets::betlist(cells::tccodes(part), quantities);
}

// The bar belongs to the part before it, so "1*2" as singles alone gives "SC:1*2 | " with the bar
// at the end.
QString playdetails(const QString& singles, const QString& doubles, const QString& triples) {
    QString out;
    if (!singles.isEmpty()) out += "SC:" + singles + " | ";
    if (!doubles.isEmpty()) out += "DC:" + doubles + " | ";
    if (!triples.isEmpty()) out += "TC:" + triples;
    return out;
}

namespace {
// The 3 steps over the two tag letters and the character after them, which is not checked. The
// blank before a bar stays in the result: "SC:1*2 | " gives "1*2 ".
QString cut(const QString& details, const QString& tag, bool toEnd) {
    const qsizetype p = details.indexOf(tag, 0, Qt::CaseInsensitive);
    if (p < 0) return {};
    const qsizetype from = p + 3;
    if (from > details.size()) return {};
    const qsizetype bar = toEnd ? -1 : details.indexOf('|', p);
    return bar < 0 ? details.mid(from) : details.mid(from, std::max<qsizetype>(bar - from, 0));
}
} // namespace

PartTexts splitdetails(const QString& details) {
    if (details.size() > protocolfields::largestDetails("TC")) return {};
    return {cut(details, "SC", false), cut(details, "DC", false), cut(details, "TC", true)};
}

ReadBack readpart(Part part, const QString& text) {
    ReadBack out;
    const int size = cells::tccodes(part).size();
    // Both lists stay empty here, so the caller cannot tell an overlong text from an empty one.
    if (text.isEmpty() || text.size() > kListField) return out;
    for (const QString& item : text.split(',')) {
        if (item.isEmpty()) continue; // a comma at the very end
        const qsizetype star = item.indexOf('*');
        if (star < 0) {
            out.skipped << item.trimmed();
            continue;
        }
        const double code = std::round(fmt::val(item.left(star)));
        // The range is tested while the code is still a double, so a huge number is skipped before
        // the cast to int could overflow.
        if (code < 0 || code >= size) {
            out.skipped << item.left(star).trimmed();
            continue;
        }
        out.stakes.append({int(code), bets::quantity(item.mid(star + 1))});
    }
    return out;
}

QStringList betlines(Part part, const QList<BoxText>& boxes) {
    return bets::betlines(cells::tccodes(part), part, boxes);
}

std::optional<int> jackpot(const QVariant& code) {
    const QString j = fmt::trim(code.toString());
    // The letter must be a small "y" and the digit 2 to 8, so "Y3", "y1" and "y10" are no
    // jackpots.
    if (j.size() == 2 && j[0] == 'y' && j[1] >= '2' && j[1] <= '8') return j[1].digitValue();
    return std::nullopt;
}

QString jackpottext(const QVariant& code) {
    const std::optional<int> m = jackpot(code);
    return m ? QString("JACK=%1X").arg(*m) : QString();
}

QString jackpotmark(const QVariant& code) {
    const std::optional<int> m = jackpot(code);
    return m ? QString("%1X").arg(*m) : QStringLiteral("N");
}

} // namespace tcbets
