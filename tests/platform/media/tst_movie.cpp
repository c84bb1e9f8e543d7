// The movie player: loading, variables, timelines and their stop variables, our animations as
// drawn on screen, its timer and the test switches. Time moves on the test clock, frame by frame;
// one case lets the real timer run.
#include "platform/media/movieplayer.h"
#include "platform/ui/ui.h"
#include "support/testmain.h"

#include <QDir>
#include <QtTest>

#include <algorithm>

using namespace ui;

namespace {

const QString kFmp = QStringLiteral("C:\\WINDOWS\\system32\\fmp\\");

class stage : public Form {
public:
    stage() : Form("stage") {
        Move(0, 0, 9000, 6000);
        setBackColor(QColor(0, 0, 128));
        c1.Move(600, 600, 4500, 3000);     // 300 x 200 pixels
        smoke.Move(5400, 600, 2400, 2400); // 160 x 160 pixels
    }
    MoviePlayer c1{this, "c1"};
    MoviePlayer smoke{this, "smoke"};
};

stage& shownStage() {
    stage& f = forms().get<stage>();
    f.Show();
    doevents();
    return f;
}

// What the form shows where the control stands (the form's back colour where the movie is clear).
QImage onScreen(stage& f, MoviePlayer& m) {
    return f.widget()->grab(m.widget()->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
}

void keepShot(const QImage& img, const QString& name) {
    const QString dir = qEnvironmentVariable("VX_MOVIE_SHOTS");
    if (!dir.isEmpty()) QVERIFY(img.save(QDir(dir).filePath(name)));
}

bool isFelt(const QColor& c) {
    return c.green() > c.red() + 8 && c.green() >= c.blue() && std::max({c.red(), c.green(), c.blue()}) < 110;
}

// The card lying over the middle of a reel: from the middle outwards to the felt on each side.
QRect cardInMiddle(const QImage& img) {
    const int cx = img.width() / 2, cy = img.height() / 2;
    if (isFelt(img.pixelColor(cx, cy))) return {};
    int l = cx, r = cx, t = cy, b = cy;
    while (l > 0 && !isFelt(img.pixelColor(l - 1, cy)))
        --l;
    while (r < img.width() - 1 && !isFelt(img.pixelColor(r + 1, cy)))
        ++r;
    while (t > 0 && !isFelt(img.pixelColor(cx, t - 1)))
        --t;
    while (b < img.height() - 1 && !isFelt(img.pixelColor(cx, b + 1)))
        ++b;
    return QRect(QPoint(l, t), QPoint(r, b));
}

// Pixels of a card face (where it is opaque) that differ from the screen at `at`.
int differences(const QImage& screen, QPoint at, const QImage& face) {
    int n = 0;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x) {
            const QColor f = face.pixelColor(x, y);
            if (f.alpha() < 255) continue;
            const QColor s = screen.pixelColor(at + QPoint(x, y));
            if (std::abs(f.red() - s.red()) > 1 || std::abs(f.green() - s.green()) > 1 ||
                std::abs(f.blue() - s.blue()) > 1)
                ++n;
        }
    return n;
}

QStringList deckOf(const QString& ranks) {
    QStringList cards;
    for (QChar r : ranks)
        for (QChar s : QStringLiteral("SHCD"))
            cards << QString(r) + s;
    return cards;
}

bool isRed(const QColor& c) {
    return c.red() > 150 && c.green() < 80 && c.blue() < 80;
}

int count(const QImage& img, bool (*pred)(const QColor&)) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (pred(img.pixelColor(x, y))) ++n;
    return n;
}

bool isBright(const QColor& c) {
    return std::min({c.red(), c.green(), c.blue()}) > 200;
}

bool isWarm(const QColor& c) {
    return c.red() > 200 && c.red() > c.blue() + 60;
}

bool isStageBack(const QColor& c) {
    return c == QColor(0, 0, 128);
}

const QStringList kStops{"_root.rcard.allstopc12", "_root.rcard.allstopc20", "_root.rcard.allstopc52",
                         "_root.resgp.allstopc120", "_root.tzigzag.allstop"};

} // namespace

class TestMovie : public QObject {
    Q_OBJECT

    // Moves the players' clock on by a number of frame intervals.
    static void passFrames(int frames) { MoviePlayer::advanceTestClock(frames * MoviePlayer::FrameInterval); }

private slots:
    void init() { MoviePlayer::setTestClock(true); }
    void cleanup() {
        forms().unloadAll();
        MoviePlayer::setInstantForTest(false);
        MoviePlayer::setTestClock(false);
        resetScale();
    }

    // ---- loading ----

    void load_startsAfresh() {
        stage& f = shownStage();
        f.c1.LoadMovie(0, kFmp + "card12.swf");
        f.c1.SetVariable("_root.rmt", "KS");
        f.c1.SetVariable("_root.other", "1");
        f.c1.TPlay("_root.rcard");
        f.c1.advanceForTest(10);
        QCOMPARE(f.c1.CurrentFrame(), 10);
        QVERIFY(f.c1.IsPlaying());

        // Loaded again while playing: nothing of the last run is left, and nothing runs on.
        f.c1.LoadMovie(0, kFmp + "card12.swf");
        QCOMPARE(f.c1.GetVariable("_root.rmt"), QString());
        QCOMPARE(f.c1.GetVariable("_root.other"), QString());
        QCOMPARE(f.c1.CurrentFrame(), 0);
        QCOMPARE(f.c1.TCurrentFrame("_root.rcard"), 0);
        QVERIFY(!f.c1.IsPlaying());
        passFrames(4);
        QCOMPARE(f.c1.CurrentFrame(), 0);

        // A finished draw: the fresh load leaves its stop variable unset.
        f.c1.TPlay("_root.rcard");
        f.c1.finishForTest();
        QCOMPARE(f.c1.GetVariable("_root.rcard.allstopc12"), QString("y"));
        f.c1.LoadMovie(0, kFmp + "card20.swf");
        QCOMPARE(f.c1.GetVariable("_root.rcard.allstopc12"), QString());
        QCOMPARE(f.c1.Movie(), kFmp + "card20.swf");
        QCOMPARE(f.c1.CurrentFrame(), 0);
    }

    // The base name of the file picks the movie, whatever the folder, case or extension.
    void load_picksMovieByBaseName_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("stop");
        const auto row = [](const char* tag, const QString& file, const QString& stop) {
            QTest::newRow(tag) << file << stop;
        };
        row("windows path", kFmp + "card12.swf", "_root.rcard.allstopc12");
        row("upper case", "C:\\FMP\\CARD20.SWF", "_root.rcard.allstopc20");
        row("unix path", "/opt/fmp/card52.swf", "_root.rcard.allstopc52");
        row("bare name", "card120.swf", "_root.resgp.allstopc120");
        row("unknown", kFmp + "card13.swf", "");
        row("name in folder only", "C:\\card12.swf\\other.swf", "");
    }
    void load_picksMovieByBaseName() {
        QFETCH(QString, file);
        QFETCH(QString, stop);
        stage& f = shownStage();
        f.c1.LoadMovie(0, file);
        QCOMPARE(f.c1.Movie(), file);
        f.c1.TPlay("_root.rcard");
        f.c1.finishForTest();
        for (const QString& s : kStops)
            QCOMPARE(f.c1.GetVariable(s), QString(s == stop ? "y" : ""));
    }

    // ---- variables ----

    void variables_roundTrip_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        const auto row = [](const char* tag, const QString& name, const QString& value) {
            QTest::newRow(tag) << name << value;
        };
        row("result", "_root.rmt", "KS");
        row("stop variable", "_root.rcard.allstopc12", "N");
        row("empty value", "_root.x", "");
        row("blanks kept", "_root.y", " a b ");
        row("non-latin", "_root.z", QString::fromUtf8("\u00e9\u4e2d"));
    }
    void variables_roundTrip() {
        QFETCH(QString, name);
        QFETCH(QString, value);
        stage& f = shownStage();
        f.c1.LoadMovie(0, kFmp + "card12.swf");
        QCOMPARE(f.c1.GetVariable(name), QString());
        f.c1.SetVariable(name, "first");
        f.c1.SetVariable(name, value);
        QCOMPARE(f.c1.GetVariable(name), value);
        // Names are whole paths: a variable of another path is another variable.
        QCOMPARE(f.c1.GetVariable(name + "2"), QString());
        QCOMPARE(f.smoke.GetVariable(name), QString());
    }

    // ---- card reels ----

    void reel_endsOnDrawnCard_data() {
        QTest::addColumn<QString>("movie");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QString>("ranks");
        QTest::addColumn<QString>("result");
        const auto row = [](const QString& movie, const QString& stop, const QString& ranks,
                            const QString& result) {
            QTest::addRow("%s %s", qPrintable(movie), qPrintable(result)) << movie << stop << ranks << result;
        };
        for (const char* card : {"KS", "QH", "JD"})
            row("card12.swf", "_root.rcard.allstopc12", "KQJ", card);
        for (const char* card : {"AS", "TD", "JC"})
            row("card20.swf", "_root.rcard.allstopc20", "AKQJT", card);
        row("card52.swf", "_root.rcard.allstopc52", "A23456789TJQK", "7C");
    }
    void reel_endsOnDrawnCard() {
        QFETCH(QString, movie);
        QFETCH(QString, stop);
        QFETCH(QString, ranks);
        QFETCH(QString, result);
        stage& f = shownStage();
        f.c1.LoadMovie(0, kFmp + movie);
        f.c1.SetVariable("_root.rmt", result);
        QVERIFY(!f.c1.IsPlaying());
        f.c1.TPlay("_root.rcard");
        QVERIFY(f.c1.IsPlaying());
        f.c1.advanceForTest(5);
        QVERIFY(f.c1.IsPlaying());
        QCOMPARE(f.c1.GetVariable(stop), QString());

        f.c1.finishForTest();
        QVERIFY(!f.c1.IsPlaying());
        QCOMPARE(f.c1.GetVariable(stop), QString("y"));
        for (const QString& s : kStops)
            if (s != stop) QCOMPARE(f.c1.GetVariable(s), QString());
        QCOMPARE(f.c1.CurrentFrame(), f.c1.TotalFrames() - 1);
        QCOMPARE(f.c1.shownCard(), result);

        // On screen: the card in the middle is the drawn card's face, and no other card's.
        const QImage screen = onScreen(f, f.c1);
        const QRect card = cardInMiddle(screen);
        QVERIFY2(card.width() > 20 && card.height() > 30,
                 qPrintable(QString("card %1x%2").arg(card.width()).arg(card.height())));
        QVERIFY(std::abs(card.center().x() - screen.width() / 2) <= 1); // at rest under the pointers
        QCOMPARE(differences(screen, card.topLeft(), MoviePlayer::cardFace(result, card.size())), 0);
        for (const QString& other : deckOf(ranks))
            if (other != result)
                QVERIFY2(differences(screen, card.topLeft(), MoviePlayer::cardFace(other, card.size())) > 20,
                         qPrintable(other));
    }

    // The program sends the code in capitals; a code off the deck still ends the draw and shows.
    void reel_resultsOffTheDeck_data() {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("shown");
        const auto row = [](const char* tag, const QString& result, const QString& shown) {
            QTest::newRow(tag) << result << shown;
        };
        row("lower case", "kh", "KH");
        row("padded", " QC ", "QC");
        row("not on the board", "2H", "2H");
        row("unset: the card's back", "", "");
    }
    void reel_resultsOffTheDeck() {
        QFETCH(QString, result);
        QFETCH(QString, shown);
        stage& f = shownStage();
        f.c1.LoadMovie(0, kFmp + "card12.swf");
        f.c1.SetVariable("_root.rmt", result);
        f.c1.TPlay("_root.rcard");
        f.c1.finishForTest();
        QCOMPARE(f.c1.GetVariable("_root.rcard.allstopc12"), QString("y"));
        QCOMPARE(f.c1.shownCard(), shown);
        const QImage screen = onScreen(f, f.c1);
        const QRect card = cardInMiddle(screen);
        QVERIFY(!card.isEmpty());
        QCOMPARE(differences(screen, card.topLeft(), MoviePlayer::cardFace(shown, card.size())), 0);
    }

    // Bright cards on a dark felt, moving; the shots go to $VX_MOVIE_SHOTS when it is set.
    void reel_looksLikeCardsOnFelt() {
        stage& f = shownStage();
        f.c1.LoadMovie(0, kFmp + "card20.swf");
        f.c1.SetVariable("_root.rmt", "KH");
        const QImage first = onScreen(f, f.c1);
        f.c1.TPlay("_root.rcard");
        f.c1.advanceForTest(12);
        const QImage middle = onScreen(f, f.c1);
        f.c1.advanceForTest(1);
        const QImage next = onScreen(f, f.c1);
        f.c1.finishForTest();
        const QImage last = onScreen(f, f.c1);
        keepShot(middle, "reel-middle.png");
        keepShot(last, "reel-last.png");
        for (const QImage* img : {&first, &middle, &last}) {
            QVERIFY(isFelt(img->pixelColor(2, 2)));
            QVERIFY(isFelt(img->pixelColor(img->width() - 3, img->height() - 3)));
            QVERIFY(count(*img, isBright) > img->width() * img->height() / 10);
        }
        // The reel moves from frame to frame, and its rest differs from its start.
        QVERIFY(middle != next);
        QVERIFY(first != last);
        QVERIFY(middle != last);
        // The card at rest stands out with the ring round it: gold appears only then.
        const auto gold = [](const QColor& c) { return c.red() > 200 && c.green() > 150 && c.blue() < 120; };
        const QRect card = cardInMiddle(last);
        const QRect ring = card.adjusted(-6, -6, 6, 6);
        const auto goldAround = [&](const QImage& img) {
            int n = 0;
            for (int x = ring.left(); x <= ring.right(); ++x)
                for (int y : {ring.top(), ring.top() + 1, ring.top() + 2})
                    if (gold(img.pixelColor(x, y))) ++n;
            return n;
        };
        QVERIFY(goldAround(last) > card.width() / 2);
        QCOMPARE(goldAround(middle), 0);
    }

    // The scaler moves and sizes the control; the reel fills the new size and still rests on the card.
    void reel_followsTheScaler() {
        stage& f = shownStage();
        scalecontrols(2.0f, 1.5f, f);
        doevents();
        QCOMPARE(f.c1.Width(), 9000.0);
        QCOMPARE(f.c1.widget()->size(), QSize(600, 300));
        f.c1.LoadMovie(0, kFmp + "card12.swf");
        f.c1.SetVariable("_root.rmt", "QS");
        f.c1.TPlay("_root.rcard");
        f.c1.finishForTest();
        const QImage screen = onScreen(f, f.c1);
        QCOMPARE(screen.size(), QSize(600, 300));
        const QRect card = cardInMiddle(screen);
        QVERIFY(card.height() > 200);
        QVERIFY(std::abs(card.center().x() - 300) <= 1);
        QCOMPARE(differences(screen, card.topLeft(), MoviePlayer::cardFace("QS", card.size())), 0);
    }

    // ---- the win effect ----

    void fire_playsOnceAndStops() {
        stage& f = shownStage();
        f.smoke.LoadMovie(0, kFmp + "fire.swf");
        QVERIFY(!f.smoke.IsPlaying());
        // Loaded without playing it shows nothing: the frame behind shows through.
        QCOMPARE(count(onScreen(f, f.smoke), isStageBack), 160 * 160);

        f.smoke.Play();
        QVERIFY(f.smoke.IsPlaying());
        f.smoke.advanceForTest(f.smoke.TotalFrames() / 3);
        QVERIFY(f.smoke.IsPlaying());
        const QImage burst = onScreen(f, f.smoke);
        keepShot(burst, "fire-middle.png");
        QVERIFY(count(burst, isWarm) > 200);
        QVERIFY(isStageBack(burst.pixelColor(0, 0))); // clear round the effect

        f.smoke.advanceForTest(f.smoke.TotalFrames());
        QVERIFY(!f.smoke.IsPlaying());
        QCOMPARE(f.smoke.CurrentFrame(), f.smoke.TotalFrames() - 1);
        QCOMPARE(count(onScreen(f, f.smoke), isStageBack), 160 * 160);

        // Played again it plays once more, from its start.
        f.smoke.Play();
        QVERIFY(f.smoke.IsPlaying());
        QCOMPARE(f.smoke.CurrentFrame(), 0);
        f.smoke.advanceForTest(1);
        QCOMPARE(f.smoke.CurrentFrame(), 1);
    }

    // ---- the timer ----

    void timer_runsMoviesToTheirEnd_data() {
        QTest::addColumn<QString>("movie");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<bool>("visible");
        const auto row = [](const char* tag, const QString& movie, const QString& target, const QString& stop,
                            bool visible) { QTest::newRow(tag) << movie << target << stop << visible; };
        row("card12", "card12.swf", "_root.rcard", "_root.rcard.allstopc12", true);
        // A hidden control plays on: a display that waits for its end is not left waiting.
        row("fire hidden", "fire.swf", "_root", "", false);
    }
    // Each frame comes one frame interval after the one before, not a millisecond sooner; every
    // frame is passed in order, and the stop variable comes with the last one.
    void timer_runsMoviesToTheirEnd() {
        QFETCH(QString, movie);
        QFETCH(QString, target);
        QFETCH(QString, stop);
        QFETCH(bool, visible);
        stage& f = shownStage();
        f.c1.setVisible(visible);
        f.c1.LoadMovie(0, kFmp + movie);
        f.c1.SetVariable("_root.rmt", "QD");
        f.c1.TPlay(target);
        QCOMPARE(f.c1.CurrentFrame(), 0);
        const int last = f.c1.TotalFrames() - 1;
        QVERIFY(last > 1);
        for (int frame = 1; frame <= last; ++frame) {
            QVERIFY(f.c1.IsPlaying());
            MoviePlayer::advanceTestClock(MoviePlayer::FrameInterval - 1);
            QCOMPARE(f.c1.CurrentFrame(), frame - 1);
            if (!stop.isEmpty()) QCOMPARE(f.c1.GetVariable(stop), QString());
            MoviePlayer::advanceTestClock(1);
            QCOMPARE(f.c1.CurrentFrame(), frame);
        }
        QVERIFY(!f.c1.IsPlaying());
        if (!stop.isEmpty()) QCOMPARE(f.c1.GetVariable(stop), QString("y"));
        // Ended, it stays ended.
        passFrames(3);
        QCOMPARE(f.c1.CurrentFrame(), last);

        // Played again, a clock that moves several frames at once gives each of them, from the
        // moment the run starts: time that passed while nothing played counts for nothing.
        f.c1.TPlay(target);
        QCOMPARE(f.c1.CurrentFrame(), 0);
        passFrames(5);
        QCOMPARE(f.c1.CurrentFrame(), 5);
        MoviePlayer::advanceTestClock(MoviePlayer::FrameInterval / 2);
        f.c1.Stop();
        passFrames(2);
        QCOMPARE(f.c1.CurrentFrame(), 5);
        f.c1.TPlay(target);
        MoviePlayer::advanceTestClock(MoviePlayer::FrameInterval - 1);
        QCOMPARE(f.c1.CurrentFrame(), 5);
        MoviePlayer::advanceTestClock(1);
        QCOMPARE(f.c1.CurrentFrame(), 6);
    }

    // Off the test clock the real timer moves the frames on its own, a hidden control's too.
    void timer_realTimerMovesTheFrames_data() { timer_runsMoviesToTheirEnd_data(); }
    void timer_realTimerMovesTheFrames() {
        QFETCH(QString, movie);
        QFETCH(QString, target);
        QFETCH(bool, visible);
        MoviePlayer::setTestClock(false);
        stage& f = shownStage();
        f.c1.setVisible(visible);
        f.c1.LoadMovie(0, kFmp + movie);
        f.c1.TPlay(target);
        QCOMPARE(f.c1.CurrentFrame(), 0);
        QTRY_VERIFY(f.c1.CurrentFrame() >= 2);
        QVERIFY(f.c1.IsPlaying());
    }

    // A form unloaded in the middle of a run takes its movies with it; no tick comes after.
    void unload_whilePlaying() {
        stage& f = shownStage();
        f.c1.LoadMovie(0, kFmp + "card12.swf");
        f.c1.TPlay("_root.rcard");
        f.smoke.LoadMovie(0, kFmp + "fire.swf");
        f.smoke.Play();
        QVERIFY(forms().unload<stage>());
        passFrames(4);
        QVERIFY(!forms().loaded<stage>());
        stage& again = shownStage();
        QCOMPARE(again.c1.Movie(), QString());
        QVERIFY(!again.c1.IsPlaying());
    }

    // ---- movies without an animation of their own, and unknown ones ----

    void listedMovies_endTheirDraw_data() {
        QTest::addColumn<QString>("movie");
        QTest::addColumn<QStringList>("targets");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<bool>("instant");
        const QStringList wheels{"_root.wheel1", "_root.wheel2", "_root.wheel3", "_root.tctwheel"};
        for (bool instant : {false, true}) {
            const char* mode = instant ? "instant" : "ticked";
            QTest::addRow("card52 %s", mode)
                << "card52.swf" << QStringList{"_root.rcard"} << "_root.rcard.allstopc52" << instant;
            QTest::addRow("card120 %s", mode)
                << "card120.swf" << QStringList{"_root.rcard"} << "_root.resgp.allstopc120" << instant;
            QTest::addRow("card16m2 %s", mode)
                << "card16m2.swf" << QStringList{"_root.wheel1", "_root.wheel2"} << "_root.tzigzag.allstop"
                << instant;
            QTest::addRow("circletc %s", mode)
                << "circletc.swf" << wheels << "_root.tzigzag.allstop" << instant;
            QTest::addRow("circlerasi %s", mode)
                << "circlerasi.swf" << wheels << "_root.tzigzag.allstop" << instant;
        }
    }
    void listedMovies_endTheirDraw() {
        QFETCH(QString, movie);
        QFETCH(QStringList, targets);
        QFETCH(QString, stop);
        QFETCH(bool, instant);
        MoviePlayer::setInstantForTest(instant);
        stage& f = shownStage();
        f.c1.LoadMovie(0, kFmp + movie);
        f.c1.SetVariable("_root.rmt", "12");
        for (const QString& t : targets) {
            QCOMPARE(f.c1.TCurrentFrame(t), 0);
            f.c1.TPlay(t);
        }
        if (!instant) {
            QVERIFY(f.c1.IsPlaying());
            QCOMPARE(f.c1.GetVariable(stop), QString());
            f.c1.advanceForTest(10000);
        }
        QVERIFY(!f.c1.IsPlaying());
        QCOMPARE(f.c1.GetVariable(stop), QString("y"));
        for (const QString& t : targets)
            QVERIFY(f.c1.TCurrentFrame(t) > 0);
    }

    // The draw of the wheel movies is over when the last wheel that plays has stopped; a wheel
    // sent to a frame rests there.
    void wheels_stopWhenTheLastPlayingWheelEnds() {
        stage& f = shownStage();
        f.c1.LoadMovie(0, kFmp + "circletc.swf");
        for (const char* w : {"_root.wheel1", "_root.wheel2", "_root.wheel3"})
            f.c1.TGotoFrame(w, 43);
        QCOMPARE(f.c1.TCurrentFrame("_root.wheel3"), 43);
        QVERIFY(!f.c1.IsPlaying());
        QCOMPARE(f.c1.GetVariable("_root.tzigzag.allstop"), QString());

        f.c1.TPlay("_root.wheel1");
        f.c1.TPlay("_root.wheel2");
        f.c1.advanceForTest(3);
        QCOMPARE(f.c1.TCurrentFrame("_root.wheel1"), 46);
        QCOMPARE(f.c1.TCurrentFrame("_root.wheel3"), 43);
        f.c1.TPlay("_root.tctwheel");
        int ticks = 0;
        while (f.c1.GetVariable("_root.tzigzag.allstop").isEmpty() && ticks < 10000) {
            QVERIFY(f.c1.IsPlaying());
            f.c1.advanceForTest(1);
            ++ticks;
        }
        QVERIFY(!f.c1.IsPlaying()); // "y" came with the last wheel, not before
        QCOMPARE(f.c1.TCurrentFrame("_root.wheel3"), 43);

        // Sent to frames out of range, a wheel stops on its first or last frame; the end of one
        // while another plays is not the end of the draw.
        f.c1.LoadMovie(0, kFmp + "circletc.swf");
        f.c1.TGotoFrame("_root.wheel3", -5);
        QCOMPARE(f.c1.TCurrentFrame("_root.wheel3"), 0);
        f.c1.TPlay("_root.wheel1");
        f.c1.TPlay("_root.wheel2");
        f.c1.TGotoFrame("_root.wheel1", 1000000);
        QVERIFY(f.c1.TCurrentFrame("_root.wheel1") > 43);
        QVERIFY(f.c1.IsPlaying());
        QCOMPARE(f.c1.GetVariable("_root.tzigzag.allstop"), QString());
        f.c1.TGotoFrame("_root.wheel2", 1000000);
        QCOMPARE(f.c1.TCurrentFrame("_root.wheel2"), f.c1.TCurrentFrame("_root.wheel1"));
        QVERIFY(!f.c1.IsPlaying());
        QCOMPARE(f.c1.GetVariable("_root.tzigzag.allstop"), QString("y"));
        // A name the movie does not have.
        QCOMPARE(f.c1.TCurrentFrame("_root.rcard"), -1);
        f.c1.TPlay("_root.rcard");
        QVERIFY(!f.c1.IsPlaying());
    }

    void unknownMovie_endsAtOnce_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("unknown name") << kFmp + "nothing.swf";
        QTest::newRow("empty") << "";
        QTest::newRow("folder") << kFmp;
    }
    void unknownMovie_endsAtOnce() {
        QFETCH(QString, file);
        stage& f = shownStage();
        f.c1.LoadMovie(0, kFmp + "card12.swf");
        f.c1.LoadMovie(0, file);
        QCOMPARE(f.c1.Movie(), file);
        QCOMPARE(f.c1.TotalFrames(), 1);
        f.c1.setLoop(true); // even looping, an empty movie is over at once
        f.c1.Play();
        QVERIFY(!f.c1.IsPlaying());
        f.c1.TPlay("_root.rcard");
        QVERIFY(!f.c1.IsPlaying());
        QCOMPARE(f.c1.TCurrentFrame("_root.rcard"), -1);
        for (const QString& s : kStops)
            QCOMPARE(f.c1.GetVariable(s), QString());
        QCOMPARE(f.c1.shownCard(), QString());
        QCOMPARE(count(onScreen(f, f.c1), isStageBack), 300 * 200);
    }

    // ---- playing, stopping, looping ----

    void stop_freezesAndPlayResumes() {
        stage& f = shownStage();
        f.c1.LoadMovie(0, kFmp + "card12.swf");
        f.c1.TPlay("_root.rcard");
        f.c1.advanceForTest(10);
        f.c1.Stop();
        QVERIFY(!f.c1.IsPlaying());
        QCOMPARE(f.c1.CurrentFrame(), 10);
        passFrames(4);
        QCOMPARE(f.c1.CurrentFrame(), 10);
        // The reel's target is its main timeline: either resumes where it stood.
        f.c1.setPlaying(true);
        QVERIFY(f.c1.Playing());
        f.c1.advanceForTest(1);
        QCOMPARE(f.c1.TCurrentFrame("_root.rcard"), 11);
        f.c1.TStopPlay("_root.rcard");
        QVERIFY(!f.c1.IsPlaying());
        f.c1.TPlay("_root.rcard");
        f.c1.advanceForTest(1);
        QCOMPARE(f.c1.CurrentFrame(), 12);
        QCOMPARE(f.c1.GetVariable("_root.rcard.allstopc12"), QString());

        // Played again after its end it starts over, and its draw is no longer over.
        f.c1.finishForTest();
        QCOMPARE(f.c1.GetVariable("_root.rcard.allstopc12"), QString("y"));
        f.c1.TPlay("_root.rcard");
        QCOMPARE(f.c1.CurrentFrame(), 0);
        QCOMPARE(f.c1.GetVariable("_root.rcard.allstopc12"), QString());
        QVERIFY(f.c1.IsPlaying());
    }

    void loop_startsTheMainTimelineOver() {
        stage& f = shownStage();
        f.c1.setLoop(true);
        QVERIFY(f.c1.Loop());
        f.c1.LoadMovie(0, kFmp + "card12.swf");
        QVERIFY(f.c1.Loop()); // a property of the control, not of the movie
        f.c1.Play();
        const int total = f.c1.TotalFrames();
        f.c1.advanceForTest(total - 1);
        QCOMPARE(f.c1.CurrentFrame(), total - 1);
        // The draw's end frame reports, and the reel goes round again.
        QCOMPARE(f.c1.GetVariable("_root.rcard.allstopc12"), QString("y"));
        QVERIFY(f.c1.IsPlaying());
        f.c1.advanceForTest(3);
        QCOMPARE(f.c1.CurrentFrame(), 2);
        f.c1.setLoop(false);
        f.c1.advanceForTest(2 * total);
        QVERIFY(!f.c1.IsPlaying());
        QCOMPARE(f.c1.CurrentFrame(), total - 1);

        // Looping is for the main timeline only: a wheel stops at its end.
        f.c1.setLoop(true);
        f.c1.LoadMovie(0, kFmp + "circletc.swf");
        f.c1.TPlay("_root.wheel1");
        f.c1.advanceForTest(10000);
        QVERIFY(!f.c1.IsPlaying());
        QCOMPARE(f.c1.GetVariable("_root.tzigzag.allstop"), QString("y"));
    }

    // With the switch on, whatever starts ends on the spot; nothing is left running.
    void instantSwitch_endsEverythingAtOnce() {
        MoviePlayer::setInstantForTest(true);
        stage& f = shownStage();
        f.c1.LoadMovie(0, kFmp + "card12.swf");
        f.c1.SetVariable("_root.rmt", "JH");
        QCOMPARE(f.c1.GetVariable("_root.rcard.allstopc12"), QString());
        f.c1.TPlay("_root.rcard");
        QCOMPARE(f.c1.GetVariable("_root.rcard.allstopc12"), QString("y"));
        QVERIFY(!f.c1.IsPlaying());
        QCOMPARE(f.c1.shownCard(), QString("JH"));

        f.smoke.setLoop(true);
        f.smoke.LoadMovie(0, kFmp + "fire.swf");
        f.smoke.Play();
        QVERIFY(!f.smoke.IsPlaying());
        QCOMPARE(f.smoke.CurrentFrame(), f.smoke.TotalFrames() - 1);

        MoviePlayer::setInstantForTest(false);
        f.smoke.setLoop(false);
        f.smoke.Play();
        QVERIFY(f.smoke.IsPlaying());
    }

    // ---- card faces ----

    void cardFace_showsRankAndSuit_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("red");
        QTest::newRow("KS") << "KS" << false;
        QTest::newRow("QH") << "QH" << true;
        QTest::newRow("JC") << "JC" << false;
        QTest::newRow("AD") << "AD" << true;
        QTest::newRow("TD") << "TD" << true;
        QTest::newRow("7C") << "7C" << false;
        QTest::newRow("2H") << "2H" << true;
    }
    void cardFace_showsRankAndSuit() {
        QFETCH(QString, code);
        QFETCH(bool, red);
        const QSize size(70, 100);
        const QImage face = MoviePlayer::cardFace(code, size);
        QCOMPARE(face.size(), size);
        QCOMPARE(face.pixelColor(0, 0).alpha(), 0);    // rounded corner
        QCOMPARE(face.pixelColor(35, 0).alpha(), 255); // edge
        QVERIFY(isBright(face.pixelColor(8, 50)));     // white face
        QCOMPARE(count(face, isRed) > 50, red);
        // Every card differs from every other, and from the back.
        const QStringList others{"KS", "QH", "JC", "AD", "TD", "7C", "2H", "KH", "KC", "AS", "TS", ""};
        for (const QString& other : others)
            if (other != code)
                QVERIFY2(differences(face.convertToFormat(QImage::Format_RGB32), {},
                                     MoviePlayer::cardFace(other, size)) > 20,
                         qPrintable(other));
        QCOMPARE(MoviePlayer::cardFace(code, size), face);
        QCOMPARE(MoviePlayer::cardFace(code, QSize(35, 50)).size(), QSize(35, 50));
    }
};

VX_TEST_MAIN(TestMovie)
#include "tst_movie.moc"
