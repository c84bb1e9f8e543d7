/*
 * Shows the draw results of one day in a grid, narrowed by game type and price. A new date blanks
 * game and price, and a new game blanks the price, so the choices are made from left to right. A
 * submit turns the three inputs into a filter or a refusal; only a filter without a refusal goes
 * to tx::resultReport, and its rows are written under the heading that head_ builds. An empty
 * answer hides the grid, and the next filled one shows it again.
 */
#include "resultreport.h"

#include "app/theme.h"
#include "failure.h"
#include "platform/os/clock.h"
#include "shared/formats.h"
#include "shared/reporttexts.h"
#include "transactions/reports.h"

namespace reports {

namespace {

constexpr double px = ui::TwipsPerPixel;
const QString kCaption = QStringLiteral("Vexomar");

} // namespace

resultreport::resultreport()
    : Form("resultreport"), head_(report, 18, {1200, 2200, 2000, 1000, 4000, 2000},
                                  {"DNO", "TIME", "GAME", "MRP", "RESULT", "JACKPOT"}, false) {
    setCaption("Result Report");
    setBorderStyle(ui::vbFixedSingle);
    // Centres the window on the 1024 x 768 design: left is (1024 - 961) / 2 = 31 by integer
    // division, top is (768 - 484) / 2 = 142, and only then is each turned into twips.
    Move((1024 - 961) / 2 * px, (768 - 484) / 2 * px, 961 * px, 484 * px);
    setBackColor(theme::windowBack);

    Label1.Move(339 * px, 11 * px, 293 * px, 40 * px);
    Label1.setCaption("RESULT REPORT");
    Label1.setFont(theme::font, 18, true);
    Label1.setAlignment(ui::vbCenter);
    Label1.setBackStyle(ui::vbTransparent);
    Label1.setForeColor(theme::gold);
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
    rdate.Move(300 * px, 154 * px, 360 * px, 22 * px);
    rdate.setAlignment(ui::vbCenter);
    rdate.setFont(theme::font, 11, true);
    rdate.setBackStyle(ui::vbTransparent);
    rdate.setForeColor(theme::gold);
    rdate.setVisible(false);
    report.Move(2 * px, 179 * px, 947 * px, 303 * px);
    report.setCols(6);
    report.setFont(theme::reportFont, 18, true);
    report.setBackColor(theme::resultCell);
    report.setForeColor(theme::resultText);
    report.setBackColorFixed(theme::resultHead);
    report.setForeColorFixed(theme::resultHeadText);
    report.setGridColor(theme::gridLine);
    pfrm.Move(264 * px, 278 * px, 342 * px, 65 * px);
    pfrm.setBackColor(theme::waitBack);
    pfrm.setVisible(false);
    lblm.Move(0, 20 * px, 342 * px, 25 * px);
    lblm.setCaption("Processing Pls Wait.......");
    lblm.setFont(theme::font, 12, true);
    lblm.setAlignment(ui::vbCenter);
    lblm.setBackStyle(ui::vbTransparent);
    lblm.setForeColor(theme::waitText);

    // Hooked up last, so nothing set above can run a handler on a half-built window.
    fromdate.Change = [this] { fromdate_Change(); };
    gametype.Click = [this] { gametype_Click(); };
    submit.Click = [this] { submit_Click(); };
    exit.Click = [this] { exit_Click(); };
}

void resultreport::Form_Load() {
    try {
        ui::scaleform(*this);
        // The date comes first: should setting it fire Change, fromdate_Change blanks game and
        // price, and the defaults below would be lost if they were already in place.
        fromdate.setValue(os::Clock::today());
        gametype.setText("CARD12");
        mrp.setText("2");
    } catch (const std::exception&) {
        ui::msgbox("Check Connectivity", ui::vbInformation, kCaption);
    }
}

// If the operator submits without choosing again, the two blanks go to resultFilter as they stand.
void resultreport::fromdate_Change() {
    mrp.setText(QString());
    gametype.setText(QString());
}

void resultreport::gametype_Click() {
    mrp.setText(QString());
}

void resultreport::submit_Click() {
    if (!fromdate.Value().isValid()) {
        ui::msgbox("Not a Valid Date!!!", ui::vbInformation, kCaption);
        return;
    }
    // Takes the texts as they stand in the boxes. A refusal is itself the message to show, and it
    // returns before the wait frame goes up, so the report on view is untouched.
    const reporttexts::ResultFilter filter =
        reporttexts::resultFilter(fromdate.Value(), gametype.Text(), mrp.Text());
    if (!filter.refusal.isEmpty()) {
        ui::msgbox(filter.refusal, ui::vbInformation, kCaption);
        return;
    }
    pfrm.setVisible(true);
    ui::doevents();
    std::vector<tx::ResultRow> rows;
    try {
        rows = tx::resultReport(filter);
    } catch (const std::exception& e) {
        // Nothing of an earlier day stays on view.
        head_.clear();
        pfrm.setVisible(false);
        ui::msgbox(failureText(e), ui::vbInformation, kCaption);
        return;
    }
    const QString day = "Result Of Date: " + fmt::screenDate(fromdate.Value());
    if (rows.empty()) {
        head_.clear();
        // Hidden after it is cleared, so no old row is left in the grid when a later answer shows
        // it again.
        report.setVisible(false);
        pfrm.setVisible(false);
        rdate.setCaption(day);
        ui::msgbox("No Result Found", ui::vbInformation, "Rolvanta");
        return;
    }
    rdate.setCaption(day + "  ");
    rdate.setVisible(true);
    // Undoes the hiding that an earlier empty answer left behind.
    report.setVisible(true);
    // FillResults
    report.setRedraw(false);
    head_.build();
    int r = 1;
    for (const tx::ResultRow& row : rows) {
        // r is the row being written and r + 1 the count with the heading: for two results the
        // grid grows to 2 rows, then to 3.
        report.setRows(r + 1);
        report.setTextMatrix(r, 0, reporttexts::textCell(row.drawNo));
        report.setTextMatrix(r, 1, reporttexts::textCell(row.drawTime));
        report.setTextMatrix(r, 2, reporttexts::textCell(row.game));
        report.setTextMatrix(r, 3, reporttexts::textCell(row.mrp));
        report.setTextMatrix(r, 4, reporttexts::textCell(row.result));
        report.setTextMatrix(r, 5, reporttexts::jackpotText(row.jackpot));
        ++r;
    }
    report.setRedraw(true);
    pfrm.setVisible(false);
}

void resultreport::exit_Click() {
    Unload();
}

} // namespace reports
