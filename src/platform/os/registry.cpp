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

std::optional<Registry::Value> Registry::read(const QString& path) const {
    for (const auto& [p, v] : values_)
        if (p.compare(path, Qt::CaseInsensitive) == 0) return v;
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
    for (auto& [p, old] : values_)
        if (p.compare(path, Qt::CaseInsensitive) == 0) {
            old = v;
            save();
            return;
        }
    values_.append({path, v});
    save();
}

void Registry::save() const {
    if (file_.isEmpty()) return;
    QSaveFile f(file_);
    if (!f.open(QIODevice::WriteOnly)) return;
    for (const auto& [p, v] : values_)
        f.write((p + '\t' + (v.type == REG_DWORD ? "REG_DWORD" : "REG_SZ") + '\t' + v.data.toString() + '\n')
                    .toUtf8());
    f.commit();
}

} // namespace os
