#include "rasiscreen.h"
#include "reports/partyledgerwindow.h"
#include "reports/resultreportwindow.h"
#include "reports/salesreportwindow.h"
#include "tickets/ticketstatuswindow.h"

#include "app/session.h"
#include "app/theme.h"
#include "platform/os/clock.h"
#include "platform/ui/scaler.h"
#include "rasi.h"
#include "shared/catalogue.h"
#include "shared/drawplan.h"
#include "shared/formats.h"
#include "shared/stakechips.h"
#include "transactions/earlierdays.h"
#include "transactions/localstore.h"

#include <QPainter>

namespace rasi {

using rasibets::Part;

namespace {

const char* const kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"};

// A chip: a coloured disc with its worth.
QPixmap chipPicture(int worth, const QColor& colour) {
    QPixmap pm(60, 60);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(QPen(Qt::white, 5, Qt::DashLine));
    p.drawEllipse(4, 4, 52, 52);
    p.setPen(Qt::white);
    p.setFont(QFont(theme::font, worth >= 100 ? 14 : 18, QFont::Bold));
    p.drawText(pm.rect(), Qt::AlignCenter, QString::number(worth));
    return pm;
}

QPixmap greyedBuy() {
    QPixmap pm(88, 36);
    pm.fill(QColor(0x60, 0x60, 0x60));
    QPainter p(&pm);
    p.setPen(QColor(0xA0, 0xA0, 0xA0));
    p.setFont(QFont(theme::font, 11, QFont::Bold));
    p.drawText(pm.rect(), Qt::AlignCenter, "Buy-F12");
    return pm;
}

void cellStyle(ui::CommandButton& b, const QString& caption, double points) {
    b.setStyle(ui::vbButtonGraphical); // drawn in the colour of what it shows
    b.setCaption(caption);
    b.setBackColor(theme::cellName);
    b.setFont(theme::font, points, true);
}

void lineStyle(ui::CommandButton& b, const QString& caption) {
    b.setStyle(ui::vbButtonGraphical);
    b.setCaption(caption);
    b.setBackColor(theme::lineCyan);
    b.setFont(theme::font, 9, true);
}

void boxStyle(ui::TextBox& b) {
    // No typing limit yet: the key filter sets it at the first character it judges.
    b.setNoPaste(true);
    b.setFont(theme::font, 9, true);
    b.setBackColor(theme::white);
}

} // namespace

namespace {

// A line's stake box at rest.
void lineBoxStyle(ui::TextBox& b) {
    boxStyle(b);
    b.setBackColor(theme::screenLineBox);
}

} // namespace

void RasiScreen::layStatusLine() {
    line.lay({.top = 8,
              .height = 22,
              .countdownTop = 2,
              .secondTop = 34,
              .secondHeight = 20,
              .game = {8, 86},
              .drawCaption = {96, 46},
              .drawNo = {142, 44},
              .drawTime = {186, 112},
              .minutes = {300, 30},
              .colon = {330, 10},
              .seconds = {340, 34},
              .time = {384, 110},
              .date = {494, 100},
              .idCaption = {600, 30},
              .id = {630, 90},
              .balanceCaption = {722, 40},
              .balance = {762, 100},
              .link = {866, 110},
              .lastCaption = {8, 100},
              .lastResult = {108, 110},
              .mrpCaption = {230, 45},
              .mrp = {275, 30},
              .info = {320, 420}},
             "RASI", game().mrp, {});
    lay({{exit1, 986, 4, 32, 26, "X", 11, true, {}, theme::red}});
    exit1.setStyle(ui::vbButtonGraphical);
}

void RasiScreen::laySingles() {
    // The series' letters over their stake boxes, each box under its button.
    for (int i = 0; i < rasicells::kSingles; ++i) {
        const double x = 8 + i * 37;
        layTexts({{snum[i], x, 54, 35, 24, kLetters[i], 12, true, theme::gold},
                  {seqty[i], x, 78, 35, 26},
                  {btnsin[i], x, 78, 35, 26}});
        centre({&snum[i]});
        boxStyle(seqty[i]);
        cellStyle(btnsin[i], kLetters[i], 10);
    }
}

void RasiScreen::layDoubles() {
    // Twelve rows of ten cells, each name under its stake box under its button; the line boxes
    // and buttons at the end of the rows and under the columns.
    lay({{Frame6, 8, 110, 444, 344, {}, 0, false, {}, theme::felt}});
    flat({&Frame6});
    for (int i = 0; i < rasicells::kDoubles; ++i) {
        const double x = 2 + i % 10 * 40, y = 2 + i / 10 * 26;
        const QString name = cells::rasicodes(Part::Double).code(i);
        layTexts({{Lnumber[i], x, y, 38, 24, name, 8, true, theme::gold},
                  {deqty[i], x, y, 38, 24},
                  {btndbl[i], x, y, 38, 24}});
        boxStyle(deqty[i]);
        cellStyle(btndbl[i], name, 8);
    }
    for (int s = 0; s < rasicells::kSeries; ++s) {
        const double y = 2 + s * 26;
        lay({{d_txt_hori[s], 404, y, 38, 24}, {horidbl[s], 404, y, 38, 24}});
        lineBoxStyle(d_txt_hori[s]);
        lineStyle(horidbl[s], "<");
    }
    for (int c = 0; c < rasicells::kDigits; ++c) {
        const double x = 2 + c * 40;
        lay({{d_txt_ver[c], x, 316, 38, 24}, {verdbl[c], x, 316, 38, 24}});
        lineBoxStyle(d_txt_ver[c]);
        lineStyle(verdbl[c], "^");
    }
    lay({{lpdbl, 404, 316, 38, 24}});
    lineStyle(lpdbl, "LP");
}

void RasiScreen::layTripleTabs() {
    // The column of series tabs, and the twelve series frames stacked in one place.
    lay({{Frame7, 458, 54, 36, 12 * 31, {}, 0, false, {}, theme::panel},
         {TCRBACK, 498, 54, 520, 372, {}, 0, false, {}, theme::felt}});
    flat({&Frame7, &TCRBACK});
    for (int k = 0; k < rasicells::kSeries; ++k) {
        layTexts(
            {{cmdtab[k], 2, k * 31.0, 32, 29, {}, 11, true},
             {frma[k], 0, 0, 520, 372, {}, 0, false, {}, theme::felt},
             {lblseries[k], 4, 2, 200, 20, QString("Series(%1)").arg(kLetters[k]), 11, true, theme::gold},
             {lptpl[k], 470, 340, 44, 28}});
        cmdtab[k].setTabs(QStringList{kLetters[k]});
        cmdtab[k].setBackColor1(theme::roomEmpty);
        cmdtab[k].setTabForeColor(theme::black);
        flat({&frma[k]});
        lineStyle(lptpl[k], "LP");
    }
}

void RasiScreen::layTriples() {
    // A series' hundred cells, ten to a row, each stake box under its button; the line boxes and
    // buttons at the end of its rows and under its columns, ten of each to a series.
    for (int i = 0; i < rasicells::kTriples; ++i) {
        const double x = 4 + i % 10 * 46, y = 24 + i % 100 / 10 * 31;
        lay({{teqty[i], x, y, 44, 29}, {btntpl[i], x, y, 44, 29}});
        boxStyle(teqty[i]);
        cellStyle(btntpl[i], QString(), 8);
    }
    for (int k = 0; k < rasicells::kTripleLines; ++k) {
        const double x = 4 + k % 10 * 46, y = 24 + k % 10 * 31;
        lay({{t_txt_hori[k], 470, y, 44, 29},
             {horitpl[k], 470, y, 44, 29},
             {t_txt_ver[k], x, 340, 44, 28},
             {vertpl[k], x, 340, 44, 28}});
        lineBoxStyle(t_txt_hori[k]);
        lineStyle(horitpl[k], "<");
        lineBoxStyle(t_txt_ver[k]);
        lineStyle(vertpl[k], "^");
    }
}

void RasiScreen::layMarkers() {
    // The win markers of the singles, doubles and triples.
    const struct {
        ui::Frame& f;
        ui::Label& l;
        ui::MoviePlayer& m;
    } markers[] = {{fssin, winsin, smoke}, {fsdbl, windbl, smoke2}, {fstpl, wintpl, smoke3}};
    for (const auto& m : markers) {
        layTexts({{m.f, 0, 0, 44, 30, {}, 0, false, {}, theme::gold},
                  {m.l, 0, 0, 44, 16, {}, 9, true, theme::black},
                  {m.m, 0, 14, 44, 16}});
        flat({&m.f});
        hide({&m.f});
        centre({&m.l});
        m.m.setLoop(false);
    }
}

void RasiScreen::layResults() {
    // The last-results panel: five slots, the newest at the left; beside it the wheels.
    lay({{Frame1[0], 600, 462, 10, 10},
         {Frame1[1], 8, 462, 300, 112, {}, 0, false, {}, theme::panel},
         {wheels, 316, 462, 220, 112},
         {winMovie, 544, 462, 200, 112},
         {coin, 0, 54, 1024, 400}});
    hide({&Frame1[0], &coin});
    flat({&Frame1[1]});
    coin.setLoop(true);
    for (int i = 1; i <= 5; ++i) {
        const double x = 2 + (i - 1) * 59.6;
        ui::Label* rows[] = {&t[i], &d[i], &s[i], &dt[i]};
        for (int r = 0; r < 4; ++r) {
            lay({{*rows[r], x, 2.0 + r * 27, 57, 25, {}, 11, true, theme::black, theme::resultSlot}});
            centre({rows[r]});
        }
    }
}

void RasiScreen::layTotals() {
    layTexts({{Frame2, 752, 462, 264, 112, {}, 0, false, {}, theme::panel},
              {seriesall, 8, 6, 120, 24, "All", 11, true, Qt::white, theme::panel},
              {tw, 8, 34, 248, 28, "Win:0", 14, true, theme::gold},
              {lblqty, 8, 74, 40, 26, "Qty:", 11, true, theme::fieldLabel},
              {tq, 48, 74, 70, 26, "0", 11, true, Qt::white},
              {lblamt, 126, 74, 44, 26, "Amt:", 11, true, theme::fieldLabel},
              // "0" until the first count; every count shows two decimals.
              {ta, 170, 74, 90, 26, "0", 11, true, Qt::white}});
    flat({&Frame2});
}

void RasiScreen::layChips() {
    // The chips, then the lucky picks of the doubles and of the triples.
    lay({{Frame1[2], 8, 580, 1008, 56, {}, 0, false, {}, theme::panel}});
    flat({&Frame1[2]});
    const QColor chipColours[] = {{0x75, 0x75, 0x75}, {0xE5, 0x39, 0x35}, {0x1E, 0x88, 0xE5},
                                  {0x43, 0xA0, 0x47}, {0x8E, 0x24, 0xAA}, {0xFB, 0x8C, 0x00},
                                  {0x00, 0x89, 0x7B}, {0x6D, 0x4C, 0x41}, {0x21, 0x21, 0x21}};
    const auto& worths = stakechips::kWorths;
    for (int i = 0; i <= 8; ++i) {
        lay({{chips[i], 6.0 + i * 42, 6, 40, 40}});
        showPicture(chips[i], chipPicture(worths[i], chipColours[i]));
    }
    const int picks[] = {5, 10, 15, 20, 25, 50, 100};
    layTexts({{lbldlp, 392, 16, 76, 22, "Double LP", 9, true, theme::gold},
              {lbltlp, 700, 16, 70, 22, "Triple LP", 9, true, theme::gold}});
    for (int i = 0; i <= 6; ++i) {
        lay({{DLP[i], 470.0 + i * 32, 10, 30, 30}, {TLP[i], 772.0 + i * 32, 10, 30, 30}});
        showPicture(DLP[i], chipPicture(picks[i], theme::panel.lighter(160)));
        showPicture(TLP[i], chipPicture(picks[i], theme::restartBack));
    }
    // The chip chosen and the quantity, kept out of view.
    lay({{selchip, 0, 0, 10, 10, "1"}, {selqty, 0, 0, 10, 10}});
    hide({&selchip, &selqty});
}

void RasiScreen::layToolRow() {
    // The tool row, the greyed Buy beneath Buy (it shows when Buy is hidden), and the claim box.
    dblup.setCaption("Double");
    ledger.setCaption("Ledger-L");
    tools.lay({.left = 8, .top = 646, .width = 106, .height = 40, .step = 112},
              {&tools.buy, &tools.cancel, &tools.repeat, &tools.clear, &dblup, &tools.status, &tools.report,
               &tools.result, &ledger});
    lay({{disbuy, 8, 646, 106, 40}});
    showPicture(disbuy, greyedBuy());
    disbuy.ZOrder(1);
    layTexts({{lblclaim, 8, 700, 90, 26, "Claim(F2)", 11, true, theme::gold}});
    tools.layClaim(100, 696, 240, 30, {});
    tools.layPrint(360, 698, 90, 26);
    tools.print.setValue(1);
}

void RasiScreen::bindScreen() {
    timeleft.setInterval(500);
    timeleft.setEnabled(false);
    bindClock(line, tools,
              {.restart = &frmsrv,
               .closedMovie = &winMovie,
               .wheels = &wheels,
               .coin = &coin,
               .marker = &smoke3,
               .ticker = &msgbar,
               .tickerStep = 100});
    bindForm<tickets::TicketStatusWindow, reports::SalesReportWindow, reports::ResultReportWindow,
             reports::PartyLedgerWindow, tx::LocalStore>(
        {.ledger = &ledger, .exit = &exit1, .timers = {&timeleft}, .stakes = {&seqty, &deqty, &teqty}});
    bindEarlierDays<tx::EarlierDays>();
}

RasiScreen::RasiScreen()
    : Form("frmtc2"),
      SellingScreen(games::GameId::RASI, {.claims = tx::ClaimWindow::Rasi,
                                          .repeatRefusal = "Repeat Option is only for RASI Game!!!",
                                          .drawNo = &app::Session::rasidrawno,
                                          .drawTime = &app::Session::rasidtime}) {
    dressScreen();
    layStatusLine();
    laySingles();
    layDoubles();
    layTripleTabs();
    layTriples();
    layMarkers();
    layResults();
    layTotals();
    layChips();
    layToolRow();
    placeBand(Frame3, msgbar, 1000);
    placeRestartNotice(frmsrv, lblsrv);
    bindScreen();

    // Handlers.
    wireStakes();
    cmdtab.Click = [this](int i) { cmdtab_Click(i); };
    seriesall.Click = [this] { seriesall_Click(); };
    dblup.Click = [this] { dblup_Click(); };
}

RasiScreen::~RasiScreen() = default;

void RasiScreen::Form_Load() {
    app::Session& ss = app::session();
    ui::scaleform(*this);
    for (int i = 0; i <= 10; ++i) {
        frma[i].setLeft(frma[11].Left());
        frma[i].setTop(frma[11].Top());
    }
    TCRBACK.setHeight(frma[11].Height());
    // Series A on view; the other series' frames are hidden rather than left beneath it, so that
    // their controls are made only when their series is first shown.
    showSeries(0);
    msgbar.setCaption(ss.newsline);
    showBalance();
    ss.screengroup = games::Group::RASI;
    const bool mouse = ss.mouseplay == 1;
    // Keyboard: the boxes take typed stakes; Mouse: the buttons over them take the chips.
    for (int i = 0; i < rasicells::kTriples; ++i) {
        btntpl[i].setCaption(tplname(i));
        btntpl[i].setVisible(mouse);
        if (i < rasicells::kDoubles) {
            btndbl[i].setVisible(mouse);
            horitpl[i].setVisible(mouse);
            vertpl[i].setVisible(mouse);
        }
        if (i < rasicells::kSeries) {
            btnsin[i].setVisible(mouse);
            horidbl[i].setVisible(mouse);
        }
        if (i < rasicells::kDigits) verdbl[i].setVisible(mouse);
    }
    if (ss.autobuyclaim == 1) tools.buy.setVisible(false);
    outletAtLoad_ = ss.clientid;
    const bool linked = openLinks([this] {
        setKeyPreview(true);
        tools.print.setValue(1);
        selqty.setCaption("1");
    });
    if (!linked) return;
    const QDate today = os::Clock::today();
    startDay(today);
    showLastResults();
    const draws::Draw& current = drawState().current();
    ss.rasidrawno = current.number;
    ss.rasidtime = fmt::time12(current.time);
    ss.resultdone = false;
    smoke.LoadMovie(0, movieFile("smoke.swf"));
    smoke2.LoadMovie(0, movieFile("smoke.swf"));
    smoke3.LoadMovie(0, movieFile("smoke.swf"));
    wheels.LoadMovie(0, movieFile("circlerasi.swf"));
    for (const char* wheel : {"_root.wheel1", "_root.wheel2", "_root.wheel3"})
        wheels.TGotoFrame(wheel, 43);
    chips[0].setBorderStyle(ui::vbFixedSingle);
    line.date.setCaption(fmt::screenDate(today));
    screenpx_ = ui::screenSize().width();
    timeleft.setEnabled(true);
    // What a lost link or a stopped program left in doubt is settled before anything is sold.
    sale().settleAtLoad();
}

void RasiScreen::Form_Unload(int&) {
    unloadForm();
}

void RasiScreen::exitTaken() {
    // The next opening repaints its frames once.
    app::session().framesshown = false;
}

qint64 RasiScreen::amount() const {
    return ticket_.quantity() * game().mrp;
}

QString RasiScreen::tplname(int i) {
    return cells::rasicodes(Part::Triple).code(i);
}

std::array<int, 12> RasiScreen::selectroom(int i) {
    std::array<int, 12> cells{};
    const int n = ((i % 100) + 100) % 100;
    for (int j = 0; j < rasicells::kSeries; ++j)
        cells[size_t(j)] = 100 * (11 - j) + n;
    return cells;
}

void RasiScreen::showSeries(int tab) {
    showOnly(frma, tab, app::session().rasiseries);
}

void RasiScreen::cmdtab_Click(int Index) {
    for (int j = 0; j < rasicells::kSeries; ++j)
        cmdtab[j].setTabForeColor(j == Index ? theme::roomMarked : theme::black);
    showSeries(Index);
}

void RasiScreen::Form_KeyDown(int& KeyCode, int) {
    // X is this screen's own key beside the tool row's: Exit, whatever the focus.
    if (KeyCode == 'X') {
        KeyCode = 0;
        exit1_Click();
        return;
    }
    toolKey(KeyCode);
}

void registerScreens() {
    app::DrawScreen::registerScreen<RasiScreen>(games::GameId::RASI, "rasi", 11, [](RasiScreen& screen) {
        // In the Keyboard mode the keys work from the opening: the first triple box of series A
        // has the focus, so digits stake and the arrows move on at once.
        if (app::session().mouseplay == 0) screen.teqty[0].SetFocus();
    });
}

} // namespace rasi
