#pragma once

#include "platform/media/httpdownload.h"
#include "shared/releasemanifest.h"

#include <QString>
#include <QUrl>
#include <functional>

namespace app {

// The software update without its window. The publisher's signed manifest is fetched first (the
// release's address with ".manifest" added, its signature with ".manifest.sig"), and only a release
// of this product, newer than the running version and no larger than the installation takes, is
// downloaded at all. The file streams into a fresh file of its own in the program folder, is
// checked against the manifest's size and SHA-256, and only then is renamed to "update.exe".
// Nothing else is left in the folder by a refusal, a failure or a cancel; what a killed run left is
// removed by removeLeftovers() at the next start.
//
// Settings, [update]: url, public_key, max_bytes (the largest release taken), timeout_ms (a stall),
// deadline_ms (the whole update, manifest to last byte).
class SoftwareUpdate {
public:
    static constexpr qint64 kManifestBytes = 4096;
    static constexpr qint64 kSignatureBytes = 1024;

    enum class Outcome {
        Ready,        // checked (check) or downloaded, checked and in place (download)
        Unreachable,  // no connection, an HTTP error, a redirect elsewhere, no address
        NoSignature,  // the manifest or its signature could not be fetched
        BadSignature, // the signature does not match the manifest and the installation's key
        NoKey,        // the installation names no key, or not a usable one: nothing is fetched
        BadManifest,  // signed, but not a manifest the terminal reads
        OtherProduct, // signed for another product
        NotNewer,     // not newer than the running version
        TooLarge,     // the manifest names a file larger than the installation takes
        Oversent,     // the server announced or sent more than the manifest's size
        Truncated,    // the connection ended before the whole file came
        Compressed,   // the server sent it with a content encoding
        TooSlow,      // a stall or the deadline
        Cancelled,    // the operator cancelled
        Mismatch,     // the file is not the one the manifest describes
        NotWritten    // the program folder did not take the file
    };
    struct Result {
        Outcome outcome = Outcome::Unreachable;
        QString detail; // a few words on why, when there is more to say
        qint64 received = 0, total = 0;
    };

    // The name of the checked download in the program folder, until the helper moves it.
    static QString downloadName() { return QStringLiteral("update.exe"); }

    // An update into `folder` from the installation's settings.
    explicit SoftwareUpdate(const QString& folder);

    // Fetches the manifest and its signature and checks them.
    Result check();
    // After a check: downloads the file, checks it and puts it in place as downloadName().
    // `progress` has the bytes received, as the network counts them, and the manifest's size.
    Result download(const std::function<void(qint64 received, qint64 total)>& progress);
    void cancel() { http_.cancel(); }

    const releasemanifest::Manifest& release() const { return release_; }
    QString target() const;

    // Removes what an update left in the folder: a download not yet installed, and fresh files
    // of a run that was killed.
    static void removeLeftovers(const QString& folder);

private:
    static Result failed(const media::HttpDownload::Result& r, Outcome manifestStage);

    QString folder_;
    QUrl address_;
    QString publicKey_;
    qint64 maxBytes_;
    media::HttpDownload http_;
    releasemanifest::Manifest release_;
    bool checked_ = false;
};

} // namespace app
