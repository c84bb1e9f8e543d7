/*
 * Keeps a movie's playback state, one frame number and playing flag per timeline plus a map of
 * variables, and hands it to the movie's own paint function. timelines_ runs parallel to
 * movie_->timelines, so one index serves both. Starting, stopping and loading end in syncTimer,
 * which arms or stops the tick according to whether any timeline plays. Each tick steps the
 * playing timelines, and the end of a draw writes the stop variable that callers poll. Ticks come
 * from a QTimer or, in tests, from a clock shared by all players.
 */
#include "platform/media/movieplayer.h"

#include "platform/media/movies.h"
#include "platform/ui/internal.h"

#include <QTimer>

#include <algorithm>
#include <climits>

namespace ui {

namespace {

bool g_instant = false;
bool g_testClock = false;

// Every player that exists, for the test clock.
std::vector<MoviePlayer*>& players() {
    // Built on first use, so it exists before the first player registers itself.
    static std::vector<MoviePlayer*> all;
    return all;
}

const QString& resultVariable() {
    static const QString name = QStringLiteral("_root.rmt");
    return name;
}

} // namespace

// movie_ is never null: it starts on the shared empty movie, whose single timeline matches the one
// entry made here, so index 0 is valid before any LoadMovie.
MoviePlayer::MoviePlayer(Container* parent, const QString& name)
    : Control(parent, name), movie_(&media::movies::empty()), timelines_(1) {
    players().push_back(this);
}

MoviePlayer::~MoviePlayer() {
    std::erase(players(), this);
    // The timer has no parent, and its callback captures this player, so it must go with it.
    delete timer_;
}

QWidget* MoviePlayer::createWidget(QWidget* parent) {
    auto* w = new detail::Canvas(this, parent);
    // Clicks go to what lies under the movie, as under a win effect over its frame.
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    return w;
}

void MoviePlayer::LoadMovie(int /*layer*/, const QString& file) {
    const media::movies::Movie* found = media::movies::find(file);
    movie_ = found ? found : &media::movies::empty();
    file_ = file;
    // Resizes as well as resets, which keeps the indexes in step with the new movie.
    timelines_.assign(movie_->timelines.size(), Timeline{});
    variables_.clear();
    syncTimer();
    repaint();
}

int MoviePlayer::timelineOf(const QString& target) const {
    // Several names may share a timeline: in card12 both "_root" and "_root.rcard" give 0, so
    // TPlay("_root.rcard") and Play() drive the same reel.
    for (int i = 0; i < int(movie_->timelines.size()); ++i)
        if (movie_->timelines[i].targets.contains(target)) return i;
    return -1;
}

int MoviePlayer::lastFrame(int timeline) const {
    return movie_->timelines[timeline].frames - 1;
}

void MoviePlayer::Play() {
    start(0);
}

void MoviePlayer::Stop() {
    for (Timeline& t : timelines_)
        t.playing = false;
    syncTimer();
}

bool MoviePlayer::IsPlaying() const {
    return std::any_of(timelines_.begin(), timelines_.end(), [](const Timeline& t) { return t.playing; });
}

int MoviePlayer::CurrentFrame() const {
    return timelines_[0].frame;
}

int MoviePlayer::TotalFrames() const {
    return movie_->timelines[0].frames;
}

void MoviePlayer::TPlay(const QString& target) {
    if (const int i = timelineOf(target); i >= 0) start(i);
}

void MoviePlayer::TStopPlay(const QString& target) {
    const int i = timelineOf(target);
    if (i < 0) return;
    timelines_[i].playing = false;
    syncTimer();
}

void MoviePlayer::TGotoFrame(const QString& target, int frame) {
    const int i = timelineOf(target);
    if (i < 0) return;
    Timeline& t = timelines_[i];
    t.playing = false;
    // With 75 frames a request for 100 lands on 74, the last frame, and counts as reaching the
    // end, just as if it had played there.
    t.frame = std::clamp(frame, 0, lastFrame(i));
    if (t.frame == lastFrame(i)) reachEnd(i);
    syncTimer();
    repaint();
}

int MoviePlayer::TCurrentFrame(const QString& target) const {
    const int i = timelineOf(target);
    return i < 0 ? -1 : timelines_[i].frame;
}

void MoviePlayer::SetVariable(const QString& name, const QString& value) {
    variables_.insert(name, value);
    // The drawn code shows on the reel.
    if (name == resultVariable()) repaint();
}

QString MoviePlayer::GetVariable(const QString& name) const {
    return variables_.value(name);
}

QString MoviePlayer::shownCard() const {
    return media::movies::reelCard(*movie_, timelines_[0].frame,
                                   variables_.value(resultVariable()).trimmed().toUpper());
}

QImage MoviePlayer::cardFace(const QString& code, QSize size) {
    return media::movies::cardFace(code, size);
}

void MoviePlayer::start(int timeline) {
    Timeline& t = timelines_[timeline];
    // A second call during a run changes nothing; it does not restart the timeline.
    if (t.playing) return;
    const int last = lastFrame(timeline);
    if (t.frame >= last) {
        // A timeline of one frame is over as soon as it starts.
        if (last == 0) {
            reachEnd(timeline);
            return;
        }
        // Played again from its end: it starts over, and the draw is no longer over.
        t.frame = 0;
        // Without this a caller polling the replay would read the "y" of the previous run at once.
        if (movie_->timelines[timeline].draw) variables_.remove(movie_->stopVariable);
    }
    t.playing = true;
    if (g_instant) {
        t.frame = last;
        reachEnd(timeline);
        // reachEnd leaves a looping main timeline playing, so the flag is cleared here as well.
        t.playing = false;
    }
    syncTimer();
    repaint();
}

void MoviePlayer::step(int timeline) {
    Timeline& t = timelines_[timeline];
    if (t.frame < lastFrame(timeline)) {
        // The end is reported on the tick that arrives at the last frame. A looping timeline of 75
        // frames shows frame 74 for one interval and returns to 0 on the next tick.
        if (++t.frame == lastFrame(timeline)) reachEnd(timeline);
    } else if (timeline == 0 && loop_) {
        t.frame = 0;
    } else {
        // Reached when Loop is switched off while the main timeline stands on its last frame still
        // playing.
        t.playing = false;
    }
}

void MoviePlayer::reachEnd(int timeline) {
    // A looping main timeline goes on; every other timeline stops on its last frame.
    if (!(timeline == 0 && loop_ && lastFrame(0) > 0)) timelines_[timeline].playing = false;
    // The draw is over when the last of its timelines that were playing ends; its end frame
    // sets the stop variable on every pass, so a looping draw still reports.
    if (movie_->timelines[timeline].draw && !movie_->stopVariable.isEmpty() && !otherDrawPlaying(timeline))
        variables_.insert(movie_->stopVariable, QStringLiteral("y"));
}

// Leaves out the timeline that is ending, whose own flag may still be set when it loops. With
// three wheels turning, the first two to end find another playing, and only the third sets the
// stop variable.
bool MoviePlayer::otherDrawPlaying(int timeline) const {
    for (int i = 0; i < int(timelines_.size()); ++i)
        if (i != timeline && timelines_[i].playing && movie_->timelines[i].draw) return true;
    return false;
}

void MoviePlayer::tick() {
    // As every kit timer: a tick never runs inside another.
    if (ticking_) return;
    ticking_ = true;
    for (int i = 0; i < int(timelines_.size()); ++i)
        if (timelines_[i].playing) step(i);
    repaint();
    syncTimer();
    ticking_ = false;
}

// Can be called after any change of state. A tick already pending keeps its time: on the test
// clock, a second wheel started 10 ms after the first shares its tick 30 ms later.
void MoviePlayer::syncTimer() {
    if (!IsPlaying()) {
        if (timer_) timer_->stop();
        dueIn_ = -1;
        return;
    }
    if (g_testClock) {
        if (timer_) timer_->stop();
        if (dueIn_ < 0) dueIn_ = FrameInterval;
        return;
    }
    dueIn_ = -1;
    if (!timer_) {
        timer_ = new QTimer;
        QObject::connect(timer_, &QTimer::timeout, [this] { tick(); });
    }
    if (!timer_->isActive()) timer_->start(FrameInterval);
}

void MoviePlayer::paint(QPainter& p, const QRect& r) {
    if (!movie_->paint) return;
    std::vector<int> frames;
    std::vector<bool> playing;
    for (const Timeline& t : timelines_) {
        frames.push_back(t.frame);
        playing.push_back(t.playing);
    }
    const media::movies::Scene scene{*movie_, frames, playing,
                                     variables_.value(resultVariable()).trimmed().toUpper()};
    movie_->paint(p, r, scene);
}

// Sets the frames directly instead of stepping, so a looping main timeline stops too. The stop
// variable is written once, after all timelines have ended, and only if a draw was among those
// playing.
void MoviePlayer::finishForTest() {
    bool drawEnded = false;
    for (int i = 0; i < int(timelines_.size()); ++i) {
        Timeline& t = timelines_[i];
        if (!t.playing) continue;
        t.playing = false;
        t.frame = lastFrame(i);
        drawEnded = drawEnded || movie_->timelines[i].draw;
    }
    if (drawEnded && !movie_->stopVariable.isEmpty())
        variables_.insert(movie_->stopVariable, QStringLiteral("y"));
    syncTimer();
    repaint();
}

void MoviePlayer::advanceForTest(int ticks) {
    for (int k = 0; k < ticks && IsPlaying(); ++k)
        tick();
}

void MoviePlayer::setInstantForTest(bool on) {
    g_instant = on;
}

void MoviePlayer::setTestClock(bool on) {
    g_testClock = on;
    for (MoviePlayer* p : players()) {
        if (!on) p->dueIn_ = -1;
        p->syncTimer();
    }
}

// Jumps from one due time to the next instead of counting milliseconds. For 100 ms and a player
// due in 40, it ticks at 40 and 80, then takes off the remaining 20, leaving the next tick 20 ms
// away.
void MoviePlayer::advanceTestClock(int milliseconds) {
    int left = std::max(milliseconds, 0);
    for (;;) {
        int next = INT_MAX;
        for (const MoviePlayer* p : players())
            if (p->dueIn_ >= 0) next = std::min(next, p->dueIn_);
        const bool falls = next <= left;
        const int passed = falls ? next : left;
        for (MoviePlayer* p : players())
            if (p->dueIn_ >= 0) p->dueIn_ -= passed;
        if (!falls) return;
        left -= passed;
        // A tick may end a player's run or start another's; each player due now ticks once.
        const std::vector<MoviePlayer*> now = players();
        for (MoviePlayer* p : now) {
            // The copy may hold a player destroyed meanwhile, so it is looked up before it is
            // touched. A dueIn_ other than 0 means it is not due at this moment.
            if (std::find(players().begin(), players().end(), p) == players().end() || p->dueIn_ != 0)
                continue;
            // Set before the tick, because syncTimer only fills in a negative value; left at 0,
            // the player would fall due again with no time passed. If the run ends, syncTimer puts
            // it back to -1.
            p->dueIn_ = FrameInterval;
            p->tick();
        }
    }
}

} // namespace ui
