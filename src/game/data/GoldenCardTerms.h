#pragma once
// The supreme gold card's daily reward terms, computed one way by the client's confirm and the stand-in's grant: each
// term's base count times its ratio times a factor from the VIP level, the player level or the arena rank.
#include <cmath>
#include <cstdint>
#include <optional>

namespace nf::data::golden_card {

/// The kinds of term: multiplied by the VIP level, by the player level, by a value from the arena rank.
enum TermKind : int { kVip = 1, kTeam = 2, kArena = 3 };
/// The arena term's span: rank r gives 31 - (r + 1), no rank counts as 31.
inline constexpr int kArenaSpan = 31;

/// The arena's rank plus one, as the card screen keeps it (no rank: the span plus one).
inline int qhpRank(std::optional<int> arenaRank) { return arenaRank.value_or(kArenaSpan) + 1; }

/// The factor of a term: the VIP level, the player level, or 31 - qhpRank and at least 1; 0 for another kind.
inline int factor(int kind, int vip, int level, int qhp) {
    if (kind == kVip) return vip;
    if (kind == kTeam) return level;
    if (kind == kArena) return kArenaSpan - qhp <= 0 ? 1 : kArenaSpan - qhp;
    return 0;
}

/// ceil(count x ratio x factor) in doubles in that order; the ratio is the received ten-thousandths over 10000.
inline std::int64_t amount(std::int64_t count, double ratio, int factor) {
    return static_cast<std::int64_t>(std::ceil(double(count) * ratio * double(factor)));
}

}  // namespace nf::data::golden_card
