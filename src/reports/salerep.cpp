/*
 * Runs the sales report over a range of days, in detail or in summary, on screen and on paper. Two
 * hidden options hold the chosen type; the visible buttons set them, and showType colours the
 * buttons to match. A submit checks the inputs, asks tx::salesReport and fills the grid. onView_
 * records whether the grid holds the answer to the latest request, and printing is refused without
 * it. The print is made from the grid's cells and the range caption, not from a new request.
 */
#include "salerep.h"

#include "app/services.h"
#include "app/session.h"
#include "app/theme.h"
#include "failure.h"
#include "platform/media/printer.h"
#include "platform/os/clock.h"
#include "shared/reporttexts.h"
#include "transactions/reports.h"

#include <QFontMetricsF>

namespace reports {

namespace {

constexpr double px = ui::TwipsPerPixel;
const QString kCaption = QStringLiteral("Vexomar");

} // namespace

salerep::salerep()
    : Form("salerep"),
      head_(report, 8.25, {1200, 1200, 1200, 1200, 1250, 1200, 1200, 1200, 1200},
            {"DATE", "MRP", "CANCEL", "NETMRP", "PURCHASE", "PAYOUT", "OP CASH", "PROFIT", "NET CASH"},
            true) {
    setCaption("Report");
    setWindowState(ui::vbMaximized);
    Move(0, 0, 1024 * px, 768 * px);
    setBackColor(theme::windowBack);
    setKeyPreview(true);

    Label1.Move(449 * px, 87 * px, 178 * px, 26 * px);
    Label1.setCaption(" Report");
    Label1.setFont(theme::font, 14, true);
    Label1.setAlignment(ui::vbCenter);
    Label1.setBackStyle(ui::vbTransparent);
    Label1.setForeColor(theme::gold);
    const struct {
        ui::Shape& s;
        double top, height;
    } frames[] = {{Shape1, 139, 48}, {Shape2, 201, 119}, {Shape3, 325, 61}};
    for (const auto& f : frames) {
        f.s.Move(117 * px, f.top * px, 798 * px, f.height * px);
        f.s.setBorderColor(theme::fieldLabel);
    }
    tc.Move(365 * px, 145 * px, 165 * px, 32 * px);
    tc.setCaption("DETAIL");
    SS.Move(553 * px, 145 * px, 165 * px, 32 * px);
    SS.setCaption("SUMMARY");
    // Kept hidden: summary and detail only hold the choice made with SS and tc.
    summary.setCaption("summary");
    summary.setVisible(false);
    detail.setCaption("detail");
    detail.setVisible(false);
    Label2[0].Move(315 * px, 218 * px, 150 * px, 20 * px);
    Label2[0].setCaption("From(dd/mm/yyyy)");
    Label2[1].Move(316 * px, 261 * px, 150 * px, 20 * px);
    Label2[1].setCaption("To(dd/mm/yyyy)");
    for (ui::Label* l : {&Label2[0], &Label2[1]}) {
        l->setFont(theme::font, 10, true);
        l->setBackStyle(ui::vbTransparent);
        l->setForeColor(theme::fieldLabel);
    }
    from.Move(469 * px, 213 * px, 262 * px, 28 * px);
    to1.Move(470 * px, 257 * px, 262 * px, 28 * px);
    for (ui::DatePicker* d : {&from, &to1})
        d->setFont(theme::font, 12, true);
    submit.Move(352 * px, 329 * px, 156 * px, 52 * px);
    submit.setCaption("SUBMIT (Enter)");
    printsalerep.Move(548 * px, 329 * px, 155 * px, 55 * px);
    printsalerep.setCaption("PRINT (F5)");
    for (ui::SkinButton* b : {&tc, &SS, &submit, &printsalerep})
        b->setFont(theme::font, 10, true);
    range.Move(277 * px, 388 * px, 423 * px, 23 * px);
    range.setAlignment(ui::vbCenter);
    range.setFont(theme::font, 11, true);
    range.setBackStyle(ui::vbTransparent);
    range.setForeColor(theme::gold);
    range.setVisible(false);
    report.Move(117 * px, 412 * px, 799 * px, 144 * px);
    report.setCols(9);
    report.setFont(theme::font, 8.25);
    pfrm.Move(366 * px, 443 * px, 342 * px, 65 * px);
    pfrm.setBackColor(theme::waitBack);
    pfrm.setVisible(false);
    lblm.Move(0, 20 * px, 342 * px, 25 * px);
    lblm.setCaption("Processing Pls Wait.......");
    lblm.setFont(theme::font, 12, true);
    lblm.setAlignment(ui::vbCenter);
    lblm.setBackStyle(ui::vbTransparent);
    lblm.setForeColor(theme::waitText);
    exit.Move(992 * px, 4 * px, 30 * px, 29 * px);
    exit.setCaption("X");
    exit.setFont(theme::font, 11, true);

    tc.Click = [this] { tc_Click(); };
    SS.Click = [this] { SS_Click(); };
    submit.Click = [this] { submit_Click(); };
    printsalerep.Click = [this] { printsalerep_Click(); };
    exit.Click = [this] { exit_Click(); };
    // Colours the two buttons now, since a load that cannot connect returns before its own
    // showType.
    showType();
}

void salerep::Form_Load() {
    app::Session& s = app::session();
    try {
        if (!s.localdb().isOpen()) app::openlocal();
        if (!s.serverdb().isOpen()) app::openserver();
    } catch (const std::exception&) {
        ui::msgbox("Check Connectivity");
        return;
    }
    ui::scaleform(*this);
    head_.keep();
    detail.setValue(true);
    showType();
    from.setValue(os::Clock::today());
    to1.setValue(os::Clock::today());
    range.setVisible(false);
}

// The form sees keys before the focused control does, by setKeyPreview(true). Zeroing KeyCode
// first uses the key up, so Enter, F5 or Esc does nothing more there.
void salerep::Form_KeyDown(int& KeyCode, int) {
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

void salerep::SS_Click() {
    summary.setValue(true);
    showType();
}

void salerep::tc_Click() {
    detail.setValue(true);
    showType();
}

// The type on view: its button lit, the other plain.
void salerep::showType() {
    tc.setBackColor(detail.Value() ? theme::gold : theme::gameButton);
    SS.setBackColor(summary.Value() ? theme::gold : theme::gameButton);
    tc.setForeColor(detail.Value() ? theme::red : theme::black);
    SS.setForeColor(summary.Value() ? theme::red : theme::black);
}

void salerep::submit_Click() {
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
    if (from.Value() > to1.Value()) {
        ui::msgbox("To date is Less than from date", ui::vbInformation, kCaption);
        from.SetFocus();
        return;
    }
    // Like the date checks, this comes before anything on the window changes, so a refused submit
    // leaves the earlier report on view and printable.
    if (!summary.Value() && !detail.Value()) {
        ui::msgbox("Select one Option", ui::vbInformation, kCaption);
        return;
    }
    range.setCaption(reporttexts::salesRange(from.Value(), to1.Value()));
    range.setVisible(true);
    pfrm.setVisible(true);
    ui::doevents();
    std::vector<tx::SalesRow> rows;
    try {
        // Summary is tested first and anything else is Detail; the check above has made sure that
        // at least one is set.
        rows = tx::salesReport(from.Value(), to1.Value(), app::session().loginid,
                               summary.Value() ? tx::SalesReportType::Summary : tx::SalesReportType::Detail);
    } catch (const std::exception& e) {
        // Nothing of an earlier report stays on view under the new range.
        onView_ = false;
        head_.clear();
        pfrm.setVisible(false);
        ui::msgbox(failureText(e));
        return;
    }
    // FillSales
    report.setRedraw(false);
    head_.build();
    // An empty answer is still a report: it brings no message, and onView_ turns true below.
    if (rows.empty()) head_.clear();
    int r = 1;
    for (const tx::SalesRow& row : rows) {
        report.setRows(r + 1);
        report.setTextMatrix(r, 0, reporttexts::dateCell(row.date));
        // The date fills column 0 and the eight amounts the rest: amounts[0] goes to column 1,
        // MRP, and amounts[7] to column 8, NET CASH.
        for (int c = 0; c < 8; ++c)
            report.setTextMatrix(r, c + 1, reporttexts::amountCell(row.amounts[size_t(c)]));
        ++r;
    }
    // The last row is set in bold. r ends one past it: three rows leave r at 4 and row 3 in bold.
    // With no rows r is still 1, and the test keeps the heading in row 0 from being touched.
    if (r > 1)
        for (int c = 0; c < report.Cols(); ++c)
            report.setCellFontBold(r - 1, c, true);
    report.setRedraw(true);
    onView_ = true;
    pfrm.setVisible(false);
}

void salerep::printsalerep_Click() {
    // Both tests are needed: before the first submit the range line is hidden, and after a failed
    // one it is visible while onView_ is false.
    if (!range.Visible() || !onView_) {
        ui::msgbox("Pls Click Submit Button to Get Report!!!", ui::vbInformation, kCaption);
        return;
    }
    QList<QStringList> rows;
    // Starts at row 1 to leave out the heading; the cells are taken as the text on view.
    for (int r = 1; r < report.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < report.Cols(); ++c)
            cells << report.TextMatrix(r, c);
        rows << cells;
    }
    // Amounts are lined up as this window's own text would show them.
    const QFontMetricsF metrics(QFont(theme::font, 8));
    // The advance comes in pixels and is handed on in twips. The function holds metrics by
    // reference, so it is good only within this method.
    const auto width = [&metrics](const QString& text) { return metrics.horizontalAdvance(text) * px; };
    // The range caption dates from the last submit that passed its checks, so dates picked since
    // then do not reach the paper.
    const QList<reporttexts::PrintLine> lines =
        reporttexts::salesPrint(app::session().loginid, range.Caption(), rows, os::Clock::now(), width);
    media::Printer& printer = media::printer();
    // The printer's own face: a ticket may have left another.
    printer.setFontName(QString());
    // The printer is shared and keeps its settings, so bold is put back too; the size needs no
    // reset, as each line sets its own.
    printer.setFontBold(false);
    try {
        for (const reporttexts::PrintLine& line : lines) {
            printer.setFontSize(line.fontSize);
            printer.Print(line.text);
        }
        // Inside the try, so a failure on closing the job is reported like one on a line.
        printer.EndDoc();
    } catch (const media::PrintError& e) {
        ui::msgbox("Report not printed: " + e.description(), ui::vbCritical, kCaption);
    }
}

void salerep::exit_Click() {
    Unload();
}

} // namespace reports
