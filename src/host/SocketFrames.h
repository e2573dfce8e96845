#pragma once
// The framing of the game socket, apart from the connection: received bytes in, whole messages out, decoded one
// message at a time so that a key set between two messages applies from the second on. docs/protocol.md has the
// wire form.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/SocketCipher.h"

namespace nf::host {

class SocketFrames {
public:
    static constexpr std::size_t kHeaderBytes = 7;  // length (4), code (2), flags (1)
    static constexpr std::uint8_t kSealedBody = 1;

    explicit SocketFrames(std::size_t maxMessage) : maxMessage_(maxMessage) {}

    struct Message {
        std::uint16_t code = 0;
        std::uint8_t flags = 0;
        std::string body;
        std::size_t size = 0;  // header included
    };
    enum class Next { NeedMore, Message, Dropped };

    void append(const char* bytes, std::size_t n) { in_.append(bytes, n); }
    /// The next whole message, or Dropped for one over the size limit (skipped as its bytes arrive), or NeedMore.
    Next next(Message& out);
    void clear();
    std::size_t maxMessage() const { return maxMessage_; }
    void setMaxMessage(std::size_t bytes) { maxMessage_ = bytes; }
    /// A key for the frames from the next whole one on: at once between frames, else once the current one is read.
    void setKeyAtNextFrame(const SocketKey& key);
    /// The length of the last dropped message.
    std::uint64_t droppedLength() const { return dropped_; }

    /// The plain bytes of one frame (the caller encodes them).
    static std::string frame(std::uint16_t code, std::uint8_t flags, std::string_view body);

    SocketCipher cipher;
    bool encode = true;

private:
    void decipherTo(std::size_t n);
    void consume(std::size_t n);

    std::size_t maxMessage_;
    std::string in_;
    std::size_t deciphered_ = 0;  // bytes of in_ already decoded; the rest wait in case the key changes
    std::uint64_t skipping_ = 0;  // bytes of a dropped message still to come
    std::uint64_t dropped_ = 0;
    std::optional<SocketKey> nextKey_;
};

}  // namespace nf::host
