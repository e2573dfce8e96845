#include "game/data/GuildRuleTables.h"

#include "game/data/BaseDataManager.h"

namespace nf::data {

namespace {
// Loaded with every start table before the player model exists.
const StartTables<FactionLevelUpTable, CrossGuildBattleCityTable, BiaoCheCarTable, BiaoChePosTable>
    guildRuleStartTables;
}  // namespace

const FactionLevelUpTable& FactionLevelUpData() { return db().table<FactionLevelUpTable>(); }
const CrossGuildBattleCityTable& CrossGuildBattleCityData() { return db().table<CrossGuildBattleCityTable>(); }
const BiaoCheCarTable& BiaoCheCarData() { return db().table<BiaoCheCarTable>(); }
const BiaoChePosTable& BiaoChePosData() { return db().table<BiaoChePosTable>(); }

}  // namespace nf::data
