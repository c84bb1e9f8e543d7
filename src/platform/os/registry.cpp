/*
 * Keeps typed values in a text file by holding its raw lines in memory and parsing them anew on
 * each lookup, so lines that parse() refuses pass through untouched. load() must come first, since
 * write() relies on the list it fills. Both writers go through write(), which changes or adds one
 * line, saves the whole list and puts the old list back before throwing when saving fails.
 */
#include "registry.h"

#include "kiosk.h"

#include <QFile>
#include <QSaveFile>

namespace os {

Kiosk& kiosk() {
    static Kiosk k;
    return k;
}

Registry& registry() {
    static Registry r;
    return r;
}

void Registry::load(const QString& file) {
    file_ = file;
    lines_.clear();
    QFile f(file);
    if (f.open(QIODevice::ReadOnly)) lines_ = f.readAll().split('\n');
    // write() calls last() on this list, so it needs at least one entry even when the file cannot
    // be opened.
    if (lines_.isEmpty()) lines_ << QByteArray();
}

std::optional<Registry::Parsed> Registry::parse(const QByteArray& raw) {
    QByteArray line = raw;
    Parsed p;
    if (line.endsWith('\r')) {
        line.chop(1);
        p.cr = true;
    }
    const QString text = QString::fromUtf8(line);
    if (text.toUtf8() != line) return std::nullopt; // not UTF-8: not ours to read or rewrite
    const QStringList cols = text.split('\t');
    if (cols.size() != 3 || cols[0].isEmpty()) return std::nullopt;
    p.path = cols[0];
    if (cols[1] == "REG_DWORD") {
        bool ok = false;
        const qint64 n = cols[2].toLongLong(&ok);
        if (!ok) return std::nullopt;
        p.value = {REG_DWORD, QVariant(n)};
    } else if (cols[1] == "REG_SZ") {
        p.value = {REG_SZ, QVariant(cols[2])};
    } else {
        return std::nullopt;
    }
    return p;
}

namespace {

// The path with its root key in the short form, for comparing.
QString canonical(const QString& path) {
    // The trailing backslash is part of each name, so only a whole root key matches:
    // "HKEY_USERS\A" becomes "HKU\A", while "HKEY_USERSX\A" stays as it is.
    static const struct {
        const char *longName, *shortName;
    } roots[] = {{"HKEY_LOCAL_MACHINE\\", "HKLM\\"},
                 {"HKEY_CURRENT_USER\\", "HKCU\\"},
                 {"HKEY_CLASSES_ROOT\\", "HKCR\\"},
                 {"HKEY_USERS\\", "HKU\\"}};
    for (const auto& r : roots)
        if (path.startsWith(r.longName, Qt::CaseInsensitive))
            return r.shortName + path.mid(int(qstrlen(r.longName)));
    return path;
}

bool samePath(const QString& a, const QString& b) {
    return canonical(a).compare(canonical(b), Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<Registry::Value> Registry::read(const QString& path) const {
    // With duplicate paths the first line wins; write() searches in the same order, so it changes
    // the line that is read here.
    for (const QByteArray& line : lines_)
        if (const std::optional<Parsed> p = parse(line); p && samePath(p->path, path)) return p->value;
    return std::nullopt;
}

void Registry::writeString(const QString& path, const QString& data) {
    QString clean = data;
    // Tabs and line ends separate the file's columns and lines. A tab left in the data would give
    // four columns, which parse() refuses, and the value would read as missing.
    clean.replace('\t', ' ').replace('\n', ' ').replace('\r', ' ');
    write(path, {REG_SZ, clean});
}

void Registry::writeDword(const QString& path, quint32 data) {
    // Widened to a signed 64-bit number, so 4294967295 is stored as such and not as -1.
    write(path, {REG_DWORD, qint64(data)});
}

void Registry::write(const QString& path, const Value& v) {
    const auto format = [&v](const QString& p, bool cr) {
        return (p + '\t' + (v.type == REG_DWORD ? "REG_DWORD" : "REG_SZ") + '\t' + v.data.toString())
                   .toUtf8() +
               (cr ? "\r" : "");
    };
    // Serves twice: to skip saving when nothing changed, and to undo the change when saving fails.
    const QList<QByteArray> before = lines_;
    bool found = false;
    for (QByteArray& line : lines_)
        if (const std::optional<Parsed> p = parse(line); p && samePath(p->path, path)) {
            line = format(p->path, p->cr);
            found = true;
            break;
        }
    if (!found) {
        // Before the final LF; a last line without one gets it first.
        if (!lines_.last().isEmpty()) lines_ << QByteArray();
        // Lines {a, b, ""} become {a, b, new, ""}, and an empty file's {""} becomes {new, ""}, so
        // the file still ends in LF.
        lines_.insert(lines_.size() - 1, format(path, false));
    }
    if (lines_ == before) return;
    if (!save()) {
        lines_ = before;
        throw RegistryError(QString("Permission denied: the registry value %1 could not be written.")
                                .arg(path)
                                .toStdString());
    }
}

bool Registry::save() const {
    // With no file named, values live in memory only and writing counts as a success.
    if (file_.isEmpty()) return true;
    // QSaveFile writes a new file and renames it over the old one on commit.
    QSaveFile f(file_);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // The result needs no check here: QSaveFile remembers a failed write, and commit() then
    // returns false and keeps the old file.
    f.write(lines_.join('\n'));
    return f.commit();
}

} // namespace os
