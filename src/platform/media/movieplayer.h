#pragma once

// The movie player control. Each movie file name stands for one of our own animations drawn
// with QPainter (movies.h lists them); the program drives it as it drove the classic movie
// control: it loads a movie, plays it or one of its named timelines ("targets", such as
// "_root.rcard"), reads and writes the movie's variables, and polls a stop variable that the
// animation sets to "y" when the draw it shows has ended:
//
//     c1.LoadMovie(0, sysfolder + "\\fmp\\card12.swf");
//     c1.SetVariable("_root.rmt", "KS");
//     c1.TPlay("_root.rcard");
//     ... on a timer: if (c1.GetVariable("_root.rcard.allstopc12") == "y") ...
//
// Frames count from 0. A timeline plays one frame per tick (25 a second) and stops on its last
// frame unless it is the main timeline and Loop is on. Where a movie draws nothing the control is
// transparent, so an effect lies over what is behind it. It takes no mouse input.

#include "platform/ui/control.h"

#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>
#include <vector>

class QTimer;

namespace media::movies {
struct Movie;
}

namespace ui {

class MoviePlayer : public Control {
public:
    // Milliseconds between two frames.
    static constexpr int FrameInterval = 40;

    MoviePlayer(Container* parent, const QString& name);
    ~MoviePlayer() override;

    // Loads the movie afresh: every variable unset, every timeline on frame 0 and stopped. The
    // file's base name picks the animation ("...\fmp\card12.swf" the 12-card reel); a name we do
    // not know loads an empty movie of one frame, which ends as soon as it is played. There is
    // one layer: any layer replaces the movie.
    void LoadMovie(int layer, const QString& file);
    // The file last loaded, as it was given.
    const QString& Movie() const { return file_; }
    void setMovie(const QString& file) { LoadMovie(0, file); }

    // Plays the main timeline from where it stands; from frame 0 again when it stands at its end.
    void Play();
    // Stops every timeline of the movie where it stands.
    void Stop();
    // True while any timeline of the movie plays.
    bool IsPlaying() const;
    bool Playing() const { return IsPlaying(); }
    void setPlaying(bool on) { on ? Play() : Stop(); }
    // Whether the main timeline starts over after its last frame. Off unless set.
    bool Loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    // Frame of the main timeline, and its number of frames.
    int CurrentFrame() const;
    int TotalFrames() const;

    // Named timelines ("_root.rcard", "_root.wheel1"); a name the movie does not have is ignored.
    // TPlay plays it as Play does the main timeline; TGotoFrame stops it on the frame (kept
    // within its frames); TCurrentFrame is -1 for a name the movie does not have.
    void TPlay(const QString& target);
    void TStopPlay(const QString& target);
    void TGotoFrame(const QString& target, int frame);
    int TCurrentFrame(const QString& target) const;

    // Movie variables by their full path ("_root.rmt"); an unset variable reads as "".
    void SetVariable(const QString& name, const QString& value);
    QString GetVariable(const QString& name) const;

    // The card in the middle of a card reel at the current frame ("" for a card back, and for
    // movies that are no reel).
    QString shownCard() const;
    // Our picture of a playing card ("KS", "TD"; an empty code gives its back), as the reels
    // draw it: the same code and size give the same pixels.
    static QImage cardFace(const QString& code, QSize size);

    // Tests: runs every playing timeline to its end at once, as if its frames had passed.
    void finishForTest();
    // Tests: runs the given number of ticks now.
    void advanceForTest(int ticks);
    // Tests, process-wide: a timeline that starts playing ends on the spot, so a window's test
    // never waits for an animation.
    static void setInstantForTest(bool on);
    // Tests, process-wide: the players take their time from a clock the test moves instead of the
    // real timer. Moved on, every player that plays gets a tick for each FrameInterval that passes,
    // counted from the moment it started, in the order the real timers would fall due.
    static void setTestClock(bool on);
    static void advanceTestClock(int milliseconds);

protected:
    QWidget* createWidget(QWidget* parent) override;
    bool hasFont() const override { return false; }
    void paint(QPainter& p, const QRect& r) override;

private:
    struct Timeline {
        int frame = 0;
        bool playing = false;
    };

    int timelineOf(const QString& target) const;
    int lastFrame(int timeline) const;
    void start(int timeline);
    void step(int timeline);
    void reachEnd(int timeline);
    bool otherDrawPlaying(int timeline) const;
    void tick();
    void syncTimer();

    const media::movies::Movie* movie_;
    QString file_;
    std::vector<Timeline> timelines_;
    QHash<QString, QString> variables_;
    bool loop_ = false;
    QTimer* timer_ = nullptr;
    int dueIn_ = -1; // on the test clock: milliseconds to the next tick, -1 while none is due
    bool ticking_ = false;
};

} // namespace ui
