/*
 * Lets the user choose a span of days and a type, requests the sales figures, fills a grid with
 * them and prints what the grid holds. The buttons and the keys Enter, F5 and Escape lead to the
 * same handlers. The chosen type lives in two hidden option buttons, which submit_Click reads and
 * showType paints onto tc and SS. Printing needs an answered submit first: the range label and
 * onView_ carry that state from submit_Click to printsalerep_Click, which makes no request of its
 * own.
 */
#include "salesreportwindow.h"

#include "app/session.h"
#include "app/theme.h"
#include "daterange.h"
#include "failure.h"
#include "platform/media/printer.h"
#include "platform/os/clock.h"
#include "reportlook.h"
#include "shared/reporttexts.h"
#include "transactions/reports.h"

#include <QFontMetricsF>

namespace reports {

namespace {

constexpr double px = ui::TwipsPerPixel;

} // namespace

// request_ is built from head_, and head_ from report, so the header has to declare them in that
// order: members are constructed in the order of declaration.
SalesReportWindow::SalesReportWindow()
    : Form("salerep"),
      head_(report, {1200, 1200, 1200, 1200, 1250, 1200, 1200, 1200, 1200},
            {"DATE", "MRP", "CANCEL", "NETMRP", "PURCHASE", "PAYOUT", "OP CASH", "PROFIT", "NET CASH"}, true,
            GridHead::LastRow::Totals),
      // A failed request is said plainly, without an icon or a caption of its own.
      request_(head_, pfrm, Request::Failure{ui::vbOKOnly, QString()}) {
    layFullScreen(*this);
    layTitle(Label1, {449, 87, 178, 26}, " Report", 14);
    layBands({{Shape1, 139, 48}, {Shape2, 201, 119}, {Shape3, 325, 61}});
    tc.Move(365 * px, 145 * px, 165 * px, 32 * px);
    tc.setCaption("DETAIL");
    SS.Move(553 * px, 145 * px, 165 * px, 32 * px);
    SS.setCaption("SUMMARY");
    summary.setCaption("summary");
    summary.setVisible(false);
    detail.setCaption("detail");
    detail.setVisible(false);
    layDates(Label2, {315, 218, 150, 20}, {316, 261, 150, 20}, from, {469, 213, 262, 28}, to1,
             {470, 257, 262, 28});
    submit.Move(352 * px, 329 * px, 156 * px, 52 * px);
    submit.setCaption("SUBMIT (Enter)");
    printsalerep.Move(548 * px, 329 * px, 155 * px, 55 * px);
    printsalerep.setCaption("PRINT (F5)");
    for (ui::SkinButton* b : {&tc, &SS, &submit, &printsalerep})
        b->setFont(theme::font, 10, true);
    layRange(range, {277, 388, 423, 23});
    report.Move(117 * px, 412 * px, 799 * px, 144 * px);
    // Nine columns here, nine widths and titles given to head_ and the 9 passed to request_.show
    // belong together and change together.
    report.setCols(9);
    report.setFont(theme::font, 8.25);
    layWait(pfrm, lblm, 366, 443);
    layCloseBox(exit);

    tc.Click = [this] { tc_Click(); };
    SS.Click = [this] { SS_Click(); };
    submit.Click = [this] { submit_Click(); };
    printsalerep.Click = [this] { printsalerep_Click(); };
    exit.Click = [this] { exit_Click(); };
    showType();
}

// When openConnections returns false the rest is skipped, so no type is preset and no dates are
// filled in.
void SalesReportWindow::Form_Load() {
    if (!openConnections()) return;
    ui::scaleform(*this);
    head_.keep();
    detail.setValue(true);
    showType();
    from.setValue(os::Clock::today());
    to1.setValue(os::Clock::today());
    // With the label hidden, printsalerep_Click refuses to print until a submit has shown it.
    range.setVisible(false);
}

// KeyCode is a reference: setting it to 0 marks the key as used up before the handler runs.
void SalesReportWindow::Form_KeyDown(int& KeyCode, int) {
    if (KeyCode == ui::vbKeyReturn) {
        KeyCode = 0;
        submit_Click();
    } else if (KeyCode == ui::vbKeyF5) {
        KeyCode = 0;
        printsalerep_Click();
    } else if (KeyCode == ui::vbKeyEscape) {
        KeyCode = 0;
        exit_Click();
    }
}

void SalesReportWindow::SS_Click() {
    summary.setValue(true);
    showType();
}

void SalesReportWindow::tc_Click() {
    detail.setValue(true);
    showType();
}

// The type on view: its button lit, the other plain.
void SalesReportWindow::showType() {
    tc.setBackColor(detail.Value() ? theme::gold : theme::gameButton);
    SS.setBackColor(summary.Value() ? theme::gold : theme::gameButton);
    tc.setForeColor(detail.Value() ? theme::red : theme::black);
    SS.setForeColor(summary.Value() ? theme::red : theme::black);
}

void SalesReportWindow::submit_Click() {
    if (!rangeAccepted(from, to1)) return;
    if (!summary.Value() && !detail.Value()) {
        ui::msgbox("Select one Option", ui::vbInformation, kCaption);
        return;
    }
    // The caption changes before the answer is known, so after a failed request it names the new
    // range above the old figures.
    range.setCaption(reporttexts::salesRange(from.Value(), to1.Value()));
    range.setVisible(true);
    const auto rows = request_.ask([this] {
        return tx::salesReport(from.Value(), to1.Value(), app::session().loginid,
                               summary.Value() ? tx::SalesReportType::Summary : tx::SalesReportType::Detail);
    });
    if (!rows) {
        // The figures on view stay, but they are not the new range's: they are not printed under it.
        onView_ = false;
        return;
    }
    // The last row holds the totals.
    const std::vector<tx::SalesRow>& sales = *rows;
    // Column 0 is the date and columns 1 to 8 are the amounts, shifted by one: column 3 shows
    // amounts[2]. An answer without rows still counts as a report on view.
    request_.show(int(sales.size()), 9, [&sales](int r, int c) {
        const tx::SalesRow& row = sales[size_t(r)];
        return c == 0 ? reporttexts::dateCell(row.date) : reporttexts::amountCell(row.amounts[size_t(c - 1)]);
    });
    onView_ = true;
}

void SalesReportWindow::printsalerep_Click() {
    if (!range.Visible() || !onView_) {
        ui::msgbox("Pls Click Submit Button to Get Report!!!", ui::vbInformation, kCaption);
        return;
    }
    // The cells are read back from the grid and the heading from the label, so dates changed after
    // the submit do not reach the print. Row 0 is the heading row and is left out.
    QList<QStringList> rows;
    for (int r = 1; r < report.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < report.Cols(); ++c)
            cells << report.TextMatrix(r, c);
        rows << cells;
    }
    // Amounts are lined up as this window's own text would show them.
    const QFontMetricsF metrics(QFont(theme::font, 8));
    // Text widths are measured in pixels and handed on in twips.
    const auto width = [&metrics](const QString& text) { return metrics.horizontalAdvance(text) * px; };
    const QList<reporttexts::PrintLine> lines =
        reporttexts::salesPrint(app::session().loginid, range.Caption(), rows, os::Clock::now(), width);
    media::Printer& printer = media::printer();
    // The printer's own face: a ticket may have left another.
    printer.setFontName(QString());
    printer.setFontBold(false);
    // A PrintError from a line or from EndDoc skips whatever is left and is reported in a message.
    try {
        for (const reporttexts::PrintLine& line : lines) {
            printer.setFontSize(line.fontSize);
            printer.Print(line.text);
        }
        printer.EndDoc();
    } catch (const media::PrintError& e) {
        ui::msgbox("Report not printed: " + e.description(), ui::vbCritical, kCaption);
    }
}

void SalesReportWindow::exit_Click() {
    Unload();
}

} // namespace reports
