#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace testsupport {

// What a reader of a PDF file sees, read with Ghostscript (scripts/install-deps installs it). A test
// that needs it fails when it is missing: on failure these answer nothing and say why in *error.

// The text lines of the file, blanks simplified, empty lines left out. The extractor turns runs of
// blanks into other white space, so only the words of a line and their order are kept.
QStringList pdfLines(const QString& pdf, QString* error);
// The first page drawn in grey at a resolution.
QImage pdfPage(const QString& pdf, int dpi, QString* error);

} // namespace testsupport
