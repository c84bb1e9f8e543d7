// The operating-system services: installation settings, drive letters, the single instance, the
// registry store, the terminal clock, the internet state, shell commands, fresh files never written
// through a link, dial-up, and the replacer that puts an update in place.
#include "platform/os/clock.h"
#include "platform/os/dialup.h"
#include "platform/os/drives.h"
#include "platform/os/freshfile.h"
#include "platform/os/internet.h"
#include "platform/os/registry.h"
#include "platform/os/replacer.h"
#include "platform/os/settings.h"
#include "platform/os/shell.h"
#include "platform/os/singleinstance.h"
#include "support/testmain.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

namespace {

// A registry file as a technician may leave it: comments, an empty line, value types the store does
// not write, malformed lines, bytes that are not UTF-8, a CR LF line, and a last line without its
// line end.
const QByteArray kHandKeptRegistry =
    "; kept by hand as well\n"
    "# another comment\n"
    "\n"
    "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer\\NoRun\tREG_DWORD\t1\n"
    "HKCU\\Software\\Binary\tREG_BINARY\t01 02 ff\n"
    "HKCU\\Software\\Broken\tREG_DWORD\n"
    "HKCU\\Software\\Extra\tREG_SZ\ta\tb\n"
    "HKCU\\Software\\NotANumber\tREG_DWORD\tone\n"
    "HKCU\\Software\\Latin\tREG_SZ\tcaf\xe9\n"
    "   \t \n"
    "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer\\NoDrives\tREG_DWORD\t4\r\n"
    "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\Vexomar.exe\tREG_SZ\tC:\\term\\Vexomar";

// The remote-access service as a test scripts it: the answer of each dial, the hang-up's result and
// whether a remote connection is up; every dial is kept.
class ScriptedDialUp : public os::DialUpService {
public:
    // Zero is the code of a dial that works and brings the connection up. Any other value, such as
    // 623 in the dial-up case below, is handed back as the failure and leaves the connection as it
    // was.
    int nextDial = 0;
    bool hangUpWorks = true;
    // Cases also set this by hand, to pose as a link that something other than the tested object
    // brought up.
    bool up = false;
    // Holds failed dials too, in call order, because dial() appends the entry before it looks at
    // nextDial.
    QStringList dialled;
    int hangUps = 0;
    int dial(const QString& entry) override {
        dialled << entry;
        if (nextDial == 0) up = true;
        return nextDial;
    }
    // A hang-up scripted to fail leaves the connection up, so remoteConnected() goes on answering
    // true afterwards. A case can thus tell a refused hang-up from one that worked.
    bool hangUpAll() override {
        ++hangUps;
        if (hangUpWorks) up = false;
        return hangUpWorks;
    }
    bool remoteConnected() override { return up; }
};

// A file that cannot be opened gives the marker text and not an empty array, so a compare tells a
// missing file from an empty one.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

} // namespace

// The cases share the temporary folder, which lasts as long as this object, and process-wide state
// such as os::settings(), the clock and the dial-up service. A new case therefore needs file names
// of its own, and the cases that call set() on the shared settings clear them first. Qt Test runs
// the slots in the order they are declared and takes the rows of a case from the slot with the
// same name and "_data".
class TestOs : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;

    // Makes the missing parent folders and empties a file that is there already. The data is
    // complete on return, because the QFile closes as it goes out of scope. A failed QVERIFY
    // leaves just this helper: the case is marked failed, yet its caller runs on.
    void writeFile(const QString& path, const QByteArray& data) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(data);
    }

private slots:
    void settings_valuesReadBackByteForByte() {
        const QString ini = tmp.path() + "/vexomar.ini";
        // The text mixes CR LF and LF line ends: the CR belongs to the line end and must not show
        // up in a value, while blanks inside a line do belong to it.
        writeFile(ini, "; comment\r\n[Directory]\r\npassword=T@poWirdlen3074\r\n[local]\n"
                       "password=VolkaNer~%!QKW276\n[system]\nwindows_dir=C:\\WINDOWS\nodd= a=b; c \n");
        os::Settings s;
        s.load(ini);
        // Section and key are joined by a slash and found whatever the case: the file says
        // [Directory] here, and the next lookup spells a lower-case section in capitals.
        QCOMPARE(s.value("directory/password"), QString("T@poWirdlen3074"));
        QCOMPARE(s.value("LOCAL/Password"), QString("VolkaNer~%!QKW276"));
        QCOMPARE(s.value("system/windows_dir"), QString("C:\\WINDOWS"));
        // The line is cut at its first equals sign and nothing is trimmed or taken for a comment
        // after it, so "odd= a=b; c " gives " a=b; c " with both outer blanks.
        QCOMPARE(s.value("system/odd"), QString(" a=b; c "));
        QCOMPARE(s.value("system/missing", "dflt"), QString("dflt"));
        // Text that is not a number as a whole answers the caller's default, here 7, and neither 0
        // nor an error.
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
        // The folder has no entry of this name in any case, so there is no stored spelling to take
        // over and the capital N stays.
        QTest::newRow("new file keeps its name") << "C:\\windows\\system32\\New.txt"
                                                 << "windows/system32/New.txt";
        QTest::newRow("unmapped drive") << "E:\\windows\\system32\\pdev.dat"
                                        << "-";
        // Without a drive letter there is no mapped folder to start from, so the path has no
        // answer.
        QTest::newRow("no drive") << "windows\\pdev.dat"
                                  << "-";
        // From windows the first ".." reaches the top of the C folder and the second would climb
        // above it. Such a path gets no mapping, so no answer lies outside the folder.
        QTest::newRow("escape by ..") << "C:\\windows\\..\\..\\etc\\passwd"
                                      << "-";
    }
    void drives_mapWindowsPaths() {
        QFETCH(QString, windowsPath);
        QFETCH(QString, real);
        const QString c = tmp.path() + "/drive-c";
        // The file is stored in lower case. The row in capitals passes on a case-sensitive file
        // system only if the mapping looks up the real spelling of each part.
        writeFile(c + "/windows/system32/pdev.dat", "x");
        os::settings().clear();
        os::settings().set("drives/C", c);
        // The "-" of a row stands for the empty string that mapPath() answers when it refuses.
        // Otherwise the answer is the folder set for C followed by the row's relative path.
        QCOMPARE(os::mapPath(windowsPath), real == "-" ? QString() : c + "/" + real);
    }

    void drives_windowsDirectoryDefault() {
        os::settings().clear();
        QCOMPARE(os::windowsDirectory(), QString("C:\\WINDOWS"));
        // Set after a first call has already answered the default: the next call must see the new
        // value, so the answer cannot be kept from call to call.
        os::settings().set("system/windows_dir", "D:\\WINNT");
        QCOMPARE(os::windowsDirectory(), QString("D:\\WINNT"));
    }

    void singleInstance_secondCopyRefused() {
        os::settings().clear();
        // Puts the lock file in the test's own folder, where a copy of the program running on the
        // same machine cannot hold it.
        os::settings().set("system/runtime_dir", tmp.path());
        os::SingleInstance first("Vexomar");
        QVERIFY(first.acquire());
        {
            // The lock must refuse a second holder within one process as well. When this object is
            // destroyed at the end of the block, it must not free the lock of the first, which the
            // flock call below then finds still held.
            os::SingleInstance second("Vexomar");
            QVERIFY(!second.acquire());
        }
        // Another process is refused too while the first holds the lock.
        QProcess other;
        // With -n flock does not wait: it exits with 1 when the lock is taken, and otherwise runs
        // "true" and exits with 0. The code 1 therefore means refused.
        other.start("flock", {"-n", first.lockPath(), "true"});
        QVERIFY(other.waitForFinished());
        QCOMPARE(other.exitCode(), 1);
        // The lock has to go free here, while the first object still exists, since that object is
        // not destroyed until the case ends.
        first.release();
        os::SingleInstance third("Vexomar");
        QVERIFY(third.acquire());
    }

    void registry_missingWrittenAndKept() {
        const QString file = tmp.path() + "/registry.dat";
        os::Registry r;
        // There is no such file yet. Loading must give an empty store, and the writes that follow
        // create the file.
        r.load(file);
        const QString noRun = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer\\NoRun";
        QVERIFY(!r.read(noRun).has_value());
        r.writeDword(noRun, 1);
        r.writeString("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\Vexomar.exe",
                      "C:\\term\\Vexomar");
        r.writeDword(noRun.toLower(), 0); // the same value, whatever the case
        // A second store on the same file sees just what reached the disk. No save is called in
        // between, so each write has to save by itself.
        os::Registry again;
        again.load(file);
        const auto v = again.read(noRun);
        QVERIFY(v.has_value());
        QCOMPARE(v->type, os::Registry::REG_DWORD);
        // A 0 shows that the lower-case write replaced the 1. Had it made a second value, this
        // path would still read 1.
        QCOMPARE(v->data.toLongLong(), 0);
        QCOMPARE(again.read("hkcu\\software\\microsoft\\windows\\currentversion\\run\\vexomar.exe")
                     ->data.toString(),
                 QString("C:\\term\\Vexomar"));
    }

    // Each setter changes its own half of the instant and keeps the other, so a date and a time
    // can be set one after the other. The clock is process-wide state.
    void clock_setDateThenTime() {
        os::Clock::freeze(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
        os::Clock::setDate(QDate(2026, 12, 17));
        QCOMPARE(os::Clock::now(), QDateTime(QDate(2026, 12, 17), QTime(3, 4, 5)));
        os::Clock::setTime(QTime(23, 59, 15));
        QCOMPARE(os::Clock::now(), QDateTime(QDate(2026, 12, 17), QTime(23, 59, 15)));
        // The step is in seconds and carries over midnight: 23:59:15 plus 50 seconds is 00:00:05
        // on the next day.
        os::Clock::advance(50);
        QCOMPARE(os::Clock::now(), QDateTime(QDate(2026, 12, 18), QTime(0, 0, 5)));
        // Running from a set instant.
        os::Clock::run();
        os::Clock::setDate(QDate(2030, 5, 6));
        os::Clock::setTime(QTime(10, 0, 0));
        const QDateTime now = os::Clock::now();
        QCOMPARE(now.date(), QDate(2030, 5, 6));
        // The clock runs now, so some time passes between setting it and reading it. The check
        // allows up to five seconds and not one exact value.
        QVERIFY(now.time() >= QTime(10, 0, 0) && now.time() < QTime(10, 0, 5));
        // Leaves the shared clock standing at a fixed noon for the cases that follow.
        os::Clock::freeze(QDateTime(QDate(2026, 12, 17), QTime(12, 0)));
    }

    void internet_stateAsReported() {
        for (int state : {0, 1, 2, -1}) {
            // A forced state is answered as it is, the negative one included, with no mapping to a
            // plain yes or no.
            os::Internet::setStateForTest(state);
            QCOMPARE(os::Internet::connectedState(), state);
        }
        // Taking the forced state away brings back the real lookup. Its answer depends on the
        // machine the test runs on, so either 0 or 1 passes.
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
        // A setting takes the place of the built-in command and is split at its blanks into
        // program and arguments.
        os::settings().set("shell/reboot", "/sbin/reboot --force");
        QCOMPARE(os::shell().commandLine(os::Shell::Reboot, {}), QStringList({"/sbin/reboot", "--force"}));
        os::shell().setRecording(true);
        QVERIFY(os::shell().start(os::Shell::Reboot));
        QVERIFY(os::shell().start(os::Shell::Ping, "example.org"));
        // The record holds the command's own name and argument and not the configured line:
        // "reboot", although the setting says "/sbin/reboot --force".
        QCOMPARE(os::shell().calls(), QStringList({"reboot", "ping example.org"}));
    }

    // On a demo terminal the commands that act on the machine are stand-ins: each names the shipped
    // command, says what it would do and runs nothing else (the system's commands on its PATH only
    // record that they ran); the shipped settings keep the real ones.
    void shell_demoInstallationStandsInForTheShippedCommands_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QStringList>("shipped");
        QTest::addColumn<QString>("says");
        QTest::newRow("reboot") << int(os::Shell::Reboot) << QStringList({"systemctl", "reboot"})
                                << "Reboot (F6) asks to restart the machine; an outlet's terminal runs "
                                   "\"systemctl reboot\" here. Nothing was done.";
        QTest::newRow("shut down")
            << int(os::Shell::Shutdown) << QStringList({"systemctl", "poweroff"})
            << "Shutdown (F7) asks to power the machine off; an outlet's terminal runs "
               "\"systemctl poweroff\" here. Nothing was done.";
        // The shipped settings name nothing for this command, so the expected list is empty. The
        // text is just the beginning of the message, which is enough because the case compares
        // with startsWith.
        QTest::newRow("desktop shell")
            << int(os::Shell::RestartShell) << QStringList()
            << "the policy editor's Refresh asks to restart the desktop shell; the "
               "shipped settings name no command for it";
    }
    void shell_demoInstallationStandsInForTheShippedCommands() {
        QFETCH(int, command);
        QFETCH(QStringList, shipped);
        QFETCH(QString, says);
        const auto c = os::Shell::Command(command);
        os::settings().load(QStringLiteral(VX_SOURCE_DIR) + "/data/vexomar.ini");
        QCOMPARE(os::shell().commandLine(c, {}), shipped);

        QTemporaryDir where;
        // Written by nothing but the fake commands below, so the mere existence of this file
        // proves that one of them was called.
        const QString ran = where.filePath("ran");
        // Each fake appends its own path and arguments to that file. The list covers several ways
        // to restart or stop a machine or a session, not just the shipped systemctl.
        for (const char* name : {"systemctl", "reboot", "poweroff", "shutdown", "halt", "init", "loginctl"})
            writeFile(where.filePath(QString("bin/") + name),
                      QByteArray("#!/bin/sh\necho \"$0 $*\" >>'") + ran.toUtf8() + "'\n");
        // A file written through QFile gets no execute right, and the shell would pass over it on
        // the PATH without one.
        for (const QFileInfo& f : QDir(where.filePath("bin")).entryInfoList(QDir::Files))
            QVERIFY(
                QFile::setPermissions(f.filePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VX_BUILD", where.filePath("no build")); // the settings alone, no program
        // The fakes come first and so win over the real commands, while the system's own PATH
        // stays behind them for the other tools a script calls.
        env.insert("PATH", where.filePath("bin") + ":" + env.value("PATH"));
        QProcess installer;
        installer.setProcessEnvironment(env);
        installer.start(QStringLiteral(VX_SOURCE_DIR) + "/scripts/install-terminal",
                        {where.filePath("demo")});
        QVERIFY(installer.waitForFinished(60000));
        QVERIFY2(installer.exitCode() == 0, installer.readAllStandardError().constData());

        // From here the shared settings are those of the demo terminal and no longer the shipped
        // ones.
        os::settings().load(where.filePath("demo/program/vexomar.ini"));
        const QStringList line = os::shell().commandLine(c, {});
        // value(0) gives an empty string for an empty list where at(0) would abort, so a missing
        // command fails this compare. The arguments may differ from row to row and are passed on
        // as line.mid(1).
        QCOMPARE(line.value(0), where.filePath("demo/program/demo-command"));
        QProcess standIn;
        standIn.setProcessEnvironment(env);
        standIn.start(line.value(0), line.mid(1));
        QVERIFY(standIn.waitForFinished(30000));
        QCOMPARE(standIn.exitCode(), 0);
        const QString told = QString::fromUtf8(standIn.readAllStandardError()).trimmed();
        QVERIFY2(told.startsWith("demo terminal: " + says), qPrintable(told));
        QVERIFY2(!QFile::exists(ran), readAll(ran).constData());
        QVERIFY(
            QString::fromUtf8(readAll(where.filePath("demo/data/commands.log"))).trimmed().endsWith(told));
        os::settings().clear();
    }

    // The long and short names of a root key name one value; the file keeps the path as written.
    void registry_rootKeyNamesAlike() {
        const QString file = tmp.path() + "/registry-roots.dat";
        QFile::remove(file);
        os::Registry r;
        r.load(file);
        const QString written =
            "HKEY_LOCAL_MACHINE\\SOFTWARE\\Policies\\Microsoft\\Windows NT\\SystemRestore\\DisableSR";
        r.writeDword(written, 1);
        // The root is shortened and "Software" is spelled in another case; both differences have
        // to lead to the value written one line above.
        r.writeDword("HKLM\\Software\\Policies\\Microsoft\\Windows NT\\SystemRestore\\DisableSR", 0);
        os::Registry again;
        again.load(file);
        QCOMPARE(again.read("hklm\\software\\policies\\microsoft\\windows nt\\systemrestore\\disablesr")
                     ->data.toLongLong(),
                 0);
        QCOMPARE(again.read(written)->data.toLongLong(), 0);
        // A single line proves that no second value was made. It keeps the first spelling of the
        // path and carries the 0 of the second write.
        QCOMPARE(readAll(file), (written + "\tREG_DWORD\t0\n").toUtf8());
        // The rest of the path is the same but the root is another one, so nothing is found: just
        // the names of one root are joined.
        QVERIFY(!again.read("HKCU\\SOFTWARE\\Policies\\Microsoft\\Windows NT\\SystemRestore\\DisableSR"));
    }

    // Every line the store does not understand stays byte for byte; a value's line changes only when
    // the value does, keeping its CR; a new value goes at the end.
    void registry_keepsWhatItDoesNotUnderstand_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QVariant>("data"); // qint64: REG_DWORD; QString: REG_SZ
        QTest::addColumn<QByteArray>("after");
        const QByteArray explorer =
            "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer\\";
        // Writing 1 over 1 must leave every byte, even the missing line end of the last line.
        QTest::newRow("the same value again")
            << QString::fromLatin1(explorer + "NoRun") << QVariant(qint64(1)) << kHandKeptRegistry;
        // The value is found by its lower-case path, yet the line keeps its path as typed in the
        // file and has its data alone replaced.
        QTest::newRow("a value changed, in another case")
            << QString::fromLatin1(explorer + "NORUN").toLower() << QVariant(qint64(0))
            << QByteArray(kHandKeptRegistry).replace("NoRun\tREG_DWORD\t1\n", "NoRun\tREG_DWORD\t0\n");
        QTest::newRow("a CR LF value changed")
            << QString::fromLatin1(explorer + "NoDrives") << QVariant(qint64(0))
            << QByteArray(kHandKeptRegistry)
                   .replace("NoDrives\tREG_DWORD\t4\r\n", "NoDrives\tREG_DWORD\t0\r\n");
        // The line had no line end before and gets none now.
        QTest::newRow("the last line changed")
            << "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\Vexomar.exe"
            << QVariant(QString("D:\\x"))
            << QByteArray(kHandKeptRegistry).replace("C:\\term\\Vexomar", "D:\\x");
        // The last line has no line end, so one is added before the new line; otherwise the two
        // would run together. The new line ends with its own LF.
        QTest::newRow("a new value") << QString::fromLatin1(explorer + "NoFind") << QVariant(qint64(1))
                                     << kHandKeptRegistry + "\n" + explorer + "NoFind\tREG_DWORD\t1\n";
        // The line without data counts as no value, so the write does not touch it. A proper line
        // is added at the end, the file then holds both, and a later read finds the new one.
        QTest::newRow("the path of a malformed line")
            << "HKCU\\Software\\Broken" << QVariant(qint64(3))
            << kHandKeptRegistry + "\nHKCU\\Software\\Broken\tREG_DWORD\t3\n";
    }
    void registry_keepsWhatItDoesNotUnderstand() {
        QFETCH(QString, path);
        QFETCH(QVariant, data);
        QFETCH(QByteArray, after);
        const QString file = tmp.path() + "/registry-by-hand.dat";
        writeFile(file, kHandKeptRegistry);
        os::Registry r;
        r.load(file);
        const QString run = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\Vexomar.exe";
        const QString noDrives =
            "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer\\NoDrives";
        // This line ends in CR LF: the CR must not get into the number, or "4" would not parse.
        QCOMPARE(r.read(noDrives)->data.toLongLong(), 4);
        QCOMPARE(r.read(run)->data.toString(), QString("C:\\term\\Vexomar"));
        // In order: a type the store does not read, a line with no data, one field too many, a
        // word where a number belongs, and a byte that is not UTF-8. Each is passed over and does
        // not stop the load.
        for (const char* unread :
             {"HKCU\\Software\\Binary", "HKCU\\Software\\Broken", "HKCU\\Software\\Extra",
              "HKCU\\Software\\NotANumber", "HKCU\\Software\\Latin"})
            QVERIFY2(!r.read(unread), unread);
        // The QVariant's type picks the call: a QString goes in as REG_SZ, the qint64 of the other
        // rows as REG_DWORD.
        if (data.typeId() == QMetaType::QString)
            r.writeString(path, data.toString());
        else
            r.writeDword(path, quint32(data.toLongLong()));
        QCOMPARE(readAll(file), after);
        os::Registry again;
        again.load(file);
        // Both sides are compared as text, so one line serves numbers and strings: a stored 0 and
        // the row's qint64 0 both give "0".
        QCOMPARE(again.read(path)->data.toString(), data.toString());
    }

    // A write goes to a new file renamed over the old one: what held the old file still holds it
    // whole, never a half-written mix.
    void registry_writesAFreshFile() {
        const QString file = tmp.path() + "/registry-fresh.dat", old = tmp.path() + "/registry-fresh.old";
        QFile::remove(file);
        QFile::remove(old);
        writeFile(file, kHandKeptRegistry);
        // Narrowed before the write, so the permission check below shows whether the fresh file
        // takes over these rights or falls back to wider defaults.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        // A hard link is a second name for the same file. Writing in place would change what both
        // names show; a rename over the first name leaves the second with the old contents.
        QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(old).constData()), 0);
        os::Registry r;
        r.load(file);
        r.writeDword("HKCU\\Software\\New", 7);
        QCOMPARE(readAll(old), kHandKeptRegistry);
        QCOMPARE(readAll(file), kHandKeptRegistry + "\nHKCU\\Software\\New\tREG_DWORD\t7\n");
        // Still the terminal user's alone.
        QCOMPARE(QFile::permissions(file) &
                     (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
        // Hidden files are listed as well, so a temporary file left behind under any name with
        // this beginning would fail the compare.
        QCOMPARE(QDir(tmp.path()).entryList({"registry-fresh*"}, QDir::Files | QDir::Hidden),
                 QStringList({"registry-fresh.dat", "registry-fresh.old"}));
    }

    // A fresh file never writes through what lies at its target's name: a link there is replaced by
    // the finished file, and a file dropped before it is committed leaves nothing.
    void freshFile_neverThroughALink_data() {
        QTest::addColumn<bool>("commit");
        QTest::newRow("committed") << true;
        QTest::newRow("dropped") << false;
    }
    void freshFile_neverThroughALink() {
        QFETCH(bool, commit);
        const QString folder = tmp.path() + (commit ? "/fresh-commit" : "/fresh-drop");
        QDir().mkpath(folder);
        const QString victim = tmp.path() + "/victim-" + (commit ? "c" : "d"),
                      target = folder + "/update.exe";
        writeFile(victim, "precious");
        QVERIFY(QFile::link(victim, target));
        {
            os::FreshFile f(target);
            QVERIFY(f.open());
            // The fresh file lies beside its target under a longer name. Both are then in one
            // folder, where the finished file can be renamed over the target in one step.
            QVERIFY(f.fileName().startsWith(target + "."));
            QCOMPARE(f.device().write("new bytes"), qint64(9));
            // In the dropped row nothing is committed, and the end of this block destroys the
            // object, which must take its file away.
            if (commit) QVERIFY2(f.commit(), qPrintable(f.errorString()));
        }
        QCOMPARE(readAll(victim), QByteArray("precious"));
        if (commit) {
            // The rename replaced the link itself, so the name now belongs to a plain file.
            QVERIFY(!QFileInfo(target).isSymLink());
            QCOMPARE(readAll(target), QByteArray("new bytes"));
            QCOMPARE(QFile::permissions(target) & (QFile::ReadGroup | QFile::ReadOther),
                     QFile::Permissions());
        } else {
            // Without a commit the name still holds the link that was there before.
            QVERIFY(QFileInfo(target).isSymLink());
        }
        // QDir::System is needed to list broken links and other special entries. One name may
        // remain in either row.
        QCOMPARE(
            QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"update.exe"});
    }

    // What killed runs left goes, links as links; the target and other names stay.
    void freshFile_leftoversRemoved() {
        const QString folder = tmp.path() + "/fresh-leftovers";
        QDir().mkpath(folder + "/update.exe.dirABC.part");
        const QString victim = tmp.path() + "/victim-leftover";
        writeFile(victim, "precious");
        writeFile(folder + "/update.exe", "target");
        writeFile(folder + "/update.exe.a1B2c3.part", "left by a kill");
        writeFile(folder + "/update.exe.toolong.part", "not a fresh name");
        writeFile(folder + "/other.exe.a1B2c3.part", "another target's");
        QVERIFY(QFile::link(victim, folder + "/update.exe.LINKED.part"));
        QVERIFY(QFile::link(tmp.path() + "/nowhere", folder + "/update.exe.broken.part"));
        // The names that go have the form target, dot, six characters, ".part": a1B2c3, LINKED and
        // broken. The others stay, each for one reason: "toolong" has seven characters, dirABC is
        // a folder, and other.exe belongs to another target.
        os::FreshFile::removeLeftovers(folder + "/update.exe");
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                                        QDir::Name),
                 QStringList({"other.exe.a1B2c3.part", "update.exe", "update.exe.dirABC.part",
                              "update.exe.toolong.part"}));
        // Removing the link must not reach the file it points to.
        QCOMPARE(readAll(victim), QByteArray("precious"));
    }

    // A value that cannot be saved is refused, and is not believed written.
    void registry_refusedWriteThrowsAndKeeps() {
        // A plain file stands where the path needs a folder, so the registry file cannot be
        // created whatever rights the test runs with.
        const QString blocker = tmp.path() + "/not-a-folder";
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        os::Registry r;
        r.load(blocker + "/registry.dat");
        const QString noRun = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer\\NoRun";
        QVERIFY_THROWS_EXCEPTION(os::RegistryError, r.writeDword(noRun, 1));
        // The failed write must not stay in memory either, or the program would go on with a value
        // that is gone at its next start.
        QVERIFY(!r.read(noRun).has_value());
        QVERIFY_THROWS_EXCEPTION(os::RegistryError, r.writeString("HKCU\\x", "y"));
        QVERIFY(!r.read("HKCU\\x").has_value());
    }

    // A dial is refused only while this object's own connection is up; a failed dial leaves it
    // free to dial again; the hang-up answers what the service did.
    void dialUp_dialAndHangUp() {
        ScriptedDialUp service;
        os::setDialUpService(&service);
        // Puts the real service back even when a failed check returns early; the global pointer
        // would otherwise outlive this local object. The guard is declared after the service and
        // so runs before the service is destroyed.
        const auto back = qScopeGuard([] { os::setDialUpService(nullptr); });
        os::DialUp d;
        service.up = true; // online through another link: this object has dialled nothing
        // The line is up already, and still the dial goes through and answers 0: what counts is
        // whether this object dialled, not whether the machine is online.
        QCOMPARE(d.StartDUN("Office DSL"), 0);
        QCOMPARE(d.StartDUN("Office DSL"), int(os::DialUp::AlreadyConnected));
        // One dial after two calls: the second was refused before it reached the service.
        QCOMPARE(service.dialled.size(), 1);
        service.hangUpWorks = false;
        // A hang-up that the service reports as failed keeps the object connected, so it can be
        // tried again.
        QVERIFY(!d.netdiscon());
        QVERIFY(d.Connected());
        service.hangUpWorks = true;
        QVERIFY(d.netdiscon());
        QVERIFY(!d.Connected());
        service.nextDial = 623;
        QCOMPARE(d.StartDUN("Backup"), 623);
        service.up = true;
        QCOMPARE(d.StartDUN("Backup"), 623); // it dials again: the failed dial holds nothing
        // Four calls of StartDUN and three dials: all but the refused one reached the service.
        QCOMPARE(service.dialled, QStringList({"Office DSL", "Backup", "Backup"}));
    }

    // The real service runs the installation's commands as argument lists and answers their exit
    // codes; a command that cannot run is a failure, never a success.
    void dialUp_commands_data() {
        QTest::addColumn<QString>("dial");
        QTest::addColumn<int>("dialResult");
        QTest::addColumn<QString>("hangup");
        QTest::addColumn<bool>("hungUp");
        QTest::newRow("both work") << "true {entry}" << 0 << "true" << true;
        // The quotes keep "exit 7" together as one argument of sh, and its exit code 7 comes back
        // unchanged as the answer of the dial.
        QTest::newRow("both fail") << "sh -c \"exit 7\"" << 7 << "false" << false;
        // A program that cannot be started has no exit code of its own, and the dial answers 1. An
        // empty setting, in the next row, counts as the same failure.
        QTest::newRow("no such program") << "/nonexistent/pon {entry}" << 1 << "/nonexistent/poff" << false;
        QTest::newRow("nothing set up") << "" << 1 << "" << false;
    }
    void dialUp_commands() {
        QFETCH(QString, dial);
        QFETCH(QString, hangup);
        os::settings().clear();
        os::settings().set("dialup/dial", dial);
        os::settings().set("dialup/hangup", hangup);
        os::CommandDialUp real;
        // QTEST compares with the named column of the current row. The entry holds a blank and a
        // semicolon, which stay inside the one argument that takes the place of {entry}.
        QTEST(real.dial("Office; reboot"), "dialResult");
        QTEST(real.hangUpAll(), "hungUp");
        os::settings().clear();
    }

    // The helper ends the running program, puts the update in its place, starts it and goes.
    void replacer_replacesAndRestarts() {
        const QString folder = tmp.path() + "/program-ok";
        QDir().mkpath(folder);
        const QString program = folder + "/Vexomar", update = folder + "/update.exe";
        // The new program leaves a file beside itself when it runs, which is how the case learns
        // that it was started from its final place.
        const QByteArray newProgram = "#!/bin/sh\necho started > \"$(dirname \"$0\")/started\"\n";
        QFile p(program), u(update);
        QVERIFY(p.open(QIODevice::WriteOnly) && p.write("#!/bin/sh\necho old\n") > 0);
        QVERIFY(u.open(QIODevice::WriteOnly) && u.write(newProgram) > 0);
        // Closing writes out what is still buffered. Linux also refuses to run a file that is open
        // for writing, so the new program could not start while this handle was open.
        p.close();
        u.close();
        QProcess old;
        old.start("sleep", {"60"});
        QVERIFY(old.waitForStarted());
        QVERIFY(os::Replacer().start(folder, old.processId(), program, update, 50, 0.1));
        // The replacer works in a process of its own, so the case polls for its traces. The helper
        // file is waited for as well, because it may go only after the new program has started.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder + "/started"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(folder + "/" + os::Replacer::helperName()), 20000);
        QCOMPARE(old.state(), QProcess::NotRunning);
        QCOMPARE(readAll(program), newProgram);
        QVERIFY(!QFile::exists(update));
        // The download was written without an execute right, so the replacer must have given it
        // one.
        QVERIFY(QFileInfo(program).isExecutable());
    }

    // A program that does not end is left as it is: the helper gives up after its tries and takes
    // the download with it.
    void replacer_givesUp() {
        const QString folder = tmp.path() + "/program-stuck";
        QDir().mkpath(folder);
        const QString program = folder + "/Vexomar", update = folder + "/update.exe";
        QFile p(program), u(update);
        QVERIFY(p.open(QIODevice::WriteOnly) && p.write("old program") > 0);
        QVERIFY(u.open(QIODevice::WriteOnly) &&
                u.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/started\"\n") > 0);
        p.close();
        u.close();
        QProcess stuck;
        // An empty trap makes the shell ignore the request to end, and the loop keeps it alive, so
        // it plays a program that hangs.
        stuck.start("sh", {"-c", "trap '' TERM; echo ready; while :; do sleep 1; done"});
        QVERIFY(stuck.waitForStarted());
        QVERIFY(stuck.waitForReadyRead(20000)); // its trap is set before the first ask to end
        // KILL cannot be trapped, so this ends the shell on every way out of the case, and the
        // wait lets QProcess see that end before it is destroyed.
        const auto stop = qScopeGuard([&] {
            stuck.kill();
            stuck.waitForFinished();
        });
        QVERIFY(os::Replacer().start(folder, stuck.processId(), program, update, 3, 0.1));
        // The helper removes itself last, so once its file is gone the results below are final.
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(folder + "/" + os::Replacer::helperName()), 20000);
        QCOMPARE(stuck.state(), QProcess::Running);
        QCOMPARE(readAll(program), QByteArray("old program"));
        QVERIFY(!QFile::exists(update));
        // The download is a script that would have left this file, so its absence shows that it
        // was never run.
        QVERIFY(!QFile::exists(folder + "/started"));
    }
};

VX_TEST_MAIN(TestOs)
#include "tst_os.moc"
