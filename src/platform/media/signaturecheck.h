#pragma once

#include <QByteArray>
#include <QString>

namespace media {

// The origin and integrity check of a downloaded update: an Ed25519 signature (64 bytes, as
// `openssl pkeyutl -sign -rawin` writes it) over the whole file, checked with the publisher's
// public key that the installation trusts. The key is written as the base64 text between the
// "BEGIN PUBLIC KEY" and "END PUBLIC KEY" lines of the publisher's PEM file.
class SignatureCheck {
public:
    enum Outcome {
        Verified,
        NoKey,        // the installation names no public key
        BadKey,       // the key is not an Ed25519 public key
        Unreadable,   // the file could not be read
        BadSignature, // the signature does not belong to this file and key
    };

    static Outcome verify(const QString& file, const QByteArray& signature, const QString& publicKeyBase64);
    static Outcome verifyData(const QByteArray& data, const QByteArray& signature,
                              const QString& publicKeyBase64);
    // Why a check failed, in a few words for the operator.
    static QString reason(Outcome outcome);
};

} // namespace media
