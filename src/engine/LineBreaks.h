#pragma once
// Where a line of text may not be cut: shared by the labels and the rich text, so that both wrap alike.
#include <algorithm>
#include <iterator>
#include <string_view>

namespace nf::engine {

/// Punctuation that must not begin a line.
inline bool noLineStart(char32_t c) {
    static constexpr char32_t kList[] = {U'，', U'。', U'！', U'？', U'、', U'；', U'：', U'）',
                                         U'」', U'』', U'】', U'》', U'”',  U'’',  U'…',  U'·',
                                         U',',  U'.',  U'!',  U'?',  U';',  U':',  U')',  U'%'};
    return std::find(std::begin(kList), std::end(kList), c) != std::end(kList);
}

/// The same for one character in UTF-8; a malformed one may begin a line.
inline bool noLineStart(std::string_view glyph) {
    if (glyph.empty()) return false;
    const auto lead = static_cast<unsigned char>(glyph[0]);
    const std::size_t extra = lead < 0x80         ? 0
                              : (lead >> 5) == 6  ? 1
                              : (lead >> 4) == 14 ? 2
                              : (lead >> 3) == 30 ? 3
                                                  : 9;
    if (glyph.size() != extra + 1) return false;
    char32_t c = extra == 0 ? lead : static_cast<char32_t>(lead & (0x3F >> extra));
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(glyph[k]);
        if ((next & 0xC0) != 0x80) return false;
        c = (c << 6) | (next & 0x3F);
    }
    return noLineStart(c);
}

}  // namespace nf::engine
