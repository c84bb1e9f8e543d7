#pragma once

#include "cellcodes.h"

#include <QList>
#include <QString>
#include <QStringList>

// The bet text of a ticket: "KS * 2,QH * 5". Sales send it, tickets store it, repeats read it back.
namespace bets {

// The quantity a stake text stands for: the whole number it begins with, 0 for an empty text.
qint64 quantity(const QString& text);

// One staked cell: its code, " * " and the quantity as a plain number ("KS * 2").
QString betitem(const QString& code, qint64 quantity);

// The items of every cell staked above 0, in index order, joined by "," with no blanks; the empty
// text without stakes. quantities[k] is the stake on cell codes.first() + k; extra entries past
// the board's last cell are not read.
QString betlist(const cells::CodeTable& codes, const QList<qint64>& quantities);

// One item read back from a bet text.
struct Bet {
    QString code;
    qint64 quantity = 0;
    bool operator==(const Bet&) const = default;
};

// Reads a bet text: split at ",", each item at the first "*", the code trimmed of blanks and the
// quantity taken from the number the rest begins with. An item without "*" is no bet and is skipped.
// A text longer than any ticket keeps (protocolfields::largestDetails) is not read: no bets.
QList<Bet> readbets(const QString& text);

// A bet placed back on a board.
struct Stake {
    int cell = 0;
    qint64 quantity = 0;
    bool operator==(const Stake&) const = default;
};

// The bets of a text whose codes are on the board, with their cells, in the order of the text.
// A code that is not on the board is left out: it never lands on another cell.
QList<Stake> stakes(const cells::CodeTable& codes, const QString& text);

// The list a stored bet text holds for a game: the text behind the game's tag ("DIGIT:", found
// without regard to case) up to a "|" or the end, or the whole text when it has no such tag, as
// the terminal's own sales store it.
QString listOf(const QString& text, const QString& gtype);

// A stored ticket's stakes as a board takes them back: the bets on its cells, in the order of the
// text, and the codes that are not on the board, which are left out. Items staking nothing (a
// quantity of 0 or less) add nothing and are dropped. A text longer than a ticket of the game keeps
// is not read: nothing is placed.
struct Placement {
    QList<Stake> stakes;
    QStringList skipped;
};
Placement placement(const cells::CodeTable& codes, const QString& gtype, const QString& text);

// The printed bet lines of a part of a three-part ticket (TC, RASI): every box with a stake text
// (0 included) makes an item "  CODE  *  0Q  " with the code from `codes`, one blank behind "*" for
// singles and two for doubles and triples, four items to a line.
struct BoxText {
    int cell = 0;
    QString text;
};
QStringList betlines(const cells::CodeTable& codes, cells::Part part, const QList<BoxText>& boxes);

} // namespace bets
