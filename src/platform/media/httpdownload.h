#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace media {

// The HTTP transfer of the software update: one GET of the whole file ("Range: bytes=0-"), waited
// for while the message queue runs, its size from "Content-Length", then the body written to the
// target in chunks of at most 1024 bytes with the progress reported and the queue run after each.
// A failed or short download leaves no target file behind (an older file of that name is replaced
// or removed either way).
class HttpDownload {
public:
    static constexpr int kChunk = 1024;

    enum Outcome {
        Complete,
        Truncated, // fewer bytes came than "Content-Length" announced
        Failed     // no connection, an HTTP error, no usable "Content-Length", a file not written
    };
    struct Result {
        Outcome outcome = Failed;
        qint64 total = 0, received = 0;
        QString error; // what went wrong, for Failed
    };

    // After each chunk: the bytes received so far and the total.
    std::function<void(qint64 received, qint64 total)> progress;
    // Lets the message queue run once; QCoreApplication::processEvents unless set.
    std::function<void()> pump;
    // Milliseconds a transfer may stall before it fails (installation setting "update/timeout_ms").
    int timeoutMs = 30000;

    Result DownloadFile(const QUrl& url, const QString& target);

    // A small file fetched whole (the signature published beside the update): nothing when the
    // transfer failed or the body is longer than maxBytes; `error` says why.
    std::optional<QByteArray> fetch(const QUrl& url, qint64 maxBytes, QString* error = nullptr);

private:
    void runQueue();
};

} // namespace media
