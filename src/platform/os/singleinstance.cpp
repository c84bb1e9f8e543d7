#include "singleinstance.h"

#include "settings.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace os {

SingleInstance::SingleInstance(const QString& title) {
    QString dir = settings().value("system/runtime_dir");
    if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    QDir().mkpath(dir);
    path_ = dir + "/" + title + ".lock";
}

SingleInstance::~SingleInstance() {
    release();
}

bool SingleInstance::acquire() {
    if (lock_ && lock_->isLocked()) return true;
    lock_ = std::make_unique<QLockFile>(path_);
    lock_->setStaleLockTime(0); // a lock of a dead process is taken over, a live one never
    if (lock_->tryLock(0)) return true;
    lock_.reset();
    return false;
}

void SingleInstance::release() {
    if (lock_) lock_->unlock();
    lock_.reset();
}

} // namespace os
