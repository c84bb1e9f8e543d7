#pragma once

#include "dberror.h"

#include <chrono>
#include <cstdint>

namespace db {

// How long one call may wait on a server. The drivers wait in their socket without a bound: a
// link that goes silent (the host stops answering, no reset comes) would hold the caller forever.
// While a call runs, a watcher of its own holds the call's socket and the instant it must have
// finished by; a call still running then has its socket shut down, so the driver's wait ends at
// once with a lost link and the connection is left broken, to be opened again. The time runs from
// the start of the call and starts again with every row of an answer read row by row.
class CallDeadline {
public:
    // The classic command timeout.
    static constexpr int kDefaultSeconds = 30;

    // Process-wide, installed by the program from its settings; 0 or less leaves calls unbounded.
    static void setSeconds(int seconds);
    static int seconds();

    // Arms the watcher for a call on this socket (-1: nothing to watch, as on the local file).
    explicit CallDeadline(int socket);
    ~CallDeadline();
    CallDeadline(const CallDeadline&) = delete;
    CallDeadline& operator=(const CallDeadline&) = delete;

    // The call made progress (a row came): its time starts again.
    void renew();
    // Whether the watcher cut the call.
    bool expired() const;
    // The failure a cut call reports, in place of the driver's own words for the broken socket.
    DbError error() const;

    // Runs fn as one call on the socket: a failure of a call the watcher cut is reported as
    // error(), any other as it came.
    template <typename Fn> static auto run(int socket, Fn&& fn) {
        CallDeadline deadline(socket);
        try {
            return fn();
        } catch (const DbError&) {
            if (deadline.expired()) throw deadline.error();
            throw;
        }
    }

private:
    std::uint64_t id_ = 0;
    int seconds_ = 0;
};

// The state a call cut by its deadline reports (ODBC's "timeout expired"); a lost link either way.
inline constexpr const char* kTimeoutState = "HYT00";

} // namespace db
