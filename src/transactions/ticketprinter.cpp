#include "ticketprinter.h"

#include "platform/media/code39.h"
#include "platform/media/printer.h"
#include "shared/formats.h"
#include "ticketfit.h"

#include <QThreadPool>
#include <algorithm>
#include <memory>

namespace tx {
namespace {

constexpr double kProductSize = 20;
constexpr double kIdentitySize = 10;
constexpr double kBodySize = 8;
// Four bet items a line.
constexpr int kItemsPerLine = 4;

void printFitted(media::Printer& p, const QString& line, double points) {
    fitFontSize(p, {line}, points);
    p.Print(line);
}

// The rule across the ticket: as many dashes as the paper holds at the body size.
QString rule(media::Printer& p) {
    p.setFontSize(kBodySize);
    int length = std::max(1, int(p.ScaleWidth() / std::max(p.TextWidth("-"), 1.0)));
    while (length > 1 && p.TextWidth(QString(length, '-')) > p.ScaleWidth())
        --length;
    return QString(length, '-');
}

} // namespace

void TicketPrinter::print(const Ticket& t) {
    const games::TicketLayout& layout = t.game->ticket;
    media::Printer& p = media::printer();
    p.setFontName(ticketFont());
    p.setFontBold(false);
    const QString line = rule(p);
    printFitted(p, "    " + t.productLine, kProductSize);
    if (!t.note.isEmpty()) printFitted(p, t.note, kBodySize);
    printFitted(p, "ID: " + t.outletId + " Barcode: " + t.barcode, kIdentitySize);
    printFitted(p, "Draw On:  " + fmt::screenDate(t.printedAt.date()) + layout.timeLabel + t.drawTime,
                kBodySize);
    printFitted(p, layout.gameLabel + "MRP: " + t.game->priceText() + layout.dnoLabel + fmt::plain(t.drawNo),
                kBodySize);
    if (t.fullPrint && !t.items.isEmpty()) {
        // As long as the rule less the game's few, as it always was.
        const QString& title = layout.betHeading;
        printFitted(
            p, title + QString(std::max<int>(int(line.size() - title.size()) - layout.headingShort, 1), '-'),
            kBodySize);
        printBetLines(t.items, layout.starGap);
    }
    printFitted(p, line, kBodySize);
    printFitted(p, "     Qty.:" + t.quantity + QString(10, ' ') + "Amt Rs.:" + t.amount, kBodySize);
    printFitted(p, line, kBodySize);
    printFitted(
        p, "    PRINTED ON: " + fmt::screenDate(t.printedAt.date()) + " " + fmt::time12(t.printedAt.time()),
        kBodySize);
    const QImage bars = t.bars.valid() ? t.bars.get() : media::code39(fmt::trim(t.barcode));
    p.setFontSize(kBodySize);
    printBars(p, bars, p.CurrentX(), layout.blankLines);
    printFitted(p, QString(17, ' ') + fmt::trim(t.barcode), kBodySize);
    p.EndDoc();
}

std::shared_future<QImage> TicketPrinter::drawBarcode(const QString& barcode) {
    // The printable width comes from the settings, read here: the worker touches nothing shared.
    media::Code39Style style;
    style.maxWidthMm = media::PageSetup::fromSettings().printableWidth() / media::kTwipsPerMm;
    // One worker kept for the life of the program: starting a thread for every ticket cost more
    // than the picture's wait for the disk saved.
    static QThreadPool& worker = []() -> QThreadPool& {
        static QThreadPool pool;
        pool.setMaxThreadCount(1);
        pool.setExpiryTimeout(-1);
        return pool;
    }();
    auto picture = std::make_shared<std::promise<QImage>>();
    std::shared_future<QImage> out = picture->get_future().share();
    worker.start([picture, text = fmt::trim(barcode), style] {
        try {
            picture->set_value(media::code39(text, style));
        } catch (...) {
            picture->set_exception(std::current_exception());
        }
    });
    return out;
}

void TicketPrinter::printBetLines(const QList<std::pair<QString, qint64>>& items, const QString& starGap) {
    // Every item ends with two blanks, so neighbours on a line stand four blanks apart whatever
    // the length of the code or the quantity.
    QStringList texts;
    for (const auto& [code, qty] : items)
        texts << "  " + code + "  *" + starGap + fmt::twoDigits(qty) + "  ";
    QStringList lines;
    for (int i = 0; i < texts.size(); i += kItemsPerLine)
        lines << texts.mid(i, kItemsPerLine).join(QString());
    // One size for all of them, so that a column runs straight down the ticket.
    media::Printer& p = media::printer();
    p.setFontName(ticketFont());
    fitFontSize(p, lines, kBodySize);
    for (const QString& line : lines)
        p.Print(line);
}

ClaimReceipt ClaimReceipt::of(Form form, const QString& outletId, const QString& barcode, double won,
                              const QString& status, const QDateTime& now) {
    ClaimReceipt r{form, outletId, barcode, won, status};
    if (form == Form::Lobby) r.claimedOn = fmt::screenDate(now.date()) + " " + fmt::time12(now.time());
    return r;
}

void TicketPrinter::printClaim(const ClaimReceipt& r) {
    const bool lobby = r.form == ClaimReceipt::Form::Lobby;
    const QStringList lines = {"Claimed ID:" + r.outletId + (lobby ? "TNO.:" : "TNO:") + r.barcode,
                               "Claimed Amount:" + QString(" ") + "Total=Rs." + fmt::number(r.won),
                               "Claimed On " + r.claimedOn};
    media::Printer& p = media::printer();
    p.setFontName(ticketFont());
    p.setFontBold(false);
    // One size for the three lines, the largest up to the ticket's identity line that fits the roll.
    fitFontSize(p, lines, kIdentitySize);
    for (const QString& line : lines)
        p.Print(line);
    p.EndDoc();
}

} // namespace tx
