#pragma once

// The animations behind the movie files, for the movie player only. Each movie is one entry of
// a table: its timelines and their target paths, the timelines whose end is the end of the draw,
// the stop variable that end sets, and the painter that draws a frame. A movie that is listed
// without an animation of its own yet gets a plain painter, and still ends and sets its stop
// variable, so the program polling it never waits for ever.

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

class QPainter;

namespace media::movies {

// One timeline: the main one (first in a movie) or a clip the program plays by its target path.
// Several paths may name the same timeline.
struct Timeline {
    QStringList targets;
    int frames = 1;
    bool draw = false; // the end of this timeline is the end of the draw
};

struct Scene;
using Painter = void (*)(QPainter& p, const QRect& r, const Scene& scene);

struct Movie {
    QString name;                    // base name of the file, lower case, no extension
    std::vector<Timeline> timelines; // the main timeline first
    QString stopVariable;            // set to "y" when the draw ends; empty: none
    Painter paint = nullptr;
    QString ranks;   // card reels: the ranks on the reel, each in the suits S, H, C, D
    QString caption; // banners: the words shown
};

// What a painter draws from.
struct Scene {
    const Movie& movie;
    const std::vector<int>& frames;   // current frame of each timeline
    const std::vector<bool>& playing; // whether each timeline plays
    QString result;                   // the drawn code (_root.rmt), upper case

    bool atEnd(int timeline) const { return frames[timeline] == movie.timelines[timeline].frames - 1; }
};

// The movie of a file by its base name ("C:\fmp\Card12.swf" is "card12"); nullptr when unknown.
const Movie* find(const QString& file);
// The movie of a name we do not know: one frame, nothing drawn.
const Movie& empty();

// The card in the middle of a card reel on a frame of its main timeline.
QString reelCard(const Movie& movie, int frame, const QString& result);
// Our picture of a playing card, cached; an empty code gives the card's back.
QImage cardFace(const QString& code, QSize size);

} // namespace media::movies
