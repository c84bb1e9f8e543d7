// A bound on how long one test function of a program may run, one row of its data at a time: a
// test that hangs (a runaway loop, a wait for what never comes) stops the run at its bound, named
// by Qt Test's fatal message, instead of at Qt's five-minute watchdog. VX_FUNCTION_TIMEOUT names
// the bound in milliseconds; unset (a program run by hand), nothing is watched. A test program
// takes this file in as an object of its own, so that its one watch starts with the program.
//
// Qt's own bound (QTEST_FUNCTION_TIMEOUT) cannot serve: in Qt 6.4 its watchdog thread misses the
// start of a function or row that comes right after the one before (the state is set and set back
// before the thread looks), so that its clock runs on over several functions and a tight bound
// stops tests that are not slow.
#include <QTest>
#include <QtGlobal>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace testsupport {
namespace {

class FunctionWatch {
public:
    FunctionWatch() {
        bool ok = false;
        const int ms = qEnvironmentVariableIntValue("VX_FUNCTION_TIMEOUT", &ok);
        if (!ok || ms <= 0) return;
        bound_ = std::chrono::milliseconds(ms);
        thread_ = std::thread([this] { watch(); });
    }
    ~FunctionWatch() {
        if (!thread_.joinable()) return;
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    FunctionWatch(const FunctionWatch&) = delete;
    FunctionWatch& operator=(const FunctionWatch&) = delete;

private:
    void watch() {
        using Clock = std::chrono::steady_clock;
        const char* function = nullptr;
        const char* tag = nullptr;
        Clock::time_point since = Clock::now();
        std::unique_lock lock(mutex_);
        while (!wake_.wait_for(lock, kPoll, [this] { return stop_; })) {
            // The function and data row that Qt Test runs, polled: Qt keeps their names in plain
            // pointers, so a read may be one poll late, never early. A new one starts the clock.
            const char* f = QTest::currentTestFunction();
            const char* t = QTest::currentDataTag();
            if (f != function || t != tag) {
                function = f;
                tag = t;
                since = Clock::now();
            } else if (f && Clock::now() - since > bound_) {
                qFatal("ran past %lld ms, the bound on one test function of this program "
                       "(VX_FUNCTION_TIMEOUT): stopped",
                       static_cast<long long>(bound_.count()));
            }
        }
    }

    static constexpr std::chrono::milliseconds kPoll{100};
    std::chrono::milliseconds bound_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

const FunctionWatch watch;

} // namespace
} // namespace testsupport
