// The barcode checks: zbar over a grey picture, and the bars of a page found column by column.
#include "barcodes.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <zbar.h>

namespace testsupport {

using namespace zbar; // the C interface, which zbar.h puts in a namespace for C++

QStringList decodeCode39(const QImage& picture) {
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    QByteArray data;
    for (int y = 0; y < grey.height(); ++y)
        data.append(reinterpret_cast<const char*>(grey.constScanLine(y)), grey.width());
    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner, ZBAR_CODE39, ZBAR_CFG_ENABLE, 1);
    zbar_image_t* image = zbar_image_create();
    zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image, grey.width(), grey.height());
    zbar_image_set_data(image, data.constData(), data.size(), nullptr);
    zbar_scan_image(scanner, image);
    QStringList found;
    for (const zbar_symbol_t* s = zbar_image_first_symbol(image); s; s = zbar_symbol_next(s))
        found << QString::fromLatin1(zbar_symbol_get_data(s));
    zbar_image_destroy(image);
    zbar_image_scanner_destroy(scanner);
    return found;
}

namespace {

bool ink(const QImage& grey, int x, int y) {
    return grey.constScanLine(y)[x] < 128;
}

} // namespace

BarsOnPage findBars(const QImage& page, double dpi, double minBarMm) {
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    const int minRun = int(std::ceil(minBarMm * dpi / 25.4));
    BarsOnPage found;
    // The longest inked run of each column; a bar's column has one of at least minRun dots.
    QList<std::pair<int, int>> runs(grey.width(), {0, 0}); // top, bottom of the longest run
    for (int x = 0; x < grey.width(); ++x) {
        int best = 0, start = -1;
        for (int y = 0; y <= grey.height(); ++y) {
            const bool dark = y < grey.height() && ink(grey, x, y);
            if (dark && start < 0) start = y;
            if (!dark && start >= 0) {
                if (y - start > best) {
                    best = y - start;
                    runs[x] = {start, y - 1};
                }
                start = -1;
            }
        }
        if (best >= minRun) found.bars |= QRect(x, runs[x].first, 1, runs[x].second - runs[x].first + 1);
    }
    if (found.bars.isEmpty()) return found;
    // The narrowest bar: the shortest run of bar columns side by side.
    int narrowest = grey.width(), width = 0;
    for (int x = found.bars.left(); x <= found.bars.right() + 1; ++x) {
        const bool bar = x <= found.bars.right() && runs[x].second - runs[x].first + 1 >= minRun;
        if (bar) ++width;
        if (!bar && width > 0) {
            narrowest = std::min(narrowest, width);
            width = 0;
        }
    }
    found.narrow = narrowest;
    return found;
}

QString barcodeFault(const QImage& page, double dpi, double marginMm, int quietZone, double clearMm) {
    const BarsOnPage found = findBars(page, dpi);
    if (found.bars.isEmpty()) return "no barcode on the page";
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    const QRect& bars = found.bars;
    const int quiet = quietZone * found.narrow;
    const int clear = int(std::ceil(clearMm * dpi / 25.4));
    const int margin = int(std::floor(marginMm * dpi / 25.4));
    const auto where = [&](int x, int y) {
        return QString("at %1 mm, %2 mm").arg(x * 25.4 / dpi, 0, 'f', 1).arg(y * 25.4 / dpi, 0, 'f', 1);
    };
    if (bars.left() - quiet < margin || bars.right() + quiet >= grey.width() - margin)
        return QString("the quiet zone of %1 dots runs past the printable area (bars %2 to %3 of %4 dots)")
            .arg(quiet)
            .arg(bars.left())
            .arg(bars.right())
            .arg(grey.width());
    // Within the bars' rows, a column is either a bar from top to bottom or blank; the rows at the
    // bars' ends may be cut anywhere by the rendering, so they are left to the check below.
    const int left = std::max(0, bars.left() - quiet),
              right = std::min(grey.width() - 1, bars.right() + quiet);
    for (int x = left; x <= right; ++x) {
        const bool outside = x < bars.left() || x > bars.right();
        int inked = 0;
        for (int y = bars.top() + 1; y < bars.bottom(); ++y)
            inked += ink(grey, x, y);
        if (inked == 0) continue;
        for (int y = bars.top() + 1; y < bars.bottom(); ++y)
            if (outside || !ink(grey, x, y))
                return (outside ? "ink in the quiet zone " : "ink among the bars ") + where(x, y);
    }
    // Nothing touches the bars from above or below.
    for (int y = std::max(0, bars.top() - clear); y < bars.top(); ++y)
        for (int x = left; x <= right; ++x)
            if (ink(grey, x, y)) return "ink just above the bars " + where(x, y);
    for (int y = bars.bottom() + 1; y <= std::min(grey.height() - 1, bars.bottom() + clear); ++y)
        for (int x = left; x <= right; ++x)
            if (ink(grey, x, y)) return "ink just below the bars " + where(x, y);
    return {};
}

} // namespace testsupport
