#include "httpdownload.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <memory>

namespace media {

namespace {

// Starts the GET and returns once the whole answer is in (or failed), the message queue running
// meanwhile.
std::unique_ptr<QNetworkReply> get(QNetworkAccessManager& net, const QUrl& url, int timeoutMs) {
    QNetworkRequest request(url);
    request.setRawHeader("Range", "bytes=0-");
    request.setTransferTimeout(timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    std::unique_ptr<QNetworkReply> reply(net.get(request));
    if (!reply->isFinished()) {
        QEventLoop wait;
        QObject::connect(reply.get(), &QNetworkReply::finished, &wait, &QEventLoop::quit);
        wait.exec();
    }
    return reply;
}

} // namespace

void HttpDownload::runQueue() {
    if (pump)
        pump();
    else
        QCoreApplication::processEvents();
}

HttpDownload::Result HttpDownload::DownloadFile(const QUrl& url, const QString& target) {
    Result r;
    runQueue();
    QNetworkAccessManager net;
    const std::unique_ptr<QNetworkReply> reply = get(net, url, timeoutMs);
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A connection that closed early still hands over what came; anything else is a failure.
    const bool cutShort = reply->error() == QNetworkReply::RemoteHostClosedError ||
                          reply->error() == QNetworkReply::OperationCanceledError ||
                          reply->error() == QNetworkReply::TimeoutError;
    if ((reply->error() != QNetworkReply::NoError && !(cutShort && length.isValid() && status / 100 == 2)) ||
        (status != 200 && status != 206)) {
        r.error = reply->errorString();
        QFile::remove(target);
        return r;
    }
    bool ok = false;
    r.total = length.toLongLong(&ok);
    if (!ok || r.total < 0) {
        r.error = QStringLiteral("The server did not say the size of the file.");
        QFile::remove(target);
        return r;
    }
    runQueue();
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        r.error = file.errorString();
        QFile::remove(target);
        return r;
    }
    for (;;) {
        const QByteArray chunk = reply->read(kChunk);
        if (chunk.isEmpty()) break;
        if (file.write(chunk) != chunk.size()) {
            r.error = file.errorString();
            file.close();
            QFile::remove(target);
            return r;
        }
        r.received += chunk.size();
        if (progress) progress(r.received, r.total);
        runQueue();
    }
    file.close();
    if (r.received != r.total) {
        r.outcome = Truncated;
        QFile::remove(target);
        return r;
    }
    r.outcome = Complete;
    return r;
}

std::optional<QByteArray> HttpDownload::fetch(const QUrl& url, qint64 maxBytes, QString* error) {
    QNetworkAccessManager net;
    const std::unique_ptr<QNetworkReply> reply = get(net, url, timeoutMs);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || (status != 200 && status != 206)) {
        if (error) *error = reply->errorString();
        return std::nullopt;
    }
    const QByteArray body = reply->read(maxBytes + 1);
    if (body.size() > maxBytes) {
        if (error) *error = QStringLiteral("The answer is longer than expected.");
        return std::nullopt;
    }
    return body;
}

} // namespace media
