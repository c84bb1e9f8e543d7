/*
 * Builds the boards' code tables from symbol sets and translates between index and code both ways.
 * The helpers rankBySuit, lettered and numbers describe a board as axes, and the CodeTable
 * constructor multiplies these out once, into a list that code reads by position and a hash that
 * index searches. The tables are static locals, made on first use and shared by reference
 * afterwards. For lettered codes, letterindex works from the text alone and needs no table.
 */
#include "cellcodes.h"

namespace cells {

namespace {

// Symbol sets, built on first use so that a table can be made during any static initialisation.
const QStringList& suitsSHCD() {
    static const QStringList s = {"S", "H", "C", "D"};
    return s;
}
const QStringList& ranksAtoK() {
    static const QStringList s = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "T", "J", "Q", "K"};
    return s;
}
const QStringList& digits() {
    static const QStringList s = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    return s;
}
const QStringList& seriesAtoL() {
    static const QStringList s = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"};
    return s;
}

// Rank then suit, counted rank first: the 12-, 16- and 20-card boards.
CodeTable rankBySuit(const QStringList& ranks) {
    // The suit turns fastest: with ranks K, Q, J, index 5 is 1 * 4 + 1, so "QH".
    return CodeTable({{ranks, 0}, {suitsSHCD(), 1}});
}

// A series letter followed by n digits, counted as written.
CodeTable lettered(const QStringList& letters, int n) {
    // With n = 0 the loop adds nothing and the codes are the bare letters.
    QList<Axis> axes = {{letters, 0}};
    for (int i = 1; i <= n; ++i)
        axes.append({digits(), i});
    return CodeTable(axes);
}

// The leading digit counts most, so the index equals the number: "042" is at 42.
CodeTable numbers(int n) {
    QList<Axis> axes;
    for (int i = 0; i < n; ++i)
        axes.append({digits(), i});
    return CodeTable(axes);
}

} // namespace

CodeTable::CodeTable(const QList<Axis>& axes, int first) : first_(first) {
    // Without axes the table is empty; starting from 1 would give it one empty code. An axis
    // without symbols makes the count 0 too, so the remainder below is never taken by zero.
    qsizetype count = axes.isEmpty() ? 0 : 1;
    for (const Axis& a : axes)
        count *= a.symbols.size();
    codes_.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        // The least significant axis turns fastest.
        QStringList parts(axes.size());
        qsizetype rest = i;
        // Peels off one symbol per axis, the last axis first. For cell 75 of card120: 75 % 4 = 3
        // is H, 18 % 3 = 0 is J, 6 % 5 = 1 is "2" and 1 % 2 = 1 is B, placed as "JHB2".
        for (qsizetype k = axes.size() - 1; k >= 0; --k) {
            const QStringList& s = axes[k].symbols;
            // The places must be 0 to the number of axes less 1, each used once, as there is one
            // slot per axis.
            parts[axes[k].place] = s[rest % s.size()];
            rest /= s.size();
        }
        const QString code = parts.join(QString());
        // The codes must differ: a repeated one would overwrite the earlier index in the hash.
        indexes_.insert(code, first_ + int(i));
        codes_.append(code);
    }
}

QString CodeTable::code(int index) const {
    // On a board counting from 1, index 0 becomes -1 here and gives the empty text.
    const int i = index - first_;
    return i >= 0 && i < codes_.size() ? codes_[i] : QString();
}

std::optional<int> CodeTable::index(const QString& code) const {
    const auto it = indexes_.constFind(code);
    if (it == indexes_.constEnd()) return std::nullopt;
    return *it;
}

const CodeTable& card12() {
    static const CodeTable t = rankBySuit({"K", "Q", "J"});
    return t;
}

const CodeTable& card16() {
    static const CodeTable t = rankBySuit({"A", "K", "Q", "J"});
    return t;
}

const CodeTable& card20() {
    static const CodeTable t = rankBySuit({"A", "K", "Q", "J", "T"});
    return t;
}

const CodeTable& card52() {
    // Cell 0 is no stake cell: the board counts from 1.
    static const CodeTable t({{suitsSHCD(), 1}, {ranksAtoK(), 0}}, 1);
    return t;
}

const CodeTable& card120() {
    // Twelve columns per row: the jacks, queens and kings in the suit order C, D, S, H.
    static const CodeTable t(
        {{{"A", "B"}, 2}, {{"1", "2", "3", "4", "5"}, 3}, {{"J", "Q", "K"}, 0}, {{"C", "D", "S", "H"}, 1}});
    return t;
}

const CodeTable& digit() {
    // The first five letters with two digits make 5 * 100 cells; "B07" is at 107.
    static const CodeTable t = lettered(seriesAtoL().mid(0, 5), 2);
    return t;
}

const CodeTable& tccodes(Part part) {
    // The first call builds all three tables, whichever part is asked for.
    static const CodeTable singles = numbers(1), doubles = numbers(2), triples = numbers(3);
    switch (part) {
    case Part::Single:
        return singles;
    case Part::Double:
        return doubles;
    case Part::Triple:
        break;
    }
    return triples;
}

const CodeTable& rasicodes(Part part) {
    static const CodeTable singles = lettered(seriesAtoL(), 0), doubles = lettered(seriesAtoL(), 1),
                           triples = lettered(seriesAtoL(), 2);
    switch (part) {
    case Part::Single:
        return singles;
    case Part::Double:
        return doubles;
    case Part::Triple:
        break;
    }
    return triples;
}

const CodeTable* boardcodes(const QString& gtype) {
    if (gtype == "CARD12") return &card12();
    if (gtype == "CARD16") return &card16();
    if (gtype == "CARD20") return &card20();
    if (gtype == "CARD52") return &card52();
    if (gtype == "CARD120") return &card120();
    if (gtype == "DIGIT") return &digit();
    // TC and RASI end here as well: they have a table for each part, not one for the board.
    return nullptr;
}

std::optional<int> card12index(const QString& card) {
    return card12().index(card);
}
std::optional<int> card16index(const QString& card) {
    return card16().index(card);
}
std::optional<int> card20index(const QString& card) {
    return card20().index(card);
}
std::optional<int> card52index(const QString& card) {
    return card52().index(card);
}
std::optional<int> card120index(const QString& card) {
    return card120().index(card);
}

QString sinindex(const QString& ind) {
    // The whole text is compared with regard to case, so "a", "AB" and the empty text are not
    // found.
    const qsizetype i = seriesAtoL().indexOf(ind);
    return i < 0 ? QString() : QString::number(i);
}

std::optional<int> letterindex(const QString& code) {
    const QString series = sinindex(code.left(1));
    const QString number = code.mid(1);
    if (series.isEmpty() || number.size() > 2) return std::nullopt;
    // Without this check "BX5" would fail in toInt and come back as 0, the index of "A".
    for (const QChar c : number)
        if (c < '0' || c > '9') return std::nullopt;
    // Joining the texts shifts the series by the number of digits, so codes of different lengths
    // can share an index: "K" and "B0" both give 10. The caller must know which part it is
    // reading.
    return (series + number).toInt();
}

} // namespace cells
