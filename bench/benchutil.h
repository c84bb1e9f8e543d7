#pragma once

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench {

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

// One line per figure: what, the figure, the target and whether it is met.
inline void report(const char* what, double micros, double targetMicros) {
    std::printf("%-58s %10.1f us   target < %8.0f us   %s\n", what, micros, targetMicros,
                micros < targetMicros ? "met" : "NOT MET");
    std::fflush(stdout);
}

// A figure shown for context, without a target.
inline void info(const char* what, double micros) {
    std::printf("%-58s %10.1f us\n", what, micros);
    std::fflush(stdout);
}

} // namespace bench
