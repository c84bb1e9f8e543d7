#include "screenticketprinter.h"

#include "platform/media/code39.h"
#include "platform/media/printer.h"
#include "shared/formats.h"
#include "ticketfit.h"

namespace tx {

namespace {
// Each game's own lines around the parts: the identity (at the larger size), the draw, the rule
// and the amount.
struct Head {
    QString id;
    QStringList draw;
    int rule; // the most dashes of the rule; it ends at the paper's edge
    QString amount;
};

Head headOf(const ScreenTicket& t) {
    const QString day = fmt::screenDate(t.printedAt.date());
    switch (t.game) {
    case ScreenGame::Rasi:
        return {"ID: " + t.outletId + " Barcode: " + t.barcode,
                {"Draw On:  " + day + "   DTIME: " + t.drawTime,
                 "GAME: RASI  MRP: " + t.price + "     DNO: " + fmt::plain(t.drawNo)},
                65,
                "     Play Rs.:" + t.amount};
    case ScreenGame::Tc:
        break;
    }
    return {"ID: " + t.outletId,
            {"Draw On:  " + day + QString(16, ' ') + "DNO: TC" + fmt::plain(t.drawNo),
             "GAME: Tripple Chance    DTIME: " + t.drawTime},
            61,
            "PLAY RS.:" + t.amount};
}

} // namespace

void ScreenTicketPrinter::print(const ScreenTicket& t) {
    const Head head = headOf(t);
    media::Printer& p = media::printer();
    p.setFontName(ticketFont());
    p.setFontBold(false);
    // The seven empty lines under the logo at the body's size, whatever the last job left: at that
    // size they are taller than the logo, so the identity never runs into it.
    p.setFontSize(8);
    if (!t.logo.isNull()) p.PaintPicture(t.logo, p.CurrentX(), p.CurrentY());
    for (int i = 0; i < 7; ++i)
        p.Print();
    // The sizes are 10 for the identity and 8 for the rest, smaller where a line would not fit the
    // roll; the rules and headings are runs of dashes that end at the edge at the size of the rest.
    struct Part {
        const QStringList& lines;
        QString word;
        int dashes;
    };
    const Part parts[] = {
        {t.singles, "Single:", 56}, {t.doubles, "Double:", 55}, {t.triples, "Tripple:", 55}};
    const QString printedOn =
        "    PRINTED ON: " + fmt::screenDate(t.printedAt.date()) + " " + fmt::time12(t.printedAt.time());
    const QString barcode = fmt::trim(t.barcode);
    QStringList body = head.draw;
    if (t.fullPrint)
        for (const Part& part : parts)
            body += part.lines;
    body << head.amount << printedOn;
    const QString barcodeLine = QString(17, ' ') + barcode;
    if (!t.note.isEmpty()) {
        fitFontSize(p, {t.note}, 8);
        p.Print(t.note);
    }
    fitFontSize(p, {head.id}, 10);
    p.Print(head.id);
    fitFontSize(p, body, 8);
    for (const QString& line : head.draw)
        p.Print(line);
    if (t.fullPrint) {
        for (const Part& part : parts) {
            if (part.lines.isEmpty()) continue;
            p.Print(dashRun(p, part.word, part.dashes));
            for (const QString& line : part.lines)
                p.Print(line);
        }
    }
    const QString rule = dashRun(p, {}, head.rule);
    p.Print(rule);
    p.Print(head.amount);
    p.Print(rule);
    p.Print(printedOn);
    // The four empty lines at the set size take the text below the bars.
    fitFontSize(p, {barcodeLine}, 8);
    printBars(p, media::code39(barcode), p.CurrentX(), 4);
    p.Print(barcodeLine);
    p.EndDoc();
}

} // namespace tx
