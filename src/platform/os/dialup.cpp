#include "dialup.h"

#include "settings.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace os {

namespace {

DialUpService*& installed() {
    static DialUpService* s = nullptr;
    return s;
}

// Runs the command line of a [dialup] setting with the entry in place of "{entry}"; its exit code,
// or -2 when it could not start or did not end in time.
int run(const QString& key, const QString& fallback, const QString& entry) {
    QStringList parts = QProcess::splitCommand(settings().value("dialup/" + key, fallback));
    if (parts.isEmpty()) return -2;
    for (QString& p : parts)
        if (p == "{entry}") p = entry;
    QProcess p;
    p.start(parts.first(), parts.mid(1));
    if (!p.waitForStarted()) return -2;
    if (!p.waitForFinished(settings().intValue("dialup/timeout_ms", 60000))) {
        p.kill();
        p.waitForFinished();
        return -2;
    }
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
}

} // namespace

int CommandDialUp::dial(const QString& entry) {
    const int rc = run("dial", "pon {entry}", entry);
    // A command that could not run still reports a failure, never "dialled".
    return rc == -2 ? 1 : rc;
}

bool CommandDialUp::hangUpAll() {
    return run("hangup", "poff -a", {}) == 0;
}

bool CommandDialUp::remoteConnected() {
    for (const QString& name : QDir("/sys/class/net").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!name.startsWith("ppp")) continue;
        QFile f("/sys/class/net/" + name + "/operstate");
        if (f.open(QIODevice::ReadOnly) && f.readAll().trimmed() != "down") return true;
    }
    return false;
}

DialUpService& dialUpService() {
    static CommandDialUp real;
    return installed() ? *installed() : real;
}

void setDialUpService(DialUpService* service) {
    installed() = service;
}

QStringList DialUp::entries() const {
    QStringList out;
    for (const QString& e : settings().value("dialup/entries").split(',', Qt::SkipEmptyParts))
        if (!e.trimmed().isEmpty()) out << e.trimmed();
    return out;
}

bool DialUp::Connected() const {
    return dialUpService().remoteConnected();
}

int DialUp::StartDUN(const QString& entry) {
    if (Connected() && dialled_) return AlreadyConnected;
    const int rc = dialUpService().dial(entry);
    dialled_ = rc == Dialled;
    return rc;
}

bool DialUp::netdiscon() {
    return dialUpService().hangUpAll();
}

} // namespace os
