#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QIODevice>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QNetworkReply;

namespace media {

// The HTTP transfers of the software update: one GET of the whole file ("Range: bytes=0-", no
// compression asked for or taken), streamed as it comes into a device or a small buffer, never held
// whole. A transfer stops as soon as its answer passes the size it may have, goes quiet for longer
// than the stall time, passes the overall deadline or is cancelled. The message queue runs while it
// waits, so the window stays live and a key can cancel it.
class HttpDownload {
public:
    // What the reply buffer may hold before the network waits for the reader.
    static constexpr qint64 kBuffer = 64 * 1024;
    // Redirects to the same server followed at most; one elsewhere is refused.
    static constexpr int kRedirects = 3;

    enum class Outcome {
        Complete,
        Truncated,   // the connection closed before "Content-Length" bytes came
        TooLarge,    // the answer announced or sent more than it may have
        Compressed,  // the answer came with a content encoding
        TooSlow,     // quiet for longer than the stall time, or past the deadline
        Cancelled,   // cancel() was called
        HttpError,   // the server answered with a status other than 200 or 206
        WriteFailed, // the device did not take the bytes
        Failed       // no connection, a redirect elsewhere or too many
    };
    struct Result {
        Outcome outcome = Outcome::Failed;
        qint64 total = -1; // "Content-Length"; -1 when the answer did not say
        qint64 received = 0;
        QByteArray sha256; // of the bytes received
        QString error;     // what went wrong, in a few words
    };

    // The network's own progress of DownloadFile: bytes received so far and "Content-Length" (-1
    // when unknown).
    std::function<void(qint64 received, qint64 total)> progress;
    // Milliseconds a transfer may go without a byte before it stops.
    int stallMs = 30000;
    // The end of every transfer of this object, however busy the line.
    QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever);

    // Streams the answer into `to`; more than maxBytes is refused.
    Result DownloadFile(const QUrl& url, QIODevice& to, qint64 maxBytes);
    // A small answer whole into `body`; more than maxBytes is refused as soon as it comes.
    Result fetch(const QUrl& url, qint64 maxBytes, QByteArray& body);

    // Stops the transfer running and every later one of this object.
    void cancel();
    bool cancelled() const { return cancelled_; }

private:
    Result transfer(const QUrl& url, qint64 maxBytes, const std::function<bool(const QByteArray&)>& sink,
                    bool reportProgress);

    bool cancelled_ = false;
    QPointer<QNetworkReply> running_;
};

} // namespace media
