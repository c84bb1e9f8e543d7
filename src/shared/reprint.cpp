/*
 * Picks the bet texts a duplicate prints from a fixed table per game, and cuts one text into
 * lines. The capacity betParts gives with a column is the limit betLines takes for its text; a
 * text over a limit is refused whole, never printed in part.
 */
#include "reprint.h"

#include "formats.h"
#include "protocolfields.h"

namespace reprint {

namespace {
const QString kRule(56, '-');
constexpr int kItemsPerLine = 4;
constexpr int kLastItemLength = 20;
const QString kItemGap(4, ' ');
constexpr int kList = protocolfields::length(protocolfields::Field::BetList);
constexpr int kRasiTriples = protocolfields::length(protocolfields::Field::RasiTriples);

// A three-letter word gives 56 characters, the width of kRule; a four-letter one such as "SinR"
// gives 57.
QString heading(const QString& word) {
    return word + QString(53, '-');
}
} // namespace

QList<BetPart> betParts(const QString& gtype) {
    const QString game = fmt::trim(gtype);
    if (game == "TC")
        return {{"pur_sin", heading("Sin"), 10, kList},
                {"pur_dbl", heading("Dbl"), 100, kList},
                {"pur_tpl", heading("Tpl"), 1000, kList}};
    if (game == "RASI")
        return {{"pur_sin", heading("SinR"), 12, kList},
                {"pur_dbl", heading("DblR"), 120, kList},
                {"pur_tpl", heading("TplR"), 1200, kRasiTriples}};
    if (game == "DIGIT") return {{"pur_dbl", kRule, 500, kList}};
    if (game == "CARD12" || game == "CARD16" || game == "CARD20" || game == "CARD52" || game == "CARD120")
        return {{"played", kRule, 120, kList}};
    return {};
}

std::optional<QStringList> betLines(const QString& text, int capacity) {
    if (text.size() > kRasiTriples) return std::nullopt;
    QStringList items;
    qsizetype from = 0;
    while (true) {
        const qsizetype comma = text.indexOf(',', from);
        if (comma < 0) {
            // from is still 0 only when no comma was found. An empty text gives one empty item,
            // and a comma at the end adds an empty last item that counts towards the capacity.
            items << (from == 0 ? text : text.mid(from, kLastItemLength));
            break;
        }
        items << text.mid(from, comma - from) + kItemGap;
        from = comma + 1;
    }
    if (items.size() > capacity) return std::nullopt;
    QStringList lines;
    // Nine items give lines of 4, 4 and 1; the join adds no separator because the gaps are already
    // in the items.
    for (qsizetype i = 0; i < items.size(); i += kItemsPerLine)
        lines << items.mid(i, kItemsPerLine).join(QString());
    return lines;
}

} // namespace reprint
