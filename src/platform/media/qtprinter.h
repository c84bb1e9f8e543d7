#pragma once

#include "platform/media/printer.h"

#include <QHash>
#include <future>

namespace media {

// The real printer, on Qt Print Support. Where a job goes is decided when it begins:
// - the installation setting "printer/pdf_folder" names a folder (relative to the settings file's
//   folder when relative): each job becomes a new PDF file there, "ticket-yyyyMMdd-HHmmss-NNN.pdf"
//   after the terminal clock, NNN counting the jobs of that second, so the names sort in printing
//   order; the folder is made when missing, a file appears only once complete and none is ever
//   written over;
// - otherwise the system's default printer (CUPS);
// - with neither, the job is refused (PrintError::kNoPrinter).
// The paper is PageSetup::fromSettings(): an 80 mm roll unless set, every page as long as its content.
class QtPrinter : public Printer {
public:
    QtPrinter();
    ~QtPrinter() override;

    // The PDF folder of the installation, or empty.
    static QString pdfFolder();

protected:
    void beginJob(const PrintJob& job) override;
    void deliver(const PrintJob& job) override;

private:
    void deliverPdf(const PrintJob& job, const QString& folder);
    // The next number of the current second in the folder.
    int nextNumber(const QString& folder, qint64 second);
    // The unnamed file made ahead in the folder for the next ticket (a descriptor), or -1.
    int takeSpare(const QString& folder);

    // Making a file costs the file system more than writing it (a great deal more just after
    // another file was synced, as every sale syncs the local copy first): the next ticket's file
    // is made unnamed ahead, off this thread, and takes its name only once written.
    std::future<int> spare_;
    QString spareFolder_;
    bool unnamedFiles_ = true; // the folder's file system makes unnamed files

    // The PDF folder whose numbers are known, and the highest number of each second in it: read
    // from the folder once, then kept as files are written, so that no ticket reads the folder.
    QString numberedFolder_;
    QHash<qint64, int> highest_;
};

// Makes one QtPrinter of the process the program's own printer (printer() falls back to it).
void useQtPrinter();

} // namespace media
