/*
 * Checks a text against the Code 39 alphabet, has zint draw it as a bitmap, and copies that into a
 * greyscale QImage. The pixel size follows from the text and the style's height and quiet zone;
 * the printed size is set afterwards through the image's resolution, so fitting a narrow ticket
 * does not resample the bars. Bad text and zint's errors both come out as PrintError.
 */
#include "platform/media/code39.h"

#include "platform/media/printer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <zint.h>

namespace media {
namespace {

const QString kSymbols = " -.$/+%";

bool isCode39Char(QChar c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || kSymbols.contains(c);
}

// zint draws two pixels per narrow bar at scale 1.
constexpr int kPixelsPerModule = 2;

} // namespace

bool isCode39(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isCode39Char);
}

QImage code39(const QString& text, const Code39Style& style) {
    if (text.isEmpty()) throw PrintError("No barcode text", PrintError::kInvalidValue);
    for (QChar c : text)
        if (!isCode39Char(c))
            throw PrintError(QString("The barcode \"%1\" has a character that Code 39 cannot encode: \"%2\"")
                                 .arg(text, QString(c)),
                             PrintError::kInvalidValue);

    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol) throw PrintError("Out of memory for the barcode", PrintError::kInvalidValue);
    symbol->symbology = BARCODE_CODE39;
    symbol->show_hrt = 0;
    symbol->scale = 1;
    symbol->height = std::max(style.barHeight, 1);
    symbol->whitespace_width = std::max(style.quietZone, 0);
    // Loses nothing: the loop above lets only ASCII characters through.
    const QByteArray data = text.toLatin1();
    const int rc = ZBarcode_Encode_and_Buffer(
        symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()), 0);
    if (rc >= ZINT_ERROR) throw PrintError(QString::fromUtf8(symbol->errtxt), PrintError::kInvalidValue);

    const int width = symbol->bitmap_width, height = symbol->bitmap_height;
    QImage picture(width, height, QImage::Format_Grayscale8);
    const unsigned char* rgb = symbol->bitmap;
    for (int y = 0; y < height; ++y) {
        // Fetched per row because QImage pads its rows to four bytes, while zint's pixels follow
        // each other without gaps.
        uchar* line = picture.scanLine(y);
        for (int x = 0; x < width; ++x)
            line[x] = rgb[(y * width + x) * 3]; // black on white: one channel is enough
    }

    double maxWidthMm = style.maxWidthMm;
    if (!(maxWidthMm > 0)) maxWidthMm = PageSetup::fromSettings().printableWidth() / kTwipsPerMm;
    const int modules = width / kPixelsPerModule;
    // A 400-pixel picture has 200 modules; with 40 mm allowed, a module shrinks from 0.25 to 0.2
    // mm and the resolution becomes 2 / 0.2 * 1000 = 10000 dots per metre, which makes 400 pixels
    // 40 mm.
    const double moduleMm = std::min(style.moduleMm, maxWidthMm / modules);
    // Rounded up, so that the picture never comes out wider than allowed.
    const int dotsPerMetre = int(std::ceil(kPixelsPerModule / moduleMm * 1000));
    picture.setDotsPerMeterX(dotsPerMetre);
    picture.setDotsPerMeterY(dotsPerMetre);
    return picture;
}

} // namespace media
