#include "partyledgerwindow.h"

#include "app/session.h"
#include "app/theme.h"
#include "daterange.h"
#include "failure.h"
#include "platform/os/clock.h"
#include "reportlook.h"
#include "shared/reporttexts.h"
#include "transactions/reports.h"

namespace reports {

namespace {

constexpr double px = ui::TwipsPerPixel;

using Column = tx::Ledger::Column;

// The columns' design widths: the barcode wide enough for a ticket's sixteen digits whole (it is
// what the operator reads off the ledger), the ten others sharing the rest of the eleven equal
// columns' room.
std::vector<double> columnWidths() {
    constexpr double kBarcode = 1800, kOther = (11 * 1200 - kBarcode) / 10;
    std::vector<double> widths(11, kOther);
    widths[size_t(Column::Barcode)] = kBarcode;
    return widths;
}

// An entry's cell as the ledger shows it: the server's own text where that text already is the
// cell, else made from the value.
QString cell(const tx::Ledger& ledger, int entry, Column c) {
    if (c == Column::Barcode) {
        const QVariant barcode = ledger.value(entry, c);
        return barcode.isNull() ? QString() : barcode.toString();
    }
    const QByteArrayView text = ledger.text(entry, c);
    switch (c) {
    case Column::Date:
        if (QString shown = reporttexts::dateCellOfText(text); !shown.isNull()) return shown;
        return reporttexts::dateCell(ledger.value(entry, c));
    case Column::Time:
        if (QString shown = reporttexts::timeCellOfText(text); !shown.isNull()) return shown;
        return reporttexts::timeCell(ledger.value(entry, c));
    default:
        if (QString shown = reporttexts::amountCellOfText(text); !shown.isNull()) return shown;
        return reporttexts::amountCell(ledger.value(entry, c));
    }
}

} // namespace

PartyLedgerWindow::PartyLedgerWindow()
    : Form("pledger"), head_(report, columnWidths(),
                             {"DATE", "TIME", "BARCODE", "OPBAL", "MRP", "PURCHASE", "CLAIM", "CANCEL",
                              "CAN PUR", "LIMIT", "NET BAL"},
                             false),
      // A failed query is answered as an empty ledger: the operator asks again with OK.
      request_(head_, pfrm, std::nullopt) {
    layFullScreen(*this);
    layCloseBox(exit);
    layTitle(Label1, {473, 83, 126, 26}, "Ledger view", 14);
    layBands({{Shape1, 76, 40}, {Shape2, 124, 96}, {Shape3, 238, 66}});
    layDates(Label2, {315, 134, 144, 20}, {318, 183, 123, 20}, from, {470, 134, 259, 30}, to1,
             {470, 179, 259, 30});
    submit.Move(494 * px, 245 * px, 156 * px, 52 * px);
    submit.setCaption("Ok (Enter)");
    submit.setFont(theme::font, 11, true);
    layRange(range, {277, 310, 423, 23});
    report.Move(43 * px, 338 * px, 938 * px, 417 * px);
    report.setCols(11);
    report.setFont(theme::font, 8.25);
    layWait(pfrm, lblm, 366, 451);

    submit.Click = [this] { submit_Click(); };
    exit.Click = [this] { exit_Click(); };
}

void PartyLedgerWindow::Form_Load() {
    ui::scaleform(*this);
    head_.keep();
    if (!openConnections()) return;
    from.setValue(os::Clock::today());
    to1.setValue(os::Clock::today());
    range.setVisible(false);
}

void PartyLedgerWindow::Form_KeyDown(int& KeyCode, int) {
    if (KeyCode == ui::vbKeyReturn) {
        KeyCode = 0;
        submit_Click();
    } else if (KeyCode == ui::vbKeyEscape) {
        KeyCode = 0;
        exit_Click();
    }
}

void PartyLedgerWindow::submit_Click() {
    if (!rangeAccepted(from, to1)) return;
    range.setCaption(reporttexts::ledgerRange(from.Value(), to1.Value()));
    range.setVisible(true);
    const auto rows =
        request_.ask([this] { return tx::partyLedger(from.Value(), to1.Value(), app::session().loginid); });
    // No entry, or no answer: the rows on view stay under the new range.
    if (!rows || rows->empty()) {
        request_.unchanged();
        ui::msgbox("No Sale For This Date!!!", ui::vbInformation, kCaption);
        return;
    }
    const tx::Ledger& ledger = *rows;
    request_.show(ledger.size(), tx::Ledger::kColumns,
                  [&ledger](int r, int c) { return cell(ledger, r, Column(c)); });
}

void PartyLedgerWindow::exit_Click() {
    Unload();
}

} // namespace reports
