#pragma once

#include "boardmoves.h"
#include "cellcodes.h"
#include "drawplan.h"

#include <QString>
#include <QStringList>
#include <vector>

// Every game the terminal sells, one row each: what the lobby, its clock, the sale, the ticket,
// the settlement and the result display need to know of it. Adding a board is adding its row here
// and its row in the boards' registry (boards::lobbyBoards()); every list of games derives from this.
namespace games {

enum class GameId {
    Card12m2,
    Card12m5,
    Card16m2,
    Card20m5,
    Card52m2,
    Card52m5,
    Card120m2,
    Digitm2,
    TC,
    RASI
};

// The screen a game is sold on: the card lobby, the CARD16 lobby, or a screen of its own.
enum class Group { Card, Card16, TC, RASI };

// What a ticket of the game prints besides the common lines: the texts in front of the game code,
// the draw time and the draw number, and the blank lines between the barcode picture and its text.
struct TicketLayout {
    QString gameLabel, timeLabel, dnoLabel;
    int blankLines = 0;
    // The bet lines' heading, drawn out with hyphens to the rule's length less `headingShort`, and
    // the blanks between an item's "*" and its quantity.
    QString betHeading = QStringLiteral("Played Details:");
    int headingShort = 4;
    QString starGap = QStringLiteral(" ");
};

struct Game {
    GameId id;
    QString gtype; // game code, as the server names it
    int mrp = 0;   // price of one unit
    QString window;
    Group group = Group::Card;
    int fkey = 0;    // the key that shows its board in the lobby; 0 for none
    QString caption; // the lobby's game button
    draws::drawplan plan;
    TicketLayout ticket;
    QString movie;                                // the result movie
    QString stopVariable;                         // the movie variable that reads "y" once the result stands
    const cells::CodeTable& (*codes)() = nullptr; // the code table of its cells
    const boardmoves::MoveTable& (*moves)() = nullptr; // its keyboard moves; none until its board is built
    // The draw whose settlement has the day's lucky-retailer notice read; 0 for none.
    int luckyDraw = 0;
    // The board shows its result by rolling numbers on its own labels, with no movie.
    bool rollsResult = false;
    // The sale sends the bet text as the double bets, the single and triple bets as NULL.
    bool doublesBet = false;
    // The effect played once in the win frame when the result stands.
    QString winEffect = QStringLiteral("fire.swf");

    // "2.00": the price as boards show it and sales send it.
    QString priceText() const;
};

// Every game, in the order of the lobby's game buttons.
const std::vector<Game>& catalogue();
const Game& game(GameId id);
// The game of a code and price, or of a window; nullptr for one the system does not sell.
const Game* find(const QString& gtype, int mrp);
const Game* byWindow(const QString& window);

// The facts a game whose board is built still lacks (empty when the row is complete): a board is
// only registered with a complete row, so a missing fact fails at start, never at a sale.
QStringList missingFacts(const Game& g);

} // namespace games
