// The pure rules of the 16-card wheel board: its draw plan and clock edges, cell codes, bet texts,
// line fills, the arrow-key moves and the results panel.
#include "shared/bettext.h"
#include "shared/boardmoves.h"
#include "shared/card16clock.h"
#include "shared/catalogue.h"
#include "shared/cellcodes.h"
#include "shared/drawplan.h"
#include "shared/drawstate.h"
#include "shared/formats.h"
#include "shared/lineboxes.h"
#include "shared/wheelpanel.h"

#include "support/fixtureerror.h"
#include "support/testmain.h"

#include <QtTest>

namespace {

// Looks the game up in the catalogue once per call and hands out a reference to the catalogue's
// own row. A missing row raises before the dereference, so callers need no null check.
const games::Game& card16() {
    const games::Game* g = games::find("CARD16", 1);
    if (!g) testsupport::FixtureError::raise("no CARD16 row at 1");
    return *g;
}

// Times are checked strictly: a mistyped test row raises with its text, so an invalid QTime never
// reaches the clock rules.
QTime at(const QString& text) {
    const QTime t = QTime::fromString(text, "HH:mm:ss");
    if (!t.isValid()) testsupport::FixtureError::raise("bad time " + text);
    return t;
}

// Cells as the tests write them: "0:5,7:10" is cell 0 holding "5" and cell 7 holding "10".
QMap<int, QString> cellTexts(const QString& spec) {
    QMap<int, QString> out;
    // Splitting an empty string gives one empty item, which the colon check below would refuse, so
    // "no cells" has to leave here.
    if (spec.isEmpty()) return out;
    for (const QString& item : spec.split(',')) {
        const qsizetype colon = item.indexOf(':');
        // Below 1 covers both a missing colon (-1) and a colon with no cell number ahead of it
        // (0). An empty text after the colon is let through.
        if (colon < 1) testsupport::FixtureError::raise("bad cell " + item);
        out[item.left(colon).toInt()] = item.mid(colon + 1);
    }
    return out;
}

// The inverse of cellTexts. QMap iterates in ascending key order, so the result depends only on
// the contents, and expected strings must list their cells in that order, as in "0:7,1:5,4:2".
QString cellSpec(const QMap<int, QString>& cells) {
    QStringList items;
    for (auto it = cells.begin(); it != cells.end(); ++it)
        items << QString::number(it.key()) + ":" + it.value();
    return items.join(',');
}

// The row boxes (A, K, Q, J) and column boxes (S, H, C, D) and the cells they write.
struct Lines {
    // Braces here still mean four empty strings: 4 does not convert to a QString, so the
    // size-and-value constructor is chosen over the item list.
    QStringList rows{4, QString()};
    QStringList columns{4, QString()};
    // Holds only cells with text. An emptied cell has its key removed, while a "0" stays as an
    // entry.
    QMap<int, QString> cells;

    // One step: "h0=5" types 5 into row box A, "v0=" empties column box S, "c5=3" types 3 into cell KH.
    void apply(const QString& step) {
        const qsizetype eq = step.indexOf('=');
        // At least a letter and one digit must stand before the "=", so its index is 2 or more.
        // That test comes first, which keeps step[0] from being read on an empty step.
        if (eq < 2 || !QString("hvc").contains(step[0])) testsupport::FixtureError::raise("bad step " + step);
        const int box = step.mid(1, eq - 1).toInt();
        const QString text = step.mid(eq + 1);
        // A typed cell leaves the row and column boxes alone. The boxes therefore know nothing of
        // it, and a later fill of its line replaces it: "c5=9" then "h1=3" leaves 3 in cell 5.
        if (step[0] == 'c') {
            put(box, text);
            return;
        }
        // The new text is stored before the fill is asked for, because the fill gets both whole
        // lists and adds the crossing box. With "h0=5" stored, "v0=2" writes 7 into cell 0 and 2
        // into cells 4, 8 and 12.
        const bool row = step[0] == 'h';
        (row ? rows : columns)[box] = text;
        // A negative amount is turned round before it spreads, as the box's own change does.
        if (const auto abs = lineboxes::absolutetext(text)) (row ? rows : columns)[box] = *abs;
        const QList<lineboxes::CellWrite> writes =
            row ? lineboxes::rowfill(lineboxes::card16grid, box, rows, columns)
                : lineboxes::columnfill(lineboxes::card16grid, box, rows, columns);
        for (const lineboxes::CellWrite& w : writes)
            put(w.cell, w.text);
    }
    // The single way into the cell map, for typed cells and line fills alike. It raises on an
    // index outside 0 to 15, so a fill that strays off the board fails its test, and it turns an
    // empty text into a removal.
    void put(int cell, const QString& text) {
        if (cell < 0 || cell > 15) testsupport::FixtureError::raise("write outside the board");
        if (text.isEmpty())
            cells.remove(cell);
        else
            cells[cell] = text;
    }
    // Adds up the cells as numbers, not as texts, so four cells of "007" make 28.
    qint64 quantity() const {
        qint64 q = 0;
        for (const QString& t : cells)
            q += bets::quantity(t);
        return q;
    }
};

// Boxes as the tests name them: "AS" a cell by its code, "hA" a row box by its rank, "vS" a column
// box by its suit.
boardmoves::Box box(const QString& s) {
    // A character's place in these strings is its box number, so the order matters: "hQ" is row
    // box 2 and "vC" is column box 2.
    const QString ranks = "AKQJ", suits = "SHCD";
    if (s.size() == 2 && s[0] == 'h' && ranks.contains(s[1]))
        return boardmoves::rowbox(int(ranks.indexOf(s[1])));
    if (s.size() == 2 && s[0] == 'v' && suits.contains(s[1]))
        return boardmoves::columnbox(int(suits.indexOf(s[1])));
    // Whatever is not a line box must be a cell code. The two forms cannot collide, since a line
    // box starts with a small h or v and a code with its rank.
    if (const auto i = cells::card16().index(s)) return boardmoves::cell(*i);
    testsupport::FixtureError::raise("bad box " + s);
}

} // namespace

// Checks the board's rules by calling the shared functions directly, with times, texts and key
// numbers passed in rather than taken from a running board. Most tests are paired: Qt Test runs
// the slot ending in _data first, then the slot of the plain name once for each row, which fetches
// its inputs and compares the results with the named columns. Tests without such a table state
// their values inline. Clock and line-fill tests replay a sequence on state built afresh for each
// row, so no row depends on another.
class TestCard16Rules : public QObject {
    Q_OBJECT

private slots:
    // ---- Draw plan and clock edges ------------------------------------------------------------

    void drawPlan_data() {
        // Draws fall every two minutes from 00:01:00, so draw n is at 1 + 2(n - 1) minutes: draw
        // 361 comes 721 minutes into the day, at 12:01 PM. A draw stays current through its own
        // second and gives way one second later.
        QTest::addColumn<QString>("now");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("drawTime"); // as the board shows it
        QTest::newRow("just after midnight") << "00:00:30" << 1 << "12:01:00 AM";
        QTest::newRow("on draw 2") << "00:03:00" << 2 << "12:03:00 AM";
        QTest::newRow("a second past draw 2") << "00:03:01" << 3 << "12:05:00 AM";
        QTest::newRow("on the hour") << "12:00:00" << 361 << "12:01:00 PM";
        QTest::newRow("a second past a draw") << "12:01:01" << 362 << "12:03:00 PM";
        QTest::newRow("draw 719") << "23:57:00" << 719 << "11:57:00 PM";
        QTest::newRow("the last draw") << "23:59:00" << 720 << "11:59:00 PM";
        // Number 721 stands for the day being over. Its time wraps to 12:01 AM, the same as draw
        // 1, so only the number can tell the two apart.
        QTest::newRow("after the last draw") << "23:59:30" << 721 << "12:01:00 AM";
    }
    void drawPlan() {
        QFETCH(QString, now);
        const draws::drawplan& plan = card16().plan;
        const draws::Draw d = draws::currentdraw(plan, at(now));
        QTEST(d.number, "number");
        QTEST(fmt::time12(d.time), "drawTime");
        // Of the draws in the table, only 721 may count as day over; draw 720 at its own time
        // still belongs to the day.
        QCOMPARE(card16clock::Card16Clock(plan).dayOver(d), d.number == 721);
    }

    // The lock window, the close at draw 720 and the end of the day, ticked through from a time
    // to another: the labels the last tick showed decide the lock, the roll-over the day's end.
    void clockEdges_data() {
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("dayOver");
        QTest::addColumn<QString>("awaited"); // "-" for none
        // Draw 301 is at 10:01:00. The tick at 10:00:49 leaves 11 on the label, and the tick at
        // 10:00:50 decides by that 11, so the board is still open although 10 seconds remain.
        QTest::newRow("eleven seconds left")
            << "10:00:40" << QStringList{"10:00:49", "10:00:50"} << false << 301 << false << "300";
        // One second later than the row above: the first tick shows 10, and the second reads it
        // and locks.
        QTest::newRow("ten seconds left")
            << "10:00:40" << QStringList{"10:00:50", "10:00:51"} << true << 301 << false << "300";
        QTest::newRow("on the draw time")
            << "10:00:40" << QStringList{"10:01:00"} << false << 301 << false << "300";
        // The second tick locks on the 5 shown at 10:00:55, though the same tick already moves on
        // to draw 302.
        QTest::newRow("a second past it")
            << "10:00:40" << QStringList{"10:00:55", "10:01:01"} << true << 302 << false << "301";
        // A single tick may pass several draws: from 301 straight to 305, due at 10:09:00. The
        // lock still goes by the label from loading, 20 seconds before the draw.
        QTest::newRow("clock jumped over draws")
            << "10:00:40" << QStringList{"10:07:30"} << false << 305 << false << "304";
        // The awaited result is the one before the current draw, so draw 1 has none.
        QTest::newRow("draw 1 open") << "00:00:10" << QStringList{"00:00:20"} << false << 1 << false << "-";
        QTest::newRow("draw 720 at its time")
            << "23:58:40" << QStringList{"23:58:55", "23:59:00"} << true << 720 << false << "719";
        QTest::newRow("draw 720 passed")
            << "23:58:40" << QStringList{"23:58:55", "23:59:01"} << true << 721 << true << "720";
        // The lock and the day's end are separate answers: with no tick inside the last ten
        // seconds the day is over, yet this tick does not lock.
        QTest::newRow("late in the night")
            << "23:58:40" << QStringList{"23:59:50"} << false << 721 << true << "720";
    }
    // Replays the ticks against one DrawState. Only the answer of the last tick is compared, so
    // the earlier ticks serve to set up the label it reads.
    void clockEdges() {
        QFETCH(QString, loaded);
        QFETCH(QStringList, ticks);
        QFETCH(bool, locked);
        const draws::drawplan& plan = card16().plan;
        const card16clock::Card16Clock clock(plan);
        draws::DrawState state = draws::DrawState::at(plan, at(loaded));
        bool lockedNow = false;
        for (const QString& tick : ticks) {
            const QTime now = at(tick);
            // Must be read before the roll-over and the new label: the lock depends on what the
            // previous tick showed. Moved below show(), the "eleven seconds left" row would lock a
            // tick early.
            lockedNow = card16clock::Card16Clock::locks(state.shown());
            state.rollover(plan, now);
            // Seconds left are worked out after the roll-over, so they belong to the new draw.
            // Once the day is over the label is left as it was, since draw 721's time lies back at
            // 00:01.
            if (!clock.dayOver(state.current())) state.show(state.secondsLeft(now));
        }
        QCOMPARE(lockedNow, locked);
        QTEST(state.current().number, "number");
        QTEST(clock.dayOver(state.current()), "dayOver");
        const std::optional<int> awaited = card16clock::Card16Clock::awaitedDraw(state.current());
        QTEST(awaited ? QString::number(*awaited) : QString("-"), "awaited");
    }

    void edgeTimes() {
        const card16clock::Card16Clock clock(card16().plan);
        QCOMPARE(clock.close(), QTime(23, 59));
        // The clock's close and the plan's own close time must agree; the line above pins the
        // value to draw 720's time.
        QCOMPARE(clock.close(), card16().plan.closetime);
        // The lock starts ten seconds ahead of the draw: 00:01:00 gives 00:00:50.
        QCOMPARE(clock.lockStart({1, QTime(0, 1)}), QTime(0, 0, 50));
        QCOMPARE(clock.lockStart({720, QTime(23, 59)}), QTime(23, 58, 50));
        QCOMPARE(card16clock::Card16Clock::restartNotice(), QTime(23, 59, 15));
    }

    void countdown_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("secs");
        QTest::newRow("two minutes") << 120 << "02"
                                     << "00";
        QTest::newRow("a minute and five") << 65 << "01"
                                           << "05";
        QTest::newRow("a minute") << 60 << "01"
                                  << "00";
        QTest::newRow("under a minute") << 59 << "00"
                                        << "59";
        QTest::newRow("ten") << 10 << "00"
                             << "10";
        QTest::newRow("zero") << 0 << "00"
                              << "00";
        // A passed draw is not clamped to zero: the minutes stay "00" and the seconds carry the
        // sign, padded to two digits.
        QTest::newRow("passed") << -5 << "00"
                                << "-05";
        // Minutes are split off only below 3600 seconds. From 3599 the display goes from "59" and
        // "59" to "00" and "3600".
        QTest::newRow("an hour") << 3600 << "00"
                                 << "3600";
        QTest::newRow("just under an hour") << 3599 << "59"
                                            << "59";
    }
    void countdown() {
        QFETCH(int, seconds);
        const card16clock::Card16Clock::Countdown c = card16clock::Card16Clock::countdown(seconds);
        QTEST(c.minutes, "minutes");
        QTEST(c.seconds, "secs");
        // The lock limit includes 10 and has no lower end, so zero and passed draws lock too.
        QCOMPARE(card16clock::Card16Clock::locks(seconds), seconds <= 10);
    }

    // Behind the last result means log in again; no result yet today is never behind, whatever
    // time of the night the lobby opens.
    void loginAgain_data() {
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("lastResult"); // "" for none today
        QTest::addColumn<bool>("again");
        QTest::newRow("no result, before draw 1") << "00:00:20"
                                                  << "" << false;
        QTest::newRow("no result, late") << "23:00:00"
                                         << "" << false;
        QTest::newRow("after the last result") << "10:00:01"
                                               << "10:00:00" << false;
        QTest::newRow("on the last result") << "10:00:00"
                                            << "10:00:00" << false;
        // The comparison is strict: a clock equal to the last result is still fine, and one second
        // less asks for a new login.
        QTest::newRow("a second behind") << "09:59:59"
                                         << "10:00:00" << true;
    }
    void loginAgain() {
        QFETCH(QString, now);
        QFETCH(QString, lastResult);
        // The empty text has to be sorted out before at(), which would raise on it.
        const std::optional<QTime> last = lastResult.isEmpty() ? std::nullopt : std::optional(at(lastResult));
        QTEST(card16clock::Card16Clock::loginAgain(at(now), last), "again");
    }

    // ---- Cell codes ---------------------------------------------------------------------------

    // Rank-major: index 4 x rank + suit, ranks A, K, Q, J and suits S, H, C, D.
    void codes_bothWays() {
        const cells::CodeTable& t = cells::card16();
        const QString ranks = "AKQJ", suits = "SHCD";
        QCOMPARE(t.first(), 0);
        QCOMPARE(t.last(), 15);
        for (int r = 0; r < 4; ++r)
            for (int s = 0; s < 4; ++s) {
                // King of clubs, for instance, is 4 x 1 + 2 = 6, and the last cell, JD, is 4 x 3 +
                // 3 = 15. Both directions are checked, so code and index cannot drift apart.
                const int i = 4 * r + s;
                const QString code = QString(ranks[r]) + suits[s];
                QCOMPARE(t.code(i), code);
                QCOMPARE(cells::card16index(code), std::optional<int>(i));
            }
        // Compares addresses: the catalogue row must hand out this very table, not another with
        // equal contents.
        QCOMPARE(&card16().codes(), &t);
    }

    void codes_edges_data() {
        // Codes match exactly, with no trimming or change of case. Anything else yields no index,
        // rather than a default such as 0, which would be the cell AS.
        QTest::addColumn<QString>("code");
        QTest::newRow("lower case") << "as";
        QTest::newRow("a ten") << "TS";
        QTest::newRow("a 52-card code") << "2H";
        QTest::newRow("with a blank") << "AS ";
        QTest::newRow("empty") << "";
    }
    void codes_edges() {
        QFETCH(QString, code);
        QCOMPARE(cells::card16index(code), std::nullopt);
        // Just past either end the code is an empty text. Qt treats null and empty strings as
        // equal, so this does not tell them apart.
        QCOMPARE(cells::card16().code(16), QString());
        QCOMPARE(cells::card16().code(-1), QString());
    }

    // ---- Bet text -----------------------------------------------------------------------------

    void betText_data() {
        QTest::addColumn<QString>("cells");
        QTest::addColumn<QString>("betlist");
        QTest::newRow("no stake") << ""
                                  << "";
        QTest::newRow("three") << "0:2,7:5,14:10"
                               << "AS * 2,KD * 5,JC * 10";
        QTest::newRow("first and last") << "0:2,15:10"
                                        << "AS * 2,JD * 10";
        // Items depend on the number, not on whether the cell has text: "0" and "00" both drop
        // out, and "007" below is written as 7.
        QTest::newRow("zero and double zero") << "1:0,2:00,3:4"
                                              << "AD * 4";
        QTest::newRow("leading zeros") << "6:007"
                                       << "KC * 7";
        // Two boxes of 999 crossing in one cell make 1998, so the list must carry more than three
        // digits.
        QTest::newRow("a sum past typing") << "9:1998"
                                           << "QH * 1998";
    }
    void betText() {
        QFETCH(QString, cells);
        // Every cell starts at zero stake, so the row only names the filled ones. Its cell numbers
        // index this list directly and must lie in 0 to 15.
        QList<qint64> q(16, 0);
        const QMap<int, QString> texts = cellTexts(cells);
        for (auto it = texts.begin(); it != texts.end(); ++it)
            q[it.key()] = bets::quantity(it.value());
        const QString list = bets::betlist(cells::card16(), q);
        QTEST(list, "betlist");
        // Read back, every item lands on the cell it came from.
        for (const bets::Stake& s : bets::stakes(cells::card16(), list))
            QCOMPARE(s.quantity, q[s.cell]);
    }

    // ---- Line boxes ---------------------------------------------------------------------------

    void lineFills_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("cells");
        QTest::addColumn<qint64>("quantity");
        QTest::newRow("row A") << QStringList{"h0=5"} << "0:5,1:5,2:5,3:5" << qint64(20);
        // Cell 0 is where row A and column S cross, so it holds 5 + 2 = 7. The total is 7 + 3 x 5
        // + 3 x 2 = 28.
        QTest::newRow("then column S")
            << QStringList{"h0=5", "v0=2"} << "0:7,1:5,2:5,3:5,4:2,8:2,12:2" << qint64(28);
        // Emptying a row box takes away only its own share: cell 0 falls back to column S's 2, and
        // cells 1 to 3, with no column box filled, become empty.
        QTest::newRow("then row A emptied")
            << QStringList{"h0=5", "v0=2", "h0="} << "0:2,4:2,8:2,12:2" << qint64(8);
        // With a single box filled its text is copied as typed. In the next row the crossing cell
        // is a sum, even with a zero, and so becomes a plain "7".
        QTest::newRow("leading zeros kept")
            << QStringList{"h0=007"} << "0:007,1:007,2:007,3:007" << qint64(28);
        QTest::newRow("a zero column adds")
            << QStringList{"v0=0", "h0=007"} << "0:7,1:007,2:007,3:007,4:0,8:0,12:0" << qint64(28);
        QTest::newRow("typed stake overwritten")
            << QStringList{"c5=9", "h1=3"} << "4:3,5:3,6:3,7:3" << qint64(12);
        QTest::newRow("negative turned round") << QStringList{"v3=-4"} << "3:4,7:4,11:4,15:4" << qint64(16);
        // Only cell 14 lies on both lines and gets 1998; the other six hold 999, so the total is 6
        // x 999 + 1998 = 7992.
        QTest::newRow("sum past typing") << QStringList{"h3=999", "v2=999"}
                                         << "2:999,6:999,10:999,12:999,13:999,14:1998,15:999" << qint64(7992);
        // Columns are emptied first, then rows. Cell 1 goes from 8 to 5 when column H is emptied
        // and disappears with row A, so no remainder is left at the end.
        QTest::newRow("the clear's order")
            << QStringList{"h0=5", "v1=3", "v0=", "v1=", "v2=", "v3=", "h0=", "h1=", "h2=", "h3="} << ""
            << qint64(0);
    }
    void lineFills() {
        QFETCH(QStringList, steps);
        Lines l;
        for (const QString& s : steps)
            l.apply(s);
        QTEST(cellSpec(l.cells), "cells");
        QTEST(l.quantity(), "quantity");
    }

    // ---- Keyboard moves -----------------------------------------------------------------------

    // Every box with its four targets, Left, Right, Up, Down.
    void moves_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QStringList>("to");
        // Targets are listed one by one because they do not follow from index order or from
        // reversing a move. Left runs S, H, D, C and then to a row box, though indexes run S, H,
        // C, D. JC goes Left to hJ, but hJ goes Right to QC.
        const QList<QPair<QString, QStringList>> rows = {
            {"AS", {"AH", "hA", "KS", "vS"}}, {"AH", {"AD", "AS", "KH", "vH"}},
            {"AC", {"hK", "AD", "KC", "vC"}}, {"AD", {"AC", "AH", "KD", "vD"}},
            {"KS", {"KH", "hK", "QS", "AS"}}, {"KH", {"KD", "KS", "QH", "AH"}},
            {"KC", {"hQ", "KD", "QC", "AC"}}, {"KD", {"KC", "KH", "QD", "AD"}},
            {"QS", {"QH", "hQ", "JS", "KS"}}, {"QH", {"QD", "QS", "JH", "KH"}},
            {"QC", {"hJ", "QD", "JC", "KC"}}, {"QD", {"QC", "QH", "JD", "KD"}},
            {"JS", {"JH", "hJ", "vS", "QS"}}, {"JH", {"JD", "JS", "vH", "QH"}},
            {"JC", {"hJ", "JD", "vC", "QC"}}, {"JD", {"JC", "JH", "vD", "QD"}},
            {"hA", {"AS", "vC", "hK", "hJ"}}, {"hK", {"KS", "AC", "hQ", "hA"}},
            {"hQ", {"QS", "KC", "hJ", "hK"}}, {"hJ", {"JS", "QC", "hA", "hQ"}},
            {"vS", {"vH", "vC", "AS", "JS"}}, {"vH", {"vD", "vS", "AH", "JH"}},
            {"vC", {"hA", "vD", "AC", "JC"}}, {"vD", {"vC", "vH", "AD", "JD"}},
        };
        for (const auto& [from, to] : rows)
            QTest::newRow(qPrintable(from)) << from << to;
    }
    void moves() {
        QFETCH(QString, from);
        QFETCH(QStringList, to);
        const boardmoves::MoveTable& t = boardmoves::card16moves();
        // Must keep the order of the target lists, since k picks both the key and its expected
        // box.
        const int keys[] = {boardmoves::KeyLeft, boardmoves::KeyRight, boardmoves::KeyUp,
                            boardmoves::KeyDown};
        for (int k = 0; k < 4; ++k)
            QCOMPARE(t.target(box(from), keys[k]), std::optional(box(to[k])));
        QCOMPARE(&card16().moves(), &t);
    }

    void moves_otherKeys_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Home") << 36;
        QTest::newRow("Page Up") << 33;
        QTest::newRow("Enter") << 13;
        QTest::newRow("Tab") << 9;
    }
    void moves_otherKeys() {
        QFETCH(int, key);
        // Two cells, a row box and a column box stand in for the three kinds of box. A key without
        // a move gives no target, which differs from a move back to the same box.
        for (const char* b : {"AS", "JC", "hA", "vD"})
            QCOMPARE(boardmoves::card16moves().target(box(b), key), std::nullopt);
    }

    // ---- Results panel ------------------------------------------------------------------------

    void jackpot_data() {
        // Only a small y with a single digit counts, blanks around it ignored. The rows pin both
        // edges: y2 and y8 are jackpots, y1 and y9 are not, and "y22" is refused rather than read
        // as y2. Without a jackpot the caption ends in "N" but the board's line in "No".
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("caption"); // under a slot of the panel
        QTest::addColumn<bool>("jackpot");
        QTest::addColumn<QString>("text"); // the board's jackpot line after a result
        QTest::newRow("y2") << "y2"
                            << "JAC=2X" << true << "JACKPOT=2X";
        QTest::newRow("y8") << "y8"
                            << "JAC=8X" << true << "JACKPOT=8X";
        QTest::newRow("blanks around") << "  y5 "
                                       << "JAC=5X" << true << "JACKPOT=5X";
        QTest::newRow("upper case") << "Y5"
                                    << "JAC=N" << false << "JACKPOT=No";
        QTest::newRow("y1") << "y1"
                            << "JAC=N" << false << "JACKPOT=No";
        QTest::newRow("y9") << "y9"
                            << "JAC=N" << false << "JACKPOT=No";
        QTest::newRow("n") << "n"
                           << "JAC=N" << false << "JACKPOT=No";
        QTest::newRow("empty") << ""
                               << "JAC=N" << false << "JACKPOT=No";
        QTest::newRow("y22") << "y22"
                             << "JAC=N" << false << "JACKPOT=No";
    }
    void jackpot() {
        QFETCH(QString, value);
        const wheelpanel::JackpotCaption c = wheelpanel::jackpotcaption(value);
        QTEST(c.text, "caption");
        QTEST(c.jackpot, "jackpot");
        QTEST(wheelpanel::jackpottext(value), "text");
    }

    // The draws that slots 1, 2, ... show, for the rows the server answers (newest first).
    void panelSlots_data() {
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QList<int>>("slotDraws");
        QList<int> thirty;
        // Draws 30 down to 17 are fourteen rows, just enough to fill the panel.
        for (int d = 30; d >= 17; --d)
            thirty << d;
        QTest::newRow("no result yet") << 1 << QList<int>{} << QList<int>{};
        QTest::newRow("thirty results") << 31 << thirty << thirty;
        // Slots stand for consecutive draws, so filling stops at the gap: 27 and 26 are left out
        // rather than moved up into the wrong slots.
        QTest::newRow("draw 28 missing") << 31 << QList<int>{30, 29, 27, 26} << QList<int>{30, 29};
        // Rows above the current draw are skipped, not treated as a gap, and the slots start at
        // draw 10.
        QTest::newRow("rows newer than the board") << 10 << QList<int>{12, 11, 10, 9} << QList<int>{10, 9};
        QTest::newRow("result of the current draw") << 10 << QList<int>{10, 9} << QList<int>{10, 9};
        // A distance between the current draw and the newest row is no gap; only holes between the
        // rows end the filling.
        QTest::newRow("newest lags behind") << 40 << QList<int>{35, 34} << QList<int>{35, 34};
    }
    void panelSlots() {
        QFETCH(int, current);
        QFETCH(QList<int>, rows);
        QList<int> draws;
        // The function returns positions in the row list, not draw numbers. For current draw 10
        // and rows 12, 11, 10, 9 it gives 2 and 3, which stand for draws 10 and 9.
        for (int i : wheelpanel::wheelslotrows(current, rows))
            draws << rows[i];
        QTEST(draws, "slotDraws");
    }

    void panelSlots_atMostFourteen() {
        QList<int> rows;
        for (int d = 100; d >= 50; --d)
            rows << d;
        const QList<int> used = wheelpanel::wheelslotrows(101, rows);
        QCOMPARE(used.size(), wheelpanel::wheelslots);
        // Fourteen slots starting at draw 100 end at 100 - 13 = 87. Checking the last draw as well
        // as the count shows that the newest rows are the ones kept.
        QCOMPARE(rows[used.last()], 87);
    }
};

// The moc file has to be included below because the Q_OBJECT class is defined in this source file,
// not in a header.
VX_TEST_MAIN(TestCard16Rules)
#include "tst_card16rules.moc"
