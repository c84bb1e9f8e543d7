// The software update from the start window, against a web server the test runs on loopback: each
// package of the table is installed or refused with its reason, the program folder keeps nothing of
// a refusal, and memory stays bounded whatever the server sends. Also the progress, the login kept
// away while it runs, the operator's word before the program is replaced, a link planted in the
// program folder and a run killed half-way.
#include "app/groupchooser.h"
#include "app/softwareupdate.h"
#include "app/startwindow.h"
#include "app/waitbox.h"
#include "platform/os/replacer.h"
#include "platform/os/settings.h"
#include "support/localhttp.h"
#include "support/randombytes.h"
#include "support/scripteddialogs.h"
#include "support/signing.h"
#include "support/terminalfixture.h"
#include "support/testmain.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>
#include <algorithm>

using app::StartWindow;
using testsupport::LocalHttp;
using testsupport::randomBytes;
using testsupport::RefServer;

namespace {

const QString kFile = "/terminal/Rolvantaplus.exe";
const QString kQuestion = "Install Version 3.2 Now? The Terminal Restarts With It.";

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

bool writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// Everything in a folder, hidden files and links (broken ones too) included.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// The process's peak resident memory in KB since the last reset.
qint64 peakKb() {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Starts a new peak from the memory in use now.
bool resetPeak() {
    QFile f("/proc/self/clear_refs");
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

QByteArray shell(const QString& command) {
    QProcess p;
    p.start("/bin/sh", {"-c", command});
    p.waitForFinished(120000);
    return p.readAllStandardOutput();
}

// The accept-encoding line of a request head, in lower case; empty when there is none.
QByteArray acceptedEncoding(const QByteArray& head) {
    const QByteArray h = head.toLower();
    const qsizetype at = h.indexOf("\r\naccept-encoding:");
    return at < 0 ? QByteArray() : h.mid(at + 2, h.indexOf("\r\n", at + 2) - at - 2);
}

// The captions a label shows, one per turn of the message queue, changes only.
class CaptionLog {
public:
    explicit CaptionLog(ui::Label& label) : label_(label) { arm(); }
    ~CaptionLog() { *on_ = false; }
    const QStringList& seen() const { return seen_; }

private:
    // A queued call runs once per turn of the queue: one posted while the queue runs waits for
    // the next turn.
    void arm() {
        auto on = on_;
        QMetaObject::invokeMethod(
            qApp,
            [this, on] {
                if (!*on) return;
                const QString c = label_.Visible() ? label_.Caption() : QString();
                if (!c.isEmpty() && (seen_.isEmpty() || seen_.last() != c)) seen_ << c;
                arm();
            },
            Qt::QueuedConnection);
    }
    ui::Label& label_;
    QStringList seen_;
    std::shared_ptr<bool> on_ = std::make_shared<bool>(true);
};

// A release as its publisher makes it: the file, and the manifest of it signed with the publisher's
// key.
struct Release {
    testsupport::SigningKey publisher;
    QByteArray body;
    QString product = "Vexomar", version = "3.2";

    QByteArray manifest(qint64 size = -1) const {
        return "product=" + product.toUtf8() + "\nversion=" + version.toUtf8() +
               "\nsize=" + QByteArray::number(size < 0 ? body.size() : size) +
               "\nsha256=" + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() + "\n";
    }
    // Serves the file at `path`, and its manifest and signature beside it.
    void publish(LocalHttp& web, const QString& path) const {
        web.serve(path, body);
        web.serve(path + ".manifest", manifest());
        web.serve(path + ".manifest.sig", publisher.sign(manifest()));
    }
};

} // namespace

class TestUpdate : public QObject {
    Q_OBJECT

    testsupport::ScriptedDialogs boxes;
    std::unique_ptr<testsupport::InstallDialogs> use;
    std::unique_ptr<testsupport::TerminalFixture> t;
    QString folder, program;

    // The key goes where the operator's next key goes: the control with the focus, or the window
    // when none has it.
    static void press(Qt::Key key) {
        ui::Control* focused = ui::activeControl();
        QWidget* target = focused && focused->hasWidget() ? focused->widget() : nullptr;
        if (!target && ui::activeForm()) target = ui::activeForm()->widget();
        QVERIFY2(target, "nothing has the keyboard");
        QTest::keyClick(target, key);
    }

    StartWindow& start() {
        StartWindow& w = ui::forms().get<StartWindow>();
        w.Show();
        return w;
    }

    // The start window as the operator finds it, the release published on `web`.
    void useServer(const LocalHttp& web, const Release& release) {
        os::settings().set("update/url", web.url(kFile).toString());
        os::settings().set("update/public_key", release.publisher.publicKey());
    }

    // The installed update: the helper written and started once with the checked download, and the
    // program ending for it.
    void checkInstalled(const QByteArray& body) {
        QCOMPARE(readFile(folder + "/update.exe"), body);
        QVERIFY(!QFileInfo(folder + "/update.exe").isSymLink());
        const QString helper = folder + "/" + os::Replacer::helperName();
        QCOMPARE(readFile(helper), os::Replacer::script());
        QCOMPARE(os::replacer().calls(), QStringList{QString("%1 %2 %3 %4")
                                                         .arg(helper)
                                                         .arg(QCoreApplication::applicationPid())
                                                         .arg(program, folder + "/update.exe")});
        QCOMPARE(t->endCalls, 1);
        QCOMPARE(readFile(program), QByteArray("old program")); // the helper replaces it once this ends
    }

    // Nothing installed and nothing left in the program folder.
    void checkNothingLeft() {
        QVERIFY(os::replacer().calls().isEmpty());
        QCOMPARE(t->endCalls, 0);
        QCOMPARE(entries(folder), QStringList{QFileInfo(program).fileName()});
        QCOMPARE(readFile(program), QByteArray("old program"));
    }

private slots:
    void initTestCase() { use = std::make_unique<testsupport::InstallDialogs>(boxes); }
    void init() {
        RefServer::get().admin("UPDATE ver SET vers = '3.1'");
        t = std::make_unique<testsupport::TerminalFixture>();
        folder = t->install().programDir();
        QDir().mkpath(folder);
        program = folder + "/" + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        QVERIFY(writeFile(program, "old program"));
        os::settings().set("system/program_dir", folder);
        os::settings().set("update/max_bytes", QString::number(8 * 1024 * 1024));
        os::settings().set("update/timeout_ms", "10000");
        os::settings().set("update/deadline_ms", "120000");
        os::replacer().setRecording(true);
        os::replacer().clearCalls();
        boxes.clear();
    }
    void cleanup() {
        t.reset();
        QCOMPARE(boxes.pending(), 0);
    }

    // Every package the table names, through F4: installed (the operator agreeing) or refused with
    // its reason; either way no compression is asked for, the program folder holds only what an
    // installed update puts there, the server is never read far past what the release may have,
    // and the memory peak stays far below the largest answer (1 GiB).
    void update_packages_data() {
        QTest::addColumn<QString>("package");
        QTest::addColumn<QString>("message"); // empty: installed
        QTest::addColumn<bool>("fileAsked");
        const QString notVerified = "Update Not Verified!!! (";
        const QString refused = "Download Refused, Update Deleted!!! (";
        const QString unable = "Unable To Connect With Server,Download Unsucessful!!!";
        QTest::newRow("signed") << "signed"
                                << "" << true;
        QTest::newRow("unsigned") << "unsigned" << notVerified + "no signature: the server answered 404)"
                                  << false;
        QTest::newRow("signed with another key")
            << "other key" << notVerified + "its signature does not match)" << false;
        // Without a usable key nothing is asked of any server, an address that does not resolve
        // (the shipped one) included.
        const QString noKey = "No Update Installed!!! (an update needs the publisher's key and a reachable "
                              "update address, [update] public_key and url of the settings: ";
        QTest::newRow("no key installed") << "no key" << noKey + "no publisher's key is set)" << false;
        QTest::newRow("no key, an address that does not resolve")
            << "no key, no such host" << noKey + "no publisher's key is set)" << false;
        QTest::newRow("a key that is not one")
            << "unusable key" << noKey + "the key set is not an Ed25519 public key)" << false;
        QTest::newRow("file changed after signing")
            << "file changed"
            << "Update Not Verified, Update Deleted!!! (the file does not match its signed manifest)" << true;
        QTest::newRow("manifest changed after signing")
            << "manifest changed" << notVerified + "its signature does not match)" << false;
        QTest::newRow("older version") << "older"
                                       << "Update Refused!!! (version 3.0 is not newer than 3.1)" << false;
        QTest::newRow("the running version")
            << "same"
            << "Update Refused!!! (version 3.1.0 is not newer than 3.1)" << false;
        QTest::newRow("other product")
            << "other product"
            << "Update Refused!!! (the release is for Rolvanta, not Vexomar)" << false;
        QTest::newRow("oversized by its manifest")
            << "oversized manifest"
            << "Update Refused!!! (the release has 9437184 bytes, more than the 8388608 this terminal takes)"
            << false;
        QTest::newRow("oversized body, announced")
            << "oversized announced" << refused + "the server announced 1074041824 bytes)" << true;
        QTest::newRow("oversized body, not announced")
            << "oversized unannounced" << refused + "more than 300000 bytes came)" << true;
        QTest::newRow("endless signature")
            << "endless signature" << notVerified + "no signature: more than 1024 bytes came)" << false;
        QTest::newRow("drip-fed") << "drip"
                                  << "Download Too Slow, Update Deleted!!! (the time for the update is over)"
                                  << true;
        QTest::newRow("truncated") << "truncated"
                                   << "Download Incomplete, Update Deleted!!! (Received " << true;
        QTest::newRow("gzip-encoded when asked") << "gzip when asked"
                                                 << "" << true;
        QTest::newRow("gzip-encoded regardless, a bomb")
            << "gzip bomb" << refused + "the server sent it encoded as gzip)" << true;
        QTest::newRow("redirected on the same server") << "redirect same"
                                                       << "" << true;
        QTest::newRow("redirected to another server") << "redirect elsewhere" << unable << true;
        QTest::newRow("redirected to a local file") << "redirect file" << unable << true;
        QTest::newRow("redirected in a loop") << "redirect loop" << unable << true;
        QTest::newRow("server gone") << "gone" << unable << false;
        QTest::newRow("cancelled by the operator") << "cancel"
                                                   << "Update Cancelled, Download Deleted!!!" << true;
    }
    void update_packages() {
        QFETCH(QString, package);
        QFETCH(QString, message);
        QFETCH(bool, fileAsked);
        LocalHttp web, elsewhere;
        Release release;
        release.body = randomBytes(300000);
        // Before it is signed.
        if (package == "older") release.version = "3.0";
        if (package == "same") release.version = "3.1.0";
        if (package == "other product") release.product = "Rolvanta";
        QByteArray manifest = release.manifest(package == "oversized manifest" ? 9 * 1024 * 1024 : -1);
        testsupport::SigningKey another;
        const QByteArray signature = (package == "other key" ? another : release.publisher).sign(manifest);
        LocalHttp::Answer file;
        file.body = release.body;
        // After it was signed, and how it is served.
        if (package == "file changed") file.body[1000] = char(file.body[1000] ^ 1);
        if (package == "manifest changed") manifest.replace("version=3.2", "version=3.3");
        if (package == "oversized announced" || package == "oversized unannounced") {
            file.madeUp = qint64(1) << 30;
            file.length = package == "oversized announced";
        }
        if (package == "drip") {
            file.piece = 1;
            file.pauseMs = 50;
            os::settings().set("update/deadline_ms", "2000");
        }
        if (package == "truncated") file.cutAfter = 100000;
        if (package == "gzip bomb") {
            file.body = shell("head -c 67108864 /dev/zero | gzip -c -n");
            QVERIFY(file.body.size() > 1000 && file.body.size() < 1024 * 1024);
            file.headers << "Content-Encoding: gzip";
        }
        if (package.startsWith("redirect")) {
            const QString local = t->install().root() + "/Rolvantaplus.exe";
            QVERIFY(writeFile(local, release.body));
            const QString to = package == "redirect same" ? web.url("/mirror/Rolvantaplus.exe").toString()
                               : package == "redirect elsewhere" ? elsewhere.url(kFile).toString()
                               : package == "redirect file"      ? QUrl::fromLocalFile(local).toString()
                                                                 : web.url(kFile).toString();
            LocalHttp::Answer moved;
            moved.status = "302 Found";
            moved.headers << "Location: " + to.toUtf8();
            web.answer(kFile, moved);
            web.serve("/mirror/Rolvantaplus.exe", release.body);
            elsewhere.serve(kFile, release.body);
        } else if (package == "gzip when asked") {
            const QString plain = t->install().root() + "/plain";
            QVERIFY(writeFile(plain, release.body));
            const QByteArray gz = shell("gzip -c -n '" + plain + "'");
            QVERIFY(!gz.isEmpty());
            const QByteArray body = release.body;
            web.answerBy(kFile, [gz, body](const QByteArray& head) {
                LocalHttp::Answer a;
                a.body = body;
                if (acceptedEncoding(head).contains("gzip")) {
                    a.body = gz;
                    a.headers << "Content-Encoding: gzip";
                }
                return a;
            });
        } else {
            web.answer(kFile, file);
        }
        web.serve(kFile + ".manifest", manifest);
        if (package == "endless signature") {
            LocalHttp::Answer endless;
            endless.body = signature;
            endless.madeUp = qint64(1) << 30;
            endless.length = false;
            web.answer(kFile + ".manifest.sig", endless);
        } else if (package != "unsigned") {
            web.serve(kFile + ".manifest.sig", signature);
        }
        useServer(web, release);
        if (package.startsWith("no key")) os::settings().set("update/public_key", "");
        if (package == "no key, no such host")
            os::settings().set("update/url", "http://updates.vexomar.example/terminal/Rolvantaplus.exe");
        if (package == "unusable key") os::settings().set("update/public_key", "bm90IGEga2V5");
        if (package == "gone") {
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            const quint16 port = closed.serverPort();
            closed.close();
            os::settings().set("update/url", QString("http://127.0.0.1:%1%2").arg(port).arg(kFile));
        }

        StartWindow& w = start();
        if (package == "cancel")
            web.onRequest = [&w](const QString& path) {
                // The operator presses Escape while the file comes.
                if (path == kFile)
                    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.widget(),
                                    Qt::Key_Escape);
            };
        boxes.answer(ui::vbOK);
        if (message.isEmpty()) boxes.answer(ui::vbYes);
        QVERIFY(resetPeak());
        const qint64 before = peakKb();
        press(Qt::Key_F4);
        const qint64 grown = peakKb() - before;

        if (message.isEmpty()) {
            QCOMPARE(boxes.texts(), QStringList({"Download Complete!!!", kQuestion}));
            checkInstalled(release.body);
            QCOMPARE(entries(folder),
                     QStringList({QFileInfo(program).fileName(), "update.exe", os::Replacer::helperName()}));
        } else {
            QCOMPARE(boxes.boxes().size(), qsizetype(1));
            QVERIFY2(boxes.last().text.startsWith(message), qPrintable(boxes.last().text));
            if (package == "truncated") {
                // What reached the terminal before the cut, of the whole.
                const QStringList told = boxes.last().text.mid(message.size()).split(' ');
                QVERIFY2(told.value(0).toLongLong() <= 100000 &&
                             told.mid(1) == QStringList({"Of", "300000", "Bytes)"}),
                         qPrintable(boxes.last().text));
            }
            QCOMPARE(boxes.last().style, int(package == "cancel" ? ui::vbInformation : ui::vbCritical));
            QCOMPARE(boxes.last().caption, QString("Vexomar"));
            checkNothingLeft();
        }
        QVERIFY2(grown < 48 * 1024, qPrintable(QString("the peak grew by %1 KB").arg(grown)));
        QVERIFY2(web.sent(kFile) < 32 * 1024 * 1024, qPrintable(QString::number(web.sent(kFile))));
        QVERIFY2(web.sent(kFile + ".manifest.sig") < 32 * 1024 * 1024,
                 qPrintable(QString::number(web.sent(kFile + ".manifest.sig"))));
        QCOMPARE(web.paths().contains(kFile), fileAsked);
        if (package.startsWith("no key") || package == "unusable key") QVERIFY(web.requests().isEmpty());
        QVERIFY(elsewhere.requests().isEmpty());
        for (const QByteArray& head : web.requests())
            QCOMPARE(acceptedEncoding(head), QByteArray("accept-encoding: identity"));
    }

    // 2,097,664 bytes coming in pieces: the labels count kilobytes and the percentage as the network
    // brings them, "Download Complete!!!" and the question come, and once the operator agrees the
    // helper is started and the program ends for it; until then F4 starts nothing more.
    void update_progressAsItComes() {
        LocalHttp web;
        Release release;
        release.body = randomBytes(2097664);
        release.publish(web, kFile);
        LocalHttp::Answer paced;
        paced.body = release.body;
        paced.piece = 512 * 1024;
        paced.pauseMs = 150; // the network tells its progress at most ten times a second
        web.answer(kFile, paced);
        useServer(web, release);

        StartWindow& w = start();
        QVERIFY(!w.updatev.Enabled());
        CaptionLog received(w.lblr), percent(w.lblp);
        QList<double> bar;
        web.onRequest = [&](const QString& path) {
            if (path == kFile) bar << w.ProgressBar1.Value();
        };
        boxes.answer(ui::vbOK).answer(ui::vbYes);
        press(Qt::Key_F4);
        QCOMPARE(received.seen().value(0), QString("Received:"));
        QCOMPARE(percent.seen().value(0), QString("DownLoaded:"));
        // The last figures, shown until the labels go.
        QCOMPARE(w.lblr.Caption(), QString("Received: 2048.5KB OF 2048.5KB"));
        QCOMPARE(w.lblp.Caption(), QString("DownLoaded :100%"));
        QList<int> shown;
        const QStringList percents = percent.seen().mid(1) << w.lblp.Caption();
        for (const QString& p : percents) {
            QVERIFY2(p.startsWith("DownLoaded :") && p.endsWith("%"), qPrintable(p));
            shown << p.mid(12).chopped(1).toInt();
        }
        QVERIFY(std::is_sorted(shown.begin(), shown.end()));
        QVERIFY2(std::any_of(shown.begin(), shown.end(), [](int p) { return p > 0 && p < 100; }),
                 qPrintable(percent.seen().join(", ")));
        QCOMPARE(bar, QList<double>{0.0});
        QCOMPARE(w.ProgressBar1.Value(), 100.0);
        QVERIFY(!w.ProgressBar1.Visible() && !w.lblr.Visible() && !w.lblp.Visible());
        for (ui::SkinButton* b : {&w.updatev, &w.play, &w.shutdown, &w.indexing, &w.restart})
            QVERIFY2(!b->Enabled(), qPrintable(b->Name()));
        QCOMPARE(boxes.texts(), QStringList({"Download Complete!!!", kQuestion}));
        QCOMPARE(boxes.box(1).style, int(ui::vbYesNo | ui::vbQuestion));
        QCOMPARE(web.paths(), QStringList({kFile + ".manifest", kFile + ".manifest.sig", kFile}));
        QVERIFY(web.requests()[2].contains("\r\nRange: bytes=0-"));
        checkInstalled(release.body);
        // Until the helper ends this program, F4 starts nothing: the download it moves stays put.
        press(Qt::Key_F4);
        QCOMPARE(web.requests().size(), 3);
        QCOMPARE(os::replacer().calls().size(), 1);
        QCOMPARE(boxes.boxes().size(), qsizetype(2));
    }

    // While an update runs no login is offered: the login leaves the window and PLAY brings it
    // not back, so no session can start; after the update PLAY offers it again.
    void update_noLoginWhileItRuns() {
        LocalHttp web;
        Release release;
        release.body = randomBytes(300000);
        release.publish(web, kFile);
        useServer(web, release);
        StartWindow& w = start();
        press(Qt::Key_F2);
        QVERIFY(w.PASS.Visible() && w.btnlogin.Visible());
        QTest::keyClicks(w.PASS.widget(), "demo1001");
        QCOMPARE(w.PASS.Text(), QString("demo1001"));
        bool tried = false;
        web.onRequest = [&](const QString& path) {
            if (path != kFile) return;
            tried = true;
            QVERIFY(!w.PASS.Visible() && !w.btnlogin.Visible() && !w.LOGINID.Visible());
            press(Qt::Key_F2);
            QVERIFY(!w.PASS.Visible() && !w.btnlogin.Visible() && !w.LOGINID.Visible());
        };
        boxes.answer(ui::vbOK).answer(ui::vbNo);
        press(Qt::Key_F4);
        QVERIFY(tried);
        QVERIFY(!ui::forms().loaded<app::GroupChooser>());
        QCOMPARE(boxes.texts(), QStringList({"Download Complete!!!", kQuestion}));
        checkNothingLeft();
        web.onRequest = {};
        press(Qt::Key_F2);
        QVERIFY(w.PASS.Visible() && w.btnlogin.Visible());
    }

    // The program is replaced only when the operator agrees and no other window (a sale's wait box)
    // is open; otherwise the download goes and the program stays.
    void update_onlyWhenAgreedAndAlone_data() {
        QTest::addColumn<bool>("agree");
        QTest::addColumn<bool>("waitBox");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("declined") << false << false << QStringList({"Download Complete!!!", kQuestion});
        QTest::newRow("a sale's wait box open")
            << true << true
            << QStringList({"Download Complete!!!", kQuestion,
                            "Update Not Installed!!! (close the other windows first: a sale or claim may be "
                            "under way)"});
    }
    void update_onlyWhenAgreedAndAlone() {
        QFETCH(bool, agree);
        QFETCH(bool, waitBox);
        QFETCH(QStringList, texts);
        LocalHttp web;
        Release release;
        release.body = randomBytes(300000);
        release.publish(web, kFile);
        useServer(web, release);
        start();
        if (waitBox)
            web.onRequest = [](const QString& path) {
                if (path == kFile) ui::forms().get<app::WaitBox>().Show();
            };
        boxes.answer(ui::vbOK).answer(agree ? ui::vbYes : ui::vbNo);
        if (texts.size() > 2) boxes.answer(ui::vbOK);
        press(Qt::Key_F4);
        QCOMPARE(boxes.texts(), texts);
        checkNothingLeft();
    }

    // F4 during a download starts nothing more: one download, one helper.
    void update_secondStartWhileOneRuns() {
        LocalHttp web;
        Release release;
        release.body = randomBytes(300000);
        release.publish(web, kFile);
        useServer(web, release);
        start();
        int nested = 0;
        web.onRequest = [&](const QString& path) {
            if (path != kFile) return;
            ++nested;
            press(Qt::Key_F4);
        };
        boxes.answer(ui::vbOK).answer(ui::vbYes);
        press(Qt::Key_F4);
        QCOMPARE(nested, 1);
        QCOMPARE(web.paths(), QStringList({kFile + ".manifest", kFile + ".manifest.sig", kFile}));
        QCOMPARE(boxes.texts(), QStringList({"Download Complete!!!", kQuestion}));
        checkInstalled(release.body);
    }

    // A second try starts from the bare captions, not from the figures the first one left.
    void update_secondTryStartsBare() {
        LocalHttp web;
        Release release;
        release.body = randomBytes(300000);
        release.publish(web, kFile);
        web.serve(kFile, release.body, 100000);
        useServer(web, release);
        StartWindow& w = start();
        boxes.answer(ui::vbOK);
        press(Qt::Key_F4);
        QVERIFY(w.lblr.Caption().startsWith("Received: "));
        QStringList atStart;
        web.onRequest = [&](const QString& path) {
            if (path == kFile + ".manifest" && atStart.isEmpty())
                atStart << w.lblr.Caption() << w.lblp.Caption();
        };
        boxes.answer(ui::vbOK);
        press(Qt::Key_F4);
        QCOMPARE(atStart, (QStringList{"Received:", "DownLoaded:"}));
        checkNothingLeft();
    }

    // A link planted under the download's or the helper's name is never written through: what it
    // points at keeps its bytes, the update replaces the link with its own file, and the next start
    // removes a download link that a refusal left where it was.
    void update_plantedLink_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("installed");
        QTest::newRow("download, installed") << "update.exe" << true;
        QTest::newRow("download, refused") << "update.exe" << false;
        QTest::newRow("helper, installed") << os::Replacer::helperName() << true;
    }
    void update_plantedLink() {
        QFETCH(QString, name);
        QFETCH(bool, installed);
        LocalHttp web;
        Release release;
        release.body = randomBytes(300000);
        release.publish(web, kFile);
        if (!installed) {
            QByteArray changed = release.body;
            changed[0] = char(changed[0] ^ 1);
            web.serve(kFile, changed);
        }
        useServer(web, release);
        const QString victim = t->install().root() + "/victim";
        QVERIFY(writeFile(victim, "precious"));
        start();
        QVERIFY(QFile::link(victim, folder + "/" + name)); // planted while the window runs
        boxes.answer(ui::vbOK);
        if (installed) boxes.answer(ui::vbYes);
        press(Qt::Key_F4);
        QCOMPARE(readFile(victim), QByteArray("precious"));
        if (installed) {
            checkInstalled(release.body);
            QVERIFY(!QFileInfo(folder + "/" + name).isSymLink());
            return;
        }
        QVERIFY(boxes.last().text.startsWith("Update Not Verified, Update Deleted!!!"));
        QCOMPARE(entries(folder), QStringList({QFileInfo(program).fileName(), name}));
        QVERIFY(QFileInfo(folder + "/" + name).isSymLink());
        ui::forms().unloadAll();
        start();
        QCOMPARE(entries(folder), QStringList{QFileInfo(program).fileName()});
        QCOMPARE(readFile(victim), QByteArray("precious"));
    }

    // A run killed while the file comes leaves its fresh file behind; the next start removes it.
    void update_killedRunClearedAtNextStart() {
        LocalHttp web;
        Release release;
        release.body = randomBytes(2 * 1024 * 1024);
        release.publish(web, kFile);
        LocalHttp::Answer slow;
        slow.body = release.body;
        slow.piece = 8192;
        slow.pauseMs = 50;
        web.answer(kFile, slow);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(VX_UPDATECHILD, {folder, web.url(kFile).toString(), release.publisher.publicKey()});
        QVERIFY(child.waitForStarted());
        const auto partial = [this] {
            for (const QFileInfo& f : QDir(folder).entryInfoList({"update.exe.*.part"}, QDir::Files))
                if (f.size() > 0) return true;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(partial(), 60000);
        child.kill();
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QVERIFY(partial()); // what the kill left
        start();
        QCOMPARE(entries(folder), QStringList{QFileInfo(program).fileName()});
    }
};

VX_TEST_MAIN(TestUpdate)
#include "tst_update.moc"
