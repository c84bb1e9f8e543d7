#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The description of a release that its publisher signs: which product it is, its version, and the
// size and SHA-256 of its file. It is what ties a signature to one version of one product, so an
// older release, or another product's, cannot be passed off as an update.
//
// The text is one "key=value" a line (LF or CR LF): product, version, size (bytes, decimal) and
// sha256 (64 hex digits), each exactly once; empty lines and keys of later publishers are passed
// over.
namespace releasemanifest {

struct Manifest {
    QString product;
    QString version; // digits in dot-separated parts: "3.2", "3.10.1"
    qint64 size = 0;
    QByteArray sha256; // 32 bytes
};

// The manifest of a text, or nothing, with why in `why`.
std::optional<Manifest> parse(const QByteArray& text, QString* why = nullptr);

// True for a version the terminal can compare: one to four parts of one to nine digits each.
bool validVersion(const QString& version);
// Compares two valid versions part by part as numbers (a missing part counts as 0): negative when a
// is older than b, 0 when they name the same version, positive when a is newer.
int compareVersions(const QString& a, const QString& b);

} // namespace releasemanifest
