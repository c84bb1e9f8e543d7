// The update's transfer and its signature check, against a web server the test runs on loopback.
#include "platform/media/httpdownload.h"
#include "platform/media/signaturecheck.h"
#include "support/localhttp.h"
#include "support/signing.h"
#include "support/testmain.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using media::HttpDownload;
using media::SignatureCheck;

namespace {

QByteArray randomBytes(qsizetype n) {
    QByteArray b(n, '\0');
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char(QRandomGenerator::global()->bounded(256));
    return b;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

} // namespace

class TestDownload : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;

private slots:
    // The whole file comes in chunks of at most 1024 bytes, each reported, over an older, longer
    // file of the same name.
    void download_chunks_data() {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<int>("chunks");
        QTest::newRow("one byte") << qsizetype(1) << 1;
        QTest::newRow("exactly three chunks") << qsizetype(3 * 1024) << 3;
        QTest::newRow("2048.5 KB") << qsizetype(2097664) << 2049;
        QTest::newRow("empty") << qsizetype(0) << 0;
    }
    void download_chunks() {
        QFETCH(qsizetype, size);
        QFETCH(int, chunks);
        testsupport::LocalHttp web;
        const QByteArray body = randomBytes(size);
        web.serve("/Rolvantaplus.exe", body);
        const QString target = tmp.filePath("update.exe");
        writeFile(target, QByteArray(size + 5000, 'x'));
        HttpDownload http;
        QList<QPair<qint64, qint64>> seen;
        int pumps = 0;
        http.progress = [&](qint64 received, qint64 total) { seen << qMakePair(received, total); };
        http.pump = [&] { ++pumps, QCoreApplication::processEvents(); };
        const HttpDownload::Result r = http.DownloadFile(web.url("/Rolvantaplus.exe"), target);
        QCOMPARE(r.outcome, HttpDownload::Complete);
        QCOMPARE(r.total, qint64(size));
        QCOMPARE(r.received, qint64(size));
        QCOMPARE(seen.size(), chunks);
        for (int i = 0; i < seen.size(); ++i) {
            QCOMPARE(seen[i].first, std::min<qint64>(qint64(i + 1) * 1024, size));
            QCOMPARE(seen[i].second, qint64(size));
        }
        QVERIFY(pumps >= chunks); // the queue runs after every chunk
        QCOMPARE(readFile(target), body);
        QCOMPARE(web.requests().size(), 1);
        QVERIFY2(web.requests()[0].contains("\r\nRange: bytes=0-"), web.requests()[0].constData());
    }

    void download_failures_data() {
        QTest::addColumn<QString>("served");
        QTest::addColumn<int>("outcome");
        QTest::newRow("cut short") << "cut" << int(HttpDownload::Truncated);
        QTest::newRow("not on the server") << "missing" << int(HttpDownload::Failed);
        QTest::newRow("server gone") << "gone" << int(HttpDownload::Failed);
    }
    // A failed or short download leaves no file, not even the older one it was to replace.
    void download_failures() {
        QFETCH(QString, served);
        QFETCH(int, outcome);
        auto web = std::make_unique<testsupport::LocalHttp>();
        const QByteArray body = randomBytes(200000);
        if (served == "cut") web->serve("/u.exe", body, 70000);
        const QUrl url = web->url("/u.exe");
        if (served == "gone") web.reset();
        const QString target = tmp.filePath("update.exe");
        writeFile(target, "older");
        HttpDownload http;
        http.timeoutMs = 5000;
        const HttpDownload::Result r = http.DownloadFile(url, target);
        QCOMPARE(int(r.outcome), outcome);
        if (outcome == HttpDownload::Truncated) {
            QCOMPARE(r.total, qint64(body.size()));
            QVERIFY(r.received < r.total);
        } else {
            QVERIFY(!r.error.isEmpty());
        }
        QVERIFY(!QFile::exists(target));
    }

    void fetch_smallFileWhole() {
        testsupport::LocalHttp web;
        web.serve("/u.exe.sig", QByteArray(64, 's'));
        web.serve("/long", QByteArray(5000, 'l'));
        HttpDownload http;
        QCOMPARE(http.fetch(web.url("/u.exe.sig"), 1024).value_or("none"), QByteArray(64, 's'));
        QString why;
        QVERIFY(!http.fetch(web.url("/long"), 1024, &why));
        QVERIFY(!why.isEmpty());
        QVERIFY(!http.fetch(web.url("/nothing"), 1024, &why));
    }

    void signature_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("outcome");
        QTest::newRow("as signed") << "" << int(SignatureCheck::Verified);
        QTest::newRow("one byte changed") << "file" << int(SignatureCheck::BadSignature);
        QTest::newRow("one byte longer") << "longer" << int(SignatureCheck::BadSignature);
        QTest::newRow("another publisher") << "other key" << int(SignatureCheck::BadSignature);
        QTest::newRow("signature cut") << "short signature" << int(SignatureCheck::BadSignature);
        QTest::newRow("no signature") << "empty signature" << int(SignatureCheck::BadSignature);
        QTest::newRow("no key installed") << "no key" << int(SignatureCheck::NoKey);
        QTest::newRow("key not base64 of a key") << "garbage key" << int(SignatureCheck::BadKey);
        QTest::newRow("an RSA key") << "rsa key" << int(SignatureCheck::BadKey);
    }
    void signature() {
        QFETCH(QString, change);
        QFETCH(int, outcome);
        testsupport::SigningKey publisher;
        QByteArray file = randomBytes(100000);
        QByteArray sig = publisher.sign(file);
        QString key = publisher.publicKey();
        if (change == "file") file[5000] = char(file[5000] ^ 1);
        if (change == "longer") file += '\0';
        if (change == "other key") key = testsupport::SigningKey().publicKey();
        if (change == "short signature") sig.chop(1);
        if (change == "empty signature") sig.clear();
        if (change == "no key") key.clear();
        if (change == "garbage key") key = "bm90IGEga2V5";
        if (change == "rsa key") key = testsupport::SigningKey("RSA", 2048).publicKey();
        const QString path = tmp.filePath("signed.exe");
        writeFile(path, file);
        QCOMPARE(int(SignatureCheck::verify(path, sig, key)), outcome);
    }

    // The publisher's tool signs what the terminal accepts, and nothing else.
    void signingTool_signsForTheTerminal() {
        const QString tool = QStringLiteral(VX_SOURCE_DIR) + "/scripts/sign-release";
        const QString keyFile = tmp.filePath("publisher.pem");
        QFile::remove(keyFile);
        QProcess keygen;
        keygen.start(tool, {"keygen", keyFile});
        QVERIFY(keygen.waitForFinished(30000));
        QCOMPARE(keygen.exitCode(), 0);
        QString key;
        for (const QByteArray& line : keygen.readAllStandardOutput().split('\n'))
            if (line.startsWith("public_key=")) key = QString::fromLatin1(line.mid(11));
        QVERIFY(!key.isEmpty());
        QCOMPARE(QFile::permissions(keyFile) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        const QString release = tmp.filePath("Rolvantaplus.exe");
        const QByteArray body = randomBytes(30000);
        writeFile(release, body);
        QProcess sign;
        sign.start(tool, {"sign", keyFile, release});
        QVERIFY(sign.waitForFinished(30000));
        QCOMPARE(sign.exitCode(), 0);
        const QByteArray sig = readFile(release + ".sig");
        QCOMPARE(sig.size(), 64);
        QCOMPARE(SignatureCheck::verify(release, sig, key), SignatureCheck::Verified);
        QByteArray other = body;
        other[0] = char(other[0] ^ 0x40);
        QCOMPARE(SignatureCheck::verifyData(other, sig, key), SignatureCheck::BadSignature);
        // A second keygen never overwrites the publisher's key.
        QProcess again;
        again.start(tool, {"keygen", keyFile});
        QVERIFY(again.waitForFinished(30000));
        QVERIFY(again.exitCode() != 0);
        QCOMPARE(SignatureCheck::verify(release, sig, key), SignatureCheck::Verified);
    }
};

VX_TEST_MAIN(TestDownload)
#include "tst_download.moc"
