/*
 * Wraps an OpenSSL RSA key for two opposite uses: seal() needs the public half and open() the
 * private one, while sign() needs the private half and recover() the public one. RSA handles less
 * than one key-sized block of plain bytes at a time, so all four work piece by piece, and the
 * result of seal() or sign() is a bare run of whole blocks without a header or count. The writing
 * pair throws on failure; the reading pair returns nullopt.
 */
#include "host/SocketRsa.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <stdexcept>

namespace nf::host {
namespace {
// Each overhead is taken off the block size to get the most plain bytes one block can carry: with
// a 2048-bit key, 256 - 42 = 214 sealed or 256 - 11 = 245 signed.
constexpr std::size_t kOaepOverhead = 42;  // two SHA-1 digests and two bytes
constexpr std::size_t kSignOverhead = 11;  // PKCS#1 v1.5 padding

using Bio = std::unique_ptr<BIO, decltype(&BIO_free)>;
using Ctx = std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)>;

std::string drain(BIO* bio) {
    char* data = nullptr;
    // The memory belongs to the BIO, so it is copied into the string before the caller's Bio frees
    // it.
    const long n = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<std::size_t>(n));
}
}  // namespace

// Sole owner of the OpenSSL key. EVP_PKEY_free accepts null, so an Impl abandoned before a key was
// loaded is destroyed without a special case.
struct RsaKey::Impl {
    EVP_PKEY* key = nullptr;
    bool isPrivate = false;
    ~Impl() { EVP_PKEY_free(key); }
    // The modulus size in bytes, which is also the size of every sealed or signed block.
    std::size_t blockSize() const { return static_cast<std::size_t>(EVP_PKEY_get_size(key)); }
};

RsaKey::RsaKey(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
RsaKey::~RsaKey() = default;
RsaKey::RsaKey(RsaKey&&) noexcept = default;
RsaKey& RsaKey::operator=(RsaKey&&) noexcept = default;

std::optional<RsaKey> RsaKey::fromPem(std::string_view pem) {
    auto impl = std::make_unique<Impl>();
    {
        Bio bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), &BIO_free);
        impl->key = PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr);
        impl->isPrivate = impl->key != nullptr;
    }
    if (!impl->key) {
        // The private attempt has already read from its BIO, so the public one starts again on a
        // fresh BIO over the same text.
        Bio bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), &BIO_free);
        impl->key = PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr);
    }
    // A key of another type parses but is refused here, and impl frees it on return.
    if (!impl->key || EVP_PKEY_get_base_id(impl->key) != EVP_PKEY_RSA) return std::nullopt;
    return RsaKey(std::move(impl));
}

RsaKey RsaKey::generate(int bits) {
    auto impl = std::make_unique<Impl>();
    impl->key = EVP_RSA_gen(static_cast<unsigned>(bits));
    if (!impl->key) throw std::runtime_error("rsa: cannot make a key");
    impl->isPrivate = true;
    return RsaKey(std::move(impl));
}

std::string RsaKey::publicPem() const {
    Bio bio(BIO_new(BIO_s_mem()), &BIO_free);
    PEM_write_bio_PUBKEY(bio.get(), impl_->key);
    return drain(bio.get());
}

std::string RsaKey::privatePem() const {
    if (!impl_->isPrivate) throw std::logic_error("rsa: a public key has no private form");
    Bio bio(BIO_new(BIO_s_mem()), &BIO_free);
    // With no cipher and no passphrase given, the private key is written as unencrypted PEM.
    PEM_write_bio_PrivateKey(bio.get(), impl_->key, nullptr, nullptr, 0, nullptr, nullptr);
    return drain(bio.get());
}

bool RsaKey::isPrivate() const { return impl_->isPrivate; }

std::string RsaKey::seal(std::string_view plain) const {
    const std::size_t block = impl_->blockSize();
    const std::size_t chunk = block - kOaepOverhead;
    std::string out;
    std::size_t at = 0;
    // Runs at least once, so empty text still becomes one block, which open() needs because it
    // refuses empty input. With a 2048-bit key, 500 bytes go as 214 + 214 + 72 and come out as
    // 768.
    do {
        const std::size_t n = std::min(chunk, plain.size() - at);
        Ctx ctx(EVP_PKEY_CTX_new(impl_->key, nullptr), &EVP_PKEY_CTX_free);
        std::string sealed(block, '\0');
        // Holds the buffer's capacity going in and the number of bytes written coming out.
        std::size_t length = block;
        if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) <= 0 ||
            EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_OAEP_PADDING) <= 0 ||
            EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char*>(sealed.data()), &length,
                             reinterpret_cast<const unsigned char*>(plain.data() + at), n) <= 0)
            throw std::runtime_error("rsa: cannot seal");
        out.append(sealed.data(), length);
        at += n;
    } while (at < plain.size());
    return out;
}

std::optional<std::string> RsaKey::open(std::string_view sealed) const {
    if (!impl_->isPrivate) return std::nullopt;
    const std::size_t block = impl_->blockSize();
    if (sealed.empty() || sealed.size() % block != 0) return std::nullopt;
    std::string out;
    // Any block that fails to decrypt discards the pieces already opened, so a caller gets the
    // whole text or nothing.
    for (std::size_t at = 0; at < sealed.size(); at += block) {
        Ctx ctx(EVP_PKEY_CTX_new(impl_->key, nullptr), &EVP_PKEY_CTX_free);
        std::string plain(block, '\0');
        std::size_t length = block;
        if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) <= 0 ||
            EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_OAEP_PADDING) <= 0 ||
            EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &length,
                             reinterpret_cast<const unsigned char*>(sealed.data() + at), block) <= 0)
            return std::nullopt;
        // A block may hold fewer plain bytes than the buffer has room for, so only the reported
        // length is kept.
        out.append(plain.data(), length);
    }
    return out;
}

std::string RsaKey::sign(std::string_view plain) const {
    if (!impl_->isPrivate) throw std::logic_error("rsa: a public key cannot sign");
    const std::size_t block = impl_->blockSize();
    const std::size_t chunk = block - kSignOverhead;
    std::string out;
    std::size_t at = 0;
    do {
        const std::size_t n = std::min(chunk, plain.size() - at);
        Ctx ctx(EVP_PKEY_CTX_new(impl_->key, nullptr), &EVP_PKEY_CTX_free);
        std::string signature(block, '\0');
        std::size_t length = block;
        // No digest is set on the context, so the plain bytes themselves are padded and signed
        // rather than a hash of them; that is what lets recover() give them back.
        if (!ctx || EVP_PKEY_sign_init(ctx.get()) <= 0 ||
            EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0 ||
            EVP_PKEY_sign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                          reinterpret_cast<const unsigned char*>(plain.data() + at), n) <= 0)
            throw std::runtime_error("rsa: cannot sign");
        out.append(signature.data(), length);
        at += n;
    } while (at < plain.size());
    return out;
}

// Works with either kind of key, since a private key contains the public half. The pieces are
// joined in order, and one block with wrong padding fails the whole call.
std::optional<std::string> RsaKey::recover(std::string_view signedBytes) const {
    const std::size_t block = impl_->blockSize();
    if (signedBytes.empty() || signedBytes.size() % block != 0) return std::nullopt;
    std::string out;
    for (std::size_t at = 0; at < signedBytes.size(); at += block) {
        Ctx ctx(EVP_PKEY_CTX_new(impl_->key, nullptr), &EVP_PKEY_CTX_free);
        std::string plain(block, '\0');
        std::size_t length = block;
        if (!ctx || EVP_PKEY_verify_recover_init(ctx.get()) <= 0 ||
            EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0 ||
            EVP_PKEY_verify_recover(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &length,
                                    reinterpret_cast<const unsigned char*>(signedBytes.data() + at), block) <= 0)
            return std::nullopt;
        out.append(plain.data(), length);
    }
    return out;
}

}  // namespace nf::host
