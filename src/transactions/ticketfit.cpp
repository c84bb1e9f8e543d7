#include "ticketfit.h"

#include <QFontDatabase>
#include <algorithm>

namespace tx {

namespace {
constexpr double kSmallestSize = 4;
constexpr double kSizeStep = 0.5;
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

} // namespace tx
