// The PDF reader: Ghostscript's text extractor and renderer, run on the file.
#include "pdfreader.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <optional>

namespace testsupport {

namespace {

// Returns what the run wrote to standard output. An empty optional means the run failed and *error
// says why; a run that printed nothing still gives a value, so callers test the optional, not the
// bytes. *error is left untouched on success.
std::optional<QByteArray> ghostscript(const QStringList& args, QString* error) {
    const QString gs = QStandardPaths::findExecutable("gs");
    if (gs.isEmpty()) {
        *error = "Ghostscript (gs) is not installed: scripts/install-deps installs it";
        return {};
    }
    QProcess p;
    p.start(gs, QStringList{"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE"} + args);
    // waitForFinished is also false when the program could not start or ran past 60 seconds. The
    // exit code means something only after a normal exit, so the exit status is tested first.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = "Ghostscript failed: " + QString::fromLocal8Bit(p.readAllStandardError()) + p.errorString();
        return {};
    }
    return p.readAllStandardOutput();
}

// A character as the extractor writes it into its XML: itself, a named entity or a number.
QChar xmlChar(const QString& text) {
    static const QHash<QString, QChar> named = {
        {"&quot;", '"'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&apos;", '\''}, {"&amp;", '&'}};
    if (named.contains(text)) return named.value(text);
    // Hexadecimal is tried before decimal because "&#x" also begins with "&#". "&#x41;" has 6
    // characters, so mid(3, 2) gives "41", which is 'A'; in the decimal branch "&#65;" gives
    // mid(2, 2), "65", the same letter.
    if (text.startsWith("&#x") && text.endsWith(';'))
        return QChar(text.mid(3, text.size() - 4).toUShort(nullptr, 16));
    if (text.startsWith("&#") && text.endsWith(';')) return QChar(text.mid(2, text.size() - 3).toUShort());
    return text.isEmpty() ? QChar() : text.at(0);
}

} // namespace

QStringList pdfLines(const QString& pdf, QString* error) {
    const std::optional<QByteArray> text = ghostscript({"-sDEVICE=txtwrite", "-sOutputFile=-", pdf}, error);
    if (!text) return {};
    QStringList lines;
    for (const QString& line : QString::fromUtf8(*text).split('\n'))
        if (!line.simplified().isEmpty()) lines << line.simplified();
    return lines;
}

QImage pdfPage(const QString& pdf, int dpi, QString* error, int pageNumber) {
    QTemporaryDir dir;
    const QString png = dir.filePath("page.png");
    // First and last page are the same number, so one fixed file name is enough. The picture is
    // loaded into memory before the temporary folder goes away on return.
    if (!ghostscript({"-sDEVICE=pnggray", QString("-dFirstPage=%1").arg(pageNumber),
                      QString("-dLastPage=%1").arg(pageNumber), QString("-r%1").arg(dpi),
                      "-sOutputFile=" + png, pdf},
                     error))
        return {};
    QImage page(png);
    if (page.isNull()) *error = "Ghostscript made no picture of " + pdf;
    return page;
}

QList<QSizeF> pdfPageSizes(const QString& pdf, QString* error) {
    QFile f(pdf);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = "cannot read " + pdf;
        return {};
    }
    // The captures are left, bottom, right and top, and a size is a difference: [10 20 210 320]
    // gives 200 by 300.
    static const QRegularExpression box(
        R"(/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])");
    QList<QSizeF> sizes;
    // Latin-1 turns every byte into one character, so binary data between the boxes cannot upset
    // the search. Sizes come in file order.
    for (auto it = box.globalMatch(QString::fromLatin1(f.readAll())); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        sizes << QSizeF(m.captured(3).toDouble() - m.captured(1).toDouble(),
                        m.captured(4).toDouble() - m.captured(2).toDouble());
    }
    if (sizes.isEmpty()) *error = "no page size in " + pdf;
    return sizes;
}

QList<PdfChar> pdfChars(const QString& pdf, QString* error) {
    const std::optional<QByteArray> text =
        ghostscript({"-sDEVICE=txtwrite", "-dTextFormat=0", "-sOutputFile=-", pdf}, error);
    if (!text) return {};
    static const QRegularExpression pageStart("<page>");
    static const QRegularExpression character(
        R"re(<char bbox="(-?\d+) (-?\d+) (-?\d+) (-?\d+)" c="([^"]*)"/>)re");
    QList<PdfChar> chars;
    int page = 0;
    for (const QString& line : QString::fromUtf8(*text).split('\n')) {
        // Counted before the character match, so what follows a page mark belongs to the new page.
        if (pageStart.match(line).hasMatch()) ++page;
        const QRegularExpressionMatch m = character.match(line);
        if (!m.hasMatch()) continue;
        // The extractor writes the character's baseline as its top and bottom: the box spans its
        // advance across, on the baseline.
        const double x0 = m.captured(1).toDouble(), y0 = m.captured(2).toDouble(),
                     x1 = m.captured(3).toDouble(), y1 = m.captured(4).toDouble();
        // With equal top and bottom the box has no height: QRectF calls it empty and intersects()
        // is false for it, so compare its edges instead. Characters before any page mark count as
        // page 1.
        chars << PdfChar{std::max(page, 1), xmlChar(m.captured(5)), QRectF(QPointF(x0, y0), QPointF(x1, y1))};
    }
    return chars;
}

} // namespace testsupport
