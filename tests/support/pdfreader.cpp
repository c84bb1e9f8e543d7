#include "pdfreader.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <optional>

namespace testsupport {

namespace {

std::optional<QByteArray> ghostscript(const QStringList& args, QString* error) {
    const QString gs = QStandardPaths::findExecutable("gs");
    if (gs.isEmpty()) {
        *error = "Ghostscript (gs) is not installed: scripts/install-deps installs it";
        return {};
    }
    QProcess p;
    p.start(gs, QStringList{"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE"} + args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = "Ghostscript failed: " + QString::fromLocal8Bit(p.readAllStandardError()) + p.errorString();
        return {};
    }
    return p.readAllStandardOutput();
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

QImage pdfPage(const QString& pdf, int dpi, QString* error) {
    QTemporaryDir dir;
    const QString png = dir.filePath("page.png");
    if (!ghostscript({"-sDEVICE=pnggray", "-dFirstPage=1", "-dLastPage=1", QString("-r%1").arg(dpi),
                      "-sOutputFile=" + png, pdf},
                     error))
        return {};
    QImage page(png);
    if (page.isNull()) *error = "Ghostscript made no picture of " + pdf;
    return page;
}

} // namespace testsupport
