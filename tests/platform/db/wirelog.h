// A relay between a PostgreSQL client and the server that logs each round trip a call makes, for
// tst_db.
#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <mutex>
#include <thread>

// A relay on 127.0.0.1 between a PostgreSQL client and a server that records what the client
// sends: the text of every simple query, and for every exchange of the extended protocol what it
// does: "PARSE" (a statement prepared), "BIND" (a prepared statement run), "PARSE BIND" (both at
// once), "SYNC" (neither). Each entry is one round trip, so a test sees exactly what a call costs
// on the wire.
class WireLog {
public:
    WireLog(const QString& serverHost, int serverPort);
    ~WireLog();
    WireLog(const WireLog&) = delete;
    WireLog& operator=(const WireLog&) = delete;

    // Where the client connects instead of the server.
    int port() const { return port_; }
    // What the clients sent since the last call.
    QStringList take();

private:
    void run();

    std::string serverHost_;
    int serverPort_;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    QStringList log_;
    std::thread thread_;
};
