/*
 * Counts the characters of UTF-8 text and checks that the text is well formed and fits on one
 * line, decoding it one character at a time.
 */
#include "world/TypedNames.h"

namespace nf::server::world {

std::size_t characters(std::string_view text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

bool printable(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        // A stray continuation byte or an impossible lead has length 0; the second test keeps the
        // loop below inside the text.
        if (length == 0 || i + length > text.size()) return false;
        // Drops the length bits of the lead byte: 0xE2 with length 3 is masked by 0x0F and leaves
        // 2.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = code << 6 | (next & 0x3F);
        }
        constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};  // below: the same code written too long
        // The bytes C0 80 decode to 0, under the 0x80 that two bytes must reach, and are refused.
        if (code < kShortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        if (code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029) return false;
        i += length;
    }
    return true;
}

}  // namespace nf::server::world
