#pragma once

#include "platform/db/connection.h"

#include <QString>
#include <QTime>
#include <memory>
#include <optional>

namespace games {
enum class Group; // shared/catalogue.h: the game groups
} // namespace games

namespace app {

// The process-wide values of the terminal: the three connections, the login values, the mode
// flags and the draw state shared by a screen's clock and its settlement. One object; tests reset it.
class Session {
public:
    // The connections. Using one that holds no object gives it a new, closed one.
    db::Connection& localdb();
    db::Connection& serverdb();
    db::Connection& ipserverdb();
    // Releases a connection object (closing it); the next use makes a new one.
    void dropLocaldb() { localdb_.reset(); }
    void dropServerdb() { serverdb_.reset(); }
    void dropIpserverdb() { ipserverdb_.reset(); }
    void setLocaldb(std::unique_ptr<db::Connection> c) { localdb_ = std::move(c); }

    // Game-server connection string, built by PLAY from the directory's answer.
    QString serverconnstr;

    // Login values.
    QString loginid;
    QString clientid;
    QString stockistid;
    QString stockistname;
    double outletbal = 0;
    QString tktfullprint;
    QString newsline;

    // Mode flags of the game-group chooser.
    int mouseplay = 0;
    int autobuyclaim = 0;
    int card16mode = 0;
    // The group whose screen the chooser opened last; none before it opens one.
    std::optional<games::Group> screengroup;
    bool printflag = false;

    // The board on view in the lobby: its game code and price.
    QString curgame;
    int curmrp = 0;

    // The "TC" screen's draw state: the draw whose result it awaits next (number and time as its
    // screen shows it), whether that result has come, and the last result it settled.
    int tcdrawno = 0;
    QString tcdrawtime;
    bool resultdone = false;
    double lastwin = 0;
    QString lastresult, resdigit2, resdigit3; // the result's three digits
    QTime lastresulttime;
    int curroom = 0; // the room of triples on view

    // The "RASI" screen's draw state: the draw whose result it awaits (number and time as its screen
    // shows it), the series on view, and whether the clock's one repaint after an opening is done.
    int rasidrawno = 0;
    QString rasidtime;
    int rasiseries = 0;
    bool framesshown = false;

    // Lucky-retailer notice.
    bool luckyflag = false;
    QString luckydate, luckyid, luckyamt;

    void reset();

private:
    std::unique_ptr<db::Connection> localdb_, serverdb_, ipserverdb_;
};

Session& session();

} // namespace app
