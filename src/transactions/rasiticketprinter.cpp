/*
 * Prints one RASI ticket from top to bottom: logo, ids and draw, the bet lines if wanted, the
 * amount, the print time, and the barcode as a picture with its text below. The page is built in
 * print order through the shared printer, so moving a call moves its place on the ticket.
 */
#include "rasiticketprinter.h"

#include "platform/media/code39.h"
#include "platform/media/printer.h"
#include "shared/formats.h"

#include <QFontDatabase>

namespace tx {

namespace {
// The bet lines are laid out in columns of blanks, which line up only in a fixed-pitch face.
QString ticketFont() {
    // Worked out on the first call and kept. The font database needs a running QGuiApplication,
    // which a constant set up at program start would come before.
    static const QString family = [] {
        const QString preferred = "DejaVu Sans Mono";
        return QFontDatabase::hasFamily(preferred)
                   ? preferred
                   : QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    }();
    return family;
}
const QString kRule = QString(65, '-');
} // namespace

void RasiTicketPrinter::print(const RasiTicket& t) {
    media::Printer& p = media::printer();
    p.setFontName(ticketFont());
    p.setFontBold(false);
    if (!t.logo.isNull()) p.PaintPicture(t.logo, p.CurrentX(), p.CurrentY());
    // Fed with or without a logo, so the text starts after the same seven lines either way.
    for (int i = 0; i < 7; ++i)
        p.Print();
    p.setFontSize(10);
    p.Print("ID: " + t.outletId + " Barcode: " + t.barcode);
    p.setFontSize(8);
    p.Print("Draw On:  " + fmt::screenDate(t.printedAt.date()) + "   DTIME: " + t.drawTime);
    p.Print("GAME: RASI  MRP: " + t.price + "     DNO: " + fmt::plain(t.drawNo));
    if (t.fullPrint) {
        const struct {
            const QStringList& lines;
            QString heading;
        } parts[] = {{t.singles, "Single:" + QString(56, '-')},
                     {t.doubles, "Double:" + QString(55, '-')},
                     {t.triples, "Tripple:" + QString(55, '-')}};
        // A part without bets prints neither heading nor lines.
        for (const auto& part : parts) {
            if (part.lines.isEmpty()) continue;
            p.Print(part.heading);
            for (const QString& line : part.lines)
                p.Print(line);
        }
    }
    p.Print(kRule);
    p.Print("     Play Rs.:" + t.amount);
    p.Print(kRule);
    p.Print("    PRINTED ON: " + fmt::screenDate(t.printedAt.date()) + " " + fmt::time12(t.printedAt.time()));
    // Trimmed once, so that the bars and the text under them carry the same characters.
    const QString barcode = fmt::trim(t.barcode);
    p.PaintPicture(media::code39(barcode), p.CurrentX(), p.CurrentY());
    for (int i = 0; i < 4; ++i)
        p.Print();
    p.Print(QString(17, ' ') + barcode);
    p.EndDoc();
}

} // namespace tx
