/*
 * Reads an INI file into a map from lower-case "section/key" to value, with a second map that
 * remembers how each key was spelled. Lookups lower their key the same way, so case never matters,
 * and section() uses the second map to give names back as written. load() drops earlier values
 * first, and a key that appears twice keeps its last value.
 */
#include "settings.h"

#include <QFile>

namespace os {

Settings& settings() {
    static Settings s;
    return s;
}

void Settings::load(const QString& path) {
    path_ = path;
    values_.clear();
    keyCase_.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return;
    QString section;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (QByteArray raw : lines) {
        if (raw.endsWith('\r')) raw.chop(1);
        const QString line = QString::fromUtf8(raw);
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(';') || t.startsWith('#')) continue;
        if (t.startsWith('[') && t.endsWith(']')) {
            section = t.mid(1, t.size() - 2).trimmed();
            continue;
        }
        // Searched in the untrimmed line, so spaces around the value survive: "Host = a=b" under
        // [server] gives the key "server/host" and the value " a=b". A line without "=" or
        // starting with it is skipped.
        const int eq = int(line.indexOf('='));
        if (eq <= 0) continue;
        const QString key = line.left(eq).trimmed();
        const QString full = section + "/" + key;
        values_[full.toLower()] = line.mid(eq + 1);
        keyCase_[full.toLower()] = full;
    }
}

QString Settings::value(const QString& key, const QString& fallback) const {
    const auto it = values_.constFind(key.toLower());
    return it == values_.constEnd() ? fallback : it.value();
}

int Settings::intValue(const QString& key, int fallback) const {
    bool ok = false;
    // Trimmed because values keep their spaces; text such as "12x" or a number too large for int
    // gives the fallback.
    const int n = value(key).trimmed().toInt(&ok);
    return ok ? n : fallback;
}

QMap<QString, QString> Settings::section(const QString& name) const {
    QMap<QString, QString> out;
    const QString prefix = name.toLower() + "/";
    for (auto it = values_.constBegin(); it != values_.constEnd(); ++it)
        if (it.key().startsWith(prefix)) {
            // Keys added by set() have no recorded spelling, so they come back in lower case.
            const QString full = keyCase_.value(it.key(), it.key());
            out[full.mid(prefix.size())] = it.value();
        }
    return out;
}

} // namespace os
