#include "ticketprinter.h"

#include "platform/media/code39.h"
#include "platform/media/printer.h"
#include "shared/formats.h"

namespace tx {

void TicketPrinter::print(const Ticket& t) {
    const games::TicketLayout& layout = t.game->ticket;
    media::Printer& p = media::printer();
    p.setFontSize(20);
    p.Print("    " + t.productLine);
    p.setFontSize(10);
    p.Print("ID: " + t.outletId + " Barcode: " + t.barcode);
    p.setFontSize(8);
    p.Print("Draw On:  " + fmt::screenDate(t.printedAt.date()) + layout.timeLabel + t.drawTime);
    p.Print(layout.gameLabel + "MRP: " + t.game->priceText() + layout.dnoLabel + fmt::plain(t.drawNo));
    if (t.fullPrint) {
        p.Print("Played Details:" + QString(46, '-'));
        printBetLines(t.items);
    }
    p.Print(QString(65, '-'));
    p.Print("     Qty.:" + t.quantity + QString(10, ' ') + "Amt Rs.:" + t.amount);
    p.Print(QString(65, '-'));
    p.Print("    PRINTED ON: " + fmt::screenDate(t.printedAt.date()) + " " + fmt::time12(t.printedAt.time()));
    const QImage bars = t.bars.valid() ? t.bars.get() : media::code39(fmt::trim(t.barcode));
    p.PaintPicture(bars, p.CurrentX(), p.CurrentY());
    for (int i = 0; i < layout.blankLines; ++i)
        p.Print("");
    p.Print(QString(17, ' ') + fmt::trim(t.barcode));
    p.EndDoc();
}

std::shared_future<QImage> TicketPrinter::drawBarcode(const QString& barcode) {
    // The printable width comes from the settings, read here: the worker touches nothing shared.
    media::Code39Style style;
    style.maxWidthMm = media::PageSetup::fromSettings().printableWidth() / media::kTwipsPerMm;
    return std::async(std::launch::async,
                      [text = fmt::trim(barcode), style] { return media::code39(text, style); })
        .share();
}

void TicketPrinter::printBetLines(const QList<std::pair<QString, qint64>>& items) {
    QStringList texts;
    for (const auto& [code, qty] : items)
        texts << "  " + code + "  * " + fmt::twoDigits(qty) + "  ";
    media::Printer& p = media::printer();
    for (int i = 0; i < texts.size(); i += 4)
        p.Print(texts.mid(i, 4).join(QString()));
}

} // namespace tx
