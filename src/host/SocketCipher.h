#pragma once
// The keyed stream encoding of the game socket: each byte is mixed with the 8-byte key and its position since the
// key was set. Both ends set the same key at the same point of the stream. It hides the traffic from a casual
// look; it is no protection against anyone who has the client.
#include <array>
#include <cstddef>
#include <cstdint>

namespace nf::host {

using SocketKey = std::array<std::uint8_t, 8>;

class SocketCipher {
public:
    /// A new key starts the position count again.
    void setKey(const SocketKey& key) {
        key_ = key;
        position_ = 0;
    }
    /// Encoding and decoding are the same operation.
    void apply(char* bytes, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i, ++position_) {
            const auto mask = static_cast<std::uint8_t>(key_[position_ & 7] + 13 * (position_ >> 3));
            bytes[i] = static_cast<char>(static_cast<std::uint8_t>(bytes[i]) ^ mask);
        }
    }

private:
    SocketKey key_{};
    std::uint64_t position_ = 0;
};

}  // namespace nf::host
