#include "duplicate.h"

#include "app/fieldcheck.h"
#include "app/services.h"
#include "app/session.h"
#include "platform/media/code39.h"
#include "platform/media/printer.h"
#include "shared/formats.h"
#include "shared/protocolfields.h"
#include "shared/reprint.h"
#include "ticketfit.h"
#include "ticketlist.h"

#include <algorithm>

namespace tx {

namespace {

const QStringList kBetColumns{"played", "pur_sin", "pur_dbl", "pur_tpl"};
constexpr double kProductSize = 20;
constexpr double kIdentitySize = 10;
constexpr double kBodySize = 8;
constexpr double kBarcodeLeft = 250; // twips from the left margin
constexpr int kRuleDashes = 56;

// Bet lines are printed at the body size or, when a line would run past the roll, at the largest
// size at which every line of the part fits, so that no bet is cut off.
void printBetLines(media::Printer& p, const QStringList& lines) {
    fitFontSize(p, lines, kBodySize);
    for (const QString& line : lines)
        p.Print(line);
    p.setFontSize(kBodySize);
}

} // namespace

std::optional<DuplicateTicket> DuplicateTicket::find(const QString& barcode, const QString& loginId) {
    db::Recordset rs = app::session().serverdb().execute(
        "select TDATE, gametype, DRAW_MRP, tq, tamt, dr_no, played, pur_sin, pur_dbl, pur_tpl "
        "from trans_details where barcode = ? and rid = ?",
        {barcode, loginId});
    if (rs.eof()) return std::nullopt;
    DuplicateTicket t;
    t.day = rs["TDATE"].toDate();
    t.gametype = rs["gametype"].toString();
    t.price = listText(rs["DRAW_MRP"]);
    t.quantity = listText(rs["tq"]);
    t.amount = listText(rs["tamt"]);
    t.drawNo = listText(rs["dr_no"]);
    for (const QString& column : kBetColumns)
        if (const QString text = rs[column].toString(); !text.isEmpty()) t.bets.insert(column, text);
    // A part longer than its sale's field is no ticket's: it is refused before it is cut into lines.
    for (const reprint::BetPart& part : reprint::betParts(t.gametype)) {
        const QString why =
            protocolfields::readRefusal(barcode, t.bets.value(part.column).size(), part.field);
        if (!why.isEmpty()) throw db::DbError(why, app::kUnfitValue);
    }
    return t;
}

void DuplicateTicket::print(const QString& barcode, const QString& loginId, bool fullPrint,
                            const QDateTime& printedAt) const {
    media::Printer& p = media::printer();
    try {
        // A line that would run past the roll is printed smaller; a rule ends at the edge.
        const auto line = [&p](const QString& text, double points) {
            fitFontSize(p, {text}, points);
            p.Print(text);
        };
        line("    " + app::kProduct, kProductSize);
        line("ID: " + loginId, kIdentitySize);
        line("Draw On: " + fmt::screenDate(day) + QString(5, ' ') + "MRP:" + price, kBodySize);
        line("Draw No." + drawNo + QString(10, ' ') + "GAME: " + gametype, kBodySize);
        const auto rule = [&p](const QString& word, int dashes) {
            p.setFontSize(kBodySize);
            p.Print(dashRun(p, word, dashes));
        };
        if (fullPrint)
            for (const reprint::BetPart& part : reprint::betParts(gametype)) {
                const QString text = bets.value(part.column);
                if (text.isEmpty()) continue;
                const QString word = part.heading.left(part.heading.indexOf('-'));
                rule(word, int(part.heading.size() - word.size()));
                if (const std::optional<QStringList> lines = reprint::betLines(text, part.capacity))
                    printBetLines(p, *lines);
            }
        rule({}, kRuleDashes);
        line("  QTY.:" + quantity + QString(5, ' ') + "PLAY RS.:" + amount, kBodySize);
        rule({}, kRuleDashes);
        line("  PRINT:" + fmt::screenDate(printedAt.date()) + " " + fmt::time12(printedAt.time()), kBodySize);
        line("  This is Duplicate Ticket of Orginal!!!", kBodySize);
        media::Code39Style style;
        style.maxWidthMm = (p.ScaleWidth() - kBarcodeLeft) / media::kTwipsPerMm;
        p.setFontSize(kBodySize);
        printBars(p, media::code39(fmt::trim(barcode), style), kBarcodeLeft, 3);
        p.EndDoc();
    } catch (...) {
        p.KillDoc();
        throw;
    }
}

} // namespace tx
