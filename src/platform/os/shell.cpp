/*
 * Turns a command code into a program and its arguments, then starts it detached. The line comes
 * from the settings, or from a built-in default when the key is not set; start() splits it through
 * commandLine(), unless recording is on, when it only keeps the command's name and argument.
 */
#include "shell.h"

#include "settings.h"

#include <QProcess>

namespace os {

Shell& shell() {
    static Shell s;
    return s;
}

namespace {

const char* keyOf(Shell::Command c) {
    switch (c) {
    case Shell::Reboot:
        return "reboot";
    case Shell::Shutdown:
        return "shutdown";
    case Shell::Ping:
        return "ping";
    case Shell::RestartShell:
        return "restart_shell";
    }
    return "";
}

QString defaultOf(Shell::Command c) {
    switch (c) {
    case Shell::Reboot:
        return "systemctl reboot";
    case Shell::Shutdown:
        return "systemctl poweroff";
    case Shell::Ping:
        return "ping -c 4 -W 2 {host}";
    case Shell::RestartShell:
        return "";
    }
    return {};
}

} // namespace

QStringList Shell::commandLine(Command command, const QString& argument) const {
    const QString line = settings().value(QString("shell/") + keyOf(command), defaultOf(command));
    // Split before "{host}" is filled in, so an argument with spaces stays one argument. Only a
    // part that is exactly "{host}" is replaced; "--to={host}" would stay as it is.
    QStringList parts = QProcess::splitCommand(line);
    for (QString& p : parts)
        if (p == "{host}") p = argument;
    return parts;
}

bool Shell::start(Command command, const QString& argument) {
    const QString what =
        argument.isEmpty() ? QString(keyOf(command)) : QString(keyOf(command)) + " " + argument;
    if (recording_) {
        calls_ << what;
        return true;
    }
    const QStringList parts = commandLine(command, argument);
    // An empty line gives no parts. The shell restart has an empty default, so it returns false
    // here until a command is set for it.
    if (parts.isEmpty()) return false;
    return QProcess::startDetached(parts.first(), parts.mid(1));
}

} // namespace os
