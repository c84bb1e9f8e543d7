#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The bet block of a duplicate ticket: which stored bet texts of a game it prints, under which
// heading, and how a text is cut into its printed lines.
namespace reprint {

// One bet part of a game's duplicate: the server's column holding its text, the line printed
// above its bets, the most items it can hold (its board's cells) and the most characters its sale's
// field takes.
struct BetPart {
    QString column;
    QString heading;
    int capacity = 0;
    int field = 0;
};

// The parts a game prints, in order; none for a game code (compared exactly) that has no block.
QList<BetPart> betParts(const QString& gtype);

// The printed lines of a bet text: the items cut at ",", each but the last followed by four
// blanks, four items a line. A text without "," is one item, whole; the last item of a longer
// text is cut to 20 characters. Nothing when the text holds more items than `capacity`, or is
// longer than any part's field (then it is not cut at all).
std::optional<QStringList> betLines(const QString& text, int capacity);

} // namespace reprint
