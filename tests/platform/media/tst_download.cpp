// The update's transfers and its signature check, against a web server the test runs on loopback.
// The hostile packages, end to end through the start window, are in tests/app/tst_update.cpp.
#include "platform/media/httpdownload.h"
#include "platform/media/signaturecheck.h"
#include "shared/releasemanifest.h"
#include "support/localhttp.h"
#include "support/randombytes.h"
#include "support/signing.h"
#include "support/testmain.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

using media::HttpDownload;
using media::SignatureCheck;
using testsupport::randomBytes;

namespace {

// Drives HttpDownload against a LocalHttp server and SignatureCheck with freshly made keys, then
// runs the sign-release script as a process and checks its output with the same verifier. Qt Test
// pairs a slot with the _data slot of the same name and feeds it one row at a time through QFETCH,
// so column names and types must agree on both sides. Servers, downloaders and keys are local to a
// test; the temporary directory is a member, used by the signing tool's test. A file that cannot
// be opened reads as empty here, so a missing output fails the checks on its content.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces any earlier content, and the file is closed on return, so a process started afterwards
// reads all the bytes. A failed QVERIFY leaves just this helper, not the test that called it.
void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Gives the 32 raw bytes, not hex, which is the form the download result and the parsed manifest
// are compared in.
QByteArray sha256(const QByteArray& b) {
    return QCryptographicHash::hash(b, QCryptographicHash::Sha256);
}

} // namespace

class TestDownload : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;

private slots:
    // The whole file streams into the device as it comes, in pieces the network counts; the
    // request asks for the whole file and for no compression.
    void download_streams_data() {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<qint64>("piece");
        QTest::newRow("one byte") << qsizetype(1) << qint64(0);
        QTest::newRow("exactly three KB") << qsizetype(3 * 1024) << qint64(1024);
        // 2097664 bytes is 2048 KB and a half, so the size is no whole number of KB; it makes
        // three pieces of 600000 and a last one of 297664.
        QTest::newRow("2048.5 KB in pieces") << qsizetype(2097664) << qint64(600000);
        QTest::newRow("empty") << qsizetype(0) << qint64(0);
    }
    void download_streams() {
        QFETCH(qsizetype, size);
        QFETCH(qint64, piece);
        testsupport::LocalHttp web;
        const QByteArray body = randomBytes(size);
        testsupport::LocalHttp::Answer a;
        a.body = body;
        a.piece = piece;
        a.pauseMs = piece > 0 ? 150 : 0; // the network tells its progress at most ten times a second
        web.answer("/Rolvantaplus.exe", a);
        QBuffer to;
        to.open(QIODevice::WriteOnly);
        HttpDownload http;
        QList<qint64> seen;
        http.progress = [&](qint64 received, qint64 total) {
            seen << received;
            // Inside the lambda a failed comparison returns from the callback alone; the test is
            // still marked as failed while the transfer goes on.
            QCOMPARE(total, qint64(size));
        };
        const HttpDownload::Result r = http.DownloadFile(web.url("/Rolvantaplus.exe"), to, size);
        QCOMPARE(r.outcome, HttpDownload::Outcome::Complete);
        QCOMPARE(r.total, qint64(size));
        QCOMPARE(r.received, qint64(size));
        QCOMPARE(r.sha256, sha256(body));
        QCOMPARE(to.data(), body);
        // An empty body may bring no progress call at all, and last() must not be called on an
        // empty list.
        if (size > 0) {
            QCOMPARE(seen.last(), qint64(size));
            QVERIFY(std::is_sorted(seen.begin(), seen.end()));
        }
        // Both rows with pieces pass the size condition: 3072 is over 2048, and 2097664 is over
        // 1200000. That means at least three pieces, and the 150 ms pause outlasts the 100 ms
        // between reports, so more than two reports are due.
        if (piece > 0 && size > 2 * piece) QVERIFY2(seen.size() > 2, "progress comes as the pieces come");
        QCOMPARE(web.requests().size(), 1);
        // Header names are case-insensitive, so the request is lowered first; the leading line
        // break ties each match to the start of a header line.
        const QByteArray head = web.requests()[0].toLower();
        QVERIFY2(head.contains("\r\nrange: bytes=0-"), head.constData());
        QVERIFY2(head.contains("\r\naccept-encoding: identity"), head.constData());
    }

    // The stall time and the overall deadline each stop a transfer; a cancel stops it and every
    // later one of the same object.
    void download_stops_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("outcome");
        QTest::newRow("nothing comes") << "stall" << int(HttpDownload::Outcome::TooSlow);
        QTest::newRow("bytes come, too slowly") << "deadline" << int(HttpDownload::Outcome::TooSlow);
        QTest::newRow("cancelled") << "cancel" << int(HttpDownload::Outcome::Cancelled);
    }
    void download_stops() {
        QFETCH(QString, how);
        QFETCH(int, outcome);
        testsupport::LocalHttp web;
        testsupport::LocalHttp::Answer a;
        a.body = randomBytes(100000);
        // The stall row sends half the body and then pauses for 60 s, far beyond its stall time of
        // 300 ms. The other rows send a byte every 20 ms, which would take about 2000 s for the
        // whole body, so the transfer cannot complete before it is stopped.
        a.piece = how == "stall" ? 50000 : 1;
        a.pauseMs = how == "stall" ? 60000 : 20;
        web.answer("/u.exe", a);
        HttpDownload http;
        // Outside the stall row this is 60 s, so the steady bytes never trip it and the 500 ms
        // deadline is what ends the deadline row.
        http.stallMs = how == "stall" ? 300 : 60000;
        if (how == "deadline") http.deadline = QDeadlineTimer(500);
        // The cancel comes from the server's request hook, so the request is already out while
        // DownloadFile is still waiting; that is why one request is counted below.
        if (how == "cancel") web.onRequest = [&](const QString&) { http.cancel(); };
        QBuffer to;
        to.open(QIODevice::WriteOnly);
        const HttpDownload::Result r = http.DownloadFile(web.url("/u.exe"), to, 100000);
        QCOMPARE(int(r.outcome), outcome);
        QVERIFY(r.received < 100000);
        // A hash is given for a complete transfer only, so a partial one cannot be taken for the
        // file.
        QVERIFY(r.sha256.isEmpty());
        if (how == "cancel") {
            QByteArray body;
            QCOMPARE(http.fetch(web.url("/u.exe"), 100000, body).outcome, HttpDownload::Outcome::Cancelled);
            QCOMPARE(web.requests().size(), 1); // nothing more is asked for
        }
    }

    // A small answer comes whole; one longer than its limit is refused as soon as it passes it,
    // whatever it announces, and is not read to its end.
    void fetch_bounded_data() {
        QTest::addColumn<bool>("announced");
        QTest::newRow("announced") << true;
        QTest::newRow("not announced") << false;
    }
    void fetch_bounded() {
        QFETCH(bool, announced);
        testsupport::LocalHttp web;
        web.serve("/u.exe.manifest.sig", QByteArray(64, 's'));
        testsupport::LocalHttp::Answer endless;
        // 1 GiB is far above both the 1024-byte limit and the 32 MiB bound below, so reading to
        // the end would fail the test. The cast keeps the shift in 64 bits.
        endless.madeUp = qint64(1) << 30;
        endless.length = announced;
        web.answer("/long", endless);
        HttpDownload http;
        QByteArray body;
        QCOMPARE(http.fetch(web.url("/u.exe.manifest.sig"), 1024, body).outcome,
                 HttpDownload::Outcome::Complete);
        QCOMPARE(body, QByteArray(64, 's'));
        const HttpDownload::Result r = http.fetch(web.url("/long"), 1024, body);
        QCOMPARE(r.outcome, HttpDownload::Outcome::TooLarge);
        QVERIFY(body.size() <= 1024);
        // The server may have sent more than the client accepted, since socket buffers fill before
        // the closed connection is noticed. The bound allows for that and is still a 32nd of the
        // whole answer.
        QVERIFY2(web.sent("/long") < 32 * 1024 * 1024, qPrintable(QString::number(web.sent("/long"))));
        // No answer is set for this path. The same object is used again, so a refused transfer
        // must not block the next one, unlike a cancel.
        QCOMPARE(http.fetch(web.url("/nothing"), 1024, body).outcome, HttpDownload::Outcome::HttpError);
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
        QByteArray data = randomBytes(300);
        QByteArray sig = publisher.sign(data);
        QString key = publisher.publicKey();
        // Each change touches one of data, signature and key after signing, so the outcome can be
        // put down to that input. Flipping a bit, unlike writing a fixed value, is sure to change
        // the random byte.
        if (change == "file") data[50] = char(data[50] ^ 1);
        if (change == "longer") data += '\0';
        if (change == "other key") key = testsupport::SigningKey().publicKey();
        if (change == "short signature") sig.chop(1);
        if (change == "empty signature") sig.clear();
        if (change == "no key") key.clear();
        if (change == "garbage key") key = "bm90IGEga2V5";
        // A well-formed key of the wrong kind must be reported as a bad key, not as a signature
        // that fails.
        if (change == "rsa key") key = testsupport::SigningKey("RSA", 2048).publicKey();
        QCOMPARE(int(SignatureCheck::verifyData(data, sig, key)), outcome);
    }

    // The publisher's tool writes a manifest the terminal reads and a signature it accepts, and
    // its own check finds a file that does not match.
    void signingTool_signsForTheTerminal() {
        const QString tool = QStringLiteral(VX_SOURCE_DIR) + "/scripts/sign-release";
        // Returns the exit code, or -1 when the tool did not start, ran past 30 s or crashed, so
        // none of these can pass for the 0 of success.
        const auto run = [&tool](const QStringList& args, QByteArray* out = nullptr) {
            QProcess p;
            p.start(tool, args);
            if (!p.waitForFinished(30000)) return -1;
            if (out) *out = p.readAllStandardOutput();
            return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        };
        const QString keyFile = tmp.filePath("publisher.pem");
        // keygen refuses a file that exists, as the end of this test checks, so the path must be
        // free first.
        QFile::remove(keyFile);
        QByteArray printed;
        QCOMPARE(run({"keygen", keyFile}, &printed), 0);
        QString key;
        // The key is taken from the tool's printed output; mid(11) skips the 11 characters of
        // "public_key=".
        for (const QByteArray& line : printed.split('\n'))
            if (line.startsWith("public_key=")) key = QString::fromLatin1(line.mid(11));
        QVERIFY(!key.isEmpty());
        // The private key must not be readable by group or others; the mask leaves the owner's
        // bits out of the comparison.
        QCOMPARE(QFile::permissions(keyFile) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        const QString release = tmp.filePath("Rolvantaplus.exe");
        const QByteArray body = randomBytes(30000);
        writeFile(release, body);
        QVERIFY(run({"sign", keyFile, release, "3.x"}) != 0); // not a version
        // A refused version must leave no manifest behind. This has to be checked before the valid
        // signing below creates one.
        QVERIFY(!QFile::exists(release + ".manifest"));
        QCOMPARE(run({"sign", keyFile, release, "3.10"}), 0);
        const QByteArray manifest = readFile(release + ".manifest");
        const QByteArray sig = readFile(release + ".manifest.sig");
        QCOMPARE(sig.size(), 64);
        QCOMPARE(SignatureCheck::verifyData(manifest, sig, key), SignatureCheck::Verified);
        QString why;
        const std::optional<releasemanifest::Manifest> m = releasemanifest::parse(manifest, &why);
        QVERIFY2(m, qPrintable(why));
        QCOMPARE(m->product, QString("Vexomar"));
        // Compared as text, because 3.10 read as a number would become 3.1.
        QCOMPARE(m->version, QString("3.10"));
        QCOMPARE(m->size, qint64(body.size()));
        QCOMPARE(m->sha256, sha256(body));
        QCOMPARE(run({"verify", keyFile, release}), 0);
        QByteArray other = body;
        // One flipped bit keeps the size at 30000, so verify can find the mismatch only through
        // the content.
        other[0] = char(other[0] ^ 0x40);
        writeFile(release, other);
        QVERIFY(run({"verify", keyFile, release}) != 0);
        // A second keygen never overwrites the publisher's key.
        QVERIFY(run({"keygen", keyFile}) != 0);
        QCOMPARE(SignatureCheck::verifyData(manifest, sig, key), SignatureCheck::Verified);
    }
};

// The moc output is included after the class because Q_OBJECT is used in a .cpp, and the generated
// code needs the full class definition.
VX_TEST_MAIN(TestDownload)
#include "tst_download.moc"
