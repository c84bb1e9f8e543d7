#pragma once

#include "platform/ui/ui.h"

#include <QString>

namespace app {

// The status line over a two-minute screen's board: the game, the draw on sale and its countdown,
// the time and date, the terminal's id, the balance, the link, the price, the last result and the
// hint line. The screens' forms name a few of its labels apart, and each screen places the line
// on its own design; what the line shows and how it reads is one.
class StatusLine {
public:
    // The form's names of the labels that each screen names its own way.
    struct Names {
        const char* game;
        const char* drawCaption;
        const char* drawNo;
        const char* drawTime;
        const char* minutes;
        const char* seconds;
        const char* idCaption;
        const char* balanceCaption;
        const char* mrpCaption;
        const char* mrp;
        const char* lastCaption;
    };
    // A label's left edge and width, in pixels of the design.
    struct Span {
        double left = 0, width = 0;
    };
    // Where the line stands: the first row's top and height, the top of the game's name and of the
    // countdown (30 high), the second row's top and height, and each label's span.
    struct Places {
        double top = 0, height = 0, countdownTop = 0, secondTop = 0, secondHeight = 0;
        Span game, drawCaption, drawNo, drawTime, minutes, colon, seconds, time, date, idCaption, id,
            balanceCaption, balance, link;
        Span lastCaption, lastResult, mrpCaption, mrp, info;
    };

    StatusLine(ui::Container* form, const Names& names);

    ui::Label game;
    ui::Label drawCaption; // "Draw:"
    ui::Label drawNo, drawTime;
    ui::Label minutes, colon, seconds;
    ui::Label time, date;
    ui::Label idCaption; // "ID:"
    ui::Label id;
    ui::Label balanceCaption; // "Bal:"
    ui::Label balance;        // blinks at 500 or below
    ui::Label link;           // "Online" / "Offline"
    ui::Label lastCaption;    // "Last Result:"
    ui::Label lastResult;
    ui::Label mrpCaption; // "MRP:"
    ui::Label mrp;
    ui::Label info; // the hints, and the automatic mode's notes

    // Places and dresses the labels: the game's name, the price, the hint, the line's own captions,
    // and the countdown at "00:59" until the first tick.
    void lay(const Places& at, const QString& gameName, int price, const QString& hint);
};

} // namespace app
