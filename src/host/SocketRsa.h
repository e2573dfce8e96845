#pragma once
// The socket's RSA forms (OAEP padding, in blocks as long as the key): texts and whole request bodies sealed with the
// server's public key, which is a setting of the client. The server holds the private key, and with it also signs
// data that the client recovers with the public key (the second socket's RSA-decrypted data).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace nf::host {

class RsaKey {
public:
    ~RsaKey();
    RsaKey(RsaKey&&) noexcept;
    RsaKey& operator=(RsaKey&&) noexcept;

    /// A public or private key in PEM form; nullopt when the text holds none.
    static std::optional<RsaKey> fromPem(std::string_view pem);
    /// A fresh private key (the stand-in server makes one on its first start, tests make their own).
    static RsaKey generate(int bits = 2048);

    std::string publicPem() const;
    std::string privatePem() const;
    bool isPrivate() const;

    /// Seals any length of bytes: each block of at most (key size - 42) bytes becomes one block of key size.
    std::string seal(std::string_view plain) const;
    /// The reverse, with the private key; nullopt when the bytes are not a sealing under this key.
    std::optional<std::string> open(std::string_view sealed) const;

    /// Signs any length of bytes with the private key so that the public key recovers them (PKCS#1 v1.5): each block
    /// of at most (key size - 11) bytes becomes one block of key size. Throws with a public key.
    std::string sign(std::string_view plain) const;
    /// The bytes signed so, with either key; nullopt when they are not a signing by this key's private half.
    std::optional<std::string> recover(std::string_view signedBytes) const;

private:
    struct Impl;
    explicit RsaKey(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace nf::host
