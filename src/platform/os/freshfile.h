#pragma once

#include <QString>
#include <QTemporaryFile>

namespace os {

// A file written under a fresh name of its own beside its target and put in the target's place
// whole. The fresh name is created exclusively, so nothing is ever written through a file or link
// that was there before; the rename that puts it in place replaces a link at the target's name
// instead of following it. Dropped before it is committed, the file is removed; a run killed
// half-way leaves it under a name that removeLeftovers() knows.
class FreshFile {
public:
    explicit FreshFile(const QString& target);
    ~FreshFile() = default;
    FreshFile(const FreshFile&) = delete;
    FreshFile& operator=(const FreshFile&) = delete;

    // Creates the fresh file, readable and writable by its owner only.
    bool open();
    QIODevice& device() { return file_; }
    QString target() const { return target_; }
    // The fresh name, once open.
    QString fileName() const { return file_.fileName(); }
    // Sets the permissions of the fresh file itself, before it takes the target's place.
    bool setPermissions(QFileDevice::Permissions p) { return file_.setPermissions(p); }
    // Closes the file and renames it over the target. On failure the fresh file is removed.
    bool commit();
    QString errorString() const { return error_.isEmpty() ? file_.errorString() : error_; }

    // Removes what killed runs left of fresh files for this target (files and links, never what
    // they point at); the target itself stays.
    static void removeLeftovers(const QString& target);

private:
    QString target_;
    QTemporaryFile file_;
    QString error_;
};

} // namespace os
