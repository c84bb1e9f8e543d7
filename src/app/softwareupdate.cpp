/*
 * Fetches, verifies and stores a new release. check() tests the signed manifest for signature,
 * form, product, version and size, in that order, and keeps it in release_ with checked_ set.
 * download() needs that flag and takes the expected size and hash from release_. The bytes stay in
 * a temporary file until they match, and commit() then gives it its final name. One http_ object
 * serves both stages, so a single deadline spans them.
 */
#include "softwareupdate.h"

#include "platform/media/signaturecheck.h"
#include "platform/os/freshfile.h"
#include "platform/os/replacer.h"
#include "platform/os/settings.h"
#include "services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace app {

using Http = media::HttpDownload;

namespace {

// A setting that must be above zero; anything else is its default.
int positive(const QString& key, int fallback) {
    const int n = os::settings().intValue(key, fallback);
    return n > 0 ? n : fallback;
}

// Only the path grows, so a query in the address is kept: /rel/app.exe?x=1 with ".manifest"
// becomes /rel/app.exe.manifest?x=1.
QUrl beside(const QUrl& address, const QString& suffix) {
    QUrl u = address;
    u.setPath(address.path() + suffix);
    return u;
}

} // namespace

SoftwareUpdate::SoftwareUpdate(const QString& folder)
    : folder_(folder), address_(os::settings().value("update/url")),
      publicKey_(os::settings().value("update/public_key")),
      maxBytes_(positive("update/max_bytes", 128 * 1024 * 1024)) {
    http_.stallMs = positive("update/timeout_ms", 30000);
    // The timer starts counting here, not at check(): an object left idle uses up its 15 minutes
    // (900000 ms by default).
    http_.deadline = QDeadlineTimer(positive("update/deadline_ms", 15 * 60 * 1000));
}

QString SoftwareUpdate::target() const {
    return QDir(folder_).filePath(downloadName());
}

// Turns a transfer's outcome into the update's own. Outcomes without a case here become
// manifestStage; download() deals with truncated, oversized and compressed answers itself before
// it calls this.
SoftwareUpdate::Result SoftwareUpdate::failed(const Http::Result& r, Outcome manifestStage) {
    Result out;
    out.detail = r.error;
    out.received = r.received;
    out.total = r.total;
    switch (r.outcome) {
    case Http::Outcome::Cancelled:
        out.outcome = Outcome::Cancelled;
        break;
    case Http::Outcome::TooSlow:
        out.outcome = Outcome::TooSlow;
        break;
    case Http::Outcome::Failed:
        out.outcome = Outcome::Unreachable;
        break;
    case Http::Outcome::WriteFailed:
        out.outcome = Outcome::NotWritten;
        break;
    default:
        out.outcome = manifestStage;
        if (r.outcome == Http::Outcome::Truncated) out.detail = QStringLiteral("the answer was cut short");
        break;
    }
    return out;
}

SoftwareUpdate::Result SoftwareUpdate::check() {
    // Cleared first, so a repeated check that fails does not leave an earlier release open to
    // download().
    checked_ = false;
    Result out;
    // Without a key that can check a signature nothing could be installed, so nothing is fetched
    // either: a shipped installation names no key, and its address need not answer. verifyData
    // judges the key before it looks at anything else.
    switch (media::SignatureCheck::verifyData({}, {}, publicKey_)) {
    case media::SignatureCheck::NoKey:
        out.outcome = Outcome::NoKey;
        out.detail = QStringLiteral("no publisher's key is set");
        return out;
    case media::SignatureCheck::BadKey:
        out.outcome = Outcome::NoKey;
        out.detail = QStringLiteral("the key set is not an Ed25519 public key");
        return out;
    default:
        break;
    }
    if (!address_.isValid() || (address_.scheme() != "http" && address_.scheme() != "https")) {
        // The outcome stays at Result's default, Unreachable.
        out.detail = QStringLiteral("no update address");
        return out;
    }
    QByteArray manifest, signature;
    Http::Result got = http_.fetch(beside(address_, ".manifest"), kManifestBytes, manifest);
    if (got.outcome != Http::Outcome::Complete) return failed(got, Outcome::NoSignature);
    got = http_.fetch(beside(address_, ".manifest.sig"), kSignatureBytes, signature);
    if (got.outcome != Http::Outcome::Complete) return failed(got, Outcome::NoSignature);

    switch (media::SignatureCheck::verifyData(manifest, signature, publicKey_)) {
    case media::SignatureCheck::Verified:
        break;
    case media::SignatureCheck::BadSignature:
        out.outcome = Outcome::BadSignature;
        return out;
    case media::SignatureCheck::NoKey:
    case media::SignatureCheck::BadKey:
        out.outcome = Outcome::NoKey;
        return out;
    }
    QString why;
    // Parsed only after the signature held, so unsigned text never reaches the parser.
    const std::optional<releasemanifest::Manifest> m = releasemanifest::parse(manifest, &why);
    if (!m) {
        out.outcome = Outcome::BadManifest;
        out.detail = why;
        return out;
    }
    if (m->product != kProduct) {
        out.outcome = Outcome::OtherProduct;
        out.detail = m->product;
        return out;
    }
    // Only forward: a release the publisher once signed cannot be replayed over a newer one.
    if (releasemanifest::compareVersions(m->version, kVersion) <= 0) {
        // An equal version is refused too: with 3.1 running, a release 3.1 compares as 0 and stops
        // here.
        out.outcome = Outcome::NotNewer;
        out.detail = m->version;
        return out;
    }
    if (m->size > maxBytes_) {
        out.outcome = Outcome::TooLarge;
        out.total = m->size;
        out.detail = QString::number(maxBytes_);
        return out;
    }
    // Set only here, once every test has passed; download() relies on both.
    release_ = *m;
    checked_ = true;
    out.outcome = Outcome::Ready;
    out.total = m->size;
    return out;
}

SoftwareUpdate::Result SoftwareUpdate::download(const std::function<void(qint64, qint64)>& progress) {
    Result out;
    if (!checked_) {
        out.detail = QStringLiteral("not checked");
        return out;
    }
    out.total = release_.size;
    os::FreshFile file(target());
    if (!file.open()) {
        out.outcome = Outcome::NotWritten;
        out.detail = file.errorString();
        return out;
    }
    const qint64 size = release_.size;
    if (progress) http_.progress = [&progress, size](qint64 received, qint64) { progress(received, size); };
    const Http::Result got = http_.DownloadFile(address_, file.device(), size);
    // The lambda refers to this call's progress argument, so it must not outlive the call.
    http_.progress = {};
    out.received = got.received;
    out.detail = got.error;
    switch (got.outcome) {
    case Http::Outcome::Complete:
        break;
    case Http::Outcome::Truncated:
        out.outcome = Outcome::Truncated;
        return out;
    case Http::Outcome::TooLarge:
        out.outcome = Outcome::Oversent;
        return out;
    case Http::Outcome::Compressed:
        out.outcome = Outcome::Compressed;
        return out;
    default:
        return failed(got, Outcome::Unreachable);
    }
    // A complete transfer says only that the connection ended well; size and hash tie the bytes to
    // the signed manifest.
    if (got.received != size || got.sha256 != release_.sha256) {
        out.outcome = Outcome::Mismatch;
        return out;
    }
    // Permissions come before the commit, so the file never appears under its final name without
    // them.
    if (!file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) || !file.commit()) {
        out.outcome = Outcome::NotWritten;
        out.detail = file.errorString();
        return out;
    }
    out.outcome = Outcome::Ready;
    return out;
}

void SoftwareUpdate::removeLeftovers(const QString& folder) {
    const QDir dir(folder);
    os::FreshFile::removeLeftovers(dir.filePath(downloadName()));
    os::FreshFile::removeLeftovers(dir.filePath(os::Replacer::helperName()));
    // A download that was never installed is not trusted again: it is fetched and checked anew.
    const QFileInfo left(dir.filePath(downloadName()));
    // isFile() follows links and is false for a dangling one, so links are asked for separately;
    // removal deletes the link, not its target.
    if (left.isSymLink() || left.isFile()) QFile::remove(left.filePath());
}

} // namespace app
