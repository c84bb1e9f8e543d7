#include "platform/media/qtprinter.h"

#include "platform/os/clock.h"
#include "platform/os/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace media {
namespace {

void makeFolder(const QString& folder) {
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir() || !QFileInfo(folder).isWritable())
        throw PrintError("Cannot write PDF files to the folder " + QDir::toNativeSeparators(folder));
}

// The next free name of the current second; the number follows the highest one already there, so
// that the names sort in printing order even when earlier files were taken away.
QString nextPdfName(const QString& folder) {
    const QString stem = "ticket-" + os::Clock::now().toString("yyyyMMdd-HHmmss") + "-";
    const QRegularExpression numbered("^" + QRegularExpression::escape(stem) + "(\\d+)\\.pdf(\\.part)?$");
    int highest = 0;
    for (const QString& name : QDir(folder).entryList({stem + "*"}, QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch m = numbered.match(name);
        if (m.hasMatch()) highest = std::max(highest, m.captured(1).toInt());
    }
    return QDir(folder).filePath(stem + QString("%1.pdf").arg(highest + 1, 3, 10, QChar('0')));
}

} // namespace

QString QtPrinter::pdfFolder() {
    const QString folder = os::settings().value("printer/pdf_folder").trimmed();
    if (folder.isEmpty() || QDir::isAbsolutePath(folder) || os::settings().path().isEmpty()) return folder;
    return QDir(QFileInfo(os::settings().path()).path()).filePath(folder);
}

void QtPrinter::beginJob(const PrintJob&) {
    // Refuse at the first line rather than at the end, so a ticket fails before it is half made.
    const QString folder = pdfFolder();
    if (!folder.isEmpty())
        makeFolder(folder);
    else if (QPrinterInfo::defaultPrinter().isNull())
        throw PrintError("No default printer is set up", PrintError::kNoPrinter);
}

void QtPrinter::deliver(const PrintJob& job) {
    const QString folder = pdfFolder();
    QString file, partial;
    QPrinter device(QPrinter::HighResolution);
    if (!folder.isEmpty()) {
        makeFolder(folder);
        file = nextPdfName(folder);
        // Written under another name and renamed when complete: whoever collects the folder never
        // sees half a ticket.
        partial = file + ".part";
        device.setOutputFileName(partial);
        device.setOutputFormat(QPrinter::PdfFormat);
    } else {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) throw PrintError("No default printer is set up", PrintError::kNoPrinter);
        device.setPrinterName(info.printerName());
    }
    device.setDocName("Vexomar");
    device.setCreator("Vexomar");
    device.setFullPage(false);

    const double margin = job.setup.marginMm;
    const QPageSize size(QSizeF(job.setup.widthMm, job.pageLengthMm()), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    // A printer that cannot take our margins keeps its own; the page size still applies.
    if (!device.setPageLayout(QPageLayout(
            size, QPageLayout::Portrait, QMarginsF(margin, margin, margin, margin), QPageLayout::Millimeter)))
        device.setPageSize(size);

    const auto fail = [&](const QString& description) {
        if (!partial.isEmpty()) QFile::remove(partial);
        throw PrintError(description);
    };
    QPainter painter;
    if (!painter.begin(&device))
        fail(partial.isEmpty() ? "The printer " + device.printerName() + " cannot start a job"
                               : "Cannot write the PDF file " + QDir::toNativeSeparators(partial));
    // Without a full page, the painter's origin is the top-left corner of the printable area.
    for (int page = 0; page < job.pages; ++page) {
        if (page > 0 && !device.newPage()) {
            painter.end();
            fail("The printer could not start a new page");
        }
        Printer::paintPage(painter, job, page, device.resolution(), QPointF(0, 0));
    }
    if (!painter.end() || device.printerState() == QPrinter::Error ||
        device.printerState() == QPrinter::Aborted)
        fail("The printer refused the job");
    if (!partial.isEmpty() && (QFileInfo(partial).size() <= 0 || !QFile::rename(partial, file)))
        fail("Cannot write the PDF file " + QDir::toNativeSeparators(file));
}

} // namespace media
