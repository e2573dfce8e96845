#pragma once
// Where a line of text may not be cut, and how a paragraph's last line is kept from holding one character alone:
// shared by the labels and the rich text, so that both wrap alike.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <span>
#include <string_view>

namespace nf::engine {

/// Punctuation that must not begin a line.
inline bool noLineStart(char32_t c) {
    static constexpr char32_t kList[] = {U'，', U'。', U'！', U'？', U'、', U'；', U'：', U'）',
                                         U'」', U'』', U'】', U'》', U'”',  U'’',  U'…',  U'·',
                                         U',',  U'.',  U'!',  U'?',  U';',  U':',  U')',  U'%'};
    return std::find(std::begin(kList), std::end(kList), c) != std::end(kList);
}

/// Characters between which a line may be cut without a space: the CJK scripts and the full-width forms.
inline bool isWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

inline bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

/// The marks at which a sentence pauses: a wrap had rather cut right after one than inside the words before it.
inline bool isPause(char32_t c) {
    static constexpr char32_t kList[] = {U'，', U'。', U'！', U'？', U'；', U'：', U'、'};
    return std::find(std::begin(kList), std::end(kList), c) != std::end(kList);
}

/// Where a line that is full at `cut` (it keeps what comes before) had better be cut: right after the last pause,
/// with the closing marks that follow it, when that keeps at least two thirds of the line, so that a wrap does not
/// split a short word a few characters past the punctuation where the sentence pauses anyway; `cut` when there is
/// no such pause. Nothing before `earliest` may go down to the next line. Whether the paragraph then needs one line
/// more is the caller's to weigh.
inline std::size_t pauseCut(std::span<const char32_t> line, std::size_t cut, std::size_t earliest = 0) {
    cut = std::min(cut, line.size());
    const std::size_t lowest = std::max({earliest, cut - cut / 3, std::size_t{1}});
    for (std::size_t q = cut; q-- > lowest;) {
        if (noLineStart(line[q])) continue;
        std::size_t k = q - 1;
        while (k > 0 && noLineStart(line[k]) && !isPause(line[k])) --k;
        if (isPause(line[k])) return q;
    }
    return cut;
}

/// A wrapped paragraph does not end on a line of one character (with the closing marks after it): how many characters
/// the line above gives it, its last character or, when that is a closing mark, the one before with it; 0 when the
/// last line keeps what it has: it holds more than one, or the cut would not fall between two wide characters, or
/// the line above would keep fewer than two. Whether the longer line still fits is the caller's to check.
inline std::size_t lastLineCarry(std::span<const char32_t> above, std::span<const char32_t> last) {
    if (last.empty() || above.empty() || isSpace(last.front()) || isSpace(above.back())) return 0;
    const auto alone =
        std::count_if(last.begin(), last.end(), [](char32_t c) { return !noLineStart(c) && !isSpace(c); });
    if (alone != 1) return 0;
    const std::size_t take = noLineStart(above.back()) ? 2 : 1;
    if (above.size() < take + 2) return 0;
    const char32_t first = above[above.size() - take], before = above[above.size() - take - 1];
    if (noLineStart(first) || !isWide(first) || !isWide(before) || isSpace(before)) return 0;
    return take;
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
