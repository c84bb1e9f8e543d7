#pragma once

#include <QString>

namespace os {

// One running copy per user: a lock file named after the program's title in the user's runtime
// folder (installation setting "system/runtime_dir" overrides the folder). The lock is the
// kernel's lock on that file: it goes with its process however the process ends, so a copy that
// died never leaves a lock behind and no later start has to judge whether one is stale; and taking
// it writes nothing that must reach the disk. The first holder keeps it until the process ends.
class SingleInstance {
public:
    explicit SingleInstance(const QString& title);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
    // True when this process now holds the lock; false when another copy holds it.
    bool acquire();
    void release();
    QString lockPath() const { return path_; }

private:
    QString path_;
    int fd_ = -1; // the open lock file while the lock is held
};

} // namespace os
