#include "platform/media/printer.h"

#include "platform/os/settings.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace media {
namespace {

Printer* installed = nullptr; // a test's
Printer* fallback = nullptr;  // the program's own, once it installs one

constexpr double kMetresPerInch = 0.0254;

double settingMm(const QString& key, double fallback) {
    bool ok = false;
    const double value = os::settings().value(key).trimmed().toDouble(&ok);
    return ok && std::isfinite(value) && value >= 0 ? value : fallback;
}

QFont fontOf(const QString& family, double points, bool bold) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Font metrics taken on a device of 1440 dots per inch are in twips, whatever prints them later.
// A ticket measures and prints its lines in the same few fonts: the metrics of the last fonts asked
// for are kept, as they cannot change on this one device.
QFontMetricsF twipMetrics(const QString& family, double points, bool bold) {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        const int dotsPerMetre = qRound(kTwipsPerInch / kMetresPerInch);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    struct Kept {
        QString family;
        double points;
        bool bold;
        QFontMetricsF metrics;
    };
    thread_local std::vector<Kept> kept;
    for (const Kept& k : kept)
        if (k.points == points && k.bold == bold && k.family == family) return k.metrics;
    QFontMetricsF metrics(fontOf(family, points, bold), &device);
    constexpr size_t kKept = 16;
    if (kept.size() == kKept) kept.erase(kept.begin());
    kept.push_back({family, points, bold, metrics});
    return metrics;
}

// A line's width in twips in a font. A ticket measures each line to fit it to the paper and then
// prints it: the last widths taken are kept, so that a line is laid out once.
double lineWidth(const QString& family, double points, bool bold, const QFontMetricsF& metrics,
                 const QString& line) {
    struct Width {
        QString family;
        double points = 0; // never a font's size: an empty place matches nothing
        bool bold = false;
        QString line;
        double width = 0;
    };
    thread_local std::array<Width, 8> kept;
    thread_local size_t next = 0;
    for (const Width& w : kept)
        if (w.points == points && w.bold == bold && w.line == line && w.family == family) return w.width;
    const double width = metrics.horizontalAdvance(line);
    kept[next++ % kept.size()] = {family, points, bold, line, width};
    return width;
}

// A picture's own size in twips: its pixels at its own resolution (96 dpi when it names none).
QSizeF ownSize(const QImage& picture) {
    const double dpmX = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() : 96 / kMetresPerInch;
    const double dpmY = picture.dotsPerMeterY() > 0 ? picture.dotsPerMeterY() : 96 / kMetresPerInch;
    const double twipsPerMetre = kTwipsPerInch / kMetresPerInch;
    return {picture.width() / dpmX * twipsPerMetre, picture.height() / dpmY * twipsPerMetre};
}

} // namespace

PageSetup PageSetup::fromSettings() {
    PageSetup setup;
    const PageSetup defaults;
    setup.widthMm = settingMm("printer/paper_width_mm", defaults.widthMm);
    setup.maxLengthMm = settingMm("printer/page_length_mm", defaults.maxLengthMm);
    setup.marginMm = settingMm("printer/margin_mm", defaults.marginMm);
    // A page needs some room to print on; a value that leaves none is a typing error.
    if (setup.widthMm < 20) setup.widthMm = defaults.widthMm;
    if (setup.maxLengthMm < 20) setup.maxLengthMm = defaults.maxLengthMm;
    if (2 * setup.marginMm > std::min(setup.widthMm, setup.maxLengthMm) - 10)
        setup.marginMm = std::min(defaults.marginMm, (std::min(setup.widthMm, setup.maxLengthMm) - 10) / 2);
    return setup;
}

double PrintJob::bottomOf(int page) const {
    double bottom = 0;
    for (const PrintItem& item : items)
        if (item.page == page && item.kind != PrintItem::NewPage)
            bottom = std::max(bottom, item.y + item.height);
    return bottom;
}

double PrintJob::pageLengthMm() const {
    double deepest = 0;
    for (int page = 0; page < pages; ++page)
        deepest = std::max(deepest, bottomOf(page));
    // Ten millimetres at least, so that even an empty page is a page.
    const double length = std::max(deepest / kTwipsPerMm + 2 * setup.marginMm, 10.0);
    return std::min(length, setup.maxLengthMm);
}

Printer::Printer() = default;
Printer::~Printer() = default;

void Printer::setFontSize(double points) {
    if (!(points > 0) || points > 1000)
        throw PrintError(QString("Invalid font size %1").arg(points), PrintError::kInvalidValue);
    fontSize_ = points;
}

QString Printer::FontName() const {
    if (!fontName_.isEmpty()) return fontName_;
    const QString configured = os::settings().value("printer/font_name").trimmed();
    return configured.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont).family() : configured;
}

PageSetup Printer::setup() const {
    if (job_) return job_->setup;
    return fixedSetup_ ? *fixedSetup_ : PageSetup::fromSettings();
}

double Printer::TextWidth(const QString& text) const {
    const QString family = FontName();
    const QFontMetricsF metrics = twipMetrics(family, fontSize_, bold_);
    double widest = 0;
    for (const QString& line : text.split('\n'))
        widest = std::max(widest, lineWidth(family, fontSize_, bold_, metrics, line));
    return widest;
}

double Printer::TextHeight(const QString& text) const {
    return twipMetrics(FontName(), fontSize_, bold_).lineSpacing() * (text.count('\n') + 1);
}

// Runs one printer operation; a failure abandons the job, so that the next one starts clean.
template <class F> void Printer::act(F&& step) {
    try {
        step();
    } catch (...) {
        KillDoc();
        throw;
    }
}

void Printer::ensureJob() {
    if (job_) return;
    PrintJob job;
    job.setup = fixedSetup_ ? *fixedSetup_ : PageSetup::fromSettings();
    beginJob(job);
    job_ = std::move(job);
}

void Printer::add(PrintItem item) {
    item.page = job_->pages - 1;
    job_->items << std::move(item);
}

void Printer::breakPage() {
    job_->pages += 1;
    PrintItem item;
    item.kind = PrintItem::NewPage;
    add(item);
    x_ = 0;
    y_ = 0;
}

void Printer::resetJob() {
    job_.reset();
    x_ = 0;
    y_ = 0;
}

void Printer::Print(const QString& text) {
    act([&] {
        operation();
        ensureJob();
        const QString family = FontName();
        const QFontMetricsF metrics = twipMetrics(family, fontSize_, bold_);
        const double lineHeight = metrics.lineSpacing();
        for (QString line : text.split('\n')) {
            line.remove('\r');
            // A line that does not fit below goes on the next page; the first line of a page
            // always prints, however tall, so that nothing is ever dropped.
            if (y_ > 0 && y_ + lineHeight > job_->setup.printableHeight()) breakPage();
            PrintItem item;
            item.kind = PrintItem::Text;
            item.x = x_;
            item.y = y_;
            item.width = lineWidth(family, fontSize_, bold_, metrics, line);
            item.height = lineHeight;
            item.text = line;
            item.fontName = family;
            item.fontSize = fontSize_;
            item.bold = bold_;
            add(std::move(item));
            x_ = 0;
            y_ += lineHeight;
        }
    });
}

void Printer::PaintPicture(const QImage& picture, double x, double y, double width, double height) {
    act([&] {
        operation();
        if (picture.isNull()) throw PrintError("Invalid picture", PrintError::kInvalidPicture);
        ensureJob();
        const QSizeF own = ownSize(picture);
        PrintItem item;
        item.kind = PrintItem::Picture;
        item.x = x;
        item.y = y;
        item.width = width < 0 ? own.width() : width;
        item.height = height < 0 ? own.height() : height;
        item.picture = picture;
        add(std::move(item));
    });
}

void Printer::NewPage() {
    act([&] {
        operation();
        ensureJob();
        breakPage();
    });
}

void Printer::EndDoc() {
    if (!job_) return;
    act([&] {
        operation();
        job_->ended = true;
        deliver(*job_);
        resetJob();
    });
}

void Printer::KillDoc() {
    if (!job_) return;
    PrintJob job = std::move(*job_);
    job.ended = false;
    resetJob();
    abandoned(job);
}

void Printer::restoreDefaults() {
    fixedSetup_.reset();
    fontSize_ = 10;
    fontName_.clear();
    bold_ = false;
    x_ = 0;
    y_ = 0;
}

void Printer::paintPage(QPainter& painter, const PrintJob& job, int page, double dpi, QPointF origin) {
    const double dots = dpi / kTwipsPerInch; // device dots per twip
    const double deviceDpi = painter.device()->logicalDpiY();
    painter.save();
    painter.setClipRect(
        QRectF(origin, QSizeF(job.setup.printableWidth() * dots, job.setup.printableHeight() * dots)));
    // Bars must keep hard edges: a blurred barcode scans badly.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setPen(Qt::black);
    for (const PrintItem& item : job.items) {
        if (item.page != page) continue;
        const QPointF at(origin.x() + item.x * dots, origin.y() + item.y * dots);
        if (item.kind == PrintItem::Text) {
            // Points are converted with the device's own (rounded) resolution; correct for it so
            // that the type has its true size.
            painter.setFont(fontOf(item.fontName, item.fontSize * dpi / deviceDpi, item.bold));
            const QFontMetricsF metrics(painter.font(), painter.device());
            painter.drawText(QPointF(at.x(), at.y() + metrics.ascent()), item.text);
        } else if (item.kind == PrintItem::Picture) {
            painter.drawImage(QRectF(at, QSizeF(item.width * dots, item.height * dots)), item.picture);
        }
    }
    painter.restore();
}

void RecordingPrinter::operation() {
    ++operations_;
    if (failAfter_ >= 0 && operations_ > failAfter_) throw PrintError(failText_, failNumber_);
}

void RecordingPrinter::failAfter(int count, const QString& description, int number) {
    failAfter_ = count;
    failText_ = description;
    failNumber_ = number;
    operations_ = 0;
}

QImage RecordingPrinter::render(int jobIndex, double dpi, int page) const {
    if (jobIndex < 0 || jobIndex >= jobs_.size() || !(dpi > 0)) return {};
    const Job& job = jobs_[jobIndex];
    if (page < 0 || page >= job.pages) return {};
    const double dotsPerMm = dpi / 25.4;
    QImage image(std::ceil(job.setup.widthMm * dotsPerMm), std::ceil(job.pageLengthMm() * dotsPerMm),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / kMetresPerInch));
    image.setDotsPerMeterY(qRound(dpi / kMetresPerInch));
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, job, page, dpi,
              QPointF(job.setup.marginMm * dotsPerMm, job.setup.marginMm * dotsPerMm));
    return image;
}

void RecordingPrinter::clear() {
    KillDoc();
    jobs_.clear();
    abandoned_.clear();
    operations_ = 0;
    failAfter_ = -1;
    restoreDefaults();
}

Printer& printer() {
    if (installed) return *installed;
    if (fallback) return *fallback;
    throw PrintError("No printer is installed");
}

void setDefaultPrinter(Printer* printer) {
    fallback = printer;
}

void setPrinter(Printer* printer) {
    installed = printer;
}

} // namespace media
