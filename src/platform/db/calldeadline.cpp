#include "calldeadline.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <sys/socket.h>
#include <thread>

namespace db {

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<int> installedSeconds{CallDeadline::kDefaultSeconds};

// The calls in progress and the thread that cuts the late ones. An entry leaves only when its
// call ends, under the lock the watcher cuts with, so a socket is never shut down after its call
// has returned (its number may belong to another file by then).
class Watcher {
public:
    static Watcher& get() {
        static Watcher w;
        return w;
    }

    std::uint64_t arm(int socket, Clock::duration limit) {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
        const std::uint64_t id = ++next_;
        const Clock::time_point due = Clock::now() + limit;
        calls_[id] = {socket, due, limit, false};
        // Woken only when it would sleep past this call's end: calls share one limit, so a call
        // that starts while the watcher waits for an earlier end costs no wake of its thread.
        if (due < wakeAt_) wake_.notify_one();
        return id;
    }

    void renew(std::uint64_t id) {
        std::lock_guard lock(mutex_);
        const auto it = calls_.find(id);
        if (it != calls_.end() && !it->second.expired) it->second.due = Clock::now() + it->second.limit;
    }

    bool expired(std::uint64_t id) {
        std::lock_guard lock(mutex_);
        const auto it = calls_.find(id);
        return it != calls_.end() && it->second.expired;
    }

    void disarm(std::uint64_t id) {
        std::lock_guard lock(mutex_);
        calls_.erase(id);
    }

    ~Watcher() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            wake_.notify_one();
        }
        if (thread_.joinable()) thread_.join();
    }

private:
    struct Call {
        int socket;
        Clock::time_point due;
        Clock::duration limit;
        bool expired;
    };

    void loop() {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            Clock::time_point next = Clock::time_point::max();
            const Clock::time_point now = Clock::now();
            for (auto& [id, call] : calls_) {
                if (call.expired) continue;
                if (call.due <= now) {
                    call.expired = true;
                    // Both ways: the driver's wait for the answer and any send still going end now.
                    ::shutdown(call.socket, SHUT_RDWR);
                } else if (call.due < next) {
                    next = call.due;
                }
            }
            wakeAt_ = next;
            if (next == Clock::time_point::max())
                wake_.wait(lock);
            else
                wake_.wait_until(lock, next);
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::map<std::uint64_t, Call> calls_;
    std::uint64_t next_ = 0;
    // When the watcher wakes next by itself (max: not before it is told).
    Clock::time_point wakeAt_ = Clock::time_point::max();
    bool stop_ = false;
    std::thread thread_;
};

} // namespace

void CallDeadline::setSeconds(int seconds) {
    installedSeconds = seconds;
}

int CallDeadline::seconds() {
    return installedSeconds;
}

CallDeadline::CallDeadline(int socket) : seconds_(seconds()) {
    if (socket >= 0 && seconds_ > 0) id_ = Watcher::get().arm(socket, std::chrono::seconds(seconds_));
}

CallDeadline::~CallDeadline() {
    if (id_) Watcher::get().disarm(id_);
}

void CallDeadline::renew() {
    if (id_) Watcher::get().renew(id_);
}

bool CallDeadline::expired() const {
    return id_ && Watcher::get().expired(id_);
}

DbError CallDeadline::error() const {
    return DbError(QString("The server did not answer within %1 seconds; the link to it is taken as lost.")
                       .arg(seconds_),
                   DbError::kGenericNumber, kTimeoutState);
}

} // namespace db
