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

// One value a line: path TAB type TAB data. Paths and texts hold no tab or line break.
void Registry::load(const QString& file) {
    file_ = file;
    values_.clear();
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QStringList cols = QString::fromUtf8(raw).split('\t');
        if (cols.size() != 3) continue;
        if (cols[1] == "REG_DWORD")
            values_.append({cols[0], {REG_DWORD, QVariant(cols[2].toLongLong())}});
        else if (cols[1] == "REG_SZ")
            values_.append({cols[0], {REG_SZ, QVariant(cols[2])}});
    }
}

namespace {

// The path with its root key in the short form, for comparing.
QString canonical(const QString& path) {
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
    for (const auto& [p, v] : values_)
        if (samePath(p, path)) return v;
    return std::nullopt;
}

void Registry::writeString(const QString& path, const QString& data) {
    QString clean = data;
    clean.replace('\t', ' ').replace('\n', ' ').replace('\r', ' ');
    write(path, {REG_SZ, clean});
}

void Registry::writeDword(const QString& path, quint32 data) {
    write(path, {REG_DWORD, qint64(data)});
}

void Registry::write(const QString& path, const Value& v) {
    const auto before = values_;
    bool found = false;
    for (auto& [p, old] : values_)
        if (samePath(p, path)) {
            old = v;
            found = true;
            break;
        }
    if (!found) values_.append({path, v});
    if (!save()) {
        values_ = before;
        throw RegistryError(QString("Permission denied: the registry value %1 could not be written.")
                                .arg(path)
                                .toStdString());
    }
}

bool Registry::save() const {
    if (file_.isEmpty()) return true;
    QSaveFile f(file_);
    if (!f.open(QIODevice::WriteOnly)) return false;
    for (const auto& [p, v] : values_)
        f.write((p + '\t' + (v.type == REG_DWORD ? "REG_DWORD" : "REG_SZ") + '\t' + v.data.toString() + '\n')
                    .toUtf8());
    return f.commit();
}

} // namespace os
