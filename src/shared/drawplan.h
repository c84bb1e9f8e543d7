#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

// The fixed daily plan of draws of every game and price, and what follows from it: the current
// draw at a time of day, the later draws of the day that a board offers, and the number of a
// chosen later draw. Times of day count in whole seconds, as the draw-time texts "HH:MM:SS" do:
// the milliseconds of a clock reading are dropped before any comparison.
namespace draws {

struct drawplan {
    QString gtype;     // game code: "CARD12", "CARD16", ...
    int mrp = 0;       // price of one unit
    QTime firstdraw;   // time of draw 1
    int drawstep = 0;  // minutes between two draws
    int drawcount = 0; // draws a day, numbered 1 to drawcount
    QTime closetime;   // time of the day's last draw; purchases are refused from this time on
};

// The plan of every game and price the terminal sells.
const QList<drawplan>& drawplans();
// The plan of a game at a price; nullptr for a pair that is not sold.
const drawplan* findplan(const QString& gtype, int mrp);

// A draw of the day: its number and its time.
struct Draw {
    int number = 0;
    QTime time;
    bool operator==(const Draw&) const = default;
};

// Time of draw n: firstdraw + (n - 1) x drawstep, past midnight for n = drawcount + 1.
QTime drawtime(const drawplan& plan, int n);

// The first draw whose time is not earlier than now (a draw at exactly now is still current);
// draw 1 before firstdraw. After the day's last draw it is draw drawcount + 1, whose time lies
// past midnight: the game is then closed for the day.
Draw currentdraw(const drawplan& plan, const QTime& now);

// The draw-name label: the game code, "_" and the draw number ("CARD12_5").
QString drawname(const drawplan& plan, int n);

// The advance-draw list: the times of the draws from the current one to the day's last, written
// "HH:MM:SS AM/PM"; empty once the current draw is past the last.
QStringList advancedraws(const drawplan& plan, const Draw& current);

// Number of the draw at a chosen time of the advance-draw list: the current number plus one per
// drawstep from the current draw time up to the chosen time. A time between two draws counts as
// the later one; a time not after the current draw time gives the current number.
int getdno(const drawplan& plan, const Draw& current, const QTime& chosen);

} // namespace draws
