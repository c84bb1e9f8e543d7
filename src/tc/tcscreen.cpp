#include "tcscreen.h"
#include "reports/partyledgerwindow.h"
#include "reports/resultreportwindow.h"
#include "reports/salesreportwindow.h"
#include "tickets/ticketstatuswindow.h"

#include "app/services.h"
#include "app/session.h"
#include "app/theme.h"
#include "games/tc/tcstakes.h"
#include "platform/os/clock.h"
#include "platform/ui/scaler.h"
#include "shared/bettext.h"
#include "shared/catalogue.h"
#include "shared/cellcodes.h"
#include "shared/drawplan.h"
#include "shared/formats.h"
#include "shared/stakechips.h"
#include "tc.h"
#include "transactions/earlierdays.h"
#include "transactions/localstore.h"

#include <QPainter>
#include <cmath>

namespace tc {

using tcbets::Part;

namespace {

constexpr double kPx = ui::TwipsPerPixel;
constexpr const auto& kChipWorth = stakechips::kWorths;

int index(Part p) {
    return int(p);
}

// The tally's groups: the singles, the doubles, then room 0 to room 9.
constexpr int kRoomGroup = 2;

// A chip: a coloured disc with its worth.
QPixmap chipPicture(int worth) {
    static const QColor colours[] = {{0xE0, 0xE0, 0xE0}, {0xE5, 0x39, 0x35}, {0x1E, 0x88, 0xE5},
                                     {0x43, 0xA0, 0x47}, {0x8E, 0x24, 0xAA}, {0xFB, 0x8C, 0x00},
                                     {0x00, 0x89, 0x7B}, {0x6D, 0x4C, 0x41}, {0x21, 0x21, 0x21}};
    int i = 0;
    while (kChipWorth[i] != worth)
        ++i;
    QPixmap pm(60, 60);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colours[i]);
    p.setPen(QPen(Qt::white, 5, Qt::DashLine));
    p.drawEllipse(4, 4, 52, 52);
    p.setPen(i == 0 ? Qt::black : Qt::white);
    p.setFont(QFont(theme::font, worth >= 100 ? 14 : 18, QFont::Bold));
    p.drawText(pm.rect(), Qt::AlignCenter, QString::number(worth));
    return pm;
}

// The pictures of the line bets and lucky picks: an arrow along the line, a star for a pick.
QPixmap markPicture(const QString& text, const QColor& back) {
    QPixmap pm(40, 40);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(back);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(2, 2, 36, 36, 8, 8);
    p.setPen(Qt::white);
    p.setFont(QFont(theme::font, 16, QFont::Bold));
    p.drawText(pm.rect(), Qt::AlignCenter, text);
    return pm;
}

// A number button at rest: its checkerboard shade, drawn by the kit as a graphical button.
void restLook(ui::CommandButton& b, Part part, int cell) {
    b.setStyle(ui::vbButtonGraphical);
    b.setBackColor(tcstakes::shade(part, cell) == tcstakes::Shade::Odd ? theme::cellOdd : theme::cellEven);
}

} // namespace

void TcScreen::layStatusLine() {
    line.lay({.top = 8,
              .height = 22,
              .countdownTop = 4,
              .secondTop = 38,
              .secondHeight = 22,
              .game = {8, 150},
              .drawCaption = {160, 50},
              .drawNo = {210, 50},
              .drawTime = {260, 110},
              .minutes = {372, 30},
              .colon = {402, 10},
              .seconds = {412, 30},
              .time = {452, 100},
              .date = {552, 100},
              .idCaption = {656, 30},
              .id = {686, 90},
              .balanceCaption = {778, 40},
              .balance = {818, 100},
              .link = {944, 76},
              .lastCaption = {8, 100},
              .lastResult = {108, 110},
              .mrpCaption = {230, 45},
              .mrp = {275, 30},
              .info = {320, 300}},
             "TC", game().mrp, "Place Your Chips");
    layTexts({{Image8, 920, 8, 20, 20}, {selqty, 630, 38, 60, 22, {}, 10, true, theme::gold}});
    showPicture(Image8, markPicture(QStringLiteral("\u21bb"), theme::panel));
    Image8.setToolTipText("Click Me To Balance Update");
    line.balance.setToolTipText("Click Me To Balance Update");
    // The counters are hidden until the chooser has shown the screen.
    hide({&line.minutes, &line.seconds, &line.colon, &line.drawTime});
}

void TcScreen::layNumbers() {
    // Each part's number buttons, ten to a row: the first one's place, the steps to the next column
    // and row, the button's size and points, and its chip overlay's height and points. A cell's
    // stake box lies hidden over its button.
    const struct {
        Part part;
        ui::ControlArray<ui::TextBox>& boxes;
        double left, top, across, down, width, height, points, overlayHeight, overlayPoints;
    } grids[] = {{Part::Single, seqty, 10, 70, 44, 0, 40, 34, 12, 34, 9},
                 {Part::Double, deqty, 10, 112, 44, 36, 40, 32, 10, 30, 8},
                 {Part::Triple, teqty, 2, 2, 29, 37, 28, 35, 7, 35, 7}};
    lay({{image3, 4, 64, 472, 440}});
    QPixmap felt(8, 8);
    felt.fill(theme::felt);
    showPicture(image3, felt);
    image3.setFit(ui::PictureFit::Fill); // the felt behind the board covers its place whole
    for (const auto& g : grids)
        for (int cell = 0; cell <= g.boxes.UBound(); ++cell) {
            const double x = g.left + cell % 10 * g.across, y = g.top + cell % 100 / 10 * g.down;
            ui::CommandButton& button = numberButton(g.part, cell);
            lay({{button, x, y, g.width, g.height, cells::tccodes(g.part).code(cell), g.points, true},
                 {g.boxes[cell], x, y, g.width, g.height}});
            restLook(button, g.part, cell);
            layOverlay(g.part, cell, x, y, g.width, g.overlayHeight, g.overlayPoints);
            g.boxes[cell].setVisible(false);
            g.boxes[cell].setNoPaste(true);
        }
}

void TcScreen::layLines() {
    // The line arrows by the rows and columns of the doubles and of a room's triples, each with the
    // hidden box of its line; the triples' boxes are ten to a room.
    for (int r = 0; r <= 9; ++r) {
        lay({{d_hori[r], 452, 118.0 + r * 36, 20, 20},
             {d_txt_hori[r], 448, 116.0 + r * 36, 26, 24},
             {d_ver[r], 20.0 + r * 44, 476, 20, 20},
             {d_txt_ver[r], 14.0 + r * 44, 476, 32, 20},
             {t_hori[r], 298, 35.0 + r * 37, 20, 20},
             {t_ver[r], 8.0 + r * 29, 401, 20, 20}});
        for (ui::Image* across : {&d_hori[r], &t_hori[r]})
            showPicture(*across, markPicture(QStringLiteral("\u2190"), theme::panel));
        for (ui::Image* down : {&d_ver[r], &t_ver[r]})
            showPicture(*down, markPicture(QStringLiteral("\u2191"), theme::panel));
        hide({&d_txt_hori[r], &d_txt_ver[r]});
    }
    for (int i = 0; i <= 99; ++i) {
        lay({{t_txt_hori[i], 293, 33.0 + i % 10 * 37, 28, 24},
             {t_txt_ver[i], 3.0 + i % 10 * 29, 399, 28, 24}});
        hide({&t_txt_hori[i], &t_txt_ver[i]});
    }
}

void TcScreen::layRooms() {
    // The triples' frame: the row of room tabs over the ten rooms stacked in one place, 000 on view.
    lay({{tmainfrm, 480, 64, 322, 458, {}, 0, false, {}, theme::felt},
         {roomTabStrip, 0, 0, 322, 25, {}, 0, false, {}, theme::panel}});
    flat({&tmainfrm, &roomTabStrip});
    for (int k = 0; k <= 9; ++k) {
        lay({{cmdtab[k], k * 32.2, 0, 32, 25, {}, 8, true},
             {frmtab[k], 1, 25, 322, 433, {}, 0, false, {}, theme::felt}});
        cmdtab[k].setTabs(QStringList{QString::number(k * 100).rightJustified(3, '0')});
        cmdtab[k].setBackColor1(theme::roomEmpty);
        flat({&frmtab[k]});
        frmtab[k].setVisible(k == 0);
    }
}

void TcScreen::layMarkers() {
    // The win markers of the singles, doubles and triples, each the size of its part's button.
    const struct {
        ui::Frame& f;
        ui::Label& l;
        ui::MoviePlayer& m;
        double w, h;
    } markers[] = {{fs, lbls, smoke, 40, 34}, {fd, lbld, smoke2, 40, 32}, {ft, lblt, smoke3, 28, 35}};
    for (const auto& m : markers) {
        layTexts({{m.f, 0, 0, m.w, m.h, {}, 0, false, {}, theme::gold},
                  {m.l, 0, 0, m.w, m.h / 2, {}, 9, true, theme::black},
                  {m.m, 0, 0, m.w, m.h}});
        flat({&m.f});
        hide({&m.f});
        centre({&m.l});
        m.m.setLoop(false);
    }
}

void TcScreen::layResults() {
    // The last five results, the newest at the left: jackpot, triple, double and single in a column.
    lay({{frmres, 810, 64, 210, 108, {}, 0, false, {}, theme::panel}});
    flat({&frmres});
    for (int i = 1; i <= 5; ++i) {
        const double x = 2 + (i - 1) * 41.6;
        ui::Label* rows[] = {&tcresjac[i], &t[i], &d[i], &S[i]};
        for (int r = 0; r < 4; ++r) {
            lay({{*rows[r], x, 2.0 + r * 26, 40, 24, {}, 11, true, theme::black, theme::resultSlot}});
            centre({rows[r]});
        }
        tcresjac[i].setCaption("N");
    }
    layTexts({{fwdres, 810, 176, 100, 22, "<<<<<", 11, true, theme::gold},
              {prevres, 920, 176, 100, 22, ">>>>>", 11, true, theme::gold}});
    prevres.setAlignment(ui::vbRightJustify);
}

void TcScreen::layJackpots() {
    // Under the results: the wheels, the jackpot flags of the result's parts, the jackpot movies
    // and the win.
    layTexts({{wheels, 810, 200, 210, 150},
              {frmrjac, 810, 352, 210, 26, {}, 0, false, {}, theme::restartBack},
              {rjac, 0, 2, 210, 22, {}, 11, true, theme::gold},
              {winMovie, 810, 380, 210, 80},
              {frmdbljac, 810, 380, 104, 80},
              {frmtpljac, 916, 380, 104, 80},
              {dbljac, 0, 0, 104, 80},
              {tpljac, 0, 0, 104, 80},
              {tw, 810, 462, 210, 28, "Win:0", 14, true, theme::gold}});
    for (int k = 0; k <= 2; ++k) {
        layTexts({{frmjac[k], 810.0 + k * 71, 352, 68, 26, {}, 0, false, {}, theme::restartBack},
                  {Lbljac[k], 0, 2, 68, 22, "JACKPOT", 9, true, theme::gold}});
        flat({&frmjac[k]});
        hide({&frmjac[k]});
        centre({&Lbljac[k]});
    }
    flat({&frmrjac, &frmdbljac, &frmtpljac});
    hide({&frmrjac, &frmdbljac, &frmtpljac});
    centre({&rjac, &tw});
}

void TcScreen::layStakeTools() {
    // The chips, the lucky picks of the triples and of the doubles, and Double Up.
    for (int i = 0; i <= 8; ++i) {
        lay({{chips[i], 10.0 + i * 40, 530, 30, 30}});
        showPicture(chips[i], chipPicture(kChipWorth[i]));
    }
    chips[0].setVisible(false); // the Keyboard mode shows the chip worth 1
    for (int i = 0; i <= 6; ++i) {
        lay({{TLP[i], 380.0 + i * 34, 530, 30, 30}, {DLP[i], 630.0 + i * 34, 530, 30, 30}});
        showPicture(TLP[i], markPicture(QStringLiteral("T"), theme::restartBack));
        showPicture(DLP[i], markPicture(QStringLiteral("D"), theme::panel));
    }
    lay({{dblup, 880, 530, 30, 30}});
    showPicture(dblup, markPicture(QStringLiteral("x2"), theme::panel));
    dblup.setToolTipText("Double Up");
}

void TcScreen::layTotals() {
    // The totals, the All and Print boxes and the claim box under the board.
    layTexts({{qtyCaption, 10, 572, 40, 24, "Qty:", 11, true, theme::fieldLabel},
              {qty, 50, 570, 70, 26, {}, 11, true, {}, theme::totals},
              {amtCaption, 130, 572, 40, 24, "Amt:", 11, true, theme::fieldLabel},
              {sall, 250, 572, 22, 22, {}, 0, false, {}, theme::windowBack},
              {allCaption, 274, 572, 36, 24, "All", 11, true, Qt::white}});
    tools.layPrint(320, 572, 80, 24);
    tools.layClaim(410, 570, 220, 28, "Claim Ticket(F2)");
    // The amount is a label on its own ground, not see-through.
    lay({{amt, 170, 570, 70, 26, "0", 11, true, {}, theme::totals}});
    qty.setLocked(true);
    // The popup of a cell's stake: the cell, the stake and what it may win, one a line.
    layTexts({{fplayed, 0, 0, 64, 61, {}, 0, false, {}, theme::panel},
              {pno, 0, 1, 62, 20, "99", 10, true, theme::gold},
              {plamt, 0, 20, 62, 20, "100", 9, true, Qt::white},
              {wamt, 0, 39, 62, 20, "180", 9, true, theme::online}});
    fplayed.setBorderStyle(ui::vbFixedSingle);
    fplayed.setVisible(false);
    // It only shows: the pointer's presses and moves reach the cells it stands over.
    fplayed.setPointerThrough(true);
    centre({&pno, &plamt, &wamt});
}

void TcScreen::layToolRow() {
    exit1.setCaption("Exit");
    tools.lay({.left = 10, .top = 620, .width = 104, .height = 40, .step = 112},
              {&tools.buy, &tools.cancel, &tools.status, &tools.result, &tools.report, &tools.repeat,
               &tools.clear, &exit1});
    layTexts({{pled, 906, 628, 104, 24, "Ledger-L", 11, true, theme::gold}});
}

void TcScreen::bindScreen() {
    timeleft.setInterval(500);
    timeleft.setEnabled(false);
    bindClock(line, tools,
              {.restart = &frmsrv,
               .closedMovie = &winMovie,
               .wheels = &wheels,
               .coin = &coin,
               .marker = &smoke,
               .ticker = &msgbar,
               .tickerStep = 10 * kPx});
    bindForm<tickets::TicketStatusWindow, reports::SalesReportWindow, reports::ResultReportWindow,
             reports::PartyLedgerWindow, tx::LocalStore>({.ledger = &pled,
                                                          .exit = &exit1,
                                                          .timers = {&timeleft, &Timerjac},
                                                          .stakes = {&seqty, &deqty, &teqty}});
    bindEarlierDays<tx::EarlierDays>();
    Timerjac.setInterval(200);
    Timerjac.setEnabled(false);
}

TcScreen::TcScreen()
    : Form("main4d"),
      SellingScreen(games::GameId::TC, {.claims = tx::ClaimWindow::Tc,
                                        .repeatRefusal = "Repeat Option is only for Tripple Chance Game!!!",
                                        .drawNo = &app::Session::tcdrawno,
                                        .drawTime = &app::Session::tcdrawtime}) {
    dressScreen();
    for (std::vector<qint64>& part : stakes_)
        part.clear();
    stakes_[index(Part::Single)].assign(10, 0);
    stakes_[index(Part::Double)].assign(100, 0);
    stakes_[index(Part::Triple)].assign(1000, 0);
    for (int p = 0; p < 3; ++p)
        counted_[size_t(p)].assign(stakes_[size_t(p)].size(), QString());

    layStatusLine();
    layNumbers();
    layLines();
    layRooms();
    layMarkers();
    layResults();
    layJackpots();
    layStakeTools();
    layTotals();
    layToolRow();
    placeBand(Frame3, msgbar, 1024);
    placeRestartNotice(frmsrv, lblsrvres);
    lay({{coin, 0, 64, 800, 460}});
    coin.setVisible(false);
    coin.setLoop(true);
    bindScreen();

    // Handlers.
    seqty.Change = [this](int i) { stake_Change(Part::Single, i); };
    deqty.Change = [this](int i) { stake_Change(Part::Double, i); };
    teqty.Change = [this](int i) { stake_Change(Part::Triple, i); };
    wireStakes();
    wirePointer();
    wireLines();
    wireMoves();
    cmdtab.Click = [this](int i) { cmdtab_Click(i); };
    frmtab.Click = [](int i) { app::session().curroom = i; };
    // The game label opens the status window too.
    line.game.Click = [] { ui::forms().get<tickets::TicketStatusWindow>().Show(); };
    line.balance.Click = [this] { BALANCE_Click(); };
    Image8.Click = [this] { BALANCE_Click(); };
    prevres.Click = [this] { prevres_Click(); };
    fwdres.Click = [this] { fwdres_Click(); };
    Timerjac.Tick = [this] { Timerjac_Timer(); };
    tools.claim.GotFocus = [this] {
        tools.claim.setText(QString());
        bcodefocus = 1;
    };
    tools.claim.LostFocus = [this] {
        tools.claim.setText("Claim Ticket(F2)");
        bcodefocus = 0;
    };
    tools.claim.Click = [this] { tools.claim.setText(QString()); };
}

TcScreen::~TcScreen() = default;

void TcScreen::Form_Load() {
    app::Session& s = app::session();
    ui::scaleform(*this);
    showRoom(0);
    msgbar.setCaption(s.newsline);
    s.screengroup = games::Group::TC;
    if (s.autobuyclaim == 1) tools.buy.setVisible(false);
    outletAtLoad_ = s.clientid;
    tcstockistid = s.stockistid;
    tcstockistname = s.stockistname;
    if (!openLinks()) return;
    showBalance();
    timeleft.setEnabled(true);
    setKeyPreview(true);
    tools.print.setValue(1);
    tp_Click();
    setChip(s.mouseplay == 1 ? 2 : 1);
    const QDate today = os::Clock::today();
    startDay(today);
    try {
        if (const std::optional<QTime> t = tx::LocalStore::newestResultTime(today, "TC", "1"))
            draw_.setLastResult(*t);
    } catch (const std::exception&) {
        // Without a readable local result no login-time bound is set.
    }
    line.lastResult.setCaption(draw_.lastResult() ? fmt::time12(*draw_.lastResult()) : QString("00:00:00"));
    const draws::Draw& current = draw_.current();
    s.tcdrawno = current.number;
    s.tcdrawtime = fmt::time12(current.time);
    s.resultdone = false;
    // The chips in the input mode's row.
    for (int i = 0; i <= 8; ++i) {
        chips[i].setWidth(30 * kPx * ui::scalex);
        chips[i].setHeight(30 * kPx * ui::scaley);
    }
    if (s.mouseplay == 1) {
        chips[1].setBorderStyle(ui::vbFixedSingle);
    } else {
        chips[0].setVisible(true);
        setChip(1);
        chips[1].setBorderStyle(ui::vbBSNone);
        chips[0].setLeft(chips[1].Left());
        for (int i = 1; i <= 8; ++i)
            chips[i].setLeft(chips[i - 1].Left() + 34 * kPx * ui::scalex);
    }
    smoke.LoadMovie(0, movieFile("fire.swf"));
    smoke2.LoadMovie(0, movieFile("fire.swf"));
    smoke3.LoadMovie(0, movieFile("smoke.swf"));
    coin.LoadMovie(0, movieFile("coinf.swf"));
    winMovie.LoadMovie(0, app::sysfolder() + "\\fmp");
    wheels.LoadMovie(0, movieFile("circletc.swf"));
    showLastResults();
    for (const char* wheel : {"_root.wheel1", "_root.wheel2", "_root.wheel3"})
        wheels.TGotoFrame(wheel, 43);
    line.date.setCaption(fmt::screenDate(today));
    screenpx_ = ui::screenSize().width();
    // What a lost link or a stopped program left in doubt is settled before anything is sold.
    sale().settleAtLoad();
}

void TcScreen::Form_Unload(int&) {
    unloadForm();
}

void TcScreen::clearcol() {
    for (ui::TextBox& box : deqty)
        box.setBackColor(theme::white);
}

int TcScreen::tallyBox(Part part, int cell) {
    constexpr int first[] = {0, 10, 110};
    return first[index(part)] + cell;
}

qint64 TcScreen::amount() const {
    return quantity() * game().mrp;
}

void TcScreen::stake_Change(Part part, int cell) {
    ui::TextBox& box = stakeBox(part, cell);
    const double v = box.Val();
    if (v < 0) {
        // A negative stake stands for its size; the write runs this handler again.
        box.setText(fmt::number(-v));
        return;
    }
    QString& counted = counted_[size_t(index(part))][size_t(cell)];
    // Counted in its group (the singles, the doubles or its room): the group's boxes are added and
    // the sum rounded once, a half to the even number.
    if (!tally_.set(tallyBox(part, cell), v)) {
        // Beyond what a sale carries: the box gets back the text it was counted with (the write
        // runs this handler again and counts the same), and the operator is told.
        box.setText(counted);
        refuseTotal();
        return;
    }
    counted = box.Text();
    // What the ticket sells on the cell.
    stakes_[index(part)][size_t(cell)] = bets::quantity(box.Text());
    if (part == Part::Triple) {
        // A room's tab turns red once the room counts a unit, and orange while it counts none.
        ui::TabButton& tab = cmdtab[cell / 100];
        if (tally_.group(kRoomGroup + cell / 100) < 1)
            tab.setBackColor1(theme::roomEmpty);
        else if (tab.BackColor1() == theme::roomEmpty)
            tab.setBackColor1(theme::roomStaked);
    }
    // The stake shows on the cell: on its chip overlay with the mouse, by the button's colour with
    // the keyboard.
    ui::CommandButton& button = part == Part::Single ? ns[cell] : part == Part::Double ? n[cell] : nt[cell];
    if (app::session().mouseplay == 1) {
        ui::Label& label = part == Part::Single ? slbl[cell] : part == Part::Double ? dlbl[cell] : tlbl[cell];
        label.setCaption(box.Text());
    } else {
        const bool odd = tcstakes::shade(part, cell) == tcstakes::Shade::Odd;
        button.setBackColor(v > 0 ? theme::red : odd ? theme::cellOdd : theme::cellEven);
    }
    // A step writing many boxes shows the totals once, at its end: nothing paints in between.
    if (bulk_)
        totalsDue_ = true;
    else
        showTotals();
}

void TcScreen::showTotals() {
    totalsDue_ = false;
    qty.setText(fmt::plain(quantity()));
    amt.setCaption(fmt::plain(amount()));
}

void TcScreen::btnclear_Click() {
    if (clearing_) return;
    clearing_ = true;
    // No events run in the middle: a clock tick must not find a half-cleared ticket.
    const bool steady = frmrjac.Visible();
    for (int p = 0; p < 3; ++p) {
        const Part part = Part(p);
        for (size_t i = 0; i < stakes_[size_t(p)].size(); ++i) {
            ui::TextBox& box = stakeBox(part, int(i));
            // Only boxes with a text: a clear of an empty board touches nothing.
            if (!box.Text().isEmpty()) box.setText(QString());
        }
    }
    for (ui::ControlArray<ui::TextBox>* lines : {&d_txt_hori, &d_txt_ver, &t_txt_hori, &t_txt_ver})
        for (ui::TextBox& box : *lines)
            if (!box.Text().isEmpty()) box.setText(QString());
    // Every box closes and every number button shows: no box stays open over a hidden button.
    for (int p = 0; p < 3; ++p)
        for (size_t i = 0; i < stakes_[size_t(p)].size(); ++i) {
            ui::TextBox& box = stakeBox(Part(p), int(i));
            if (box.Visible()) box.setVisible(false);
            ui::CommandButton& button = numberButton(Part(p), int(i));
            if (!button.Visible()) button.setVisible(true);
        }
    for (ui::ControlArray<ui::TextBox>* lines : {&d_txt_hori, &d_txt_ver, &t_txt_hori, &t_txt_ver})
        for (ui::TextBox& box : *lines)
            if (box.Visible()) box.setVisible(false);
    // The overlays, markers and notices go; the grids stay.
    for (ui::ControlArray<ui::Frame>* overlays : {&sfm, &dfm, &tfm, &frmjac})
        for (ui::Frame& f : *overlays)
            if (f.Visible()) f.setVisible(false);
    for (ui::Frame* f : {&fs, &fd, &ft, &frmrjac, &frmdbljac, &frmtpljac, &fplayed, &frmsrv})
        f->setVisible(false);
    if (steady) frmrjac.setVisible(true);
    sall.setValue(0);
    // The claim box comes back empty, also after a scanned text.
    tools.claim.setText("");
    tools.claim.setVisible(true);
    clearing_ = false;
}

void TcScreen::showRoom(int room) {
    showOnly(frmtab, room, app::session().curroom);
}

void TcScreen::cmdtab_Click(int Index) {
    for (int i = 0; i <= 99; ++i) {
        if (i <= 9) cmdtab[i].setMarkerColor(i == Index ? theme::roomMarked : theme::black);
        t_txt_hori[i].setVisible(false);
        t_txt_ver[i].setVisible(false);
    }
    showRoom(Index);
}

TcScreen::Overlays TcScreen::overlays(Part part) {
    switch (part) {
    case Part::Single:
        return {sfm, simg, slbl2, slbl};
    case Part::Double:
        return {dfm, dimg, dlbln, dlbl};
    case Part::Triple:
        break;
    }
    return {tfm, timg, tlbln, tlbl};
}

void TcScreen::layOverlay(Part part, int cell, double x, double y, double w, double h, double points) {
    const Overlays o = overlays(part);
    // The number stays readable over the chip once the cell is staked, above its stake.
    const double half = std::floor(h / 2);
    layTexts({{o.frame[cell], x, y, w, h, {}, 0, false, {}, theme::chipMark},
              {o.chip[cell], 0, 0, w, h},
              {o.number[cell], 0, 0, w, half, cells::tccodes(part).code(cell), points, true, theme::black},
              {o.stake[cell], 0, half, w, half, {}, points, true, theme::red}});
    flat({&o.frame[cell]});
    hide({&o.frame[cell]});
    centre({&o.number[cell], &o.stake[cell]});
}

QPointF TcScreen::buttonPlace(Part part, int cell) const {
    if (part == Part::Single) return {ns[cell].Left(), ns[cell].Top()};
    if (part == Part::Double) return {n[cell].Left(), n[cell].Top()};
    return {nt[cell].Left(), nt[cell].Top()};
}

void TcScreen::Form_KeyDown(int& KeyCode, int) {
    if (betlock) {
        // No hot key acts; in the claim box their letters are no barcode still.
        if (toolLetter(KeyCode)) letterTaken(KeyCode, false, claimFocused());
        return;
    }
    app::Session& s = app::session();
    int digit = -1;
    if (KeyCode >= '0' && KeyCode <= '9') digit = KeyCode - '0';
    if (KeyCode >= ui::vbKeyNumpad0 && KeyCode <= ui::vbKeyNumpad0 + 9) digit = KeyCode - ui::vbKeyNumpad0;
    if (digit >= 0) {
        if (s.mouseplay == 1 && bcodefocus == 0) {
            seqty[digit].setText(fmt::number(seqty[digit].Val() + chip_));
            sfm[digit].setVisible(true);
        }
        return;
    }
    toolKey(KeyCode);
}

void registerScreens() {
    app::DrawScreen::registerScreen<TcScreen>(games::GameId::TC, "tc", 10, [](TcScreen& screen) {
        for (ui::Label* l :
             {&screen.line.minutes, &screen.line.seconds, &screen.line.colon, &screen.line.drawTime})
            l->setVisible(true);
        // In the Keyboard mode the keys work from the opening: the first stake box of the room on
        // view (000) stands open with the focus, so digits stake and the arrows move on at once.
        screen.openFirstBox();
    });
}

} // namespace tc
