// The signed manifest of a release: what it must hold, and the order of versions.
#include "shared/releasemanifest.h"

#include <QtTest>

namespace {

// The first half of the digits is lower case and the second upper, so each manifest built from it
// also checks that both are read.
const QByteArray kSha = "00112233445566778899aabbccddeeff00112233445566778899AABBCCDDEEFF";

} // namespace

// Qt Test calls a _data slot first and then its partner once for each row. The parse pair feeds
// whole manifest texts and checks either the fields read or that a reason is given; the
// compareVersions pair checks the order of two versions from both sides.
class TestReleaseManifest : public QObject {
    Q_OBJECT

private slots:
    void parse_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("version");
        QTest::addColumn<qint64>("size");
        // Rows below append a line to this text or replace a value in a copy of it, because
        // replace() changes the array it is called on. Each replaced value occurs once in the
        // text, so the rest stays readable.
        const QByteArray good = "product=Vexomar\nversion=3.2\nsize=2097664\nsha256=" + kSha + "\n";
        QTest::newRow("as the publisher's tool writes it") << good << true << "3.2" << qint64(2097664);
        QTest::newRow("CR LF, keys in another order, no last line end")
            << "sha256=" + kSha + "\r\nsize=5\r\n\r\nversion=10.0.1\r\nproduct=Vexomar" << true << "10.0.1"
            << qint64(5);
        QTest::newRow("a later publisher's key passed over") << good + "released=2027-01-01\n"
                                                             << true << "3.2" << qint64(2097664);
        QTest::newRow("no product") << QByteArray("version=3.2\nsize=5\nsha256=" + kSha) << false << ""
                                    << qint64(0);
        QTest::newRow("no sha256") << QByteArray("product=Vexomar\nversion=3.2\nsize=5\n") << false << ""
                                   << qint64(0);
        // A repeated key is refused although both values are readable, and in the next row
        // although they agree.
        QTest::newRow("version twice") << good + "version=9.9\n" << false << "" << qint64(0);
        QTest::newRow("size twice, the same") << good + "size=2097664\n" << false << "" << qint64(0);
        QTest::newRow("version not a version")
            << QByteArray(good).replace("3.2", "3.2-beta") << false << "" << qint64(0);
        QTest::newRow("version with five parts")
            << QByteArray(good).replace("3.2", "1.2.3.4.5") << false << "" << qint64(0);
        QTest::newRow("size zero") << QByteArray(good).replace("2097664", "0") << false << "" << qint64(0);
        QTest::newRow("size negative")
            << QByteArray(good).replace("2097664", "-5") << false << "" << qint64(0);
        QTest::newRow("size with blanks")
            << QByteArray(good).replace("2097664", " 5") << false << "" << qint64(0);
        // Above 9223372036854775807, the largest qint64: the number has to fail, not wrap.
        QTest::newRow("size beyond any file")
            << QByteArray(good).replace("2097664", "99999999999999999999") << false << "" << qint64(0);
        // QByteArray::fromHex still makes 32 bytes of 63 digits, so the length of the decoded
        // bytes would not show this.
        QTest::newRow("sha256 one digit short")
            << QByteArray(good).replace(kSha, kSha.left(63)) << false << "" << qint64(0);
        QTest::newRow("sha256 not hex")
            << QByteArray(good).replace(kSha, QByteArray(64, 'g')) << false << "" << qint64(0);
        QTest::newRow("a line without =") << good + "garbage\n" << false << "" << qint64(0);
        QTest::newRow("empty") << QByteArray() << false << "" << qint64(0);
    }
    void parse() {
        QFETCH(QByteArray, text);
        QFETCH(bool, read);
        QString why;
        const std::optional<releasemanifest::Manifest> m = releasemanifest::parse(text, &why);
        // A failed QCOMPARE leaves the slot, so the m-> lines below are reached only with a value.
        // Refused rows end at the return, and their version and size columns are not compared.
        QCOMPARE(m.has_value(), read);
        if (!read) {
            QVERIFY(!why.isEmpty());
            return;
        }
        QCOMPARE(m->product, QString("Vexomar"));
        QTEST(m->version, "version");
        QTEST(m->size, "size");
        // The field holds raw bytes, not the hex text: 64 digits become 32 bytes.
        QCOMPARE(m->sha256, QByteArray::fromHex(kSha));
        QCOMPARE(m->sha256.size(), 32);
    }

    void compareVersions_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("newer minor") << "3.2"
                                     << "3.1" << 1;
        QTest::newRow("older minor") << "3.0"
                                     << "3.1" << -1;
        QTest::newRow("same") << "3.1"
                              << "3.1" << 0;
        QTest::newRow("a missing part is 0") << "3.1.0"
                                             << "3.1" << 0;
        // As text 3.10 would come before 3.9, since 1 sorts before 9; as numbers 10 is above 9.
        QTest::newRow("numbers, not text") << "3.10"
                                           << "3.9" << 1;
        QTest::newRow("leading zero") << "3.01"
                                      << "3.1" << 0;
        QTest::newRow("major before minor") << "10.0"
                                            << "9.99" << 1;
        QTest::newRow("a patch counts") << "3.1.1"
                                        << "3.1" << 1;
    }
    void compareVersions() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QVERIFY(releasemanifest::validVersion(a) && releasemanifest::validVersion(b));
        const int got = releasemanifest::compareVersions(a, b);
        // Takes only the sign, so a result of 7 would count as 1: the size of the returned number
        // is left open.
        QCOMPARE((got > 0) - (got < 0), order);
        const int back = releasemanifest::compareVersions(b, a);
        QCOMPARE((back > 0) - (back < 0), -order);
    }
};

QTEST_GUILESS_MAIN(TestReleaseManifest)
#include "tst_releasemanifest.moc"
