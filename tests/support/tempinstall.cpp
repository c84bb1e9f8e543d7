// The throw-away installation: its folders, and the installer's script run to make its local file.
#include "tempinstall.h"

#include "fixtureerror.h"

#include <QDir>
#include <QProcess>

namespace testsupport {

void makePdev(const QString& path) {
    QProcess p;
    p.start(QStringLiteral(VX_SOURCE_DIR) + "/scripts/make-pdev", {"--force", path});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        FixtureError::raise("make-pdev failed: " + QString::fromLocal8Bit(p.readAllStandardError()) +
                            p.errorString());
}

TempInstall::TempInstall() {
    if (!root_.isValid()) FixtureError::raise("cannot make a temporary folder: " + root_.errorString());
    QDir().mkpath(programDir());
    QDir().mkpath(systemDir());
    makePdev(pdevPath());
}

} // namespace testsupport
