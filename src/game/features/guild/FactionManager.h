#pragma once
// The guild: the player's own guild and its shop's levels from the guild level table. What others ask of it is
// declared here; until the guild is built the player has none.
#include <cstdint>
#include <optional>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::guild {

struct FactionInfo {
    int level = 0;
};

class FactionManager final : public Manager {
public:
    /// A player applied to join the player's guild.
    static constexpr Event<> newGuildApply{"FactionManager.newGuildApply"};

    /// The town's guild button calls for a look: applications wait, or the guild has something to claim.
    bool canViewRedPointInMainLayer() const {
        notBuilt("guild");
        return false;
    }
    /// The guild level from which the guild shop opens: the first level whose row gives the shop a level; 0 when
    /// none does.
    int getShopOpenLevel() const;
    /// The level of the guild's shop, as its guild level's row gives it; 0 without a guild or a row.
    int getShopLevel() const;
    /// Answers a guild's invitation: 1 accept, 2 ignore.
    void operateInvitation(int /*type*/, std::int64_t /*guildId*/) { notBuiltOpener("guild"); }
    /// Whether the player is in a guild.
    bool isJoinFaction() const { return factionInfo.has_value(); }
    /// The id of the player's own guild, absent without one.
    std::optional<std::int64_t> getPersonalGuildId() const {
        notBuilt("guild");
        return std::nullopt;
    }
    /// The player's post in his guild: 1 leader, 2 deputy, 3 member; 0 without a guild.
    int getPostInFaction() const {
        notBuilt("guild");
        return 0;
    }
    /// Invites a player into the player's guild.
    void sendGuildInvitation(std::int64_t /*playerId*/) { notBuilt("guild"); }
    /// The player's guild, absent without one.
    std::optional<FactionInfo> factionInfo;
};

}  // namespace nf::guild
