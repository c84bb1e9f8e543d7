#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>
#include <optional>
#include <stdexcept>

class QPainter;

namespace media {

// Positions and sizes on the printer are in twips, as on the screens.
inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kTwipsPerMm = kTwipsPerInch / 25.4;

// A failure of the printer or of a picture for it: a description and the number the classic
// printer object gave the same failure, so the caller's message reads as it always did.
class PrintError : public std::runtime_error {
public:
    static constexpr int kInvalidValue = 380;   // a value the printer or the barcode cannot take
    static constexpr int kInvalidPicture = 481; // an empty or unreadable picture
    static constexpr int kPrinterError = 482;   // the job could not be made or was refused
    static constexpr int kNoPrinter = 484;      // no printer (nor PDF folder) is set up

    explicit PrintError(const QString& description, int number = kPrinterError)
        : std::runtime_error(description.toStdString()), description_(description), number_(number) {}

    const QString& description() const { return description_; }
    int number() const { return number_; }

private:
    QString description_;
    int number_;
};

// The paper a job is laid out on. A receipt roll has no fixed length: every page of a job is cut
// just below its lowest line (or picture), and a page never grows beyond `maxLengthMm`; what runs
// past that goes on to the next page.
struct PageSetup {
    double widthMm = 80;      // the roll or sheet width
    double maxLengthMm = 297; // the longest page
    double marginMm = 4;      // the border the head cannot print, on every side

    // From the installation settings "printer/paper_width_mm", "printer/page_length_mm" and
    // "printer/margin_mm"; a missing or unusable value keeps its default.
    static PageSetup fromSettings();

    // The printable area, whose top-left corner is (0, 0).
    double printableWidth() const { return (widthMm - 2 * marginMm) * kTwipsPerMm; }
    double printableHeight() const { return (maxLengthMm - 2 * marginMm) * kTwipsPerMm; }
};

// One thing put on paper.
struct PrintItem {
    enum Kind { Text, Picture, NewPage };
    Kind kind = Text;
    int page = 0;        // page of the job, from 0
    double x = 0, y = 0; // top-left corner, twips from the top-left of the printable area
    double width = 0;    // Text: the width of the text; Picture: the width it is drawn at
    double height = 0;   // Text: the line height of its font; Picture: the height it is drawn at
    QString text;        // Text: one line
    QString fontName;
    double fontSize = 0; // points
    bool bold = false;
    QImage picture; // Picture
};

// One print job: everything from the first item to EndDoc.
struct PrintJob {
    PageSetup setup;
    QList<PrintItem> items;
    int pages = 1;
    bool ended = false; // EndDoc delivered it

    // How far down the content of a page reaches, in twips from the top of the printable area.
    double bottomOf(int page) const;
    // The length of paper the job's pages take: the deepest page plus the margins, capped at the
    // longest page.
    double pageLengthMm() const;
};

// The printer, modelled on the classic printer object: a print position (CurrentX, CurrentY) in
// twips, a font, lines printed one below the other, pictures painted anywhere, and jobs closed by
// EndDoc. A job begins with its first Print, PaintPicture or NewPage.
//
// Every failure throws PrintError; the job in progress is then abandoned (nothing of it is printed)
// and the next Print starts a new job at (0, 0). Use it on the GUI thread only.
class Printer {
public:
    Printer();
    virtual ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // The font of the next lines. It stays as set from one job to the next.
    double FontSize() const { return fontSize_; }
    void setFontSize(double points);
    // The face as set; unset (or set empty), the printer's default: the setting "printer/font_name",
    // else the system's general font. Tickets set a fixed-pitch face of their own, sized per line
    // to the roll.
    QString FontName() const;
    void setFontName(const QString& name) { fontName_ = name; }
    bool FontBold() const { return bold_; }
    void setFontBold(bool bold) { bold_ = bold; }

    // The print position on the current page, twips from the top-left of the printable area.
    double CurrentX() const { return x_; }
    void setCurrentX(double twips) { x_ = twips; }
    double CurrentY() const { return y_; }
    void setCurrentY(double twips) { y_ = twips; }

    // The printable area of a page, in twips.
    double ScaleWidth() const { return setup().printableWidth(); }
    double ScaleHeight() const { return setup().printableHeight(); }
    // The page being printed, from 1.
    int Page() const { return job_ ? job_->pages : 1; }

    // Prints `text` at the print position, then moves to the start of the next line (CurrentX 0,
    // CurrentY down by the line height of the font). Each "\n" starts a new line. A line that would
    // run past the page bottom goes to the top of a new page instead. Text past the right edge is
    // cut off.
    void Print(const QString& text = QString());
    // Paints a picture with its top-left corner at (x, y); a negative width or height means the
    // picture's own size (its pixels at its own resolution). The print position does not move, and
    // the picture stays where it is put: what runs past the page bottom is cut off.
    void PaintPicture(const QImage& picture, double x, double y, double width = -1, double height = -1);
    // The size `text` takes in the current font: its widest line, and a line height per line.
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;
    // Ends the page: the print position goes to the top of the next one.
    void NewPage();
    // Ends the job and sends it to the printer. Nothing happens when no job is open.
    void EndDoc();
    // Abandons the job in progress: nothing of it is printed.
    void KillDoc();

    // The job in progress, if any.
    const PrintJob* openJob() const { return job_ ? &*job_ : nullptr; }
    // The page layout of the next job: the installation settings unless set here.
    void setPageSetup(const std::optional<PageSetup>& setup) { fixedSetup_ = setup; }
    PageSetup setup() const;

    // Draws the items of one page of a job on `painter`, whose device has `dpi` dots per inch, with
    // the top-left corner of the printable area at `origin` (device dots). Every printer draws a
    // job this way, so a rendered job is what the paper shows.
    static void paintPage(QPainter& painter, const PrintJob& job, int page, double dpi, QPointF origin);

protected:
    // Hooks of a printer. Any of them may throw PrintError.
    // A job begins (before its first item): find the printer or refuse.
    virtual void beginJob(const PrintJob&) {}
    // Every Print, PaintPicture and NewPage, and EndDoc of an open job, before it acts.
    virtual void operation() {}
    // EndDoc: put the job on paper.
    virtual void deliver(const PrintJob& job) = 0;
    // The job in progress was abandoned by KillDoc or a failure.
    virtual void abandoned(const PrintJob&) {}

    // Back to the default font, the page setup of the settings and (0, 0), as a new printer.
    void restoreDefaults();

private:
    template <class F> void act(F&& step);
    void ensureJob();
    void add(PrintItem item);
    void breakPage();
    void resetJob();

    double fontSize_ = 10;
    QString fontName_;
    bool bold_ = false;
    double x_ = 0, y_ = 0;
    std::optional<PageSetup> fixedSetup_;
    std::optional<PrintJob> job_;
};

// A printer that keeps what it is given, for tests: every job as a list of items, and the
// pictures of its jobs as they would come out of a thermal printer.
class RecordingPrinter : public Printer {
public:
    using Item = PrintItem;
    using Job = PrintJob;

    // A thermal head's 8 dots per millimetre.
    static constexpr double kThermalDpi = 203.2;

    // The jobs closed by EndDoc, in order.
    const QList<Job>& jobs() const { return jobs_; }
    // The jobs abandoned by a failure or KillDoc, with the items they had.
    const QList<Job>& abandonedJobs() const { return abandoned_; }
    // The operations (Print, PaintPicture, NewPage, EndDoc of an open job) since the last clear() or
    // failAfter().
    int operations() const { return operations_; }

    // From now on, `count` more operations succeed and every one after them throws PrintError with
    // this description and number; a negative count makes every operation succeed again.
    void failAfter(int count, const QString& description = "Printer error",
                   int number = PrintError::kPrinterError);

    // One page of a closed job as it comes out of the printer: the whole paper width and the page's
    // length, white, with its texts and pictures at their places. Null when there is no such job.
    QImage render(int jobIndex, double dpi = kThermalDpi, int page = 0) const;

    // Forgets every job and failure, abandons the open job unrecorded and restores the default font
    // and page setup.
    void clear();

protected:
    void operation() override;
    void deliver(const PrintJob& job) override { jobs_ << job; }
    void abandoned(const PrintJob& job) override { abandoned_ << job; }

private:
    QList<Job> jobs_;
    QList<Job> abandoned_;
    int operations_ = 0;
    int failAfter_ = -1;
    QString failText_;
    int failNumber_ = PrintError::kPrinterError;
};

// The installed printer: the one a test installed, else the program's own (the real QtPrinter,
// which the program installs at start with useQtPrinter). Throws PrintError when there is none.
Printer& printer();
// Installs a printer (not owned); nullptr goes back to the program's own.
void setPrinter(Printer* printer);
// The program's own printer (not owned). The real printer lives above the flows that print, with
// the windows (it needs the print system's dialogs module), so it is installed, not linked in.
void setDefaultPrinter(Printer* printer);

} // namespace media
