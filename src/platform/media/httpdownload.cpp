/*
 * Downloads a URL into a device or into memory, blocking the caller in a local event loop while
 * the data is checked as it arrives. Both entry points run transfer with a different sink: drain
 * takes chunks from the reply, tests them against maxBytes, hands them to the sink and adds them
 * to the SHA-256. The outcome is settled after the loop ends, from cancelled_, the recorded stop
 * reason and the reply's own error, in that order. cancelled_ and deadline outlive a single
 * transfer, so a later one is refused at the start once either has struck.
 */
#include "httpdownload.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <algorithm>

namespace media {

void HttpDownload::cancel() {
    // Set before the abort, because handlers that run during it test the flag.
    cancelled_ = true;
    if (running_) running_->abort();
}

HttpDownload::Result HttpDownload::DownloadFile(const QUrl& url, QIODevice& to, qint64 maxBytes) {
    // A short write counts as a failure and ends the transfer with WriteFailed.
    return transfer(
        url, maxBytes, [&to](const QByteArray& chunk) { return to.write(chunk) == chunk.size(); }, true);
}

HttpDownload::Result HttpDownload::fetch(const QUrl& url, qint64 maxBytes, QByteArray& body) {
    body.clear();
    return transfer(
        url, maxBytes,
        [&body](const QByteArray& chunk) {
            body += chunk;
            return true;
        },
        false);
}

HttpDownload::Result HttpDownload::transfer(const QUrl& url, qint64 maxBytes,
                                            const std::function<bool(const QByteArray&)>& sink,
                                            bool reportProgress) {
    Result r;
    if (cancelled_) {
        r.outcome = Outcome::Cancelled;
        return r;
    }
    if (deadline.hasExpired()) {
        r.outcome = Outcome::TooSlow;
        r.error = QStringLiteral("the time for the update is over");
        return r;
    }
    QNetworkAccessManager net;
    QNetworkRequest request(url);
    request.setRawHeader("Range", "bytes=0-");
    // Named, it also keeps Qt from asking for gzip and inflating the answer behind our back.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setTransferTimeout(stallMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setMaximumRedirectsAllowed(kRedirects);
    QNetworkReply* reply = net.get(request); // owned by `net`
    // Bounds the memory a fast server can fill: Qt stops taking data from the network while the
    // buffer is full, so drain has to keep emptying it.
    reply->setReadBufferSize(kBuffer);
    running_ = reply;

    std::optional<Outcome> stopped;
    const auto stop = [&](Outcome why, const QString& text) {
        // The first reason wins. It is recorded before the abort, which finishes the reply with
        // OperationCanceledError; without it that error would be reported below as TooSlow.
        if (stopped) return;
        stopped = why;
        r.error = text;
        reply->abort();
    };
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const auto drain = [&] {
        while (!stopped && reply->bytesAvailable() > 0) {
            const QByteArray chunk = reply->read(kBuffer);
            if (chunk.isEmpty()) break;
            // Tested before the sink sees the chunk, so no byte past the limit is written: with
            // maxBytes 1000 and 900 received, a chunk of 200 is refused whole and received stays
            // 900.
            if (r.received + chunk.size() > maxBytes) {
                stop(Outcome::TooLarge, QStringLiteral("more than %1 bytes came").arg(maxBytes));
                return;
            }
            if (!sink(chunk)) {
                stop(Outcome::WriteFailed, QStringLiteral("the download could not be written"));
                return;
            }
            // Hashed only after the sink took it, so the digest and the received count cover the
            // same bytes.
            hash.addData(chunk);
            r.received += chunk.size();
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status / 100 == 3) return; // a redirect, followed or refused by the policy
        // 206 is as good as 200 here, since the request asks for a range that starts at the first
        // byte and has no end.
        if (status != 200 && status != 206) {
            stop(Outcome::HttpError, QStringLiteral("the server answered %1").arg(status));
            return;
        }
        const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
        if (!encoding.isEmpty() && encoding != "identity") {
            stop(Outcome::Compressed, QStringLiteral("the server sent it encoded as %1")
                                          .arg(QString::fromLatin1(encoding.left(40))));
            return;
        }
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid()) {
            r.total = length.toLongLong();
            if (r.total > maxBytes)
                stop(Outcome::TooLarge, QStringLiteral("the server announced %1 bytes").arg(r.total));
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, drain);
    // Starts below any byte count, so that even an empty body gets its final progress call.
    qint64 told = -1;
    if (reportProgress && progress)
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                         [this, &stopped, &told](qint64 got, qint64 total) {
                             if (stopped || cancelled_) return;
                             told = got;
                             progress(got, total);
                         });
    QTimer overall;
    overall.setSingleShot(true);
    QObject::connect(&overall, &QTimer::timeout, reply,
                     [&] { stop(Outcome::TooSlow, QStringLiteral("the time for the update is over")); });
    // A deadline that never expires reports -1 as its remaining time, which the max would turn
    // into 0 and so stop the download at once.
    if (!deadline.isForever())
        overall.start(std::chrono::milliseconds(std::max<qint64>(0, deadline.remainingTime())));

    QEventLoop wait;
    QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
    // A reply that has already finished does not signal it again, and the loop would then wait
    // without end.
    if (!reply->isFinished()) wait.exec();
    running_ = nullptr;
    if (!stopped && !cancelled_) drain(); // what came before the end, a cut-short end too

    // Comes first because cancel's abort also leaves OperationCanceledError on the reply, which
    // the later branch reads as a stall.
    if (cancelled_) {
        r.outcome = Outcome::Cancelled;
        r.error.clear();
    } else if (stopped) {
        r.outcome = *stopped;
    } else if (reply->error() == QNetworkReply::NoError) {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status != 200 && status != 206) {
            r.outcome = Outcome::HttpError;
            r.error = QStringLiteral("the server answered %1").arg(status);
        } else {
            // With 1000 bytes announced and 600 received this is Truncated; without an announced
            // length, a reply that ends without error counts as Complete.
            r.outcome = r.total >= 0 && r.received != r.total ? Outcome::Truncated : Outcome::Complete;
        }
    } else if (reply->error() == QNetworkReply::OperationCanceledError ||
               reply->error() == QNetworkReply::TimeoutError) {
        // The transfer timeout aborts the reply: no byte came for stallMs.
        r.outcome = Outcome::TooSlow;
        r.error = QStringLiteral("nothing came for %1 seconds").arg(stallMs / 1000.0);
    } else if (reply->error() == QNetworkReply::RemoteHostClosedError && r.total >= 0 &&
               r.received < r.total) {
        r.outcome = Outcome::Truncated;
    } else {
        r.outcome = Outcome::Failed;
        r.error = reply->errorString();
    }
    // Any other outcome leaves the digest unset, even though part of the data may already have
    // reached the sink.
    if (r.outcome == Outcome::Complete) {
        r.sha256 = hash.result();
        // The network tells its progress at most ten times a second: the end may not have been told.
        if (reportProgress && progress && told != r.received) progress(r.received, r.total);
    }
    return r;
}

} // namespace media
