#include "platform/os/clock.h"
#include "platform/os/drives.h"
#include "platform/os/internet.h"
#include "platform/os/registry.h"
#include "platform/os/settings.h"
#include "platform/os/shell.h"
#include "platform/os/singleinstance.h"
#include "support/testmain.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class TestOs : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;

    void writeFile(const QString& path, const QByteArray& data) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(data);
    }

private slots:
    void settings_valuesReadBackByteForByte() {
        const QString ini = tmp.path() + "/vexomar.ini";
        writeFile(ini, "; comment\r\n[Directory]\r\npassword=T@poWirdlen3074\r\n[local]\n"
                       "password=VolkaNer~%!QKW276\n[system]\nwindows_dir=C:\\WINDOWS\nodd= a=b; c \n");
        os::Settings s;
        s.load(ini);
        QCOMPARE(s.value("directory/password"), QString("T@poWirdlen3074"));
        QCOMPARE(s.value("LOCAL/Password"), QString("VolkaNer~%!QKW276"));
        QCOMPARE(s.value("system/windows_dir"), QString("C:\\WINDOWS"));
        QCOMPARE(s.value("system/odd"), QString(" a=b; c "));
        QCOMPARE(s.value("system/missing", "dflt"), QString("dflt"));
        QCOMPARE(s.intValue("directory/password", 7), 7);
    }

    void drives_mapWindowsPaths_data() {
        QTest::addColumn<QString>("windowsPath");
        QTest::addColumn<QString>("real"); // relative to the C folder; "-" for no mapping
        QTest::newRow("exact") << "C:\\windows\\system32\\pdev.dat"
                               << "windows/system32/pdev.dat";
        QTest::newRow("other case") << "c:\\WINDOWS\\System32\\PDEV.DAT"
                                    << "windows/system32/pdev.dat";
        QTest::newRow("forward slashes") << "C:/windows/system32/pdev.dat"
                                         << "windows/system32/pdev.dat";
        QTest::newRow("new file keeps its name") << "C:\\windows\\system32\\New.txt"
                                                 << "windows/system32/New.txt";
        QTest::newRow("unmapped drive") << "E:\\windows\\system32\\pdev.dat"
                                        << "-";
        QTest::newRow("no drive") << "windows\\pdev.dat"
                                  << "-";
        QTest::newRow("escape by ..") << "C:\\windows\\..\\..\\etc\\passwd"
                                      << "-";
    }
    void drives_mapWindowsPaths() {
        QFETCH(QString, windowsPath);
        QFETCH(QString, real);
        const QString c = tmp.path() + "/drive-c";
        writeFile(c + "/windows/system32/pdev.dat", "x");
        os::settings().clear();
        os::settings().set("drives/C", c);
        QCOMPARE(os::mapPath(windowsPath), real == "-" ? QString() : c + "/" + real);
    }

    void drives_windowsDirectoryDefault() {
        os::settings().clear();
        QCOMPARE(os::windowsDirectory(), QString("C:\\WINDOWS"));
        os::settings().set("system/windows_dir", "D:\\WINNT");
        QCOMPARE(os::windowsDirectory(), QString("D:\\WINNT"));
    }

    void singleInstance_secondCopyRefused() {
        os::settings().clear();
        os::settings().set("system/runtime_dir", tmp.path());
        os::SingleInstance first("Vexomar");
        QVERIFY(first.acquire());
        {
            os::SingleInstance second("Vexomar");
            QVERIFY(!second.acquire());
        }
        // Another process is refused too while the first holds the lock.
        QProcess other;
        other.start("flock", {"-n", first.lockPath(), "true"});
        QVERIFY(other.waitForFinished());
        QCOMPARE(other.exitCode(), 1);
        first.release();
        os::SingleInstance third("Vexomar");
        QVERIFY(third.acquire());
    }

    void registry_missingWrittenAndKept() {
        const QString file = tmp.path() + "/registry.dat";
        os::Registry r;
        r.load(file);
        const QString noRun = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer\\NoRun";
        QVERIFY(!r.read(noRun).has_value());
        r.writeDword(noRun, 1);
        r.writeString("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\Vexomar.exe",
                      "C:\\term\\Vexomar");
        r.writeDword(noRun.toLower(), 0); // the same value, whatever the case
        os::Registry again;
        again.load(file);
        const auto v = again.read(noRun);
        QVERIFY(v.has_value());
        QCOMPARE(v->type, os::Registry::REG_DWORD);
        QCOMPARE(v->data.toLongLong(), 0);
        QCOMPARE(again.read("hkcu\\software\\microsoft\\windows\\currentversion\\run\\vexomar.exe")
                     ->data.toString(),
                 QString("C:\\term\\Vexomar"));
    }

    void clock_setDateThenTime() {
        os::Clock::freeze(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
        os::Clock::setDate(QDate(2026, 12, 17));
        QCOMPARE(os::Clock::now(), QDateTime(QDate(2026, 12, 17), QTime(3, 4, 5)));
        os::Clock::setTime(QTime(23, 59, 15));
        QCOMPARE(os::Clock::now(), QDateTime(QDate(2026, 12, 17), QTime(23, 59, 15)));
        os::Clock::advance(50);
        QCOMPARE(os::Clock::now(), QDateTime(QDate(2026, 12, 18), QTime(0, 0, 5)));
        // Running from a set instant.
        os::Clock::run();
        os::Clock::setDate(QDate(2030, 5, 6));
        os::Clock::setTime(QTime(10, 0, 0));
        const QDateTime now = os::Clock::now();
        QCOMPARE(now.date(), QDate(2030, 5, 6));
        QVERIFY(now.time() >= QTime(10, 0, 0) && now.time() < QTime(10, 0, 5));
        os::Clock::freeze(QDateTime(QDate(2026, 12, 17), QTime(12, 0)));
    }

    void internet_stateAsReported() {
        for (int state : {0, 1, 2, -1}) {
            os::Internet::setStateForTest(state);
            QCOMPARE(os::Internet::connectedState(), state);
        }
        os::Internet::setStateForTest(std::nullopt);
        const int real = os::Internet::connectedState();
        QVERIFY(real == 0 || real == 1);
    }

    void shell_commandsAreArgumentLists() {
        os::settings().clear();
        QCOMPARE(os::shell().commandLine(os::Shell::Ping, "example.org"),
                 QStringList({"ping", "-c", "4", "-W", "2", "example.org"}));
        // A host cannot add commands: it is one argument.
        QCOMPARE(os::shell().commandLine(os::Shell::Ping, "a.org; reboot").last(), QString("a.org; reboot"));
        os::settings().set("shell/reboot", "/sbin/reboot --force");
        QCOMPARE(os::shell().commandLine(os::Shell::Reboot, {}), QStringList({"/sbin/reboot", "--force"}));
        os::shell().setRecording(true);
        QVERIFY(os::shell().start(os::Shell::Reboot));
        QVERIFY(os::shell().start(os::Shell::Ping, "example.org"));
        QCOMPARE(os::shell().calls(), QStringList({"reboot", "ping example.org"}));
    }
};

VX_TEST_MAIN(TestOs)
#include "tst_os.moc"
