/*
 * Reads a ladder of box thresholds from text and works out from it when each box falls due. An
 * unusable ladder or a box outside it passes through as nullopt.
 */
#include "game/common/BoxLadder.h"

#include <charconv>
#include <string>

#include "framework/core/StringUtils.h"

namespace nf {

BoxLadder BoxLadder::parse(std::string_view text) {
    std::vector<std::int64_t> out;
    for (const std::string& piece : text::split(text, "_").value_or(std::vector<std::string>{})) {
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // One bad piece voids the whole ladder, so later thresholds never shift into its place:
        // "10_x_30" gives none.
        if (piece.empty() || error != std::errc{} || end != piece.data() + piece.size()) return {};
        out.push_back(value);
    }
    return BoxLadder(std::move(out));
}

std::optional<std::int64_t> BoxLadder::dueAt(int boxIndex, int round) const {
    if (!usable() || boxIndex < 0 || boxIndex >= int(thresholds_.size())) return std::nullopt;
    // With 10_20_30_40_50, box 1 in round 2 is due at 20 + 2 * 50 = 120.
    return thresholds_[boxIndex] + std::int64_t(round) * thresholds_[kBoxes - 1];
}

std::optional<bool> BoxLadder::isDue(std::int64_t counter, int boxIndex, int round) const {
    const auto due = dueAt(boxIndex, round);
    if (!due) return std::nullopt;
    return counter >= *due;
}

}  // namespace nf
