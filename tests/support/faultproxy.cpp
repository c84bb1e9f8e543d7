// The fault proxy: the PostgreSQL messages read as they pass, so that a cut lands before, after or
// inside a call.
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

quint32 be32(const QByteArray& d, qsizetype at) {
    return (quint32(quint8(d[at])) << 24) | (quint32(quint8(d[at + 1])) << 16) |
           (quint32(quint8(d[at + 2])) << 8) | quint32(quint8(d[at + 3]));
}

int be16(const QByteArray& d, qsizetype at) {
    return (int(quint8(d[at])) << 8) | int(quint8(d[at + 1]));
}

// What a chunk of the server's answer holds, read message by message (a type byte and a length):
// a data row, a completed command, and a "ready for query" with no transaction open, which the
// server sends once a call has been committed (autocommitted, or by its COMMIT).
struct Answer {
    bool dataRow = false, complete = false, readyIdle = false;
};
// Commands that only prepare a call or open its transaction: the call itself completes later.
bool preparatory(const QByteArray& tag) {
    return tag.startsWith("PREPARE") || tag.startsWith("BEGIN") || tag.startsWith("DEALLOCATE");
}
Answer read(const QByteArray& data) {
    Answer a;
    qsizetype i = 0;
    while (i + 5 <= data.size()) {
        const char type = data[i];
        const quint32 len = be32(data, i + 1);
        if (type == 'D') a.dataRow = true;
        if (type == 'C' && !preparatory(data.mid(i + 5, 12))) a.complete = true;
        if (type == 'Z' && i + 5 < data.size() && data[i + 5] == 'I') a.readyIdle = true;
        if (len < 4) break;
        i += 1 + len;
    }
    return a;
}

// The calls of the extended protocol in a chunk of what the client sent, read message by message:
// the statements it prepares (Parse: name and SQL) and the runs of prepared statements (Bind: the
// statement's name and its values, written out as SQL text would quote them, so that a marker
// finds a value whether it travels in the SQL or beside it).
struct Request {
    struct Prepared {
        QByteArray name, sql;
    };
    struct Run {
        QByteArray statement, values;
    };
    std::vector<Prepared> prepared;
    std::vector<Run> runs;
};
Request readRequest(const QByteArray& data) {
    Request r;
    const auto text = [&](qsizetype& at, qsizetype end) {
        const qsizetype zero = data.indexOf('\0', at);
        const qsizetype stop = zero < 0 || zero > end ? end : zero;
        const QByteArray t = data.mid(at, stop - at);
        at = stop + 1;
        return t;
    };
    qsizetype i = 0;
    while (i + 5 <= data.size()) {
        const char type = data[i];
        const quint32 len = be32(data, i + 1);
        if (len < 4 || i + 1 + qsizetype(len) > data.size()) break;
        const qsizetype end = i + 1 + len;
        qsizetype at = i + 5;
        if (type == 'P') {
            Request::Prepared p;
            p.name = text(at, end);
            p.sql = text(at, end);
            r.prepared.push_back(p);
        } else if (type == 'B') {
            Request::Run run;
            text(at, end); // the portal
            run.statement = text(at, end);
            if (at + 2 <= end) {
                at += 2 + 2 * be16(data, at); // the values' formats
                const int values = at + 2 <= end ? be16(data, at) : 0;
                at += 2;
                for (int v = 0; v < values && at + 4 <= end; ++v) {
                    const qint32 n = qint32(be32(data, at));
                    at += 4;
                    if (!run.values.isEmpty()) run.values += ", ";
                    if (n < 0) {
                        run.values += "NULL";
                        continue;
                    }
                    run.values += '\'' + data.mid(at, n) + '\'';
                    at += n;
                }
            }
            r.runs.push_back(run);
        }
        i = end;
    }
    return r;
}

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
    bool completed = false; // the server has completed the marked call since
    QByteArray statement;   // the prepared statement of the marked call, once prepared
    bool silent = false;    // the link went silent: what the client sends is taken and dropped
    char buf[65536];
    while (!p->closed && !stop_) {
        if (silent) {
            pollfd fd{p->client, POLLIN, 0};
            if (::poll(&fd, 1, 100) <= 0) continue;
            if (::recv(p->client, buf, sizeof buf, 0) <= 0) break;
            continue;
        }
        pollfd fds[2] = {{p->client, POLLIN, 0}, {p->server, POLLIN, 0}};
        if (::poll(fds, 2, 100) <= 0) continue;
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::recv(p->client, buf, sizeof buf, 0);
            if (n <= 0) break;
            const QByteArray data = QByteArray::fromRawData(buf, n);
            {
                std::lock_guard lock(mutex_);
                // A call prepared once is later run by its statement's name alone.
                bool marked = !marker_.isEmpty() && data.contains(marker_);
                if (!marker_.isEmpty()) {
                    const Request r = readRequest(data);
                    for (const Request::Prepared& prepared : r.prepared)
                        if (prepared.sql.contains(marker_)) statement = prepared.name;
                    for (const Request::Run& run : r.runs)
                        marked = marked || run.values.contains(marker_) ||
                                 (!statement.isEmpty() && run.statement == statement);
                }
                if (marked) {
                    armedHere = true;
                    if (cut_ == Cut::BeforeCall || cut_ == Cut::Silent) {
                        marker_.clear();
                        fired_ = true;
                        if (cut_ == Cut::BeforeCall) break;
                        silent = true;
                        continue;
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
                const Answer a = read(QByteArray::fromRawData(buf, n));
                if ((cut_ == Cut::MidAnswer || cut_ == Cut::SilentMidAnswer) && !marker_.isEmpty() &&
                    a.dataRow) {
                    marker_.clear();
                    fired_ = true;
                    sendAll(p->client, buf, n / 2);
                    if (cut_ == Cut::MidAnswer) break;
                    silent = true;
                    continue;
                }
                completed = completed || a.complete;
                if (cut_ == Cut::AfterCommit && !marker_.isEmpty() && completed && a.readyIdle) {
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
