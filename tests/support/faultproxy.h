// A proxy between the terminal and the reference server that cuts the link where a test tells it.
#pragma once

#include <QByteArray>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace testsupport {

// A loopback TCP proxy between the terminal and the reference server that a test tells where to
// cut the link: before a call reaches the server, after the server committed it (its answer never
// arrives), or in the middle of the answer. It runs on a thread of its own, so it forwards while
// the terminal waits inside a blocking database call. Calls are recognised by a marker in what the
// terminal sends (a procedure name: "TER_buy").
class FaultProxy {
public:
    enum class Cut {
        BeforeCall,  // the call never reaches the server
        AfterCommit, // the server runs and commits it; the answer is lost
        MidAnswer,   // half of the answer arrives, then the link goes
        // The link goes silent, with no reset: the connection stays up and nothing more arrives.
        Silent,          // the call never reaches the server
        SilentMidAnswer, // half of the answer arrives
    };

    explicit FaultProxy(int targetPort);
    ~FaultProxy();
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    int port() const { return port_; }
    // Cuts the link at the next call that carries marker (once).
    void arm(Cut cut, const QByteArray& marker);
    bool fired() const { return fired_; }
    // Takes the link down (every connection closed, new ones refused at once) or brings it back.
    void setDown(bool down);

private:
    struct Pipe;
    void acceptLoop();
    void run(std::shared_ptr<Pipe> p);

    int target_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false}, down_{false}, fired_{false};
    std::mutex mutex_;
    Cut cut_ = Cut::BeforeCall;
    QByteArray marker_; // empty: not armed
    std::vector<std::shared_ptr<Pipe>> pipes_;
    std::vector<std::thread> threads_;
    std::thread acceptor_;
};

} // namespace testsupport
