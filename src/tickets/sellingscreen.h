#pragma once

#include "app/drawscreen.h"
#include "app/session.h"
#include "tickets/screensale.h"
#include "transactions/claimflow.h"
#include "transactions/pendingdraws.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace tickets {

// A two-minute screen's commands that reach the server, each run alone: the sale of its stakes
// (Buy and the automatic buy) through the one sale flow, the claim by barcode, the cancel of the
// last ticket and the automatic claim through the one claim flow, the repeat of the last ticket,
// and the settlement of the draws awaiting their result, one a pass. The screen gives its game's
// facts and reads its own stakes.
class SellingScreen : public app::DrawScreen {
public:
    // What the game's screen keeps and says its own way.
    struct Facts {
        tx::ClaimWindow claims;          // the screen's row in the claim flow
        QString repeatRefusal;           // the repeat of another game's ticket
        int app::Session::*drawNo;       // where the session keeps the draw on sale...
        QString app::Session::*drawTime; // ... and its time, for the other windows
    };

    SellingScreen(games::GameId game, Facts facts);

    void buy_Click() override;
    void autobuy() override;
    // Enter in the claim box claims the ticket of its barcode; the box is emptied after.
    void barcode_KeyDown(int& KeyCode, int Shift) override;
    void btncancel_Click() override;
    // Claims the tickets the settlement of the draw just shown answered as winners.
    void autoclaim() override;
    // Puts the stakes of the last ticket sold here back on the board.
    void repeat_Click() override;
    // Adds the stakes of a stored ticket's bet text to the boxes (the repeat, here and from the
    // ticket status window); answers the items that name no cell of the screen, which are left out.
    virtual QStringList repeatTicket(const QString& details) = 0;

    QString lastbarcode; // the last ticket sold here: Cancel-N's and the repeat's

protected:
    // The sale of the screen's stakes, with the game's facts.
    virtual ScreenSale sale() = 0;
    // Tells the items of the last ticket that the repeat left out.
    virtual void tellSkipped(const QStringList& skipped) = 0;
    // The link is open: the server's word on the sales, claims and cancels in doubt.
    bool linkOpen() override { return sale().linkOpen(); }

    // Settles the oldest pending draw whose result is in. A draw that waits is named in the status
    // line (and a lost link closes the server's connection); a draw found waiting at the opening
    // and older than the last result is settled unseen, its winners claimed in the automatic mode.
    // Answers the draw to show: the session then holds its win and time, and the draw on sale.
    std::optional<tx::PendingDraws::Settled> settleNext();

    QString outletAtLoad_; // the outlet id taken at the load: the claim receipts carry it
    QStringList winners_;  // the winners of the draw on display, for the automatic claim

private:
    const Facts facts_;
};

} // namespace tickets
