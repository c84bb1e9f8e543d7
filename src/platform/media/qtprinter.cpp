#include "platform/media/qtprinter.h"

#include "platform/os/clock.h"
#include "platform/os/settings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace media {
namespace {

// A ticket's barcode is what claims its win: the files, and the folder that lists them, are the
// terminal's user's alone.
constexpr QFile::Permissions kOwnerFile = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions kOwnerFolder = kOwnerFile | QFile::ExeOwner;

void makeFolder(const QString& folder) {
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir() || !QFileInfo(folder).isWritable())
        throw PrintError("Cannot write PDF files to the folder " + QDir::toNativeSeparators(folder));
    // A folder of another user's, named by the installation, is left as it is: its files still are
    // the terminal's user's alone.
    if (QFileInfo(folder).permissions() &
        ~(kOwnerFolder | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser))
        QFile::setPermissions(folder, kOwnerFolder);
}

QPageLayout pageOf(const PrintJob& job) {
    const double margin = job.setup.marginMm;
    const QPageSize size(QSizeF(job.setup.widthMm, job.pageLengthMm()), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(margin, margin, margin, margin),
                       QPageLayout::Millimeter);
}

// The resolution of a PDF page: what the printer's high resolution gives a PDF file.
constexpr int kPdfDpi = 1200;

QString pdfName(const QString& folder, const QString& stem, int number) {
    return QDir(folder).filePath(stem + QString("%1.pdf").arg(number, 3, 10, QChar('0')));
}

// The second and number of a ticket's file name, "ticket-yyyyMMdd-HHmmss-NNN.pdf" (or the same with
// ".part"); number 0 for any other name. Read by hand: a folder may hold a hundred thousand names.
std::pair<qint64, int> ticketName(const QString& name) {
    const auto digits = [&name](qsizetype from, qsizetype count, qint64& value) {
        for (qsizetype i = from; i < from + count; ++i) {
            if (i >= name.size() || name[i] < '0' || name[i] > '9') return false;
            value = value * 10 + (name[i].unicode() - '0');
        }
        return true;
    };
    qint64 day = 0, time = 0, number = 0;
    if (name.size() < 28 || !name.startsWith(QLatin1String("ticket-")) || !digits(7, 8, day) ||
        name[15] != '-' || !digits(16, 6, time) || name[22] != '-')
        return {0, 0};
    qsizetype end = 23;
    while (end < name.size() && name[end] >= '0' && name[end] <= '9' && end < 32)
        ++end;
    const QStringView rest = QStringView(name).mid(end);
    if (end == 23 || !digits(23, end - 23, number) ||
        (rest != QLatin1String(".pdf") && rest != QLatin1String(".pdf.part")))
        return {0, 0};
    return {day * 1000000 + time, int(number)};
}

// Draws every page of a job on a device that has begun; false when a new page cannot be started.
bool paintJob(QPainter& painter, QPagedPaintDevice& device, const PrintJob& job, double dpi) {
    // Without a full page, the painter's origin is the top-left corner of the printable area.
    for (int page = 0; page < job.pages; ++page) {
        if (page > 0 && !device.newPage()) return false;
        Printer::paintPage(painter, job, page, dpi, QPointF(0, 0));
    }
    return true;
}

// A new file in the folder with no name yet (a descriptor), or -1 where the file system cannot
// make one. It vanishes when closed unless named first.
int openUnnamed(const QString& folder) {
#ifdef O_TMPFILE
    return ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
#else
    Q_UNUSED(folder);
    errno = EOPNOTSUPP;
    return -1;
#endif
}

// Gives an unnamed file its name; never replaces a file there (false, errno EEXIST).
bool nameUnnamed(int fd, const QString& path) {
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, QFile::encodeName(path).constData(),
                    AT_SYMLINK_FOLLOW) == 0;
}

} // namespace

QtPrinter::QtPrinter() = default;

QtPrinter::~QtPrinter() {
    if (!spare_.valid()) return;
    if (const int fd = spare_.get(); fd >= 0) ::close(fd);
}

int QtPrinter::takeSpare(const QString& folder) {
    if (!spare_.valid()) return -1;
    const int fd = spare_.get();
    if (fd < 0) return -1;
    // A file made for another folder, or on a file system no longer mounted there (a card or stick
    // swapped), could not be named into this one.
    struct stat made = {};
    struct stat now = {};
    if (spareFolder_ != folder || ::fstat(fd, &made) != 0 ||
        ::stat(QFile::encodeName(folder).constData(), &now) != 0 || made.st_dev != now.st_dev) {
        ::close(fd);
        return -1;
    }
    return fd;
}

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

// The number follows the highest one of that second already there, so that the names sort in
// printing order even when earlier files were taken away. The folder is read when the printer
// first writes into it; after that only this printer adds files there (one terminal runs at a
// time), and a file that appeared anyway is never overwritten: the name is taken exclusively.
int QtPrinter::nextNumber(const QString& folder, qint64 second) {
    if (folder != numberedFolder_) {
        highest_.clear();
        QDirIterator it(folder, QDir::Files | QDir::Hidden);
        while (it.hasNext()) {
            it.next();
            if (const auto [at, number] = ticketName(it.fileName()); number > 0) {
                int& high = highest_[at];
                high = std::max(high, number);
            }
        }
        numberedFolder_ = folder;
    }
    return highest_.value(second) + 1;
}

void QtPrinter::deliver(const PrintJob& job) {
    const QString folder = pdfFolder();
    if (!folder.isEmpty()) {
        deliverPdf(job, folder);
        return;
    }
    QPrinter device(QPrinter::HighResolution);
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) throw PrintError("No default printer is set up", PrintError::kNoPrinter);
    device.setPrinterName(info.printerName());
    device.setDocName("Vexomar");
    device.setCreator("Vexomar");
    device.setFullPage(false);
    // A printer that cannot take our margins keeps its own; the page size still applies.
    const QPageLayout layout = pageOf(job);
    if (!device.setPageLayout(layout)) device.setPageSize(layout.pageSize());

    QPainter painter;
    if (!painter.begin(&device))
        throw PrintError("The printer " + device.printerName() + " cannot start a job");
    if (!paintJob(painter, device, job, device.resolution())) {
        painter.end();
        throw PrintError("The printer could not start a new page");
    }
    if (!painter.end() || device.printerState() == QPrinter::Error ||
        device.printerState() == QPrinter::Aborted)
        throw PrintError("The printer refused the job");
}

// A PDF file needs no printer: the page goes straight to a file of its own through QPdfWriter.
void QtPrinter::deliverPdf(const PrintJob& job, const QString& folder) {
    makeFolder(folder);
    const QDateTime now = os::Clock::now();
    const QString stem = "ticket-" + now.toString("yyyyMMdd-HHmmss") + "-";
    const QDate day = now.date();
    const QTime time = now.time();
    const qint64 second = (day.year() * 10000LL + day.month() * 100 + day.day()) * 1000000LL +
                          time.hour() * 10000 + time.minute() * 100 + time.second();
    int number = nextNumber(folder, second);
    // Whoever collects the folder never sees half a ticket: the file is written unnamed (or, where
    // the file system cannot, under a partial name) and named when complete. A number whose ticket
    // or partial file is there already is passed over, and no name is ever taken over.
    const auto taken = [&](int n) { return QFileInfo::exists(pdfName(folder, stem, n)); };
    const auto vacant = [&](int n) {
        return !taken(n) && !QFileInfo::exists(pdfName(folder, stem, n) + ".part");
    };
    QFile out;
    int unnamed = takeSpare(folder);
    if (unnamed < 0 && unnamedFiles_) {
        unnamed = openUnnamed(folder);
        if (unnamed < 0 && errno != EACCES && errno != ENOENT) unnamedFiles_ = false;
    }
    if (unnamed >= 0 && !out.open(unnamed, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(unnamed);
        unnamed = -1;
    }
    if (unnamed < 0) {
        for (;; ++number) {
            if (taken(number)) continue;
            out.setFileName(pdfName(folder, stem, number) + ".part");
            if (out.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerFile)) break;
            if (!QFileInfo::exists(out.fileName()))
                throw PrintError("Cannot write the PDF file " + QDir::toNativeSeparators(out.fileName()));
        }
    }
    const QString partial = unnamed >= 0 ? pdfName(folder, stem, number) : out.fileName();
    const auto fail = [&](const QString& description) {
        if (unnamed >= 0)
            out.close(); // an unnamed file goes with its last descriptor
        else
            out.remove();
        throw PrintError(description);
    };
    QString failure;
    {
        QPdfWriter device(&out);
        device.setResolution(kPdfDpi);
        device.setTitle("Vexomar");
        device.setCreator("Vexomar");
        device.setPageLayout(pageOf(job));
        QPainter painter;
        if (!painter.begin(&device))
            failure = "Cannot write the PDF file " + QDir::toNativeSeparators(partial);
        else if (!paintJob(painter, device, job, device.resolution())) {
            painter.end();
            failure = "The printer could not start a new page";
        } else if (!painter.end())
            failure = "The printer refused the job";
    }
    if (!failure.isEmpty()) fail(failure);
    if (unnamed >= 0) {
        if (!out.flush() || out.error() != QFileDevice::NoError || out.size() <= 0)
            fail("Cannot write the PDF file " + QDir::toNativeSeparators(pdfName(folder, stem, number)));
        while (!vacant(number))
            ++number;
        while (!nameUnnamed(unnamed, pdfName(folder, stem, number))) {
            if (errno != EEXIST)
                fail("Cannot write the PDF file " + QDir::toNativeSeparators(pdfName(folder, stem, number)));
            do
                ++number;
            while (!vacant(number));
        }
        out.close();
    } else {
        out.close();
        if (out.error() != QFileDevice::NoError || out.size() <= 0)
            fail("Cannot write the PDF file " + QDir::toNativeSeparators(pdfName(folder, stem, number)));
        // The rename never replaces a file: a ticket name taken meanwhile moves it to the next free one.
        while (!out.rename(pdfName(folder, stem, number))) {
            if (!taken(number))
                fail("Cannot write the PDF file " + QDir::toNativeSeparators(pdfName(folder, stem, number)));
            do
                ++number;
            while (!vacant(number));
        }
    }
    highest_[second] = std::max(highest_.value(second), number);
    if (unnamedFiles_) {
        spareFolder_ = folder;
        spare_ = std::async(std::launch::async, [path = folder] { return openUnnamed(path); });
    }
}

void useQtPrinter() {
    static QtPrinter real;
    setDefaultPrinter(&real);
}

} // namespace media
