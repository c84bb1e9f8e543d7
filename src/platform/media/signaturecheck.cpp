/*
 * Decodes the base64 key, parses it as a DER public key and checks the signature over the whole
 * data with OpenSSL, stopping at the first step that fails.
 */
#include "signaturecheck.h"

#include <memory>
#include <openssl/evp.h>
#include <openssl/x509.h>

namespace media {

namespace {

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct ContextFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

} // namespace

SignatureCheck::Outcome SignatureCheck::verifyData(const QByteArray& data, const QByteArray& signature,
                                                   const QString& publicKeyBase64) {
    const QByteArray der = QByteArray::fromBase64(publicKeyBase64.trimmed().toLatin1());
    if (der.isEmpty()) return NoKey;
    // d2i_PUBKEY moves the pointer it is given past the bytes it read, so it works on p while der
    // keeps the buffer alive.
    const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
    std::unique_ptr<EVP_PKEY, KeyFree> key(d2i_PUBKEY(nullptr, &p, long(der.size())));
    if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_ED25519) return BadKey;
    std::unique_ptr<EVP_MD_CTX, ContextFree> ctx(EVP_MD_CTX_new());
    // Ed25519 does its own hashing, so the digest stays null; naming one would make the init fail.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return BadKey;
    const int ok = EVP_DigestVerify(
        ctx.get(), reinterpret_cast<const unsigned char*>(signature.constData()), size_t(signature.size()),
        reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size()));
    // OpenSSL may return 0 or a negative number on failure, so just 1 counts.
    return ok == 1 ? Verified : BadSignature;
}

} // namespace media
