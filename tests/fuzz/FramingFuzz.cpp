// The socket's framing on arbitrary bytes: whatever arrives, in whatever pieces, gives the same messages and drops,
// and no message beyond the limit.
#include <fmt/format.h>

#include "fuzz/FuzzTarget.h"
#include "host/SocketFrames.h"

namespace {

using nf::host::SocketFrames;

constexpr std::size_t kLimit = 256;
constexpr nf::host::SocketKey kKey{61, 32, 250, 18, 95, 140, 7, 222};

// Every message and drop, with the input fed in pieces of the given sizes (0: all at once).
std::vector<std::string> frame(std::string_view bytes, bool encode, std::string_view pieces) {
    SocketFrames frames(kLimit);
    frames.encode = encode;
    frames.cipher.setKey(kKey);
    std::vector<std::string> out;
    const auto drain = [&] {
        SocketFrames::Message m;
        for (;;) {
            const auto next = frames.next(m);
            if (next == SocketFrames::Next::NeedMore) return;
            if (next == SocketFrames::Next::Dropped) {
                out.push_back("dropped");
                continue;
            }
            if (m.size > kLimit || m.body.size() + SocketFrames::kHeaderBytes != m.size)
                throw nf::fuzz::Fault{fmt::format("message of {} bytes passed the limit", m.size)};
            out.push_back(fmt::format("{:04x}/{}/", m.code, m.flags) + m.body);
        }
    };
    std::size_t at = 0, p = 0;
    while (at < bytes.size()) {
        std::size_t n = pieces.empty() ? bytes.size() : 1 + static_cast<std::uint8_t>(pieces[p++ % pieces.size()]) % 9;
        n = std::min(n, bytes.size() - at);
        frames.append(bytes.data() + at, n);
        at += n;
        drain();
    }
    return out;
}

std::vector<std::string> seeds() {
    std::string two = SocketFrames::frame(1, 0, "hello") + SocketFrames::frame(0x183, 0, std::string("\x08\x01", 2));
    std::string oversized = SocketFrames::frame(2, 0, std::string(300, 'x')) + SocketFrames::frame(3, 0, "next");
    return {"\x00" + two, "\x01" + two, "\x00" + oversized, std::string("\x00\x00\x00\x00\x02", 5)};
}

}  // namespace

// Input: one byte of options, eight bytes of piece sizes, then the stream.
NF_FUZZ_TARGET(framing, seeds) {
    if (input.empty()) return;
    const bool encode = input[0] & 1;
    const auto pieces = input.substr(1, std::min<std::size_t>(8, input.size() - 1));
    const auto stream = input.substr(1 + pieces.size());
    const auto whole = frame(stream, encode, {});
    const auto cut = frame(stream, encode, pieces);
    if (whole != cut) throw nf::fuzz::Fault{"the messages depend on how the stream was cut"};
}
