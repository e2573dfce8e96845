/*
 * Turns a received byte stream into messages. Bytes collect in one buffer, are decoded in place
 * from the front only as far as the current step needs, and are erased once used. next() decodes
 * the length first, then waits for the whole frame before decoding the rest. Later frames stay
 * encoded meanwhile, so a new key can take over exactly at a frame boundary.
 */
#include "host/SocketFrames.h"

#include <algorithm>

namespace nf::host {
namespace {

constexpr std::size_t kLengthBytes = 4;  // big-endian length of what follows: code, flags, body
constexpr std::size_t kRestBytes = 3;

std::uint32_t readBig(const char* p, int width) {
    std::uint32_t v = 0;
    for (int i = 0; i < width; ++i) v = v << 8 | static_cast<std::uint8_t>(p[i]);
    return v;
}

void writeBig(std::string& out, std::uint32_t v, int width) {
    for (int i = width - 1; i >= 0; --i) out.push_back(static_cast<char>(v >> (8 * i)));
}

}  // namespace

void SocketFrames::decipherTo(std::size_t n) {
    // Decoding a byte twice would garble it and advance the key position, so repeated next() calls
    // on a partial frame must not start over.
    if (n <= deciphered_) return;
    if (encode) cipher.apply(in_.data() + deciphered_, n - deciphered_);
    deciphered_ = n;
}

void SocketFrames::consume(std::size_t n) {
    in_.erase(0, n);
    deciphered_ -= n;
    // The buffer starts at a frame boundary only when nothing in it is decoded and nothing is left
    // to skip.
    if (nextKey_ && deciphered_ == 0 && skipping_ == 0) {
        cipher.setKey(*nextKey_);
        nextKey_.reset();
    }
}

void SocketFrames::setKeyAtNextFrame(const SocketKey& key) {
    if (deciphered_ == 0 && skipping_ == 0) {
        cipher.setKey(key);
        nextKey_.reset();
    } else {
        nextKey_ = key;
    }
}

void SocketFrames::clear() {
    in_.clear();
    deciphered_ = 0;
    skipping_ = 0;
    if (nextKey_) cipher.setKey(*nextKey_);
    nextKey_.reset();
}

SocketFrames::Next SocketFrames::next(Message& out) {
    if (skipping_ > 0) {
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(skipping_, in_.size()));
        // Discarded bytes are decoded too, because the cipher's position must count them.
        decipherTo(n);
        skipping_ -= n;
        consume(n);
        if (skipping_ > 0) return Next::NeedMore;
    }
    if (in_.size() < kLengthBytes) return Next::NeedMore;
    decipherTo(kLengthBytes);
    const std::uint32_t length = readBig(in_.data(), 4);
    if (length < kRestBytes || length + kLengthBytes > maxMessage_) {
        // Set before consume(), which could otherwise take this for a boundary and switch keys
        // inside the dropped frame.
        skipping_ = dropped_ = length;
        consume(kLengthBytes);
        return Next::Dropped;
    }
    if (in_.size() < kLengthBytes + length) return Next::NeedMore;
    decipherTo(kLengthBytes + length);
    out.code = static_cast<std::uint16_t>(readBig(in_.data() + 4, 2));
    out.flags = static_cast<std::uint8_t>(in_[6]);
    out.body.assign(in_.data() + kLengthBytes + kRestBytes, length - kRestBytes);
    out.size = kLengthBytes + length;
    consume(kLengthBytes + length);
    return Next::Message;
}

std::string SocketFrames::frame(std::uint16_t code, std::uint8_t flags, std::string_view body) {
    std::string out;
    out.reserve(kHeaderBytes + body.size());
    // A 5-byte body gives length 8 and 12 bytes in all.
    writeBig(out, static_cast<std::uint32_t>(kRestBytes + body.size()), 4);
    writeBig(out, code, 2);
    out.push_back(static_cast<char>(flags));
    out.append(body);
    return out;
}

}  // namespace nf::host
