/*
 * Turns the server's escort messages into plain values for the race's records and screens. The
 * three health queries settle an absent or empty text themselves and leave any other text to
 * healthSums, so they agree on which pieces count. The two role pictures share one row lookup with
 * a fallback. cartOf gives each unset number or text of a message a default, so users of the
 * records need no checks for unset fields.
 */
#include "game/features/escort/EscortRecords.h"

#include <cmath>
#include <utility>

#include "game/common/MessageLists.h"
#include "game/data/RoleTable.h"
#include "game/data/StringUtil.h"

namespace nf::escort {

namespace {

/// The summed current and maximum health of a line-up's whole pieces, and whether every one of them has none left.
struct HealthSums {
    double current = 0, maximum = 0;
    // Stays true when no piece counts, so a text like "0", which lacks the two health numbers,
    // reads as fallen.
    bool allDown = true;
};

HealthSums healthSums(const std::string& formationBlood) {
    HealthSums sums;
    for (const auto& piece : data::split(formationBlood, ";")) {
        if (piece.empty()) continue;
        const auto numbers = data::stringToNumberTable(piece, "_");
        // A piece without its current and maximum health holds nothing to count.
        if (numbers.size() < 3 || !numbers[1] || !numbers[2]) continue;
        sums.current += *numbers[1];
        sums.maximum += *numbers[2];
        if (*numbers[1] != 0) sums.allDown = false;
    }
    return sums;
}

}  // namespace

int healthPercent(const std::optional<std::string>& formationBlood) {
    if (!formationBlood) return 0;
    if (formationBlood->empty()) return 100;
    const auto sums = healthSums(*formationBlood);
    // Pieces that were all skipped, or whose maximums add up to zero, leave nothing to divide by.
    if (sums.maximum == 0) return 0;
    // Rounded up so that a small remainder does not read as 0: 1 of 300 is 0.33 and gives 1.
    return static_cast<int>(std::ceil(sums.current * 100 / sums.maximum));
}

double healthShare(const std::optional<std::string>& formationBlood) {
    if (!formationBlood) return 0;
    if (formationBlood->empty()) return 100;
    const auto sums = healthSums(*formationBlood);
    return sums.maximum == 0 ? 0 : sums.current * 100 / sums.maximum;
}

bool hasFallen(const std::optional<std::string>& formationBlood) {
    return !formationBlood || (!formationBlood->empty() && healthSums(*formationBlood).allDown);
}

namespace {

const data::RoleRow* roleRow(int role) {
    constexpr int kFallbackRole = 77;
    const auto& roles = data::RoleData();
    const auto* row = roles.objectByID(role);
    // May still be null when the fallback role has no row either, so callers must check the
    // result.
    return row ? row : roles.objectByID(kFallbackRole);
}

}  // namespace

std::string roleIcon(int role) {
    const auto* row = roleRow(role);
    return row ? row->getIconPath() : std::string();
}

std::string roleHead(int role) {
    const auto* row = roleRow(role);
    return row ? row->getHeadPath() : std::string();
}

CartRecord cartOf(const s2c::EscortCart& cart) {
    CartRecord out;
    out.guildId = cart.guildId.value_or(0);
    out.score = cart.score.value_or(0);
    out.quality = cart.quality.value_or(1);
    out.serverName = cart.serverName.value_or("");
    out.bannerId = cart.bannerId.value_or("");
    for (const auto& p : listOf(cart.partInfo)) {
        PartRecord part{.type = p.type.value_or(0),
                        .status = p.status.value_or(0),
                        .lastResTime = p.lastResTime.value_or(0),
                        .defensePlayer = {},
                        .attackPlayer = {},
                        .diePlayer = listOf(p.diePlayer)};
        // An unset type counts as 0, a defender; every other type goes to the attackers. The order
        // within each list stays that of the message.
        for (const auto& player : listOf(p.player))
            (player.type.value_or(0) == 0 ? part.defensePlayer : part.attackPlayer).push_back(player);
        out.partInfo.push_back(std::move(part));
    }
    return out;
}

}  // namespace nf::escort
