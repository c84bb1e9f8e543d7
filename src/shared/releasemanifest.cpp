/*
 * Reads a release manifest line by line and compares version numbers. parse stops at the first
 * fault with its reason and returns a manifest only once all four keys were read and checked.
 * Versions are held to the form validVersion accepts, which is what compareVersions relies on.
 */
#include "releasemanifest.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <algorithm>

namespace releasemanifest {

bool validVersion(const QString& version) {
    static const QRegularExpression form(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9}){0,3}$"));
    return form.match(version).hasMatch();
}

int compareVersions(const QString& a, const QString& b) {
    const QStringList x = a.split('.'), y = b.split('.');
    for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i) {
        // Compared as numbers, so "3.10" is newer than "3.9", and "3.2" equals "3.2.0". Nine
        // digits a part fit qint64 easily.
        const qint64 p = i < x.size() ? x[i].toLongLong() : 0, q = i < y.size() ? y[i].toLongLong() : 0;
        if (p != q) return p < q ? -1 : 1;
    }
    return 0;
}

namespace {

std::optional<Manifest> refuse(QString* why, const QString& text) {
    if (why) *why = text;
    return std::nullopt;
}

} // namespace

std::optional<Manifest> parse(const QByteArray& text, QString* why) {
    Manifest m;
    QSet<QString> seen;
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        if (line.isEmpty()) continue;
        const qsizetype eq = line.indexOf('=');
        // Catches both a missing "=" (-1) and an empty key (0).
        if (eq <= 0) return refuse(why, QStringLiteral("a line is not key=value"));
        const QString key = QString::fromLatin1(line.left(eq));
        const QByteArray value = line.mid(eq + 1);
        // Unknown keys are passed over before the duplicate test, so they may repeat.
        if (key != "product" && key != "version" && key != "size" && key != "sha256") continue;
        if (seen.contains(key)) return refuse(why, key + " is given twice");
        seen.insert(key);
        if (key == "product") {
            m.product = QString::fromUtf8(value);
            if (m.product.isEmpty()) return refuse(why, QStringLiteral("no product"));
        } else if (key == "version") {
            m.version = QString::fromLatin1(value);
            if (!validVersion(m.version)) return refuse(why, QStringLiteral("the version is not a version"));
        } else if (key == "size") {
            static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
            // Eighteen digits at most keep the conversion from overflowing; zero is refused too.
            if (!digits.match(QString::fromLatin1(value)).hasMatch() || value.toLongLong() <= 0)
                return refuse(why, QStringLiteral("the size is not a number of bytes"));
            m.size = value.toLongLong();
        } else {
            static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{64}$"));
            // Checked first because fromHex skips characters that are not hex digits and would
            // return a shorter digest without an error.
            if (!hex.match(QString::fromLatin1(value)).hasMatch())
                return refuse(why, QStringLiteral("the sha256 is not 64 hex digits"));
            m.sha256 = QByteArray::fromHex(value);
        }
    }
    for (const char* key : {"product", "version", "size", "sha256"})
        if (!seen.contains(QLatin1String(key))) return refuse(why, QStringLiteral("no %1").arg(key));
    return m;
}

} // namespace releasemanifest
