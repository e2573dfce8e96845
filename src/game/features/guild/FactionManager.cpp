#include "game/features/guild/FactionManager.h"

#include "game/data/GuildRuleTables.h"

namespace nf::guild {

int FactionManager::getShopOpenLevel() const {
    for (const auto& row : data::FactionLevelUpData())
        if (row.treasure_level != 0) return row.id;
    return 0;
}

int FactionManager::getShopLevel() const {
    if (!factionInfo) return 0;
    const auto* row = data::FactionLevelUpData().objectByID(factionInfo->level);
    return row ? row->treasure_level : 0;
}

}  // namespace nf::guild
