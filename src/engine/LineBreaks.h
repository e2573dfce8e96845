#pragma once
// Where a line of text may not be cut, where it had better be cut, and how a paragraph's last line is kept from
// holding a character or two alone: shared by the labels and the rich text, so that both wrap alike.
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

/// Where a line that is full at `cut` (it keeps what comes before) had better be cut; `after` is the text that
/// follows the line, as far as it is known. Right after the last pause, with the closing marks that follow it, when
/// that keeps at least two thirds of the line, so that a wrap does not split a short word a few characters past the
/// punctuation where the sentence pauses anyway. Else one character earlier when the cut would leave the next line
/// beginning with one character and a pause: the character before a pause ends its word ("独行难成" over "大事。", not
/// "独行难成大" over "事。"). Else `cut`. Nothing before `earliest` may go down to the next line. Whether the paragraph
/// then needs one line more is the caller's to weigh.
inline std::size_t pauseCut(std::span<const char32_t> line, std::size_t cut, std::span<const char32_t> after = {},
                            std::size_t earliest = 0) {
    cut = std::min(cut, line.size());
    const std::size_t lowest = std::max({earliest, cut - cut / 3, std::size_t{1}});
    for (std::size_t q = cut; q-- > lowest;) {
        if (noLineStart(line[q])) continue;
        std::size_t k = q - 1;
        while (k > 0 && noLineStart(line[k]) && !isPause(line[k])) --k;
        if (isPause(line[k])) return q;
    }
    const auto down = [&](std::size_t k) -> char32_t {
        k += cut;
        if (k < line.size()) return line[k];
        k -= line.size();
        return k < after.size() ? after[k] : 0;
    };
    const bool alone = isWide(down(0)) && !noLineStart(down(0)) && isPause(down(1));
    if (alone && cut >= 3 && cut - 1 >= earliest && isWide(line[cut - 1]) && !noLineStart(line[cut - 1]) &&
        isWide(line[cut - 2]))
        return cut - 1;
    return cut;
}

/// Whether a line ends where its sentence pauses: on a pause, with the closing marks after it.
inline bool endsAtPause(std::span<const char32_t> line) {
    std::size_t end = line.size();
    while (end > 0 && (isSpace(line[end - 1]) || (noLineStart(line[end - 1]) && !isPause(line[end - 1])))) --end;
    return end > 0 && isPause(line[end - 1]);
}

/// A wrapped paragraph does not end on a line of one or two characters (with the closing marks after them): how
/// many characters the line above gives it, at most `most`: enough for three, and all past a pause up to two
/// characters further back (so that "招募侠客，" stands over "与你并肩闯荡！" rather than "招募侠客，与你并肩" over
/// "闯荡！"); else as many as it can of those. 0 when the last line keeps what it has: it holds more than two, or no
/// cut between two wide characters gives it more while the line above keeps two. Whether the longer line still fits
/// is the caller's to check.
inline std::size_t lastLineCarry(std::span<const char32_t> above, std::span<const char32_t> last,
                                 std::size_t most = std::size_t(-1)) {
    if (last.empty() || above.empty() || isSpace(last.front()) || isSpace(above.back())) return 0;
    const auto alone =
        std::count_if(last.begin(), last.end(), [](char32_t c) { return !noLineStart(c) && !isSpace(c); });
    if (alone < 1 || alone > 2) return 0;
    const auto fits = [&](std::size_t take) {
        if (take == 0 || take > most || above.size() < take + 2) return false;
        for (std::size_t k = above.size() - take; k < above.size(); ++k)
            if (!isWide(above[k])) return false;
        const char32_t first = above[above.size() - take], before = above[above.size() - take - 1];
        return !noLineStart(first) && isWide(before) && !isSpace(before);
    };
    for (auto need = 3 - alone; need > 0; --need) {
        // The characters from the end of the line above until `need` of them are no marks.
        std::size_t take = 0;
        for (auto left = need; left > 0 && take < above.size(); ++take)
            if (!noLineStart(above[above.size() - 1 - take])) --left;
        for (std::size_t more = 0; more <= 2 && take + more < above.size(); ++more)
            if (isPause(above[above.size() - take - more - 1])) {
                if (fits(take + more)) return take + more;
                break;
            }
        if (fits(take)) return take;
    }
    return 0;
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
