#pragma once

#include "cancel.h"
#include "indoubtclaims.h"
#include "platform/ui/ui.h"
#include "screenticketprinter.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tx {

// The claim of a ticket by its barcode, the cancel of the screen's last ticket, the automatic claim
// of a settled draw's winners, and the claims and cancels whose answer a lost link took, for the
// screens that sell one game's draws by themselves (TC and RASI): one flow, with each screen's texts
// and ways as a row of data. The screen keeps its handlers and calls these.
class ScreenClaims {
public:
    // The screen's controls and fields that the claims use and show in; they belong to the screen.
    // `screen` owns the wait box (closed meanwhile, nothing more is done); `busy` is the screen's
    // flag of Buy, Cancel, Claim and Repeat; `box` the claim box, emptied after each claim; `print`
    // ticked prints a paid claim's receipt; `info` is where the automatic mode tells what it did;
    // `outletId` the id the receipt carries, as the screen took it at load; `lastSale` the screen's
    // last ticket sold.
    ScreenClaims(ScreenGame game, ui::Form& screen, bool& busy, ui::TextBox& box, ui::CheckBox& print,
                 ui::Label& info, const QString& outletId, const QString& lastSale,
                 std::function<void()> showBalance);

    // Enter in the claim box: claims the ticket of the box's barcode.
    void claimBox(int KeyCode);
    // Cancels the screen's last ticket.
    void cancelLast();
    // Claims each of the tickets the settlement answered as winners, telling on the hint line.
    void autoclaim(const QStringList& tickets);

private:
    // A claim or cancel lost its answer with the link: kept in doubt, and the operator told.
    void lostDuring(const InDoubtClaim& call);
    // Removes a call's row once its answer is handled.
    void settleRow(qint64 id);
    // The screen's last ticket to cancel, or nothing once the operator is told there is none.
    std::optional<QString> lastTicket();
    // The cancel call the screen sends.
    CancelAnswer sendCancel(const QString& code);

    const ScreenGame game_;
    ui::Form& screen_;
    bool& busy_;
    ui::TextBox& box_;
    ui::CheckBox& print_;
    ui::Label& info_;
    const QString& outletId_;
    const QString& lastSale_;
    std::function<void()> showBalance_;
};

} // namespace tx
