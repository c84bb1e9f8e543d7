/*
 * Builds the window where the operator picks a game group and how to play it, by mouse or keyboard
 * and with normal or automatic buying. The constructor lays out the four groups from one table,
 * and each tile's click passes its group's name and its own two options to the shared `open`. That
 * tests the link, writes the choices into the session and opens the group's screen under a wait
 * box.
 */
#include "chstatus.h"
#include "theme.h"

#include "art.h"
#include "frmload.h"
#include "login.h"
#include "platform/ui/scaler.h"
#include "screens.h"
#include "services.h"
#include "session.h"

namespace app {

chstatus::chstatus() : Form("chstatus") {
    setCaption("Vexomar");
    setBorderStyle(ui::vbBSNone);
    Move(0, 0, 15360, 11520);
    setBackColor(theme::windowBack);
    Image1.Move(0, 0, 15360, 11520);
    Image1.setStretch(true);
    Image1.setPicture(art::chooserBackground(QSize(1024, 768)));

    // One row per group. The controls in a row must belong together, as the row's place decides
    // both where they stand and their tab order.
    struct Group {
        ui::AlphaImage& tile;
        const char* art;
        ui::Frame& input;
        ui::OptionButton& mouse;
        ui::OptionButton& keyboard;
        ui::Frame& play;
        ui::OptionButton& normal;
        ui::OptionButton& autoBuy;
    } groups[] = {
        {card, "card", Frame9, spwm, spwk, Frame12, snbc, sabc},
        {card16m, "card16", Frame2, pwm16, pwk16, Frame1, nabc16, abc16},
        {rashi, "rasi", Frame8, jpwm, jpwk, Frame11, rnbc, rabc},
        {tc, "tc", Frame7, pwm, pqk, Frame10, nbc, abc},
    };
    for (int i = 0; i < 4; ++i) {
        Group& g = groups[i];
        // Columns start at 540, 4200, 7860 and 11520; with tiles 3180 wide, the last ends at
        // 14700, inside the window's 15360.
        const double left = 540 + i * 3660;
        g.tile.Move(left, 2640, 3180, 2700);
        // The picture is made at the tile's design size: 3180 by 2700 at 15 units to a pixel is
        // 212 by 180. Change one and the other must follow.
        g.tile.setPicture(art::groupTile(g.art, QSize(212, 180)));
        g.tile.setToolTipText(QString(g.art).toUpper());
        for (ui::Frame* f : {&g.input, &g.play}) {
            f->setBackColor(theme::panel);
            f->setForeColor(theme::gold);
            f->setFont(theme::font, 11, true);
        }
        g.input.Move(left, 5580, 3180, 1080);
        g.input.setCaption("Input");
        g.play.Move(left, 6840, 3180, 1080);
        g.play.setCaption("Play");
        const struct {
            ui::OptionButton& b;
            const char* text;
            double left, width;
        } options[] = {{g.mouse, "Mouse", 120, 1320},
                       {g.keyboard, "Keyboard", 1500, 1560},
                       {g.normal, "Normal", 120, 1200},
                       {g.autoBuy, "Auto Buy/Claim", 1380, 1740}};
        for (const auto& o : options) {
            o.b.Move(o.left, 420, o.width, 480);
            o.b.setCaption(o.text);
            o.b.setFont(theme::font, 10, true);
            o.b.setForeColor(Qt::white);
            o.b.setBackColor(theme::panel);
        }
    }
    exit.Move(6480, 9120, 2400, 1020);
    exit.setPicture(art::exitTile(QSize(160, 68)));
    // Tab goes through the groups in their order, each tile followed by its own options, then to
    // the exit; the first tile has the focus when the chooser comes up.
    int tab = 0;
    // The four groups take 0 to 19, five each, and the exit gets 20.
    for (const Group& g : groups)
        for (ui::Control* c :
             std::initializer_list<ui::Control*>{&g.tile, &g.mouse, &g.keyboard, &g.normal, &g.autoBuy})
            c->setTabIndex(tab++);
    exit.setTabIndex(tab);

    card.Click = [this] { card_Click(); };
    card16m.Click = [this] { card16m_Click(); };
    rashi.Click = [this] { rashi_Click(); };
    tc.Click = [this] { tc_Click(); };
    exit.Click = [this] { exit_Click(); };
}

void chstatus::Form_Load() {
    // Every group starts on Mouse and Normal. `open` reads only the mouse and the auto-buy button
    // of a group, so Keyboard and Normal count simply as those two not being chosen.
    for (ui::OptionButton* o : {&pwm, &jpwm, &spwm, &pwm16, &nbc, &rnbc, &snbc, &nabc16})
        o->setValue(true);
    app::session().printflag = true;
    app::session().card16mode = 0;
    ui::scaleform(*this);
}

// One group's click: the link test, the wait box, the mode flags, then the group's screen.
void chstatus::open(const QString& group, ui::OptionButton& mouse, ui::OptionButton& autoBuy) {
    app::Session& s = app::session();
    // Tested before anything is written, so a click without a link leaves the session as it was.
    if (!app::isconnected()) {
        const bool lobby = group == "card" || group == "card16";
        ui::msgbox("Pls Connect To Internet!!!", ui::vbInformation, lobby ? "Vexomar+" : "Vexomar");
        return;
    }
    // Only "card16" and "card" write this flag; the other two groups leave it as they find it.
    if (group == "card16") s.card16mode = 1;
    ui::forms().get<frmload>().Show();
    // Lets the wait box paint before the opening keeps the thread busy.
    ui::doevents();
    if (group == "card") s.card16mode = 0;
    // Written before the screen is opened, so that its load can already read them.
    s.autobuyclaim = autoBuy.Value() ? 1 : 0;
    s.mouseplay = mouse.Value() ? 1 : 0;
    try {
        app::openGroupScreen(group);
    } catch (...) {
        // The screen reports its own failures; the wait box must not stay over the chooser.
        ui::forms().unload<frmload>();
        // Passes the same exception on to the caller, after the box is gone.
        throw;
    }
    ui::forms().unload<frmload>();
}

void chstatus::card_Click() {
    open("card", spwm, sabc);
}
void chstatus::card16m_Click() {
    open("card16", pwm16, abc16);
}
void chstatus::rashi_Click() {
    open("rasi", jpwm, rabc);
}
void chstatus::tc_Click() {
    open("tc", pwm, abc);
}

// Login comes up before the chooser goes, so there is no gap with neither of them on view.
void chstatus::exit_Click() {
    ui::forms().get<login>().Show();
    Unload();
}

} // namespace app
