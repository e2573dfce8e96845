#include "game/features/escort/EscortRecords.h"

#include <cmath>
#include <utility>

#include "game/common/MessageLists.h"
#include "game/data/RoleTable.h"
#include "game/data/StringUtil.h"

namespace nf::escort {

int healthPercent(const std::optional<std::string>& formationBlood) {
    if (!formationBlood) return 0;
    if (formationBlood->empty()) return 100;
    if (*formationBlood == "0") return 0;
    double current = 0, maximum = 0;
    for (const auto& piece : data::split(*formationBlood, ";")) {
        if (piece.empty()) continue;
        const auto numbers = data::stringToNumberTable(piece, "_");
        // A piece without its current and maximum health holds nothing to count.
        if (numbers.size() < 3 || !numbers[1] || !numbers[2]) continue;
        current += *numbers[1];
        maximum += *numbers[2];
    }
    if (maximum == 0) return 0;
    return static_cast<int>(std::ceil(current * 100 / maximum));
}

std::string roleIcon(int role) {
    constexpr int kFallbackRole = 77;
    const auto& roles = data::RoleData();
    const auto* row = roles.objectByID(role);
    if (!row) row = roles.objectByID(kFallbackRole);
    return row ? row->getIconPath() : std::string();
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
        for (const auto& player : listOf(p.player))
            (player.type.value_or(0) == 0 ? part.defensePlayer : part.attackPlayer).push_back(player);
        out.partInfo.push_back(std::move(part));
    }
    return out;
}

}  // namespace nf::escort
