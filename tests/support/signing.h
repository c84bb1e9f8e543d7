// A publisher's Ed25519 key made for a test, and its signatures.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <openssl/evp.h>
#include <openssl/x509.h>

namespace testsupport {

// A publisher's Ed25519 key made for a test: its public key as the installation setting takes it
// (base64 of the DER public key) and signatures as `openssl pkeyutl -sign -rawin` writes them.
class SigningKey {
public:
    explicit SigningKey(const char* algorithm = "ED25519")
        : key_(EVP_PKEY_Q_keygen(nullptr, nullptr, algorithm)) {}
    SigningKey(const char* algorithm, size_t bits)
        : key_(EVP_PKEY_Q_keygen(nullptr, nullptr, algorithm, bits)) {}

    QString publicKey() const {
        unsigned char* der = nullptr;
        const int n = i2d_PUBKEY(key_.get(), &der);
        const QByteArray out = QByteArray(reinterpret_cast<const char*>(der), n).toBase64();
        OPENSSL_free(der);
        return QString::fromLatin1(out);
    }

    QByteArray sign(const QByteArray& data) const {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
        EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key_.get());
        size_t n = 0;
        const auto* in = reinterpret_cast<const unsigned char*>(data.constData());
        EVP_DigestSign(ctx.get(), nullptr, &n, in, size_t(data.size()));
        QByteArray sig(qsizetype(n), '\0');
        EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(sig.data()), &n, in, size_t(data.size()));
        sig.resize(qsizetype(n));
        return sig;
    }

private:
    struct Free {
        void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
    };
    std::unique_ptr<EVP_PKEY, Free> key_;
};

} // namespace testsupport
