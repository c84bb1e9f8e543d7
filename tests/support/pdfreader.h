// What a reader of a PDF file sees (Ghostscript): its text lines, characters, pages and page sizes.
#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace testsupport {

// What a reader of a PDF file sees, read with Ghostscript (scripts/install-deps installs it). A test
// that needs it fails when it is missing: on failure these answer nothing and say why in *error.

// The text lines of the file, blanks simplified, empty lines left out. The extractor turns runs of
// blanks into other white space, so only the words of a line and their order are kept.
QStringList pdfLines(const QString& pdf, QString* error);
// A page drawn in grey at a resolution (the first page unless told).
QImage pdfPage(const QString& pdf, int dpi, QString* error, int page = 1);

// The size of each page, in points, from the file's media boxes.
QList<QSizeF> pdfPageSizes(const QString& pdf, QString* error);
// A character as the text extractor places it: its box on its page, in points from the page's
// top-left corner (whole points: the extractor rounds them).
struct PdfChar {
    int page = 1;
    QChar c;
    QRectF box;
};
QList<PdfChar> pdfChars(const QString& pdf, QString* error);

} // namespace testsupport
