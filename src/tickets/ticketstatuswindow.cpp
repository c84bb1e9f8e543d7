/*
 * Shows tickets in a grid, either today's or the pending ones of a chosen date, and runs claims,
 * cancels, reprints and repeats on the selected row. Both lists go through FillPending, which
 * leaves no row selected. PLAY DETAILS works from the barcode box, which a click on a row fills,
 * while the other commands on a ticket read the grid's selection. Claim and cancel share settle,
 * which carries the server's answer into the session, the grid and the local copy in turn.
 * Commands that call the server raise busy_ before they let events through, so a second one is
 * turned away.
 */
#include "ticketstatuswindow.h"

#include "app/screens.h"
#include "app/serverlink.h"
#include "app/services.h"
#include "app/session.h"
#include "app/startwindow.h"
#include "app/theme.h"
#include "app/waitbox.h"
#include "boards/boardentry.h"
#include "platform/os/clock.h"
#include "platform/ui/layouttable.h"
#include "shared/catalogue.h"
#include "shared/formats.h"
#include "shared/protocolfields.h"
#include "transactions/cancel.h"
#include "transactions/claim.h"
#include "transactions/duplicate.h"
#include "transactions/localstore.h"
#include "transactions/pending.h"
#include "transactions/ticketprinter.h"

#include <cmath>

namespace tickets {

namespace {

struct ColumnHead {
    const char* head;
    double width; // twips at the design size; the barcode's wide enough for its 16 digits
};
// One entry a column, in the order of the column names used as indexes (Barcode first, Status
// last): a column moved here must move there too, or the cells land under the wrong head.
const ColumnHead kHeads[TicketStatusWindow::kColumns] = {
    {"BARCODE", 2300}, {"DNO", 600},     {"GAME", 1100}, {"MRP", 600}, {"PLAY DETAILS", 2800}, {"AMT", 900},
    {"WAMT", 900},     {"RESULT", 2400}, {"JAC", 500},   {"WIN", 500}, {"STATUS", 4000}};

// What the window gives up of its height so that it leaves the lobby's countdown in sight.
constexpr double kShorter = 600;

// Fills the cell of a value the ticket does not have; FillPending also compares against it, since
// a list may bring the same text as a value.
const QString kNotSettled = QStringLiteral("NA");
// Stands in the barcode box as ordinary text, so hint_ has to tell it from a barcode.
const QString kHint = QStringLiteral("Enter Barcode For PLay Details");

} // namespace

TicketStatusWindow::TicketStatusWindow() : Form("status1") {
    setCaption("TICKET STATUS");
    setBorderStyle(ui::vbFixedSingle);
    // Lets the form see a key before the control in focus, so that Esc works wherever the focus
    // is.
    setKeyPreview(true);
    // Along the bottom of the screen, title bar and all, it stays below the countdown of the board
    // on view: its list is 600 twips shorter than the room under the options would give it.
    Move(0, 0, 15225, 6885 - kShorter);
    setBackColor(theme::windowBack);
    layControls();
    dressControls();
    dressGrid();
    // The options as designed: today's list, VIEW PENDING off until the date-wise option is chosen.
    tdbar.setValue(true);
    btnsub.setEnabled(false);
    // Bound last, so that nothing set above can run a handler before the window is dressed.
    bindEvents();
}

// A control inside a frame is placed from that frame's corner: the barcode box at 915 in Frame1_1
// stands 11085 twips from the window's left. The 600 twips given up come off the list's height and
// the buttons' top alike: the list ends at 1170 + 3960 = 5130, the buttons run from 5340 to 6240,
// inside the window's 6285. The wait panel moves up by half of it, to 2715, to keep its place over
// the shorter list.
void TicketStatusWindow::layControls() {
    // clang-format off
    ui::lay({
        // The list options.
        {Frame1_0,      135,   30, 10035,  570, {}, 0, false, {}, theme::panel},
        {tdbar,         195,  135,  2190,  300, "Todays Barcode", 12, true, theme::white, theme::panel},
        {dwub,         2445,  135,  4080,  300, "Date Wise Unclaimed Barcode", 12, true, theme::white,
         theme::panel},
        {Label1_2,     6585,  120,  1800,  330, "Previous Date:", 12, true, theme::gold},
        {bdate,        8505,  105,  1515,  375, {}, 10, true},
        // VIEW PENDING and the barcode box, to the window's right edge, not a pixel past it.
        {Frame1_1,    10170,   30,  5055, 1155, {}, 0, false, {}, theme::panel},
        {btnsub,       1035,   45,  3045,  495, "VIEW PENDING", 9.75, true, {}, theme::online},
        {barcode,       915,  690,  3330,  420, {}, 10, true},
        {Label1_1,      165,  630,  6795,  540, "Your Transcation Details DATE:", 18, true, theme::gold},
        {tr_date,      7140,  630,  2190,  540, {}, 18, true, theme::gold},
        {LASTTEN,         0, 1170, 15210, 4560 - kShorter, {}, 11.25, true, theme::black},
        // The command buttons.
        {Frame2,         15, 5940 - kShorter, 15195,  900, {}, 0, false, {}, theme::band},
        {CLAIM,          45,   60,  2865,  750, "CLAIM", 14.25, true, {}, theme::command},
        {CANCEL,       3090,   60,  2865,  750, "CANCEL", 14.25, true, {}, theme::command},
        {vpd,          6135,   60,  2865,  750, "PLAY DETAILS", 14.25, true, {}, theme::command},
        {btnreprint,   9180,   60,  2865,  750, "PRINT", 14.25, true, {}, theme::command},
        {repeat,      12225,   60,  2865,  750, "REPEAT", 14.25, true, {}, theme::command},
        // The play details, over the grid.
        {frmpd,        1590, 1185, 13635, 4710 - kShorter, {}, 0, false, {}, theme::dialogBack},
        {Label1_3,     4560,   30,  4200,  540, "Play Details", 18, true, theme::gold},
        {txtpd,         195,  630, 13380, 3975 - kShorter, {}, 12, true, theme::black, theme::field},
        {frmclose,    13065,   15,   540,  540, "X", 16, true, theme::white, theme::restartBack},
        // Shown while a command waits for the game server.
        {pfrm,         5070, 3015 - kShorter / 2,  5130,  975, {}, 0, false, {}, theme::restartBack},
        {lblm,          300,  240,  4530,  465, "Request Processing .......", 16, true, theme::gold},
    }, ui::LayoutUnit::Twips, theme::font);
    // clang-format on
}

void TicketStatusWindow::dressControls() {
    for (ui::Frame* f : {&Frame1_0, &Frame1_1, &Frame2})
        f->setBorderStyle(ui::vbBSNone);
    for (ui::Label* l : {&Label1_2, &Label1_1, &tr_date, &Label1_3, &lblm})
        l->setBackStyle(ui::vbTransparent);
    for (ui::CommandButton* b : {&btnsub, &CLAIM, &CANCEL, &vpd, &btnreprint, &repeat})
        b->setStyle(ui::vbButtonGraphical);
    barcode.setNoPaste(true);
    frmclose.setAlignment(ui::vbCenter);
    frmclose.setToolTipText("Close");
    // Both panels lie over the grid, so they stay hidden until a command brings them up.
    frmpd.setVisible(false);
    pfrm.setVisible(false);
}

void TicketStatusWindow::dressGrid() {
    LASTTEN.setCols(kColumns);
    // The head row counts as fixed, and selectedBarcode, rowOf and LASTTEN_Click all rely on
    // FixedRows to keep off it.
    LASTTEN.setFixedRows(1);
    // The barcode column stays in sight while the others scroll sideways.
    LASTTEN.setFixedCols(1);
    LASTTEN.setSelectionMode(ui::flexSelectionByRow);
    LASTTEN.setForeColorFixed(theme::red);
    LASTTEN.setBackColorFixed(theme::listHead);
    LASTTEN.setGridColor(theme::black);
    LASTTEN.setForeColorSel(theme::selectedText);
}

void TicketStatusWindow::bindEvents() {
    tdbar.Click = [this] { tdbar_Click(); };
    dwub.Click = [this] { dwub_Click(); };
    LASTTEN.Click = [this] { LASTTEN_Click(); };
    vpd.Click = [this] { vpd_Click(); };
    frmclose.Click = [this] { frmclose_Click(); };
    barcode.GotFocus = [this] { barcode_GotFocus(); };
    barcode.KeyPress = [this](int& KeyAscii) { barcode_KeyPress(KeyAscii); };
    barcode.MouseDown = [this](int Button, int Shift, float X, float Y) {
        barcode_MouseDown(Button, Shift, X, Y);
    };
    btnsub.Click = [this] { btnsub_Click(); };
    btnreprint.Click = [this] { btnreprint_Click(); };
    CLAIM.Click = [this] { CLAIM_Click(); };
    CANCEL.Click = [this] { CANCEL_Click(); };
    repeat.Click = [this] { repeat_Click(); };
}

// Answers the game types of a lobby group, the filter of today's list. Several catalogue entries
// can share a type, at different prices for instance, so each type is taken once; without a group
// the answer is empty.
QStringList TicketStatusWindow::groupGames(std::optional<games::Group> group) {
    QStringList games;
    if (!group) return games;
    for (const games::Game& g : games::catalogue())
        if (g.group == *group && !games.contains(g.gtype)) games << g.gtype;
    return games;
}

void TicketStatusWindow::Form_Load() {
    // Scaling comes before the move: the window is set against the bottom of the screen by its
    // height, which must be the scaled one.
    ui::scaleform(*this);
    Move(0, ui::screenHeight() - Height());
    // Taken before the first list is laid, because FillGridHead2 overwrites the grid's own font
    // size.
    gridfontsize_ = LASTTEN.FontSize();
    barcode.setText(kHint);
    barcode.setForeColor(theme::hintText);
    hint_ = true;
    const QDate today = os::Clock::today();
    bdate.setValue(today);
    tr_date.setCaption(fmt::screenDate(today));
    // Comes last, since laying the list needs the font size kept above.
    showToday();
}

// Both links are made sure of before the list is read. A failure up to the end of that reading
// leaves the grid as it was, because FillPending starts only once it has the tickets.
void TicketStatusWindow::showToday() {
    app::Session& s = app::session();
    try {
        app::ensureLocal();
        app::ensureServerOrTell();
        FillToday(s.screengroup);
    } catch (const std::exception&) {
        ui::msgbox("Check Connectivity", ui::vbInformation, "Rolvanta");
    }
}

// Lays the head row and one blank row under it, with the column widths scaled to the screen. With
// a design size of 11.25 and a scale of 1.2 the font is 13.5 after every call; starting from the
// grid's current size would give 16.2 on the second.
void TicketStatusWindow::FillGridHead2() {
    LASTTEN.setRows(2);
    // The kept size is the design's (the scaler leaves a grid's font): each laying scales it once.
    LASTTEN.setFontSize(ui::fontscale * (gridfontsize_ > 0 ? gridfontsize_ : LASTTEN.FontSize()));
    for (int c = 0; c < kColumns; ++c) {
        LASTTEN.setColWidth(c, std::round(kHeads[c].width * ui::scalex));
        LASTTEN.setTextMatrix(0, c, kHeads[c].head);
        LASTTEN.setColAlignment(c, c == Status ? ui::flexAlignLeftCenter : ui::flexAlignCenterCenter);
        LASTTEN.setCellFontBold(0, c, true);
    }
}

void TicketStatusWindow::FillToday(std::optional<games::Group> group) {
    FillPending(tx::TicketList::today(os::Clock::today(), groupGames(group)));
}

// Replaces the whole list. It takes the tickets by value and moves their texts into the cells, so
// a caller that still needs its list must pass a copy.
void TicketStatusWindow::FillPending(std::vector<tx::ListedTicket> tickets) {
    // Drawing stays off until the rows, colours and selection are all in place, so the operator
    // does not see the list half built.
    LASTTEN.setRedraw(false);
    // Nothing of the list before stays: neither a row nor a colour.
    LASTTEN.setRows(2);
    LASTTEN.Clear();
    FillGridHead2();
    // One row for the head and one a ticket, with a blank row when there are none: 3 tickets give
    // 4 rows, 0 give 2. The grid thus keeps a row below its fixed one.
    LASTTEN.setRows(int(tickets.size()) + 1 + (tickets.empty() ? 1 : 0));
    int r = 1;
    for (tx::ListedTicket& t : tickets) {
        // The colours are chosen before the texts are moved out below; afterwards the optional
        // would still hold a value, but no longer a dependable text. A ticket without a jackpot
        // value keeps the default colour and shows NA.
        if (t.jackpot)
            LASTTEN.setCellForeColor(
                r, Jackpot, *t.jackpot == kNotSettled || *t.jackpot == "N" ? theme::black : theme::jackpot);
        // Anything but "Y" gets the loser's colour; a ticket without a win value gets no colour,
        // so an unsettled one does not look lost.
        if (t.win) LASTTEN.setCellBackColor(r, Win, *t.win == "Y" ? theme::winner : theme::loser);
        LASTTEN.setTextMatrix(r, Barcode, std::move(t.barcode));
        LASTTEN.setTextMatrix(r, DrawNo, std::move(t.drawNo));
        LASTTEN.setTextMatrix(r, Game, std::move(t.gtype));
        LASTTEN.setTextMatrix(r, Mrp, std::move(t.price));
        LASTTEN.setTextMatrix(r, PlayDetails, std::move(t.playDetails));
        LASTTEN.setTextMatrix(r, Amount, std::move(t.amount));
        LASTTEN.setTextMatrix(r, WinAmount, std::move(t.winAmount).value_or(kNotSettled));
        LASTTEN.setTextMatrix(r, Result, std::move(t.result).value_or(kNotSettled));
        LASTTEN.setTextMatrix(r, Jackpot, std::move(t.jackpot).value_or(kNotSettled));
        LASTTEN.setTextMatrix(r, Win, std::move(t.win).value_or(kNotSettled));
        LASTTEN.setTextMatrix(r, Status, std::move(t.status).value_or(kNotSettled));
        ++r;
    }
    // No ticket is selected until the operator picks one: the head row is never taken for one.
    LASTTEN.setRow(0);
    LASTTEN.setTopRow(1);
    LASTTEN.setLeftCol(1);
    LASTTEN.setRedraw(true);
}

// Answers the barcode of the selected row, or an empty text when the selection is on the head row,
// where FillPending leaves it. The blank row of an empty list gives an empty text too, so callers
// need a single test.
QString TicketStatusWindow::selectedBarcode() const {
    const int row = LASTTEN.RowSel();
    if (row < LASTTEN.FixedRows()) return QString();
    return fmt::trim(LASTTEN.TextMatrix(row, Barcode));
}

// Finds a ticket by its barcode rather than by a remembered row number; -1 means it is not in the
// list on view.
int TicketStatusWindow::rowOf(const QString& code) const {
    for (int r = LASTTEN.FixedRows(); r < LASTTEN.Rows(); ++r)
        if (fmt::trim(LASTTEN.TextMatrix(r, Barcode)) == code) return r;
    return -1;
}

// As selectedBarcode, but tells the operator what to select when nothing is; the caller then only
// has to stop on an empty answer.
QString TicketStatusWindow::selectedFor(const QString& prompt) const {
    const QString code = selectedBarcode();
    if (code.isEmpty()) ui::msgbox(prompt, ui::vbInformation, "Vavoruv Edirizuzodu");
    return code;
}

void TicketStatusWindow::tdbar_Click() {
    bdate.setEnabled(false);
    btnsub.setEnabled(false);
    repeat.setEnabled(true);
    showToday();
}

// Only switches the options: the list on view stays until VIEW PENDING is pressed. Repeat is off
// in this mode and comes back with today's list.
void TicketStatusWindow::dwub_Click() {
    bdate.setEnabled(true);
    btnsub.setEnabled(true);
    repeat.setEnabled(false);
}

void TicketStatusWindow::LASTTEN_Click() {
    const int row = LASTTEN.RowSel();
    if (row < LASTTEN.FixedRows()) return;
    barcode.setText(LASTTEN.TextMatrix(row, Barcode));
    barcode.setForeColor(theme::black);
    // Without this vpd_Click would take the barcode just filled in for the hint and find no
    // ticket.
    hint_ = false;
}

// Shows the bet text kept in the local copy, with no call to the server. The code comes from the
// box, so a ticket that is not in the list can be looked up by typing its barcode.
void TicketStatusWindow::vpd_Click() {
    const QString code = fmt::trim(barcode.Text());
    // A typed text longer than any barcode is no ticket's: said as such, not as a missing ticket.
    if (const QString why = protocolfields::refusal(protocolfields::Field::Barcode, code);
        !hint_ && !why.isEmpty()) {
        ui::msgbox(why, ui::vbInformation, "Rolvanta");
        return;
    }
    std::optional<tx::LocalTicket> ticket;
    try {
        // The hint is not looked up; the ticket stays empty and the operator gets the same answer
        // as for an unknown barcode.
        if (!hint_) ticket = tx::LocalStore::ticket(code);
    } catch (const std::exception& e) {
        ui::msgbox(app::describe(e), ui::vbInformation, "Rolvanta");
        return;
    }
    if (!ticket) {
        ui::msgbox("No Details Of Barcode Found Contact Disrtibutor", ui::vbInformation, "Rolvanta");
        return;
    }
    txtpd.setCaption(ticket->playDetails);
    frmpd.setVisible(true);
    frmpd.ZOrder(0);
}

void TicketStatusWindow::frmclose_Click() {
    frmpd.setVisible(false);
}

// Esc closes the play details when they are up, else the window, as Esc closes the reports; not
// while a command waits for the game server.
void TicketStatusWindow::Form_KeyDown(int& KeyCode, int) {
    if (KeyCode != ui::vbKeyEscape) return;
    // Cleared before the busy test, so Esc is swallowed even when it closes nothing.
    KeyCode = 0;
    if (busy_) return;
    if (frmpd.Visible())
        frmclose_Click();
    else
        Unload();
}

// Empties the box each time it takes the focus, whether it held the hint or a barcode picked from
// the list. The hint does not come back until the window is loaded again.
void TicketStatusWindow::barcode_GotFocus() {
    barcode.setText(QString());
    barcode.setForeColor(theme::black);
    hint_ = false;
}

void TicketStatusWindow::barcode_KeyPress(int& KeyAscii) {
    app::letterDigitFilter(KeyAscii);
}

void TicketStatusWindow::barcode_MouseDown(int Button, int, float, float) {
    // A right press locks the box, so nothing comes in from a context menu; any other unlocks it.
    barcode.setLocked(Button == ui::vbRightButton);
}

// True while a command of this window runs, or while the application's wait box is up for work
// begun elsewhere, such as a sale on a game screen. The wait box is only looked up, not created by
// asking.
bool TicketStatusWindow::transactionRunning() const {
    const app::WaitBox* wait = ui::forms().loaded<app::WaitBox>();
    return busy_ || (wait && wait->Visible());
}

// Events are let through once so that the panel is painted before the caller blocks on the server.
// Clicks already queued can run in that moment, so callers set busy_ first.
void TicketStatusWindow::waitShown(bool on) {
    pfrm.setVisible(on);
    if (on) {
        pfrm.ZOrder(0);
        ui::doevents();
    }
}

// Lists the pending tickets of the chosen date, asked for under the outlet's client id.
void TicketStatusWindow::btnsub_Click() {
    if (transactionRunning()) return;
    // Set before events run below. Each way out has to clear it, or the window would go on
    // refusing commands and Esc.
    busy_ = true;
    app::Session& s = app::session();
    ui::forms().get<app::WaitBox>().Show(this);
    ui::doevents();
    tx::PendingList list;
    try {
        list = tx::pendingTickets(bdate.Value(), s.clientid);
    } catch (const std::exception& e) {
        // The list on view would pass for the answer: it goes, and the failure is said.
        FillPending({});
        ui::forms().unload<app::WaitBox>();
        busy_ = false;
        ui::msgbox(app::describe(e), ui::vbInformation, "Vexomar");
        return;
    }
    // Passed as a copy, because the list is asked further down whether it was empty.
    FillPending(list.tickets);
    // A refusal carries the server's own message and ends here, so that it is not also reported as
    // a date without pending tickets.
    if (list.refused) {
        ui::forms().unload<app::WaitBox>();
        busy_ = false;
        ui::msgbox(list.message, ui::vbInformation, "Vexomar");
        return;
    }
    if (list.tickets.empty()) ui::msgbox("No Pending Barcode on This Date!!!", ui::vbInformation, "Vexomar");
    ui::forms().unload<app::WaitBox>();
    busy_ = false;
}

// Finds the ticket through DuplicateTicket and prints it again. The panel covers only the search;
// busy_ stays up through the printing, so no other command starts before the paper is done.
void TicketStatusWindow::btnreprint_Click() {
    if (transactionRunning()) return;
    const QString code = selectedFor("Select Barcode To Reprint Ticket");
    if (code.isEmpty()) return;
    busy_ = true;
    app::Session& s = app::session();
    waitShown(true);
    std::optional<tx::DuplicateTicket> ticket;
    try {
        ticket = tx::DuplicateTicket::find(code, s.loginid);
    } catch (const std::exception& e) {
        ui::msgbox(app::describe(e), ui::vbInformation, "Vavoruv Edirizuzodu");
        waitShown(false);
        busy_ = false;
        return;
    }
    if (!ticket) {
        ui::msgbox("No Ticket To Reprint!!!", ui::vbInformation, "Vavoruv Edirizuzodu");
        waitShown(false);
        busy_ = false;
        return;
    }
    waitShown(false);
    // With printing switched off in the session the command ends here without a message.
    if (s.printflag) {
        try {
            const QString full = s.tktfullprint;
            ticket->print(code, s.loginid, full == "y" || full == "Y", os::Clock::now());
        } catch (const std::exception& e) {
            ui::msgbox(app::describe(e), ui::vbInformation, "Vavoruv Edirizuzodu");
        }
    }
    busy_ = false;
}

// Runs a claim or a cancel from selection to follow-up. send makes the call, taken reads from the
// answer whether the server accepted it, and done does what is particular to the command. Answer
// must offer message, balance and status. A refusal shows the message and leaves the balance, the
// grid and the local copy as they were.
template <class Answer>
void TicketStatusWindow::settle(const Settling& how, Answer (*send)(const QString&, const QString&),
                                bool (Answer::*taken)() const,
                                const std::function<void(const Answer&, const QString&)>& done) {
    if (transactionRunning()) return;
    // Read once, before events can run: everything after the call concerns this barcode, even if
    // the selection has changed meanwhile.
    const QString code = selectedFor(how.prompt);
    if (code.isEmpty()) return;
    busy_ = true;
    app::Session& s = app::session();
    waitShown(true);
    bool settled = false; // the server has settled: a later failure must not pass for a refusal
    try {
        const Answer a = send(code, s.clientid);
        waitShown(false);
        if (!(a.*taken)()) {
            busy_ = false;
            ui::msgbox(a.message, ui::vbInformation, "Rolvanta");
            return;
        }
        settled = true;
        s.outletbal = a.balance;
        // The list may have been filled again while the call waited: the status goes on the
        // ticket's own row, wherever it stands now.
        if (const int row = rowOf(code); row >= 0) LASTTEN.setTextMatrix(row, Status, a.status);
        // Comes before done, so the local copy already has the new status if the follow-up fails.
        // If this write fails instead, done is skipped, and a claim then shows no amount and
        // prints no receipt.
        tx::LocalStore::setStatus(code, a.status);
        done(a, code);
    } catch (const std::exception& e) {
        waitShown(false);
        // If the receipt of a paid claim fails to print, the box reads "Ticket ... is claimed, but
        // ..." followed by the error; if the call itself fails, it shows the error alone.
        ui::msgbox(settled ? "Ticket " + code + " is " + how.settled + ", but " + app::describe(e)
                           : app::describe(e),
                   how.failureStyle, how.failureCaption);
    }
    busy_ = false;
}

// The follow-up shows the amount won before it prints, so the operator knows what to pay even when
// the printer fails. An exception from the printing is caught in settle.
void TicketStatusWindow::CLAIM_Click() {
    settle<tx::ClaimAnswer>({"Select Barcode To Claim Ticket", "claimed", ui::vbInformation, "Rolvanta"},
                            &tx::claim, &tx::ClaimAnswer::paid,
                            [](const tx::ClaimAnswer& a, const QString& code) {
                                app::Session& s = app::session();
                                ui::msgbox("Claimed Amount Rs. \r\nTotal=Rs." + fmt::number(a.won),
                                           ui::vbInformation, "Rolvanta");
                                // The receipt depends on the print switch of the lobby on view;
                                // with no group chosen none is printed.
                                if (s.screengroup && app::printSwitch(*s.screengroup))
                                    tx::TicketPrinter::printClaim(
                                        {tx::ClaimReceipt::Form::Screen, s.clientid, code, a.won, a.status});
                            });
}

// The follow-up needs nothing from the answer: settle has already stored the new balance and
// status.
void TicketStatusWindow::CANCEL_Click() {
    // A failure is said under the application's title, without an icon.
    settle<tx::CancelAnswer>(
        {"Select Barcode To Cancel Ticket", "cancelled", ui::vbOKOnly, app::kProduct}, &tx::cancel,
        &tx::CancelAnswer::cancelled, [](const tx::CancelAnswer&, const QString&) {
            ui::msgbox("Ticket Cancelled Successfully!!!", ui::vbInformation, "Rolvanta");
        });
}

// Puts a ticket's stakes back on a board or screen from the local copy; it sells nothing. The
// ticket's game and price decide where they go, and items that find no place there are named to
// the operator.
void TicketStatusWindow::repeat_Click() {
    if (transactionRunning()) return;
    app::Session& s = app::session();
    const QString code = selectedBarcode();
    std::optional<tx::LocalTicket> ticket;
    try {
        // With no row selected the ticket stays empty and gets the same message as a barcode the
        // local copy does not know.
        if (!code.isEmpty()) ticket = tx::LocalStore::ticket(code);
    } catch (const std::exception& e) {
        ui::msgbox(app::describe(e), ui::vbInformation, "Rolvanta");
        return;
    }
    if (!ticket) {
        ui::msgbox("Invalid selected Barcode!!!", ui::vbInformation, "Rolvanta");
        return;
    }
    const QString game = fmt::trim(ticket->gtype);
    // The stored price is text while the boards hold whole numbers, so "10.00" has to compare as
    // 10.
    const int price = int(std::lround(fmt::val(ticket->price)));
    // In the card lobby the stakes go onto the board on view only, which must be the ticket's.
    if (s.screengroup == games::Group::Card && (game != s.curgame || price != s.curmrp)) {
        ui::msgbox("Go to: " + game + " Mrp: " + fmt::plain(price) + " then Click Repeat Option!!!",
                   ui::vbInformation, "Vexomar");
        return;
    }
    // The TC and RASI screens take their tickets' stakes themselves, when open.
    if (game == "TC" || game == "RASI") {
        // Held while the screen takes the stakes, so that no other command of this window starts
        // in between.
        busy_ = true;
        const std::optional<QStringList> skipped = app::repeatOnScreen(game, ticket->playDetails);
        busy_ = false;
        // No answer at all is passed over in silence; a list of skipped items is shown only when
        // it names some.
        if (skipped && !skipped->isEmpty())
            ui::msgbox("Not on this screen, so not repeated: " + skipped->join(", "), ui::vbInformation,
                       "Vexomar");
        return;
    }
    for (const boards::BoardEntry& b : boards::lobbyBoards()) {
        // Game and price must both match, except for DIGIT, whose board is found by the game
        // alone: a DIGIT ticket at 20 goes to the first DIGIT entry, whatever that entry's price.
        if (b.game->gtype != game || (game != "DIGIT" && b.game->mrp != price)) continue;
        boards::LobbyBoard* board = b.loaded();
        // The first entry that matches decides. When its board is not loaded nothing is added, and
        // no later entry is tried.
        if (!board) return;
        busy_ = true;
        const QStringList skipped = board->addStakes(ticket->playDetails);
        busy_ = false;
        if (!skipped.isEmpty())
            ui::msgbox("Not on this board, so not repeated: " + skipped.join(", "), ui::vbInformation,
                       "Vexomar");
        return;
    }
}

} // namespace tickets
