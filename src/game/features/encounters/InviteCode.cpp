/*
 * Parses invite codes by hand, so that spaces, a plus sign, leading zeros and trailing text are
 * refused, with no partial result.
 */
#include "game/features/encounters/InviteCode.h"

#include <limits>

namespace nf::encounters {

std::optional<std::int64_t> inviteCodeOf(std::string_view text) {
    std::size_t at = text.starts_with('-') ? 1 : 0;
    if (at >= text.size() || text[at] < '1' || text[at] > '9') return std::nullopt;
    constexpr auto kMost = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') return std::nullopt;
        const int digit = text[at] - '0';
        // Tested before multiplying, so value never overflows: at 922337203685477580 a next digit
        // 7 still fits, an 8 is refused.
        if (value > (kMost - digit) / 10) return std::nullopt;  // longer than any field holds
        value = value * 10 + digit;
    }
    return text.starts_with('-') ? -value : value;
}

std::optional<std::int64_t> inviteCodeInHashes(std::string_view text) {
    const auto first = text.find('#');
    if (first == std::string_view::npos) return std::nullopt;
    const auto second = text.find('#', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    // "a#12#34#" tries 12 only; "##" leaves an empty span, which inviteCodeOf() refuses.
    return inviteCodeOf(text.substr(first + 1, second - first - 1));
}

}  // namespace nf::encounters
