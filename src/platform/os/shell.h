#pragma once

#include <QString>
#include <QStringList>

namespace os {

// System commands the terminal starts and never waits for: reboot, shut down, a bounded
// connectivity test and the desktop shell's restart. Each maps to a Linux command line from the
// installation settings (section [shell]); arguments are passed to the program as they are, never
// through a command interpreter. In recording mode (tests) nothing is started and each call is kept.
class Shell {
public:
    enum Command { Reboot, Shutdown, Ping, RestartShell };

    // Starts the command; `argument` fills "{host}" of the ping. False when it could not start.
    bool start(Command command, const QString& argument = {});

    void setRecording(bool on) { recording_ = on; }
    const QStringList& calls() const { return calls_; } // "reboot", "ping example.org", ...
    void clearCalls() { calls_.clear(); }

    // The program and arguments a command maps to.
    QStringList commandLine(Command command, const QString& argument) const;

private:
    bool recording_ = false;
    QStringList calls_;
};

Shell& shell();

} // namespace os
