#include "groupchooser.h"
#include "theme.h"

#include "art.h"
#include "loadingbox.h"
#include "platform/ui/scaler.h"
#include "screens.h"
#include "services.h"
#include "session.h"
#include "startwindow.h"

namespace app {

namespace {

// One group of the chooser, from the left: its tile and its picture, its input frame with the
// mouse and keyboard options, its play frame with the normal and auto-buy options.
struct Group {
    ui::AlphaImage& tile;
    const char* art;
    ui::Frame& input;
    ui::OptionButton& mouse;
    ui::OptionButton& keyboard;
    ui::Frame& play;
    ui::OptionButton& normal;
    ui::OptionButton& autoBuy;
};

} // namespace

GroupChooser::GroupChooser() : Form("chstatus") {
    setCaption("Vexomar");
    setBorderStyle(ui::vbBSNone);
    Move(0, 0, 15360, 11520);
    setBackColor(theme::windowBack);
    ui::lay({{Image1, 0, 0, 15360, 11520}, {exit, 6480, 9120, 2400, 1020}});
    // Painted for the screen's size: the brand keeps its proportions.
    Image1.setArt(art::chooserBackground);
    layoutGroups();
    exit.setPicture(art::exitTile(QSize(160, 68)));
    orderTabs();

    card.Click = [this] { card_Click(); };
    card16m.Click = [this] { card16m_Click(); };
    rashi.Click = [this] { rashi_Click(); };
    tc.Click = [this] { tc_Click(); };
    exit.Click = [this] { exit_Click(); };
}

// The groups stand side by side, 3660 twips apart; each group's frames and options share one
// table, placed from the group's left edge.
void GroupChooser::layoutGroups() {
    const Group groups[] = {
        {card, "card", Frame9, spwm, spwk, Frame12, snbc, sabc},
        {card16m, "card16", Frame2, pwm16, pwk16, Frame1, nabc16, abc16},
        {rashi, "rasi", Frame8, jpwm, jpwk, Frame11, rnbc, rabc},
        {tc, "tc", Frame7, pwm, pqk, Frame10, nbc, abc},
    };
    for (int i = 0; i < 4; ++i) {
        const Group& g = groups[i];
        const double left = 540 + i * 3660;
        // Each frame reads gold on the panel; its options white on it, inside the frame.
        ui::lay({{g.tile, left, 2640, 3180, 2700},
                 {g.input, left, 5580, 3180, 1080, "Input", 11, true, theme::gold, theme::panel},
                 {g.play, left, 6840, 3180, 1080, "Play", 11, true, theme::gold, theme::panel},
                 {g.mouse, 120, 420, 1320, 480, "Mouse", 10, true, Qt::white, theme::panel},
                 {g.keyboard, 1500, 420, 1560, 480, "Keyboard", 10, true, Qt::white, theme::panel},
                 {g.normal, 120, 420, 1200, 480, "Normal", 10, true, Qt::white, theme::panel},
                 {g.autoBuy, 1380, 420, 1740, 480, "Auto Buy/Claim", 10, true, Qt::white, theme::panel}},
                ui::LayoutUnit::Twips, theme::font);
        g.tile.setPicture(art::groupTile(g.art, QSize(212, 180)));
        g.tile.setToolTipText(QString(g.art).toUpper());
    }
}

// Tab goes through the groups in their order, each tile followed by its own options, then to the
// exit; the first tile has the focus when the chooser comes up.
void GroupChooser::orderTabs() {
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &card,  &spwm, &spwk, &snbc, &sabc, &card16m, &pwm16, &pwk16, &nabc16, &abc16,
             &rashi, &jpwm, &jpwk, &rnbc, &rabc, &tc,      &pwm,   &pqk,   &nbc,    &abc})
        c->setTabIndex(tab++);
    exit.setTabIndex(tab);
}

void GroupChooser::Form_Load() {
    for (ui::OptionButton* o : {&pwm, &jpwm, &spwm, &pwm16, &nbc, &rnbc, &snbc, &nabc16})
        o->setValue(true);
    app::session().printflag = true;
    app::session().card16mode = 0;
    ui::scaleform(*this);
}

// One group's click: the link test, the wait box, the mode flags, then the group's screen.
void GroupChooser::open(const QString& group, ui::OptionButton& mouse, ui::OptionButton& autoBuy) {
    app::Session& s = app::session();
    if (!app::isconnected()) {
        const bool lobby = group == "card" || group == "card16";
        ui::msgbox("Pls Connect To Internet!!!", ui::vbInformation, lobby ? "Vexomar+" : "Vexomar");
        return;
    }
    if (group == "card16") s.card16mode = 1;
    ui::forms().get<LoadingBox>().Show();
    ui::doevents();
    if (group == "card") s.card16mode = 0;
    s.autobuyclaim = autoBuy.Value() ? 1 : 0;
    s.mouseplay = mouse.Value() ? 1 : 0;
    try {
        app::openGroupScreen(group);
    } catch (...) {
        // The screen reports its own failures; the wait box must not stay over the chooser.
        ui::forms().unload<LoadingBox>();
        throw;
    }
    ui::forms().unload<LoadingBox>();
}

void GroupChooser::card_Click() {
    open("card", spwm, sabc);
}
void GroupChooser::card16m_Click() {
    open("card16", pwm16, abc16);
}
void GroupChooser::rashi_Click() {
    open("rasi", jpwm, rabc);
}
void GroupChooser::tc_Click() {
    open("tc", pwm, abc);
}

void GroupChooser::exit_Click() {
    ui::forms().get<StartWindow>().Show();
    Unload();
}

} // namespace app
