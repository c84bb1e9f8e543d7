#pragma once

#include "shared/bettext.h"
#include "shared/cellcodes.h"
#include "shared/protocolfields.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The rules of a "TC" ticket: its three bet lists (singles, doubles, triples), the tagged play
// details a ticket stores and a repeat reads back, its printed bet lines, and the jackpot texts of
// a result.
namespace tcbets {

using Part = cells::Part;

// Longest bet list a sale may send in one part: the protocol's field.
constexpr int kListField = protocolfields::length(protocolfields::Field::BetList);

// The list of one part: "code * quantity" of every box staked above 0, in index order, joined by
// ","; "" without bets. quantities[i] is the stake on cell i of the part.
QString betlist(Part part, const QList<qint64>& quantities);

// The play details of a ticket: "SC:" singles " | ", "DC:" doubles " | ", "TC:" triples, each part
// only when its list is not empty.
QString playdetails(const QString& singles, const QString& doubles, const QString& triples);

// The part texts cut back out of play details. A tag is searched without regard to case; the
// singles and doubles run to the next "|" (to the end when none follows), the triples to the end.
// Details longer than any TC ticket keeps are not cut: every part is empty.
struct PartTexts {
    QString singles, doubles, triples;
};
PartTexts splitdetails(const QString& details);

// One bet read back from a part text: the cell and the quantity.
struct Stake {
    int cell = 0;
    qint64 quantity = 0;
    bool operator==(const Stake&) const = default;
};
struct ReadBack {
    QList<Stake> stakes;
    QStringList skipped; // items without "*", or whose cell is not in the part (their codes)
};
// Reads a part text: items split at ",", each at its first "*"; the code and the quantity are read
// as leading numbers. An item whose cell lies outside the part is skipped, never staked elsewhere.
// A text longer than the part's field is not read at all.
ReadBack readpart(Part part, const QString& text);

// The printed bet lines of a part (bets::betlines with the game's codes).
using BoxText = bets::BoxText;
QStringList betlines(Part part, const QList<BoxText>& boxes);

// A result's jackpot code ("y2" to "y8" after trimming, exactly): its multiplier, or nothing.
std::optional<int> jackpot(const QVariant& code);
// "JACK=3X" for a jackpot; "" otherwise.
QString jackpottext(const QVariant& code);
// The panel's mark: "3X" for a jackpot, "N" otherwise.
QString jackpotmark(const QVariant& code);

} // namespace tcbets
