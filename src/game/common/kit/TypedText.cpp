#include "game/common/kit/TypedText.h"

#include <algorithm>

namespace nf::kit {
namespace {

/// The byte length of the UTF-8 character that begins with this byte.
std::size_t characterBytes(unsigned char first) {
    if (first >= 240) return 4;
    if (first >= 224) return 3;
    if (first >= 192) return 2;
    return 1;
}

}  // namespace

std::string cutText(std::string_view text, int limit) {
    if (text.size() <= std::size_t(std::max(limit, 0))) return std::string(text);
    std::size_t at = 0;
    int characters = 0;
    while (at < text.size()) {
        const std::size_t bytes = characterBytes(static_cast<unsigned char>(text[at]));
        if (++characters > limit / 2) return std::string(text.substr(0, at));
        at += bytes;
    }
    return std::string(text);
}

std::string printByte(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const auto first = static_cast<unsigned char>(text[at]);
        // By the first byte: a four-byte character cut short by the end of the text goes all the same.
        const std::size_t length = characterBytes(first), bytes = std::min(length, text.size() - at);
        if (!(length == 4 || (length == 3 && first == 237))) out.append(text.substr(at, bytes));
        at += bytes;
    }
    return out;
}

}  // namespace nf::kit
