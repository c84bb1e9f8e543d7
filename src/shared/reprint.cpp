#include "reprint.h"

#include "formats.h"

namespace reprint {

namespace {
const QString kRule(56, '-');
constexpr int kItemsPerLine = 4;
constexpr int kLastItemLength = 20;
const QString kItemGap(4, ' ');

QString heading(const QString& word) {
    return word + QString(53, '-');
}
} // namespace

QList<BetPart> betParts(const QString& gtype) {
    const QString game = fmt::trim(gtype);
    if (game == "TC")
        return {{"pur_sin", heading("Sin"), 10},
                {"pur_dbl", heading("Dbl"), 100},
                {"pur_tpl", heading("Tpl"), 1000}};
    if (game == "RASI")
        return {{"pur_sin", heading("SinR"), 12},
                {"pur_dbl", heading("DblR"), 120},
                {"pur_tpl", heading("TplR"), 1200}};
    if (game == "DIGIT") return {{"pur_dbl", kRule, 500}};
    if (game == "CARD12" || game == "CARD16" || game == "CARD20" || game == "CARD52" || game == "CARD120")
        return {{"played", kRule, 120}};
    return {};
}

std::optional<QStringList> betLines(const QString& text, int capacity) {
    QStringList items;
    qsizetype from = 0;
    while (true) {
        const qsizetype comma = text.indexOf(',', from);
        if (comma < 0) {
            items << (from == 0 ? text : text.mid(from, kLastItemLength));
            break;
        }
        items << text.mid(from, comma - from) + kItemGap;
        from = comma + 1;
    }
    if (items.size() > capacity) return std::nullopt;
    QStringList lines;
    for (qsizetype i = 0; i < items.size(); i += kItemsPerLine)
        lines << items.mid(i, kItemsPerLine).join(QString());
    return lines;
}

} // namespace reprint
