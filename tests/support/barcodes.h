// Independent checks of printed barcodes: zbar's reading of a picture, and the bars and quiet zones
// of a printed page found from its ink.
#pragma once

#include <QImage>
#include <QRect>
#include <QStringList>

namespace testsupport {

// Reads every Code 39 symbol of a picture with an independent reader (zbar).
QStringList decodeCode39(const QImage& picture);

// The bars of the one barcode on a printed page, found from the ink alone: the columns inked from
// top to bottom over a run at least `minBarMm` tall (no glyph of a ticket's type is that tall).
struct BarsOnPage {
    QRect bars;     // from the first bar to the last, in dots; empty when no barcode was found
    int narrow = 0; // the narrowest bar, in dots
};
BarsOnPage findBars(const QImage& page, double dpi, double minBarMm = 6);

// The first fault of the barcode on a printed page, "" when none: no barcode; ink other than the
// bars within the bars' rows, from the quiet zone (`quietZone` narrow bars) on the left to the one
// on the right, or within `clearMm` above or below the bars over that width (the printed digits
// touching the bars); or a quiet zone that runs past the page's printable area, `marginMm` in from
// each edge.
QString barcodeFault(const QImage& page, double dpi, double marginMm, int quietZone = 10,
                     double clearMm = 0.5);

} // namespace testsupport
