#include "tempinstall.h"

#include <QDir>
#include <QProcess>
#include <QTest>
#include <cstdio>
#include <cstdlib>

namespace testsupport {

void makePdev(const QString& path) {
    QProcess p;
    p.start(QStringLiteral(VX_SOURCE_DIR) + "/scripts/make-pdev", {"--force", path});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "make-pdev failed: %s\n", p.readAllStandardError().constData());
        std::abort();
    }
}

TempInstall::TempInstall() {
    if (!root_.isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        std::abort();
    }
    QDir().mkpath(programDir());
    QDir().mkpath(systemDir());
    makePdev(pdevPath());
}

} // namespace testsupport
