#pragma once
// The guild: the player's own guild and its shop level. What others ask of it is declared here; until the guild is
// built the player has none.
#include <optional>

#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::guild {

struct FactionInfo {
    int level = 0;
};

class FactionManager final : public Manager {
public:
    /// The guild level from which the guild shop opens; 0 when none.
    int getShopOpenLevel() {
        notBuilt("guild");
        return 0;
    }
    /// The level of the guild's shop; 0 without a guild.
    int getShopLevel() {
        notBuilt("guild");
        return 0;
    }
    /// The player's guild, absent without one.
    std::optional<FactionInfo> factionInfo;
};

}  // namespace nf::guild
