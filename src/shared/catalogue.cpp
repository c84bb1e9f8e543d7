/*
 * Holds the one table of games, with the lookups and the completeness check that read it. The list
 * is built on the first call of catalogue and kept from then on, so the references and pointers
 * that game, find and byWindow hand out stay valid while the program runs, and callers do not own
 * them. Code and move tables are entered as functions, so listing a game does not build its
 * tables. A row may be incomplete; missingFacts names what it lacks.
 */
#include "catalogue.h"

#include "formats.h"

namespace games {

namespace {

// The TC and RASI screens read all three parts' tables; the row names the triples.
const cells::CodeTable& tctriples() {
    // A wrapper is needed because a row stores a function without arguments, while tccodes takes
    // the part.
    return cells::tccodes(cells::Part::Triple);
}
const cells::CodeTable& rasitriples() {
    return cells::rasicodes(cells::Part::Triple);
}

constexpr int F(int n) {
    return 111 + n; // F1 is key code 112
}

} // namespace

QString Game::priceText() const {
    return fmt::amount(mrp);
}

const std::vector<Game>& catalogue() {
    using G = GameId;
    // The values follow the member order of Game, so a member added in the middle shifts every
    // row. Members left off the end keep their defaults; CARD120 spells out 0, false, false only
    // to reach its own win effect. In every plan the last draw falls on the closing time: CARD12
    // at price 2 starts at 00:10 and has 143 draws 10 minutes apart, so the last comes 142 steps
    // later, at 23:50. Changing the start, step or count means changing the closing time too.
    static const std::vector<Game> list = {
        {G::Card12m2,
         "CARD12",
         2,
         "frmcard12m2",
         Group::Card,
         F(1),
         "F1->12 CARD-2",
         {"CARD12", 2, QTime(0, 10), 10, 143, QTime(23, 50)},
         {"GAME: CARD12   ", "   DTIME: ", "    DNO: ", 4},
         "card12.swf",
         "_root.rcard.allstopc12",
         cells::card12,
         boardmoves::card12moves,
         67},
        {G::Card12m5,
         "CARD12",
         5,
         "frmcard12m5",
         Group::Card,
         F(2),
         "F2->12 CARD-5",
         {"CARD12", 5, QTime(0, 6), 10, 144, QTime(23, 56)},
         {"GAME: CARD12   ", "   DTIME: ", "    DNO: ", 3},
         "card12.swf",
         "_root.rcard.allstopc12",
         cells::card12,
         boardmoves::card12moves},
        {G::Card16m2,
         "CARD16",
         1,
         "frmcard16m2",
         Group::Card16,
         0,
         {},
         {"CARD16", 1, QTime(0, 1), 2, 720, QTime(23, 59)},
         {"GAME: CARD16   ", "   DTIME: ", "    DNO: ", 4},
         "card16m2.swf",
         "_root.tzigzag.allstop",
         cells::card16,
         boardmoves::card16moves,
         330},
        {G::Card20m5,
         "CARD20",
         5,
         "frmcard20m5",
         Group::Card,
         F(4),
         "F4->20 CARD-5",
         {"CARD20", 5, QTime(0, 2), 10, 144, QTime(23, 52)},
         {"GAME: CARD20   ", "  DTIME: ", "    DNO: ", 3},
         "card20.swf",
         "_root.rcard.allstopc20",
         cells::card20,
         boardmoves::card20moves},
        {G::Card52m2,
         "CARD52",
         2,
         "frmcard52m2",
         Group::Card,
         F(5),
         "F5->52 CARD-2",
         {"CARD52", 2, QTime(0, 4), 10, 144, QTime(23, 54)},
         {"GAME: CARD52   ", "   DTIME: ", "     DNO: ", 3},
         "card52.swf",
         "_root.rcard.allstopc52",
         cells::card52,
         boardmoves::card52moves},
        {G::Card52m5,
         "CARD52",
         5,
         "frmcard52m5",
         Group::Card,
         F(6),
         "F6->52 CARD-5",
         {"CARD52", 5, QTime(0, 7), 10, 144, QTime(23, 57)},
         {"GAME: CARD52   ", "   DTIME: ", "     DNO: ", 3},
         "card52.swf",
         "_root.rcard.allstopc52",
         cells::card52,
         boardmoves::card52moves},
        {G::Card120m2,
         "CARD120",
         2,
         "frma1b1m2",
         Group::Card,
         F(7),
         "F7->CARD120-2",
         {"CARD120", 2, QTime(0, 9), 10, 144, QTime(23, 59)},
         {"GAME: CARD120   ", "   DTIME: ", "    DNO: ", 3},
         "card120.swf",
         "_root.resgp.allstopc120",
         cells::card120,
         boardmoves::card120moves,
         0,
         false,
         false,
         "smoke.swf"},
        {G::Digitm2,
         "DIGIT",
         1,
         "frmdigitm2",
         Group::Card,
         F(8),
         "F8->DIGIT-1",
         {"DIGIT", 1, QTime(0, 8), 10, 144, QTime(23, 58)},
         {"GAME: DIGIT   ", "   DTIME: ", "     DNO: ", 3, "Double:", 3, "  "},
         {},
         {},
         cells::digit,
         boardmoves::digitmoves,
         0,
         true,
         true},
        {G::TC,
         "TC",
         1,
         "main4d",
         Group::TC,
         0,
         {},
         {"TC", 1, QTime(0, 2), 2, 719, QTime(23, 58)},
         {},
         {},
         {},
         tctriples,
         nullptr,
         331},
        {G::RASI,
         "RASI",
         1,
         "frmtc2",
         Group::RASI,
         0,
         {},
         {"RASI", 1, QTime(0, 1), 2, 720, QTime(23, 59)},
         {},
         {},
         {},
         rasitriples,
         nullptr,
         331},
    };
    return list;
}

const Game& game(GameId id) {
    for (const Game& g : catalogue())
        if (g.id == id) return g;
    // Each GameId must have a row: reaching this point is undefined behaviour, not a reported
    // error.
    Q_UNREACHABLE();
}

// The code alone does not settle the game, as CARD12 and CARD52 are each sold at two prices. The
// code is compared with regard to case.
const Game* find(const QString& gtype, int mrp) {
    for (const Game& g : catalogue())
        if (g.gtype == gtype && g.mrp == mrp) return &g;
    return nullptr;
}

const Game* byWindow(const QString& window) {
    // The window names differ in all rows, so the first match is the only one.
    for (const Game& g : catalogue())
        if (g.window == window) return &g;
    return nullptr;
}

QStringList missingFacts(const Game& g) {
    QStringList missing;
    // Records a gap and goes on, so one call lists all gaps of a row. The TC row, for example,
    // gives "move table", "ticket layout" and "result movie".
    const auto need = [&missing](bool ok, const char* what) {
        if (!ok) missing << what;
    };
    need(!g.gtype.isEmpty() && g.mrp > 0, "code and price");
    need(!g.window.isEmpty(), "window");
    // Code and price stand twice in a row, once for the game and once in its plan, and the two
    // must agree.
    need(g.plan.gtype == g.gtype && g.plan.mrp == g.mrp && g.plan.firstdraw.isValid() &&
             g.plan.drawstep > 0 && g.plan.drawcount > 0 && g.plan.closetime.isValid(),
         "draw plan");
    need(g.codes != nullptr, "cell codes");
    need(g.moves != nullptr, "move table");
    need(!g.ticket.gameLabel.isEmpty() && !g.ticket.timeLabel.isEmpty() && !g.ticket.dnoLabel.isEmpty(),
         "ticket layout");
    // DIGIT passes without a movie because it rolls its result on the board's labels.
    need(g.rollsResult || (!g.movie.isEmpty() && !g.stopVariable.isEmpty()), "result movie");
    // Only the card lobby's games need a key and a caption, so CARD16 is complete with key 0 and
    // no caption.
    if (g.group == Group::Card) need(g.fkey != 0 && !g.caption.isEmpty(), "game button");
    return missing;
}

} // namespace games
