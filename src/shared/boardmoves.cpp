/*
 * Works out where each arrow key takes the focus on a board and stores the answers for quick
 * lookup. A board is first described as a Screen, the boxes in the order they are seen. MoveTable
 * then derives the moves with across and along, applies the board's own exceptions, and lays the
 * result out by kind, index and key for target to read. The order matters: exceptions have to come
 * after the derived moves they override and before the layout. The board functions each build
 * their tables once, on first use, and hand out references to them.
 */
#include "boardmoves.h"

#include "card120rules.h"
#include "digitrules.h"

#include <array>

namespace boardmoves {

namespace {

using Slot = std::optional<Box>;

std::optional<Box> firstIn(const QList<Slot>& line) {
    for (const Slot& s : line)
        if (s) return s;
    return std::nullopt;
}

std::optional<Box> lastIn(const QList<Slot>& line) {
    for (qsizetype i = line.size() - 1; i >= 0; --i)
        if (line[i]) return line[i];
    return std::nullopt;
}

// Lines may differ in length; a slot past the end of a shorter line counts as a gap.
Slot at(const Screen& screen, qsizetype line, qsizetype slot) {
    return slot < screen[line].size() ? screen[line][slot] : std::nullopt;
}

// Along the line; past its end into the next line that holds a box (dir 1: the one below, its
// first box; dir -1: the one above, its last box); the outermost line wraps onto itself or stops.
Slot across(const Screen& screen, qsizetype line, qsizetype slot, int dir, Ends ends) {
    const QList<Slot>& here = screen[line];
    for (qsizetype s = slot + dir; s >= 0 && s < here.size(); s += dir)
        if (here[s]) return here[s];
    // Lines that hold only gaps are passed over.
    for (qsizetype l = line + dir; l >= 0 && l < screen.size(); l += dir)
        if (const Slot b = dir > 0 ? firstIn(screen[l]) : lastIn(screen[l])) return b;
    if (ends == Ends::Stop) return std::nullopt;
    // This can be the very box the move started from, when it is alone on its line; add discards
    // such a move.
    return dir > 0 ? firstIn(here) : lastIn(here);
}

// Along the screen column, wrapping from one end to the other or stopping at it.
Slot along(const Screen& screen, qsizetype line, qsizetype slot, int dir, Ends ends) {
    const qsizetype n = screen.size();
    // k stops short of n, so the search never comes back to its own line. Gaps in the column are
    // stepped over.
    for (qsizetype k = 1; k < n; ++k) {
        const qsizetype l = line + dir * k;
        if (ends == Ends::Stop && (l < 0 || l >= n)) break;
        if (const Slot b = at(screen, (l % n + n) % n, slot)) return b;
    }
    return std::nullopt;
}

} // namespace

// Boxes are numbered by grid row and column, not by their place on screen: with rowsdown {2, 1, 0}
// the top line ends in row box boxfirst + 2.
Screen linescreen(const lineboxes::LineGrid& grid, const QList<int>& rowsdown,
                  const QList<int>& columnsacross, int boxfirst) {
    Screen screen;
    for (int r : rowsdown) {
        QList<Slot> line;
        for (int c : columnsacross)
            line << cell(grid.cell(r, c));
        line << rowbox(boxfirst + r);
        screen << line;
    }
    QList<Slot> bottom;
    for (int c : columnsacross)
        bottom << columnbox(boxfirst + c);
    // The gap keeps the bottom line as long as the others. Going down the row-box column passes
    // over it.
    bottom << std::nullopt;
    screen << bottom;
    return screen;
}

MoveTable::MoveTable(const Screen& screen, const QList<MoveChange>& changes, Ends ends) {
    Moves moves;
    add(moves, screen, ends);
    change(moves, changes);
    lay(moves);
}

MoveTable::MoveTable(const QList<Screen>& screens, Ends ends, const QList<MoveChange>& changes) {
    Moves moves;
    for (const Screen& screen : screens)
        add(moves, screen, ends);
    change(moves, changes);
    lay(moves);
}

// A change with a target replaces the derived move or adds one; a change without a target erases
// it, so target finds nothing there. For the same box and key the last change wins.
void MoveTable::change(Moves& moves, const QList<MoveChange>& changes) {
    for (const MoveChange& c : changes) {
        if (c.to)
            moves[{c.from, c.key}] = *c.to;
        else
            moves.erase({c.from, c.key});
    }
}

void MoveTable::add(Moves& moves, const Screen& screen, Ends ends) {
    for (qsizetype l = 0; l < screen.size(); ++l)
        for (qsizetype s = 0; s < screen[l].size(); ++s) {
            const Slot from = screen[l][s];
            if (!from) continue;
            const std::pair<int, Slot> targets[] = {{KeyLeft, across(screen, l, s, -1, ends)},
                                                    {KeyRight, across(screen, l, s, 1, ends)},
                                                    {KeyUp, along(screen, l, s, -1, ends)},
                                                    {KeyDown, along(screen, l, s, 1, ends)}};
            // Only real moves are stored. A missing entry is how "the focus stays" is expressed,
            // for a stop at the edge as well as for a move back onto the same box.
            for (const auto& [key, to] : targets)
                if (to && *to != *from) moves[{*from, key}] = *to;
        }
}

void MoveTable::lay(const Moves& moves) {
    // A move is looked up on every arrow key: by index, not by a search through the table.
    for (const auto& [from, to] : moves) {
        if (from.second < KeyLeft || from.second > KeyDown) continue; // only the arrows move
        // kinds_ is sized by SpareBox, which therefore has to remain the last BoxKind.
        Kind& kind = kinds_[std::size_t(from.first.kind)];
        const int index = from.first.index;
        if (kind.targets.empty()) {
            kind.first = index;
        } else if (index < kind.first) {
            kind.targets.insert(kind.targets.begin(), std::size_t(kind.first - index), {});
            kind.first = index;
        }
        // Indexes are stored relative to the lowest of the kind. If that is 1, index 5 goes to
        // position 4, and positions without a box of their own keep four empty targets.
        const std::size_t at = std::size_t(index - kind.first);
        if (at >= kind.targets.size()) kind.targets.resize(at + 1);
        // The key codes are consecutive from 37, giving Left 0, Up 1, Right 2 and Down 3.
        kind.targets[at][std::size_t(from.second - KeyLeft)] = to;
    }
}

std::optional<Box> MoveTable::target(const Box& from, int key) const {
    if (key < KeyLeft || key > KeyDown) return std::nullopt;
    const std::size_t k = std::size_t(from.kind);
    if (k >= kinds_.size()) return std::nullopt;
    const Kind& kind = kinds_[k];
    // Subtracted in long long so that an extreme index cannot overflow int; what falls outside the
    // stored span gives nothing. A kind the board lacks has an empty span.
    const long long at = (long long)from.index - kind.first;
    if (at < 0 || at >= (long long)kind.targets.size()) return std::nullopt;
    return kind.targets[std::size_t(at)][std::size_t(key - KeyLeft)];
}

const MoveTable& card12moves() {
    // The lists name grid rows and columns in screen order: grid row 2, the jacks, is on top, and
    // grid columns 2, 3, 1, 0 are clubs, diamonds, hearts and spades.
    static const MoveTable t(linescreen(lineboxes::card12grid, {2, 1, 0}, {2, 3, 1, 0}));
    return t;
}

const MoveTable& card16moves() {
    static const MoveTable t(linescreen(lineboxes::card16grid, {3, 2, 1, 0}, {2, 3, 1, 0}));
    return t;
}

const MoveTable& card20moves() {
    // The tens are grid row 4, after the aces in row 0, and stand below them on screen.
    static const MoveTable t(linescreen(lineboxes::card20grid, {3, 2, 1, 0, 4}, {2, 3, 1, 0}));
    return t;
}

const MoveTable& card52moves() {
    // Here the grid's rows are suits and its columns ranks, while the screen shows ranks as lines.
    // linescreen would lay it out the other way round, so the screen is built by hand, with column
    // boxes at the line ends and row boxes at the bottom.
    static const MoveTable t = [] {
        const lineboxes::LineGrid& g = lineboxes::card52grid;
        // Suit rows of the grid in the screen's column order: clubs, diamonds, hearts, spades.
        const QList<int> suitsAcross = {2, 3, 1, 0};
        Screen screen;
        for (int rank = 0; rank < g.columns; ++rank) {
            QList<std::optional<Box>> line;
            for (int suit : suitsAcross)
                line << cell(g.cell(suit, rank));
            line << columnbox(g.first + rank);
            screen << line;
        }
        QList<std::optional<Box>> bottom;
        for (int suit : suitsAcross)
            bottom << rowbox(g.first + suit);
        bottom << std::nullopt;
        screen << bottom;
        const auto ace = [&g](int suit) { return cell(g.cell(suit, 0)); };
        const auto suitbox = [&g](int suit) { return rowbox(g.first + suit); };
        // The table is built with wrapping, and these entries take back or redirect single wraps.
        // Up from the ace of diamonds, for example, would wrap to the diamonds box and goes to the
        // clubs box instead; the ace of clubs needs no entry, as its wrap already reaches the
        // clubs box.
        QList<MoveChange> changes = {
            {ace(2), KeyLeft, std::nullopt},      {ace(3), KeyUp, suitbox(2)},
            {ace(1), KeyUp, suitbox(3)},          {ace(0), KeyUp, suitbox(1)},
            {suitbox(0), KeyRight, std::nullopt}, {columnbox(g.first), KeyUp, std::nullopt},
        };
        for (int suit = 0; suit < g.rows; ++suit)
            changes.append({suitbox(suit), KeyDown, std::nullopt});
        return MoveTable(screen, changes);
    }();
    return t;
}

const MoveTable& card120moves() {
    static const MoveTable t = [] {
        using card120::Group;
        using card120::Half;
        const auto group = [](Group g) { return Box{BoxKind::GroupBox, int(g)}; };
        // Slot 0 holds the row boxes, slots 1 to 12 the columns, slot 13 the boxes at the right.
        const auto blank = [] { return QList<std::optional<Box>>(14); };
        Screen screen;
        const auto columnLine = [&](BoxKind kind) {
            QList<std::optional<Box>> line = blank();
            for (int c = 1; c <= card120::columnCount; ++c)
                line[c] = Box{kind, c};
            screen << line;
        };
        // rightEnds needs one entry for each row of the half, with {} where no box stands: the
        // jacks box is beside row 1, the queens box beside row 3.
        const auto rows = [&](Half h, BoxKind rowKind, const QList<std::optional<Box>>& rightEnds) {
            for (int r = 1; r <= card120::rowsPerHalf; ++r) {
                QList<std::optional<Box>> line = blank();
                line[0] = Box{rowKind, r};
                for (int c = 1; c <= card120::columnCount; ++c)
                    line[c] = cell(card120::cellAt(h, r, c));
                line[13] = rightEnds[r - 1];
                screen << line;
            }
        };
        columnLine(BoxKind::ColumnBox);
        rows(Half::A, BoxKind::RowBox,
             {group(Group::Jacks), {}, group(Group::Queens), {}, group(Group::Kings)});
        columnLine(BoxKind::ColumnBoxA);
        rows(Half::B, BoxKind::RowBoxB,
             {group(Group::HalfA), {}, group(Group::HalfB), {}, Box{BoxKind::PickBox, 0}});
        columnLine(BoxKind::ColumnBoxB);
        // The group boxes under the even columns; the spare box at the right.
        QList<std::optional<Box>> bottom = blank();
        const Group under[] = {Group::Clubs,  Group::Diamonds, Group::Spades,
                               Group::Hearts, Group::Black,    Group::Red};
        // k = 0 puts the clubs box in slot 2, and k = 5 the red box in slot 12.
        for (int k = 0; k < 6; ++k)
            bottom[2 * (k + 1)] = group(under[k]);
        bottom[13] = Box{BoxKind::SpareBox, 0};
        screen << bottom;

        // Nothing wraps: the first box of the board takes no Left, the last no Right, and no
        // screen column goes round from its bottom to its top.
        QList<MoveChange> changes = {{Box{BoxKind::ColumnBox, 1}, KeyLeft, std::nullopt},
                                     {Box{BoxKind::SpareBox, 0}, KeyRight, std::nullopt}};
        // Finds the first and last box of each screen column and removes the wraps between them.
        // Slot 1 runs from ColumnBox 1 to ColumnBoxB 1, because no group box stands under column
        // 1; slot 2 ends in the clubs box.
        for (qsizetype slot = 0; slot < 14; ++slot) {
            std::optional<Box> top, end;
            for (const auto& line : screen)
                if (line[slot]) {
                    if (!top) top = line[slot];
                    end = line[slot];
                }
            if (!top) continue;
            changes.append({*top, KeyUp, std::nullopt});
            changes.append({*end, KeyDown, std::nullopt});
        }
        return MoveTable(screen, changes);
    }();
    return t;
}

namespace {

// Line boxes are numbered on from series to series, row box 3 of series 2 being 2 * boxesPerSeries
// + 3, so that the combined table can hold all series without mixing them up.
Screen digitscreen(int series) {
    const QList<int> tens = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    return linescreen(digit::grid(series), tens, tens, series * digit::boxesPerSeries);
}

} // namespace

const MoveTable& digitmoves(int series) {
    // One entry per series. MoveTable has no default constructor, so raising seriesCount without
    // adding a line here does not compile.
    static const std::array<MoveTable, digit::seriesCount> tables = {
        MoveTable(QList<Screen>{digitscreen(0)}, Ends::Stop),
        MoveTable(QList<Screen>{digitscreen(1)}, Ends::Stop),
        MoveTable(QList<Screen>{digitscreen(2)}, Ends::Stop),
        MoveTable(QList<Screen>{digitscreen(3)}, Ends::Stop),
        MoveTable(QList<Screen>{digitscreen(4)}, Ends::Stop)};
    // A series out of range gets this empty table, whose target returns nothing for any box.
    static const MoveTable none(QList<Screen>{}, Ends::Stop);
    return series >= 0 && series < digit::seriesCount ? tables[std::size_t(series)] : none;
}

const MoveTable& digitmoves() {
    static const MoveTable t = [] {
        QList<Screen> screens;
        for (int s = 0; s < digit::seriesCount; ++s)
            screens << digitscreen(s);
        // Each screen is added on its own, so at the edge of a series the moves stop rather than
        // enter the next one.
        return MoveTable(screens, Ends::Stop);
    }();
    return t;
}

} // namespace boardmoves
