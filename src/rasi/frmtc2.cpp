/*
 * Builds and opens the RASI sales screen, with its boards of single, double and triple stakes. The
 * constructor lays out the controls at design size, hands their addresses to the shared clock and
 * form code and connects the handlers; it reads nothing from the session. Form_Load then scales
 * the form, picks keyboard or mouse play, opens the links, starts the day and only at the end lets
 * the half-second timer run. The triple boards share one place, and trippleAT() chooses the one on
 * view. Stake arrays are flat, so a control's index gives its series, row and column.
 */
#include "frmtc2.h"
#include "reports/pledger.h"
#include "reports/resultreport.h"
#include "reports/salerep.h"
#include "tickets/status1.h"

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

// Index 0 to 11 stands for the series in the singles, the tabs and the series captions alike, so
// the order here must match the order of the stake arrays.
const char* const kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"};

// A chip: a coloured disc with its worth.
QPixmap chipPicture(int worth, const QColor& colour) {
    // Drawn at 60 by 60 and shrunk by the stretching image that shows it, at 40 for chips and 30
    // for lucky picks. The disc keeps 4 pixels from the edge because half of the 5-pixel ring,
    // 2.5, falls outside the ellipse.
    QPixmap pm(60, 60);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(QPen(Qt::white, 5, Qt::DashLine));
    p.drawEllipse(4, 4, 52, 52);
    p.setPen(Qt::white);
    // Three digits need the smaller type: 50 is drawn at 18 points, 100 at 14.
    p.setFont(QFont(theme::font, worth >= 100 ? 14 : 18, QFont::Bold));
    p.drawText(pm.rect(), Qt::AlignCenter, QString::number(worth));
    return pm;
}

// The picture shown in place of Buy while Buy is hidden. Its text repeats the caption given to the
// buy button in the tool row, so the two have to be changed together.
QPixmap greyedBuy() {
    QPixmap pm(88, 36);
    pm.fill(QColor(0x60, 0x60, 0x60));
    QPainter p(&pm);
    p.setPen(QColor(0xA0, 0xA0, 0xA0));
    p.setFont(QFont(theme::font, 11, QFont::Bold));
    p.drawText(pm.rect(), Qt::AlignCenter, "Buy-F12");
    return pm;
}

// Dresses a stake button laid over a box. The size is passed in because the single cells have room
// for 10 points, while the doubles and triples take 8.
void cellStyle(ui::CommandButton& b, const QString& caption, double points) {
    b.setStyle(ui::vbButtonGraphical); // drawn in the colour of what it shows
    b.setCaption(caption);
    b.setBackColor(theme::cellName);
    b.setFont(theme::font, points, true);
}

// Dresses the buttons that stand for a whole row or column, and the LP buttons.
void lineStyle(ui::CommandButton& b, const QString& caption) {
    b.setStyle(ui::vbButtonGraphical);
    b.setCaption(caption);
    b.setBackColor(theme::lineCyan);
    b.setFont(theme::font, 9, true);
}

// Pasting is closed because it would bring in text that no key filter has judged; TextBox puts
// back an edit that was not typed. White is the ordinary cell's colour, and the row and column
// boxes get their own right after this call.
void boxStyle(ui::TextBox& b) {
    // No typing limit yet: the key filter sets it at the first character it judges.
    b.setNoPaste(true);
    b.setFont(theme::font, 9, true);
    b.setBackColor(theme::white);
}

} // namespace

// Positions are in design pixels, since Form_Load scales the finished form. A box and its button
// are given the same rectangle on purpose: Form_Load shows or hides the button, which settles
// which of the two the operator reaches.
frmtc2::frmtc2() : Form("frmtc2"), DrawScreen(games::GameId::RASI) {
    dressScreen();

    // Status line.
    placeStatus({{lblgame, "RASI", 8, 2, 86, 16, theme::gold},
                 {lbldraw, "Draw:", 96, 8, 46, 11, theme::fieldLabel},
                 {cdrawno, "", 142, 8, 44, 11, Qt::white},
                 {digit_cdrawtime, "", 186, 8, 112, 11, Qt::white},
                 {digitm, "00", 300, 2, 30, 16, theme::countdownOpen},
                 {sep, ":", 330, 2, 10, 16, theme::countdownOpen},
                 {digits, "59", 340, 2, 34, 16, theme::countdownOpen},
                 {SYSTIME, "", 384, 8, 110, 11, Qt::white},
                 {sysdate, "", 494, 8, 100, 11, Qt::white},
                 {lblid, "ID:", 600, 8, 30, 11, theme::fieldLabel},
                 {ID, "", 630, 8, 90, 11, Qt::white},
                 {lblbal, "Bal:", 722, 8, 40, 11, theme::fieldLabel},
                 {BALANCE, "", 762, 8, 100, 11, Qt::white},
                 {onoff, "Online", 866, 8, 110, 11, theme::online},
                 {lbllast, "Last Result:", 8, 34, 100, 10, theme::fieldLabel},
                 {last_result, "", 108, 34, 110, 10, Qt::white},
                 {lblmrp, "MRP:", 230, 34, 45, 10, theme::fieldLabel},
                 {card1210_mrp, "1", 275, 34, 30, 10, Qt::white},
                 {info, "", 320, 34, 420, 10, theme::gold}},
                20);
    place(exit1, 986, 4, 32, 26);
    exit1.setCaption("X");
    exit1.setStyle(ui::vbButtonGraphical);
    exit1.setBackColor(theme::red);
    exit1.setFont(theme::font, 11, true);

    // Singles.
    for (int i = 0; i <= 11; ++i) {
        place(snum[i], 8 + i * 37, 54, 35, 24);
        styleLabel(snum[i], kLetters[i], 12, theme::gold);
        snum[i].setAlignment(ui::vbCenter);
        place(seqty[i], 8 + i * 37, 78, 35, 26);
        boxStyle(seqty[i]);
        place(btnsin[i], 8 + i * 37, 78, 35, 26);
        cellStyle(btnsin[i], kLetters[i], 10);
    }

    // Doubles.
    place(Frame6, 8, 110, 444, 344);
    Frame6.setBorderStyle(ui::vbBSNone);
    Frame6.setBackColor(theme::felt);
    for (int i = 0; i <= 119; ++i) {
        // Twelve rows of ten. Cell 57 is row 5, column 7, so it lands at left 2 + 7 * 40 = 282 and
        // top 2 + 5 * 26 = 132.
        const int row = i / 10, col = i % 10;
        const QString name = cells::rasicodes(Part::Double).code(i);
        place(Lnumber[i], 2 + col * 40, 2 + row * 26, 38, 24);
        styleLabel(Lnumber[i], name, 8, theme::gold);
        place(deqty[i], 2 + col * 40, 2 + row * 26, 38, 24);
        boxStyle(deqty[i]);
        place(btndbl[i], 2 + col * 40, 2 + row * 26, 38, 24);
        cellStyle(btndbl[i], name, 8);
    }
    for (int s = 0; s <= 11; ++s) {
        // The tenth column ends at 2 + 9 * 40 + 38 = 400, so the row boxes at 404 stand just to
        // its right. The column boxes at 316 clear the twelfth row, which ends at 312, in the same
        // way.
        place(d_txt_hori[s], 404, 2 + s * 26, 38, 24);
        boxStyle(d_txt_hori[s]);
        d_txt_hori[s].setBackColor(theme::screenLineBox);
        place(horidbl[s], 404, 2 + s * 26, 38, 24);
        lineStyle(horidbl[s], "<");
    }
    for (int c = 0; c <= 9; ++c) {
        place(d_txt_ver[c], 2 + c * 40, 316, 38, 24);
        boxStyle(d_txt_ver[c]);
        d_txt_ver[c].setBackColor(theme::screenLineBox);
        place(verdbl[c], 2 + c * 40, 316, 38, 24);
        lineStyle(verdbl[c], "^");
    }
    place(lpdbl, 404, 316, 38, 24);
    lineStyle(lpdbl, "LP");

    // Triples: the tabs, then the twelve series frames.
    place(Frame7, 458, 54, 36, 12 * 31);
    Frame7.setBorderStyle(ui::vbBSNone);
    Frame7.setBackColor(theme::panel);
    for (int k = 0; k <= 11; ++k) {
        place(cmdtab[k], 2, k * 31, 32, 29);
        // Each tab is a control of its own with a single letter, so the index handed to
        // cmdtab_Click is the series.
        cmdtab[k].setTabs(QStringList{kLetters[k]});
        cmdtab[k].setBackColor1(theme::roomEmpty);
        cmdtab[k].setTabForeColor(theme::black);
        cmdtab[k].setFont(theme::font, 11, true);
    }
    place(TCRBACK, 498, 54, 520, 372);
    TCRBACK.setBorderStyle(ui::vbBSNone);
    TCRBACK.setBackColor(theme::felt);
    for (int k = 0; k <= 11; ++k) {
        // The twelve frames lie exactly on top of one another, so no more than one may be visible
        // at a time; trippleAT() sees to that.
        place(frma[k], 0, 0, 520, 372);
        frma[k].setBorderStyle(ui::vbBSNone);
        frma[k].setBackColor(theme::felt);
        place(lblseries[k], 4, 2, 200, 20);
        styleLabel(lblseries[k], QString("Series(%1)").arg(kLetters[k]), 11, theme::gold);
        place(lptpl[k], 470, 340, 44, 28);
        lineStyle(lptpl[k], "LP");
    }
    for (int i = 0; i <= 1199; ++i) {
        // The hundreds give the series and the rest the cell. Box 345 belongs to series 3, D, with
        // j = 45: row 4 and column 5, so left 4 + 5 * 46 = 234 and top 24 + 4 * 31 = 148.
        const int j = i % 100, row = j / 10, col = j % 10;
        place(teqty[i], 4 + col * 46, 24 + row * 31, 44, 29);
        boxStyle(teqty[i]);
        place(btntpl[i], 4 + col * 46, 24 + row * 31, 44, 29);
        cellStyle(btntpl[i], QString(), 8);
    }
    for (int k = 0; k <= 119; ++k) {
        // Ten row boxes and ten column boxes for each series. Index 37 is number 7 of series 3:
        // its row box has top 24 + 7 * 31 = 241, its column box left 4 + 7 * 46 = 326.
        const int r = k % 10;
        place(t_txt_hori[k], 470, 24 + r * 31, 44, 29);
        boxStyle(t_txt_hori[k]);
        t_txt_hori[k].setBackColor(theme::screenLineBox);
        place(horitpl[k], 470, 24 + r * 31, 44, 29);
        lineStyle(horitpl[k], "<");
        place(t_txt_ver[k], 4 + r * 46, 340, 44, 28);
        boxStyle(t_txt_ver[k]);
        t_txt_ver[k].setBackColor(theme::screenLineBox);
        place(vertpl[k], 4 + r * 46, 340, 44, 28);
        lineStyle(vertpl[k], "^");
    }

    // The win markers.
    const struct {
        ui::Frame& f;
        ui::Label& l;
        ui::MoviePlayer& m;
    } markers[] = {{fssin, winsin, smoke}, {fsdbl, windbl, smoke2}, {fstpl, wintpl, smoke3}};
    // The table holds references, so the loop dresses the form's own members. The markers start
    // hidden, and their movies do not loop, unlike the coin's.
    for (const auto& m : markers) {
        place(m.f, 0, 0, 44, 30);
        m.f.setBorderStyle(ui::vbBSNone);
        m.f.setBackColor(theme::gold);
        m.f.setVisible(false);
        place(m.l, 0, 0, 44, 16);
        styleLabel(m.l, "", 9, theme::black);
        m.l.setAlignment(ui::vbCenter);
        place(m.m, 0, 14, 44, 16);
        m.m.setLoop(false);
    }

    // The last-results panel: five slots, the newest at the left.
    place(Frame1[0], 600, 462, 10, 10);
    // The panels in use begin at index 1: 1 holds the last results and 2 the chips.
    Frame1[0].setVisible(false);
    place(Frame1[1], 8, 462, 300, 112);
    Frame1[1].setBorderStyle(ui::vbBSNone);
    Frame1[1].setBackColor(theme::panel);
    for (int i = 1; i <= 5; ++i) {
        // Slots are counted from 1, so the first starts at 2 and the fifth at 2 + 4 * 59.6 =
        // 240.4. With a width of 57 that one ends at 297.4, inside the 300 of the panel.
        const double x = 2 + (i - 1) * 59.6;
        ui::Label* rows[] = {&t[i], &d[i], &s[i], &dt[i]};
        for (int r = 0; r < 4; ++r) {
            place(*rows[r], x, 2 + r * 27, 57, 25);
            rows[r]->setFont(theme::font, 11, true);
            rows[r]->setAlignment(ui::vbCenter);
            rows[r]->setForeColor(theme::black);
            rows[r]->setBackColor(theme::resultSlot);
        }
    }
    place(c1, 316, 462, 220, 112);
    place(c4, 544, 462, 200, 112);
    place(coin, 0, 54, 1024, 400);
    coin.setVisible(false);
    coin.setLoop(true);

    // Totals.
    place(Frame2, 752, 462, 264, 112);
    Frame2.setBorderStyle(ui::vbBSNone);
    Frame2.setBackColor(theme::panel);
    place(seriesall, 8, 6, 120, 24);
    seriesall.setCaption("All");
    seriesall.setFont(theme::font, 11, true);
    seriesall.setForeColor(Qt::white);
    seriesall.setBackColor(theme::panel);
    place(tw, 8, 34, 248, 28);
    styleLabel(tw, "Win:0", 14, theme::gold);
    place(lblqty, 8, 74, 40, 26);
    styleLabel(lblqty, "Qty:", 11, theme::fieldLabel);
    place(tq, 48, 74, 70, 26);
    styleLabel(tq, "0", 11, Qt::white);
    place(lblamt, 126, 74, 44, 26);
    styleLabel(lblamt, "Amt:", 11, theme::fieldLabel);
    place(ta, 170, 74, 90, 26);
    // "0" until the first count; every count shows two decimals.
    styleLabel(ta, "0", 11, Qt::white);

    // Chips and lucky picks.
    place(Frame1[2], 8, 580, 1008, 56);
    Frame1[2].setBorderStyle(ui::vbBSNone);
    Frame1[2].setBackColor(theme::panel);
    const QColor chipColours[] = {{0x75, 0x75, 0x75}, {0xE5, 0x39, 0x35}, {0x1E, 0x88, 0xE5},
                                  {0x43, 0xA0, 0x47}, {0x8E, 0x24, 0xAA}, {0xFB, 0x8C, 0x00},
                                  {0x00, 0x89, 0x7B}, {0x6D, 0x4C, 0x41}, {0x21, 0x21, 0x21}};
    // Worths and colours are paired by index, so the nine colours have to follow the order of
    // kWorths.
    const auto& worths = stakechips::kWorths;
    for (int i = 0; i <= 8; ++i) {
        place(chips[i], 6 + i * 42, 6, 40, 40);
        chips[i].setStretch(true);
        chips[i].setPicture(chipPicture(worths[i], chipColours[i]));
    }
    const int picks[] = {5, 10, 15, 20, 25, 50, 100};
    place(lbldlp, 392, 16, 76, 22);
    styleLabel(lbldlp, "Double LP", 9, theme::gold);
    place(lbltlp, 700, 16, 70, 22);
    styleLabel(lbltlp, "Triple LP", 9, theme::gold);
    for (int i = 0; i <= 6; ++i) {
        place(DLP[i], 470 + i * 32, 10, 30, 30);
        DLP[i].setStretch(true);
        DLP[i].setPicture(chipPicture(picks[i], theme::panel.lighter(160)));
        place(TLP[i], 772 + i * 32, 10, 30, 30);
        TLP[i].setStretch(true);
        TLP[i].setPicture(chipPicture(picks[i], theme::restartBack));
    }
    // Hidden labels that carry a caption without showing it. This one starts at "1" here; selqty
    // gets its "1" in Form_Load.
    place(selchip, 0, 0, 10, 10);
    selchip.setVisible(false);
    selchip.setCaption("1");
    place(selqty, 0, 0, 10, 10);
    selqty.setVisible(false);

    // The tool row.
    placeTools({{buy, "Buy-F12"},
                {btncancel, "Cancel-N"},
                {timerx, "Repeat"},
                {btnclear, "Clear-Z"},
                {dblup, "Double"},
                {btnstatus, "Status-T"},
                {btnreport, "Report-R"},
                {result, "Result-U"},
                {ledger, "Ledger-L"}},
               8, 646, 106);
    place(disbuy, 8, 646, 106, 40);
    disbuy.setStretch(true);
    disbuy.setPicture(greyedBuy());
    disbuy.ZOrder(1); // beneath Buy: it shows when Buy is hidden
    place(lblclaim, 8, 700, 90, 26);
    styleLabel(lblclaim, "Claim(F2)", 11, theme::gold);
    place(barcode, 100, 696, 240, 30);
    barcode.setFont(theme::font, 11, true);
    barcode.setNoPaste(true);
    // Stops typed keys only. Text written by code may be longer, so barcode_KeyDown checks the
    // length again against kBarcodeLength.
    barcode.setMaxLength(20);
    place(tp, 360, 698, 90, 26);
    stylePrint(tp);
    // Printing is on from the start; barcode_KeyDown prints a claim receipt only while this value
    // is 1.
    tp.setValue(1);

    placeBand(Frame3, msgbar, 1000);
    placeRestartNotice(frmsrv, lblsrv);

    timeleft.setInterval(500);
    // Kept off while the screen is being built; Form_Load turns it on once the draw, the captions
    // and the movies are in place.
    timeleft.setEnabled(false);
    // The entries are matched by position, not by name. Two pointers of the same type can be
    // swapped without a compile error, so keep this order in step with the structure it fills.
    bindClock({&SYSTIME,
               &BALANCE,
               &onoff,
               &frmsrv,
               &cdrawno,
               &digit_cdrawtime,
               &digitm,
               &sep,
               &digits,
               &buy,
               &btnstatus,
               {&btncancel, &btnstatus, &result},
               &barcode,
               &c4,
               &c1,
               &coin,
               &smoke3,
               &msgbar,
               100});
    // The stake arrays go in as singles, doubles, triples. As above, position decides what each
    // entry means.
    bindForm<tickets::status1, reports::salerep, reports::resultreport, reports::pledger, tx::LocalStore>(
        {&btncancel,
         &timerx,
         &btnclear,
         &btnreport,
         &result,
         &ledger,
         &exit1,
         &tp,
         &ID,
         {&timeleft},
         {&seqty, &deqty, &teqty}});
    bindEarlierDays<tx::EarlierDays>();

    // Handlers.
    wireStakes();
    cmdtab.Click = [this](int i) { cmdtab_Click(i); };
    seriesall.Click = [this] { seriesall_Click(); };
    dblup.Click = [this] { dblup_Click(); };
}

frmtc2::~frmtc2() = default;

void frmtc2::Form_Load() {
    app::Session& ss = app::session();
    const games::Game& game = games::game(games::GameId::RASI);
    // Scaling comes before the frames are lined up, so that the positions copied below are the
    // scaled ones. Frame 11 serves as the pattern for the other eleven and for the height of the
    // back panel.
    ui::scaleform(*this);
    for (int i = 0; i <= 10; ++i) {
        frma[i].setLeft(frma[11].Left());
        frma[i].setTop(frma[11].Top());
    }
    TCRBACK.setHeight(frma[11].Height());
    // Series A on view; the other series' frames are hidden rather than left beneath it, so that
    // their controls are made only when their series is first shown.
    trippleAT(0);
    msgbar.setCaption(ss.newsline);
    showBalance();
    ss.gamename = "RASI";
    // One pass serves all the arrays, each within its own length. Index 11 still reaches a single
    // and a row of the doubles, but no column button, as there are only ten of those.
    const bool mouse = ss.mouseplay == 1;
    // Keyboard: the boxes take typed stakes; Mouse: the buttons over them take the chips.
    for (int i = 0; i <= 1199; ++i) {
        btntpl[i].setCaption(tplname(i));
        btntpl[i].setVisible(mouse);
        if (i < 120) {
            btndbl[i].setVisible(mouse);
            horitpl[i].setVisible(mouse);
            vertpl[i].setVisible(mouse);
        }
        if (i < 12) {
            btnsin[i].setVisible(mouse);
            horidbl[i].setVisible(mouse);
        }
        if (i < 10) verdbl[i].setVisible(mouse);
    }
    // The greyed picture beneath then shows in its place.
    if (ss.autobuyclaim == 1) buy.setVisible(false);
    // Printed as the outlet on claim receipts.
    clientcopy = ss.clientid;
    const bool linked = openLinks([this] {
        setKeyPreview(true);
        tp.setValue(1);
        selqty.setCaption("1");
    });
    // Without links the screen stays up with its timer off: no day is started and no movie loaded.
    if (!linked) return;
    // Read once and used for both the day started and the date shown, so the two cannot differ
    // around midnight.
    const QDate today = os::Clock::today();
    startDay(today);
    last5result();
    const draws::Draw& current = drawState().current();
    ss.rasidrawno = current.number;
    ss.rasidtime = fmt::time12(current.time);
    ss.resultdone = false;
    smoke.LoadMovie(0, movieFile("smoke.swf"));
    smoke2.LoadMovie(0, movieFile("smoke.swf"));
    smoke3.LoadMovie(0, movieFile("smoke.swf"));
    c1.LoadMovie(0, movieFile("circlerasi.swf"));
    // The wheels are parts of the movie loaded just above, so they can be set only after it.
    for (const char* wheel : {"_root.wheel1", "_root.wheel2", "_root.wheel3"})
        c1.TGotoFrame(wheel, 43);
    chips[0].setBorderStyle(ui::vbFixedSingle);
    sysdate.setCaption(fmt::screenDate(today));
    card1210_mrp.setCaption(fmt::plain(game.mrp));
    screenpx_ = ui::screenSize().width();
    timeleft.setEnabled(true);
    // What a lost link or a stopped program left in doubt is settled before anything is sold.
    sale().settleAtLoad();
}

void frmtc2::Form_Unload(int&) {
    unloadForm();
}

// The flag lives in the session and so outlasts this form. While it is true tickEnd() returns at
// once, and a new screen would go without its repaint.
void frmtc2::exitTaken() {
    // The next opening repaints its frames once.
    app::session().framesshown = false;
}

// Worked out at each call, so it cannot lag behind the ticket: a quantity of 25 at an MRP of 2
// gives 50.
qint64 frmtc2::amount() const {
    return ticket_.quantity() * game().mrp;
}

QString frmtc2::tplname(int i) {
    return cells::rasicodes(Part::Triple).code(i);
}

std::array<int, 12> frmtc2::selectroom(int i) {
    std::array<int, 12> cells{};
    // The double remainder brings negative numbers into 0 to 99 as well, since C++ keeps the sign:
    // -1 becomes 99, and 1234 becomes 34. The result then runs from the last series to the first,
    // for 34 as 1134, 1034 and so on down to 34.
    const int n = ((i % 100) + 100) % 100;
    for (int j = 0; j < 12; ++j)
        cells[size_t(j)] = 100 * (11 - j) + n;
    return cells;
}

// Both the opening and a click on a tab change the series through here, with the session's
// rasiseries passed along. The tab colours are left to cmdtab_Click.
void frmtc2::trippleAT(int tab) {
    showOnly(frma, tab, app::session().rasiseries);
}

void frmtc2::cmdtab_Click(int Index) {
    // All twelve are coloured anew, so the earlier mark goes without having to be remembered.
    for (int j = 0; j <= 11; ++j)
        cmdtab[j].setTabForeColor(j == Index ? theme::roomMarked : theme::black);
    trippleAT(Index);
}

void frmtc2::Form_KeyDown(int& KeyCode, int) {
    // X is this screen's own key beside the tool row's: Exit, whatever the focus.
    if (KeyCode == 'X') {
        // KeyCode is a reference, and zero tells the caller that the key is used up. It is cleared
        // before the exit starts.
        KeyCode = 0;
        exit1_Click();
        return;
    }
    toolKey(KeyCode);
}

void registerScreens() {
    // The focus below counts on Form_Load: with mouseplay at 0 it has hidden the buttons, so the
    // box lies open, and trippleAT(0) has put series A on view.
    app::DrawScreen::registerScreen<frmtc2>(games::GameId::RASI, "rasi", 11, [](frmtc2& screen) {
        // In the Keyboard mode the keys work from the opening: the first triple box of series A
        // has the focus, so digits stake and the arrows move on at once.
        if (app::session().mouseplay == 0) screen.teqty[0].SetFocus();
    });
}

} // namespace rasi
