// A throw-away installation with the delivered local file, for tests of the terminal.
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A throw-away installation: a program folder and a system folder ("C:\windows\system32"
// mapped into it), with a delivered "pdev.dat" made by the installer script.
class TempInstall {
public:
    TempInstall();

    QString root() const { return root_.path(); }
    QString driveC() const { return root_.path() + "/c"; }
    QString programDir() const { return root_.path() + "/program"; }
    QString systemDir() const { return root_.path() + "/c/windows/system32"; }
    QString pdevPath() const { return systemDir() + "/pdev.dat"; }

private:
    QTemporaryDir root_;
};

// Runs the installer's script that makes "pdev.dat" at the given path; a failure fails the test and
// ends the run (FixtureError).
void makePdev(const QString& path);

} // namespace testsupport
