// The pure rules of the 120-cell board: its catalogue row, cell codes, group and line fills, the
// input rules with the stake reader, the lucky pick and the arrow-key moves.
#include "shared/boardmoves.h"
#include "shared/card120rules.h"
#include "shared/catalogue.h"
#include "shared/cellcodes.h"
#include "shared/drawplan.h"
#include "shared/formats.h"
#include "shared/resultstrip.h"

#include "support/fixtureerror.h"
#include "support/testmain.h"

#include <QSet>
#include <QtTest>

#include <algorithm>
#include <optional>
#include <set>

namespace {

using card120::Group;
using card120::Line;

const games::Game& board() {
    const games::Game* g = games::find("CARD120", 2);
    if (!g) testsupport::FixtureError::raise("no CARD120 row at 2");
    return *g;
}

QTime at(const QString& text) {
    const QTime t = QTime::fromString(text, "HH:mm:ss");
    if (!t.isValid()) testsupport::FixtureError::raise("bad time " + text);
    return t;
}

// The board's boxes by the names the board gives them: "card122(5)", "carda_2allh(3)", "allj",
// "nopick", "box"; "-" is no box (no move).
std::optional<boardmoves::Box> box(const QString& name) {
    if (name == "-") return std::nullopt;
    static const QHash<QString, Group> groups = {
        {"alla", Group::HalfA},  {"allb", Group::HalfB},  {"allblack", Group::Black},
        {"allred", Group::Red},  {"allj", Group::Jacks},  {"allq", Group::Queens},
        {"allk", Group::Kings},  {"allc", Group::Clubs},  {"alld", Group::Diamonds},
        {"alls", Group::Spades}, {"allh", Group::Hearts},
    };
    if (groups.contains(name)) return boardmoves::Box{boardmoves::BoxKind::GroupBox, int(groups[name])};
    if (name == "nopick") return boardmoves::Box{boardmoves::BoxKind::PickBox, 0};
    if (name == "box") return boardmoves::Box{boardmoves::BoxKind::SpareBox, 0};
    static const QHash<QString, boardmoves::BoxKind> arrays = {
        {"card122", boardmoves::BoxKind::Cell},           {"carda_2allh", boardmoves::BoxKind::RowBox},
        {"cardb_2allh", boardmoves::BoxKind::RowBoxB},    {"card_2allv", boardmoves::BoxKind::ColumnBox},
        {"carda_2allv", boardmoves::BoxKind::ColumnBoxA}, {"cardb_2allv", boardmoves::BoxKind::ColumnBoxB},
    };
    const qsizetype open = name.indexOf('(');
    if (open > 0 && name.endsWith(')') && arrays.contains(name.left(open))) {
        bool ok = false;
        const int i = name.mid(open + 1, name.size() - open - 2).toInt(&ok);
        if (ok) return boardmoves::Box{arrays[name.left(open)], i};
    }
    testsupport::FixtureError::raise("bad box " + name);
}

int key(const QString& k) {
    if (k == "L") return boardmoves::KeyLeft;
    if (k == "R") return boardmoves::KeyRight;
    if (k == "U") return boardmoves::KeyUp;
    if (k == "D") return boardmoves::KeyDown;
    testsupport::FixtureError::raise("bad key " + k);
}

// Every box a move can reach, by the board's own count: 120 cells, 46 line boxes, 11 group boxes,
// the pick box and the spare box.
QList<boardmoves::Box> allBoxes() {
    QList<boardmoves::Box> all;
    for (int i = 0; i < 120; ++i)
        all << boardmoves::cell(i);
    for (int r = 1; r <= 5; ++r)
        all << boardmoves::Box{boardmoves::BoxKind::RowBox, r}
            << boardmoves::Box{boardmoves::BoxKind::RowBoxB, r};
    for (int c = 1; c <= 12; ++c)
        all << boardmoves::Box{boardmoves::BoxKind::ColumnBox, c}
            << boardmoves::Box{boardmoves::BoxKind::ColumnBoxA, c}
            << boardmoves::Box{boardmoves::BoxKind::ColumnBoxB, c};
    for (int g = 0; g < card120::groupCount; ++g)
        all << boardmoves::Box{boardmoves::BoxKind::GroupBox, g};
    all << boardmoves::Box{boardmoves::BoxKind::PickBox, 0}
        << boardmoves::Box{boardmoves::BoxKind::SpareBox, 0};
    return all;
}

// The cells and boxes as a board holds them, for running sequences of box changes: every write
// of a fill lands in `cells` ("" removes the entry).
struct Board {
    card120::LineBoxes lines;
    QMap<int, QString> cells;

    void write(const QList<lineboxes::CellWrite>& writes) {
        for (const lineboxes::CellWrite& w : writes) {
            if (w.cell < 0 || w.cell >= 120) testsupport::FixtureError::raise("write off the board");
            if (w.text.isEmpty())
                cells.remove(w.cell);
            else
                cells[w.cell] = w.text;
        }
    }
    // One step: "carda_2allh(1)=5" sets a line box, "allc=7" a group box, "card122(1)=9" a cell.
    void apply(const QString& step) {
        const qsizetype eq = step.indexOf('=');
        if (eq < 1) testsupport::FixtureError::raise("bad step " + step);
        const QString text = step.mid(eq + 1);
        const boardmoves::Box b = *box(step.left(eq));
        switch (b.kind) {
        case boardmoves::BoxKind::Cell:
            write({{b.index, text}});
            return;
        case boardmoves::BoxKind::GroupBox: {
            QList<lineboxes::CellWrite> w;
            for (int c : card120::groupcells(Group(b.index)))
                w.append({c, text});
            write(w);
            return;
        }
        case boardmoves::BoxKind::RowBox:
            return fill(Line::RowA, b.index, text);
        case boardmoves::BoxKind::RowBoxB:
            return fill(Line::RowB, b.index, text);
        case boardmoves::BoxKind::ColumnBox:
            return fill(Line::Column, b.index, text);
        case boardmoves::BoxKind::ColumnBoxA:
            return fill(Line::ColumnA, b.index, text);
        case boardmoves::BoxKind::ColumnBoxB:
            return fill(Line::ColumnB, b.index, text);
        case boardmoves::BoxKind::PickBox:
        case boardmoves::BoxKind::SpareBox:
            break;
        }
        testsupport::FixtureError::raise("no fill for " + step);
    }
    void fill(Line line, int k, const QString& text) {
        lines.setText(line, k, text);
        write(card120::linefill(line, k, lines));
    }
    // "0:3,12:,60:7": the texts of the named cells, "" for an empty one.
    QString show(const QList<int>& which) const {
        QStringList out;
        for (int c : which)
            out << QString::number(c) + ":" + cells.value(c);
        return out.join(',');
    }
};

} // namespace

class TestCard120Rules : public QObject {
    Q_OBJECT

private slots:
    // ---- Catalogue row ------------------------------------------------------------------------

    void catalogueRow() {
        const games::Game& g = board();
        QCOMPARE(g.window, QString("frma1b1m2"));
        QCOMPARE(&g.codes(), &cells::card120());
        QCOMPARE(&g.moves(), &boardmoves::card120moves());
        QVERIFY(games::find("CARD120", 5) == nullptr);
    }

    // Scroll ladder of the results panel: 70-minute bands, each including its upper bound.
    void ladder_data() {
        QTest::addColumn<QString>("now");
        QTest::addColumn<int>("value");
        QTest::newRow("midnight") << "00:00:00" << 0;
        QTest::newRow("base") << "02:19:00" << 0;
        QTest::newRow("after the base") << "02:19:01" << 1150;
        QTest::newRow("first band's end") << "03:29:00" << 1150;
        QTest::newRow("second band") << "03:29:01" << 2350;
        QTest::newRow("morning") << "09:20:00" << 8450;
        QTest::newRow("noon band") << "12:49:00" << 10800;
        QTest::newRow("evening") << "20:59:01" << 20350;
        QTest::newRow("last band's end") << "23:19:00" << 21550;
        QTest::newRow("after the ladder") << "23:19:01" << 22731;
        QTest::newRow("close") << "23:59:59" << 22731;
    }
    void ladder() {
        QFETCH(QString, now);
        QTEST(strip::scrollvalue(strip::seventyminuteladder(board().plan), at(now)), "value");
    }

    // Every value of the ladder is a place of the bar, its end the range's end; a value past the
    // range shows the end of the grid rather than failing; on a taller screen the offset grows
    // with it.
    void ladder_beyondTheRange_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<float>("scale");
        QTest::addColumn<float>("top");
        QTest::newRow("top") << 0 << 1.0f << 0.0f;
        QTest::newRow("inside") << 8450 << 1.0f << -8450.0f;
        QTest::newRow("the last band") << 21550 << 1.0f << -21550.0f;
        QTest::newRow("the ladder's end") << 22731 << 1.0f << -22731.0f;
        QTest::newRow("beyond") << 30000 << 1.0f << -22731.0f;
        QTest::newRow("scaled") << 21550 << 1.25f << -26937.5f;
        QTest::newRow("beyond, scaled") << 30000 << 1.25f << -28413.75f;
        QTest::newRow("negative") << -5 << 1.0f << 0.0f;
    }
    void ladder_beyondTheRange() {
        QFETCH(int, value);
        QFETCH(float, scale);
        QFETCH(float, top);
        const float got = strip::striptop(value, strip::card120striplength, scale, strip::card120scrollmax);
        QVERIFY2(std::abs(got - top) < 0.01f, qPrintable(QString::number(got)));
    }

    void slotlabels_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("label");
        QTest::newRow("first") << 1 << "00:09";
        QTest::newRow("before noon") << 72 << "11:59";
        QTest::newRow("after noon") << 73 << "12:09";
        QTest::newRow("last") << 144 << "11:59";
    }
    void slotlabels() {
        QFETCH(int, slot);
        QTEST(strip::slotlabel(board().plan, slot), "label");
    }

    // ---- Totals and bet text ------------------------------------------------------------------

    void totals_data() {
        QTest::addColumn<QString>("cells"); // "0:5,89:2"
        QTest::addColumn<int>("draws");
        QTest::addColumn<QStringList>("totals"); // qty, amt, tq, ta
        QTest::addColumn<QString>("bets");
        QTest::newRow("empty board") << "" << 0 << QStringList{"0", "0.00", "0", "0"} << "";
        QTest::newRow("two cells, two draws")
            << "0:5,89:2" << 2 << QStringList{"7", "14.00", "14", "28"} << "JCA1 * 5,QDB3 * 2";
        QTest::newRow("no draw selected")
            << "0:5,89:2" << 0 << QStringList{"7", "14.00", "0", "0"} << "JCA1 * 5,QDB3 * 2";
        QTest::newRow("last cell alone") << "119:3" << 1 << QStringList{"3", "6.00", "3", "6"} << "KHB5 * 3";
        QTest::newRow("zero and leading zeros")
            << "4:0,5:007" << 1 << QStringList{"7", "14.00", "7", "14"} << "QDA1 * 7";
        QTest::newRow("a fraction counts")
            << "1:2.5" << 2 << QStringList{"2.5", "5.00", "5", "10"} << "JDA1 * 2.5";
        QTest::newRow("not a number counts nothing")
            << "2:abc,3:1" << 1 << QStringList{"1", "2.00", "1", "2"} << "JHA1 * 1";
    }
    void totals() {
        QFETCH(QString, cells);
        QFETCH(int, draws);
        QFETCH(QStringList, totals);
        QStringList texts(120);
        for (const QString& item : cells.split(',', Qt::SkipEmptyParts))
            texts[item.section(':', 0, 0).toInt()] = item.section(':', 1);
        const card120::Totals t = card120::totals(texts, draws);
        QCOMPARE((QStringList{t.qty, t.amt, t.tq, t.ta}), totals);
        QTEST(card120::betlist(texts), "bets");
    }

    // Totals beyond 16 bits stay whole.
    void totals_large() {
        const card120::Totals t = card120::totals(QStringList(120, "999"), 3);
        QCOMPARE(t.qty, QString("119880"));
        QCOMPARE(t.amt, QString("239760.00"));
        QCOMPARE(t.tq, QString("359640"));
        QCOMPARE(t.ta, QString("719280"));
    }

    // ---- Cell codes ---------------------------------------------------------------------------

    // Every code read back to its cell, the cell worked out from half, row and card column.
    void codes_bothWays() {
        const cells::CodeTable& t = cells::card120();
        const QStringList cards = {"JC", "JD", "JS", "JH", "QC", "QD", "QS", "QH", "KC", "KD", "KS", "KH"};
        QCOMPARE(t.first(), 0);
        QCOMPARE(t.last(), 119);
        QSet<QString> seen;
        for (int h = 0; h < 2; ++h)
            for (int r = 1; r <= 5; ++r)
                for (int c = 1; c <= 12; ++c) {
                    const int i = 60 * h + 12 * (r - 1) + (c - 1);
                    const QString code = cards[c - 1] + QString(h ? "B" : "A") + QString::number(r);
                    QCOMPARE(t.code(i), code);
                    QCOMPARE(cells::card120index(code), std::optional<int>(i));
                    QCOMPARE(card120::half(i), h ? card120::Half::B : card120::Half::A);
                    QCOMPARE(card120::row(i), r);
                    QCOMPARE(card120::column(i), c);
                    QCOMPARE(card120::cellAt(card120::half(i), r, c), i);
                    seen << code;
                }
        QCOMPARE(seen.size(), 120);
    }

    void codes_edges_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("code");
        QTest::newRow("start cell") << 0 << "JCA1";
        QTest::newRow("end of A1") << 11 << "KHA1";
        QTest::newRow("end of A5") << 59 << "KHA5";
        QTest::newRow("first of B") << 60 << "JCB1";
        QTest::newRow("queen of diamonds") << 89 << "QDB3";
        QTest::newRow("last") << 119 << "KHB5";
        QTest::newRow("below") << -1 << "";
        QTest::newRow("above") << 120 << "";
    }
    void codes_edges() {
        QFETCH(int, index);
        QTEST(cells::card120().code(index), "code");
    }

    // A code that is not on the board is not found: it never stands for cell 0.
    void codes_notOnTheBoard_data() {
        QTest::addColumn<QString>("code");
        for (const char* c :
             {"", "JCA0", "JCA6", "JCC1", "ACA1", "JXA1", "JCA", "JCA11", " JCA1", "jca1", "X"})
            QTest::newRow(c[0] ? c : "empty") << QString(c);
    }
    void codes_notOnTheBoard() {
        QFETCH(QString, code);
        QVERIFY(!cells::card120index(code).has_value());
    }

    // ---- Group boxes --------------------------------------------------------------------------

    void groups_data() {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("size");
        QTest::addColumn<QList<int>>("starts"); // the first cells written, in order
        QTest::addColumn<QString>("cards");     // the card of every cell in the set
        QTest::newRow("half A") << int(Group::HalfA) << 60 << QList<int>{0, 1, 2, 3, 4} << "";
        QTest::newRow("half B") << int(Group::HalfB) << 60 << QList<int>{60, 61, 62} << "";
        QTest::newRow("black") << int(Group::Black) << 60
                               << QList<int>{0, 12, 24, 36, 48, 60, 72, 84, 96, 108, 2}
                               << "JC JS QC QS KC KS";
        QTest::newRow("red") << int(Group::Red) << 60 << QList<int>{1, 13} << "JD JH QD QH KD KH";
        QTest::newRow("jacks") << int(Group::Jacks) << 40 << QList<int>{0, 12} << "JC JD JS JH";
        QTest::newRow("queens") << int(Group::Queens) << 40 << QList<int>{4, 16} << "QC QD QS QH";
        QTest::newRow("kings") << int(Group::Kings) << 40 << QList<int>{8, 20} << "KC KD KS KH";
        QTest::newRow("clubs") << int(Group::Clubs) << 30
                               << QList<int>{0, 12, 24, 36, 48, 60, 72, 84, 96, 108, 4, 16} << "JC QC KC";
        QTest::newRow("diamonds") << int(Group::Diamonds) << 30 << QList<int>{1, 13} << "JD QD KD";
        QTest::newRow("spades") << int(Group::Spades) << 30 << QList<int>{2, 14} << "JS QS KS";
        QTest::newRow("hearts") << int(Group::Hearts) << 30 << QList<int>{3, 15} << "JH QH KH";
    }
    void groups() {
        QFETCH(int, group);
        QFETCH(int, size);
        QFETCH(QList<int>, starts);
        QFETCH(QString, cards);
        const QList<int> set = card120::groupcells(Group(group));
        QCOMPARE(set.size(), size);
        QCOMPARE(set.mid(0, starts.size()), starts);
        QCOMPARE(QSet<int>(set.begin(), set.end()).size(), size); // no cell written twice
        const QStringList wanted = cards.split(' ', Qt::SkipEmptyParts);
        for (int c : set) {
            QVERIFY(c >= 0 && c < 120);
            if (!wanted.isEmpty())
                QVERIFY2(wanted.contains(cells::card120().code(c).left(2)), qPrintable(QString::number(c)));
        }
    }

    // Each kind of group (half, colour, rank, suit) divides the board: every cell lies in exactly
    // one group of each kind.
    void groups_divideTheBoard() {
        const QList<QList<Group>> kinds = {{Group::HalfA, Group::HalfB},
                                           {Group::Black, Group::Red},
                                           {Group::Jacks, Group::Queens, Group::Kings},
                                           {Group::Clubs, Group::Diamonds, Group::Spades, Group::Hearts}};
        for (const QList<Group>& kind : kinds) {
            QList<int> count(120, 0);
            for (Group g : kind)
                for (int c : card120::groupcells(g))
                    ++count[c];
            QCOMPARE(count, QList<int>(120, 1));
        }
    }

    // ---- Line boxes and group boxes together: each cell holds what its last writer wrote ------

    void fills_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("watch");
        QTest::addColumn<QString>("cells");
        const QList<int> w = {0, 12, 60};
        QTest::newRow("row box alone") << QStringList{"carda_2allh(1)=5"} << w << "0:5,12:,60:";
        QTest::newRow("column over both halves")
            << QStringList{"carda_2allh(1)=5", "card_2allv(1)=3"} << w << "0:8,12:3,60:3";
        QTest::newRow("half column does not add the other column box")
            << QStringList{"carda_2allh(1)=5", "card_2allv(1)=3", "carda_2allv(1)=2"} << w << "0:7,12:2,60:3";
        QTest::newRow("row box adds both column boxes")
            << QStringList{"carda_2allh(1)=5", "card_2allv(1)=3", "carda_2allv(1)=2", "carda_2allh(1)=4"} << w
            << "0:9,12:2,60:3";
        QTest::newRow("emptied column box leaves the row box alone")
            << QStringList{"carda_2allh(1)=5", "card_2allv(1)=3", "carda_2allv(1)=2", "carda_2allh(1)=4",
                           "carda_2allv(1)="}
            << w << "0:4,12:,60:3";
        QTest::newRow("worked sequence to its end")
            << QStringList{"carda_2allh(1)=5", "card_2allv(1)=3", "carda_2allv(1)=2",
                           "carda_2allh(1)=4", "carda_2allv(1)=", "card_2allv(1)="}
            << w << "0:4,12:,60:";
        QTest::newRow("leading zeros copied where nothing crosses")
            << QStringList{"cardb_2allh(2)=007"} << QList<int>{72, 83} << "72:007,83:007";
        QTest::newRow("leading zeros summed where a box crosses")
            << QStringList{"cardb_2allv(1)=1", "cardb_2allh(2)=007"} << QList<int>{72, 73, 60}
            << "72:8,73:007,60:1";
        QTest::newRow("zero is a written zero")
            << QStringList{"carda_2allh(3)=0"} << QList<int>{24, 35} << "24:0,35:0";
        QTest::newRow("four-digit sums stay whole")
            << QStringList{"card_2allv(12)=999", "cardb_2allv(12)=999", "cardb_2allh(5)=999"}
            << QList<int>{119, 11} << "119:2997,11:999";
        QTest::newRow("emptied row box: the column sums stay")
            << QStringList{"card_2allv(2)=1", "carda_2allv(2)=2", "carda_2allh(1)=5", "carda_2allh(1)="}
            << QList<int>{0, 1, 13} << "0:,1:3,13:2";
        QTest::newRow("half B column box stays in half B")
            << QStringList{"cardb_2allv(12)=4"} << QList<int>{71, 83, 95, 107, 119, 59}
            << "71:4,83:4,95:4,107:4,119:4,59:";
        QTest::newRow("group worked sequence")
            << QStringList{"alla=3", "allc=7", "card122(1)=9", "allj=2", "alla=30", "allc="}
            << QList<int>{0, 1, 60} << "0:,1:30,60:";
        QTest::newRow("group copies texts unchanged") << QStringList{"allq=007", "alld=2.5", "allh=abc"}
                                                      << QList<int>{4, 5, 7, 3} << "4:007,5:2.5,7:abc,3:abc";
        QTest::newRow("half B leaves half A alone")
            << QStringList{"card122(0)=4", "allb=1"} << QList<int>{0, 59, 60, 119} << "0:4,59:,60:1,119:1";
        QTest::newRow("a line box overwrites a group's stake")
            << QStringList{"alla=40", "carda_2allh(2)=1"} << QList<int>{12, 0} << "12:1,0:40";
    }
    void fills() {
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, watch);
        Board b;
        for (const QString& s : steps)
            b.apply(s);
        QTEST(b.show(watch), "cells");
    }

    // Once every box is emptied, in any order, every cell is empty.
    void fills_emptyingEveryBoxEmptiesTheBoard() {
        const QStringList setUp = {"card_2allv(3)=2",  "carda_2allv(3)=4", "cardb_2allv(7)=1",
                                   "carda_2allh(1)=5", "cardb_2allh(5)=6", "allk=3",
                                   "card122(100)=9"};
        QStringList empties = {"carda_2allh(1)=", "card_2allv(3)=", "cardb_2allh(5)=", "carda_2allv(3)=",
                               "cardb_2allv(7)=", "allk=",          "card122(100)="};
        for (int order = 0; order < 3; ++order) {
            Board b;
            for (const QString& s : setUp)
                b.apply(s);
            QVERIFY(!b.cells.isEmpty());
            for (const QString& s : empties)
                b.apply(s);
            QVERIFY2(b.cells.isEmpty(), qPrintable(b.show(b.cells.keys())));
            std::rotate(empties.begin(), empties.begin() + 2, empties.end());
        }
    }

    void linecells_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("k");
        QTest::addColumn<QList<int>>("cells");
        QTest::newRow("row A1") << int(Line::RowA) << 1 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        QTest::newRow("row B5") << int(Line::RowB) << 5
                                << QList<int>{108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119};
        QTest::newRow("column A 6") << int(Line::ColumnA) << 6 << QList<int>{5, 17, 29, 41, 53};
        QTest::newRow("column B 12") << int(Line::ColumnB) << 12 << QList<int>{71, 83, 95, 107, 119};
        QTest::newRow("both halves 1")
            << int(Line::Column) << 1 << QList<int>{0, 12, 24, 36, 48, 60, 72, 84, 96, 108};
        QTest::newRow("no element 0") << int(Line::RowA) << 0 << QList<int>{};
        QTest::newRow("no row 6") << int(Line::RowB) << 6 << QList<int>{};
        QTest::newRow("no column 13") << int(Line::Column) << 13 << QList<int>{};
    }
    void linecells() {
        QFETCH(int, line);
        QFETCH(int, k);
        QTEST(card120::linecells(Line(line), k), "cells");
    }

    // ---- Input rules --------------------------------------------------------------------------

    void keyfilter_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<int>("passed");
        QTest::addColumn<bool>("limit");
        QTest::newRow("digit") << int('7') << false << int('7') << true;
        QTest::newRow("zero") << int('0') << false << int('0') << true;
        QTest::newRow("nine") << int('9') << false << int('9') << true;
        QTest::newRow("letter") << int('a') << false << 0 << true;
        QTest::newRow("minus") << int('-') << false << 0 << true;
        QTest::newRow("point") << int('.') << false << 0 << true;
        QTest::newRow("blank") << int(' ') << false << 0 << true;
        QTest::newRow("enter") << 13 << false << 0 << true;
        QTest::newRow("ctrl+v character") << 22 << false << 0 << true;
        QTest::newRow("backspace") << 8 << false << 8 << false;
        QTest::newRow("tab") << 9 << false << 9 << false;
        QTest::newRow("locked digit") << int('5') << true << 0 << false;
        QTest::newRow("locked backspace") << 8 << true << 0 << false;
    }
    void keyfilter() {
        QFETCH(int, key);
        QFETCH(bool, locked);
        QFETCH(int, passed);
        QFETCH(bool, limit);
        QCOMPARE(card120::keyfilter(key, locked), (card120::KeyVerdict{passed, limit}));
    }

    // The lobby's entry lock counts only in the automatic mode.
    void boardlock_data() {
        QTest::addColumn<int>("autobuyclaim");
        QTest::addColumn<bool>("entryLock");
        QTest::addColumn<bool>("locked");
        QTest::newRow("normal, lock set") << 0 << true << false;
        QTest::newRow("normal") << 0 << false << false;
        QTest::newRow("automatic, lock set") << 1 << true << true;
        QTest::newRow("automatic") << 1 << false << false;
    }
    void boardlock() {
        QFETCH(int, autobuyclaim);
        QFETCH(bool, entryLock);
        QTEST(card120::boardlocked(autobuyclaim, entryLock), "locked");
    }

    // The one stake reader: the 120-cell board keeps a fraction, the other boards count the whole
    // part; both drop a minus sign the same way.
    void stakeReader_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("kept");
        QTest::addColumn<double>("dropped");
        QTest::addColumn<QString>("unsignedKept");    // "=" when the text stays
        QTest::addColumn<QString>("unsignedDropped"); // "=" when the text stays
        QTest::newRow("empty") << "" << 0.0 << 0.0 << "="
                               << "=";
        QTest::newRow("plain") << "12" << 12.0 << 12.0 << "="
                               << "=";
        QTest::newRow("leading zeros") << "007" << 7.0 << 7.0 << "="
                                       << "=";
        QTest::newRow("fraction") << "2.5" << 2.5 << 2.0 << "="
                                  << "=";
        QTest::newRow("negative") << "-5" << -5.0 << -5.0 << "5"
                                  << "5";
        QTest::newRow("negative fraction") << "-2.5" << -2.5 << -2.0 << "2.5"
                                           << "2";
        QTest::newRow("small negative fraction") << "-0.5" << -0.5 << -0.0 << "0.5"
                                                 << "0";
        QTest::newRow("not a number") << "abc" << 0.0 << 0.0 << "="
                                      << "=";
        QTest::newRow("number first") << "12abc" << 12.0 << 12.0 << "="
                                      << "=";
        QTest::newRow("large negative")
            << "-123456789012" << -123456789012.0 << -123456789012.0 << "123456789012"
            << "123456789012";
    }
    void stakeReader() {
        QFETCH(QString, text);
        QFETCH(QString, unsignedKept);
        QFETCH(QString, unsignedDropped);
        QTEST(fmt::stakeval(text, fmt::Fraction::Kept), "kept");
        QTEST(fmt::stakeval(text, fmt::Fraction::Dropped), "dropped");
        const auto kept = fmt::unsignedtext(text, fmt::Fraction::Kept);
        const auto dropped = fmt::unsignedtext(text, fmt::Fraction::Dropped);
        QCOMPARE(kept.value_or("="), unsignedKept);
        QCOMPARE(dropped.value_or("="), unsignedDropped);
    }

    // ---- Lucky pick ---------------------------------------------------------------------------

    void pickcount_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count"); // -1: refused
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("one") << "1" << 1;
        QTest::newRow("leading zeros") << "007" << 7;
        QTest::newRow("all") << "120" << 120;
        QTest::newRow("one too many") << "121" << -1;
        QTest::newRow("four digits") << "1234" << -1;
        QTest::newRow("sign dropped") << "-7" << 7;
        QTest::newRow("fraction: whole part") << "15.9" << 15;
        QTest::newRow("just over") << "120.5" << -1;
        QTest::newRow("huge") << "99999999999999999999999" << -1;
    }
    void pickcount() {
        QFETCH(QString, text);
        QFETCH(int, count);
        QCOMPARE(card120::pickcount(text).value_or(-1), count);
    }

    // Every count from 0 to 120: exactly that many cells, all different, all on the board.
    void luckypick_counts() {
        QRandomGenerator gen(20261217);
        for (int n = 0; n <= 120; ++n) {
            const QList<int> cells = card120::luckypick(n, gen);
            QCOMPARE(cells.size(), n);
            QCOMPARE(QSet<int>(cells.begin(), cells.end()).size(), n);
            for (int c : cells)
                QVERIFY(c >= 0 && c < 120);
        }
    }

    // Every cell can be picked, the first and the last included, and picks differ from each other.
    void luckypick_reachesEveryCell() {
        QRandomGenerator gen(7);
        QList<int> hits(120, 0);
        for (int k = 0; k < 6000; ++k)
            ++hits[card120::luckypick(1, gen).at(0)];
        for (int c = 0; c < 120; ++c)
            QVERIFY2(hits[c] > 10, qPrintable(QString("cell %1 picked %2 times").arg(c).arg(hits[c])));
        QVERIFY(card120::luckypick(10, gen) != card120::luckypick(10, gen));
    }

    // ---- Arrow-key moves ----------------------------------------------------------------------

    void moves_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("to");
        const auto row = [](const char* from, const char* k, const char* to) {
            QTest::addRow("%s %s", from, k) << QString(from) << QString(k) << QString(to);
        };
        // From the cells.
        row("card122(0)", "L", "carda_2allh(1)");
        row("card122(12)", "L", "carda_2allh(2)");
        row("card122(60)", "L", "cardb_2allh(1)");
        row("card122(0)", "R", "card122(1)");
        row("card122(11)", "R", "allj");
        row("card122(23)", "R", "carda_2allh(3)");
        row("card122(35)", "R", "allq");
        row("card122(47)", "R", "carda_2allh(5)");
        row("card122(59)", "R", "allk");
        row("card122(71)", "R", "alla");
        row("card122(83)", "R", "cardb_2allh(3)");
        row("card122(95)", "R", "allb");
        row("card122(107)", "R", "cardb_2allh(5)");
        row("card122(119)", "R", "nopick");
        row("card122(5)", "U", "card_2allv(6)");
        row("card122(65)", "U", "carda_2allv(6)");
        row("card122(17)", "U", "card122(5)");
        row("card122(53)", "D", "carda_2allv(6)");
        row("card122(113)", "D", "cardb_2allv(6)");
        row("card122(40)", "D", "card122(52)");
        // From the both-halves column boxes.
        row("card_2allv(1)", "L", "-");
        row("card_2allv(5)", "L", "card_2allv(4)");
        row("card_2allv(11)", "R", "card_2allv(12)");
        row("card_2allv(12)", "R", "carda_2allh(1)");
        row("card_2allv(7)", "U", "-");
        row("card_2allv(7)", "D", "card122(6)");
        // The half-A row boxes.
        row("carda_2allh(1)", "L", "card_2allv(12)");
        row("carda_2allh(2)", "L", "allj");
        row("carda_2allh(3)", "L", "card122(23)");
        row("carda_2allh(4)", "L", "allq");
        row("carda_2allh(5)", "L", "card122(47)");
        row("carda_2allh(4)", "R", "card122(36)");
        row("carda_2allh(1)", "U", "-");
        row("carda_2allh(3)", "U", "carda_2allh(2)");
        row("carda_2allh(5)", "D", "cardb_2allh(1)");
        // The half-A column boxes.
        row("carda_2allv(1)", "L", "allk");
        row("carda_2allv(12)", "R", "cardb_2allh(1)");
        row("carda_2allv(4)", "U", "card122(51)");
        row("carda_2allv(4)", "D", "card122(63)");
        // The half-B row boxes.
        row("cardb_2allh(1)", "L", "carda_2allv(12)");
        row("cardb_2allh(2)", "L", "alla");
        row("cardb_2allh(3)", "L", "card122(83)");
        row("cardb_2allh(4)", "L", "allb");
        row("cardb_2allh(5)", "L", "card122(107)");
        row("cardb_2allh(5)", "R", "card122(108)");
        row("cardb_2allh(1)", "U", "carda_2allh(5)");
        row("cardb_2allh(5)", "D", "-");
        // The half-B column boxes.
        row("cardb_2allv(1)", "L", "nopick");
        row("cardb_2allv(12)", "R", "allc");
        row("cardb_2allv(9)", "U", "card122(116)");
        row("cardb_2allv(3)", "D", "-");
        row("cardb_2allv(4)", "D", "alld");
        row("cardb_2allv(10)", "D", "allblack");
        row("cardb_2allv(12)", "D", "allred");
        // The boxes at the right and the spare box.
        row("allj", "L", "card122(11)");
        row("allj", "R", "carda_2allh(2)");
        row("allj", "U", "-");
        row("allj", "D", "allq");
        row("allk", "R", "carda_2allv(1)");
        row("allk", "D", "alla");
        row("alla", "U", "allk");
        row("allb", "D", "nopick");
        row("nopick", "L", "card122(119)");
        row("nopick", "R", "cardb_2allv(1)");
        row("nopick", "D", "box");
        row("box", "U", "nopick");
        row("box", "L", "allred");
        row("box", "R", "-");
        row("box", "D", "-");
        // The group boxes of the bottom line.
        row("allc", "L", "cardb_2allv(12)");
        row("allc", "R", "alld");
        row("allc", "U", "cardb_2allv(2)");
        row("allc", "D", "-");
        row("alls", "U", "cardb_2allv(6)");
        row("allh", "R", "allblack");
        row("allred", "R", "box");
        row("allred", "U", "cardb_2allv(12)");
    }
    void moves() {
        QFETCH(QString, from);
        QFETCH(QString, key);
        QFETCH(QString, to);
        QCOMPARE(boardmoves::card120moves().target(*box(from), ::key(key)), box(to));
    }

    // Every move has its reverse: Left undoes Right and Up undoes Down, everywhere on the board.
    void moves_reverse() {
        const boardmoves::MoveTable& t = boardmoves::card120moves();
        const std::pair<int, int> pairs[] = {{boardmoves::KeyRight, boardmoves::KeyLeft},
                                             {boardmoves::KeyDown, boardmoves::KeyUp}};
        for (const boardmoves::Box& b : allBoxes())
            for (const auto& [there, back] : pairs) {
                if (const auto to = t.target(b, there)) {
                    QCOMPARE(t.target(*to, back), std::optional<boardmoves::Box>(b));
                }
                if (const auto to = t.target(b, back)) {
                    QCOMPARE(t.target(*to, there), std::optional<boardmoves::Box>(b));
                }
            }
    }

    // Right from the first box walks every box of the board once and stops at the spare box;
    // no box outside the board is ever a target.
    void moves_walkTheBoard() {
        const boardmoves::MoveTable& t = boardmoves::card120moves();
        const QList<boardmoves::Box> all = allBoxes();
        const std::set<boardmoves::Box> known(all.begin(), all.end());
        std::optional<boardmoves::Box> at = box("card_2allv(1)");
        std::set<boardmoves::Box> seen;
        int steps = 0;
        while (at && steps < 500) {
            QVERIFY(known.count(*at) == 1);
            QVERIFY(seen.insert(*at).second);
            if (const auto next = t.target(*at, boardmoves::KeyRight))
                at = next;
            else
                break;
            ++steps;
        }
        QCOMPARE(int(seen.size()), 179);
        QCOMPARE(*at, *box("box"));
        for (const boardmoves::Box& b : all)
            for (int k : {boardmoves::KeyLeft, boardmoves::KeyRight, boardmoves::KeyUp, boardmoves::KeyDown})
                if (const auto to = t.target(b, k)) QVERIFY(known.count(*to) == 1);
    }

    // Keys other than the arrows take no step; only Ctrl+V alone makes a box read-only.
    void moves_otherKeys() {
        const boardmoves::MoveTable& t = boardmoves::card120moves();
        for (int k : {13, 36, 35, 33, 34, 48, 86})
            QVERIFY(!t.target(boardmoves::cell(30), k));
        QVERIFY(boardmoves::pastelock(boardmoves::KeyV, boardmoves::CtrlKey));
        QVERIFY(!boardmoves::pastelock(boardmoves::KeyV, boardmoves::CtrlKey | boardmoves::ShiftKey));
        QVERIFY(!boardmoves::pastelock(boardmoves::KeyV, boardmoves::CtrlKey | boardmoves::AltKey));
    }
};

VX_TEST_MAIN(TestCard120Rules)
#include "tst_card120rules.moc"
