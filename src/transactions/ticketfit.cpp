#include "ticketfit.h"

#include <QFontDatabase>
#include <algorithm>

namespace tx {

namespace {
constexpr double kSmallestSize = 4;
constexpr double kSizeStep = 0.5;
// Blank paper between the bars and the digits under them: a millimetre.
constexpr double kBarsGap = media::kTwipsPerMm;
constexpr double kMetresPerInch = 0.0254;

// A picture's size on paper, in twips: its pixels at its own resolution (96 dpi when it names
// none), as the printer paints it.
QSizeF twipsOf(const QImage& picture) {
    const double dpmX = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() : 96 / kMetresPerInch;
    const double dpmY = picture.dotsPerMeterY() > 0 ? picture.dotsPerMeterY() : 96 / kMetresPerInch;
    const double twipsPerMetre = media::kTwipsPerInch / kMetresPerInch;
    return {picture.width() / dpmX * twipsPerMetre, picture.height() / dpmY * twipsPerMetre};
}
} // namespace

QString ticketFont() {
    static const QString family = [] {
        const QString preferred = "DejaVu Sans Mono";
        return QFontDatabase::hasFamily(preferred)
                   ? preferred
                   : QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    }();
    return family;
}

double widestLine(const media::Printer& p, const QStringList& lines) {
    double width = 0;
    for (const QString& line : lines)
        width = std::max(width, p.TextWidth(line));
    return width;
}

void fitFontSize(media::Printer& p, const QStringList& lines, double points) {
    p.setFontSize(points);
    while (p.FontSize() - kSizeStep >= kSmallestSize && widestLine(p, lines) > p.ScaleWidth())
        p.setFontSize(p.FontSize() - kSizeStep);
}

QString dashRun(const media::Printer& p, const QString& word, int dashes) {
    int n = std::max(dashes, 0);
    while (n > 0 && p.TextWidth(word + QString(n, '-')) > p.ScaleWidth())
        --n;
    return word + QString(n, '-');
}

void printBars(media::Printer& p, const QImage& bars, double left, int blankLines) {
    const double line = p.TextHeight("");
    const double height = twipsOf(bars).height();
    const double below = std::max(blankLines * line, kBarsGap + height + kBarsGap) + line;
    if (p.CurrentY() > 0 && p.CurrentY() + below > p.ScaleHeight()) p.NewPage();
    // Clear of the line above too: a glyph that reaches into the bars reads as a bar.
    const double top = p.CurrentY() + kBarsGap;
    p.PaintPicture(bars, left, top);
    for (int i = 0; i < blankLines; ++i)
        p.Print("");
    if (p.CurrentY() < top + height + kBarsGap) p.setCurrentY(top + height + kBarsGap);
}

} // namespace tx
