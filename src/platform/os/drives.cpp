/*
 * Turns a drive-letter path into a real one by walking it folder by folder from the drive's
 * configured root, which is read from the settings at each call.
 */
#include "drives.h"

#include "settings.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace os {

QString windowsDirectory() {
    return settings().value("system/windows_dir", "C:\\WINDOWS");
}

QString mapPath(const QString& windowsPath) {
    if (windowsPath.size() < 2 || windowsPath[1] != ':' || !windowsPath[0].isLetter()) return {};
    const QString root = settings().value("drives/" + QString(windowsPath[0].toUpper()));
    if (root.isEmpty()) return {};
    QString path = QDir::cleanPath(root);
    // Both slashes separate and empty parts drop out, so "C:\a\\b/c" gives a, b and c, and "C:a"
    // is read like "C:\a".
    const QStringList parts = windowsPath.mid(2).split(QRegularExpression("[\\\\/]"), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        // ".." would step out of the drive's folder.
        if (part == "." || part == "..") return {};
        QString next = path + "/" + part;
        // An exact name wins, and the folder is listed only without one. When no entry matches
        // either, the name stays as asked, so a path that does not exist still maps.
        if (!QFileInfo::exists(next)) {
            const QStringList entries =
                QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            for (const QString& e : entries)
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    next = path + "/" + e;
                    break;
                }
        }
        path = next;
    }
    return path;
}

bool fileExists(const QString& windowsPath) {
    const QString p = mapPath(windowsPath);
    return !p.isEmpty() && QFileInfo(p).isFile();
}

} // namespace os
