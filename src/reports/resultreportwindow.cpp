/*
 * Shows one day's draw results, with the shared look laid by reportlook and the server call run by
 * request_. A submit passes a checked filter to request_.ask, which puts up the wait frame and
 * says a failure itself. An answer without rows ends in request_.none and a hidden grid; one with
 * rows goes to request_.show, which gets its cells through a function. Date, game and price are
 * chosen in that order, and a change to the date or the game blanks what comes after it.
 */
#include "resultreportwindow.h"

#include "app/theme.h"
#include "failure.h"
#include "platform/os/clock.h"
#include "reportlook.h"
#include "shared/formats.h"
#include "shared/reporttexts.h"
#include "transactions/reports.h"

namespace reports {

namespace {

// Only for places given to Move directly. The lay functions take pixels and multiply by the same
// factor themselves, so a place passed to them must not be multiplied here.
constexpr double px = ui::TwipsPerPixel;

} // namespace

// head_ is given the grid, and request_ is given head_ and the wait frame. Members are built in
// the order of their declaration, so the controls must stay declared before head_, and head_
// before request_. Because a Failure is passed in, ask shows the message for a failed request.
ResultReportWindow::ResultReportWindow()
    : Form("resultreport"), head_(report, {1200, 2200, 2000, 1000, 4000, 2000},
                                  {"DNO", "TIME", "GAME", "MRP", "RESULT", "JACKPOT"}, false),
      request_(head_, pfrm, Request::Failure{ui::vbInformation, kCaption}) {
    setCaption("Result Report");
    setBorderStyle(ui::vbFixedSingle);
    Move((1024 - 961) / 2 * px, (768 - 484) / 2 * px, 961 * px, 484 * px);
    setBackColor(theme::windowBack);

    layTitle(Label1, {339, 11, 293, 40}, "RESULT REPORT", 18);
    Frame1.Move(8 * px, 62 * px, 936 * px, 42 * px);
    Frame1.setBackColor(theme::panel);
    // Inside the strip: places count from its top-left corner.
    const struct {
        ui::Label& l;
        const char* caption;
        double left, width;
    } captions[] = {{Label2, "DATE:", 36, 57}, {Label4, "GAME TYPE:", 300, 100}, {Label5, "MRP:", 622, 45}};
    for (const auto& c : captions) {
        c.l.Move(c.left * px, 12 * px, c.width * px, 18 * px);
        c.l.setCaption(c.caption);
        c.l.setFont(theme::font, 9, true);
        c.l.setBackStyle(ui::vbTransparent);
        c.l.setForeColor(theme::fieldLabel);
    }
    fromdate.Move(95 * px, 8 * px, 120 * px, 25 * px);
    gametype.Move(402 * px, 8 * px, 130 * px, 25 * px);
    for (const char* g : {"CARD12", "CARD16", "CARD20", "CARD52", "CARD120", "DIGIT", "TC", "RASI", "ALL"})
        gametype.AddItem(g);
    mrp.Move(674 * px, 8 * px, 60 * px, 25 * px);
    for (const char* m : {"2", "5", "1"})
        mrp.AddItem(m);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&fromdate, &gametype, &mrp})
        c->setFont(theme::font, 10);
    submit.Move(259 * px, 112 * px, 168 * px, 37 * px);
    submit.setCaption("SHOW RESULT");
    exit.Move(502 * px, 112 * px, 168 * px, 37 * px);
    exit.setCaption("EXIT");
    for (ui::CommandButton* b : {&submit, &exit})
        b->setFont(theme::font, 11, true);
    layRange(rdate, {300, 154, 360, 22});
    report.Move(2 * px, 179 * px, 947 * px, 303 * px);
    report.setCols(6);
    report.setFont(theme::reportFont, 18, true);
    report.setBackColor(theme::resultCell);
    report.setForeColor(theme::resultText);
    report.setBackColorFixed(theme::resultHead);
    report.setForeColorFixed(theme::resultHeadText);
    report.setGridColor(theme::gridLine);
    layWait(pfrm, lblm, 264, 278);

    fromdate.Change = [this] { fromdate_Change(); };
    gametype.Click = [this] { gametype_Click(); };
    submit.Click = [this] { submit_Click(); };
    exit.Click = [this] { exit_Click(); };
}

void ResultReportWindow::Form_Load() {
    try {
        ui::scaleform(*this);
        head_.keep();
        // Before game and price, because fromdate_Change blanks both if setting the value fires
        // it.
        fromdate.setValue(os::Clock::today());
        gametype.setText("CARD12");
        mrp.setText("2");
    } catch (const std::exception&) {
        ui::msgbox("Check Connectivity", ui::vbInformation, kCaption);
    }
}

void ResultReportWindow::fromdate_Change() {
    mrp.setText(QString());
    gametype.setText(QString());
}

void ResultReportWindow::gametype_Click() {
    mrp.setText(QString());
}

void ResultReportWindow::submit_Click() {
    if (!fromdate.Value().isValid()) {
        ui::msgbox("Not a Valid Date!!!", ui::vbInformation, kCaption);
        return;
    }
    const reporttexts::ResultFilter filter =
        reporttexts::resultFilter(fromdate.Value(), gametype.Text(), mrp.Text());
    if (!filter.refusal.isEmpty()) {
        ui::msgbox(filter.refusal, ui::vbInformation, kCaption);
        return;
    }
    const auto rows = request_.ask([&filter] { return tx::resultReport(filter); });
    // No answer means the request failed: ask has already hidden the wait frame and shown the
    // message, and the grid keeps its earlier rows. An empty answer is a different case and comes
    // next.
    if (!rows) return;
    const QString day = "Result Of Date: " + fmt::screenDate(fromdate.Value());
    if (rows->empty()) {
        request_.none();
        report.setVisible(false);
        rdate.setCaption(day);
        ui::msgbox("No Result Found", ui::vbInformation, "Rolvanta");
        return;
    }
    rdate.setCaption(day + "  ");
    rdate.setVisible(true);
    report.setVisible(true);
    const std::vector<tx::ResultRow>& results = *rows;
    // Row 0 here is the first result, as the heading is not counted. The lambda declares no return
    // type, so every case must return the same one; default serves column 5, the last of the six.
    // It refers to a local, so it must not be kept after this method returns.
    request_.show(int(results.size()), 6, [&results](int r, int c) {
        const tx::ResultRow& row = results[size_t(r)];
        switch (c) {
        case 0:
            return reporttexts::textCell(row.drawNo);
        case 1:
            return reporttexts::textCell(row.drawTime);
        case 2:
            return reporttexts::textCell(row.game);
        case 3:
            return reporttexts::textCell(row.mrp);
        case 4:
            return reporttexts::textCell(row.result);
        default:
            return reporttexts::jackpotText(row.jackpot);
        }
    });
}

void ResultReportWindow::exit_Click() {
    Unload();
}

} // namespace reports
