#pragma once

#include "platform/media/printer.h"

#include <QHash>

namespace media {

// The real printer, on Qt Print Support. Where a job goes is decided when it begins:
// - the installation setting "printer/pdf_folder" names a folder (relative to the settings file's
//   folder when relative): each job becomes a new PDF file there, "ticket-yyyyMMdd-HHmmss-NNN.pdf"
//   after the terminal clock, NNN counting the jobs of that second, so the names sort in printing
//   order; the folder is made when missing, and a file appears only once complete;
// - otherwise the system's default printer (CUPS);
// - with neither, the job is refused (PrintError::kNoPrinter).
// The paper is PageSetup::fromSettings(): an 80 mm roll unless set, every page as long as its content.
class QtPrinter : public Printer {
public:
    // The PDF folder of the installation, or empty.
    static QString pdfFolder();

protected:
    void beginJob(const PrintJob& job) override;
    void deliver(const PrintJob& job) override;

private:
    void deliverPdf(const PrintJob& job, const QString& folder);
    // The next number of the current second in the folder.
    int nextNumber(const QString& folder, qint64 second);

    // The PDF folder whose numbers are known, and the highest number of each second in it: read
    // from the folder once, then kept as files are written, so that no ticket reads the folder.
    QString numberedFolder_;
    QHash<qint64, int> highest_;
};

} // namespace media
