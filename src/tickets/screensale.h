#pragma once

#include "platform/ui/ui.h"
#include "shared/catalogue.h"
#include "shared/drawstate.h"
#include "transactions/saleview.h"
#include "transactions/screenticketprinter.h"

#include <QString>
#include <QStringList>
#include <QTime>
#include <array>
#include <functional>

namespace tickets {

// One sale of the stakes of the "TC" or "RASI" screen for the draw on display, by its Buy or by the
// automatic buy: the sales in doubt settled first, the close of sales, the checks of the stakes, the
// server's sale, the local copy, the balance and the print, and what a failure tells. Each screen
// gives what its game fixes and reads its own stakes. In the automatic mode every note goes to the
// screen's hint line instead of a box: nothing holds up an unattended terminal.
class ScreenSale : public tx::SaleView {
public:
    // What the game fixes.
    struct Game {
        games::GameId id;
        tx::ScreenGame ticket;
        QString logo; // the text of the ticket's logo
        QString gtype;
        int mrp = 0;
        // Sales close after this time (whole seconds), told by hand and in the automatic mode.
        QTime closeTime;
        QString closedByHand, closedAutomatic;
        // A sale by hand must come after the time of today's last result, once there is one.
        bool backTimeBound = false;
        // Characters each part's bet list may hold (single, double, triple), and the refusal of a
        // longer one ("%1" the list's length, "%2" its part's limit).
        std::array<int, 3> fields{};
        QString fieldRefusal;
    };

    // The stakes on the screen as one ticket, read once the sale has passed its close.
    struct Stakes {
        QString retailerId, stockistId, stockistName;
        std::array<QString, 3> lists;     // single, double and triple bet lists
        std::array<QStringList, 3> lines; // ... and their printed lines
        QString played;                   // the bet text as the server lists the ticket
        QString details;                  // the bet text the local copy keeps
        qint64 staked = 0;                // a sale by hand needs 1 or more
        qint64 quantity = 0;
        qint64 amount = 0;
        QString amountText; // as the ticket prints it
    };

    // The screen that sells.
    struct Screen {
        ui::Form& form;
        ui::Label& info;              // the automatic mode's notes
        const ui::CheckBox& print;    // ticked: a sale by hand prints its ticket
        const draws::DrawState& draw; // the draw on display and today's last result
        QString& lastBarcode;         // the repeat's ticket
        std::function<Stakes(bool automatic)> stakes;
        std::function<void()> showBalance;
        std::function<void()> clear;     // takes the stakes off the screen
        std::function<void()> afterSale; // the screen's own step after a sale by hand; may be empty
    };

    ScreenSale(Game game, Screen screen);

    void sell(bool automatic);
    // The link is open: the sales, claims and cancels whose answer was lost are settled with the
    // server at once, so that the next sale, by hand or automatic, is not spent on them. False
    // when the screen was closed meanwhile.
    bool linkOpen();
    // The screen has opened: what a lost link or a stopped program left in doubt is settled, and
    // told, before anything is sold.
    void settleAtLoad();

    // What the flows need of the screen.
    void showBalance() override;
    bool printsTickets() const override;
    void soldInDoubt(const tx::InDoubtSale& sale, const QString& barcode) override;
    void linkLost() override;
    void offerReconnect() override;
    bool wait() override;
    void endWait() override;
    // Notes go to the hint line (the automatic mode) or to a box.
    void setAutomatic(bool automatic) { automatic_ = automatic; }

protected:
    void show(const QString& text, tx::Notice notice, const QString& caption) override;

private:
    // Tells why the stakes may not be sold before any call; false when they may.
    bool refused(const Stakes& stakes, const QTime& now);

    Game game_;
    Screen screen_;
    bool automatic_ = false;
};

} // namespace tickets
