/*
 * Translates between the stakes on the cells of the three parts and the texts a ticket is stored
 * as. Writing and reading share the code tables of cells::rasicodes, so a cell index means the
 * same both ways. readdetails looks for tags first and sorts items by code length when it finds
 * none; codes that match no cell are collected in `skipped`.
 */
#include "rasibets.h"

#include "shared/formats.h"

namespace rasibets {

int fieldOf(Part part) {
    return part == Part::Triple ? kTripleField : kListField;
}

int cellsOf(Part part) {
    return cells::rasicodes(part).size();
}

QString betlist(Part part, const QList<qint64>& quantities) {
    return bets::betlist(cells::rasicodes(part), quantities);
}

// The bar after singles or doubles is written even when nothing follows: singles "A * 5" alone
// give "SCR:A * 5 | ". The reader cuts at the bar and trims the blank.
QString playdetails(const QString& singles, const QString& doubles, const QString& triples) {
    QString out;
    if (!singles.isEmpty()) out += "SCR:" + singles + " | ";
    if (!doubles.isEmpty()) out += "DCR:" + doubles + " | ";
    if (!triples.isEmpty()) out += "TCR:" + triples;
    return out;
}

QString autodetails(const QString& singles, const QString& doubles, const QString& triples) {
    QString out;
    for (const QString* list : {&singles, &doubles, &triples})
        if (!list->isEmpty()) out += *list + ";";
    return out;
}

const QList<bets::Stake>& Ticket::part(Part p) const {
    return p == Part::Single ? singles : p == Part::Double ? doubles : triples;
}

namespace {

// Indexed by the value of Part, so the order must stay singles, doubles, triples.
const char* const kTags[] = {"SCR:", "DCR:", "TCR:"};

// The text of a tagged part, or nothing when its tag is missing.
std::optional<QString> tagged(const QString& details, Part part) {
    const QString tag = kTags[int(part)];
    const qsizetype p = details.indexOf(tag, 0, Qt::CaseInsensitive);
    if (p < 0) return std::nullopt;
    const qsizetype from = p + tag.size();
    if (part == Part::Triple) return details.mid(from);
    // In "SCR:A * 5 | DCR:A0 * 2 | " the singles start at 4 and the bar is at 10, so six
    // characters are taken.
    const qsizetype bar = details.indexOf('|', from);
    return bar < 0 ? details.mid(from) : details.mid(from, bar - from);
}

QList<bets::Stake>& partOf(Ticket& t, Part p) {
    return p == Part::Single ? t.singles : p == Part::Double ? t.doubles : t.triples;
}

void place(Ticket& t, Part part, const bets::Bet& bet) {
    // The code is checked before the quantity: an unknown code is reported even with quantity 0,
    // while a known one without a positive quantity is dropped silently. A code that comes twice
    // gives two entries, not a sum.
    const std::optional<int> cell = cells::rasicodes(part).index(bet.code);
    if (!cell) {
        t.skipped << bet.code;
        return;
    }
    if (bet.quantity > 0) partOf(t, part).append({*cell, bet.quantity});
}

} // namespace

Ticket readdetails(const QString& details) {
    Ticket t;
    if (details.size() > protocolfields::largestDetails("RASI")) return t;
    bool anyTag = false;
    for (const Part part : {Part::Single, Part::Double, Part::Triple}) {
        const std::optional<QString> text = tagged(details, part);
        if (!text) continue;
        anyTag = true;
        for (const bets::Bet& bet : bets::readbets(fmt::trim(*text)))
            place(t, part, bet);
    }
    // One tag settles the form, even with an empty list behind it; otherwise tagged text would be
    // split again as bare items.
    if (anyTag) return t;
    // The bare form: lists ended by ";", each item belonging to the part of its code's length.
    for (const QString& list : details.split(';', Qt::SkipEmptyParts))
        for (const bets::Bet& bet : bets::readbets(fmt::trim(list))) {
            const qsizetype n = bet.code.size();
            // Checked before the cast below, as other lengths give no Part: "A" has 1 and becomes
            // part 0, "B05" has 3 and becomes part 2.
            if (n < 1 || n > 3) {
                t.skipped << bet.code;
                continue;
            }
            place(t, Part(n - 1), bet);
        }
    return t;
}

QStringList betlines(Part part, const QList<BoxText>& boxes) {
    return bets::betlines(cells::rasicodes(part), part, boxes);
}

std::optional<ResultCells> resultcells(const QString& result) {
    const QString r = fmt::trim(result);
    if (r.size() != 3 || !r[1].isDigit() || !r[2].isDigit()) return std::nullopt;
    const std::optional<int> triple = cells::rasicodes(Part::Triple).index(r);
    if (!triple) return std::nullopt;
    // The triple index holds the other two: "B05" is triple 105, so its double is 10 ("B0") and
    // its single 1 ("B").
    return ResultCells{*triple / 100, *triple / 10, *triple};
}

} // namespace rasibets
