#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <functional>

namespace testsupport {

// A web server on loopback for download tests: each path answers its body whole, as a range
// answer ("206", "Content-Length" and "Content-Range" of the whole file), or cut short after a
// number of bytes while its "Content-Length" still names the whole; any other path answers 404.
// Every request head is kept, and a hook may run when a request comes, before it is answered.
class LocalHttp {
public:
    LocalHttp() {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] { accept(); });
    }

    void serve(const QString& path, const QByteArray& body, qsizetype cutAfter = -1) {
        files_[path] = {body, cutAfter};
    }
    QUrl url(const QString& path) const {
        return QUrl(QString("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
    }
    // The request heads received, in order.
    const QList<QByteArray>& requests() const { return requests_; }
    // The paths asked for, in order.
    QStringList paths() const {
        QStringList out;
        for (const QByteArray& r : requests_)
            out << QString::fromLatin1(r.split(' ').value(1));
        return out;
    }
    std::function<void(const QString& path)> onRequest;

private:
    struct File {
        QByteArray body;
        qsizetype cutAfter;
    };

    void accept() {
        while (QTcpSocket* s = server_.nextPendingConnection()) {
            auto* head = new QByteArray;
            QObject::connect(s, &QTcpSocket::disconnected, s, [s, head] {
                delete head;
                s->deleteLater();
            });
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, head] {
                head->append(s->readAll());
                if (!head->contains("\r\n\r\n")) return;
                const QByteArray request = head->left(head->indexOf("\r\n\r\n"));
                head->clear();
                requests_ << request;
                const QString path = QString::fromLatin1(request.split(' ').value(1));
                if (onRequest) onRequest(path);
                answer(s, path);
            });
        }
    }

    void answer(QTcpSocket* s, const QString& path) {
        const auto it = files_.constFind(path);
        if (it == files_.constEnd()) {
            s->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            s->disconnectFromHost();
            return;
        }
        const QByteArray& body = it->body;
        QByteArray out = "HTTP/1.1 206 Partial Content\r\nContent-Type: application/octet-stream\r\n";
        out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        if (!body.isEmpty())
            out += "Content-Range: bytes 0-" + QByteArray::number(body.size() - 1) + "/" +
                   QByteArray::number(body.size()) + "\r\n";
        out += "Connection: close\r\n\r\n";
        out += it->cutAfter >= 0 ? body.left(it->cutAfter) : body;
        s->write(out);
        s->disconnectFromHost();
    }

    QTcpServer server_;
    QMap<QString, File> files_;
    QList<QByteArray> requests_;
};

} // namespace testsupport
