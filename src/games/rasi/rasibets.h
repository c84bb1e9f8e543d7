#pragma once

#include "shared/bettext.h"
#include "shared/cellcodes.h"
#include "shared/protocolfields.h"

#include <QList>
#include <QString>
#include <QStringList>

// The rules of a "RASI" ticket: its three bet lists (singles "A".."L", doubles "A0".."L9", triples
// "A00".."L99"), the tagged play details a sold ticket stores, the bare text an automatic sale
// stores, the readers that put a stored ticket back on the screen, and its printed bet lines.
namespace rasibets {

using Part = cells::Part;

// Characters the sale's fields take: singles and doubles 8000, triples 12000.
constexpr int kListField = protocolfields::length(protocolfields::Field::BetList);
constexpr int kTripleField = protocolfields::length(protocolfields::Field::RasiTriples);
int fieldOf(Part part);

// The cells of each part: 12 singles, 120 doubles, 1200 triples.
int cellsOf(Part part);

// The list of one part: "code * quantity" of every cell staked above 0, in index order, joined by
// ","; "" without bets. quantities[i] is the stake on cell i of the part.
QString betlist(Part part, const QList<qint64>& quantities);

// The play details of a sold ticket: "SCR:" singles " | ", "DCR:" doubles " | ", "TCR:" triples,
// each part only when its list is not empty.
QString playdetails(const QString& singles, const QString& doubles, const QString& triples);
// The bare text an automatic sale stores: each list that is not empty followed by ";".
QString autodetails(const QString& singles, const QString& doubles, const QString& triples);

// The stakes a stored ticket holds, by part, and the items that name no cell of their part (left
// out, never staked on another cell). Both stored forms are read: the tagged one (tags found
// without regard to case; singles and doubles run to the next "|", triples to the end) and the
// bare one of an automatic sale, whose items go to the part their code belongs to. Details longer
// than any RASI ticket keeps are not read at all.
struct Ticket {
    QList<bets::Stake> singles, doubles, triples;
    QStringList skipped;
    const QList<bets::Stake>& part(Part p) const;
};
Ticket readdetails(const QString& details);

// The printed bet lines of a part (bets::betlines with the game's codes).
using BoxText = bets::BoxText;
QStringList betlines(Part part, const QList<BoxText>& boxes);

// The cells of a result text ("B05"): the single, double and triple it names; nothing unless it
// is a letter "A" to "L" and two digits.
struct ResultCells {
    int single = 0, dbl = 0, triple = 0;
};
std::optional<ResultCells> resultcells(const QString& result);

} // namespace rasibets
