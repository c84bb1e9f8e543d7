#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace os {

// One running copy per user: a lock file named after the program's title in the user's runtime
// folder (installation setting "system/runtime_dir" overrides the folder). The first holder keeps
// it until the process ends.
class SingleInstance {
public:
    explicit SingleInstance(const QString& title);
    ~SingleInstance();
    // True when this process now holds the lock; false when another copy holds it.
    bool acquire();
    void release();
    QString lockPath() const { return path_; }

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace os
