#pragma once

#include <QByteArray>
#include <QString>

namespace media {

// The origin and integrity check of the software update: an Ed25519 signature (64 bytes, as
// `openssl pkeyutl -sign -rawin` writes it) over the release's manifest, checked with the
// publisher's public key that the installation trusts. The key is written as the base64 text
// between the "BEGIN PUBLIC KEY" and "END PUBLIC KEY" lines of the publisher's PEM file.
class SignatureCheck {
public:
    enum Outcome {
        Verified,
        NoKey,        // the installation names no public key
        BadKey,       // the key is not an Ed25519 public key
        BadSignature, // the signature does not belong to these bytes and this key
    };

    static Outcome verifyData(const QByteArray& data, const QByteArray& signature,
                              const QString& publicKeyBase64);
};

} // namespace media
