#include "game/data/GuildRuleTables.h"

#include "game/data/BaseDataManager.h"

namespace nf::data {

const FactionLevelUpTable& FactionLevelUpData() { return db().table<FactionLevelUpTable>(); }
const CrossGuildBattleCityTable& CrossGuildBattleCityData() { return db().table<CrossGuildBattleCityTable>(); }
const BiaoCheCarTable& BiaoCheCarData() { return db().table<BiaoCheCarTable>(); }

}  // namespace nf::data
