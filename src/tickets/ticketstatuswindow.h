#pragma once

#include "platform/ui/ui.h"
#include "shared/catalogue.h"
#include "transactions/ticketlist.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace tickets {

// The ticket status window: today's tickets of the group on screen, or a date's pending tickets
// from the game server, with the commands that act on the selected ticket. Modeless, without an
// owner, along the bottom of the screen.
class TicketStatusWindow : public ui::Form {
public:
    TicketStatusWindow();

    ui::Frame Frame1_0{this, "Frame1"}; // the list options
    ui::OptionButton tdbar{&Frame1_0, "tdbar"};
    ui::OptionButton dwub{&Frame1_0, "dwub"};
    ui::Label Label1_2{&Frame1_0, "Label1"}; // "Previous Date:"
    ui::DatePicker bdate{&Frame1_0, "bdate"};
    ui::Frame Frame1_1{this, "Frame1"}; // VIEW PENDING and the barcode box
    ui::CommandButton btnsub{&Frame1_1, "btnsub"};
    ui::TextBox barcode{&Frame1_1, "barcode"};
    ui::Label Label1_1{this, "Label1"}; // "Your Transcation Details DATE:"
    ui::Label tr_date{this, "tr_date"};
    ui::Grid LASTTEN{this, "LASTTEN"};
    ui::Frame Frame2{this, "Frame2"}; // the command buttons
    ui::CommandButton CLAIM{&Frame2, "CLAIM"};
    ui::CommandButton CANCEL{&Frame2, "CANCEL"};
    ui::CommandButton vpd{&Frame2, "vpd"};
    ui::CommandButton btnreprint{&Frame2, "btnreprint"};
    ui::CommandButton repeat{&Frame2, "repeat"};
    ui::Frame frmpd{this, "frmpd"}; // the play details, over the grid
    ui::Label Label1_3{&frmpd, "Label1"};
    ui::Label txtpd{&frmpd, "txtpd"};
    ui::Label frmclose{&frmpd, "frmclose"};
    ui::Frame pfrm{this, "pfrm"}; // shown while a command waits for the game server
    ui::Label lblm{&pfrm, "lblm"};

    // The grid's columns.
    enum Column { Barcode, DrawNo, Game, Mrp, PlayDetails, Amount, WinAmount, Result, Jackpot, Win, Status };
    static constexpr int kColumns = 11;

    // A command of this window is under way (it waits for the game server or writes stakes).
    bool busy() const { return busy_; }

    // The barcode of the selected ticket, trimmed; empty while no ticket row is selected (after a
    // fill, until the operator picks a row).
    QString selectedBarcode() const;
    // The games whose tickets today's list of a group holds.
    static QStringList groupGames(std::optional<games::Group> group);

    // Lays the heads and fills the grid with today's tickets of the group. Throws db::DbError.
    void FillToday(std::optional<games::Group> group);
    // Lays the grid's heads, widths, alignment and font, with one empty data row.
    void FillGridHead2();
    // Writes a list of tickets into the grid, replacing every row and colour of the one before. The
    // grid takes the tickets' texts over.
    void FillPending(std::vector<tx::ListedTicket> tickets);

    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void tdbar_Click();
    void dwub_Click();
    void LASTTEN_Click();
    void vpd_Click();
    void frmclose_Click();
    void barcode_GotFocus();
    void barcode_KeyPress(int& KeyAscii);
    void barcode_MouseDown(int Button, int Shift, float X, float Y);
    void btnsub_Click();
    void btnreprint_Click();
    void CLAIM_Click();
    void CANCEL_Click();
    void repeat_Click();

private:
    // What a claim and a cancel of the selected ticket differ by: the prompt when no ticket is
    // selected, the word that a failure after the server's answer says of the ticket, and how any
    // failure is said.
    struct Settling {
        QString prompt;
        QString settled;
        int failureStyle;
        QString failureCaption;
    };

    // The constructor's parts: every control placed and dressed from the layout table, the rest of
    // each control's look, the grid's shape and colours, and the handlers.
    void layControls();
    void dressControls();
    void dressGrid();
    void bindEvents();
    // Today's list of the group on screen, with the connections opened where they are closed.
    void showToday();
    // The selected ticket's barcode, or empty after the prompt to select one.
    QString selectedFor(const QString& prompt) const;
    // The list's row of a ticket; -1 when the list does not hold it.
    int rowOf(const QString& code) const;
    // Sends a claim or a cancel of the selected ticket. An answer that takes it gives the outlet's
    // balance and the ticket's status, in the list and in its local copy; then `done` says it.
    template <class Answer>
    void settle(const Settling& how, Answer (*send)(const QString&, const QString&),
                bool (Answer::*taken)() const,
                const std::function<void(const Answer&, const QString&)>& done);
    // True (and nothing starts) while a command of this window or a sale of the screen below runs.
    bool transactionRunning() const;
    void waitShown(bool on);
    bool busy_ = false;
    bool hint_ = true; // the barcode box still shows its hint
    double gridfontsize_ = 0;
};

} // namespace tickets
