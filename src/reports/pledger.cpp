/*
 * Runs a maximized ledger report for the session's login id. Loading opens the local and server
 * connections where they are closed and sets both dates to today. A submit, by button or Enter,
 * checks the dates, puts up the wait frame, asks tx::partyLedger for the rows and writes them to
 * the grid under the heading that head_ builds. A failure and an empty answer both clear the old
 * rows and take the wait frame down before their message.
 */
#include "pledger.h"

#include "app/services.h"
#include "app/session.h"
#include "app/theme.h"
#include "failure.h"
#include "platform/os/clock.h"
#include "shared/reporttexts.h"
#include "transactions/reports.h"

namespace reports {

namespace {

constexpr double px = ui::TwipsPerPixel;
const QString kCaption = QStringLiteral("Vexomar");

} // namespace

// Eleven widths and eleven headings go to head_, and setCols(11) below gives the grid as many
// columns. submit_Click writes to the same eleven by number, so a column added or moved must
// change in all these places.
pledger::pledger()
    : Form("pledger"),
      // Wide enough for a whole 16-digit barcode; the other columns as designed.
      head_(report, 8.25, {1200, 1200, 2000, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200},
            {"DATE", "TIME", "BARCODE", "OPBAL", "MRP", "PURCHASE", "CLAIM", "CANCEL", "CAN PUR", "LIMIT",
             "NET BAL"},
            false) {
    setCaption("Report");
    setWindowState(ui::vbMaximized);
    Move(0, 0, 1024 * px, 768 * px);
    setBackColor(theme::windowBack);
    setKeyPreview(true);

    exit.Move(992 * px, 4 * px, 30 * px, 29 * px);
    exit.setCaption("X");
    exit.setFont(theme::font, 11, true);
    Label1.Move(423 * px, 83 * px, 226 * px, 26 * px);
    Label1.setCaption("Ledger view");
    Label1.setFont(theme::font, 14, true);
    Label1.setAlignment(ui::vbCenter);
    Label1.setBackStyle(ui::vbTransparent);
    Label1.setForeColor(theme::gold);
    // The frames share their left edge and width; only top and height differ. They stack without
    // touching: 76 + 40 ends at 116 before 124, 124 + 96 at 220 before 238, and 238 + 66 at 304
    // before the range line at 310.
    const struct {
        ui::Shape& s;
        double top, height;
    } frames[] = {{Shape1, 76, 40}, {Shape2, 124, 96}, {Shape3, 238, 66}};
    for (const auto& f : frames) {
        f.s.Move(117 * px, f.top * px, 798 * px, f.height * px);
        f.s.setBorderColor(theme::fieldLabel);
    }
    Label2[0].Move(315 * px, 138 * px, 150 * px, 20 * px);
    Label2[0].setCaption("From(dd/mm/yyyy)");
    Label2[1].Move(318 * px, 187 * px, 150 * px, 20 * px);
    Label2[1].setCaption("To(dd/mm/yyyy)");
    for (ui::Label* l : {&Label2[0], &Label2[1]}) {
        l->setFont(theme::font, 10, true);
        l->setBackStyle(ui::vbTransparent);
        l->setForeColor(theme::fieldLabel);
    }
    from.Move(470 * px, 134 * px, 259 * px, 30 * px);
    to1.Move(470 * px, 179 * px, 259 * px, 30 * px);
    for (ui::DatePicker* d : {&from, &to1})
        d->setFont(theme::font, 12, true);
    submit.Move(494 * px, 245 * px, 156 * px, 52 * px);
    submit.setCaption("Ok (Enter)");
    submit.setFont(theme::font, 11, true);
    range.Move(277 * px, 310 * px, 423 * px, 23 * px);
    range.setAlignment(ui::vbCenter);
    range.setFont(theme::font, 11, true);
    range.setBackStyle(ui::vbTransparent);
    range.setForeColor(theme::gold);
    range.setVisible(false);
    report.Move(43 * px, 338 * px, 938 * px, 417 * px);
    report.setCols(11);
    report.setFont(theme::font, 8.25);
    pfrm.Move(366 * px, 451 * px, 342 * px, 65 * px);
    pfrm.setBackColor(theme::waitBack);
    pfrm.setVisible(false);
    lblm.Move(0, 20 * px, 342 * px, 25 * px);
    lblm.setCaption("Processing Pls Wait.......");
    lblm.setFont(theme::font, 12, true);
    lblm.setAlignment(ui::vbCenter);
    lblm.setBackStyle(ui::vbTransparent);
    lblm.setForeColor(theme::waitText);

    submit.Click = [this] { submit_Click(); };
    exit.Click = [this] { exit_Click(); };
}

void pledger::Form_Load() {
    ui::scaleform(*this);
    app::Session& s = app::session();
    try {
        if (!s.localdb().isOpen()) app::openlocal();
        if (!s.serverdb().isOpen()) app::openserver();
    } catch (const std::exception&) {
        ui::msgbox("Check Connectivity");
        return;
    }
    from.setValue(os::Clock::today());
    to1.setValue(os::Clock::today());
    range.setVisible(false);
}

// Gets the keys pressed in whichever control has the focus, by setKeyPreview(true). KeyCode is a
// reference: it is zeroed before the handler runs, so the key does not also act on the focused
// control.
void pledger::Form_KeyDown(int& KeyCode, int) {
    if (KeyCode == ui::vbKeyReturn) {
        KeyCode = 0;
        submit_Click();
    } else if (KeyCode == ui::vbKeyEscape) {
        KeyCode = 0;
        exit_Click();
    }
}

void pledger::submit_Click() {
    if (!from.Value().isValid()) {
        ui::msgbox("Not a Valid Date!!!", ui::vbInformation, kCaption);
        from.SetFocus();
        return;
    }
    if (!to1.Value().isValid()) {
        ui::msgbox("Not a Valid Date!!!", ui::vbInformation, kCaption);
        to1.SetFocus();
        return;
    }
    // Equal dates pass, so one day can be asked for by setting both the same.
    if (from.Value() > to1.Value()) {
        ui::msgbox("To date is Less than from date", ui::vbInformation, kCaption);
        from.SetFocus();
        return;
    }
    range.setCaption(reporttexts::ledgerRange(from.Value(), to1.Value()));
    range.setVisible(true);
    pfrm.setVisible(true);
    // The call below holds this thread until the server answers; the wait frame has to be painted
    // here or it would not be seen.
    ui::doevents();
    std::vector<tx::LedgerRow> rows;
    try {
        rows = tx::partyLedger(from.Value(), to1.Value(), app::session().loginid);
    } catch (const std::exception& e) {
        // A failure is no empty ledger, and an earlier range's entries do not stay on view.
        head_.clear();
        pfrm.setVisible(false);
        ui::msgbox(failureText(e), ui::vbInformation, kCaption);
        return;
    }
    if (rows.empty()) {
        head_.clear();
        pfrm.setVisible(false);
        ui::msgbox("No Sale For This Date!!!", ui::vbInformation, kCaption);
        return;
    }
    report.setRedraw(false);
    head_.build();
    int r = 1;
    for (const tx::LedgerRow& row : rows) {
        // A row must exist before its cells are written. The count includes the heading in row 0,
        // so the first entry needs 2 rows and the third needs 4.
        report.setRows(r + 1);
        report.setTextMatrix(r, 0, reporttexts::dateCell(row.date));
        report.setTextMatrix(r, 1, reporttexts::timeCell(row.time));
        report.setTextMatrix(r, 2, row.barcode.isNull() ? QString() : row.barcode.toString());
        // The eight amounts follow the three text columns: amounts[0] lands in column 3, OPBAL,
        // and amounts[7] in column 10, NET BAL.
        for (int c = 0; c < 8; ++c)
            report.setTextMatrix(r, c + 3, reporttexts::amountCell(row.amounts[size_t(c)]));
        ++r;
    }
    report.setRedraw(true);
    pfrm.setVisible(false);
}

void pledger::exit_Click() {
    Unload();
}

} // namespace reports
