// The wire log's relay: a thread that forwards both ways and reads the client's messages as they
// pass.
#include "wirelog.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// Relays bytes between loopback clients and one server, logging the round trips found in what the
// clients send. The constructor listens and starts the thread; run polls the sockets, gives client
// bytes to parse, then passes them on with sendAll. The log is shared with take under the mutex,
// and stop_ with the wake pipe ends the thread. Setup and protocol failures abort the process
// through die.
[[noreturn]] void die(const char* what) {
    std::perror(what);
    std::abort();
}

// The caller must hold at + 4 bytes. The cast to quint8 stops a negative char from spreading its
// sign over the higher bytes.
quint32 be32(const std::string& s, size_t at) {
    return quint32(quint8(s[at])) << 24 | quint32(quint8(s[at + 1])) << 16 | quint32(quint8(s[at + 2])) << 8 |
           quint32(quint8(s[at + 3]));
}

bool sendAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        // send may take only part of the data, so the loop moves on by k. MSG_NOSIGNAL turns a
        // closed peer into a false result instead of a SIGPIPE that ends the process.
        const ssize_t k = ::send(fd, p, n, MSG_NOSIGNAL);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return false;
        p += k;
        n -= size_t(k);
    }
    return true;
}

int connectTo(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found)
        die("wirelog: server address");
    int fd = -1;
    // Tries the resolved addresses in order until one connects; a failed socket is closed and fd
    // returns to -1 so the loop goes on.
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd >= 0 && ::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    if (fd < 0) die("wirelog: connect to the server");
    return fd;
}

// One client and its connection to the server; pending holds the client's bytes not yet parsed.
struct Link {
    int client;
    int server;
    std::string pending;
    bool startup = true;
    QStringList exchange; // what the extended-protocol messages since the last Sync do
};

// Splits what the client sent into messages and records those that each make one round trip.
void parse(Link& l, QStringList& out) {
    for (;;) {
        if (l.startup) { // untyped: length, then a code (SSL, GSS or cancel request, or the startup)
            if (l.pending.size() < 8) return;
            const quint32 len = be32(l.pending, 0);
            if (len < 8) die("wirelog: a startup message shorter than its header");
            if (l.pending.size() < len) return;
            const quint32 code = be32(l.pending, 4);
            l.pending.erase(0, len);
            // After one of these three codes the next message is untyped again, so startup stays
            // true; any other code means typed messages follow.
            if (code != 80877103 && code != 80877104 && code != 80877102) l.startup = false;
            continue;
        }
        if (l.pending.size() < 5) return;
        const quint32 len = be32(l.pending, 1);
        if (len < 4) die("wirelog: a message shorter than its header");
        // The length counts itself but not the type byte: a query of 8 characters plus its zero
        // has length 13 and takes 14 bytes. A partial message waits in pending for the next recv.
        if (l.pending.size() < 1 + size_t(len)) return;
        const char* body = l.pending.data() + 5;
        switch (l.pending[0]) {
        case 'Q':
            out << QString::fromUtf8(body, qsizetype(strnlen(body, len - 4)));
            break;
        case 'P':
            l.exchange << QStringLiteral("PARSE");
            break;
        case 'B':
            l.exchange << QStringLiteral("BIND");
            break;
        case 'S':
            // Sync closes the exchange as one entry: P, B, S gives "PARSE BIND", and S alone gives
            // "SYNC".
            out << (l.exchange.isEmpty() ? QStringLiteral("SYNC") : l.exchange.join(' '));
            l.exchange.clear();
            break;
        }
        l.pending.erase(0, 1 + size_t(len));
    }
}

} // namespace

WireLog::WireLog(const QString& serverHost, int serverPort)
    : serverHost_(serverHost.toStdString()), serverPort_(serverPort) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) die("wirelog: socket");
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    at.sin_port = 0;
    socklen_t size = sizeof at;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&at), &size) != 0)
        die("wirelog: listen");
    port_ = ntohs(at.sin_port);
    if (::pipe(wake_) != 0) die("wirelog: pipe");
    // Started last, because run uses the listener and the wake pipe at once.
    thread_ = std::thread([this] { run(); });
}

WireLog::~WireLog() {
    stop_ = true;
    // poll waits without a timeout, so the flag alone would go unnoticed; the byte wakes it. The
    // descriptors are closed after join, when the thread no longer polls them.
    if (::write(wake_[1], "x", 1) != 1) die("wirelog: wake");
    thread_.join();
    ::close(wake_[0]);
    ::close(wake_[1]);
    ::close(listener_);
}

QStringList WireLog::take() {
    std::lock_guard<std::mutex> lock(mutex_);
    QStringList out;
    out.swap(log_);
    return out;
}

void WireLog::run() {
    std::vector<Link> links;
    char buf[65536];
    while (!stop_) {
        std::vector<pollfd> fds{{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        for (const Link& l : links) {
            // Link i has its client at 2 + 2 * i and its server at 3 + 2 * i, after the two fixed
            // entries.
            fds.push_back({l.client, POLLIN, 0});
            fds.push_back({l.server, POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            die("wirelog: poll");
        }
        if (fds[0].revents) break;
        const size_t polled = links.size();
        std::vector<bool> dead(polled, false);
        for (size_t i = 0; i < polled; ++i) {
            Link& l = links[i];
            if (fds[2 + 2 * i].revents) { // the client: recorded before it reaches the server
                const ssize_t n = ::recv(l.client, buf, sizeof buf, 0);
                if (n > 0) {
                    {
                        // Logging before sending means that a caller who has its reply finds the
                        // entry in take.
                        std::lock_guard<std::mutex> lock(mutex_);
                        l.pending.append(buf, size_t(n));
                        parse(l, log_);
                    }
                    dead[i] = !sendAll(l.server, buf, size_t(n));
                } else {
                    dead[i] = true;
                }
            }
            if (!dead[i] && fds[3 + 2 * i].revents) {
                const ssize_t n = ::recv(l.server, buf, sizeof buf, 0);
                dead[i] = n <= 0 || !sendAll(l.client, buf, size_t(n));
            }
        }
        // Erasing from the back keeps the indexes still to visit in step with dead.
        for (size_t i = polled; i-- > 0;)
            if (dead[i]) {
                ::close(links[i].client);
                ::close(links[i].server);
                links.erase(links.begin() + long(i));
            }
        // Accepted after the loops, since a new link has no entry in fds until the next pass.
        if (fds[1].revents & POLLIN) {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client >= 0) links.push_back({client, connectTo(serverHost_, serverPort_), {}, true, {}});
        }
    }
    for (const Link& l : links) {
        ::close(l.client);
        ::close(l.server);
    }
}
