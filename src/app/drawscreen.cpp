/*
 * Runs the selling day of one game's screen: its draw clock, tool row, link display and result
 * movies. A concrete screen binds its controls first, then opens the links and starts the day.
 * From then on each timer tick goes through DrawClock, which calls back by way of DrawScreenClock
 * into the private steps here and the screen's own hooks. Those steps share the draw state, the
 * set of pending draws and flags such as betlock, spinning and salesOpen_. Many calls can close
 * the screen, so callers test isLoaded() or a false return before touching a control again.
 */
#include "drawscreen.h"

#include "app/drawscreenclock.h"
#include "app/services.h"
#include "app/session.h"
#include "app/theme.h"
#include "groupchooser.h"
#include "loadingbox.h"
#include "luckynotice.h"
#include "platform/os/clock.h"
#include "serverlink.h"
#include "shared/card16clock.h"
#include "shared/drawclock.h"
#include "shared/formats.h"
#include "shared/scramble.h"
#include "startwindow.h"
#include "waitbox.h"

namespace app {

namespace {

// The clock calls this over and over with the same colour, so only a label whose colour differs is
// set.
void paint(std::initializer_list<ui::Label*> labels, const QColor& c) {
    for (ui::Label* l : labels)
        if (l->ForeColor() != c) l->setForeColor(c);
}

} // namespace

// A closetime of 21:00:00 gives a restart_ of 21:00:15. The header declares game_ before restart_,
// so game_ is already bound when its plan is read here.
DrawScreen::DrawScreen(games::GameId game)
    : game_(games::game(game)),
      // The server restarts for the next day a quarter of a minute after the day's last draw.
      restart_(game_.plan.closetime.addSecs(15)) {}

DrawScreen::~DrawScreen() = default;

// Writes through tools_ and form_, so bindClock() must have run and bindForm() must have stored
// the controls. The timers list must not be empty, because its first entry becomes the draw clock.
void DrawScreen::wireForm() {
    tools_->buy.Click = [this] { buy_Click(); };
    tools_->cancel.Click = [this] { btncancel_Click(); };
    tools_->claim.KeyDown = [this](int& KeyCode, int Shift) { barcode_KeyDown(KeyCode, Shift); };
    // Digits and letters reach the box; blanks, punctuation and Enter do not.
    tools_->claim.KeyPress = letterDigitFilter;
    tools_->repeat.Click = [this] { repeat_Click(); };
    tools_->clear.Click = [this] { btnclear_Click(); };
    form_.exit->Click = [this] { exit1_Click(); };
    tools_->print.Click = [this] { tp_Click(); };
    form_.timers.front()->Tick = [this] { timeleft_Timer(); };
}

void DrawScreen::dressScreen() {
    ui::Form& f = screen();
    f.setCaption("Vexomar");
    f.setBorderStyle(ui::vbBSNone);
    f.setKeyPreview(true);
    f.Move(0, 0, 1024 * ui::TwipsPerPixel, 768 * ui::TwipsPerPixel);
    f.setBackColor(theme::windowBack);
}

void DrawScreen::placeBand(ui::Frame& band, ui::Label& ticker, double tickerLeft) {
    layTexts({{band, 0, 748, 1024, 20, {}, 0, false, {}, theme::band},
              {ticker, tickerLeft, 0, 2000, 20, {}, 10, true, theme::gold}});
    flat({&band});
}

void DrawScreen::placeRestartNotice(ui::Frame& notice, ui::Label& text) {
    layTexts({{notice, 312, 320, 400, 80, {}, 0, false, {}, theme::restartBack},
              {text, 16, 24, 368, 32, "Wait.. Server Restarting", 14, true, Qt::white}});
    // Stays hidden until DrawScreenClock::restartNotice() shows it at the end of the day.
    hide({&notice});
    centre({&text});
}

void DrawScreen::showOnly(ui::ControlArray<ui::Frame>& stack, int shown, int& onView) {
    if (shown < stack.LBound() || shown > stack.UBound()) return;
    onView = shown;
    // The chosen frame appears before the others are hidden, so the stack is never wholly out of
    // view.
    stack[shown].setVisible(true);
    for (int k = stack.LBound(); k <= stack.UBound(); ++k)
        if (k != shown) stack[k].setVisible(false);
}

QString DrawScreen::movieFile(const QString& name) {
    return sysfolder() + "\\fmp\\" + name;
}

void DrawScreen::unloadForm() {
    Session& s = session();
    if (s.localdb().isOpen()) {
        s.localdb().close();
        s.dropLocaldb();
    }
    // The timers stop before the windows are unloaded, so no new tick starts on a screen that is
    // being taken down.
    for (ui::Timer* t : form_.timers)
        t->setEnabled(false);
    funload();
    show_.closedMovie->Stop();
    // backToLogin() sets this flag before it unloads the screen, which keeps the chooser from
    // being shown again on the way to the start window.
    if (toLogin_) return;
    if (GroupChooser* chooser = ui::forms().loaded<GroupChooser>()) chooser->Show();
}

// On the way back to login this runs from backToLogin() and again from unloadForm(), so it has to
// cope with windows that are already unloaded.
void DrawScreen::funload() {
    ui::forms().unload<LoadingBox>();
    ui::forms().unload<WaitBox>();
    unloadResults_();
    unloadSales_();
    unloadStatus_();
}

void DrawScreen::closeWindows() {
    unloadStatus_();
    unloadResults_();
}

void DrawScreen::exit1_Click() {
    // A visible wait box means that other work is running or an exit is already under way, so a
    // second click changes nothing.
    WaitBox* busy = ui::forms().loaded<WaitBox>();
    if (busy && busy->Visible()) return;
    exitTaken();
    ui::forms().get<WaitBox>().Show(&screen());
    ui::doevents();
    // The wait may have closed the screen already.
    if (!screen().isLoaded()) return;
    screen().Unload();
}

void DrawScreen::toolKey(int& KeyCode) {
    // Read before any command runs, because a command can move the focus away from the claim box.
    const bool inClaim = claimFocused();
    bool ran = false;
    switch (KeyCode) {
    case ui::vbKeyF12:
        // With autobuyclaim set, the close of sales does the buying and F12 does nothing.
        if (session().autobuyclaim == 0 && tools_->buy.Enabled() && tools_->buy.Visible()) buy_Click();
        return;
    case ui::vbKeyF2:
        if (tools_->claim.Enabled()) tools_->claim.SetFocus();
        return;
    case 'N':
        ran = tools_->cancel.Enabled();
        if (ran) {
            btncancel_Click();
            clearAfterCancel();
        }
        break;
    case 'Z':
        // Clear has no enabled test, so Z always counts as having run.
        btnclear_Click();
        ran = true;
        break;
    case 'R':
        ran = tools_->report.Enabled();
        if (ran) tools_->report.Click();
        break;
    case 'L':
        ran = form_.ledger->Enabled();
        if (ran) form_.ledger->Click();
        break;
    case 'U':
        ran = tools_->result.Enabled();
        if (ran) tools_->result.Click();
        break;
    case 'T':
        ran = tools_->status.Enabled();
        if (ran) tools_->status.Click();
        break;
    default:
        return;
    }
    // For example, R with the report button disabled leaves KeyCode alone in a stake box but sets
    // it to 0 in the claim box.
    letterTaken(KeyCode, ran, inClaim);
}

// These are the letter cases of toolKey(), so the two lists must change together. F2 and F12 are
// left out because they are not letters.
bool DrawScreen::toolLetter(int KeyCode) {
    switch (KeyCode) {
    case 'N':
    case 'Z':
    case 'R':
    case 'L':
    case 'U':
    case 'T':
        return true;
    default:
        return false;
    }
}

void DrawScreen::tp_Click() {
    session().printflag = tools_->print.Value() == 1;
}

// Nothing is checked here: the part must index one of the three bound arrays, and the cell must
// exist in it.
ui::TextBox& DrawScreen::stakeBox(cells::Part part, int cell) {
    return (*form_.stakes[size_t(part)])[cell];
}

// Needs bindForm() and bindEarlierDays() beforehand, since identity_ and settleEarlier_ are called
// without a test. An exception from any step, `linked` included, ends in the same message and
// unload, so after a false answer the caller must leave the screen alone.
bool DrawScreen::openLinks(const std::function<void()>& linked) {
    try {
        ensureLocal();
        ensureServerOrTell();
        servertime();
        if (linked) linked();
        const QString id = identity_();
        line_->id.setCaption(id.isEmpty() ? QString() : scramble(id));
        lasttenrefresh();
        resultrefresh();
        // Before today's first sale, and after the refreshes, which would drop its recorded result.
        settleEarlier_();
    } catch (const std::exception& e) {
        // The screen cannot run without its server steps: say why and go back to the chooser.
        ui::msgbox(describe(e), ui::vbCritical, "Vexomar");
        screen().Unload();
        return false;
    }
    return true;
}

// Only draws before the current one become pending. With draw 12 current and 9, 11 and 12
// unsettled, pending_ becomes 9 and 11, as draw 12 is still to come. If the lookup throws, the
// message is shown and the day starts with nothing pending.
void DrawScreen::startDay(const QDate& today) {
    std::set<int> unsettled;
    try {
        unsettled = unsettled_(today, game_.gtype, game_.priceText());
    } catch (const std::exception& e) {
        ui::msgbox(describe(e), ui::vbCritical, "Vexomar");
    }
    day_ = today;
    draw_ = draws::DrawState::at(game_.plan, os::Clock::time());
    pending_.clear();
    // Draws closed while the screen was not open, with tickets still unsettled, are awaited too.
    for (const int n : unsettled)
        if (n < draw_.current().number) pending_.insert(n);
    showDraw();
}

void DrawScreen::showDraw() {
    line_->drawNo.setCaption(fmt::plain(draw_.current().number));
    line_->drawTime.setCaption(fmt::time12(draw_.current().time));
}

void DrawScreen::showBalance() {
    line_->balance.setCaption(fmt::number(session().outletbal));
}

void DrawScreen::setLinkState(bool online) {
    // Returning when nothing changed also keeps the "Wait" text of showSettleWait() from being
    // overwritten on every tick.
    if (online == online_) return;
    online_ = online;
    line_->link.setCaption(online ? "Online" : "Offline");
    line_->link.setForeColor(online ? theme::online : theme::red);
    // Offline nothing can be staked by pointer or sold; the clock goes on, and selling comes back
    // with the link.
    enableStaking(online);
    // Both conditions count: a link that returns in the last ten seconds before a draw must not
    // reopen buying.
    tools_->buy.setEnabled(online && salesOpen_);
}

void DrawScreen::showSettleWait(int draw) {
    settleFailed_ = true;
    line_->link.setCaption(QString("Wait %1").arg(draw));
    line_->link.setForeColor(theme::red);
}

void DrawScreen::showSettled() {
    if (!settleFailed_) return;
    settleFailed_ = false;
    line_->link.setCaption("Online");
    line_->link.setForeColor(theme::online);
}

void DrawScreen::noMoreDraw() {
    // The day's draws are over: no countdown runs and no sale closes any more.
    draw_.close();
    line_->minutes.setCaption("XX");
    line_->seconds.setCaption("XX");
    line_->drawNo.setVisible(false);
    line_->drawTime.setVisible(false);
    tools_->buy.setEnabled(false);
    // With this false, setLinkState() cannot enable Buy again when the link comes back after the
    // last draw.
    salesOpen_ = false;
    closeDay();
}

void DrawScreen::backToLogin() {
    ui::msgbox("Login Time Greater Than Last Result,Login Again!!!", ui::vbInformation, "Vexomar");
    funload();
    // Back to the start window: the chooser goes too, so no logged-in window stays behind it.
    toLogin_ = true;
    screen().Unload();
    ui::forms().unload<GroupChooser>();
    ui::forms().get<StartWindow>().Show();
}

// Runs once the countdown last shown was ten seconds or less. After the roll-over, a current
// number beyond the plan's drawcount sets nomoredraw: with 40 draws, moving from 40 to 41 does so,
// and the clock then shows no further countdown.
void DrawScreen::closeSales(const QTime& now) {
    Session& s = session();
    betlock = true;
    salesOpen_ = false;
    if (s.autobuyclaim == 1 && !autobought) {
        // Set before autobuy() so that another call for the same draw cannot buy twice.
        // showCountdown() clears it when sales are open again.
        autobought = true;
        // Offline nothing is sold: the draw counts as handled.
        if (amount() > 0 && online_) autobuy();
        // The automatic buy can end with the screen closed, and the controls below must not be
        // touched then.
        if (!screen().isLoaded()) return;
    }
    paint({&line_->minutes, &line_->seconds, &line_->colon}, theme::red);
    tools_->buy.setEnabled(false);
    for (ui::SkinButton* b : tools_->drawButtons())
        b->setEnabled(false);
    // Closes the status window and the result report but leaves the sales report open, unlike
    // funload().
    closeWindows();
    ui::forms().unload<LuckyNotice>();
    tools_->claim.setLocked(true);
    show_.closedMovie->LoadMovie(0, movieFile("nomore.swf"));
    s.resultdone = false;
    // Roll-over, one second after the draw: every draw passed is awaited in its turn.
    const int moved = draw_.rollover(game_.plan, now, pending_);
    if (moved > 0 && draw_.current().number > game_.plan.drawcount) nomoredraw = true;
    showDraw();
    show_.closedMovie->Stop();
}

// With 11 seconds left, sales stay open. At 10 the figures change and the function returns early,
// and the next tick finds the recorded value within ten and calls closeSales(). After the
// roll-over a larger value opens sales again. betlock is not cleared here, because stakes stay
// refused until the result display has ended.
void DrawScreen::showCountdown(const QTime& now) {
    const int left = draw_.secondsLeft(now);
    // Recorded before the early return, since DrawScreenClock::closing() reads this value on the
    // next tick.
    draw_.show(left);
    const card16clock::Card16Clock::Countdown face = card16clock::Card16Clock::countdown(left);
    line_->seconds.setCaption(face.seconds);
    line_->minutes.setCaption(face.minutes);
    if (left <= 10) return;
    paint({&line_->minutes, &line_->seconds, &line_->colon}, theme::countdownOpen);
    salesOpen_ = true;
    tools_->buy.setEnabled(online_);
    for (ui::SkinButton* b : tools_->drawButtons())
        b->setEnabled(true);
    tools_->claim.setLocked(false);
    if (session().autobuyclaim == 1) autobought = false;
}

void DrawScreen::timeleft_Timer() {
    DrawScreenClock clock(*this);
    const QDateTime now = os::Clock::now();
    if (!draws::DrawClock::head(clock, now, day_, restart_)) return;
    // A false answer can mean that the screen was unloaded during the step, so the ticker and
    // tickEnd() are skipped.
    if (!draws::DrawClock::step(clock, fmt::wholeSeconds(now.time()))) return;
    if (!show_.ticker->Caption().isEmpty())
        show_.ticker->setLeft(draws::DrawClock::tickerLeft(show_.ticker->Left(), show_.ticker->Width(),
                                                           show_.tickerStep,
                                                           (screenpx_ - 20) * ui::TwipsPerPixel));
    tickEnd();
    // Comes last because the events handled here may close the screen.
    ui::doevents();
}

void DrawScreen::spinTo(const QString& code, const QString& wheelMovie) {
    ui::MoviePlayer& wheels = *show_.wheels;
    wheels.LoadMovie(0, sysfolder() + "\\fmp");
    wheels.LoadMovie(0, movieFile(wheelMovie));
    // The code is handed to the movie before the wheels are started towards it.
    wheels.SetVariable("_root.rmt", code);
    for (const char* target : {"_root.wheel1", "_root.wheel2", "_root.wheel3", "_root.tctwheel"})
        wheels.TPlay(target);
    // Stops fetchResults() from asking for another draw and lets the clock watch for the movie's
    // "allstop".
    spinning = true;
    show_.closedMovie->LoadMovie(0, sysfolder() + "\\fmp");
}

// The two effects have separate limits. With a coinFall of 1000, a win of 500 plays only the win
// movie and a win of 1000 plays both.
void DrawScreen::playWin(double win, double coinFall) {
    if (win > 0) {
        ui::MoviePlayer& movie = *show_.closedMovie;
        movie.LoadMovie(0, sysfolder() + "\\fmp");
        movie.LoadMovie(0, movieFile("win.swf"));
        movie.setLoop(false);
        movie.Play();
    }
    if (win >= coinFall) {
        ui::MoviePlayer& coin = *show_.coin;
        // DrawScreenClock::ownSteps() hides this player once its movie has passed frame 156, so it
        // has to be shown again for each win.
        coin.setVisible(true);
        coin.LoadMovie(0, sysfolder() + "\\fmp");
        coin.LoadMovie(0, movieFile("coinf.swf"));
        coin.TPlay("_root.coinfall");
    }
}

} // namespace app
