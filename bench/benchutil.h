#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

// The terminal's set-up, for the benchmarks of its windows (those built with Qt Widgets).
#ifdef QT_WIDGETS_LIB
#include "platform/os/clock.h"
#include "platform/os/memory.h"
#include "support/scripteddialogs.h"
#include "support/terminalfixture.h"

#include <QApplication>
#include <QDateTime>
#endif

namespace bench {

#ifdef QT_WIDGETS_LIB
// The benchmarks of the terminal's windows run with the program's own memory policy.
inline const bool kProgramMemory = (os::keepFreedMemory(), true);
#endif

// Median wall time of fn in microseconds over n runs, after a few warm-up runs.
inline double medianMicros(int n, const std::function<void()>& fn) {
    for (int i = 0; i < 5; ++i)
        fn();
    std::vector<double> t;
    t.reserve(n);
    QElapsedTimer clock;
    for (int i = 0; i < n; ++i) {
        clock.start();
        fn();
        t.push_back(clock.nsecsElapsed() / 1000.0);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// Wall times in microseconds of a figure and of its floor, over n runs of each taken in turn (in
// alternating order, after a few warm-up runs), so that both see the same load on the machine; the
// i-th run of each makes the i-th pair.
inline std::pair<std::vector<double>, std::vector<double>> pairMicros(int n,
                                                                      const std::function<void()>& prepare,
                                                                      const std::function<void()>& fn,
                                                                      const std::function<void()>& floor) {
    for (int i = 0; i < 5; ++i) {
        prepare();
        fn();
        floor();
    }
    std::vector<double> a, b;
    a.reserve(n);
    b.reserve(n);
    QElapsedTimer clock;
    const auto time = [&clock](const std::function<void()>& f, std::vector<double>& into) {
        clock.start();
        f();
        into.push_back(clock.nsecsElapsed() / 1000.0);
    };
    for (int i = 0; i < n; ++i) {
        prepare();
        if (i % 2 == 0) {
            time(fn, a);
            time(floor, b);
        } else {
            time(floor, b);
            time(fn, a);
        }
    }
    return {a, b};
}

// The same where each run, of the figure and of the floor alike, needs its own preparation (not
// timed): work that changes what it finds (a settlement settles its tickets) starts each run from
// the same state, whichever of the two ran before it.
inline std::pair<std::vector<double>, std::vector<double>>
pairMicros(int n, const std::function<void()>& prepare, const std::function<void()>& fn,
           const std::function<void()>& prepareFloor, const std::function<void()>& floor) {
    for (int i = 0; i < 5; ++i) {
        prepare();
        fn();
        prepareFloor();
        floor();
    }
    std::vector<double> a, b;
    a.reserve(n);
    b.reserve(n);
    QElapsedTimer clock;
    const auto time = [&clock](const std::function<void()>& ready, const std::function<void()>& f,
                               std::vector<double>& into) {
        ready();
        clock.start();
        f();
        into.push_back(clock.nsecsElapsed() / 1000.0);
    };
    for (int i = 0; i < n; ++i) {
        if (i % 2 == 0) {
            time(prepare, fn, a);
            time(prepareFloor, floor, b);
        } else {
            time(prepareFloor, floor, b);
            time(prepare, fn, a);
        }
    }
    return {a, b};
}

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Median wall time in microseconds of step alone over n runs, each after its own prepare (not
// timed).
inline double stepMedianMicros(int n, const std::function<void()>& prepare,
                               const std::function<void()>& step) {
    std::vector<double> t;
    t.reserve(n);
    QElapsedTimer clock;
    for (int i = 0; i < n; ++i) {
        prepare();
        clock.start();
        step();
        t.push_back(clock.nsecsElapsed() / 1000.0);
    }
    return median(std::move(t));
}

// Median wall times in microseconds of a figure and of its floor, over n runs of each taken in
// turn (pairMicros).
inline std::pair<double, double> medianPairMicros(int n, const std::function<void()>& prepare,
                                                  const std::function<void()>& fn,
                                                  const std::function<void()>& floor) {
    const auto [a, b] = pairMicros(n, prepare, fn, floor);
    return {median(a), median(b)};
}
// The same with a preparation before each run of either (pairMicros).
inline std::pair<double, double> medianPairMicros(int n, const std::function<void()>& prepare,
                                                  const std::function<void()>& fn,
                                                  const std::function<void()>& prepareFloor,
                                                  const std::function<void()>& floor) {
    const auto [a, b] = pairMicros(n, prepare, fn, prepareFloor, floor);
    return {median(a), median(b)};
}
// The same without a preparation before each pair.
inline std::pair<double, double> medianPairMicros(int n, const std::function<void()>& fn,
                                                  const std::function<void()>& floor) {
    return medianPairMicros(
        n, [] {}, fn, floor);
}

// A figure, its floor and the figure's share over the floor, from runs of each taken in turn
// (pairMicros). The share is the median of the pairs' differences: the machine's drift from pair
// to pair moves both runs of a pair alike and leaves it, where the difference of two medians of
// large figures would carry it whole.
struct PairedShare {
    double micros = 0, floorMicros = 0, shareMicros = 0;
};
inline PairedShare pairedShare(int n, const std::function<void()>& prepare, const std::function<void()>& fn,
                               const std::function<void()>& floor) {
    const auto [a, b] = pairMicros(n, prepare, fn, floor);
    std::vector<double> shares(a.size());
    for (size_t i = 0; i < a.size(); ++i)
        shares[i] = a[i] - b[i];
    return {median(a), median(b), median(std::move(shares))};
}

// A figure and its floor measured in alternating turns, round after round, and how steady their
// ratio is from round to round.
struct PairedRounds {
    double micros = 0, floorMicros = 0; // medians over every run
    double ratio = 0;                   // the median round's ratio
    double lowest = 0, highest = 0;     // the lowest and highest round's ratio
    int rounds = 0, perRound = 0;
};

// rounds rounds of n pairs each (pairMicros: the figure and the floor run next to each other, in
// alternating order). A pair's two runs see the same load, so each pair gives a ratio; a round's
// ratio is the median of its pairs', and the figure's the median round's. The spread of the
// rounds shows how much the machine's load leaves of it. prepare runs before each pair (not timed):
// the state the figure's work must start from (a window not yet opened).
inline PairedRounds pairedRounds(int rounds, int n, const std::function<void()>& prepare,
                                 const std::function<void()>& fn, const std::function<void()>& floor) {
    PairedRounds out;
    out.rounds = rounds;
    out.perRound = n;
    std::vector<double> ratios, figures, floors;
    for (int r = 0; r < rounds; ++r) {
        const auto [a, b] = pairMicros(n, prepare, fn, floor);
        std::vector<double> pairs(a.size());
        for (size_t i = 0; i < a.size(); ++i)
            pairs[i] = a[i] / b[i];
        ratios.push_back(median(pairs));
        figures.insert(figures.end(), a.begin(), a.end());
        floors.insert(floors.end(), b.begin(), b.end());
    }
    out.micros = median(figures);
    out.floorMicros = median(floors);
    out.ratio = median(ratios);
    out.lowest = *std::min_element(ratios.begin(), ratios.end());
    out.highest = *std::max_element(ratios.begin(), ratios.end());
    return out;
}

// The same without a preparation.
inline PairedRounds pairedRounds(int rounds, int n, const std::function<void()>& fn,
                                 const std::function<void()>& floor) {
    return pairedRounds(
        rounds, n, [] {}, fn, floor);
}

// A stake's text read as the whole number it holds, digit by digit: the least a count can do.
inline long long bareNumber(const QString& text) {
    long long n = 0;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9') n = n * 10 + (c.unicode() - u'0');
    return n;
}

// The least a rule's count of a ticket can do: every text read as a number and summed.
inline long long bareSum(const QStringList& texts) {
    long long sum = 0;
    for (const QString& t : texts)
        sum += bareNumber(t);
    return sum;
}

// One line per figure: what, the figure, the target and whether it is met. A ceiling that is not
// met says how much of it the figure's floor, when known, takes alone: a floor at or above it is
// the least the work can cost, not the terminal's share.
inline void report(const char* what, double micros, double targetMicros, double floorMicros = 0) {
    std::printf("%-58s %10.1f us   target < %8.0f us   %s", what, micros, targetMicros,
                micros < targetMicros ? "met" : "NOT MET");
    if (micros >= targetMicros && floorMicros > 0)
        std::printf(" (the floor alone is %.0f%% of it)", 100 * floorMicros / targetMicros);
    std::printf("\n");
    std::fflush(stdout);
}

// A figure against its floor measured in the same run: the figure's line (with its own target when
// given), the floor's line and the ratio's line with the target on the ratio.
inline void reportAgainstFloor(const char* what, double micros, const char* floorWhat, double floorMicros,
                               double targetRatio, double targetMicros = 0) {
    if (targetMicros > 0)
        report(what, micros, targetMicros, floorMicros);
    else
        std::printf("%-58s %10.1f us\n", what, micros);
    std::printf("  floor: %-50s %10.1f us\n", floorWhat, floorMicros);
    const double ratio = micros / floorMicros;
    std::printf("  %-56s %10.2f x    target < %8.2f x    %s\n", "ratio to the floor", ratio, targetRatio,
                ratio < targetRatio ? "met" : "NOT MET");
    std::fflush(stdout);
}

// A part of a figure that is judged where the operator meets it (a rule inside a screen's key
// or click): shown with its floor and their ratio, and the figure that judges it named.
inline void reportPart(const char* what, double micros, const char* floorWhat, double floorMicros,
                       const char* judgedBy) {
    std::printf("%-58s %10.3f us\n", what, micros);
    std::printf("  floor: %-50s %10.3f us\n", floorWhat, floorMicros);
    std::printf("  %-56s %10.2f x    judged by %s\n", "ratio to the floor", micros / floorMicros, judgedBy);
    std::fflush(stdout);
}

// The same for a figure measured in rounds: the ratio is the median round's, and a last line gives
// the spread of the rounds' ratios.
inline void reportAgainstFloor(const char* what, const PairedRounds& m, const char* floorWhat,
                               double targetRatio, double targetMicros = 0) {
    if (targetMicros > 0)
        report(what, m.micros, targetMicros, m.floorMicros);
    else
        std::printf("%-58s %10.1f us\n", what, m.micros);
    std::printf("  floor: %-50s %10.1f us\n", floorWhat, m.floorMicros);
    std::printf("  %-56s %10.2f x    target < %8.2f x    %s\n", "ratio to the floor (median round)", m.ratio,
                targetRatio, m.ratio < targetRatio ? "met" : "NOT MET");
    char spread[80];
    std::snprintf(spread, sizeof spread, "spread over %d rounds of %d pairs", m.rounds, m.perRound);
    std::printf("  %-56s %5.2f - %.2f x\n", spread, m.lowest, m.highest);
    std::fflush(stdout);
}

// A whole operation against its floor (the same server calls made bare, or the least the operation
// must do) measured in the same run: the whole, the floor, the terminal's own share (pairedShare)
// and the ratio. The target is the share's; none where targetMicros is 0 (a share that holds work
// judged against a fuller floor).
inline void reportOverFloor(const char* what, const PairedShare& m, const char* floorWhat,
                            double targetMicros) {
    std::printf("%-58s %10.1f us\n", what, m.micros);
    std::printf("  floor: %-50s %10.1f us\n", floorWhat, m.floorMicros);
    const char* share = "  terminal side (whole - floor, pair by pair)";
    if (targetMicros > 0)
        report(share, m.shareMicros, targetMicros);
    else
        std::printf("%-58s %10.1f us\n", share, m.shareMicros);
    std::printf("  %-56s %10.2f x\n", "ratio to the floor", m.micros / m.floorMicros);
    std::fflush(stdout);
}

// A figure shown for context, without a target.
inline void info(const char* what, double micros) {
    std::printf("%-58s %10.1f us\n", what, micros);
    std::fflush(stdout);
}

#ifdef QT_WIDGETS_LIB
// Runs a benchmark of the terminal's windows and returns its exit code: a terminal of the demo
// outlet installed on this executable's copy of the reference server, with scripted message boxes;
// prepare runs on it before the login (registering the windows that the benchmark opens), run after
// it. The copy of the server is dropped afterwards.
inline int
onTerminal(int argc, char** argv, const std::function<void()>& prepare,
           const std::function<int(testsupport::TerminalFixture&, testsupport::ScriptedDialogs&)>& run) {
    QApplication qt(argc, argv);
    testsupport::ScriptedDialogs boxes;
    testsupport::InstallDialogs use(boxes);
    int rc = 0;
    {
        testsupport::TerminalFixture t;
        prepare();
        t.logIn();
        rc = run(t, boxes);
    }
    testsupport::RefServer::dropAll();
    return rc;
}
// The same with the server's and the terminal's clocks set to start before the windows are
// registered.
inline int
onTerminal(int argc, char** argv, const QDateTime& start, const std::function<void()>& registerScreens,
           const std::function<int(testsupport::TerminalFixture&, testsupport::ScriptedDialogs&)>& run) {
    return onTerminal(
        argc, argv,
        [&] {
            testsupport::RefServer::get().setClock(start);
            os::Clock::freeze(start);
            registerScreens();
        },
        run);
}
#endif

} // namespace bench
