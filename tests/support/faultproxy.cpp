#include "faultproxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {

namespace {

// The server's "ready for query" message when no transaction is open: what it sends once a call
// has been committed (autocommitted, or by its COMMIT).
const QByteArray kReadyIdle("Z\0\0\0\x05I", 6);

int connectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(quint16(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

bool sendAll(int fd, const char* data, qsizetype n) {
    while (n > 0) {
        const ssize_t w = ::send(fd, data, size_t(n), MSG_NOSIGNAL);
        if (w <= 0) return false;
        data += w;
        n -= w;
    }
    return true;
}

} // namespace

struct FaultProxy::Pipe {
    int client = -1, server = -1;
    std::atomic<bool> closed{false};
    void close() {
        if (closed.exchange(true)) return;
        ::shutdown(client, SHUT_RDWR);
        ::shutdown(server, SHUT_RDWR);
    }
};

FaultProxy::FaultProxy(int targetPort) : target_(targetPort) {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = 0;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 64) != 0)
        throw std::runtime_error("the fault proxy cannot listen");
    socklen_t len = sizeof a;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

FaultProxy::~FaultProxy() {
    stop_ = true;
    ::shutdown(listen_, SHUT_RDWR);
    acceptor_.join();
    {
        std::lock_guard lock(mutex_);
        for (auto& p : pipes_)
            p->close();
    }
    for (std::thread& t : threads_)
        t.join();
    ::close(listen_);
}

void FaultProxy::arm(Cut cut, const QByteArray& marker) {
    std::lock_guard lock(mutex_);
    cut_ = cut;
    marker_ = marker;
    fired_ = false;
}

void FaultProxy::setDown(bool down) {
    down_ = down;
    if (!down) return;
    std::lock_guard lock(mutex_);
    for (auto& p : pipes_)
        p->close();
}

void FaultProxy::acceptLoop() {
    while (!stop_) {
        pollfd pf{listen_, POLLIN, 0};
        if (::poll(&pf, 1, 100) <= 0) continue;
        const int c = ::accept(listen_, nullptr, nullptr);
        if (c < 0) continue;
        if (down_) {
            ::close(c);
            continue;
        }
        const int s = connectTo(target_);
        if (s < 0) {
            ::close(c);
            continue;
        }
        auto p = std::make_shared<Pipe>();
        p->client = c;
        p->server = s;
        std::lock_guard lock(mutex_);
        pipes_.push_back(p);
        threads_.emplace_back([this, p] { run(p); });
    }
}

void FaultProxy::run(std::shared_ptr<Pipe> p) {
    bool armedHere = false; // this connection carried the marked call
    char buf[65536];
    while (!p->closed && !stop_) {
        pollfd fds[2] = {{p->client, POLLIN, 0}, {p->server, POLLIN, 0}};
        if (::poll(fds, 2, 100) <= 0) continue;
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::recv(p->client, buf, sizeof buf, 0);
            if (n <= 0) break;
            const QByteArray data = QByteArray::fromRawData(buf, n);
            {
                std::lock_guard lock(mutex_);
                if (!marker_.isEmpty() && data.contains(marker_)) {
                    armedHere = true;
                    if (cut_ == Cut::BeforeCall) {
                        marker_.clear();
                        fired_ = true;
                        break;
                    }
                }
            }
            if (!sendAll(p->server, buf, n)) break;
        }
        if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::recv(p->server, buf, sizeof buf, 0);
            if (n <= 0) break;
            if (armedHere) {
                std::lock_guard lock(mutex_);
                const QByteArray data = QByteArray::fromRawData(buf, n);
                if (cut_ == Cut::MidAnswer && !marker_.isEmpty()) {
                    marker_.clear();
                    fired_ = true;
                    sendAll(p->client, buf, n / 2);
                    break;
                }
                if (cut_ == Cut::AfterCommit && !marker_.isEmpty() && data.contains(kReadyIdle)) {
                    marker_.clear();
                    fired_ = true;
                    break;
                }
            }
            if (!sendAll(p->client, buf, n)) break;
        }
    }
    p->close();
    ::close(p->client);
    ::close(p->server);
}

} // namespace testsupport
