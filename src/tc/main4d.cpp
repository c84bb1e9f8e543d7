/*
 * Builds, loads and runs the ticket screen for bets on 10 singles, 100 doubles and 1000 triples in
 * ten rooms. The constructor lays out the controls and connects their handlers; the load opens the
 * links, sets the draw and starts the clock. A stake, whether typed, chipped, filled by a line or
 * cleared, is a write to a cell's text box, and that box's change handler checks it against the
 * tally, records it and refreshes colours and totals. Clearing the ticket therefore works by
 * emptying the boxes.
 */
#include "main4d.h"
#include "reports/pledger.h"
#include "reports/resultreport.h"
#include "reports/salerep.h"
#include "tickets/status1.h"

#include "app/services.h"
#include "app/session.h"
#include "app/theme.h"
#include "platform/os/clock.h"
#include "platform/ui/scaler.h"
#include "shared/bettext.h"
#include "shared/catalogue.h"
#include "shared/cellcodes.h"
#include "shared/drawplan.h"
#include "shared/formats.h"
#include "shared/stakechips.h"
#include "shared/tcstakes.h"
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

// The loops below cast 0, 1 and 2 back to a Part, so the enumerators must keep the order Single,
// Double, Triple; stakes_, counted_ and tallyBox's offsets are indexed the same way.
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
    // The position of the worth in the chip table also picks the disc's colour. The constructor
    // passes worths taken from that table, so the search ends on a match.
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

main4d::main4d() : Form("main4d"), DrawScreen(games::GameId::TC) {
    dressScreen();
    for (std::vector<qint64>& part : stakes_)
        part.clear();
    // These sizes also bound the loops of btnclear_Click, and stake_Change indexes both lists by
    // cell, so they must stand before a change handler can run.
    stakes_[index(Part::Single)].assign(10, 0);
    stakes_[index(Part::Double)].assign(100, 0);
    stakes_[index(Part::Triple)].assign(1000, 0);
    // counted_ holds the text each box was last accepted with. It starts empty like the boxes, so
    // a refused first stake puts the box back to blank.
    for (int p = 0; p < 3; ++p)
        counted_[size_t(p)].assign(stakes_[size_t(p)].size(), QString());

    // Status line.
    placeStatus({{Label2, "TC", 8, 4, 150, 16, theme::gold},
                 {Label3, "Draw:", 160, 8, 50, 11, theme::fieldLabel},
                 {d_no, "", 210, 8, 50, 11, Qt::white},
                 {dtime, "", 260, 8, 110, 11, Qt::white},
                 {min, "00", 372, 4, 30, 16, theme::countdownOpen},
                 {sep, ":", 402, 4, 10, 16, theme::countdownOpen},
                 {Sec, "59", 412, 4, 30, 16, theme::countdownOpen},
                 {SYSTIME, "", 452, 8, 100, 11, Qt::white},
                 {sysdate, "", 552, 8, 100, 11, Qt::white},
                 {Label5, "ID:", 656, 8, 30, 11, theme::fieldLabel},
                 {ID, "", 686, 8, 90, 11, Qt::white},
                 {Label6, "Bal:", 778, 8, 40, 11, theme::fieldLabel},
                 {BALANCE, "", 818, 8, 100, 11, Qt::white},
                 {onoff, "Online", 944, 8, 76, 11, theme::online},
                 {Label18[0], "Last Result:", 8, 38, 100, 10, theme::fieldLabel},
                 {last_result, "", 108, 38, 110, 10, Qt::white},
                 {Label7, "MRP:", 230, 38, 45, 10, theme::fieldLabel},
                 {MRP, "1", 275, 38, 30, 10, Qt::white},
                 {info, "Place Your Chips", 320, 38, 300, 10, theme::gold},
                 {selqty, "", 630, 38, 60, 10, theme::gold}},
                22);
    place(Image8, 920, 8, 20, 20);
    Image8.setStretch(true);
    Image8.setPicture(markPicture(QStringLiteral("\u21bb"), theme::panel));
    Image8.setToolTipText("Click Me To Balance Update");
    BALANCE.setToolTipText("Click Me To Balance Update");
    // The counters are hidden until the chooser has shown the screen.
    for (ui::Label* l : {&min, &Sec, &sep, &dtime})
        l->setVisible(false);

    // Singles and doubles.
    place(image3, 4, 64, 472, 440);
    image3.setStretch(true);
    {
        QPixmap felt(8, 8);
        felt.fill(theme::felt);
        image3.setPicture(felt);
    }
    for (int i = 0; i <= 9; ++i) {
        place(ns[i], 10 + i * 44, 70, 40, 34);
        ns[i].setCaption(QString::number(i));
        restLook(ns[i], Part::Single, i);
        ns[i].setFont(theme::font, 12, true);
        // Button, overlay and stake box share one place. At rest the button shows; the overlay
        // marks a chip in the mouse mode, and the box takes the button's place while it is open.
        layOverlay(Part::Single, i, 10 + i * 44, 70, 40, 34, 9);
        place(seqty[i], 10 + i * 44, 70, 40, 34);
        seqty[i].setVisible(false);
        seqty[i].setNoPaste(true);
    }
    for (int i = 0; i <= 99; ++i) {
        // Tens give the row and units the column: 47 stands in row 4, column 7, at x 10 + 7 * 44 =
        // 318 and y 112 + 4 * 36 = 256.
        const int row = i / 10, col = i % 10;
        place(n[i], 10 + col * 44, 112 + row * 36, 40, 32);
        n[i].setCaption(fmt::twoDigits(i));
        restLook(n[i], Part::Double, i);
        n[i].setFont(theme::font, 10, true);
        layOverlay(Part::Double, i, 10 + col * 44, 112 + row * 36, 40, 30, 8);
        place(deqty[i], 10 + col * 44, 112 + row * 36, 40, 32);
        deqty[i].setVisible(false);
        deqty[i].setNoPaste(true);
    }
    for (int r = 0; r <= 9; ++r) {
        place(d_hori[r], 452, 118 + r * 36, 20, 20);
        d_hori[r].setStretch(true);
        d_hori[r].setPicture(markPicture(QStringLiteral("\u2190"), theme::panel));
        place(d_txt_hori[r], 448, 116 + r * 36, 26, 24);
        d_txt_hori[r].setVisible(false);
        place(d_ver[r], 20 + r * 44, 476, 20, 20);
        d_ver[r].setStretch(true);
        d_ver[r].setPicture(markPicture(QStringLiteral("\u2191"), theme::panel));
        place(d_txt_ver[r], 14 + r * 44, 476, 32, 20);
        d_txt_ver[r].setVisible(false);
    }

    // The triples.
    place(tmainfrm, 480, 64, 322, 458);
    tmainfrm.setBorderStyle(ui::vbBSNone);
    tmainfrm.setBackColor(theme::felt);
    place(Frame1, 0, 0, 322, 25);
    Frame1.setBorderStyle(ui::vbBSNone);
    Frame1.setBackColor(theme::panel);
    for (int k = 0; k <= 9; ++k) {
        // A step of 32.2 spreads ten tabs of width 32 over the 322 of the frame: the last one runs
        // from 289.8 to 321.8.
        place(cmdtab[k], k * 32.2, 0, 32, 25);
        cmdtab[k].setTabs(QStringList{QString::number(k * 100).rightJustified(3, '0')});
        cmdtab[k].setBackColor1(theme::roomEmpty);
        cmdtab[k].setFont(theme::font, 8, true);
        // Move takes twips where place takes pixels: at 15 twips a pixel this is 1, 25, 322 by
        // 433, right below the 25-pixel tab strip. The ten room frames lie on one another, so only
        // one may show.
        frmtab[k].Move(15, 375, 4830, 6495);
        frmtab[k].setBorderStyle(ui::vbBSNone);
        frmtab[k].setBackColor(theme::felt);
        frmtab[k].setVisible(k == 0);
    }
    for (int i = 0; i <= 999; ++i) {
        // A triple's place depends on its last two digits only, since each room has its own frame:
        // 547 stands where 047 does, row 4, column 7, at 205, 150.
        const int j = i % 100, row = j / 10, col = j % 10;
        place(nt[i], 2 + col * 29, 2 + row * 37, 28, 35);
        nt[i].setCaption(QString::number(i).rightJustified(3, '0'));
        restLook(nt[i], Part::Triple, i);
        nt[i].setFont(theme::font, 7, true);
        layOverlay(Part::Triple, i, 2 + col * 29, 2 + row * 37, 28, 35, 7);
        place(teqty[i], 2 + col * 29, 2 + row * 37, 28, 35);
        teqty[i].setVisible(false);
        teqty[i].setNoPaste(true);
    }
    for (int r = 0; r <= 9; ++r) {
        // Ten arrows serve all the rooms; the line they stake is found at the click from curroom.
        // The extra 25 is the tab strip above the room frames.
        place(t_hori[r], 298, 25 + 10 + r * 37, 20, 20);
        t_hori[r].setStretch(true);
        t_hori[r].setPicture(markPicture(QStringLiteral("\u2190"), theme::panel));
        place(t_ver[r], 8 + r * 29, 25 + 376, 20, 20);
        t_ver[r].setStretch(true);
        t_ver[r].setPicture(markPicture(QStringLiteral("\u2191"), theme::panel));
    }
    for (int i = 0; i <= 99; ++i) {
        // Each room has its own ten row and ten column boxes, but all rooms use the same ten
        // places: boxes 3, 13 and 23 lie on one another. cmdtab_Click hides them all when the room
        // changes.
        const int r = i % 10;
        place(t_txt_hori[i], 293, 33 + r * 37, 28, 24);
        t_txt_hori[i].setVisible(false);
        place(t_txt_ver[i], 3 + r * 29, 399, 28, 24);
        t_txt_ver[i].setVisible(false);
    }

    // The win markers.
    const struct {
        ui::Frame& f;
        ui::Label& l;
        ui::MoviePlayer& m;
        double w, h;
        QString movie;
    } markers[] = {{fs, lbls, smoke, 40, 34, "fire.swf"},
                   {fd, lbld, smoke2, 40, 32, "fire.swf"},
                   {ft, lblt, smoke3, 28, 35, "smoke.swf"}};
    for (const auto& m : markers) {
        place(m.f, 0, 0, m.w, m.h);
        m.f.setBorderStyle(ui::vbBSNone);
        m.f.setBackColor(theme::gold);
        m.f.setVisible(false);
        place(m.l, 0, 0, m.w, m.h / 2);
        styleLabel(m.l, "", 9, theme::black);
        m.l.setAlignment(ui::vbCenter);
        place(m.m, 0, 0, m.w, m.h);
        m.m.setLoop(false);
    }

    // The last-results panel.
    place(frmres, 810, 64, 210, 108);
    frmres.setBorderStyle(ui::vbBSNone);
    frmres.setBackColor(theme::panel);
    for (int i = 1; i <= 5; ++i) {
        const double x = 2 + (i - 1) * 41.6;
        ui::Label* rows[] = {&tcresjac[i], &t[i], &d[i], &S[i]};
        for (int r = 0; r < 4; ++r) {
            place(*rows[r], x, 2 + r * 26, 40, 24);
            rows[r]->setFont(theme::font, 11, true);
            rows[r]->setAlignment(ui::vbCenter);
            rows[r]->setForeColor(theme::black);
            rows[r]->setBackColor(theme::resultSlot);
        }
        tcresjac[i].setCaption("N");
    }
    place(fwdres, 810, 176, 100, 22);
    styleLabel(fwdres, "<<<<<", 11, theme::gold);
    place(prevres, 920, 176, 100, 22);
    styleLabel(prevres, ">>>>>", 11, theme::gold);
    prevres.setAlignment(ui::vbRightJustify);

    place(c1, 810, 200, 210, 150);
    for (int k = 0; k <= 2; ++k) {
        place(frmjac[k], 810 + k * 71, 352, 68, 26);
        frmjac[k].setBorderStyle(ui::vbBSNone);
        frmjac[k].setBackColor(theme::restartBack);
        frmjac[k].setVisible(false);
        place(Lbljac[k], 0, 2, 68, 22);
        styleLabel(Lbljac[k], "JACKPOT", 9, theme::gold);
        Lbljac[k].setAlignment(ui::vbCenter);
    }
    // This notice lies over the three small jackpot frames, at the same top and across their whole
    // width.
    place(frmrjac, 810, 352, 210, 26);
    frmrjac.setBorderStyle(ui::vbBSNone);
    frmrjac.setBackColor(theme::restartBack);
    frmrjac.setVisible(false);
    place(rjac, 0, 2, 210, 22);
    styleLabel(rjac, "", 11, theme::gold);
    rjac.setAlignment(ui::vbCenter);
    place(c4, 810, 380, 210, 80);
    for (ui::Frame* f : {&frmdbljac, &frmtpljac}) {
        f->setBorderStyle(ui::vbBSNone);
        f->setVisible(false);
    }
    place(frmdbljac, 810, 380, 104, 80);
    place(frmtpljac, 916, 380, 104, 80);
    place(dbljac, 0, 0, 104, 80);
    place(tpljac, 0, 0, 104, 80);
    place(tw, 810, 462, 210, 28);
    styleLabel(tw, "Win:0", 14, theme::gold);
    tw.setAlignment(ui::vbCenter);

    // Chips, lucky picks, totals.
    for (int i = 0; i <= 8; ++i) {
        place(chips[i], 10 + i * 40, 530, 30, 30);
        chips[i].setStretch(true);
        chips[i].setPicture(chipPicture(kChipWorth[i]));
    }
    chips[0].setVisible(false); // the Keyboard mode shows the chip worth 1
    for (int i = 0; i <= 6; ++i) {
        place(TLP[i], 380 + i * 34, 530, 30, 30);
        TLP[i].setStretch(true);
        TLP[i].setPicture(markPicture(QStringLiteral("T"), theme::restartBack));
        place(DLP[i], 630 + i * 34, 530, 30, 30);
        DLP[i].setStretch(true);
        DLP[i].setPicture(markPicture(QStringLiteral("D"), theme::panel));
    }
    place(Label8, 10, 572, 40, 24);
    styleLabel(Label8, "Qty:", 11, theme::fieldLabel);
    place(qty, 50, 570, 70, 26);
    qty.setFont(theme::font, 11, true);
    qty.setLocked(true);
    qty.setBackColor(theme::totals);
    place(Label9, 130, 572, 40, 24);
    styleLabel(Label9, "Amt:", 11, theme::fieldLabel);
    place(amt, 170, 570, 70, 26);
    amt.setFont(theme::font, 11, true);
    amt.setBackColor(theme::totals);
    amt.setCaption("0");
    place(dblup, 880, 530, 30, 30);
    dblup.setStretch(true);
    dblup.setPicture(markPicture(QStringLiteral("x2"), theme::panel));
    dblup.setToolTipText("Double Up");
    place(sall, 250, 572, 22, 22);
    sall.setBackColor(theme::windowBack);
    place(Label4, 274, 572, 36, 24);
    styleLabel(Label4, "All", 11, Qt::white);
    place(tp, 320, 572, 80, 24);
    stylePrint(tp);
    place(barcode, 410, 570, 220, 28);
    barcode.setFont(theme::font, 11, true);
    barcode.setMaxLength(20);
    barcode.setNoPaste(true);
    barcode.setText("Claim Ticket(F2)");
    // The popup of a cell's stake: the cell, the stake and what it may win, one a line.
    place(fplayed, 0, 0, 64, 61);
    fplayed.setBorderStyle(ui::vbFixedSingle);
    fplayed.setBackColor(theme::panel);
    fplayed.setVisible(false);
    place(pno, 0, 1, 62, 20);
    styleLabel(pno, "99", 10, theme::gold);
    place(plamt, 0, 20, 62, 20);
    styleLabel(plamt, "100", 9, Qt::white);
    place(wamt, 0, 39, 62, 20);
    styleLabel(wamt, "180", 9, theme::online);
    for (ui::Label* l : {&pno, &plamt, &wamt})
        l->setAlignment(ui::vbCenter);

    const int k = placeTools({{buy, "Buy-F12"},
                              {btncancel, "Cancel-N"},
                              {btnstatus, "Status-T"},
                              {result, "Result-U"},
                              {btnreport, "Report-R"},
                              {timerx, "Repeat"},
                              {btnclear, "Clear-Z"},
                              {exit1, "Exit"}},
                             10, 620, 104);
    place(pled, 10 + k * 112, 628, 104, 24);
    styleLabel(pled, "Ledger-L", 11, theme::gold);

    placeBand(Frame3, msgbar, 1024);
    placeRestartNotice(frmsrv, lblsrvres);
    place(coin, 0, 64, 800, 460);
    coin.setVisible(false);
    coin.setLoop(true);

    timeleft.setInterval(500);
    // Both timers stay off through construction; the clock's is started by Form_Load once the
    // links are open, so no tick runs before that.
    timeleft.setEnabled(false);
    bindClock({&SYSTIME,
               &BALANCE,
               &onoff,
               &frmsrv,
               &d_no,
               &dtime,
               &min,
               &sep,
               &Sec,
               &buy,
               &btnstatus,
               {&btncancel, &btnstatus, &result},
               &barcode,
               &c4,
               &c1,
               &coin,
               &smoke,
               &msgbar,
               10 * kPx});
    bindForm<tickets::status1, reports::salerep, reports::resultreport, reports::pledger, tx::LocalStore>(
        {&btncancel,
         &timerx,
         &btnclear,
         &btnreport,
         &result,
         &pled,
         &exit1,
         &tp,
         &ID,
         {&timeleft, &Timerjac},
         {&seqty, &deqty, &teqty}});
    bindEarlierDays<tx::EarlierDays>();
    Timerjac.setInterval(200);
    Timerjac.setEnabled(false);

    // Handlers.
    seqty.Change = [this](int i) { stake_Change(Part::Single, i); };
    deqty.Change = [this](int i) { stake_Change(Part::Double, i); };
    teqty.Change = [this](int i) { stake_Change(Part::Triple, i); };
    wireStakes();
    wirePointer();
    wireLines();
    wireMoves();
    cmdtab.Click = [this](int i) { cmdtab_Click(i); };
    // A press on a room's frame only makes it the current room, which the triple line buttons read
    // to find their cells.
    frmtab.Click = [](int i) { app::session().curroom = i; };
    // The game label opens the status window too.
    Label2.Click = [] { ui::forms().get<tickets::status1>().Show(); };
    BALANCE.Click = [this] { BALANCE_Click(); };
    Image8.Click = [this] { BALANCE_Click(); };
    prevres.Click = [this] { prevres_Click(); };
    fwdres.Click = [this] { fwdres_Click(); };
    Timerjac.Tick = [this] { Timerjac_Timer(); };
    // While the claim box has the focus, bcodefocus keeps Form_KeyDown from staking the digits of
    // a barcode on the singles. The prompt is taken out so that it does not mix with the typed
    // code.
    barcode.GotFocus = [this] {
        barcode.setText(QString());
        bcodefocus = 1;
    };
    barcode.LostFocus = [this] {
        barcode.setText("Claim Ticket(F2)");
        bcodefocus = 0;
    };
    barcode.Click = [this] { barcode.setText(QString()); };
}

main4d::~main4d() = default;

// The order counts: scaling comes before the chips are moved in scaled units, the links before the
// clock, and the day's draws before the session takes the current one. What is in doubt is settled
// last, when the screen is complete.
void main4d::Form_Load() {
    app::Session& s = app::session();
    ui::scaleform(*this);
    trippleAT(0);
    msgbar.setCaption(s.newsline);
    s.gamename = "TC";
    if (s.autobuyclaim == 1) buy.setVisible(false);
    tcclientid = s.clientid;
    tcstockistid = s.stockistid;
    tcstockistname = s.stockistname;
    // Without links the load ends here: the timer stays off, key preview is not set, and no draw,
    // chip or movie is prepared.
    if (!openLinks()) return;
    showBalance();
    timeleft.setEnabled(true);
    // With the preview on, the form sees a key before the control with the focus, which the digit
    // stakes and tool keys of Form_KeyDown depend on.
    setKeyPreview(true);
    tp.setValue(1);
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
    // Zeros show while the day has no known result, be it none yet or a local store that could not
    // be read.
    last_result.setCaption(draw_.lastResult() ? fmt::time12(*draw_.lastResult()) : QString("00:00:00"));
    const draws::Draw& current = draw_.current();
    s.tcdrawno = current.number;
    s.c12m2dtime = fmt::time12(current.time);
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
        // Nine chips must fit where the mouse mode shows eight. At scale 1 chip 0 takes chip 1's
        // place at 50, and steps of 34 put chip 8 at 322, ending at 352, before the lucky picks at
        // 380. The loop runs upwards because each chip is set from its neighbour's new place.
        chips[0].setLeft(chips[1].Left());
        for (int i = 1; i <= 8; ++i)
            chips[i].setLeft(chips[i - 1].Left() + 34 * kPx * ui::scalex);
    }
    smoke.LoadMovie(0, movieFile("fire.swf"));
    smoke2.LoadMovie(0, movieFile("fire.swf"));
    smoke3.LoadMovie(0, movieFile("smoke.swf"));
    coin.LoadMovie(0, movieFile("coinf.swf"));
    c4.LoadMovie(0, app::sysfolder() + "\\fmp");
    c1.LoadMovie(0, movieFile("circletc.swf"));
    last5result();
    // The three wheels are clips inside circletc.swf, so that movie has to be loaded before they
    // can be sent to a frame.
    for (const char* wheel : {"_root.wheel1", "_root.wheel2", "_root.wheel3"})
        c1.TGotoFrame(wheel, 43);
    sysdate.setCaption(fmt::screenDate(today));
    screenpx_ = ui::screenSize().width();
    // What a lost link or a stopped program left in doubt is settled before anything is sold.
    sale().settleAtLoad();
}

void main4d::Form_Unload(int&) {
    unloadForm();
}

void main4d::clearcol() {
    for (ui::TextBox& box : deqty)
        box.setBackColor(theme::white);
}

// The tally numbers all 1110 boxes in one run: singles 0 to 9, doubles from 10, triples from 110.
// Double 25 is box 35 and triple 345 is box 455.
int main4d::tallyBox(Part part, int cell) {
    constexpr int first[] = {0, 10, 110};
    return first[index(part)] + cell;
}

qint64 main4d::amount() const {
    return quantity() * game().mrp;
}

// Runs on each write to a stake box, by key, chip, line fill or clear. It first settles the sign,
// then asks the tally, and only an accepted text reaches counted_ and stakes_, the colours and the
// totals. The two early returns leave the rest to the nested run that their own write started.
void main4d::stake_Change(Part part, int cell) {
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
        // Groups 0 and 1 are the singles and doubles, so triple 345 is tab 3 and group 5. A tab in
        // a third colour keeps it, since just the empty colour gives way to the staked one.
        if (tally_.group(kRoomGroup + cell / 100) < 1)
            tab.setBackColor1(theme::roomEmpty);
        else if (tab.BackColor1() == theme::roomEmpty)
            tab.setBackColor1(theme::roomStaked);
    }
    // The stake shows on the cell: on its chip overlay with the mouse, by the button's colour with
    // the keyboard.
    ui::CommandButton& button = part == Part::Single ? ns[cell] : part == Part::Double ? n[cell] : nt[cell];
    if (app::session().mouseplay == 1) {
        // Only the caption is written here; the overlay's frame is shown by the code that staked
        // the cell, such as Form_KeyDown or the line buttons.
        ui::Label& label = part == Part::Single ? slbl[cell] : part == Part::Double ? dlbl[cell] : tlbl[cell];
        label.setCaption(box.Text());
    } else {
        // A stake of 0.4 turns the button red because it is above 0, though its room may still
        // count no unit. At 0 the button returns to the shade restLook gave it.
        const bool odd = tcstakes::shade(part, cell) == tcstakes::Shade::Odd;
        button.setBackColor(v > 0 ? theme::red : odd ? theme::cellOdd : theme::cellEven);
    }
    qty.setText(fmt::plain(quantity()));
    amt.setCaption(fmt::plain(amount()));
}

// Emptying a box runs its change handler, which takes the stake out of the tally and stakes_ and
// resets colours and totals, so nothing of that is done here. clearing_ turns away a second clear
// that starts before the first has ended.
void main4d::btnclear_Click() {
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
    // The line boxes come after the cells. Emptying one runs lineBox_Change, which fills its line
    // again from the line texts that remain and records the empty text as the counted one.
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
    // The notice was hidden with the other frames; it comes back if it was up when the clear
    // began.
    if (steady) frmrjac.setVisible(true);
    sall.setValue(0);
    // The claim box comes back empty, also after a scanned text.
    barcode.setText("");
    barcode.setVisible(true);
    clearing_ = false;
}

void main4d::trippleAT(int room) {
    showOnly(frmtab, room, app::session().curroom);
}

// The loop covers the hundred triple line boxes, and its first ten passes the ten tabs as well.
// The line boxes of every room close because they share places and one left open would stand over
// the new room; their texts stay. The frames change last.
void main4d::cmdtab_Click(int Index) {
    for (int i = 0; i <= 99; ++i) {
        if (i <= 9) cmdtab[i].setMarkerColor(i == Index ? theme::roomMarked : theme::black);
        t_txt_hori[i].setVisible(false);
        t_txt_ver[i].setVisible(false);
    }
    trippleAT(Index);
}

// The members are references to the form's control arrays, so a caller changes the controls
// themselves. Triple leaves the switch for the return below it, which gives the function a result
// on all paths.
main4d::Overlays main4d::overlays(Part part) {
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

// Called once per cell at construction. The chip, number and stake are placed relative to the
// frame, so the frame alone has to be moved or shown. A triple of height 35 splits at floor(17.5)
// = 17: number from 0 to 17, stake from 17 to 34.
void main4d::layOverlay(Part part, int cell, double x, double y, double w, double h, double points) {
    const Overlays o = overlays(part);
    ui::Frame& f = o.frame[cell];
    place(f, x, y, w, h);
    f.setBorderStyle(ui::vbBSNone);
    f.setBackColor(theme::chipMark);
    f.setVisible(false);
    place(o.chip[cell], 0, 0, w, h);
    // The number stays readable over the chip once the cell is staked, above its stake.
    const double half = std::floor(h / 2);
    place(o.number[cell], 0, 0, w, half);
    styleLabel(o.number[cell], cells::tccodes(part).code(cell), points, theme::black);
    o.number[cell].setAlignment(ui::vbCenter);
    place(o.stake[cell], 0, half, w, half);
    styleLabel(o.stake[cell], "", points, theme::red);
    o.stake[cell].setAlignment(ui::vbCenter);
}

QPointF main4d::buttonPlace(Part part, int cell) const {
    if (part == Part::Single) return {ns[cell].Left(), ns[cell].Top()};
    if (part == Part::Double) return {n[cell].Left(), n[cell].Top()};
    return {nt[cell].Left(), nt[cell].Top()};
}

// A key is taken by the first rule that fits: the bet lock, then a digit, then the tool keys.
// Digits end here even when they stake nothing, so none reaches toolKey.
void main4d::Form_KeyDown(int& KeyCode, int) {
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
            // The chip is added to what the cell holds: with chip 5, two presses of 3 bring single
            // 3 to 5 and then 10. Writing the text runs stake_Change, which may still refuse it.
            seqty[digit].setText(fmt::number(seqty[digit].Val() + chip_));
            sfm[digit].setVisible(true);
        }
        return;
    }
    toolKey(KeyCode);
}

// Makes the screen known to DrawScreen under its game. The function passed along shows the
// counters the constructor hid, and has to find the handlers connected, since it sends a click to
// a number button.
void registerScreens() {
    app::DrawScreen::registerScreen<main4d>(games::GameId::TC, "tc", 10, [](main4d& screen) {
        for (ui::Label* l : {&screen.min, &screen.Sec, &screen.sep, &screen.dtime})
            l->setVisible(true);
        // In the Keyboard mode the keys work from the opening: the first stake box of the room on
        // view (000) stands open with the focus, as a press on its number button leaves it, so
        // digits stake and the arrows move on at once.
        if (app::session().mouseplay == 0) screen.nt.Click(0);
    });
}

} // namespace tc
