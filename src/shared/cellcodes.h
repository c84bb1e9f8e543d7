#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Cell codes: every bettable cell of a board has an index (its place on the board) and a code,
// which bet texts, results and repeats use. Each board's codes are the product of a few symbol
// sets (ranks, suits, halves, rows, series letters, digits), so one table type serves them all.
// A code that is not on a board is not found: it never stands for a real cell.
namespace cells {

// One symbol set of a code. `place` is where its symbol stands in the code text (0 first), so
// that a code can be written in another order than the index counts in ("AS": the rank is
// written first, while the 52-card board counts suit first).
struct Axis {
    QStringList symbols;
    int place = 0;
};

class CodeTable {
public:
    // Axes from the one that counts most in the index to the one that counts least: index =
    // first + the mixed-radix number of the symbols' positions.
    explicit CodeTable(const QList<Axis>& axes, int first = 0);

    int first() const { return first_; }
    int last() const { return first_ + int(codes_.size()) - 1; }
    int size() const { return int(codes_.size()); }

    // The code of a cell; the empty text for an index that is not on the board (the boards'
    // `card_name`).
    QString code(int index) const;
    // The index of a code, compared whole and with regard to case; nothing for a code that is
    // not on the board.
    std::optional<int> index(const QString& code) const;
    bool contains(const QString& code) const { return index(code).has_value(); }

private:
    QStringList codes_;
    QHash<QString, int> indexes_;
    int first_;
};

// The boards' code tables.
const CodeTable& card12();  // 0 "KS" .. 11 "JD": ranks K, Q, J by suits S, H, C, D
const CodeTable& card16();  // 0 "AS" .. 15 "JD": ranks A, K, Q, J
const CodeTable& card20();  // 0 "AS" .. 19 "TD": ranks A, K, Q, J, T
const CodeTable& card52();  // 1 "AS" .. 52 "KD": suits S, H, C, D by ranks A to K
const CodeTable& card120(); // 0 "JCA1" .. 119 "KHB5": half, row, then the 12 cards
const CodeTable& digit();   // 0 "A00" .. 499 "E99"

// The three parts of a "TC" or "RASI" ticket.
enum class Part { Single, Double, Triple };
const CodeTable& tccodes(Part part);   // "0".."9", "00".."99", "000".."999"; index = number
const CodeTable& rasicodes(Part part); // "A".."L", "A0".."L9", "A00".."L99"

// The table of a lobby board's game ("CARD12", ..., "DIGIT"); nullptr for any other game code.
const CodeTable* boardcodes(const QString& gtype);

// Code-to-index lookups of the lobby's boards.
std::optional<int> card12index(const QString& card);
std::optional<int> card16index(const QString& card);
std::optional<int> card20index(const QString& card);
std::optional<int> card52index(const QString& card);
std::optional<int> card120index(const QString& card);

// Number of a series letter as a text: "A" -> "0" .. "L" -> "11"; the empty text for anything else.
QString sinindex(const QString& ind);
// Index of a lettered code: the series number written in front of the digits and read as a
// number ("B05" -> 105, "A05" -> 5, "L99" -> 1199, "K" -> 10). Nothing unless the code is a
// series letter "A" to "L" followed by at most two digits.
std::optional<int> letterindex(const QString& code);

} // namespace cells
