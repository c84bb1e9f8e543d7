#include "cardlobby.h"
#include "app/theme.h"

#include "app/groupchooser.h"
#include "app/loadingbox.h"
#include "app/screens.h"
#include "app/serverlink.h"
#include "app/services.h"
#include "app/session.h"
#include "app/waitbox.h"
#include "lobby.h"
#include "platform/os/clock.h"
#include "reports/partyledgerwindow.h"
#include "reports/resultreportwindow.h"
#include "reports/salesreportwindow.h"
#include "shared/formats.h"
#include "shared/scramble.h"
#include "tickets/refreshbalance.h"
#include "tickets/ticketstatuswindow.h"
#include "transactions/earlierdays.h"
#include "transactions/localstore.h"

namespace lobby {

namespace {
// The height of a button caption's label: one line of its 10-point font at every scale.
constexpr double kCaptionHeight = 240;
} // namespace

void registerScreens() {
    app::registerGroupScreen("card", [] {
        CardLobby& lobby = ui::forms().get<CardLobby>();
        if (!lobby.isLoaded()) return; // its load reported a failure
        lobby.Show();
        // Showing the lobby must not take the focus from the start cell of the board on view.
        if (boards::LobbyBoard* board = lobby.boardOnView()) board->focusStartCell();
        app::session().screengroup = games::Group::Card;
    });
    app::registerGroupScreen("card16", [] {
        CardLobby& lobby = ui::forms().get<CardLobby>();
        if (!lobby.isLoaded()) return; // its load reported a failure
        lobby.hideGameButtons();
        lobby.Show();
        if (boards::LobbyBoard* board = lobby.boardOnView()) board->focusStartCell();
        app::session().screengroup = games::Group::Card16;
    });
    int order = 1;
    for (const boards::BoardEntry& b : boards::lobbyBoards())
        app::registerGameWindow(order++, b.unload);
    app::registerGameWindow(12, [] { ui::forms().unload<CardLobby>(); });
    for (const games::Group group : {games::Group::Card, games::Group::Card16})
        app::registerPrintSwitch(group, [] {
            const CardLobby* lobby = ui::forms().loaded<CardLobby>();
            return lobby && lobby->tp.Value() == 1;
        });
    app::registerReconnected("card", [] {
        if (CardLobby* lobby = ui::forms().loaded<CardLobby>()) lobby->linkRestored();
    });
}

CardLobby::CardLobby() : Form("main") {
    setCaption("Vexomar");
    setBorderStyle(ui::vbBSNone);
    setKeyPreview(true);
    Move(0, 0, 15360, 11520);
    setBackColor(theme::windowBack);
    layoutStatus();
    layoutGameButtons();
    layoutCommands();
    layoutTicker();

    timeleft.setInterval(500);
    Timer16.setInterval(500);
    card.setInterval(30);
    for (ui::Timer* t : {&timeleft, &Timer16, &card})
        t->setEnabled(false);
    bindEvents();
}

// The status line across the top: the labels gold, the values white.
void CardLobby::layoutStatus() {
    const QColor head = theme::gold, value = Qt::white;
    ui::lay({{lbldate, 120, 360, 780, 480, "Date:", 14, true, head},
             {SYSTIME, 990, 360, 1650, 480, {}, 14, true, value},
             {ctime, 2640, 360, 1800, 480, {}, 14, true, value},
             {lblid, 4680, 360, 480, 480, "ID:", 14, true, head},
             {ID, 5160, 360, 1800, 480, "xxx", 14, true, value},
             {Label10, 7200, 360, 720, 480, "Bal:", 14, true, head},
             {BALANCE, 7920, 360, 2400, 480, {}, 14, true, value},
             {onoff, 10560, 360, 1440, 480, "Online", 14, true, theme::online},
             {retrynote, 12000, 420, 3240, 420, {}, 11, true, theme::red}},
            ui::LayoutUnit::Twips, theme::font);
    for (ui::Label* l : {&lbldate, &SYSTIME, &ctime, &lblid, &ID, &Label10, &BALANCE, &onoff, &retrynote})
        l->setBackStyle(ui::vbTransparent);
    BALANCE.setToolTipText("Click Me To Balance Update");
    Label18.setCaption("Vexomar");
    Label18.setVisible(false);
}

// The game buttons, one for each game of the card lobby in the catalogue's order, each with its
// caption over it; the barcode box at the end of the row.
void CardLobby::layoutGameButtons() {
    const std::pair<ui::SkinButton*, ui::Label*> buttons[] = {
        {&btncard12m2, &lblbtncard12m2}, {&btncard12m5, &lblbtncard12m5}, {&btncard20m5, &lblbtncard20m5},
        {&btncard52m2, &lblbtncard52m2}, {&btncard52m5, &lblbtncard52m5}, {&btna1b1m2, &lblbtna1b1m2},
        {&btna1b1m1, &lblbtna1b1m1}};
    for (const games::Game& g : games::catalogue())
        if (g.group == games::Group::Card) {
            const size_t i = gameButtons_.size();
            Q_ASSERT(i < std::size(buttons));
            gameButtons_.push_back({buttons[i].first, buttons[i].second, &g});
        }
    // A label only as tall as its line, in the middle of the button: its text is drawn at the top.
    const double captionTop = 1260 + (420 - kCaptionHeight) / 2;
    for (size_t i = 0; i < gameButtons_.size(); ++i) {
        GameButton& g = gameButtons_[i];
        const double left = 120 + double(i) * 1620;
        ui::lay({{*g.button, left, 1260, 1560, 420, {}, 0, false, {}, theme::gameButton},
                 {*g.label, left, captionTop, 1560, kCaptionHeight, g.game->caption, 10, true, theme::black}},
                ui::LayoutUnit::Twips, theme::font);
        g.label->setAlignment(ui::vbCenter);
        g.label->setBackStyle(ui::vbTransparent);
        const games::GameId id = g.game->id;
        g.button->Click = [this, id] { switchTo(id); };
        g.label->Click = [this, id] { switchTo(id); };
    }
    lblbtncard12m2.setForeColor(theme::red);
    // Wide enough for a barcode's 20 characters, so a long one keeps its first digit on view. It
    // takes more: a longer scan is refused whole at Enter, never cut to 20 and claimed.
    ui::lay({{Label13, 11460, captionTop, 960, kCaptionHeight, "BAR-Y", 11, true, theme::gold},
             {BARCODE, 12480, 1260, 2760, 420, {}, 11, true}},
            ui::LayoutUnit::Twips, theme::font);
    Label13.setBackStyle(ui::vbTransparent);
    BARCODE.setNoPaste(true);
}

// The command buttons, each with its caption over it, and the print box at the end of the row.
void CardLobby::layoutCommands() {
    const struct {
        ui::SkinButton& b;
        ui::Label& l;
        const char* caption;
    } commands[] = {{buy, lblbuy, "Buy-F12"},
                    {btnrepeat, lblrepeat, "Repeat"},
                    {dblup, lbldbl, "Double"},
                    {BTNCLEAR, lblclear, "Clear-X"},
                    {BTNCANCEL, lblcancel, " Cancel-M"},
                    {btnsalerep, lblsalerep, "Report-S"},
                    {BTNTSTATUS, lblstatus, "Status-W"},
                    {BTNRESULT, lblresult, "Result-U"},
                    {Ledger, lblledger, "Ledger-L"},
                    {BTNEXIT, lblexit, "Exit-Q"}};
    for (int i = 0; i < 10; ++i) {
        const double left = 120 + i * 1380;
        ui::lay({{commands[i].b, left, 1740, 1320, 420},
                 {commands[i].l, left, 1740 + (420 - kCaptionHeight) / 2, 1320, kCaptionHeight,
                  commands[i].caption, 10, true, Qt::white}},
                ui::LayoutUnit::Twips, theme::font);
        commands[i].l.setAlignment(ui::vbCenter);
        commands[i].l.setBackStyle(ui::vbTransparent);
    }
    ui::lay({{tp, 13980, 1740, 1260, 420, "Print", 11, true, Qt::white, theme::windowBack}},
            ui::LayoutUnit::Twips, theme::font);
    tp.setValue(1); // ticked as designed, before its Click is bound
}

// The ticker's band along the bottom, its text starting past the right edge; the restart notice
// in the middle, hidden.
void CardLobby::layoutTicker() {
    ui::lay({{Frame1, 0, 11235, 15360, 285, {}, 0, false, {}, theme::band},
             {msgbar, 15360, 0, 30000, 285, {}, 10, true, theme::gold},
             {frmsrv, 4680, 4800, 6000, 1200, {}, 0, false, {}, theme::restartBack},
             {Label1, 240, 360, 5520, 480, "Wait.. Server Restarting", 14, true, Qt::white}},
            ui::LayoutUnit::Twips, theme::font);
    Frame1.setBorderStyle(ui::vbBSNone);
    msgbar.setBackStyle(ui::vbTransparent);
    frmsrv.setVisible(false);
    Label1.setAlignment(ui::vbCenter);
}

void CardLobby::bindEvents() {
    // One click runs a command once, whether on the picture or on its caption.
    auto both = [](ui::SkinButton& b, ui::Label& l, std::function<void()> run) {
        b.Click = run;
        l.Click = run;
    };
    both(buy, lblbuy, [this] { buy_Click(); });
    both(BTNCLEAR, lblclear, [this] { btnclear_Click(); });
    both(dblup, lbldbl, [this] { dblup_Click(); });
    both(BTNEXIT, lblexit, [this] { BTNEXIT_Click(); });
    both(BTNTSTATUS, lblstatus, [this] { BTNTSTATUS_Click(); });
    both(btnrepeat, lblrepeat, [this] { btnrepeat_Click(); });
    BTNCANCEL.Click = [this] { btncancel_Click(); };
    lblcancel.Click = [this] {
        if (BTNCANCEL.Enabled()) btncancel_Click();
    };
    BARCODE.KeyPress = [this](int& KeyAscii) { BARCODE_KeyPress(KeyAscii); };
    BARCODE.MouseDown = [this](int Button, int Shift, float X, float Y) {
        BARCODE_MouseDown(Button, Shift, X, Y);
    };
    BARCODE.KeyUp = [this](int& KeyCode, int Shift) { BARCODE_KeyUp(KeyCode, Shift); };
    // The report windows stay above the lobby, which runs full screen and on top.
    both(btnsalerep, lblsalerep, [this] { ui::forms().get<reports::SalesReportWindow>().Show(this); });
    both(BTNRESULT, lblresult, [this] { ui::forms().get<reports::ResultReportWindow>().Show(this); });
    both(Ledger, lblledger, [this] { ui::forms().get<reports::PartyLedgerWindow>().Show(this); });
    BALANCE.Click = [this] { BALANCE_Click(); };
    timeleft.Tick = [this] { timeleft_Timer(); };
    Timer16.Tick = [this] { Timer16_Timer(); };
    card.Tick = [this] { card_Timer(); };
    tp.Click = [this] { tp_Click(); };
}

CardLobby::~CardLobby() {
    if (boards::host() == this) boards::setHost(nullptr);
}

void CardLobby::Form_Load() {
    app::Session& s = app::session();
    boards::setHost(this);
    try {
        app::ensureServerOrTell();
        app::servertime();
        msgbar.setCaption(s.newsline);
        ui::scaleform(*this);
        app::ensureLocal();
        app::ensureServerOrTell();
        if (s.autobuyclaim == 1) {
            buy.setEnabled(false);
            lblbuy.setEnabled(false);
        }
        for (GameState& g : states_)
            g.pending.clear();
        ui::forms().get<app::LoadingBox>().Show(this); // above the lobby, whatever the window manager does
        ui::doevents();
        if (const QString id = tx::LocalStore::identity(); !id.isEmpty()) {
            outletId_ = scramble(id);
            ID.setCaption(outletId_);
        }
        app::resultrefresh();
        app::lasttenrefresh();
        // An earlier day's draws that its tickets still wait on are settled before today's first sale.
        tx::EarlierDays::settle(os::Clock::today(), s.clientid, s.loginid, os::Clock::now());
    } catch (const std::exception& e) {
        // The lobby cannot run without its server steps: say why and go back to the chooser.
        ui::forms().unload<app::LoadingBox>();
        ui::msgbox(app::describe(e), ui::vbCritical, "Vexomar");
        Unload();
        return;
    }
    client_id = fmt::trim(outletId_);
    stockist_id = s.stockistid;
    stockist_name = s.stockistname;
    if (s.card16mode == 1) {
        for (const boards::BoardEntry& b : boards::lobbyBoards())
            if (b.card16()) {
                b.get().Show(this);
                s.curgame = b.get().gtype();
                s.curmrp = b.get().mrp();
            }
    } else {
        boards::LobbyBoard* first = nullptr;
        for (const boards::BoardEntry& b : boards::lobbyBoards()) {
            if (b.card16()) continue;
            boards::LobbyBoard& board = b.get();
            if (!first) {
                first = &board;
                continue;
            }
            board.Show(this);
        }
        if (first) {
            first->Show(this);
            for (const boards::BoardEntry& b : boards::lobbyBoards())
                if (!b.card16() && &b.get() != first) b.get().Hide();
            first->focusStartCell();
            s.curgame = first->gtype();
            s.curmrp = first->mrp();
        }
    }
    for (const boards::BoardEntry& b : boards::lobbyBoards())
        if (boards::LobbyBoard* board = b.loaded()) pendingAtLoad(*board);
    day_ = os::Clock::today();
    SYSTIME.setCaption(fmt::screenDate(day_));
    screenw_ = ui::screenWidth();
    showBalance();
    (s.card16mode == 1 ? Timer16 : timeleft).setEnabled(true);
    setKeyPreview(true);
    ui::forms().unload<app::LoadingBox>();
    // What a lost link or a stopped program left in doubt is settled before anything is sold.
    if (!inDoubtEmpty()) settleInDoubt();
}

void CardLobby::hideGameButtons() {
    for (GameButton& g : gameButtons_) {
        g.button->setVisible(false);
        g.label->setVisible(false);
    }
}

void CardLobby::Form_Unload(int&) {
    app::Session& s = app::session();
    for (ui::Timer* t : {&timeleft, &Timer16, &card})
        t->setEnabled(false);
    // A win settled is claimed even when the lobby closes before its display came to it; the
    // claims need the local file, which closes after them.
    closing_ = true;
    claimLeftWinners();
    if (s.localdb().isOpen()) {
        s.localdb().close();
        s.dropLocaldb();
    }
    funload();
    ui::forms().unload<tickets::TicketStatusWindow>();
    if (boards::host() == this) boards::setHost(nullptr);
    if (app::GroupChooser* chooser = ui::forms().loaded<app::GroupChooser>()) chooser->Show();
}

void CardLobby::funload() {
    for (const boards::BoardEntry& b : boards::lobbyBoards())
        b.unload();
    ui::forms().unload<app::LoadingBox>();
    ui::forms().unload<app::WaitBox>();
    ui::forms().unload<reports::ResultReportWindow>();
    ui::forms().unload<reports::SalesReportWindow>();
    ui::forms().unload<reports::PartyLedgerWindow>();
}

void CardLobby::pendingAtLoad(boards::LobbyBoard& board) {
    // Tickets of draws that closed while no lobby was open are settled by the first ticks.
    const int current = board.drawState().current().number;
    try {
        for (const int n :
             tx::LocalStore::unsettledDraws(os::Clock::today(), board.gtype(), board.game().priceText()))
            if (n < current) state(board.game().id).pending.insert(n);
    } catch (const db::DbError& e) {
        ui::msgbox(app::describe(e), ui::vbCritical, "Vexomar");
    }
}

boards::LobbyBoard* CardLobby::boardOnView() const {
    for (const boards::BoardEntry& b : boards::lobbyBoards())
        if (boards::LobbyBoard* board = b.loaded(); board && board->Visible()) return board;
    return nullptr;
}

bool CardLobby::entryLocked(const boards::LobbyBoard& board) const {
    return state(board.game().id).entryLock;
}

void CardLobby::switchTo(games::GameId game) {
    app::Session& s = app::session();
    if (s.card16mode == 1 || switching_) return;
    const boards::BoardEntry* chosen = boards::entryOf(game);
    if (!chosen || chosen->card16()) return; // that board is not built yet
    switching_ = true;
    if (s.autobuyclaim == 0) btnclear_Click();
    boards::LobbyBoard& board = chosen->get();
    board.Show(this);
    for (const boards::BoardEntry& b : boards::lobbyBoards())
        if (&b != chosen)
            if (boards::LobbyBoard* other = b.loaded()) other->Hide();
    s.curgame = board.gtype();
    s.curmrp = board.mrp();
    board.focusStartCell();
    for (GameButton& g : gameButtons_)
        g.label->setForeColor(g.game->id == game ? theme::red : theme::black);
    switching_ = false;
}

void CardLobby::Form_KeyDown(int& KeyCode, int) {
    const bool card16 = app::session().card16mode == 1;
    // A letter hot key acts whatever the focus, the barcode box included. A letter that ran its
    // command is no text: it reaches no box, so it is neither typed into the barcode nor carried to
    // the box the command left the focus in. In the barcode box a hot-key letter is never typed,
    // also when its command is off: barcodes are digits, and the next Enter would claim the letter.
    const bool inBarcode = BARCODE.hasFocus();
    bool ran = false;
    switch (KeyCode) {
    case ui::vbKeyF12:
        buy_Click();
        return;
    case 'Y':
        // The box takes the focus ready for a barcode: what it holds is selected, so the scan
        // replaces it.
        if (BARCODE.Enabled() && BARCODE.SetFocus()) {
            BARCODE.setSelStart(0);
            BARCODE.setSelLength(int(BARCODE.Text().size()));
            ran = true;
        }
        break;
    case 'Q':
        BTNEXIT_Click();
        ran = true;
        break;
    case 'M':
        // The board on view is cleared after the cancel, whatever its outcome; a key that comes
        // while another transaction runs does neither.
        if (BTNCANCEL.Enabled() && !running()) {
            btncancel_Click();
            btnclear_Click();
            ran = true;
        }
        break;
    case 'X':
        btnclear_Click();
        ran = true;
        break;
    case 'W':
        ran = BTNTSTATUS.Enabled();
        if (ran) BTNTSTATUS_Click();
        break;
    case 'S':
        // As Q and X, whether or not its button is enabled: offline too.
        btnsalerep.Click();
        ran = true;
        break;
    case 'U':
        ran = BTNRESULT.Enabled();
        if (ran) BTNRESULT.Click();
        break;
    case 'L':
        ran = Ledger.Enabled();
        if (ran) Ledger.Click();
        break;
    default:
        if (card16) return;
        for (const GameButton& g : gameButtons_)
            if (KeyCode == g.game->fkey) {
                switchTo(g.game->id);
                return;
            }
        return;
    }
    if (ran || inBarcode) KeyCode = 0;
}

void CardLobby::btnclear_Click() {
    boards::LobbyBoard* board = boardOnView();
    if (!board) return;
    board->clearBoxes();
    board->stakeCell(board->startCell()).setBackColor(board->startColour());
    board->focusStartCell();
}

void CardLobby::dblup_Click() {
    if (boards::LobbyBoard* board = boardOnView()) board->doubleStakes();
}

void CardLobby::BALANCE_Click() {
    tickets::refreshBalance(*this, [this] { showBalance(); });
}

void CardLobby::BTNEXIT_Click() {
    const int answer = ui::msgbox("Do You Want To Exit?", ui::vbYesNo, "Lottery Alert");
    app::WaitBox* busy = ui::forms().loaded<app::WaitBox>();
    if (answer != ui::vbYes || (busy && busy->Visible())) return;
    ui::forms().get<app::WaitBox>().Show(this);
    ui::doevents();
    Unload();
}

bool CardLobby::running() const {
    const tickets::TicketStatusWindow* status = ui::forms().loaded<tickets::TicketStatusWindow>();
    return busy_ || (status && status->busy());
}

void CardLobby::BTNTSTATUS_Click() {
    ui::forms().get<tickets::TicketStatusWindow>().Show();
}

void CardLobby::tp_Click() {
    app::session().printflag = tp.Value() == 1;
}

void CardLobby::disablelist() {
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &buy,         &lblbuy,         &BTNCLEAR,    &lblclear,       &btnsalerep,  &lblsalerep,
             &BTNCANCEL,   &lblcancel,      &BTNTSTATUS,  &lblstatus,      &BTNRESULT,   &lblresult,
             &Ledger,      &lblledger,      &btncard12m2, &lblbtncard12m2, &btncard12m5, &lblbtncard12m5,
             &btncard20m5, &lblbtncard20m5, &btna1b1m1,   &lblbtna1b1m1,   &btna1b1m2,   &lblbtna1b1m2,
             &btncard52m2, &lblbtncard52m2, &btncard52m5, &lblbtncard52m5, &BARCODE})
        c->setEnabled(false);
}

} // namespace lobby
