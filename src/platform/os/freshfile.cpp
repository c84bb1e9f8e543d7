#include "freshfile.h"

#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace os {

namespace {

// The fresh names of a target: "<name>.<six random characters>.part" in its folder.
QString freshTemplate(const QString& target) {
    return target + QStringLiteral(".XXXXXX.part");
}

} // namespace

FreshFile::FreshFile(const QString& target) : target_(target), file_(freshTemplate(target)) {
    file_.setAutoRemove(true);
}

bool FreshFile::open() {
    // QTemporaryFile creates its name with O_CREAT | O_EXCL and mode 0600, trying other names when
    // one exists: an existing file or link is never opened. Where the file system allows, it makes
    // the file without a name and links one in only when asked for it; asking now names it at once,
    // so a run killed half-way leaves the same leftover on every file system, which the next start
    // removes.
    if (!file_.open()) return false;
    return !file_.fileName().isEmpty();
}

bool FreshFile::commit() {
    if (!file_.isOpen()) {
        error_ = QStringLiteral("the file was not open");
        return false;
    }
    if (!file_.flush()) return false;
    file_.close();
    // rename(2) replaces whatever the target name holds, a link included, without following it.
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(file_.fileName()).toStdString(),
                            QFile::encodeName(target_).toStdString(), ec);
    if (ec) {
        error_ = QString::fromStdString(ec.message());
        file_.remove();
        return false;
    }
    file_.setAutoRemove(false);
    return true;
}

void FreshFile::removeLeftovers(const QString& target) {
    const QFileInfo t(target);
    QDir folder = t.dir();
    const QString prefix = t.fileName() + '.';
    const QString suffix = QStringLiteral(".part");
    // "<name>.??????.part", matched by hand: a name filter would build a pattern at every call.
    const QStringList names = folder.entryList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString& name : names) {
        if (name.size() != prefix.size() + 6 + suffix.size() || !name.startsWith(prefix) ||
            !name.endsWith(suffix))
            continue;
        // A link goes as a link, even one to a folder; a real folder of that name is not ours.
        const QFileInfo f(folder.filePath(name));
        if (f.isSymLink() || f.isFile()) QFile::remove(f.filePath());
    }
}

} // namespace os
