// A web server on loopback with scripted answers, for the download and update tests.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>

namespace testsupport {

// A web server on loopback for download tests. Each path has its answer: by default its body whole
// as a range answer ("206", "Content-Length" and "Content-Range" of the whole). An answer may also
// carry another status and more header lines, leave its length out, be cut short, come paced (a
// piece, then a pause), or end in a made-up body of any size that is written only as the socket
// drains, so that even a huge one is never held in memory here. Any other path answers 404. Every
// request head is kept, the body bytes handed to the sockets are counted per path, and a hook may
// run when a request comes, before it is answered.
class LocalHttp {
public:
    struct Answer {
        QByteArray status = "206 Partial Content";
        QList<QByteArray> headers; // more header lines, without their CR LF
        QByteArray body;
        qint64 madeUp = 0;    // bytes of a made-up body after `body`
        bool length = true;   // "Content-Length" (and for a 206 "Content-Range") of the whole
        qint64 cutAfter = -1; // the connection closes after this many body bytes
        qint64 piece = 0;     // paced: this many body bytes at a time...
        int pauseMs = 0;      // ...this far apart
    };
    using Responder = std::function<Answer(const QByteArray& requestHead)>;

    LocalHttp() {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] { accept(); });
    }

    void serve(const QString& path, const QByteArray& body, qsizetype cutAfter = -1) {
        Answer a;
        a.body = body;
        a.cutAfter = cutAfter;
        answer(path, a);
    }
    void answer(const QString& path, const Answer& a) {
        responders_[path] = [a](const QByteArray&) { return a; };
    }
    // The answer made from the request, for a server that answers by what it was asked.
    void answerBy(const QString& path, Responder r) { responders_[path] = std::move(r); }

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
    // The body bytes of a path's answers handed to the sockets so far.
    qint64 sent(const QString& path) const { return sent_.value(path); }
    std::function<void(const QString& path)> onRequest;

private:
    struct Sending {
        QPointer<QTcpSocket> socket;
        QString path;
        Answer answer;
        qint64 toSend = 0, done = 0;
        bool closing = false;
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
                respond(s, path, request);
            });
        }
    }

    void respond(QTcpSocket* s, const QString& path, const QByteArray& request) {
        const auto it = responders_.constFind(path);
        if (it == responders_.constEnd()) {
            s->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            s->disconnectFromHost();
            return;
        }
        const Answer a = it.value()(request);
        const qint64 whole = a.body.size() + a.madeUp;
        QByteArray out = "HTTP/1.1 " + a.status + "\r\nContent-Type: application/octet-stream\r\n";
        if (a.length) {
            out += "Content-Length: " + QByteArray::number(whole) + "\r\n";
            if (a.status.startsWith("206") && whole > 0)
                out += "Content-Range: bytes 0-" + QByteArray::number(whole - 1) + "/" +
                       QByteArray::number(whole) + "\r\n";
        }
        for (const QByteArray& h : a.headers)
            out += h + "\r\n";
        out += "Connection: close\r\n\r\n";
        s->write(out);
        auto st = std::make_shared<Sending>();
        st->socket = s;
        st->path = path;
        st->answer = a;
        st->toSend = a.cutAfter >= 0 ? std::min(a.cutAfter, whole) : whole;
        if (a.pauseMs <= 0) QObject::connect(s, &QTcpSocket::bytesWritten, s, [this, st] { pump(st); });
        pump(st);
    }

    // Hands the socket the next bytes of the body while its own buffer is short.
    void pump(const std::shared_ptr<Sending>& st) {
        QTcpSocket* s = st->socket;
        if (!s || s->state() != QAbstractSocket::ConnectedState || st->closing) return;
        const Answer& a = st->answer;
        while (st->done < st->toSend && s->bytesToWrite() < 256 * 1024) {
            const qint64 n = std::min<qint64>(a.piece > 0 ? a.piece : 64 * 1024, st->toSend - st->done);
            s->write(bodyBytes(a, st->done, n));
            st->done += n;
            sent_[st->path] += n;
            if (a.pauseMs > 0 && st->done < st->toSend) {
                QTimer::singleShot(a.pauseMs, s, [this, st] { pump(st); });
                return;
            }
        }
        if (st->done >= st->toSend) {
            st->closing = true;
            s->disconnectFromHost();
        }
    }

    static QByteArray bodyBytes(const Answer& a, qint64 from, qint64 n) {
        static const QByteArray pattern = [] {
            QByteArray p(64 * 1024, '\0');
            for (qsizetype i = 0; i < p.size(); ++i)
                p[i] = char((i * 131 + 7) & 0xff);
            return p;
        }();
        QByteArray out;
        out.reserve(n);
        for (qint64 at = from; at < from + n;) {
            if (at < a.body.size()) {
                const qint64 k = std::min<qint64>(a.body.size() - at, from + n - at);
                out += a.body.mid(at, k);
                at += k;
            } else {
                const qint64 offset = (at - a.body.size()) % pattern.size();
                const qint64 k = std::min<qint64>(pattern.size() - offset, from + n - at);
                out += pattern.mid(offset, k);
                at += k;
            }
        }
        return out;
    }

    QTcpServer server_;
    QMap<QString, Responder> responders_;
    QList<QByteArray> requests_;
    QMap<QString, qint64> sent_;
};

} // namespace testsupport
